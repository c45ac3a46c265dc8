#pragma once

#include "engine/base/Result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A JSON text read into one flat array of values in document order: a container is followed by its
// members (an object's as key, value pairs), and each value knows how many entries its subtree takes,
// so the next sibling is found without walking it. Strings without escapes are views into the text.
// Built and freed as two allocations, where a general tree takes one per value; a manifest of a
// large picture holds some 200,000 values.
class JsonDocument;
struct JsonMember;

class JsonValue {
    struct NodeBase;

public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    bool IsNull() const { return _node->kind == Kind::Null; }
    bool IsBool() const { return _node->kind == Kind::Bool; }
    // Written without a fraction or exponent and within 64 bits (signed, or unsigned when not negative).
    bool IsInteger() const { return _node->kind == Kind::Integer || _node->kind == Kind::Unsigned; }
    // A non-negative integer.
    bool IsUnsigned() const { return _node->kind == Kind::Unsigned; }
    bool IsNumber() const { return IsInteger() || _node->kind == Kind::Float; }
    bool IsString() const { return _node->kind == Kind::String; }
    bool IsArray() const { return _node->kind == Kind::Array; }
    bool IsObject() const { return _node->kind == Kind::Object; }

    // Only of a value of that kind.
    bool Bool() const { return _node->boolean; }
    double Double() const;
    std::uint64_t Unsigned() const { return _node->unsignedValue; }
    // The integer as int64 when it fits (an unsigned one above INT64_MAX does not).
    bool Int64(std::int64_t& out) const;
    std::string_view String() const { return {_node->text, _node->count}; }
    // Elements of an array, members of an object.
    std::size_t size() const { return _node->count; }

    // An array's elements in order.
    class ElementIterator {
    public:
        explicit ElementIterator(const NodeBase* node) : _node(node) {}
        JsonValue operator*() const { return JsonValue(_node); }
        ElementIterator& operator++() {
            _node += _node->span;
            return *this;
        }
        bool operator!=(const ElementIterator& other) const { return _node != other._node; }

    private:
        const NodeBase* _node;
    };
    ElementIterator begin() const { return ElementIterator(_node + 1); }
    ElementIterator end() const { return ElementIterator(_node + _node->span); }

    using Member = JsonMember;
    // An object's members in document order.
    template <class Visit>
    void ForEachMember(Visit&& visit) const;
    // The member of an object with this key (objects never repeat one).
    std::optional<Member> Find(std::string_view key) const;

    const void* Identity() const { return _node; }

private:
    friend class JsonDocument;
    friend class JsonParser;

    struct NodeBase {
        Kind kind = Kind::Null;
        // A string's bytes, a container's elements or members.
        std::uint32_t count = 0;
        // Entries this value's subtree takes in the array, itself included.
        std::uint32_t span = 1;
        union {
            bool boolean;
            std::int64_t integer;
            std::uint64_t unsignedValue;
            double floating;
            const char* text;
        };
        NodeBase() : integer(0) {}
    };

    explicit JsonValue(const NodeBase* node) : _node(node) {}

    const NodeBase* _node;
};

// The key is itself a string value, whose identity (Identity()) tells members apart.
struct JsonMember {
    JsonValue key;
    JsonValue value;
};

template <class Visit>
void JsonValue::ForEachMember(Visit&& visit) const {
    const NodeBase* key = _node + 1;
    const NodeBase* const last = _node + _node->span;
    while (key != last) {
        visit(JsonMember{JsonValue(key), JsonValue(key + 1)});
        key += 1 + key[1].span;
    }
}

class JsonDocument {
public:
    // Strict JSON (RFC 8259) in UTF-8, a leading byte-order mark allowed. Refused, with a reason that
    // reads after the text's name: anything malformed or truncated ("is not valid JSON: ..."), text that
    // is not UTF-8, lone surrogate escapes, numbers beyond a double's range, containers nested deeper
    // than `maxDepth` ("nests too deeply"), and an object that repeats a key ("repeats the key ...":
    // which of the two was meant cannot be told). `text` must outlive the document.
    static Result<JsonDocument> Parse(std::string_view text, int maxDepth);

    JsonValue root() const { return JsonValue(_nodes.data()); }

private:
    friend class JsonParser;

    std::vector<JsonValue::NodeBase> _nodes;
    // Strings that had escapes, decoded; never longer in total than the text.
    std::unique_ptr<char[]> _decoded;
};

} // namespace engine
