/*
 * Fills the checker's browsing popups from the master tables and gives each item its record,
 * picture and id text. The BuildGroups overrides say which number buckets a record; the base class
 * in the header runs them at its Start and later passes the chosen records to a ShowRecords
 * override here. Icons and goods then get new child objects, while titles go through a grid that
 * asks for cells by index. Pictures are asked of the icon manager and arrive through a callback,
 * possibly after the item is gone, so that callback holds a weak reference.
 */
#include "tools/card_checker/checker_browsers.h"

#include <utility>

#include "app/master_data.h"
#include "app/utility.h"
#include "content/icon_manager.h"
#include "engine/engine.h"
#include "ui/button_sound.h"

namespace dobon::checker {
namespace {

// A null table counts as empty, so callers can loop or group without a check of their own. The
// auto return type drops references, so the caller gets its own vector.
template <class List>
auto RecordsOf(const std::shared_ptr<List>& list) {
  using Ptr = typename List::Ptr;
  return list ? list->Items() : std::vector<Ptr>{};
}

void SetId(const engine::WeakRef<engine::Text>& text, std::int32_t id) {
  if (engine::Text* t = text.Get()) t->SetText(std::to_string(id));
}

// The loader's picture onto the image, shown; no picture leaves the image as it was.
std::function<void(engine::AssetPtr)> PutPicture(engine::WeakRef<engine::Image> image) {
  // The weak reference is captured by value and asked again when the picture arrives, since
  // changing the group destroys items whose pictures may still be loading.
  return [image](engine::AssetPtr sprite) {
    engine::Image* target = image.Get();
    if (!target || !sprite) return;
    target->SetSprite(sprite);
    target->Owner().SetActive(true);
  };
}

void DestroyChildren(engine::GameObject& parent) {
  for (engine::GameObject* child : parent.Children()) engine::Destroy(child);
}

}  // namespace

// ---- items

void CheckerIconSelectItem::SetData(std::shared_ptr<app::mstIcon> record) {
  // Stored before the null check: a null record clears the field but leaves the picture, text and
  // active state as they were.
  mstIcon = std::move(record);
  if (!mstIcon) return;
  if (const content::IconManager* icons = content::IconManager::Instance())
    icons->GetPlayerIcon(mstIcon->iconId, PutPicture(icon_face));
  SetId(txtId, mstIcon->iconId);
  Owner().SetActive(true);
}

void CheckerGoodsSelectItem::SetData(std::shared_ptr<app::mstSupportGoods> record) {
  mstGoods = std::move(record);
  if (!mstGoods) return;
  if (const content::IconManager* icons = content::IconManager::Instance())
    icons->GetSupportGoodsIcon(mstGoods->goodsId, PutPicture(imgGoods));
  SetId(txtId, mstGoods->goodsId);
  Owner().SetActive(true);
}

void CheckerSyutampSelectItem::SetData(std::shared_ptr<app::mstStamp> record) {
  mstStamp = std::move(record);
  if (!mstStamp) return;
  if (const content::IconManager* icons = content::IconManager::Instance())
    icons->GetShutampIcon(mstStamp->stampId, PutPicture(imgSyutamp));
  // Unlike the icon and goods items, this one does not activate its own object; PutPicture
  // activates just the image's object.
  SetId(txtId, mstStamp->stampId);
}

void CheckerSyougouSelectItem::SetData(std::shared_ptr<app::mstSyogo> record,
                                       std::function<void()> onFinish) {
  mstSyogo = std::move(record);
  onSetFinish = std::move(onFinish);
  if (!mstSyogo) return;
  // The badge is created on the first record and reused after that, so giving the same cell
  // another record changes the badge's data instead of stacking a second badge.
  if (!syougouUI.Get() && goNode.Get())
    syougouUI = app::Utility::Instantiate<items::SyougouUI>(badgeTemplate, goNode.Get());
  if (items::SyougouUI* badge = syougouUI.Get()) badge->SetData(mstSyogo->syogoId, 0);
  SetId(txtId, mstSyogo->syogoId);
  // Runs last, when badge and id are in place. The grid's done callback arrives here through
  // OnVisibleListItem.
  if (onSetFinish) onSetFinish();
}

// ---- browsers

template <class Record>
void GroupedBrowser<Record>::OnClose() {
  ui::PlayCancelSE();
  this->Close();
}

template <class Record, class Item>
void ItemBrowser<Record, Item>::ShowRecords(const std::vector<Ptr>& records) {
  // An empty selection returns before the old children are destroyed, so the items shown before
  // stay on screen.
  engine::GameObject* parent = goParent.Get();
  if (!parent || records.empty()) return;
  DestroyChildren(*parent);
  for (const Ptr& record : records) {
    if (Item* item = app::Utility::Instantiate<Item>(itemTemplate, parent)) item->SetData(record);
  }
}

OrderedOptions<std::vector<CheckerIconSelect::Ptr>> CheckerIconSelect::BuildGroups() const {
  // Integer division drops the last four digits: icon 1000123 falls in group 100, the lowest one
  // kept, while 999999 gives 99 and is left out.
  return GroupRecords(
      RecordsOf(app::MasterData::Instance().mstIconList),
      [](const app::mstIcon& icon) { return icon.iconId / 10000; }, kFirstGroup, kLastGroup);
}

OrderedOptions<std::vector<CheckerGoodsSelect::Ptr>> CheckerGoodsSelect::BuildGroups() const {
  // Ten neighbouring ids share a group: goods 10000 to 10009 all give 1000, and 9999 gives 999,
  // which is below the range.
  return GroupRecords(
      RecordsOf(app::MasterData::Instance().mstSupportGoodsList),
      [](const app::mstSupportGoods& goods) { return goods.goodsId / 10; }, kFirstGroup,
      kLastGroup);
}

OrderedOptions<std::vector<CheckerSyougouSelect::Ptr>> CheckerSyougouSelect::BuildGroups() const {
  // The background id is the group number itself, with no division.
  return GroupRecords(
      RecordsOf(app::MasterData::Instance().mstSyogoList),
      [](const app::mstSyogo& title) { return title.bgId; }, kFirstGroup, kLastGroup);
}

void CheckerSyougouSelect::Start() {
  if (ui::UICustomGridLayoutGroup* list = grid.Get()) {
    // The grid is emptied and its cell callback set before the base Start builds the groups, so it
    // has no rows until ShowRecords resizes it.
    list->SetListItemCount(0);
    list->onVisibleListItem.Set(this,
                                [this](ui::ListItemContent& cell, std::function<void()> done) {
                                  OnVisibleListItem(cell, std::move(done));
                                });
  }
  GroupedBrowser::Start();
}

void CheckerSyougouSelect::ShowRecords(const std::vector<Ptr>& records) {
  // Stored before the resize, because cells look their record up in this list by index. An empty
  // selection is passed on too and shrinks the grid to zero rows.
  drawSyogoList = records;
  if (ui::UICustomGridLayoutGroup* list = grid.Get())
    list->ReSizeScrollArea(static_cast<int>(drawSyogoList.size()));
}

void CheckerSyougouSelect::OnVisibleListItem(ui::ListItemContent& cell,
                                             std::function<void()> done) {
  auto* item = cell.Owner().GetComponent<CheckerSyougouSelectItem>();
  const int at = cell.index();
  if (!item || at < 0 || static_cast<std::size_t>(at) >= drawSyogoList.size()) return;
  item->SetData(drawSyogoList[static_cast<std::size_t>(at)], std::move(done));
}

// OnClose and the item browsers' ShowRecords are defined in this source file, so their templates
// are instantiated here for other files to link against. A browser for a new record type needs its
// own line.
template class GroupedBrowser<app::mstIcon>;
template class GroupedBrowser<app::mstSupportGoods>;
template class GroupedBrowser<app::mstSyogo>;
template class ItemBrowser<app::mstIcon, CheckerIconSelectItem>;
template class ItemBrowser<app::mstSupportGoods, CheckerGoodsSelectItem>;

void CheckerSyutampSelect::Start() {
  engine::GameObject* parent = goParent.Get();
  if (!parent) return;
  // Children already placed under goParent go first, so the list holds just the stamps of the
  // table, in table order.
  DestroyChildren(*parent);
  for (const auto& stamp : RecordsOf(app::MasterData::Instance().mstStampList)) {
    if (!stamp) continue;
    if (auto* item = app::Utility::Instantiate<CheckerSyutampSelectItem>(itemTemplate, parent))
      item->SetData(stamp);
  }
}

void CheckerSyutampSelect::OnClose() {
  ui::PlayCancelSE();
  Close();
}

// ---- help panel

void CheckerUsage::OnAnimationStart() {
  if (isStart) return;
  isStart = true;
  if (engine::Animator* animation = animator.Get()) animation->SetEnabled(true);
}

void CheckerUsage::AnimationEndDestroy() {
  engine::Destroy(&Owner());
}

void CheckerUsage::OnClose() {
  // The flag keeps a repeated close from asking for the destruction twice.
  if (isFinish) return;
  isFinish = true;
  engine::Destroy(&Owner());
}

}  // namespace dobon::checker
