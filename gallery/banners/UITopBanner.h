#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "gallery/banners/BannerBase.h"

#include <memory>
#include <string>

namespace engine {
class Texture;
} // namespace engine

// What a banner archive says a banner looks like: its artwork and its words.
struct TopBannerLook {
    std::shared_ptr<const engine::Texture> artwork;
    std::string title;
    std::string subtitle;
    engine::Color textColour = engine::Color::White();
    bool button = true;
};

// The game's banner, the root of every banner archive: shows the archive's look and, when tapped,
// opens a picture, unlocks a hidden one or opens a web page, as its table row says.
class UITopBanner : public VQ::Banners::BannerBase {
public:
    static UITopBanner* Instance() { return _instance.Get(); }

    // Builds the banner's artwork, texts and button under its own rect (the archive kind calls it).
    void SetLook(TopBannerLook look);
    virtual void SetItem(const TopBannersModel::TopBannerModel& row);
    // Adds the button's sound and the row's click action.
    virtual void ParseLink(engine::Button& button);

    engine::Button* button() const { return _button.Get(); }
    const TopBannerLook& look() const { return _look; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnInitialize() override;

private:
    void Click();

    engine::Ref<engine::Button> _button;
    bool _forceEnable = false;
    TopBannerLook _look;
    engine::EventSubscription _click;

    static inline engine::Ref<UITopBanner> _instance;
};
