#pragma once

#include <functional>
#include <string>

namespace engine {

// The system clipboard. A window backend installs its own writer (the SDL backend: SDL's clipboard);
// without one the text is only kept here. The last text set is always readable, for tests.
class Clipboard {
public:
    using Writer = std::function<bool(const std::string& text)>;

    // True when the writer took the text (always true without a writer).
    static bool SetText(const std::string& text);
    static std::string lastText();

    // Null: back to keeping the text here only.
    static void SetWriter(Writer writer);
    // Writer removed and the text forgotten.
    static void Reset();
};

} // namespace engine
