// Decodes downloaded pictures (PNG, JPEG) into RGBA pixels, refusing anything over the limits
// before decoding it: the size in the picture's header is checked first.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

struct PictureLimits {
    size_t maxBytes = 4u << 20;          // encoded size
    int maxWidth = 4096;                 // pixels
    int maxHeight = 4096;                // pixels
    size_t maxPixels = size_t{1} << 24;  // width x height
};

struct PictureSize {
    int width = 0;
    int height = 0;
};

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
};

// The size a PNG or JPEG's header states, when it is within the limits; without decoding. Nothing,
// with `error` set, for anything else.
std::optional<PictureSize> checkPicture(const std::vector<uint8_t>& bytes, const PictureLimits& limits,
                                        std::string* error = nullptr);
// The pixels as an RGBA32 surface the caller owns (SDL_FreeSurface); null with `error` set when
// the bytes are not a PNG or JPEG, exceed the limits, or are broken.
SDL_Surface* decodePictureSurface(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                  const PictureLimits& limits = {});
// The same as plain pixels:
// nullopt with `error` set when the bytes are not a PNG or JPEG, exceed the limits, or are broken.
std::optional<DecodedPicture> decodePicture(const std::vector<uint8_t>& bytes, std::string* error = nullptr,
                                            const PictureLimits& limits = {});

}  // namespace engine
