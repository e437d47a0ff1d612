#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "support/CoreFixture.h"

namespace engine::testing {
namespace {

// The local matrix worked out from the values the transform reports, not from its kept one.
glm::mat4 FreshLocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

void ExpectNear(const glm::mat4& actual, const glm::mat4& expected, const char* write) {
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f) << write;
  }
}

struct SwingingDriver : TransformDriver {
  float yaw = 10;
  LocalPlacement DrivenPlacement(const Transform&) override {
    return {glm::vec3(yaw, 0, 0), Transform::EulerToQuat(glm::vec3(0, yaw, 0))};
  }
  void DriverReleased() override {}
};

// The local matrix is kept between reads: every way of moving, turning or scaling a transform
// must show in the next read, also when the matrix was read just before.
using TransformTest = WorldTest;

TEST_F(TransformTest, LocalMatrixFollowsEveryWriteMadeAfterARead) {
  GameObject& parent = world->CreateGameObject("Parent");
  parent.transform().SetLocalScale(glm::vec3(2));
  parent.transform().SetLocalEulerAngles(glm::vec3(0, 30, 0));
  SwingingDriver driver;
  struct Write {
    const char* name;
    std::function<void(Transform&)> apply;
  };
  const Write writes[] = {
      {"local position", [](Transform& t) { t.SetLocalPosition(glm::vec3(1, 2, 3)); }},
      {"local rotation", [](Transform& t) { t.SetLocalRotation(Transform::EulerToQuat(glm::vec3(10, 0, 0))); }},
      {"local Euler angles", [](Transform& t) { t.SetLocalEulerAngles(glm::vec3(0, 45, 0)); }},
      {"local scale", [](Transform& t) { t.SetLocalScale(glm::vec3(3)); }},
      {"both at once", [](Transform& t) { t.SetLocalPositionAndEulerAngles(glm::vec3(4, 0, 0), glm::vec3(0, 0, 20)); }},
      {"world position", [](Transform& t) { t.SetPosition(glm::vec3(-1, 5, 2)); }},
      {"world rotation", [](Transform& t) { t.SetRotation(Transform::EulerToQuat(glm::vec3(0, 90, 0))); }},
      {"parent, world kept", [&](Transform& t) { t.SetParent(&parent.transform(), Placement::KeepWorld); }},
      {"a driver's placement",
       [&](Transform& t) {
         t.SetDriver(driver);
         driver.yaw = 70;
       }},
  };
  for (const Write& write : writes) {
    GameObject& object = world->CreateGameObject(write.name);
    Transform& t = object.transform();
    t.SetLocalPosition(glm::vec3(0.5f, 0, 0));
    t.SetLocalEulerAngles(glm::vec3(0, 15, 0));
    (void)t.localToWorldMatrix();  // keeps the matrix
    write.apply(t);
    ExpectNear(t.localMatrix(), FreshLocalMatrix(t), write.name);
  }
}

}  // namespace
}  // namespace engine::testing
