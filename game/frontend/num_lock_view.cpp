/*
 * Asks a small addition question and lets the user through on the right one of three answers.
 * Start draws the question, fills the labels and hooks up the buttons; the press handlers then
 * lead either to the pass callback or to the close callback, and both ways destroy the view.
 * m_Finished is set once and shuts out further input. Waits run on real time and the answer tweens
 * ignore the time scale, so the lock also works while the game is paused.
 */
#include "game/frontend/num_lock_view.h"

#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/data/registry.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/ui_event_listener.h"
#include "game/framework/device/language.h"

namespace game {
namespace {
using V = NumLockView;

// The slot arithmetic and the question need exactly three answer buttons with their labels.
std::optional<std::string> exactlyThree(size_t n) {
    // No value means the count is right; otherwise the text is the complaint, such as "needs
    // exactly 3 entries, has 2".
    if (n == static_cast<size_t>(V::kAnswers)) return std::nullopt;
    return "needs exactly " + std::to_string(V::kAnswers) + " entries, has " + std::to_string(n);
}

const engine::Registrar<V> reg("NumLockView", [](auto& t) {
    t.field("_Close", &V::Close)
        .field("_AddNum1", &V::AddNum1)
        .field("_AddNum2", &V::AddNum2)
        .field("_QuePos", &V::QuePos)
        .field("_HiEn", &V::HiEn)
        .field("_HiCn", &V::HiCn)
        .field("_HiCnTr", &V::HiCnTr)
        .field("_HiKo", &V::HiKo)
        .field("_HiJa", &V::HiJa)
        .field("_HiRussian", &V::HiRussian)
        .field("_HiSpanish", &V::HiSpanish)
        .field("_HiFrench", &V::HiFrench)
        .field("_HiGerman", &V::HiGerman)
        .field("_Hidanish", &V::Hidanish)
        .field("_Anses", &V::Anses)
        .field("_AnsNums", &V::AnsNums);
    t.required("_Close").required("_AddNum1").required("_AddNum2").required("_QuePos");
    t.check("_Anses", [](const V& v) { return exactlyThree(v.Anses.size()); });
    t.check("_AnsNums", [](const V& v) { return exactlyThree(v.AnsNums.size()); });
});

constexpr float kPopTime = 0.2f;
constexpr float kPopFactor = 1.2f;
constexpr float kPopReturn = 0.1f;
constexpr float kFlyTime = 0.3f;
}  // namespace

// Draws again until the value differs from the excluded one. The range must hold at least one
// other value, or the loop never ends.
int NumLockView::RandomExcept(int min, int max, int except) {
    int n = 0;
    do n = engine::Random::range(min, max);
    while (n == except);
    return n;
}

// The same redraw with two exclusions, so the range needs a value besides both.
int NumLockView::RandomExceptTwo(int min, int max, int except1, int except2) {
    int n = 0;
    do n = engine::Random::range(min, max);
    while (n == except1 || n == except2);
    return n;
}

NumLockView::Question NumLockView::MakeQuestion() {
    Question q;
    // The upper bound is exclusive, as the slot draws below rely on for valid indexes. So a is 1
    // to 5, b is 1 to 4 and the sum is 2 to 9, inside the 1 to 9 from which the wrong answers
    // come.
    q.a = engine::Random::range(1, 6);
    q.b = engine::Random::range(1, 5);
    q.sum = q.a + q.b;
    q.wrong1 = RandomExcept(1, 10, q.sum);
    q.wrong2 = RandomExceptTwo(1, 10, q.sum, q.wrong1);
    q.correctSlot = engine::Random::range(0, kAnswers);
    q.secondSlot = RandomExcept(0, kAnswers, q.correctSlot);
    // The slots 0, 1 and 2 add up to 3, so subtracting two of them leaves the third; this holds
    // only for three answers. With 4 + 3, wrong answers 2 and 9, correctSlot 2 and secondSlot 0,
    // thirdSlot is 1 and the buttons read 2, 9, 7.
    q.thirdSlot = kAnswers - q.correctSlot - q.secondSlot;
    return q;
}

void NumLockView::ShowQuestion() {
    auto show = [](const engine::Handle<engine::UILabel>& label, int n) {
        if (auto* l = label.get()) l->text = std::to_string(n);
    };
    show(AddNum1, m_Question.a);
    show(AddNum2, m_Question.b);
    show(AnsNums[static_cast<size_t>(m_Question.correctSlot)], m_Question.sum);
    show(AnsNums[static_cast<size_t>(m_Question.secondSlot)], m_Question.wrong1);
    show(AnsNums[static_cast<size_t>(m_Question.thirdSlot)], m_Question.wrong2);
}

void NumLockView::Start() {
    // Only a panel made in code can get here without its three answers: it takes no input.
    if (Anses.size() != kAnswers || AnsNums.size() != kAnswers) {
        engine::Log::error("NumLockView on '" + gameObject().name() +
                           "' needs exactly three answers; the lock is inert");
        // Keeps a direct call to the answer handler from indexing the incomplete answer list.
        m_Finished = true;
        return;
    }
    m_Question = MakeQuestion();
    ShowQuestion();
    if (auto* caption = (IsChineseLanguage() ? HiCn : HiEn).get()) caption->setActive(true);
    if (auto* b = Close.get())
        engine::UIEventListener::Get(*b).onPress.add(
            this, [this](engine::GameObject& g, bool pressed) { OnClosePress(g, pressed); });
    for (auto& h : Anses)
        if (auto* b = h.get())
            engine::UIEventListener::Get(*b).onPress.add(
                this, [this](engine::GameObject& g, bool pressed) { OnAnswerPress(g, pressed); });
}

// Feedback comes on the press and the verdict on the release: each press pops the button, a wrong
// one also shakes the panel, and only releasing the right button passes.
void NumLockView::OnAnswerPress(engine::GameObject& button, bool pressed) {
    if (m_Finished) return;
    engine::GameObject* right = Anses[static_cast<size_t>(m_Question.correctSlot)].get();
    if (pressed) {
        PopScale(button, true, kPopTime, kPopFactor);
        if (&button != right)
            if (auto* anim = gameObject().getComponent<engine::Animator>()) {
                // Without unscaled time the shake would stand still at time scale 0.
                anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
                anim->Play(kShakeState);
            }
        return;
    }
    if (&button != right) return;
    // The first release of the right answer passes the lock; anything after it is ignored, so the
    // pass call (opening a page) runs once.
    m_Finished = true;
    if (auto* target = QuePos.get()) {
        engine::TweenPosition* fly =
            engine::TweenPosition::Begin(button, kFlyTime, target->transform().localPosition());
        if (fly) fly->ignoreTimeScale = true;
    }
    // The pass delay has to be shorter than the destroy delay, so that the callback runs while the
    // view still exists.
    RunAfter([this] { RaisePass(); }, kPassDelay);
    RunAfter([this] { DestroyView(); }, kDestroyDelay);
}

void NumLockView::OnClosePress(engine::GameObject&, bool pressed) {
    // Closing acts on the press itself. Once an answer has passed, it is ignored, so pass and
    // close are not both reported.
    if (!pressed || m_Finished) return;
    m_Finished = true;
    if (m_OnClose) m_OnClose();
    DestroyView();
}

void NumLockView::PopScale(engine::GameObject& target, bool unscaled, float duration, float factor) {
    // A zero vector marks the rest scale as not yet recorded. It is taken once, because a second
    // press in mid-pop would otherwise record the enlarged size and the button would keep growing.
    // All targets share it, so they need the same rest scale.
    if (m_RestScale == engine::Vec3{0, 0, 0}) m_RestScale = target.transform().localScale();
    const engine::Vec3 rest = m_RestScale;
    if (auto* up = engine::TweenScale::Begin(target, duration, rest * factor)) up->ignoreTimeScale = unscaled;
    // The return runs later, when the button may be gone, so it holds a handle and checks it
    // again.
    engine::Handle<engine::GameObject> h(&target);
    // The toolkit keeps one scale tween per object: the return takes over the pop.
    RunAfter(
        [h, rest, unscaled, duration] {
            if (auto* t = h.get())
                if (auto* back = engine::TweenScale::Begin(*t, duration, rest))
                    back->ignoreTimeScale = unscaled;
        },
        kPopReturn);
}

void NumLockView::RunAfter(std::function<void()> action, float seconds) {
    StartRoutine(IE_RunAfter(std::move(action), seconds));
}

// Both parameters are taken by value so that they live in the coroutine across the wait; a
// reference to RunAfter's argument would dangle by then.
engine::Routine NumLockView::IE_RunAfter(std::function<void()> action, float seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    if (action) action();
}

void NumLockView::RaisePass() {
    if (m_OnPass) m_OnPass();
}

void NumLockView::DestroyView() { engine::Destroy(&gameObject()); }

}  // namespace game
