#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/selectable.h"
#include "engine/weak_ref.h"

namespace dobon::engine {

class GameObject;
class Image;
class Text;

// A choice from a list of options. Its caption text (and image) shows the chosen option. A
// click while interactable opens the list: a child "Dropdown List" drawn over everything,
// with one row "Item <i>: <text>" per option, and a full-screen "Blocker" under the root
// canvas that closes the list when tapped elsewhere. Tapping a row chooses it and closes
// the list. A change of the value raises onValueChanged.
class Dropdown : public Selectable, public PointerClickHandler {
 public:
  struct OptionData {
    std::string text{};
    std::string image{};  // sprite name, empty for none
  };

  Event<int> onValueChanged;

  const std::vector<OptionData>& Options() const { return options_; }
  void SetOptions(std::vector<OptionData> options);
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  // Removes every option; the value goes back to 0.
  void ClearOptions();

  int Value() const { return value_; }
  // Clamped to the options; nothing happens when it equals the value or there is no option.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }

  Text* CaptionText() const { return caption_text_.Get(); }
  void SetCaptionText(Text* text);
  Image* CaptionImage() const { return caption_image_.Get(); }
  void SetCaptionImage(Image* image);
  void RefreshShownValue();

  // Height of one row of the open list, in canvas units.
  float ItemHeight() const { return item_height_; }
  void SetItemHeight(float height) { item_height_ = height > 0.0f ? height : 1.0f; }

  bool IsExpanded() const { return list_.Get() != nullptr; }
  void Show();
  void Hide();

  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  void Choose(int index);

  std::vector<OptionData> options_;
  int value_ = 0;
  WeakRef<Text> caption_text_;
  WeakRef<Image> caption_image_;
  float item_height_ = 40.0f;
  WeakRef<GameObject> list_;
  WeakRef<GameObject> blocker_;
};

}  // namespace dobon::engine
