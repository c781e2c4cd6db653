/*
 * Sorts master records into numbered groups and offers them in a drop-down, leaving each concrete
 * browser to say how records are bucketed and shown. Start calls BuildGroups and fills the
 * options; a changed choice reaches OnChangeGroup, which collects the matching records and hands
 * them to ShowRecords. Icons and goods share a version that makes one object per record, titles
 * feed a grid, and stamps skip grouping. Option 0 shows all groups, so the real groups begin at
 * option 1 and are looked up by their text, not by position.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/records/item_records.h"
#include "engine/animator.h"
#include "engine/dropdown.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "items/title_badge.h"
#include "tools/card_checker/ordered_options.h"
#include "ui/abstract_popup.h"
#include "ui/list_item_content.h"
#include "ui/ui_custom_grid_layout_group.h"

namespace dobon::checker {

// Records of a master table bucketed by their group number in one pass, in rising group
// number, each group in table order, under the number's decimal text. Numbers outside
// [lower, upper] belong to no group.
template <class Record, class GroupOf>
OrderedOptions<std::vector<std::shared_ptr<Record>>> GroupRecords(
    const std::vector<std::shared_ptr<Record>>& records, GroupOf groupOf, std::int64_t lower,
    std::int64_t upper) {
  // The map orders groups by number. Ordering their texts instead would put "1000" before "200".
  std::map<std::int64_t, std::vector<std::shared_ptr<Record>>> buckets;
  for (const auto& record : records) {
    // Null entries are skipped here, so groupOf can take a reference and the groups hold no null
    // records.
    if (!record) continue;
    const std::int64_t group = groupOf(*record);
    // Both bounds are inclusive: with 100 and 4999, group 4999 is kept and 5000 is dropped.
    if (group >= lower && group <= upper) buckets[group].push_back(record);
  }
  OrderedOptions<std::vector<std::shared_ptr<Record>>> groups;
  // The buckets are not needed again, so each vector is moved out instead of copying its shared
  // pointers.
  for (auto& [group, members] : buckets) groups.Insert(std::to_string(group), std::move(members));
  return groups;
}

// ---- items

class CheckerIconSelectItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> icon_face;
  engine::WeakRef<engine::Text> txtId;
  std::shared_ptr<app::mstIcon> mstIcon;
  void SetData(std::shared_ptr<app::mstIcon> record);
};

class CheckerGoodsSelectItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgGoods;
  engine::WeakRef<engine::Text> txtId;
  std::shared_ptr<app::mstSupportGoods> mstGoods;
  void SetData(std::shared_ptr<app::mstSupportGoods> record);
};

class CheckerSyutampSelectItem : public engine::Component {
 public:
  engine::WeakRef<engine::Image> imgSyutamp;
  engine::WeakRef<engine::Text> txtId;
  std::shared_ptr<app::mstStamp> mstStamp;
  void SetData(std::shared_ptr<app::mstStamp> record);
};

// Content of a grid cell: SetData can run many times on the same object with different records.
class CheckerSyougouSelectItem : public engine::Component {
 public:
  engine::WeakRef<engine::GameObject> goNode;
  std::string badgeTemplate;
  // Empty until the first record creates the badge under goNode from badgeTemplate; kept for later
  // records.
  engine::WeakRef<items::SyougouUI> syougouUI;
  engine::WeakRef<engine::Text> txtId;
  std::shared_ptr<app::mstSyogo> mstSyogo;
  // Replaced on each SetData, even when the record is null; may be empty.
  std::function<void()> onSetFinish;
  void SetData(std::shared_ptr<app::mstSyogo> record, std::function<void()> onFinish);
};

// ---- the browsers

// A browser of one master table grouped by a number, offered in a drop-down whose first
// option shows every group. Nothing is shown until a group is chosen.
template <class Record>
class GroupedBrowser : public ui::AbstractPopup {
 public:
  using Ptr = std::shared_ptr<Record>;
  // Just a label. OnChangeGroup recognises this choice by index 0, not by its text.
  static constexpr const char* kAll = "全て";

  engine::WeakRef<engine::Dropdown> drop;
  // Built in Start. Its order is the order of the options after the first.
  OrderedOptions<std::vector<Ptr>> groups;
  std::int32_t index = 0;

  // The drop-down's choice changed.
  void OnChangeGroup(engine::Dropdown& list) {
    index = list.Value();
    std::vector<Ptr> records;
    if (index == 0) {
      // Joins the groups in rising order: with two records in group 100 and three in 101, five are
      // shown, those of 100 first. Records outside the browser's range are absent here as well,
      // since they were never grouped.
      for (const auto& [text, members] : groups.Entries())
        records.insert(records.end(), members.begin(), members.end());
    } else if (const auto* members = groups.Find(ChosenText(list))) {
      records = *members;
    }
    // A text without a group passes an empty list on. What happens then is up to the override: the
    // item browsers keep their old items, the title grid shrinks to nothing.
    ShowRecords(records);
  }
  // The previous or next group.
  void OnGroupChange(bool isNext) {
    engine::Dropdown* list = drop.Get();
    if (!list) return;
    const int next = StepInside(*list, index, isNext ? 1 : -1);
    // A negative answer from StepInside means there is no step to take, and the choice stays.
    if (next >= 0) list->SetValue(next);
    // Read back from the drop-down, so index matches the choice it really holds, whether or not
    // setting the value also ran OnChangeGroup.
    index = list->Value();
  }
  void OnClose();

 protected:
  virtual OrderedOptions<std::vector<Ptr>> BuildGroups() const = 0;
  // The list passed by OnChangeGroup is a local that ends with the call. An override that needs
  // the records later must copy them, as the title browser does.
  virtual void ShowRecords(const std::vector<Ptr>& records) = 0;

  void Start() override {
    groups = BuildGroups();
    if (engine::Dropdown* list = drop.Get()) {
      list->ClearOptions();
      // The show-all entry must be added first, because index 0 stands for it. The groups follow
      // in their stored order, so option 1 is the lowest group number.
      list->AddOptions(std::vector<std::string>{kAll});
      list->RefreshShownValue();
      for (const std::string& text : groups.Texts()) {
        list->AddOptions(std::vector<std::string>{text});
        list->RefreshShownValue();
      }
    }
    index = 0;
  }
};

// Icons and goods: one item per record under goParent.
template <class Record, class Item>
class ItemBrowser : public GroupedBrowser<Record> {
 public:
  using Ptr = std::shared_ptr<Record>;
  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate;

 protected:
  void ShowRecords(const std::vector<Ptr>& records) override;
};

class CheckerIconSelect : public ItemBrowser<app::mstIcon, CheckerIconSelectItem> {
 public:
  // Inclusive bounds on iconId / 10000, so icons 1000000 to 49999999 are listed.
  static constexpr std::int64_t kFirstGroup = 100;
  static constexpr std::int64_t kLastGroup = 4999;
  void OnChangeIcon(engine::Dropdown& list) { OnChangeGroup(list); }
  void OnIconGroupChange(bool isNext) { OnGroupChange(isNext); }

 protected:
  OrderedOptions<std::vector<Ptr>> BuildGroups() const override;
};

class CheckerGoodsSelect : public ItemBrowser<app::mstSupportGoods, CheckerGoodsSelectItem> {
 public:
  // Inclusive bounds on goodsId / 10, so goods 10000 to 999999 are listed.
  static constexpr std::int64_t kFirstGroup = 1000;
  static constexpr std::int64_t kLastGroup = 99999;
  void OnChangeGoods(engine::Dropdown& list) { OnChangeGroup(list); }
  void OnIconGroupChange(bool isNext) { OnGroupChange(isNext); }

 protected:
  OrderedOptions<std::vector<Ptr>> BuildGroups() const override;
};

class CheckerSyougouSelect : public GroupedBrowser<app::mstSyogo> {
 public:
  // Inclusive bounds on the background id itself.
  static constexpr std::int64_t kFirstGroup = 10011;
  static constexpr std::int64_t kLastGroup = 99999;
  engine::WeakRef<ui::UICustomGridLayoutGroup> grid;
  // The records now behind the grid, where a cell's index is the position in this list. It has to
  // change before the grid is resized.
  std::vector<Ptr> drawSyogoList;

  void OnChangeIcon(engine::Dropdown& list) { OnChangeGroup(list); }
  void OnSyougouGroupChange(bool isNext) { OnGroupChange(isNext); }
  void OnVisibleListItem(ui::ListItemContent& cell, std::function<void()> done);

 protected:
  // Prepares the grid, then runs the base Start, which an override must still call to get groups
  // and options.
  void Start() override;
  OrderedOptions<std::vector<Ptr>> BuildGroups() const override;
  void ShowRecords(const std::vector<Ptr>& records) override;
};

// Every stamp at once.
class CheckerSyutampSelect : public ui::AbstractPopup {
 public:
  engine::WeakRef<engine::GameObject> goParent;
  std::string itemTemplate;
  void OnClose();

 protected:
  void Start() override;
};

// The tool's small help panel.
class CheckerUsage : public engine::Component {
 public:
  engine::WeakRef<engine::Animator> animator;
  // Both flags are one-way: the methods here set them and do not clear them, so one panel starts
  // and closes once.
  bool isStart = false;
  bool isFinish = false;
  void OnAnimationStart();
  void AnimationEndDestroy();
  void OnClose();
};

}  // namespace dobon::checker
