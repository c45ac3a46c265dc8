/*
 * Builds one-object archives in memory and checks which palette entry fields the loader accepts.
 * The picture kinds are registered first, then each variant of a valid field set is written by the
 * archive writer and loaded back. The registry is shared, so it is cleared at the end.
 */
#include "colouring/picture/PictureArchiveKinds.h"
#include "engine/platform/archive/ArchiveComponentRegistry.h"
#include "engine/platform/archive/ContentArchive.h"
#include "engine/platform/archive/ContentArchiveWriter.h"
#include "engine/testing/EngineHarness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

std::vector<std::uint8_t> OneSymbolArchive(const json& fields) {
    engine::ContentArchiveWriter writer;
    const int root = writer.AddObject("Picture", -1, true, 0);
    writer.AddComponent(root, "LayerSymbolItem", fields);
    auto zip = writer.Write();
    // A function that returns a value cannot use ASSERT, so a failed write is reported here and
    // empty bytes are returned.
    EXPECT_TRUE(zip) << zip.error();
    return zip ? std::move(zip).value() : std::vector<std::uint8_t>{};
}

// The picture kinds are as strict as the engine's: a field out of range or unknown refuses the archive.
TEST(PictureArchiveKindsTest, SymbolFieldsAreChecked) {
    engine::testing::EngineHarness harness;
    RegisterPictureArchiveKinds();
    const json good = {{"Key", "1_1"}, {"Color", {1, 0, 0, 1}}, {"TextureId", 3}, {"ItemType", 0}};
    struct Case {
        const char* name;
        json fields;
        bool loads;
    };
    // Each bad variant is a copy of the good fields with a single change, so a refusal can only
    // come from that change.
    json unknown = good;
    unknown["Extra"] = 1;
    json badType = good;
    badType["ItemType"] = 7;
    json negativeTexture = good;
    negativeTexture["TextureId"] = -1;
    json noKey = good;
    noKey.erase("Key");
    for (const Case& c :
         {Case{"good", good, true}, Case{"unknown", unknown, false}, Case{"badType", badType, false},
          Case{"negativeTexture", negativeTexture, false}, Case{"noKey", noKey, false}}) {
        const auto archive = engine::ContentArchive::Load(OneSymbolArchive(c.fields));
        EXPECT_EQ(archive.ok(), c.loads) << c.name << ": " << archive.error();
    }
    // Reached even when a case fails, since EXPECT does not leave the test.
    engine::ArchiveComponentRegistry::Clear();
}

} // namespace
