/*
 * Tests the desktop versions of saving to a gallery, sharing and copying text. The gallery tests
 * direct the pictures folder into a sandbox, script the storage permission and then look at the
 * files on disk. The share sheet only records what it was given, and the clipboard hands its text
 * to a writer function that the test installs. All three keep process-wide state, which is why
 * each test begins and ends with a reset.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/services/GalleryService.h"
#include "engine/services/ServicesReset.h"
#include "engine/services/ShareSheetService.h"
#include "tests/engine/platform/TestSupport.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using engine::GalleryService;
using engine::StoragePermission;

class GalleryStandInTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ResetServicesState();
        pictures = sandbox.dir().path() / "Pictures";
        // Points the service at the sandbox, so that saves do not land in the user's own folder.
        // The folder itself is not created here.
        setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
        source = sandbox.dir().path() / "1003.png";
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // a test copies them. They are no real image: a save copies and does not decode.
        std::ofstream(source) << "png bytes";
    }
    void TearDown() override {
        unsetenv("XDG_PICTURES_DIR");
        engine::ResetServicesState();
    }

    engine::testsupport::PlatformSandbox sandbox;
    fs::path pictures;
    fs::path source;
};

TEST_F(GalleryStandInTest, ASaveCopiesTheFileIntoTheAlbumUnderItsTitle) {
    GalleryService& gallery = GalleryService::Shared();
    ASSERT_TRUE(gallery.SaveIntoGallery(source.string(), "0d2c6a3e-4bb1-4e57-9d68-2a5ec4d4f7a1", ""));
    // The path is the pictures folder, then an album named after the product, then the title with
    // .png.
    const fs::path saved =
        pictures / engine::Application::productName() / "0d2c6a3e-4bb1-4e57-9d68-2a5ec4d4f7a1.png";
    EXPECT_TRUE(fs::is_regular_file(saved));
    EXPECT_EQ(gallery.Records().at(0).destination, saved.string());
}

TEST_F(GalleryStandInTest, RefusedSavesWriteNothingAndAnswerFalse) {
    GalleryService& gallery = GalleryService::Shared();
    struct Case {
        const char* what;
        std::string title;
        std::string file;
        StoragePermission permission;
    };
    // The first two rows have a good title and file, so only the permission can refuse them. The
    // other three have the permission, so the refusal must come from the title or the file.
    const std::vector<Case> cases = {
        {"no permission", "title", source.string(), StoragePermission::Denied},
        {"not asked yet", "title", source.string(), StoragePermission::ShouldAsk},
        {"a path as title", "../../escaped", source.string(), StoragePermission::Granted},
        {"dot-dot title", "..", source.string(), StoragePermission::Granted},
        {"missing file", "title", (sandbox.dir().path() / "none.png").string(), StoragePermission::Granted},
    };
    for (const Case& c : cases) {
        // Set for each row because the service is shared and would keep the previous row's value.
        gallery.SetPermission(c.permission);
        EXPECT_FALSE(gallery.SaveIntoGallery(c.file, c.title, "")) << c.what;
    }
    EXPECT_FALSE(fs::exists(pictures / engine::Application::productName() / "title.png"));
    // From the album, two steps up lead out of Pictures to the sandbox root, which is where a
    // title used unchecked as a path would have put the file.
    EXPECT_FALSE(fs::exists(sandbox.dir().path() / "escaped.png"));
}

TEST_F(GalleryStandInTest, ARequestAnswersAsScriptedAndAGrantLasts) {
    GalleryService& gallery = GalleryService::Shared();
    gallery.SetPermission(StoragePermission::ShouldAsk);
    gallery.SetRequestAnswer(StoragePermission::Denied);
    EXPECT_EQ(gallery.RequestWritePermission(), StoragePermission::Denied);
    // A denied request does not change the stored permission, so the user can be asked again. A
    // grant, tested next, is stored.
    EXPECT_EQ(gallery.CheckWritePermission(), StoragePermission::ShouldAsk);
    gallery.SetRequestAnswer(StoragePermission::Granted);
    EXPECT_EQ(gallery.RequestWritePermission(), StoragePermission::Granted);
    EXPECT_EQ(gallery.CheckWritePermission(), StoragePermission::Granted);
    // Counts the two requests; the checks in between do not add to it.
    EXPECT_EQ(gallery.requestCount(), 2);
}

TEST(ShareSheetStandInTest, SharesAndTheSettingsPageAreRecordedAsGiven) {
    engine::ResetServicesState();
    engine::ShareSheetService& sheet = engine::ShareSheetService::Shared();
    sheet.ShareImage("Share image..", "Subject", "Text", "file:///tmp/1003.png");
    sheet.ShareText("Share link..", "Subject", "Come and colour");
    sheet.OpenAppSettings();
    const auto records = sheet.Records();
    // Stops the test on a wrong count, since the lines below index into the records.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, "image");
    EXPECT_EQ(records[0].uri, "file:///tmp/1003.png");
    EXPECT_EQ(records[1].text, "Come and colour");
    EXPECT_EQ(records[2].kind, "app_settings");
    engine::ResetServicesState();
    EXPECT_TRUE(sheet.Records().empty());
}

TEST(ClipboardTest, TextGoesToTheInstalledWriterAndIsKept) {
    engine::Clipboard::Reset();
    std::string written;
    // The writer refers to a local string, so it must be replaced before the test returns; the
    // second SetWriter and the final Reset see to that.
    engine::Clipboard::SetWriter([&written](const std::string& text) {
        written = text;
        return true;
    });
    EXPECT_TRUE(engine::Clipboard::SetText("#colouring"));
    EXPECT_EQ(written, "#colouring");
    EXPECT_EQ(engine::Clipboard::lastText(), "#colouring");
    // The writer's result is passed on as the result of SetText.
    engine::Clipboard::SetWriter([](const std::string&) { return false; });
    EXPECT_FALSE(engine::Clipboard::SetText("x"));
    engine::Clipboard::Reset();
    EXPECT_EQ(engine::Clipboard::lastText(), "");
}
