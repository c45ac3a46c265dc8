#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"

#include <array>
#include <string>

class CoroutineManager;
class UITopBannersManager;

namespace VQ::Banners {

class BannerBase;
class BannerContent;
class BannersContainer;
class Dots;

// The carousel: keeps the previous, current and next slot filled from the banner manager, rotates
// them as the strip slides, advances by itself after each banner's show time and moves the page dots.
class BannersPanel : public engine::Component {
public:
    void Setup(Dots* dots, BannersContainer* container, BannerContent* content);
    void Initialize(UITopBannersManager* bannersManager, CoroutineManager* coroutineManager);
    // Re-reads how many banners there are, sets the dots up again and fills the slots.
    void OnBannersAmountUpdated();
    void Unsubscribe();

    // The current banner's name; empty when the slot is empty.
    std::string Curr() const;
    // Slot 0 previous, 1 current, 2 next.
    BannerBase* Slot(int index) const;
    bool loading() const { return _loading; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Load();
    engine::Task Loading();
    bool SlotsFilled() const;
    void RequestMissingSlots();
    void UpdateContainer();
    void OnNext(bool full);
    void OnPrev(bool full);
    void Rotate(bool forward, bool full);
    void Release(int slot);
    engine::Task Countdown();
    void StartCountdown();
    engine::TaskHandle Run(engine::Task task);

    engine::Ref<Dots> _dots;
    engine::Ref<BannersContainer> _container;
    engine::Ref<BannerContent> _content;
    int _bannersAmount = 0;
    bool _loading = false;
    std::array<engine::Ref<BannerBase>, 3> _activeBanners;
    // A request of the slot is out; a null answer clears it so that the slot is asked for again.
    std::array<bool, 3> _requested{};
    engine::Ref<UITopBannersManager> _bannersManager;
    engine::Ref<CoroutineManager> _coroutineManager;
    bool _subscribed = false;
    std::string _reportedCurrent;
    engine::TaskHandle _loadingTask;
    engine::TaskHandle _countdown;
};

} // namespace VQ::Banners
