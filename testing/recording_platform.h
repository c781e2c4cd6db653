#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace dobon::testing {

// Runs every waiting callback once with `args` (taking them out first, so an answer may ask
// again); returns how many were waiting.
template <class Callback, class... Args>
std::size_t AnswerAll(std::vector<Callback>& pending, const Args&... args) {
  std::vector<Callback> callbacks;
  callbacks.swap(pending);
  for (auto& callback : callbacks) callback(args...);
  return callbacks.size();
}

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
  std::size_t AnswerAdvertisingId(const std::string& id) { return AnswerAll(pending, id); }

  std::string wifi_mac;
  bool accept_advertising_request = true;
  std::string unique_id;
  std::string device_model;
  int wifi_queries = 0;
  int advertising_requests = 0;
  int unique_id_queries = 0;
  std::vector<AdvertisingIdCallback> pending;
};

// An ad network that records what the app asks and sends the events the test chooses, at
// once, to the handler the app set.
class RecordingRewardedVideoAds : public platform::RewardedVideoAds {
 public:
  void Initialize(const std::string& appId) override { initialized.push_back(appId); }
  void SetEventHandler(EventHandler handler) override { this->handler = std::move(handler); }
  void Load(const std::string& unitId) override { loads.push_back(unitId); }
  bool IsReady(const std::string&) override { return ready; }
  void Show(const std::string& unitId) override { shows.push_back(unitId); }
  // False when the app has set no handler.
  bool Emit(Event event) {
    if (!handler) return false;
    EventHandler call = handler;
    call(event);
    return true;
  }

  bool ready = false;
  std::vector<std::string> initialized;
  std::vector<std::string> loads;
  std::vector<std::string> shows;
  EventHandler handler;
};

// LINE login and log-out wait until the test answers them.
class RecordingLineLogin : public platform::LineLogin {
 public:
  void Login(const std::vector<std::string>& scopes, LoginCallback onAnswer) override {
    login_scopes.push_back(scopes);
    if (onAnswer) pending_logins.push_back(std::move(onAnswer));
  }
  void Logout(LogoutCallback onAnswer) override {
    ++logouts;
    if (onAnswer) pending_logouts.push_back(std::move(onAnswer));
  }
  // Answer every waiting call; return how many were waiting.
  std::size_t AnswerLogin(const std::string& accessToken) {
    return AnswerAll(pending_logins, LoginAnswer{true, accessToken, {}});
  }
  std::size_t FailLogin(const std::string& message = "cancelled") {
    return AnswerAll(pending_logins, LoginAnswer{false, {}, message});
  }
  std::size_t AnswerLogout() { return AnswerAll(pending_logouts, LogoutAnswer{true, {}}); }
  std::size_t FailLogout(const std::string& message) {
    return AnswerAll(pending_logouts, LogoutAnswer{false, message});
  }

  std::vector<std::vector<std::string>> login_scopes;
  int logouts = 0;
  std::vector<LoginCallback> pending_logins;
  std::vector<LogoutCallback> pending_logouts;
};

// Posts wait until the test answers them.
class RecordingSocialShare : public platform::SocialShare {
 public:
  struct Posted {
    platform::SocialService service;
    std::string text;
  };
  void Post(platform::SocialService service, const std::string& text,
            ResultCallback onResult) override {
    posts.push_back({service, text});
    if (onResult) pending.push_back(std::move(onResult));
  }
  // Answers every waiting post; returns how many were waiting.
  std::size_t Answer(Result result) { return AnswerAll(pending, result); }

  std::vector<Posted> posts;
  std::vector<ResultCallback> pending;
};

class RecordingClipboard : public platform::Clipboard {
 public:
  void SetText(const std::string& text) override { copied.push_back(text); }
  std::vector<std::string> copied;
};

// Every call in order, and what would be pending on a device (a send of a pending id
// replaces it).
class RecordingLocalNotifications : public platform::LocalNotifications {
 public:
  struct Notification {
    std::string body;
    std::string title;
    std::string ticker;
    int delay_seconds = 0;
    int id = 0;
  };
  void Send(const std::string& body, const std::string& title, const std::string& ticker,
            int delaySeconds, int id) override {
    sent.push_back({body, title, ticker, delaySeconds, id});
    scheduled[id] = sent.back();
  }
  void Cancel(int id) override {
    cancelled.push_back(id);
    scheduled.erase(id);
  }

  std::vector<Notification> sent;
  std::vector<int> cancelled;
  std::map<int, Notification> scheduled;
};

class RecordingLaunchLinks : public platform::LaunchLinks {
 public:
  std::string GetUrl() override {
    ++get_url_calls;
    return url;
  }
  void ClearUrl() override {
    ++clears;
    url.clear();
  }
  void SetOpenUrlHandler(LinkHandler handler) override { this->handler = std::move(handler); }
  // A link opened while the app runs; false when the app has set no handler.
  bool Open(const std::string& link) {
    if (!handler) return false;
    LinkHandler call = handler;
    call(link);
    return true;
  }

  std::string url;  // the link that opened the app
  int get_url_calls = 0;
  int clears = 0;
  LinkHandler handler;
};

class RecordingAppStore : public platform::AppStore {
 public:
  bool OpenStorePage(const std::string& appId) override {
    opened.push_back(appId);
    return true;
  }
  std::vector<std::string> opened;
};

class RecordingNetworkReachability : public platform::NetworkReachability {
 public:
  platform::Reachability Current() override {
    ++queries;
    return reachability;
  }
  platform::Reachability reachability = platform::Reachability::kViaLocalAreaNetwork;
  int queries = 0;
};

// A movie plays until the test starts, ends or fails it.
class RecordingVideoPlayer : public platform::VideoPlayer {
 public:
  void Play(const std::string& url, Events events) override {
    played.push_back(url);
    playing = std::move(events);
    is_playing = true;
  }
  void Stop() override {
    ++stops;
    is_playing = false;
    playing = {};
  }
  // Each is false when no movie plays; End and Fail finish the movie.
  bool Start() {
    if (!is_playing) return false;
    if (auto call = playing.onStarted) call();
    return true;
  }
  bool End() {
    if (!is_playing) return false;
    auto call = Finish().onEnded;
    if (call) call();
    return true;
  }
  bool Fail(const std::string& message) {
    if (!is_playing) return false;
    auto call = Finish().onError;
    if (call) call(message);
    return true;
  }

  std::vector<std::string> played;
  int stops = 0;
  bool is_playing = false;
  Events playing;

 private:
  Events Finish() {
    is_playing = false;
    return std::exchange(playing, {});
  }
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
  std::shared_ptr<RecordingRewardedVideoAds> adNetworkA =
      std::make_shared<RecordingRewardedVideoAds>();
  std::shared_ptr<RecordingRewardedVideoAds> adNetworkB =
      std::make_shared<RecordingRewardedVideoAds>();
  std::shared_ptr<RecordingLineLogin> lineLogin = std::make_shared<RecordingLineLogin>();
  std::shared_ptr<RecordingSocialShare> socialShare = std::make_shared<RecordingSocialShare>();
  std::shared_ptr<RecordingClipboard> clipboard = std::make_shared<RecordingClipboard>();
  std::shared_ptr<RecordingLocalNotifications> notifications =
      std::make_shared<RecordingLocalNotifications>();
  std::shared_ptr<RecordingLaunchLinks> launchLinks = std::make_shared<RecordingLaunchLinks>();
  std::shared_ptr<RecordingAppStore> appStore = std::make_shared<RecordingAppStore>();
  std::shared_ptr<RecordingNetworkReachability> reachability =
      std::make_shared<RecordingNetworkReachability>();
  std::shared_ptr<RecordingVideoPlayer> videoPlayer = std::make_shared<RecordingVideoPlayer>();

 private:
  platform::Platform previous_;
};

}  // namespace dobon::testing
