#include "engine/ui/UISystem.h"

#include "engine/platform/Screen.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWorkers.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIKeptLayer.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct State {
    std::vector<Canvas*> canvases;
    UIPixelBuffer* target = nullptr;
    Color32 clear{0, 0, 0, 255};
    bool toFramebuffer = false;
    bool resetHandlerAdded = false;
    // The list last drawn into the framebuffer, and this frame's when the renderer asked for it.
    UIDrawList lastDrawn;
    UIDrawList pending;
    bool pendingBuilt = false;
    int lastWidth = 0;
    int lastHeight = 0;
    // Kept so its queue keeps its memory from frame to frame.
    UIPainter painter;
    // The interface painted once while it stays the same; `keptIsLast` when it holds `lastDrawn`.
    UIKeptLayer kept;
    bool keptIsLast = false;
    int directFrames = 0;
    int bigChangeFrames = 0;
    UISystem::OverlayCounts counts;
};

State& Get() {
    static State state;
    return state;
}

// Drawn frames in a row whose interface changed after which the kept layer's memory goes: while the
// interface animates, the layer would be painted again every frame and pays nothing.
constexpr int ReleaseKeptLayerAfter = 120;
// Drawn frames after a change over most of the frame in which a changed list is painted directly.
constexpr int BigChangeWait = 30;

// The interface over a frame the cameras drew. An interface drawn the same as in the last drawn frame
// (a pan, a zoom) is kept in a layer and laid over the new frame. When some of its commands changed,
// the layer is painted again where they were and are; the same elements changing while the layer is
// behind are painted into it whole. A list that changed in length, or changed over half the frame,
// is painted directly.
// Commands of `list` that draw otherwise than in `before`.
uint64_t ChangedCommands(const UIDrawList& list, const UIDrawList& before) {
    if (list.commands.size() != before.commands.size()) {
        return list.commands.size();
    }
    uint64_t changed = 0;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        changed += DrawsTheSame(list.commands[i], before.commands[i]) ? 0 : 1;
    }
    return changed;
}

void DrawOverFrame(State& s, UIDrawList list, const RenderSurface& surface) {
    RenderWorkers& workers = RenderSystem::Workers();
    const uint64_t changed = ChangedCommands(list, s.lastDrawn);
    const bool steady = surface.width == s.lastWidth && surface.height == s.lastHeight && changed == 0;
    const bool holds = s.kept.Holds(surface.width, surface.height);
    bool kept = true;
    bool painted = true;
    if (steady) {
        painted = !s.keptIsLast || !holds;
        if (painted) {
            s.kept.Repaint(list, surface.width, surface.height, s.painter, workers);
        }
    } else if (s.keptIsLast && holds) {
        // Some elements moved or changed (a button sliding, an item growing): only their blocks. A
        // change over most of the frame is painted directly, and for a while after it the layer waits.
        kept = s.kept.RepaintChanges(s.lastDrawn, list, s.painter, workers);
        s.bigChangeFrames = kept ? 0 : BigChangeWait;
    } else if (s.bigChangeFrames == 0 && surface.width == s.lastWidth && surface.height == s.lastHeight &&
               list.commands.size() == s.lastDrawn.commands.size()) {
        // The same elements animating: into the layer again, so the next frames repaint only changes.
        s.kept.Repaint(list, surface.width, surface.height, s.painter, workers);
    } else {
        kept = false;
    }
    ++s.counts.frames;
    s.counts.changedCommands += changed;
    s.counts.layerPaints += kept && painted ? 1 : 0;
    s.counts.directPaints += kept ? 0 : 1;
    s.bigChangeFrames = std::max(0, s.bigChangeFrames - (kept ? 0 : 1));
    s.keptIsLast = kept;
    if (kept) {
        s.kept.CompositeOver(surface, workers);
        s.directFrames = 0;
        if (!painted) {
            s.kept.ReleaseBand(); // steady: no painting to come soon
        }
    } else {
        s.painter.Paint(list, surface, workers);
        if (++s.directFrames >= ReleaseKeptLayerAfter) {
            s.kept.Release();
        }
    }
    s.lastDrawn = std::move(list);
    s.lastWidth = surface.width;
    s.lastHeight = surface.height;
}

// The system's hooks; an engine reset removes them, so the next use installs them again.
std::array<Subscription, 4> g_hooks;

} // namespace

void UISystem::EnsureInstalled() {
    State& state = Get();
    if (!state.resetHandlerAdded) {
        state.resetHandlerAdded = true;
        Engine::AddResetHandler([] {
            State& s = Get();
            s.canvases.clear();
            s.target = nullptr;
            s.toFramebuffer = false;
            s.lastDrawn.Clear();
            s.pending.Clear();
            s.pendingBuilt = false;
            s.lastWidth = s.lastHeight = 0;
            s.kept.Release();
            s.keptIsLast = false;
            s.directFrames = 0;
            s.bigChangeFrames = 0;
            LayoutRebuilder::Clear();
        });
    }
    if (g_hooks[0].IsSubscribed()) {
        return;
    }
    g_hooks[0] = Engine::AddPhaseHook(FramePhase::UIEvents, [] {
        if (EventSystem* events = EventSystem::current()) {
            events->Process();
        }
    });
    g_hooks[1] = Engine::AddPhaseHook(FramePhase::Layout, [] { RunLayout(); });
    g_hooks[2] = Engine::AddPhaseHook(FramePhase::Render, [] {
        State& s = Get();
        if (s.target) {
            std::fill(s.target->pixels.begin(), s.target->pixels.end(), s.clear);
            RenderCanvases(*s.target);
        }
    });
    // In a frame whose cameras drew nothing new, the renderer asks whether the interface changed.
    RenderSystem::SetOverlayChanged([] {
        State& s = Get();
        if (!s.toFramebuffer) {
            return false;
        }
        s.pending = BuildDrawList();
        s.pendingBuilt = true;
        return !DrawsTheSame(s.pending, s.lastDrawn);
    });
    // After the cameras (order 0), so the UI is drawn over the scene.
    g_hooks[3] = Engine::AddPhaseHook(
        FramePhase::Render,
        [] {
            State& s = Get();
            if (!s.toFramebuffer) {
                return;
            }
            Framebuffer& frame = Framebuffer::Main();
            if (!RenderSystem::IsInstalled()) {
                frame.Resize(Screen::width(), Screen::height());
                frame.Clear({0, 0, 0, 255});
                RenderCanvases(RenderSurface::Of(frame));
                return;
            }
            const bool built = s.pendingBuilt;
            s.pendingBuilt = false;
            if (!RenderSystem::DrewLastFrame()) {
                // Nothing changed: the framebuffer still shows this interface over the same scene.
                return;
            }
            DrawOverFrame(s, built ? std::move(s.pending) : BuildDrawList(), RenderSurface::Of(frame));
        },
        100);
}

void UISystem::RegisterCanvas(Canvas* canvas) {
    EnsureInstalled();
    auto& list = Get().canvases;
    if (std::find(list.begin(), list.end(), canvas) == list.end()) {
        list.push_back(canvas);
    }
}

void UISystem::UnregisterCanvas(Canvas* canvas) {
    std::erase(Get().canvases, canvas);
}

const std::vector<Canvas*>& UISystem::Canvases() {
    return Get().canvases;
}

void UISystem::SetRenderTarget(UIPixelBuffer* target, Color32 clear) {
    EnsureInstalled();
    Get().target = target;
    Get().clear = clear;
}

void UISystem::RunLayout() {
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        if (auto* scaler = canvas->GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            scaler->Handle();
        }
        canvas->UpdateRootRect();
    }
    LayoutRebuilder::RebuildPending();
}

UIDrawList UISystem::BuildDrawList() {
    UIDrawList list;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        CanvasWalk::Run(canvas, [&list](const CanvasWalk::Visit& visit) {
            if (visit.hidden || visit.context.alpha <= 0.0f) {
                return;
            }
            if (visit.context.clipped && visit.graphic->maskable()) {
                RectTransform* rt = visit.graphic->rectTransform();
                if (rt && !rt->worldRect().Overlaps(visit.context.clip)) {
                    return; // wholly clipped away
                }
            }
            visit.graphic->PopulateDrawList(list, visit.context);
        });
    }
    return list;
}

void UISystem::RenderCanvases(UIPixelBuffer& target) {
    RenderCanvases(target.Surface());
}

void UISystem::RenderCanvases(RenderSurface target) {
    Get().painter.Paint(BuildDrawList(), target);
}

void UISystem::SetDrawToMainFramebuffer(bool enabled) {
    EnsureInstalled();
    Get().toFramebuffer = enabled;
}

bool UISystem::drawToMainFramebuffer() {
    return Get().toFramebuffer;
}

std::size_t UISystem::KeptLayerBytes() {
    return Get().kept.bytes();
}

UISystem::OverlayCounts UISystem::Counts() {
    return Get().counts;
}

} // namespace engine
