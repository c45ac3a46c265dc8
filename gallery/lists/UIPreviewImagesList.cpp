/*
 * Subscribes the see-all button, if one is set, in Start. A click stores the row's list type in
 * the static RuntimeGameConfig::ViewMode before it loads the list scene, so the mode outlives this
 * scene.
 */
#include "gallery/lists/UIPreviewImagesList.h"

#include "ads_analytics/AnalyticsManager.h"
#include "core/scenes/SceneLoader.h"
#include "core/store/RuntimeGameConfig.h"
#include "engine/ui/Button.h"
#include "gallery/sound/AudioManager.h"

void UIPreviewImagesList::Start() {
    if (engine::Button* button = _seeAllButton.Get()) {
        _seeAllSubscription = button->onClick().Subscribe(this, [this] { OnSeeAllClick(); });
    }
}

void UIPreviewImagesList::OnSeeAllClick() {
    AudioManager::PlayOneShot(GameEnums::Sounds::Button);
    RuntimeGameConfig::ViewMode = _listType;
    AnalyticsManager::LogShowImagesClick(GameEnums::ToString(_listType));
    SceneLoader::Instance().LoadScene(GameEnums::Scenes::ImageList);
}
