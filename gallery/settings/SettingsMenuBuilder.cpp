/*
 * Builds the whole settings screen in code and returns its UISettingsMenu component.
 * BuildSettingsMenu creates an inactive root, adds the card with its header, the column of rows
 * and the version line, and hands every button, field and toggler to the menu through setters. The
 * helpers above it each make one piece: a switch row, an item of the apps list, the reset window.
 * No stored values are shown and no click actions attached here; the components only receive
 * references to their parts. The root is activated last, once everything is connected.
 */
#include "gallery/settings/SettingsMenuBuilder.h"

#include "core/localization/LocalizationManager.h"
#include "engine/base/AnimationCurve.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollSnap.h"
#include "engine/ui/Text.h"
#include "gallery/menuparts/MenuIcons.h"
#include "gallery/menuparts/MenuParts.h"
#include "gallery/settings/AreaSizeChange.h"
#include "gallery/settings/BackColorCHange.h"
#include "gallery/settings/FrontColorChange.h"
#include "gallery/settings/UIOurGamesList.h"
#include "gallery/settings/UIResetProgressWindow.h"
#include "gallery/settings/UISettingsMenu.h"
#include "gallery/settings/UISettingsToggler.h"
#include "ui_toolkit/tweens/UIImageColorTween.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using Key = GameEnums::LocalizationKey;
using namespace menu_parts;

namespace {

// Also places the back button: -960 / 2 + 80 puts its centre at x = -400, and its 110 units of
// width then start 25 inside the card's edge.
constexpr float CardWidth = 960.0f;
constexpr float RowHeight = 110.0f;
const Color SwitchOff{0.78f, 0.77f, 0.82f, 1.0f};

// The labels get plain strings taken at build time, so nothing here updates them if the language
// changes later.
std::string Text(Key key) {
    return LocalizationManager::GetValue(key);
}

// A switch row: its caption at the left, the switch at the right. The switch is a track whose knob
// slides between two pages (0 on at the right, 1 off at the left) and whose colour tweens to the accent.
// A row of the menu's body, `height` units tall; hidden rows give their place to the next.
RectTransform* BodyRow(const char* name, RectTransform* body, float height) {
    RectTransform* row = RectTransform::CreateChild(name, body);
    // The body's layout group takes the row's height from this element, so each row needs one.
    row->GetGameObject()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(height);
    return row;
}

// `id` serves twice, as the row object's name and as the toggler's item id. The toggler comes back
// with its parts connected but without an on or off state.
UISettingsToggler* SwitchRow(RectTransform* body, const std::string& caption, const char* id) {
    RectTransform* row = BodyRow(id, body, RowHeight);
    Label(Rect("Caption", row, {0.0f, 0.0f}, {0.7f, 1.0f}), caption, 40, Ink, true);

    // Anchored to the middle of the row's right edge. Moving the centre 90 left, half of the 180
    // width, makes the track end flush with the row.
    RectTransform* track = Rect("Switch", row, {1.0f, 0.5f}, {1.0f, 0.5f}, {180.0f, 90.0f}, {-90.0f, 0.0f});
    engine::Image* trackImage = Sprite(track, menu_icons::RoundedBox(90, 45, 0.5f), SwitchOff, true);
    auto* button = track->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(trackImage);
    // The tween colours the same image the button uses as its graphic, going to the accent in 0.2
    // seconds.
    auto* tween = track->GetGameObject()->AddComponent<UIImageColorTween>();
    tween->SetTarget(trackImage);
    tween->SetConfiguredFinishValue(Accent);
    tween->SetDuration(0.2f);
    tween->SetSpeedCurve(engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));

    RectTransform* view = Rect("Knob", track, {0.0f, 0.0f}, {1.0f, 1.0f});
    std::vector<RectTransform*> pages;
    // Pages fills `pages`; the loop below needs both entries.
    engine::ScrollSnap* snap = Pages(view, 2, 0, pages);
    // Page 0 (on) shows the knob at the right, page 1 (off) at the left.
    for (int i = 0; i < 2; ++i) {
        // On a page as wide as the 180-unit track, the 72-unit knob is centred at 135 for page 0
        // and at 45 for page 1, which leaves 9 units to the nearer end each time.
        Sprite(Rect("Dot", pages[static_cast<std::size_t>(i)], {i == 0 ? 1.0f : 0.0f, 0.5f},
                    {i == 0 ? 1.0f : 0.0f, 0.5f}, {72.0f, 72.0f}, {i == 0 ? -45.0f : 45.0f, 0.0f}),
               menu_icons::Disc(72), Color::White());
    }

    auto* toggler = row->GetGameObject()->AddComponent<UISettingsToggler>();
    toggler->SetItemId(id);
    toggler->SetButton(button);
    toggler->SetScrollSnap(snap);
    toggler->SetTweener(tween);
    return toggler;
}

// The factory given to UIOurGamesList. It makes an item with no picture; the item gets references
// to its icon and button.
UIOurGameItem* OurGameItem(engine::Transform* parent) {
    RectTransform* rect = RectTransform::CreateChild("UIOurGameItem", parent);
    rect->SetSizeDelta({150.0f, 150.0f});
    auto* icon = rect->GetGameObject()->AddComponent<engine::RawImage>();
    // The icon is also the button's graphic, so it has to receive touches.
    icon->SetRaycastTarget(true);
    auto* button = rect->GetGameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(icon);
    auto* item = rect->GetGameObject()->AddComponent<UIOurGameItem>();
    item->SetButton(button);
    item->SetIcon(icon);
    return item;
}

UIResetProgressWindow* ResetWindow(RectTransform* root) {
    // Stretched over the whole menu root, so the dark shade covers the settings card as well.
    RectTransform* rect = Rect("UIResetProgressWindow", root, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* shade = rect->GetGameObject()->AddComponent<engine::Image>();
    shade->SetColor({0.0f, 0.0f, 0.0f, 0.55f});
    auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    RectTransform* card = Centred("Card", rect, {840.0f, 620.0f}, {0.0f, 0.0f});
    Sprite(card, menu_icons::RoundedBox(210, 155, 0.12f), Card, true);
    Label(Centred("Title", card, {760.0f, 90.0f}, {0.0f, 210.0f}), Text(Key::reset_progress_title), 50, Ink);
    engine::Text* description = Label(Centred("Description", card, {740.0f, 200.0f}, {0.0f, 50.0f}),
                                      Text(Key::reset_progress_description), 36, Muted);
    // The description is given a 740-unit box and breaks into lines inside it.
    description->SetHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    // The two 340-unit buttons are centred at -190 and 190, so they span -360 to -20 and 20 to
    // 360, with 40 units between them.
    engine::Button* accept = TextButton("Accept", card, {340.0f, 120.0f}, {-190.0f, -200.0f},
                                        Text(Key::reset_progress_accept), Danger, Color::White());
    engine::Button* cancel = TextButton("Cancel", card, {340.0f, 120.0f}, {190.0f, -200.0f},
                                        Text(Key::reset_progress_cancel), Paper, Ink);
    auto* window = rect->GetGameObject()->AddComponent<UIResetProgressWindow>();
    // Cancel goes first, although accept is created first. Both are plain Button pointers, so the
    // compiler would not notice a swap.
    window->SetButtons(cancel, accept);
    window->SetCanvasGroup(group);
    return window;
}

} // namespace

UISettingsMenu* BuildSettingsMenu(RectTransform* canvas) {
    GameObject* object = GameObject::Create<RectTransform>("UISettingsMenu", canvas);
    // Stays inactive until the last step, so the menu does not come alive while its buttons and
    // fields are still unset.
    object->SetActive(false);
    // The object was created with a RectTransform, so the cast succeeds and the result is used
    // without a check.
    auto* root = dynamic_cast<RectTransform*>(object->GetTransform());
    root->Stretch();
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* shade = object->AddComponent<engine::Image>();
    shade->SetColor({0.1f, 0.08f, 0.2f, 0.45f});

    RectTransform* card = Centred("Card", root, {CardWidth, 1720.0f}, {0.0f, 40.0f});
    Sprite(card, menu_icons::RoundedBox(240, 440, 0.05f), Paper, true);

    // Header: the back button and the title, whose text is the debug-mode target.
    engine::Button* back = IconButton("Back", card, {110.0f, 110.0f}, {-CardWidth / 2 + 80.0f, 800.0f},
                                      menu_icons::Back(96), Ink);
    // The title spans -280 to 280, which keeps it clear of the back button, whose right edge is at
    // -345.
    RectTransform* titleRect = Centred("Title", card, {560.0f, 110.0f}, {0.0f, 800.0f});
    Label(titleRect, Text(Key::Settings), 60, Ink);
    auto* titleHit = titleRect->GetGameObject()->AddComponent<engine::Image>();
    // Fully transparent: the image only gives the button a touch area as large as the title's box,
    // not just its letters.
    titleHit->SetColor({1, 1, 1, 0});
    auto* developmentMode = titleRect->GetGameObject()->AddComponent<engine::Button>();
    developmentMode->SetTargetGraphic(titleHit);

    // Added before the rows are built, because the loop below hands each toggler to it.
    auto* menu = object->AddComponent<UISettingsMenu>();
    using S = UISettingsMenu::Switch;
    struct Row {
        S which;
        std::string caption;
        const char* id;
    };
    // The order here is the order on screen. `which` ties a row to its place in the menu, so
    // moving an entry changes only where it appears.
    const std::vector<Row> rows = {
        {S::Sounds, Text(Key::SettingsSounds), "sounds"},
        {S::Musics, Text(Key::settings_musics), "musics"},
        {S::VibrationRight, Text(Key::SettingsVibrationRight), "vibration_right"},
        {S::VibrationWrong, Text(Key::SettingsVibrationWrong), "vibration_wrong"},
        {S::OneHand, Text(Key::settings_one_hand), "one_hand"},
        {S::HardMode, Text(Key::settings_hardmode), "hard_mode"},
        {S::GreenMode, Text(Key::green_mode), "green_mode"},
        {S::HideCompleted, Text(Key::hide_completed_images), "hide_completed"},
    };
    // The body: switches, the area size, the buttons and the other apps, top to bottom.
    RectTransform* body = Rect("Body", card, {0.0f, 0.0f}, {1.0f, 1.0f}, {-80.0f, -300.0f}, {0.0f, -20.0f});
    // The body is the card less 80 in width and 300 in height, 880 by 1420, shifted 20 down. It
    // runs from 690 to -730 around the card's centre, between the title's lower edge at 745 and
    // the version line's upper edge at -785.
    auto* column = body->GetGameObject()->AddComponent<engine::VerticalLayoutGroup>();
    column->SetChildForceExpandHeight(false);
    // Makes the column apply the preferred heights set by BodyRow; with expansion off, spare
    // height is not shared out among the rows.
    column->SetChildControlHeight(true);
    column->SetChildAlignment(engine::TextAnchor::UpperCenter);
    for (const Row& row : rows) {
        menu->SetToggler(row.which, SwitchRow(body, row.caption, row.id));
    }

    // A small text field on a row's right, `fromRight` its centre's distance from the row's right edge.
    const auto field = [](const char* name, RectTransform* row, float fromRight) {
        // Fields are 220 wide, so 110 from the right puts one flush with the edge and 350 puts the
        // next one 20 units to its left.
        RectTransform* fieldRect =
            Rect(name, row, {1.0f, 0.5f}, {1.0f, 0.5f}, {220.0f, 80.0f}, {-fromRight, 0.0f});
        Sprite(fieldRect, menu_icons::RoundedBox(110, 40, 0.3f), Card, true);
        auto* input = fieldRect->GetGameObject()->AddComponent<engine::InputField>();
        // Starts empty; the text is set by the Initialize of the component that owns the field.
        input->SetTextComponent(Label(Rect("Text", fieldRect, {0.0f, 0.0f}, {1.0f, 1.0f}), "", 38, Ink));
        return input;
    };
    // The area size: a small numeric field.
    RectTransform* areaRow = BodyRow("AreaSize", body, RowHeight);
    Label(Rect("Caption", areaRow, {0.0f, 0.0f}, {0.6f, 1.0f}), "Area size", 40, Ink, true);
    auto* areaSize = areaRow->GetGameObject()->AddComponent<AreaSizeChange>();
    // The input has to be set before AreaSizeChange::Initialize runs, which neither shows nor
    // subscribes to anything without one.
    areaSize->SetInput(field("Field", areaRow, 110.0f));
    // The back and front colours: six hexadecimal digits each.
    RectTransform* coloursRow = BodyRow("Colours", body, RowHeight);
    Label(Rect("Caption", coloursRow, {0.0f, 0.0f}, {0.45f, 1.0f}), "Back / front colour", 40, Ink, true);
    auto* backColour = coloursRow->GetGameObject()->AddComponent<BackColorCHange>();
    // Both colour components sit on the same row, each with its own field; the back colour is the
    // left one.
    backColour->SetInput(field("BackColour", coloursRow, 350.0f));
    auto* frontColour = coloursRow->GetGameObject()->AddComponent<FrontColorChange>();
    frontColour->SetInput(field("FrontColour", coloursRow, 110.0f));

    UISettingsMenu::Buttons buttons;
    buttons.back = back;
    buttons.developmentMode = developmentMode;
    // With centres at -220 and 220, the halves span -430 to -10 and 10 to 430: a 20-unit gap and
    // 860 in all, the width of the reset button below.
    const Vector2 half{420.0f, 110.0f};
    // The button parameters are references to pointers, so each call fills two members of
    // `buttons` directly.
    const auto pair = [&](const char* name, engine::Button*& left, const char* leftName, Key leftText,
                          engine::Button*& right, const char* rightName, Key rightText) {
        RectTransform* row = BodyRow(name, body, 130.0f);
        left = TextButton(leftName, row, half, {-220.0f, 0.0f}, Text(leftText), Card, Ink);
        right = TextButton(rightName, row, half, {220.0f, 0.0f}, Text(rightText), Card, Ink);
    };
    pair("Help", buttons.helpCenter, "HelpCenter", Key::settings_help_center, buttons.contactUs, "ContactUs",
         Key::SettingsContactUs);
    pair("Links", buttons.share, "Share", Key::SettingsShare, buttons.policy, "Policy",
         Key::SettingsPrivacyPolicy);
    pair("More", buttons.tutorial, "Tutorial", Key::SettingsTutorial, buttons.ourApps, "OurApps",
         Key::SettingsOurGames);
    buttons.resetProgress =
        TextButton("ResetProgress", BodyRow("Reset", body, 150.0f), {860.0f, 110.0f}, {0.0f, 0.0f},
                   Text(Key::settings_reset_progress_title), Danger, Color::White());

    // The maker's other apps, in one row.
    RectTransform* apps = BodyRow("UIOurGamesList", body, 170.0f);
    // The list component sits on the row, while its items go into the separate "Content" child,
    // which lays them out side by side.
    auto* ourGames = apps->GetGameObject()->AddComponent<UIOurGamesList>();
    RectTransform* appsContent = Rect("Content", apps, {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* appsRow = appsContent->GetGameObject()->AddComponent<engine::HorizontalLayoutGroup>();
    appsRow->SetSpacing(24.0f);
    appsRow->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    ourGames->SetContent(appsContent);
    // Only the function is handed over; no item is created at this point.
    ourGames->SetItemFactory(OurGameItem);

    // The version line: the cache-clearing target.
    RectTransform* versionRect = Centred("Version", card, {600.0f, 70.0f}, {0.0f, -820.0f});
    Label(versionRect, "v" + engine::Application::version(), 30, Muted);
    auto* versionHit = versionRect->GetGameObject()->AddComponent<engine::Image>();
    // The same transparent touch area as on the title. This line hangs on the card and not in the
    // body, so the column does not move it.
    versionHit->SetColor({1, 1, 1, 0});
    buttons.clearCache = versionRect->GetGameObject()->AddComponent<engine::Button>();
    buttons.clearCache->SetTargetGraphic(versionHit);

    // `buttons` has to be complete here: the back and title buttons from the header, the pairs,
    // the reset button and the version line.
    menu->SetButtons(buttons);
    menu->SetCanvasGroup(group);
    menu->SetAreaSizeChange(areaSize);
    menu->SetColourChanges(backColour, frontColour);
    menu->SetOurGamesList(ourGames);
    // Built under the root and not the card, so the window can cover the full menu.
    menu->SetResetProgressWindow(ResetWindow(root));
    object->SetActive(true);
    return menu;
}
