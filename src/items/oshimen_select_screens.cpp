/*
 * Builds the object trees of the favourite-member picker and hands them to the template registry
 * as builder functions. Each builder sizes the root, adds the component that runs the screen,
 * creates the children and stores references to them in that component's fields. The component
 * therefore finds its parts through these fields, and a part left unassigned here stays empty for
 * it. Taps travel the other way: button listeners call back into the component on the same root.
 */
#include "items/oshimen_select_screens.h"

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "items/oshimen_select.h"
#include "ui/common_member_info.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;

// The image goes on the same object as the button, so a caller can restyle it through the returned
// button, as BuildMemberInfo does to make its voice button invisible.
engine::Button* AddButton(GameObject& parent, std::string name, Vec2 size, Vec2 position) {
  GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<Image>();
  return object.AddComponent<engine::Button>();
}

bool BuildOshimenSelect(GameObject& root) {
  engine::RectTransform::Of(root)->SetStretched();
  root.AddComponent<Image>()->SetColor(engine::Color::Clear());
  auto* picker = root.AddComponent<OshimenSelect>();
  GameObject& groups = Child(root, "Groups", {620.0f, 620.0f}, {0.0f, 230.0f});
  groups.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8.0f);
  picker->goParent = &groups;
  // The panel's place and the hint share the centre (0, -260): the panel covers y from -410 to
  // -110 and the hint from -290 to -230, inside it. The two are meant to take turns, with the hint
  // giving way once a member is chosen.
  picker->goMemberInfo = &Child(root, "MemberInfo", {560.0f, 300.0f}, {0.0f, -260.0f});
  GameObject& hint = Child(root, "SelectMsg", {560.0f, 60.0f}, {0.0f, -260.0f});
  AddText(hint, "Text", {560.0f, 60.0f}, {})->SetText("推しメンを選んでください");
  picker->goSelectMsg = &hint;
  engine::Button* ok = AddButton(root, "OK", {220.0f, 80.0f}, {0.0f, -480.0f});
  ok->onClick.AddListener(picker, [picker] { picker->OnOK(); });
  picker->btnSelect = ok;
  return true;
}

bool BuildGroup(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({620.0f, 120.0f});
  auto* group = root.AddComponent<OshimenItemGroup>();
  group->imgTeam = Child(root, "Team", {80.0f, 80.0f}, {-270.0f, 0.0f}).AddComponent<Image>();
  // The order matters, since emblems are picked by position: team 1 shows the first entry and team
  // 99 the fourth.
  group->spTeams = {"team_emblem_1", "team_emblem_2", "team_emblem_3", "team_emblem_4",
                    "team_emblem_5"};
  GameObject& items = Child(root, "Items", {520.0f, 120.0f}, {40.0f, 0.0f});
  auto* grid = items.AddComponent<engine::GridLayoutGroup>();
  // Five cells with four gaps take 5 * 96 + 4 * 8 = 512 of the 520 units in "Items"; a sixth would
  // need 616.
  grid->SetCellSize({96.0f, 116.0f});
  grid->SetSpacing({8.0f, 4.0f});
  group->itemParent = &items;
  return true;
}

bool BuildItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({96.0f, 116.0f});
  root.AddComponent<Image>()->SetColor(engine::Color::Clear());
  auto* item = root.AddComponent<OshimenItem>();
  root.AddComponent<engine::Button>()->onClick.AddListener(item, [item] { item->OnClick(); });
  auto* portrait = Child(root, "Portrait", {90.0f, 80.0f}, {0.0f, 16.0f}).AddComponent<Image>();
  // The portrait covers much of the cell, but the button sits on the root. Without raycasts here
  // and on the selection frame, a tap goes to the root's own image.
  portrait->SetRaycastTarget(false);
  item->imgMember = portrait;
  item->txtName = AddText(root, "Name", {96.0f, 20.0f}, {0.0f, -36.0f});
  item->txtRomajiName = AddText(root, "Nickname", {96.0f, 16.0f}, {0.0f, -52.0f});
  item->txtRomajiName.Get()->SetFontSize(10);  // a line as tall as its box
  GameObject& frame = Child(root, "Select", {96.0f, 116.0f});
  frame.AddComponent<Image>()->SetRaycastTarget(false);
  // No cell is framed at first; the frame's active state is what marks the chosen cell.
  frame.SetActive(false);
  item->imgSelect = &frame;
  return true;
}

bool BuildMemberInfo(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 300.0f});
  auto* info = root.AddComponent<ui::Common_MemberInfo>();
  auto* photo = Child(root, "Photo", {220.0f, 280.0f}, {-160.0f, 0.0f}).AddComponent<Image>();
  info->imgMemberPhot = photo;
  // The button has the photo's size and position and is created after it, so it lies on top. Its
  // image is made clear to let the photo show through while the whole photo can still be tapped.
  engine::Button* voice = AddButton(root, "Voice", {220.0f, 280.0f}, {-160.0f, 0.0f});
  voice->GetComponent<Image>()->SetColor(engine::Color::Clear());
  voice->onClick.AddListener(info, [info] { info->OnMemberTap(); });
  info->intimacyReward.voice = voice;
  info->txtCharaName = AddText(root, "Name", {300.0f, 60.0f}, {120.0f, 80.0f});
  info->txtSchool = AddText(root, "School", {300.0f, 60.0f}, {120.0f, 0.0f});
  info->txtCastName = AddText(root, "CastName", {300.0f, 60.0f}, {120.0f, -80.0f});
  return true;
}

}  // namespace

// Must run before the first picker is instantiated, because the templates are looked up by these
// names.
void RegisterOshimenSelectScreens() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("OshimenSelect", BuildOshimenSelect);
  TemplateRegistry::Register("OshimenItemGroup", BuildGroup);
  TemplateRegistry::Register("OshimenItem", BuildItem);
  TemplateRegistry::Register("OshimenMemberInfo", BuildMemberInfo);
}

}  // namespace dobon::items
