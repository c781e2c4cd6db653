/*
 * Steps a splash root through engine time and checks the logo order, the fades and the single load
 * of the menu scene. Make builds the scene before the first step, and the expected values follow
 * from the sum of the steps so far.
 */
#include "shell/splash.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/image.h"
#include "shell/recording_shell_hooks.h"
#include "testing/engine_fixture.h"

namespace dobon::shell {
namespace {

class SplashTest : public testing::EngineFixture {
 protected:
  SplashTest() {
    engine.Scenes().Register("menu", [this](engine::Engine&) { ++menuLoads; });
  }

  Splash* Make(std::vector<std::string> sprites) {
    engine::GameObject* root = engine.CreateObject("Splash");
    auto* splash = root->AddComponent<Splash>();
    splash->spSplashs = std::move(sprites);
    logo = engine.CreateObject("Logo", root)->AddComponent<engine::Image>();
    band = engine.CreateObject("Top", root)->AddComponent<engine::Image>();
    splash->imgSplash = logo;
    splash->imgPaddingTop = band;
    return splash;
  }

  engine::Image* logo = nullptr;
  engine::Image* band = nullptr;
  int menuLoads = 0;
  ScopedShellHooks hooks;
};

TEST_F(SplashTest, OneLogoHoldsASecondFadesOutAndLoadsTheMenu) {
  Make({"logo_a"});
  StepSeconds(0.95);
  EXPECT_EQ(logo->Alpha(), 1.0f);
  EXPECT_EQ(logo->Sprite(), "logo_a");
  StepSeconds(0.3);
  EXPECT_LT(logo->Alpha(), 1.0f);
  EXPECT_EQ(band->Alpha(), logo->Alpha());
  EXPECT_EQ(menuLoads, 0);
  StepSeconds(0.35);
  EXPECT_EQ(menuLoads, 1);
  StepSeconds(1.0);
  EXPECT_EQ(menuLoads, 1) << "loads once";
  EXPECT_EQ(hooks->calls, std::vector<std::string>{"notifications"});
}

TEST_F(SplashTest, TheNextLogoFadesInThenHolds) {
  Splash* splash = Make({"logo_a", "logo_b"});
  // The first logo ends at 1.5 s, so 1.55 s falls in the second one's fade-in, which lasts until
  // about 2.0 s.
  StepSeconds(1.55);
  EXPECT_EQ(splash->index(), 1);
  EXPECT_EQ(logo->Sprite(), "logo_b");
  EXPECT_EQ(splash->status(), Splash::STATUS::FADE_IN);
  StepSeconds(0.55);
  EXPECT_EQ(splash->status(), Splash::STATUS::WAIT);
  StepSeconds(1.6);
  EXPECT_EQ(menuLoads, 1);
  EXPECT_EQ(engine.Find("Splash"), nullptr) << "gone with its scene";
}

}  // namespace
}  // namespace dobon::shell
