/*
 * Plays a list of atlas sprite names on a UISprite. RebuildFrameList makes the list from the
 * widget's atlas and the prefix, Play picks the first frame and sets the clock back by the delay,
 * and Update steps one frame in the play direction once the current frame's time is exceeded.
 * Running off either end is settled in Update from m_LastFrameType and m_Loop. Hiding changes
 * nothing but the widget's alpha, so frames go on advancing while it is hidden.
 */
#include "game/framework/effects/sprite_animation.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/data/registry.h"
#include "engine/render/flipbook.h"
#include "engine/ui/ui_atlas.h"
#include "engine/ui/ui_sprite.h"

namespace game {

void SpriteAnimation::Start() {
    RebuildFrameList();
    // Both of these endings need the run to finish, so they override a stored m_Loop of true.
    if (m_LastFrameType == LastFrameType::Empty || m_LastFrameType == LastFrameType::FirstFrame)
        m_Loop = false;
    if (m_StartHide) Hide();
    if (m_AutoPlay) Play(true);
}

void SpriteAnimation::RebuildFrameList() {
    if (!m_Sprite) m_Sprite = engine::Handle<engine::UISprite>(getComponent<engine::UISprite>());
    // Cleared first, so a missing widget or atlas leaves no frames rather than names from the
    // previous atlas.
    m_SpriteNames.clear();
    if (engine::UISprite* s = m_Sprite.get(); s && !s->atlas.empty()) {
        if (auto atlas = engine::UIAtlas::get(s->atlas)) {
            std::vector<std::string> names;
            for (const auto& sp : atlas->sprites()) names.push_back(sp.name);
            m_SpriteNames = engine::flipBookFrames(names, m_Prefix);
        }
    }
    // Filled only while empty. If a later prefix gives more frames, the old entries stay and
    // FrameDelta falls back to the default for the rest.
    if (m_FixedDeltas.empty()) m_FixedDeltas.assign(m_SpriteNames.size(), m_DefaultDelta);
}

void SpriteAnimation::SetPrefix(const std::string& prefix) {
    if (prefix == m_Prefix) return;
    m_Prefix = prefix;
    RebuildFrameList();
}

float SpriteAnimation::FrameDelta(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < m_FixedDeltas.size())
        return m_FixedDeltas[static_cast<size_t>(index)];
    return m_DefaultDelta;
}

int SpriteAnimation::startFrame() const {
    // With 5 frames a start of 9 becomes 4. With none, the inner max keeps the upper bound at 0,
    // so the clamp's bounds stay in order.
    return std::clamp(static_cast<int>(m_StartFrame), 0, std::max(0, frameCount() - 1));
}

void SpriteAnimation::showSprite(int index) {
    engine::UISprite* s = m_Sprite.get();
    if (!s || index < 0 || index >= frameCount()) return;
    s->spriteName = m_SpriteNames[static_cast<size_t>(index)];
}

void SpriteAnimation::Play(bool forward) {
    m_Forward = forward;
    RebuildFrameList();
    Invoke("Show", m_Delay);
    m_Playing = true;
    // A negative clock adds the delay to the first frame: with a delay of 0.5 and a frame time of
    // 0.1, the step comes after more than 0.6 seconds.
    m_Elapsed = -m_Delay;
    // Backward play goes on from a frame in the middle: of 5 frames, index 2 stays 2, while index
    // 0 becomes 4.
    if (forward)
        m_FrameIndex = startFrame();
    else if (m_FrameIndex <= 0 || m_FrameIndex >= frameCount())
        m_FrameIndex = std::max(0, frameCount() - 1);
    showSprite(m_FrameIndex);
}

void SpriteAnimation::Update() {
    // A single frame never steps, so IsPlaying stays true for it until something pauses it.
    if (!m_Playing || frameCount() < 2) return;
    m_Elapsed += engine::Time::deltaTime();
    if (m_FixedDeltas.size() < 2 || !(m_Elapsed > FrameDelta(m_FrameIndex))) return;
    // The overshoot is dropped and one update steps at most one frame, so a slow frame rate
    // stretches the animation instead of skipping sprites.
    m_Elapsed = 0;
    m_FrameIndex += m_Forward ? 1 : -1;
    if (m_FrameIndex >= frameCount() || m_FrameIndex < 0) {
        if (m_LastFrameType == LastFrameType::FirstFrame)
            ResetToFirstFrame();
        else if (m_LastFrameType == LastFrameType::Empty)
            Hide();
        m_FrameIndex = startFrame();
        m_Playing = m_Loop;
        // Leaving before showSprite keeps the final picture: the last frame for Null, frame 0 for
        // FirstFrame. A looping run goes on to show the start frame.
        if (!m_Loop) return;
    }
    showSprite(m_FrameIndex);
    if (m_PixelPerfect)
        if (engine::UISprite* s = m_Sprite.get()) s->MakePixelPerfect();
}

void SpriteAnimation::Hide() {
    if (engine::UISprite* s = m_Sprite.get()) s->setAlpha(0);
}

void SpriteAnimation::Show() {
    if (engine::UISprite* s = m_Sprite.get()) s->setAlpha(255);  // clamped to opaque
}

bool SpriteAnimation::IsHidden() const {
    engine::UISprite* s = m_Sprite.get();
    // Without a widget the answer is false, the same as for a visible one.
    return s && s->alpha() == 0;
}

void SpriteAnimation::ShowFrame(int index) {
    if (index < 0 || index >= frameCount()) return;
    // Playback stops first, so Update does not step away from the chosen frame; Resume carries on
    // from it.
    m_Playing = false;
    m_FrameIndex = index;
    showSprite(index);
    Show();
    if (m_PixelPerfect)
        if (engine::UISprite* s = m_Sprite.get()) s->MakePixelPerfect();
}

void SpriteAnimation::ResetToFirstFrame() {
    m_Playing = false;
    m_FrameIndex = 0;
    showSprite(0);
}

namespace {
const engine::Registrar<SpriteAnimation> reg("SpriteAnimation", [](auto& t) {
    t.field("m_Delay", &SpriteAnimation::m_Delay)
        .field("m_Prefix", &SpriteAnimation::m_Prefix)
        .field("m_Loop", &SpriteAnimation::m_Loop)
        .field("m_AutoPlay", &SpriteAnimation::m_AutoPlay)
        .field("m_StartHide", &SpriteAnimation::m_StartHide)
        .field("m_PixelPerfect", &SpriteAnimation::m_PixelPerfect)
        .field("m_LastFrameType", &SpriteAnimation::m_LastFrameType)
        .field("m_DefaultDelta", &SpriteAnimation::m_DefaultDelta)
        .field("m_StartFrame", &SpriteAnimation::m_StartFrame)
        .field("m_FixedDeltas", &SpriteAnimation::m_FixedDeltas);
    t.method("Show", &SpriteAnimation::Show)
        .method("Hide", &SpriteAnimation::Hide)
        .method("PlayForward", &SpriteAnimation::PlayForward)
        .method("PlayBackward", &SpriteAnimation::PlayBackward)
        .method("Pause", &SpriteAnimation::Pause)
        .method("Resume", &SpriteAnimation::Resume)
        .method("ResetToFirstFrame", &SpriteAnimation::ResetToFirstFrame);
});
}  // namespace

}  // namespace game
