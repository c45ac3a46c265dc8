/*
 * Logs where the tiles and buttons of a gallery screen lie, once the screen has stopped changing.
 * A component on the canvas object collects text lines for every visible tile and button each
 * frame and compares them with those of the frame before. When they have stayed equal for enough
 * frames, no visible tile is loading and they differ from the last report, it logs them and ends
 * with a "settled" line. Outside debug builds it returns before collecting anything.
 */
#include "gallery/imagelist/GalleryReport.h"

#include "core/debug/DebugModeManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gallery/lists/IUIImageLoadingList.h"
#include "gallery/lists/UIImageItem.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Frames the lines must stay the same before they are reported.
constexpr int SettledFrames = 15;

// A button is named by the list it belongs to (a row's see-all), else by its parent.
std::string OwnerName(engine::Transform* transform) {
    // The walk starts at the parent and stops at the nearest list, so a button inside nested lists
    // takes the inner one's name.
    for (engine::Transform* up = transform->parent(); up; up = up->parent()) {
        if (up->GetGameObject()->GetComponent<IUIImageLoadingList>()) {
            return up->GetGameObject()->name() + "/";
        }
    }
    // No list above: the direct parent's name is used, or an empty prefix for a button at the
    // root.
    engine::Transform* parent = transform->parent();
    return parent ? parent->GetGameObject()->name() + "/" : std::string();
}

// Compares whole lines rather than positions, so a new texture or list type on a tile counts as a
// change just as movement does.
class GalleryScreenReport : public engine::Component {
public:
    explicit GalleryScreenReport(std::string screen) : _screen(std::move(screen)) {}

protected:
    void LateUpdate() override {
        if (!DebugModeManager::isDebugBuild()) {
            return;
        }
        bool loading = false;
        std::vector<std::string> lines = Lines(loading);
        // A tile still fetching or decoding its preview is about to change: not settled however long
        // its line has stayed the same (a slow read on a busy device lasts many frames).
        if (lines != _pending || loading) {
            // Any difference restarts the count, and the changed frame itself counts as 0: the
            // report comes on the fifteenth unchanged frame after it.
            _pending = std::move(lines);
            _settled = 0;
            return;
        }
        // Testing for equality makes this pass on one frame per settling, not on each later one.
        // Lines equal to the last report are dropped, so a screen that moves and comes back to the
        // same place is not logged twice.
        if (++_settled != SettledFrames || _pending == _reported) {
            return;
        }
        _reported = _pending;
        for (const std::string& line : _reported) {
            engine::Log::Info(line);
        }
        engine::Log::Info("[Gallery] " + _screen + " settled");
    }

private:
    // `loading`: whether a tile on screen is still loading its preview.
    std::vector<std::string> Lines(bool& loading) const {
        std::vector<std::string> lines;
        const float width = static_cast<float>(engine::Screen::width());
        const float height = static_cast<float>(engine::Screen::height());
        // Judged by the centre alone: a tile scrolled more than halfway out of the window is left
        // out, and so is one whose centre lies exactly on the edge.
        const auto onScreen = [&](engine::Vector2 centre) {
            return centre.x > 0.0f && centre.x < width && centre.y > 0.0f && centre.y < height;
        };
        engine::GameObject* root = GetGameObject();
        for (UIImageItem* tile : root->GetComponentsInChildren<UIImageItem>()) {
            auto* rect = dynamic_cast<engine::RectTransform*>(tile->GetTransform());
            // A tile without an item id shows no picture that could be named in a line.
            if (!rect || tile->GetItemId().empty()) {
                continue;
            }
            const engine::Vector2 centre = rect->worldRect().center();
            if (!onScreen(centre)) {
                continue;
            }
            // Reached for on-screen tiles only, so a tile loading out of view does not hold the
            // report back. The flag is never cleared here; the caller passes it in as false.
            loading = loading || tile->loadingTexture() || tile->loadTaskPending();
            std::ostringstream line;
            // World y runs upwards and the report counts from the top, hence the subtraction: in a
            // window 1920 high a centre at y 1700 is written as 220.
            line << "[Gallery] " << _screen << " tile " << tile->GetItemId() << " list "
                 << GameEnums::ToString(tile->GetListType()) << " window " << std::lround(centre.x) << " "
                 << std::lround(height - centre.y) << " texture "
                 << (tile->hasTexture() ? tile->shownTextureId() : std::string("none"))
                 << (tile->hasTexture() && tile->userScreenshot() ? " user" : "");
            lines.push_back(line.str());
        }
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            engine::GameObject* object = button->GetGameObject();
            auto* rect = dynamic_cast<engine::RectTransform*>(button->GetTransform());
            // A tile that is itself a button already has its own line above.
            if (!rect || object->GetComponent<UIImageItem>()) {
                continue;
            }
            const engine::Vector2 centre = rect->worldRect().center();
            if (!onScreen(centre)) {
                continue;
            }
            std::ostringstream line;
            const std::string owner = OwnerName(button->GetTransform());
            line << "[Gallery] " << _screen << " button " << owner << object->name() << " window "
                 << std::lround(centre.x) << " " << std::lround(height - centre.y);
            lines.push_back(line.str());
        }
        return lines;
    }

    std::string _screen;
    // The lines last seen to differ, against which the next frame is compared; _reported holds
    // those last logged.
    std::vector<std::string> _pending;
    std::vector<std::string> _reported;
    int _settled = 0;
};

} // namespace

// A null canvas is ignored. The component goes on the canvas object because it searches that
// object's children.
void AddGalleryReport(engine::RectTransform* canvas, const std::string& screen) {
    if (canvas) {
        canvas->GetGameObject()->AddComponent<GalleryScreenReport>(screen);
    }
}
