// A flip-book on an interface sprite widget: the atlas sprites whose names start with a prefix,
// in byte-wise name order, shown one after another, each for its own duration. It can start
// hidden or after a delay, play either way, loop, and end on nothing, the last or the first frame.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/field_codec.h"

namespace engine {
class UISprite;
}

namespace game {

class SpriteAnimation : public engine::Component {
  public:
    enum class LastFrameType : int32_t { Null = 0, Empty = 1, FirstFrame = 2 };

    float m_Delay = 0;
    std::string m_Prefix;
    bool m_Loop = true;
    bool m_AutoPlay = true;
    bool m_StartHide = false;
    bool m_PixelPerfect = false;
    LastFrameType m_LastFrameType = LastFrameType::Null;
    float m_DefaultDelta = 0.1f;
    int32_t m_StartFrame = 0;
    std::vector<float> m_FixedDeltas;

    bool m_Playing = false;
    int m_FrameIndex = 0;
    engine::Handle<engine::UISprite> m_Sprite;
    std::vector<std::string> m_SpriteNames;
    float m_Elapsed = 0;
    bool m_Forward = true;

    void Start() override;
    void Update() override;

    const std::string& GetPrefix() const { return m_Prefix; }
    void SetPrefix(const std::string& prefix);
    void Play(bool forward = true);
    void PlayForward() { Play(true); }
    void PlayBackward() { Play(false); }
    void Pause() { m_Playing = false; }
    void Resume() { m_Playing = true; }
    bool IsPlaying() const { return m_Playing; }
    void Hide();
    void Show();
    bool IsHidden() const;
    // Out-of-range indices are ignored.
    void ShowFrame(int index);
    void ResetToFirstFrame();
    void RebuildFrameList();

    int frameCount() const { return static_cast<int>(m_SpriteNames.size()); }
    // The duration of a frame: its entry in m_FixedDeltas, or m_DefaultDelta when the list is short.
    float FrameDelta(int index) const;

  private:
    void showSprite(int index);
    int startFrame() const;  // m_StartFrame clamped into the frames
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::SpriteAnimation::LastFrameType> {
    static constexpr std::array names{"Null", "Empty", "FirstFrame"};
};
}  // namespace engine
