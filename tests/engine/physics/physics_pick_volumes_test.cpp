// 3D pick volumes hit by a camera's pick ray: the nearest enabled volume in front wins.
#include "physics_fixture.h"

namespace physics_test {
namespace {

class PhysicsPickVolumes : public PhysicsTest {
  protected:
    BoxCollider* box(const std::string& name, Vec3 pos, Vec3 size = {1, 1, 1}) {
        GameObject* o = CreateObject(name);
        o->transform().setPosition(pos);
        auto* b = o->addComponent<BoxCollider>();
        b->size = size;
        return b;
    }
};

// A camera at z = -10 looking down +z: a perspective ray from the eye through a point on the
// screen plane, or an orthographic ray straight ahead from that point.
struct CameraCase {
    const char* name;
    bool perspective;
};
class PhysicsPickRay : public PhysicsPickVolumes, public ::testing::WithParamInterface<CameraCase> {
  protected:
    Ray rayTowards(Vec2 p) const {
        if (GetParam().perspective) return {{0, 0, -10}, Vec3{p.x, p.y, 10}.normalized()};
        return {{p.x, p.y, -10}, {0, 0, 1}};
    }
};

TEST_P(PhysicsPickRay, NearestEnabledVolumeWins) {
    Vec2 target{0.5f, 0.5f};
    Ray ray = rayTowards(target);
    BoxCollider* front = box("Front", ray.at(8));  // 2 units before z = 0
    box("Back", ray.at(14));
    box("BehindTheCamera", ray.at(-3));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Front");
    EXPECT_NEAR(hit.distance, 7.5f, 0.3f);  // entered through the near face
    EXPECT_LT(hit.normal.z, -0.5f);

    front->setEnabled(false);
    ASSERT_TRUE(Physics::Raycast(ray, 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Back");
    EXPECT_FALSE(Physics::Raycast(ray, 5, hit));  // too short
    front->gameObject().setActive(false);
    front->setEnabled(true);
    ASSERT_TRUE(Physics::Raycast(ray, 100, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Back");
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsPickRay,
                         ::testing::Values(CameraCase{"Perspective", true},
                                           CameraCase{"Orthographic", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsPickVolumes, BoxFollowsItsTransformAndCentre) {
    BoxCollider* b = box("Rotated", {5, 0, 0}, {4, 0.5f, 1});
    b->center = {0, 1, 0};
    b->transform().setEulerAngles({0, 0, 90});  // the long side now runs along y; centre at (4, 0)
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({{4, 1.5f, -10}, {0, 0, 1}}, 100, hit));
    EXPECT_FALSE(Physics::Raycast({{5, 1.5f, -10}, {0, 0, 1}}, 100, hit));
    EXPECT_TRUE(Physics::Raycast({{5.5f, 0, 0}, {-1, 0, 0}}, 100, hit));
    EXPECT_NEAR(hit.point.x, 4.25f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, 1, 1e-4f);
}

TEST_F(PhysicsPickVolumes, SphereAndInsideRays) {
    GameObject* o = CreateObject("Ball");
    o->transform().setLocalScale({2, 2, 2});
    o->addComponent<SphereCollider>()->radius = 0.5f;  // radius 1 in the world
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0, 0, -5}, {0, 0, 1}}, 100, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({{0, 0, 0}, {0, 0, 1}}, 100, hit));  // starts inside
    EXPECT_FALSE(Physics::Raycast({{0, 1.1f, -5}, {0, 0, 1}}, 100, hit));
    // A mesh collider is data only.
    CreateObject("Mesh")->addComponent<MeshCollider>();
    EXPECT_EQ(Physics::RaycastAll({{0, 0, -5}, {0, 0, 1}}).size(), 1u);
}

TEST_F(PhysicsPickVolumes, FirstVolumeOfAnObjectOrItsChildren) {
    GameObject* root = CreateObject("Root");
    GameObject* child = CreateObject("Child", root);
    child->addComponent<SphereCollider>();
    EXPECT_EQ(root->getComponentInChildren<Collider>(), child->getComponent<SphereCollider>());
}

}  // namespace
}  // namespace physics_test
