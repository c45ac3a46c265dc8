#pragma once

#include "engine/platform/nrbf/ArrayObject.h"
#include "engine/platform/nrbf/ClassObject.h"
#include "engine/platform/nrbf/StringObject.h"
#include "engine/platform/nrbf/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::nrbf {

// An object graph: it owns every object that its values point at, and names the root. Objects keep
// their addresses for the document's lifetime (also when the document is moved).
class Document {
public:
    Document() = default;
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    StringObject* NewString(std::string value);
    ClassObject* NewClass(std::shared_ptr<const ClassMeta> meta);
    ArrayObject* NewArray(BinaryArrayType arrayType, std::vector<int32_t> lengths,
                          std::vector<int32_t> lowerBounds, MemberType elementType);
    ArrayObject* NewSingleArray(MemberType elementType, int32_t length);

    const Value& root() const { return _root; }
    void SetRoot(Value root) { _root = std::move(root); }
    // The root when it is a class object, else nullptr.
    ClassObject* rootClass() const { return _root.AsClass(); }

    size_t objectCount() const { return _strings.size() + _classes.size() + _arrays.size(); }

private:
    std::vector<std::unique_ptr<StringObject>> _strings;
    std::vector<std::unique_ptr<ClassObject>> _classes;
    std::vector<std::unique_ptr<ArrayObject>> _arrays;
    Value _root;
};

} // namespace engine::nrbf
