#include "engine/services/NativeAlertService.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

NativeAlertService& NativeAlertService::Shared() {
    static NativeAlertService service;
    return service;
}

int NativeAlertService::Show(std::string title, std::string message, std::vector<Button> buttons,
                             std::function<void()> dismiss) {
    NativeAlertRecord record;
    std::optional<int> answer;
    TimeSpan latency;
    {
        std::lock_guard lock(_mutex);
        record.id = _nextId++;
        record.title = std::move(title);
        record.message = std::move(message);
        for (const Button& button : buttons) {
            record.buttons.push_back(button.caption);
        }
        record.hasDismiss = static_cast<bool>(dismiss);
        _records.push_back(record);
        _open.push_back(OpenAlert{record.id, std::move(buttons), std::move(dismiss)});
        answer = _answer;
        latency = _latency;
    }
    _journal.Append({{"alert", record.id},
                     {"title", record.title},
                     {"message", record.message},
                     {"buttons", record.buttons},
                     {"dismiss", record.hasDismiss}});
    if (answer) {
        const int id = record.id;
        const int index = *answer;
        _delivery.Post(latency, [this, id, index] { Press(id, index); });
    }
    return record.id;
}

void NativeAlertService::SetAnswerLatency(TimeSpan latency) {
    std::lock_guard lock(_mutex);
    _latency = latency;
}

void NativeAlertService::SetAnswer(std::optional<int> buttonIndex) {
    std::lock_guard lock(_mutex);
    _answer = buttonIndex;
}

bool NativeAlertService::Press(int id, int buttonIndex) {
    std::function<void()> action;
    std::string pressed;
    bool dismissed = true;
    {
        std::lock_guard lock(_mutex);
        auto it = std::find_if(_open.begin(), _open.end(), [id](const OpenAlert& a) { return a.id == id; });
        if (it == _open.end()) {
            return false;
        }
        // An alert closes with its answer, so a second press of the same alert finds nothing.
        OpenAlert alert = std::move(*it);
        _open.erase(it);
        if (buttonIndex >= 0 && static_cast<std::size_t>(buttonIndex) < alert.buttons.size()) {
            action = std::move(alert.buttons[static_cast<std::size_t>(buttonIndex)].action);
            pressed = alert.buttons[static_cast<std::size_t>(buttonIndex)].caption;
            dismissed = false;
        } else {
            action = std::move(alert.dismiss);
        }
    }
    _journal.Append({{"alert", id}, {"answer", dismissed ? std::string("dismissed") : pressed}});
    if (action) {
        try {
            action();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[NativeAlertService] alert action threw: ") + e.what());
        } catch (...) {
            Log::Exception("[NativeAlertService] alert action threw");
        }
    }
    return true;
}

std::vector<NativeAlertRecord> NativeAlertService::Records() const {
    std::lock_guard lock(_mutex);
    return _records;
}

std::size_t NativeAlertService::openCount() const {
    std::lock_guard lock(_mutex);
    return _open.size();
}

void NativeAlertService::Reset() {
    _delivery.CancelAll();
    std::vector<OpenAlert> dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_open);
        _records.clear();
        _latency = TimeSpan::Zero();
        _answer = 0;
        _nextId = 1;
    }
    _journal.Clear();
}

} // namespace engine
