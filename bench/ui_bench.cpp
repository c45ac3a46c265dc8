// One frame of a 1,000-cell scroll list being dragged: input, event dispatch, scroll, layout and
// drawing the canvas into a 540x960 frame. And the colouring screen's interface painted over a
// 1080x1920 frame.
#include "ListDragBench.h"
#include "engine/render/RenderWorkers.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIKeptLayer.h"
#include "engine/ui/UIPainter.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

using namespace engine;

void BuildList() {
    listbench::ListView list = listbench::BuildListView(false);
    list.content->SetSizeDelta({0, 1000 * 80});
    for (int i = 0; i < 1000; ++i) {
        auto* cell = listbench::MakeRect(list.content, "Cell");
        listbench::DecorateCell(cell, i);
        cell->GetGameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(80);
    }
    list.scroll->SetContent(list.content);
}

void DragFrames(benchmark::State& state, bool render) {
    testing::EngineHarness harness;
    BuildList();
    UIPixelBuffer frame(540, 960);
    if (render) {
        UISystem::SetRenderTarget(&frame);
    }
    listbench::DragEachIteration(state, harness);
    UISystem::SetRenderTarget(nullptr);
    benchmark::DoNotOptimize(frame.pixels.data());
}

void BM_DragFrameWithRender(benchmark::State& state) {
    DragFrames(state, true);
}
void BM_DragFrameWithoutRender(benchmark::State& state) {
    DragFrames(state, false);
}

BENCHMARK(BM_DragFrameWithRender)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragFrameWithoutRender)->Unit(benchmark::kMillisecond);

// An anti-aliased white disc, as the screen's round buttons and palette items use.
std::shared_ptr<const Texture> Disc(int size) {
    std::vector<Color32> pixels(static_cast<std::size_t>(size * size));
    const float radius = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            const float cover = std::clamp(radius - d, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y * size + x)] = {255, 255, 255,
                                                              static_cast<uint8_t>(std::lround(cover * 255))};
        }
    }
    return PaintedTexture(size, size, pixels);
}

RectTransform* Placed(Transform* parent, const std::string& name, float x, float y, float w, float h) {
    RectTransform* rect = listbench::MakeRect(parent, name);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({w, h});
    rect->SetAnchoredPosition({x, y});
    return rect;
}

// The colouring screen's overlay at 1080x1920: a top bar of round icon buttons and the title, the
// hint and boosters' round buttons with a radial progress, and the palette strip of ten pattern items
// (disc, tiled pattern, number, progress bar) under a mask.
void BuildColouringInterface() {
    Screen::SetSize(1080, 1920);
    auto* canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* root = canvasObject->GetTransform();
    const auto disc = Disc(128);
    auto pattern = Object::Create<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            pattern->SetPixel32(x, y, ((x / 8 + y / 8) % 2) ? Color32(30, 30, 30, 200) : Color32(0, 0, 0, 0));
        }
    }
    auto image = [](RectTransform* rect, std::shared_ptr<const Texture> sprite, Color colour) {
        auto* i = rect->GetGameObject()->AddComponent<Image>();
        i->SetSprite(std::move(sprite));
        i->SetColor(colour);
        return i;
    };
    auto text = [](RectTransform* rect, const std::string& words, int size) {
        auto* t = rect->GetGameObject()->AddComponent<Text>();
        t->SetFontSize(size);
        t->SetText(words);
        t->SetAlignment(TextAnchor::MiddleCenter);
        t->SetColor(Color::Black());
    };
    // The top bar.
    image(Placed(root, "TopBar", 0, 1760, 1080, 160), nullptr, {1, 1, 1, 0.85f});
    for (int i = 0; i < 4; ++i) {
        const float x =
            i < 2 ? 30.0f + 140.0f * static_cast<float>(i) : 1080.0f - 150.0f - 140.0f * (i - 2.0f);
        image(Placed(root, "Button", x, 1780, 120, 120), disc, {0.55f, 0.35f, 0.9f, 1});
        image(Placed(root, "Icon", x + 30, 1810, 60, 60), disc, Color::White());
    }
    text(Placed(root, "Title", 340, 1780, 400, 120), "Lighthouse", 44);
    // Hint and boosters on the right, one with its radial progress.
    for (int i = 0; i < 3; ++i) {
        const float y = 420.0f + 150.0f * static_cast<float>(i);
        image(Placed(root, "Booster", 930, y, 120, 120), disc, {1, 0.75f, 0.2f, 1});
        text(Placed(root, "Count", 930, y, 120, 120), std::to_string(i + 2), 40);
    }
    Image* progress = image(Placed(root, "Progress", 920, 860, 140, 140), disc, {0.2f, 0.8f, 0.4f, 0.8f});
    progress->SetType(Image::Type::Filled);
    progress->SetFillAmount(0.6f);
    // The palette strip, masked, ten items of which the last sticks out of the mask.
    RectTransform* strip = Placed(root, "Palette", 0, 0, 1080, 300);
    image(strip, nullptr, {1, 1, 1, 0.95f});
    strip->GetGameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 10; ++i) {
        const float x = 20.0f + 115.0f * static_cast<float>(i);
        const Color colour(0.1f * static_cast<float>(i), 0.9f - 0.07f * static_cast<float>(i), 0.5f, 1);
        image(Placed(strip, "Item", x, 80, 105, 105), disc, colour);
        auto* swatch =
            Placed(strip, "Pattern", x + 10, 90, 85, 85)->GetGameObject()->AddComponent<RawImage>();
        swatch->SetTexture(pattern);
        swatch->SetUvRect({0.1f * static_cast<float>(i), 0, 1.5f, 1.5f});
        text(Placed(strip, "Number", x, 80, 105, 105), std::to_string(i + 1), 48);
        image(Placed(strip, "Bar", x + 10, 50, 85, 12), nullptr, {0.8f, 0.8f, 0.8f, 1});
        auto* bar = image(Placed(strip, "Fill", x + 10, 50, 85, 12), nullptr, {0.3f, 0.6f, 1, 1});
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(Image::FillMethod::Horizontal);
        bar->SetFillAmount(0.1f * static_cast<float>(i));
    }
}

// Painting the screen's draw list over a frame the cameras drew: on the shared render workers as the
// game does (argument 0; goal well under 1 ms), or on that many workers (1: the whole cost on one).
void BM_PaintColouringInterface(benchmark::State& state) {
    testing::EngineHarness harness;
    BuildColouringInterface();
    harness.RunFrames(1);
    const UIDrawList list = UISystem::BuildDrawList();
    UIPixelBuffer frame(1080, 1920, {90, 140, 200, 255});
    UIPainter painter;
    std::optional<RenderWorkers> own;
    if (state.range(0) > 0) {
        own.emplace(static_cast<std::size_t>(state.range(0)));
    }
    for (auto _ : state) {
        if (own) {
            painter.Paint(list, frame.Surface(), *own);
        } else {
            painter.Paint(list, frame.Surface());
        }
        benchmark::ClobberMemory();
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["goal_ms"] = 1.0;
}

BENCHMARK(BM_PaintColouringInterface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same interface kept in a layer, as a pan or a zoom draws it: laid over the new frame (first
// argument 0), or painted into the layer again and laid over (1: a frame whose interface changed and
// then stayed); on the shared render workers (second argument 0) or on that many.
void BM_KeptColouringInterface(benchmark::State& state) {
    testing::EngineHarness harness;
    BuildColouringInterface();
    harness.RunFrames(1);
    const UIDrawList list = UISystem::BuildDrawList();
    UIPixelBuffer frame(1080, 1920, {90, 140, 200, 255});
    UIPainter painter;
    UIKeptLayer kept;
    std::optional<RenderWorkers> own;
    if (state.range(1) > 0) {
        own.emplace(static_cast<std::size_t>(state.range(1)));
    }
    RenderWorkers& workers = own ? *own : RenderWorkers::Shared();
    kept.Repaint(list, frame.width, frame.height, painter, workers);
    const bool repaint = state.range(0) == 1;
    for (auto _ : state) {
        if (repaint) {
            kept.Repaint(list, frame.width, frame.height, painter, workers);
        }
        kept.CompositeOver(frame.Surface(), workers);
        benchmark::ClobberMemory();
    }
    state.counters["covered_share"] =
        static_cast<double>(kept.coveredPixels()) / static_cast<double>(frame.pixels.size());
    state.counters["layer_MiB"] = static_cast<double>(kept.bytes()) / (1024.0 * 1024.0);
    state.counters["goal_ms"] = repaint ? 2.0 : 0.3;
}

BENCHMARK(BM_KeptColouringInterface)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
