#pragma once

#include "engine/platform/nrbf/Array.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One picture of the catalogue. Text fields that the server may leave null read as empty, except
// ColoringAlgorithm, whose absence selects the standard algorithm.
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

    std::string Key;
    std::string Image;
    std::string Ios;
    std::string Android;
    std::string Web;
    std::string MiniImage;
    std::string MediumImage;
    bool Popular = false;
    bool Premium = false;
    bool HardMode = false;
    int64_t Timestamp = 0;
    // Plain string arrays in the files, not lists.
    engine::nrbf::Array<std::string> Collections;
    engine::nrbf::Array<std::string> Categories;
    bool Numbers = false;
    bool Hidden = false;
    std::string NumbersFile;
    std::optional<std::string> ColoringAlgorithm;
};
