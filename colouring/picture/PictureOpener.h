#pragma once

#include "engine/base/Bounds.h"
#include "engine/base/Result.h"

#include <cstdint>
#include <span>
#include <string>

class AssetImage;
namespace engine {
class Camera;
}

// Opens a picture archive outside the viewer (tools, benchmarks, tests): registers the picture kinds,
// instantiates the archive's tree and sets it up with no saved progress. The reason on failure.
engine::Result<AssetImage*> OpenPictureFromBytes(std::span<const std::uint8_t> bytes, const std::string& key);

// The world box of the picture's art layers and areas.
engine::Bounds PictureBounds(const AssetImage& image);
// Points `camera` (orthographic, looking along +z) at the whole picture with a small margin.
void FramePicture(engine::Camera& camera, const AssetImage& image, float aspect);
