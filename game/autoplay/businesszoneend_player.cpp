// Plays the sorting hall as a child would: once the camera has come down to the belts, it puts a
// finger on a food or plastic piece it can see, slides it over half a second to that piece's box
// (food to the green box, plastic to the blue one), holds it there a moment and lifts; then the
// next piece, until none is left to sort. It reads the scene only to see where things are;
// everything it does goes through finger input.
#include <optional>
#include <string>

#include "engine/autoplay/pilot.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/levels/businesszoneend/scene2_end_manager.h"
#include "game/levels/businesszoneend/scene2_rubbish.h"

namespace {

using engine::autoplay::Pilot;
using game::RubbishType;
using game::Scene2EndManager;
using game::Scene2Rubbish;

constexpr double kTouchFrom = 15.1;  // the camera is down on the belts and the pieces listen
constexpr double kSlide = 0.5;
constexpr double kFlight = 3;  // a sorted piece's flight into its box
constexpr int kMaxTries = 60;

std::optional<engine::Vec2> screenOf(engine::Vec3 world) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const engine::Vec3 s = cam->worldToScreenPoint(world);
    return engine::Vec2{s.x, s.y};
}

// A piece still to sort that lies well inside the screen and the drag rectangle.
engine::GameObject* pieceToSort(Pilot& p, const Scene2EndManager& m) {
    const engine::Vec2 size = p.screenSize();
    for (const auto& h : m.lajidui) {
        engine::GameObject* piece = h.get();
        if (!piece || piece->name() != Scene2Rubbish::kUnsortedName) continue;
        const auto* r = piece->getComponent<Scene2Rubbish>();
        if (!r || r->isPressed || r->m_rubbishType == RubbishType::Paper) continue;
        const engine::Vec3 at = piece->transform().position();
        if (at.y > m.partDragRange.w - 0.3f || at.y < m.partDragRange.y) continue;
        const auto s = screenOf(at);
        if (!s || s->x < 4 || s->x > size.x - 4 || s->y < 4 || s->y > size.y - 4) continue;
        return piece;
    }
    return nullptr;
}

engine::Routine playSorting(Pilot& p) {
    co_await engine::WaitForSeconds(kTouchFrom);
    auto* m = engine::FindObjectOfType<Scene2EndManager>();
    if (!m) {
        p.fail("no Scene2EndManager in the sorting hall");
        co_return;
    }
    engine::Handle<Scene2EndManager> manager(m);
    int drags = 0;
    while (manager && Scene2EndManager::AnyPartLeft(manager->lajidui)) {
        if (drags > kMaxTries) {
            p.fail("pieces are still left to sort after " + std::to_string(kMaxTries) + " drags");
            co_return;
        }
        engine::GameObject* piece = pieceToSort(p, *manager);
        if (!piece) {
            co_await engine::WaitForSeconds(0.5);  // the belts bring the next one into reach
            continue;
        }
        ++drags;
        engine::Handle<engine::GameObject> held(piece);
        const RubbishType type = piece->getComponent<Scene2Rubbish>()->m_rubbishType;
        engine::GameObject* box = p.find(Scene2Rubbish::BoxFor(type));
        if (!box) {
            p.fail(std::string("no box '") + Scene2Rubbish::BoxFor(type) + "' in the hall");
            co_return;
        }
        engine::Handle<engine::GameObject> target(box);
        // Down where the piece is now; the finger then slides to the box, projected each frame
        // (the camera does not move any more, but the piece was moving until it was picked).
        const auto from = screenOf(held->transform().position());
        if (!from) co_return;
        p.down(*from);
        co_await engine::NextFrame{};
        const double start = engine::Time::time();
        for (;;) {
            const double share = (engine::Time::time() - start) / kSlide;
            const auto to = target ? screenOf(target->transform().position()) : std::nullopt;
            if (!to) break;
            const float k = static_cast<float>(share > 1 ? 1 : share);
            p.move(*from + (*to - *from) * k);
            if (share >= 1) break;
            co_await engine::NextFrame{};
        }
        for (int i = 0; i < 3; ++i) co_await engine::WaitForFixedUpdate{};  // the box's trigger sees it
        p.up();
        co_await engine::WaitForSeconds(kFlight);
    }
    co_await p.waitForLog("game over", 4);
    co_await p.waitFor(
        [&p] {
            return p.traced("scene_load_request", {{"scene", "businesszoneendrecycle"}});
        },
        5, "the load of \"businesszoneendrecycle\"");
}

const engine::autoplay::PlayerRegistrar reg("businesszoneend", 150, playSorting);

}  // namespace
