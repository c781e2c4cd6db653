#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/records/owned_records.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/raw_image.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "engine/web_request.h"
#include "ui/abstract_popup.h"
#include "ui/common_card.h"

namespace dobon::home {

// One day of a login-bonus sheet: the reward, the received stamp, today's highlight and the
// cell's animation, whose "login" state is 1 for today and 2 for an earlier received day.
class LoginBonusItem : public engine::Component {
 public:
  // Scene data.
  engine::WeakRef<engine::Image> icon_item;
  engine::WeakRef<engine::GameObject> icon_get;
  engine::WeakRef<engine::Text> text_desc;
  engine::WeakRef<engine::Animator> animator;
  engine::WeakRef<engine::GameObject> img_eff;
  engine::WeakRef<engine::GameObject> particle;
  // Only the come-back cell shows a card reward as a card: its template and where it goes.
  std::string cardTemplate;
  engine::WeakRef<engine::GameObject> cardNode;

  bool today = false;
  bool isSetState = false;
  app::LoginBonusDay bonus;

  void SetData(const app::LoginBonusDay& day);

 protected:
  void Update() override;
};
// The cells of the four sheets behave alike.
using ComeBackLoginBonusItem = LoginBonusItem;
using SpecialLoginBonusItem = LoginBonusItem;
using SubscriptionLoginBonusItem = LoginBonusItem;

// The base of the sheets: the close callback, the member voice, the close button.
class LoginBonusSheet : public ui::AbstractPopup {
 public:
  ui::OnOkDelegate onOK;
  void OnClose();
  bool closed() const { return closed_; }

 protected:
  static void PlayVoice(std::int32_t voiceId);
  // Before closing (the special sheet gives its voice bundle back).
  virtual void BeforeClose() {}

 private:
  bool closed_ = false;
};

// The daily bonus and the subscriber bonus: a fixed row of day cells.
class LoginBonus : public LoginBonusSheet {
 public:
  static constexpr std::int32_t voiceId = 6;
  std::vector<engine::WeakRef<LoginBonusItem>> items;

  void Show(ui::OnOkDelegate callback);
  // Cell i shows day i while the list has one; the other cells hide. A missing list leaves
  // the cells as they are.
  template <class List>
  void Fill(const std::shared_ptr<List>& list) {
    if (!list) return;
    for (std::size_t i = 0; i < items.size(); ++i) {
      LoginBonusItem* cell = items[i].Get();
      if (cell == nullptr) continue;
      const auto day = list->At(static_cast<std::ptrdiff_t>(i));
      cell->Owner().SetActive(day != nullptr);
      if (day) cell->SetData(*day);
    }
  }

 protected:
  void Awake() override;
};

class SubscriptionLoginBonus : public LoginBonus {
 public:
  void Show(ui::OnOkDelegate callback);

 protected:
  void Awake() override {}
};

// One layout of a series sheet: its day cells and the objects shown with it.
struct BonusLayout {
  std::vector<engine::WeakRef<LoginBonusItem>> items;
  std::vector<engine::WeakRef<engine::GameObject>> layouts;
};

// The come-back bonus and the special bonuses: a layout chosen by the number of days.
class ComeBackLoginBonus : public LoginBonusSheet {
 public:
  static constexpr std::int32_t voiceId = 7;
  engine::WeakRef<engine::GameObject> goPanelMid;
  std::array<BonusLayout, 4> bonus;  // bonus1 .. bonus4
  engine::WeakRef<engine::GameObject> goLayoutUnit;
  engine::WeakRef<engine::GameObject> goMessage;

  void Show(ui::OnOkDelegate callback);
  // The layout (0 to 3) of a series of n days.
  static int LayoutFor(std::size_t n);
  // Cells beyond a layout's own are not shown: a longer series shows its first days.
  void ShowDays(const std::vector<const app::LoginBonusDay*>& days);
};

// A birthday: the banner picture and the card of the member, who says the birthday line once
// the card's picture is there.
class BirthdayBonusItem : public engine::Component {
 public:
  using OnLoadDelegate = std::function<void()>;
  engine::WeakRef<engine::RawImage> imgBanner;
  engine::WeakRef<engine::GameObject> goCardNode;
  std::string cardTemplate;
  engine::WeakRef<ui::Common_Card> common_card;
  std::shared_ptr<app::userBirthdayLoginBonus> bonus;
  OnLoadDelegate onLoad;

  void SetData(std::shared_ptr<app::userBirthdayLoginBonus> birthday, OnLoadDelegate load);
  // The downloaded banner, held by the item.
  void SetTextuer(const std::string& texture, const engine::WebImage& picture);
};

class SpecialLoginBonus : public ComeBackLoginBonus {
 public:
  static constexpr std::int32_t specialLoginVoiceId = 8;
  static constexpr std::int32_t birthDayLoginVoiceId = 13;
  engine::WeakRef<engine::GameObject> goBirthDay;
  engine::WeakRef<BirthdayBonusItem> birthdayItem;
  std::string voiceBundleName;

  void ShowSpecialLoginBonus(std::shared_ptr<app::userSpecialLoginBonus> special,
                             ui::OnOkDelegate callback);
  void ShowBirthDayLoginBonus(std::shared_ptr<app::userBirthdayLoginBonus> birthday,
                              ui::OnOkDelegate callback);

 protected:
  void BeforeClose() override;

 private:
  engine::Routine LoadBanner(std::string url);
  void OnCardLoaded();
  std::shared_ptr<engine::WebRequest> request_;
};

}  // namespace dobon::home
