#pragma once

// A hidden picture was unlocked (RuntimeGameConfig::UnlockImage); the main menu shows it.
struct CheckUnlockedImageSignal {};
