// Packaged pictures drawn as the colouring screen draws them (numbers and patterns views, a selected
// colour, half the areas filled): a pixel on an uncoloured area whose look is opaque never shows the
// artwork, the answer. The frame is drawn twice, the second time with the artwork tinted black, and
// such pixels must not change.
#include "engine/render/AreaLayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "tests/colouring/picture/PackagedPictureView.h"

#include <gtest/gtest.h>
#include <map>

namespace {

constexpr int Width = 270;
constexpr int Height = 480;

// Whether an area's current look covers what is below it completely.
bool OpaqueLook(const engine::Material& material) {
    const engine::ShaderKind kind = material.shader()->kind();
    const float alpha = material.color().a;
    switch (kind) {
    case engine::ShaderKind::UnlitColor:
    case engine::ShaderKind::UnlitTexture:
        return true;
    case engine::ShaderKind::NumbersView:
        return alpha * material.GetFloat("_Opacity") >= 1.0f;
    default:
        break;
    }
    std::shared_ptr<engine::Texture> texture = material.mainTexture();
    if (!texture || alpha < 1.0f ||
        (kind == engine::ShaderKind::PatternView && material.GetFloat("_Opacity") < 1.0f)) {
        return false;
    }
    const engine::Color32* texels = texture->PixelData();
    for (int i = 0; texels && i < texture->width() * texture->height(); ++i) {
        if (texels[i].a != 255) {
            return false;
        }
    }
    return texels != nullptr;
}

struct Case {
    const char* key;
    bool numbers;
};

class PackagedPictureLooks : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(PackagedPictureLooks, UncolouredOpaqueAreasNeverShowTheArtwork) {
    PackagedPictureView view;
    // Zoomed in off the pixel grid, where anti-aliased covers used to let the artwork through.
    ASSERT_NO_FATAL_FAILURE(view.Open(GetParam().key, GetParam().numbers, Width, Height, 0.37f));
    engine::Camera* camera = view.camera;
    const auto plain = view.Draw();
    engine::SpriteRenderer* artwork = view.Artwork();
    ASSERT_NE(artwork, nullptr);
    artwork->SetColor(engine::Color(0, 0, 0, 1));
    const auto blackArt = view.Draw();

    const engine::AreaLayer& layer = *view.image->areaLayer();
    int checked = 0, showing = 0, changedElsewhere = 0;
    std::map<const engine::Material*, bool> opaque;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const size_t i = static_cast<size_t>(y) * Width + x;
            const engine::Vector3 world = camera->ScreenToWorldPoint({x + 0.5f, y + 0.5f, 1.0f});
            const engine::Vector3 local = layer.GetTransform()->InverseTransformPoint(world);
            const engine::MeshRenderer* area = layer.Member(layer.MemberAt({local.x, local.y}));
            changedElsewhere += !area && plain[i] != blackArt[i];
            if (!area || !area->isActiveAndEnabled() || !area->sharedMaterial()) {
                continue;
            }
            const engine::Material* material = area->sharedMaterial().get();
            auto found = opaque.find(material);
            if (found == opaque.end()) {
                found = opaque.emplace(material, OpaqueLook(*material)).first;
            }
            if (found->second) {
                ++checked;
                showing += plain[i] != blackArt[i];
            }
        }
    }
    // The filled areas show the artwork, and many pixels were checked.
    EXPECT_GT(changedElsewhere, 0);
    EXPECT_GT(checked, 1000);
    EXPECT_EQ(showing, 0) << "pixels of uncoloured areas showing the artwork";
}

INSTANTIATE_TEST_SUITE_P(Pictures, PackagedPictureLooks,
                         ::testing::Values(Case{"1003", true}, Case{"1003", false}, Case{"3001", true},
                                           Case{"3001", false}, Case{"4002", true}, Case{"4002", false}),
                         [](const auto& info) {
                             return std::string(info.param.key) +
                                    (info.param.numbers ? "Numbers" : "Patterns");
                         });
