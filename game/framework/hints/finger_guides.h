// The animated hands of the finger hints. FingerGuideClick taps: it grows in 1 s after it starts
// and then plays its tap tweeners. FingerGuideSlide swipes one or more hands, over and over.
// Both fade out and remove themselves with FadeOutAndDestroy.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/data/field_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/tweeners.h"

namespace game {

// Shared by both hand kinds.
class FingerGuideBase : public engine::Component {
  public:
    static constexpr float kAppearDelay = 1;
    static constexpr float kFadeTime = 0.3f;

    std::vector<engine::Handle<engine::SpriteRenderer>> renderers;

    virtual void Appear() = 0;
    // Every sprite of the hint fades out in 0.3 s; the hint object is destroyed 0.3 s after the call.
    void FadeOutAndDestroy();
};

class FingerGuideClick : public FingerGuideBase {
  public:
    engine::Handle<engine::TweenScale> finger;
    engine::Handle<engine::GameObject> fingerPoint;
    engine::Handle<engine::GameObject> circular1;
    engine::Handle<engine::GameObject> circular2;

    void Start() override;
    void Appear() override;

  private:
    engine::Routine IE_Click();
};

struct MyFinger {
    engine::Handle<engine::GameObject> hand;
    engine::Handle<engine::TweenPosition> depthTween;
    engine::Handle<engine::GameObject> finger;
    engine::Handle<engine::GameObject> fingerPoint;
};

class FingerGuideSlide : public FingerGuideBase {
  public:
    static constexpr float kNextHandDelay = 0.2f;

    float length = 10;
    float depth = 3;
    float duration = 1;
    std::vector<MyFinger> myFinger;

    void Start() override;
    void Appear() override;
    void ResetFingers();

  private:
    engine::Routine IE_Slide();
};

}  // namespace game

template <>
struct engine::FieldCodec<game::MyFinger> {
    static void read(game::MyFinger& v, const Json& j, LoadContext& ctx);
    static Json write(const game::MyFinger& v, SaveContext& ctx);
};
