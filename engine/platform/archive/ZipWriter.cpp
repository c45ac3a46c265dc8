#include "engine/platform/archive/ZipWriter.h"

#include <cstdio>
#include <zip.h>

namespace engine {

bool ZipWriter::Write(std::vector<std::uint8_t>& zip, std::string& error) const {
    zip.clear();
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!target) {
        error = std::string("zip: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return false;
    }
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        error = std::string("zip: ") + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        zip_source_free(target);
        return false;
    }
    zip_error_fini(&zipError);
    // The target outlives the archive: its bytes are read after zip_close.
    zip_source_keep(target);

    bool ok = true;
    for (const auto& [name, bytes] : _entries) {
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!data) {
            ok = false;
            break;
        }
        const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            ok = false;
            break;
        }
        // Fixed times keep the output byte-identical from run to run.
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), 315532800, 0);
    }
    if (!ok) {
        error = std::string("zip: ") + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return false;
    }
    if (zip_close(archive) != 0) {
        error = std::string("zip: ") + zip_strerror(archive);
        zip_discard(archive);
        zip_source_free(target);
        return false;
    }
    if (zip_source_open(target) != 0) {
        error = "zip: the written archive cannot be read back";
        zip_source_free(target);
        return false;
    }
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    if (size > 0) {
        zip.resize(static_cast<std::size_t>(size));
        const zip_int64_t read = zip_source_read(target, zip.data(), zip.size());
        if (read != size) {
            zip.clear();
            ok = false;
            error = "zip: the written archive cannot be read back";
        }
    }
    zip_source_close(target);
    zip_source_free(target);
    return ok;
}

} // namespace engine
