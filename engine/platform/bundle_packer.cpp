/*
 * Lists and sorts the folder's files first, and only then removes the old output and builds the
 * new archive. A bad or empty source folder therefore leaves an existing bundle in place. Adding a
 * file merely registers it: libzip reads the contents when the archive is closed, so the source
 * files must stay until then.
 */
#include "engine/platform/bundle_packer.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/platform/zip_library.h"

namespace engine {

namespace fs = std::filesystem;

bool packBundle(const std::string& sourceFolder, const std::string& outFile, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec)) return fail("not a folder: " + sourceFolder);
    std::vector<std::pair<std::string, std::string>> files;  // entry name, file path
    // The error_code forms report through ec instead of throwing. A failed increment ends the loop
    // and is reported below, so a partial listing is not packed.
    for (auto it = fs::recursive_directory_iterator(sourceFolder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.emplace_back(fs::relative(it->path(), sourceFolder, ec).generic_string(),
                               it->path().string());
        }
    }
    if (ec) return fail("cannot list " + sourceFolder + ": " + ec.message());
    if (files.empty()) return fail("nothing to pack in " + sourceFolder);
    // Directory iteration has no defined order; sorting by entry name makes the archive order
    // repeatable.
    std::sort(files.begin(), files.end());

    if (fs::path parent = fs::path(outFile).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    fs::remove(outFile, ec);
    const ZipLibrary* zip = zipLibrary();
    if (!zip) return fail("cannot create " + outFile + ": libzip cannot be loaded");
    int zerr = 0;
    zip_t* za = zip->open(outFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) {
        zip_error_t ze;
        zip->error_init_with_code(&ze, zerr);
        std::string why = zip->error_strerror(&ze);
        zip->error_fini(&ze);
        return fail("cannot create " + outFile + ": " + why);
    }
    for (const auto& [entry, path] : files) {
        zip_source_t* src = zip->source_file(za, path.c_str(), 0, -1);
        zip_int64_t index =
            src ? zip->file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            std::string why = zip->strerror(za);
            // Once added, the source belongs to the archive, so it is freed only when adding
            // failed.
            if (src) zip->source_free(src);
            zip->discard(za);
            return fail("cannot add " + path + ": " + why);
        }
        zip->file_set_mtime(za, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1980-01-01, the zip epoch
    }
    if (zip->close(za) != 0) {
        std::string why = zip->strerror(za);
        // A failed close leaves the archive open, so it still has to be discarded, after its
        // message is copied.
        zip->discard(za);
        return fail("cannot write " + outFile + ": " + why);
    }
    return true;
}

}  // namespace engine
