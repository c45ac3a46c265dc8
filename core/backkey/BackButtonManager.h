#pragma once

// The stack of back-key actions of one scene. This version holds no actions yet.
class BackButtonManager {};
