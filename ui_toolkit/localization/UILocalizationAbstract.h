#pragma once

#include "engine/scene/Component.h"

// A component that localises what it sits on once when it starts, and again on ForceLocalize.
class UILocalizationAbstract : public engine::Component {
public:
    // Localise again (after a key, argument or language change).
    virtual void ForceLocalize() { Localize(); }

protected:
    void Start() override { Localize(); }
    virtual void Localize() = 0;
};
