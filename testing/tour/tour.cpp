/*
 * Plays the app against test servers from its first start to the card checker's scenes and has the
 * camera photograph and check the screens on the way. RunTour prepares the content, the servers
 * and the app, then runs the stages in a fixed order, because later ones rely on the player and
 * the page that earlier ones left. The stages share one Walk, which waits for the app, taps, opens
 * and closes popups, and collects findings, reached screens and missed screens in the TourResult.
 * A screen that cannot be reached is recorded as missed rather than ending the tour, so the
 * following stages still run.
 */
#include "testing/tour/tour.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <tuple>

#include "app/game_data.h"
#include "app/records/goods_records.h"
#include "app/records/owned_records.h"
#include "app/records/social_records.h"
#include "app/user_info.h"
#include "cards/card_evolution.h"
#include "cards/card_get.h"
#include "content/asset_bundle_manager.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/scene_manager.h"
#include "engine/screen.h"
#include "engine/template_registry.h"
#include "engine/toggle.h"
#include "match/game.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_player_test_support.h"
#include "match_scene/result1.h"
#include "match_scene/result2.h"
#include "match_scene/result_gp.h"
#include "net/api/client.h"
#include "online/socket_client_listner.h"
#include "render/window.h"
#include "shell/main.h"
#include "shell/title_scene.h"
#include "testing/app/popups.h"
#include "testing/app/test_app.h"
#include "testing/game_server/store.h"
#include "testing/match_server/test_match_server.h"
#include "testing/temp_data_folder.h"
#include "testing/test_game_server.h"
#include "testing/tour/rich_content.h"
#include "testing/tour/tour_goods.h"
#include "testing/tour/tour_rewards.h"
#include "tools/card_checker/card_checker.h"
#include "ui/abstract_popup.h"
#include "ui/indicator.h"
#include "ui/menu_popup.h"

namespace dobon::testing {
namespace {

using namespace std::chrono_literals;
using engine::GameObject;

// Turns a screen name into a file name by replacing every byte that is not a letter, digit, '-' or
// '_': "gacha scene ten-draw" becomes "gacha_scene_ten-draw". Names that differ only in replaced
// characters would share one picture file. The loop variable is unsigned because std::isalnum must
// not be given a negative value.
std::string FileName(std::string_view screen) {
  std::string name;
  for (unsigned char c : screen) name += std::isalnum(c) || c == '-' || c == '_' ? c : '_';
  return name;
}

// The first shown descendant of that name, depth first through shown objects only: a hidden
// tab or page may hold an object of the same name before it.
GameObject* FirstShown(const GameObject& root, std::string_view name) {
  for (GameObject* child : root.Children()) {
    // Skipping a hidden child skips its whole subtree.
    if (!child->ActiveInHierarchy()) continue;
    // A child is compared before its own descendants, and those before the next sibling. The root
    // itself is never compared, so a popup is not found by its own name from within.
    if (child->Name() == name) return child;
    if (GameObject* found = FirstShown(*child, name)) return found;
  }
  return nullptr;
}

// Without a manager nothing can be on its way, so a wait on this does not hang before one exists.
bool BundlesComing() {
  const content::AssetBundleManager* registry = content::AssetBundleManager::Instance();
  return registry && registry->HasWorkInFlight();
}

// What the stages share: the app they drive, the result they fill and the camera. It keeps
// references, so the app, the options and the result must outlive it. The camera takes the screen
// size at construction, so the screen must have its final size by then.
class Walk {
 public:
  Walk(TestApp& app, const TourOptions& options, TourResult& result)
      : app_(app),
        options_(options),
        result_(result),
        camera_(engine::Screen::Width(), engine::Screen::Height()) {}

  bool CameraReady() {
    if (!camera_.Ready()) result_.error = "no offscreen drawing: " + camera_.error();
    return camera_.Ready();
  }

  // Waits for the app to be idle (no busy indicator), lets animations end, photographs.
  // With a scope, only those objects are checked (a popup, not the page under it).
  void Shoot(const std::string& screen, std::vector<const GameObject*> scope = {}) {
    // Settling comes before the errors are read, so that what is reported while the screen loads
    // is counted for this screen and not for the next.
    Settle();
    // Only the errors past seenErrors_ are handed over, so each report is charged to one screen.
    // With 3 seen and 5 in the app's list, the last two go to this check and the mark moves to 5.
    const std::vector<std::string> errors(app_.errors().begin() + seenErrors_, app_.errors().end());
    seenErrors_ = app_.errors().size();
    if (scope.empty())
      if (const ui::AbstractPopup* top = TopPopup()) photographed_.insert(top->Owner().Name());
    // This loop needs the scope, so it has to run before the scope is moved into Check below. Null
    // entries are skipped here.
    for (const GameObject* object : scope)
      if (object && object->GetComponent<ui::AbstractPopup>()) photographed_.insert(object->Name());
    std::vector<Finding> found = camera_.Check(app_.engine(), screen, errors, std::move(scope));
    // Pixels gives what the last Check drew, so the picture has to be saved after it. An empty
    // outDir means that no pictures are written.
    if (!options_.outDir.empty())
      render::SavePng(camera_.Pixels(), options_.outDir / (FileName(screen) + ".png"));
    result_.reached.push_back(screen);
    if (options_.log)
      *options_.log << "screen " << screen << ": " << found.size() << " findings\n" << std::flush;
    result_.findings.insert(result_.findings.end(), found.begin(), found.end());
  }
  // Returns nothing, so that a stage can record the miss and leave in one statement: return
  // w.Miss(...).
  void Miss(const std::string& screen, const std::string& why) {
    result_.unreached.push_back(screen);
    if (options_.log) *options_.log << "not reached: " << screen << " (" << why << ")\n";
  }

  // The top popup alone, once settled.
  void ShootTop(const std::string& screen) {
    Settle();
    ui::AbstractPopup* top = TopPopup();
    if (!top) return Miss(screen, "no popup shown");
    Shoot(screen, {&top->Owner()});
  }

  // The pictures a screen asked for are on it once their bundles have come and opened.
  void Settle(double seconds = 1.5) {
    // A tap may need a few frames before the app becomes busy; without this first step the idle
    // test could pass at once. The wait gives up after 15 seconds and its answer is not used, so a
    // screen that stays busy is photographed as it is. The last step leaves time for animations.
    app_.StepSeconds(0.2);
    app_.RunUntil([] { return !Busy() && !BundlesComing(); }, 15.0);
    app_.StepSeconds(seconds);
  }

  // An object without a Button, such as an input field, is usable as soon as it is shown; one with
  // a Button must also be interactable. While the app is busy nothing is usable.
  bool Usable(const std::string& path) {
    if (Busy()) return false;
    GameObject* object = app_.Find(path);
    if (!object || !object->ActiveInHierarchy()) return false;
    const auto* button = object->GetComponent<engine::Button>();
    return !button || button->Interactable();
  }
  bool TapWhenUsable(const std::string& path, double seconds = 20.0) {
    return app_.RunUntil([&] { return Usable(path); }, seconds) && app_.Tap(path);
  }
  // A descendant of the canvas by name, shown.
  GameObject* Shown(std::string_view name) {
    GameObject* canvas = app_.Find("Canvas");
    return canvas ? FirstShown(*canvas, name) : nullptr;
  }
  // The same in the top popup first: the page under it may have an object of that name.
  GameObject* ShownInTop(std::string_view name) {
    // The top popup is asked for afresh on each call, since popups open and close between calls.
    // With no popup, or no such object in it, the search falls back to the whole canvas.
    ui::AbstractPopup* top = TopPopup();
    GameObject* object = top ? FirstShown(top->Owner(), name) : nullptr;
    return object ? object : Shown(name);
  }

  // A popup opened by `open` (a tap or the host's open operation), photographed and closed.
  void Popup(const std::string& screen, const std::function<bool()>& open) {
    ui::MenuPopup* host = ui::MenuPopup::Instance();
    if (!host) return Miss(screen, "no popup host");
    // The depth before opening is kept so that a popup that was already there is not taken for the
    // new one: with one on the stack, the wait ends only when there are two or more.
    const std::size_t before = host->Stack().size();
    const bool opened = open();
    app_.StepFrames(2);
    if (!opened ||
        !app_.RunUntil([&] { return TopPopup() && host->Stack().size() > before; }, 10.0)) {
      // A failed attempt still closes everything, because `open` may have got part of the way and
      // left a popup that would cover the next screen.
      Miss(screen, opened ? "no popup appeared" : "could not be opened");
      return CloseAll();
    }
    ShootTop(screen);
    CloseAll();
  }
  // Closes the whole stack, not just the top popup, and gives the closing half a second, so that
  // the next opening starts from the bare page.
  void CloseAll() {
    if (ui::MenuPopup* host = ui::MenuPopup::Instance()) host->CloseAll();
    app_.StepSeconds(0.5);
  }

  // Every registered template whose root is a popup and that no photograph showed. Each is
  // built under an inactive holder, so that nothing of it wakes, and dropped at once.
  void NamePopupKindsNotPhotographed() {
    GameObject* holder = app_.engine().CreateObject("PopupKinds");
    if (!holder) return;
    // Must come before the first Instantiate: a copy made under an active holder would wake.
    holder->SetActive(false);
    for (const std::string& name : engine::TemplateRegistry::Names()) {
      GameObject* copy = engine::TemplateRegistry::Instantiate(name, holder);
      if (!copy) continue;
      // The component is looked for before the copy is destroyed, since the copy must not be
      // touched afterwards.
      const bool popup = copy->GetComponent<ui::AbstractPopup>() != nullptr;
      app_.engine().DestroyImmediate(copy);
      // photographed_ holds the names of popup objects while `name` is a template's, so the
      // comparison relies on a shown popup bearing its template's name.
      if (popup && !photographed_.contains(name)) Miss(name, "a popup kind never photographed");
    }
    app_.engine().DestroyImmediate(holder);
  }

  TestApp& app_;
  const TourOptions& options_;
  TourResult& result_;
  ScreenCamera camera_;
  std::size_t seenErrors_ = 0;
  std::set<std::string> photographed_;  // the popup kinds (template names) photographed
};

// The path under which open popups are found; a popup's name and the path inside it are appended.
const char* const kPopups = "Canvas/MenuPopup/";

// In the draw scene: every prize opened at once, the obtained cards photographed and closed,
// until the menu's `page` is back.
void OpenTheDraw(Walk& w, const std::string& screen, shell::TitleScene::SCENE page) {
  TestApp& app = w.app_;
  if (!w.TapWhenUsable("Canvas/Gacha/btn_all")) return w.Miss(screen, "no open-all button");
  cards::CardGet* got = nullptr;
  app.RunUntil(
      [&] {
        GameObject* canvas = app.Find("Canvas");
        // `got` is set anew at each poll. If the time runs out, a card view that was found without
        // a visible close button is still photographed; only when there is none at all is the
        // screen recorded as missed.
        got = canvas ? canvas->GetComponentInChildren<cards::CardGet>() : nullptr;
        return got && got->btn_close.Get() && got->btn_close.Get()->Owner().ActiveInHierarchy();
      },
      30.0);
  if (got)
    w.Shoot(screen, {&got->Owner()});
  else
    w.Miss(screen, "the drawn cards were not shown");
  // The condition does the work here: at each poll it taps the close button if one can be tapped,
  // until the menu is back on `page`. The card view is looked up again each time rather than
  // reused from `got`, because closing it or changing the scene can destroy it.
  app.RunUntil(
      [&] {
        GameObject* canvas = app.Find("Canvas");
        if (auto* c = canvas ? canvas->GetComponentInChildren<cards::CardGet>() : nullptr) {
          engine::Button* close = c->btn_close.Get();
          if (close && close->Owner().ActiveInHierarchy() && !Busy()) app.Tap(close->Owner());
        }
        const shell::TitleScene* root = shell::TitleScene::Instance();
        return root && root->scene() == page;
      },
      30.0);
}

// The first start: title, terms, name, member, prologue, the first draw and its cards.
void FirstStart(Walk& w) {
  // Each step needs the one before it, so the first failure ends this stage. The miss is mostly
  // named after the screen that would have come next: when the OK of the name entry cannot be
  // tapped, "OshimenSelect" is recorded.
  TestApp& app = w.app_;
  app.StepSeconds(1.0);
  w.Shoot("splash");
  // The scene being loaded is not enough. The title is photographed and tapped only once the main
  // object allows a login and the title scene has finished its set-up.
  if (!app.RunUntilScene("menu", 15.0) || !app.RunUntil([] {
        const shell::Main* main = shell::Main::Instance();
        const shell::TitleScene* root = shell::TitleScene::Instance();
        return main && main->canLogin && root && root->isInited();
      }))
    return w.Miss("title", "the menu scene did not open");
  w.Shoot("title");
  if (!app.Tap("Canvas/TitleScene/Title/title_btn_group/TapArea"))
    return w.Miss("Riyoukiyaku consent", "the title's tap area");
  const std::string popups = kPopups;
  if (!app.RunUntil([&] { return w.Usable(popups + "Riyoukiyaku/btnConsent"); }, 20.0))
    return w.Miss("Riyoukiyaku consent", "no terms");
  w.ShootTop("Riyoukiyaku consent");
  app.Tap(popups + "Riyoukiyaku/btnConsent");
  if (!w.TapWhenUsable(popups + "PlayerNameInput/Input"))
    return w.Miss("PlayerNameInput", "no name entry");
  w.ShootTop("PlayerNameInput");
  app.finger().Type("ツアー");
  app.finger().Submit();
  w.ShootTop("PlayerNameInput typed");
  if (!w.TapWhenUsable(popups + "PlayerNameInput/OK")) return w.Miss("OshimenSelect", "name OK");
  // The path names the item without an index; a single usable member is enough to go on.
  const std::string member = popups + "OshimenSelect/Groups/OshimenItemGroup/Items/OshimenItem";
  if (!app.RunUntil([&] { return w.Usable(member); }, 30.0))
    return w.Miss("OshimenSelect", "no member choice");
  w.ShootTop("OshimenSelect");
  app.Tap(member);
  if (!w.TapWhenUsable(popups + "OshimenSelect/OK")) return w.Miss("Prologue", "member OK");
  app.StepSeconds(1.0);
  w.ShootTop("Prologue");
  // The prologue gets 60 seconds instead of the usual 20 for its start button to become usable.
  if (!w.TapWhenUsable(popups + "Prologue/Start", 60.0)) return w.Miss("gacha scene", "prologue");
  if (!app.RunUntilScene("gacha", 20.0)) return w.Miss("gacha scene", "no draw scene");
  w.Shoot("gacha scene");
  // This first draw returns to the home page, which Pages requires before it does anything.
  OpenTheDraw(w, "CardGet", shell::TitleScene::SCENE::HOME);
}

// A page of a popup that `open` opens, reached by `steps` in turn: a name is tapped (the
// first shown object so called, in the top popup when it has one), "=text" types the text
// into the input field tapped before it.
void Deeper(Walk& w, const std::string& screen, const std::function<bool()>& open,
            const std::vector<std::string>& steps) {
  TestApp& app = w.app_;
  // The steps run inside the function that Popup calls to open a screen. So the photograph shows
  // what the last step left on top, the stack must be deeper than before the first tap, and a step
  // that fails is recorded as a miss and everything is closed.
  w.Popup(screen, [&] {
    if (!open()) return false;
    for (const std::string& step : steps) {
      // "=ABC123" types ABC123 and submits it. The field must have been tapped by the step before,
      // as the typing goes to whatever has the focus.
      if (step.starts_with('=')) {
        app.finger().Type(step.substr(1));
        app.finger().Submit();
        app.StepFrames(2);
        continue;
      }
      GameObject* next = nullptr;
      if (!app.RunUntil(
              [&] {
                // Looked up again at every poll and kept null while the app is busy, so that the
                // tap below goes to an object that is there and shown at that moment.
                next = Busy() ? nullptr : w.ShownInTop(step);
                return next != nullptr;
              },
              10.0) ||
          !app.Tap(*next)) {
        if (w.options_.log) *w.options_.log << screen << ": no shown " << step << " to tap\n";
        return false;
      }
      // The next name is searched in the top popup first, so a popup opened by this tap must have
      // arrived before the next step looks.
      w.Settle(0.5);
    }
    return true;
  });
}
// The same from a button of the home page.
void Deeper(Walk& w, const std::string& screen, const char* homeButton,
            const std::vector<std::string>& steps) {
  Deeper(
      w, screen,
      [&] {
        // The button is looked up when the screen is opened, not when Deeper is called.
        GameObject* button = w.Shown(homeButton);
        return button && w.app_.Tap(*button);
      },
      steps);
}

// A ten-draw from the gacha page: its confirmation, the draw scene and the ten obtained cards.
void TenDraw(Walk& w) {
  // Needs the gacha page to be open, so Pages calls it while that page is the current one. If the
  // draw scene does not open, the rest is left out.
  TestApp& app = w.app_;
  const std::string popups = kPopups;
  if (!w.TapWhenUsable("Canvas/TitleScene/Gacha/List/Content/GachaItem/multi/btn"))
    return w.Miss("GachaConfirm", "no ten-draw button");
  if (!app.RunUntil([&] { return w.Usable(popups + "GachaConfirm/obj_confirm/btnOK"); }, 10.0))
    return w.Miss("GachaConfirm", "no confirmation");
  w.ShootTop("GachaConfirm");
  app.Tap(popups + "GachaConfirm/obj_confirm/btnOK");
  if (!app.RunUntilScene("gacha", 20.0)) return w.Miss("gacha scene ten-draw", "no draw scene");
  w.Shoot("gacha scene ten-draw");
  // A draw started from the gacha page returns to that page, unlike the first draw, which returns
  // to home.
  OpenTheDraw(w, "CardGet ten-draw", shell::TitleScene::SCENE::GACHA);
}

// The popups a page of the menu scene opens by taps of its own, each photographed and closed.
void PagePopups(Walk& w, shell::TitleScene::SCENE page) {
  using Scene = shell::TitleScene::SCENE;
  const std::string root = "Canvas/TitleScene/";
  // Filled only for the pages that have such popups. For the home page both lists stay empty and
  // this function does nothing.
  std::vector<std::pair<std::string, std::string>> taps;  // screen, what is tapped
  if (page == Scene::GACHA)
    taps = {{"GachaInformation", root + "Gacha/List/Content/GachaItem/btnInfo"}};
  if (page == Scene::COLLECTION)
    taps = {{"AutoCardDeck", root + "Collection/CardDeckUI/btnAutoDeck"},
            {"CardList", root + "Collection/Scroll/goParent/Team1/itemParent/Member1"}};
  if (page == Scene::EXCHANGE) taps = {{"ExchangeSelect", root + "Exchange/Banners/Event1"}};
  // Each popup is closed before the next tap, so every path starts from the bare page.
  for (const auto& [screen, path] : taps)
    w.Popup(screen, [&w, path = path] { return w.TapWhenUsable(path); });
  // Popups those popups open.
  std::vector<std::tuple<std::string, std::string, std::string>> deeper;  // screen, tap, then
  // Here the tap on the page opens a first popup, and the third entry is then tapped inside it. On
  // the exchange page, Event1 opens the selection and Goods11 opens its confirmation, which is
  // what gets photographed.
  if (page == Scene::COLLECTION)
    deeper = {
        {"CardListSort", root + "Collection/Scroll/goParent/Team1/itemParent/Member1", "btnSort"}};
  if (page == Scene::EXCHANGE)
    deeper = {{"ExchangeConfirm", root + "Exchange/Banners/Event1", "Goods11"}};
  for (const auto& [screen, path, then] : deeper)
    Deeper(w, screen, [&w, path = path] { return w.TapWhenUsable(path); }, {then});
}

// The pages of the menu scene through the footer, and the popups the home page opens by taps.
void Pages(Walk& w) {
  TestApp& app = w.app_;
  const shell::TitleScene* root = shell::TitleScene::Instance();
  // The footer and the buttons below exist only in the menu scene, so without the home page the
  // whole stage is given up as one miss.
  if (!root || root->scene() != shell::TitleScene::SCENE::HOME)
    return w.Miss("home", "the first start did not end at home");
  w.CloseAll();
  w.Shoot("home");
  using Scene = shell::TitleScene::SCENE;
  // Home comes last because everything after this loop taps buttons of the home page. The footer
  // button's name is "btn" plus the first entry, such as btnGacha.
  const std::pair<const char*, Scene> pages[] = {{"Gacha", Scene::GACHA},
                                                 {"Collection", Scene::COLLECTION},
                                                 {"Exchange", Scene::EXCHANGE},
                                                 {"Home", Scene::HOME}};
  for (const auto& [page, scene] : pages) {
    const std::string screen = std::string("page ") + page;
    const Scene wanted = scene;
    if (!w.TapWhenUsable(std::string("Canvas/TitleScene/Common_footer/btn") + page) ||
        !app.RunUntil(
            [&] {
              const shell::TitleScene* now = shell::TitleScene::Instance();
              return now && now->scene() == wanted;
            },
            10.0)) {
      w.Miss(screen, "the footer did not open it");
      continue;
    }
    w.Shoot(screen);
    PagePopups(w, wanted);
    // Done after the page's own photograph and popups, since it leaves the menu for the draw scene
    // and comes back to the gacha page.
    if (wanted == Scene::GACHA) TenDraw(w);
  }
  // The mission list on its regular tab, the one with many rows.
  w.Popup("Mission regular", [&] {
    // Two taps with a wait between them: the regular tab is usable only when the mission popup has
    // opened. Popup takes the photograph after the second one.
    GameObject* button = w.Shown("btnMission");
    if (!button || !app.Tap(*button) ||
        !app.RunUntil([&] { return w.Usable(std::string(kPopups) + "Mission/btnRegular"); }, 10.0))
      return false;
    return app.Tap(std::string(kPopups) + "Mission/btnRegular");
  });
  Deeper(w, "Ranking list", "btnRanking", {"btnSelect"});
  Deeper(w, "FriendMenu list", "btnFriend", {"btnFriendList"});
  Deeper(w, "FriendMenu search", "btnFriend", {"btnFriendSearch", "Input", "=ABC123"});
  Deeper(w, "FriendMenu applications", "btnFriend", {"btnFriendWait"});
  Deeper(w, "FriendMenu requests", "btnFriend", {"btnFriendRequest"});
  Deeper(w, "Notice opened", "btnNotice", {"NoticeItem"});
  // The account screens of the menu, up to the confirmation of what was typed.
  Deeper(w, "AccountTransferConf", "btnMenu",
         {"btnAccountTransfer", "btnMail", "inputMail", "=tour@example.com", "inputPassword",
          "=tourpass1", "btnOK"});
  Deeper(w, "AccountRegistrationAttention", "btnMenu", {"btnAccountRegistration", "btnMail"});
  Deeper(w, "AccountRegistrationConfirm", "btnMenu",
         {"btnAccountRegistration", "btnMail", "btnOK", "inputMail", "=tour@example.com",
          "inputAnswer", "=ツアー", "btnOK"});
  w.Popup("AccountChangeName typed", [&] {
    // The host can be used without a test because Popup has already returned if there is none. The
    // text is typed but not submitted, so the popup is photographed with the name still being
    // entered.
    ui::MenuPopup::Instance()->ShowAccountChangeName();
    GameObject* input = nullptr;
    if (!app.RunUntil([&] { return (input = Busy() ? nullptr : w.Shown("Input")) != nullptr; },
                      10.0) ||
        !app.Tap(*input))
      return false;
    app.finger().Type("新しい名前");
    return true;
  });
  // The home page's own buttons.
  for (const char* button : {"btnMenu", "btnNotice", "btnEvent", "btnPresentBox", "btnProfile",
                             "btnRanking", "btnMission", "btnFriend", "btnIntimacy", "btnHeart"}) {
    // The prefix keeps these apart from the same popups opened elsewhere in the tour, in the
    // report and in the picture files.
    const std::string screen = std::string("home ") + button;
    w.Popup(screen, [&] {
      GameObject* object = w.Shown(button);
      return object && app.Tap(*object);
    });
  }
}

// Every popup kind through the host's own open operations.
void AllPopups(Walk& w) {
  ui::MenuPopup* host = ui::MenuPopup::Instance();
  if (!host) return w.Miss("popups", "no popup host");
  // A card made up on the spot instead of one from the player's records, so that the card popup
  // does not depend on what the draws gave.
  auto card = std::make_shared<app::userIdolCard>();
  card->cardSerialNo = 1;
  card->cardId = 101;
  card->memberId = 1;
  card->level = 1;
  // Forty numbered lines, each with a link, make a body long enough to put the detail popups' text
  // to the test.
  std::string longBody;
  for (int i = 1; i <= 40; ++i)
    longBody += "お知らせの本文 " + std::to_string(i) +
                " 行目。詳しくは https://example.com/news/" + std::to_string(i) +
                " をご覧ください。\n";
  auto invite = std::make_shared<app::InviteFriend>();
  invite->playerName = "ともだち";
  // A special and a birthday bonus of the day, as a login would have answered them.
  if (auto& info = app::GameData::Instance()._userInfo) {
    auto special = std::make_shared<app::userSpecialLoginBonus>();
    // The list of bonuses is optional and must be created before anything is added to it.
    special->bonusList.emplace();
    for (int day = 1; day <= 7; ++day) {
      app::userSpecialLoginBonus::Bonus bonus;
      bonus.loginCnt = day;
      // Days 1 and 2 get type 1, day 3 gets type 2 and days 4 to 7 get type 0, so the one popup
      // shows all three kinds.
      bonus.loginType = day < 3 ? 1 : day == 3 ? 2 : 0;
      bonus.rewardType = 20;
      // The amount and its text come from the same product, so they agree: day 3 gives 300 and a
      // description ending in 300.
      bonus.rewardCnt = 100 * day;
      bonus.description = "コイン" + std::to_string(100 * day);
      special->bonusList->push_back(bonus);
    }
    // A new list replaces the one from the login, so it holds this bonus alone, whatever the
    // server had answered. The birthday list below is treated the same way.
    info->userSpecialLoginBonusList = std::make_shared<app::userSpecialLoginBonusList>();
    info->userSpecialLoginBonusList->Add(special);
    auto birthday = std::make_shared<app::userBirthdayLoginBonus>();
    birthday->cardId = 101;
    info->userBirthdayLoginBonusList = std::make_shared<app::userBirthdayLoginBonusList>();
    info->userBirthdayLoginBonusList->Add(birthday);
  }
  // Some entries refer to longBody, card and invite by reference. That holds because the table is
  // used only within this function, while they live.
  const std::vector<std::pair<std::string, std::function<void(ui::MenuPopup&)>>> popups = {
      {"DialogOK", [](ui::MenuPopup& h) { h.ShowDialogOK("確認", "保存しました。"); }},
      {"DialogOKCancel",
       [](ui::MenuPopup& h) { h.ShowDialogOKCancel("確認", "よろしいですか？", [](bool) {}); }},
      {"DialogNetError",
       [](ui::MenuPopup& h) {
         h.ShowAPIErrorDialog(api::RESULTTYPE::WWW_FAILED, nullptr, [](int) {});
       }},
      {"DialogMaintenance", [](ui::MenuPopup& h) { h.ShowMaintenanceDialog(); }},
      {"DialogBan", [](ui::MenuPopup& h) { h.ShowBanErrorDialog("ご利用を停止しました。"); }},
      {"DialogDownLoadComf",
       [](ui::MenuPopup& h) { h.ShowDialogDownLoadComf(12 * 1024 * 1024, [](bool) {}); }},
      {"MenuMenu", [](ui::MenuPopup& h) { h.ShowMenu(); }},
      {"MenuOption", [](ui::MenuPopup& h) { h.ShowOption(); }},
      {"AccountTransferEntrance", [](ui::MenuPopup& h) { h.ShowAccountTransferEntrance({}); }},
      {"AccountTransfer", [](ui::MenuPopup& h) { h.ShowAccountTransfer({}); }},
      {"AccountTransferComp", [](ui::MenuPopup& h) { h.ShowAccountTransferComp(1); }},
      {"AccountRegistration", [](ui::MenuPopup& h) { h.ShowAccountRegistration(); }},
      {"AccountRegistrationEntrance",
       [](ui::MenuPopup& h) { h.ShowAccountRegistrationEntrance(); }},
      {"AccountRegistrationComp",
       [](ui::MenuPopup& h) { h.ShowAccountRegistrationComp(1, false, [](bool) {}); }},
      {"AccountChangeName", [](ui::MenuPopup& h) { h.ShowAccountChangeName(); }},
      {"Profile", [](ui::MenuPopup& h) { h.ShowProfile(); }},
      {"LoginBonus", [](ui::MenuPopup& h) { h.ShowLoginBonus(); }},
      {"ComeBackLoginBonus", [](ui::MenuPopup& h) { h.ShowComeBackLoginBonus(); }},
      {"SpecialLoginBonus", [](ui::MenuPopup& h) { h.ShowSpecialLoginBonus(0); }},
      {"BirthDayLoginBonus", [](ui::MenuPopup& h) { h.ShowBirthDayLoginBonus(0); }},
      {"SubscriptionLoginBonus", [](ui::MenuPopup& h) { h.ShowSubscriptionLoginBonus(); }},
      {"Notice", [](ui::MenuPopup& h) { h.ShowNotice(); }},
      {"NoticeDetail",
       [&](ui::MenuPopup& h) { h.ShowNoticeDetail("お知らせ", longBody, "", "2026/12/01"); }},
      {"EventNotice", [](ui::MenuPopup& h) { h.ShowEvent(); }},
      {"EventNoticeDetail",
       [&](ui::MenuPopup& h) { h.ShowEventDetail("イベント", longBody, "", "2026/12/01"); }},
      {"DialogReview", [](ui::MenuPopup& h) { h.ShowReviwe(); }},
      {"DialogWeeklyMission", [](ui::MenuPopup& h) { h.ShowDialogWeeklyMission(); }},
      {"Support", [](ui::MenuPopup& h) { h.ShowSupport(); }},
      {"PresentBox",
       [](ui::MenuPopup& h) {
         h.ShowPresentBox(std::make_shared<app::userPresentBoxList>(),
                          std::make_shared<app::userFriendPresentBoxList>(), false);
       }},
      {"Mission", [](ui::MenuPopup& h) { h.ShowMission(); }},
      {"Message", [](ui::MenuPopup& h) { h.ShowMessage(); }},
      {"Riyoukiyaku", [](ui::MenuPopup& h) { h.ShowRiyoukiyaku(false, [](bool) {}); }},
      {"GachaDiaInfo", [](ui::MenuPopup& h) { h.ShowGachaDiaInfo(); }},
      {"CardInformation",
       [&](ui::MenuPopup& h) {
         h.ShowCardInformation(
             card, true, [](std::int64_t) {}, false);
       }},
      {"SyougouSelect", [](ui::MenuPopup& h) { h.ShowSyougouSelect({}); }},
      {"IconSelect", [](ui::MenuPopup& h) { h.ShowIconSelect(); }},
      {"ChangeItemSelect", [](ui::MenuPopup& h) { h.ShowChangeItem(0); }},
      {"SupportGoodsSelect", [](ui::MenuPopup& h) { h.ShowSupportGoods(); }},
      {"SyutampSelect", [](ui::MenuPopup& h) { h.ShowSyutampSelect(); }},
      {"CyalumeSelect", [](ui::MenuPopup& h) { h.ShowCyalumeSelect(); }},
      {"GetSyougou", [](ui::MenuPopup& h) { h.ShowGetSyougou(); }},
      {"IntimacyIncentive",
       [](ui::MenuPopup& h) { h.ShowIntimacyIncentive(std::make_shared<app::Intimacy>(), 1); }},
      {"Ranking", [](ui::MenuPopup& h) { h.ShowRanking(); }},
      {"Record", [](ui::MenuPopup& h) { h.ShowRecord(); }},
      {"RecordHistory", [](ui::MenuPopup& h) { h.ShowRecordHistory({}); }},
      {"FriendMenu", [](ui::MenuPopup& h) { h.ShowFriendMenu(); }},
      {"DialogFriendInvitation", [&](ui::MenuPopup& h) { h.ShowDialogFriendInvitation(invite); }},
      {"FriendRelease", [](ui::MenuPopup& h) { h.ShowFriendRelease("ともだち", [](bool) {}); }},
      {"OchimodoriView", [](ui::MenuPopup& h) { h.ShowOchimodori(); }},
  };
  for (const auto& [name, open] : popups) {
    w.Popup(name, [&, open = open] {
      // The host is asked for again at each opening instead of keeping the pointer from above. If
      // it is gone, the answer false makes Popup record a miss.
      ui::MenuPopup* now = ui::MenuPopup::Instance();
      if (!now) return false;
      open(*now);
      return true;
    });
  }
}

// Popups that other popups open, through the host's open operations and taps.
void PopupsOfPopups(Walk& w, TestGameServer& server) {
  // Turns a host operation that returns nothing into the kind of function Popup and Deeper call,
  // which must tell whether it could open. `open` is copied into the result, because the argument
  // may be gone by the time the result is called.
  auto host = [](const std::function<void(ui::MenuPopup&)>& open) {
    return [open] {
      ui::MenuPopup* now = ui::MenuPopup::Instance();
      if (now) open(*now);
      return now != nullptr;
    };
  };
  auto card = std::make_shared<app::userIdolCard>();
  card->cardSerialNo = 1;
  card->cardId = 101;
  card->memberId = 1;
  card->level = 1;
  Deeper(w, "MessageExample", host([](ui::MenuPopup& h) { h.ShowMessage(); }), {"btnExample"});
  Deeper(w, "MessageConfirm", host([](ui::MenuPopup& h) { h.ShowMessage(); }),
         {"txtWord", "btnSend"});
  Deeper(w, "CardView", host([card](ui::MenuPopup& h) {
           h.ShowCardInformation(
               card, true, [](std::int64_t) {}, false);
         }),
         {"btnZoom"});
  // The item choice's explanation, from the start button through the mode choice.
  TestApp& app = w.app_;
  // With this set, the start button leads to the tutorial instead of the mode choice, and the
  // steps below would wait for ModeSelect in vain.
  app::GameData::Instance().instructTutrial = false;
  // The single play chosen from the start button, until the popup of that kind is on top.
  auto topIs = [&](std::string_view kind) {
    // The condition reads the top popup afresh at each poll and requires the app to be idle, so
    // that the popup can be tapped as soon as this returns true.
    return app.RunUntil([&] { return !Busy() && TopPopup() && TopPopup()->Owner().Name() == kind; },
                        10.0);
  };
  auto startSingle = [&](std::string_view kind) {
    // The order of the chain matters: each tap is made only when the popup it belongs to is on
    // top. The first part that fails stops the rest, and the popup reached so far is written to
    // the log.
    const bool ok = w.TapWhenUsable("Canvas/TitleScene/Home/btnGameStart") && topIs("ModeSelect") &&
                    app.TapIn(TopPopup()->Owner(), "btnSingle") && topIs(kind);
    if (!ok && w.options_.log)
      *w.options_.log << "the single play did not reach " << kind
                      << " (top: " << (TopPopup() ? TopPopup()->Owner().Name() : "none") << ")\n";
    return ok;
  };
  // The first start of a match shows the tutorial first.
  w.Popup("Tutrial", [&] {
    // Set only for this one opening and cleared right after it, whether the popup came or not.
    app::GameData::Instance().instructTutrial = true;
    return w.TapWhenUsable("Canvas/TitleScene/Home/btnGameStart") && topIs("Tutrial");
  });
  app::GameData::Instance().instructTutrial = false;
  // The player's hearts and heart items, on the server and as the app last heard them.
  const std::int64_t userId = app::GameData::Instance().userId;
  // Changes both sides, because the app decides some things from its own copy and would otherwise
  // disagree with the server. The app's copy is changed only when there is one.
  auto setHearts = [&](std::int64_t hearts, std::int64_t items) {
    server->WithStore([&](game_server::Store& store) {
      store.SetUserValue(userId, "heart", hearts);
      store.SetUserValue(userId, "heart_item_cnt", items);
    });
    if (const auto& user = app::GameData::Instance()._userData) {
      user->heart = static_cast<std::int32_t>(hearts);
      user->heartItemCnt = static_cast<std::int32_t>(items);
    }
  };
  if (const auto& user = app::GameData::Instance()._userData) {
    // Read before the first change, so that the player's own numbers can be put back below.
    const std::int64_t hearts = user->heart;
    const std::int64_t heartItems = user->heartItemCnt;
    // No heart and no heart item left: the start says so.
    setHearts(0, 0);
    w.Popup("DialogHeartNothing", [&] { return startSingle("DialogHeartNothing"); });
    // One heart and some heart items: the second heart bet takes an item, which the play
    // button asks to confirm.
    setHearts(1, std::max<std::int64_t>(heartItems, 1));
    // At least one item is needed here: a player with none is given 1, while one with 5 keeps 5.
    w.Popup("ItemSelectConfirm", [&] {
      return startSingle("ItemSelect") && app.TapIn(TopPopup()->Owner(), "btnHeartBet") &&
             app.TapIn(TopPopup()->Owner(), "btnPlay") &&
             app.RunUntil(
                 [] { return TopPopup() && TopPopup()->Owner().Name() == "ItemSelectConfirm"; },
                 10.0);
    });
    // Puts the saved numbers back on both sides, so that the popups below and the later match
    // start with the hearts the player had.
    setHearts(hearts, heartItems);
  }
  Deeper(w, "ItemSelectInfo",
         [&] {
           // Its explanation button by the popup: other screens have buttons of that name.
           return w.TapWhenUsable("Canvas/TitleScene/Home/btnGameStart") &&
                  app.RunUntil([] { return TopPopup() != nullptr; }, 10.0) &&
                  app.TapIn(TopPopup()->Owner(), "btnSingle") &&
                  app.RunUntil(
                      [] { return TopPopup() && TopPopup()->Owner().Name() == "ItemSelect"; },
                      10.0) &&
                  app.TapIn(TopPopup()->Owner(), "btnInfo");
         },
         {});
}

// The online mode up to the matching view, whose entrants never come; then cancelled.
void OnlineMatching(Walk& w) {
  // Goes from the home page through the mode choice and the item choice to the matching view. Each
  // wait looks at the top popup, since the buttons are tapped inside it.
  TestApp& app = w.app_;
  w.CloseAll();
  // Popups are closed first so that the footer's home button can be reached. When it is not shown,
  // the start button below decides whether this stage can go on.
  GameObject* home = w.Shown("btnHome");
  if (home) app.Tap(*home);
  app::GameData::Instance().instructTutrial = false;
  if (!w.TapWhenUsable("Canvas/TitleScene/Home/btnGameStart"))
    return w.Miss("ModeSelect", "no start button");
  if (!app.RunUntil([] { return TopPopup() != nullptr; }, 10.0))
    return w.Miss("ModeSelect", "no mode choice");
  w.ShootTop("ModeSelect");
  if (!app.TapIn(TopPopup()->Owner(), "btnMultiEnable"))
    return w.Miss("ItemSelect", "no online button");
  if (!app.RunUntil([] { return TopPopup() && TopPopup()->Owner().Name() == "ItemSelect"; }, 10.0))
    return w.Miss("ItemSelect", "no item choice");
  w.ShootTop("ItemSelect");
  if (!app.TapIn(TopPopup()->Owner(), "btnPlay")) return w.Miss("MatchingView", "no play button");
  online::SocketClientListner* listener = nullptr;
  // Cancelling becomes possible once the match server has taken the entry, so that is what is
  // waited for. When the wait succeeds, both the listener and its matching view exist, which the
  // photograph below relies on.
  if (!app.RunUntil(
          [&] {
            listener = online::SocketClientListner::Instance();
            return listener && listener->matchingView() && listener->matchingView()->EnableCancel();
          },
          20.0))
    return w.Miss("MatchingView", "the match server did not take the entry");
  w.Shoot("MatchingView", {&listener->matchingView()->Owner()});
  if (GameObject* cancel = w.Shown("btn_cancel")) app.Tap(*cancel);
  // The cancel is done when the listener is gone or no longer has a matching view. The listener is
  // asked for again at each poll, as the pointer from above may no longer be valid.
  app.RunUntil(
      [] {
        return online::SocketClientListner::Instance() == nullptr ||
               !online::SocketClientListner::Instance()->matchingView();
      },
      20.0);
  w.Settle(0.5);
}

// A single-play match: in play, then auto-play to its end and every result screen and window.
void SingleMatch(Walk& w) {
  TestApp& app = w.app_;
  w.CloseAll();
  app::GameData& data = app::GameData::Instance();
  data.useHeartCnt = 1;
  // A deck that is already chosen is kept; an id of 0 or less is replaced by deck 1.
  if (data._userData && data._userData->cardDeckId <= 0) data._userData->cardDeckId = 1;
  shell::Main::Instance()->StartSingleGame();
  using match_scene::DobonScene;
  if (!app.RunUntilScene("game", 20.0) ||
      !app.RunUntil([] { return DobonScene::Instance() && DobonScene::Instance()->isReady; }, 20.0))
    return w.Miss("match", "the match scene did not open");
  match::Game& game = match::Game::Instance();
  // A scene that is ready may still be dealing. The photograph waits until every player has cards
  // and the field has its first one; after 20 seconds it is taken anyway.
  app.RunUntil(
      [&] {
        for (const match::Player& p : game.players)
          if (p.deck.empty()) return false;
        return !game.fieldHistoryList.empty();
      },
      20.0);
  app.StepSeconds(2.0);
  w.Shoot("match");
  DobonScene& scene = *DobonScene::Instance();
  match_scene::TappingPlayer finger(app.engine(), app.finger(), TestApp::kFrame);
  // The other switches of the action bar show only while the guide is off.
  if (game.guideActive) finger.Tap(scene.uiGroup->toggleNavi);
  // The tap succeeding is not enough: the game itself must say that auto-play is on, or the long
  // wait below would watch a match that nobody plays.
  if (!finger.Tap(scene.uiGroup->toggleAutoPlay) || !game.autoPlayActive)
    return w.Miss("Result1", "the auto-play switch could not be turned on");
  bool ended = false;
  app.RunUntil(
      [&] {
        DobonScene* now = DobonScene::Instance();
        // The scene disappearing ends the wait as well, but leaves `ended` false unless the end
        // was seen before, so it is recorded as a miss.
        if (!now) return true;
        ended = ended || now->matchEnded();
        return ended;
      },
      1800.0);
  if (!ended) return w.Miss("Result1", "the match did not end");
  std::set<std::string> shot;
  auto shown = [](const engine::Component* part) {
    return part && part->Owner().ActiveInHierarchy();
  };
  // The condition drives the results: at each poll it looks for the window in front, photographs
  // it the first time and taps its button, until the menu scene is back or 180 seconds have
  // passed.
  app.RunUntil(
      [&] {
        // Tested first, so that nothing in the menu is searched or tapped as if it were a result.
        if (app.ActiveScene() == "menu") return true;
        GameObject* canvas = app.Find("Canvas");
        if (!canvas) return false;
        // Each result screen covers the table: what lies under it is not checked.
        auto visit = [&](const std::string& screen, const engine::Component& page,
                         const engine::Component* button) {
          if (!shown(button) || Busy()) return;
          // insert tells whether the name is new, so each screen is photographed once. The tap is
          // made every time, which deals with a window that comes back or a tap that had no
          // effect.
          if (shot.insert(screen).second) w.Shoot(screen, {&page.Owner()});
          app.Tap(button->Owner());
        };
        // The windows over the second screen have an OK button of that name.
        auto ok = [](const engine::Component& window) -> engine::Button* {
          GameObject* button = window.Owner().FindDescendant("ButtonOk");
          return button ? button->GetComponent<engine::Button>() : nullptr;
        };
        // The order of these tests matters. The evolution and item windows lie over the second
        // result screen, so they are looked for before it; otherwise the covered screen's button
        // would be tapped. The evolution window is left alone until `changed` is set, because
        // visit ignores a null button.
        if (auto* s = canvas->GetComponentInChildren<match_scene::Result1>())
          visit("Result1", *s, s->btn_next);
        else if (auto* s = canvas->GetComponentInChildren<cards::CardEvolution>())
          visit("CardEvolution", *s, s->changed ? ok(*s) : nullptr);
        else if (auto* s = canvas->GetComponentInChildren<match_scene::ResultItemGet>())
          visit("ResultItemGet", *s, ok(*s));
        else if (auto* s = canvas->GetComponentInChildren<match_scene::Result2>())
          visit("Result2", *s, s->btn_ok);
        else if (auto* s = canvas->GetComponentInChildren<match_scene::Result_gp>())
          visit("Result_gp", *s, s->buttonOk);
        return false;
      },
      180.0);
  // Some windows appear only when there is something to show, so each one that never came is
  // recorded by name.
  for (const char* screen : {"Result1", "CardEvolution", "ResultItemGet", "Result2", "Result_gp"})
    if (!shot.contains(screen)) w.Miss(screen, "not shown after the match");
  w.Settle(0.5);
}

// The card checker's two scenes, last: they leave the menu behind.
void CheckerScenes(Walk& w) {
  TestApp& app = w.app_;
  for (const char* scene : {checker::kBrowserScene, checker::kReplayScene}) {
    // The scene is loaded directly, without going through the menu, and the popups of the browser
    // need it to be the current scene.
    app.engine().Scenes().Load(scene);
    if (!app.RunUntilScene(scene, 20.0)) {
      w.Miss(std::string("scene ") + scene, "did not load");
      continue;
    }
    w.Shoot(std::string("scene ") + scene);
    // Compared as text, not as pointers. The replay scene has no popups to visit here.
    if (scene != std::string_view(checker::kBrowserScene)) continue;
    // The browser's popups, from its menu's buttons.
    for (const auto& [screen, button] : {std::pair{checker::kCardInfoTemplate, "btnCardInfo"},
                                         std::pair{checker::kCardListTemplate, "btnNormalCards"},
                                         std::pair{checker::kSyutampBrowserTemplate, "btnSyutamp"},
                                         std::pair{checker::kIconBrowserTemplate, "btnIcon"},
                                         std::pair{checker::kSyougouBrowserTemplate, "btnSyougou"},
                                         std::pair{checker::kGoodsBrowserTemplate, "btnGoods"}})
      w.Popup(screen, [&w, button = std::string("Canvas/CardChecker/MenuList/") + button] {
        return w.TapWhenUsable(button);
      });
  }
}

}  // namespace

// Reads the lines in the form Finding::Key gives: screen, object and check with tabs between them.
// A file that cannot be opened gives an empty set, just like a file without entries, and a
// repeated line counts once.
std::set<std::string> ReadKnownFailures(const std::filesystem::path& file) {
  std::set<std::string> known;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // A file saved with Windows line ends leaves a '\r' on each line when read elsewhere, and such
    // a line would match no key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Lines starting with '#' are remarks. Nothing else is trimmed, so a stray space makes an
    // entry a different one.
    if (line.empty() || line[0] == '#') continue;
    known.insert(line);
  }
  return known;
}

// Runs the whole tour. A failure of the set-up is told in `error` and returns early; what goes
// wrong on the way is told in the findings and the unreached screens instead.
TourResult RunTour(const TourOptions& options) {
  TourResult result;
  if (!options.outDir.empty()) {
    // The form with an error code does not throw, and a folder that exists already is not an
    // error, so a tour can write into the same folder again.
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    if (ec) {
      result.error = "cannot make " + options.outDir.string();
      return result;
    }
  }
  // Declared before the servers and the app, so it is destroyed after them and the catalogue stays
  // in place while they exist.
  TempDataFolder content;
  const std::filesystem::path catalogue = content.path() / "catalogue";
  if (!MakeRichCatalogue(catalogue, &result.error)) return result;
  TestGameServer server(options.seed, catalogue);
  auto matchOptions = TestMatchServer::QuickOptions();
  matchOptions.fillAfter = -1ms;  // the matching view waits for entrants that never come
  TestMatchServer matchServer(server, matchOptions);
  TestApp app;
  // The servers and the seed have to be set before Start, so that the app's first requests already
  // go to them.
  app.UseGameServer(server);
  app.UseRealMatchConnection();
  // The game server and the next match get the same seed, so that a tour with the same options can
  // be repeated.
  match_scene::DobonScene::NextSeed() = options.seed;
  if (!app.Start()) {
    result.error = "the app did not start";
    return result;
  }
  // Made after the app has started, since its camera is sized from the screen.
  Walk walk(app, options, result);
  if (!walk.CameraReady()) return result;
  FirstStart(walk);
  // Comes after the first start, which creates the player whose id is needed here, and before the
  // pages, so that they have content to show.
  EnrichPlayer(server, app::GameData::Instance().userId);
  Pages(walk);
  AllPopups(walk);
  OnlineMatching(walk);
  PopupsOfPopups(walk, server);
  // Hands the walk's operations to the visits below as plain functions. They refer to `walk`, so
  // `steps` must not be used after this function returns.
  TourSteps steps;
  steps.shoot = [&](const std::string& s, std::vector<const GameObject*> scope) {
    walk.Shoot(s, std::move(scope));
  };
  steps.popup = [&](const std::string& s, const std::function<bool()>& open) {
    walk.Popup(s, open);
  };
  steps.shootTop = [&](const std::string& s) { walk.ShootTop(s); };
  steps.miss = [&](const std::string& s, const std::string& why) { walk.Miss(s, why); };
  steps.tapWhenUsable = [&](const std::string& path) { return walk.TapWhenUsable(path); };
  steps.shownInTop = [&](std::string_view name) { return walk.ShownInTop(name); };
  steps.closeAll = [&] { walk.CloseAll(); };
  VisitGoodsBetAndMessage(app, server, steps);
  // Prepares the player on the server before the match, because SingleMatch records every result
  // window that does not appear as missed.
  ReadyEveryResultWindow(server, app::GameData::Instance().userId);
  SingleMatch(walk);
  // After the match: their draws would change how it goes.
  VisitRewardPopups(app, server, steps);
  CheckerScenes(walk);
  // Must come after every stage that takes photographs, or popup kinds still to come would be
  // recorded as missed.
  walk.NamePopupKindsNotPhotographed();
  // The seed is static state, so it is cleared for whatever plays a match later in the same
  // process.
  match_scene::DobonScene::NextSeed().reset();
  return result;
}

}  // namespace dobon::testing
