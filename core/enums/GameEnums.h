/*
 * Builds the enumerations and their name tables from one set of lists, so that a member, its value
 * and its text cannot drift apart. Each list macro is expanded twice: inside GameEnums it yields
 * the enumerators, and below the struct it yields an EnumTable specialisation of value and name
 * pairs. The service templates forward to enum_table, which is given only the enumeration type.
 * Being templates, they need the tables only when instantiated, so the tables may follow the
 * struct, but code that calls a service must come after them.
 */
#pragma once

#include "core/enums/EnumTable.h"
#include "core/enums/GameEnumLists.h"

#include <cstdint>

// The shared enumerations of the whole game. A member's name is its key: a RemoteConfigs member names
// a remote value and a text token, a UserPrefsKeys member a preference, a LocalizationKey member a
// text. Every enumeration is 8-bit unsigned except LocalizationKey (signed 32-bit).
struct GameEnums {
// Turns one list entry into an enumerator: (A, 3) becomes "A = 3,". The trailing comma is legal in
// an enumerator list. With an 8-bit underlying type a value outside 0 to 255 does not compile.
#define GAME_ENUM_MEMBER(name, value) name = value,
    enum class Scenes : std::uint8_t { GAME_ENUMS_SCENES(GAME_ENUM_MEMBER) };
    enum class ImageListMode : std::uint8_t { GAME_ENUMS_IMAGE_LIST_MODE(GAME_ENUM_MEMBER) };
    enum class ImageColoringMode : std::uint8_t { GAME_ENUMS_IMAGE_COLORING_MODE(GAME_ENUM_MEMBER) };
    enum class UserPrefsKeys : std::uint8_t { GAME_ENUMS_USER_PREFS_KEYS(GAME_ENUM_MEMBER) };
    enum class DatabaseStatus : std::uint8_t { GAME_ENUMS_DATABASE_STATUS(GAME_ENUM_MEMBER) };
    enum class Symboltems : std::uint8_t { GAME_ENUMS_SYMBOLTEMS(GAME_ENUM_MEMBER) };
    enum class Layers : std::uint8_t { GAME_ENUMS_LAYERS(GAME_ENUM_MEMBER) };
    enum class TutorialAction : std::uint8_t { GAME_ENUMS_TUTORIAL_ACTION(GAME_ENUM_MEMBER) };
    enum class Sounds : std::uint8_t { GAME_ENUMS_SOUNDS(GAME_ENUM_MEMBER) };
    enum class Events : std::uint8_t { GAME_ENUMS_EVENTS(GAME_ENUM_MEMBER) };
    enum class FileDownloadPriority : std::uint8_t { GAME_ENUMS_FILE_DOWNLOAD_PRIORITY(GAME_ENUM_MEMBER) };
    enum class BannerPlacements : std::uint8_t { GAME_ENUMS_BANNER_PLACEMENTS(GAME_ENUM_MEMBER) };
    enum class DevicePower : std::uint8_t { GAME_ENUMS_DEVICE_POWER(GAME_ENUM_MEMBER) };
    enum class TopBannerType : std::uint8_t { GAME_ENUMS_TOP_BANNER_TYPE(GAME_ENUM_MEMBER) };
    enum class Fonts : std::uint8_t { GAME_ENUMS_FONTS(GAME_ENUM_MEMBER) };
    enum class InterPlacements : std::uint8_t { GAME_ENUMS_INTER_PLACEMENTS(GAME_ENUM_MEMBER) };
    enum class RewardPlacements : std::uint8_t { GAME_ENUMS_REWARD_PLACEMENTS(GAME_ENUM_MEMBER) };
    enum class GameConfigs : std::uint8_t { GAME_ENUMS_GAME_CONFIGS(GAME_ENUM_MEMBER) };
    enum class RemoteConfigs : std::uint8_t { GAME_ENUMS_REMOTE_CONFIGS(GAME_ENUM_MEMBER) };
    // The wider signed type also admits negative values and values above 255.
    enum class LocalizationKey : std::int32_t { GAME_ENUMS_LOCALIZATION_KEY(GAME_ENUM_MEMBER) };
#undef GAME_ENUM_MEMBER

    // Name and value services shared by stored keys, remote keys, text keys and tokens.
    // Members in declaration order.
    template <TabledEnum E>
    static constexpr std::span<const EnumEntry<E>> GetValues() {
        return enum_table::Members<E>();
    }
    // Empty when the value names no member.
    template <TabledEnum E>
    static std::string_view GetName(E value) {
        return enum_table::NameOf(value);
    }
    // The name, or the decimal number of a value that names no member.
    template <TabledEnum E>
    static std::string ToString(E value) {
        return enum_table::ToString(value);
    }
    template <TabledEnum E>
    static bool IsDefined(E value) {
        // The underlying types are fixed, so a cast from any number in range is legal even where
        // no member has that value; this check tells the two apart.
        return enum_table::IsDefined(value);
    }
    // Exact, case-sensitive member name.
    template <TabledEnum E>
    static std::optional<E> FromName(std::string_view name) {
        return enum_table::FromName<E>(name);
    }
    // A member name, or a decimal number that fits the underlying type.
    template <TabledEnum E>
    static std::optional<E> Parse(std::string_view text) {
        // Member names are C++ identifiers and cannot begin with a digit, so no text can be read
        // both ways. For an 8-bit enumeration "255" fits and "256" does not.
        return enum_table::ParseNameOrNumber<E>(text);
    }
};

// The text is the member's spelling, so renaming a member changes its key, while changing its
// value leaves the key alone.
#define GAME_ENUM_ENTRY(name, value) EnumEntry<Enum>{Enum::name, #name},
// Explicit specialisations of EnumTable have to stand at namespace scope, hence outside GameEnums.
// A list needs at least one member, since an array cannot be initialised from empty braces. C++
// itself would accept two enumerators with one value; the assertion refuses them, which keeps the
// way from value to name unambiguous.
#define GAME_ENUM_TABLE(EnumName, LIST)                                                                      \
    template <>                                                                                              \
    struct EnumTable<GameEnums::EnumName> {                                                                  \
        using Enum = GameEnums::EnumName;                                                                    \
        static constexpr std::string_view TypeName = #EnumName;                                              \
        static constexpr EnumEntry<Enum> Entries[] = {LIST(GAME_ENUM_ENTRY)};                                \
    };                                                                                                       \
    static_assert(enum_table_detail::IsUnique(EnumTable<GameEnums::EnumName>::Entries),                      \
                  "duplicate name or value in GameEnums::" #EnumName);

// A new enumeration needs its list, its enum line in GameEnums and its line here.
GAME_ENUM_TABLE(Scenes, GAME_ENUMS_SCENES)
GAME_ENUM_TABLE(ImageListMode, GAME_ENUMS_IMAGE_LIST_MODE)
GAME_ENUM_TABLE(ImageColoringMode, GAME_ENUMS_IMAGE_COLORING_MODE)
GAME_ENUM_TABLE(UserPrefsKeys, GAME_ENUMS_USER_PREFS_KEYS)
GAME_ENUM_TABLE(DatabaseStatus, GAME_ENUMS_DATABASE_STATUS)
GAME_ENUM_TABLE(Symboltems, GAME_ENUMS_SYMBOLTEMS)
GAME_ENUM_TABLE(Layers, GAME_ENUMS_LAYERS)
GAME_ENUM_TABLE(TutorialAction, GAME_ENUMS_TUTORIAL_ACTION)
GAME_ENUM_TABLE(Sounds, GAME_ENUMS_SOUNDS)
GAME_ENUM_TABLE(Events, GAME_ENUMS_EVENTS)
GAME_ENUM_TABLE(FileDownloadPriority, GAME_ENUMS_FILE_DOWNLOAD_PRIORITY)
GAME_ENUM_TABLE(BannerPlacements, GAME_ENUMS_BANNER_PLACEMENTS)
GAME_ENUM_TABLE(DevicePower, GAME_ENUMS_DEVICE_POWER)
GAME_ENUM_TABLE(TopBannerType, GAME_ENUMS_TOP_BANNER_TYPE)
GAME_ENUM_TABLE(Fonts, GAME_ENUMS_FONTS)
GAME_ENUM_TABLE(InterPlacements, GAME_ENUMS_INTER_PLACEMENTS)
GAME_ENUM_TABLE(RewardPlacements, GAME_ENUMS_REWARD_PLACEMENTS)
GAME_ENUM_TABLE(GameConfigs, GAME_ENUMS_GAME_CONFIGS)
GAME_ENUM_TABLE(RemoteConfigs, GAME_ENUMS_REMOTE_CONFIGS)
GAME_ENUM_TABLE(LocalizationKey, GAME_ENUMS_LOCALIZATION_KEY)

#undef GAME_ENUM_TABLE
#undef GAME_ENUM_ENTRY
