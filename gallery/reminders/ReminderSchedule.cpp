/*
 * Turns a start date and a rotation index into the full list of reminders, without touching the
 * scheduler or the preferences itself. Each reminder takes the current scheme, then advances the
 * index and reports it through `store`, so the next plan continues where this one stopped.
 */
#include "gallery/reminders/ReminderSchedule.h"

#include "engine/base/Random.h"

namespace reminder_schedule {

namespace {

// A whole number of minutes from 51 to 58.
int LateMinute(engine::Random& random) {
    return random.Range(51, 59);
}

} // namespace

int NormalizedSchemeIndex(int stored) {
    return stored >= 0 && stored < SchemeCount ? stored : 0;
}

std::vector<PlannedReminder> Plan(engine::DateTime today, int schemeIndex, engine::Random& random,
                                  const std::function<void(int)>& store) {
    std::vector<PlannedReminder> plan;
    plan.reserve(ReminderCount);
    int index = schemeIndex;
    const auto add = [&](int id, int day, int hour) {
        // Starting at 3, reminder 1 uses scheme 3 and stores 0, reminder 2 uses 0, and reminder 41
        // uses 3 again and stores 4, which NormalizedSchemeIndex reads as 0 next time.
        if (index >= SchemeCount) {
            index = 0;
            store(index);
        }
        const engine::DateTime time = today.Date().AddDays(day).AddHours(hour).AddMinutes(LateMinute(random));
        plan.push_back({id, time, index});
        index += 1;
        if (id == 1 && index >= SchemeCount) {
            index = 0; // the first reminder wraps at once; later ones wrap before their own use
        }
        store(index);
    };
    add(1, 1, 11);
    add(2, 1, 19);
    for (int day = 2; day <= 14; ++day) {
        const int hours[] = {11, 15, 19};
        for (int slot = 0; slot < 3; ++slot) {
            // Ids go on without gaps from the two above: day 2 gives 3, 4, 5 and day 14 gives 39,
            // 40, 41.
            add(3 * day - 3 + slot, day, hours[slot]);
        }
    }
    return plan;
}

} // namespace reminder_schedule
