#include "engine/platform/archive/ZipReader.h"

#include "engine/platform/archive/ArchiveLimits.h"

#include <memory>
#include <zip.h>

namespace engine {
namespace {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

} // namespace

bool ZipReader::IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.size() > archive_limits::MaxNameLength) {
        return false;
    }
    std::size_t partStart = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            const std::string part = name.substr(partStart, i - partStart);
            if (part.empty() || part == "." || part == "..") {
                return false;
            }
            partStart = i + 1;
            continue;
        }
        const char c = name[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '.' || c == '_' || c == '-';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

Result<ZipReader::Entries> ZipReader::ReadAll(std::span<const std::uint8_t> zip) {
    using Failed = Result<Entries>;
    Entries entries;
    if (zip.empty()) {
        return Failed::Failure("the archive is empty");
    }
    if (zip.size() > archive_limits::MaxArchiveBytes) {
        return Failed::Failure("the archive is larger than " +
                               std::to_string(archive_limits::MaxArchiveBytes) + " bytes");
    }
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* source = zip_source_buffer_create(zip.data(), zip.size(), 0, &zipError);
    if (!source) {
        std::string reason = std::string("zip: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return Failed::Failure(std::move(reason));
    }
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        std::string reason = std::string("zip: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        zip_source_free(source);
        return Failed::Failure(std::move(reason));
    }
    zip_error_fini(&zipError);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > archive_limits::MaxEntries) {
        return Failed::Failure("the archive has too many entries");
    }
    std::size_t total = 0;
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
            (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE)) != (ZIP_STAT_NAME | ZIP_STAT_SIZE)) {
            return Failed::Failure("entry " + std::to_string(index) + " cannot be read");
        }
        const std::string name = stat.name;
        if (!IsSafeEntryName(name)) {
            return Failed::Failure("entry name \"" + name + "\" is not allowed");
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            return Failed::Failure("entry \"" + name + "\" is encrypted");
        }
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE &&
            stat.comp_method != ZIP_CM_DEFLATE) {
            return Failed::Failure("entry \"" + name + "\" uses an unsupported compression");
        }
        if (stat.size > archive_limits::MaxEntryBytes || total + stat.size > archive_limits::MaxTotalBytes) {
            return Failed::Failure("entry \"" + name + "\" is too large");
        }
        if (entries.count(name) != 0) {
            return Failed::Failure("entry \"" + name + "\" appears twice");
        }
        const auto size = static_cast<std::size_t>(stat.size);
        std::unique_ptr<zip_file_t, FileCloser> file(
            zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
        if (!file) {
            return Failed::Failure("entry \"" + name + "\" cannot be opened");
        }
        // One byte more than announced: an entry whose data runs longer than its header is refused.
        std::vector<std::uint8_t> bytes(size + 1);
        std::size_t got = 0;
        while (got < bytes.size()) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + got, bytes.size() - got);
            if (n < 0) {
                return Failed::Failure("entry \"" + name + "\" is corrupt");
            }
            if (n == 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        if (got != size) {
            return Failed::Failure("entry \"" + name + "\" does not have its announced size");
        }
        bytes.resize(size);
        total += size;
        entries.emplace(name, std::move(bytes));
    }
    return entries;
}

} // namespace engine
