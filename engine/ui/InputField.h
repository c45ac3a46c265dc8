#pragma once

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A one-line text field: a tap focuses it; while focused it takes the typed text (Input::inputString),
// Backspace removes the last letter, Return ends the edit, and a press elsewhere ends it too. The text
// shows in textComponent; the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    const std::string& text() const { return _text; }
    // Cut to characterLimit; fires onValueChanged when it changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // Letters (code points), 0 for none.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int value);
    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* value);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* value);
    bool isFocused() const { return _focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&>& onValueChanged() { return _onValueChanged; }
    Event<const std::string&>& onEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Apply(std::string value, bool notify);
    void Show();

    std::string _text;
    int _characterLimit = 0;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    bool _focused = false;
    bool _focusedThisFrame = false;
    Event<const std::string&> _onValueChanged;
    Event<const std::string&> _onEndEdit;
};

} // namespace engine
