#pragma once

#include "engine/scene/Event.h"

// The consent window as the consent controller sees it.
class IGdprPlatformView {
public:
    virtual ~IGdprPlatformView() = default;
    virtual engine::Event<>& OnGdprWindowAccept() = 0;
};
