#pragma once

namespace dobon::platform {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool HasVibrator() = 0;
  virtual void Vibrate() = 0;
};

// A desktop has no vibration motor.
class DesktopVibrator : public Vibrator {
 public:
  bool HasVibrator() override { return false; }
  void Vibrate() override {}
};

}  // namespace dobon::platform
