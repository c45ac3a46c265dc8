#pragma once

// The button click as the windows hear it: every open and close button plays it before it acts. The
// sound service lives in a higher layer and is bound under this interface.
class IButtonSound {
public:
    virtual ~IButtonSound() = default;

    virtual void PlayButtonSound() = 0;
};
