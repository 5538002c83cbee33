// What the automated players of the tracked-vehicle drives share: a finger held high on one side of
// the screen, clear of the scenery that can be tapped, pressed again whenever the vehicle has its
// input back but is not driving that way; and whether a tap target can be tapped now.
#pragma once
#include "engine/autoplay/pilot.h"
#include "engine/core/game_object.h"
#include "game/vehicles/base_lvdai_che_controller.h"

namespace game::autoplay {

// Active, with its 3D tap collider switched on.
bool Tappable(const engine::GameObject& o);

// A finger high up on one side of the screen.
engine::Vec2 HoldPoint(engine::autoplay::Pilot& p, bool right);

struct Steer {
    engine::autoplay::Pilot& p;
    engine::Handle<BaseLvdaiCheController> vehicle;
    double idleSince = -1;
    bool repress = false;

    // One frame of holding toward `right` (or left).
    void step(bool right);
};

}  // namespace game::autoplay
