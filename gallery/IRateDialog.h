#pragma once

#include <functional>
#include <string>

// The rate-the-app dialog's answers.
enum class RateAnswer { Rate, Remind, Decline, Dismissed };

// The texts of the rate-the-app dialog, localised.
struct RateDialogTexts {
    std::string title;
    std::string message;
    std::string rate;
    std::string remind;
    std::string decline;
};

// A screen's drawing of the rate-the-app dialog. It calls `answer` exactly once: with the pressed
// button, or Dismissed when it is closed otherwise (back key, or the screen ending under it).
class IRateDialog {
public:
    virtual ~IRateDialog() = default;
    virtual void ShowRate(const RateDialogTexts& texts, std::function<void(RateAnswer)> answer) = 0;
};
