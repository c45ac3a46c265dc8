#pragma once

// The input layer owns the multi-touch switch now; this name stays for the code that included it here.
#include "engine/input/Input.h"
