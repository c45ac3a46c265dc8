/*
 * Registers a scene that builds the settings menu on a screen canvas and then opens it without a
 * tap. The installer closure is created before the menu, so both sides share one Ref that the
 * build fills in. A small helper object holds its own Ref to the menu, waits, opens it and then
 * asks the loading overlay to hide.
 */
#include "gallery/settings/SettingsPreviewScene.h"

#include "engine/di/Container.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gallery/UISplashScreen.h"
#include "gallery/menuparts/MenuParts.h"
#include "gallery/settings/SettingsInstaller.h"
#include "gallery/settings/SettingsMenuBuilder.h"
#include "gallery/settings/UISettingsMenu.h"

#include <memory>

namespace {

// Opens the menu once the screen has started.
class OpenSettingsOnStart : public engine::Component {
public:
    explicit OpenSettingsOnStart(UISettingsMenu* menu) : _menu(menu) {}

protected:
    void Start() override { StartTask(OpenSoon()); }

private:
    engine::Task OpenSoon() {
        // After the menu's own first frame, which hides it.
        co_await engine::NextFrame{};
        // The menu's Start may queue its own one-frame wait that ends in DisableWindow. The second
        // frame here lets that finish first, whichever task resumes earlier.
        co_await engine::NextFrame{};
        if (UISettingsMenu* menu = _menu.Get()) {
            menu->Open();
        }
        // As the main menu does once it stands: the loading overlay goes half a second later.
        if (UISplashScreen* splash = UISplashScreen::Instance()) {
            splash->Hide(0.5f);
        }
    }

    engine::Ref<UISettingsMenu> _menu;
};

} // namespace

void RegisterSettingsPreviewScene(std::function<void(engine::SceneContext&)> installSceneServices) {
    engine::SceneManager::RegisterScene(SettingsPreviewSceneName, [installSceneServices](engine::Scene&) {
        // Shared so that the assignment after BuildSettingsMenu is visible through the copies the
        // closures captured earlier.
        auto menu = std::make_shared<engine::Ref<UISettingsMenu>>();
        engine::SceneContext::Create([installSceneServices, menu](engine::SceneContext& context) {
            if (installSceneServices) {
                installSceneServices(context);
            }
            context.AddInstaller([menu](engine::Container& container) {
                SettingsInstaller().InstallBindings(container);
                // Binds the menu only if the Ref is filled by the time this installer runs; with
                // an empty Ref the other bindings still go in.
                if (UISettingsMenu* settings = menu->Get()) {
                    container.Bind<UISettingsMenu>().FromInstance(settings);
                }
            });
        });
        engine::RectTransform* canvas = menu_parts::ScreenCanvas();
        menu_parts::Sprite(menu_parts::Rect("Backdrop", canvas, {0.0f, 0.0f}, {1.0f, 1.0f}), nullptr,
                           menu_parts::Paper);
        *menu = BuildSettingsMenu(canvas);
        engine::GameObject::Create("OpenSettings")->AddComponent<OpenSettingsOnStart>(menu->Get());
    });
}
