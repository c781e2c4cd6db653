#pragma once

#include <string>

namespace dobon::platform {

// Putting a text on the device's clipboard.
class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void SetText(const std::string& text) = 0;
};

// The desktop's clipboard stays inside the app: a headless program has no display whose
// clipboard it could fill, and the text (a transfer password, maybe) goes to no other program.
class DesktopClipboard : public Clipboard {
 public:
  void SetText(const std::string& text) override { text_ = text; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace dobon::platform
