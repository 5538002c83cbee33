// The parental number lock on the template "Lock/NumLockView": a sum of two small numbers and
// three answer buttons. Releasing the right answer flies it into the question, runs the pass call
// 0.5 s later and removes the panel at 0.6 s; a wrong answer shakes the panel; the close button
// runs the close call and removes the panel at once. Everything runs in real time, so the lock
// works while the game is paused. The framework opens it (MgrPrefab::ShowNumLock) and hands over
// the two calls before the panel starts.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/ui_label.h"
#include "game/framework/seams/number_lock.h"

namespace game {

class NumLockView : public engine::Component, public NumberLock {
  public:
    static constexpr int kAnswers = 3;
    static constexpr float kPassDelay = 0.5f;
    static constexpr float kDestroyDelay = 0.6f;
    static constexpr const char* kShakeState = "Shake";

    // ---- template fields ----
    engine::Handle<engine::GameObject> Close;
    engine::Handle<engine::UILabel> AddNum1, AddNum2;
    engine::Handle<engine::GameObject> QuePos;
    engine::Handle<engine::GameObject> HiEn, HiCn;
    // Captions for further languages; nothing switches them.
    engine::Handle<engine::GameObject> HiCnTr, HiKo, HiJa, HiRussian, HiSpanish, HiFrench, HiGerman, Hidanish;
    std::vector<engine::Handle<engine::GameObject>> Anses;  // exactly three (checked at load)
    std::vector<engine::Handle<engine::UILabel>> AnsNums;   // label i sits on button i

    // One question: a in 1..5, b in 1..4, three distinct answers in 1..9 and the slots they take.
    struct Question {
        int a = 0, b = 0, sum = 0, wrong1 = 0, wrong2 = 0;
        int correctSlot = 0, secondSlot = 0, thirdSlot = 0;
    };

    // Stores the call made once the lock is passed and the call made when it is closed without
    // passing; either may be empty.
    void SetCallbacks(std::function<void()> onPass, std::function<void()> onClose) override {
        m_OnPass = std::move(onPass);
        m_OnClose = std::move(onClose);
    }
    bool HasPassCallback() const { return static_cast<bool>(m_OnPass); }
    bool HasCloseCallback() const { return static_cast<bool>(m_OnClose); }

    // Draws a question from the shared random source (uniform, upper bounds excluded).
    static Question MakeQuestion();
    // A uniform integer in [min, max) other than `except` (or other than both).
    static int RandomExcept(int min, int max, int except);
    static int RandomExceptTwo(int min, int max, int except1, int except2);

    void Start() override;
    void OnAnswerPress(engine::GameObject& button, bool pressed);
    void OnClosePress(engine::GameObject& button, bool pressed);
    // Pops `target` to rest scale x factor and, 0.1 s later, back to the rest scale.
    void PopScale(engine::GameObject& target, bool unscaled, float duration, float factor);
    // Runs `action` after `seconds` of real time, unless the panel is gone by then.
    void RunAfter(std::function<void()> action, float seconds);
    void RaisePass();
    void DestroyView();

    const Question& CurrentQuestion() const { return m_Question; }
    int CorrectSlot() const { return m_Question.correctSlot; }
    // Passed (right answer released) or closed: the panel takes no more input.
    bool Finished() const { return m_Finished; }

  private:
    engine::Routine IE_RunAfter(std::function<void()> action, float seconds);
    void ShowQuestion();

    std::function<void()> m_OnPass;
    std::function<void()> m_OnClose;
    Question m_Question;
    engine::Vec3 m_RestScale{0, 0, 0};
    bool m_Finished = false;
};

}  // namespace game
