/*
 * Assembles the card checker's two scenes object by object and registers the templates that its
 * popups, lists and list items are made from. Each build function adds a component to an object,
 * makes the children, puts them into the component's fields and binds taps and drop-down changes
 * to its methods. Templates refer to one another by name, so an element is tied to its list only
 * through the registry. Order counts in two places: the templates are registered before a scene
 * can be built, and the objects of one parent are made from the lowest layer to the topmost.
 */
#include "tools/card_checker/checker_scenes.h"

#include <string>
#include <utility>

#include "cards/card_detail_templates.h"
#include "engine/canvas.h"
#include "engine/dropdown.h"
#include "engine/engine.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/scroll_rect.h"
#include "engine/template_registry.h"
#include "home/test_device_id.h"
#include "items/title_choice.h"
#include "match_scene/introduction_view.h"
#include "match_scene/match_scene_builder.h"
#include "tools/card_checker/card_checker.h"
#include "tools/card_checker/card_checker_list.h"
#include "tools/card_checker/checker_browsers.h"
#include "tools/card_checker/checker_dobon_scene.h"
#include "tools/card_checker/voice_checker.h"
#include "ui/template_parts.h"

namespace dobon::checker {
namespace {

using engine::GameObject;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;

// The same constant serves for registering a template and for handing its name to the component
// that uses it, so the two cannot drift apart.
constexpr const char* kListCardTemplate = "CardCheckerList_Card";
constexpr const char* kInfoCardTemplate = "CardCheckerInfo_Card";
constexpr const char* kIconItemTemplate = "CheckerIconSelectItem";
constexpr const char* kSyougouItemTemplate = "CheckerSyougouSelectItem";
constexpr const char* kSyutampItemTemplate = "CheckerSyutampSelectItem";
constexpr const char* kGoodsItemTemplate = "CheckerGoodsSelectItem";
// Rows of wide buttons are set 150 apart, which leaves 150 - 130 = 20 between neighbours. Widening
// the button means moving those rows too.
constexpr Vec2 kButton{130.0f, 50.0f};
constexpr Vec2 kSmall{70.0f, 50.0f};

// Gives back a drop-down with a background and a caption but no options and no listener. The
// caller stores the pointer in its component, and the object tree keeps the ownership.
engine::Dropdown* AddDropdown(GameObject& parent, std::string name, Vec2 size, Vec2 position) {
  GameObject& object = Child(parent, std::move(name), size, position);
  object.AddComponent<engine::Image>();
  auto* list = object.AddComponent<engine::Dropdown>();
  // The caption takes the full size of the box, so resizing the drop-down through the argument
  // resizes its text area as well.
  list->SetCaptionText(AddText(object, "Label", size, {}));
  return list;
}

// A content box whose children line up in a grid of `columns`.
GameObject& GridBox(GameObject& parent, Vec2 size, Vec2 position, Vec2 cell, int columns) {
  GameObject& box = Child(parent, "Content", size, position);
  auto* grid = box.AddComponent<engine::GridLayoutGroup>();
  grid->SetCellSize(cell);
  grid->SetSpacing({8.0f, 8.0f});
  // The constraint kind and the count belong together: columns stay fixed and further children
  // make new rows. The width must hold them: four cells of 140 with three gaps of 8 take 584 of
  // the card list's 600.
  grid->SetConstraint(engine::GridLayoutGroup::Constraint::kFixedColumnCount);
  grid->SetConstraintCount(columns);
  return box;
}

// ---- templates of the browser scene

bool BuildListElement(GameObject& root) {
  // The size has to equal the cell that BuildCardList gives its grid, 140 by 240.
  engine::RectTransform::Of(root)->SetCentered({140.0f, 240.0f});
  auto* element = root.AddComponent<CardCheckerListElement>();
  // The card node has the size kListCardTemplate is registered with. Placed 20 up, it reaches from
  // -78 to 118, which leaves the strip from -120 to -80 to the text.
  element->cardNode = &Child(root, "cardNode", {140.0f, 196.0f}, {0.0f, 20.0f});
  element->cardTemplate = kListCardTemplate;
  element->txtData = AddText(root, "txtData", {140.0f, 40.0f}, {0.0f, -100.0f});
  return true;
}

// The popup gets two template names, one for the elements of its grid and one for the info popup.
// Nothing is instantiated from either of them here.
bool BuildCardList(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<CardCheckerList>();
  popup->elementTemplate = kCardListElementTemplate;
  popup->infoTemplate = kCardInfoTemplate;
  engine::Dropdown* filter = AddDropdown(root, "dropFilter", {400.0f, 50.0f}, {0.0f, 500.0f});
  // The index the event passes is ignored. The handler receives the drop-down itself and can read
  // both the choice and the options from it.
  filter->onValueChanged.AddListener(popup,
                                     [popup, filter](int) { popup->OnRefineCards(*filter); });
  popup->dropFilter = filter;
  popup->goParent = &GridBox(root, {600.0f, 860.0f}, {0.0f, 30.0f}, {140.0f, 240.0f}, 4);
  TapButton(root, "btnClose", kButton, {0.0f, -500.0f}, popup,
            [](CardCheckerList& p) { p.OnClose(); });
  return true;
}

// Lays out the popup for a single card. The picture comes from two template names, one for the
// card in the node and one for the card view, while the texts are left empty for the component to
// fill.
bool BuildCardInfo(GameObject& root) {
  ScreenRoot(root);
  auto* popup = root.AddComponent<CardCheckerInfo>();
  popup->cardNode = &Child(root, "cardNode", {300.0f, 420.0f}, {0.0f, 220.0f});
  popup->cardTemplate = kInfoCardTemplate;
  popup->cardViewTemplate = cards::kCardViewTemplate;
  popup->txtName = AddText(root, "txtName", {500.0f, 40.0f}, {0.0f, -20.0f});
  popup->txtLevel = AddText(root, "txtLevel", {240.0f, 40.0f}, {-130.0f, -70.0f});
  popup->txtPctg = AddText(root, "txtPctg", {240.0f, 40.0f}, {130.0f, -70.0f});
  popup->txtExp = AddText(root, "txtExp", {500.0f, 40.0f}, {0.0f, -120.0f});
  popup->txtCardGet = AddText(root, "txtCardGet", {500.0f, 40.0f}, {0.0f, -170.0f});
  popup->txtSkillPeriod = AddText(root, "txtSkillPeriod", {500.0f, 40.0f}, {0.0f, -220.0f});
  // The arrow binds tighter than the address operator, so the field receives the address of the
  // button's owner object, not of the button component. Switching that object on or off takes the
  // whole button with it.
  popup->btnBefore =
      &TapButton(root, "btnBefore", kButton, {-220.0f, 220.0f}, popup, [](CardCheckerInfo& p) {
         p.OnCardBefore();
       })->Owner();
  popup->btnAfter =
      &TapButton(root, "btnAfter", kButton, {-220.0f, 150.0f}, popup, [](CardCheckerInfo& p) {
         p.OnCardAfter();
       })->Owner();
  // The popup starts with btnBefore active and btnAfter hidden. Code that swaps the two has to
  // change both objects.
  popup->btnAfter.Get()->SetActive(false);
  TapButton(root, "btnZoom", kButton, {220.0f, 220.0f}, popup,
            [](CardCheckerInfo& p) { p.OnCardZoom(); });
  // One method serves both directions, with false for the previous card and true for the next. The
  // other stepping buttons of the tool follow the same convention.
  TapButton(root, "btnPrevious", kButton, {-220.0f, -320.0f}, popup,
            [](CardCheckerInfo& p) { p.OnCardChange(false); });
  TapButton(root, "btnNext", kButton, {220.0f, -320.0f}, popup,
            [](CardCheckerInfo& p) { p.OnCardChange(true); });
  TapButton(root, "btnClose", kButton, {0.0f, -450.0f}, popup,
            [](CardCheckerInfo& p) { p.OnClose(); });
  popup->goDark = &ui::template_parts::Dimming(root, "goDark", 0.6f);
  return true;
}

// The common parts of the grouped browsers: the drop-down, the group buttons, close.
template <class Browser, class OnChange, class OnStep>
void GroupControls(GameObject& root, Browser* browser, OnChange onChange, OnStep onStep) {
  // The browser type must offer a field named drop and a method OnClose. The two methods whose
  // names differ between the browsers come in as member pointers.
  engine::Dropdown* drop = AddDropdown(root, "dropGroup", {300.0f, 50.0f}, {0.0f, 500.0f});
  // The member pointer is copied into the listener, since the listener runs long after this
  // function has returned and its parameters are gone.
  drop->onValueChanged.AddListener(browser,
                                   [browser, drop, onChange](int) { (browser->*onChange)(*drop); });
  browser->drop = drop;
  // The small buttons flank the drop-down: it ends 150 from the middle, and a button centred at
  // 220 begins at 185.
  TapButton(root, "btnPrevious", kSmall, {-220.0f, 500.0f}, browser,
            [onStep](Browser& b) { (b.*onStep)(false); });
  TapButton(root, "btnNext", kSmall, {220.0f, 500.0f}, browser,
            [onStep](Browser& b) { (b.*onStep)(true); });
  TapButton(root, "btnClose", kButton, {0.0f, -500.0f}, browser, [](Browser& b) { b.OnClose(); });
}

// An item of a browser: the picture and its id under it.
template <class Item>
Item* BrowserItem(GameObject& root, engine::Image** picture) {
  // The same 110 by 140 is the grid cell of the icon, goods and syutamp browsers, so a change here
  // has to be made there too.
  engine::RectTransform::Of(root)->SetCentered({110.0f, 140.0f});
  // The component goes back as the result and the picture through the pointer, because each item
  // type keeps its picture in a field of a different name.
  auto* item = root.AddComponent<Item>();
  *picture = Child(root, "Picture", {100.0f, 100.0f}, {0.0f, 15.0f}).AddComponent<engine::Image>();
  return item;
}

// BrowserItem supplies the size, the component and the picture; the id text is added here. The
// picture ends at -35 and the text begins at -40, so they do not touch.
bool BuildIconItem(GameObject& root) {
  engine::Image* picture = nullptr;
  auto* item = BrowserItem<CheckerIconSelectItem>(root, &picture);
  item->icon_face = picture;
  item->txtId = AddText(root, "txtId", {110.0f, 30.0f}, {0.0f, -55.0f});
  return true;
}

// Differs from the icon item in its component type and in the field that takes the picture.
bool BuildGoodsItem(GameObject& root) {
  engine::Image* picture = nullptr;
  auto* item = BrowserItem<CheckerGoodsSelectItem>(root, &picture);
  item->imgGoods = picture;
  item->txtId = AddText(root, "txtId", {110.0f, 30.0f}, {0.0f, -55.0f});
  return true;
}

// Built like the icon and goods items, with the picture stored in imgSyutamp.
bool BuildSyutampItem(GameObject& root) {
  engine::Image* picture = nullptr;
  auto* item = BrowserItem<CheckerSyutampSelectItem>(root, &picture);
  item->imgSyutamp = picture;
  item->txtId = AddText(root, "txtId", {110.0f, 30.0f}, {0.0f, -55.0f});
  return true;
}

// Does not go through BrowserItem, since it is wider and has no image of its own: it offers an
// empty node and the name of the badge template to put there.
bool BuildSyougouItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({280.0f, 110.0f});
  auto* item = root.AddComponent<CheckerSyougouSelectItem>();
  item->goNode = &Child(root, "goNode", {260.0f, 70.0f}, {0.0f, 15.0f});
  item->badgeTemplate = items::SyougouSelectItem::kBadgeTemplate;
  item->txtId = AddText(root, "txtId", {260.0f, 30.0f}, {0.0f, -40.0f});
  return true;
}

// The browser gets its controls first and then the grid for its items. The method pointers fix
// which handlers the shared controls call.
bool BuildIconBrowser(GameObject& root) {
  ScreenRoot(root);
  auto* browser = root.AddComponent<CheckerIconSelect>();
  GroupControls(root, browser, &CheckerIconSelect::OnChangeIcon,
                &CheckerIconSelect::OnIconGroupChange);
  // Five cells of 110 with four gaps of 8 take 582 of the 600. The box reaches from -450 to 450,
  // clear of the controls, whose edges lie at 475 and -475.
  browser->goParent = &GridBox(root, {600.0f, 900.0f}, {}, {110.0f, 140.0f}, 5);
  browser->itemTemplate = kIconItemTemplate;
  return true;
}

// Uses the layout of the icon browser with the goods item template and the goods handler for the
// drop-down.
bool BuildGoodsBrowser(GameObject& root) {
  ScreenRoot(root);
  auto* browser = root.AddComponent<CheckerGoodsSelect>();
  GroupControls(root, browser, &CheckerGoodsSelect::OnChangeGoods,
                &CheckerGoodsSelect::OnIconGroupChange);
  browser->goParent = &GridBox(root, {600.0f, 900.0f}, {}, {110.0f, 140.0f}, 5);
  browser->itemTemplate = kGoodsItemTemplate;
  return true;
}

// Has no groups, so GroupControls is not used and the close button is made here. With no drop-down
// above it, the grid can sit 40 higher, from -410 to 490.
bool BuildSyutampBrowser(GameObject& root) {
  ScreenRoot(root);
  auto* browser = root.AddComponent<CheckerSyutampSelect>();
  browser->goParent = &GridBox(root, {600.0f, 900.0f}, {0.0f, 40.0f}, {110.0f, 140.0f}, 5);
  browser->itemTemplate = kSyutampItemTemplate;
  TapButton(root, "btnClose", kButton, {0.0f, -500.0f}, browser,
            [](CheckerSyutampSelect& b) { b.OnClose(); });
  return true;
}

// Here the items go into a scroll view, so the template name is passed to the helper instead of
// being stored in the browser. Two cells of 280 and a gap of 10 take 570 of the 600.
bool BuildSyougouBrowser(GameObject& root) {
  ScreenRoot(root);
  auto* browser = root.AddComponent<CheckerSyougouSelect>();
  GroupControls(root, browser, &CheckerSyougouSelect::OnChangeIcon,
                &CheckerSyougouSelect::OnSyougouGroupChange);
  browser->grid = ui::template_parts::GridScrollView(root, {600.0f, 860.0f}, kSyougouItemTemplate,
                                                     {280.0f, 110.0f}, {10.0f, 10.0f}, 2);
  return true;
}

// Ties each template name to its builder. The order inside does not matter, because the builders
// mention other templates by name only.
void RegisterTemplates() {
  using engine::TemplateRegistry;
  using Size = ui::Common_Card_Base::CARDSIZE;
  // The three picture sizes share one ratio, 5 to 7: 300 by 420 and 140 by 196. The checker's and
  // the info popup's cards are equally large but ask for different card sizes.
  cards::RegisterCardPictureTemplate(kCheckerCardTemplate, {300.0f, 420.0f}, Size::card_large);
  cards::RegisterCardPictureTemplate(kListCardTemplate, {140.0f, 196.0f}, Size::card_small);
  cards::RegisterCardPictureTemplate(kInfoCardTemplate, {300.0f, 420.0f}, Size::card_middle);
  TemplateRegistry::Register(kCardListElementTemplate, BuildListElement);
  TemplateRegistry::Register(kCardListTemplate, BuildCardList);
  TemplateRegistry::Register(kCardInfoTemplate, BuildCardInfo);
  TemplateRegistry::Register(kIconItemTemplate, BuildIconItem);
  TemplateRegistry::Register(kGoodsItemTemplate, BuildGoodsItem);
  TemplateRegistry::Register(kSyutampItemTemplate, BuildSyutampItem);
  TemplateRegistry::Register(kSyougouItemTemplate, BuildSyougouItem);
  TemplateRegistry::Register(kIconBrowserTemplate, BuildIconBrowser);
  TemplateRegistry::Register(kGoodsBrowserTemplate, BuildGoodsBrowser);
  TemplateRegistry::Register(kSyutampBrowserTemplate, BuildSyutampBrowser);
  TemplateRegistry::Register(kSyougouBrowserTemplate, BuildSyougouBrowser);
}

// Makes the root object that the rest of a scene hangs under. The engine creates the object, and
// callers only borrow the reference.
GameObject& Canvas(engine::Engine& engine) {
  GameObject* canvas = engine.CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  return *canvas;
}

// The popup host and the busy indicator over the scene.
void PopupLayer(GameObject& canvas) {
  // The indicator is made after the popup host, so it also lies over an open popup. Both names
  // must have been registered before a scene is built.
  engine::TemplateRegistry::Instantiate("MenuPopup", &canvas);
  engine::TemplateRegistry::Instantiate("Indicator", &canvas);
}

}  // namespace

// Builds the card, the menu with its two drop-downs, the button rows, the voice panel and the
// help. The menu component is the hub: it holds the scene controller, the lists and the voice
// panel.
void BuildBrowserScene(engine::Engine& engine) {
  GameObject& canvas = Canvas(engine);
  GameObject& root = Child(canvas, "CardChecker", {640.0f, 1136.0f});
  auto* scene = root.AddComponent<CardChecker>();
  // The result can be empty, which is why the card is tested before it is moved. Raised by 100, it
  // covers -110 to 310, between the member controls above and the card list below.
  scene->common_card =
      engine::TemplateRegistry::Instantiate<ui::Common_Card>(kCheckerCardTemplate, &root);
  if (ui::Common_Card* card = scene->common_card.Get())
    engine::RectTransform::Of(card->Owner())->SetAnchoredPosition({0.0f, 100.0f});
  TapButton(root, "btnMenu", kButton, {-250.0f, 530.0f}, scene,
            [](CardChecker& s) { s.OnShowMenu(); });
  TapButton(root, "btnChangeScene", kButton, {0.0f, 530.0f}, scene,
            [](CardChecker& s) { s.OnChangeScene(); });
  TapButton(root, "btnTitle", kButton, {250.0f, 530.0f}, scene,
            [](CardChecker& s) { s.OnClickTitle(); });

  GameObject& panel = Child(root, "Menu", {640.0f, 1136.0f});
  auto* menu = panel.AddComponent<CardCheckerMenu>();
  // The controller and the menu each hold the other, so both links have to be set before either
  // calls across.
  menu->cardChecker = scene;
  scene->cardCheckerMenu = menu;
  engine::Dropdown* members = AddDropdown(panel, "d_member", {360.0f, 50.0f}, {0.0f, 460.0f});
  members->onValueChanged.AddListener(menu,
                                      [menu, members](int) { menu->OnChangeMember(*members); });
  menu->d_member = members;
  TapButton(panel, "btnPrevMember", kSmall, {-240.0f, 460.0f}, menu,
            [](CardCheckerMenu& m) { m.OnListMemberChange(false); });
  TapButton(panel, "btnNextMember", kSmall, {240.0f, 460.0f}, menu,
            [](CardCheckerMenu& m) { m.OnListMemberChange(true); });
  TapButton(panel, "btnSelectMember", kButton, {0.0f, 395.0f}, menu,
            [](CardCheckerMenu& m) { m.OnSelectMember(); });
  engine::Dropdown* cardsList = AddDropdown(panel, "d_Card", {360.0f, 50.0f}, {0.0f, -160.0f});
  // Unlike the member handler, this one gets no drop-down passed, so the menu has to reach the
  // list through d_Card.
  cardsList->onValueChanged.AddListener(menu, [menu](int) { menu->OnSelectCard(); });
  menu->d_Card = cardsList;
  TapButton(panel, "btnPrevious", kSmall, {-240.0f, -160.0f}, menu,
            [](CardCheckerMenu& m) { m.OnPrevious(); });
  TapButton(panel, "btnNext", kSmall, {240.0f, -160.0f}, menu,
            [](CardCheckerMenu& m) { m.OnNext(); });

  // This group hangs under the root and not under the menu panel, so hiding the panel does not
  // hide it. The menu reaches it through goMenuList.
  GameObject& buttons = Child(root, "MenuList", {640.0f, 140.0f}, {0.0f, -270.0f});
  menu->goMenuList = &buttons;
  TapButton(buttons, "btnCardInfo", kButton, {-225.0f, 30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnCardInfo(); });
  // The two list buttons share one handler, and the flag tells them apart: true for the normal
  // cards, false for the evolved ones.
  TapButton(buttons, "btnNormalCards", kButton, {-75.0f, 30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnCardList(true); });
  TapButton(buttons, "btnEvolvedCards", kButton, {75.0f, 30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnCardList(false); });
  TapButton(buttons, "btnIcon", kButton, {225.0f, 30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnShowIcon(); });
  TapButton(buttons, "btnSyougou", kButton, {-150.0f, -30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnShowSyougou(); });
  TapButton(buttons, "btnSyutamp", kButton, {0.0f, -30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnShowSyutamp(); });
  TapButton(buttons, "btnGoods", kButton, {150.0f, -30.0f}, menu,
            [](CardCheckerMenu& m) { m.OnShowGoods(); });

  GameObject& voicePanel = Child(root, "VoiceChecker", {640.0f, 140.0f}, {0.0f, -430.0f});
  auto* voices = voicePanel.AddComponent<VoiceChecker>();
  menu->voiceChecker = voices;
  // No listener is attached, so picking a voice in the list does not play it. The play button
  // does, and the two step buttons play the voice they move to.
  voices->d_voice = AddDropdown(voicePanel, "d_voice", {200.0f, 50.0f}, {0.0f, 30.0f});
  TapButton(voicePanel, "btnPrevious", kSmall, {-160.0f, 30.0f}, voices,
            [](VoiceChecker& v) { v.OnPrevious(); });
  TapButton(voicePanel, "btnNext", kSmall, {160.0f, 30.0f}, voices,
            [](VoiceChecker& v) { v.OnNext(); });
  TapButton(voicePanel, "btnPlay", kButton, {-80.0f, -35.0f}, voices,
            [](VoiceChecker& v) { v.OnPlayeVoice(); });
  TapButton(voicePanel, "btnHonnin", kButton, {80.0f, -35.0f}, voices,
            [](VoiceChecker& v) { v.OnPlayHonnin(); });

  // At -540 and 40 high, the line ends at -560, just inside the lower screen edge at -568.
  GameObject& deviceId = Child(root, "TestDeviceID", {600.0f, 40.0f}, {0.0f, -540.0f});
  deviceId.AddComponent<home::TestDeviceID>()->deviceID =
      AddText(deviceId, "deviceID", {600.0f, 40.0f}, {});

  // The help panel over the card until it is closed, its close button within the card's
  // width so that it lies wholly on the card.
  GameObject& help = Child(root, "CheckerUsage", {400.0f, 200.0f}, {0.0f, 200.0f});
  help.AddComponent<engine::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.7f});
  auto* usage = help.AddComponent<CheckerUsage>();
  AddText(help, "Text", {380.0f, 120.0f}, {0.0f, -20.0f})
      ->SetText("メンバーを選ぶと、カード・ボイス・アイテムの画像を確認できます");
  // The button's right edge is 110 + 35 = 145 from the middle, and the card's is at 150.
  TapButton(help, "btnClose", kSmall, {110.0f, 60.0f}, usage, [](CheckerUsage& u) { u.OnClose(); });

  // Comes after the whole root, so that popups and the indicator cover the menu and the help
  // panel.
  PopupLayer(canvas);
}

// The order of creation sets the layers from bottom to top: cut-ins, navigation, intro, control
// panel, popups. Moving a block changes what covers what and which object gets a tap.
void BuildReplayScene(engine::Engine& engine) {
  GameObject& canvas = Canvas(engine);
  match_scene::FxView* cutins = match_scene::BuildCutins(canvas);

  GameObject& naviRoot = Child(canvas, "CheckerNavigationView", {640.0f, 300.0f}, {0.0f, 250.0f});
  auto* navigator = naviRoot.AddComponent<CheckerNavigationView>();
  GameObject& guide = Child(naviRoot, "image_guide", {300.0f, 240.0f});
  navigator->image_guide = guide.AddComponent<engine::Image>();
  // The guide picture starts hidden, while its text and the button for the next guide are active
  // from the start.
  guide.SetActive(false);
  navigator->text_guide = AddText(naviRoot, "text_guide", {400.0f, 40.0f}, {0.0f, -135.0f});
  TapButton(naviRoot, "btnNextGuide", kButton, {240.0f, -135.0f}, navigator,
            [](CheckerNavigationView& n) { n.OnNextGuide(); });

  // Under the controls: its stop area takes the taps that reach no button.
  GameObject& introRoot = Child(canvas, "CheckerFxIntroHonnin", {640.0f, 1136.0f});
  auto* intro = introRoot.AddComponent<CheckerFxIntroHonnin>();
  // Makes one hidden picture of the intro and returns its image, so the fields below can be filled
  // in one line each. Capturing introRoot by reference is fine, as the helper is used only inside
  // this function.
  auto picture = [&introRoot](const char* name, Vec2 size, Vec2 at) {
    GameObject& object = Child(introRoot, name, size, at);
    engine::Image* image = object.AddComponent<engine::Image>();
    // The pictures must not catch taps, which are meant for the stop area that fills the screen.
    image->SetRaycastTarget(false);
    object.SetActive(false);
    return image;
  };
  // Has the size of the member picture but lies 10 to the right and 10 lower. Being made first, it
  // stays behind it.
  intro->member_sh = picture("member_sh", {500.0f, 700.0f}, {10.0f, 90.0f});
  intro->member = picture("member", {500.0f, 700.0f}, {0.0f, 100.0f});
  intro->member_ef1 = picture("member_ef1", {600.0f, 300.0f}, {0.0f, 200.0f});
  intro->member_ef2 = picture("member_ef2", {600.0f, 300.0f}, {0.0f, 0.0f});
  intro->member_name = picture("member_name", {500.0f, 120.0f}, {0.0f, -300.0f});
  intro->team = picture("team", {300.0f, 80.0f}, {0.0f, -400.0f});
  intro->emblem_team = picture("emblem_team", {100.0f, 100.0f}, {-200.0f, -400.0f});
  intro->spr_team = match_scene::TeamSpriteNames("ingame/team_");
  intro->spr_emblem_team = match_scene::TeamSpriteNames("ingame/emblem_team_");
  // The button covers the whole screen. Its image is made transparent and not removed, because the
  // image is what a tap hits.
  TapButton(introRoot, "btnStop", {640.0f, 1136.0f}, {}, intro,
            [](CheckerFxIntroHonnin& v) { v.OnStopHonnin(); })
      ->Owner()
      .GetComponent<engine::Image>()
      ->SetColor(engine::Color::Clear());
  // With the root inactive, the stop area takes no taps either. Activating the root alone shows no
  // picture, since each of them was switched off separately.
  introRoot.SetActive(false);
  // The panel object is made before the popup layer to get its place beneath it. Its component and
  // its controls follow later, and children added then still lie under the popups.
  GameObject& panel = Child(canvas, "CheckerDobonScene", {640.0f, 1136.0f});

  match_scene::BuildMatchSounds(engine);
  PopupLayer(canvas);

  // Last, so that every part above has woken when the controller shows the first member.
  auto* scene = panel.AddComponent<CheckerDobonScene>();
  // The links are set once AddComponent has returned, so code that runs while the component is
  // being added cannot use them yet.
  scene->navigationView = navigator;
  scene->fxView = cutins;
  scene->fxHonnin = intro;
  engine::Dropdown* members = AddDropdown(panel, "d_member", {360.0f, 50.0f}, {0.0f, 460.0f});
  members->onValueChanged.AddListener(scene,
                                      [scene, members](int) { scene->OnChangeMember(*members); });
  scene->d_member = members;
  TapButton(panel, "btnPrevMember", kSmall, {-240.0f, 460.0f}, scene,
            [](CheckerDobonScene& s) { s.OnListMemberChange(false); });
  TapButton(panel, "btnNextMember", kSmall, {240.0f, 460.0f}, scene,
            [](CheckerDobonScene& s) { s.OnListMemberChange(true); });
  TapButton(panel, "btnSelectMember", kButton, {0.0f, 395.0f}, scene,
            [](CheckerDobonScene& s) { s.OnSelectMember(); });
  for (int type = 0; type < 8; ++type) {
    // Two rows of four: the remainder gives the column and the whole-number quotient the row. Type
    // 5 is column 1 of row 1, at x = -225 + 150 = -75 and y = -250 - 65 = -315.
    const Vec2 at{-225.0f + 150.0f * static_cast<float>(type % 4),
                  -250.0f - 65.0f * static_cast<float>(type / 4)};
    // The type is captured by value, so each button keeps its own number after the loop has moved
    // on.
    TapButton(panel, "btnFx" + std::to_string(type), kButton, at, scene,
              [type](CheckerDobonScene& s) { s.OnFxDebug(type); });
  }
  TapButton(panel, "btnChangeScene", kButton, {0.0f, 530.0f}, scene,
            [](CheckerDobonScene& s) { s.OnChangeScene(); });
  TapButton(panel, "btnTitle", kButton, {250.0f, 530.0f}, scene,
            [](CheckerDobonScene& s) { s.OnClickTitle(); });
}

// Must run before either scene is loaded. The templates go in first because BuildBrowserScene
// instantiates the checker card while it is building.
void RegisterCheckerScenes(engine::Engine& engine) {
  RegisterTemplates();
  engine.Scenes().Register(kBrowserScene, BuildBrowserScene);
  engine.Scenes().Register(kReplayScene, BuildReplayScene);
}

}  // namespace dobon::checker
