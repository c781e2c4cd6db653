#pragma once

// Test support for the social screens: the menu-like scene of the popup tests with these
// screens installed, a fresh user state, and a logged-in client on the fake web backend.

#include <memory>
#include <string>
#include <string_view>

#include "app/app_config.h"
#include "app/game_data.h"
#include "app/rijndael_crypt.h"
#include "app/user_info.h"
#include "net/api/client.h"
#include "social/social_screens.h"
#include "testing/fake_web_backend.h"
#include "testing/scripted_game_server.h"
#include "ui/popup_test_fixture.h"

namespace dobon::social {

class SocialTest : public ui::PopupTest {
 protected:
  SocialTest() {
    RegisterSocialScreens();
    app::GameData& data = app::GameData::Instance();
    data._userInfo = std::make_shared<app::userInfo>();
    data.deviceKey = "device-key-0123456789";
    data.userId = 7;
    data.encryptUserId = "pub-7";
    data.token = "token-abcdef";
    engine::WebBackend::Install(backend);
    client = engine.CreateObject("Client")->AddComponent<api::Client>();
    // The client is logged in, so its first frame queues the keep-alive ahead of anything a
    // test sends; the server answers it as the real one does.
    Answer("timeProc", R"({"resultType":0,"resultCode":0})");
  }
  ~SocialTest() override {
    engine::WebBackend::Install(nullptr);
    app::GameData::Instance().token.clear();
  }

  // The server's answer to every later request for `page`, enciphered as the server does.
  void Answer(std::string_view page, std::string_view answerJson) {
    testing::ScriptedGameServer(backend).Answer(page, answerJson);
  }

  // Steps frames until the client has nothing queued or in flight (the keep-alive included),
  // at most `maxFrames`; false when it is still busy then.
  bool StepUntilIdle(int maxFrames = 120) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (!client->IsInFlight() && client->QueuedCount() == 0) return true;
      StepFrames(1);
    }
    return !client->IsInFlight() && client->QueuedCount() == 0;
  }

  // The visible text at `path`, or "<missing>".
  std::string TextAt(std::string_view path) const {
    engine::GameObject* object = engine.Find(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<missing>";
  }

  std::shared_ptr<testing::FakeWebBackend> backend = std::make_shared<testing::FakeWebBackend>();
  api::Client* client = nullptr;
};

}  // namespace dobon::social
