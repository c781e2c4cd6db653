#pragma once

// Test support for the popup host and its dialogs: a menu-like scene (the host with its
// backdrop, the top layer, the busy indicator) over the UI fixture's canvas, the audio player
// with the button and error sounds, recording platform services and a recording scene flow.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_data.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "engine/audio_clip.h"
#include "engine/text.h"
#include "testing/recording_platform.h"
#include "testing/test_config.h"
#include "testing/ui_fixture.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/scene_flow.h"
#include "ui/ui_templates.h"

namespace dobon::ui {

// Remembers each menu load with the page the user state asked for.
class RecordingSceneFlow : public SceneFlow {
 public:
  void LoadMenu() override { loads.push_back(app::GameData::Instance().selectScene); }
  std::vector<int> loads;
};

class PopupTest : public testing::UiFixture {
 protected:
  PopupTest() {
    testing::UseTestConfig();
    RegisterUiTemplates();
    PopupOpeners::Get() = {};
    SceneFlow::Install(flow);

    engine::GameObject* audioObject = engine.CreateObject("Audio");
    audioObject->SetActive(false);
    audio = audioObject->AddComponent<content::AudioManager>();
    audio->seButton = content::SoundClip{buttonSound};
    audio->seCancel = content::SoundClip{cancelSound};
    auto error = std::make_shared<content::AudioClipInfo>();
    error->audioClipName = "se_010_03";
    error->audioClip = errorSound;
    audio->clipsSE = {error};
    audioObject->SetActive(true);

    host = app::Utility::Instantiate<MenuPopup>("MenuPopup", canvas_object);
    toplayer = MakeUi("toplayer", nullptr, {640.0f, 1136.0f});
    host->toplayer = toplayer;
    indicator = app::Utility::Instantiate<Indicator>("Indicator", canvas_object);
  }
  ~PopupTest() override {
    SceneFlow::Install(nullptr);
    PopupOpeners::Get() = {};
  }

  // Taps the object at the path and runs the frame that delivers the tap.
  void Tap(std::string_view path) {
    ASSERT_TRUE(finger.Tap(path)) << path;
    engine.Step(kFrame);
  }
  // The same for a live object, which may share its path with others (cells of a list).
  void Tap(const engine::GameObject& object) {
    ASSERT_TRUE(finger.Tap(object)) << object.Name();
    engine.Step(kFrame);
  }
  // Taps the first descendant called `name` of the screen, as Tap does.
  void TapIn(const engine::Component& screen, std::string_view name) {
    engine::GameObject* child = screen.Owner().FindDescendant(name);
    ASSERT_NE(child, nullptr) << name;
    Tap(*child);
  }
  bool Dimmed() const { return host->dark.Get()->ActiveSelf(); }
  // The text at the path; "<none>" without one.
  std::string TextAt(std::string_view path) const {
    engine::GameObject* object = engine.Find(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<none>";
  }
  bool Shown(std::string_view path) const {
    engine::GameObject* object = engine.Find(path);
    return object && object->ActiveInHierarchy();
  }

  testing::RecordingPlatform platform;
  testing::TempDataFolder folder;
  std::shared_ptr<RecordingSceneFlow> flow = std::make_shared<RecordingSceneFlow>();
  engine::AudioClipPtr buttonSound = engine::AudioClip::Silent("button", 1.0);
  engine::AudioClipPtr cancelSound = engine::AudioClip::Silent("cancel", 1.0);
  engine::AudioClipPtr errorSound = engine::AudioClip::Silent("error", 1.0);
  content::AudioManager* audio = nullptr;
  MenuPopup* host = nullptr;
  engine::GameObject* toplayer = nullptr;
  Indicator* indicator = nullptr;
};

}  // namespace dobon::ui
