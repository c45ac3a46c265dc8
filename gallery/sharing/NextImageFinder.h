#pragma once

#include <string>

class RuntimeGameConfig;

// The picture the result menu offers as the next one: the first never-started picture after the current
// one in its category (or collection), its pictures newest first, then in the later groups of that
// table, then from the table's first group once more.
namespace NextImageFinder {

struct Filter {
    bool skipPremium = false;
    bool skipHard = false;
    bool skipHidden = true;
};

// Empty when there is none (a failure inside the search is logged and answers empty too).
std::string GetNextImage(RuntimeGameConfig& runtime, const std::string& imageKey, Filter filter);

} // namespace NextImageFinder
