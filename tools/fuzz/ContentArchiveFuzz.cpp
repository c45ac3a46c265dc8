// Fuzz target: the content-archive loader on mutated archives (tools/fuzz/CMakeLists.txt). With
// -DSEED_MAIN it is instead a program that writes the seeds of corpus/content_archive/ and checks they load.
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ContentArchiveWriter.h"
#include "engine/platform/archive/ZipWriter.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Has to run before the first Load in either build, because the seed archive holds a Probe
// component and this function is what registers that kind.
void RegisterKinds() {
    engine::ArchiveComponentRegistry::RegisterEngineKinds();
    // A kind with every sort of reference, so that mutations reach the reference checks.
    engine::ArchiveComponentKind kind;
    // The values read go into locals and are dropped: what counts is that the reader calls run on
    // mutated fields. The data handed back is an empty object, and Finish decides whether that or
    // null is returned.
    kind.read = [](engine::ArchiveFieldReader& reader) -> std::shared_ptr<const engine::ArchiveFieldData> {
        auto data = std::make_shared<engine::ArchiveFieldData>();
        std::string label;
        int object = -1;
        int texture = -1;
        std::vector<engine::ArchiveComponentRef> colliders;
        engine::Color colour;
        reader.String("label", label, 64, false);
        reader.ObjectRef("target", object, false);
        reader.TextureRef("texture", texture, false);
        reader.Colour("colour", colour, false);
        reader.ComponentRefList("colliders", colliders, "MeshCollider", false);
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](engine::GameObject&, const engine::ArchiveFieldData&, engine::ArchiveBuildContext&) {
        return static_cast<engine::Component*>(nullptr);
    };
    engine::ArchiveComponentRegistry::Register("Probe", std::move(kind));
}

// The ids the writer returns link the parts, so a part is added before whatever refers to it: root
// before area, mesh before collider, and area, collider and texture before the Probe. Only the
// SEED_MAIN build calls this, hence the attribute.
[[maybe_unused]] engine::ContentArchiveWriter SeedWriter() {
    engine::ContentArchiveWriter writer;
    const int root = writer.AddObject("Picture");
    const int mesh = writer.AddMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3});
    const int area = writer.AddObject("Area", root, true, 1);
    writer.SetTransform(area, {1, 2, 3});
    const int collider = writer.AddComponent(area, "MeshCollider", {{"mesh", mesh}});
    // These bytes and the mesh above are repeated in ZipManifest. Keep the two in step, since the
    // manifest made from this writer is packed there with those copies.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0,
                                           13,   'I', 'H', 'D', 'R',  0,    0,    0,    2, 0, 0,
                                           0,    2,   8,   6,   0,    0,    0,    0,    0, 0, 0};
    const int texture = writer.AddTexture(png, 2, 2);
    writer.AddComponent(root, "Probe",
                        {{"label", "seed"},
                         {"target", area},
                         {"texture", texture},
                         {"colour", {1, 0.5, 0, 1}},
                         {"colliders", {engine::ContentArchiveWriter::ComponentRef(area, collider)}}});
    return writer;
}

// Most byte mutations of a zip only break its checksums. An input that starts with '{' is taken as
// the manifest itself and packed with the seed's blobs, so mutations reach the manifest checks.
std::vector<std::uint8_t> ZipManifest(const std::uint8_t* data, std::size_t size) {
    engine::ZipWriter writer;
    writer.Add("manifest.json", std::vector<std::uint8_t>(data, data + size));
    std::vector<std::uint8_t> mesh;
    const float vertices[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const std::uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    const auto* v = reinterpret_cast<const std::uint8_t*>(vertices);
    const auto* i = reinterpret_cast<const std::uint8_t*>(indices);
    // The blob is the vertices followed at once by the indices, in the machine's own byte order:
    // 12 floats and 6 indices of 4 bytes each, 48 + 24 = 72 bytes.
    mesh.insert(mesh.end(), v, v + sizeof vertices);
    mesh.insert(mesh.end(), i, i + sizeof indices);
    writer.Add("meshes/0.bin", mesh);
    writer.Add("textures/0.png",
               {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R', 0,
                0,    0,   2,   0,   0,    0,    2,    8,    6, 0, 0, 0,  0,   0,   0,   0});
    auto zip = writer.Write();
    // A failed write gives an empty vector, which the fuzz target then hands to Load as an input
    // of zero bytes.
    return zip ? std::move(zip).value() : std::vector<std::uint8_t>{};
}

} // namespace

#ifdef SEED_MAIN
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <seed archive> <seed manifest>\n", argv[0]);
        return 2;
    }
    const engine::ContentArchiveWriter writer = SeedWriter();
    const auto written = writer.Write();
    if (!written) {
        std::fprintf(stderr, "%s\n", written.error().c_str());
        return 1;
    }
    const std::vector<std::uint8_t>& zip = written.value();
    const std::string manifest = writer.Manifest().dump();
    std::FILE* file = std::fopen(argv[1], "wb");
    std::FILE* text = std::fopen(argv[2], "wb");
    if (!file || !text || std::fwrite(zip.data(), 1, zip.size(), file) != zip.size() ||
        std::fwrite(manifest.data(), 1, manifest.size(), text) != manifest.size()) {
        return 1;
    }
    std::fclose(file);
    std::fclose(text);
    RegisterKinds();
    // Both seeds must load, or the fuzzer only explores refusals.
    const auto packed = ZipManifest(reinterpret_cast<const std::uint8_t*>(manifest.data()), manifest.size());
    // The second seed goes through ZipManifest just as the fuzz target does it, so this also
    // checks that the fixed blobs there still fit the manifest of SeedWriter.
    for (const auto& seed : {zip, packed}) {
        if (const auto loaded = engine::ContentArchive::Load(seed); !loaded) {
            std::fprintf(stderr, "%s\n", loaded.error().c_str());
            return 1;
        }
    }
    return 0;
}
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A static local is initialised once, on the first input, so the kinds are registered a single
    // time per process. The comma expression only gives the variable a value.
    static const bool registered = (RegisterKinds(), true);
    (void)registered;
    // Declared outside the branch because data points into it until Load has returned.
    std::vector<std::uint8_t> packed;
    // The size test comes first, as an empty input has no byte to look at. A zip begins with the
    // letter P, so it is not taken for a manifest.
    if (size > 0 && data[0] == '{') {
        packed = ZipManifest(data, size);
        data = packed.data();
        size = packed.size();
    }
    const auto archive = engine::ContentArchive::Load({data, size});
    // A refused archive always says why.
    if (!archive && archive.error().empty()) {
        __builtin_trap();
    }
    return 0;
}
#endif
