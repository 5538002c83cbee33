/*
 * Turns untrusted PNG or JPEG bytes into RGBA pixels, checking the size stated in the header
 * before any decoder allocates memory for it. checkPicture applies the limits,
 * decodePictureSurface decodes and confirms the size, and decodePicture copies the surface into a
 * tightly packed buffer. Each step returns an empty result on failure and fills the error text if
 * one was asked for.
 */
#include "engine/platform/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

struct Header {
    const char* type = nullptr;  // "PNG" or "JPG"
    long width = 0, height = 0;
};

// Reads n bytes, highest first: 0x01 0x02 gives 258. The caller makes sure they exist, and n is at
// most 4.
uint32_t be(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The picture's type and size as its header states them; type null when not PNG or JPEG.
Header readHeader(const std::vector<uint8_t>& b) {
    Header h;
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), chunk length (4), chunk name (4), width (4) and height
    // (4).
    if (b.size() >= 24 && std::memcmp(b.data(), png, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        h.type = "PNG";
        h.width = be(&b[16], 4);
        h.height = be(&b[20], 4);
        return h;
    }
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return h;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return h;
        uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        size_t len = be(&b[i + 2], 2);
        // Frame headers lie in C0 to CF, but C4, C8 and CC in that range mark other things.
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // The width ends at offset i + 8, while the loop condition guarantees only i + 3.
            if (i + 9 > b.size()) return h;
            h.type = "JPG";
            h.height = be(&b[i + 5], 2);
            h.width = be(&b[i + 7], 2);
            return h;
        }
        if (marker == 0xDA || len < 2) return h;  // image data before any frame header
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16
        // leads to 20.
        i += 2 + len;
    }
    return h;
}

}  // namespace

std::optional<PictureSize> checkPicture(const std::vector<uint8_t>& bytes, const PictureLimits& limits,
                                        std::string* error) {
    auto refuse = [&](std::string text) -> std::optional<PictureSize> {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    if (bytes.size() > limits.maxBytes)
        return refuse("picture larger than " + std::to_string(limits.maxBytes) + " bytes");
    Header h = readHeader(bytes);
    if (!h.type) return refuse("not a PNG or JPEG picture");
    const std::string size = std::to_string(h.width) + "x" + std::to_string(h.height);
    // Each side is checked before the product below, which therefore works on bounded values.
    if (h.width <= 0 || h.height <= 0 || h.width > limits.maxWidth || h.height > limits.maxHeight) {
        return refuse("picture size " + size + " outside the limit " + std::to_string(limits.maxWidth) + "x" +
                      std::to_string(limits.maxHeight));
    }
    if (static_cast<size_t>(h.width) * static_cast<size_t>(h.height) > limits.maxPixels)
        return refuse("picture size " + size + " over the limit of " + std::to_string(limits.maxPixels) +
                      " pixels");
    return PictureSize{static_cast<int>(h.width), static_cast<int>(h.height)};
}

SDL_Surface* decodePictureSurface(const std::vector<uint8_t>& bytes, std::string* error,
                                  const PictureLimits& limits) {
    auto refuse = [&](std::string text) -> SDL_Surface* {
        if (error) *error = std::move(text);
        return nullptr;
    };
    std::optional<PictureSize> size = checkPicture(bytes, limits, error);
    if (!size) return nullptr;
    Header h = readHeader(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, on failure too. rw reads straight from bytes, which stays
    // alive throughout the call.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, h.type) : nullptr;
    if (!loaded) return refuse(std::string("cannot decode picture: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return refuse(std::string("cannot convert picture: ") + SDL_GetError());
    // The limits were checked against the header, so a decoder that arrives at another size is
    // refused.
    if (rgba->w != size->width || rgba->h != size->height) {
        SDL_FreeSurface(rgba);
        return refuse("picture size differs from its header");
    }
    return rgba;
}

std::optional<DecodedPicture> decodePicture(const std::vector<uint8_t>& bytes, std::string* error,
                                            const PictureLimits& limits) {
    SDL_Surface* rgba = decodePictureSurface(bytes, error, limits);
    if (!rgba) return std::nullopt;
    DecodedPicture out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may be padded: at width 3 a row holds 12 bytes of
    // pixels, but pitch may be larger.
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(&out.rgba[static_cast<size_t>(y) * out.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(out.width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
