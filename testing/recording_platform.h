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

// Device ids set by the test. Advertising-id requests wait until the test answers them, so a
// test can answer at once, late, or never.
class RecordingDeviceIds : public platform::DeviceIds {
 public:
  std::string WifiMacAddress() override {
    ++wifi_queries;
    return wifi_mac;
  }
  bool RequestAdvertisingId(AdvertisingIdCallback onAnswer) override {
    ++advertising_requests;
    if (!accept_advertising_request) return false;
    pending.push_back(std::move(onAnswer));
    return true;
  }
  std::string DeviceUniqueId() override {
    ++unique_id_queries;
    return unique_id;
  }
  std::string DeviceModel() override { return device_model; }
  // Answers every waiting request with the id; returns how many were waiting.
  std::size_t AnswerAdvertisingId(const std::string& id) {
    std::vector<AdvertisingIdCallback> answers;
    answers.swap(pending);
    for (auto& answer : answers) answer(id);
    return answers.size();
  }

  std::string wifi_mac;
  bool accept_advertising_request = true;
  std::string unique_id;
  std::string device_model;
  int wifi_queries = 0;
  int advertising_requests = 0;
  int unique_id_queries = 0;
  std::vector<AdvertisingIdCallback> pending;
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
  std::shared_ptr<RecordingDeviceIds> deviceIds = std::make_shared<RecordingDeviceIds>();

 private:
  platform::Platform previous_;
};

}  // namespace dobon::testing
