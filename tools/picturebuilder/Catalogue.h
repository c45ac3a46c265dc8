#pragma once

#include <string>

namespace picturebuilder {

// Builds every picture of a catalogue description into `outDir` in the packaged content layout
// (bundles/images/android, numbers, screenshots/default, data/Images.save.json and
// Categories.save.json). Prints one line per picture. False with a reason in `error`.
bool BuildCatalogue(const std::string& cataloguePath, const std::string& outDir, std::string& error);

// One picture into `outDir` (same layout, no data tables); prints its area and colour counts.
bool BuildOne(const std::string& input, const std::string& key, const std::string& category, int side,
              bool tutorial, const std::string& outDir, std::string& error);

} // namespace picturebuilder
