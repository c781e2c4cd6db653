#pragma once

// Test support for the name screens and the invitation lookup: the menu-like scene of the
// popup tests with these screens installed, a fresh user state, recording platform services
// and a logged-in client on the fake web backend.

#include <boost/json.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/rijndael_crypt.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "home/player_name_screens.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/recording_platform.h"
#include "testing/scripted_game_server.h"
#include "ui/popup_test_fixture.h"

namespace dobon::home {

class HomeScreenTest : public ui::PopupTest {
 protected:
  HomeScreenTest() {
    RegisterAccountNameScreens();
    app::GameData& data = app::GameData::Instance();
    data._userInfo = std::make_shared<app::userInfo>();
    data._userData = std::make_shared<app::userData>();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    engine::WebBackend::Install(backend);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
  }
  ~HomeScreenTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }

  std::string Url(std::string_view page) const {
    return "https://" + app::AppConfig::Current().gameServerHost + api::Client::kDefaultBasePath +
           "/" + std::string(page) + ".twl";
  }

  // The server's answer to every later request for `page`, enciphered as the server does.
  void Answer(std::string_view page, std::string_view answerJson) {
    testing::ScriptedGameServer(backend).Answer(page, answerJson);
  }

  // The deciphered bodies of the requests sent to `page`, oldest first.
  std::vector<boost::json::object> Sent(std::string_view page) const {
    return testing::ScriptedGameServer(backend).Requests(page);
  }

  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
  }

  testing::RecordingPlatform platform;
  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
};

}  // namespace dobon::home
