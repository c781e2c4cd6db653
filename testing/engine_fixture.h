#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace dobon::testing {

// A fresh engine per test, with the error reports collected in `errors`.
class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineFixture() {
    engine.SetErrorReporter([this](std::string_view message) { errors.emplace_back(message); });
  }

  void StepFrames(int frames, double dt = kFrame) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  // Steps whole frames of dt until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds, double dt = kFrame) {
    const double end = engine.GetClock().UnscaledTime() + seconds - 1e-9;
    while (engine.GetClock().UnscaledTime() < end) engine.Step(dt);
  }

  engine::Engine engine;
  std::vector<std::string> errors;
};

}  // namespace dobon::testing
