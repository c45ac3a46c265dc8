/*
 * Looks up the parts of an object graph that recur, so that the header's templates can share them
 * instead of building each anew. Strings, comparers and empty arrays come from the document on a
 * miss, and their pointers stay cached for the writer's lifetime. Class metadata is cached by
 * class name, one entry per name.
 */
#include "engine/platform/nrbf/ModelWriter.h"

namespace engine::nrbf {

std::shared_ptr<const ClassMeta> ModelWriter::Meta(const std::string& name, const std::string& library,
                                                   std::vector<std::string> memberNames,
                                                   std::vector<MemberType> memberTypes) {
    // A new name gets a null entry here, hence the null test below.
    auto& cached = _metas[name];
    if (cached && cached->libraryName == library && cached->memberNames == memberNames &&
        cached->memberTypes == memberTypes) {
        return cached;
    }
    // Builds a fresh object rather than altering the cached one, which earlier callers may still
    // hold. An empty dictionary (three members) followed by a filled one of the same type (four)
    // lands here.
    auto meta = std::make_shared<ClassMeta>();
    meta->name = name;
    meta->libraryName = library;
    meta->memberNames = std::move(memberNames);
    meta->memberTypes = std::move(memberTypes);
    meta->typed = true;
    cached = meta;
    return meta;
}

std::shared_ptr<const ClassMeta> ModelWriter::ModelMeta(const std::string& name,
                                                        std::vector<std::string> memberNames,
                                                        std::vector<MemberType> memberTypes) {
    const auto cached = _metas.find(name);
    // Differing member types are deliberately not compared.
    if (cached != _metas.end() && cached->second->libraryName == _settings.gameLibrary &&
        cached->second->memberNames == memberNames) {
        return cached->second;
    }
    return Meta(name, _settings.gameLibrary, std::move(memberNames), std::move(memberTypes));
}

StringObject* ModelWriter::String(const std::string& text) {
    StringObject*& string = _strings[text];
    if (string == nullptr) {
        string = _document.NewString(text);
    }
    return string;
}

ClassObject* ModelWriter::Comparer(const DotNetType& type) {
    ClassObject*& comparer = _comparers[type.fullName];
    if (comparer == nullptr) {
        comparer = _document.NewClass(Meta(type.fullName, type.library, {}, {}));
    }
    return comparer;
}

ArrayObject* ModelWriter::EmptyArray(const std::string& typeName, const MemberType& elementType,
                                     BinaryArrayType arrayType) {
    // Later calls with the same name ignore the other two arguments.
    ArrayObject*& array = _emptyArrays[typeName];
    if (array == nullptr) {
        array = _document.NewArray(arrayType, {0}, {0}, elementType);
    }
    return array;
}

} // namespace engine::nrbf
