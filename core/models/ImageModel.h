#pragma once

#include "engine/platform/nrbf/Array.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One picture of the catalogue. Text fields that the server leaves null read as empty and are written
// back as null; ColoringAlgorithm's absence selects the standard algorithm.
struct ImageModel {
    static constexpr std::string_view TypeName = "ImageModel";

    // The picture's date for sorting: Timestamp when positive, else the key read as a decimal number
    // (0 when it is not one), which is then kept in Timestamp.
    int64_t UpdateDate();
    // The picture has a numbers file to load.
    bool NumbersEnable() const { return Numbers && !NumbersFile.empty(); }
    std::string ImageColoringAlgorithm() const { return ColoringAlgorithm.value_or("standard"); }
    // The content archive of this platform.
    const std::string& Asset() const { return Android; }

    template <class V>
    void Visit(V& v) {
        v("Key", Key);
        v("Image", Image);
        v("Ios", Ios);
        v("Android", Android);
        v("Web", Web);
        v("MiniImage", MiniImage);
        v("MediumImage", MediumImage);
        v("Popular", Popular);
        v("Premium", Premium);
        v("HardMode", HardMode);
        v("Timestamp", Timestamp);
        v("Collections", Collections);
        v("Categories", Categories);
        v("Numbers", Numbers);
        v("Hidden", Hidden);
        v("NumbersFile", NumbersFile);
        v("ColoringAlgorithm", ColoringAlgorithm);
    }

    bool operator==(const ImageModel&) const = default;

    engine::nrbf::Text Key = engine::nrbf::Text::Null();
    engine::nrbf::Text Image = engine::nrbf::Text::Null();
    engine::nrbf::Text Ios = engine::nrbf::Text::Null();
    engine::nrbf::Text Android = engine::nrbf::Text::Null();
    engine::nrbf::Text Web = engine::nrbf::Text::Null();
    engine::nrbf::Text MiniImage = engine::nrbf::Text::Null();
    engine::nrbf::Text MediumImage = engine::nrbf::Text::Null();
    bool Popular = false;
    bool Premium = false;
    bool HardMode = false;
    int64_t Timestamp = 0;
    // Plain string arrays in the files, not lists.
    engine::nrbf::MaybeNull<engine::nrbf::Array<std::string>> Collections;
    engine::nrbf::MaybeNull<engine::nrbf::Array<std::string>> Categories;
    bool Numbers = false;
    bool Hidden = false;
    engine::nrbf::Text NumbersFile = engine::nrbf::Text::Null();
    std::optional<std::string> ColoringAlgorithm;
};
