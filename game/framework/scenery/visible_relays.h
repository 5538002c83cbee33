// Visibility relays. VisibleEvent raises "became visible" / "became invisible" as events.
// VisibleRange and CustomVisibleRange sit on a marker with a renderer and keep a target object
// active only while the marker is on screen; the marker moves under the scene object
// "Visible Root" (one per class) so that switching the target off never switches the marker off.
#pragma once
#include <string>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace game {

class VisibleEvent : public engine::Component {
  public:
    engine::Event<> Event_BecameVisible;
    engine::Event<> Event_BecameInvisible;

    static VisibleEvent& Get(engine::GameObject& obj);

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnApplicationQuit() override { setEnabled(false); }
};

class VisibleRangeBase : public engine::Component {
  public:
    static constexpr const char* kRootName = "Visible Root";
    static constexpr const char* kVisiblePrefix = "( 0 0 )   ";
    static constexpr const char* kHiddenPrefix = "( -  - )   ";

    engine::Handle<engine::GameObject> Target;
    std::string baseName;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

  protected:
    // `root` is the class's own root slot.
    void Setup(engine::Handle<engine::GameObject>& root);

  private:
    void Rename(bool visible);
    bool m_SetUp = false;
};

// Sets itself up in its start step.
class VisibleRange : public VisibleRangeBase {
  public:
    static engine::Handle<engine::GameObject> VisibleRoot;
    void Start() override { Setup(VisibleRoot); }
};

// Sets itself up at creation.
class CustomVisibleRange : public VisibleRangeBase {
  public:
    static engine::Handle<engine::GameObject> VisibleRoot;
    void Awake() override { Setup(VisibleRoot); }
};

}  // namespace game
