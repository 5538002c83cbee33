// Packs a folder into a bundle file (zip): every regular file below it, named by its path relative
// to the folder with "/" separators, in sorted order with a fixed time stamp (same input, same file).
#pragma once
#include <string>

namespace engine {

// Writes `outFile` (replacing it, creating its folder); false with `error` set when the folder or the output
// fails.
bool packBundle(const std::string& sourceFolder, const std::string& outFile, std::string* error = nullptr);

}  // namespace engine
