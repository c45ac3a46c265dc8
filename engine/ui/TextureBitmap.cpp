/*
 * Makes a new bitmap from a texture's pixels, or gives null when there is nothing usable to show.
 */
#include "engine/ui/TextureBitmap.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/UIBitmap.h"

namespace engine {

std::shared_ptr<const UIBitmap> TextureBitmap(const Texture2D* texture) {
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) {
        return nullptr;
    }
    auto bitmap = std::make_shared<UIBitmap>();
    bitmap->width = texture->width();
    bitmap->height = texture->height();
    bitmap->pixels = texture->GetPixels32();
    // UIBitmap::At indexes by width and height alone, so a shorter pixel list would be read past
    // its end.
    if (bitmap->pixels.size() !=
        static_cast<std::size_t>(bitmap->width) * static_cast<std::size_t>(bitmap->height)) {
        return nullptr;
    }
    return bitmap;
}

} // namespace engine
