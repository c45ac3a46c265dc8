#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

// The task host for work that must outlive a scene (scene loads, file and table loads, ads, analytics).
// Made on first use on its own object, kept across scene loads.
class GlobalCoroutineManager : public engine::Component {
public:
    static GlobalCoroutineManager* Instance();

private:
    static inline engine::Ref<GlobalCoroutineManager> _instance;
};
