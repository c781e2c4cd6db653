#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::items {

// The heart-item popup: one of three pages (hearts already full, confirm the use of one heart
// item, no heart item left). It never talks to the server: its caller sends the heart-item
// command when the player confirms. The first button handled ends it; later taps are ignored,
// so the callback runs at most once.
class UseHeartItemConfirm : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "UseHeartItemConfirm";

  enum HEART_RECOVER : std::int32_t {
    HEART_FULL = 0,
    HEART_CONFIRM = 1,
    NO_HEART = 2,
    MAX_PAGE = 3,  // the number of pages; never shown
  };
  using OnFinish = std::function<void(bool use)>;

  // Scene data.
  std::array<engine::WeakRef<engine::GameObject>, MAX_PAGE> goPages;
  engine::WeakRef<engine::Text> text_num_before;
  engine::WeakRef<engine::Text> text_num_after;
  // State.
  HEART_RECOVER recover = HEART_FULL;
  OnFinish onFinish;  // may be empty
  bool isFinish = false;

  // Fills and shows the page; a page outside the three shows none.
  void ShowConfirm(HEART_RECOVER page, OnFinish callback);

  // The buttons. OK and cancel report true or false before the popup closes (the callback may
  // close it itself); close reports nothing.
  void OnOK();
  void OnCancel();
  void OnClose();

 private:
  void Finish(bool withCallback, bool use);
};

// The notice that the player has neither a heart nor a heart item.
class DialogHeartNothing : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "DialogHeartNothing";

  void OnClose();
};

}  // namespace dobon::items
