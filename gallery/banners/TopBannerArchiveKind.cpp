/*
 * Teaches the archive system to read a banner's fields and to build a UITopBanner from them. The
 * work is split in two: read turns the fields into a TopBannerData, and create later decodes the
 * artwork and passes the finished look to the banner. Both steps answer null to refuse an archive.
 * Neither lambda captures anything, so the kind can outlive the function that makes it.
 */
#include "gallery/banners/TopBannerArchiveKind.h"

#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/archive/UiArchiveKinds.h"
#include "gallery/banners/UITopBanner.h"

#include <memory>

namespace {

constexpr std::size_t MaxTitleLength = 80;
constexpr std::size_t MaxSubtitleLength = 160;

// The initial values stand for whatever the reader leaves untouched: white words and a banner that
// can be tapped.
struct TopBannerData : engine::ArchiveFieldData {
    int artwork = -1;
    std::string title;
    std::string subtitle;
    engine::Color textColour = engine::Color::White();
    bool button = true;
};

// The decoded picture has to match the size the archive declares: a PNG of 512 x 512 declared as
// 1024 x 512 is refused with null, just like one that does not decode.
std::shared_ptr<const engine::Texture> DecodeArtwork(const engine::ArchiveTexture& source) {
    auto texture = engine::Object::Create<engine::Texture2D>(1, 1);
    if (!texture->LoadImage(source.png) || texture->width() != source.width ||
        texture->height() != source.height) {
        return nullptr;
    }
    return texture;
}

engine::ArchiveComponentKind TopBannerKind() {
    engine::ArchiveComponentKind kind;
    kind.read = [](engine::ArchiveFieldReader& reader) -> std::shared_ptr<const engine::ArchiveFieldData> {
        auto data = std::make_shared<TopBannerData>();
        reader.TextureRef("artwork", data->artwork);
        reader.String("title", data->title, MaxTitleLength);
        reader.String("subtitle", data->subtitle, MaxSubtitleLength, false);
        reader.Colour("textColour", data->textColour, false);
        reader.Bool("button", data->button, false);
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](engine::GameObject& object, const engine::ArchiveFieldData& fields,
                     engine::ArchiveBuildContext& context) -> engine::Component* {
        // A banner is placed in the carousel's canvas: its root must be an interface object.
        if (dynamic_cast<engine::RectTransform*>(object.GetTransform()) == nullptr) {
            return nullptr;
        }
        // The cast is unchecked and relies on the fields being the TopBannerData made by read
        // above.
        const auto& data = static_cast<const TopBannerData&>(fields);
        TopBannerLook look;
        look.artwork = DecodeArtwork(context.Texture(data.artwork));
        if (!look.artwork) {
            return nullptr;
        }
        look.title = data.title;
        look.subtitle = data.subtitle;
        look.textColour = data.textColour;
        look.button = data.button;
        // The component is added only after the transform and the artwork have passed, so a
        // refused object is not left with a half-made banner.
        auto* banner = object.AddComponent<UITopBanner>();
        if (banner != nullptr) {
            banner->SetLook(std::move(look));
        }
        return banner;
    };
    return kind;
}

} // namespace

void RegisterTopBannerArchiveKinds() {
    engine::ArchiveComponentRegistry::RegisterEngineKinds();
    engine::RegisterUiArchiveKinds();
    engine::ArchiveComponentRegistry::Register("UITopBanner", TopBannerKind());
}
