#pragma once

#include "core/enums/GameEnums.h"
#include "core/models/DBModel.h"
#include "core/models/ModelEnumInfo.h"
#include "core/store/AppVersionNumber.h"
#include "engine/base/DateTime.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The top-banner table of the gallery's carousel ("TopBanners.save"). The store keeps the banners in
// ascending Priority.
struct TopBannersModel : DBModel {
    static constexpr std::string_view TypeName = "TopBannersModel";
    static constexpr std::string_view FileName = "TopBanners.save";

    // A text per platform; Value is this platform's.
    struct PlatformStringParamModel {
        static constexpr std::string_view TypeName = "TopBannersModel+PlatformStringParamModel";

        PlatformStringParamModel() = default;
        explicit PlatformStringParamModel(std::string value) : Android(value), Ios(std::move(value)) {}

        const std::string& Value() const { return Android; }

        template <class V>
        void Visit(V& v) {
            v("Android", Android);
            v("Ios", Ios);
        }

        bool operator==(const PlatformStringParamModel&) const = default;

        engine::nrbf::Text Android = engine::nrbf::Text::Null();
        engine::nrbf::Text Ios = engine::nrbf::Text::Null();
    };

    // One banner of the carousel.
    struct TopBannerModel {
        static constexpr std::string_view TypeName = "TopBannersModel+TopBannerModel";

        // The file name of the banner's content archive.
        std::string File() const { return Link ? Link->Value() : std::string(); }
        // The bounds read as versions; one that does not parse is logged and gives the app's own version.
        AppVersionNumber GetMinAppVersion() const;
        AppVersionNumber GetMaxAppVersion() const;
        // Now (UTC) within StartShowTime..EndShowTime and the app's version within the bounds, all
        // inclusive.
        bool IsAvailable() const;

        template <class V>
        void Visit(V& v) {
            v("Name", Name);
            v("Priority", Priority);
            v("ShowDuration", ShowDuration);
            v("MinAppVersion", MinAppVersion);
            v("MaxAppVersion", MaxAppVersion);
            v("StartShowTime", StartShowTime);
            v("EndShowTime", EndShowTime);
            v("Link", Link);
            v("LinkTo", LinkTo);
            v("Type", Type);
        }

        bool operator==(const TopBannerModel&) const = default;

        engine::nrbf::Text Name = engine::nrbf::Text::Null();
        int64_t Priority = 0;
        float ShowDuration = 2;
        engine::nrbf::MaybeNull<PlatformStringParamModel> MinAppVersion{PlatformStringParamModel("0.0")};
        engine::nrbf::MaybeNull<PlatformStringParamModel> MaxAppVersion{PlatformStringParamModel("255.255")};
        engine::DateTime StartShowTime = engine::DateTime::MinValue();
        engine::DateTime EndShowTime = engine::DateTime::MaxValue();
        std::optional<PlatformStringParamModel> Link;
        // A picture key or a URL, by Type.
        engine::nrbf::Text LinkTo = engine::nrbf::Text::Null();
        GameEnums::TopBannerType Type = GameEnums::TopBannerType::NONE;
    };

    // The first banner of that name; nullptr when none.
    const TopBannerModel* GetItem(std::string_view key) const;

    template <class V>
    void Visit(V& v) {
        v("SwitchBannerAnimationDuration", SwitchBannerAnimationDuration);
        v("Banners", Banners);
        DBModel::Visit(v);
    }

    bool operator==(const TopBannersModel&) const = default;

    float SwitchBannerAnimationDuration = 0;
    engine::nrbf::MaybeNull<std::vector<TopBannerModel>> Banners;
};
