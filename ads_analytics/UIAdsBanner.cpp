/*
 * Measures the banner once, one frame after Start, and writes that height into the layout.
 * Construct has to come before Start, since without an ads manager the object switches itself off.
 * A signal subscription works alongside this and turns the background image on and off.
 */
#include "ads_analytics/UIAdsBanner.h"

#include "ads_analytics/AdsManager.h"
#include "ads_analytics/AdsSignals.h"
#include "core/device/DisplayInfo.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

void UIAdsBanner::Construct(engine::Container& container) {
    _adsManager = container.Resolve<AdsManager>();
    _signalBus = container.Resolve<engine::SignalBus>();
    if (_signalBus) {
        _bannerView =
            _signalBus->Subscribe<AdsBannerViewSignal>(this, [this](const AdsBannerViewSignal& signal) {
                // The flag and the image are read when a signal arrives, so Configure may follow
                // Construct.
                if (engine::Image* image = _backgroundImage.Get(); image && _hideImageIfPaidBannerView) {
                    image->SetEnabled(signal.Show && signal.Really);
                }
            });
    }
}

void UIAdsBanner::Configure(engine::LayoutElement* layoutElement, engine::RectTransform* rectTransform,
                            engine::Image* backgroundImage, bool hideImageIfPaidBannerView) {
    _layoutElement = layoutElement;
    _rectTransform = rectTransform;
    _backgroundImage = backgroundImage;
    _hideImageIfPaidBannerView = hideImageIfPaidBannerView;
}

void UIAdsBanner::Start() {
    StartTask(FitHeight());
}

engine::Task UIAdsBanner::FitHeight() {
    // Leaving here also skips the raised content, which keeps its full area when there is no
    // banner.
    if (!_adsManager || !_adsManager->HasBannerView()) {
        GetGameObject()->SetActive(false);
        co_return;
    }
    // BannerHeight reads the canvas rect, so the measuring is left to the frame after Start.
    co_await engine::NextFrame{};
    const float height = BannerHeight();
    if (engine::LayoutElement* element = _layoutElement.Get()) {
        element->SetPreferredHeight(height);
        element->SetMinHeight(height);
    } else if (engine::RectTransform* rect = _rectTransform.Get()) {
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
    if (engine::RectTransform* content = _raisedContent.Get()) {
        content->SetOffsetMin({content->offsetMin().x, height});
    }
}

float UIAdsBanner::BannerHeight() const {
    const float base = DisplayInfo::IsTablet() ? TabletHeight : PhoneHeight;
    float scale = 1.0f;
    // Walks up to the nearest canvas scaler to turn pixels into canvas units. A phone with density
    // 4 and a canvas 1080 units wide on a 2160 pixel screen in Expand mode gives 63 * 4 * 0.5 =
    // 126.
    for (engine::Transform* t = GetGameObject()->GetTransform(); t; t = t->parent()) {
        auto* scaler = t->GetGameObject()->GetComponent<engine::CanvasScaler>();
        if (!scaler) {
            continue;
        }
        auto* rect = dynamic_cast<engine::RectTransform*>(t);
        if (rect && engine::Screen::width() > 0 && engine::Screen::height() > 0) {
            scale = scaler->screenMatchMode() == engine::CanvasScaler::ScreenMatchMode::Expand
                        ? rect->rect().width / static_cast<float>(engine::Screen::width())
                        : rect->rect().height / static_cast<float>(engine::Screen::height());
        }
        // The nearest scaler ends the search even if no ratio could be formed; the scale then
        // stays 1.
        break;
    }
    return base * DisplayInfo::Density() * scale;
}
