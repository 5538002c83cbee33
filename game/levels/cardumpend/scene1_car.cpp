/*
 * Changes the look, height and tappability of one car by walking its editor-assigned handles and
 * skipping the empty ones, so a car may lack some of them. Scene1EndManager raises the sorting
 * orders when the car is chosen, moves it to its press height once the claw has let go, and hides
 * sprites just before the press head falls. The height changes are tweens that run on after the
 * method returns. The registrar at the end exposes the fields and methods by name.
 */
#include "game/levels/cardumpend/scene1_car.h"

#include <utility>

#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tweens.h"

namespace game {

void Scene1Car::EnableParts() {
    engine::Transform& t = transform();
    // Stops at the fifth child or at the last one if there are fewer; children after the fifth
    // keep their colliders as they are.
    for (size_t i = 0; i < kPartCount && i < t.childCount(); ++i)
        for (auto* c : t.child(i)->getComponents<engine::Collider2D>()) c->setEnabled(true);
    if (auto* extra = extraLuntai.get())
        if (auto* poly = extra->getComponent<engine::PolygonCollider2D>()) poly->setEnabled(true);
    for (auto& h : pointHints)
        if (auto* hint = h.get()) hint->setActive(true);
}

void Scene1Car::MoveToPressStart() {
    engine::tween::moveY(gameObject(), carPressStartPosY, 0.5f, engine::Space::Self);
}

void Scene1Car::RaiseEngine() {
    if (auto* e = engine.get()) {
        // The rise is relative, so a second call would add another 0.7. The collider goes on at
        // once, while the engine is still rising.
        engine::tween::moveY(*e, kEngineRise, 1, engine::Space::Self).relative();
        if (auto* poly = e->getComponent<engine::PolygonCollider2D>()) poly->setEnabled(true);
    }
    if (auto* hint = enginePointHint.get()) hint->setActive(true);
}

// The lists are applied from 38 up to 43, so a sprite found in two lists ends with the higher
// order. The car's mesh gets 40, which puts lists 38 and 39 behind it and 41 to 43 in front within
// one sorting layer.
void Scene1Car::RaiseSortingOrders() {
    const std::pair<std::vector<engine::Handle<engine::SpriteRenderer>>*, int> groups[] = {
        {&spriteOrder38, 38}, {&spriteOrder39, 39}, {&spriteOrder40, 40},
        {&spriteOrder41, 41}, {&spriteOrder42, 42}, {&spriteOrder43, 43}};
    for (auto [list, order] : groups)
        for (auto& h : *list)
            if (auto* s = h.get()) s->sortingOrder = order;
    if (auto* mesh = getComponent<engine::MeshRenderer>()) mesh->sortingOrder = kMeshOrder;
}

void Scene1Car::HideSprites() {
    for (auto& h : spriteNeedHide)
        if (auto* s = h.get()) s->gameObject().setActive(false);
}

namespace {
const engine::Registrar<Scene1Car> reg("Scene1Car", [](auto& t) {
    t.field("engine", &Scene1Car::engine)
        .field("carPressEndPos", &Scene1Car::carPressEndPos)
        .field("carPressStartPosY", &Scene1Car::carPressStartPosY)
        .field("carOnTablePosY", &Scene1Car::carOnTablePosY)
        .field("wheelNumber", &Scene1Car::wheelNumber)
        .field("lightNumber", &Scene1Car::lightNumber)
        .field("engineCover", &Scene1Car::engineCover)
        .field("spriteOrder38", &Scene1Car::spriteOrder38)
        .field("spriteOrder39", &Scene1Car::spriteOrder39)
        .field("spriteOrder40", &Scene1Car::spriteOrder40)
        .field("spriteOrder41", &Scene1Car::spriteOrder41)
        .field("spriteOrder42", &Scene1Car::spriteOrder42)
        .field("spriteOrder43", &Scene1Car::spriteOrder43)
        .field("spriteNeedHide", &Scene1Car::spriteNeedHide)
        .field("extraLuntai", &Scene1Car::extraLuntai)
        .field("pointHints", &Scene1Car::pointHints)
        .field("enginePointHint", &Scene1Car::enginePointHint);
    t.method("EnableParts", &Scene1Car::EnableParts)
        .method("MoveToPressStart", &Scene1Car::MoveToPressStart)
        .method("RaiseEngine", &Scene1Car::RaiseEngine)
        .method("RaiseSortingOrders", &Scene1Car::RaiseSortingOrders)
        .method("HideSprites", &Scene1Car::HideSprites);
    t.required("engine");
});
}  // namespace

}  // namespace game
