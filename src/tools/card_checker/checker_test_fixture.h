#pragma once

// Test support for the card checker: the bundle loader, the registry and the audio player of
// the voice fixture, the popup host's and the cards' templates, the checker's scenes, and
// master tables filled in memory.

#include <memory>
#include <string>
#include <utility>

#include "app/master_data.h"
#include "cards/card_detail_templates.h"
#include "content/voice_test_fixture.h"
#include "engine/dropdown.h"
#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "tools/card_checker/checker_scenes.h"
#include "ui/menu_popup.h"
#include "ui/ui_templates.h"

namespace dobon::checker {

class CheckerTestFixture : public content::VoiceTestFixture {
 protected:
  CheckerTestFixture() {
    ui::RegisterUiTemplates();
    cards::RegisterCardDetailTemplates();
    RegisterCheckerScenes(engine);
    engine.Scenes().Register(kElsewhere, [](engine::Engine&) {});
    ClearTables();
  }
  ~CheckerTestFixture() override { ClearTables(); }

  static void ClearTables() {
    app::MasterData& data = app::MasterData::Instance();
    data.mstIdolMemberList->Clear();
    data.mstIdolCardList->Clear();
    data.mstIconList->Clear();
    data.mstSyogoList->Clear();
    data.mstStampList->Clear();
    data.mstSupportGoodsList->Clear();
  }
  static std::shared_ptr<app::mstIdolMember> AddMember(std::int32_t id, std::string name,
                                                       std::int32_t team = 1,
                                                       bool graduated = false) {
    auto member = std::make_shared<app::mstIdolMember>();
    member->memberId = id;
    member->memberName = std::move(name);
    member->teamType = team;
    member->isGraduate = graduated;
    app::MasterData::Instance().mstIdolMemberList->Add(member);
    return member;
  }
  static std::shared_ptr<app::mstIdolCard> AddCard(std::int32_t id, std::int32_t member,
                                                   std::string name, std::int32_t rarity,
                                                   std::string period = "p1",
                                                   std::int32_t before = 0) {
    auto card = std::make_shared<app::mstIdolCard>();
    card->cardId = id;
    card->memberId = member;
    card->cardName = std::move(name);
    card->rarityType = rarity;
    card->sucidePeriod = std::move(period);
    card->beforeEvolveCardId = before;
    app::MasterData::Instance().mstIdolCardList->Add(card);
    return card;
  }

  static constexpr const char* kElsewhere = "elsewhere";

  // Loads an empty scene in place of the checker's.
  void LeaveScene() {
    ASSERT_TRUE(engine.Scenes().Load(kElsewhere));
    StepFrames(2);
  }
  // Loads the scene and steps until it has started.
  void Open(const char* scene) {
    ASSERT_TRUE(engine.Scenes().Load(scene));
    StepFrames(3);
  }
  template <class T>
  T* Find() {
    for (engine::GameObject* root : engine.RootObjects())
      if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
  }
  static std::vector<std::string> Texts(const engine::Dropdown& list) {
    std::vector<std::string> texts;
    for (const auto& option : list.Options()) texts.push_back(option.text);
    return texts;
  }
  // The bundle's reference count in the registry; -1 when it is not registered.
  std::int32_t Held(const std::string& name) const { return Count(name); }
};

}  // namespace dobon::checker
