/*
 * Carries a part by setting its velocity again on each belt contact. Enter and stay contacts push,
 * and exit stops the body and stamps the time. The flag and that time are shared by the callbacks
 * to hold off a wheel that has just left.
 */
#include "game/levels/cardumpend/scene1_car_part.h"

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "game/levels/villageend/scene4_end_manager.h"

namespace game {

void Scene1CarPart::Start() {
    m_body = engine::Handle<engine::Rigidbody2D>(getComponent<engine::Rigidbody2D>());
}

bool Scene1CarPart::IsConveyor(const engine::Collision2D& c) {
    const engine::GameObject* other = c.gameObject();
    return other && other->name() == kConveyorName;
}

void Scene1CarPart::Push() {
    if (auto* body = m_body.get()) body->setVelocity({moveSpeed, 0});
}

void Scene1CarPart::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (IsConveyor(c) && !m_leftConveyor) Push();
}

void Scene1CarPart::OnCollisionStay2D(const engine::Collision2D& c) {
    if (IsConveyor(c) && !m_leftConveyor) {
        Scene4EndManager::objectOnChuansongdai = true;
        Push();
    }
    // Runs for any contact, not just the belt: a wheel that left at 10 s and touches something at
    // 11.1 s is released here, and the next belt contact pushes it.
    const double now = engine::Time::time();
    if (now - m_lastExitTime > kRegrabDelay) {
        m_leftConveyor = false;
        m_lastExitTime = now;
    }
}

void Scene1CarPart::OnCollisionExit2D(const engine::Collision2D& c) {
    if (!IsConveyor(c)) return;
    if (auto* body = m_body.get()) body->setVelocity({0, 0});
    if (isWheel) m_leftConveyor = true;
    m_lastExitTime = engine::Time::time();
}

namespace {
const engine::Registrar<Scene1CarPart> reg("Scene1CarPart", [](auto& t) {
    t.field("isWheel", &Scene1CarPart::isWheel).field("moveSpeed", &Scene1CarPart::moveSpeed);
});
}  // namespace

}  // namespace game
