#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace engine {

namespace {

float WrapDegrees(float degrees) {
  if (degrees >= 0.0f && degrees < 360.0f) return degrees;
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The product of two affine matrices (last row 0 0 0 1), without the products by that row.
glm::mat4 AffineProduct(const glm::mat4& a, const glm::mat4& b) {
  glm::mat4 product;
  for (int column = 0; column < 4; ++column) {
    product[column] = a[0] * b[column].x + a[1] * b[column].y + a[2] * b[column].z;
  }
  product[3] += a[3];
  return product;
}

}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  // Most turns are about one axis (a ring's yaw): the others are the identity, without trigonometry.
  const auto turn = [](float radians, glm::vec3 axis) {
    return radians == 0 ? glm::quat(1, 0, 0, 0) : glm::angleAxis(radians, axis);
  };
  return turn(r.y, glm::vec3(0, 1, 0)) * turn(r.x, glm::vec3(1, 0, 0)) * turn(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(glm::quat rotation) {
  // For R = Ry * Rx * Rz: m[2][1] = -sin x, and y and z follow from the row and column beside it.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0;
  float z = 0;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: z and y turn about the same axis, so put it all in y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

void Transform::TakeDrivenPlacement() const {
  const LocalPlacement placement = driver_->DrivenPlacement(*this);
  localPosition_ = placement.position;
  localRotation_ = placement.rotation;
  localEulerHint_.reset();
  localMatrixKept_ = false;
}

void Transform::ReleaseDriver() {
  TakeDrivenPlacement();
  TransformDriver* driver = driver_;
  driver_ = nullptr;
  driver->DriverReleased();
}

glm::vec3 Transform::localEulerAngles() const {
  Sync();
  return localEulerHint_ ? *localEulerHint_ : QuatToEuler(localRotation_);
}

void Transform::SetLocalPositionAndEulerAngles(glm::vec3 position, glm::vec3 degrees) {
  if (driver_) {
    TransformDriver* driver = driver_;
    driver_ = nullptr;
    localEulerHint_.reset();  // as taking the driven placement would
    driver->DriverReleased();
  }
  localPosition_ = position;
  localMatrixKept_ = false;
  SetLocalEulerAngles(degrees);
}

void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  Release();
  const glm::vec3 wrapped{WrapDegrees(degrees.x), WrapDegrees(degrees.y), WrapDegrees(degrees.z)};
  if (localEulerHint_ == wrapped) return;  // already turned exactly so
  localRotation_ = EulerToQuat(degrees);
  localEulerHint_ = wrapped;
  localMatrixKept_ = false;
}

// Translation times rotation times scale, written out: the rotation's columns scaled, and the
// position as the last column.
glm::mat4 Transform::localMatrix() const {
  Sync();
  if (localMatrixKept_) return localMatrix_;
  const glm::mat3 turn = glm::mat3_cast(localRotation_);
  localMatrix_ = glm::mat4(glm::vec4(turn[0] * localScale_.x, 0.0f), glm::vec4(turn[1] * localScale_.y, 0.0f),
                           glm::vec4(turn[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  localMatrixKept_ = true;
  return localMatrix_;
}

glm::mat4 Transform::localToWorldMatrix() const {
  return parent_ ? AffineProduct(parent_->localToWorldMatrix(), localMatrix()) : localMatrix();
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::position() const {
  Sync();
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
  Release();
  localPosition_ = parent_ ? glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(position, 1.0f)) : position;
  localMatrixKept_ = false;
}

glm::quat Transform::rotation() const {
  Sync();
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
  Release();
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation;
  localEulerHint_.reset();
  localMatrixKept_ = false;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::SetParent(Transform* parent, Placement placement) {
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  Release();
  const bool keepWorld = placement == Placement::KeepWorld;
  // The world placement is worked out only when it is kept (a clone's objects keep their local one).
  const glm::vec3 worldPosition = keepWorld ? position() : glm::vec3(0.0f);
  const glm::quat worldRotation = keepWorld ? rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  const glm::vec3 worldScale = keepWorld ? lossyScale() : glm::vec3(1.0f);
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : 0);
    localMatrixKept_ = false;
  }
  owner_.OnParentChanged();
}

}  // namespace engine
