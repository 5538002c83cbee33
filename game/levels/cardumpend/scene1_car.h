// One scrap car of the press: its counters of parts still on it and the operations the press
// manager runs on it. Its first five children are the tappable parts (two wheels, two lights,
// the engine cover); the engine sits under the cover and is tappable once raised.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

class Scene1Car : public engine::Component {
  public:
    static constexpr size_t kPartCount = 5;
    static constexpr int kMeshOrder = 40;
    static constexpr float kEngineRise = 0.7f;

    // ---- editor fields ----
    engine::Handle<engine::GameObject> engine;
    float carPressEndPos = 0;
    float carPressStartPosY = 0;
    float carOnTablePosY = -3.24f;
    int wheelNumber = 2;
    int lightNumber = 2;
    int engineCover = 2;
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteOrder38, spriteOrder39, spriteOrder40,
        spriteOrder41, spriteOrder42, spriteOrder43;
    std::vector<engine::Handle<engine::SpriteRenderer>> spriteNeedHide;
    engine::Handle<engine::GameObject> extraLuntai;
    std::vector<engine::Handle<engine::GameObject>> pointHints;
    engine::Handle<engine::GameObject> enginePointHint;

    bool IsDismantled() const { return wheelNumber + lightNumber + engineCover <= 0; }
    void EnableParts();
    void MoveToPressStart();
    void RaiseEngine();
    void RaiseSortingOrders();
    void HideSprites();
};

}  // namespace game
