/*
 * Switches the C library, the C++ global locale and three standard output streams to the classic
 * locale, and checks the first two.
 */
#include "engine/platform/Culture.h"

#include <clocale>
#include <cstring>
#include <iostream>
#include <locale>

namespace engine {

void Culture::SetInvariant() {
    std::setlocale(LC_ALL, "C");
    std::locale::global(std::locale::classic());
    // Streams made before the switch keep their own locale.
    std::cout.imbue(std::locale::classic());
    std::cerr.imbue(std::locale::classic());
    std::clog.imbue(std::locale::classic());
}

bool Culture::IsInvariant() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    // A null second argument only asks for the name. Categories set to different locales give
    // another name and so count as not invariant.
    const bool cInvariant =
        current != nullptr && (std::strcmp(current, "C") == 0 || std::strcmp(current, "POSIX") == 0);
    return cInvariant && std::locale() == std::locale::classic();
}

} // namespace engine
