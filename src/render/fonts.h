#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace dobon::render {

// The app's typeface: a Japanese font from the system's font packages (Noto Sans CJK), or the
// file named by $DOBON_FONT, opened once per pixel size and look. Needs SDL_ttf; main thread.
class Fonts {
 public:
  // Null, with the reason in `error`, when no font file opens.
  static std::unique_ptr<Fonts> Open(std::string* error = nullptr);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Sizes are clamped to 1..400 pixels. Null only when the font file cannot be read any more.
  TTF_Font* Get(int pixelSize, bool bold, bool italic);
  const std::string& Path() const { return regular_.path; }

 private:
  struct Face {
    std::string path;
    long index = 0;
  };
  Fonts(Face regular, Face bold) : regular_(std::move(regular)), bold_(std::move(bold)) {}

  Face regular_;
  Face bold_;  // the regular face, made bold by SDL_ttf, when the system has no bold file
  std::map<std::tuple<int, bool, bool>, TTF_Font*> open_;
};

}  // namespace dobon::render
