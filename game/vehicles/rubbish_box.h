// A rubbish bin by the road. When the garbage truck's arm pours it, its pieces move one after the
// other into the truck's load (`target`), 0.1 s apart: every piece but the last sinks into the
// load and is removed, the last one settles on top; the piece that lay on top from an earlier bin
// sinks away first. The bin's 3D box colliders are its tap targets.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class RubbishBox : public engine::Component {
  public:
    static constexpr float kPieceGap = 0.1f;
    static constexpr float kPieceTime = 1;
    static constexpr float kSinkTime = 0.5f;
    static constexpr int kRaisedSorting = 120;
    static constexpr const char* kBoatName = "破木船";

    // ---- editor fields ----
    std::vector<engine::Handle<engine::GameObject>> parts;
    engine::Handle<engine::GameObject> target;
    engine::Vec3 lastPieceLocalPos{};
    engine::Vec3 lastPieceLocalRot{};  // degrees
    std::string dropAudioName;
    float delayPlayAudioTime = 0.8f;
    bool isRedBox = false;

    void Pour();
    void RaisePartsSorting();
    void RemoveBoxColliders();

    // The piece lying on top of the load from an earlier bin (the load's first live child).
    engine::GameObject* TopPiece() const;

  private:
    void PlayDrop();
    engine::Routine IE_PourParts();
};

}  // namespace game
