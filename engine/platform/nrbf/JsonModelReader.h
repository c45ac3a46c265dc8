/*
 * Walks a JSON document and a model side by side: ReadRoot starts ReadModel, whose binder looks up
 * each visited field by name and passes it to FromJson, which picks a conversion by the field's
 * type and recurses for containers and nested models. A failed conversion returns false with its
 * cause in _reason, and the nearest enclosing model member turns that into a skipped entry.
 * Exceeding the depth limit is the one failure that travels up to the root and ends in error().
 * The skipped list and the too-deep mark carry over between calls, so use a new reader for each
 * document.
 */
#pragma once

#include "engine/base/Invariant.h"
#include "engine/platform/nrbf/IsoDateTime.h"
#include "engine/platform/nrbf/ModelTraits.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// Fills model classes from JSON documents (packaged defaults, server tables): object members are the
// field names, dictionaries are objects (enumeration keys by member name), lists and arrays are arrays,
// dates ISO 8601 text. Reading is lenient: a member that does not parse is skipped (noted in skipped())
// and keeps its default, and reading goes on. Use ordered_json so dictionaries keep the document's
// order. Nothing here throws.
class JsonModelReader {
public:
    using Json = nlohmann::ordered_json;

    // Models, arrays and dictionaries each use one level, and the root is the first.
    explicit JsonModelReader(int maxDepth = 64) : _maxDepth(maxDepth) {}

    // False only when the document is not an object (or nests too deep).
    template <Model T>
    bool ReadRoot(const Json& json, T& model);

    // "Class.Member: why", one per skipped member.
    const std::vector<std::string>& skipped() const { return _skipped; }
    const std::string& error() const { return _error; }

    template <class T>
    bool FromJson(const Json& json, T& field);

private:
    template <Model T>
    bool ReadModel(const Json& json, T& model);
    // The value of a MaybeNull that is not null: a model class in place (its members that the document
    // lacks or that do not parse keep their values), anything else made anew.
    template <class T>
    bool ReadValueInPlace(const Json& json, T& value);
    // A MaybeNull's value; one that does not parse leaves a null field null.
    template <class T>
    bool ReadNotNull(const Json& json, MaybeNull<T>& field) {
        // Remembered before ClearNull, because the value must be non-null while it is filled. A
        // failed read can then restore the null and not leave an empty value behind.
        const bool wasNull = field.IsNull();
        field.ClearNull();
        if (ReadValueInPlace(json, field.value())) {
            return true;
        }
        if (wasNull) {
            field.SetNull();
        }
        return false;
    }
    template <class T>
    bool ReadSequence(const Json& json, std::vector<T>& items);
    template <class M>
    bool ReadMap(const Json& json, M& map);
    template <class K>
    bool KeyFromText(const std::string& text, K& key);
    template <class T>
    bool ReadInteger(const Json& json, T& field);
    template <class T>
    static bool IntegerFromText(std::string_view text, T& field);

    // The latest failure replaces the earlier reason; containers then put their index or key in
    // front of it. Returning false lets callers fail in one statement.
    bool Fail(std::string message) {
        _reason = std::move(message);
        return false;
    }
    static std::string Describe(const Json& json) { return json.type_name(); }
    // Too deep a document fails as a whole rather than member by member.
    bool Enter() {
        // A successful Enter must be paired with one --_depth on every way out. A failed one has
        // not counted the level and must not be undone.
        if (_depth >= _maxDepth) {
            _tooDeep = true;
            return Fail("nested deeper than " + std::to_string(_maxDepth));
        }
        ++_depth;
        return true;
    }

    // Member names from the root type down to the field being read; each push in the binder has
    // its pop.
    std::vector<std::string> _path;
    std::vector<std::string> _skipped;
    // Meaningful just after a read has returned false.
    std::string _reason;
    std::string _error;
    int _depth = 0;
    int _maxDepth = 64;
    // Tells the binder that a failure has to stop the whole read and must not be noted as a
    // skipped member.
    bool _tooDeep = false;
};

template <Model T>
bool JsonModelReader::ReadRoot(const Json& json, T& model) {
    if (!json.is_object()) {
        _error = std::string(T::TypeName) + ": the document is " + Describe(json) + ", not an object";
        return false;
    }
    _path.assign(1, std::string(T::TypeName));
    // Mismatched members do not make this false, since they are noted and passed over; what
    // remains is the depth limit.
    if (!ReadModel(json, model)) {
        _error = std::string(T::TypeName) + ": " + _reason;
        return false;
    }
    return true;
}

// Returns false only for excessive depth. A model inside a list therefore counts as read even when
// some of its members were skipped.
template <Model T>
bool JsonModelReader::ReadModel(const Json& json, T& model) {
    if (!Enter()) {
        return false;
    }
    bool ok = true;
    auto binder = [this, &json, &ok](std::string_view name, auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        // After a depth failure the remaining fields pass through untouched.
        if (!ok) {
            return;
        }
        const auto found = json.find(name);
        // An absent member keeps its default and is not noted as skipped.
        if (found == json.end()) {
            return;
        }
        _path.emplace_back(name);
        bool parsed = false;
        if constexpr (NullKeeping<Field>) {
            if (found->is_null()) {
                field.SetNull();
                parsed = true;
            } else {
                parsed = ReadNotNull(*found, field);
            }
        } else if constexpr (Model<Field>) {
            // In place, so that the nested object's own skipped members keep their defaults.
            if (found->is_null()) {
                // A null for a model held by value changes nothing, as the field cannot be null.
                parsed = true;
            } else if (found->is_object()) {
                parsed = ReadModel(*found, field);
            } else {
                parsed = Fail("expected an object, found " + Describe(*found));
            }
        } else {
            // Read into a temporary so that a half-read value never replaces the default: for a
            // list of integers, [1, true, 3] fails at the second element and the field keeps its
            // old content.
            Field value{};
            parsed = FromJson(*found, value);
            if (parsed) {
                field = std::move(value);
            }
        }
        if (!parsed) {
            if (_tooDeep) {
                ok = false;
            } else {
                std::string path;
                // Gives, for example, "Root.Inner.Count: expected an integer, found boolean". List
                // indexes and dictionary keys are not part of the path; they appear in the reason
                // when the element itself fails.
                for (const std::string& part : _path) {
                    path += path.empty() ? part : "." + part;
                }
                _skipped.push_back(path + ": " + _reason);
            }
        }
        _path.pop_back();
    };
    model.Visit(binder);
    --_depth;
    return ok;
}

// The first matching branch wins, so the order of the tests matters: bool and floating-point types
// must be taken before the general Scalar branch hands the rest to ReadInteger.
template <class T>
bool JsonModelReader::FromJson(const Json& json, T& field) {
    if constexpr (NullKeeping<T>) {
        if (json.is_null()) {
            field.SetNull();
            return true;
        }
        return ReadNotNull(json, field);
    } else if constexpr (std::same_as<T, bool>) {
        if (json.is_boolean()) {
            field = json.template get<bool>();
            return true;
        }
        if (json.is_number_integer()) {
            // Zero is false and any other integer, negative ones included, is true.
            field = json.template get<int64_t>() != 0;
            return true;
        }
        if (json.is_string()) {
            const std::string& text = json.template get_ref<const std::string&>();
            if (text == "true" || text == "True" || text == "TRUE") {
                field = true;
                return true;
            }
            if (text == "false" || text == "False" || text == "FALSE") {
                field = false;
                return true;
            }
        }
        return Fail("expected a boolean, found " + Describe(json));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (json.is_number()) {
            field = static_cast<T>(json.template get<double>());
            return true;
        }
        if (json.is_string()) {
            if (const auto number = Invariant::ParseDouble(json.template get_ref<const std::string&>())) {
                field = static_cast<T>(*number);
                return true;
            }
        }
        return Fail("expected a number, found " + Describe(json));
    } else if constexpr (Scalar<T>) {
        return ReadInteger(json, field);
    } else if constexpr (std::same_as<T, std::string> || NullableString<T>) {
        if (json.is_null()) {
            // Null gives a default-constructed value, which for std::string is the empty text.
            field = T{};
            return true;
        }
        if (json.is_string()) {
            field = json.template get<std::string>();
            return true;
        }
        if (json.is_number() || json.is_boolean()) {
            // Numbers and booleans are kept as their JSON text, so 12 becomes "12" and true
            // becomes "true".
            field = json.dump();
            return true;
        }
        return Fail("expected a string, found " + Describe(json));
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        if (json.is_string()) {
            if (const auto date = ParseIsoDateTime(json.template get_ref<const std::string&>())) {
                field = *date;
                return true;
            }
        }
        return Fail("expected an ISO 8601 date, found " + json.dump());
    } else if constexpr (std::same_as<T, engine::TimeSpan>) {
        if (json.is_string()) {
            if (const auto span = engine::TimeSpan::TryParse(json.template get_ref<const std::string&>())) {
                field = *span;
                return true;
            }
        }
        return Fail("expected a time span, found " + json.dump());
    } else if constexpr (DescribedEnum<T>) {
        using Underlying = std::underlying_type_t<T>;
        Underlying raw{};
        if (json.is_string()) {
            const std::string& text = json.template get_ref<const std::string&>();
            // Names are tried before numbers, so a text such as "2" is taken as a raw value when
            // no member has that name.
            if (const auto named = ParseEnumName<T>(text)) {
                field = *named;
                return true;
            }
            if (IntegerFromText(text, raw)) {
                field = static_cast<T>(raw);
                return true;
            }
            return Fail("unknown " + std::string(EnumInfo<T>::TypeName) + " value \"" + text + "\"");
        }
        if (!ReadInteger(json, raw)) {
            return false;
        }
        // The number has been checked against the underlying type's range, not against the named
        // members, so a value without a name is accepted.
        field = static_cast<T>(raw);
        return true;
    } else if constexpr (Model<T>) {
        // Leaves the model as it is, whereas the nullable kind below is emptied by null.
        if (json.is_null()) {
            return true;
        }
        if (!json.is_object()) {
            return Fail("expected an object, found " + Describe(json));
        }
        return ReadModel(json, field);
    } else if constexpr (NullableModel<T>) {
        using Element = std::remove_cvref_t<decltype(*field)>;
        if (json.is_null()) {
            field = T{};
            return true;
        }
        if (!json.is_object()) {
            return Fail("expected an object, found " + Describe(json));
        }
        // Starts from a new element, so members missing from the document get the element type's
        // defaults and not values of an earlier object.
        if constexpr (detail::UniquePtrTraits<T>::value) {
            field = std::make_unique<Element>();
        } else {
            // Assigned from a temporary rather than emplaced: clang rejects emplace() for a nested class
            // whose member initialisers it judges incomplete inside the enclosing class.
            field = Element{};
        }
        return ReadModel(json, *field);
    } else if constexpr (NullableValue<T>) {
        if (json.is_null()) {
            field.reset();
            return true;
        }
        typename T::value_type item{};
        if (!FromJson(json, item)) {
            return false;
        }
        field = item;
        return true;
    } else if constexpr (ListField<T>) {
        return ReadSequence(json, field);
    } else if constexpr (ArrayField<T>) {
        // Views the array field as its underlying vector, so lists and arrays share one reader.
        return ReadSequence(json, static_cast<std::vector<typename detail::ArrayTraits<T>::Element>&>(field));
    } else if constexpr (MapField<T>) {
        return ReadMap(json, field);
    } else {
        // The condition depends on T, so it fires when an unsupported field type is instantiated
        // and not when the template is merely parsed.
        static_assert(detail::AlwaysFalse<T>, "this field type has no mapping onto JSON");
        return false;
    }
}

template <class T>
bool JsonModelReader::ReadValueInPlace(const Json& json, T& value) {
    if constexpr (Model<T>) {
        if (!json.is_object()) {
            return Fail("expected an object, found " + Describe(json));
        }
        return ReadModel(json, value);
    } else {
        // Filled apart and moved in after success, so a failure leaves the current value alone.
        T fresh{};
        if (!FromJson(json, fresh)) {
            return false;
        }
        value = std::move(fresh);
        return true;
    }
}

template <class T>
bool JsonModelReader::ReadInteger(const Json& json, T& field) {
    // Must come before the signed test, because the library's is_number_integer() is also true for
    // unsigned numbers, and those above the int64 maximum would not survive being read as int64_t.
    if (json.is_number_unsigned()) {
        const auto value = json.template get<uint64_t>();
        // For a uint8_t field 255 is stored, while 256 drops through to the out-of-range failure.
        if (value <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            field = static_cast<T>(value);
            return true;
        }
    } else if (json.is_number_integer()) {
        const auto value = json.template get<int64_t>();
        // For unsigned fields the sign is tested first: -1 cast to uint64_t is the largest value
        // and would pass the upper limit of a 64-bit field.
        const bool fits = std::is_signed_v<T>
                              ? value >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                    value <= static_cast<int64_t>(std::numeric_limits<T>::max())
                              : value >= 0 && static_cast<uint64_t>(value) <=
                                                  static_cast<uint64_t>(std::numeric_limits<T>::max());
        if (fits) {
            field = static_cast<T>(value);
            return true;
        }
    } else if (json.is_number_float()) {
        // The upper bound is exclusive because the int64 maximum is not representable as a double
        // and rounds up to 2^63, which must be refused. NaN fails the trunc comparison and
        // infinity fails the range.
        const double value = json.template get<double>();
        // Whole numbers written with a fraction ("3.0") are taken; the range test is on doubles.
        if (std::trunc(value) == value && value >= static_cast<double>(std::numeric_limits<T>::min()) &&
            value < static_cast<double>(std::numeric_limits<T>::max()) + 1.0) {
            field = static_cast<T>(value);
            return true;
        }
    } else if (json.is_string()) {
        if (IntegerFromText(json.template get_ref<const std::string&>(), field)) {
            return true;
        }
    } else {
        return Fail("expected an integer, found " + Describe(json));
    }
    return Fail("integer " + json.dump() + " out of range");
}

template <class T>
bool JsonModelReader::IntegerFromText(std::string_view text, T& field) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are removed first: "
    // +5 " reads as 5.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12abc" fails, as does a number too large for T. The
    // field is written after this test and stays unchanged on failure.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    field = value;
    return true;
}

template <class T>
bool JsonModelReader::ReadSequence(const Json& json, std::vector<T>& items) {
    // Null therefore yields an empty list.
    items.clear();
    if (json.is_null()) {
        return true;
    }
    if (!json.is_array()) {
        return Fail("expected an array, found " + Describe(json));
    }
    if (!Enter()) {
        return false;
    }
    items.reserve(json.size());
    size_t index = 0;
    for (const Json& element : json) {
        T item{};
        if (!FromJson(element, item)) {
            // Each level adds its index in front while the failure travels outwards, so nested
            // lists give "[2] [0] expected an integer, found boolean".
            _reason = "[" + std::to_string(index) + "] " + _reason;
            --_depth;
            return false;
        }
        items.push_back(std::move(item));
        ++index;
    }
    --_depth;
    return true;
}

// The dictionary is taken whole or not at all: the first bad key, bad value or duplicate ends the
// loop, and the caller drops what was read.
template <class M>
bool JsonModelReader::ReadMap(const Json& json, M& map) {
    using Traits = detail::MapTraits<M>;
    map = M{};
    if (json.is_null()) {
        return true;
    }
    if (!json.is_object()) {
        return Fail("expected an object, found " + Describe(json));
    }
    if (!Enter()) {
        return false;
    }
    bool ok = true;
    for (auto it = json.begin(); ok && it != json.end(); ++it) {
        typename Traits::Key key{};
        typename Traits::Mapped mapped{};
        if (!KeyFromText(it.key(), key)) {
            ok = Fail("bad key \"" + it.key() + "\"");
        } else if (!FromJson(it.value(), mapped)) {
            _reason = "[\"" + it.key() + "\"] " + _reason;
            ok = false;
        } else if (!Traits::TryAdd(map, std::move(key), std::move(mapped))) {
            // Different texts can mean the same key, such as "1" and "+1" for an integer, or an
            // enumeration member's name and its number. The message uses the JSON text because key
            // has been moved from.
            ok = Fail("duplicate key \"" + it.key() + "\"");
        }
    }
    --_depth;
    return ok;
}

// Returns false without setting a reason; ReadMap supplies one that quotes the key.
template <class K>
bool JsonModelReader::KeyFromText(const std::string& text, K& key) {
    if constexpr (std::same_as<K, std::string>) {
        key = text;
        return true;
    } else if constexpr (DescribedEnum<K>) {
        if (const auto named = ParseEnumName<K>(text)) {
            key = *named;
            return true;
        }
        std::underlying_type_t<K> raw{};
        if (IntegerFromText(text, raw)) {
            key = static_cast<K>(raw);
            return true;
        }
        return false;
    } else if constexpr (Scalar<K> && !std::same_as<K, bool> && std::is_integral_v<K>) {
        // JSON keys are text, so integer keys are parsed under the same rules as integers given as
        // strings.
        return IntegerFromText(text, key);
    } else {
        static_assert(detail::AlwaysFalse<K>, "JSON dictionary keys are strings, integers or enumerations");
        return false;
    }
}

} // namespace engine::nrbf
