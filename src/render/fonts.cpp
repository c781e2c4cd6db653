/*
 * Finds a usable font when opened and then hands out sized, styled fonts from a cache. Open picks
 * the first regular face that loads and a bold partner if there is one; Get opens a font on first
 * request and keeps it until the Fonts object is destroyed.
 */
#include "render/fonts.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace dobon::render {
namespace {

bool Opens(const std::string& path, long index) {
  TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 16, index);
  if (!font) return false;
  TTF_CloseFont(font);
  return true;
}

}  // namespace

std::unique_ptr<Fonts> Fonts::Open(std::string* error) {
  // SDL_ttf counts its users; each Fonts is one.
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  // Face 0 of the Noto CJK collections is the Japanese one.
  struct Candidate {
    const char* regular;
    const char* bold;
  };
  static constexpr Candidate kSystem[] = {
      {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
       "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"},
      {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
  };
  std::vector<Candidate> candidates;
  const char* chosen = std::getenv("DOBON_FONT");
  // A font from the environment is tried first. It has no bold file, so bold text is made from its
  // regular face; if it does not open, the system fonts follow.
  if (chosen && *chosen) candidates.push_back({chosen, ""});
  candidates.insert(candidates.end(), std::begin(kSystem), std::end(kSystem));
  for (const Candidate& c : candidates) {
    if (!Opens(c.regular, 0)) continue;
    Face regular{c.regular, 0};
    // An empty Face records that there is no bold file, which Get recognises by the empty path.
    Face bold = *c.bold && Opens(c.bold, 0) ? Face{c.bold, 0} : Face{};
    return std::unique_ptr<Fonts>(new Fonts(std::move(regular), std::move(bold)));
  }
  // No Fonts object exists to do this in its destructor, so the successful TTF_Init is balanced
  // here.
  TTF_Quit();
  if (error) *error = "no font found (install fonts-noto-cjk, or set DOBON_FONT)";
  return nullptr;
}

Fonts::~Fonts() {
  // The fonts must be closed before TTF_Quit. Callers of Get therefore must not close them, nor
  // use them after this object is gone.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  TTF_Quit();
}

TTF_Font* Fonts::Get(int pixelSize, bool bold, bool italic) {
  // Clamping before the key is made lets sizes beyond the range share an entry: 500 and 400 both
  // use 400, and 0 uses 1.
  pixelSize = std::clamp(pixelSize, 1, 400);
  const auto key = std::make_tuple(pixelSize, bold, italic);
  if (auto found = open_.find(key); found != open_.end()) return found->second;
  const bool own_bold = bold && !bold_.path.empty();
  const Face& face = own_bold ? bold_ : regular_;
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
  if (!font) {
    // A font already open stands in, whatever its size and style. It is not stored under the new
    // key, so the destructor closes it just once.
    if (!open_.empty()) return open_.begin()->second;
    font = TTF_OpenFontIndex(regular_.path.c_str(), 16, regular_.index);
    if (!font) return nullptr;
  }
  int style = TTF_STYLE_NORMAL;
  // The style is synthesised only without a bold file; a face that is bold already would be
  // thickened again.
  if (bold && !own_bold) style |= TTF_STYLE_BOLD;
  if (italic) style |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(font, style);
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_.emplace(key, font);
  return font;
}

}  // namespace dobon::render
