/*
 * Runs a category's row on the menu and the round trip to its list screen. A see-all tap stores
 * the category id in a static and loads the list scene; when the menu is built again, the row with
 * that id scrolls the menu to itself and clears the id.
 */
#include "gallery/lists/UICategoryImagesList.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/localization/LocalizationManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gallery/sound/AudioManager.h"
#include "ui_toolkit/scroll/ScrollRectEnsureVisible.h"

void UICategoryImagesList::Awake() {
    UIImageList::Awake();
    // The first row to wake takes the slot, and a later one can take it once that row is gone.
    if (!_rowInstance) {
        _rowInstance = this;
    }
}

void UICategoryImagesList::Start() {
    UIPreviewImagesList::Start();
    StartTask(FirstShowingCoroutine());
}

engine::Task UICategoryImagesList::FirstShowingCoroutine() {
    // The row in the slot does not scroll the menu.
    if (_rowInstance.Get() == this || _lastCategoryId.empty() || _lastCategoryId != _categoryId) {
        co_return;
    }
    engine::Ref<UICategoryImagesList> self(this);
    // Gives the layout a frame to place the rows. The row may be destroyed meanwhile, hence the
    // check through `self`.
    co_await engine::NextFrame{};
    if (!self) {
        co_return;
    }
    _lastCategoryId.clear();
    engine::ScrollRect* scroll = _scrollView.Get();
    if (_scrollRectEnsureVisible.empty() || !scroll) {
        co_return;
    }
    // SetGlobalScrollView appends, so after it has run the last entry is the menu's component,
    // behind the row's own.
    if (ScrollRectEnsureVisible* menu = _scrollRectEnsureVisible.back().Get()) {
        menu->ScrollToItem(dynamic_cast<engine::RectTransform*>(scroll->GetTransform()));
    }
}

void UICategoryImagesList::SetGlobalScrollView(engine::ScrollRect* scrollRect) {
    if (!scrollRect) {
        return;
    }
    if (auto* centring = scrollRect->GetGameObject()->GetComponent<ScrollRectEnsureVisible>()) {
        _scrollRectEnsureVisible.emplace_back(centring);
    }
}

void UICategoryImagesList::Initialize(const std::pair<std::string, CategoryModel>& category,
                                      std::vector<std::string> keys, std::function<void(bool)> callback) {
    if (engine::Text* title = _titleText.Get()) {
        title->SetText(LocalizationManager::GetValue(category.second.Localization));
    }
    UIImageList::Initialize(category.first, std::move(keys), std::move(callback));
}

void UICategoryImagesList::OnSeeAllClick() {
    // Must be set before the scene changes, as this row goes away with it.
    _lastCategoryId = _categoryId;
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    OnLogSeeAllClick();
    LoadListScene();
}

void UICategoryImagesList::OnLogSeeAllClick() {
    AnalyticsManager::LogShowCategoryClick(_categoryId);
}

void UICategoryImagesList::LoadListScene() {
    RuntimeGameConfig::ViewMode = GameEnums::ImageListMode::Categories;
    RuntimeGameConfig::CategoryItemKey = _categoryId;
    SceneLoader::Instance().LoadScene(GameEnums::Scenes::ImageList);
}
