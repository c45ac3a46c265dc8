#pragma once

#include "engine/scene/Component.h"

namespace VQ::Banners {

// The carousel's content: restarts its children's enable behaviour (their animations) once the
// banners are placed.
class BannerContent : public engine::Component {
public:
    // Turns every active direct child off and on again; children that were off stay off.
    void EnableChilds();
};

} // namespace VQ::Banners
