#pragma once

#include "core/config/GameConfig.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Reads the configuration asset "GameConfig" (resources/GameConfig.json, format in
// docs/formats/game-config.md). Lenient field by field: a field that is missing or of the wrong shape
// keeps its code default, a table entry whose key names no member is skipped. Nothing throws.
class GameConfigLoader {
public:
    static constexpr std::string_view FileName = "GameConfig.json";

    // From engine::Application::resourcesPath().
    static std::unique_ptr<GameConfig> Load();
    // The asset of the run: loaded on first use and the same object for every later caller, as a
    // resource is. It carries the live remote values, so everything must share this one.
    static std::shared_ptr<GameConfig> Shared();
    // Drops the run's asset; the next Shared loads it again (tests).
    static void ResetShared();
    // Always a config: a missing or unparsable file is logged as an error and gives the code defaults.
    static std::unique_ptr<GameConfig> LoadFromFolder(const std::filesystem::path& resourcesFolder);

    // Fills config from the JSON text. False (config untouched) when the text is not a JSON object.
    // Every field or entry that was ignored is described in problems (when given) and logged in
    // debug mode.
    static bool ReadInto(GameConfig& config, std::string_view jsonText,
                         std::vector<std::string>* problems = nullptr);
};
