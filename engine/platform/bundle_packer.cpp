#include "engine/platform/bundle_packer.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <vector>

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
    for (auto it = fs::recursive_directory_iterator(sourceFolder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            files.emplace_back(fs::relative(it->path(), sourceFolder, ec).generic_string(),
                               it->path().string());
        }
    }
    if (ec) return fail("cannot list " + sourceFolder + ": " + ec.message());
    if (files.empty()) return fail("nothing to pack in " + sourceFolder);
    std::sort(files.begin(), files.end());

    if (fs::path parent = fs::path(outFile).parent_path(); !parent.empty())
        fs::create_directories(parent, ec);
    fs::remove(outFile, ec);
    int zerr = 0;
    zip_t* za = zip_open(outFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, zerr);
        std::string why = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        return fail("cannot create " + outFile + ": " + why);
    }
    for (const auto& [entry, path] : files) {
        zip_source_t* src = zip_source_file(za, path.c_str(), 0, -1);
        zip_int64_t index =
            src ? zip_file_add(za, entry.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            std::string why = zip_strerror(za);
            if (src) zip_source_free(src);
            zip_discard(za);
            return fail("cannot add " + path + ": " + why);
        }
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(index), 315532800, 0);  // 1980-01-01, the zip epoch
    }
    if (zip_close(za) != 0) {
        std::string why = zip_strerror(za);
        zip_discard(za);
        return fail("cannot write " + outFile + ": " + why);
    }
    return true;
}

}  // namespace engine
