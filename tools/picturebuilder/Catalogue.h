#pragma once

#include <string>

namespace picturebuilder {

// Builds every picture of a catalogue description into `outDir` in the packaged content layout
// (bundles/images/android, numbers, screenshots/default, data/Images.save.json and
// Categories.save.json). Every entry is checked before any is built; then `jobs` pictures (1..MaxJobs)
// are built at a time. Prints one line per picture, in catalogue order. False with a reason in `error`
// (the first failing entry in catalogue order).
bool BuildCatalogue(const std::string& cataloguePath, const std::string& outDir, int jobs,
                    std::string& error);

inline constexpr int MaxJobs = 16;

// One picture into `outDir` (same layout, no data tables); prints its area, colour and triangle counts.
bool BuildOne(const std::string& input, const std::string& key, const std::string& category, int side,
              bool tutorial, const std::string& outDir, std::string& error);

} // namespace picturebuilder
