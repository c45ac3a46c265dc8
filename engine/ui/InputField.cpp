/*
 * Edits a line of text while the field has focus. Typed input, SetText and a new character limit
 * all go through Apply, which cuts the text, stores it, refreshes the view and then notifies.
 * Focus begins with a click or ActivateInputField and ends in DeactivateInputField, which reports
 * the final text. Update checks for a press elsewhere before it reads keys.
 */
#include "engine/ui/InputField.h"

#include "engine/base/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Counts code points, not bytes, so a cut can't split a multi-byte letter. A limit of 0 or less
// returns the value as it is.
std::string Limit(const std::string& value, int limit) {
    if (limit <= 0) {
        return value;
    }
    std::u32string codepoints = Utf8::Decode(value);
    if (static_cast<int>(codepoints.size()) > limit) {
        codepoints.resize(static_cast<std::size_t>(limit));
    }
    return Utf8::Encode(codepoints);
}

} // namespace

void InputField::SetText(std::string value) {
    Apply(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Apply(std::move(value), false);
}

void InputField::SetCharacterLimit(int value) {
    _characterLimit = value < 0 ? 0 : value;
    // Runs the present text through the new limit, so a lower one cuts it now and notifies.
    Apply(_text, true);
}

void InputField::SetTextComponent(Text* value) {
    _textComponent = value;
    Show();
}

void InputField::SetPlaceholder(Graphic* value) {
    _placeholder = value;
    Show();
}

void InputField::Apply(std::string value, bool notify) {
    value = Limit(value, _characterLimit);
    // Update calls this each focused frame, so unchanged text must stop here or listeners would be
    // called without a change.
    if (value == _text) {
        return;
    }
    _text = std::move(value);
    // The view is refreshed before the event, so a listener finds it up to date.
    Show();
    if (notify) {
        _onValueChanged.Invoke(_text);
    }
}

void InputField::Show() {
    if (Text* t = _textComponent.Get()) {
        t->SetSupportRichText(false); // what the player typed is shown as typed
        t->SetText(_text);
    }
    if (Graphic* p = _placeholder.Get()) {
        p->SetEnabled(_text.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    _focused = true;
    _focusedThisFrame = true;
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before the event, so a listener that calls this method again returns early and the
    // end is reported once.
    _focused = false;
    _onEndEdit.Invoke(_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Ends an edit in progress, so disabling a focused field also fires onEndEdit.
    DeactivateInputField();
}

void InputField::Update() {
    Selectable::Update();
    if (!_focused) {
        return;
    }
    if (_focusedThisFrame) {
        // The press that focused the field is not a press elsewhere.
        _focusedThisFrame = false;
    } else {
        bool pressedElsewhere = false;
        // A press that hits nothing counts as outside too.
        auto outside = [this](Vector2 p) {
            GameObject* hit = EventSystem::RaycastTop(p);
            return !hit || !hit->GetTransform()->IsChildOf(GetTransform());
        };
        for (const Touch& touch : Input::touches()) {
            pressedElsewhere =
                pressedElsewhere || (touch.phase == TouchPhase::Began && outside(touch.position));
        }
        if (Input::GetMouseButtonDown(0)) {
            const Vector3 m = Input::mousePosition();
            pressedElsewhere = pressedElsewhere || outside({m.x, m.y});
        }
        if (pressedElsewhere) {
            DeactivateInputField();
            return;
        }
    }
    // The frame's edits gather in a copy, so Backspace and several typed letters cause at most one
    // change event.
    std::string value = _text;
    if (Input::GetKeyDown(KeyCode::Backspace) && !value.empty()) {
        // Decoded first so that a whole code point goes, not just its last byte.
        std::u32string codepoints = Utf8::Decode(value);
        codepoints.pop_back();
        value = Utf8::Encode(codepoints);
    }
    for (char c : Input::inputString()) {
        if (c != '\n' && c != '\r') {
            value.push_back(c);
        }
    }
    Apply(value, true);
    // Comes after Apply so that onEndEdit gets letters typed in the same frame.
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
    }
}

} // namespace engine
