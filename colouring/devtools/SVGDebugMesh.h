#pragma once

#include "engine/scene/Component.h"

// A marker content makers put on debug meshes of a picture scene; it carries nothing and does nothing.
class SVGDebugMesh : public engine::Component {};
