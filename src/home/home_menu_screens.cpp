/*
 * Builds the menu popups of the home page in code, from the settings, login bonuses and missions
 * to the account screens, along with the rows, cards and banner cells some of them are made of. A
 * typical builder takes a root object, adds the screen's component, creates the children, stores
 * them in the component's fields and ties button taps to its methods. Parts that depend on state
 * mostly start hidden and wait to be switched on. RegisterHomeMenuScreens joins it all: it files
 * the builders under template names, then fills the shared opener table with the component type,
 * and where needed the method, that an opened popup starts with.
 */
#include "home/home_menu_screens.h"

#include <string>

#include "engine/animator_controller.h"
#include "engine/dropdown.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "engine/linear_layout_group.h"
#include "engine/raw_image.h"
#include "engine/slider.h"
#include "engine/template_registry.h"
#include "engine/toggle.h"
#include "home/account_registration.h"
#include "home/account_transfer.h"
#include "home/ad_area.h"
#include "home/dialog_review.h"
#include "home/login_bonus.h"
#include "home/menu_menu.h"
#include "home/message.h"
#include "home/mission.h"
#include "home/present_box.h"
#include "social/friend_menu.h"
#include "ui/common_card.h"
#include "ui/menu_popup.h"
#include "ui/popup_openers.h"
#include "ui/template_parts.h"

namespace dobon::home {
namespace {

using engine::GameObject;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// The usual popup button. Two of them at x -130 and 130 are 260 apart, which leaves 60 units
// between them, so a wider button needs those positions changed as well.
constexpr Vec2 kButton{200.0f, 80.0f};
// Named by the day cells, the birthday item and the mission rows, and registered under the same
// constant below, so that the lookup and the registration can't drift apart.
constexpr const char* kBonusCard = "LoginBonusCard";
// Day cells per sheet and per layout: a week, and the come-back layouts by their length.
constexpr int kDailyCells = 7;
// Entry l gives the cell count of the layout "bonus" + (l + 1), so "bonus3" has five cells. The
// loop in BuildSeriesSheet runs to a fixed 4 and has to change with this table, as does the room
// in the sheet's bonus array.
constexpr int kLayoutCells[4] = {2, 3, 5, 7};

// Lays nine buttons in one column. They are 70 high and 90 apart, which leaves gaps of 20, and
// they run from y 400 down to 400 - 8 * 90 = -320.
bool BuildMenuMenu(GameObject& root) {
  ScreenRoot(root);
  auto* menu = root.AddComponent<MenuMenu>();
  float y = 400.0f;
  // Places the next button and moves y down, so the order of the calls below is the order on the
  // screen. The outer lambda may hold y and menu by reference because it is used only inside this
  // function; the tap callback lives longer and therefore copies the handler.
  auto button = [&](const char* name, void (MenuMenu::*handler)()) {
    engine::Button* b = TapButton(root, name, {400.0f, 70.0f}, {0.0f, y}, menu,
                                  [handler](MenuMenu& m) { (m.*handler)(); });
    y -= 90.0f;
    return b;
  };
  button("btnOption", &MenuMenu::OnOptin);
  // The component keeps the button's object, not the button itself, so the whole entry can be
  // shown or hidden.
  menu->registrationMember =
      &button("btnAccountRegistration", &MenuMenu::OnAccountRegistration)->Owner();
  button("btnAccountTransfer", &MenuMenu::OnAccountTransfer);
  button("btnHelp", &MenuMenu::OnHelpedia);
  button("btnSupport", &MenuMenu::OnSupport);
  button("btnTwitter", &MenuMenu::OnTwitter);
  button("btnRiyoukiyaku", &MenuMenu::OnRiyoukiyaku);
  button("btnTitle", &MenuMenu::OnTitle);
  button("btnClose", &MenuMenu::OnClose);
  return true;
}

// Makes one volume slider from 0 to 1. The three sliders share OnChangeVolume, which is told
// neither the value nor which slider moved. The range is set before the listener is added, so a
// change caused by setting it can't reach the popup while its slider field is still unset.
engine::Slider* AddSlider(GameObject& root, const char* name, float y, MenuOption* popup) {
  GameObject& object = Child(root, name, {400.0f, 40.0f}, {0.0f, y});
  object.AddComponent<engine::Image>();
  auto* slider = object.AddComponent<engine::Slider>();
  slider->SetRange(0.0f, 1.0f);
  slider->onValueChanged.AddListener(popup, [popup](float) { popup->OnChangeVolume(); });
  return slider;
}

// The off toggle reports false and the on toggle true, whatever their own state.
MenuOption::TogglePair AddSwitch(GameObject& root, const char* name, float y, MenuOption* popup,
                                 void (MenuOption::*handler)(bool)) {
  // Index 0 is the off toggle and index 1 the on toggle; users of the pair rely on that order. For
  // "toggleVibe" the loop makes "toggleVibeOff" at x -100 and then "toggleVibeOn" at x 100.
  MenuOption::TogglePair pair;
  for (int on = 0; on < 2; ++on) {
    GameObject& object = Child(root, std::string(name) + (on ? "On" : "Off"), {180.0f, 60.0f},
                               {on ? 100.0f : -100.0f, y});
    object.AddComponent<engine::Image>();
    auto* toggle = object.AddComponent<engine::Toggle>();
    // The callback copies on and handler, since the loop variable and the parameter are gone by
    // the time the player touches the toggle.
    toggle->onValueChanged.AddListener(popup,
                                       [popup, handler, on](bool) { (popup->*handler)(on == 1); });
    pair[static_cast<std::size_t>(on)] = toggle;
  }
  return pair;
}

bool BuildMenuOption(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<MenuOption>();
  popup->slider_bgm_volume = AddSlider(root, "sliderBgm", 300.0f, popup);
  popup->slider_se_volume = AddSlider(root, "sliderSe", 200.0f, popup);
  popup->slider_voice_volume = AddSlider(root, "sliderVoice", 100.0f, popup);
  popup->toggle_vibe = AddSwitch(root, "toggleVibe", 0.0f, popup, &MenuOption::OnToggleVibe);
  popup->toggle_guide = AddSwitch(root, "toggleGuide", -100.0f, popup, &MenuOption::OnToggleGuide);
  popup->toggle_autoPass =
      AddSwitch(root, "toggleAutoPass", -200.0f, popup, &MenuOption::OnToggleAutoPass);
  TapButton(root, "btnClose", kButton, {0.0f, -460.0f}, popup, [](MenuOption& p) { p.OnClose(); });
  return true;
}

// A day cell under `parent`, hidden until filled.
LoginBonusItem* AddDayCell(GameObject& parent, int index, Vec2 at, bool cardReward) {
  // Names count from one, so index 0 becomes "Day1". The cell is built with all its parts, and
  // those that mark a received or current bonus are switched off one by one, so that activating
  // the cell doesn't bring them up with it.
  GameObject& cell = Child(parent, "Day" + std::to_string(index + 1), {120.0f, 160.0f}, at);
  auto* item = cell.AddComponent<LoginBonusItem>();
  GameObject& icon = Child(cell, "icon_item", {100.0f, 100.0f});
  auto* image = icon.AddComponent<engine::Image>();
  // The pictures in a cell are only for show, so they are kept from catching touches meant for
  // what lies around or beneath them.
  image->SetRaycastTarget(false);
  item->icon_item = image;
  GameObject& got = Child(cell, "icon_get", {100.0f, 100.0f});
  got.AddComponent<engine::Image>()->SetRaycastTarget(false);
  got.SetActive(false);
  item->icon_get = &got;
  item->text_desc = AddText(cell, "text_desc", {120.0f, 40.0f}, {0.0f, -60.0f});
  GameObject& effect = Child(cell, "img_eff", {120.0f, 160.0f});
  effect.SetActive(false);
  item->img_eff = &effect;
  GameObject& particle = Child(cell, "particle", {120.0f, 160.0f});
  particle.SetActive(false);
  item->particle = &particle;
  // Each cell gets a controller of its own. The animator is disabled once the controller is set,
  // so the idle state doesn't run until the animator is enabled.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState({"idle", 0.5}).AddInt("login");
  auto* animator = cell.AddComponent<engine::Animator>();
  animator->SetController(controller);
  animator->SetEnabled(false);
  item->animator = animator;
  // Only cells that may give a card get a template name and a node to hang it on. In the other
  // cells both fields keep their defaults, so code that creates a card must first know which kind
  // of cell it has.
  if (cardReward) {
    item->cardTemplate = kBonusCard;
    item->cardNode = &Child(cell, "cardNode", {100.0f, 140.0f});
  }
  // Hidden is the starting state for all sheets; BuildDailySheet turns its cells back on, while
  // the series sheets leave them off.
  cell.SetActive(false);
  return item;
}

// Works for any sheet type with an OnClose method, which lets the daily and the series sheets
// share one button place.
template <class Sheet>
void AddClose(GameObject& root, Sheet* sheet) {
  TapButton(root, "btnClose", kButton, {0.0f, -460.0f}, sheet, [](Sheet& s) { s.OnClose(); });
}

// Builds a sheet with a fixed week of cells. The component type is the only difference between the
// normal and the subscription bonus, so a change here affects both.
template <class Sheet>
bool BuildDailySheet(GameObject& root) {
  ScreenRoot(root);
  auto* sheet = root.AddComponent<Sheet>();
  for (int i = 0; i < kDailyCells; ++i) {
    // The cells spread evenly around the middle: x is -270 for i = 0, 0 for i = 3 and 270 for i =
    // 6.
    LoginBonusItem* cell = AddDayCell(root, i, {-270.0f + 90.0f * i, 0.0f}, false);
    cell->Owner().SetActive(true);  // the template shows its whole week
    sheet->items.emplace_back(cell);
  }
  AddClose(root, sheet);
  return true;
}

// Builds a sheet that can show a series of several lengths, with one ready layout per length. It
// returns the component rather than a bool so that BuildSpecialSheet can go on adding parts to it.
template <class Sheet>
Sheet* BuildSeriesSheet(GameObject& root, bool cardReward) {
  ScreenRoot(root);
  auto* sheet = root.AddComponent<Sheet>();
  GameObject& mid = Child(root, "goPanelMid", {560.0f, 300.0f});
  mid.SetActive(false);
  sheet->goPanelMid = &mid;
  // The unit, the layouts in it and the cells in those all start hidden. A cell is seen only when
  // its own object, its layout and this unit have all been switched on.
  GameObject& unit = Child(root, "goLayoutUnit", {560.0f, 600.0f});
  unit.SetActive(false);
  sheet->goLayoutUnit = &unit;
  sheet->goMessage = &AddText(root, "goMessage", {560.0f, 60.0f}, {0.0f, 360.0f})->Owner();
  sheet->goMessage.Get()->SetActive(false);
  for (int l = 0; l < 4; ++l) {
    GameObject& layout = Child(unit, "bonus" + std::to_string(l + 1), {560.0f, 600.0f});
    layout.SetActive(false);
    BonusLayout& entry = sheet->bonus[static_cast<std::size_t>(l)];
    entry.layouts.emplace_back(&layout);
    for (int i = 0; i < kLayoutCells[l]; ++i) {
      // Cells start at the left edge whatever the length: a layout of two uses x -270 and -180,
      // while the one of seven reaches 270. The cells are stored in day order, so position i in
      // items is day i + 1.
      entry.items.emplace_back(AddDayCell(layout, i, {-270.0f + 90.0f * i, 0.0f}, cardReward));
    }
  }
  AddClose(root, sheet);
  return sheet;
}

// One component serves two popups: the series panels from BuildSeriesSheet and the birthday panel
// added here. Two openers below lead to it through different methods. The day cells are built
// without a card node; only the birthday item has one.
bool BuildSpecialSheet(GameObject& root) {
  SpecialLoginBonus* sheet = BuildSeriesSheet<SpecialLoginBonus>(root, false);
  GameObject& birthday = Child(root, "goBirthDay", {560.0f, 700.0f});
  birthday.SetActive(false);
  sheet->goBirthDay = &birthday;
  auto* item = birthday.AddComponent<BirthdayBonusItem>();
  GameObject& banner = Child(birthday, "imgBanner", {560.0f, 200.0f}, {0.0f, 200.0f});
  auto* image = banner.AddComponent<engine::RawImage>();
  // With a clear colour the banner draws nothing, so no blank rectangle shows before it has a
  // picture. Whoever sets the picture must also set a visible colour.
  image->SetColor(engine::Color::Clear());
  image->SetRaycastTarget(false);
  item->imgBanner = image;
  item->goCardNode = &Child(birthday, "goCardNode", {200.0f, 280.0f}, {0.0f, -100.0f});
  item->cardTemplate = kBonusCard;
  sheet->birthdayItem = item;
  return true;
}

// A card piece rather than a screen, so the root gets a fixed size instead of ScreenRoot. Its 100
// by 140 equals the cardNode of a day cell; the birthday node is twice that, and the one in a
// mission row is 80 by 110.
bool BuildBonusCard(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({100.0f, 140.0f});
  auto* card = root.AddComponent<ui::Common_Card>();
  card->cardSize = ui::Common_Card_Base::CARDSIZE::card_small;
  GameObject& picture = Child(root, "imgCard", {100.0f, 140.0f});
  auto* image = picture.AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  card->imgCard = image;
  return true;
}

// OK is on the right and Cancel on the left, the same sides as in the account forms.
bool BuildDialogReview(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogReview>();
  AddText(root, "text", {480.0f, 200.0f}, {0.0f, 100.0f});
  TapButton(root, "btnOK", kButton, {130.0f, -200.0f}, dialog, [](DialogReview& d) { d.OnOK(); });
  TapButton(root, "btnCancel", kButton, {-130.0f, -200.0f}, dialog,
            [](DialogReview& d) { d.OnCancel(); });
  return true;
}

// The mission popup carries these two names as strings and its pages and rows are built from them,
// so they have to be registered as well as the popup itself.
constexpr const char* kMissionScroll = "MissionScroll";
constexpr const char* kMissionItem = "MissionItem";

// Builds only the frame of the popup: tabs, paging, the receive button and an empty parent for the
// list. The page and its rows are templates of their own, created later under scrollParent.
bool BuildMission(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<Mission>();
  popup->scrollTemplate = kMissionScroll;
  popup->scrollParent = &Child(root, "scrollParent", {600.0f, 760.0f});
  popup->itemTemplate = kMissionItem;
  popup->presentBoxAlertTemplate = kPresentBoxAlertTemplate;
  // Tab 0 is the weekly page; any other index takes the name and place of the regular one, so this
  // loop suits two pages. The index is copied into the tap callback and is also the slot in
  // goExclamations.
  for (int tab = 0; tab < Mission::page_max; ++tab) {
    engine::Button* button = TapButton(root, tab == 0 ? "btnWeekly" : "btnRegular", kButton,
                                       {tab == 0 ? -130.0f : 130.0f, 460.0f}, popup,
                                       [tab](Mission& m) { m.OnChangePageType(tab); });
    GameObject& mark = Child(button->Owner(), "exclamation", {40.0f, 40.0f}, {90.0f, 30.0f});
    // The mark lies over the button's corner, covering x 70 to 110 where the button ends at 100.
    // Without this it would catch taps meant for the tab.
    mark.AddComponent<engine::Image>()->SetRaycastTarget(false);
    mark.SetActive(false);
    popup->goExclamations[static_cast<std::size_t>(tab)] = &mark;
  }
  // The three buttons share one line: btnForward on the left, btnReceive in the middle and btnNext
  // on the right. At 220 apart and 200 wide they leave gaps of 20.
  popup->btnForward = TapButton(root, "btnForward", kButton, {-220.0f, -400.0f}, popup,
                                [](Mission& m) { m.OnForward(); });
  popup->btnNext =
      TapButton(root, "btnNext", kButton, {220.0f, -400.0f}, popup, [](Mission& m) { m.OnNext(); });
  popup->btnReceive = TapButton(root, "btnReceive", kButton, {0.0f, -400.0f}, popup,
                                [](Mission& m) { m.OnAllReceive(); });
  popup->txtPageNow = AddText(root, "txtPageNow", {80.0f, 40.0f}, {-60.0f, -340.0f});
  popup->txtPageMax = AddText(root, "txtPageMax", {80.0f, 40.0f}, {60.0f, -340.0f});
  GameObject& nothing = Child(root, "goNothing", {400.0f, 80.0f});
  nothing.AddComponent<engine::Text>()->SetRaycastTarget(false);
  nothing.SetActive(false);
  popup->goNothing = &nothing;
  TapButton(root, "btnClose", kButton, {0.0f, -480.0f}, popup, [](Mission& m) { m.OnClose(); });
  return true;
}

// A page of rows: a view that scrolls them once they outgrow it.
bool BuildMissionScroll(GameObject& root) {
  // The page fills whatever parent it is given, while the view inside has the same 600 by 760 as
  // the popup's scrollParent; keep the two sizes equal.
  engine::RectTransform::Of(root)->SetStretched();
  GameObject& rows =
      ui::template_parts::VerticalScroll(root, "Scroll", {600.0f, 760.0f}, {}, "Content");
  // Rows go under the content object, which stacks them. With rows 120 high and gaps of 6, six
  // rows take 750 and fit the view of 760; a seventh makes 876 and the list scrolls.
  rows.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(6.0f);
  return true;
}

// Builds one mission row. Some parts are alternatives laid on the same spot, and the row component
// chooses between them through the fields set here.
bool BuildMissionItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({580.0f, 120.0f});
  auto* row = root.AddComponent<MissionItem>();
  GameObject& reward = Child(root, "imgReward", {80.0f, 80.0f}, {-240.0f, 0.0f});
  auto* image = reward.AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  row->imgReward = image;
  // The card node sits where the reward picture is, so a reward is shown either as a picture or as
  // a card.
  row->cardNode = &Child(root, "cardNode", {80.0f, 110.0f}, {-240.0f, 0.0f});
  row->cardTemplate = kBonusCard;
  row->txtTitle = AddText(root, "txtTitle", {300.0f, 40.0f}, {0.0f, 40.0f});
  row->txtCount = AddText(root, "txtCount", {80.0f, 40.0f}, {-240.0f, -50.0f});
  row->txtBody = AddText(root, "txtBody", {300.0f, 40.0f}, {0.0f, 0.0f});
  row->txtReceiveLimitMsg = AddText(root, "txtReceiveLimitMsg", {300.0f, 30.0f}, {0.0f, -50.0f});
  GameObject& achieved = Child(root, "goAchievement", {100.0f, 40.0f}, {200.0f, 40.0f});
  achieved.SetActive(false);
  row->goAchievement = &achieved;
  // The text and the bar hang under one object so that hiding goExp removes both. Unlike the
  // achievement mark it starts visible.
  GameObject& exp = Child(root, "goExp", {300.0f, 30.0f}, {0.0f, -40.0f});
  row->goExp = &exp;
  row->txtExp = AddText(exp, "txtExp", {300.0f, 30.0f}, {});
  auto* bar = Child(exp, "imgExp", {300.0f, 10.0f}, {0.0f, -15.0f}).AddComponent<engine::Image>();
  bar->SetRaycastTarget(false);
  row->imgExp = bar;
  row->btnReceive =
      &TapButton(root, "btnReceive", {120.0f, 60.0f}, {220.0f, -20.0f}, row, [](MissionItem& r) {
         r.OnReceive();
       })->Owner();
  // Has the size and place of btnReceive and starts hidden, so the two can be swapped without
  // moving anything. It is a plain picture without a tap handler.
  GameObject& received = Child(root, "btnReceived", {120.0f, 60.0f}, {220.0f, -20.0f});
  received.AddComponent<engine::Image>()->SetRaycastTarget(false);
  received.SetActive(false);
  row->btnReceived = &received;
  return true;
}

// The picture is on the root itself, so the cell and its banner have one size. It stays clear
// until it is given a colour, and it takes no touches of its own.
bool BuildAdItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({560.0f, 80.0f});
  auto* cell = root.AddComponent<AdItem>();
  auto* picture = root.AddComponent<engine::RawImage>();
  picture->SetColor(engine::Color::Clear());
  picture->SetRaycastTarget(false);
  cell->content = picture;
  return true;
}

bool BuildAdDot(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({16.0f, 16.0f});
  root.AddComponent<engine::Image>()->SetRaycastTarget(false);
  return true;
}

// Makes nothing but the close button; the popup is opened through ShowDailyMission, although the
// type speaks of a weekly mission.
bool BuildDialogWeeklyMission(GameObject& root) {
  ScreenRoot(root);
  auto* dialog = root.AddComponent<DialogWeeklyMission>();
  TapButton(root, "btnClose", kButton, {0.0f, -300.0f}, dialog,
            [](DialogWeeklyMission& d) { d.OnClose(); });
  return true;
}

// ---- account screens

GameObject& Group(GameObject& root, const char* name, Vec2 at = {}) {
  // A holder for one state of an account screen. It starts hidden, so a screen that forgets to
  // activate a group shows nothing of it, buttons inside included.
  GameObject& group = Child(root, name, {560.0f, 200.0f}, at);
  group.SetActive(false);
  return group;
}

// The input field needs a text object to draw what is typed. That text is 460 by 70 in a field of
// 480 by 80, which leaves a margin of 10 at the sides and 5 above and below.
engine::InputField* AddField(GameObject& root, const char* name, Vec2 at) {
  GameObject& object = Child(root, name, {480.0f, 80.0f}, at);
  object.AddComponent<engine::Image>();
  auto* field = object.AddComponent<engine::InputField>();
  field->SetTextComponent(AddText(object, "Text", {460.0f, 70.0f}, {}));
  return field;
}

// A copy button for the player's id or the transfer password, with its copied mark.
void CopyButton(GameObject& parent, const char* name, Vec2 at,
                void (social::CopyClipboard::*copy)()) {
  // The clipboard component sits on a wrapper object and the button beneath it, so the mark can be
  // a sibling of the button. The method pointer decides what is copied, which lets one helper
  // serve both the id and the password.
  GameObject& object = Child(parent, name, {120.0f, 48.0f}, at);
  auto* clipboard = object.AddComponent<social::CopyClipboard>();
  TapButton(object, "btnCopy", {120.0f, 48.0f}, {}, clipboard,
            [copy](social::CopyClipboard& c) { (c.*copy)(); });
  GameObject& mark = Child(object, "Copied", {160.0f, 40.0f}, {0.0f, 40.0f});
  AddText(mark, "Text", {160.0f, 40.0f}, {})->SetText("コピーしました");
  mark.SetActive(false);
  clipboard->goAnimation = &mark;
}

// Shows the state of the player's registration and the ways to register. goActive, goWait and
// goParent share one place and all start hidden: they stand for different states of the mail
// registration, of which one should be shown at a time.
bool BuildRegistrationEntrance(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountRegistrationEntrance>();
  popup->txtUserId = AddText(root, "txtUserId", {400.0f, 50.0f}, {0.0f, 420.0f});
  CopyButton(root, "CopyUserId", {260.0f, 420.0f}, &social::CopyClipboard::OnCopyUserId);
  popup->txtPlayerName = AddText(root, "txtPlayerName", {400.0f, 50.0f}, {0.0f, 360.0f});
  GameObject& active = Group(root, "goActive", {0.0f, 200.0f});
  TapButton(active, "btnMail", kButton, {}, popup,
            [](AccountRegistrationEntrance& p) { p.OnMailRegistration(); });
  popup->goActive = &active;
  popup->goWait = &Group(root, "goWait", {0.0f, 200.0f});
  GameObject& registered = Group(root, "goParent", {0.0f, 200.0f});
  popup->txtMail = AddText(registered, "txtMail", {480.0f, 50.0f}, {0.0f, 40.0f});
  popup->txtPass = AddText(registered, "txtPass", {480.0f, 50.0f}, {0.0f, -40.0f});
  // Placed in the registered group at the height of txtPass, so the copy button appears and
  // vanishes together with the password.
  CopyButton(registered, "CopyPassword", {260.0f, -40.0f}, &social::CopyClipboard::OnCopyPassword);
  popup->goParent = &registered;
  TapButton(root, "btnLine", kButton, {-130.0f, -40.0f}, popup,
            [](AccountRegistrationEntrance& p) { p.OnLineRegistration(); });
  TapButton(root, "btnUnLine", kButton, {130.0f, -40.0f}, popup,
            [](AccountRegistrationEntrance& p) { p.OnUnLineRegistration(); });
  // Lies at the same place as btnLine and is created after it, hidden until the popup needs it.
  popup->lineWait = &Group(root, "lineWait", {-130.0f, -40.0f});
  // This holder starts visible and contains both the button and the hidden goAppleSet, so hiding
  // it alone takes the whole Apple entry off the screen.
  GameObject& apple = Child(root, "goAppleParent", {560.0f, 100.0f}, {0.0f, -200.0f});
  TapButton(apple, "btnApple", kButton, {}, popup,
            [](AccountRegistrationEntrance& p) { p.OnSignInWithApple(); });
  popup->goAppleSet = &Group(apple, "goAppleSet");
  popup->goAppleParent = &apple;
  TapButton(root, "btnClose", kButton, {0.0f, -460.0f}, popup,
            [](AccountRegistrationEntrance& p) { p.OnClose(); });
  return true;
}

bool BuildRegistrationAttention(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountRegistrationAttention>();
  TapButton(root, "btnOK", kButton, {0.0f, -300.0f}, popup,
            [](AccountRegistrationAttention& p) { p.OnOK(); });
  return true;
}

// The first step of a mail registration: address, secret question and answer. The dropdown gets no
// entries here; the popup has to fill it.
bool BuildRegistrationForm(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountRegistration>();
  popup->inputMail = AddField(root, "inputMail", {0.0f, 300.0f});
  GameObject& questions = Child(root, "dropdownQuestion", {480.0f, 80.0f}, {0.0f, 150.0f});
  questions.AddComponent<engine::Image>();
  auto* dropdown = questions.AddComponent<engine::Dropdown>();
  // The popup is told the index of the chosen question, not its text, so the order of the entries
  // matters.
  dropdown->onValueChanged.AddListener(popup,
                                       [popup](int index) { popup->OnQuestionSelect(index); });
  popup->dropdownQuestion = dropdown;
  popup->inputAnswer = AddField(root, "inputAnswer", {0.0f, 0.0f});
  popup->btnOK = TapButton(root, "btnOK", kButton, {130.0f, -300.0f}, popup,
                           [](AccountRegistration& p) { p.OnOK(); });
  TapButton(root, "btnCancel", kButton, {-130.0f, -300.0f}, popup,
            [](AccountRegistration& p) { p.OnCancel(); });
  return true;
}

// Repeats the three inputs of the form as plain texts, in the same order from top to bottom,
// before the player commits to them.
bool BuildRegistrationConfirm(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountRegistrationConfirm>();
  popup->txtMail = AddText(root, "txtMail", {480.0f, 50.0f}, {0.0f, 200.0f});
  popup->txtQuestion = AddText(root, "txtQuestion", {480.0f, 50.0f}, {0.0f, 100.0f});
  popup->txtAnswer = AddText(root, "txtAnswer", {480.0f, 50.0f}, {0.0f, 0.0f});
  TapButton(root, "btnOK", kButton, {130.0f, -300.0f}, popup,
            [](AccountRegistrationConfirm& p) { p.OnOK(); });
  TapButton(root, "btnCancel", kButton, {-130.0f, -300.0f}, popup,
            [](AccountRegistrationConfirm& p) { p.OnCancel(); });
  return true;
}

// One end screen for several outcomes. The heading group is at y 300; the other four overlap in
// the centre, so showing two of them together would draw one over the other.
bool BuildRegistrationComp(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountRegistrationComp>();
  popup->registration = &Group(root, "registration", {0.0f, 300.0f});
  popup->registrationApple = &Group(root, "registrationApple");
  popup->registrationLine = &Group(root, "registrationLine");
  popup->unRegistrationLine = &Group(root, "unRegistrationLine");
  popup->registrationMail = &Group(root, "registrationMail");
  // The field was set a few lines above and its object belongs to the root, so the weak reference
  // can be followed here without a check. As a child of that group the button appears only with
  // it.
  TapButton(*popup->unRegistrationLine.Get(), "btnUnRegistLine", kButton, {0.0f, -60.0f}, popup,
            [](AccountRegistrationComp& p) { p.OnUnRegistLine(); });
  TapButton(root, "btnOK", kButton, {0.0f, -300.0f}, popup,
            [](AccountRegistrationComp& p) { p.OnOK(); });
  return true;
}

// All three ways of transfer start hidden, each with its button inside, so until the popup
// activates some of them only the close button can be used. The groups are 200 high and 200 apart,
// so they stack without overlapping.
bool BuildTransferEntrance(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountTransferEntrance>();
  GameObject& mail = Group(root, "goMail", {0.0f, 200.0f});
  TapButton(mail, "btnMail", kButton, {}, popup,
            [](AccountTransferEntrance& p) { p.OnTransferMail(); });
  popup->goMail = &mail;
  GameObject& line = Group(root, "goLine", {0.0f, 0.0f});
  TapButton(line, "btnLine", kButton, {}, popup,
            [](AccountTransferEntrance& p) { p.OnTransferLine(); });
  popup->goLine = &line;
  GameObject& apple = Group(root, "goApple", {0.0f, -200.0f});
  TapButton(apple, "btnApple", kButton, {}, popup,
            [](AccountTransferEntrance& p) { p.OnTransferApple(); });
  popup->goApple = &apple;
  TapButton(root, "btnClose", kButton, {0.0f, -460.0f}, popup,
            [](AccountTransferEntrance& p) { p.OnClose(); });
  return true;
}

// btnOK is kept in a field, unlike the other two buttons, so the popup can reach it after the
// build, for example to switch it with the input.
bool BuildTransferForm(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountTransfer>();
  popup->inputMail = AddField(root, "inputMail", {0.0f, 200.0f});
  popup->inputPassword = AddField(root, "inputPassword", {0.0f, 50.0f});
  popup->btnOK = TapButton(root, "btnOK", kButton, {130.0f, -300.0f}, popup,
                           [](AccountTransfer& p) { p.OnOK(); });
  TapButton(root, "btnCancel", kButton, {-130.0f, -300.0f}, popup,
            [](AccountTransfer& p) { p.OnCancel(); });
  TapButton(root, "btnSupport", kButton, {0.0f, -420.0f}, popup,
            [](AccountTransfer& p) { p.OnSupport(); });
  return true;
}

bool BuildTransferConf(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountTransferConf>();
  popup->txtMail = AddText(root, "txtMail", {480.0f, 50.0f}, {0.0f, 150.0f});
  popup->txtPassword = AddText(root, "txtPassword", {480.0f, 50.0f}, {0.0f, 50.0f});
  TapButton(root, "btnOK", kButton, {130.0f, -300.0f}, popup,
            [](AccountTransferConf& p) { p.OnOK(); });
  TapButton(root, "btnCancel", kButton, {-130.0f, -300.0f}, popup,
            [](AccountTransferConf& p) { p.OnCancel(); });
  return true;
}

// The four groups lie on top of each other in the centre and start hidden; the popup picks what
// fits the kind of transfer that has ended.
bool BuildTransferComp(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<AccountTransferComp>();
  popup->goMail = &Group(root, "goMail");
  popup->goLine = &Group(root, "goLine");
  popup->goApple = &Group(root, "goApple");
  popup->goMember = &Group(root, "goMember");
  TapButton(root, "btnOK", kButton, {0.0f, -300.0f}, popup,
            [](AccountTransferComp& p) { p.OnOK(); });
  return true;
}

}  // namespace

// Has to run before the first of these popups is opened, since both the builders and the openers
// are set here. A new screen needs its builder under a template name and, if code outside is to
// open it, an entry in the opener table too.
void RegisterHomeMenuScreens() {
  using engine::TemplateRegistry;
  // A default-made set of names supplies the keys, so they follow the defaults of MenuPopup
  // without being spelled out a second time.
  const ui::MenuPopup::Templates names;
  TemplateRegistry::Register(names.MenuMenu, BuildMenuMenu);
  TemplateRegistry::Register(names.MenuOption, BuildMenuOption);
  TemplateRegistry::Register(names.LoginBonus, BuildDailySheet<LoginBonus>);
  TemplateRegistry::Register(names.SubscriptionLoginBonus, BuildDailySheet<SubscriptionLoginBonus>);
  // The lambda turns the returned sheet pointer into the bool a builder has to give and fixes the
  // card flag. This is the only sheet whose day cells can hold a card.
  TemplateRegistry::Register(names.ComeBackLoginBonus, [](GameObject& root) {
    return BuildSeriesSheet<ComeBackLoginBonus>(root, true) != nullptr;
  });
  TemplateRegistry::Register(names.SpecialLoginBonus, BuildSpecialSheet);
  TemplateRegistry::Register(kBonusCard, BuildBonusCard);
  TemplateRegistry::Register(names.DialogReview, BuildDialogReview);
  TemplateRegistry::Register(names.Mission, BuildMission);
  TemplateRegistry::Register(kMissionScroll, BuildMissionScroll);
  TemplateRegistry::Register(kMissionItem, BuildMissionItem);
  TemplateRegistry::Register(names.DialogWeeklyMission, BuildDialogWeeklyMission);
  TemplateRegistry::Register(kAdItemTemplate, BuildAdItem);
  TemplateRegistry::Register(kAdDotTemplate, BuildAdDot);
  TemplateRegistry::Register(names.AccountRegistrationEntrance, BuildRegistrationEntrance);
  // This name, like those of the two confirmation steps below, is written out and gets no opener;
  // the text must stay equal to the one used where the screen is created.
  TemplateRegistry::Register("AccountRegistrationAttention", BuildRegistrationAttention);
  TemplateRegistry::Register(names.AccountRegistration, BuildRegistrationForm);
  TemplateRegistry::Register("AccountRegistrationConfirm", BuildRegistrationConfirm);
  TemplateRegistry::Register(names.AccountRegistrationComp, BuildRegistrationComp);
  TemplateRegistry::Register(names.AccountTransferEntrance, BuildTransferEntrance);
  TemplateRegistry::Register(names.AccountTransfer, BuildTransferForm);
  TemplateRegistry::Register("AccountTransferConf", BuildTransferConf);
  TemplateRegistry::Register(names.AccountTransferComp, BuildTransferComp);
  RegisterMessageScreens();

  // The table lets other code open a popup without knowing its component type. The template
  // arguments of an opener are the values its caller passes, and the method given to Of receives
  // them; popups without such a method are just created.
  ui::PopupOpeners& openers = ui::PopupOpeners::Get();
  using ui::OnOkDelegate;
  openers.MenuMenu = ui::PopupOpener<>::Of<MenuMenu>();
  openers.MenuOption = ui::PopupOpener<>::Of<MenuOption>();
  openers.LoginBonus = ui::PopupOpener<OnOkDelegate>::Of<LoginBonus>(&LoginBonus::Show);
  openers.SubscriptionLoginBonus =
      ui::PopupOpener<OnOkDelegate>::Of<SubscriptionLoginBonus>(&SubscriptionLoginBonus::Show);
  openers.ComeBackLoginBonus =
      ui::PopupOpener<OnOkDelegate>::Of<ComeBackLoginBonus>(&ComeBackLoginBonus::Show);
  openers.SpecialLoginBonus =
      ui::PopupOpener<std::shared_ptr<app::userSpecialLoginBonus>, OnOkDelegate>::Of<
          SpecialLoginBonus>(&SpecialLoginBonus::ShowSpecialLoginBonus);
  // The same component as the entry above, but with a different record type and start method,
  // which is what selects the birthday panel over the series.
  openers.BirthDayLoginBonus =
      ui::PopupOpener<std::shared_ptr<app::userBirthdayLoginBonus>, OnOkDelegate>::Of<
          SpecialLoginBonus>(&SpecialLoginBonus::ShowBirthDayLoginBonus);
  openers.DialogReview =
      ui::PopupOpener<ui::OnOkCancelDelegate>::Of<DialogReview>(&DialogReview::Show);
  // A plain function, not a popup: no template is registered for it.
  openers.RequestReview = RequestReview;
  openers.Mission = ui::PopupOpener<>::Of<Mission>();
  using OnBool = ui::PopupOpeners::OnBoolDelegate;
  openers.AccountRegistrationEntrance = ui::PopupOpener<>::Of<AccountRegistrationEntrance>(
      &AccountRegistrationEntrance::ShowEntrance);
  openers.AccountRegistration = ui::PopupOpener<>::Of<AccountRegistration>();
  openers.AccountRegistrationComp =
      ui::PopupOpener<std::int32_t, bool, ui::OnOkCancelDelegate>::Of<AccountRegistrationComp>(
          &AccountRegistrationComp::ShowComp);
  openers.AccountTransferEntrance = ui::PopupOpener<OnBool>::Of<AccountTransferEntrance>(
      &AccountTransferEntrance::ShowTransferEntrance);
  openers.AccountTransfer = ui::PopupOpener<OnBool>::Of<AccountTransfer>(&AccountTransfer::Show);
  openers.AccountTransferComp = ui::PopupOpener<std::int32_t>::Of<AccountTransferComp>(
      &AccountTransferComp::ShowTransferComp);
  openers.DialogWeeklyMission = ui::PopupOpener<OnOkDelegate>::Of<DialogWeeklyMission>(
      &DialogWeeklyMission::ShowDailyMission);
}

}  // namespace dobon::home
