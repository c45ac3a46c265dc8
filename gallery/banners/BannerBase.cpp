/*
 * Name and ShowDuration answer from the stored row or its defaults; the row is stored first so
 * that OnInitialize can read it.
 */
#include "gallery/banners/BannerBase.h"

namespace VQ::Banners {

std::string BannerBase::Name() const {
    return _bannerItem ? std::string(_bannerItem->Name) : std::string();
}

float BannerBase::ShowDuration() const {
    return _bannerItem ? _bannerItem->ShowDuration : TopBannersModel::TopBannerModel{}.ShowDuration;
}

void BannerBase::Initialize(const TopBannersModel::TopBannerModel& row) {
    _bannerItem = row;
    OnInitialize();
}

} // namespace VQ::Banners
