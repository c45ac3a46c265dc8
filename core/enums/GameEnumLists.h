/*
 * Supplies data without code: each macro takes the name of another macro and applies it to the
 * members of its list, so whoever expands a list decides what a pair turns into, such as an
 * enumerator or an EnumEntry. The entries are parted by spaces alone, so the applied macro has to
 * bring its own comma. EnumTable.h then looks up names by value and values by name, one
 * enumeration at a time, which is why a name or number may recur in different lists. Within one
 * list both must be unique, and the written order is the order Members returns.
 */
#pragma once

// The member lists of every GameEnums enumeration, written once as X-macros: X(name, value). The
// enumerations themselves and their name tables are both generated from these lists, so a member's
// name (its stored, remote or text key) can never drift from its value. Gaps in the numbering are
// part of the stored formats.

#define GAME_ENUMS_SCENES(X) X(Initialize, 0) X(Viewer, 2) X(ProjectList, 3) X(ImageList, 4)

// The numbers run from 1 to 9, so 0 names no member: NameOf gives an empty text for it, IsDefined
// is false and ToString writes "0". ParseNameOrNumber is looser, since it turns the text "0" into
// a value of the enumeration without looking it up; a reader of outside text that needs a real
// member has to ask IsDefined as well. In a list of several lines the backslash must be the last
// character of a line, and the last line has none, so a member added at the end needs a backslash
// on the line before it.
#define GAME_ENUMS_IMAGE_LIST_MODE(X)                                                                        \
    X(Categories, 1)                                                                                         \
    X(Collections, 2)                                                                                        \
    X(WorkHistory, 3)                                                                                        \
    X(Tutorial, 4)                                                                                           \
    X(Images, 5)                                                                                             \
    X(OurGames, 6)                                                                                           \
    X(NewImages, 7)                                                                                          \
    X(CategoryImages, 8)                                                                                     \
    X(Populars, 9)

// A value-initialised variable holds 0 and so matches none of these members; a switch over them
// has to expect that. Continue is 2 here and 11 in the localization list, so a bare name or number
// means something only together with its enumeration. FromName finds 2 for "Continue" but nothing
// for "continue", because the comparison is exact.
#define GAME_ENUMS_IMAGE_COLORING_MODE(X) X(Coloring, 1) X(Continue, 2) X(Restart, 3)

// The numbers 11 and 15 are free, so sixteen members reach up to 18, and position and number part
// ways after notifications: the eleventh entry is first_open_main_menu with the number 12. Code
// that visits all keys should go through Members instead of counting from 1 to 18. A renamed
// member no longer matches text written with the old name, and a renumbered one no longer matches
// a saved number. ScreenSize reads first_resolution and takes a value of 0 or less as "not
// measured yet", so a width kept under this key has to be positive.
#define GAME_ENUMS_USER_PREFS_KEYS(X)                                                                        \
    X(user_id, 1)                                                                                            \
    X(localization_key, 2)                                                                                   \
    X(first_start, 3)                                                                                        \
    X(disable_rateus, 4)                                                                                     \
    X(zendesk_messages_count, 5)                                                                             \
    X(skip_rateus, 6)                                                                                        \
    X(all_in_dialog_hide, 7)                                                                                 \
    X(daily_reward_count, 8)                                                                                 \
    X(hard_mode_start, 9)                                                                                    \
    X(notifications, 10)                                                                                     \
    X(first_open_main_menu, 12)                                                                              \
    X(last_assets_folder, 13)                                                                                \
    X(onesignal, 14)                                                                                         \
    X(zendesk_prev_messages_count, 16)                                                                       \
    X(first_resolution, 17)                                                                                  \
    X(custom_install_date, 18)

// None is a real member with the number 0, so a value-initialised status is defined and ToString
// writes "None" for it, unlike the lists that begin at 1, where 0 comes out as "0". To find out
// whether a status was set, compare with None; IsDefined is true for it. The numbers have no gap,
// so a further status takes 4. Squeezing one in between and renumbering the rest would change the
// meaning of numbers already written out.
#define GAME_ENUMS_DATABASE_STATUS(X) X(None, 0) X(Offline, 1) X(Connectivity, 2) X(Connected, 3)

// The numbers 0 to 3 follow the written order without a gap, so a value also serves as an index
// into Members: 2 leads to AllIn. That holds as long as new members are appended with the next
// number, which is 4. Symbol is what a zeroed variable holds, so this list has no value for
// "nothing chosen"; where that case matters, std::optional can express it, as the result of
// FromName does for an unknown name.
#define GAME_ENUMS_SYMBOLTEMS(X) X(Symbol, 0) X(MagicWand, 1) X(AllIn, 2) X(Hint, 3)

// Default is not the zero value here: a value-initialised layer is UI, so code that wants Default
// has to name it. The names are matched with their capitals, which means that "UI" is found and
// "Ui" is not. The numbers belong to this enumeration, and nothing in the list ties them to layer
// numbers used elsewhere, so a cast to an int is no substitute for a lookup by name.
#define GAME_ENUMS_LAYERS(X) X(UI, 0) X(Meshes, 1) X(Default, 2)

// Thirteen members take the numbers 0 to 12 without a gap, so adding 1 to a value leads to the
// next entry as written: ZoomIn 1 is followed by ZoomOut 2. From AutoZoomout the same step gives
// 13, which names no member, so code that advances this way has to stop at the last entry.
// Symbol2Select stands at 9, apart from SymbolSelect at 3. The names are matched letter by letter:
// "MagicWardSelect" gives 5, while "MagicWandSelect" gives nothing, although the list of Symbol,
// MagicWand, AllIn and Hint uses that other spelling.
#define GAME_ENUMS_TUTORIAL_ACTION(X)                                                                        \
    X(Initialize, 0)                                                                                         \
    X(ZoomIn, 1)                                                                                             \
    X(ZoomOut, 2)                                                                                            \
    X(SymbolSelect, 3)                                                                                       \
    X(SymbolAction, 4)                                                                                       \
    X(MagicWardSelect, 5)                                                                                    \
    X(MagicWardAction, 6)                                                                                    \
    X(AllInSelect, 7)                                                                                        \
    X(AllInAction, 8)                                                                                        \
    X(Symbol2Select, 9)                                                                                      \
    X(SwitchNumberMode, 10)                                                                                  \
    X(UseHint, 11)                                                                                           \
    X(AutoZoomout, 12)

// The numbers run from 1 to 9 and then jump to 20 and 21, so the highest number says nothing about
// how many members there are. Eleven entries are listed, yet an array indexed by the number would
// need 22 slots, with 0 and 10 to 19 left empty. The index into Members differs too: ThumbsUp is
// at index 9 and has the number 20. A table of clips should therefore be keyed by the member, or
// filled by a walk through Members.
#define GAME_ENUMS_SOUNDS(X)                                                                                 \
    X(Button, 1)                                                                                             \
    X(SelectItem, 2)                                                                                         \
    X(SelectBuster, 3)                                                                                       \
    X(ColoringRight, 4)                                                                                      \
    X(ColoringWrong, 5)                                                                                      \
    X(OpenImage, 6)                                                                                          \
    X(CompleteColoring, 7)                                                                                   \
    X(PremiumSuccess, 8)                                                                                     \
    X(Switcher, 9)                                                                                           \
    X(ThumbsUp, 20)                                                                                          \
    X(Applause, 21)

// Numbers start at 1, so 0 is free to stand out as a value that was never set. Text can reach a
// member in two ways with different rules: ParseNameOrNumber takes "4", "+4" and " 4 " as
// avg_time, but " avg_time " with its spaces fails, since a name is compared untrimmed and the
// trimmed text is then read as a number. "+-4" is refused as well.
#define GAME_ENUMS_EVENTS(X) X(avg_inter_shown, 1) X(avg_reward_success, 2) X(avg_ad_shown, 3) X(avg_time, 4)

// The numbers double as a rank wherever two priorities are compared by value: Asset 0 is the
// smallest, Cache 5 the greatest, and Preview 2 lies before Audio 3. A new member's number thus
// also settles its place among the others, and changing a number changes the outcome of such
// comparisons. A value-initialised priority is Asset, not a neutral setting, so a request should
// state its priority outright.
#define GAME_ENUMS_FILE_DOWNLOAD_PRIORITY(X)                                                                 \
    X(Asset, 0) X(Numbers, 1) X(Preview, 2) X(Audio, 3) X(Image, 4) X(Cache, 5)

// This list and the interstitial and reward lists below reuse the same small numbers: 1 is
// premium_image here, game_start in the inter list and premium in the reward list. A number passed
// around without its enumeration cannot be told apart, so keep the typed value or the name. The
// names are close as well: "boosters" is found here and "booster" is not, while in the reward list
// it is the other way round.
#define GAME_ENUMS_BANNER_PLACEMENTS(X) X(premium_image, 1) X(boosters, 2)

// The number 1 is free, so LOW is 2 and stands at index 1 of Members; value and index agree for
// NONE alone. The numbers rise from NONE to HIGHT, so a comparison such as "at least MEDIUM" works
// on the underlying values and holds for 3 and 4. It also lets through undefined values above 4,
// so text parsed as a number needs an IsDefined check first. HIGHT is the exact name: FromName
// gives nothing for "HIGH".
#define GAME_ENUMS_DEVICE_POWER(X) X(NONE, 0) X(LOW, 2) X(MEDIUM, 3) X(HIGHT, 4)

// As in the device power list, 1 is left out and the named kinds begin at 2. A value of 1 can
// still arise, because ParseNameOrNumber accepts the text "1" and casts it; NameOf is then empty
// and ToString writes "1" back. A switch over the four names needs a default branch for that case.
// NONE is a defined member, so testing the name for emptiness does not detect "no banner"; compare
// with NONE for that.
#define GAME_ENUMS_TOP_BANNER_TYPE(X) X(NONE, 0) X(OPEN_IMAGE, 2) X(UNLOCK_IMAGE, 3) X(OPEN_LINK, 4)

// The order does not follow the weight of the type: BOLD is 1, MEDIUM 2 and LIGHT 4, so "greater"
// does not mean "heavier" and values should be tested for equality only. NORMAL 0 and REGULAR 3
// are two separate members, and a zeroed variable means NORMAL. The numbers are gapless, so a
// table of five fonts can be indexed by value, provided that it is filled in this same order and
// guarded against undefined values.
#define GAME_ENUMS_FONTS(X) X(NORMAL, 0) X(BOLD, 1) X(MEDIUM, 2) X(REGULAR, 3) X(LIGHT, 4)

// The placements begin at 1, so a value-initialised variable names none of them and its NameOf is
// empty. A cast from another placement list compiles without complaint and still picks a member: 2
// is game_end here but boosters among the banners and booster among the rewards. Convert by
// intent, member by member, not by number.
#define GAME_ENUMS_INTER_PLACEMENTS(X) X(game_start, 1) X(game_end, 2) X(back, 3)

// booster and booster_hat are separate members, 2 and 3, and a lookup compares the whole name, so
// "booster" never finds booster_hat. Code that treats both alike has to name both. The next free
// number is 5; appending there leaves the four existing values and their indexes in Members as
// they are, where each index is the number less 1, for example 3 for watermark 4.
#define GAME_ENUMS_REWARD_PLACEMENTS(X) X(premium, 1) X(booster, 2) X(booster_hat, 3) X(watermark, 4)

// Twenty-six members are spread over the numbers 0 to 52, with free stretches such as 15 to 18, 26
// to 29 and 36 to 50. A number does not tell the kind of entry: names ending in _path stand at 0,
// 3, 8 to 10, 30 to 35 and 52, so no single range selects them. An array indexed by the number
// would need 53 slots, half of them unused; a map keyed by the member, or a walk through Members,
// avoids that. bundle_path is 0, so a key that was left zeroed asks for that entry instead of
// standing out as undefined.
#define GAME_ENUMS_GAME_CONFIGS(X)                                                                           \
    X(bundle_path, 0)                                                                                        \
    X(screenshots_path, 3)                                                                                   \
    X(screenshots_default, 4)                                                                                \
    X(screenshots_user, 5)                                                                                   \
    X(camera_translate_speed, 6)                                                                             \
    X(musics_path, 8)                                                                                        \
    X(data_path, 9)                                                                                          \
    X(numbers_path, 10)                                                                                      \
    X(db_localization, 11)                                                                                   \
    X(db_categories, 13)                                                                                     \
    X(db_images, 14)                                                                                         \
    X(db_musics, 19)                                                                                         \
    X(db_versions, 20)                                                                                       \
    X(db_our_games, 21)                                                                                      \
    X(db_servers, 22)                                                                                        \
    X(db_collections, 23)                                                                                    \
    X(db_events, 24)                                                                                         \
    X(db_banners, 25)                                                                                        \
    X(saves_path, 30)                                                                                        \
    X(banners_path, 31)                                                                                      \
    X(images_path, 32)                                                                                       \
    X(categories_path, 33)                                                                                   \
    X(collections_path, 34)                                                                                  \
    X(our_games_path, 35)                                                                                    \
    X(tutorial_image, 51)                                                                                    \
    X(export_path, 52)

// Fifty-five members lie between 1 and 108. The widest gap is 53 to 84, and single numbers such as
// 38, 51 and 107 are free too. A new key is best given a number above 108, since a number from a
// gap could meet old data that still carries it. Names are compared whole, which matters for near
// twins: revenue_threshold is 106, ads_revenue_threshold 104 and ads_impression_revenue_threshold
// 88, and enable_numbers_coloring 40 is a different key from enable_numbers_coloring_default 41. A
// misspelt name gives no near match, just an empty result from FromName.
#define GAME_ENUMS_REMOTE_CONFIGS(X)                                                                         \
    X(complete_images_for_unlock_music, 1)                                                                   \
    X(link_privacy_policy, 2)                                                                                \
    X(mail_support, 3)                                                                                       \
    X(sharing_url, 4)                                                                                        \
    X(hashtag, 5)                                                                                            \
    X(booster_unlock_reward_limit_per_day, 12)                                                               \
    X(image_unlock_reward_limit_per_day, 13)                                                                 \
    X(start_images, 14)                                                                                      \
    X(hat_booster_activate_percents, 15)                                                                     \
    X(daily_reward_time, 16)                                                                                 \
    X(daily_reward_notification_time, 17)                                                                    \
    X(daily_reward_min_boosters, 18)                                                                         \
    X(daily_reward_max_boosters, 19)                                                                         \
    X(daily_reward_min_count, 20)                                                                            \
    X(daily_reward_max_count, 21)                                                                            \
    X(daily_reward_boosters, 22)                                                                             \
    X(unlim_boosters, 31)                                                                                    \
    X(unlim_boosters_time, 32)                                                                               \
    X(unlim_boosters_complete_image_first, 33)                                                               \
    X(unlim_boosters_complete_image_repeat, 34)                                                              \
    X(unlim_boosters_probability_repeat, 35)                                                                 \
    X(images_before_show_hat_window, 36)                                                                     \
    X(hide_close_button_in_premium_banner, 37)                                                               \
    X(cooldown_boosters, 39)                                                                                 \
    X(enable_numbers_coloring, 40)                                                                           \
    X(enable_numbers_coloring_default, 41)                                                                   \
    X(enable_force_hardmode_images, 42)                                                                      \
    X(symbol_enabled_color, 43)                                                                              \
    X(number_enabled_color, 44)                                                                              \
    X(check_device_power, 47)                                                                                \
    X(boosters_rewarded_count, 50)                                                                           \
    X(disable_video_record, 52)                                                                              \
    X(disable_finish_animation, 85)                                                                          \
    X(test_name, 86)                                                                                         \
    X(group_name, 87)                                                                                        \
    X(ads_impression_revenue_threshold, 88)                                                                  \
    X(coloring_pattern_colors, 89)                                                                           \
    X(tap_zone_size, 90)                                                                                     \
    X(popular_start_pictures, 91)                                                                            \
    X(new_start_pictures, 92)                                                                                \
    X(wild_life_start_pictures, 93)                                                                          \
    X(flowers_start_pictures, 94)                                                                            \
    X(under_water_start_pictures, 95)                                                                        \
    X(food_start_pictures, 96)                                                                               \
    X(faerie_start_pictures, 97)                                                                             \
    X(placements_skip_after_install, 98)                                                                     \
    X(inter_delay, 99)                                                                                       \
    X(game_screen_color_view, 100)                                                                           \
    X(reward_bulb_boosters, 101)                                                                             \
    X(reward_stick_boosters, 102)                                                                            \
    X(picture_coloring_animation_duration, 103)                                                              \
    X(ads_revenue_threshold, 104)                                                                            \
    X(picture_coloring_animation_delay, 105)                                                                 \
    X(revenue_threshold, 106)                                                                                \
    X(rate_us_placement, 108)

// The numbers reach 258, so the enumeration needs an underlying type wider than eight bits; an
// unsigned byte ends at 255 and could not hold reset_progress_description 256 and the two after
// it. Capitals vary within the list: Loading and Privacy sit beside contact_us_text and eula, and
// the lookup is exact, so a key must be copied as written. A digit inside a name is not its
// number: gdpr1_text2 is 149 and gdpr1_text11 is 150. Nor do related names always adjoin, since
// daily_boosters_title_1 is 123 and daily_boosters_title_2 is 130; reach them by name, not by
// adding to a number.
#define GAME_ENUMS_LOCALIZATION_KEY(X)                                                                       \
    X(WorkHistory, 1)                                                                                        \
    X(Gallery, 2)                                                                                            \
    X(Categories, 3)                                                                                         \
    X(Collections, 4)                                                                                        \
    X(NoThanks, 7)                                                                                           \
    X(StartOver, 10)                                                                                         \
    X(Continue, 11)                                                                                          \
    X(GoToTheGallery, 13)                                                                                    \
    X(Ok, 14)                                                                                                \
    X(NextImage, 15)                                                                                         \
    X(SharingText, 16)                                                                                       \
    X(SharingSubject, 17)                                                                                    \
    X(SharingSharing, 18)                                                                                    \
    X(SharingImageDone, 19)                                                                                  \
    X(SharingImageFinish, 20)                                                                                \
    X(SharingImageSave, 21)                                                                                  \
    X(SharingImageStarted, 22)                                                                               \
    X(SeeAll, 23)                                                                                            \
    X(Locked, 26)                                                                                            \
    X(Title, 29)                                                                                             \
    X(Description, 30)                                                                                       \
    X(OpenNewSound, 31)                                                                                      \
    X(SecretsSoundTitle, 32)                                                                                 \
    X(SecretsSoundUnlockText, 33)                                                                            \
    X(TutorialZoomIn, 35)                                                                                    \
    X(TutorialZoomOut, 36)                                                                                   \
    X(TutorialSymbolSelect, 37)                                                                              \
    X(TutorialSymbolAction, 38)                                                                              \
    X(TutorialMagicwardSelect, 39)                                                                           \
    X(TutorialMagicwardAction, 40)                                                                           \
    X(TutorialAllinSelect, 41)                                                                               \
    X(TutorialAllinAction, 42)                                                                               \
    X(Settings, 43)                                                                                          \
    X(SettingsVibration, 44)                                                                                 \
    X(SettingsVibrationRight, 45)                                                                            \
    X(SettingsVibrationWrong, 46)                                                                            \
    X(SettingsSounds, 47)                                                                                    \
    X(SettingsContactUs, 48)                                                                                 \
    X(SettingsTutorial, 49)                                                                                  \
    X(SettingsShare, 50)                                                                                     \
    X(SettingsPrivacyPolicy, 51)                                                                             \
    X(SettingsOurGames, 53)                                                                                  \
    X(RewardAd, 54)                                                                                          \
    X(Loading, 56)                                                                                           \
    X(contact_us_subject, 64)                                                                                \
    X(contact_us_text, 65)                                                                                   \
    X(yes_button, 66)                                                                                        \
    X(no_button, 67)                                                                                         \
    X(restart_confirm, 68)                                                                                   \
    X(close_tutorial, 69)                                                                                    \
    X(tutorial_step, 70)                                                                                     \
    X(settings_one_hand, 72)                                                                                 \
    X(settings_help_center, 73)                                                                              \
    X(close_help_center, 74)                                                                                 \
    X(rate_us_title, 75)                                                                                     \
    X(rate_us_message, 76)                                                                                   \
    X(rate_us_ok_button, 77)                                                                                 \
    X(rate_us_remind_button, 78)                                                                             \
    X(rate_us_decline_button, 79)                                                                            \
    X(all_in_confirm, 80)                                                                                    \
    X(reward_video_not_found, 81)                                                                            \
    X(get_premium_image_for_free_text, 82)                                                                   \
    X(get_premium_image_for_free_button, 83)                                                                 \
    X(error_message_title, 84)                                                                               \
    X(error_message_cantload, 85)                                                                            \
    X(new_images, 86)                                                                                        \
    X(check_internet_title, 87)                                                                              \
    X(check_internet_text, 88)                                                                               \
    X(settings_musics, 89)                                                                                   \
    X(popular, 105)                                                                                          \
    X(booster_text, 106)                                                                                     \
    X(booster_unlim, 107)                                                                                    \
    X(get_wand, 109)                                                                                         \
    X(get_hat, 110)                                                                                          \
    X(get_hint, 111)                                                                                         \
    X(take_hat, 112)                                                                                         \
    X(take_wand, 113)                                                                                        \
    X(take_hint, 114)                                                                                        \
    X(settings_hardmode, 115)                                                                                \
    X(daily_notifications, 116)                                                                              \
    X(popup_booster_checkbox_text, 117)                                                                      \
    X(popup_booster_heading, 118)                                                                            \
    X(popup_booster_text, 119)                                                                               \
    X(popup_booster_button, 120)                                                                             \
    X(hardmode_descr, 121)                                                                                   \
    X(hardmode_ok, 122)                                                                                      \
    X(daily_boosters_title_1, 123)                                                                           \
    X(daily_boosters_text_1, 124)                                                                            \
    X(daily_boosters_btn_1, 125)                                                                             \
    X(daily_boosters_text_2, 126)                                                                            \
    X(daily_boosters_btn_2, 127)                                                                             \
    X(get_unlim_boosters_text, 128)                                                                          \
    X(get_unlim_boosters_btn, 129)                                                                           \
    X(daily_boosters_title_2, 130)                                                                           \
    X(hardmode_title, 131)                                                                                   \
    X(sharing_qr_description, 132)                                                                           \
    X(hardmode_skip_button, 133)                                                                             \
    X(booster_cooldown_timer_popup, 142)                                                                     \
    X(tutorial_use_hint, 144)                                                                                \
    X(tutorial_switch_number_mode, 145)                                                                      \
    X(gdpr1_welcome, 146)                                                                                    \
    X(gdpr1_text1, 147)                                                                                      \
    X(gdpr1_accept, 148)                                                                                     \
    X(gdpr1_text2, 149)                                                                                      \
    X(gdpr1_text11, 150)                                                                                     \
    X(gdpr_options, 151)                                                                                     \
    X(gdpr_options_heading, 152)                                                                             \
    X(more, 156)                                                                                             \
    X(library, 157)                                                                                          \
    X(error_sharing_title, 159)                                                                              \
    X(error_sharing_text, 160)                                                                               \
    X(notification_1_title, 161)                                                                             \
    X(notification_1_body, 162)                                                                              \
    X(notification_2_title, 163)                                                                             \
    X(notification_2_body, 164)                                                                              \
    X(notification_3_title, 165)                                                                             \
    X(notification_3_body, 166)                                                                              \
    X(notification_4_title, 167)                                                                             \
    X(notification_4_body, 168)                                                                              \
    X(tutorial_number_action, 169)                                                                           \
    X(tutorial_magicward_number_action, 170)                                                                 \
    X(share_popup_text, 198)                                                                                 \
    X(share_text_with_hashtag, 199)                                                                          \
    X(settings_antialiasing, 200)                                                                            \
    X(hidden_image_text, 201)                                                                                \
    X(premium_image_link, 202)                                                                               \
    X(fb_banner_heading, 203)                                                                                \
    X(fb_banner_text, 204)                                                                                   \
    X(fb_banner_open, 205)                                                                                   \
    X(green_mode, 230)                                                                                       \
    X(hide_completed_images, 231)                                                                            \
    X(eula, 238)                                                                                             \
    X(Privacy, 239)                                                                                          \
    X(settings_reset_progress_title, 254)                                                                    \
    X(reset_progress_title, 255)                                                                             \
    X(reset_progress_description, 256)                                                                       \
    X(reset_progress_accept, 257)                                                                            \
    X(reset_progress_cancel, 258)
