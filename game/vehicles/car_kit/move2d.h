// The driving script of the stand-alone car kit, 2D variant: the car's wheels are turned by torque
// while the pointer is held on a screen half (or by the kit's touch buttons), Space or the
// handbrake button locks them, reversing while rolling locks them until the car stands, R reloads
// the scene and Z puts the car back on its wheels. The kit's scripts talk only through these
// class-wide values and those of Gui2D.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/particles/particle_system.h"

namespace game {

class Move2D : public engine::Component {
  public:
    static int CurrentSpeed;  // km/h, truncated
    static bool CarMoveLeft, CarMoveRight, CarHandbrake, CarFlip, Reset;
    static float axisH, axisV, Velocity;

    // ---- editor fields (the four objects are replaced at load by the scene's named ones) ----
    engine::Handle<engine::GameObject> Car, CarBody, CenterOfMass, Smoke, Ensemble;
    bool UserControlled = true;
    int32_t MaxSpeed = 130;
    float Acceleration = 15;
    std::vector<engine::Handle<engine::GameObject>> Wheels;
    std::vector<float> WheelTorqueAmount;  // kept for the editor; not used
    int32_t ArriveSpeed = 0;               // an extra constant drive input

    int32_t CurrentSpeedInKmph = 0;
    float CurrentVelocity = 0;
    bool CarBrake = false;
    std::vector<float> WheelRadius;
    engine::Handle<engine::ParticleSystem> SmokeEmmiter;

    // The input axis of that name when it is not idle, else the touch buttons' value.
    static float InputGetAxis(const std::string& axis);
    // +1 / -1 while the pointer is held right / left of the middle (left includes the middle).
    static float InputGetMouseBtnPress();
    void CalculateVelocity();
    void GetUserInput();
    void GetCurrentspeed();
    void FlipCar();
    void handbrake();
    void ArriveEnd() { ArriveSpeed = 0; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    engine::Rigidbody2D* BodyRig() const;
    engine::Rigidbody2D* WheelRig(size_t i) const;
    void FreeWheels();
};

}  // namespace game
