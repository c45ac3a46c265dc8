/*
 * Walks an object graph and the fields of a model class together, converting graph values into the
 * fields of the same name. ReadRoot checks the class name and calls ReadModel, whose Visit
 * callback hands the fields to FromValue; that picks a branch at compile time by field type and is
 * reached again through ReadModel, ReadSequence and ReadMap for nested data. The first failure
 * makes the open levels return false one after another, adding their steps to the path. Depth,
 * path and message live in the reader, so one reader must not serve two reads at the same time.
 */
#pragma once

#include "engine/platform/nrbf/Document.h"
#include "engine/platform/nrbf/ModelTraits.h"

#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace engine::nrbf {

// Fills model classes from an object graph. Members are matched by name: members the class does not
// have are skipped, fields the record lacks keep their constructor defaults. A value of the wrong
// type fails the whole read (as the platform's reader does), with the member path in the message;
// integers and floats convert only where no information is lost.
class ModelReader {
public:
    // Records, sequences and maps take one level each; scalars and texts take none. With the
    // default of 64 the 65th nested level fails the read, which bounds the recursion. A map whose
    // values are records uses two levels.
    explicit ModelReader(int maxDepth = 64) : _maxDepth(maxDepth) {}

    // The document's root must be a class object named T::TypeName.
    template <Model T>
    bool ReadRoot(const Document& document, T& model);

    // After a false return, error() gives the reason and the field may be partly filled.
    template <class T>
    bool FromValue(const Value& value, T& field);

    // "Class.Member[3].key: what went wrong".
    std::string error() const;

private:
    template <Model T>
    bool ReadModel(const ClassObject& object, T& model);
    template <PrimitiveField T>
    bool ReadPrimitive(const Value& value, T& field);
    template <class E>
    bool ReadEnum(const Value& value, E& field);
    template <class T>
    bool ReadSequence(const Value& value, std::vector<T>& items);
    template <class M>
    bool ReadMap(const Value& value, M& map);

    bool Fail(std::string message);
    bool FailType(std::string_view expected, const Value& found);
    void AddMember(std::string_view name);
    void AddIndex(size_t index);
    bool Enter();
    void Leave() { --_depth; }
    bool ReadString(const Value& value, std::string& text, bool& isNull);
    bool ReadInteger(const Value& value, PrimitiveType wanted, int64_t& signedValue, uint64_t& unsignedValue,
                     bool& isSigned);
    bool ReadEnumRaw(const Value& value, int64_t& signedValue, uint64_t& unsignedValue, bool& isSigned);
    // Items of a list (its first `_size` items) or of a one-dimension array.
    bool Sequence(const Value& value, std::span<const Value>& items);
    // Entries of a dictionary; none when it never held one.
    bool Pairs(const Value& value, std::span<const Value>& pairs);
    bool PairParts(const Value& pair, const Value*& key, const Value*& mapped);

    // Tells whether T can hold the number that ReadInteger delivered, looking only at the output
    // that isSigned selects. For uint8_t, 255 passes and 256 fails.
    template <class T>
    static bool Fits(bool isSigned, int64_t signedValue, uint64_t unsignedValue) {
        if (isSigned) {
            if constexpr (std::is_signed_v<T>) {
                return signedValue >= std::numeric_limits<T>::min() &&
                       signedValue <= std::numeric_limits<T>::max();
            } else {
                // The sign test must come before the cast, which would turn -1 into 2^64 - 1, a
                // number that a uint64_t field would accept.
                return signedValue >= 0 && static_cast<uint64_t>(signedValue) <=
                                               static_cast<uint64_t>(std::numeric_limits<T>::max());
            }
        }
        return unsignedValue <= static_cast<uint64_t>(std::numeric_limits<T>::max());
    }

    std::string _root;
    // Grows from the inside out while a failed read returns; it stays empty when the root itself
    // is refused.
    std::string _path;
    std::string _message;
    // Levels now open. A successful Enter is paired with one Leave on the success and the failure
    // path alike; a missed one would use up the limit for later reads.
    int _depth = 0;
    int _maxDepth = 64;
};

template <Model T>
bool ModelReader::ReadRoot(const Document& document, T& model) {
    // Set before the first check, so that a wrong root is also reported under the expected class
    // name.
    _root = std::string(T::TypeName);
    const ClassObject* root = document.rootClass();
    if (root == nullptr) {
        return Fail("the root is not a class object");
    }
    if (root->name() != T::TypeName) {
        return Fail("the root is of class " + root->name());
    }
    return ReadModel(*root, model);
}

template <Model T>
bool ModelReader::ReadModel(const ClassObject& object, T& model) {
    if (!Enter()) {
        return false;
    }
    bool ok = true;
    auto binder = [this, &object, &ok](std::string_view name, auto& field) {
        // Visit still calls back for the remaining fields after a failure; without this test a
        // later failing field would replace the first one's message and path.
        if (!ok) {
            return;
        }
        const Value* value = object.Member(name);
        if (value != nullptr && !FromValue(*value, field)) {
            AddMember(name);
            ok = false;
        }
    };
    model.Visit(binder);
    Leave();
    return ok;
}

template <class T>
bool ModelReader::FromValue(const Value& value, T& field) {
    if constexpr (NullKeeping<T>) {
        if (value.IsNull()) {
            field.SetNull();
            return true;
        }
        // The inner read sees only the plain T and cannot touch the null mark. If the mark stayed
        // set, a field that was null before and now reads an empty text would still count as null.
        field.ClearNull();
        return FromValue(value, field.value());
    } else if constexpr (std::same_as<T, std::string>) {
        // A plain std::string cannot hold null, so the flag is dropped and null becomes an empty
        // text.
        bool isNull = false;
        return ReadString(value, field, isNull);
    } else if constexpr (NullableString<T>) {
        std::string text;
        bool isNull = false;
        if (!ReadString(value, text, isNull)) {
            return false;
        }
        field = isNull ? std::nullopt : std::optional<std::string>(std::move(text));
        return true;
    } else if constexpr (PrimitiveField<T>) {
        return ReadPrimitive(value, field);
    } else if constexpr (DescribedEnum<T>) {
        return ReadEnum(value, field);
    } else if constexpr (Model<T>) {
        // A record held by value has no null state, so null leaves its present content alone.
        if (value.IsNull()) {
            return true;
        }
        const ClassObject* object = value.AsClass();
        return object != nullptr ? ReadModel(*object, field) : FailType(T::TypeName, value);
    } else if constexpr (NullableModel<T>) {
        using Element = std::remove_cvref_t<decltype(*field)>;
        if (value.IsNull()) {
            field.reset();
            return true;
        }
        const ClassObject* object = value.AsClass();
        if (object == nullptr) {
            return FailType(Element::TypeName, value);
        }
        // A new element is made before reading, so members the record lacks get constructor
        // defaults and not the values of an earlier read.
        if constexpr (detail::UniquePtrTraits<T>::value) {
            field = std::make_unique<Element>();
        } else {
            // Assigned from a temporary rather than emplaced: clang rejects emplace() for a nested class
            // whose member initialisers it judges incomplete inside the enclosing class.
            field = Element{};
        }
        return ReadModel(*object, *field);
    } else if constexpr (NullableValue<T>) {
        if (value.IsNull()) {
            field.reset();
            return true;
        }
        // Reading into a temporary lets the field keep its old value when the read fails.
        typename T::value_type item{};
        if (!FromValue(value, item)) {
            return false;
        }
        field = item;
        return true;
    } else if constexpr (ListField<T>) {
        return ReadSequence(value, field);
    } else if constexpr (ArrayField<T>) {
        return ReadSequence(value,
                            static_cast<std::vector<typename detail::ArrayTraits<T>::Element>&>(field));
    } else if constexpr (MapField<T>) {
        return ReadMap(value, field);
    } else {
        static_assert(detail::AlwaysFalse<T>, "this field type has no mapping onto the platform's types");
        return false;
    }
}

template <PrimitiveField T>
bool ModelReader::ReadPrimitive(const Value& value, T& field) {
    constexpr PrimitiveType wanted = PrimitiveTypeOf<T>();
    const Primitive* primitive = value.AsPrimitive();
    if (primitive == nullptr) {
        return FailType(PrimitiveTypeName(wanted), value);
    }
    if constexpr (std::same_as<T, bool>) {
        if (primitive->type() != PrimitiveType::Boolean) {
            return FailType("Boolean", value);
        }
        field = primitive->AsBoolean();
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        if (primitive->type() != PrimitiveType::DateTime) {
            return FailType("DateTime", value);
        }
        // Kind 3 is the platform's local time in an ambiguous daylight-saving hour.
        const int kind = primitive->DateTimeKind();
        field = engine::DateTime(
            primitive->DateTimeTicks(),
            kind == 1 ? engine::DateTimeKind::Utc
                      : (kind == 0 ? engine::DateTimeKind::Unspecified : engine::DateTimeKind::Local));
    } else if constexpr (std::same_as<T, engine::TimeSpan>) {
        if (primitive->type() != PrimitiveType::TimeSpan) {
            return FailType("TimeSpan", value);
        }
        field = engine::TimeSpan(primitive->AsInt64());
    } else if constexpr (std::is_floating_point_v<T>) {
        // A Double is refused for a float field by its type, even for a value such as 0.5 that a
        // float holds exactly.
        const bool narrowing = std::same_as<T, float> && primitive->type() == PrimitiveType::Double;
        const std::optional<double> number = primitive->ToDouble();
        if (!number || narrowing) {
            return FailType(PrimitiveTypeName(wanted), value);
        }
        field = static_cast<T>(*number);
    } else {
        int64_t signedValue = 0;
        uint64_t unsignedValue = 0;
        bool isSigned = false;
        if (!ReadInteger(value, wanted, signedValue, unsignedValue, isSigned)) {
            return false;
        }
        // Tested before the cast below, so 300 for a uint8_t field is an error and is not stored
        // as 44.
        if (!Fits<T>(isSigned, signedValue, unsignedValue)) {
            return Fail("value out of range for " + std::string(PrimitiveTypeName(wanted)));
        }
        field = isSigned ? static_cast<T>(signedValue) : static_cast<T>(unsignedValue);
    }
    return true;
}

template <class E>
bool ModelReader::ReadEnum(const Value& value, E& field) {
    using Underlying = std::underlying_type_t<E>;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    bool isSigned = false;
    if (!ReadEnumRaw(value, signedValue, unsignedValue, isSigned)) {
        return false;
    }
    // Only the range of the underlying type is checked; a number that no enumerator has is
    // accepted.
    if (!Fits<Underlying>(isSigned, signedValue, unsignedValue)) {
        return Fail("value out of range for " + std::string(EnumInfo<E>::TypeName));
    }
    field = static_cast<E>(isSigned ? static_cast<Underlying>(signedValue)
                                    : static_cast<Underlying>(unsignedValue));
    return true;
}

template <class T>
bool ModelReader::ReadSequence(const Value& value, std::vector<T>& items) {
    // Clearing first makes null an empty list and keeps old items from mixing with new ones.
    items.clear();
    if (value.IsNull()) {
        return true;
    }
    std::span<const Value> elements;
    // Sequence runs before Enter, so neither failure leaves a level open that would need Leave.
    if (!Sequence(value, elements) || !Enter()) {
        return false;
    }
    items.reserve(elements.size());
    for (size_t i = 0; i < elements.size(); ++i) {
        T item{};
        if (!FromValue(elements[i], item)) {
            // The item does not know its position, so the index is added here. Items read before
            // this one stay in the list: a failure at index 2 leaves two.
            AddIndex(i);
            Leave();
            return false;
        }
        items.push_back(std::move(item));
    }
    Leave();
    return true;
}

template <class M>
bool ModelReader::ReadMap(const Value& value, M& map) {
    using Traits = detail::MapTraits<M>;
    map = M{};
    if (value.IsNull()) {
        return true;
    }
    std::span<const Value> pairs;
    if (!Pairs(value, pairs) || !Enter()) {
        return false;
    }
    for (size_t i = 0; i < pairs.size(); ++i) {
        const Value* keyValue = nullptr;
        const Value* mappedValue = nullptr;
        typename Traits::Key key{};
        typename Traits::Mapped mapped{};
        bool ok = PairParts(pairs[i], keyValue, mappedValue);
        // Tested before FromValue, which would accept null for a text key and turn it into an
        // empty key.
        if (ok && keyValue->IsNull()) {
            ok = Fail("null key");
        }
        if (ok && !FromValue(*keyValue, key)) {
            AddMember("key");
            ok = false;
        }
        if (ok && !FromValue(*mappedValue, mapped)) {
            AddMember("value");
            ok = false;
        }
        // A repeated key fails the whole read, so neither entry silently wins over the other.
        if (ok && !Traits::TryAdd(map, std::move(key), std::move(mapped))) {
            ok = Fail("duplicate key");
        }
        // The steps above run only while ok holds, so the first failure is the one reported. A bad
        // key in entry 3 arrives with the path .key and leaves as [3].key; a duplicate key gets
        // just [3].
        if (!ok) {
            AddIndex(i);
            Leave();
            return false;
        }
    }
    Leave();
    return true;
}

} // namespace engine::nrbf
