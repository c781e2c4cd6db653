/*
 * Builds the object trees of the collection page, its tiles and its card lists in code, and
 * registers all but the page itself as named templates. Each builder sizes the root, adds the
 * component that drives it, then creates the children and stores references to them in that
 * component's fields. Buttons are wired to the component's methods here, while tiles are linked to
 * other templates only by name, so a name stored in a field has to match a registered one.
 * Registration must come before anything is created from those names. The page is built directly
 * under its parent and handed back inactive.
 */
#include "cards/collection_templates.h"

#include <string>
#include <utility>

#include "cards/card_deck_ui.h"
#include "cards/card_detail_templates.h"
#include "cards/card_list.h"
#include "cards/collection.h"
#include "cards/deck_editor_templates.h"
#include "engine/button.h"
#include "engine/content_size_fitter.h"
#include "engine/engine.h"
#include "engine/grid_layout_group.h"
#include "engine/image.h"
#include "engine/linear_layout_group.h"
#include "engine/rect_transform.h"
#include "engine/template_registry.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "ui/member_info_template.h"
#include "ui/template_parts.h"

namespace dobon::cards {
namespace {

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;
using engine::Vec2;
using ui::template_parts::AddText;
using ui::template_parts::Child;
using ui::template_parts::Dimming;
using ui::template_parts::ScreenRoot;
using ui::template_parts::TapButton;
using ui::template_parts::VerticalScroll;

// Both names are used twice below, once in the field of the component that asks for the template
// and once at registration, so the two uses can't drift apart.
constexpr const char* kCardItemCardTemplate = "CardItem_Card";
constexpr const char* kCardListMemberInfoTemplate = "CardListMemberInfo";

// A grid of cells, row by row, `columns` wide.
GameObject& GridOn(GameObject& grid, Vec2 cell, int columns) {
  // With the column count fixed, extra cells go into new rows, so the grid grows downwards and
  // never sideways.
  auto* layout = grid.AddComponent<engine::GridLayoutGroup>();
  layout->SetCellSize(cell);
  layout->SetConstraint(engine::GridLayoutGroup::Constraint::kFixedColumnCount);
  layout->SetConstraintCount(columns);
  return grid;
}

GameObject& Grid(GameObject& parent, std::string name, Vec2 size, Vec2 position, Vec2 cell,
                 int columns) {
  return GridOn(Child(parent, std::move(name), size, position), cell, columns);
}

// A card tile's grid that scrolls when the cards do not fit.
GameObject& CardGrid(GameObject& parent, Vec2 size, Vec2 position) {
  // Four cells of 140 take 560 in width, which fits the 640 that both callers pass. The cell size
  // equals the root size set in BuildCardItem, so change the two together.
  return GridOn(VerticalScroll(parent, "Scroll", size, position, "goParent"), {140.0f, 200.0f}, 4);
}

// Marks ignore raycasts, so a tap on one reaches the button it lies on.
GameObject& Mark(GameObject& parent, std::string name, Vec2 position) {
  GameObject& mark = Child(parent, std::move(name), {40.0f, 40.0f}, position);
  mark.AddComponent<Image>()->SetRaycastTarget(false);
  return mark;
}

// A team's title over its members, five to a row; the group is as tall as its rows, and only
// its title while it is folded.
bool BuildGroup(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({640.0f, 200.0f});
  auto* group = root.AddComponent<CollectionItemGroup>();
  group->itemTemplate = kCollectionItemTemplate;
  root.AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(10.0f);
  // The root's height follows its children, so the 200 set above is only a starting value.
  root.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::kPreferredSize);
  // The team's title bar shows the team's picture; a tap folds or unfolds the team.
  Button* title = TapButton(root, "btnTeam", {640.0f, 40.0f}, {0.0f, 80.0f}, group,
                            [](CollectionItemGroup& g) { g.OnClickTitle(); });
  group->imgTeam = Child(title->Owner(), "imgTeam", {160.0f, 40.0f}).AddComponent<Image>();
  group->imgTeam.Get()->SetRaycastTarget(false);
  // Team numbers start at 1 and entries at 0: team 3 shows "team_emblem_3" at index 2. The five
  // entries cover the page's default teamTypes 1 to 5; a further team needs its own entry here.
  group->spTeams = {"team_emblem_1", "team_emblem_2", "team_emblem_3", "team_emblem_4",
                    "team_emblem_5"};
  group->goArrow = &Mark(title->Owner(), "goArrow", {290.0f, 0.0f});
  GameObject& members =
      Grid(root, "itemParent", {640.0f, 150.0f}, {0.0f, -20.0f}, {120.0f, 150.0f}, 5);
  // This second fitter makes the member grid as tall as its rows, which the root's fitter then
  // takes into account. Seven members make two rows of 150-high cells, and five columns of 120
  // take 600 of the 640 width.
  members.AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::kPreferredSize);
  group->itemParent = &members;
  return true;
}

// The picture, the name and the counts of each rarity all lie inside the tile, which fills its
// grid cell: the next row and the neighbours are drawn after it and would cover what sticks out.
bool BuildMemberTile(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({120.0f, 150.0f});
  root.AddComponent<Image>();
  auto* tile = root.AddComponent<CollectionItem>();
  // The button and the tile sit on the same object, so the raw pointer captured here belongs to
  // the object that owns the listener.
  root.AddComponent<Button>()->onClick.AddListener(tile, [tile] { tile->OnClick(); });
  GameObject& picture = Child(root, "imgMember", {84.0f, 84.0f}, {0.0f, 24.0f});
  tile->imgMember = picture.AddComponent<Image>();
  tile->imgMember.Get()->SetRaycastTarget(false);
  // The picture starts hidden, so no blank image shows before there is one to display.
  picture.SetActive(false);
  tile->txtName = AddText(root, "txtName", {116.0f, 26.0f}, {0.0f, -36.0f});
  for (std::size_t k = 0; k < tile->txtStocks.size(); ++k) {
    // The centres run from -44 for k = 0 to 44 for k = 4. With a width of 22 the row spans -55 to
    // 55, inside the tile's -60 to 60, and its lower edge at -72 stays above the tile's at -75.
    tile->txtStocks[k] = AddText(root, "txtStock" + std::to_string(k), {22.0f, 22.0f},
                                 {-44.0f + 22.0f * static_cast<float>(k), -61.0f});
  }
  tile->goNew = &Mark(root, "goNew", {40.0f, 55.0f});
  tile->goLock = &Mark(root, "goLock", {-40.0f, 55.0f});
  return true;
}

// Has the same size as a member's tile but no children. Its goLock stays unset, which the base
// class allows.
bool BuildArchiveTile(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({120.0f, 150.0f});
  root.AddComponent<Image>();
  auto* tile = root.AddComponent<CollectionArchiveItem>();
  root.AddComponent<Button>()->onClick.AddListener(tile, [tile] { tile->OnClick(); });
  return true;
}

bool BuildCardItem(GameObject& root) {
  engine::RectTransform::Of(root)->SetCentered({140.0f, 200.0f});
  root.AddComponent<Image>();
  auto* tile = root.AddComponent<CardItem>();
  root.AddComponent<Button>()->onClick.AddListener(tile, [tile] { tile->OnSelectCard(); });
  tile->cardTemplate = kCardItemCardTemplate;
  GameObject& back = Child(root, "imgCardBack", {120.0f, 170.0f}, {0.0f, 15.0f});
  tile->imgCardBack = back.AddComponent<Image>();
  tile->imgCardBack.Get()->SetRaycastTarget(false);
  back.SetActive(false);
  // Same size and place as the card back, and the same size as the card picture template
  // registered below.
  tile->cardNode = &Child(root, "cardNode", {120.0f, 170.0f}, {0.0f, 15.0f});
  GameObject& text = Child(root, "goTextParent", {140.0f, 60.0f}, {0.0f, -70.0f});
  tile->goTextParent = &text;
  tile->txtData = AddText(text, "txtData", {140.0f, 60.0f}, {});
  // Hangs on the root and not on goTextParent, although it covers the same area, so switching that
  // parent off leaves this text visible.
  tile->txtSeseason = AddText(root, "txtSeseason", {140.0f, 30.0f}, {0.0f, -70.0f});
  tile->imgSet = &Mark(root, "imgSet", {50.0f, 80.0f});
  tile->goLock = &Mark(root, "goLock", {-50.0f, 80.0f});
  return true;
}

bool BuildCardList(GameObject& root) {
  ScreenRoot(root);
  auto* list = root.AddComponent<CardList>();
  list->cardItemTemplate = kCardItemTemplate;
  list->sortTemplate = kCardListSortTemplate;
  list->memberInfoTemplate = kCardListMemberInfoTemplate;
  // The parts are stacked in bands that don't overlap: the member panel spans 240 to 540, the
  // buttons 180 to 240, the sort category 140 to 180, the scroll area -440 to 140, and the close
  // button ends at -444. Making one taller means moving its neighbours.
  list->goMemberInfo = &Child(root, "goMemberInfo", {560.0f, 300.0f}, {0.0f, 390.0f});
  list->txtMyCardCnt = AddText(root, "txtMyCardCnt", {100.0f, 40.0f}, {-60.0f, 210.0f});
  list->txtTotalCardCnt = AddText(root, "txtTotalCardCnt", {100.0f, 40.0f}, {60.0f, 210.0f});
  list->txtSortCategory = AddText(root, "txtSortCategory", {200.0f, 40.0f}, {200.0f, 160.0f});
  TapButton(root, "btnSort", {120.0f, 60.0f}, {200.0f, 210.0f}, list,
            [](CardList& l) { l.OnShowSort(); });
  GameObject& filter = Child(root, "tglFilter", {120.0f, 60.0f}, {-200.0f, 210.0f});
  filter.AddComponent<Image>();
  list->tglFilter = filter.AddComponent<engine::Toggle>();
  list->goParent = &CardGrid(root, {640.0f, 580.0f}, {0.0f, -150.0f});
  GameObject& notHave = Child(root, "goNotHave", {400.0f, 60.0f});
  notHave.AddComponent<Text>()->SetRaycastTarget(false);
  list->goNotHave = &notHave;
  TapButton(root, "btnClose", {160.0f, 72.0f}, {0.0f, -480.0f}, list,
            [](CardList& l) { l.OnClose(); });
  // Created last, so it is drawn over everything else in the list.
  list->goDark = &Dimming(root, "goDark", 0.6f);
  return true;
}

bool BuildCardListSort(GameObject& root) {
  ScreenRoot(root);
  auto* sort = root.AddComponent<CardListSort>();
  // One column of 80-high cells, so five entries fill the 400 height exactly. The grid is left
  // empty here.
  sort->goParent = &Grid(root, "goParent", {400.0f, 400.0f}, {}, {400.0f, 80.0f}, 1);
  TapButton(root, "btnClose", {160.0f, 72.0f}, {0.0f, -260.0f}, sort,
            [](CardListSort& s) { s.OnClose(); });
  return true;
}

bool BuildCardListArchive(GameObject& root) {
  ScreenRoot(root);
  auto* list = root.AddComponent<CardListArchive>();
  list->cardItemTemplate = kCardItemTemplate;
  list->txtMyCardCnt = AddText(root, "txtMyCardCnt", {100.0f, 40.0f}, {-60.0f, 400.0f});
  list->txtTotalCardCnt = AddText(root, "txtTotalCardCnt", {100.0f, 40.0f}, {60.0f, 400.0f});
  // With no member panel or sort row, the scroll area can be 700 high, from -350 to 350, which
  // leaves room for the counts above it and the close button below.
  list->goParent = &CardGrid(root, {640.0f, 700.0f}, {});
  GameObject& nothing = Child(root, "goNothing", {400.0f, 60.0f});
  nothing.AddComponent<Text>()->SetRaycastTarget(false);
  list->goNothing = &nothing;
  TapButton(root, "btnClose", {160.0f, 72.0f}, {0.0f, -480.0f}, list,
            [](CardListArchive& l) { l.OnClose(); });
  return true;
}

}  // namespace

// Call this before the page or its lists create anything by template name. Registering passes on
// the builder functions without running them here, so a template may name another that is
// registered further down.
void RegisterCollectionTemplates() {
  RegisterDeckEditorTemplates();
  engine::TemplateRegistry::Register(kCollectionItemGroupTemplate, BuildGroup);
  engine::TemplateRegistry::Register(kCollectionItemTemplate, BuildMemberTile);
  engine::TemplateRegistry::Register(kCollectionArchiveItemTemplate, BuildArchiveTile);
  engine::TemplateRegistry::Register(kCardItemTemplate, BuildCardItem);
  // The size must match cardNode in BuildCardItem, where the card picture goes.
  RegisterCardPictureTemplate(kCardItemCardTemplate, {120.0f, 170.0f},
                              ui::Common_Card_Base::CARDSIZE::card_small);
  engine::TemplateRegistry::Register(kCardListMemberInfoTemplate, ui::BuildMemberInfoPanel);
  engine::TemplateRegistry::Register(kCardListTemplate, BuildCardList);
  engine::TemplateRegistry::Register(kCardListSortTemplate, BuildCardListSort);
  engine::TemplateRegistry::Register(kCardListArchiveTemplate, BuildCardListArchive);
}

// The caller gets the page with its root still inactive and has to activate it before the page can
// wake. The templates named here must be registered by the time the page creates its groups, tiles
// and lists.
Collection* BuildCollectionPage(GameObject& parent) {
  GameObject& root = Child(parent, "Collection", {640.0f, 1136.0f});
  engine::RectTransform::Of(root)->SetStretched();
  // The page wakes after its scene data is set.
  root.SetActive(false);
  auto* page = root.AddComponent<Collection>();
  page->cardDeckUI = BuildCardDeckUI(root);
  GameObject& groups =
      VerticalScroll(root, "Scroll", {640.0f, 560.0f}, {0.0f, -160.0f}, "goParent");
  // Stacks the team groups, so the ones below move when a group is folded or unfolded.
  groups.AddComponent<engine::VerticalLayoutGroup>();
  page->goParent = &groups;
  // These replace the default names in the header, which keeps the page on the same constants that
  // were used for registration.
  page->groupTemplate = kCollectionItemGroupTemplate;
  page->archiveTemplate = kCollectionArchiveItemTemplate;
  page->cardListTemplate = kCardListTemplate;
  page->cardListArchiveTemplate = kCardListArchiveTemplate;
  return page;
}

}  // namespace dobon::cards
