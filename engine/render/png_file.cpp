/*
 * Encodes a surface as PNG into memory through a custom SDL_RWops, then writes the finished bytes
 * with Paths::writeFile. A failed encoding therefore returns before the target file is touched.
 */
#include "engine/render/png_file.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/data/paths.h"

namespace engine::PngFile {

namespace {

// A write-only stream into a growing string: the encoder writes here, the file is written after.
struct MemoryStream {
    std::string bytes;
    size_t at = 0;
};

MemoryStream& streamOf(SDL_RWops* rw) { return *static_cast<MemoryStream*>(rw->hidden.unknown.data1); }

size_t writeTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    MemoryStream& m = streamOf(rw);
    const size_t n = size * count;
    // Grows only when the write passes the end: 4 bytes at position 8 of 10 make 12 and overwrite
    // the last two. After a seek beyond the end, the gap is filled with zeros.
    if (m.at + n > m.bytes.size()) m.bytes.resize(m.at + n);
    std::copy_n(static_cast<const char*>(data), n, m.bytes.begin() + static_cast<long>(m.at));
    m.at += n;
    return count;
}

Sint64 seekIn(SDL_RWops* rw, Sint64 offset, int whence) {
    MemoryStream& m = streamOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                                : static_cast<Sint64>(m.bytes.size());
    const Sint64 to = base + offset;
    // SDL_SetError returns -1, SDL's failure result for a seek, and the position stays as it was.
    if (to < 0) return SDL_SetError("seek before the start");
    m.at = static_cast<size_t>(to);
    return to;
}

Sint64 sizeOf(SDL_RWops* rw) { return static_cast<Sint64>(streamOf(rw).bytes.size()); }
size_t noRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int closeStream(SDL_RWops* rw) {
    // Frees only the SDL_RWops; the bytes belong to save(), which still needs them.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool save(SDL_Surface* picture, const std::string& path, std::string& error) {
    MemoryStream memory;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    rw->size = sizeOf;
    rw->seek = seekIn;
    rw->read = noRead;
    rw->write = writeTo;
    rw->close = closeStream;
    // The stream only borrows memory, which must outlive it.
    rw->hidden.unknown.data1 = &memory;
    // The final 1 makes SDL_image close the stream, so it must not be freed again here.
    if (IMG_SavePNG_RW(picture, rw, 1) != 0) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        return false;
    }
    return Paths::writeFile(path, memory.bytes, error);
}

}  // namespace engine::PngFile
