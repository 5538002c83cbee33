// Copying a renderer's place in the draw order onto another (an effect drawn with its host).
#pragma once
#include "engine/render/renderer.h"

namespace engine {

inline void copySorting(Renderer& to, const Renderer& from) {
    to.sortingLayerName = from.sortingLayerName;
    to.sortingOrder = from.sortingOrder;
}

}  // namespace engine
