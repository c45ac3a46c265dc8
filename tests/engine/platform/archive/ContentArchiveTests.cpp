/*
 * Checks the path of a content archive from ContentArchiveWriter through zip bytes,
 * ContentArchive::Load and RegisterTemplate to Instantiate. The fixture registers the component
 * kinds, among them a test kind called Probe, and writes one valid sample. Most tests change that
 * sample in its manifest, its entries or its raw bytes, and expect Load to refuse it with a
 * fitting message. The others instantiate it and look at the tree, its references and its
 * colliders, or make the build fail and check that nothing remains. Kinds must be registered
 * before Load, which looks them up.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ArchiveLimits.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ContentArchiveWriter.h"
#include "engine/platform/archive/ZipReader.h"
#include "engine/platform/archive/ZipWriter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/LogCapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace engine;
using nlohmann::json;

namespace {

// A game-side component kind: plain fields, an object reference and a list of colliders.
class Probe : public Component {
public:
    std::string label;
    Ref<GameObject> target;
    std::vector<Ref<MeshCollider>> colliders;
    // What Awake saw: references are linked before any hook runs.
    bool targetSetAtAwake = false;

protected:
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

// What read makes of Probe's JSON fields, held by the archive and used again for each instance.
// References are still indices here, with -1 for no target; link turns them into pointers within
// one tree.
struct ProbeData : ArchiveFieldData {
    std::string label;
    int target = -1;
    std::vector<ArchiveComponentRef> colliders;
    bool failBuild = false;
    bool failFinish = false;
};

// Registers the four steps of a kind. read runs during Load, while create, link and finish run
// during Instantiate, so a failure in read refuses the archive and a failure in create or finish
// drops the instance.
void RegisterProbe() {
    ArchiveComponentKind kind;
    kind.read = [](ArchiveFieldReader& reader) -> std::shared_ptr<const ArchiveFieldData> {
        auto data = std::make_shared<ProbeData>();
        reader.String("label", data->label);
        reader.ObjectRef("target", data->target, false);
        reader.ComponentRefList("colliders", data->colliders, "MeshCollider", false);
        // The sample leaves both flags out, so they have to be optional; the failure test sets one
        // at a time.
        reader.Bool("failBuild", data->failBuild, false);
        reader.Bool("failFinish", data->failFinish, false);
        // Has to come after all the reads: a field that was not asked for by then counts as
        // unknown, such as the "extra" that one refusal case adds.
        return reader.Finish() ? data : nullptr;
    };
    kind.create = [](GameObject& object, const ArchiveFieldData& fields, ArchiveBuildContext&) -> Component* {
        // The cast holds because the fields handed to a kind are those its own read produced.
        const auto& data = static_cast<const ProbeData&>(fields);
        if (data.failBuild) {
            // Null means that the build failed, and Instantiate then returns null for the whole
            // tree.
            return nullptr;
        }
        auto* probe = object.AddComponent<Probe>();
        probe->label = data.label;
        return probe;
    };
    kind.link = [](Component& component, const ArchiveFieldData& fields, ArchiveBuildContext& context) {
        const auto& data = static_cast<const ProbeData&>(fields);
        auto& probe = static_cast<Probe&>(component);
        // Done in link and not in create because the target can be a later object: in the sample,
        // the root at index 0 points to Art at index 3.
        probe.target = context.Object(data.target);
        for (const auto& ref : data.colliders) {
            // Load has already refused references to other kinds, as read names "MeshCollider";
            // the cast only gets from the base pointer to the type.
            probe.colliders.emplace_back(dynamic_cast<MeshCollider*>(context.ComponentAt(ref)));
        }
    };
    kind.finish = [](Component&, const ArchiveFieldData& fields, ArchiveBuildContext&) {
        // The latest point at which a kind can fail, with all objects made and linked by then.
        return !static_cast<const ProbeData&>(fields).failFinish;
    };
    ArchiveComponentRegistry::Register("Probe", std::move(kind));
}

// Only a PNG's start, up to the header with its width and height, and no image data. That suffices
// for Load, which compares the declared size with this header.
std::vector<std::uint8_t> FakePng(int width, int height) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                     0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int value : {width, height}) {
        // Most significant byte first, as PNG stores its numbers: a width of 4 becomes 0, 0, 0, 4.
        for (int shift = 24; shift >= 0; shift -= 8) {
            png.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return png;
}

// picture (root) -> areas (inactive? no) -> two squares with colliders; a hidden art layer; a probe.
ContentArchiveWriter SampleWriter() {
    // Objects get their indices in the order of adding: Picture 0, AreaA 1, AreaB 2, Art 3. Within
    // an object, component 0 is its Transform and component 1 the one added here. The refusal
    // cases address the manifest by these numbers, so a change of order here breaks them.
    ContentArchiveWriter writer;
    const int root = writer.AddObject("Picture");
    writer.SetTransform(root, {10, 0, 0});
    // One unit square of four vertices and two triangles, shared by both areas; they differ only
    // in their transforms.
    const int square = writer.AddMesh({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3},
                                      {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    const int a = writer.AddObject("AreaA", root, true, 3);
    writer.SetTransform(a, {0, 0, 1});
    const int colliderA = writer.AddComponent(a, "MeshCollider", {{"mesh", square}});
    const int b = writer.AddObject("AreaB", root, true, 3);
    // Under a root at x = 10, an offset of 2 and a scale of 2 put this square at x 12 to 14 and y
    // 0 to 2, while AreaA covers x 10 to 11 and y 0 to 1.
    writer.SetTransform(b, {2, 0, 1}, Quaternion::Identity(), {2, 2, 1});
    const int colliderB = writer.AddComponent(b, "MeshCollider", {{"mesh", square}});
    const int art = writer.AddObject("Art", root, false);
    writer.AddTexture(FakePng(4, 2), 4, 2);
    // Added last because its fields need the index of Art and those of both colliders.
    writer.AddComponent(root, "Probe",
                        {{"label", "sample"},
                         {"target", art},
                         {"colliders", json::array({ContentArchiveWriter::ComponentRef(a, colliderA),
                                                    ContentArchiveWriter::ComponentRef(b, colliderB)})}});
    return writer;
}

std::vector<std::uint8_t> Zip(const ZipReader::Entries& entries) {
    ZipWriter writer;
    for (const auto& [name, bytes] : entries) {
        writer.Add(name, bytes);
    }
    // The refusal cases also pass disallowed names and an oversized entry through here. The writer
    // has to accept them, so that it is Load that refuses.
    auto zip = writer.Write();
    EXPECT_TRUE(zip) << zip.error();
    return zip ? std::move(zip).value() : std::vector<std::uint8_t>{};
}

class ContentArchiveTest : public ::testing::Test {
protected:
    ContentArchiveTest() {
        // The registry is static and shared by all tests in the process, so the fixture starts
        // from an empty one and leaves an empty one.
        ArchiveComponentRegistry::Clear();
        ArchiveComponentRegistry::RegisterEngineKinds();
        RegisterProbe();
        auto zip = SampleWriter().Write();
        EXPECT_TRUE(zip) << zip.error();
        if (zip) {
            valid = std::move(zip).value();
        }
    }
    ~ContentArchiveTest() override { ArchiveComponentRegistry::Clear(); }

    // The valid sample's entries with the manifest changed by `edit`.
    std::vector<std::uint8_t> Mutated(const std::function<void(json&, ZipReader::Entries&)>& edit) {
        auto read = ZipReader::ReadAll(valid);
        EXPECT_TRUE(read) << read.error();
        ZipReader::Entries entries = read ? std::move(read).value() : ZipReader::Entries{};
        json manifest = json::parse(entries.at("manifest.json").begin(), entries.at("manifest.json").end());
        edit(manifest, entries);
        // An edit that removes or replaces the manifest entry itself sets the JSON to null, which
        // keeps this step from writing the parsed manifest over it.
        if (!manifest.is_null()) {
            const std::string text = manifest.dump();
            entries["manifest.json"] = std::vector<std::uint8_t>(text.begin(), text.end());
        }
        // Zipped anew, so the container is intact and a refusal comes from the content that was
        // edited.
        return Zip(entries);
    }

    // Members are built before the constructor's body runs, so the engine is up by the time the
    // kinds are registered and the sample is written.
    engine::testing::EngineHarness harness;
    std::vector<std::uint8_t> valid;
};

} // namespace

TEST_F(ContentArchiveTest, RoundTripBuildsTheTreeAsATemplate) {
    auto loaded = ContentArchive::Load(valid);
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& archive = loaded.value();
    EXPECT_EQ(archive->objectCount(), 4);
    ASSERT_EQ(archive->meshes().size(), 1u);
    EXPECT_EQ(archive->meshes()[0].uvs.size(), 4u);
    ASSERT_EQ(archive->textures().size(), 1u);
    EXPECT_EQ(archive->textures()[0].width, 4);

    ContentArchive::RegisterTemplate("picture", archive);
    GameObject* first = Instantiate("picture");
    // Placed far along x, so that the ray at x = 13.5 further down can only meet the first
    // instance.
    GameObject* second = Instantiate("picture", nullptr, {100, 0, 0});
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->name(), "Picture");
    EXPECT_EQ(first->GetTransform()->position(), Vector3(10, 0, 0));
    ASSERT_EQ(first->GetTransform()->childCount(), 3);
    // Children keep the order of the manifest: AreaA, AreaB, Art.
    GameObject* areaB = first->GetTransform()->GetChild(1)->GetGameObject();
    EXPECT_EQ(areaB->name(), "AreaB");
    EXPECT_EQ(areaB->layer(), 3);
    EXPECT_EQ(areaB->GetTransform()->localScale(), Vector3(2, 2, 1));
    EXPECT_FALSE(first->GetTransform()->GetChild(2)->GetGameObject()->activeSelf());

    // Each instance's references point into its own tree, and were set before Awake.
    for (GameObject* root : {first, second}) {
        auto* probe = root->GetComponent<Probe>();
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->label, "sample");
        // Checked for both roots, since a template that shared its links would leave the second
        // probe pointing into the first tree.
        EXPECT_EQ(probe->target.Get(), root->GetTransform()->GetChild(2)->GetGameObject());
        EXPECT_TRUE(probe->targetSetAtAwake);
        ASSERT_EQ(probe->colliders.size(), 2u);
        EXPECT_EQ(probe->colliders[1].Get(),
                  root->GetTransform()->GetChild(1)->GetGameObject()->GetComponent<MeshCollider>());
    }

    // The colliders of the first instance are hit where the tree put them: B spans x 12..14.
    auto hits = Physics::RaycastAll({13.5f, 1.5f, -5}, {0, 0, 1}, Physics::Infinity, 1 << 3);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider->GetGameObject(), areaB);
    EXPECT_FLOAT_EQ(hits[0].distance, 6.0f);
}

TEST_F(ContentArchiveTest, RefusesArchivesItDoesNotFullyUnderstand) {
    struct Case {
        const char* label;
        // Gets the parsed manifest and all zip entries, and may change either one.
        std::function<void(json&, ZipReader::Entries&)> edit;
        const char* error;
    };
    // The return type has to be a reference; a deduced one would be a copy, and the edits would
    // not reach the entries.
    auto meshBlob = [](ZipReader::Entries& e) -> std::vector<std::uint8_t>& {
        return e.at("meshes/0.bin");
    };
    // Each case breaks one thing and names a part of the expected message, so an archive refused
    // for some other reason still fails the test.
    const std::vector<Case> cases = {
        {"unknown component kind",
         [](json& m, auto&) { m["objects"][1]["components"][1]["kind"] = "Rigidbody"; },
         "unknown component kind \"Rigidbody\""},
        {"unknown field of a kind",
         [](json& m, auto&) { m["objects"][0]["components"][1]["fields"]["extra"] = 1; },
         "\"extra\" is not a known field"},
        {"unknown top-level key", [](json& m, auto&) { m["scripts"] = json::array(); },
         "\"scripts\" is not a known field"},
        {"newer version", [](json& m, auto&) { m["version"] = 2; }, "version 2 is not supported"},
        {"wrong format", [](json& m, auto&) { m["format"] = "other"; }, "\"format\""},
        {"object reference out of range",
         [](json& m, auto&) { m["objects"][0]["components"][1]["fields"]["target"] = 4; },
         "names object 4 of 4"},
        {"component reference out of range",
         [](json& m, auto&) {
             // A component reference is a pair of object and component index. AreaA has components
             // 0 and 1, so 2 is the first index that does not exist.
             m["objects"][0]["components"][1]["fields"]["colliders"][0] = json::array({1, 2});
         },
         "does not have"},
        {"component reference of the wrong kind",
         [](json& m, auto&) {
             // Component 0 of AreaA exists but is its Transform, so only the check of the kind can
             // refuse it.
             m["objects"][0]["components"][1]["fields"]["colliders"][0] = json::array({1, 0});
         },
         "not a MeshCollider"},
        {"mesh index out of range",
         [](json& m, auto&) { m["objects"][1]["components"][1]["fields"]["mesh"] = 1; },
         "not the index of a mesh"},
        {"parent after the child", [](json& m, auto&) { m["objects"][1]["parent"] = 2; }, "earlier object"},
        {"parent of itself", [](json& m, auto&) { m["objects"][1]["parent"] = 1; }, "earlier object"},
        {"root with a parent", [](json& m, auto&) { m["objects"][0]["parent"] = 0; }, "has no parent"},
        {"layer out of range", [](json& m, auto&) { m["objects"][1]["layer"] = 32; }, "out of range"},
        {"two transforms",
         [](json& m, auto&) {
             // The object already has its Transform as component 0, so this one is the second.
             m["objects"][1]["components"].push_back(json{{"kind", "Transform"}});
         },
         "more than one Transform"},
        {"vertex count larger than the blob", [](json& m, auto&) { m["meshes"][0]["vertexCount"] = 5; },
         "the counts need"},
        {"huge vertex count", [](json& m, auto&) { m["meshes"][0]["vertexCount"] = 4000000000u; },
         "out of range"},
        {"index count not a multiple of three", [](json& m, auto&) { m["meshes"][0]["indexCount"] = 5; },
         "multiple of 3"},
        {"index past the last vertex",
         [meshBlob](json&, ZipReader::Entries& e) { meshBlob(e)[meshBlob(e).size() - 4] = 9; },
         "past the last vertex"},
        {"short mesh blob", [meshBlob](json&, ZipReader::Entries& e) { meshBlob(e).pop_back(); },
         "the counts need"},
        {"non-finite vertex",
         [meshBlob](json&, ZipReader::Entries& e) {
             // Four bytes of 0xff form a 32-bit float that is NaN, here the first coordinate in
             // the blob.
             for (int i = 0; i < 4; ++i) {
                 meshBlob(e)[static_cast<std::size_t>(i)] = 0xff;
             }
         },
         "not finite"},
        {"missing blob", [](json& m, auto&) { m["meshes"][0]["blob"] = "meshes/7.bin"; },
         "not in the archive"},
        {"entry the manifest does not name",
         [](json&, ZipReader::Entries& e) {
             // Three harmless bytes are enough: an entry that nothing in the manifest refers to is
             // refused, whatever it holds.
             e["extra/code.bin"] = {1, 2, 3};
         },
         "not part of the manifest"},
        {"texture size unlike its PNG", [](json& m, auto&) { m["textures"][0]["width"] = 5; },
         "not the declared size"},
        {"texture not a PNG", [](json&, ZipReader::Entries& e) { e.at("textures/0.png")[1] = 'J'; },
         "not a PNG"},
        {"oversized texture", [](json& m, auto&) { m["textures"][0]["width"] = 9000; }, "out of range"},
        {"non-unit rotation",
         [](json& m, auto&) {
             // All components are finite, but the length is 2 and not 1.
             m["objects"][1]["components"][0]["fields"]["rotation"] = {0, 0, 0, 2};
         },
         "unit quaternion"},
        {"integer given as text", [](json& m, auto&) { m["objects"][1]["layer"] = "3"; }, "not an integer"},
        {"fields not an object",
         [](json& m, auto&) { m["objects"][0]["components"][1]["fields"] = json::array(); },
         "not a JSON object"},
        {"components not a list", [](json& m, auto&) { m["objects"][1]["components"] = "Transform"; },
         "\"components\" is not a list"},
        {"no objects", [](json& m, auto&) { m["objects"] = json::array(); }, "non-empty list"},
        {"manifest missing",
         [](json& m, ZipReader::Entries& e) {
             // Erasing alone would not do, as Mutated would write the manifest back; the null
             // stops that.
             e.erase("manifest.json");
             m = nullptr;
         },
         "no manifest.json"},
        {"manifest not JSON",
         [](json& m, ZipReader::Entries& e) {
             e["manifest.json"] = {'{', '"', 'a'};
             m = nullptr;
         },
         "not valid JSON"},
        {"manifest nested too deeply",
         [](json& m, ZipReader::Entries& e) {
             // The brackets balance, so this is well-formed JSON and only the limit on depth can
             // refuse it.
             std::string text(1000, '[');
             text += std::string(1000, ']');
             e["manifest.json"] = std::vector<std::uint8_t>(text.begin(), text.end());
             m = nullptr;
         },
         "nests too deeply"},
        {"unsafe entry name", [](json&, ZipReader::Entries& e) { e["../escape"] = {1}; }, "is not allowed"},
        {"oversized blob",
         [](json&, ZipReader::Entries& e) {
             // One byte over the limit. The manifest does not name this entry either, so the size
             // has to be checked first for the expected message to appear.
             e["big.bin"] = std::vector<std::uint8_t>(archive_limits::MaxEntryBytes + 1);
         },
         "too large"},
    };
    for (const auto& c : cases) {
        const auto archive = ContentArchive::Load(Mutated(c.edit));
        EXPECT_FALSE(archive) << c.label;
        EXPECT_NE(archive.error().find(c.error), std::string::npos) << c.label << ": " << archive.error();
    }
}

// Edits made to the manifest's text, where a reader working over the bytes could go wrong.
TEST_F(ContentArchiveTest, RefusesManifestTextThatIsAmbiguousTruncatedOrOutOfRange) {
    // These edits work on text because a parsed JSON value could not carry them: an object there
    // holds each key once, and a number has already been converted.
    const struct {
        const char* label;
        std::function<void(std::string&)> edit;
        const char* error;
    } cases[] = {
        {"repeated key", [](std::string& t) { t.insert(t.find("\"format\":"), "\"format\":\"other\","); },
         "repeats the key \"format\""},
        {"truncated", [](std::string& t) { t.resize(t.size() / 2); }, "is not valid JSON"},
        {"integer past 64 bits",
         [](std::string& t) { t.replace(t.find("\"layer\":") + 8, 1, "18446744073709551616"); },
         "not an integer"},
        {"object index past int64",
         [](std::string& t) {
             // The key with its quotes and colon is 9 characters long, so at + 9 is the digit 0.
             // It is replaced by 2^63, one more than an int64 can hold; wrapped around, it would
             // turn negative.
             const auto at = t.find("\"parent\":0");
             t.replace(at + 9, 1, "9223372036854775808");
         },
         "names object"},
        {"number past a double", [](std::string& t) { t.replace(t.find("\"layer\":") + 8, 1, "1e400"); },
         "beyond a double's range"},
    };
    for (const auto& c : cases) {
        auto read = ZipReader::ReadAll(valid);
        ASSERT_TRUE(read) << read.error();
        ZipReader::Entries entries = std::move(read).value();
        // Parsing and dumping gives compact text without spaces, which the searches for patterns
        // such as "parent":0 depend on.
        std::string text =
            json::parse(entries.at("manifest.json").begin(), entries.at("manifest.json").end()).dump();
        c.edit(text);
        entries["manifest.json"] = std::vector<std::uint8_t>(text.begin(), text.end());
        const auto archive = ContentArchive::Load(Zip(entries));
        EXPECT_FALSE(archive) << c.label;
        EXPECT_NE(archive.error().find(c.error), std::string::npos) << c.label << ": " << archive.error();
    }
}

TEST_F(ContentArchiveTest, RefusesTruncatedAndDamagedZips) {
    // Starts with empty input and stops short of the full size, so each length tried lacks at
    // least one byte.
    for (std::size_t length = 0; length < valid.size(); length += 5) {
        const std::vector<std::uint8_t> truncated(valid.begin(), valid.begin() + static_cast<long>(length));
        const auto archive = ContentArchive::Load(truncated);
        EXPECT_FALSE(archive) << "length " << length;
        EXPECT_FALSE(archive.error().empty());
    }
    // Flipping any byte either leaves a readable archive (a time stamp, say) or is refused; never more.
    int refused = 0;
    for (std::size_t at = 0; at < valid.size(); ++at) {
        auto damaged = valid;
        // XOR with a value other than zero changes the byte whatever it was, so no round tests the
        // undamaged archive.
        damaged[at] ^= 0x5a;
        if (!ContentArchive::Load(damaged)) {
            ++refused;
        }
    }
    // Not all positions can be required, as some bytes do not affect the content; more than half
    // shows that damage is in fact noticed.
    EXPECT_GT(refused, static_cast<int>(valid.size()) / 2);
}

// Failing at its creation or at its finish (after the whole tree was made and linked).
TEST_F(ContentArchiveTest, AKindThatFailsToBuildDropsTheWholeTree) {
    for (const char* failure : {"failBuild", "failFinish"}) {
        SCOPED_TRACE(failure);
        engine::testing::LogCapture log;
        auto bytes = Mutated(
            [failure](json& m, auto&) { m["objects"][0]["components"][1]["fields"][failure] = true; });
        // Load has to succeed here: the flag is an ordinary field to it, and the failure comes
        // only with Instantiate.
        auto archive = ContentArchive::Load(bytes);
        ASSERT_TRUE(archive) << archive.error();
        ContentArchive::RegisterTemplate("broken", archive.value());
        EXPECT_EQ(Instantiate("broken"), nullptr);
        EXPECT_EQ(GameObject::Find("Picture"), nullptr);
        // The ray passes through the middle of AreaA's square, x 10 to 11 and y 0 to 1, and has no
        // layer mask, so a collider left behind would be hit.
        EXPECT_TRUE(Physics::RaycastAll({10.5f, 0.5f, -5}, {0, 0, 1}).empty());
        // The message has to name the kind that failed, so that the cause can be found in a larger
        // archive.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Probe"));
    }
}

TEST_F(ContentArchiveTest, ALoadedArchiveKeepsItsKindsWhenTheRegistryChanges) {
    auto archive = ContentArchive::Load(valid);
    ASSERT_TRUE(archive) << archive.error();
    // Comes after Load and before Instantiate, so creating, linking and finishing must use the
    // kinds the archive took along and not look them up again.
    ArchiveComponentRegistry::Clear();
    ContentArchive::RegisterTemplate("picture", archive.value());
    GameObject* root = Instantiate("picture");
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->GetComponent<Probe>());
    // A new load with the kinds gone is refused.
    EXPECT_FALSE(ContentArchive::Load(valid));
}
