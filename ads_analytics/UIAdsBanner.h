#pragma once

#include "engine/di/SignalSubscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

class AdsManager;
namespace engine {
class Container;
class Image;
class LayoutElement;
class RectTransform;
class SignalBus;
} // namespace engine

// Reserves the ad banner's height in a screen's layout, and leaves the layout when no banner may show
// in the scene.
class UIAdsBanner : public engine::Component {
public:
    static constexpr float PhoneHeight = 63.0f;
    static constexpr float TabletHeight = 93.0f;

    void Construct(engine::Container& container);
    void Configure(engine::LayoutElement* layoutElement, engine::RectTransform* rectTransform,
                   engine::Image* backgroundImage, bool hideImageIfPaidBannerView);

    // A screen built in code without layout groups reserves the height by raising the content above
    // the banner: its bottom offset becomes the banner's height.
    void SetRaisedContent(engine::RectTransform* content) { _raisedContent = content; }

    // The banner's height in this canvas's units.
    float BannerHeight() const;

protected:
    void Start() override;

private:
    engine::Task FitHeight();

    engine::Ref<engine::LayoutElement> _layoutElement;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _backgroundImage;
    engine::Ref<engine::RectTransform> _raisedContent;
    bool _hideImageIfPaidBannerView = false;
    AdsManager* _adsManager = nullptr;
    engine::SignalBus* _signalBus = nullptr;
    engine::SignalSubscription _bannerView;
};
