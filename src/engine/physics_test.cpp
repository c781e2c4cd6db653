/*
 * Casts rays at small scenes of boxes built in a test engine and checks which box is hit and how
 * far along the ray. Each box gets its layer, place and scale through Box(). The last test checks
 * mesh copying and uses no ray.
 */
#include "engine/physics.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/mesh.h"
#include "testing/engine_fixture.h"

namespace dobon::engine {
namespace {

class PhysicsTest : public testing::EngineFixture {
 protected:
  GameObject* Box(const char* name, Vec3 at, int layer, Vec3 scale = Vec3::One()) {
    GameObject* o = engine.CreateObject(name);
    o->SetLayer(layer);
    o->GetTransform().SetLocalPosition(at);
    o->GetTransform().SetLocalScale(scale);
    o->AddComponent<BoxCollider>()->size = {0.2f, 0.3f, 0.01f};
    return o;
  }
};

TEST_F(PhysicsTest, TheNearestBoxOnTheMaskedLayersIsHit) {
  Box("far", {0, 0, 2}, 8);
  GameObject* near = Box("near", {0.05f, 0, 1}, 8);
  Box("other layer", {0, 0, 0.5f}, 3);
  const auto hit = Physics::Raycast(engine, {0, 0, -1}, {0, 0, 1}, 20, 1 << 8);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, near);
  // The ray starts at z = -1; the near box is 0.01 deep around z = 1, so its front face is 1.995
  // away.
  EXPECT_NEAR(hit->distance, 1.995f, 1e-4f);
  // Beyond the box's edge, and out of reach.
  EXPECT_FALSE(Physics::Raycast(engine, {0.2f, 0, -1}, {0, 0, 1}, 20, 1 << 8));
  // A reach of 1.5 ends at z = 0.5, short of both boxes on layer 8.
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, -1}, {0, 0, 1}, 1.5f, 1 << 8));
}

TEST_F(PhysicsTest, BoxesTurnAndScaleWithTheirObjectAndHiddenOnesAreSkipped) {
  GameObject* turned = Box("turned", {0, 0, 1}, 8, {2, 2, 1});
  turned->GetTransform().SetLocalEulerAngles({0, 0, 90});
  // Scaled by 2 and turned a quarter: 0.6 wide along x now.
  EXPECT_TRUE(Physics::Raycast(engine, {0.28f, 0, -1}, {0, 0, 1}, 20, 1 << 8));
  // Turned, the box spans 0.3 either way in x but only 0.2 in y, so the same offset of 0.28
  // misses.
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0.28f, -1}, {0, 0, 1}, 20, 1 << 8));
  turned->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(engine, {0, 0, -1}, {0, 0, 1}, 20, 1 << 8));
}

TEST(MeshFilterTest, AnOwnCopyLeavesTheSharedMeshAlone) {
  Engine engine;
  auto shared = std::make_shared<Mesh>();
  shared->uv = {{0, 0}, {1, 1}};
  GameObject* o = engine.CreateObject("card");
  auto* filter = o->AddComponent<MeshFilter>();
  filter->sharedMesh = shared;
  filter->OwnMesh()->uv[1] = {0.5f, 0.5f};
  EXPECT_EQ(shared->uv[1], (Vec2{1, 1}));
  EXPECT_EQ(filter->CurrentMesh()->uv[1], (Vec2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace dobon::engine
