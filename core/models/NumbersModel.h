#pragma once

#include "engine/base/OrderedMap.h"

#include <cstdint>
#include <string_view>

// The number labels of one picture (its numbers file), by area index. Not a content table.
struct NumbersModel {
    static constexpr std::string_view TypeName = "NumbersModel";

    // Where one label sits on the picture, its size and the number it shows.
    struct NumberModel {
        static constexpr std::string_view TypeName = "NumbersModel+NumberModel";

        template <class V>
        void Visit(V& v) {
            v("PositionX", PositionX);
            v("PositionY", PositionY);
            v("Scale", Scale);
            v("Number", Number);
        }

        bool operator==(const NumberModel&) const = default;

        float PositionX = 0;
        float PositionY = 0;
        float Scale = 0;
        int32_t Number = 0;
    };

    template <class V>
    void Visit(V& v) {
        v("Numbers", Numbers);
    }

    bool operator==(const NumbersModel&) const = default;

    engine::OrderedMap<int32_t, NumberModel> Numbers;
};
