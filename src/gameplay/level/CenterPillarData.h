#pragma once

namespace brelloq {

// The pillar's rotation limits for the level, handed to the center pillar at the level start.
class CenterPillarData {
 public:
  float MinRotatingSpeed() const { return minRotatingSpeed; }  // degrees per second
  float MaxRotatingSpeed() const { return maxRotatingSpeed; }  // degrees per second
  float MinRotatingTime() const { return minRotatingTime; }  // seconds in one direction
  float MaxRotatingTime() const { return maxRotatingTime; }  // seconds in one direction

  void SetMinRotatingSpeed(float value) { minRotatingSpeed = value; }
  void SetMaxRotatingSpeed(float value) { maxRotatingSpeed = value; }
  void SetMinRotatingTime(float value) { minRotatingTime = value; }
  void SetMaxRotatingTime(float value) { maxRotatingTime = value; }

 private:
  float minRotatingSpeed = 0;
  float maxRotatingSpeed = 0;
  float minRotatingTime = 0;
  float maxRotatingTime = 0;
};

}  // namespace brelloq
