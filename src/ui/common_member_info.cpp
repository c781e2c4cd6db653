/*
 * Fills the member panel from a member record plus either the player's intimacy record or a photo
 * the caller already holds. Both SetMemberInfoData overloads store their arguments, call Init to
 * blank the panel and then show the parts that apply; without a photo, the photo overload hands
 * over to the record overload. Scene references are weak, and a part that is gone is skipped.
 * photoSerial_ ties each photo request to the content that asked for it.
 */
#include "ui/common_member_info.h"

#include <string>
#include <utility>

#include "content/image_loder.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"

namespace dobon::ui {

namespace {

void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

}  // namespace

void Common_MemberInfo::Init() {
  // SetDetails lights one icon and turns none off, so an earlier member's team would stay lit
  // without this loop.
  for (const auto& icon : imgTeamIcons) {
    if (engine::Image* image = icon.Get()) image->Owner().SetActive(false);
  }
  // A photo still on its way belongs to what the panel showed before.
  ++photoSerial_;
  if (engine::Image* photo = imgMemberPhot.Get()) photo->Owner().SetActive(false);
  SetText(txtCharaName, "");
  SetText(txtSchool, "");
  SetText(txtCastName, "");
  SetShown(intimacy.goIntimacyParent.Get(), false);
}

void Common_MemberInfo::SetMemberInfoData(std::shared_ptr<app::mstIdolMember> member,
                                          std::shared_ptr<app::Intimacy> record,
                                          OnTapDelegate tapMember, OnTapDelegate tapIncentive) {
  idol = std::move(member);
  userIntimacy = std::move(record);
  onTapMember = std::move(tapMember);
  onTapIncentive = std::move(tapIncentive);
  // Init has to run before the load below, because it raises the serial that the load captures. If
  // it turns 4 into 5, the request carries 5; the next member makes it 6, and the late answer is
  // dropped.
  Init();
  Show(intimacyReward.voice, idol && onTapMember);
  Show(intimacyReward.reward, idol && onTapMember && userIntimacy);
  if (!idol) return;

  if (content::ImageLoder* loader = content::ImageLoder::Instance()) {
    std::string file = fileMember;
    // The pattern must contain "{0}", since replace throws when find has no match. Member 12 gives
    // "prof_member12".
    file.replace(file.find("{0}"), 3, std::to_string(idol->memberId));
    loader->LoadSprite(
        folderMemberPath, file,
        [self = engine::WeakRef<Common_MemberInfo>(this),
         serial = photoSerial_](engine::AssetPtr sprite) {
          Common_MemberInfo* panel = self.Get();
          if (panel == nullptr || serial != panel->photoSerial_ || !sprite) return;
          panel->ShowPhoto(sprite->Name());
        },
        true);
  }
  SetDetails();

  // Without a record the values stand for level 1 with 0 of 1 earned, and the group showing them
  // is hidden below.
  const std::int32_t level = userIntimacy ? userIntimacy->level : 1;
  const std::int32_t exp = userIntimacy ? userIntimacy->exp : 0;
  const std::int32_t maxExp = userIntimacy ? userIntimacy->maxExp : 1;
  if (ImageNumber* number = intimacy.imgLevel.Get()) number->set_value(level);
  if (ImageNumber* number = intimacy.imgLevelShadow.Get()) number->set_value(level);
  if (engine::Image* bar = intimacy.imgExpBar.Get()) {
    // A server record without a span (maxExp 0) shows an empty bar, not a division by zero.
    bar->SetFillAmount(maxExp > 0 ? static_cast<float>(exp) / static_cast<float>(maxExp) : 0.0f);
  }
  // With exp 30 and maxExp 100 the bar fills to 0.3 and the text reads "70 Exp".
  SetText(intimacy.txtExp, std::to_string(maxExp - exp) + " Exp");
  SetShown(intimacy.goIntimacyParent.Get(), userIntimacy != nullptr);
}

void Common_MemberInfo::SetMemberInfoData(std::shared_ptr<app::mstIdolMember> member,
                                          engine::AssetPtr photo, bool enableReward,
                                          OnTapDelegate tapMember, OnTapDelegate tapIncentive) {
  // On this path enableReward has no effect: the voice button depends on tapMember instead.
  if (!photo) {
    SetMemberInfoData(std::move(member), std::shared_ptr<app::Intimacy>{}, std::move(tapMember),
                      std::move(tapIncentive));
    return;
  }
  idol = std::move(member);
  userIntimacy = nullptr;
  onTapMember = std::move(tapMember);
  onTapIncentive = std::move(tapIncentive);
  // This also outdates a load still running, which could otherwise replace the photo given here.
  Init();
  ShowPhoto(photo->Name());
  Show(intimacyReward.voice, enableReward);
  Show(intimacyReward.reward, false);
  SetShown(intimacy.goIntimacyParent.Get(), false);
  if (idol) SetDetails();
}

void Common_MemberInfo::OnMemberTap() {
  // The call goes through a copy, so a callback that refills or clears the panel does not destroy
  // the function while it runs.
  if (OnTapDelegate tap = onTapMember) tap();
}

void Common_MemberInfo::OnIncentive() {
  // For a graduated member the tap does nothing: no sound, no callback, no popup.
  if (!idol || idol->isGraduate) return;
  PlayButtonSE();
  // Taken before the callback, which may take this panel away.
  const std::shared_ptr<app::Intimacy> record = userIntimacy;
  const std::int32_t memberId = idol->memberId;
  if (OnTapDelegate tap = onTapIncentive) tap();
  if (MenuPopup* host = MenuPopup::Instance()) host->ShowIntimacyIncentive(record, memberId);
}

void Common_MemberInfo::OnDestroy() {
  onTapMember = nullptr;
  onTapIncentive = nullptr;
}

void Common_MemberInfo::SetDetails() {
  // Team 1 uses slot 0. Team 0 would wrap round to a huge index, which the test for at least 1
  // rules out; a team without a slot shows no icon.
  const std::size_t team = static_cast<std::size_t>(idol->teamType) - 1;
  if (idol->teamType >= 1 && team < imgTeamIcons.size()) {
    if (engine::Image* icon = imgTeamIcons[team].Get()) icon->Owner().SetActive(true);
  }
  SetText(txtCharaName, idol->memberName);
  SetText(txtSchool, idol->teamTypeName + idol->grade);
  SetText(txtCastName, "(" + idol->nickname + ")");
}

void Common_MemberInfo::ShowPhoto(const std::string& sprite) {
  engine::Image* photo = imgMemberPhot.Get();
  if (photo == nullptr) return;
  photo->SetSprite(sprite);
  photo->Owner().SetActive(true);
}

void Common_MemberInfo::Show(const engine::WeakRef<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->Owner().SetActive(shown);
}

}  // namespace dobon::ui
