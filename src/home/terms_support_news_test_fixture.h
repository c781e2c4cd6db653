#pragma once

// Test support for the terms, support and news popups: the popup host's scene with these
// screens registered, a logged-in player and a game-server client on the fake web backend.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/rijndael_crypt.h"
#include "engine/text.h"
#include "engine/web_backend.h"
#include "home/terms_support_news_screens.h"
#include "net/api/client.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/popup_test_fixture.h"

namespace dobon::home {

class ServiceScreenTest : public ui::PopupTest {
 protected:
  ServiceScreenTest() {
    RegisterHomeServiceScreens();
    engine::WebBackend::Install(backend);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
    app::GameData& data = app::GameData::Instance();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    // The keep-alive goes out at once for a logged-in player.
    ServerAnswers("timeProc", R"({"resultType":0,"resultCode":0})");
  }
  ~ServiceScreenTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }

  // The game server's next answer to the command.
  static std::string ServerUrl(std::string_view command) {
    return "https://" + app::AppConfig::Current().gameServerHost + api::Client::kDefaultBasePath +
           "/" + std::string(command) + ".twl";
  }
  void ServerAnswers(std::string_view command, std::string_view json) {
    testing::ScriptedGameServer(backend).Answer(command, json);
  }
  // The addresses requested so far that contain `part`, in order.
  std::vector<std::string> SentTo(std::string_view part) const {
    std::vector<std::string> urls;
    for (const auto& sent : backend->sent()) {
      if (sent.spec.url.find(part) != std::string::npos) urls.push_back(sent.spec.url);
    }
    return urls;
  }
  std::string TextAt(std::string_view path) const {
    engine::GameObject* object = engine.Find(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  bool Shown(std::string_view path) const {
    engine::GameObject* object = engine.Find(path);
    return object && object->ActiveInHierarchy();
  }

  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
};

}  // namespace dobon::home
