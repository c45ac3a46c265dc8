#pragma once

#include "core/enums/GameEnums.h"
#include "engine/platform/nrbf/EnumInfo.h"

#include <optional>
#include <string_view>

// How the model files name the game's enumerations: as classes nested in GameEnums ("GameEnums+Name"),
// with the member names as JSON dictionary keys. Declared here, once, for every enumeration a model
// holds; a model of another enumeration adds its line below rather than a second specialisation.
#define GAME_MODEL_ENUM_INFO(EnumName)                                                                       \
    template <>                                                                                              \
    struct engine::nrbf::EnumInfo<GameEnums::EnumName> {                                                     \
        static constexpr std::string_view TypeName = "GameEnums+" #EnumName;                                 \
        static std::string_view Name(GameEnums::EnumName value) { return GameEnums::GetName(value); }        \
        /* A member name, or the member's number as older writers put it. */                                 \
        static std::optional<GameEnums::EnumName> Parse(std::string_view text) {                             \
            return GameEnums::Parse<GameEnums::EnumName>(text);                                              \
        }                                                                                                    \
    };

GAME_MODEL_ENUM_INFO(Symboltems)
GAME_MODEL_ENUM_INFO(RemoteConfigs)
GAME_MODEL_ENUM_INFO(TopBannerType)

#undef GAME_MODEL_ENUM_INFO
