#pragma once

#include "engine/base/DateTime.h"

#include <functional>
#include <vector>

namespace engine {
class Random;
}

// The reminder plan: 41 reminders over the next 14 days, two tomorrow (late morning, evening) and three
// a day after that (late morning, afternoon, evening), each between minute 51 and 58 of its hour, with
// the four title-and-text schemes rotating across reminders and across runs.
struct PlannedReminder {
    int id = 0;
    engine::DateTime time;
    int scheme = 0;
};

namespace reminder_schedule {

inline constexpr int SchemeCount = 4;
inline constexpr int ReminderCount = 41;
// Cancelled before each new plan: every id a plan ever used, and one more.
inline constexpr int HighestCancelledId = 42;

// The stored "next scheme" counter as an index 0..3. 4 stands for 0; anything else outside 0..4 (a
// damaged or hand-edited preference) starts the rotation again at 0.
int NormalizedSchemeIndex(int stored);

// The plan from `today` (a local date). `schemeIndex` is the normalised stored counter; `store` receives
// the counter each time it changes, as the preference keeps it (4 may be stored after the second one).
std::vector<PlannedReminder> Plan(engine::DateTime today, int schemeIndex, engine::Random& random,
                                  const std::function<void(int)>& store);

} // namespace reminder_schedule
