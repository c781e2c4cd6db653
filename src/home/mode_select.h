#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"
#include "home/ad_area.h"
#include "net/api/result_type.h"
#include "ui/abstract_popup.h"

namespace dobon::api {
class Protocol;
class MultiOpenInfoProtocol;
}  // namespace dobon::api

namespace dobon::home {

// The mode choice on the way into a match: asks the game server whether online play is open,
// shows the online button in its open or its closed look, the golden-bet-time countdown, and
// reports single or online play with the most hearts the player may bet. It may also offer to
// start the golden bet time with an item, and goes back into a running online match at once.
// Single and online play leave it open underneath the next step; only cancel closes it.
class ModeSelect : public ui::AbstractPopup {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static constexpr std::string_view kTemplate = "ModeSelect";

  enum class RET : std::int32_t { CANCEL = 0, PLAY_SINGLE = 1, PLAY_MULTI = 2 };
  using OnFinish = std::function<void(RET ret, std::int32_t heartBetCnt)>;

  // The stake maximum until the server says otherwise, and the range the bet table covers.
  static constexpr std::int32_t kDefaultHeartBetCnt = 3;
  static constexpr std::int32_t kMinHeartBetCnt = 1;
  static constexpr std::int32_t kMaxHeartBetCnt = 3;
  static constexpr std::int32_t kBonusTimeVoice = 9;
  static constexpr std::int32_t kGoldenBetTimeRank = 3;

  struct MultiMode {
    engine::WeakRef<engine::GameObject> button;
    engine::WeakRef<engine::GameObject> panel;
    engine::WeakRef<engine::Text> text;
  };

  // Scene data.
  MultiMode multiEnable;
  MultiMode multiDisable;
  engine::WeakRef<engine::GameObject> pnael_multi_gbt;
  engine::WeakRef<engine::Text> text_multi_gbt;
  engine::WeakRef<ModeSelectAdArea> modeSelectAdArea;
  // State.
  TimePoint lastDate{};
  std::int32_t heartBetCnt = kDefaultHeartBetCnt;
  bool isFinish = false;
  OnFinish onFinish;

  // Asks the server and fills the popup; it shows once the answer is in. When the question
  // cannot be sent the popup closes with the error dialog, whose end shows the title page.
  void Show(OnFinish callback);
  // Goes back into the running online match at that address.
  void OchiModori(const std::string& multiServerIp, std::int32_t multiServerPort,
                  std::int32_t authKey);

  // Button handlers.
  void OnPlay_Single();
  void OnPlay_Multi();
  void OnCancel();
  void OnRecordHistory();
  void OnWeb();

  void OnActivate(bool b) override;

  // Whether the player may play in the golden bet time now.
  static bool GoldenBetTimeAvailable();
  // Seconds as minutes and seconds, each at least two digits ("02:05"; minutes not capped).
  static std::string FormatCountdown(std::int64_t seconds);

 protected:
  void Update() override;

 private:
  void OnOpenInfo(api::RESULTTYPE result, const std::shared_ptr<api::Protocol>& protocol);
  void AskUseGbtItem(std::shared_ptr<api::MultiOpenInfoProtocol> openInfo);
  void Fill(const api::MultiOpenInfoProtocol& answer);
  void Choose(RET ret);
  TimePoint Now() const;
};

}  // namespace dobon::home
