/*
 * Builds the object trees of the profile, its card and the icon choice, and connects them to the
 * popup host. Each builder adds the component first, then creates the children and stores them in
 * its fields, with buttons bound to member functions of that component. Parts that depend on
 * loaded or optional data start inactive and are switched on by the component. Registration makes
 * the trees available by name, while the openers tell the host which component to open and what to
 * call on it.
 */
#include "items/profile_screens.h"

#include <string>
#include <utility>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "items/icon_select.h"
#include "items/item_template_parts.h"
#include "items/profile.h"
#include "ui/member_info_template.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::items {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Vec2;
using template_parts::AddButton;
using template_parts::AddImage;
using template_parts::ScreenRoot;
using ui::template_parts::AddText;
using ui::template_parts::Child;

// Builds places rather than content: the member panel, the card and the title badge are
// instantiated from their own templates under the nodes created here, when Profile fills itself.
bool BuildProfile(GameObject& root) {
  ScreenRoot(root);
  auto* p = root.AddComponent<Profile>();
  p->txtPlayerName = AddText(root, "PlayerName", {320.0f, 48.0f}, {60.0f, 460.0f});
  p->txtRank = AddText(root, "Rank", {160.0f, 40.0f}, {60.0f, 410.0f});
  p->txtCoin = AddText(root, "Coin", {160.0f, 40.0f}, {220.0f, 410.0f});
  p->txtRankingOshimen = AddText(root, "RankingOshimen", {160.0f, 40.0f}, {60.0f, 360.0f});
  GameObject& icon = AddImage(root, "Icon", {120.0f, 120.0f}, {-220.0f, 420.0f})->Owner();
  p->imgIcon = icon.GetComponent<Image>();
  // Stays hidden until Profile::SetIcon receives a sprite.
  icon.SetActive(false);
  GameObject& syougou = Child(root, "Syougou", {260.0f, 56.0f}, {60.0f, 310.0f});
  // Profile::SetSyogo shows this node when the player has a title, and hides it again otherwise.
  syougou.SetActive(false);
  p->goNodeSyougou = &syougou;
  p->goMemberInfo = &Child(root, "MemberInfo", {560.0f, 300.0f}, {0.0f, 100.0f});
  p->cardNode = &Child(root, "Card", {160.0f, 220.0f}, {-200.0f, -180.0f});
  // Three slots at x = 0, 90 and 180; being 80 wide, they stand 10 apart. Their order in imgGoods
  // is from left to right.
  for (int i = 0; i < 3; ++i) {
    Image* goods = AddImage(root, "Goods" + std::to_string(i), {80.0f, 80.0f},
                            {0.0f + 90.0f * static_cast<float>(i), -180.0f});
    goods->Owner().SetActive(false);
    p->imgGoods.emplace_back(goods);
  }
  const Vec2 size{140.0f, 56.0f};
  // Pairs an object name with its handler. An entry's position in the table also decides its place
  // on the screen, so inserting one moves those after it.
  struct Entry {
    const char* name;
    void (Profile::*handler)();
  };
  const Entry buttons[] = {
      {"btnName", &Profile::OnChangePlaterName},
      {"btnGoods", &Profile::OnChangeGoods},
      {"btnItem", &Profile::OnChangeItem},
      {"btnIcon", &Profile::OnChangeIcon},
      {"btnSyogo", &Profile::OnChangeSyogo},
      {"btnStamp", &Profile::OnChangeStamp},
      {"btnCyalume", &Profile::OnCyalume},
      {"btnRecord", &Profile::OnRecord},
      {"btnRecordHistory", &Profile::OnRecordHistory},
  };
  int i = 0;
  for (const Entry& entry : buttons) {
    // Four buttons to a row, with gaps of 10 across and 8 down. Entry 5, "btnStamp", gets column 1
    // and row 1, so x = -75 and y = -394; the ninth entry stands alone in the third row at x =
    // -225, y = -458.
    const float x = -225.0f + 150.0f * static_cast<float>(i % 4);
    const float y = -330.0f - 64.0f * static_cast<float>(i / 4);
    AddButton(root, entry.name, size, {x, y}, p, entry.handler);
    ++i;
  }
  AddButton(root, "btnClose", {200.0f, 72.0f}, {0.0f, -520.0f}, p, &Profile::OnClose);
  return true;
}

// The size equals that of the profile's "Card" node, which the card therefore fills exactly. The
// button sits on the picture and the picture covers the whole card, so a tap anywhere on it
// reaches OnCardTap.
bool BuildCard(GameObject& root) {
  const Vec2 size{160.0f, 220.0f};
  engine::RectTransform::Of(root)->SetCentered(size);
  auto* card = root.AddComponent<ui::Common_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_small;
  GameObject& picture = Child(root, "imgCard", size);
  card->imgCard = picture.AddComponent<Image>();
  picture.AddComponent<Button>()->onClick.AddListener(card, [card] { card->OnCardTap(); });
  return true;
}

bool BuildIconSelect(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<IconSelect>();
  // Left empty here; the tiles are added under it when the choice is open.
  GameObject& icons = Child(root, "Icons", {600.0f, 600.0f}, {0.0f, 60.0f});
  popup->node = &icons;
  popup->txtIconName = AddText(root, "IconName", {500.0f, 48.0f}, {0.0f, -300.0f});
  popup->txtIconLevel = AddText(root, "IconLevel", {500.0f, 48.0f}, {0.0f, -350.0f});
  AddButton(root, "btnOK", {200.0f, 72.0f}, {0.0f, -460.0f}, popup, &IconSelect::OnOK);
  return true;
}

bool BuildIconSelectItem(GameObject& root) {
  template_parts::ItemTileParts parts;
  // ItemTile builds the common tile and reports its pieces through parts, so parts may be read
  // only after this call.
  auto* item = template_parts::ItemTile<IconSelectItem>(root, parts);
  item->icon_face = parts.icon;
  item->icon_number = parts.countBox;
  item->text_number = parts.countText;
  GameObject& mark = AddImage(root, "New", {40.0f, 20.0f}, {-30.0f, 40.0f})->Owner();
  // Hidden by default, like the selection frame below; a tile shows them when they apply.
  mark.SetActive(false);
  item->icon_new = &mark;
  GameObject& frame = AddImage(root, "Selected", {100.0f, 100.0f})->Owner();
  frame.SetActive(false);
  // The selection frame lies over the face but under the count, which it would hide.
  frame.SetSiblingIndex(parts.icon->Owner().SiblingIndex() + 1);
  item->frame_selected = &frame;
  return true;
}

}  // namespace

// The profile also needs the template named by Profile::kBadgeTemplate, which is not registered
// here and has to be registered separately before a title can be shown.
void RegisterProfileScreens() {
  using engine::TemplateRegistry;
  // The host's default template names are used, so registration and lookup cannot drift apart.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.Profile, BuildProfile);
  TemplateRegistry::Register(Profile::kMemberTemplate, ui::BuildMemberInfoPanel);
  TemplateRegistry::Register(Profile::kCardTemplate, BuildCard);
  TemplateRegistry::Register(names.IconSelect, BuildIconSelect);
  TemplateRegistry::Register(IconSelectItem::kTemplate, BuildIconSelectItem);

  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  // SetData is passed along so that the host fills the profile on opening. The icon choice is
  // opened without such a call.
  openers.Profile = ui::PopupOpener<>::Of<Profile>(&Profile::SetData);
  openers.IconSelect = ui::PopupOpener<>::Of<IconSelect>();
}

}  // namespace dobon::items
