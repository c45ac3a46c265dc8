#pragma once

#include "engine/base/Color.h"
#include "engine/base/Quaternion.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/platform/archive/ArchiveData.h"
#include "engine/platform/archive/ArchiveReadContext.h"
#include "engine/platform/archive/JsonDocument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a reader reads, for its messages ("object 12 component 1", "mesh 3", "object 4 Transform"): put
// together only when a read fails, since a picture's manifest has some 20,000 of them.
struct ArchivePlace {
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::string_view what;
    std::size_t index = None;
    std::string_view then = {};
    std::size_t thenIndex = None;

    std::string Text() const;
};

// Strict typed reads of one JSON object of a manifest. A missing required key, a value of the wrong
// type or range, or a reference out of range fails the read (the first error is kept in the context);
// Finish() fails when the object holds a key nobody read, so an archive from a newer writer is refused
// rather than half understood. Optional keys leave the output unchanged when absent.
class ArchiveFieldReader {
public:
    ArchiveFieldReader(JsonValue object, ArchiveReadContext& context, ArchivePlace where);

    bool Bool(std::string_view key, bool& out, bool required = true);
    bool Int(std::string_view key, int& out, int min, int max, bool required = true);
    bool Float(std::string_view key, float& out, bool required = true);
    bool String(std::string_view key, std::string& out, std::size_t maxLength = 1024, bool required = true);
    bool Vec2(std::string_view key, Vector2& out, bool required = true);
    bool Vec3(std::string_view key, Vector3& out, bool required = true);
    bool Quat(std::string_view key, Quaternion& out, bool required = true);
    // [r, g, b, a] in 0..1.
    bool Colour(std::string_view key, Color& out, bool required = true);
    // An object index, or null (-1).
    bool ObjectRef(std::string_view key, int& out, bool required = true);
    bool ObjectRefList(std::string_view key, std::vector<int>& out, bool required = true);
    // [object, component], or null. With `kind` the component must be of that kind.
    bool ComponentRef(std::string_view key, ArchiveComponentRef& out, std::string_view kind = {},
                      bool required = true);
    bool ComponentRefList(std::string_view key, std::vector<ArchiveComponentRef>& out,
                          std::string_view kind = {}, bool required = true);
    bool MeshRef(std::string_view key, int& out, bool required = true);
    bool TextureRef(std::string_view key, int& out, bool required = true);
    // The raw value of a key for callers that read nested data themselves (marks it read).
    std::optional<JsonValue> Raw(std::string_view key, bool required = true);

    // Every key read and no error so far.
    bool Finish();
    bool ok() const { return !_context.failed(); }
    ArchiveReadContext& context() { return _context; }

private:
    std::optional<JsonValue> Take(std::string_view key, bool required);
    bool Fail(std::string_view key, std::string_view what);
    // An index into the archive's meshes or textures (count of them); null reads as -1.
    bool BlobRef(std::string_view key, int& out, bool required, std::int64_t count, std::string_view failure);
    bool ReadComponentRef(JsonValue value, std::string_view key, ArchiveComponentRef& out,
                          std::string_view kind);
    bool ReadFloats(std::string_view key, JsonValue value, float* out, std::size_t count);

    JsonValue _object;
    ArchiveReadContext& _context;
    ArchivePlace _where;
    // The keys taken, by their identity in the document: a handful per object, so a list beats a set.
    std::vector<const void*> _read;
};

} // namespace engine
