#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/records/member_records.h"
#include "engine/button.h"
#include "engine/color.h"
#include "engine/game_object.h"
#include "engine/routine.h"
#include "engine/text.h"
#include "engine/toggle.h"
#include "engine/toggle_group.h"
#include "engine/weak_ref.h"
#include "ui/abstract_popup.h"

namespace dobon::home {

// One tab of the composer's strip: a word type.
class MessageToggle : public engine::Component {
 public:
  engine::WeakRef<engine::Text> txtTitle;
  engine::WeakRef<engine::Toggle> toggle;
  engine::Color colorOn = engine::Color::White();
  // Dimmer than the chosen tab's title, still legible on the tab's own panel.
  engine::Color colorOff{0.75f, 0.75f, 0.75f, 1.0f};
  int num = 0;
  std::int32_t wordType = 0;
  std::function<void(int)> onChange;

  void Set(int index, const app::mstIdolMessageWordType& type, engine::ToggleGroup* group, bool on,
           std::function<void(int)> onChangePage);
  void OnValueChanged(bool on);
};

// A word of the vocabulary the composer offers.
class MessageItem : public engine::Component {
 public:
  engine::WeakRef<engine::Text> txtWord;
  std::int32_t wordId = 0;
  std::string word;
  std::function<void(const MessageItem&)> onTap;

  void Set(const app::mstIdolMessageWord& record, std::function<void(const MessageItem&)> tap);
  void OnClick();
};

// Asks whether the composed message goes out.
class MessageConfirm : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "MessageConfirm";
  engine::WeakRef<engine::Text> txtMessage;
  std::function<void(bool)> callback;

  void Set(const std::string& message, std::function<void(bool)> onOkCancel);
  void OnOk();
  void OnCancel();
};

// The example messages delivered with the content.
struct ScriptableExampleMessage {
  struct Info {
    std::int32_t no = 0;
    std::string exampleMessage;
    bool isUse = false;
  };
  std::vector<Info> lstInfo;
  // A JSON object {"lstInfo": [{"no", "exampleMessage", "isUse"}, ...]}; false when it is not.
  bool Parse(const std::string& bytes);
  // The examples listed, by "no".
  std::vector<Info> Listed() const;
};

class MessageExampleItem : public engine::Component {
 public:
  engine::WeakRef<engine::Text> txtMessage;
};

// The examples popup: one row per listed example, in order; empty without the asset.
class MessageExample : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "MessageExample";
  static constexpr const char* kBundle = "MessageExample";
  static constexpr const char* kAsset = "ScriptableExampleMessage";
  std::string itemTemplate;
  engine::WeakRef<engine::GameObject> content;
  std::vector<engine::WeakRef<MessageExampleItem>> items;

  void LoadScriptable();
  void Fill(const ScriptableExampleMessage& examples);
  void OnCloce();
};

// The whole of the favourite member's message, opened from the header's balloon when the
// balloon had to cut it; on the host's top layer, above the stack.
class MessageAll : public ui::AbstractPopup {
 public:
  static constexpr std::string_view kTemplate = "MessageAll";
  engine::WeakRef<engine::Text> txtMessage;
  ui::OnOkDelegate onOK;

  // The text stretched over its panel's height, laid out at its own height.
  void ShowAllMessage(const std::string& message, ui::OnOkDelegate onOK);
  void OnCloce();
};

// The idol account's composer: a message is a row of words picked from the vocabulary, by
// word type in tabs; it goes to the server as the words' ids once the player confirms.
class Message : public ui::AbstractPopup {
 public:
  struct Word {
    std::int32_t wordId = 0;
    std::string word;
  };
  static constexpr float kTabWidth = 120.0f;
  static constexpr float kTabOrigin = -180.0f;
  static constexpr float kStripView = 480.0f;
  static constexpr float kSlideSeconds = 0.2f;

  // Scene data.
  std::int32_t maxWordCount = 10;
  engine::WeakRef<engine::GameObject> tsGroup;
  engine::WeakRef<engine::ToggleGroup> toggleGroup;
  engine::WeakRef<engine::GameObject> listParent;
  engine::WeakRef<engine::Text> txtInput;
  engine::WeakRef<engine::Text> txtWordCount;
  engine::WeakRef<engine::Button> btnSend;
  std::string toggleTemplate;
  std::string listTemplate;
  std::string itemTemplate;
  // State.
  std::vector<Word> inputDatas;
  int page = 0;
  bool isClicked = false;
  std::vector<engine::WeakRef<MessageToggle>> toggles;
  std::vector<engine::WeakRef<engine::GameObject>> lists;

  // The ids in decimal joined by "|".
  static std::string WordIds(const std::vector<Word>& words);

  void Show();
  void OnWord(const MessageItem& item);
  void OnDeleteMessage();
  void OnSendMessage();
  void OnExample();
  void OnLeft();
  void OnRight();
  void OnClose();
  void OnChangePage(int index);

 protected:
  void Update() override;

 private:
  void Build();
  void ShowPage();
  void Redraw();
  void Send();
  float StripX() const;
  engine::Routine Slide(float target);
};

void RegisterMessageScreens();

}  // namespace dobon::home
