#pragma once

// Test support for the server commands: a logged-in player, a client on the fake web backend,
// and the real envelope and cipher in both directions.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/rijndael_crypt.h"
#include "app/utility.h"
#include "engine/web_request.h"
#include "net/api/client.h"
#include "testing/engine_fixture.h"
#include "testing/fake_web_backend.h"
#include "testing/recording_platform.h"
#include "testing/scripted_game_server.h"
#include "testing/test_config.h"

namespace dobon::testing {

class CommandTest : public EngineFixture {
 protected:
  using Client = api::Client;
  using Protocol = api::Protocol;
  using RESULTTYPE = api::RESULTTYPE;

 protected:
  using R = RESULTTYPE;

  struct Outcome {
    R result;
    std::shared_ptr<Protocol> protocol;
  };

  // The keys every request starts with, in their order.
  static constexpr std::array<std::string_view, 8> kCommonKeys = {
      "userId", "encryptUserId", "deviceKey", "token",
      "appVer", "osType",        "osVer",     "masterVerList"};

  CommandTest() {
    UseTestConfig();
    engine::WebBackend::Install(backend_);
    LogIn();
    client_ = engine.CreateObject("Client")->AddComponent<Client>();
  }
  ~CommandTest() override { engine::WebBackend::Install(nullptr); }

  static void LogIn() {
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
  }
  static void LogOut() { app::GameData::Instance().token.clear(); }

  static std::string Url(std::string_view page) {
    return "https://" + app::AppConfig::Current().gameServerHost + Client::kDefaultBasePath + "/" +
           std::string(page) + ".twl";
  }

  // The server's next answer to `page`: the JSON text, enciphered as the server does.
  void Answer(std::string_view page, std::string_view answerJson) {
    ScriptedGameServer(backend_).Answer(page, answerJson);
  }

  // A callback that records the outcome.
  Client::OnResultDelegate Record() {
    return [this](R result, const std::shared_ptr<Protocol>& protocol) {
      outcomes_.push_back({result, protocol});
    };
  }

  // Steps frames until the first recorded outcome arrives (or a bound is hit) and returns it.
  std::optional<Outcome> Run(int maxFrames = 60) {
    for (int i = 0; i < maxFrames && outcomes_.empty(); ++i) StepFrames(1);
    if (outcomes_.empty()) return std::nullopt;
    Outcome outcome = outcomes_.front();
    outcomes_.erase(outcomes_.begin());
    return outcome;
  }

  // The command object of an outcome, as its own class.
  template <class P>
  static const P& As(const Outcome& outcome) {
    return dynamic_cast<const P&>(*outcome.protocol);
  }

  // The deciphered body of the last request sent to `page`; an empty object when none was.
  boost::json::object SentRequest(std::string_view page) const {
    return ScriptedGameServer(backend_).LastRequest(page);
  }

  // The keys of a request after the common ones, in wire order; the common ones must lead.
  static boost::json::object OwnKeys(const boost::json::object& request) {
    boost::json::object own;
    std::size_t i = 0;
    for (const auto& entry : request) {
      if (i < kCommonKeys.size()) {
        EXPECT_EQ(entry.key(), kCommonKeys[i]) << "common key " << i;
      } else {
        own[entry.key()] = entry.value();
      }
      ++i;
    }
    EXPECT_GE(i, kCommonKeys.size());
    return own;
  }

  // The own keys of the last request to `page`, serialised: compare with the expected JSON text
  // to check keys, values and order at once.
  std::string SentOwnKeys(std::string_view page) const {
    return boost::json::serialize(OwnKeys(SentRequest(page)));
  }

  std::size_t SentCount() const { return backend_->sent().size(); }

  RecordingPlatform platform_;
  TempDataFolder folder_;
  std::shared_ptr<FakeWebBackend> backend_ = std::make_shared<FakeWebBackend>();
  Client* client_ = nullptr;
  std::vector<Outcome> outcomes_;
};

}  // namespace dobon::testing
