// The app end to end, built through its own start-up and driven by taps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_data.h"
#include "app/user_data.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "home/introduction_screens.h"
#include "home/mode_select.h"
#include "home/news_notice.h"
#include "items/item_select.h"
#include "platform/rewarded_video_ads.h"
#include "shell/title_scene.h"
#include "testing/app/test_app.h"
#include "ui/common_frame.h"
#include "ui/common_outside.h"
#include "ui/menu_popup.h"
#include "ui/offseter.h"
#include "ui/tap_effect.h"

namespace dobon {
namespace {

using testing::TestApp;

// The state the login chain leaves behind.
void LogIn() {
  app::GameData& data = app::GameData::Instance();
  data.deviceKey = "device-key-0123456789";
  data.userId = 7;
  data.encryptUserId = "pub-7";
  data.token = "token-abcdef";
  data._userData = std::make_shared<app::userData>();
  data._userData->needLogin = false;
  data._userData->heart = 5;
  data._userData->adType = 1;  // network A alone
  data.needDispButton = true;
}

bool Shown(TestApp& app, const char* path) {
  engine::GameObject* object = app.Find(path);
  return object && object->ActiveInHierarchy();
}

// How many requests went to the command page.
int Sent(TestApp& app, const std::string& page) {
  const std::string url = app.CommandUrl(page);
  const auto& sent = app.web->sent();
  return static_cast<int>(
      std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.spec.url == url; }));
}

template <class T>
T* TopPopup() {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!host || host->Stack().empty()) return nullptr;
  return dynamic_cast<T*>(host->Stack().back());
}

TEST(AppEndToEnd, SplashTitleHomeNewsAndStart) {
  TestApp app;
  // Every answer says whether the video button is offered.
  app.AnswerCommand("timeProc", R"({"resultType":0,"resultCode":0,"needDispButton":true})");
  app.AnswerCommand("playVideo", R"({"resultType":0,"resultCode":0,"needDispButton":true})");
  app.AnswerCommand("getMultiOpenInfo", R"({"resultType":0,"resultCode":0,"isOpen":false})");
  app.AnswerCommand("getMstNotice",
                    R"({"resultType":0,"resultCode":0,"needDispButton":true,"mstNoticeList":[]})");
  ASSERT_TRUE(app.Start());
  EXPECT_EQ(app.ActiveScene(), "splash");
  EXPECT_TRUE(Shown(app, "Canvas/Splash/Logo"));

  // Two logos of a few seconds each, then the menu scene on its title page.
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app.StepSeconds(1.0);
  EXPECT_TRUE(Shown(app, "Canvas/TitleScene/Title"));
  EXPECT_FALSE(Shown(app, "Canvas/TitleScene/Home"));

  // The login chain ends on the home page.
  LogIn();
  ASSERT_NE(shell::TitleScene::Instance(), nullptr);
  shell::TitleScene::Instance()->ShowHome();
  app.StepSeconds(1.0);  // the curtain opens
  ASSERT_TRUE(Shown(app, "Canvas/TitleScene/Home"));
  EXPECT_FALSE(Shown(app, "Canvas/TitleScene/Title"));

  // Back from the background, the app tells the server it is there.
  const int before = Sent(app, "timeProc");
  app.engine().SetApplicationPaused(true);
  app.StepFrames(2);
  EXPECT_EQ(Sent(app, "timeProc"), before) << "nothing is sent on the way to the background";
  app.engine().SetApplicationPaused(false);
  app.StepFrames(2);
  EXPECT_EQ(Sent(app, "timeProc"), before + 1);
  app.StepFrames(3);

  // The video button: full hearts leave it waiting; a tap still asks for a video.
  EXPECT_TRUE(Shown(app, "Canvas/TitleScene/Home/btnAdv/frame_wait"));
  EXPECT_FALSE(Shown(app, "Canvas/TitleScene/Home/btnAdv/frame_active"));
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnAdv"));
  using Event = platform::RewardedVideoAds::Event;
  ASSERT_TRUE(app.platform.adNetworkA->Emit(Event::kLoaded));
  app.StepFrames(2);
  EXPECT_EQ(app.platform.adNetworkA->shows.size(), 1u) << "a rewarded video is shown";
  for (Event e : {Event::kOpened, Event::kRewarded, Event::kClosed})
    app.platform.adNetworkA->Emit(e);
  app.StepFrames(5);
  EXPECT_EQ(Sent(app, "playVideo"), 1) << "the watched video earns its hearts";

  const auto finger = app.finger().CenterOf("Canvas/TitleScene/Home/btnNotice");
  ASSERT_TRUE(finger.has_value());
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnNotice"));
  // The touch shows its effect where the finger came down.
  auto* touch = app.Get<ui::TapEffect>("TapEffect");
  ASSERT_NE(touch, nullptr);
  ASSERT_NE(touch->instance(), nullptr);
  EXPECT_TRUE(touch->instance()->ActiveSelf());
  const engine::Vec3 touched =
      touch->targetCamera.Get()->ScreenToWorldPoint({finger->x, finger->y, 0.0f});
  EXPECT_NEAR(touch->instance()->GetTransform().LocalPosition().x, touched.x, 1e-4);
  EXPECT_NEAR(touch->instance()->GetTransform().LocalPosition().y, touched.y, 1e-4);
  ASSERT_NE(touch->instanceDrag(), nullptr);
  EXPECT_NE(TopPopup<home::Notice>(), nullptr) << "the news list opens";
  app.StepFrames(3);
  EXPECT_NE(TopPopup<home::Notice>(), nullptr) << "and shows the server's list";
  ui::MenuPopup::Instance()->CloseAll();
  app.StepFrames(2);

  // The first start shows the tutorial once; once it is read to its last page, its start
  // button leads on through the mode choice and the item choice into a match.
  ASSERT_TRUE(app::GameData::Instance().instructTutrial);
  ASSERT_TRUE(app.Tap("Canvas/TitleScene/Home/btnGameStart"));
  app.StepFrames(3);
  auto* tutorial = TopPopup<home::Tutrial>();
  ASSERT_NE(tutorial, nullptr) << "the tutorial opens first";
  EXPECT_FALSE(app::GameData::Instance().instructTutrial) << "and only once";
  ASSERT_TRUE(app.RunUntil(
      [&] {
        engine::Button* start = tutorial->btn_start.Get();
        return start && start->Owner().ActiveInHierarchy() && start->IsInteractable();
      },
      60.0));
  ASSERT_TRUE(app.TapIn(tutorial->Owner(), "Start"));
  app.StepFrames(3);
  auto* mode = TopPopup<home::ModeSelect>();
  ASSERT_NE(mode, nullptr) << "the mode choice opens";
  ASSERT_TRUE(app.TapIn(mode->Owner(), "btnSingle"));
  auto* choice = TopPopup<items::ItemSelect>();
  ASSERT_NE(choice, nullptr) << "the item choice follows";
  ASSERT_TRUE(app.TapIn(choice->Owner(), "btnPlay"));
  app.StepFrames(2);
  EXPECT_EQ(Sent(app, "beginSingleGame"), 1) << "play starts a match";
  EXPECT_EQ(app.ErrorsContaining("No opener"), 0);
  EXPECT_EQ(app.ErrorsContaining("Not connected"), 0);
}

TEST(AppEndToEnd, TheMenuSceneFitsATallPhoneWithANotch) {
  // 1125 x 2436 pixels, 78 of them under the notch and 102 above the home indicator.
  struct ScreenOfThePhone {
    ScreenOfThePhone() {
      engine::Screen::SetSize(1125, 2436);
      engine::Screen::SetSafeArea({0.0f, 102.0f, 1125.0f, 2256.0f});
    }
    ~ScreenOfThePhone() { engine::Screen::Reset(); }
  } phone;
  TestApp app;
  ASSERT_TRUE(app.Start());
  ASSERT_TRUE(app.RunUntilScene("menu", 10.0));
  app.StepFrames(2);
  // The bars are laid in place when they first show, on the home page.
  LogIn();
  shell::TitleScene::Instance()->ShowHome();
  app.StepSeconds(1.0);
  ASSERT_TRUE(Shown(app, "Canvas/TitleScene/Common_header"));

  // The pages keep to the tallest frame they are laid out for.
  ASSERT_NE(app.Get<ui::common_frame>("Canvas/TitleScene"), nullptr);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(*app.Find("Canvas/TitleScene"))->GetRect().height,
                  1386.0f);
  // The bars move clear of the notch and the home indicator, from where they are laid out.
  ASSERT_NE(app.Get<ui::HeaderOffseter>("Canvas/TitleScene/Common_header"), nullptr);
  ASSERT_NE(app.Get<ui::FooterOffseter>("Canvas/TitleScene/Common_footer"), nullptr);
  EXPECT_FLOAT_EQ(app.Find("Canvas/TitleScene/Common_header")->GetTransform().LocalPosition().y,
                  (1136.0f - 160.0f) / 2.0f - 78.0f);
  EXPECT_FLOAT_EQ(app.Find("Canvas/TitleScene/Common_footer")->GetTransform().LocalPosition().y,
                  (120.0f - 1136.0f) / 2.0f + 102.0f);
  // The area around the central frame reaches the screen's edges.
  auto* outside = app.Get<ui::common_outside>("Canvas/common_outSide");
  ASSERT_NE(outside, nullptr);
  EXPECT_FLOAT_EQ(outside->top.Get()->GetRect().height, (2436.0f - 1136.0f) / 2.0f);
  EXPECT_FLOAT_EQ(outside->left.Get()->GetRect().width, (1125.0f - 640.0f) / 2.0f);
  // What only helps to edit the scene is gone from the running app.
  EXPECT_EQ(app.Find("Canvas/common_outSide/template"), nullptr);
  EXPECT_EQ(app.Find("Canvas/_FOR_EDIT_"), nullptr);
  EXPECT_EQ(app.Find("Canvas/debug"), nullptr);
}

}  // namespace
}  // namespace dobon
