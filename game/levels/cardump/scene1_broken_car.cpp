/*
 * Draws one object from each of two lists, switches both on and stores them in the scene manager's
 * car1 and car2. Awake does this with the indices from Pick, and the checks registered with the
 * class report a missing manager, an empty list or an unset entry.
 */
#include "game/levels/cardump/scene1_broken_car.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/data/registry.h"
#include "game/framework/managers/mgr_tool.h"
#include "game/levels/cardump/scene1_manager.h"

namespace game {

std::pair<int, int> Scene1BrokenCar::Pick(int first, int second) {
    // The upper bound is exclusive, so first = 3 gives 0, 1 or 2. The second draw leaves that
    // index out: with a = 1 and second = 3, b is 0 or 2.
    const int a = engine::Random::range(0, first);
    // With a one-entry second list no other index exists: take the only one (logged), never loop.
    const int b = MgrTool::RandomIntExcept(0, second, a);
    return {a, b};
}

// At creation, so the manager's Start already sees both cars.
void Scene1BrokenCar::Awake() {
    if (!m_sceneManager || firstCars.empty() || secondCars.empty()) return;  // refused at load
    const auto [a, b] = Pick(static_cast<int>(firstCars.size()), static_cast<int>(secondCars.size()));
    firstCars[a]->setActive(true);
    secondCars[b]->setActive(true);
    m_sceneManager->car1 = firstCars[a];
    m_sceneManager->car2 = secondCars[b];
}

namespace {
const engine::Registrar<Scene1BrokenCar> reg("Scene1BrokenCar", [](auto& t) {
    t.field("m_sceneManager", &Scene1BrokenCar::m_sceneManager)
        .field("firstCars", &Scene1BrokenCar::firstCars)
        .field("secondCars", &Scene1BrokenCar::secondCars);
    t.required("m_sceneManager").minSize("firstCars", 1).minSize("secondCars", 1);
    const auto allSet =
        [](const std::vector<engine::Handle<engine::GameObject>>& list) -> std::optional<std::string> {
        // Reports the first unset entry by its index, because Awake dereferences whichever entries
        // are drawn.
        for (size_t i = 0; i < list.size(); ++i)
            if (!list[i]) return "entry " + std::to_string(i) + " is not set";
        return std::nullopt;
    };
    t.check("firstCars", [allSet](const Scene1BrokenCar& c) { return allSet(c.firstCars); });
    t.check("secondCars", [allSet](const Scene1BrokenCar& c) { return allSet(c.secondCars); });
});
}  // namespace

}  // namespace game
