// Picks the two broken cars of the scrap-yard drive at start: one from each list, at different
// indices where the lists allow it, and hands them to the level manager.
#pragma once
#include <vector>

#include "engine/core/game_object.h"

namespace game {

class Scene1Manager;

class Scene1BrokenCar : public engine::Component {
  public:
    engine::Handle<Scene1Manager> m_sceneManager;
    std::vector<engine::Handle<engine::GameObject>> firstCars;
    std::vector<engine::Handle<engine::GameObject>> secondCars;

    // The two indices: a from [0, first), b from [0, second) other than a when one exists.
    static std::pair<int, int> Pick(int first, int second);

    void Awake() override;
};

}  // namespace game
