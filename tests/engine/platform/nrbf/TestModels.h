/*
 * Defines plain structs that cover the kinds of field the tests put through the glue. Each carries
 * the stored class name in TypeName and a Visit template that passes every stored name, with a
 * reference to its field, to a visitor in a fixed order. The references are not const, so one
 * Visit can serve a visitor that fills the model as well as one that reads it. Enums get their
 * stored type name, and optionally their value names, from specialisations of EnumInfo.
 */
#pragma once

// Model classes shaped like the game's save files, for the tests of the field-list glue.

#include "engine/base/DateTime.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/nrbf/Array.h"
#include "engine/platform/nrbf/EnumInfo.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace GameEnums {
enum class Symboltems : uint8_t { MagicWand = 0, Hint = 1, AllIn = 2 };
// 100000 does not fit in 16 bits, so a value cut to a narrower type shows up.
enum class Wide : int32_t { Zero = 0, Big = 100000 };
} // namespace GameEnums

// A specialisation has to be declared before anything makes the compiler instantiate EnumInfo for
// this enum, so it stands ahead of the models.
template <>
struct engine::nrbf::EnumInfo<GameEnums::Symboltems> {
    static constexpr std::string_view TypeName = "GameEnums+Symboltems";
    // The size must be kept in step with the entries. Too many will not compile, but a size of 4
    // with three entries would add a fourth pair of MagicWand and an empty name.
    static constexpr std::array<std::pair<GameEnums::Symboltems, std::string_view>, 3> Names{
        {{GameEnums::Symboltems::MagicWand, "MagicWand"},
         {GameEnums::Symboltems::Hint, "Hint"},
         {GameEnums::Symboltems::AllIn, "AllIn"}}};
};

// Has no Names, so code that works with this enum has only the type name and the number to go by.
template <>
struct engine::nrbf::EnumInfo<GameEnums::Wide> {
    static constexpr std::string_view TypeName = "GameEnums+Wide";
};

struct InnerModel {
    // A '+' separates a nested class from the class around it, as .NET writes such names.
    static constexpr std::string_view TypeName = "PlayerModel+InnerModel";
    int Level = 0;
    std::string Tag;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Tag", Tag);
    }
    friend bool operator==(const InnerModel&, const InnerModel&) = default;
};

struct PlayerModel {
    static constexpr std::string_view TypeName = "PlayerModel";
    std::string Name;
    std::vector<std::string> Items;
    engine::OrderedMap<std::string, int> Scores;
    engine::DateTime FirstStart;
    InnerModel Inner;
    InnerModel Second;

    // The strings are the stored member names. A C++ field can be renamed freely, but a changed
    // string no longer matches existing data.
    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Items", Items);
        v("Scores", Scores);
        v("FirstStart", FirstStart);
        v("Inner", Inner);
        v("Second", Second);
    }
};

struct UnlimModel {
    static constexpr std::string_view TypeName = "UserDataModel+MagicItemsUnlimModel";
    engine::OrderedMap<GameEnums::Symboltems, engine::DateTime> MagicItems;
    int ImagesCheckCount = 0;
    bool FistUnlimActivate = false;

    template <class V>
    void Visit(V& v) {
        v("MagicItems", MagicItems);
        v("ImagesCheckCount", ImagesCheckCount);
        v("FistUnlimActivate", FistUnlimActivate);
    }
};

struct BoostersModel {
    static constexpr std::string_view TypeName = "MagicItemsModel";
    // A new model already holds two pairs and none for AllIn. A test of reading should use other
    // contents, or the defaults could pass for data that was read.
    engine::OrderedMap<GameEnums::Symboltems, uint32_t> MagicItems{{GameEnums::Symboltems::MagicWand, 3},
                                                                   {GameEnums::Symboltems::Hint, 3}};
    UnlimModel MagicItemsUnlim;

    template <class V>
    void Visit(V& v) {
        v("MagicItems", MagicItems);
        v("MagicItemsUnlim", MagicItemsUnlim);
    }
};

struct ProgressModel {
    static constexpr std::string_view TypeName = "UserDataModel+ProgressImagesModel+SavedImageModel";
    int64_t Timestamp = 0;
    bool Completed = false;
    float Time = 0;
    // Maps an int to a whole float array, so the mapped value is itself an object and not a
    // primitive.
    engine::OrderedMap<int, engine::nrbf::Array<float>> Mask;
    int NotCompletedItemsCount = 0;

    template <class V>
    void Visit(V& v) {
        v("Timestamp", Timestamp);
        v("Completed", Completed);
        v("Time", Time);
        v("Mask", Mask);
        v("NotCompletedItemsCount", NotCompletedItemsCount);
    }
};

struct FlagsModel {
    static constexpr std::string_view TypeName = "VersionsModel+ConfigModel";
    // Three states: true, false and no value. An empty optional must not come back as false.
    std::optional<bool> EnablePremiumImages;
    std::optional<bool> OpenTutorial;

    template <class V>
    void Visit(V& v) {
        v("EnablePremiumImages", EnablePremiumImages);
        v("OpenTutorial", OpenTutorial);
    }
};

struct VersionsLikeModel {
    static constexpr std::string_view TypeName = "VersionsModel";
    int64_t Categories = 0;
    // Two fields of one class, so its description can be written once and reused for the second.
    FlagsModel ConfigIos;
    FlagsModel ConfigAndroid;

    template <class V>
    void Visit(V& v) {
        v("Categories", Categories);
        v("ConfigIos", ConfigIos);
        v("ConfigAndroid", ConfigAndroid);
    }
};

// Every other kind of field the glue supports, for round trips.
struct KitchenSinkModel {
    static constexpr std::string_view TypeName = "KitchenSinkModel";
    // The numeric defaults sit where a wrong width or sign would show: 65000 is above the signed
    // 16-bit maximum of 32767, Long needs more than 32 bits, and Huge is the largest unsigned
    // 64-bit value.
    int8_t Tiny = -5;
    uint16_t Short = 65000;
    int64_t Long = -1234567890123LL;
    uint64_t Huge = 18446744073709551615ULL;
    // 0.9 has no exact binary form, so a detour through float would change it.
    double Ratio = 0.9;
    std::optional<std::string> MaybeText;
    engine::TimeSpan Span;
    GameEnums::Symboltems Kind = GameEnums::Symboltems::Hint;
    GameEnums::Wide WideKind = GameEnums::Wide::Big;
    // The unique_ptr makes the whole model move-only; tests cannot copy it to keep a reference
    // value. AlsoOptional holds the same class by value, to cover both ways of leaving an object
    // out.
    std::unique_ptr<InnerModel> Optional;
    std::optional<InnerModel> AlsoOptional;
    std::vector<InnerModel> Children;
    std::vector<int> Numbers;
    engine::nrbf::Array<std::string> Tags;
    // An array whose elements are arrays, so the rows may differ in length.
    engine::nrbf::Array<engine::nrbf::Array<int>> Grid;
    std::map<std::string, std::vector<std::string>> Groups;
    engine::OrderedMap<std::string, engine::OrderedMap<std::string, std::string>> Texts;
    std::optional<GameEnums::Symboltems> MaybeKind;

    template <class V>
    void Visit(V& v) {
        v("Tiny", Tiny);
        v("Short", Short);
        v("Long", Long);
        v("Huge", Huge);
        v("Ratio", Ratio);
        v("MaybeText", MaybeText);
        v("Span", Span);
        v("Kind", Kind);
        v("WideKind", WideKind);
        v("Optional", Optional);
        v("AlsoOptional", AlsoOptional);
        v("Children", Children);
        v("Numbers", Numbers);
        v("Tags", Tags);
        v("Grid", Grid);
        v("Groups", Groups);
        v("Texts", Texts);
        v("MaybeKind", MaybeKind);
    }
};

// A chain of any length, for the depth limits.
struct NodeModel {
    static constexpr std::string_view TypeName = "NodeModel";
    int Value = 0;
    // An empty pointer ends the chain. A std::optional could not hold the type it is part of,
    // while unique_ptr can. Each node owns the next one, so destroying the head recurses through
    // the chain, and very long chains use stack for that too.
    std::unique_ptr<NodeModel> Next;

    template <class V>
    void Visit(V& v) {
        v("Value", Value);
        v("Next", Next);
    }
};

// Every kind of reference a file may store as null.
struct NullsModel {
    static constexpr std::string_view TypeName = "NullsModel";
    // Name starts as null and Other as text, so both states occur in a model nobody has touched.
    engine::nrbf::Text Name = engine::nrbf::Text::Null();
    engine::nrbf::Text Other = "set";
    engine::nrbf::MaybeNull<std::vector<std::string>> Items;
    engine::nrbf::MaybeNull<engine::nrbf::Array<std::string>> Tags;
    engine::nrbf::MaybeNull<engine::OrderedMap<std::string, int>> Scores;
    // Starts with a value, so a stored null has to replace it to be noticed.
    engine::nrbf::MaybeNull<InnerModel> Inner = InnerModel{9, "nine"};

    template <class V>
    void Visit(V& v) {
        v("Name", Name);
        v("Other", Other);
        v("Items", Items);
        v("Tags", Tags);
        v("Scores", Scores);
        v("Inner", Inner);
    }
    // The default comparison covers each field, so a new field needs a type with its own
    // operator== or models can no longer be compared.
    friend bool operator==(const NullsModel&, const NullsModel&) = default;
};
