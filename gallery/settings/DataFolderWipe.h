#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Deletes what the settings screen's reset and cache clearing delete, without throwing: every failure is
// an error code, collected in the report. Entries are first moved aside into one sibling folder (a
// rename, all or nothing per entry) and deleted there, so the data folder never holds a half-deleted
// save folder or model file that the next start would read as damaged; what could not be deleted
// stays in the sibling, which the next wipe of the same folder removes.
namespace data_folder_wipe {

struct Report {
    int removed = 0;                   // entries taken out of the folder
    std::vector<std::string> failures; // "<path>: <reason>" for each entry or step that failed
    bool ok() const { return failures.empty(); }
};

// Every subfolder of `root` with its contents; files directly in `root` stay.
Report DeleteSubfolders(const std::filesystem::path& root);
// Every file and subfolder of `root`; `root` itself stays, empty.
Report DeleteEverything(const std::filesystem::path& root);

// The sibling folder the entries of `root` are moved into before they are deleted.
std::filesystem::path TrashFolder(const std::filesystem::path& root);

} // namespace data_folder_wipe
