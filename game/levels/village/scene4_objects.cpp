/*
 * Holds three small scene components. A plant sways while the truck is inside its trigger, a
 * treasure box plays its opening and sends coins to a target, and a wheel gives the bridge pieces
 * it touches a physics body. The box's opening routine starts one flight per coin, and each flight
 * ends by telling the truck to pop its collect sprite.
 */
#include "game/levels/village/scene4_objects.h"

#include "engine/data/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/tween/tweens.h"
#include "game/framework/managers/app.h"
#include "game/framework/managers/mgr_audio.h"
#include "game/vehicles/lajiche_controller.h"

namespace game {

// ---- plant ----

void Scene4Plant::Start() {
    // Without a skeleton both trigger handlers do nothing.
    m_skeleton = engine::Handle<engine::SkeletonAnimation>(getComponent<engine::SkeletonAnimation>());
}

void Scene4Plant::OnTriggerEnter2D(engine::Collider2D& other) {
    if (m_skeleton && other.gameObject().name() == kTruckCollider)
        m_skeleton->SetAnimation(0, animationName, true);
}

void Scene4Plant::OnTriggerExit2D(engine::Collider2D& other) {
    // One more sway, then it rests.
    if (m_skeleton && other.gameObject().name() == kTruckCollider)
        m_skeleton->SetAnimation(0, animationName, false);
}

// ---- treasure box ----

void Scene4Treasurebox::ShowSprite(const engine::SpriteRef& s) {
    if (auto* sr = getComponent<engine::SpriteRenderer>()) sr->sprite = s;
}

// The once-only test on the box's collider is made in Scene4Manager::OpenTreasureBox, not here.
void Scene4Treasurebox::Open() { StartRoutine("IE_OpenBox", IE_OpenBox(kFlightTime)); }

engine::Routine Scene4Treasurebox::IE_OpenBox(float flightTime) {
    co_await engine::WaitForSeconds(kOpenDelay);
    App::Audio().Play("open_box", false, 1, 1);
    ShowSprite(treasureBox2);
    // Each of the two waits holds a picture for a fixed step; without them only the last one set
    // would be seen.
    co_await engine::WaitForFixedUpdate{};
    ShowSprite(treasureBox3);
    co_await engine::WaitForFixedUpdate{};
    // Flights are started kCoinGap apart and not awaited. An unset coin has no flight but still
    // plays its sound and takes its gap.
    for (auto& coin : coins) {
        if (coin) StartRoutine(IE_CoinFlight(coin, flightTime));
        App::Audio().PlayDetached("coin", 1, 1);
        co_await engine::WaitForSeconds(kCoinGap);
    }
    // Shown one gap after the last launch, whether or not the coins have landed.
    ShowSprite(treasureBoxEmpty);
    if (treasure)
        engine::tween::color(*treasure, engine::Color{1, 1, 1, 0}, 0.5f).startAt(engine::Color::white());
}

// Flies one coin in an arc: x runs evenly for the whole of t, y rises for the first half and falls
// for the second. With t = 1 the top is reached at 0.5 and the target at 1.
engine::Routine Scene4Treasurebox::IE_CoinFlight(engine::Handle<engine::GameObject> coin, float t) {
    if (!coin || !collectTarget) co_return;
    coin->setActive(true);
    // Must come before the moves: they are in local space, so 0 means the target's own position.
    coin->transform().setParent(collectTarget.get(), true);
    engine::tween::moveY(*coin, kCoinRise, t / 2, engine::Space::Self).ease(engine::Ease::OutQuad);
    engine::tween::moveX(*coin, 0, t, engine::Space::Self).ease(engine::Ease::Linear);
    co_await engine::WaitForSeconds(t / 2);
    // The coin may have been destroyed during the wait.
    if (!coin) co_return;
    engine::Handle<Scene4Treasurebox> self(this);
    engine::tween::moveY(*coin, 0, t / 2, engine::Space::Self)
        .ease(engine::Ease::InQuad)
        .onComplete(*coin, [self, coin] {
            // The sound and the hiding do not depend on the box; only the truck's pop is skipped
            // if the box is gone.
            App::Audio().PlayDetached("collect_coin", 1, 1);
            if (coin) coin->setActive(false);
            if (self && self->m_lajiche) self->m_lajiche->PopCollectSprite();
        });
    // Applies as the descent begins, not when it completes.
    if (auto* sr = coin->getComponent<engine::SpriteRenderer>()) sr->sortingOrder = kCoinSortingOrder;
}

// ---- wheel ----

void Scene4Wheel::OnCollisionEnter2D(const engine::Collision2D& c) {
    engine::GameObject* other = c.gameObject();
    if (!other || other->name() != kBridgePiece) return;
    // A piece that already has a body keeps that one.
    other->getOrAddComponent<engine::Rigidbody2D>();
}

namespace {
const engine::Registrar<Scene4Plant> regPlant("Scene4Plant", [](auto& t) {
    t.field("animationName", &Scene4Plant::animationName);
});

const engine::Registrar<Scene4Treasurebox> regBox("Scene4Treasurebox", [](auto& t) {
    t.field("treasureBox2", &Scene4Treasurebox::treasureBox2)
        .field("treasureBox3", &Scene4Treasurebox::treasureBox3)
        .field("treasureBoxEmpty", &Scene4Treasurebox::treasureBoxEmpty)
        .field("treasure", &Scene4Treasurebox::treasure)
        .field("m_lajiche", &Scene4Treasurebox::m_lajiche)
        .field("collectTarget", &Scene4Treasurebox::collectTarget)
        .field("coins", &Scene4Treasurebox::coins);
    // coins is not required: an empty list opens the box with no flights.
    for (const char* f : {"treasure", "m_lajiche", "collectTarget"}) t.required(f);
    t.method("Open", &Scene4Treasurebox::Open);
});

const engine::Registrar<Scene4Wheel> regWheel("Scene4Wheel", [](auto&) {});
}  // namespace

}  // namespace game
