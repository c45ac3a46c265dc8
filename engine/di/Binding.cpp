/*
 * Keeps a binding's contract list and the life of its single instance, from injection to release.
 */
#include "engine/di/Binding.h"

#include <algorithm>

namespace engine {

void Binding::AddContract(Contract contract) {
    // A type already listed keeps its first cast.
    if (!FindContract(contract.type)) {
        _contracts.push_back(contract);
    }
}

const Binding::Contract* Binding::FindContract(TypeKey type) const {
    auto it = std::find_if(_contracts.begin(), _contracts.end(),
                           [type](const Contract& c) { return c.type == type; });
    // Points into the vector, so a later AddContract may invalidate it.
    return it == _contracts.end() ? nullptr : &*it;
}

void Binding::SetCreator(Source source, Creator creator) {
    _source = source;
    _creator = std::move(creator);
}

void Binding::InjectInstance(Container& container) {
    if (_injector) {
        if (void* live = instance()) {
            _injector(container, live);
        }
    }
}

void Binding::DropInstance() {
    // Cleared before the owner is released, so a destructor that asks for the instance gets null.
    // Progress flags such as injected stay unchanged.
    _instance = nullptr;
    _owned.reset();
    _object.reset();
    _adopted = false;
    _initializable = nullptr;
    _tickable = nullptr;
    _disposable = nullptr;
    _lateDisposable = nullptr;
}

void* Binding::instance() const {
    // A set _object means an engine object is watched; an empty Ref means it was destroyed.
    if (_object && !*_object) {
        return nullptr;
    }
    return _instance;
}

} // namespace engine
