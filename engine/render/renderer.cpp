/*
 * Keeps a process-wide list of live renderers, which the constructor joins and the destructor
 * leaves, and answers where a renderer falls in the draw order and whether a camera sees it. Order
 * is worked out from the project's layer list on each comparison. Visibility combines the object's
 * state, the camera's layer test and the world bounds that subclasses supply.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/data/project.h"
#include "engine/data/registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> list;
    return list;
}
uint64_t g_nextSerial = 1;

const Registrar<Renderer> reg("Renderer", [](auto& t) {
    t.field("sortingLayerName", &Renderer::sortingLayerName).field("sortingOrder", &Renderer::sortingOrder);
});

}  // namespace

Renderer::Renderer() : serial_(g_nextSerial++), madeAfterInputs_(RenderSystem::inputPhases()) {
    registry().push_back(this);
}

Renderer::~Renderer() {
    auto& list = registry();
    // std::remove keeps the others in sequence, so the list stays in creation order.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Renderer*>& Renderer::all() { return registry(); }

bool Renderer::drawable() const {
    return isActiveAndEnabled() && !isPendingDestroy() && gameObject().inWorld();
}

int Renderer::sortingLayerIndex() const {
    // An unknown name sorts with "Default", wherever the project puts that layer.
    const auto& layers = ProjectData::instance().sortingLayers;
    // With layers {"Back", "Default", "Front"} an unknown name gives 1; with no "Default" in the
    // list it gives 0.
    int fallback = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == sortingLayerName) return static_cast<int>(i);
        if (layers[i] == "Default") fallback = static_cast<int>(i);
    }
    return fallback;
}

bool Renderer::drawsBefore(const Renderer& a, const Renderer& b) {
    const int la = a.sortingLayerIndex(), lb = b.sortingLayerIndex();
    if (la != lb) return la < lb;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Serials differ between renderers, so two distinct ones never tie.
    return a.serial_ < b.serial_;
}

bool Renderer::isVisibleTo(const Camera& cam) const {
    // Does not ask drawable(), unlike isVisible().
    if (!cam.usable() || !cam.seesLayer(gameObject().layer())) return false;
    const Rect b = worldBounds();
    // Needs both sides empty: a flat line with h 0 is still tested.
    if (b.w <= 0 && b.h <= 0) return false;
    return cam.sees(b, worldZ());
}

bool Renderer::isVisible() const {
    if (!drawable()) return false;
    const Rect b = worldBounds();
    if (b.w <= 0 && b.h <= 0) return false;
    const float z = worldZ();
    for (Camera* cam : Camera::all())
        if (cam->usable() && cam->seesLayer(gameObject().layer()) && cam->sees(b, z)) return true;
    return false;
}

}  // namespace engine
