/*
 * Turns the JSON asset into a GameConfig, field by field, on top of the values the object already
 * holds. ReadInto parses the text, ReadFields names the fields, and FieldReader picks the Convert
 * overload for the field's C++ type and notes mismatches instead of failing. The fields are read
 * into a copy that replaces the caller's object at the end, so a parse failure or an exception
 * while reading leaves that object as it was. Shared keeps one loaded instance until ResetShared,
 * which it also registers as a run-state reset.
 */
#include "core/config/GameConfigLoader.h"

#include "core/debug/DebugManager.h"
#include "engine/base/HtmlColor.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/scene/Engine.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

namespace {

// ordered_json keeps the file's order of table entries (std::map would sort them).
using Json = nlohmann::ordered_json;

// Reads one field at a time from the asset object; on any mismatch the target is left as it was and
// the problem is noted.
class FieldReader {
public:
    // Both references are kept, not copied, so the parsed root and the problem list must outlive
    // the reader; ReadInto holds all three as locals and declares the reader last.
    FieldReader(const Json& root, std::vector<std::string>& problems) : _root(root), _problems(problems) {}

    template <class T>
    void Read(const char* name, T& target) {
        // The name is recorded even if the asset lacks it or its value is refused, so
        // ReportUnknownFields reports only names that no Read call asked for.
        _known.insert(name);
        const auto it = _root.find(name);
        if (it == _root.end()) {
            return;
        }
        // Conversion works on a copy and only success moves it back, so a refused value cannot
        // leave the target half changed. The type of the target picks the Convert overload: a
        // field of a new type needs one.
        T value = target;
        if (Convert(*it, value, name)) {
            target = std::move(value);
        } else {
            Problem(std::string(name) + ": not a valid value, code default kept");
        }
    }

    void Problem(std::string text) { _problems.push_back(std::move(text)); }

    // Names in the asset that no field reads (a misspelt field would silently keep its default).
    void ReportUnknownFields() {
        // This must follow the last Read, since a field not yet read would be reported too. A key
        // "FrameRates" yields "FrameRates: no such field, ignored".
        for (const auto& [key, value] : _root.items()) {
            if (!_known.contains(key)) {
                Problem(key + ": no such field, ignored");
            }
        }
    }

private:
    // Each Convert fills value from json and answers whether the shape fitted.
    bool Convert(const Json& json, float& value, const char*) {
        if (!json.is_number()) {
            return false;
        }
        value = json.get<float>();
        return true;
    }

    bool Convert(const Json& json, int& value, const char*) {
        // A number written with a decimal point is refused even when it is whole: 60 fits, 60.0
        // does not.
        if (!json.is_number_integer()) {
            return false;
        }
        // The value is read at 64 bits before the range check, so 3000000000 is refused instead of
        // wrapping to a negative int.
        const auto wide = json.get<std::int64_t>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            return false;
        }
        value = static_cast<int>(wide);
        return true;
    }

    bool Convert(const Json& json, bool& value, const char*) {
        if (!json.is_boolean()) {
            return false;
        }
        value = json.get<bool>();
        return true;
    }

    bool Convert(const Json& json, std::string& value, const char*) {
        if (!json.is_string()) {
            return false;
        }
        value = json.get<std::string>();
        return true;
    }

    bool Floats(const Json& json, float* out, std::size_t count) {
        // The length must match exactly; a shorter or longer array is refused, not padded or cut.
        // A failure at a later element leaves earlier ones already written to out, so callers pass
        // a scratch array and use it only on success.
        if (!json.is_array() || json.size() != count) {
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (!json[i].is_number()) {
                return false;
            }
            out[i] = json[i].get<float>();
        }
        return true;
    }

    bool Convert(const Json& json, engine::Vector2& value, const char*) {
        float v[2] = {0.0f, 0.0f};
        if (!Floats(json, v, 2)) {
            return false;
        }
        value = {v[0], v[1]};
        return true;
    }

    bool Convert(const Json& json, engine::Vector4& value, const char*) {
        float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        if (!Floats(json, v, 4)) {
            return false;
        }
        value = {v[0], v[1], v[2], v[3]};
        return true;
    }

    // "#RRGGBB[AA]" or [r, g, b] / [r, g, b, a] with channels 0..1.
    bool Convert(const Json& json, engine::Color& value, const char*) {
        if (json.is_string()) {
            auto parsed = engine::HtmlColor::TryParse(json.get<std::string>());
            if (!parsed) {
                return false;
            }
            value = *parsed;
            return true;
        }
        // Alpha starts at 1 so that a three-channel array stays opaque: [1, 0, 0] becomes 1, 0, 0,
        // 1. A fourth channel overwrites it.
        float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        if (!Floats(json, v, json.is_array() && json.size() == 3 ? 3 : 4)) {
            return false;
        }
        value = {v[0], v[1], v[2], v[3]};
        return true;
    }

    // [{"time", "value", "inTangent", "outTangent"}, ...]; tangents default to 0.
    bool Convert(const Json& json, engine::AnimationCurve& value, const char*) {
        if (!json.is_array()) {
            return false;
        }
        std::vector<engine::Keyframe> keys;
        for (const Json& key : json) {
            // Without a time and a value a key has no place on the curve, so one such key refuses
            // the whole curve rather than being dropped.
            if (!key.is_object() || !key.contains("time") || !key.contains("value")) {
                return false;
            }
            engine::Keyframe frame;
            // Pairs each JSON name with the address of the member it fills, so the four parts
            // share one loop; the pointers refer to this pass's frame and must not outlive it.
            const std::pair<const char*, float*> parts[] = {{"time", &frame.time},
                                                            {"value", &frame.value},
                                                            {"inTangent", &frame.inTangent},
                                                            {"outTangent", &frame.outTangent}};
            for (const auto& [part, target] : parts) {
                if (const auto it = key.find(part); it != key.end()) {
                    if (!it->is_number()) {
                        return false;
                    }
                    *target = it->get<float>();
                }
            }
            keys.push_back(frame);
        }
        value = engine::AnimationCurve(std::move(keys));
        return true;
    }

    bool Convert(const Json& json, LocalizationItem& value, const char* name) {
        if (!json.is_object()) {
            return false;
        }
        // Parts the object leaves out keep the defaults of a new LocalizationItem, not those of
        // the passed value, and a present part of the wrong type refuses the whole item.
        LocalizationItem item;
        if (const auto it = json.find("Keys"); it != json.end() && !Convert(*it, item.Keys, name)) {
            return false;
        }
        if (const auto it = json.find("InverseAnchor");
            it != json.end() && !Convert(*it, item.InverseAnchor, name)) {
            return false;
        }
        value = std::move(item);
        return true;
    }

    bool Convert(const Json& json, LinkModel& value, const char* name) {
        if (!json.is_object()) {
            return false;
        }
        LinkModel link;
        const std::pair<const char*, std::string*> parts[] = {
            {"Text", &link.Text}, {"Android", &link.Android}, {"Ios", &link.Ios}};
        for (const auto& [part, target] : parts) {
            if (const auto it = json.find(part); it != json.end() && !Convert(*it, *target, name)) {
                return false;
            }
        }
        value = std::move(link);
        return true;
    }

    // A member of a GameEnums enumeration, by name.
    template <TabledEnum E>
    bool Convert(const Json& json, E& value, const char*) {
        if (!json.is_string()) {
            return false;
        }
        auto member = GameEnums::FromName<E>(json.get<std::string>());
        if (!member) {
            return false;
        }
        value = *member;
        return true;
    }

    // A list: every element must fit, else the whole list keeps its default.
    template <class T>
    bool Convert(const Json& json, std::vector<T>& value, const char* name) {
        if (!json.is_array()) {
            return false;
        }
        // The list replaces the default rather than merging with it: [512] read over the default
        // 1024, 1024 leaves one element, and [] leaves none.
        std::vector<T> items;
        items.reserve(json.size());
        for (const Json& element : json) {
            T item{};
            if (!Convert(element, item, name)) {
                return false;
            }
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    }

    // A table keyed by member names: entries with an unknown key or a value of the wrong shape are
    // skipped one by one; the rest is read.
    template <TabledEnum K, class V>
    bool Convert(const Json& json, engine::OrderedMap<K, V>& value, const char* name) {
        if (!json.is_object()) {
            return false;
        }
        // The table starts empty, so default entries that the asset does not repeat are gone.
        // Skipped entries do not make the conversion fail: if every entry is bad, the result is an
        // empty table, not the default.
        engine::OrderedMap<K, V> table;
        for (const auto& [key, element] : json.items()) {
            auto member = GameEnums::FromName<K>(key);
            V entry{};
            if (!member) {
                Problem(std::string(name) + "." + key + ": no such member, skipped");
            } else if (!Convert(element, entry, name)) {
                Problem(std::string(name) + "." + key + ": not a valid value, skipped");
            } else {
                table.Set(*member, std::move(entry));
            }
        }
        value = std::move(table);
        return true;
    }

    template <class V>
    bool Convert(const Json& json, engine::OrderedMap<std::string, V>& value, const char* name) {
        if (!json.is_object()) {
            return false;
        }
        // Free-text keys need no lookup, so only a value can be refused here. As with the
        // enumeration tables, the result replaces the default table as a whole.
        engine::OrderedMap<std::string, V> table;
        for (const auto& [key, element] : json.items()) {
            V entry{};
            if (Convert(element, entry, name)) {
                table.Set(key, std::move(entry));
            } else {
                Problem(std::string(name) + "." + key + ": not a valid value, skipped");
            }
        }
        value = std::move(table);
        return true;
    }

    const Json& _root;
    std::vector<std::string>& _problems;
    std::set<std::string, std::less<>> _known;
};

// The strings are the asset's key names and must match its spelling exactly. A field added to
// GameConfig needs a line here too; without one its key is reported as unknown and the code
// default stays. The order of the lines does not affect the values, only the order of the noted
// problems.
void ReadFields(GameConfig& c, FieldReader& r) {
    r.Read("CameraTranslateMinMaxValue", c.CameraTranslateMinMaxValue);
    r.Read("CameraOrthoZoomSpeedTouch", c.CameraOrthoZoomSpeedTouch);
    r.Read("CameraOrthoZoomSpeedMouse", c.CameraOrthoZoomSpeedMouse);
    r.Read("CameraOrthoZoomSpeedButton", c.CameraOrthoZoomSpeedButton);
    r.Read("CameraMinMaxOrthoZoom", c.CameraMinMaxOrthoZoom);
    r.Read("CameraOrthoZoomStepCurve", c.CameraOrthoZoomStepCurve);
    r.Read("DoubleTapDelay", c.DoubleTapDelay);
    r.Read("MinMaxMaterialZoom", c.MinMaxMaterialZoom);
    r.Read("MaterialZoomCurve", c.MaterialZoomCurve);

    r.Read("FrameRate", c.FrameRate);
    r.Read("GreenFrameRate", c.GreenFrameRate);

    r.Read("SymbolEnabledColor", c.SymbolEnabledColor);
    r.Read("NumbersEnabledColor", c.NumbersEnabledColor);
    r.Read("SymbolDisabledColor", c.SymbolDisabledColor);
    r.Read("SymbolDisabledColor2", c.SymbolDisabledColor2);
    r.Read("UISymbolEnabledSize", c.UISymbolEnabledSize);
    r.Read("UISymbolDisabledSize", c.UISymbolDisabledSize);
    r.Read("AssetImagePosition", c.AssetImagePosition);
    r.Read("AddvanceHiddingSpeed", c.AddvanceHiddingSpeed);
    r.Read("WaitBeforeUnloadingTexture", c.WaitBeforeUnloadingTexture);
    r.Read("SymbolsOpacity", c.SymbolsOpacity);
    r.Read("ClipColors", c.ClipColors);
    r.Read("ImageDefaultMaterial", c.ImageDefaultMaterial);
    r.Read("HiddingEffectMaterial", c.HiddingEffectMaterial);
    r.Read("SymbolsSprites", c.SymbolsSprites);
    r.Read("NumberMeshes", c.NumberMeshes);
    r.Read("NumberMeshRenderer", c.NumberMeshRenderer);
    r.Read("SymbolChose", c.SymbolChose);
    r.Read("ChoseShader", c.ChoseShader);

    r.Read("FilePrefix", c.FilePrefix);
    r.Read("AudioType", c.AudioType);
    r.Read("DownloadQueueCount", c.DownloadQueueCount);
    r.Read("DefaultServer", c.DefaultServer);
    r.Read("ServerDefaultApi", c.ServerDefaultApi);
    r.Read("ServerTestApi", c.ServerTestApi);
    r.Read("Timeouts", c.Timeouts);
    r.Read("MaxTableBytes", c.MaxTableBytes);
    r.Read("MaxPreviewBytes", c.MaxPreviewBytes);
    r.Read("MaxArchiveBytes", c.MaxArchiveBytes);
    r.Read("MaxAudioBytes", c.MaxAudioBytes);

    r.Read("CollectionImageFormat", c.CollectionImageFormat);
    r.Read("CollectionImageSize", c.CollectionImageSize);
    r.Read("CollectionIconFormat", c.CollectionIconFormat);
    r.Read("CollectionIconSize", c.CollectionIconSize);
    r.Read("CategoryImageFormat", c.CategoryImageFormat);
    r.Read("CategoryImageSize", c.CategoryImageSize);
    r.Read("CategoryIconFormat", c.CategoryIconFormat);
    r.Read("CategoryIconSize", c.CategoryIconSize);
    r.Read("MusicImageFormat", c.MusicImageFormat);
    r.Read("MusicImageSize", c.MusicImageSize);
    r.Read("AppsImageFormat", c.AppsImageFormat);
    r.Read("AppsImageSize", c.AppsImageSize);
    r.Read("ScreenshotsImageFormat", c.ScreenshotsImageFormat);
    r.Read("ScreenshotsDefaultImageFormat", c.ScreenshotsDefaultImageFormat);
    r.Read("ScreenshotsResolution", c.ScreenshotsResolution);
    r.Read("MiniScreenshotsResolution", c.MiniScreenshotsResolution);
    r.Read("MediumScreenshotsResolution", c.MediumScreenshotsResolution);

    r.Read("Watermark", c.Watermark);
    r.Read("WatermarkSpace", c.WatermarkSpace);

    r.Read("TutorialActionsA", c.TutorialActionsA);
    r.Read("TutorialZooming", c.TutorialZooming);
    r.Read("TutorialMagicAllInActivateCoef", c.TutorialMagicAllInActivateCoef);

    r.Read("DefaultLocalizationKey", c.DefaultLocalizationKey);
    r.Read("LocalizationLocales", c.LocalizationLocales);
    r.Read("Languages", c.Languages);
    r.Read("Localization", c.Localization);
    r.Read("PlatformLinks", c.PlatformLinks);

    r.Read("Scenes", c.Scenes);
    r.Read("Layers", c.Layers);
    r.Read("Sounds", c.Sounds);
    r.Read("Events", c.Events);
    r.Read("Fonts", c.Fonts);
    r.Read("GameConfigs", c.GameConfigs);
    r.Read("RemoteConfigs", c.RemoteConfigs);
    r.Read("RemoteConfigDefaults", c.RemoteConfigDefaults);
    r.Read("EngineLayerNames", c.EngineLayerNames);

    r.Read("AndroidUrlId", c.AndroidUrlId);
    r.Read("SupportEmail", c.SupportEmail);

    // The list is private in GameConfig, so it is read into a copy and set back. The copy starts
    // from the current list, which is what goes back if the asset lacks the field or its value is
    // refused.
    std::vector<GameEnums::GameConfigs> folders = c.CreatedFolders();
    r.Read("_createdFolders", folders);
    c.SetCreatedFolders(std::move(folders));
}

} // namespace

bool GameConfigLoader::ReadInto(GameConfig& config, std::string_view jsonText,
                                std::vector<std::string>* problems) {
    std::vector<std::string> found;
    bool ok = false;
    try {
        // The last two arguments mean no parser callback and no exceptions, so malformed text
        // gives a discarded value to test instead of a throw.
        const Json root = Json::parse(jsonText.begin(), jsonText.end(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) {
            found.emplace_back("the asset is not a JSON object");
        } else {
            GameConfig filled = config;
            FieldReader reader(root, found);
            ReadFields(filled, reader);
            reader.ReportUnknownFields();
            config = std::move(filled);
            // Noted field problems do not clear this: true means the text was a JSON object, with
            // refused fields left at their earlier values.
            ok = true;
        }
    } catch (const std::exception& exception) {
        found.emplace_back(std::string("unreadable asset: ") + exception.what());
        ok = false;
    }
    for (const std::string& problem : found) {
        DebugManager::LogWarningFormat("[GameConfig] {0}", problem);
    }
    if (problems != nullptr) {
        // Appended, so notes the caller already has are kept; a null pointer means the caller
        // wants only the log.
        problems->insert(problems->end(), found.begin(), found.end());
    }
    return ok;
}

std::unique_ptr<GameConfig> GameConfigLoader::Load() {
    return LoadFromFolder(engine::Application::resourcesPath());
}

namespace {

std::shared_ptr<GameConfig>& SharedAsset() {
    static std::shared_ptr<GameConfig> asset;
    return asset;
}

} // namespace

std::shared_ptr<GameConfig> GameConfigLoader::Shared() {
    // The comma expression registers the reset and then yields true, and the static makes it run
    // once per process however often Shared is called.
    static const bool resetRegistered = (engine::Engine::AddRunStateReset([] { ResetShared(); }), true);
    (void)resetRegistered;
    // Filled on the first call and again on the first one after ResetShared, so a new run reads
    // the asset afresh.
    if (!SharedAsset()) {
        SharedAsset() = Load();
    }
    return SharedAsset();
}

void GameConfigLoader::ResetShared() {
    // Only this holder lets go: a GameConfig still held through an earlier Shared result lives on,
    // apart from the next one loaded.
    SharedAsset().reset();
}

std::unique_ptr<GameConfig> GameConfigLoader::LoadFromFolder(const std::filesystem::path& resourcesFolder) {
    // The result is never null. ReadInto leaves the object untouched when it returns false, so
    // both failure paths hand out pure code defaults.
    auto config = std::make_unique<GameConfig>();
    const std::filesystem::path path = resourcesFolder / FileName;
    const std::optional<std::string> text = engine::Files::ReadAllText(path);
    if (!text) {
        engine::Log::Error("[GameConfig] Cannot read " + path.string() + "; using code defaults");
        return config;
    }
    if (!ReadInto(*config, *text)) {
        engine::Log::Error("[GameConfig] " + path.string() + " is not a valid asset; using code defaults");
    }
    return config;
}
