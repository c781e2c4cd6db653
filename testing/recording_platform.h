#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace dobon::testing {

class RecordingBrowser : public platform::Browser {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

class RecordingVibrator : public platform::Vibrator {
 public:
  bool HasVibrator() override { return has_vibrator; }
  void Vibrate() override { ++vibrations; }
  bool has_vibrator = true;
  int vibrations = 0;
};

// Installs recording fakes of every platform service while it lives.
class RecordingPlatform {
 public:
  RecordingPlatform();
  ~RecordingPlatform();
  RecordingPlatform(const RecordingPlatform&) = delete;
  RecordingPlatform& operator=(const RecordingPlatform&) = delete;

  std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
  std::shared_ptr<RecordingVibrator> vibrator = std::make_shared<RecordingVibrator>();

 private:
  platform::Platform previous_;
};

}  // namespace dobon::testing
