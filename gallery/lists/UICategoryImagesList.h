#pragma once

#include "core/models/CategoryModel.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Text.h"
#include "gallery/lists/UIPreviewImagesList.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class ScrollRect;
} // namespace engine

// One category's row on the main menu. Its see-all opens the category's list screen and remembers the
// category, so that coming back scrolls the menu to this row once.
class UICategoryImagesList : public UIPreviewImagesList {
public:
    // Appends the menu's centring component (the one on `scrollRect`) to the row's. Drags across the
    // row reach the menu through the row's relay (UIEventSurviveForParent passes them to the nearest
    // ancestor that handles them, which is the menu's scroll view).
    virtual void SetGlobalScrollView(engine::ScrollRect* scrollRect);
    virtual void Initialize(const std::pair<std::string, CategoryModel>& category,
                            std::vector<std::string> keys, std::function<void(bool)> callback);
    using UIImageList::Initialize;
    virtual void LoadListScene();
    virtual void OnLogSeeAllClick();
    void OnSeeAllClick() override;

    // The category whose list screen was opened from a row (kept across scenes).
    static const std::string& lastCategoryId() { return _lastCategoryId; }
    static void SetLastCategoryId(std::string key) { _lastCategoryId = std::move(key); }
    static UICategoryImagesList* rowInstance() { return _rowInstance.Get(); }

    void SetTitleText(engine::Text* text) { _titleText = text; }
    engine::Text* titleText() const { return _titleText.Get(); }

protected:
    void Awake() override;
    void Start() override;
    virtual engine::Task FirstShowingCoroutine();

    engine::Ref<engine::Text> _titleText;

private:
    static inline engine::Ref<UICategoryImagesList> _rowInstance;
    static inline std::string _lastCategoryId;
};
