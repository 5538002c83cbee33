// Sound synthesis from recipes: every clip of the game is rendered at build time from a small
// JSON recipe (tone, chirp, noise, jingle, warble or layered), so no recorded sound is stored.
// Rendering is a pure function of the recipe and the clip name (which seeds the noise).
#pragma once
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace synth {

constexpr int kSampleRate = 44100;

// A recipe that cannot be rendered; the message names the clip.
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Samples of a clip of the given length: round(seconds * 44100).
std::size_t sampleCount(double seconds);

// Renders one recipe (a JSON object with at least "kind" and "length") to 16-bit mono samples
// at kSampleRate; exactly sampleCount(length) of them. Throws RecipeError.
std::vector<int16_t> render(const std::string& clipName, const nlohmann::json& recipe);

// The recipes of a recipe file ({"clips": [{"name": ..., "kind": ..., ...}, ...]}) by name, in
// file order. Checks that names are unique and usable as file names. Throws RecipeError.
struct NamedRecipe {
    std::string name;
    nlohmann::json recipe;
};
std::vector<NamedRecipe> readRecipeList(const nlohmann::json& file);

}  // namespace synth
