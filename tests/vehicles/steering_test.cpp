// Steering arithmetic and the decision tables of the vehicle bodies, without a world.
#include <gtest/gtest.h>

#include <cmath>

#include "game/vehicles/base_lvdai_che_controller.h"
#include "game/vehicles/car.h"
#include "game/vehicles/user_input.h"

using game::BaseLvdaiCheController;
using game::Car;
using game::UserInput;
using S = Car::CarMoveState;

// StepFactor adds the step to the factor while held and has to stop at exactly 1 or -1. Ten float
// additions of 0.1f give slightly more than 1, so the end value must be clamped for the exact
// comparison to hold. Steps of 0.3 go 0.3, 0.6, 0.9, 1. The cap of 100 steps turns a factor that
// misses its end into a failure instead of an endless loop.
TEST(VehicleSteering, HeldFactorReachesExactlyOneForEveryInterval) {
    for (float interval : {0.1f, 0.3f, 0.07f}) {
        for (float sign : {1.0f, -1.0f}) {
            float f = 0;
            int steps = 0;
            while (f != sign && steps < 100) {
                f = UserInput::StepFactor(f, sign * interval, 0.1f, true);
                ++steps;
            }
            EXPECT_EQ(f, sign) << "interval " << interval;  // exact: tracked vehicles compare with ==
            // Below 0.1 per step the ramp still leaves 0 at once (no snap while held).
            EXPECT_EQ(UserInput::StepFactor(0, sign * interval, 0.1f, true), sign * interval);
            if (interval == 0.1f) EXPECT_EQ(steps, 10);
        }
    }
}

// The released factor must land on exactly 0, because the loop ends on that comparison. Each value
// on the way is either 0 or at least 0.1 in size, so the last step jumps over the small values.
TEST(VehicleSteering, ReleasedFactorDecaysToZeroInTwentyTwoStepsAndNeverHoversNearZero) {
    float f = 1;
    int steps = 0;
    while (f != 0) {
        f = UserInput::StepFactor(f, 0.1f, 0.1f, false);
        ++steps;
        EXPECT_TRUE(f == 0 || std::fabs(f) >= 0.1f) << f;
        ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, 22);
}

TEST(VehicleSteering, CarFingerDownDecision) {
    struct Case {
        float carX, fingerX, vx;
        S want;
    };
    // Braking needs motion away from the finger at 3 or more: with the finger right of the car, -3
    // brakes and -2.9 already drives right.
    const Case cases[] = {
        {100, 200, 0, S::RightMove}, {200, 200, 0, S::RightMove},  // exactly above counts as right
        {100, 200, -3, S::Brake},    {100, 200, -2.9f, S::RightMove},
        {300, 200, 3, S::Brake},     {300, 200, 2.9f, S::LeftMove},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Car::FingerDownState(c.carX, c.fingerX, c.vx), c.want)
            << c.carX << " " << c.fingerX << " " << c.vx;
}

// Forces per 0.02 s fixed step: the values the vehicles' feel is tuned to.
TEST(VehicleSteering, CarTorquePerFixedStep) {
    struct Case {
        S state;
        float vx;
        float wheel;
    };
    // Positive torque drives left and negative drives right. Past the drive speed of 8, in the
    // direction driven, the torque is 0.
    const Case wheel[] = {
        {S::LeftMove, 0, 10},
        {S::RightMove, 0, -10},
        {S::RightMove, 8, -10},  // at driveSpeed: still
                                 // driven
        {S::RightMove, 8.1f, 0},
        {S::LeftMove, -9, 0},
        {S::Inertia, 0, 0},
        {S::Brake, 0, 0},
        {S::DelayInertia, 0, 0},
    };
    for (const auto& c : wheel)
        EXPECT_EQ(Car::WheelTorque(c.state, c.vx, 8, 1), c.wheel) << int(c.state) << " " << c.vx;
    EXPECT_EQ(Car::WheelTorque(S::RightMove, 0, 8, 3), -30);

    struct Tilt {
        float z;
        float body;
        float tracked;
    };
    // Angles count on either side of 0, so 339 is the same tilt as -21 and gives the same torque.
    // 340 is -20, exactly at the limit, and gets none; neither does 180.
    const Tilt tilts[] = {{25, -50, -30}, {180, 0, 0}, {339, 50, 30}, {340, 0, 0}, {0, 0, 0}, {-21, 50, 30}};
    for (const auto& t : tilts) {
        EXPECT_EQ(Car::UprightTorque(t.z, 20), t.body) << t.z;
        EXPECT_EQ(BaseLvdaiCheController::RightingTorque(t.z, 20, 1), t.tracked) << t.z;
    }
    EXPECT_EQ(BaseLvdaiCheController::RightingTorque(25, 20, 2.5f), -75);
}

// The distance counts by its size, and a speed of 0 leaves just the fixed 3 s.
TEST(VehicleSteering, BlockedDriveTimeLimitGrowsWithDistance) {
    EXPECT_FLOAT_EQ(BaseLvdaiCheController::DriveTimeLimit(10, 5), 7);  // 2 s expected x 2 + 3
    EXPECT_FLOAT_EQ(BaseLvdaiCheController::DriveTimeLimit(-10, 5), 7);
    EXPECT_FLOAT_EQ(BaseLvdaiCheController::DriveTimeLimit(10, 0), 3);
}
