/*
 * Creates the graph's objects and hands out raw pointers to them while the document keeps
 * ownership. Each object sits in its own heap allocation, so a growing vector relocates the owning
 * pointers and not the objects, and pointers given out earlier stay valid.
 */
#include "engine/platform/nrbf/Document.h"

namespace engine::nrbf {

StringObject* Document::NewString(std::string value) {
    _strings.push_back(std::make_unique<StringObject>(StringObject{std::move(value), 0}));
    return _strings.back().get();
}

ClassObject* Document::NewClass(std::shared_ptr<const ClassMeta> meta) {
    _classes.push_back(std::make_unique<ClassObject>(std::move(meta)));
    return _classes.back().get();
}

ArrayObject* Document::NewArray(BinaryArrayType arrayType, std::vector<int32_t> lengths,
                                std::vector<int32_t> lowerBounds, MemberType elementType) {
    _arrays.push_back(std::make_unique<ArrayObject>(arrayType, std::move(lengths), std::move(lowerBounds),
                                                    std::move(elementType)));
    return _arrays.back().get();
}

// One dimension with lower bound 0.
ArrayObject* Document::NewSingleArray(MemberType elementType, int32_t length) {
    return NewArray(BinaryArrayType::Single, {length}, {0}, std::move(elementType));
}

} // namespace engine::nrbf
