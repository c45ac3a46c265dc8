#pragma once

#include "core/backkey/UIPressBackToAction.h"

#include <functional>
#include <string>

// Closes a panel on back. The panel's close is given as a callable (`_closeMethod` names it, "Close" by
// default, for the logs); without one nothing happens.
class UIPressBackToClose : public UIPressBackToAction {
public:
    void SetPanel(std::function<void()> close, std::string closeMethod = "Close") {
        _panel = std::move(close);
        _closeMethod = std::move(closeMethod);
    }
    const std::string& closeMethod() const { return _closeMethod; }

protected:
    void OnClick() override {
        if (_panel) {
            _panel();
        }
    }

private:
    std::function<void()> _panel;
    std::string _closeMethod = "Close";
};
