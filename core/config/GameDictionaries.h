#pragma once

#include "core/enums/GameEnums.h"
#include "engine/base/OrderedMap.h"

#include <string>

// The configuration asset's tables. Keys are GameEnums members (their names in the JSON asset);
// entries keep the asset's order. References to engine resources (clips, fonts) are resource names.
using GameConfigDictionary = engine::OrderedMap<GameEnums::GameConfigs, std::string>;
using RemoteConfigDictionary = engine::OrderedMap<GameEnums::RemoteConfigs, std::string>;
// A LocalizationKey member -> the text key to look up in its place.
using LocalizationDictionary = engine::OrderedMap<GameEnums::LocalizationKey, std::string>;
// A scene -> the engine scene's name.
using ScenesDictionary = engine::OrderedMap<GameEnums::Scenes, std::string>;
using UserPrefsDictionary = engine::OrderedMap<GameEnums::UserPrefsKeys, std::string>;
// The system language's name ("English", "German", see engine::SystemLanguage) -> language code ("en", "de").
using LanguageDictionary = engine::OrderedMap<std::string, std::string>;
// A game layer -> the engine layer's name.
using LayersDictionary = engine::OrderedMap<GameEnums::Layers, std::string>;
// A sound -> the audio clip's resource name.
using SoundsDictionary = engine::OrderedMap<GameEnums::Sounds, std::string>;
// A counted event -> its counter name.
using EventsDictionary = engine::OrderedMap<GameEnums::Events, std::string>;
// A font id -> the font's resource name.
using FontsDictionary = engine::OrderedMap<GameEnums::Fonts, std::string>;
// A download priority -> its time-out in seconds.
using TimeoutsDictionary = engine::OrderedMap<GameEnums::FileDownloadPriority, int>;
