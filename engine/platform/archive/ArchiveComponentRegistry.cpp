/*
 * Holds process-wide tables, built on first use, that map names to component kinds and transform
 * factories, plus a single texture preparer. Registration fills them and the find methods hand out
 * copies or shared pointers. Nothing here locks, so registration must not overlap with lookups on
 * another thread.
 */
#include "engine/platform/archive/ArchiveComponentRegistry.h"

#include "engine/base/Log.h"

#include <map>

namespace engine {
namespace {

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const ArchiveComponentKind>, std::less<>>& Kinds() {
    static std::map<std::string, std::shared_ptr<const ArchiveComponentKind>, std::less<>> kinds;
    return kinds;
}

std::map<std::string, ArchiveObjectFactory, std::less<>>& TransformKinds() {
    static std::map<std::string, ArchiveObjectFactory, std::less<>> kinds;
    return kinds;
}

ArchiveTexturePreparer& Preparer() {
    static ArchiveTexturePreparer preparer;
    return preparer;
}

} // namespace

void ArchiveComponentRegistry::SetTexturePreparer(ArchiveTexturePreparer preparer) {
    Preparer() = std::move(preparer);
}

ArchiveTexturePreparer ArchiveComponentRegistry::TexturePreparer() {
    // Returns a copy, which stays usable after the preparer is replaced.
    return Preparer();
}

void ArchiveComponentRegistry::RegisterTransformKind(std::string kind, ArchiveObjectFactory factory) {
    if (kind.empty() || !factory) {
        Log::Error("ArchiveComponentRegistry: transform kind \"" + kind + "\" needs a name and a factory");
        return;
    }
    TransformKinds()[std::move(kind)] = std::move(factory);
}

ArchiveObjectFactory ArchiveComponentRegistry::FindTransformKind(std::string_view kind) {
    const auto found = TransformKinds().find(kind);
    // An unknown name yields an empty function, so test the result before calling it.
    return found == TransformKinds().end() ? nullptr : found->second;
}

void ArchiveComponentRegistry::Register(std::string kind, ArchiveComponentKind definition) {
    if (kind.empty() || !definition.read || !definition.create) {
        Log::Error("ArchiveComponentRegistry: kind \"" + kind + "\" needs a name, a reader and a factory");
        return;
    }
    // Replacing swaps the pointer in the slot and leaves the old definition untouched, so pointers
    // already handed out stay valid.
    Kinds()[std::move(kind)] = std::make_shared<const ArchiveComponentKind>(std::move(definition));
}

void ArchiveComponentRegistry::Unregister(std::string_view kind) {
    const auto found = Kinds().find(kind);
    // Unregistering an unknown kind does nothing.
    if (found != Kinds().end()) {
        Kinds().erase(found);
    }
}

std::shared_ptr<const ArchiveComponentKind> ArchiveComponentRegistry::Find(std::string_view kind) {
    const auto found = Kinds().find(kind);
    return found == Kinds().end() ? nullptr : found->second;
}

void ArchiveComponentRegistry::Clear() {
    Kinds().clear();
    TransformKinds().clear();
    Preparer() = nullptr;
}

} // namespace engine
