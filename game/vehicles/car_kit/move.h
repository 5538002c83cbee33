// The driving script of the stand-alone car kit, 3D variant: the wheels (3D bodies with sphere
// colliders, carried by hinges) are turned by torque from the keyboard's horizontal axis or the
// kit's touch buttons; Space or the handbrake button locks them, R reloads the scene and Z puts
// the car back on its wheels. The kit's scripts talk only through these class-wide values and
// those of Gui.
#pragma once
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/particles/particle_system.h"

namespace game {

class Move : public engine::Component {
  public:
    static int CurrentSpeed;  // km/h, truncated
    static bool CarMoveLeft, CarMoveRight, CarHandbrake, CarFlip, Reset;
    static float axisH, axisV;

    // ---- editor fields (the four objects are replaced at load by the scene's named ones) ----
    engine::Handle<engine::GameObject> Car, CarBody, CenterOfMass, Smoke, Ensemble;
    bool UserControlled = true;
    int32_t MaxSpeed = 130;
    float Acceleration = 15;
    std::vector<engine::Handle<engine::GameObject>> Wheels;
    std::vector<float> WheelTorqueAmount;  // kept for the editor; not used

    int32_t CurrentSpeedInKmph = 0;
    float Velocity = 0;
    float CurrentVelocity = 0;
    std::vector<float> WheelRadius;
    engine::Handle<engine::ParticleSystem> SmokeEmmiter;

    static float InputGetAxis(const std::string& axis);
    void CalculateVelocity();
    void GetUserInput();
    void GetCurrentspeed();
    void FlipCar();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    engine::Rigidbody* BodyRig() const;
    engine::Rigidbody* WheelRig(size_t i) const;
};

}  // namespace game
