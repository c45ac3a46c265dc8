#pragma once

// The back key (Escape) as one press per frame: the first reader of a frame takes the press, every
// later reader in that frame sees none. The stack service and the screen components both poll the key,
// so without this one press would run two actions.
class BackKeyPress {
public:
    // True once per frame in which Escape went down.
    static bool Take();
    // Escape went down this frame and nobody has taken it yet.
    static bool Pending();

private:
    static inline int _takenFrame = -1;
};
