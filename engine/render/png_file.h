// Writing a picture as a PNG file so that a write that does not reach the disk is reported: the
// image library's own file writing leaves failed writes and closes unchecked.
#pragma once
#include <SDL.h>

#include <string>

namespace engine::PngFile {

// False with the reason in `error` when the picture cannot be encoded or the file not written whole.
bool save(SDL_Surface* picture, const std::string& path, std::string& error);

}  // namespace engine::PngFile
