/*
 * Drives the picker through the popup host as a player would: open, tap cells, confirm, then look
 * at the cells, the panel, the sounds and the returned ids. The fixture fills the shared master
 * and game data with five members, of whom just two may be offered, and empties them again
 * afterwards. Voices are put into the current voice set by hand, and the random draw is replaced
 * by a fixed number, so the line that plays is known in advance.
 */
#include "items/oshimen_select.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_data.h"
#include "app/master_data.h"
#include "content/image_loder.h"
#include "engine/audio_clip.h"
#include "items/oshimen_select_screens.h"
#include "ui/popup_test_fixture.h"

namespace dobon::items {
namespace {

class OshimenSelectTest : public ui::PopupTest {
 protected:
  // Each row but Aoi's and Dai's has its own reason to be left out: graduated, hidden, or in a
  // team outside the list given to Open. That leaves members 1 and 4 as the ones a test can tap.
  OshimenSelectTest() {
    RegisterOshimenSelectScreens();
    engine.CreateObject("Loaders")->AddComponent<content::ImageLoder>();
    auto& members = *app::MasterData::Instance().mstIdolMemberList;
    members.Clear();
    AddMember(1, 1, "Aoi", "aoi");
    AddMember(2, 1, "Beni", "beni", true);  // graduated
    AddMember(3, 2, "Chika", "chika");      // hidden by the login answer
    AddMember(4, 99, "Dai", "dai");
    AddMember(5, 7, "Eri", "eri");  // a team the picker does not offer
    app::GameData::Instance().notDispOshiMemberIdList = {3};
  }
  // Both tables live in singletons that outlast the test, so rows left here would show up in later
  // tests.
  ~OshimenSelectTest() override {
    app::MasterData::Instance().mstIdolMemberList->Clear();
    app::GameData::Instance().notDispOshiMemberIdList.clear();
  }

  static void AddMember(std::int32_t id, std::int32_t team, std::string name, std::string nick,
                        bool graduated = false) {
    auto member = std::make_shared<app::mstIdolMember>();
    member->memberId = id;
    member->teamType = team;
    member->memberName = std::move(name);
    member->nickname = std::move(nick);
    member->isGraduate = graduated;
    app::MasterData::Instance().mstIdolMemberList->Add(std::move(member));
  }

  // The team list and the random source are set before Show, which builds the groups and cells.
  // The source reads the field when it is called, so a test can change the drawn number after
  // opening. Team 7 is missing from the default list on purpose.
  OshimenSelect* Open(std::vector<std::int32_t> teams = {1, 2, 3, 4, 5, 99}) {
    picker = host->AddChild<OshimenSelect>(nullptr, "OshimenSelect");
    picker->teamTypes = std::move(teams);
    picker->random = [this](int) { return drawn; };
    picker->Show([this](std::int32_t id) { chosen.push_back(id); });
    engine.Step(kFrame);  // the groups lay their cells out
    return picker;
  }
  // Null for a member without a cell. The tests use the result unchecked, so ask for an offered
  // member.
  OshimenItem* Cell(std::int32_t memberId) const {
    for (const auto& ref : picker->oshimenItems)
      if (ref.Get() && ref.Get()->mstIdol->memberId == memberId) return ref.Get();
    return nullptr;
  }
  // Returns the ids of all framed cells rather than the first one, so a frame left behind on the
  // previous cell makes the comparison fail.
  std::vector<std::int32_t> Framed() const {
    std::vector<std::int32_t> ids;
    for (const auto& ref : picker->oshimenItems)
      if (ref.Get()->imgSelect.Get()->ActiveSelf()) ids.push_back(ref.Get()->mstIdol->memberId);
    return ids;
  }
  // A line of the member voice set now current, as if its bundle had brought it.
  engine::AudioClipPtr GiveVoice(std::int32_t memberId, std::int32_t voiceId) {
    auto clip = engine::AudioClip::Silent(
        "np_" + std::to_string(memberId) + "_" + std::to_string(voiceId), 1.0);
    // The set must already belong to the member; otherwise the clip would go into another member's
    // voices and the playing check would prove nothing.
    EXPECT_TRUE(audio->memberVoiceSet && audio->memberVoiceSet->memberId == memberId);
    if (audio->memberVoiceSet) audio->memberVoiceSet->SetClip(voiceId, clip);
    return clip;
  }

  OshimenSelect* picker = nullptr;
  std::vector<std::int32_t> chosen;
  int drawn = 0;
};

// Covers both filters at once: which groups appear, and which members get a cell inside them.
TEST_F(OshimenSelectTest, OffersTheMembersTeamByTeamWithoutGraduatedOrHiddenOnes) {
  Open();
  const auto groups = picker->goParent.Get()->Children();
  std::vector<std::int32_t> teams;
  for (engine::GameObject* group : groups)
    teams.push_back(group->GetComponent<OshimenItemGroup>()->team);
  // Team 2 has only a hidden member and still shows its empty group; teams 3 to 5 have none.
  EXPECT_EQ(teams, (std::vector<std::int32_t>{1, 2, 99}));
  std::vector<std::int32_t> offered;
  for (const auto& ref : picker->oshimenItems) offered.push_back(ref.Get()->mstIdol->memberId);
  EXPECT_EQ(offered, (std::vector<std::int32_t>{1, 4}));
  // Team 99 is the third group shown but has the fourth emblem, so the emblem follows the team and
  // not the group's index.
  EXPECT_EQ(groups[2]->GetComponent<OshimenItemGroup>()->imgTeam.Get()->Sprite(), "team_emblem_4");
  EXPECT_EQ(groups[0]->GetComponent<OshimenItemGroup>()->imgTeam.Get()->Sprite(), "team_emblem_1");
  EXPECT_EQ(Cell(1)->txtName.Get()->GetText(), "Aoi");
  EXPECT_EQ(Cell(1)->txtRomajiName.Get()->GetText(), "(aoi)");
  // Ids below ten are padded to two digits: 7 becomes "07".
  EXPECT_EQ(OshimenItem::PortraitName(7), "photo_main_text_07_s");
  EXPECT_FALSE(picker->btnSelect.Get()->Interactable());
  EXPECT_TRUE(picker->goSelectMsg.Get()->ActiveSelf());
}

// Follows one picker through a first choice, a repeated tap, a switch to another member and a tap
// on the panel.
TEST_F(OshimenSelectTest, ChoosingFramesOneCellAndPlaysTheChosenMembersVoiceOnceLoaded) {
  Open();
  Tap(Cell(1)->Owner());
  EXPECT_TRUE(audio->IsPlaying(buttonSound));
  EXPECT_EQ(Framed(), (std::vector<std::int32_t>{1}));
  EXPECT_TRUE(picker->btnSelect.Get()->Interactable());
  EXPECT_FALSE(picker->goSelectMsg.Get()->ActiveSelf());
  EXPECT_EQ(picker->commonMemberInfo.Get()->txtCharaName.Get()->GetText(), "Aoi");

  // The chosen cell again: nothing, not even the sound.
  audio->StopSE();
  Tap(Cell(1)->Owner());
  EXPECT_FALSE(audio->IsPlaying(buttonSound));

  // Switching before A's voice came: only B's voice plays, once B's set has it.
  Tap(Cell(4)->Owner());
  EXPECT_EQ(Framed(), (std::vector<std::int32_t>{4}));
  // Gives the picker time to make member 4's voice set the current one, which GiveVoice requires.
  StepFrames(2);
  const engine::AudioClipPtr voice = GiveVoice(4, OshimenSelect::voiceId);
  StepFrames(2);
  EXPECT_TRUE(audio->IsPlaying(voice));

  // A tap on the panel's member speaks one of lines 20 to 25.
  drawn = 2;
  const engine::AudioClipPtr line = GiveVoice(4, 22);
  TapIn(*picker->commonMemberInfo.Get(), "Voice");
  EXPECT_TRUE(audio->IsPlaying(line));
}

TEST_F(OshimenSelectTest, ConfirmingReturnsTheChosenMemberExactlyOnce) {
  Open();
  TapIn(*picker, "OK");  // nothing chosen yet
  EXPECT_TRUE(chosen.empty());
  Tap(Cell(4)->Owner());
  // Confirming destroys the picker, after which the raw pointer dangles. The weak reference taken
  // beforehand is how the test can still ask whether it is gone.
  engine::WeakRef<OshimenSelect> alive(picker);
  TapIn(*picker, "OK");
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{4}));
  EXPECT_EQ(alive.Get(), nullptr);
  EXPECT_TRUE(host->Stack().empty());

  // Two confirmations within one frame still return it once.
  Open();
  Tap(Cell(1)->Owner());
  // Called directly, without a frame in between, so the second call comes before the engine has
  // stepped. The 4 in the expected list is left from the first half of the test; this half adds a
  // single 1.
  picker->OnOK();
  picker->OnOK();
  EXPECT_EQ(chosen, (std::vector<std::int32_t>{4, 1}));
}

}  // namespace
}  // namespace dobon::items
