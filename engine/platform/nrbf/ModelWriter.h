#pragma once

#include "engine/platform/nrbf/Document.h"
#include "engine/platform/nrbf/ModelTraits.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::nrbf {

struct WriteSettings {
    // The library named for model classes and enumerations.
    std::string gameLibrary = std::string(DefaultGameLibrary);
};

// Builds the object graph of a model in the shapes the platform's serialiser produces: model classes
// as classes of the game library, lists as List`1 (`_items` sized to the capacity, `_size`,
// `_version`), dictionaries as Dictionary`2 (`Version`, `Comparer`, `HashSize`, and `KeyValuePairs`
// when not empty), enumerations as value-type records with the one member `value__`.
class ModelWriter {
public:
    explicit ModelWriter(Document& document, WriteSettings settings = {})
        : _document(document), _settings(std::move(settings)) {}

    template <class T>
    Value ToValue(const T& field);

    template <Model T>
    ClassObject* WriteModel(const T& model);

private:
    template <class T>
    ArrayObject* NewArrayOf(int32_t length, bool shareEmpty);
    template <class T>
    ArrayObject* WriteArray(const std::vector<T>& items, int32_t length, bool shareEmpty);
    template <class T>
    Value WriteList(const std::vector<T>& items);
    template <class M>
    Value WriteMap(const M& map);
    template <class E>
    Value WriteEnum(E value);

    // A set nullable member is typed by its value's own type, a null one as Nullable`1, as the
    // platform types members by the value it finds.
    template <class F>
    MemberType MemberTypeOfValue(const F& field) const;
    // The metadata of a model class: the first object's, for as long as the member names stay the
    // same. The platform reuses a class record by declared member types, so later objects share it
    // even where a nullable member's value (and so its recorded type) differs.
    std::shared_ptr<const ClassMeta> ModelMeta(const std::string& name, std::vector<std::string> memberNames,
                                               std::vector<MemberType> memberTypes);
    // The shared metadata of a class, made again only when its members differ from the last one.
    std::shared_ptr<const ClassMeta> Meta(const std::string& name, const std::string& library,
                                          std::vector<std::string> memberNames,
                                          std::vector<MemberType> memberTypes);
    // One string record per text within the stream, as the platform's serialiser references a string it
    // has written already instead of writing it again.
    StringObject* String(const std::string& text);
    // One comparer object per comparer class, as the platform shares its default comparers.
    ClassObject* Comparer(const DotNetType& type);
    // One empty array per element type, as the platform's lists share theirs.
    ArrayObject* EmptyArray(const std::string& typeName, const MemberType& elementType,
                            BinaryArrayType arrayType);

    Document& _document;
    WriteSettings _settings;
    std::unordered_map<std::string, std::shared_ptr<const ClassMeta>> _metas;
    std::unordered_map<std::string, ClassObject*> _comparers;
    std::unordered_map<std::string, StringObject*> _strings;
    std::unordered_map<std::string, ArrayObject*> _emptyArrays;
};

template <class T>
Value ModelWriter::ToValue(const T& field) {
    if constexpr (NullKeeping<T>) {
        return field.IsNull() ? Value() : ToValue(field.value());
    } else if constexpr (std::same_as<T, std::string>) {
        return String(field);
    } else if constexpr (NullableString<T>) {
        return field ? String(*field) : Value();
    } else if constexpr (PrimitiveField<T>) {
        return MakePrimitive(field);
    } else if constexpr (DescribedEnum<T>) {
        return WriteEnum(field);
    } else if constexpr (Model<T>) {
        return WriteModel(field);
    } else if constexpr (NullableModel<T> || NullableValue<T>) {
        return field ? ToValue(*field) : Value();
    } else if constexpr (ListField<T>) {
        return WriteList(field);
    } else if constexpr (ArrayField<T>) {
        return WriteArray(static_cast<const std::vector<typename detail::ArrayTraits<T>::Element>&>(field),
                          static_cast<int32_t>(field.size()), false);
    } else if constexpr (MapField<T>) {
        return WriteMap(field);
    } else {
        static_assert(detail::AlwaysFalse<T>, "this field type has no mapping onto the platform's types");
        return {};
    }
}

template <class F>
MemberType ModelWriter::MemberTypeOfValue(const F& field) const {
    if constexpr (NullableValue<F>) {
        if (field) {
            const DotNetType type = DotNetTypeOf<typename F::value_type>(_settings.gameLibrary);
            return type.isSystem() ? MemberType::ForSystemClass(type.fullName)
                                   : MemberType::ForClass(type.fullName, type.library);
        }
    }
    return MemberTypeOf<F>(_settings.gameLibrary);
}

template <Model T>
ClassObject* ModelWriter::WriteModel(const T& model) {
    std::vector<std::string> names;
    std::vector<MemberType> types;
    std::vector<Value> values;
    auto collector = [&](std::string_view name, auto& field) {
        names.emplace_back(name);
        types.push_back(MemberTypeOfValue(detail::AsConst(field)));
        values.push_back(ToValue(detail::AsConst(field)));
    };
    // Visit takes its fields by reference so that one field list serves reading too; the collector
    // only reads them.
    const_cast<T&>(model).Visit(collector);
    ClassObject* object =
        _document.NewClass(ModelMeta(std::string(T::TypeName), std::move(names), std::move(types)));
    for (size_t i = 0; i < values.size(); ++i) {
        object->ValueAt(i) = std::move(values[i]);
    }
    return object;
}

template <class T>
ArrayObject* ModelWriter::NewArrayOf(int32_t length, bool shareEmpty) {
    const BinaryArrayType arrayType = ArrayField<T> ? BinaryArrayType::Jagged : BinaryArrayType::Single;
    MemberType elementType = MemberTypeOf<T>(_settings.gameLibrary);
    if (length == 0 && shareEmpty) {
        return EmptyArray(DotNetTypeOf<T>(_settings.gameLibrary).fullName, elementType, arrayType);
    }
    return _document.NewArray(arrayType, {length}, {0}, std::move(elementType));
}

template <class T>
ArrayObject* ModelWriter::WriteArray(const std::vector<T>& items, int32_t length, bool shareEmpty) {
    ArrayObject* array = NewArrayOf<T>(length, shareEmpty);
    for (size_t i = 0; i < items.size(); ++i) {
        const T& item = items[i];
        array->At(i) = ToValue(item);
    }
    if constexpr (PrimitiveField<T>) {
        for (size_t i = items.size(); i < array->size(); ++i) {
            array->At(i) = Primitive::Zero(PrimitiveTypeOf<T>());
        }
    }
    return array;
}

template <class T>
Value ModelWriter::WriteList(const std::vector<T>& items) {
    const std::string& library = _settings.gameLibrary;
    const auto size = static_cast<int32_t>(items.size());
    // Lists that never held an item share the platform's one empty array of their element type.
    ArrayObject* array = WriteArray(items, ListCapacity(size), true);
    ClassObject* list = _document.NewClass(
        Meta(DotNetTypeOf<std::vector<T>>(library).fullName, {}, {"_items", "_size", "_version"},
             {MemberTypeOf<Array<T>>(library), MemberType::ForPrimitive(PrimitiveType::Int32),
              MemberType::ForPrimitive(PrimitiveType::Int32)}));
    list->ValueAt(0) = array;
    list->ValueAt(1) = Primitive::Int32(size);
    list->ValueAt(2) = Primitive::Int32(size);
    return list;
}

template <class M>
Value ModelWriter::WriteMap(const M& map) {
    using Key = typename detail::MapTraits<M>::Key;
    using Mapped = typename detail::MapTraits<M>::Mapped;
    const std::string& library = _settings.gameLibrary;
    int32_t count = 0;
    for (auto it = map.begin(); it != map.end(); ++it) {
        ++count;
    }
    const std::string pairName = GenericTypeName("System.Collections.Generic.KeyValuePair",
                                                 {DotNetTypeOf<Key>(library), DotNetTypeOf<Mapped>(library)});
    const DotNetType comparer = ComparerTypeOf<Key>(library);
    std::vector<std::string> names = {"Version", "Comparer", "HashSize"};
    std::vector<MemberType> types = {MemberType::ForPrimitive(PrimitiveType::Int32),
                                     MemberType::ForSystemClass(comparer.fullName),
                                     MemberType::ForPrimitive(PrimitiveType::Int32)};
    ArrayObject* pairs = nullptr;
    if (count > 0) {
        names.emplace_back("KeyValuePairs");
        types.push_back(MemberType::ForSystemClass(pairName + "[]"));
        pairs = _document.NewSingleArray(MemberType::ForSystemClass(pairName), count);
        const auto pairMeta =
            Meta(pairName, {}, {"key", "value"}, {MemberTypeOf<Key>(library), MemberTypeOf<Mapped>(library)});
        size_t index = 0;
        for (const auto& [key, value] : map) {
            ClassObject* pair = _document.NewClass(pairMeta);
            pair->SetValueType(true);
            pair->ValueAt(0) = ToValue(key);
            pair->ValueAt(1) = ToValue(value);
            pairs->At(index++) = pair;
        }
    }
    ClassObject* dictionary =
        _document.NewClass(Meta(DotNetTypeOf<M>(library).fullName, {}, std::move(names), std::move(types)));
    dictionary->ValueAt(0) = Primitive::Int32(count);
    dictionary->ValueAt(1) = Comparer(comparer);
    dictionary->ValueAt(2) = Primitive::Int32(DictionaryHashSize(count));
    if (pairs != nullptr) {
        dictionary->ValueAt(3) = pairs;
    }
    return dictionary;
}

template <class E>
Value ModelWriter::WriteEnum(E value) {
    using Underlying = std::underlying_type_t<E>;
    static_assert(Scalar<Underlying> && !std::same_as<Underlying, bool>, "enumerations need an integer base");
    ClassObject* object =
        _document.NewClass(Meta(std::string(EnumInfo<E>::TypeName), _settings.gameLibrary, {"value__"},
                                {MemberType::ForPrimitive(PrimitiveTypeOf<Underlying>())}));
    object->SetValueType(true);
    object->ValueAt(0) = MakePrimitive(static_cast<Underlying>(value));
    return object;
}

} // namespace engine::nrbf
