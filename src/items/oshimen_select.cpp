/*
 * Runs the favourite-member picker from building its cells to handing back one member id. Show
 * makes a group per team, and each group makes the cells of its offered members and appends them
 * to the picker's single list. A tap travels from the cell through its group to OnSelectMember,
 * which moves the frame, fills the member panel, starts the voice and enables the confirm button;
 * OnOK then closes the popup and calls the finish callback. Callbacks that may outlive their
 * target hold weak references and do nothing once it is gone.
 */
#include "items/oshimen_select.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/image_loder.h"
#include "ui/button_sound.h"

namespace dobon::items {
namespace {

constexpr std::int32_t kOddTeam = 99;
constexpr int kOddTeamEmblem = 3;

bool IsOffered(const app::mstIdolMember& member) {
  if (member.isGraduate) return false;
  const std::vector<std::int32_t>& hidden = app::GameData::Instance().notDispOshiMemberIdList;
  return std::find(hidden.begin(), hidden.end(), member.memberId) == hidden.end();
}

}  // namespace

// ---- one member

std::string OshimenItem::PortraitName(std::int32_t memberId) {
  char number[16];
  // Pads to two digits, so 7 gives "07", while 123 stays "123"; 16 bytes hold the longest 32-bit
  // number with its sign and terminator.
  std::snprintf(number, sizeof number, "%02d", memberId);
  return std::string("photo_main_text_") + number + "_s";
}

void OshimenItem::SetMemberData(std::shared_ptr<app::mstIdolMember> member, OnClickDelegate click) {
  mstIdol = std::move(member);
  onClick = std::move(click);
  // Without a member the cell keeps the texts and portrait it had.
  if (!mstIdol) return;
  if (content::ImageLoder* loader = content::ImageLoder::Instance()) {
    loader->LoadLocalSprite(
        folderMemberPath, PortraitName(mstIdol->memberId),
        [self = engine::WeakRef<OshimenItem>(this)](engine::AssetPtr sprite) {
          OshimenItem* item = self.Get();
          engine::Image* image = item ? item->imgMember.Get() : nullptr;
          if (image != nullptr && sprite) image->SetSprite(sprite);
        },
        true);
  }
  if (engine::Text* text = txtName.Get()) text->SetText(mstIdol->memberName);
  if (engine::Text* text = txtRomajiName.Get()) text->SetText("(" + mstIdol->nickname + ")");
  ActiveSelected(false);
}

void OshimenItem::ActiveSelected(bool selected) {
  isSelected = selected;
  if (engine::GameObject* frame = imgSelect.Get()) frame->SetActive(selected);
}

void OshimenItem::OnClick() {
  // The chosen cell ignores further taps, without even a sound.
  if (isSelected) return;
  ui::PlayButtonSE();
  if (onClick) onClick(mstIdol);
}

// ---- one team

int OshimenItemGroup::EmblemIndex(std::int32_t teamType) {
  // Team 1 gives 0 and team 99 gives 3. Team 0 would give -1, so a caller must check the result
  // against the size of spTeams.
  return teamType == kOddTeam ? kOddTeamEmblem : teamType - 1;
}

void OshimenItemGroup::SetOshimenItem(std::int32_t teamType,
                                      std::vector<engine::WeakRef<OshimenItem>>& items,
                                      OshimenItem::OnClickDelegate click) {
  team = teamType;
  onClick = std::move(click);
  const int emblem = EmblemIndex(teamType);
  engine::WeakRef<OshimenItemGroup> self(this);
  content::ImageLoder* loader = content::ImageLoder::Instance();
  if (loader && emblem >= 0 && emblem < static_cast<int>(spTeams.size())) {
    // Through the loader, so that the content's emblem stands in for a missing built-in one.
    loader->LoadLocalSprite(
        folderTeamPath, spTeams[static_cast<std::size_t>(emblem)],
        [self](engine::AssetPtr sprite) {
          OshimenItemGroup* group = self.Get();
          engine::Image* image = group ? group->imgTeam.Get() : nullptr;
          if (image != nullptr && sprite) image->SetSprite(sprite);
        },
        true);
  }
  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  if (!members) return;
  for (const auto& member : *members) {
    if (!member || member->teamType != teamType || !IsOffered(*member)) continue;
    auto* item = app::Utility::Instantiate<OshimenItem>(itemTemplate, itemParent.Get());
    if (item == nullptr) continue;
    item->SetMemberData(member, [self](std::shared_ptr<app::mstIdolMember> chosen) {
      OshimenItemGroup* group = self.Get();
      if (group != nullptr && group->onClick) group->onClick(std::move(chosen));
    });
    items.emplace_back(item);
  }
}

// ---- the picker

void OshimenSelect::Awake() {
  if (!random) {
    // The engine sits behind a shared pointer so that copies of the function draw from one
    // sequence, and the lambda, whose captures are const, can still advance it. The distribution
    // includes both ends, hence bound - 1.
    random = [source = std::make_shared<std::mt19937>(std::random_device{}())](int bound) {
      return std::uniform_int_distribution<int>(0, bound - 1)(*source);
    };
  }
}

void OshimenSelect::Show(OnFinishDelegate finish) {
  if (!commonMemberInfo.Get()) {
    commonMemberInfo =
        app::Utility::Instantiate<ui::Common_MemberInfo>(memberInfoTemplate, goMemberInfo.Get());
  }
  if (ui::Common_MemberInfo* panel = commonMemberInfo.Get()) panel->Init();

  const auto& members = app::MasterData::Instance().mstIdolMemberList;
  engine::WeakRef<OshimenSelect> self(this);
  for (const std::int32_t team : teamTypes) {
    // Graduated and hidden members count here: such a team still shows its (empty) group.
    const bool hasMember =
        members && std::any_of(members->begin(), members->end(),
                               [team](const auto& m) { return m && m->teamType == team; });
    if (!hasMember) continue;
    auto* group = app::Utility::Instantiate<OshimenItemGroup>(groupTemplate, goParent.Get());
    if (group == nullptr) continue;
    group->SetOshimenItem(team, oshimenItems, [self](std::shared_ptr<app::mstIdolMember> member) {
      if (OshimenSelect* picker = self.Get()) picker->OnSelectMember(std::move(member));
    });
  }
  isFinished = false;
  onFinish = std::move(finish);
  // Stays disabled until OnSelectMember accepts a member.
  if (engine::Button* button = btnSelect.Get()) button->SetInteractable(false);
  Owner().SetActive(true);
}

// Compares ids, so a different record object of the same member still finds its cell. A null
// member finds none, which covers the first choice, when there is no earlier one.
OshimenItem* OshimenSelect::CellOf(const std::shared_ptr<app::mstIdolMember>& member) const {
  for (const auto& ref : oshimenItems) {
    OshimenItem* item = ref.Get();
    if (item != nullptr && item->mstIdol && member && item->mstIdol->memberId == member->memberId)
      return item;
  }
  return nullptr;
}

void OshimenSelect::OnSelectMember(std::shared_ptr<app::mstIdolMember> member) {
  if (!member || (mstIdol && mstIdol->memberId == member->memberId)) return;
  if (engine::GameObject* hint = goSelectMsg.Get()) hint->SetActive(false);
  engine::WeakRef<OshimenSelect> self(this);
  if (ui::Common_MemberInfo* panel = commonMemberInfo.Get()) {
    panel->SetMemberInfoData(
        member, engine::AssetPtr{}, true,
        [self] {
          if (OshimenSelect* picker = self.Get()) picker->OnTapMember();
        },
        nullptr);
  }
  if (OshimenItem* cell = CellOf(member)) cell->ActiveSelected(true);
  // Relies on mstIdol still naming the previous member, so both frame changes must come before the
  // assignment below. The ids differ by the check at the top, so the frame just lit is not put out
  // again.
  if (OshimenItem* cell = CellOf(mstIdol)) cell->ActiveSelected(false);
  mstIdol = std::move(member);

  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->LoadMemberVoice(mstIdol->memberId);
  }
  // Only the voice of the member chosen last plays.
  if (voiceRoutine_) StopCoroutine(voiceRoutine_);
  voiceRoutine_ = StartCoroutine(PlayVoiceWhenLoaded(mstIdol->memberId));
  if (engine::Button* button = btnSelect.Get()) button->SetInteractable(true);
}

engine::Routine OshimenSelect::PlayVoiceWhenLoaded(std::int32_t memberId) {
  // A set that never loads (downloads declined) leaves this waiting silently.
  co_await engine::WaitUntil([memberId] {
    const content::AudioManager* audio = content::AudioManager::Instance();
    const content::MemberVoiceSet* set = audio ? audio->memberVoiceSet.get() : nullptr;
    // The set of the member chosen before may still be in place while the new one loads, so the id
    // is compared too: after choosing 4 and then 7, set 4 does not end the wait for 7.
    return set != nullptr && set->memberId == memberId && set->GetClip(voiceId) != nullptr;
  });
  if (content::AudioManager* audio = content::AudioManager::Instance())
    audio->PlayMemberVoice(voiceId);
}

void OshimenSelect::OnTapMember() {
  if (!mstIdol) return;
  content::AudioManager* audio = content::AudioManager::Instance();
  const int r = random ? std::clamp(random(kTapVoiceCount), 0, kTapVoiceCount - 1) : 0;
  if (audio != nullptr) audio->PlayMemberVoice(kTapVoiceFirst + r);
}

void OshimenSelect::OnOK() {
  ui::PlayButtonSE();
  if (isFinished || !mstIdol) return;
  // Set before the popup closes, so that a second tap ends at the check above.
  isFinished = true;
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->StopMemberVoice();
  // The id and the callback are taken out first, because Close may end the popup; after it nothing
  // here touches a member.
  const std::int32_t memberId = mstIdol->memberId;
  OnFinishDelegate finish = std::move(onFinish);
  Close();
  if (finish) finish(memberId);
}

}  // namespace dobon::items
