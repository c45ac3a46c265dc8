#pragma once

#include <string>

// Writes the main framebuffer as a PNG file. False (and a logged error) when it is empty or the file
// cannot be written.
bool SaveScreenshot(const std::string& path);
