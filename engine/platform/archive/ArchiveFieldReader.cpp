/*
 * Reads typed fields from one JSON object of an archive and reports the first bad one. The getters
 * fetch their value through Take, which also remembers which members were asked for, then check
 * type and range before accepting it. Failures go to the shared read context; once it has failed,
 * Take yields nothing more, so a caller can run several getters in a row and test the outcome at
 * the end. Finish must come last, because it treats each member not yet read as unknown.
 */
#include "engine/platform/archive/ArchiveFieldReader.h"

#include "engine/platform/archive/ArchiveLimits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Builds the prefix of error messages, leaving out unset parts: what "object", index 3, then
// "component" and thenIndex 1 give "object 3 component 1".
std::string ArchivePlace::Text() const {
    std::string text(what);
    if (index != None) {
        text += " " + std::to_string(index);
    }
    if (!then.empty()) {
        text += " ";
        text += then;
    }
    if (thenIndex != None) {
        text += " " + std::to_string(thenIndex);
    }
    return text;
}

ArchiveFieldReader::ArchiveFieldReader(JsonValue object, ArchiveReadContext& context, ArchivePlace where)
    : _object(object), _context(context), _where(where) {
    // The place is turned into text only on failure, so reading a good archive builds no such
    // strings.
    if (!_object.IsObject()) {
        _context.Fail(_where.Text() + ": not a JSON object");
    }
}

// Getters return this result as their own, so a failed check both records the message and ends the
// getter.
bool ArchiveFieldReader::Fail(std::string_view key, std::string_view what) {
    return _context.Fail(_where.Text() + ": \"" + std::string(key) + "\" " + std::string(what));
}

std::optional<JsonValue> ArchiveFieldReader::Take(std::string_view key, bool required) {
    // Stopping here after a failure keeps later getters from reporting follow-on errors.
    if (_context.failed() || !_object.IsObject()) {
        return std::nullopt;
    }
    const auto found = _object.Find(key);
    if (!found) {
        if (required) {
            Fail(key, "is missing");
        }
        return std::nullopt;
    }
    const void* taken = found->key.Identity();
    // Each member is stored once because Finish compares counts. In an object with members a, b
    // and c, reading a twice and b once would otherwise give three entries and hide that c was
    // never read.
    if (std::find(_read.begin(), _read.end(), taken) == _read.end()) {
        _read.push_back(taken);
    }
    return found->value;
}

std::optional<JsonValue> ArchiveFieldReader::Raw(std::string_view key, bool required) {
    return Take(key, required);
}

// As in the other getters, an absent optional field leaves out as it was, so the caller sets the
// default beforehand.
bool ArchiveFieldReader::Bool(std::string_view key, bool& out, bool required) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->IsBool()) {
        return Fail(key, "is not a boolean");
    }
    out = value->Bool();
    return true;
}

bool ArchiveFieldReader::Int(std::string_view key, int& out, int min, int max, bool required) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->IsInteger()) {
        return Fail(key, "is not an integer");
    }
    if (value->IsUnsigned()) {
        const auto n = value->Unsigned();
        // Compared at full width before the cast; 4294967297 cast to int first would typically
        // become 1 and pass.
        if (n > static_cast<std::uint64_t>(max)) {
            return Fail(key, "is out of range");
        }
        out = static_cast<int>(n);
    } else {
        std::int64_t n = 0;
        value->Int64(n);
        if (n < min || n > max) {
            return Fail(key, "is out of range");
        }
        out = static_cast<int>(n);
    }
    // Needed for the unsigned branch, which has checked only max so far: 0 with a min of 1 is
    // refused here.
    if (out < min) {
        return Fail(key, "is out of range");
    }
    return true;
}

// A count of 1 expects a bare number, not an array of one. Larger counts need an array of exactly
// that length, whose elements go through this same method one by one.
bool ArchiveFieldReader::ReadFloats(std::string_view key, JsonValue value, float* out, std::size_t count) {
    if (count == 1) {
        if (!value.IsNumber()) {
            return Fail(key, "is not a number");
        }
        const double d = value.Double();
        // The bound lies below the largest float, about 3.4e38, so the narrowing cast cannot
        // overflow to infinity.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
            return Fail(key, "is not a finite number");
        }
        out[0] = static_cast<float>(d);
        return true;
    }
    if (!value.IsArray() || value.size() != count) {
        return Fail(key, "is not an array of " + std::to_string(count) + " numbers");
    }
    for (const JsonValue element : value) {
        // A bad element leaves the earlier ones already written, which is why the vector,
        // quaternion and colour getters read into a local array and assign out only on success.
        if (!ReadFloats(key, element, out++, 1)) {
            return false;
        }
    }
    return true;
}

bool ArchiveFieldReader::Float(std::string_view key, float& out, bool required) {
    const auto value = Take(key, required);
    return value ? ReadFloats(key, *value, &out, 1) : ok();
}

bool ArchiveFieldReader::String(std::string_view key, std::string& out, std::size_t maxLength,
                                bool required) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->IsString()) {
        return Fail(key, "is not a string");
    }
    const std::string_view text = value->String();
    // The limit counts bytes, so a two-byte UTF-8 letter uses up two.
    if (text.size() > maxLength) {
        return Fail(key, "is too long");
    }
    out = text;
    return true;
}

bool ArchiveFieldReader::Vec2(std::string_view key, Vector2& out, bool required) {
    const auto value = Take(key, required);
    float f[2];
    if (!value) {
        return ok();
    }
    if (!ReadFloats(key, *value, f, 2)) {
        return false;
    }
    out = Vector2(f[0], f[1]);
    return true;
}

bool ArchiveFieldReader::Vec3(std::string_view key, Vector3& out, bool required) {
    const auto value = Take(key, required);
    float f[3];
    if (!value) {
        return ok();
    }
    if (!ReadFloats(key, *value, f, 3)) {
        return false;
    }
    out = Vector3(f[0], f[1], f[2]);
    return true;
}

bool ArchiveFieldReader::Quat(std::string_view key, Quaternion& out, bool required) {
    const auto value = Take(key, required);
    float f[4];
    if (!value) {
        return ok();
    }
    if (!ReadFloats(key, *value, f, 4)) {
        return false;
    }
    const float length2 = f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3];
    // The tolerance applies to the squared length: (0, 0, 0, 1.0004) gives about 1.0008 and
    // passes, 1.001 gives about 1.002 and fails. Accepted values are stored as read, without
    // normalising.
    if (std::fabs(length2 - 1.0f) > 1e-3f) {
        return Fail(key, "is not a unit quaternion");
    }
    out = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
}

bool ArchiveFieldReader::Colour(std::string_view key, Color& out, bool required) {
    const auto value = Take(key, required);
    float f[4];
    if (!value) {
        return ok();
    }
    if (!ReadFloats(key, *value, f, 4)) {
        return false;
    }
    // NaN would slip through these comparisons, but ReadFloats has already refused it.
    for (float channel : f) {
        if (channel < 0.0f || channel > 1.0f) {
            return Fail(key, "has a channel outside 0..1");
        }
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool ArchiveFieldReader::ObjectRef(std::string_view key, int& out, bool required) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    // An explicit null becomes -1, which ArchiveBuildContext::Object turns into a null pointer.
    if (value->IsNull()) {
        out = -1;
        return true;
    }
    if (!value->IsInteger()) {
        return Fail(key, "is not an object index");
    }
    // Beyond int64, named as the largest.
    std::int64_t n = std::numeric_limits<std::int64_t>::max();
    value->Int64(n);
    // With an objectCount of 5, indices 0 to 4 pass. The count must be set in the context before
    // references are read.
    if (n < 0 || n >= _context.objectCount) {
        return Fail(key, "names object " + std::to_string(n) + " of " + std::to_string(_context.objectCount));
    }
    out = static_cast<int>(n);
    return true;
}

bool ArchiveFieldReader::ObjectRefList(std::string_view key, std::vector<int>& out, bool required) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    // The size is capped before reserve, so an oversized list is refused before memory is set
    // aside for it.
    if (!value->IsArray() || value->size() > archive_limits::MaxObjects) {
        return Fail(key, "is not a list of object indices");
    }
    std::vector<int> list;
    list.reserve(value->size());
    for (const JsonValue item : *value) {
        // Unlike ObjectRef, a null entry is refused here. Order and duplicates are kept.
        if (!item.IsInteger()) {
            return Fail(key, "holds something that is not an object index");
        }
        std::int64_t n = std::numeric_limits<std::int64_t>::max();
        item.Int64(n);
        if (n < 0 || n >= _context.objectCount) {
            return Fail(key,
                        "names object " + std::to_string(n) + " of " + std::to_string(_context.objectCount));
        }
        list.push_back(static_cast<int>(n));
    }
    // Assigned only once each entry has passed, so a refused list leaves out unchanged.
    out = std::move(list);
    return true;
}

bool ArchiveFieldReader::ReadComponentRef(JsonValue value, std::string_view key, ArchiveComponentRef& out,
                                          std::string_view kind) {
    // Null resets the reference to its default, for which IsNull() is true.
    if (value.IsNull()) {
        out = {};
        return true;
    }
    auto element = value.begin();
    if (!value.IsArray() || value.size() != 2 || !(*element).IsInteger() || !(*++element).IsInteger()) {
        return Fail(key, "is not an [object, component] pair");
    }
    std::int64_t object = std::numeric_limits<std::int64_t>::max();
    std::int64_t component = object;
    (*value.begin()).Int64(object);
    (*element).Int64(component);
    // The object index must be checked before KindsOf uses it. For [2, 0] this accepts object 2 if
    // there are at least three objects, and the next check then needs that object to have a
    // component.
    if (object < 0 || object >= _context.objectCount) {
        return Fail(key,
                    "names object " + std::to_string(object) + " of " + std::to_string(_context.objectCount));
    }
    const std::span<const std::string> kinds = _context.KindsOf(static_cast<std::size_t>(object));
    if (component < 0 || component >= static_cast<std::int64_t>(kinds.size())) {
        return Fail(key, "names a component the object does not have");
    }
    // An empty kind accepts a component of any kind; otherwise the names must match exactly.
    if (!kind.empty() && kinds[static_cast<std::size_t>(component)] != kind) {
        return Fail(key, "names a component that is not a " + std::string(kind));
    }
    out.object = static_cast<int>(object);
    out.component = static_cast<int>(component);
    return true;
}

bool ArchiveFieldReader::ComponentRef(std::string_view key, ArchiveComponentRef& out, std::string_view kind,
                                      bool required) {
    const auto value = Take(key, required);
    return value ? ReadComponentRef(*value, key, out, kind) : ok();
}

bool ArchiveFieldReader::ComponentRefList(std::string_view key, std::vector<ArchiveComponentRef>& out,
                                          std::string_view kind, bool required) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->IsArray() || value->size() > archive_limits::MaxObjects) {
        return Fail(key, "is not a list of components");
    }
    std::vector<ArchiveComponentRef> list;
    list.reserve(value->size());
    for (const JsonValue item : *value) {
        ArchiveComponentRef ref;
        // A null item is accepted and stays in the list as a null reference, so positions match
        // the JSON array.
        if (!ReadComponentRef(item, key, ref, kind)) {
            return false;
        }
        list.push_back(ref);
    }
    out = std::move(list);
    return true;
}

bool ArchiveFieldReader::MeshRef(std::string_view key, int& out, bool required) {
    return BlobRef(key, out, required, _context.meshCount, "is not the index of a mesh of the archive");
}

bool ArchiveFieldReader::TextureRef(std::string_view key, int& out, bool required) {
    return BlobRef(key, out, required, _context.textureCount, "is not the index of a texture of the archive");
}

// Shared by meshes and textures, which differ only in the count and the message. Null gives -1,
// which callers must test before passing the index to ArchiveBuildContext::Mesh or Texture, since
// those do not check it.
bool ArchiveFieldReader::BlobRef(std::string_view key, int& out, bool required, std::int64_t count,
                                 std::string_view failure) {
    const auto value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (value->IsNull()) {
        out = -1;
        return true;
    }
    std::int64_t n = -1;
    // The conditions run in order: n is compared only after Int64 has reported success, so a
    // number too large for int64 is refused as well.
    if (!value->IsInteger() || !value->Int64(n) || n < 0 || n >= count) {
        return Fail(key, failure);
    }
    out = static_cast<int>(n);
    return true;
}

bool ArchiveFieldReader::Finish() {
    if (_context.failed() || !_object.IsObject()) {
        return false;
    }
    // The stored members are distinct and belong to this object, so equal counts mean that all
    // were read and the search below can be skipped.
    if (_read.size() == _object.size()) {
        return true;
    }
    _object.ForEachMember([this](const JsonValue::Member& member) {
        // The failed() test limits the report to the first unknown field.
        if (!_context.failed() &&
            std::find(_read.begin(), _read.end(), member.key.Identity()) == _read.end()) {
            Fail(member.key.String(), "is not a known field");
        }
    });
    return !_context.failed();
}

} // namespace engine
