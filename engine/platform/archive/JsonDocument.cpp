/*
 * Parses JSON text into one flat run of nodes and reads values back out of it. A container's node
 * comes first and its contents follow directly, with span counting the nodes of the whole subtree,
 * so a reader can skip a value without visiting it. Parse runs a JsonParser that fills the
 * document's nodes in a single pass and stops at the first error. Strings without escapes are
 * views into the caller's text, so that text has to outlive the document; strings with escapes
 * live in a buffer the document owns.
 */
#include "engine/platform/archive/JsonDocument.h"

#include "engine/base/Invariant.h"
#include "engine/base/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

// Integers beyond 2^53 may round. Every kind but the two integer ones reads the floating member,
// so the caller has to know that the value is a number.
double JsonValue::Double() const {
    switch (_node->kind) {
    case Kind::Integer:
        return static_cast<double>(_node->integer);
    case Kind::Unsigned:
        return static_cast<double>(_node->unsignedValue);
    default:
        return _node->floating;
    }
}

// The parser stores negative integers as Integer and the rest as Unsigned, so both are tried.
// 9223372036854775807 succeeds, 9223372036854775808 does not, and 1.0 fails too because its
// fraction makes it a Float. On failure out keeps its value.
bool JsonValue::Int64(std::int64_t& out) const {
    if (_node->kind == Kind::Integer) {
        out = _node->integer;
        return true;
    }
    if (_node->kind == Kind::Unsigned &&
        _node->unsignedValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        out = static_cast<std::int64_t>(_node->unsignedValue);
        return true;
    }
    return false;
}

// Searches the members in text order. Call it on objects only, since an array's elements would be
// taken for keys and values. An empty object has span 1, so the loop ends before it reads
// anything.
std::optional<JsonValue::Member> JsonValue::Find(std::string_view key) const {
    const NodeBase* node = _node + 1;
    const NodeBase* const last = _node + _node->span;
    while (node != last) {
        if (std::string_view(node->text, node->count) == key) {
            return Member{JsonValue(node), JsonValue(node + 1)};
        }
        // Steps over the key, which is one node, and the value's whole subtree. In
        // {"a":[1,2],"b":3} the key a is node 1 and the array is node 2 with span 3, so the search
        // goes from node 1 to node 5, the key b.
        node += 1 + node[1].span;
    }
    return std::nullopt;
}

// Recursive descent over the bytes; the depth limit bounds the recursion.
class JsonParser {
public:
    using Node = JsonValue::NodeBase;
    using Kind = JsonValue::Kind;

    JsonParser(std::string_view text, int maxDepth, JsonDocument& document)
        : _p(text.data()), _begin(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth),
          _document(document) {}

    bool Run() {
        // A value takes at least two bytes of text but for digits, so this rarely grows.
        _document._nodes.reserve(static_cast<std::size_t>(_end - _p) / 6 + 1);
        if (_end - _p >= 3 && std::memcmp(_p, "\xEF\xBB\xBF", 3) == 0) {
            _p += 3;
        }
        SkipSpace();
        if (!Value(0)) {
            return false;
        }
        SkipSpace();
        return _p == _end || Invalid("text after the value");
    }

    std::string error;

private:
    // Returns false so that callers can fail in one statement. The first message is kept, and its
    // offset is wherever _p stands at the call, which is why Number moves _p before it reports
    // some errors.
    bool Invalid(const char* what) {
        if (error.empty()) {
            error = std::string("is not valid JSON: ") + what + " at byte " + std::to_string(_p - _begin);
        }
        return false;
    }

    void SkipSpace() {
        while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) {
            ++_p;
        }
    }

    // Every value takes at least one byte of text, and the text is under 4 GiB: counts fit 32 bits.
    std::size_t Push(Kind kind) {
        // Hands back an index, not a reference, because a later push may move the nodes to new
        // storage.
        _document._nodes.emplace_back().kind = kind;
        return _document._nodes.size() - 1;
    }

    bool Literal(const char* word, std::size_t length) {
        if (static_cast<std::size_t>(_end - _p) < length || std::memcmp(_p, word, length) != 0) {
            return Invalid("an unknown word");
        }
        _p += length;
        return true;
    }

    // Dispatches on the first byte; one that starts no other kind goes to Number, which refuses it
    // unless it is a digit or a minus sign. On success _p is just past the value. On failure the
    // nodes already pushed stay behind, and Parse drops the whole document.
    bool Value(int depth) {
        if (_p == _end) {
            return Invalid("the text ends where a value belongs");
        }
        switch (*_p) {
        case '{':
            return Container(depth, Kind::Object);
        case '[':
            return Container(depth, Kind::Array);
        case '"':
            return String();
        case 't':
            if (!Literal("true", 4)) {
                return false;
            }
            _document._nodes[Push(Kind::Bool)].boolean = true;
            return true;
        case 'f':
            if (!Literal("false", 5)) {
                return false;
            }
            _document._nodes[Push(Kind::Bool)].boolean = false;
            return true;
        case 'n':
            if (!Literal("null", 4)) {
                return false;
            }
            Push(Kind::Null);
            return true;
        default:
            return Number();
        }
    }

    bool Container(int depth, Kind kind) {
        // depth counts the containers already open, so with a limit of 1 the text [1] passes and
        // [[1]] fails, while a bare number passes under any limit.
        if (depth + 1 > _maxDepth) {
            if (error.empty()) {
                error = "nests too deeply";
            }
            return false;
        }
        const char close = kind == Kind::Object ? '}' : ']';
        const std::size_t index = Push(kind);
        ++_p;
        SkipSpace();
        std::uint32_t count = 0;
        // Only an empty container may close here. After a comma the loop demands another key or
        // value, so [1,] fails when Value meets the bracket.
        if (_p != _end && *_p == close) {
            ++_p;
        } else {
            for (;;) {
                if (kind == Kind::Object) {
                    if (_p == _end || *_p != '"') {
                        return Invalid(_p == _end ? "the text ends inside an object"
                                                  : "a key that is not a string");
                    }
                    if (!String()) {
                        return false;
                    }
                    SkipSpace();
                    if (_p == _end || *_p != ':') {
                        return Invalid("a key without ':'");
                    }
                    ++_p;
                    SkipSpace();
                }
                if (!Value(depth + 1)) {
                    return false;
                }
                ++count;
                SkipSpace();
                if (_p == _end) {
                    return Invalid("the text ends inside a container");
                }
                if (*_p == close) {
                    ++_p;
                    break;
                }
                if (*_p != ',') {
                    return Invalid("a missing ','");
                }
                ++_p;
                SkipSpace();
            }
        }
        // Looked up by index only now, since the contents may have made the node storage grow. For
        // [1,2] count is 2 and span is 3, the array itself included.
        Node& node = _document._nodes[index];
        node.count = count;
        node.span = static_cast<std::uint32_t>(_document._nodes.size() - index);
        // KeysDistinct reads the object back through JsonValue, so count and span have to be set
        // first.
        return kind != Kind::Object || KeysDistinct(index);
    }

    bool KeysDistinct(std::size_t index) {
        const JsonValue object(&_document._nodes[index]);
        auto keyOf = [](const JsonValue::Member& member) {
            return member.key.String();
        };
        bool distinct = true;
        std::string_view repeated;
        // Up to 12 keys are compared pairwise in a stack array, at most 66 comparisons; larger
        // objects are sorted instead to avoid quadratic cost. The array's size and this bound have
        // to change together, as nothing else stops n from running past the end.
        if (object.size() <= 12) {
            std::string_view keys[12];
            std::size_t n = 0;
            object.ForEachMember([&](const JsonValue::Member& member) {
                const std::string_view key = keyOf(member);
                if (distinct && std::find(keys, keys + n, key) != keys + n) {
                    distinct = false;
                    repeated = key;
                }
                keys[n++] = key;
            });
        } else {
            std::vector<std::string_view> keys;
            keys.reserve(object.size());
            object.ForEachMember([&](const JsonValue::Member& member) { keys.push_back(keyOf(member)); });
            std::sort(keys.begin(), keys.end());
            if (const auto same = std::adjacent_find(keys.begin(), keys.end()); same != keys.end()) {
                distinct = false;
                repeated = *same;
            }
        }
        if (!distinct && error.empty()) {
            error = "repeats the key \"" + std::string(repeated.substr(0, 64)) + "\" in an object";
        }
        return distinct;
    }

    // Reads four hex digits, so 00e9 gives 0xE9. _p moves only on success, so an error points at
    // the first digit.
    bool Hex4(std::uint32_t& out) {
        if (_end - _p < 4) {
            return Invalid("a short \\u escape");
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = Invariant::HexDigitValue(_p[i]);
            if (digit < 0) {
                return Invalid("a \\u escape that is not hexadecimal");
            }
            out = out << 4 | static_cast<std::uint32_t>(digit);
        }
        _p += 4;
        return true;
    }

    // One UTF-8 sequence at _p, well formed as the shared decoder judges it (no overlong forms, no
    // encoded surrogates, nothing above U+10FFFF): it decodes to something other than its replacement
    // character, or is that character itself.
    bool Utf8Sequence() {
        const std::string_view rest(_p, static_cast<std::size_t>(_end - _p));
        std::size_t length = 0;
        if (Utf8::DecodeAt(rest, length) == Utf8::Replacement && rest.substr(0, length) != "\xEF\xBF\xBD") {
            return Invalid("text that is not UTF-8");
        }
        _p += length;
        return true;
    }

    static void AppendUtf8(char*& out, std::uint32_t code) {
        std::string encoded;
        Utf8::Append(encoded, static_cast<char32_t>(code));
        out = std::copy(encoded.begin(), encoded.end(), out);
    }

    // Serves keys and values alike, with _p on the opening quote. The loop stops at a quote, a
    // backslash, a control byte or the end of the text, and the tests after it tell these apart.
    bool String() {
        const std::size_t index = Push(Kind::String);
        ++_p;
        const char* const start = _p;
        // The plain run: most strings end here, as a view into the text.
        while (_p != _end && *_p != '"' && *_p != '\\' && static_cast<std::uint8_t>(*_p) >= 0x20) {
            if (static_cast<std::uint8_t>(*_p) < 0x80) {
                ++_p;
            } else if (!Utf8Sequence()) {
                return false;
            }
        }
        if (_p == _end) {
            return Invalid("the text ends inside a string");
        }
        if (*_p == '"') {
            return Finish(index, start, static_cast<std::size_t>(_p++ - start));
        }
        if (*_p != '\\') {
            return Invalid("a control character in a string");
        }
        return Escaped(index, start);
    }

    bool Finish(std::size_t index, const char* text, std::size_t length) {
        Node& node = _document._nodes[index];
        node.text = text;
        node.count = static_cast<std::uint32_t>(length);
        return true;
    }

    // The rest of a string that has escapes, decoded into the document's own buffer.
    bool Escaped(std::size_t index, const char* start) {
        if (!_document._decoded) {
            _document._decoded = std::make_unique<char[]>(static_cast<std::size_t>(_end - _begin));
            _decodedEnd = _document._decoded.get();
        }
        char* const decoded = _decodedEnd;
        char* out = decoded;
        out = std::copy(start, _p, out);
        while (_p != _end && *_p != '"') {
            const auto c = static_cast<std::uint8_t>(*_p);
            if (c < 0x20) {
                return Invalid("a control character in a string");
            }
            if (c >= 0x80) {
                const char* sequence = _p;
                if (!Utf8Sequence()) {
                    return false;
                }
                out = std::copy(sequence, _p, out);
                continue;
            }
            if (c != '\\') {
                *out++ = *_p++;
                continue;
            }
            // A backslash as the last byte of the text leaves the loop and is reported below as an
            // unfinished string.
            if (++_p == _end) {
                break;
            }
            const char escape = *_p++;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                *out++ = escape;
                break;
            case 'b':
                *out++ = '\b';
                break;
            case 'f':
                *out++ = '\f';
                break;
            case 'n':
                *out++ = '\n';
                break;
            case 'r':
                *out++ = '\r';
                break;
            case 't':
                *out++ = '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!Hex4(code)) {
                    return false;
                }
                if (code >= 0xDC00 && code <= 0xDFFF) {
                    return Invalid("a lone low surrogate");
                }
                if (code >= 0xD800 && code <= 0xDBFF) {
                    std::uint32_t low = 0;
                    if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') {
                        return Invalid("a high surrogate without its low half");
                    }
                    _p += 2;
                    if (!Hex4(low)) {
                        return false;
                    }
                    if (low < 0xDC00 || low > 0xDFFF) {
                        return Invalid("a high surrogate without its low half");
                    }
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                return Invalid("an unknown escape");
            }
        }
        if (_p == _end) {
            return Invalid("the text ends inside a string");
        }
        ++_p;
        // Moved only once the string is complete; the next escaped string starts here, so earlier
        // ones are not overwritten.
        _decodedEnd = out;
        return Finish(index, decoded, static_cast<std::size_t>(out - decoded));
    }

    // The JSON grammar checked by hand (from_chars takes forms JSON does not, and the reverse); an
    // integer beyond 64 bits becomes a double, as general readers have it.
    bool Number() {
        const char* const start = _p;
        const char* p = _p;
        const bool negative = p != _end && *p == '-';
        if (negative) {
            ++p;
        }
        const auto isDigit = [](char c) {
            return c >= '0' && c <= '9';
        };
        if (p == _end || !isDigit(*p)) {
            return Invalid(negative ? "a '-' without digits" : "an unexpected character");
        }
        // A leading zero stands alone: for 01 the number ends after the 0, and the caller then
        // refuses the 1.
        if (*p == '0') {
            ++p;
        } else {
            while (p != _end && isDigit(*p)) {
                ++p;
            }
        }
        const char* const integerEnd = p;
        bool integral = true;
        if (p != _end && *p == '.') {
            integral = false;
            ++p;
            if (p == _end || !isDigit(*p)) {
                _p = p;
                return Invalid("a fraction without digits");
            }
            while (p != _end && isDigit(*p)) {
                ++p;
            }
        }
        if (p != _end && (*p == 'e' || *p == 'E')) {
            integral = false;
            ++p;
            if (p != _end && (*p == '+' || *p == '-')) {
                ++p;
            }
            if (p == _end || !isDigit(*p)) {
                _p = p;
                return Invalid("an exponent without digits");
            }
            while (p != _end && isDigit(*p)) {
                ++p;
            }
        }
        // Starts as Float and changes below if the text fits an integer kind. Nothing is pushed
        // after this, so the reference stays valid.
        const std::size_t index = Push(Kind::Float);
        Node& node = _document._nodes[index];
        _p = p;
        // 18446744073709551615 still fits and stays exact as Unsigned; one more makes from_chars
        // fail, and the text is read again as a double below.
        if (integral) {
            if (negative) {
                std::int64_t value = 0;
                if (std::from_chars(start, integerEnd, value).ec == std::errc()) {
                    node.kind = Kind::Integer;
                    node.integer = value;
                    return true;
                }
            } else {
                std::uint64_t value = 0;
                if (std::from_chars(start, integerEnd, value).ec == std::errc()) {
                    node.kind = Kind::Unsigned;
                    node.unsignedValue = value;
                    return true;
                }
            }
        }
        double value = 0;
        const auto parsed = std::from_chars(start, p, value);
        // from_chars gives the same error for too large and too small, so the text has to decide.
        // 1e400 is refused, 1e-400 becomes 0 and -1e-400 becomes -0.
        if (parsed.ec == std::errc::result_out_of_range) {
            if (!Underflows(start, p)) {
                _p = start;
                return Invalid("a number beyond a double's range");
            }
            value = negative ? -0.0 : 0.0;
        } else if (parsed.ec != std::errc() || parsed.ptr != p) {
            _p = start;
            return Invalid("a number that cannot be read");
        }
        node.floating = value;
        return true;
    }

    // Whether a number out of a double's range is out of it at the small end: its first significant
    // digit sits below the decimal point, once the exponent is applied.
    static bool Underflows(const char* p, const char* end) {
        if (*p == '-') {
            ++p;
        }
        // Where the first significant digit sits relative to the decimal point: the digits from it
        // up to the point, or minus the zeros between the point and it. 12.5 gives 2 and 0.001
        // gives -2.
        long long scale = 0;
        bool significant = false;
        bool fraction = false;
        for (; p != end && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                fraction = true;
            } else if (!significant && *p == '0') {
                scale -= fraction ? 1 : 0;
            } else if (!significant) {
                significant = true;
                scale += fraction ? 0 : 1;
            } else if (!fraction) {
                ++scale;
            }
        }
        if (!significant) {
            return true;
        }
        long long exponent = 0;
        if (p != end) {
            ++p;
            const bool negative = *p == '-';
            if (*p == '-' || *p == '+') {
                ++p;
            }
            // The cap keeps a long run of exponent digits from overflowing. An exponent that
            // reaches 2^40 already outweighs scale, which is bounded by the text's length of under
            // 2^32 bytes.
            for (; p != end && exponent < (1LL << 40); ++p) {
                exponent = exponent * 10 + (*p - '0');
            }
            exponent = negative ? -exponent : exponent;
        }
        // 1e400 gives 1 + 400, so it is too large; 0.001e-400 gives -2 - 400, so it is too small.
        return scale + exponent <= 0;
    }

    const char* _p;
    const char* const _begin;
    const char* const _end;
    const int _maxDepth;
    JsonDocument& _document;
    // End of the used part of the document's decode buffer; null until the first string with an
    // escape.
    char* _decodedEnd = nullptr;
};

Result<JsonDocument> JsonDocument::Parse(std::string_view text, int maxDepth) {
    // This bound is what lets Container and Finish narrow their counts to 32 bits.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
        return Result<JsonDocument>::Failure("is not valid JSON: the text is over 4 GiB");
    }
    JsonDocument document;
    JsonParser parser(text, maxDepth, document);
    if (!parser.Run()) {
        return Result<JsonDocument>::Failure(parser.error);
    }
    // String nodes point into the caller's text or the heap buffer behind _decoded, and moving the
    // document leaves both in place.
    return document;
}

} // namespace engine
