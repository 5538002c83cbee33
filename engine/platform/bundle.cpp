/*
 * Opens a zip archive over a buffer in memory, lists its file entries once, and answers name
 * lookups from that list without touching the archive again. Reading from disk ends in the same
 * in-memory open, so both ways in share one set of checks. A finished bundle has an open archive
 * that reads straight from bytes_, so the buffer must live at least as long as the archive.
 */
#include "engine/platform/bundle.h"

#include <algorithm>
#include <fstream>

#include "engine/platform/zip_library.h"

namespace engine {

namespace {
zip_t* Z(void* p) { return static_cast<zip_t*>(p); }
void setError(std::string* out, std::string text) {
    if (out) *out = std::move(text);
}
}  // namespace

std::shared_ptr<Bundle> Bundle::fromBytes(std::string name, std::shared_ptr<const Bytes> bytes,
                                          std::string* error) {
    if (!bytes || bytes->empty()) {  // libzip would read an empty file as an empty archive
        setError(error, "unreadable bundle " + name + ": empty file");
        return nullptr;
    }
    const ZipLibrary* zip = zipLibrary();
    if (!zip) {
        setError(error, "unreadable bundle " + name + ": libzip cannot be loaded");
        return nullptr;
    }
    zip_error_t ze;
    zip->error_init(&ze);
    // The 0 tells libzip not to free the buffer; it stays owned by the shared pointer kept in
    // bytes_ below.
    zip_source_t* src = zip->source_buffer_create(bytes->data(), bytes->size(), 0, &ze);
    zip_t* za = src ? zip->open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!za) {
        setError(error, "unreadable bundle " + name + ": " + zip->error_strerror(&ze));
        // A successful open hands the source to the archive, so it is freed here only when the
        // open failed. The error text is copied before error_fini releases it.
        if (src) zip->source_free(src);
        zip->error_fini(&ze);
        return nullptr;
    }
    zip->error_fini(&ze);
    std::shared_ptr<Bundle> b(new Bundle());
    b->name_ = std::move(name);
    b->bytes_ = std::move(bytes);
    b->archive_ = za;
    zip_int64_t n = zip->get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* entry = zip->get_name(za, static_cast<zip_uint64_t>(i), 0);
        if (!entry) continue;
        std::string_view e(entry);
        // A name ending in "/" is a folder record and is left out, so lookups can only yield
        // files.
        if (!e.empty() && e.back() != '/') b->entries_.emplace_back(e);
    }
    return b;
}

std::shared_ptr<Bundle> Bundle::fromFile(std::string name, const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "missing bundle " + name + ": cannot open " + path);
        return nullptr;
    }
    auto bytes =
        std::make_shared<Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return fromBytes(std::move(name), std::move(bytes), error);
}

Bundle::~Bundle() {
    // Discard closes the archive without writing. It runs in the destructor body, before the
    // members and with them the buffer are released.
    if (archive_) zipLibrary()->discard(Z(archive_));
}

bool Bundle::contains(std::string_view entry) const {
    return std::find(entries_.begin(), entries_.end(), entry) != entries_.end();
}

std::string Bundle::resolve(std::string_view asset) const {
    if (contains(asset)) return std::string(asset);
    for (const auto& e : entries_) {
        size_t dot = e.rfind('.');
        size_t slash = e.rfind('/');
        // The dot must lie after the last slash to count as an extension. "Audios/bgm.ogg" matches
        // "Audios/bgm", but in "v1.2/bgm" the dot is at 2 and the slash at 4, so no stem is taken.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
            std::string_view(e).substr(0, dot) == asset) {
            return e;
        }
    }
    return {};
}

std::string Bundle::resolve(std::string_view asset, std::string_view extension) const {
    std::string withExt = std::string(asset) + std::string(extension);
    // With "bgm" and ".ogg", "bgm.ogg" wins even if "bgm.scene" comes earlier in the archive;
    // without it, the plain lookup decides.
    if (contains(withExt)) return withExt;
    return resolve(asset);
}

std::optional<Bytes> Bundle::read(std::string_view entry, std::string* error) const {
    const ZipLibrary* zip = zipLibrary();  // loaded: the archive was opened with it
    std::string key(entry);
    zip_int64_t index = zip->name_locate(Z(archive_), key.c_str(), 0);
    if (index < 0) {
        setError(error, "bundle " + name_ + " has no entry " + key);
        return std::nullopt;
    }
    zip_stat_t st;
    zip->stat_init(&st);
    // The declared size is checked before the buffer is allocated, so it cannot ask for more than
    // kMaxEntryBytes.
    if (zip->stat_index(Z(archive_), static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_SIZE) || st.size > kMaxEntryBytes) {
        setError(error, "bundle " + name_ + ": entry " + key + " is unreadable or too large");
        return std::nullopt;
    }
    zip_file_t* f = zip->fopen_index(Z(archive_), static_cast<zip_uint64_t>(index), 0);
    if (!f) {
        setError(error, "bundle " + name_ + ": cannot read " + key + ": " + zip->strerror(Z(archive_)));
        return std::nullopt;
    }
    Bytes out(static_cast<size_t>(st.size));
    size_t done = 0;
    bool failed = false;
    while (done < out.size()) {
        zip_int64_t n = zip->fread(f, out.data() + done, out.size() - done);
        // A zero here means the data ended before the declared size, which counts as corrupt just
        // as a read error does.
        if (n <= 0) {
            failed = true;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // One more read reaches the end, where the checksum is verified.
    char probe;
    // Zero is the sole good answer: a byte means more data than declared, a negative value a
    // failed check. An empty entry skips the loop but is still probed.
    if (!failed && zip->fread(f, &probe, 1) != 0) failed = true;
    // The message belongs to the open entry, so it is copied before fclose.
    std::string why = failed ? zip->file_strerror(f) : "";
    zip->fclose(f);
    if (failed) {
        setError(error, "bundle " + name_ + ": corrupt entry " + key + ": " + why);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
