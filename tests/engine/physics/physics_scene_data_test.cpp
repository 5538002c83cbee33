// Physics components read their editor fields from scene files, and bad values are load errors.
#include "engine/data/scene_file.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

// Builds objects from JSON text through SceneFile and compares the component fields with what was
// written. One test reads a full scene and writes an object back out; the table feeds in one bad
// component at a time and expects the build to fail with an error that names the field.
class PhysicsSceneData : public PhysicsTest {};

TEST_F(PhysicsSceneData, FieldsReadFromAScene) {
    // The hinge on object 1 refers to object 2, which comes later in the list, so ids have to
    // resolve whatever the order of the objects.
    Json doc = Json::parse(R"({ "objects": [
      { "id": 1, "name": "Car", "position": [0, 2],
        "components": [
          { "type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 2.5, "gravityScale": 0.5, "drag": 8,
            "angularDrag": 3, "constraints": ["FreezeRotation", "FreezePositionX"], "bullet": true,
            "material": { "friction": 0.1, "bounciness": 0.6 } },
          { "type": "BoxCollider2D", "size": [2, 1], "offset": [0, 0.5], "isTrigger": true },
          { "type": "HingeJoint2D", "connectedBody": 2, "anchor": [1, 0], "useMotor": true,
            "motor": { "motorSpeed": 300, "maxMotorTorque": 50 }, "useLimits": true,
            "limits": { "min": -45, "max": 45 }, "breakForce": 100 } ] },
      { "id": 2, "name": "Wheel", "components": [
          { "type": "Rigidbody2D" }, { "type": "CircleCollider2D", "radius": 0.3 },
          { "type": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, 1]] },
          { "type": "EdgeCollider2D", "points": [[0, 0], [1, 0]] } ] } ] })");
    SceneFile::Built built = SceneFile::build(doc, "test.json");
    // Must stop the test on failure, since the roots are dereferenced next.
    ASSERT_TRUE(built.ok()) << built.error;
    GameObject& car = *built.roots[0];
    auto* rb = car.getComponent<Rigidbody2D>();
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->mass, 2.5f);
    EXPECT_EQ(rb->drag, 8);
    EXPECT_EQ(rb->constraints,
              RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionX);
    EXPECT_TRUE(rb->bullet);
    ASSERT_TRUE(rb->material);
    // 0.6 has no exact binary form, hence the tolerant comparison; values such as 2.5 are exact
    // and compared directly.
    EXPECT_FLOAT_EQ(rb->material->bounciness, 0.6f);
    auto* box = car.getComponent<BoxCollider2D>();
    EXPECT_EQ(box->size, (Vec2{2, 1}));
    EXPECT_TRUE(box->isTrigger);
    auto* hinge = car.getComponent<HingeJoint2D>();
    // The number in the file is an object id, and the reference ends up at that object's
    // Rigidbody2D.
    EXPECT_EQ(hinge->connectedBody.get(), built.roots[1]->getComponent<Rigidbody2D>());
    EXPECT_EQ(hinge->motor.motorSpeed, 300);
    EXPECT_EQ(hinge->limits.min, -45);
    EXPECT_EQ(hinge->breakForce, 100);
    // The scene gives no breakTorque, so the default must remain.
    EXPECT_EQ(hinge->breakTorque, kUnbreakable);

    // Written and read back (a copy) it is the same.
    Json written = SceneFile::write(car);
    const Json& comps = written["objects"][0]["components"];
    // Constraints may be read as a list of names but are written as one number, the combined
    // flags.
    EXPECT_EQ(comps[0]["constraints"], Json(5));
    // Index 2 is the hinge, as components keep their order. The default is written out too, though
    // the scene left it out.
    EXPECT_EQ(comps[2]["breakTorque"].get<float>(), kUnbreakable);
}

struct BadCase {
    const char* name;
    // Pasted as it stands into the components array, so it must be one complete JSON object.
    const char* component;  // JSON of one component
    const char* field;      // named in the error
};
class PhysicsBadSceneData : public PhysicsSceneData, public ::testing::WithParamInterface<BadCase> {};

TEST_P(PhysicsBadSceneData, IsALoadErrorNamingTheField) {
    Json doc = Json::parse(std::string(R"({ "objects": [ { "name": "Thing", "components": [ )") +
                           GetParam().component + "] } ] }");
    SceneFile::Built built = SceneFile::build(doc, "bad.json");
    ASSERT_FALSE(built.ok());
    // The quotes around the name are part of the match, so a longer field name that merely
    // contains it does not pass.
    EXPECT_NE(built.error.find(std::string("field '") + GetParam().field + "'"), std::string::npos)
        << built.error;
}

// Collinear points enclose no area, and in the crossed outline the edges (0,0)-(1,1) and
// (1,0)-(0,1) meet at (0.5, 0.5). A single point makes no edge segment. A flat polygon set from
// code is instead logged when it is stepped.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBadSceneData,
    ::testing::Values(
        BadCase{"CollinearPolygon", R"({ "type": "PolygonCollider2D", "points": [[0,0],[1,0],[2,0]] })",
                "points"},
        BadCase{"CrossedPolygon", R"({ "type": "PolygonCollider2D", "points": [[0,0],[1,1],[1,0],[0,1]] })",
                "points"},
        BadCase{"UnknownMotorEntry", R"({ "type": "WheelJoint2D", "motor": { "speed": 3 } })", "motor"},
        BadCase{"UnknownConstraint", R"({ "type": "Rigidbody2D", "constraints": "FreezeZ" })", "constraints"},
        BadCase{"BodyTypeName", R"({ "type": "Rigidbody2D", "bodyType": "Floppy" })", "bodyType"},
        BadCase{"ShortEdge", R"({ "type": "EdgeCollider2D", "points": [[0,0]] })", "points"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
