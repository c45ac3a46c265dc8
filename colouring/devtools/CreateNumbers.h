#pragma once

#include "engine/scene/Component.h"

// A marker content makers put where number labels are generated; it carries nothing and does nothing.
class CreateNumbers : public engine::Component {};
