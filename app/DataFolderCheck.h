#pragma once

#include <optional>
#include <string>

// Whether the persistent data folder can hold the game's data: it is (or can be made) a folder, and a
// file can be written into it and removed again. nullopt when it can; else what is wrong, in words for
// the player. Nothing the game saves would reach the disk otherwise, while every save reports nothing.
std::optional<std::string> DataFolderProblem(const std::string& folder);
