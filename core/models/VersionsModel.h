#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The server's current version of every content table, with the configs flags per platform. Not a
// DBModel: it is fetched every time and compared against the tables held.
struct VersionsModel {
    static constexpr std::string_view TypeName = "VersionsModel";
    static constexpr std::string_view FileName = "Versions.save";

    // Flags the server may set and the user keeps once received (stored alone as "Configs.save").
    // An unset flag reads as true.
    struct ConfigModel {
        static constexpr std::string_view TypeName = "VersionsModel+ConfigModel";
        static constexpr std::string_view FileName = "Configs.save";

        bool GetEnablePremiumImages() const { return EnablePremiumImages.value_or(true); }
        bool GetOpenTutorial() const { return OpenTutorial.value_or(true); }

        // Takes each of config's flags that this record has not received yet; in debug mode takes them
        // all, unset ones included, so a tester sees exactly what the server sends.
        void SetConfig(const ConfigModel& config);
        // The flags that are set, under their analytics names, in a fixed order.
        engine::OrderedMap<std::string, bool> GetProperties() const;

        template <class V>
        void Visit(V& v) {
            v("EnablePremiumImages", EnablePremiumImages);
            v("OpenTutorial", OpenTutorial);
        }

        bool operator==(const ConfigModel&) const = default;

        std::optional<bool> EnablePremiumImages;
        std::optional<bool> OpenTutorial;
    };

    // This platform's flags.
    ConfigModel& Config() { return ConfigAndroid; }
    const ConfigModel& Config() const { return ConfigAndroid; }

    template <class V>
    void Visit(V& v) {
        v("Categories", Categories);
        v("Collections", Collections);
        v("Images", Images);
        v("Localization", Localization);
        v("Musics", Musics);
        v("OurGames", OurGames);
        v("Servers", Servers);
        v("Events", Events);
        v("Banners", Banners);
        v("ConfigIos", ConfigIos);
        v("ConfigAndroid", ConfigAndroid);
    }

    bool operator==(const VersionsModel&) const = default;

    int64_t Categories = 1;
    int64_t Collections = 1;
    int64_t Images = 1;
    int64_t Localization = 1;
    int64_t Musics = 1;
    int64_t OurGames = 1;
    int64_t Servers = 1;
    int64_t Events = 1;
    int64_t Banners = 1;
    // A record stored with null reads as a new, empty one, written back as null while it stays so.
    engine::nrbf::MaybeNull<ConfigModel> ConfigIos;
    engine::nrbf::MaybeNull<ConfigModel> ConfigAndroid;
};
