#include "ui_toolkit/scroll/UIRawImageTextureScrolling.h"

#include "engine/tasks/Time.h"

void UIRawImageTextureScrolling::Update() {
    _texoffset += _speed * engine::Time::deltaTime();
    if (!_image) {
        return;
    }
    const engine::Rect rect = _image->uvRect();
    _image->SetUvRect(engine::Rect{_texoffset.x, _texoffset.y, rect.width, rect.height});
}
