/*
 * Turns the bytes of a zip into a checked, read-only archive and later builds live object trees
 * from it. Load unpacks the zip, lets a registered preparer start on images while entries are
 * still arriving, and hands everything to a parser that lives for that one call. The parser's
 * passes share one context, which holds the counts and component kinds that references are checked
 * against and the first error. Build then replays the stored records in phases: objects,
 * components, links, finishing calls, inactive flags. The phases depend on their order, because
 * each one relies on what the earlier ones left in the build context.
 */
#include "engine/platform/archive/ContentArchive.h"

#include "engine/base/Log.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ArchiveLimits.h"
#include "engine/platform/archive/JsonDocument.h"
#include "engine/platform/archive/ZipReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <span>

namespace engine {

namespace {

// Puts the number together byte by byte, lowest first, so neither the host's byte order nor the
// alignment of p matters: 01 02 00 00 gives 1 + 2 * 256 = 513. The caller must know that four
// bytes are there.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The same with the highest byte first, the order PNG uses: 00 00 01 00 gives 256.
std::uint32_t ReadU32BigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Signature, then the IHDR chunk: length 13, type, width, height (big-endian).
bool PngHeader(std::span<const std::uint8_t> blob, std::uint32_t& width, std::uint32_t& height) {
    // 33 bytes are the signature (8), the chunk's length (4) and type (4), its 13 data bytes and
    // its checksum (4). The size is tested first, so the reads behind it stay inside the blob.
    if (blob.size() < 33 || std::memcmp(blob.data(), PngSignature, 8) != 0 ||
        ReadU32BigEndian(blob.data() + 8) != 13 || std::memcmp(blob.data() + 12, "IHDR", 4) != 0) {
        return false;
    }
    // The chunk's data starts at 8 + 4 + 4 = 16, with the height four bytes after the width. Both
    // outputs keep their old values when the header is refused.
    width = ReadU32BigEndian(blob.data() + 16);
    height = ReadU32BigEndian(blob.data() + 20);
    return true;
}

} // namespace

// Reads a manifest in passes: structure and kinds first (so references can be checked against the
// whole tree), then blobs, then every component's fields. Only a complete success is returned.
class ContentArchiveParser {
public:
    using PreparedTextures = std::map<std::string, std::shared_ptr<ArchivePrepared>>;

    // The entries are held by reference and must outlive the parser. Each entry starts out unused.
    ContentArchiveParser(const ZipEntries& entries, PreparedTextures prepared)
        : _entries(entries), _used(entries.size(), false), _prepared(std::move(prepared)) {}

    // Fills a mutable archive and gives it out as const; after a failure the half-filled one is
    // dropped here. The context and the field list only grow, so a parser serves a single call.
    // The fixed text covers a refusal that recorded no message.
    Result<std::shared_ptr<const ContentArchive>> Parse() {
        auto archive = std::make_shared<ContentArchive>();
        if (ParseInto(*archive)) {
            return std::shared_ptr<const ContentArchive>(std::move(archive));
        }
        return Result<std::shared_ptr<const ContentArchive>>::Failure(
            _context.failed() ? _context.error() : "the archive is not understood");
    }

    // Images within the size limit begin (decoding, say) as soon as the zip has read them, while the
    // rest of the zip and the manifest are read; blobs that turn out not to be textures, or an archive
    // that is refused, merely waste that work.
    static void PrepareTexture(const ArchiveTexturePreparer& preparer, const std::string& name,
                               std::span<const std::uint8_t> bytes, PreparedTextures& prepared) {
        // The limit is compared while the sizes are still unsigned, so a width such as 0xFFFFFFFF
        // is turned away before the casts to int below could make it negative.
        const auto limit = static_cast<std::uint32_t>(archive_limits::MaxTextureSide);
        std::uint32_t width = 0, height = 0;
        if (PngHeader(bytes, width, height) && width >= 1 && height >= 1 && width <= limit &&
            height <= limit) {
            // A preparer may return nothing, and then no work is stored. The key is the entry's
            // name, which ReadTextures later looks up as the blob name.
            if (auto work = preparer(bytes, static_cast<int>(width), static_cast<int>(height))) {
                prepared.emplace(name, std::move(work));
            }
        }
    }

private:
    // Runs the passes in the order their checks need. Each step that returns false has already put
    // its message in the context, so callers just pass the false on.
    bool ParseInto(ContentArchive& archive) {
        const std::size_t manifestEntry = _entries.Find(ContentArchive::ManifestName);
        if (manifestEntry == ZipEntries::NotFound) {
            return _context.Fail("there is no manifest.json");
        }
        // Without this mark the scan for unused entries at the end would refuse the manifest
        // itself.
        _used[manifestEntry] = true;
        const std::span<const std::uint8_t> text = _entries.Bytes(manifestEntry);
        if (text.size() > archive_limits::MaxManifestBytes) {
            return _context.Fail("manifest.json is too large");
        }
        // The document has to stay alive until this function returns: values taken from it here,
        // and those kept in _componentFields, are still read in ReadComponentFields.
        const Result<JsonDocument> manifest =
            JsonDocument::Parse(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                                archive_limits::MaxJsonDepth);
        if (!manifest) {
            return _context.Fail("manifest.json " + manifest.error());
        }

        // The results of the single reads are ignored on purpose. The context keeps the first
        // error and Finish() reports it, so the variables are used only after Finish() has
        // succeeded.
        ArchiveFieldReader top(manifest->root(), _context, {"manifest"});
        std::string format;
        int version = 0;
        top.String("format", format);
        top.Int("version", version, 0, 1 << 30);
        const std::optional<JsonValue> objects = top.Raw("objects");
        const std::optional<JsonValue> meshes = top.Raw("meshes", false);
        const std::optional<JsonValue> textures = top.Raw("textures", false);
        if (!top.Finish()) {
            return false;
        }
        if (format != ContentArchive::FormatName) {
            return _context.Fail("manifest: \"format\" is not \"content-archive\"");
        }
        if (version != ContentArchive::FormatVersion) {
            return _context.Fail("manifest: version " + std::to_string(version) + " is not supported");
        }
        // `objects` needs no test before it is dereferenced, since a missing required key has
        // already failed Finish(). Without meshes or textures their pass is skipped and the count
        // below stays 0.
        if (!ReadObjects(*objects, archive) || (meshes && !ReadMeshes(*meshes, archive)) ||
            (textures && !ReadTextures(*textures, archive))) {
            return false;
        }
        // Set after the blobs are read and before any component's fields, whose mesh and texture
        // references are checked against these counts: with 3 meshes, the indices 0 to 2 are in
        // range.
        _context.meshCount = static_cast<int>(archive._meshes.size());
        _context.textureCount = static_cast<int>(archive._textures.size());
        if (!ReadComponentFields(archive)) {
            return false;
        }
        // Must come last, when the meshes and textures have marked their blobs. ByName turns a
        // rank into an entry index, and _used goes by entry index.
        for (std::size_t rank = 0; rank < _entries.size(); ++rank) {
            if (const std::size_t entry = _entries.ByName(rank); !_used[entry]) {
                return _context.Fail("entry \"" + _entries.Name(entry) + "\" is not part of the manifest");
            }
        }
        return true;
    }

    // Fills one record per object and notes the kinds of all components. The components' fields
    // are only collected, because they may refer to objects and components further down the list.
    bool ReadObjects(JsonValue objects, ContentArchive& archive) {
        if (!objects.IsArray() || objects.size() == 0) {
            return _context.Fail("manifest: \"objects\" is not a non-empty list");
        }
        if (objects.size() > archive_limits::MaxObjects) {
            return _context.Fail("manifest: too many objects");
        }
        // Needed before the first ObjectRef below, which checks against it. The cap on objects
        // keeps the cast to int in range.
        _context.objectCount = static_cast<int>(objects.size());
        archive._objects.resize(objects.size());
        _context.firstComponent.reserve(objects.size() + 1);
        std::size_t i = 0;
        for (const JsonValue object : objects) {
            auto& record = archive._objects[i];
            // The start of this object's kinds, pushed before its headers add any. Objects with 2,
            // 0 and 1 components give 0, 2, 2 and, with the closing value after the loop, 3.
            _context.firstComponent.push_back(_context.componentKinds.size());
            ArchiveFieldReader reader(object, _context, {"object", i});
            reader.String("name", record.name, archive_limits::MaxNameLength);
            reader.Bool("active", record.active, false);
            reader.Int("layer", record.layer, 0, 31, false);
            // Only object 0 may leave the key out; for the others an absent parent fails the read.
            reader.ObjectRef("parent", record.parent, i != 0);
            std::string transform;
            reader.String("transform", transform, 128, false);
            const std::optional<JsonValue> components = reader.Raw("components", false);
            if (!reader.Finish()) {
                return false;
            }
            // An absent kind or plain "Transform" assigns no maker, and Build then uses
            // GameObject::Create. Any other name must be registered.
            if (!transform.empty() && transform != "Transform" &&
                !(record.make = ArchiveComponentRegistry::FindTransformKind(transform))) {
                return _context.Fail("object " + std::to_string(i) + ": unknown transform kind \"" +
                                     transform + "\"");
            }
            // ObjectRef checks only the range, so a root that names an existing object, even
            // itself, gets this far and is refused here.
            if (i == 0 && record.parent != -1) {
                return _context.Fail("object 0 is the root and has no parent");
            }
            // Parents come first, so the tree has no cycles and builds in one pass.
            if (i != 0 && (record.parent < 0 || static_cast<std::size_t>(record.parent) >= i)) {
                // For object 5 the parents 0 to 4 pass, while null (-1), 5 and anything later end
                // here. The negative case is tested first, so the cast sees only values from 0 up.
                return _context.Fail("object " + std::to_string(i) +
                                     ": the parent must be an earlier object");
            }
            if (components && !ReadComponentHeaders(*components, i, record)) {
                return false;
            }
            ++i;
        }
        // One closing offset, because KindsOf finds the end of object o at firstComponent[o + 1];
        // without it the last object would read past the list.
        _context.firstComponent.push_back(_context.componentKinds.size());
        return true;
    }

    // Resolves each kind to its registered definition and sets the raw fields aside. An unknown
    // kind refuses the whole archive.
    bool ReadComponentHeaders(JsonValue components, std::size_t objectIndex,
                              ContentArchive::ObjectRecord& record) {
        const ArchivePlace where{"object", objectIndex};
        if (!components.IsArray() || components.size() > archive_limits::MaxComponentsPerObject) {
            return _context.Fail(where.Text() + ": \"components\" is not a list of at most " +
                                 std::to_string(archive_limits::MaxComponentsPerObject));
        }
        int transforms = 0;
        std::size_t c = 0;
        record.components.reserve(components.size());
        for (const JsonValue header : components) {
            ContentArchive::ComponentRecord component;
            ArchiveFieldReader reader(header, _context, {"object", objectIndex, "component", c++});
            reader.String("kind", component.kind, 128);
            const std::optional<JsonValue> fields = reader.Raw("fields", false);
            if (!reader.Finish()) {
                return false;
            }
            component.definition = ArchiveComponentRegistry::Find(component.kind);
            if (!component.definition) {
                return _context.Fail(where.Text() + ": unknown component kind \"" + component.kind + "\"");
            }
            // The counter moves only for this kind, so the second Transform of one object is the
            // first to fail.
            if (component.kind == "Transform" && ++transforms > 1) {
                return _context.Fail(where.Text() + ": more than one Transform");
            }
            // These lists grow in step, also when "fields" is absent and an empty optional is
            // pushed. ReadComponentFields relies on that to find a component's fields by its
            // offset. The kind is copied before the record is moved away.
            _context.componentKinds.push_back(component.kind);
            _componentFields.push_back(fields);
            record.components.push_back(std::move(component));
        }
        return true;
    }

    // Finds a blob by name and marks it used. An empty result means that the error is already
    // recorded. The span views the entry's bytes without copying them.
    std::optional<std::span<const std::uint8_t>> TakeBlob(const std::string& name,
                                                          const ArchivePlace& where) {
        const std::size_t found = _entries.Find(name);
        // The manifest is an entry too, but may not serve as its own blob.
        if (found == ZipEntries::NotFound || name == ContentArchive::ManifestName) {
            _context.Fail(where.Text() + ": blob \"" + name + "\" is not in the archive");
            return std::nullopt;
        }
        // Setting the mark twice changes nothing, so several meshes or textures may name the same
        // blob; each makes its own copy of the data.
        _used[found] = true;
        return _entries.Bytes(found);
    }

    // The meshes' storage sized once: grown mesh by mesh it held up to twice what it needs while the
    // tree was built. The counts only size it here; each mesh's are checked as it is read, and a total
    // no archive's blobs could hold reserves nothing.
    static void ReserveMeshStorage(JsonValue meshes, ContentArchive& archive) {
        std::size_t vertices = 0, uvs = 0, indices = 0;
        for (const JsonValue entry : meshes) {
            // Lenient where ReadMeshes is strict: a missing key, a wrong type, a value of 0 or
            // less or one over the limit counts as 0 and records no error, so that the later read
            // can report it with its place.
            const auto count = [&entry](std::string_view key, std::size_t limit) -> std::size_t {
                std::int64_t value = 0;
                const std::optional<JsonMember> member = entry.IsObject() ? entry.Find(key) : std::nullopt;
                return member && member->value.Int64(value) && value > 0 &&
                               static_cast<std::uint64_t>(value) <= limit
                           ? static_cast<std::size_t>(value)
                           : 0;
            };
            const std::size_t meshVertices = count("vertexCount", archive_limits::MaxVerticesPerMesh);
            vertices += meshVertices;
            indices += count("indexCount", archive_limits::MaxIndicesPerMesh);
            const std::optional<JsonMember> uv = entry.IsObject() ? entry.Find("uv") : std::nullopt;
            uvs += uv && uv->value.IsBool() && uv->value.Bool() ? meshVertices : 0;
        }
        // With 12-byte and 8-byte vectors and 4-byte ints, 1,000 vertices with coordinates and
        // 3,000 indices come to 12,000 + 8,000 + 12,000 = 32,000 bytes. Above the cap the vectors
        // simply grow as the meshes are read.
        if (vertices * sizeof(Vector3) + uvs * sizeof(Vector2) + indices * sizeof(int) <=
            archive_limits::MaxTotalBytes) {
            archive._meshVertices.reserve(vertices);
            archive._meshUvs.reserve(uvs);
            archive._meshTriangles.reserve(indices);
        }
    }

    // Appends every mesh to three arrays shared by the whole archive and cuts them into views at
    // the end. Each blob holds all positions, then the texture coordinates if there are any, then
    // the indices.
    bool ReadMeshes(JsonValue meshes, ContentArchive& archive) {
        if (!meshes.IsArray() || meshes.size() > archive_limits::MaxEntries) {
            return _context.Fail("manifest: \"meshes\" is not a list");
        }
        // Offsets rather than pointers, since a resize for a later mesh may move the storage.
        struct MeshPlace {
            std::size_t vertexAt, vertexCount, uvAt, uvCount, indexAt, indexCount;
        };
        std::vector<MeshPlace> places;
        places.reserve(meshes.size());
        archive._meshes.reserve(meshes.size());
        ReserveMeshStorage(meshes, archive);
        std::size_t i = 0;
        for (const JsonValue entry : meshes) {
            const ArchivePlace where{"mesh", i++};
            ArchiveFieldReader reader(entry, _context, where);
            std::string blobName;
            int vertexCount = 0;
            int indexCount = 0;
            bool hasUv = false;
            reader.String("blob", blobName, archive_limits::MaxNameLength);
            reader.Int("vertexCount", vertexCount, 0, static_cast<int>(archive_limits::MaxVerticesPerMesh));
            reader.Int("indexCount", indexCount, 0, static_cast<int>(archive_limits::MaxIndicesPerMesh));
            reader.Bool("uv", hasUv, false);
            if (!reader.Finish()) {
                return false;
            }
            // Three indices make a triangle, so a remainder would leave one incomplete.
            if (indexCount % 3 != 0) {
                return _context.Fail(where.Text() + ": the index count is not a multiple of 3");
            }
            const auto blob = TakeBlob(blobName, where);
            if (!blob) {
                return false;
            }
            const auto vertices = static_cast<std::size_t>(vertexCount);
            const auto indices = static_cast<std::size_t>(indexCount);
            // For 4 vertices with coordinates and 6 indices this is 48 + 32 + 24 = 104 bytes. The
            // exact match is what allows the loops below to advance p without testing for the end.
            // The caps on the counts keep the sum at 32 MiB or less.
            const std::size_t expected = vertices * 12 + (hasUv ? vertices * 8 : 0) + indices * 4;
            if (blob->size() != expected) {
                return _context.Fail(where.Text() + ": the blob has " + std::to_string(blob->size()) +
                                     " bytes, the counts need " + std::to_string(expected));
            }
            const std::uint8_t* p = blob->data();
            // Takes the next four bytes as a float, so 00 00 80 3F becomes 1.0, and returns false
            // for infinity and NaN. It moves the shared pointer, so the calls must follow the
            // order of the blob.
            auto nextFloat = [&p](float& out) {
                out = std::bit_cast<float>(ReadU32(p));
                p += 4;
                return std::isfinite(out);
            };
            // Taken before the arrays are resized, while their sizes are still the offsets at
            // which this mesh begins.
            MeshPlace place{archive._meshVertices.size(),  vertices,
                            archive._meshUvs.size(),       hasUv ? vertices : 0,
                            archive._meshTriangles.size(), indices};
            archive._meshVertices.resize(place.vertexAt + vertices);
            for (std::size_t v = 0; v < vertices; ++v) {
                Vector3& vertex = archive._meshVertices[place.vertexAt + v];
                if (!nextFloat(vertex.x) || !nextFloat(vertex.y) || !nextFloat(vertex.z)) {
                    return _context.Fail(where.Text() + ": a vertex is not finite");
                }
            }
            archive._meshUvs.resize(place.uvAt + place.uvCount);
            for (std::size_t v = 0; v < place.uvCount; ++v) {
                Vector2& uv = archive._meshUvs[place.uvAt + v];
                if (!nextFloat(uv.x) || !nextFloat(uv.y)) {
                    return _context.Fail(where.Text() + ": a texture coordinate is not finite");
                }
            }
            archive._meshTriangles.resize(place.indexAt + indices);
            for (std::size_t t = 0; t < indices; ++t) {
                const std::uint32_t value = ReadU32(p);
                p += 4;
                // Indices count from the mesh's own first vertex, not from the start of the shared
                // array: with 4 vertices, 0 to 3 pass. A mesh without vertices can therefore have
                // no indices. What passes is small enough for the cast to int.
                if (value >= vertices) {
                    return _context.Fail(where.Text() + ": index " + std::to_string(value) +
                                         " is past the last vertex");
                }
                archive._meshTriangles[place.indexAt + t] = static_cast<int>(value);
            }
            places.push_back(place);
        }
        // The storage has its final size: the views are made now.
        for (const MeshPlace& place : places) {
            // The views point into the archive's own vectors, which must not grow from here on.
            archive._meshes.push_back(
                {std::span<const Vector3>(archive._meshVertices).subspan(place.vertexAt, place.vertexCount),
                 std::span<const Vector2>(archive._meshUvs).subspan(place.uvAt, place.uvCount),
                 std::span<const int>(archive._meshTriangles).subspan(place.indexAt, place.indexCount)});
        }
        return true;
    }

    // Checks each image's header against the manifest and keeps its PNG bytes; the pixels are not
    // decoded here.
    bool ReadTextures(JsonValue textures, ContentArchive& archive) {
        if (!textures.IsArray() || textures.size() > archive_limits::MaxEntries) {
            return _context.Fail("manifest: \"textures\" is not a list");
        }
        std::size_t i = 0;
        for (const JsonValue entry : textures) {
            const ArchivePlace where{"texture", i++};
            ArchiveFieldReader reader(entry, _context, where);
            std::string blobName;
            ArchiveTexture texture;
            reader.String("blob", blobName, archive_limits::MaxNameLength);
            reader.Int("width", texture.width, 1, archive_limits::MaxTextureSide);
            reader.Int("height", texture.height, 1, archive_limits::MaxTextureSide);
            if (!reader.Finish()) {
                return false;
            }
            const auto blob = TakeBlob(blobName, where);
            if (!blob) {
                return false;
            }
            std::uint32_t width = 0, height = 0;
            if (!PngHeader(*blob, width, height)) {
                return _context.Fail(where.Text() + ": the blob is not a PNG image");
            }
            // The declared sizes are between 1 and the side limit by now, so the casts lose
            // nothing, and an equal PNG size is within the limit as well.
            if (width != static_cast<std::uint32_t>(texture.width) ||
                height != static_cast<std::uint32_t>(texture.height)) {
                return _context.Fail(where.Text() + ": the PNG's size is not the declared size");
            }
            // A copy, because the unpacked entries are local to Load and are gone when it returns.
            texture.png.assign(blob->begin(), blob->end());
            // Work begun while the zip was being read is picked up by blob name; textures that
            // name the same blob share it. Without a match the texture has just its PNG bytes.
            if (const auto prepared = _prepared.find(blobName); prepared != _prepared.end()) {
                texture.prepared = prepared->second;
            }
            archive._textures.push_back(std::move(texture));
        }
        return true;
    }

    // Lets each component's definition turn its raw fields into data. It runs once all kinds and
    // counts are known, so a reference may point forward as well as back.
    bool ReadComponentFields(ContentArchive& archive) {
        // Stands in for absent fields, so that a definition always gets an object to read and a
        // missing required key fails in the usual way. Being static, the document outlives the
        // readers that use its root.
        static const JsonDocument NoFields = std::move(JsonDocument::Parse("{}", 1).value());
        for (std::size_t o = 0; o < archive._objects.size(); ++o) {
            auto& components = archive._objects[o].components;
            for (std::size_t c = 0; c < components.size(); ++c) {
                // With firstComponent[2] at 5, component 1 of object 2 has its fields in slot 6.
                const std::optional<JsonValue>& fields = _componentFields[_context.firstComponent[o] + c];
                ArchiveFieldReader reader(fields ? *fields : NoFields.root(), _context,
                                          {"object", o, components[c].kind});
                // The read function belongs to the registered kind and may throw. Catching here
                // adds the object and kind to the message; something that is not a std::exception
                // goes on to Load.
                try {
                    components[c].data = components[c].definition->read(reader);
                } catch (const std::exception& e) {
                    return _context.Fail("object " + std::to_string(o) + " " + components[c].kind +
                                         ": reader failed: " + e.what());
                }
                // If the reader recorded an error, that one is kept, since the context ignores
                // later messages. This text shows only when no data came back and nothing was
                // recorded.
                if (!components[c].data || _context.failed()) {
                    return _context.Fail("object " + std::to_string(o) + ": the fields of " +
                                         components[c].kind + " are refused");
                }
            }
        }
        return true;
    }

    const ZipEntries& _entries;
    ArchiveReadContext _context;
    // One flag per zip entry, indexed like the entries and not by name rank.
    std::vector<bool> _used;
    PreparedTextures _prepared;
    // Each component's fields, object by object, as ArchiveReadContext::componentKinds.
    std::vector<std::optional<JsonValue>> _componentFields;
};

// Reports every failure as a Result: a refused zip, a refused manifest, or an exception from
// anything called inside.
Result<std::shared_ptr<const ContentArchive>> ContentArchive::Load(std::span<const std::uint8_t> bytes) {
    using Loaded = Result<std::shared_ptr<const ContentArchive>>;
    try {
        ContentArchiveParser::PreparedTextures prepared;
        ZipReader::EntryObserver observe;
        // Without a registered preparer the observer stays empty and no image is begun early.
        if (ArchiveTexturePreparer preparer = ArchiveComponentRegistry::TexturePreparer()) {
            // The observer fills `prepared` by reference while the zip is read, so the map must be
            // declared outside it and may be moved into the parser only after Read has returned.
            observe = [preparer = std::move(preparer), &prepared](const std::string& name,
                                                                  std::span<const std::uint8_t> bytes) {
                ContentArchiveParser::PrepareTexture(preparer, name, bytes, prepared);
            };
        }
        Result<ZipEntries> entries = ZipReader::Read(bytes, observe);
        if (!entries) {
            return Loaded::Failure(entries.error());
        }
        // Declared after `entries`, to which it keeps a reference, and so destroyed before it.
        ContentArchiveParser parser(entries.value(), std::move(prepared));
        return parser.Parse();
    } catch (const std::exception& e) {
        return Loaded::Failure(std::string("the archive cannot be read: ") + e.what());
    } catch (...) {
        // Catches what is thrown without being a std::exception, for example by a component's read
        // function.
        return Loaded::Failure("the archive cannot be read");
    }
}

// Makes a new tree under `parent` and returns its root, or null after logging the reason. The
// archive is not changed, so it can be built any number of times.
GameObject* ContentArchive::Build(Transform* parent) const {
    ArchiveBuildContext context(_meshes, _textures);
    context.objects.resize(_objects.size(), nullptr);
    context.components.resize(_objects.size());
    GameObject* root = nullptr;
    // Later objects are made below the root, so the root is the one object to destroy. It is still
    // null if the very first object fails, and then there is nothing to remove.
    auto fail = [&root](const std::string& message) -> GameObject* {
        Log::Error("ContentArchive: " + message);
        if (root) {
            Object::DestroyImmediate(root);
        }
        return nullptr;
    };
    try {
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            const auto& record = _objects[i];
            // ReadObjects made sure that a parent has a smaller index, so its object already
            // exists. Object 0 has the parent -1 and must take the other branch, as the cast would
            // turn -1 into a huge index.
            Transform* under =
                i == 0 ? parent : context.objects[static_cast<std::size_t>(record.parent)]->GetTransform();
            GameObject* object =
                record.make ? record.make(record.name, under) : GameObject::Create(record.name, under);
            object->SetLayer(record.layer);
            context.objects[i] = object;
            // Set at once, so that a failure in any later step can remove what was built.
            if (i == 0) {
                root = object;
            }
        }
        // Begins only when all objects exist, so a component's create can find any of them in the
        // context.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            context.components[i].reserve(_objects[i].components.size());
            for (const auto& component : _objects[i].components) {
                Component* made = component.definition->create(*context.objects[i], *component.data, context);
                if (!made) {
                    return fail("component " + component.kind + " of \"" + _objects[i].name +
                                "\" was not built");
                }
                // Kept in the order of the records, so that [i][c] means the same component here,
                // in the loops below and in the archive's component references.
                context.components[i].push_back(made);
            }
        }
        // A separate pass because a link may need a component created after its own. A kind
        // without a link function is skipped.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            for (std::size_t c = 0; c < _objects[i].components.size(); ++c) {
                const auto& component = _objects[i].components[c];
                if (component.definition->link) {
                    component.definition->link(*context.components[i][c], *component.data, context);
                }
            }
        }
        // Finishing waits until every link has run, so it can count on its neighbours being
        // connected. A false result discards the whole tree.
        for (std::size_t i = 0; i < _objects.size(); ++i) {
            for (std::size_t c = 0; c < _objects[i].components.size(); ++c) {
                const auto& component = _objects[i].components[c];
                if (component.definition->finish &&
                    !component.definition->finish(*context.components[i][c], *component.data, context)) {
                    return fail("component " + component.kind + " of \"" + _objects[i].name +
                                "\" was not finished");
                }
            }
        }
        // Inactive flags last: deeper objects are made under active parents, so no hook runs early.
        for (std::size_t i = _objects.size(); i-- > 0;) {
            // Going backwards reaches children before their parents: if objects 1 and 4 are
            // inactive and 4 lies under 1, then 4 is switched off first.
            if (!_objects[i].active) {
                context.objects[i]->SetActive(false);
            }
        }
    } catch (const std::exception& e) {
        return fail(std::string("building failed: ") + e.what());
    }
    return root;
}

// Makes the archive available as a template under `name`. A null archive is logged and nothing is
// registered.
void ContentArchive::RegisterTemplate(std::string name, std::shared_ptr<const ContentArchive> archive) {
    if (!archive) {
        Log::Error("ContentArchive: no archive for template \"" + name + "\"");
        return;
    }
    // The function holds its own shared pointer, so the archive lives as long as the registration
    // does. Each call builds a separate tree and passes on Build's null when that fails.
    Templates::Register(std::move(name), [archive](Transform* parent) { return archive->Build(parent); });
}

} // namespace engine
