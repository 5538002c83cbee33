/*
 * Drives a white overlay from a start opacity and a direction, +1 towards white and -1 towards
 * clear. The static fade calls find or create the overlay component and restart it through
 * StartFade; LateUpdate then moves the opacity each frame and copies it to the drawn ScreenFade.
 * The three queries only look and do not create an overlay.
 */
#include "game/framework/managers/fade_scene.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace game {

namespace {
const engine::Registrar<FadeScene> reg("FadeScene");
engine::Handle<FadeScene>& instance() {
    static engine::Handle<FadeScene> h;
    return h;
}
}  // namespace

FadeScene& FadeScene::Instance() {
    FadeScene* f = instance().get();
    if (!f || f->isPendingDestroy()) {
        engine::GameObject* obj = engine::CreateObject(kObjectName);
        f = obj->addComponent<FadeScene>();
        instance() = engine::Handle<FadeScene>(f);
    }
    return *f;
}

void FadeScene::FadeToWhite() { Instance().StartFade(0, +1); }
void FadeScene::FadeFromWhite() { Instance().StartFade(1, -1); }
// Opacity starts at 1 and keeps pushing up against the clamp, so white holds until another fade is
// started.
void FadeScene::StayWhite() { Instance().StartFade(1, +1); }

bool FadeScene::Covering() {
    FadeScene* f = instance().get();
    // The direction counts too, because FadeToWhite starts at opacity 0 and has to read as
    // covering from the moment it is called.
    return f && !f->isPendingDestroy() && (f->m_Color.a > 0 || f->m_Direction > 0);
}

bool FadeScene::FadingIn() {
    FadeScene* f = instance().get();
    return f && !f->isPendingDestroy() && f->m_Direction < 0 && f->m_Color.a > 0;
}

bool FadeScene::HeldWhite() {
    FadeScene* f = instance().get();
    return f && !f->isPendingDestroy() && f->m_Direction > 0 && f->m_Color.a >= 1;
}

void FadeScene::Awake() { m_Overlay = std::make_unique<engine::ScreenFade>(m_Color.a); }

void FadeScene::StartFade(float alpha, float direction) {
    engine::DontDestroyOnLoad(&gameObject());
    m_Color = engine::Color::white().withAlpha(engine::clamp01(alpha));
    m_Direction = direction;
    if (m_Overlay) m_Overlay->alpha = m_Color.a;
    engine::Trace::emit("fade", {{"alpha", m_Color.a}, {"direction", m_Direction}});
}

void FadeScene::LateUpdate() {
    // At a delta of 1/60 s the step is 6/60 = 0.1, about ten frames for a full fade; the clamp
    // absorbs the overshoot of a long frame.
    m_Color.a = engine::clamp01(m_Color.a + m_Direction * kRate * engine::Time::deltaTime());
    if (m_Overlay) m_Overlay->alpha = m_Color.a;
}

void FadeScene::OnDestroy() { m_Overlay.reset(); }

}  // namespace game
