/*
 * Builds the member panel in code. A Common_MemberInfo goes on the root first, then each part is
 * created as a child and its component stored in the matching field, which is how the panel
 * reaches its parts later. The two buttons lead back to the same component through handlers that
 * receive the panel.
 */
#include "ui/member_info_template.h"

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "ui/common_member_info.h"
#include "ui/image_number.h"
#include "ui/template_parts.h"

namespace dobon::ui {

bool BuildMemberInfoPanel(engine::GameObject& root) {
  using engine::GameObject;
  using engine::Image;
  using template_parts::AddText;
  using template_parts::Child;
  using template_parts::TapButton;
  // The result is used unchecked, so `root` must already have a RectTransform.
  engine::RectTransform::Of(root)->SetCentered({560.0f, 300.0f});
  auto* info = root.AddComponent<Common_MemberInfo>();
  GameObject& photo = Child(root, "Photo", {220.0f, 280.0f}, {-160.0f, 0.0f});
  info->imgMemberPhot = photo.AddComponent<Image>();
  info->imgMemberPhot.Get()->SetRaycastTarget(false);
  // Has the size and place of the photo, which takes no raycasts itself, so a tap on the picture
  // lands on this button.
  engine::Button* voice = TapButton(root, "Voice", {220.0f, 280.0f}, {-160.0f, 0.0f}, info,
                                    [](Common_MemberInfo& panel) { panel.OnMemberTap(); });
  // Transparent rather than absent: the photo shows through while the image still gives the button
  // its area.
  voice->GetComponent<Image>()->SetColor(engine::Color::Clear());
  info->intimacyReward.voice = voice;
  info->txtCharaName = AddText(root, "Name", {300.0f, 48.0f}, {120.0f, 110.0f});
  info->txtSchool = AddText(root, "School", {300.0f, 40.0f}, {120.0f, 60.0f});
  info->txtCastName = AddText(root, "CastName", {300.0f, 40.0f}, {120.0f, 10.0f});
  GameObject& intimacy = Child(root, "Intimacy", {300.0f, 80.0f}, {120.0f, -60.0f});
  // The level, bar and experience text hang under this one object, so switching it switches them
  // together.
  info->intimacy.goIntimacyParent = &intimacy;
  info->intimacy.imgLevel =
      Child(intimacy, "Level", {60.0f, 30.0f}, {-110.0f, 0.0f}).AddComponent<ImageNumber>();
  GameObject& bar = Child(intimacy, "ExpBar", {160.0f, 16.0f}, {30.0f, 0.0f});
  Image* fill = bar.AddComponent<Image>();
  fill->SetRaycastTarget(false);
  fill->SetFillAmount(0.0f);
  info->intimacy.imgExpBar = fill;
  info->intimacy.txtExp = AddText(intimacy, "Exp", {160.0f, 24.0f}, {30.0f, -24.0f});
  info->intimacyReward.reward =
      TapButton(root, "Reward", {120.0f, 48.0f}, {200.0f, -120.0f}, info,
                [](Common_MemberInfo& panel) { panel.OnIncentive(); });
  return true;
}

}  // namespace dobon::ui
