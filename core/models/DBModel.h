#pragma once

#include "engine/platform/nrbf/MaybeNull.h"

#include <cstdint>
#include <string>

// Base of every content table but the versions table: the version of the table held and the app version
// that created the record. The serialiser writes a derived table's own members first and these two after
// them, unprefixed, so a derived Visit lists its own fields and then calls DBModel::Visit. It names no
// TypeName of its own: every table names its own class.
class DBModel {
public:
    virtual ~DBModel() = default;

    // Whether the server's `version` of the table must be fetched: always in debug mode, when the table
    // held is older, or when it was stored by another app version.
    virtual bool NeedUpdate(int64_t version) const;
    // Whether the start-up waits for this table when it is fetched.
    virtual bool NeedWaiting() const { return true; }

    template <class V>
    void Visit(V& v) {
        v("Timestamp", Timestamp);
        v("AppVersion", AppVersion);
    }

    bool operator==(const DBModel&) const = default;

    // 0 until the client stores a fetched table, so that any positive server version makes it due.
    int64_t Timestamp = 0;
    engine::nrbf::Text AppVersion = RunningAppVersion();

protected:
    DBModel() = default;
    DBModel(const DBModel&) = default;
    DBModel(DBModel&&) = default;
    DBModel& operator=(const DBModel&) = default;
    DBModel& operator=(DBModel&&) = default;

    // The rule of the tables that ignore the app version: debug mode, or an older table.
    bool NeedUpdateIgnoringAppVersion(int64_t version) const;

    static std::string RunningAppVersion();
};
