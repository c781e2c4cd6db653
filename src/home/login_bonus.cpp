/*
 * Fills the login-bonus sheets and sees them closed. A show method stores the caller's callback
 * and hands day records to the cells, which keep copies; a cell's Update later puts its animator
 * into the matching state. The daily sheet differs in filling its cells as early as Awake. The
 * birthday route is asynchronous: banner and card load separately, and the loaded card starts the
 * voice and reveals the birthday object. OnClose is the shared way out: the sheet first gives back
 * its voice bundle, then closes, and the stored callback runs last.
 */
#include "home/login_bonus.h"

#include <utility>

#include "app/game_data.h"
#include "app/master_data.h"
#include "app/utility.h"
#include "content/audio_manager.h"
#include "home/screen_helpers.h"
#include "platform/browser.h"
#include "ui/button_sound.h"
#include "ui/reward_manager.h"

namespace dobon::home {
namespace {

using namespace screen;

// The "login" state of a received day's animation.
constexpr int kLoginToday = 1;
constexpr int kLoginEarlier = 2;

}  // namespace

// ---- day cell

void LoginBonusItem::SetData(const app::LoginBonusDay& day) {
  bonus = day;
  // A loginType of 0 is a day not received, 2 is today's, and any other value counts as received
  // earlier. Type 1 therefore shows the stamp without the highlight, and type 2 shows both.
  today = day.loginType == 2;
  // Cleared so that Update sets the animation state again when a cell is given another day.
  isSetState = false;
  const bool got = day.loginType != 0;
  if (ui::RewardManager* rewards = ui::RewardManager::Instance()) {
    rewards->SetReward(day.rewardType, day.rewardCnt, day.rewardId, icon_item.Get(), cardTemplate,
                       cardTemplate.empty() ? nullptr : cardNode.Get());
  }
  SetShown(icon_get, got);
  if (engine::Animator* a = animator.Get()) a->SetEnabled(got);
  SetShown(particle, today);
  SetShown(img_eff, today);
  if (engine::Text* text = text_desc.Get()) text->SetText(day.description);
}

// The state has to wait for an enabled animator, so each frame tries again until one is there.
// SetData disables the animator of a day not received, which then gets no state.
void LoginBonusItem::Update() {
  if (isSetState) return;
  engine::Animator* a = animator.Get();
  if (a == nullptr || !a->Enabled()) return;
  a->SetInteger("login", today ? kLoginToday : kLoginEarlier);
  isSetState = true;
}

// ---- sheets

void LoginBonusSheet::PlayVoice(std::int32_t voiceId) {
  if (auto* audio = content::AudioManager::Instance()) audio->PlayMemberVoice(voiceId);
}

// The flag makes a second tap do nothing, so the callback runs once at most. The callback is moved
// to a local before Close, so calling it afterwards needs nothing from the sheet.
void LoginBonusSheet::OnClose() {
  if (closed_) return;
  closed_ = true;
  ui::PlayButtonSE();
  BeforeClose();
  ui::OnOkDelegate callback = std::move(onOK);
  Close();
  if (callback) callback();
}

// The daily cells are filled here, so Show only adds the callback and the voice. The subscriber
// sheet overrides this with an empty body and fills from its own list in Show.
void LoginBonus::Awake() {
  const auto& info = app::GameData::Instance()._userInfo;
  if (info) Fill(info->userLoginBonusList);
}

void LoginBonus::Show(ui::OnOkDelegate callback) {
  onOK = std::move(callback);
  PlayVoice(voiceId);
}

void SubscriptionLoginBonus::Show(ui::OnOkDelegate callback) {
  onOK = std::move(callback);
  PlayVoice(voiceId);
  const auto& info = app::GameData::Instance()._userInfo;
  if (info) Fill(info->userSsLoginBonusList);
}

// Two days or fewer, even none, give layout 0, three give 1, four or five give 2, and six or more
// give 3. ShowDays indexes the four-entry array with the result unchecked, so it must stay within
// 0 to 3.
int ComeBackLoginBonus::LayoutFor(std::size_t n) {
  if (n < 3) return 0;
  if (n == 3) return 1;
  if (n <= 5) return 2;
  return 3;
}

// The pointers are only borrowed for the call, since SetData copies each day into its cell. They
// must not be null.
void ComeBackLoginBonus::ShowDays(const std::vector<const app::LoginBonusDay*>& days) {
  const BonusLayout& layout = bonus[static_cast<std::size_t>(LayoutFor(days.size()))];
  SetShown(goLayoutUnit, true);
  SetShown(goMessage, true);
  SetShown(goPanelMid, days.size() > 5);
  for (const auto& object : layout.layouts) SetShown(object, true);
  for (std::size_t i = 0; i < days.size() && i < layout.items.size(); ++i) {
    LoginBonusItem* cell = layout.items[i].Get();
    if (cell == nullptr) continue;
    cell->Owner().SetActive(true);
    cell->SetData(*days[i]);
  }
}

void ComeBackLoginBonus::Show(ui::OnOkDelegate callback) {
  onOK = std::move(callback);
  PlayVoice(voiceId);
  std::vector<const app::LoginBonusDay*> days;
  const auto& info = app::GameData::Instance()._userInfo;
  // With no list the series stays empty: ShowDays still shows the first layout's objects but fills
  // no cell.
  if (info && info->userComeBackLoginBonusList) {
    for (const auto& day : *info->userComeBackLoginBonusList) days.push_back(day.get());
  }
  ShowDays(days);
}

void SpecialLoginBonus::ShowSpecialLoginBonus(std::shared_ptr<app::userSpecialLoginBonus> special,
                                              ui::OnOkDelegate callback) {
  onOK = std::move(callback);
  PlayVoice(specialLoginVoiceId);
  std::vector<const app::LoginBonusDay*> days;
  if (special && special->bonusList) {
    for (const auto& day : *special->bonusList) days.push_back(&day);
  }
  ShowDays(days);
}

// No voice starts here, unlike in the other show methods: OnCardLoaded plays it once the card is
// there. The callback is stored before the null check, so closing reports back even without a
// record.
void SpecialLoginBonus::ShowBirthDayLoginBonus(
    std::shared_ptr<app::userBirthdayLoginBonus> birthday, ui::OnOkDelegate callback) {
  onOK = std::move(callback);
  SetShown(goPanelMid, true);
  if (!birthday) return;
  if (!birthday->imageUrl.empty()) StartCoroutine(LoadBanner(birthday->imageUrl));
  if (BirthdayBonusItem* item = birthdayItem.Get()) {
    item->SetData(birthday, [self = engine::WeakRef<SpecialLoginBonus>(this)] {
      if (SpecialLoginBonus* sheet = self.Get()) sheet->OnCardLoaded();
    });
  }
}

// The address is taken by value because the coroutine goes on after the caller's string may be
// gone.
engine::Routine SpecialLoginBonus::LoadBanner(std::string url) {
  // Pictures are fetched from web addresses only.
  if (!platform::DesktopBrowser::IsWebUrl(url)) co_return;
  request_ = engine::WebRequest::Get(url);
  request_->ReceiveImage();
  request_->Send();
  co_await engine::WaitUntil([this] { return request_->isDone(); });
  // Moving the request out empties the member on failure as well as on success, while the local
  // keeps the picture alive until it has been handed over.
  std::shared_ptr<engine::WebRequest> done = std::move(request_);
  if (done->errorKind() != engine::WebError::kNone || done->image() == nullptr) co_return;
  if (BirthdayBonusItem* item = birthdayItem.Get()) item->SetTextuer(url, *done->image());
}

void SpecialLoginBonus::OnCardLoaded() {
  BirthdayBonusItem* item = birthdayItem.Get();
  const auto& cards = app::MasterData::Instance().mstIdolCardList;
  const auto card =
      item && item->bonus && cards ? cards->FindByCardId(item->bonus->cardId) : nullptr;
  content::AudioManager* audio = content::AudioManager::Instance();
  if (card && audio) {
    audio->LoadMemberVoiceOnce(card->memberId, birthDayLoginVoiceId,
                               content::MemberVoiceSet::VoiceType::outGame,
                               [self = engine::WeakRef<SpecialLoginBonus>(this)](
                                   engine::AudioClipPtr clip, const std::string& bundleName) {
                                 SpecialLoginBonus* sheet = self.Get();
                                 content::AudioManager* player = content::AudioManager::Instance();
                                 // BeforeClose has already run for a closed sheet, so a bundle
                                 // name recorded now would not be given back. The name is
                                 // therefore stored only while the sheet is open.
                                 if (sheet == nullptr || sheet->closed()) return false;
                                 sheet->voiceBundleName = bundleName;
                                 if (clip && player)
                                   player->PlayVoice(std::move(clip), false, 1.0f, 0.0);
                                 return true;
                               });
  }
  // The birthday object appears without waiting for the voice, and also when no voice can be
  // loaded.
  SetShown(goBirthDay, true);
}

// An empty name means that no bundle is held. Clearing it after the unload keeps the same bundle
// from being given back twice.
void SpecialLoginBonus::BeforeClose() {
  if (voiceBundleName.empty()) return;
  if (auto* audio = content::AudioManager::Instance())
    audio->UnloadMemberVoiceOnce(voiceBundleName);
  voiceBundleName.clear();
}

// ---- birthday

void BirthdayBonusItem::SetData(std::shared_ptr<app::userBirthdayLoginBonus> birthday,
                                OnLoadDelegate load) {
  // Both members are set before the card widget starts loading, because its callback calls onLoad,
  // and OnCardLoaded reads the card id from bonus.
  bonus = std::move(birthday);
  onLoad = std::move(load);
  const auto& cards = app::MasterData::Instance().mstIdolCardList;
  const auto card = bonus && cards ? cards->FindByCardId(bonus->cardId) : nullptr;
  if (!card) return;
  auto* widget = app::Utility::Instantiate<ui::Common_Card>(cardTemplate, goCardNode.Get());
  if (widget == nullptr) return;
  common_card = widget;
  widget->SetCardData(
      card, nullptr,
      [self = engine::WeakRef<BirthdayBonusItem>(this)] {
        BirthdayBonusItem* item = self.Get();
        if (item && item->onLoad) item->onLoad();
      },
      nullptr);
}

void BirthdayBonusItem::SetTextuer(const std::string& texture, const engine::WebImage& picture) {
  engine::RawImage* image = imgBanner.Get();
  if (image == nullptr) return;
  image->SetPicture(texture, picture);
  image->SetColor(engine::Color::White());
}

}  // namespace dobon::home
