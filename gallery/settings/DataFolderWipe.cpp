/*
 * Empties a folder by listing its entries, renaming each into a sibling folder and deleting that
 * sibling at the end. Both public deletions share Delete and differ only in whether files directly
 * in the root are taken. An error is recorded and the work goes on with what is left.
 */
#include "gallery/settings/DataFolderWipe.h"

#include <system_error>

namespace data_folder_wipe {

namespace fs = std::filesystem;

namespace {

void Fail(Report& report, const fs::path& path, const std::error_code& error) {
    report.failures.push_back(path.string() + ": " + error.message());
}

Report Delete(const fs::path& root, bool filesToo) {
    Report report;
    std::error_code error;
    if (!fs::is_directory(root, error)) {
        return report; // nothing to delete
    }
    const fs::path trash = TrashFolder(root);
    // Leftovers of an earlier wipe go first, so the names moved below cannot collide with them.
    fs::remove_all(trash, error);
    if (error) {
        Fail(report, trash, error);
        error.clear();
    }
    fs::create_directories(trash, error);
    const bool haveTrash = !error;
    if (error) {
        Fail(report, trash, error);
        error.clear();
    }

    std::vector<fs::path> entries;
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from `error`, which ends the loop: an entry whose kind cannot be read counts
        // as a file and the listing continues. A link to a folder also counts as a file.
        std::error_code kindError;
        const bool isFolder = it->is_directory(kindError) && !it->is_symlink(kindError);
        if (filesToo || isFolder) {
            entries.push_back(it->path());
        }
    }
    if (error) {
        Fail(report, root, error);
        error.clear();
    }

    // The list is complete before anything moves, since renaming entries during the iteration
    // could change what it visits.
    for (const fs::path& entry : entries) {
        if (haveTrash) {
            fs::rename(entry, trash / entry.filename(), error);
            if (!error) {
                ++report.removed;
                continue;
            }
            // A failed rename is not reported by itself; only a failed deletion in place is.
            error.clear();
        }
        // No way aside: delete in place.
        fs::remove_all(entry, error);
        if (error) {
            Fail(report, entry, error);
            error.clear();
        } else {
            ++report.removed;
        }
    }

    if (haveTrash) {
        fs::remove_all(trash, error);
        if (error) {
            Fail(report, trash, error);
        }
    }
    return report;
}

} // namespace

fs::path TrashFolder(const fs::path& root) {
    fs::path clean = root;
    // A trailing separator leaves no file name: "/data/files/" becomes "/data/files", which gives
    // "/data/files.deleting".
    if (!clean.has_filename()) {
        clean = clean.parent_path();
    }
    return clean.parent_path() / (clean.filename().string() + ".deleting");
}

Report DeleteSubfolders(const fs::path& root) {
    return Delete(root, false);
}

Report DeleteEverything(const fs::path& root) {
    return Delete(root, true);
}

} // namespace data_folder_wipe
