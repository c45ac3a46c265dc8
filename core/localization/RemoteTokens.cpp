/*
 * Finds bracketed names in a text and swaps those that name a remote configuration key for its
 * value. Find scans bytes and collects candidates by shape alone; Replace then checks each against
 * the enumeration and edits a copy of the text.
 */
#include "core/localization/RemoteTokens.h"

#include <optional>

namespace {

bool IsWordByte(char c) {
    // char may be signed, which would make bytes from 0x80 up negative and fail the last test.
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '_' || byte >= 0x80;
}

void ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    std::size_t position = 0;
    while ((position = text.find(token, position)) != std::string::npos) {
        text.replace(position, token.size(), value);
        // Skips the inserted value, so a value containing its own token cannot loop forever.
        position += value.size();
    }
}

} // namespace

std::vector<std::string> RemoteTokens::Find(std::string_view text) {
    std::vector<std::string> tokens;
    std::size_t position = 0;
    while ((position = text.find('[', position)) != std::string_view::npos) {
        std::size_t end = position + 1;
        while (end < text.size() && IsWordByte(text[end])) {
            ++end;
        }
        // Rejects "[]", a run cut off by the end of the text, and "[a b]", where the space stops
        // the run.
        if (end > position + 1 && end < text.size() && text[end] == ']') {
            tokens.emplace_back(text.substr(position, end + 1 - position));
            position = end + 1;
        } else {
            // A '[' inside the run cannot occur (it is no word byte), so the next match starts at
            // the next '[' at the earliest.
            position = end;
        }
    }
    return tokens;
}

std::string RemoteTokens::Replace(std::string_view text, const ValueOf& valueOf) {
    std::string result(text);
    if (!valueOf) {
        return result;
    }
    // A token listed twice is looked up twice, but the first pass has already replaced both
    // occurrences.
    for (const std::string& token : Find(text)) {
        const std::string_view name = std::string_view(token).substr(1, token.size() - 2);
        const std::optional<GameEnums::RemoteConfigs> key = GameEnums::Parse<GameEnums::RemoteConfigs>(name);
        // A number that names no member is ordinary text, not a token.
        if (!key || !GameEnums::IsDefined(*key)) {
            continue;
        }
        ReplaceAll(result, token, valueOf(*key));
    }
    return result;
}
