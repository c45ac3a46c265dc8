#pragma once

#include "core/store/TopBannersModel.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>

namespace VQ::Banners {

// A banner the carousel places: its table row, which names it and says how long it stays.
class BannerBase : public engine::Component {
public:
    // The row's Name; empty before Initialize.
    std::string Name() const;
    // The row's ShowDuration; the table's default before Initialize.
    float ShowDuration() const;

    // Stores the row, then lets the banner set itself up for it.
    void Initialize(const TopBannersModel::TopBannerModel& row);

protected:
    virtual void OnInitialize() = 0;

    std::optional<TopBannersModel::TopBannerModel> _bannerItem;
};

} // namespace VQ::Banners
