#pragma once

#include <cstddef>
#include <string>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/text.h"
#include "engine/weak_ref.h"

namespace dobon::home {

// The balloon of the menu header with the favourite member's newest message: the text (cut
// with "..." when it does not fit txtMessage's box, the whole of it a tap away), when it was posted, its likes,
// and the like button for a player who has not given one yet, or the post button for an idol
// account.
class MessageInfo : public engine::Component {
 public:
  static constexpr const char* timeFormat = "{0}投稿";
  // Scene data.
  engine::WeakRef<engine::Text> txtMessage;
  engine::WeakRef<engine::Text> txtTime;
  engine::WeakRef<engine::Text> txtGoogCount;
  engine::WeakRef<engine::GameObject> goMessageAll;
  engine::WeakRef<engine::GameObject> btnTweet;
  engine::WeakRef<engine::GameObject> btnGood;
  std::string messageAllTemplate = "MessageAll";

  // The text as the box shows it: whole when it fits, else its first (visible - 3) characters
  // and "...". Characters are code points.
  static std::string Fitted(const std::string& message, std::size_t visible, bool* cut);

  void ShowMessageInfo();
  void OnMessageAll();
  void OnGood();
  void OnTweet();

  // The balloon's parts on `balloon` (once) and the component.
  static MessageInfo* AddTo(engine::GameObject& balloon);
};

}  // namespace dobon::home
