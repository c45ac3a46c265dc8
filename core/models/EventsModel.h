#pragma once

#include "core/models/DBModel.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/nrbf/MaybeNull.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Thresholds of the analytics events that fire after a number of occurrences, by key.
struct EventsModel : DBModel {
    static constexpr std::string_view TypeName = "EventsModel";
    static constexpr std::string_view FileName = "Events.save";

    struct EventModel {
        static constexpr std::string_view TypeName = "EventsModel+EventModel";

        // Occurrences per platform; only Android is used.
        struct CountModel {
            static constexpr std::string_view TypeName = "EventsModel+EventModel+CountModel";

            template <class V>
            void Visit(V& v) {
                v("Android", Android);
                v("Ios", Ios);
            }

            bool operator==(const CountModel&) const = default;

            int64_t Android = 0;
            int64_t Ios = 0;
        };

        // The occurrences that trigger the event; without a count it can never be reached.
        int64_t Count() const { return count ? count->Android : std::numeric_limits<int64_t>::max(); }

        template <class V>
        void Visit(V& v) {
            v("EventId", EventId);
            v("Days", Days);
            v("count", count);
        }

        bool operator==(const EventModel&) const = default;

        // The analytics event to send, and the days since the first start within which it may be sent.
        engine::nrbf::Text EventId = engine::nrbf::Text::Null();
        int64_t Days = 0;
        std::optional<CountModel> count;
    };

    bool NeedWaiting() const override { return false; }

    template <class V>
    void Visit(V& v) {
        v("Events", Events);
        DBModel::Visit(v);
    }

    bool operator==(const EventsModel&) const = default;

    engine::OrderedMap<std::string, EventModel> Events;
};
