/*
 * Builds a zip in memory with libzip: the archive is written into a buffer source and closed, then
 * the source is reopened and copied into the returned vector. libzip writes the archive at
 * zip_close, so an error can surface there after every entry was added without one. Write leaves
 * _entries unchanged, so it can be called again.
 */
#include "engine/platform/archive/ZipWriter.h"

#include <cstdio>
#include <zip.h>

namespace engine {

Result<std::vector<std::uint8_t>> ZipWriter::Write() const {
    using Failed = Result<std::vector<std::uint8_t>>;
    std::vector<std::uint8_t> zip;
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!target) {
        // The text is copied before zip_error_fini, which may free it.
        std::string reason = std::string("zip: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return Failed::Failure(std::move(reason));
    }
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        std::string reason = std::string("zip: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        zip_source_free(target);
        return Failed::Failure(std::move(reason));
    }
    zip_error_fini(&zipError);
    // The target outlives the archive: its bytes are read after zip_close.
    zip_source_keep(target);

    bool ok = true;
    for (const auto& [name, bytes] : _entries) {
        // The bytes are not copied: the source points into _entries, which must stay unchanged
        // until zip_close has read them.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!data) {
            ok = false;
            break;
        }
        const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        // A source belongs to the archive only once it has been added; a refused one still has to
        // be freed here.
        if (index < 0) {
            zip_source_free(data);
            ok = false;
            break;
        }
        // Fixed times keep the output byte-identical from run to run.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
    }
    // A failed zip_close leaves the archive open, so its reason is read first, then zip_discard
    // frees it, and the kept reference to the target goes last.
    if (!ok || zip_close(archive) != 0) {
        std::string reason = std::string("zip: ") + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return Failed::Failure(std::move(reason));
    }
    if (zip_source_open(target) != 0) {
        zip_source_free(target);
        return Failed::Failure("zip: the written archive cannot be read back");
    }
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    if (size > 0) {
        zip.resize(static_cast<std::size_t>(size));
        const zip_int64_t read = zip_source_read(target, zip.data(), zip.size());
        if (read != size) {
            ok = false;
        }
    }
    zip_source_close(target);
    zip_source_free(target);
    if (!ok) {
        return Failed::Failure("zip: the written archive cannot be read back");
    }
    return zip;
}

} // namespace engine
