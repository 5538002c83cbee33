// Shows and hides copies of hint templates by index, at once or after a delay. A copy is made
// under its template's parent at the template's local place and named by the index ("0", "1").
// Only one delayed show is pending at a time. Indexes outside the template list are logged and
// ignored; copies destroyed by anyone are dropped from the live list before every lookup.
#pragma once
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace game {

class FingerGuideManager : public engine::Component {
  public:
    std::vector<engine::Handle<engine::GameObject>> fingerGuides;
    engine::RoutineHandle pendingShow;
    std::vector<engine::Handle<engine::GameObject>> liveGuides;

    void ShowGuide(int index);
    void ShowGuideAfter(int index, float seconds);
    void HideGuide(int index);
    void HideAllGuides();

    // The live copy of template `index`, or null.
    engine::GameObject* LiveGuide(int index);

    void Start() override;

  private:
    bool ValidIndex(int index, const char* op) const;
    void DropDeadGuides();
    void CancelPendingShow();
    engine::Routine IE_ShowAfter(int index, float seconds);
};

}  // namespace game
