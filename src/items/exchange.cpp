/*
 * Lets the player trade a currency for goods through a page of event banners, a goods list and a
 * confirmation. The page asks the server for the events, builds their banners and downloads the
 * pictures one at a time; a tapped banner opens its goods list. A tapped cell opens the
 * confirmation, whose answer sends the request. Callbacks hold weak references, since the page,
 * list or dialog may be gone when they run. Balances and owned rewards come from GameData whenever
 * the list is built, so it is rebuilt after a successful exchange.
 */
#include "items/exchange.h"

#include <cstdio>
#include <utility>

#include "app/const_language.h"
#include "app/game_data.h"
#include "app/master_data.h"
#include "app/user_data.h"
#include "app/user_info.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "content/image_loder.h"
#include "engine/builtin_resources.h"
#include "engine/engine.h"
#include "engine/rect_transform.h"
#include "items/popup_request.h"
#include "net/api/client.h"
#include "net/api/commands/card_protocols.h"
#include "platform/browser.h"
#include "ui/button_sound.h"
#include "ui/menu_popup.h"
#include "ui/reward_manager.h"

namespace dobon::items {
namespace {

// The reward types that a player can own only once; ExchangeRewardHeld looks them up in the
// player's lists. Stamps are also shown without an amount.
constexpr std::int32_t kRewardIcon = 40;
constexpr std::int32_t kRewardSyogo = 50;
constexpr std::int32_t kRewardStamp = 60;
constexpr std::int32_t kVoiceExchanged = 18;

// A text that the scene does not supply, or that is already destroyed, is skipped.
void SetText(const engine::WeakRef<engine::Text>& text, const std::string& value) {
  if (engine::Text* t = text.Get()) t->SetText(value);
}

void ShowIfThere(const engine::WeakRef<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// Replaces only the first "{0}": "Get {0}" with "Icon" gives "Get Icon". A format without the mark
// comes back unchanged.
std::string WithArgument(std::string_view format, const std::string& value) {
  std::string text(format);
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

// Picks the line under the completion message by reward type. The first four types share one
// format that takes the reward's name; an unlisted type gets the general item text.
std::string DetailLine(std::int32_t rewardType) {
  using app::ConstLanguage;
  switch (rewardType) {
    case 40:
    case 50:
    case 60:
    case 65:
      return WithArgument(ConstLanguage::exchangeCompIcon,
                          ui::RewardManager::GetRewardName(rewardType));
    case 70:
      return std::string(ConstLanguage::exchangeCompTicketExp);
    case 74:
      return std::string(ConstLanguage::exchangeCompTicketGacha);
    case 1001:
      return std::string(ConstLanguage::exchangeCompKeyGold);
    case 2000:
      return std::string(ConstLanguage::exchangeCompGP);
    default:
      return std::string(ConstLanguage::exchangeCompItem);
  }
}

void SetUnits(const std::vector<engine::WeakRef<engine::Image>>& images, const std::string& unit) {
  for (const auto& weak : images) {
    if (engine::Image* image = weak.Get()) image->SetSprite(unit);
  }
}

void ShowReward(const app::ExchangeGoods& goods, engine::Image* image) {
  if (ui::RewardManager* rewards = ui::RewardManager::Instance(); rewards && image) {
    rewards->SetReward(goods.rewardType, goods.rewardCnt, goods.rewardId, image, "", nullptr);
  }
}

}  // namespace

// One exchange type pays in its own currency; every other value, including unknown ones, counts as
// coins. Held and UnitSpriteName split the types the same way, so name, balance and icon agree
// only while all three are changed together.
std::string ExchangeCurrency::Name(std::int32_t exchangeType) {
  return std::string(exchangeType == kAzuriteExchange ? app::ConstLanguage::exchangeUnitEmerald
                                                      : app::ConstLanguage::exchangeUnitCoin);
}

// Without a player record the balance is 0, so OnExchange turns down any goods with a positive
// price.
std::int32_t ExchangeCurrency::Held(std::int32_t exchangeType) {
  const auto& user = app::GameData::Instance()._userData;
  if (!user) return 0;
  return exchangeType == kAzuriteExchange ? user->kiramekiPt : user->coin;
}

// True only for icons, titles and stamps found in the player's lists. Other types are never held,
// so their cells stay usable after an exchange. Missing player information or a missing list also
// counts as not held.
bool ExchangeRewardHeld(std::int32_t rewardType, std::int32_t rewardId) {
  const auto& info = app::GameData::Instance()._userInfo;
  if (!info) return false;
  switch (rewardType) {
    case kRewardIcon:
      return info->userIconList && info->userIconList->FindById(rewardId);
    case kRewardSyogo:
      return info->userSyogoList && info->userSyogoList->FindById(rewardId);
    case kRewardStamp:
      return info->userStampList && info->userStampList->FindById(rewardId);
    default:
      return false;
  }
}

// ---- the page

void ExchangeItem::SetPicture(std::shared_ptr<const engine::WebImage> loaded) {
  // Kept in the banner even when there is no image component to show it. A null picture leaves the
  // banner as it was.
  picture = std::move(loaded);
  engine::RawImage* image = imgBanner.Get();
  if (!image || !picture) return;
  // The object is activated last, after the picture and the neutral tint are set, so it does not
  // appear without its picture.
  image->SetPicture(imageUrl, *picture);
  image->SetColor(engine::Color::White());
  image->Owner().SetActive(true);
}

void ExchangeItem::OnClickSelectChange() {
  ui::PlayButtonSE();
  // Calls a copy of the function, which stays valid even if the call replaces the field or
  // destroys this banner.
  if (auto select = onSelectExchange) select(eventId);
}

// Clears the old banners, then asks the server for the events. A positive type is remembered until
// the answer arrives, when SetExchangeList opens the first event of that type.
void Exchange::Show(bool active, std::int32_t type) {
  shell::ExchangePage::Show(active);
  if (!active) return;
  exchangeType = type;
  if (content::AudioManager* audio = content::AudioManager::Instance()) {
    audio->PlayBGM("BGM_01", app::GameData::Instance().enableBgmIntro);
  }
  ClearBanners();
  api::Client* client = api::Client::Instance();
  // With no client the condition is false and nothing is sent. The page is then left without
  // banners.
  ShowBusyIfQueued(client && client->GetExchangeInfo(PopupAnswer(
                                 engine::WeakRef<Exchange>(this),
                                 [](Exchange& page, api::RESULTTYPE result,
                                    const std::shared_ptr<api::Protocol>& protocol) {
                                   if (!SucceededOrShowError(result, protocol)) return;
                                   auto* answer =
                                       dynamic_cast<api::getExchangeInfo*>(protocol.get());
                                   // An answer of another kind gives a null list, which
                                   // SetExchangeList treats as empty.
                                   page.SetExchangeList(answer ? answer->mstExchangeList : nullptr);
                                 })));
}

// Replaces the banners, starts loading their pictures and opens the goods list that Show was asked
// for, if any.
void Exchange::SetExchangeList(std::shared_ptr<app::mstExchangeList> list) {
  ClearBanners();
  mstExchangeList = std::move(list);
  const int count = mstExchangeList ? static_cast<int>(mstExchangeList->size()) : 0;
  for (int i = 0; i < count; ++i) {
    const auto& event = mstExchangeList->Items()[static_cast<std::size_t>(i)];
    if (!event) continue;
    auto* banner = app::Utility::Instantiate<ExchangeItem>(
        ExchangeItem::kTemplate, goParent.Get() ? goParent.Get() : &Owner());
    if (!banner) continue;
    banner->Owner().SetName("Event" + std::to_string(event->eventId));
    // Banners lie 180 apart from 300 downwards, so the third is at 300 - 360 = -60. The position
    // follows the index in the list, so a null entry leaves a gap.
    engine::RectTransform::Of(banner->Owner())
        ->SetAnchoredPosition({0.0f, 300.0f - 180.0f * static_cast<float>(i)});
    banner->eventId = event->eventId;
    banner->imageUrl = event->imageUrl;
    SetText(banner->txtDispDt, event->dispDt);
    // A banner can outlive the page when it has another parent, so the page is looked up again on
    // each tap.
    banner->onSelectExchange = [self = engine::WeakRef<Exchange>(this)](std::int32_t id) {
      if (Exchange* p = self.Get()) p->OnSelectExchange(id);
    };
    exchangeItems.emplace_back(banner);
  }
  ShowIfThere(goNoItem, count == 0);
  StartCoroutine(LoadBanners());
  if (exchangeType > 0 && mstExchangeList) {
    const std::int32_t wanted = exchangeType;
    auto event = mstExchangeList->FindFirst(
        [wanted](const app::mstExchange& e) { return e.exchangeType == wanted; });
    if (event && event->eventId > 0) OnSelectExchange(event->eventId);
  }
  // Used once: a later list must not open an event by itself.
  exchangeType = 0;
}

// Stops the loading before dropping what it works on. LoadBanners keeps its request and position
// in fields, so both must be reset here or the next run would start in the middle of the new list.
void Exchange::ClearBanners() {
  // The picture on the way belongs to the banners that go.
  StopAllCoroutines();
  request_.reset();
  nextBanner_ = 0;
  for (const auto& banner : exchangeItems) {
    if (ExchangeItem* b = banner.Get()) GetEngine().Destroy(&b->Owner());
  }
  exchangeItems.clear();
}

// Loads the pictures in list order, one request at a time. A banner that is gone, has no address
// or fails to load is passed over, so one bad picture does not hold up the rest.
engine::Routine Exchange::LoadBanners() {
  while (nextBanner_ < exchangeItems.size()) {
    ExchangeItem* banner = exchangeItems[nextBanner_].Get();
    // Only web addresses from the server are fetched; a banner without one stays hidden.
    if (banner == nullptr || banner->imageUrl.empty() ||
        !platform::DesktopBrowser::IsWebUrl(banner->imageUrl)) {
      ++nextBanner_;
      continue;
    }
    request_ = engine::WebRequest::Get(banner->imageUrl);
    request_->ReceiveImage();
    request_->Send();
    // A request that was reset also ends the wait; the check below then leaves the routine.
    co_await engine::WaitUntil([this] { return request_ == nullptr || request_->isDone(); });
    if (request_ == nullptr) co_return;
    // Stays null when the download failed. A received image is copied, because the request that
    // owns it is released before the banner gets the picture.
    std::shared_ptr<const engine::WebImage> picture;
    if (request_->errorKind() == engine::WebError::kNone && request_->image() != nullptr)
      picture = std::make_shared<const engine::WebImage>(*request_->image());
    request_.reset();
    // The banner, or the whole list, may have gone while its picture was on the way.
    if (nextBanner_ >= exchangeItems.size()) co_return;
    if (ExchangeItem* loaded = exchangeItems[nextBanner_].Get(); loaded && picture)
      loaded->SetPicture(std::move(picture));
    ++nextBanner_;
  }
}

// Does nothing for an id that the current list does not contain, or without a popup host.
void Exchange::OnSelectExchange(std::int32_t eventId) {
  auto event = mstExchangeList ? mstExchangeList->FindById(eventId) : nullptr;
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!event || !host) return;
  if (auto* list = host->AddChild<ExchangeSelect>(nullptr, ExchangeSelect::kTemplate)) {
    list->SetData(std::move(event));
  }
}

// ---- the goods list

void ExchangeSelectItem::OnClickChange() {
  // Goods the player already owns cannot be exchanged again.
  if (isGet) return;
  ui::PlayButtonSE();
  if (auto exchange = onExchange) exchange(exchangeData.goodsId);
}

// Gives "icon_exchange_0004" for the azurite type and "icon_exchange_0000" for the others.
std::string ExchangeSelect::UnitSpriteName(std::int32_t exchangeType) {
  char name[32];
  std::snprintf(name, sizeof name, "icon_exchange_%04d", exchangeType == kAzuriteExchange ? 4 : 0);
  return name;
}

// Fetches the currency icon first and builds the list when it arrives, because UpdateList copies
// spUnit into each cell. The same function handles the loader's answer and the direct load used
// when there is no loader.
void ExchangeSelect::SetData(std::shared_ptr<app::mstExchange> event) {
  mst = std::move(event);
  const std::string name = UnitSpriteName(mst ? mst->exchangeType : 0);
  auto arrive = [self = engine::WeakRef<ExchangeSelect>(this)](engine::AssetPtr sprite) {
    ExchangeSelect* list = self.Get();
    if (!list) return;
    if (sprite) list->spUnit = sprite->Name();  // a missing one keeps the previous icon
    list->UpdateList();
  };
  if (content::ImageLoder* loader = content::ImageLoder::Instance()) {
    loader->LoadLocalSprite(folderExchange, name, arrive, false);
  } else {
    arrive(engine::BuiltinResources::Load(std::string(folderExchange) + "/" + name,
                                          engine::AssetType::kSprite));
  }
}

// Rebuilds every cell instead of changing the old ones, so the balance line and the owned marks
// always match the current player data. Without an event the list stays empty.
void ExchangeSelect::UpdateList() {
  for (const auto& cell : exchangeItems) {
    if (ExchangeSelectItem* c = cell.Get()) GetEngine().Destroy(&c->Owner());
  }
  exchangeItems.clear();
  if (!mst) return;
  SetText(txtChangeUnitNum, std::string(app::ConstLanguage::exchangePossession) +
                                ExchangeCurrency::Name(mst->exchangeType) + "：" +
                                std::to_string(ExchangeCurrency::Held(mst->exchangeType)));
  if (!mst->goodsList) return;
  int index = 0;
  for (const app::ExchangeGoods& goods : *mst->goodsList) {
    auto* cell = app::Utility::Instantiate<ExchangeSelectItem>(
        ExchangeSelectItem::kTemplate, goParent.Get() ? goParent.Get() : &Owner());
    if (!cell) continue;
    cell->Owner().SetName("Goods" + std::to_string(goods.goodsId));
    // The index grows only for cells that were created, so no gaps appear: the fourth cell is at
    // 300 - 390 = -90.
    engine::RectTransform::Of(cell->Owner())
        ->SetAnchoredPosition({0.0f, 300.0f - 130.0f * static_cast<float>(index++)});
    cell->exchangeData = goods;
    // Decides both the exchanged mark and whether OnClickChange accepts a tap.
    cell->isGet = ExchangeRewardHeld(goods.rewardType, goods.rewardId);
    SetUnits(cell->imgUnit, spUnit);
    ShowIfThere(cell->goExchanged, cell->isGet);
    ShowReward(goods, cell->imgIcon.Get());
    SetText(cell->txtCoin, std::to_string(goods.price));
    SetText(cell->txtAmount, "x" + std::to_string(goods.rewardCnt));
    ShowIfThere(cell->goAmount, goods.rewardType != kRewardStamp);
    ShowIfThere(cell->goNew, goods.newFlg != 0);
    cell->onExchange = [self = engine::WeakRef<ExchangeSelect>(this)](std::int32_t id) {
      if (ExchangeSelect* list = self.Get()) list->OnExchange(id);
    };
    exchangeItems.emplace_back(cell);
  }
}

// Opens the confirmation for the tapped goods, or its error view when the balance is too low. If
// two cells share an id, the last one is used.
void ExchangeSelect::OnExchange(std::int32_t goodsId) {
  ExchangeSelectItem* cell = nullptr;
  for (const auto& weak : exchangeItems) {
    if (ExchangeSelectItem* c = weak.Get(); c && c->exchangeData.goodsId == goodsId) cell = c;
  }
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!cell || !mst || !host) return;
  auto* confirm = host->AddChild<ExchangeConfirm>(nullptr, ExchangeConfirm::kTemplate);
  if (!confirm) return;
  const std::int32_t held = ExchangeCurrency::Held(mst->exchangeType);
  // An exact balance is enough: 100 held for a price of 100 passes and leaves 0.
  if (held < cell->exchangeData.price) {
    confirm->ShowError(mst->exchangeType);
    return;
  }
  // Copied because the cell may be destroyed before the player or the server answers.
  const app::ExchangeGoods goods = cell->exchangeData;
  confirm->ShowConfirm(
      held, goods, spUnit,
      [self = engine::WeakRef<ExchangeSelect>(this),
       dialog = engine::WeakRef<ExchangeConfirm>(confirm), goods](bool exchange) {
        if (!exchange) return;
        api::Client* client = api::Client::Instance();
        // ExchangeConfirm ignores further taps from the moment it reports, so this request is sent
        // once per confirmation. Its buttons come back through Rearm, either in the answer or
        // below when nothing was sent.
        const bool queued = ShowBusyIfQueued(
            client &&
            client->Exchange(goods.goodsId, [self, dialog, goods](
                                                api::RESULTTYPE result,
                                                const std::shared_ptr<api::Protocol>& protocol) {
              if (ui::Indicator* indicator = ui::Indicator::Instance()) indicator->Hide();
              // The dialog closes on failure as well; the voice, the completion message and the
              // new list follow only on success.
              if (ExchangeConfirm* d = dialog.Get()) {
                d->Rearm();
                d->Close();
              }
              if (!SucceededOrShowError(result, protocol)) return;
              if (content::AudioManager* audio = content::AudioManager::Instance()) {
                audio->PlayMemberVoice(kVoiceExchanged);
              }
              if (ui::MenuPopup* host = ui::MenuPopup::Instance()) {
                host->ShowDialogOK(
                    "", "<size=24>" + std::string(app::ConstLanguage::exchangeComplete) +
                            "</size>\n\n<size=20>" + DetailLine(goods.rewardType) + "</size>");
              }
              // The player's data has changed, so balance and owned marks are built anew, provided
              // the list is still open.
              if (ExchangeSelect* list = self.Get()) list->UpdateList();
            }));
        // Not sent: the confirmation stays open with its buttons usable again.
        if (!queued) {
          if (ExchangeConfirm* d = dialog.Get()) d->Rearm();
        }
      });
}

void ExchangeSelect::OnClose() {
  ui::PlayButtonSE();
  Close();
}

// ---- the confirmation

void ExchangeConfirm::ShowConfirm(std::int32_t held, const app::ExchangeGoods& goods,
                                  const std::string& unit, std::function<void(bool)> finish) {
  // Cleared so that this dialog accepts one answer, from either OnClickChange or OnClose.
  isFinish = false;
  onFinish = std::move(finish);
  ShowReward(goods, imgIcon.Get());
  SetUnits(imgUnit, unit);
  // A stamp is named from the master data, with a space and idolName added when that is not empty.
  // An unknown stamp shows an empty name. Other rewards hide the name line, which the stamp branch
  // therefore has to turn on again.
  if (goods.rewardType == kRewardStamp) {
    app::MasterData& master = app::MasterData::Instance();
    auto stamp = master.mstStampList ? master.mstStampList->FindById(goods.rewardId) : nullptr;
    std::string name;
    if (stamp) name = stamp->stampName + (stamp->idolName.empty() ? "" : " " + stamp->idolName);
    SetText(txtName, name);
    if (engine::Text* t = txtName.Get()) t->Owner().SetActive(true);
    SetText(txtComment, std::string(app::ConstLanguage::exchangeConfirmationStamp));
  } else {
    if (engine::Text* t = txtName.Get()) t->Owner().SetActive(false);
    SetText(txtComment, std::string(app::ConstLanguage::exchangeConfirmationItem));
  }
  SetText(txtCost, std::to_string(goods.price));
  SetText(txtCoinBefore, std::to_string(held));
  // With 500 held and a price of 120 this shows 380. OnExchange has already turned away balances
  // below the price, so the difference is not negative there.
  SetText(txtCoinAfter, std::to_string(held - goods.price));
  SetText(txtAmount, "x" + std::to_string(goods.rewardCnt));
  ShowIfThere(goAmount, goods.rewardType != kRewardStamp);
  ShowIfThere(goConfirm, true);
  ShowIfThere(goError, false);
}

// Swaps the confirmation view for the message that names the currency the player is short of. No
// callback is set here, so closing only closes.
void ExchangeConfirm::ShowError(std::int32_t exchangeType) {
  isFinish = false;
  SetText(txtMsg,
          WithArgument(app::ConstLanguage::exchangeError, ExchangeCurrency::Name(exchangeType)));
  ShowIfThere(goConfirm, false);
  ShowIfThere(goError, true);
}

void ExchangeConfirm::OnClickChange() {
  if (isFinish) return;
  // Set before the callback, so a second tap cannot send a second exchange. The dialog stays open:
  // the callback's owner closes it or makes it usable again.
  isFinish = true;
  if (content::AudioManager* audio = content::AudioManager::Instance()) audio->PlaySE("se_010_04");
  if (auto finish = onFinish) finish(true);
}

// Ignored once an exchange was confirmed, so the dialog cannot be closed by hand while its request
// is on the way. Otherwise it reports false, for which OnExchange sends nothing, and then closes.
void ExchangeConfirm::OnClose() {
  if (isFinish) return;
  isFinish = true;
  ui::PlayButtonSE();
  if (auto finish = onFinish) finish(false);
  Close();
}

}  // namespace dobon::items
