/*
 * Drives the page carousel and the member panel's reward button with small templates and stepped
 * engine time. Open shows the fixture's carousel on the popup host; the carousel tests then step
 * time or call the arrow methods and read back page, offset and button states. The reward test
 * instead points the shared opener at a local screen and looks for it on the host's stack.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/image_loder.h"
#include "engine/builtin_resources.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/template_registry.h"
#include "testing/bundle_fixture.h"
#include "ui/common_member_info.h"
#include "ui/introduction_base.h"
#include "ui/popup_test_fixture.h"

namespace dobon::ui {
namespace {

using engine::BuiltinResources;
using engine::GameObject;
using MOVE = IntroductionBase::MOVE;

constexpr float kWidth = 600.0f;
const engine::Color kOn{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kOff{0.0f, 0.0f, 1.0f, 1.0f};

class IncentiveScreen : public AbstractPopup {
 public:
  std::shared_ptr<app::Intimacy> record;
  std::int32_t memberId = 0;
};

class WidgetPopupTest : public PopupTest {
 protected:
  WidgetPopupTest() {
    // Built-in resources are shared between tests, so both ends of the fixture clear them.
    BuiltinResources::Clear();
    engine.CreateObject("Loaders")->AddComponent<content::ImageLoder>();
    engine::TemplateRegistry::Register("TestPage", [](GameObject& root) {
      auto* item = root.AddComponent<IntroductionItemBase>();
      GameObject* picture = root.GetEngine().CreateObject("Picture", &root);
      // Starts hidden, so a picture found active later shows that its image was loaded.
      picture->SetActive(false);
      item->img = picture->AddComponent<engine::Image>();
      return true;
    });
    // Captures this to read pages when the carousel is built; a test that wants another count sets
    // it before Open.
    engine::TemplateRegistry::Register("TestCarousel", [this](GameObject& root) {
      auto* carousel = root.AddComponent<IntroductionBase>();
      carousel->AD_WIDTH = kWidth;
      carousel->page_max = pages;
      carousel->folderPath = "intro";
      carousel->fileName = "page";
      carousel->itemTemplate = "TestPage";
      carousel->color_dot_on = kOn;
      carousel->color_dot_off = kOff;
      engine::Engine& e = root.GetEngine();
      carousel->goParent = e.CreateObject("Pages", &root);
      carousel->btn_left = e.CreateObject("Left", &root)->AddComponent<engine::Button>();
      carousel->btn_right = e.CreateObject("Right", &root)->AddComponent<engine::Button>();
      carousel->btn_start = e.CreateObject("Start", &root)->AddComponent<engine::Button>();
      GameObject* dots = e.CreateObject("Dots", &root);
      // One dot is enough here: the carousel ends up with one per page, three by default.
      e.CreateObject("Dot", dots)->AddComponent<engine::Image>();
      carousel->grid_dot = dots;
      return true;
    });
  }
  ~WidgetPopupTest() override {
    // The carousel template holds this fixture's address, so it must not outlive the fixture.
    engine::TemplateRegistry::Unregister("TestPage");
    engine::TemplateRegistry::Unregister("TestCarousel");
    BuiltinResources::Clear();
  }

  IntroductionBase* Open() {
    // Only the first and third pages get a picture; file names count from 1, page from 0.
    for (const char* path : {"intro/page1", "intro/page3"}) {
      EXPECT_TRUE(BuiltinResources::Register(path, engine::AssetType::kSprite, testing::TinyPng()));
    }
    auto* carousel = host->AddChild<IntroductionBase>(nullptr, "TestCarousel");
    EXPECT_NE(carousel, nullptr);
    carousel->Show(true, [this, carousel] {
      // Any one of these signs counts as closed; IsAlive is asked first, so Owner() is not reached
      // on a dead popup.
      closedFirst =
          !carousel->IsAlive() || !carousel->Owner().ActiveSelf() || host->Stack().empty();
      ++clicks;
    });
    return carousel;
  }
  static bool Usable(const engine::WeakRef<engine::Button>& b) { return b.Get()->Interactable(); }
  static std::vector<float> Places(const IntroductionBase& c) {
    std::vector<float> xs;
    for (const auto& item : c.introductionDispItems) {
      xs.push_back(item.Get()->GetTransform().LocalPosition().x);
    }
    return xs;
  }

  int pages = 3;
  int clicks = 0;
  bool closedFirst = false;
};

TEST_F(WidgetPopupTest, AdvancesAPageEveryFiveSecondsUntilTheLastThenAllowsStart) {
  IntroductionBase* c = Open();
  ASSERT_EQ(c->introductionDispItems.size(), 3u);
  ASSERT_EQ(c->dots.size(), 3u);
  EXPECT_FALSE(Usable(c->btn_start));
  EXPECT_FALSE(Usable(c->btn_left));
  // A page whose picture is missing stays empty but keeps its place.
  std::vector<bool> pictures;
  for (const auto& item : c->introductionItems) {
    pictures.push_back(item.Get()->img.Get()->Owner().ActiveSelf());
  }
  EXPECT_EQ(pictures, (std::vector<bool>{true, false, true}));

  // Just short of the five-second wait; the next 1.5 seconds make 6.4 in all, enough for the wait
  // and the slide.
  StepSeconds(4.9);
  EXPECT_EQ(c->page, 0);
  EXPECT_EQ(c->move, MOVE::AUTO);
  StepSeconds(1.5);
  EXPECT_EQ(c->page, 1);
  EXPECT_EQ(c->move, MOVE::AUTO) << "arrived, waiting again";
  EXPECT_FLOAT_EQ(c->offset, kWidth);
  EXPECT_TRUE(Usable(c->btn_left));
  EXPECT_FALSE(Usable(c->btn_start));

  // 12.9 seconds in all: two waits of five leave 2.9 for the two slides.
  StepSeconds(6.5);
  EXPECT_EQ(c->page, 2);
  EXPECT_TRUE(Usable(c->btn_start));
  EXPECT_FALSE(Usable(c->btn_right));
  StepSeconds(20.0);
  EXPECT_EQ(c->page, 2) << "stops on the last page";
  EXPECT_EQ(c->move, MOVE::SNAPPING);
  // One item is in view at 0 and the others sit one width, 600, to either side, even with no page
  // after the last.
  EXPECT_EQ(Places(*c), (std::vector<float>{kWidth, -kWidth, 0.0f}));
  std::vector<bool> on;
  // Red alone tells the colours apart: 1 in kOn, 0 in kOff.
  for (const auto& dot : c->dots) on.push_back(dot.Get()->GetColor().r == kOn.r);
  EXPECT_EQ(on, (std::vector<bool>{false, false, true}));
}

TEST_F(WidgetPopupTest, AnArrowEndsTheAutomaticAdvanceAndStartClosesThenCallsBack) {
  IntroductionBase* c = Open();
  c->OnLeft();  // nothing to the left of the first page
  // A tap that moves nothing leaves the automatic advance running.
  EXPECT_TRUE(c->isAuto);
  c->OnRight();
  EXPECT_FALSE(c->isAuto);
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  // Four waits' worth of time, so an advance still running would have gone past page 1.
  StepSeconds(20.0);
  EXPECT_EQ(c->page, 1);
  EXPECT_FALSE(Usable(c->btn_start));

  c->OnRight();
  StepSeconds(1.0);
  c->OnRight();  // nothing beyond the last page
  StepSeconds(1.0);
  EXPECT_EQ(c->page, 2);
  EXPECT_TRUE(Usable(c->btn_start));
  c->OnLeft();
  StepSeconds(1.0);
  EXPECT_EQ(c->page, 1);
  EXPECT_TRUE(Usable(c->btn_start)) << "once usable, it stays so";

  c->OnClose();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(closedFirst);
  engine.Step(kFrame);
  EXPECT_TRUE(host->Stack().empty());
}

TEST_F(WidgetPopupTest, ASinglePageCanStillBeLeft) {
  pages = 1;
  IntroductionBase* c = Open();
  // The only page is also the last, so start is usable at once.
  EXPECT_TRUE(Usable(c->btn_start));
  StepSeconds(10.0);
  EXPECT_EQ(c->page, 0);
  EXPECT_EQ(c->offset, 0.0f);
}

TEST_F(WidgetPopupTest, TheIntimacyRewardButtonOpensTheRewardsExceptForAGraduate) {
  PopupOpeners::Get().IntimacyIncentive =
      PopupOpener<std::shared_ptr<app::Intimacy>, std::int32_t>::Of<IncentiveScreen>(
          [](IncentiveScreen& s, std::shared_ptr<app::Intimacy> record, std::int32_t id) {
            s.record = std::move(record);
            s.memberId = id;
          });
  // Registered under the host's own template name, so that the popup the button opens is an
  // IncentiveScreen.
  engine::TemplateRegistry::Register(host->templates.IntimacyIncentive, [](GameObject& root) {
    root.AddComponent<IncentiveScreen>();
    return true;
  });
  auto* panel = engine.CreateObject("Member", canvas_object)->AddComponent<Common_MemberInfo>();
  auto member = std::make_shared<app::mstIdolMember>();
  member->memberId = 12;
  member->isGraduate = true;
  auto record = std::make_shared<app::Intimacy>();
  int taps = 0;
  panel->SetMemberInfoData(member, record, nullptr, [&] { ++taps; });
  panel->OnIncentive();
  EXPECT_EQ(taps, 0);
  EXPECT_FALSE(audio->IsPlaying(buttonSound));
  EXPECT_TRUE(host->Stack().empty());

  // The panel shares this member object, so the change counts at the next tap without setting the
  // data again.
  member->isGraduate = false;
  panel->OnIncentive();
  EXPECT_EQ(taps, 1);
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  ASSERT_EQ(host->Stack().size(), 1u);
  auto* screen = dynamic_cast<IncentiveScreen*>(host->Stack()[0]);
  ASSERT_NE(screen, nullptr);
  // Compares pointers: the screen must get the very same record, not an equal copy.
  EXPECT_EQ(screen->record, record);
  EXPECT_EQ(screen->memberId, 12);
  engine::TemplateRegistry::Unregister(host->templates.IntimacyIncentive);
}

}  // namespace
}  // namespace dobon::ui
