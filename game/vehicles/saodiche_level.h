// What the street sweeper needs of the street level's own objects. The level's washer head,
// dirty bus spots and broom derive from these bases (the head and the spots as components on
// their objects), so the sweeper can drive them without knowing the level.
#pragma once
#include "engine/core/game_object.h"

namespace game {

// The washer head's level component (on the object `washerNode`): it runs the brushes that
// clean the bus, and is told when the bus may no longer be cleaned.
class Scene2WasherNodeBase : public engine::Component {
  public:
    bool canCleanBus = true;
    virtual void RunBrushes(float seconds) = 0;
};

// A dirty spot on the bus that the washer head cleans.
class Scene2BusDirtyBase : public engine::Component {
  public:
    virtual void MakeWashable() = 0;
};

// The broom's class-wide flag: true exactly while the sweeper's washer runs.
struct Scene2SaobaBase {
    static bool canSaobaTranslate;
};

}  // namespace game
