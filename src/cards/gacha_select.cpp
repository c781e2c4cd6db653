/*
 * Fetches the gacha groups on offer, builds a scrolling list of rows from them and carries a
 * tapped draw through confirmation to the server. ShowGacha empties the list and sends the
 * request; OnGachaInfo turns the answer into summaries and rows, and LoadBanners then fills in the
 * pictures one after another. A tap travels from the row through its delegate to OnGacha, which
 * settles on ticket or coins and opens the popup, whose callback leads to OnSendGacha. The ticket
 * count and group list from the last answer are kept on the page for that later step.
 */
#include "cards/gacha_select.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "content/audio_manager.h"
#include "content/icon_manager.h"
#include "content/sound_entries.h"
#include "engine/engine.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "net/api/commands/card_protocols.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "ui/button_sound.h"
#include "ui/common_card.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"
#include "ui/text_format.h"

namespace dobon::cards {
namespace {

constexpr float kIndicatorDelaySec = 1.0f;
// Stands in for a price until a draw supplies one; it stays on the ten-draw button of a group that
// has no ten-draw.
constexpr const char* kNoPrice = "ー";

// Weak references do not keep their objects alive, so the target is asked for at the moment of use
// and a missing one is skipped. The two helpers below work the same way.
void SetText(const engine::WeakRef<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void SetShown(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

void SetInteractable(const engine::WeakRef<engine::Button>& button, bool on) {
  if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

// RRGGBBAA, as rich text writes a colour.
std::string Hex(engine::Color color) {
  // Clamping first keeps every channel within 0 to 255, hence two digits each. The default
  // otherDispColor (1.0, 0.894, 0.0, 1.0) gives 0.894 * 255 = 227.97, rounded to 228, and so
  // "FFE400FF".
  auto byte = [](float channel) {
    return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  };
  // Eight hex digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a));
  return text;
}

// The support percentage in its shortest form: 1250 -> "12.5".
std::string Percent(std::int32_t hundredths) {
  char text[32];
  // %g drops trailing zeros and a bare decimal point, so 1200 becomes "12" and 1205 becomes
  // "12.05".
  std::snprintf(text, sizeof text, "%g", static_cast<double>(hundredths) / 100.0);
  return text;
}

// Can be null; callers here check it and count a missing user as member 0 with no coins or pieces.
std::shared_ptr<app::userData> User() {
  return app::GameData::Instance()._userData;
}

void HideIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
}

void ShowIndicator() {
  if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Show(kIndicatorDelaySec);
}

void ShowError(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
  if (ui::MenuPopup* host = ui::MenuPopup::Instance())
    host->ShowAPIErrorDialog(result, protocol, nullptr, false);
}

}  // namespace

// ---- a row

void GachaItem::SetData(std::shared_ptr<GachaSummary> summary, OnGachaDelegate draw) {
  if (engine::RawImage* banner = imgBanner.Get()) banner->Owner().SetActive(false);
  gachaSummary = std::move(summary);
  onGacha = std::move(draw);
  if (!gachaSummary) return;
  GachaSummary& s = *gachaSummary;
  // Both single-draw variants go off here; further down at most one of them comes back. The
  // ten-draw button, by contrast, stays visible and is merely made uninteractable when there is
  // nothing to draw.
  for (CostButton* b : {&single_Coin, &single_Ticket}) {
    SetShown(b->parent, false);
    if (engine::Button* button = b->btn.Get()) button->Owner().SetActive(false);
    SetText(b->txtCost, kNoPrice);
  }
  SetShown(ichioshi.parent, false);
  SetText(multi.txtCost, kNoPrice);
  SetInteractable(multi.btn, false);
  SetShown(multi.sec, false);

  if (engine::Text* period = txtDistDt.Get()) {
    period->SetColor(defaultDispColor);
    // A text containing this word takes the highlight colour as a whole. Otherwise the highlight
    // starts at the second marker and runs to the end, leaving anything before it in the default
    // colour. A text with neither marker is shown plainly.
    if (s.dispDt.find("本日") != std::string::npos) {
      period->SetColor(otherDispColor);
    } else if (const std::size_t at = s.dispDt.find("あと"); at != std::string::npos) {
      // The opening tag goes in at the marker's byte offset and the closing tag at the end. find
      // returns the start of the match, so the insertion cannot split a multibyte character.
      s.dispDt.insert(at, "<color=#" + Hex(otherDispColor) + ">");
      s.dispDt += "</color>";
    }
    period->SetText(s.dispDt);
    period->Owner().SetActive(true);
  }

  if (s.multi) {
    SetInteractable(multi.btn, true);
    SetText(multi.txtCost, std::to_string(s.multi->cost));
    SetShown(multi.sec, s.isSec);
  }
  // Type 3 shows the member's name and remaining count in place of a single draw, and returns
  // before the single-draw code even if the group has one.
  if (s.type == kGachaTypeIchioshi) {
    const auto& members = app::MasterData::Instance().mstIdolMemberList;
    if (auto member = members ? members->FindById(s.memberId) : nullptr) {
      SetText(ichioshi.name, member->memberName);
      SetText(ichioshi.count, std::to_string(s.remainCnt));
      SetShown(ichioshi.parent, true);
      // The allowance only gates the ten-draw; a group without one offers nothing to gate.
      if (s.remainCnt <= 0 || !s.multi) {
        SetInteractable(multi.btn, false);
        SetShown(multi.sec, false);
      }
    }
    return;
  }
  if (!s.single) return;
  // Has to agree with the ticket test in GachaSelect::OnGacha, or the button would promise one
  // currency and the popup ask for another. With 3 tickets, a type 1 row shows the ticket button
  // with cost "1" and stock "3"; a type 2 row shows the coin button with its coin price.
  CostButton& shown = ((s.type == 1 || s.type == 5) && s.ticket > 0) ? single_Ticket : single_Coin;
  SetShown(shown.parent, true);
  if (engine::Button* button = shown.btn.Get()) button->Owner().SetActive(true);
  // Compares addresses, so this asks which of the two members the reference was bound to.
  if (&shown == &single_Ticket) {
    SetText(shown.txtCost, "1");
    SetText(shown.txtStock, std::to_string(s.ticket));
  } else {
    SetText(shown.txtCost, std::to_string(s.single->cost));
  }
}

void GachaItem::SetImage(const std::string& texture, const engine::WebImage& picture) {
  engine::RawImage* banner = imgBanner.Get();
  // Without a texture name or a living image the banner stays hidden, as SetData left it.
  if (banner == nullptr || texture.empty()) return;
  banner->SetPicture(texture, picture);
  banner->SetColor(engine::Color::White());
  banner->Owner().SetActive(true);
}

void GachaItem::OnGcha(int type) {
  if (!gachaSummary || !onGacha) return;
  // A draw the group lacks is an empty optional, which ends the tap without calling the page. The
  // group id is passed along with the draw id because OnGacha looks the draw up inside its group.
  const auto& draw = type == 0 ? gachaSummary->single : gachaSummary->multi;
  if (!draw) return;
  onGacha(gachaSummary->groupId, draw->id, gachaSummary->memberId);
}

void GachaItem::OnOpenWeb() {
  ui::PlayButtonSE();
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (host == nullptr || !gachaSummary) return;
  if (auto* popup = host->AddChild<GachaInformation>(nullptr, informationTemplate))
    popup->Show(gachaSummary->gachaDetail, gachaSummary->type);
}

// ---- the counter and the explanation

void GachaItemDia::Show(std::int32_t nowCnt, std::int32_t maxCnt) {
  SetText(txtNum,
          "<color=#FFE400>" + std::to_string(nowCnt) + "</color> / " + std::to_string(maxCnt));
}

void GachaItemDia::OnGachaDiaInfo() {
  ui::PlayButtonSE();
  if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->ShowGachaDiaInfo();
}

void GachaDiaInfo::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- the confirmation

void GachaConfirm::ShowConfirm(int count, int cost, int lot, int unitType, OnFinishDelegate cb) {
  onFinish = std::move(cb);
  isFinish = false;
  static constexpr std::array<std::string_view, 3> kCost = {app::ConstLanguage::gachaCostCoin,
                                                            app::ConstLanguage::gachaCostTicket,
                                                            app::ConstLanguage::gachaCostDia};
  // Unit types count from 1 and the arrays from 0, so kTicket (2) reads entry 1. Clamping sends
  // values outside the range to the nearest end: 0 is treated as coins, 7 as diamond pieces.
  const std::size_t unit = static_cast<std::size_t>(std::clamp(unitType, 1, 3) - 1);
  if (engine::Image* icon = imgIcon.Get()) icon->SetSprite(spUnit[unit]);
  SetText(text_desc_a, ui::FillText(kCost[unit], {std::to_string(cost)}));
  SetText(text_desc_b, ui::FillText(app::ConstLanguage::gachaConfirm,
                                    {std::to_string(lot),
                                     std::string(lot == 1 ? app::ConstLanguage::unitTimes
                                                          : app::ConstLanguage::gachaUniTream)}));
  SetText(text_num_before, std::to_string(count));
  // The balance after the draw is computed here for display. With 500 coins and a cost of 300 the
  // panel shows 500 and 200. OnGacha checks the balance beforehand, so the result does not go
  // below zero.
  SetText(text_num_after, std::to_string(count - cost));
  SetShown(obj_confirm, true);
  SetShown(obj_error, false);
}

// Takes no callback, because this panel leads to no draw; its button ends in OnClose, which just
// closes.
void GachaConfirm::ShowError(int unitType) {
  isFinish = false;
  static constexpr std::array<std::string_view, 3> kError = {
      app::ConstLanguage::gachaAttentionCoin, app::ConstLanguage::gachaAttentionTicket,
      app::ConstLanguage::gachaAttentionDia};
  static constexpr std::array<std::string_view, 3> kComment = {
      app::ConstLanguage::gachaGetCoinMsg, app::ConstLanguage::gachaGetTicketMsg,
      app::ConstLanguage::gachaGetDiaMsg};
  const std::size_t unit = static_cast<std::size_t>(std::clamp(unitType, 1, 3) - 1);
  SetText(text_error, std::string(kError[unit]));
  if (engine::Image* icon = imgIcon_error.Get()) icon->SetSprite(spUnit[unit]);
  SetText(text_errorComment, std::string(kComment[unit]));
  SetShown(obj_confirm, false);
  SetShown(obj_error, true);
}

// isFinish is set before anything else happens, so a second tap, or a tap on the other button, is
// ignored once an answer has been given.
void GachaConfirm::OnOK() {
  if (isFinish || !IsAlive()) return;
  isFinish = true;
  ui::PlayButtonSE();
  // Moved into a local before Close, so the call below does not depend on a member of a popup that
  // has already been closed. Closing first also means the popup is dismissed before the draw
  // request goes out.
  OnFinishDelegate cb = std::move(onFinish);
  Close();
  if (cb) cb(true);
}

void GachaConfirm::OnCancel() {
  if (isFinish || !IsAlive()) return;
  isFinish = true;
  ui::PlayCancelSE();
  OnFinishDelegate cb = std::move(onFinish);
  Close();
  if (cb) cb(false);
}

void GachaConfirm::OnClose() {
  if (isFinish || !IsAlive()) return;
  isFinish = true;
  ui::PlayButtonSE();
  Close();
}

// ---- the information popup

void GachaInformation::Show(const app::gachaDetail& detail, std::int32_t type) {
  gachaDetail.Copy(detail);
  const app::MasterData& master = app::MasterData::Instance();
  for (const app::gachaDetail::keyGoods& goods : gachaDetail.keyGoodsList) {
    if (type == kGachaTypeIcon) {
      auto* row = engine::TemplateRegistry::Instantiate<GachaInformationIconItem>(iconItemTemplate,
                                                                                  itemParent.Get());
      const auto icon =
          master.mstIconList ? master.mstIconList->FindById(goods.keyGoodsId) : nullptr;
      if (row == nullptr || icon == nullptr) continue;
      SetText(row->txtIconName, icon->iconName);
      if (content::IconManager* icons = content::IconManager::Instance()) {
        // The sprite may arrive after the popup has closed, so the callback holds a weak reference
        // to the image instead of the row pointer. The image is inactive in the template and
        // appears once there is a sprite to show.
        icons->GetPlayerIcon(goods.keyGoodsId, [image = row->imgIcon](engine::AssetPtr sprite) {
          if (engine::Image* live = image.Get(); live && sprite) {
            live->SetSprite(sprite);
            live->Owner().SetActive(true);
          }
        });
      }
      continue;
    }
    auto* row = engine::TemplateRegistry::Instantiate<GachaInformationCardItem>(cardItemTemplate,
                                                                                itemParent.Get());
    const auto card =
        master.mstIdolCardList ? master.mstIdolCardList->FindByCardId(goods.keyGoodsId) : nullptr;
    const auto member = card && master.mstIdolMemberList
                            ? master.mstIdolMemberList->FindById(card->memberId)
                            : nullptr;
    // The member is looked up through the card, so a member that was found implies a card that was
    // found; the lines below rely on that when they read card.
    if (row == nullptr || member == nullptr) continue;
    if (auto* picture = engine::TemplateRegistry::Instantiate<ui::Common_Card>(row->cardTemplate,
                                                                               row->cardNode.Get()))
      picture->SetCardData(card, nullptr, nullptr, nullptr);
    SetText(row->txtCardName, card->cardName);
    // The percentage is stored in hundredths: a value of 1250 is shown as 12.5 after the label.
    SetText(row->txtSpecial, std::string(app::ConstLanguage::cardSuicidePctg) +
                                 Percent(card->baseSuicidePctg) + "％");
    SetText(row->txtInfo, card->takingWay + "\n" +
                              std::string(app::ConstLanguage::cardSucidePeriod) +
                              card->sucidePeriod);
  }
  const app::gachaDetail& d = gachaDetail;
  // The order must match the texts array that BuildInformation fills, since the two are paired by
  // index. keyGoodsTitle has no body beside it because the rows created above serve as its
  // content.
  const std::array<std::string, 12> values = {
      d.gachaTitle, d.contentsTitle,    d.contentsBody,     d.spanTitle,
      d.spanBody,   d.keyGoodsTitle,    d.probabilityTitle, d.probabilityBody,
      d.goodsTitle, d.goodsBody + "\n", d.attentionTitle,   d.attentionBody};
  for (std::size_t i = 0; i < values.size(); ++i) SetText(texts[i], values[i]);
}

void GachaInformation::OnClose() {
  if (!IsAlive()) return;
  ui::PlayButtonSE();
  Close();
}

// ---- the page

void GachaSelect::Show(bool active) {
  if (active) {
    SetShown(goMessage, false);
    if (content::AudioManager* audio = content::AudioManager::Instance())
      audio->PlayBGM(content::kMenuBgm, app::GameData::Instance().enableBgmIntro);
    // Shown first, so the banner routine can run.
    MenuPage::Show(true);
    ShowGacha();
    return;
  }
  MenuPage::Show(false);
}

// Rebuilds the list from nothing on each opening. The banner routine has to stop before the list
// is cleared, as it walks gachaItemList by index and would otherwise resume on another list's
// rows.
void GachaSelect::ShowGacha() {
  StopAllCoroutines();
  // Lets go of a banner request still in progress; LoadBanners also treats a null banner_ as a
  // signal to end.
  banner_.reset();
  if (engine::GameObject* parent = goParent.Get()) {
    for (engine::GameObject* child : parent->Children()) engine::Destroy(child);
    // A new list starts at its top.
    engine::GameObject* view = parent->Parent();
    if (auto* scroll = view ? view->GetComponent<engine::ScrollRect>() : nullptr)
      scroll->SetVerticalNormalizedPosition(1.0f);
  }
  gachaItemList.clear();
  gachaSummaries.clear();
  // Without the downloaded data the page shows its message and sends no request, leaving the list
  // empty.
  if (!app::GameData::Instance().enableDownloadBundle) {
    SetShown(goMessage, true);
    return;
  }
  const auto user = User();
  api::Client* client = api::Client::Instance();
  // The answer can arrive after the page is gone, so the callback holds a weak reference and drops
  // the answer in that case.
  engine::WeakRef<GachaSelect> self(this);
  if (client &&
      client->GetGachaInfo(user ? user->memberId : 0,
                           [self](api::RESULTTYPE r, const std::shared_ptr<api::Protocol>& p) {
                             if (GachaSelect* page = self.Get()) page->OnGachaInfo(r, p);
                           })) {
    // Shown only for a request that was accepted, because it is the answer's handler that hides it
    // again.
    ShowIndicator();
  }
}

void GachaSelect::OnGachaInfo(api::RESULTTYPE result,
                              const std::shared_ptr<api::Protocol>& protocol) {
  // Comes before the result is checked, so the indicator goes away on failure as well.
  HideIndicator();
  auto answer = std::dynamic_pointer_cast<api::getGachaInfo>(protocol);
  if (result != api::RESULTTYPE::SUCCESS || answer == nullptr) {
    ShowError(result, protocol);
    return;
  }
  // Kept for OnGacha, which reads the ticket count and finds the tapped draw in this list.
  cardGachaTicketCnt = answer->cardGachaTicketCnt;
  mstGachaGroupList = answer->mstGachaGroupList;
  const auto user = User();
  const std::int32_t pieces = user ? user->diamondPieceCnt : 0;
  engine::GameObject* parent = goParent.Get();
  if (auto* dia = engine::TemplateRegistry::Instantiate<GachaItemDia>(diaTemplate, parent))
    dia->Show(pieces, gachaDiaMaxCount);
  if (user) {
    // enableMaxDiaMsg is true once the message has been shown, which limits it to one showing per
    // filling of the counter. Reaching 50 shows it, 60 stays silent, dropping to 10 clears the
    // flag, and reaching 50 again shows it again.
    if (pieces < gachaDiaMaxCount) {
      user->enableMaxDiaMsg = false;
    } else if (!user->enableMaxDiaMsg) {
      user->enableMaxDiaMsg = true;
      if (ui::MenuPopup* host = ui::MenuPopup::Instance())
        host->ShowDialogOK("", std::string(app::ConstLanguage::gachaDiaMaxMsg));
    }
  }
  if (!mstGachaGroupList) return;
  std::vector<std::shared_ptr<app::mstGachaGroup>> groups;
  for (const auto& group : *mstGachaGroupList)
    if (group && !group->mstGachaList.empty()) groups.push_back(group);
  // Stable, so groups with an equal dispIndex keep the order of the answer. Shared pointers are
  // sorted in a separate vector, which leaves mstGachaGroupList as received.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const auto& a, const auto& b) { return a->dispIndex < b->dispIndex; });
  for (const auto& group : groups) {
    auto summary = std::make_shared<GachaSummary>();
    summary->groupId = group->gachaGroupId;
    summary->type = group->gachaType;
    summary->imageUrl = group->imageUrl;
    summary->dispDt = group->dispDt;
    summary->gachaDetail.Copy(group->gachaDetail);
    // Other types keep 0 for both fields, and that 0 is the member id sent with their draws.
    if (group->gachaType == kGachaTypeIchioshi) {
      summary->memberId = answer->memberId;
      summary->remainCnt = answer->remainCnt;
    }
    summary->ticket = answer->cardGachaTicketCnt;
    // Needs a full counter and a type from 1 to 3: with 50 pieces type 2 qualifies and type 5 does
    // not, and with 49 pieces none does. SetData applies it to a row that has a ten-draw.
    summary->isSec = pieces >= gachaDiaMaxCount && group->gachaType >= 1 && group->gachaType <= 3;
    // A lot count missing from the group leaves its optional empty, and the row then offers no
    // such draw.
    if (auto single = group->mstGachaList.FindByLotCnt(1))
      summary->single = GachaSummary::GachaAttribute{single->gachaId, single->cost};
    if (auto multi = group->mstGachaList.FindByLotCnt(10))
      summary->multi = GachaSummary::GachaAttribute{multi->gachaId, multi->cost};
    gachaSummaries.push_back(summary);
  }
  engine::WeakRef<GachaSelect> self(this);
  for (const auto& summary : gachaSummaries) {
    auto* row = engine::TemplateRegistry::Instantiate<GachaItem>(itemTemplate, parent);
    // A skipped row makes gachaItemList shorter than gachaSummaries, so the same index need not
    // mean the same group in both. LoadBanners therefore reads the summary from the row itself.
    if (row == nullptr) continue;
    row->SetData(summary, [self](std::int32_t groupId, std::int32_t id, std::int32_t memberId) {
      if (GachaSelect* page = self.Get()) page->OnGacha(groupId, id, memberId);
    });
    gachaItemList.emplace_back(row);
  }
  // The routine is started only on a visible page. On a hidden one the rows stay without banners
  // until the page is shown again, which rebuilds the list.
  if (Owner().ActiveInHierarchy()) StartCoroutine(LoadBanners());
}

// Loads one banner at a time in list order. It goes by index and fetches the row anew after each
// wait, because rows can vanish while the routine is suspended.
engine::Routine GachaSelect::LoadBanners() {
  for (std::size_t i = 0; i < gachaItemList.size(); ++i) {
    GachaItem* row = gachaItemList[i].Get();
    if (row == nullptr || !row->gachaSummary || row->gachaSummary->imageUrl.empty()) continue;
    // Copied, because the summary that owns the string may be released during the wait.
    const std::string url = row->gachaSummary->imageUrl;
    banner_ = engine::WebRequest::Get(url);
    banner_->ReceiveImage();
    banner_->Send();
    co_await engine::WaitUntil([this] { return banner_ == nullptr || banner_->isDone(); });
    if (banner_ == nullptr) co_return;
    // Moving the request out leaves banner_ null, ready for the next one, while this local keeps
    // the image alive until it has been handed to the row.
    const std::shared_ptr<engine::WebRequest> done = std::move(banner_);
    // A failed download costs this row its banner and nothing more; the loop carries on with the
    // next.
    if (done->errorKind() != engine::WebError::kNone || done->image() == nullptr) continue;
    // The row may have gone while its banner was on the way.
    if (i >= gachaItemList.size()) co_return;
    if (GachaItem* loaded = gachaItemList[i].Get()) loaded->SetImage(url, *done->image());
  }
}

void GachaSelect::OnGacha(std::int32_t groupId, std::int32_t id, std::int32_t memberId) {
  ui::PlayButtonSE();
  const auto group = mstGachaGroupList ? mstGachaGroupList->FindById(groupId) : nullptr;
  // Both lookups can fail, and either failure ends the tap. Past this check group is non-null too,
  // since gacha was found through it.
  const auto gacha = group ? group->mstGachaList.FindById(id) : nullptr;
  if (gacha == nullptr) return;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  auto* confirm = host ? host->AddChild<GachaConfirm>(nullptr, confirmTemplate) : nullptr;
  if (confirm == nullptr) return;
  engine::WeakRef<GachaSelect> self(this);
  // Carries the ids by value, so the draw does not depend on the list still being there when the
  // popup answers. Cancelling arrives as false and sends nothing.
  auto send = [self, gachaId = gacha->gachaId, memberId](bool draw) {
    if (GachaSelect* page = self.Get(); page && draw) page->OnSendGacha(gachaId, memberId);
  };
  // Tickets take precedence over coins, but just for a draw of one on types 1 and 5. One ticket is
  // spent whatever the coin price, and a ten-draw is paid in coins even when tickets are in hand.
  if (cardGachaTicketCnt > 0 && gacha->lotCnt == 1 &&
      (group->gachaType == 1 || group->gachaType == 5)) {
    confirm->ShowConfirm(cardGachaTicketCnt, 1, gacha->lotCnt, GachaConfirm::kTicket, send);
    return;
  }
  const auto user = User();
  const std::int32_t coin = user ? user->coin : 0;
  // An exact balance is enough: 300 coins against a cost of 300 opens the confirmation with 0
  // left, while 299 gives the error panel.
  if (coin < gacha->cost) {
    confirm->ShowError(GachaConfirm::kCoin);
    return;
  }
  confirm->ShowConfirm(coin, gacha->cost, gacha->lotCnt, GachaConfirm::kCoin, send);
}

void GachaSelect::OnSendGacha(std::int32_t id, std::int32_t memberId) {
  api::Client* client = api::Client::Instance();
  const bool queued =
      client &&
      client->Gacha(id, memberId,
                    [](api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol) {
                      HideIndicator();
                      if (result != api::RESULTTYPE::SUCCESS) {
                        ShowError(result, protocol);
                        return;
                      }
                      app::GameData& data = app::GameData::Instance();
                      data.selectScene = static_cast<std::int32_t>(shell::TitleScene::SCENE::GACHA);
                      // A prize type from 1 to 3 moves on to the gacha scene; with another value
                      // the player stays where they are.
                      if (data.gacha_prizeType >= 1 && data.gacha_prizeType <= 3) {
                        if (shell::Main* main = shell::Main::Instance()) main->LoadGacha();
                      }
                    });
  if (queued) ShowIndicator();
}

void GachaSelect::OnClickTitle() {
  ui::PlayButtonSE();
  if (shell::TitleScene* root = shell::TitleScene::Instance()) root->ShowTitle(false);
}

}  // namespace dobon::cards
