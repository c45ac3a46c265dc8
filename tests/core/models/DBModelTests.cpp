/*
 * Checks what the table models inherit from DBModel or decide for themselves: when an announced
 * version makes a table due, whether loading waits for it, what a new table holds and in which
 * order its fields are visited. One list holds a factory and the expected traits per table type,
 * another the version situations, and the first test runs each pairing on a fresh model. The app
 * version "1.3" set by the ModelTest fixture counts as the running one throughout.
 */
#include "ModelTestSupport.h"
#include "core/models/CategoriesModel.h"
#include "core/models/CollectionsModel.h"
#include "core/models/EventsModel.h"
#include "core/models/ImagesModel.h"
#include "core/models/LocalizationModel.h"
#include "core/models/MusicsModel.h"
#include "core/models/OurGamesModel.h"
#include "core/models/RemoteConfigModel.h"
#include "core/models/ServersModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using DBModelTest = ModelTest;

// One row per table type. The factory returns a DBModel pointer, so a single loop can drive the
// different types through the same calls.
struct TableKind {
    const char* name;
    std::function<std::unique_ptr<DBModel>()> make;
    // Whether a different stored app version is enough to make the table due, even when its number
    // is current.
    bool checksAppVersion;
    bool waits;
};

// The two traits are independent: EventsModel checks the app version but does not wait, while
// CategoriesModel waits without checking it. A new table type needs its own row to be covered by
// the loops below.
const TableKind Tables[] = {
    {"ImagesModel", [] { return std::make_unique<ImagesModel>(); }, true, true},
    {"EventsModel", [] { return std::make_unique<EventsModel>(); }, true, false},
    {"RemoteConfigModel", [] { return std::make_unique<RemoteConfigModel>(); }, true, true},
    {"CategoriesModel", [] { return std::make_unique<CategoriesModel>(); }, false, true},
    {"ServersModel", [] { return std::make_unique<ServersModel>(); }, false, true},
    {"CollectionsModel", [] { return std::make_unique<CollectionsModel>(); }, false, false},
    {"MusicsModel", [] { return std::make_unique<MusicsModel>(); }, false, false},
    {"OurGamesModel", [] { return std::make_unique<OurGamesModel>(); }, false, false},
    {"LocalizationModel", [] { return std::make_unique<LocalizationModel>(); }, false, false},
};

// One situation for NeedUpdate: held goes into Timestamp, storedBy into AppVersion, and announced
// is the argument of the call.
struct VersionCase {
    bool debug;
    int64_t held;
    const char* storedBy;
    int64_t announced;
    // Expected for a table that checks the app version, and for one that does not.
    bool dueWithAppCheck;
    bool dueWithoutAppCheck;
};

// With 4 held, 4 announced and "1.2" stored, the number is current but the app version is not the
// running "1.3". A table that checks it is due, the others are not. In debug mode neither number
// nor app version matters.
const VersionCase VersionCases[] = {
    {false, 4, "1.3", 4, false, false}, // current
    {false, 4, "1.3", 5, true, true},   // newer on the server
    {false, 5, "1.3", 4, false, false}, // server behind the table held
    {false, 4, "1.2", 4, true, false},  // stored by another app version
    {false, 4, "", 4, true, false},     // no app version stored
    {true, 4, "1.3", 4, true, true},    // debug mode: always due
    {true, 9, "1.3", 1, true, true},    //   even for an older announcement
    {false, 0, "1.3", 1, true, true},   // a default table against the first versions table
    {false, 0, "1.3", 0, false, false},
};

TEST_F(DBModelTest, NeedUpdateFollowsEachTablesRule) {
    for (const TableKind& table : Tables) {
        for (const VersionCase& c : VersionCases) {
            DebugModeManager::SetDebug(c.debug);
            // Each case gets a new model, and the two assignments below replace the version and
            // app version it was constructed with.
            std::unique_ptr<DBModel> model = table.make();
            model->Timestamp = c.held;
            model->AppVersion = c.storedBy;
            const bool expected = table.checksAppVersion ? c.dueWithAppCheck : c.dueWithoutAppCheck;
            EXPECT_EQ(model->NeedUpdate(c.announced), expected)
                << table.name << " debug=" << c.debug << " held=" << c.held << " storedBy=" << c.storedBy
                << " announced=" << c.announced;
        }
    }
}

TEST_F(DBModelTest, NeedWaitingPerTable) {
    for (const TableKind& table : Tables) {
        EXPECT_EQ(table.make()->NeedWaiting(), table.waits) << table.name;
    }
}

TEST_F(DBModelTest, NewTableStartsAtVersionZeroOfTheRunningApp) {
    ImagesModel images;
    EXPECT_EQ(images.Timestamp, 0);
    EXPECT_EQ(images.AppVersion, "1.3");
    EXPECT_TRUE(images.Images.Empty());
    // Equal versions do not make a table due, so a new table at 0 is left alone by 0 and due at 1.
    EXPECT_FALSE(images.NeedUpdate(0));
    EXPECT_TRUE(images.NeedUpdate(1));

    // The version is taken at construction: an app update makes the stored table due.
    engine::Application::SetVersion("1.4");
    // The running version is now "1.4" while images still holds "1.3", so it is due although 0 is
    // not newer than 0.
    EXPECT_TRUE(images.NeedUpdate(0));
    CategoriesModel categories;
    // Constructed after the switch, this table would hold the new version, so the old one is
    // written in to create the mismatch. CategoriesModel ignores it and is not due.
    categories.AppVersion = "1.3";
    EXPECT_FALSE(categories.NeedUpdate(0));
}

TEST_F(DBModelTest, DerivedTablesListTheirOwnMembersBeforeTheInheritedOnes) {
    using Names = std::vector<std::string>;
    // The comparison includes order, so a Visit that passed on the inherited members first would
    // fail even with the right names.
    EXPECT_EQ(VisitedNames<ServersModel>(), (Names{"Servers", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<ImagesModel>(), (Names{"Images", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<CategoriesModel>(), (Names{"Categories", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<CollectionsModel>(), (Names{"Collections", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<MusicsModel>(), (Names{"Items", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<OurGamesModel>(), (Names{"Links", "Items", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<EventsModel>(), (Names{"Events", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<LocalizationModel>(), (Names{"Localization", "Timestamp", "AppVersion"}));
    EXPECT_EQ(VisitedNames<RemoteConfigModel>(), (Names{"Configs", "Timestamp", "AppVersion"}));
}

} // namespace
