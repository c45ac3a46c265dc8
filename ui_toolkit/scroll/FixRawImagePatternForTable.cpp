/*
 * On tablets multiplies the pattern's uv size once at start: 4 x 4 becomes 6 x 6 at 1.5.
 */
#include "ui_toolkit/scroll/FixRawImagePatternForTable.h"

#include "core/device/DisplayInfo.h"

void FixRawImagePatternForTable::Start() {
    if (!_rawImage || !DisplayInfo::IsTablet()) {
        return;
    }
    const engine::Rect rect = _rawImage->uvRect();
    _rawImage->SetUvRect(engine::Rect{rect.x, rect.y, rect.width * _scaleFactor, rect.height * _scaleFactor});
}
