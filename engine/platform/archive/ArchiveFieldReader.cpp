#include "engine/platform/archive/ArchiveFieldReader.h"

#include "engine/platform/archive/ArchiveLimits.h"

#include <algorithm>
#include <cmath>

namespace engine {

ArchiveFieldReader::ArchiveFieldReader(const nlohmann::json& object, ArchiveReadContext& context,
                                       std::string where)
    : _object(object), _context(context), _where(std::move(where)) {
    if (!_object.is_object()) {
        _context.Fail(_where + ": not a JSON object");
    }
}

bool ArchiveFieldReader::Fail(std::string_view key, std::string_view what) {
    return _context.Fail(_where + ": \"" + std::string(key) + "\" " + std::string(what));
}

const nlohmann::json* ArchiveFieldReader::Take(std::string_view key, bool required) {
    if (_context.failed() || !_object.is_object()) {
        return nullptr;
    }
    const auto found = _object.find(key);
    if (found == _object.end()) {
        if (required) {
            Fail(key, "is missing");
        }
        return nullptr;
    }
    const std::string* taken = &found.key();
    if (std::find(_read.begin(), _read.end(), taken) == _read.end()) {
        _read.push_back(taken);
    }
    return &*found;
}

const nlohmann::json* ArchiveFieldReader::Raw(std::string_view key, bool required) {
    return Take(key, required);
}

bool ArchiveFieldReader::Bool(std::string_view key, bool& out, bool required) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->is_boolean()) {
        return Fail(key, "is not a boolean");
    }
    out = value->get<bool>();
    return true;
}

bool ArchiveFieldReader::Int(std::string_view key, int& out, int min, int max, bool required) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->is_number_integer()) {
        return Fail(key, "is not an integer");
    }
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(max)) {
            return Fail(key, "is out of range");
        }
        out = static_cast<int>(n);
    } else {
        const auto n = value->get<std::int64_t>();
        if (n < min || n > max) {
            return Fail(key, "is out of range");
        }
        out = static_cast<int>(n);
    }
    if (out < min) {
        return Fail(key, "is out of range");
    }
    return true;
}

bool ArchiveFieldReader::ReadFloats(std::string_view key, const nlohmann::json& value, float* out,
                                    std::size_t count) {
    if (count == 1) {
        if (!value.is_number()) {
            return Fail(key, "is not a number");
        }
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) {
            return Fail(key, "is not a finite number");
        }
        out[0] = static_cast<float>(d);
        return true;
    }
    if (!value.is_array() || value.size() != count) {
        return Fail(key, "is not an array of " + std::to_string(count) + " numbers");
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!ReadFloats(key, value[i], out + i, 1)) {
            return false;
        }
    }
    return true;
}

bool ArchiveFieldReader::Float(std::string_view key, float& out, bool required) {
    const auto* value = Take(key, required);
    return value ? ReadFloats(key, *value, &out, 1) : ok();
}

bool ArchiveFieldReader::String(std::string_view key, std::string& out, std::size_t maxLength,
                                bool required) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->is_string()) {
        return Fail(key, "is not a string");
    }
    const auto& text = value->get_ref<const std::string&>();
    if (text.size() > maxLength) {
        return Fail(key, "is too long");
    }
    out = text;
    return true;
}

bool ArchiveFieldReader::Vec2(std::string_view key, Vector2& out, bool required) {
    const auto* value = Take(key, required);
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
    const auto* value = Take(key, required);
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
    const auto* value = Take(key, required);
    float f[4];
    if (!value) {
        return ok();
    }
    if (!ReadFloats(key, *value, f, 4)) {
        return false;
    }
    const float length2 = f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3];
    if (std::fabs(length2 - 1.0f) > 1e-3f) {
        return Fail(key, "is not a unit quaternion");
    }
    out = Quaternion(f[0], f[1], f[2], f[3]);
    return true;
}

bool ArchiveFieldReader::Colour(std::string_view key, Color& out, bool required) {
    const auto* value = Take(key, required);
    float f[4];
    if (!value) {
        return ok();
    }
    if (!ReadFloats(key, *value, f, 4)) {
        return false;
    }
    for (float channel : f) {
        if (channel < 0.0f || channel > 1.0f) {
            return Fail(key, "has a channel outside 0..1");
        }
    }
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
}

bool ArchiveFieldReader::ObjectRef(std::string_view key, int& out, bool required) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (value->is_null()) {
        out = -1;
        return true;
    }
    if (!value->is_number_integer()) {
        return Fail(key, "is not an object index");
    }
    const auto n = value->get<std::int64_t>();
    if (n < 0 || n >= _context.objectCount) {
        return Fail(key, "names object " + std::to_string(n) + " of " + std::to_string(_context.objectCount));
    }
    out = static_cast<int>(n);
    return true;
}

bool ArchiveFieldReader::ObjectRefList(std::string_view key, std::vector<int>& out, bool required) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->is_array() || value->size() > archive_limits::MaxObjects) {
        return Fail(key, "is not a list of object indices");
    }
    std::vector<int> list;
    list.reserve(value->size());
    for (const auto& item : *value) {
        if (!item.is_number_integer()) {
            return Fail(key, "holds something that is not an object index");
        }
        const auto n = item.get<std::int64_t>();
        if (n < 0 || n >= _context.objectCount) {
            return Fail(key,
                        "names object " + std::to_string(n) + " of " + std::to_string(_context.objectCount));
        }
        list.push_back(static_cast<int>(n));
    }
    out = std::move(list);
    return true;
}

bool ArchiveFieldReader::ReadComponentRef(const nlohmann::json& value, std::string_view key,
                                          ArchiveComponentRef& out, std::string_view kind) {
    if (value.is_null()) {
        out = {};
        return true;
    }
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        return Fail(key, "is not an [object, component] pair");
    }
    const auto object = value[0].get<std::int64_t>();
    const auto component = value[1].get<std::int64_t>();
    if (object < 0 || object >= _context.objectCount) {
        return Fail(key,
                    "names object " + std::to_string(object) + " of " + std::to_string(_context.objectCount));
    }
    const auto& kinds = _context.componentKinds[static_cast<std::size_t>(object)];
    if (component < 0 || component >= static_cast<std::int64_t>(kinds.size())) {
        return Fail(key, "names a component the object does not have");
    }
    if (!kind.empty() && kinds[static_cast<std::size_t>(component)] != kind) {
        return Fail(key, "names a component that is not a " + std::string(kind));
    }
    out.object = static_cast<int>(object);
    out.component = static_cast<int>(component);
    return true;
}

bool ArchiveFieldReader::ComponentRef(std::string_view key, ArchiveComponentRef& out, std::string_view kind,
                                      bool required) {
    const auto* value = Take(key, required);
    return value ? ReadComponentRef(*value, key, out, kind) : ok();
}

bool ArchiveFieldReader::ComponentRefList(std::string_view key, std::vector<ArchiveComponentRef>& out,
                                          std::string_view kind, bool required) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (!value->is_array() || value->size() > archive_limits::MaxObjects) {
        return Fail(key, "is not a list of components");
    }
    std::vector<ArchiveComponentRef> list;
    list.reserve(value->size());
    for (const auto& item : *value) {
        ArchiveComponentRef ref;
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

bool ArchiveFieldReader::BlobRef(std::string_view key, int& out, bool required, std::int64_t count,
                                 std::string_view failure) {
    const auto* value = Take(key, required);
    if (!value) {
        return ok();
    }
    if (value->is_null()) {
        out = -1;
        return true;
    }
    if (!value->is_number_integer() || value->get<std::int64_t>() < 0 ||
        value->get<std::int64_t>() >= count) {
        return Fail(key, failure);
    }
    out = value->get<int>();
    return true;
}

bool ArchiveFieldReader::Finish() {
    if (_context.failed() || !_object.is_object()) {
        return false;
    }
    if (_read.size() == _object.size()) {
        return true;
    }
    for (auto it = _object.begin(); it != _object.end(); ++it) {
        if (std::find(_read.begin(), _read.end(), &it.key()) == _read.end()) {
            return Fail(it.key(), "is not a known field");
        }
    }
    return true;
}

} // namespace engine
