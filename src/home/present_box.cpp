/*
 * Shows a player's presents in a normal and a friend tab and claims them from the server. The
 * lists passed in are turned into rows, and one drawing step fills the open tab from those rows
 * after each change of tab, page or content. A claim's answer replaces both lists, but the redraw
 * waits until any gained cards and then goods have been shown. The smaller alert popup fetches the
 * lists and opens the box with them. Callbacks hold their popup weakly, because either popup may
 * close while a request or a dialog is open.
 */
#include "home/present_box.h"

#include <algorithm>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/linear_layout_group.h"
#include "net/api/client.h"
#include "net/api/commands/home_protocols.h"
#include "ui/button_sound.h"
#include "ui/common_card.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/obtained_screens.h"
#include "ui/popup_openers.h"
#include "ui/reward_manager.h"
#include "ui/template_parts.h"
#include "ui/text_format.h"

namespace dobon::home {
namespace {

constexpr float kIndicatorDelaySec = 1.0f;
// Box types sent with a claim: 1 from the normal tab, 2 from the friend tab.
constexpr int kPresentBox = 1;
constexpr int kFriendPresentBox = 2;

// Turns either list type into plain rows, which works because both record types use the same field
// names. A null list gives no rows and null records are dropped, so the page counts built from the
// result cover only real presents.
template <class List>
std::vector<PresentData> Rows(const std::shared_ptr<List>& list) {
  std::vector<PresentData> rows;
  if (!list) return rows;
  for (const auto& record : *list) {
    if (!record) continue;
    rows.push_back({record->presentSeq, record->rewardType, record->rewardId, record->rewardCnt,
                    record->title, record->body});
  }
  return rows;
}

// A part that is not set, or is gone, is skipped, so callers need no check of their own.
void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetInteractable(const engine::WeakRef<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

// When there is no host, or the host does not show the dialog, ok is run directly, so whatever
// waits for it still goes on.
void ShowOk(const std::string& text, ui::OnOkDelegate ok = {}) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
    if (host->ShowDialogOK("", text, ok)) return;
  }
  if (ok) ok();
}

}  // namespace

// True from ten below the capacity: with room for 100, a badge count of 90 is enough and 89 is
// not. Missing user data or a missing badge counts as not nearly full.
bool PresentBoxNearlyFull() {
  const app::GameData& data = app::GameData::Instance();
  if (!data._userData || !data._userInfo || !data._userInfo->userIconBudgeList) return false;
  const auto badge =
      data._userInfo->userIconBudgeList->FindById(app::userIconBudge::budge_present);
  // Both sides are widened before the subtraction, so it cannot overflow a 32-bit value.
  return badge && static_cast<std::int64_t>(badge->dispCnt) >=
                      static_cast<std::int64_t>(data._userData->maxPresentBoxCnt) - 10;
}

// ---- a row

void PresentBoxItem::SetData(const PresentData& data, OnReceiveDelegate receive) {
  present = data;
  onReceive = std::move(receive);
  // UpdateList reuses rows, so the picture and card of the last present are cleared before the
  // reward manager gets both places to fill.
  if (engine::Image* image = imgReward.Get()) image->Owner().SetActive(false);
  if (engine::GameObject* node = cardNode.Get()) {
    for (engine::GameObject* child : node->Children()) engine::Destroy(child);
  }
  if (ui::RewardManager* rewards = ui::RewardManager::Instance())
    rewards->SetReward(present.rewardType, present.rewardCnt, present.rewardId, imgReward.Get(),
                       cardTemplate, cardNode.Get());
  SetText(txtTitle, present.title);
  SetText(txtCount, "x" + std::to_string(present.rewardCnt));
  SetText(txtBody, present.body);
}

// Reports the present stored by the latest SetData rather than a row position, so a reused row
// claims what it now shows.
void PresentBoxItem::OnReceive() {
  if (onReceive) onReceive(present);
}

// ---- the box

void PresentBox::ShowPresentBox(std::shared_ptr<app::userPresentBoxList> present,
                                std::shared_ptr<app::userFriendPresentBoxList> friendPresent,
                                bool isChecke) {
  // The lists are kept because SetPageData builds its rows from them; a successful claim replaces
  // them later.
  userPresentBoxList = std::move(present);
  userFriendPresentBoxList = std::move(friendPresent);
  const app::GameData& data = app::GameData::Instance();
  const std::int32_t capacity = data._userData ? data._userData->maxPresentBoxCnt : 0;
  SetText(txtComment,
          "アイテム数が" + std::to_string(capacity) + "件を超えた時、古いものから順に削除されます。");
  // The alert popup passes false for isChecke, so a player who comes from its warning is not
  // warned a second time.
  if (isChecke && PresentBoxNearlyFull())
    ShowOk(ui::FillText(app::ConstLanguage::presentBoxPresentAlert, {std::to_string(capacity)}));
  // Set before SetPageData, whose last step draws the tab named here.
  pageType = page_normal;
  SetPageData();
}

// Rebuilds both tabs and puts each back on its first page. The open tab is not changed, so after a
// claim from the friend tab the player is still there.
void PresentBox::SetPageData() {
  PresentBoxPage& normal = pages[page_normal];
  normal.presentDatas = Rows(userPresentBoxList);
  normal.count = static_cast<int>(normal.presentDatas.size());
  normal.page = normal.count > 0 ? 1 : 0;
  // Rounds up: if a page held 20 rows, 40 presents would give 59 / 20 = 2 pages and 41 would give
  // 60 / 20 = 3. An empty tab gets 0.
  normal.maxPage = (normal.count + kPageSize - 1) / kPageSize;
  PresentBoxPage& friends = pages[page_friend];
  friends.presentDatas = Rows(userFriendPresentBoxList);
  friends.count = static_cast<int>(friends.presentDatas.size());
  friends.page = friends.count > 0 ? 1 : 0;
  // The friend tab is one page whatever its count; UpdateList uses the count itself as its page
  // size.
  friends.maxPage = 1;
  for (int i = 0; i < 2; ++i) {
    if (engine::GameObject* mark = exclamations[static_cast<std::size_t>(i)].Get())
      mark->SetActive(pages[static_cast<std::size_t>(i)].count > 0);
  }
  UpdateList();
}

// Draws the open tab from its rows and page number, which callers must set beforehand. Row objects
// are reused in order, new ones are made when they run out, and those left over are destroyed.
void PresentBox::UpdateList() {
  PresentBoxPage& tab = pages[pageType];
  PresentBoxPage& other = pages[pageType == page_normal ? page_friend : page_normal];
  if (engine::ScrollRect* s = tab.scroll.Get()) s->Owner().SetActive(true);
  if (engine::ScrollRect* s = other.scroll.Get()) s->Owner().SetActive(false);
  // An empty tab holds page 0, yet the player sees page 1 of 1.
  SetText(txtPage, std::to_string(std::max(tab.page, 1)));
  SetText(txtMaxPage, std::to_string(std::max(tab.maxPage, 1)));
  const int size = pageType == page_normal ? kPageSize : tab.count;
  // With 20 rows a page and 45 presents, page 3 runs from 20 * 2 = 40 up to min(60, 45) = 45, so
  // it shows the last five.
  const int first = size * (std::max(tab.page, 1) - 1);
  const int last = std::min(size * std::max(tab.page, 1), tab.count);
  engine::GameObject* parent = tab.listParent.Get();
  // Taken before the loop, so rows created below are neither reused in this pass nor destroyed at
  // its end.
  std::vector<engine::GameObject*> widgets = parent ? parent->Children() : std::vector<engine::GameObject*>{};
  std::size_t used = 0;
  engine::WeakRef<PresentBox> self(this);
  for (int i = first; i < last; ++i) {
    PresentBoxItem* row = nullptr;
    if (used < widgets.size()) {
      row = widgets[used]->GetComponent<PresentBoxItem>();
    } else {
      row = engine::TemplateRegistry::Instantiate<PresentBoxItem>(itemTemplate, parent);
    }
    ++used;
    // A child without the row component, or a template that gave no row, is passed over; used has
    // already moved on to the next widget.
    if (row == nullptr) continue;
    // The row calls back through the weak handle, so a tap does nothing once the box is gone.
    row->SetData(tab.presentDatas[static_cast<std::size_t>(i)], [self](const PresentData& p) {
      if (PresentBox* box = self.Get()) box->OnReceive(p);
    });
  }
  // If 20 widgets exist and five were used, indexes 5 to 19 are removed.
  for (std::size_t i = used; i < widgets.size(); ++i) engine::Destroy(widgets[i]);
  if (engine::GameObject* nothing = goNothing.Get()) nothing->SetActive(tab.count == 0);
  if (engine::ScrollRect* s = tab.scroll.Get()) s->SetVerticalNormalizedPosition(1.0f);
  SetInteractable(btnForward, tab.page > 1);
  SetInteractable(btnNext, tab.page < tab.maxPage);
  SetInteractable(btnReceive, tab.count > 0);
}

// Ignores unknown tab numbers and a tap on the open tab, without a sound. Each tab keeps its own
// page number, so coming back returns to the page left before.
void PresentBox::OnChangePageType(int type) {
  if (type != page_normal && type != page_friend) return;
  if (type == pageType) return;
  ui::PlayButtonSE();
  pageType = static_cast<PageType>(type);
  UpdateList();
}

void PresentBox::OnForward() {
  PresentBoxPage& tab = pages[page_normal];
  // Repeats the button's condition, so a direct call cannot take the page below 1 or turn pages
  // from the friend tab.
  if (pageType != page_normal || tab.page <= 1) return;
  ui::PlayButtonSE();
  --tab.page;
  UpdateList();
}

void PresentBox::OnNext() {
  PresentBoxPage& tab = pages[page_normal];
  // An empty tab has both numbers at 0 and stops here too.
  if (pageType != page_normal || tab.page >= tab.maxPage) return;
  ui::PlayButtonSE();
  ++tab.page;
  UpdateList();
}

// Claims a single present, unless it holds hearts that would take the player over the cap.
// Reaching the cap exactly is allowed: under a cap of 100, a player with 90 can take 10 but not
// 11. Without a user record the cap is not checked here.
void PresentBox::OnReceive(const PresentData& present) {
  ui::PlayButtonSE();
  const auto& user = app::GameData::Instance()._userData;
  // The sum is made in 64 bits so that it cannot wrap around and slip under the cap.
  if (ui::RewardManager::GetRewardType(present.rewardType) == ui::RewardType::reward_heart &&
      user && static_cast<std::int64_t>(user->heart) + present.rewardCnt > kHeartCap) {
    ShowOk(std::string(app::ConstLanguage::presentBoxHeartAlert));
    return;
  }
  SendReceive(present.presentSeq, false);
}

// Asks for confirmation before a bulk claim. Without a host there is nobody to ask, so nothing is
// sent.
void PresentBox::OnAllReceive() {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr) return;
  engine::WeakRef<PresentBox> self(this);
  host->ShowDialogOKCancel("", std::string(app::ConstLanguage::presentBoxReceiveAllConf),
                           [self](bool yes) {
                             PresentBox* box = self.Get();
                             if (box == nullptr || !yes) return;
                             // The tab and page are read when the player answers, not when the
                             // dialog opens, so the claim starts from what the box holds at that
                             // moment.
                             const PresentBoxPage& tab = box->pages[box->pageType];
                             // The claim names the first present of the open page: with 20 rows a
                             // page, page 2 starts at index 20. The friend tab has no pages and
                             // starts at 0.
                             const std::size_t first =
                                 box->pageType == page_normal
                                     ? static_cast<std::size_t>(kPageSize) *
                                           static_cast<std::size_t>(std::max(tab.page, 1) - 1)
                                     : 0;
                             // Stops on an empty tab, where there is no present to name.
                             if (first >= tab.presentDatas.size()) return;
                             box->SendReceive(tab.presentDatas[first].presentSeq, true);
                           });
}

// Sends one claim for the open tab; single and bulk claims differ only in the flag and in which
// present the caller names. The counts are reset here and filled again by OnReceived.
void PresentBox::SendReceive(std::int64_t presentSeq, bool bulk) {
  cardCount = 0;
  goodsCount = 0;
  // The answer names the lists only when the claim brought such things: a claim starts from
  // none, so an earlier claim's cards and goods are not shown again.
  app::GameData& data = app::GameData::Instance();
  data._cardLevelUpInfoList = std::make_shared<app::cardLevelUpInfoList>();
  data._supportGoodsInfoList = std::make_shared<app::supportGoodsInfoList>();
  data._supportGoodsEvolutionInfoList = std::make_shared<app::supportGoodsEvolutionInfoList>();
  api::Client* client = api::Client::Instance();
  engine::WeakRef<PresentBox> self(this);
  const int boxType = pageType == page_normal ? kPresentBox : kFriendPresentBox;
  const bool queued =
      client && client->ReceivePresentBox(
                    boxType, bulk ? 1 : 0, presentSeq,
                    [self](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                      // Hidden before the box is looked up, so the indicator also goes when the
                      // box was closed during the request.
                      if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
                      if (PresentBox* box = self.Get()) box->OnReceived(result, protocol);
                    });
  if (queued) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
  }
}

void PresentBox::OnReceived(api::RESULTTYPE result,
                            const std::shared_ptr<api::Protocol>& protocol) {
  // The cast gives null for a missing answer or one of another type, and both are handled like a
  // failed request.
  auto answer = std::dynamic_pointer_cast<api::receivePresentBox>(protocol);
  if (result != api::RESULTTYPE::SUCCESS || answer == nullptr) {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance())
      host->ShowAPIErrorDialog(result, protocol, nullptr, false);
    return;
  }
  app::GameData& data = app::GameData::Instance();
  if (data._userData) data._userData->isDispSyogoDialog = answer->isDispSyogoDialog;
  // The new lists are stored at once but not drawn yet. Each way out of the code below redraws the
  // box while it is alive: after the card screen, after the goods screen, or straight away.
  userPresentBoxList = answer->userPresentBoxList;
  userFriendPresentBoxList = answer->userFriendPresentBoxList;
  // SendReceive started these lists empty, so the counts cover this claim alone.
  cardCount = data._cardLevelUpInfoList ? static_cast<int>(data._cardLevelUpInfoList->size()) : 0;
  goodsCount =
      data._supportGoodsInfoList ? static_cast<int>(data._supportGoodsInfoList->size()) : 0;
  engine::WeakRef<PresentBox> self(this);
  if (cardCount > 0) {
    // Up to three cards use the first template, four or more the second. Goods wait for this
    // screen's callback, so the two are shown one after the other.
    const bool shown = ui::ObtainedScreens::ShowCardGet(
        nullptr, cardGetTemplates[cardCount <= 3 ? 0 : 1], data._cardLevelUpInfoList, [self] {
          PresentBox* box = self.Get();
          if (box == nullptr) return;
          if (box->goodsCount > 0) {
            box->ShowGoods();
          } else {
            box->SetPageData();
          }
        });
    // If the card screen did not open, the code goes on to the goods or the message instead of
    // waiting for a callback.
    if (shown) return;
  }
  if (goodsCount > 0) {
    ShowGoods();
    return;
  }
  // The server's message is shown when neither a card nor a goods screen was opened for this
  // claim.
  ShowOk(answer->resultMsg);
  SetPageData();
}

// Shows the gained goods and then redraws the box. When the screen cannot open, the redraw runs at
// once, so the box does not keep showing claimed presents.
void PresentBox::ShowGoods() {
  engine::WeakRef<PresentBox> self(this);
  auto refill = [self] {
    if (PresentBox* box = self.Get()) box->SetPageData();
  };
  // One item uses the first template, several use the second.
  if (!ui::ObtainedScreens::ShowSupportGoodsGet(
          nullptr, goodsGetTemplates[goodsCount <= 1 ? 0 : 1],
          app::GameData::Instance()._supportGoodsInfoList, std::nullopt, refill))
    refill();
}

void PresentBox::OnClose() {
  // A tap that arrives once the popup is no longer alive makes no sound and closes nothing.
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- the nearly-full alert

void PresentBoxAlert::Start() {
  const auto& user = app::GameData::Instance()._userData;
  const std::int32_t capacity = user ? user->maxPresentBoxCnt : 0;
  SetText(txtComment, "プレゼントBOXには\n" + std::to_string(capacity) + "件までしか入りません。");
}

// Fetches the presents and swaps this alert for the box. While fetching_ is set further taps are
// ignored, so one request runs at a time.
void PresentBoxAlert::OnShowPresentBox() {
  if (!IsAlive() || fetching_) return;
  ui::PlayButtonSE();
  api::Client* client = api::Client::Instance();
  if (client == nullptr) return;
  engine::WeakRef<PresentBoxAlert> self(this);
  auto onResult = [self](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& p) {
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
    PresentBoxAlert* alert = self.Get();
    // Cleared before the result is looked at, so the player can try again after an error.
    if (alert != nullptr) alert->fetching_ = false;
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    // With the alert gone the answer is dropped, and the box does not open by surprise.
    if (alert == nullptr || host == nullptr) return;
    const auto answer = std::dynamic_pointer_cast<api::getPresentBoxInfo>(p);
    if (result != api::RESULTTYPE::SUCCESS || answer == nullptr) {
      host->ShowAPIErrorDialog(result, p, nullptr, false);
      return;
    }
    host->ShowPresentBox(answer->userPresentBoxList, answer->userFriendPresentBoxList, false);
    alert->Close();
  };
  if (client->GetPresentBoxInfo(0, std::move(onResult))) {
    // Set only for a queued request, since the answer's callback is what clears it.
    fetching_ = true;
    if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
  }
}

void PresentBoxAlert::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- templates

namespace {

using engine::GameObject;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// These names link the templates: the box creates its rows by the item name, and a row hands the
// card name to the reward manager.
constexpr const char* kTemplate = "PresentBox";
constexpr const char* kItemTemplate = "PresentBoxItem";
constexpr const char* kRewardCard = "PresentBoxItem_Card";

// Builds one tab's scroll view with an empty vertical list, under which UpdateList later puts the
// rows. Both tabs get the same place and size, so they overlap and one has to be hidden.
PresentBoxPage Tab(GameObject& root, const char* name) {
  PresentBoxPage tab;
  GameObject& list = Child(root, name, {600.0f, 720.0f}, {0.0f, 20.0f});
  auto* scroll = list.AddComponent<engine::ScrollRect>();
  GameObject& content = Child(list, "Content", {600.0f, 720.0f});
  content.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(8.0f);
  scroll->SetContent(engine::RectTransform::Of(content));
  tab.scroll = scroll;
  tab.listParent = &content;
  return tab;
}

bool BuildBox(GameObject& root) {
  ScreenRoot(root);
  auto* box = root.AddComponent<PresentBox>();
  box->itemTemplate = kItemTemplate;
  box->pages[PresentBox::page_normal] = Tab(root, "ScrollNormal");
  box->pages[PresentBox::page_friend] = Tab(root, "ScrollFriend");
  // The index serves as tab number and as mark index, so the order must follow PageType. It also
  // sets the position: x is -110 for the first tab and 110 for the second.
  const std::array<const char*, 2> tabs = {"tabNormal", "tabFriend"};
  for (int i = 0; i < 2; ++i) {
    engine::Button* button =
        TapButton(root, tabs[static_cast<std::size_t>(i)], {200.0f, 60.0f},
                  {-110.0f + 220.0f * static_cast<float>(i), 440.0f}, box,
                  [i](PresentBox& b) { b.OnChangePageType(i); });
    GameObject& mark = Child(button->Owner(), "exclamation", {30.0f, 30.0f}, {90.0f, 25.0f});
    // The mark lies over the tab button and must not take the taps meant for it.
    mark.AddComponent<engine::Image>()->SetRaycastTarget(false);
    box->exclamations[static_cast<std::size_t>(i)] = &mark;
  }
  box->btnForward = TapButton(root, "btnForward", {100.0f, 60.0f}, {-220.0f, -380.0f}, box,
                              [](PresentBox& b) { b.OnForward(); });
  box->btnNext = TapButton(root, "btnNext", {100.0f, 60.0f}, {220.0f, -380.0f}, box,
                           [](PresentBox& b) { b.OnNext(); });
  box->btnReceive = TapButton(root, "btnReceive", {200.0f, 72.0f}, {0.0f, -460.0f}, box,
                              [](PresentBox& b) { b.OnAllReceive(); });
  TapButton(root, "btnClose", {100.0f, 60.0f}, {250.0f, 500.0f}, box,
            [](PresentBox& b) { b.OnClose(); });
  box->txtPage = AddText(root, "txtPage", {80.0f, 40.0f}, {-50.0f, -380.0f});
  box->txtMaxPage = AddText(root, "txtMaxPage", {80.0f, 40.0f}, {50.0f, -380.0f});
  box->txtComment = AddText(root, "txtComment", {600.0f, 40.0f}, {0.0f, 390.0f});
  GameObject& nothing = Child(root, "goNothing", {400.0f, 60.0f});
  nothing.AddComponent<engine::Text>()->SetText("プレゼントはありません");
  // Hidden until UpdateList finds the open tab empty.
  nothing.SetActive(false);
  box->goNothing = &nothing;
  // The names are copied while a box is being built, so a later change to the obtained screens
  // reaches only boxes built after it. Index 0 is the small screen and index 1 the one for
  // several.
  const ui::ObtainedScreens& obtained = ui::ObtainedScreens::Get();
  box->cardGetTemplates = {obtained.cardGetOne, obtained.cardGetSeveral};
  box->goodsGetTemplates = {obtained.supportGoodsGetOne, obtained.supportGoodsGetSeveral};
  return true;
}

bool BuildItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({600.0f, 110.0f});
  auto* row = root.AddComponent<PresentBoxItem>();
  auto* image = Child(root, "imgReward", {90.0f, 90.0f}, {-240.0f, 0.0f})
                    .AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  row->imgReward = image;
  // The card node and the picture share one centre, as a row has a single spot for its reward.
  row->cardNode = &Child(root, "cardNode", {70.0f, 100.0f}, {-240.0f, 0.0f});
  row->cardTemplate = kRewardCard;
  row->txtTitle = AddText(root, "txtTitle", {300.0f, 36.0f}, {-20.0f, 30.0f});
  row->txtCount = AddText(root, "txtCount", {100.0f, 36.0f}, {150.0f, 30.0f});
  row->txtBody = AddText(root, "txtBody", {380.0f, 36.0f}, {0.0f, -20.0f});
  TapButton(root, "btnReceive", {110.0f, 60.0f}, {235.0f, 0.0f}, row,
            [](PresentBoxItem& r) { r.OnReceive(); });
  return true;
}

bool BuildRewardCard(GameObject& root) {
  // Matches the size of the row's cardNode, where this card is placed.
  engine::RectTransform::Of(root)->SetCentered({70.0f, 100.0f});
  auto* card = root.AddComponent<ui::Common_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_small;
  auto* picture = Child(root, "imgCard", {70.0f, 100.0f}).AddComponent<engine::Image>();
  picture->SetRaycastTarget(false);
  card->imgCard = picture;
  return true;
}

// Start fills the comment text, so the builder leaves it blank.
bool BuildAlert(GameObject& root) {
  ScreenRoot(root);
  auto* alert = root.AddComponent<PresentBoxAlert>();
  alert->txtComment = AddText(root, "txtComment", {520.0f, 160.0f}, {0.0f, 80.0f});
  TapButton(root, "btnPresentBox", {240.0f, 72.0f}, {0.0f, -100.0f}, alert,
            [](PresentBoxAlert& a) { a.OnShowPresentBox(); });
  TapButton(root, "btnClose", {100.0f, 60.0f}, {220.0f, 200.0f}, alert,
            [](PresentBoxAlert& a) { a.OnClose(); });
  return true;
}

}  // namespace

// Registers the four templates together because they refer to each other by name. The opener
// passes both lists and the check flag on to ShowPresentBox, so a change to that method's
// parameters must be repeated in the types here.
void RegisterPresentBoxScreens() {
  engine::TemplateRegistry::Register(kTemplate, BuildBox);
  engine::TemplateRegistry::Register(kPresentBoxAlertTemplate, BuildAlert);
  engine::TemplateRegistry::Register(kItemTemplate, BuildItem);
  engine::TemplateRegistry::Register(kRewardCard, BuildRewardCard);
  ui::PopupOpeners::Get().PresentBox =
      ui::PopupOpener<std::shared_ptr<app::userPresentBoxList>,
                      std::shared_ptr<app::userFriendPresentBoxList>, bool>::Of<PresentBox>(
          &PresentBox::ShowPresentBox);
}

}  // namespace dobon::home
