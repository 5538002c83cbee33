// What the engine holds alive right now: a soak run compares these at every return to the same
// scene, so anything a scene leaves behind shows up as growth.
#pragma once
#include <cstddef>
#include <string>

#include "engine/core/runtime.h"

namespace engine::autoplay {

struct LiveCounts {
    size_t objects = 0;   // game objects and components (the handle table)
    size_t routines = 0;  // running routines
    size_t tweens = 0;    // live tweens and sequences
    size_t bodies = 0;    // physics bodies (without the shared static one)
    size_t fixtures = 0;  // physics shapes
    bool operator==(const LiveCounts&) const = default;
};

LiveCounts liveCounts(Runtime& rt);
std::string describe(const LiveCounts& c);  // "objects 120, routines 4, ..."

}  // namespace engine::autoplay
