// Renders a picture archive headless to a PNG: half its areas filled, numbers view on, one colour
// selected. Usage: renderpicture <K.archive> <K.numbers|-> <out.png> [width height]
#include "colouring/picture/AssetImage.h"
#include "colouring/picture/LayerImageItem.h"
#include "colouring/picture/LayerSymbolItem.h"
#include "colouring/picture/PictureOpener.h"
#include "core/files/FileManager.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/ImageCodec.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

#include <cstdio>
#include <string>
#include <vector>

// Opens the picture, marks some areas as filled, renders one frame and encodes it. Returns 2 for
// bad arguments and 1 when reading, opening or writing fails.
int main(int argc, char** argv) {
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: renderpicture <K.archive> <K.numbers|-> <out.png> [width height]\n");
        return 2;
    }
    // Width and height come together or not at all, as the argument count is either 4 or 6.
    const int width = argc == 6 ? std::atoi(argv[4]) : 1080;
    const int height = argc == 6 ? std::atoi(argv[5]) : 1920;
    // Also catches text that is not a number, which atoi turns into 0. The upper bound limits the
    // pixel buffer below to 8192 * 8192 = 67,108,864 entries.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "renderpicture: bad size\n");
        return 2;
    }
    // Declared before the other engine objects in main, so it is destroyed after them.
    engine::HeadlessBackend backend;
    const auto bytes = engine::Files::ReadAllBytes(argv[1]);
    if (!bytes) {
        std::fprintf(stderr, "renderpicture: cannot read %s\n", argv[1]);
        return 1;
    }
    std::optional<NumbersModel> numbers;
    if (std::string(argv[2]) != "-") {
        numbers = FileManager::ReadNumbers(argv[2], engine::Files::ReadAllBytes(argv[2]));
        if (!numbers) {
            std::fprintf(stderr, "renderpicture: cannot read the number file %s\n", argv[2]);
            return 1;
        }
        // The callback captures `numbers` by reference, so that variable must outlive every call
        // to it. It hands out a copy of the entry, or nothing for an index the file lacks. With
        // "-" no source is set here.
        LayerImageItem::SetNumberSource([&numbers](int index) -> std::optional<NumbersModel::NumberModel> {
            if (const auto* entry = numbers->Numbers.Find(index)) {
                return *entry;
            }
            return std::nullopt;
        });
    }
    // The viewer scene's holders: one area and one palette entry awake before the picture.
    auto* holders = engine::GameObject::Create("Holders");
    holders->AddComponent<LayerImageItem>();
    holders->AddComponent<LayerSymbolItem>();

    const engine::Result<AssetImage*> opened = OpenPictureFromBytes(*bytes, "picture");
    if (!opened) {
        std::fprintf(stderr, "renderpicture: %s\n", opened.error().c_str());
        return 1;
    }
    AssetImage* image = opened.value();
    const auto& areas = image->GetImageElements();
    // Takes indices 1, 3, 5 and so on, which is areaCount / 2 areas rounded down, the figure
    // printed at the end: 7 areas give 3 filled.
    for (std::size_t i = 1; i < areas.size(); i += 2) {
        areas[i]->IsComplete = true;
        areas[i]->Hide();
    }
    // front() on an empty list would be undefined, so a picture without symbols is rendered with
    // none selected.
    if (!image->GetSymbols().empty()) {
        image->GetSymbols().front()->CurrentSymbol();
    }

    engine::Screen::SetSize(width, height);
    // The framebuffer gets the very size that the copy loop below reads back.
    engine::Framebuffer::Main().Resize(width, height);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(engine::Color::White());
    // Divided as floats: 1080 / 1920 in integers would be 0 instead of 0.5625.
    FramePicture(*camera, *image, static_cast<float>(width) / static_cast<float>(height));
    camera->Render();

    const engine::Framebuffer& frame = engine::Framebuffer::Main();
    std::vector<engine::Color32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Rows are flipped: output row 0 comes from framebuffer row height - 1, which is 1919
            // at the default size.
            pixels[static_cast<std::size_t>(y) * width + x] = frame.GetPixel(x, height - 1 - y);
        }
    }
    const auto png = engine::ImageCodec::EncodePng(width, height, pixels, false);
    // Counts are taken now because `image` must not be used after the reset below.
    const std::size_t areaCount = areas.size();
    const std::size_t colourCount = image->GetSymbols().size();
    // Scene objects end before the engine's static registries do.
    engine::Engine::Reset();
    // An empty result from the encoder counts as a failure, so no empty file is written.
    if (png.empty() || !engine::Files::WriteAllBytes(argv[3], png)) {
        std::fprintf(stderr, "renderpicture: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("renderpicture: %zu areas (%zu filled), %zu colours, colour 1 selected -> %s\n", areaCount,
                areaCount / 2, colourCount, argv[3]);
    return 0;
}
