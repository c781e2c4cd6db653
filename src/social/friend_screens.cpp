// The templates of the friend screens: the menu, the four lists and their rows, the removal
// question and the invitation dialog.

#include <string>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "social/friend_applications.h"
#include "social/friend_invitation.h"
#include "social/friend_list.h"
#include "social/friend_menu.h"
#include "social/social_screens.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::social {
namespace {

using engine::GameObject;
using engine::Image;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// Rows are as wide as the list, and 640 / 150 leaves room for four whole rows at a time. Changing
// the row size also means checking the offsets in FriendRowParts and in the row builders, which
// are measured from the row's centre.
constexpr Vec2 kListSize{600.0f, 640.0f};
constexpr Vec2 kRowSize{600.0f, 150.0f};
constexpr Vec2 kButton{140.0f, 64.0f};

// A hidden mark with a text.
GameObject& Mark(GameObject& parent, const char* name, const char* text, Vec2 size, Vec2 at) {
  // Whoever owns the mark must switch it on. The reference is returned so that a builder can keep
  // the object in a field of its component.
  GameObject& mark = Child(parent, name, size, at);
  AddText(mark, "Text", size, {})->SetText(text);
  mark.SetActive(false);
  return mark;
}

// The widgets every friend row shares.
void FriendRowParts(GameObject& root, FriendItemBase* row) {
  // The row's centre is the origin, so x runs from -300 to 300. The icon covers -298 to -202 and
  // the shared widgets end at 180; the row builders put their own buttons at 190 to 300.
  engine::RectTransform::Of(root)->SetCentered(kRowSize);
  GameObject& icon = Child(root, "Icon", {96.0f, 96.0f}, {-250.0f, 0.0f});
  // The icon object is inactive from the start, so no empty picture shows before it is switched
  // on.
  row->imgIcon = icon.AddComponent<Image>();
  icon.SetActive(false);
  row->txtName = AddText(root, "Name", {240.0f, 40.0f}, {-70.0f, 45.0f});
  row->txtRank = AddText(root, "Rank", {60.0f, 40.0f}, {70.0f, 45.0f});
  row->txtOshimen = AddText(root, "Oshimen", {240.0f, 36.0f}, {-70.0f, 5.0f});
  row->txtLastPlaye = AddText(root, "LastPlay", {240.0f, 36.0f}, {-70.0f, -35.0f});
  // The player's card, made for the profile, shown at half its size between the texts and
  // the row's buttons, inside the row.
  GameObject& card = Child(root, "CardNode", {160.0f, 220.0f}, {140.0f, 0.0f});
  // Scaling turns 160 x 220 into 80 x 110. Around x = 140 that covers 100 to 180, between the
  // right edge of the rank text at 100 and the left edge of the buttons at 190.
  card.GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
  row->cardNode = &card;
  GameObject& badge = Child(root, "Syougou", {200.0f, 40.0f}, {-70.0f, -65.0f});
  badge.SetActive(false);
  row->goSyougou = &badge;
}

// A list popup: a scroll view of rows, the nothing mark, and the close and return buttons.
template <class Popup>
GameObject& ListFrame(GameObject& root, Popup* popup, const char* nothing, Vec2 at = {0.0f, 0.0f}) {
  // Popup needs the fields goParent and goNothing and the methods OnClose and OnReturn. Its
  // component must already be on the root, as the buttons are bound to it. `at` moves the page and
  // the nothing mark together, but not the two buttons.
  ScreenRoot(root);
  GameObject& page = Child(root, "Page", kListSize, at);
  // The parent for rows is the scroll's content object and not the page, so what is put under it
  // scrolls.
  popup->goParent = &AddScroll(page, kListSize)->Content()->Owner();
  // The mark hangs on the root, outside the scroll content, so clearing or scrolling the rows does
  // not touch it.
  popup->goNothing = &Mark(root, "Nothing", nothing, {kListSize.x, 120.0f}, at);
  TapButton(root, "btnClose", kButton, {200.0f, -480.0f}, popup, [](Popup& p) { p.OnClose(); });
  TapButton(root, "btnReturn", kButton, {-200.0f, -480.0f}, popup, [](Popup& p) { p.OnReturn(); });
  return page;
}

bool BuildFriendMenu(GameObject& root) {
  ScreenRoot(root);
  // The component comes before the widgets because their references are stored in its fields.
  auto* menu = root.AddComponent<FriendMenu>();
  menu->txtUserId = AddText(root, "UserId", {400.0f, 48.0f}, {0.0f, 380.0f});
  GameObject& copy = Child(root, "Copy", {120.0f, 48.0f}, {240.0f, 380.0f});
  // The clipboard component sits on the Copy object with its button and mark, apart from the menu.
  // This screen binds the id only; no button here calls OnCopyPassword.
  auto* clipboard = copy.AddComponent<CopyClipboard>();
  TapButton(copy, "btnCopyUserId", {120.0f, 48.0f}, {}, clipboard,
            [](CopyClipboard& c) { c.OnCopyUserId(); });
  clipboard->goAnimation = &Mark(copy, "Copied", "コピーしました", {160.0f, 40.0f}, {0.0f, 40.0f});
  // The buttons differ in name, height and handler, so they are built from a table of member
  // function pointers.
  const struct {
    const char* name;
    float y;
    void (FriendMenu::*handler)();
  } buttons[] = {
      {"btnFriendList", 260.0f, &FriendMenu::OnFriendList},
      {"btnFriendSearch", 150.0f, &FriendMenu::OnFriendSearch},
      {"btnFriendWait", 40.0f, &FriendMenu::OnFriendWait},
      {"btnFriendRequest", -70.0f, &FriendMenu::OnFriendRequest},
      {"btnLine", -200.0f, &FriendMenu::OnLine},
      {"btnTwitter", -290.0f, &FriendMenu::OnTwitter},
      {"btnClose", -480.0f, &FriendMenu::OnClose},
  };
  for (const auto& b : buttons) {
    // The handler is copied into the callback: the table lives on this function's stack and is
    // gone when a tap comes.
    TapButton(root, b.name, {360.0f, 80.0f}, {0.0f, b.y}, menu,
              [handler = b.handler](FriendMenu& m) { (m.*handler)(); });
  }
  // Fills the two references passed in, which are fields of the menu. The badge stays hidden until
  // the menu's Start draws it for the first time.
  auto badge = [&](const char* name, float y, engine::WeakRef<GameObject>& object,
                   engine::WeakRef<ui::ImageNumber>& number) {
    GameObject& b = Child(root, name, {60.0f, 40.0f}, {200.0f, y});
    b.AddComponent<Image>();
    number = Child(b, "Number", {60.0f, 40.0f}).AddComponent<ui::ImageNumber>();
    b.SetActive(false);
    object = &b;
  };
  // Each badge sits 20 above the centre of its button, 280 over 260 and 60 over 40. At x = 200 and
  // 60 wide it starts at 170 and so overlaps the button's right edge at 180.
  badge("NewFriend", 280.0f, menu->goNewFriend, menu->newFriendNum);
  badge("WaitNums", 60.0f, menu->goWaitNums, menu->waitnum);
  return true;
}

bool BuildFriendList(GameObject& root) {
  auto* list = root.AddComponent<FriendList>();
  // The page is moved down by 20, which puts its top at 300 and clears the cool-down line, whose
  // lower edge is at 316.
  ListFrame(root, list, "フレンドがいません", {0.0f, -20.0f});
  list->txtListCount = AddText(root, "ListCount", {400.0f, 48.0f}, {0.0f, 400.0f});
  // The countdown and the invitation to watch a video share one place, so just one of them may be
  // active at a time.
  list->txtAdTime = AddText(root, "AdTime", {560.0f, 48.0f}, {0.0f, 340.0f});
  list->goAdText =
      &Mark(root, "AdText", "CMを見てフレンドにコインを送ろう", {560.0f, 48.0f}, {0.0f, 340.0f});
  return true;
}

bool BuildFriendListItem(GameObject& root) {
  auto* item = root.AddComponent<FriendListItem>();
  FriendRowParts(root, item);
  // The send button is kept in a field because its state changes with the cool-down; the remove
  // button needs no reference.
  item->btnHeartSend = TapButton(root, "btnHeartSend", {110.0f, 56.0f}, {245.0f, 35.0f}, item,
                                 [](FriendListItem& i) { i.OnHeartSend(); });
  TapButton(root, "btnRelease", {110.0f, 56.0f}, {245.0f, -35.0f}, item,
            [](FriendListItem& i) { i.OnRelease(); });
  // The mark lies over the icon's upper left corner and, being added later, is a sibling after it.
  item->goNew = &Mark(root, "New", "NEW", {60.0f, 30.0f}, {-265.0f, 55.0f});
  return true;
}

bool BuildFriendRelease(GameObject& root) {
  ScreenRoot(root);
  // The message is left empty here, as it depends on the friend's name that Show receives.
  auto* dialog = root.AddComponent<FriendRelease>();
  dialog->txtMsg = AddText(root, "Message", {520.0f, 200.0f}, {0.0f, 80.0f});
  TapButton(root, "btnOK", {200.0f, 72.0f}, {130.0f, -100.0f}, dialog,
            [](FriendRelease& d) { d.OnOK(); });
  TapButton(root, "btnCancel", {200.0f, 72.0f}, {-130.0f, -100.0f}, dialog,
            [](FriendRelease& d) { d.OnCancel(); });
  return true;
}

bool BuildFriendSearch(GameObject& root) {
  ScreenRoot(root);
  auto* search = root.AddComponent<FriendSearch>();
  GameObject& input = Child(root, "Input", {360.0f, 72.0f}, {-90.0f, 420.0f});
  input.AddComponent<Image>();
  auto* field = input.AddComponent<engine::InputField>();
  // The text component has to be handed to the field, which does not get it from the child by
  // itself here.
  field->SetTextComponent(AddText(input, "Text", {340.0f, 64.0f}, {}));
  search->input = field;
  search->btnSearch = TapButton(root, "btnSearch", kButton, {200.0f, 420.0f}, search,
                                [](FriendSearch& s) { s.OnSearch(); });
  // The prompt, the nothing mark and the result row are all centred at y = 300, so they are meant
  // to take turns. Mark builds both texts hidden.
  search->goSearch =
      &Mark(root, "Search", "フレンドIDを入力してください", {560.0f, 150.0f}, {0.0f, 300.0f});
  // The prompt is the one to be seen when the popup opens, before any search.
  search->goSearch.Get()->SetActive(true);
  search->goNothing =
      &Mark(root, "Nothing", "見つかりませんでした", {560.0f, 150.0f}, {0.0f, 300.0f});
  search->goSearchParent = &Child(root, "SearchResult", kRowSize, {0.0f, 300.0f});
  // The suggestions cover y from 200 down to -400, between the result row, which ends at 225, and
  // the buttons, which begin at -448.
  GameObject& page = Child(root, "PickUp", {600.0f, 600.0f}, {0.0f, -100.0f});
  search->goPickUpFriendParent = &AddScroll(page, {600.0f, 600.0f})->Content()->Owner();
  TapButton(root, "btnClose", kButton, {200.0f, -480.0f}, search,
            [](FriendSearch& s) { s.OnClose(); });
  TapButton(root, "btnReturn", kButton, {-200.0f, -480.0f}, search,
            [](FriendSearch& s) { s.OnReturn(); });
  return true;
}

bool BuildFriendSearchItem(GameObject& root) {
  auto* item = root.AddComponent<FriendSearchItem>();
  FriendRowParts(root, item);
  item->btnRequest = TapButton(root, "btnRequest", {110.0f, 56.0f}, {245.0f, 0.0f}, item,
                               [](FriendSearchItem& i) { i.OnRequest(); });
  return true;
}

bool BuildFriendRequest(GameObject& root) {
  // No header texts stand above this list, so the page keeps the default centre.
  ListFrame(root, root.AddComponent<FriendRequest>(), "申請中のプレイヤーはいません");
  return true;
}

bool BuildFriendRequestItem(GameObject& root) {
  auto* item = root.AddComponent<FriendRequestItem>();
  FriendRowParts(root, item);
  TapButton(root, "btnCancel", {110.0f, 56.0f}, {245.0f, 0.0f}, item,
            [](FriendRequestItem& i) { i.OnCancel(); });
  return true;
}

bool BuildFriendApproval(GameObject& root) {
  ListFrame(root, root.AddComponent<FriendApproval>(), "承認待ちのプレイヤーはいません");
  return true;
}

bool BuildFriendApprovalItem(GameObject& root) {
  auto* item = root.AddComponent<FriendApprovalItem>();
  FriendRowParts(root, item);
  // Both buttons lead to OnReply and differ only in the flag. At heights 35 and -35, each 56 tall,
  // they leave a gap of 14.
  TapButton(root, "btnAccept", {110.0f, 56.0f}, {245.0f, 35.0f}, item,
            [](FriendApprovalItem& i) { i.OnReply(true); });
  TapButton(root, "btnReject", {110.0f, 56.0f}, {245.0f, -35.0f}, item,
            [](FriendApprovalItem& i) { i.OnReply(false); });
  item->goNew = &Mark(root, "New", "NEW", {60.0f, 30.0f}, {-265.0f, 55.0f});
  return true;
}

bool BuildDialogFriendInvitation(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogFriendInvitation>();
  dialog->txtComment = AddText(root, "Comment", {520.0f, 160.0f}, {0.0f, 200.0f});
  // The inviter's row gets an object of its own because FriendRowParts resizes the object it is
  // given; on the root it would shrink the whole dialog to one row.
  GameObject& inviter = Child(root, "Inviter", kRowSize, {0.0f, 20.0f});
  auto* row = inviter.AddComponent<FriendItemBase>();
  FriendRowParts(inviter, row);
  dialog->row = row;
  TapButton(root, "btnAccept", {200.0f, 72.0f}, {130.0f, -160.0f}, dialog,
            [](DialogFriendInvitation& d) { d.OnReply(true); });
  TapButton(root, "btnReject", {200.0f, 72.0f}, {-130.0f, -160.0f}, dialog,
            [](DialogFriendInvitation& d) { d.OnReply(false); });
  return true;
}

}  // namespace

// Has to run before a friend popup is opened, since the builders are found by name. The names
// written out here must equal the template names in FriendMenu's fields, and the row names come
// from each item's kTemplate.
void RegisterFriendScreens() {
  using engine::TemplateRegistry;
  // A default-built set of names supplies the three popups that are registered under the host's
  // names.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.FriendMenu, BuildFriendMenu);
  TemplateRegistry::Register("FriendList", BuildFriendList);
  TemplateRegistry::Register(FriendListItem::kTemplate, BuildFriendListItem);
  TemplateRegistry::Register(names.FriendRelease, BuildFriendRelease);
  TemplateRegistry::Register("FriendSearch", BuildFriendSearch);
  TemplateRegistry::Register(FriendSearchItem::kTemplate, BuildFriendSearchItem);
  TemplateRegistry::Register("FriendRequest", BuildFriendRequest);
  TemplateRegistry::Register(FriendRequestItem::kTemplate, BuildFriendRequestItem);
  TemplateRegistry::Register("FriendApproval", BuildFriendApproval);
  TemplateRegistry::Register(FriendApprovalItem::kTemplate, BuildFriendApprovalItem);
  TemplateRegistry::Register(names.DialogFriendInvitation, BuildDialogFriendInvitation);

  // The openers let other code show these popups without including their classes. The menu takes
  // no arguments; the other two pass theirs on to Show, so the argument types must match its
  // signature.
  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  openers.FriendMenu = ui::PopupOpener<>::Of<FriendMenu>();
  openers.FriendRelease =
      ui::PopupOpener<std::string, ui::OnOkCancelDelegate>::Of<FriendRelease>(&FriendRelease::Show);
  openers.DialogFriendInvitation =
      ui::PopupOpener<std::shared_ptr<app::InviteFriend>,
                      ui::OnOkDelegate>::Of<DialogFriendInvitation>(&DialogFriendInvitation::Show);
}

}  // namespace dobon::social
