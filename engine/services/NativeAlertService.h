#pragma once

#include "engine/base/TimeSpan.h"
#include "engine/services/ClockedDelivery.h"
#include "engine/services/ServiceJournal.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One alert as the native side received it.
struct NativeAlertRecord {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    bool hasDismiss = false;
};

// Stand-in for the OS's alert dialog, reached through the native bridge. Every alert is journalled
// ("native_alerts.jsonl"); the desktop "user" answers after a latency on the wall clock (default zero:
// the next frame's drain of the main-thread queue) by pressing the scripted button (default the first;
// -1 dismisses; an index past the last button, or no buttons, dismisses too). Exactly one of the
// alert's actions runs, once, on the main loop: the pressed button's or the dismiss action.
class NativeAlertService {
public:
    struct Button {
        std::string caption;
        std::function<void()> action;
    };

    static NativeAlertService& Shared();

    NativeAlertService() = default;
    NativeAlertService(const NativeAlertService&) = delete;
    NativeAlertService& operator=(const NativeAlertService&) = delete;

    // Shows an alert and returns its id.
    int Show(std::string title, std::string message, std::vector<Button> buttons,
             std::function<void()> dismiss = {});

    // Scripting.
    void SetAnswerLatency(TimeSpan latency);
    // The button index the next alerts answer with (-1: dismiss); nullopt: they stay open until Press.
    void SetAnswer(std::optional<int> buttonIndex);
    // Presses a button of an open alert now (-1: dismiss); false when the alert is not open.
    bool Press(int id, int buttonIndex);

    std::vector<NativeAlertRecord> Records() const;
    std::size_t openCount() const;
    // Defaults back, records forgotten, open alerts and pending answers dropped.
    void Reset();

    ServiceJournal& journal() { return _journal; }

private:
    struct OpenAlert {
        int id = 0;
        std::vector<Button> buttons;
        std::function<void()> dismiss;
    };

    ServiceJournal _journal{"native_alerts.jsonl"};
    ClockedDelivery _delivery;
    mutable std::mutex _mutex;
    std::vector<NativeAlertRecord> _records;
    std::vector<OpenAlert> _open;
    TimeSpan _latency;
    std::optional<int> _answer = 0;
    int _nextId = 1;
};

} // namespace engine
