/*
 * Draws quads, pictures and text through an SDL renderer, turning the engine's upward y into SDL's
 * downward y with the size given to BeginFrame. Drawing therefore belongs between BeginFrame and
 * EndFrame. Pictures and laid-out texts are kept as textures in two caches, stamped with the frame
 * number at each use; EndFrame drops those left unused too long. DrawText finds or makes a layout:
 * ParseRichText gives spans, Tokenize cuts them into pieces that may wrap, and MakeLayout places
 * and renders them.
 */
#include "render/sdl_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/rich_text.h"

namespace dobon::render {
namespace {

// What a frame has not used for this many frames is let go.
constexpr std::uint64_t kKeepFrames = 300;

// Clamping first keeps values outside 0 to 1 from wrapping around in a byte; 0.5 becomes 128.
SDL_Color ToSdl(engine::Color c) {
  auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// A piece of a line that is placed whole: a word with the spaces after it, or one wide
// character (Japanese breaks between any two characters), or a line break.
struct Token {
  std::string text;
  std::size_t span = 0;
  bool newline = false;
};

// Cuts spans into tokens, none of which crosses a span, so each has one font and colour. "ab  cd"
// gives "ab  " and "cd", while each multi-byte character stands alone.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans) {
  std::vector<Token> tokens;
  for (std::size_t s = 0; s < spans.size(); ++s) {
    const std::string& text = spans[s].text;
    std::size_t at = 0;
    bool in_word = false;  // the last token takes more letters of the same word
    while (at < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[at]);
      // A sequence cut short at the end of the text is limited to the bytes that are left.
      const std::size_t n = std::min(SequenceLength(c), text.size() - at);
      if (c == '\n') {
        tokens.push_back({"", s, true});
        in_word = false;
      } else if (c == '\r') {
        // dropped
      } else if (n > 1) {
        tokens.push_back({text.substr(at, n), s, false});
        in_word = false;
      } else if (c == ' ' || c == '\t') {
        // Spaces join the token before them, so they do not start a new line by themselves. At the
        // start of a span or after a line break there is nothing to join, and they become a token
        // of their own. Tabs count as one space.
        if (tokens.empty() || tokens.back().newline || tokens.back().span != s) {
          tokens.push_back({" ", s, false});
        } else {
          tokens.back().text += ' ';
        }
        in_word = false;
      } else {
        const bool joins = in_word && !tokens.empty() && tokens.back().span == s &&
                           tokens.back().text.back() != ' ';
        if (joins) {
          tokens.back().text += static_cast<char>(c);
        } else {
          tokens.push_back({std::string(1, static_cast<char>(c)), s, false});
        }
        in_word = true;
      }
      at += n;
    }
  }
  return tokens;
}

// Sides along the screen's axes: drawn as rectangles rather than triangles.
bool Upright(const Quad& quad) {
  return quad[0].x == quad[1].x && quad[2].x == quad[3].x && quad[0].y == quad[3].y &&
         quad[1].y == quad[2].y;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}

// The textures are owned here through raw pointers; the renderer is not, and must still exist at
// this point.
SdlPainter::~SdlPainter() {
  for (auto& [key, picture] : pictures_) SDL_DestroyTexture(picture.texture);
  for (auto& [key, layout] : layouts_) {
    for (Piece& piece : layout.pieces) SDL_DestroyTexture(piece.texture);
  }
}

std::size_t SdlPainter::CachedTextures() const {
  std::size_t n = pictures_.size();
  for (const auto& [key, layout] : layouts_) n += layout.pieces.size();
  return n;
}

// Starts a frame: later draws use the stored size to turn y over, and the new frame number to mark
// cache entries as used.
void SdlPainter::BeginFrame(engine::Vec2 size, engine::Color background) {
  ++frame_;
  size_ = size;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color bg = ToSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::EndFrame() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  // At frame 1000 the limit is 700: an entry last used in 699 goes, one used in 700 stays. The
  // test keeps the unsigned subtraction from wrapping in the first frames.
  const std::uint64_t before = frame_ > kKeepFrames ? frame_ - kKeepFrames : 0;
  std::erase_if(pictures_, [&](const auto& entry) {
    const Picture& p = entry.second;
    // A picture whose sprite is gone is dropped at once, whatever its age.
    if (p.used >= before && !p.asset.expired()) return false;
    SDL_DestroyTexture(p.texture);
    return true;
  });
  std::erase_if(layouts_, [&](const auto& entry) {
    const Layout& l = entry.second;
    if (l.used >= before) return false;
    for (const Piece& piece : l.pieces) SDL_DestroyTexture(piece.texture);
    return true;
  });
}

void SdlPainter::SetClip(const std::optional<engine::Rect>& clip) {
  if (!clip) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // Rounds outwards so that partly covered pixels stay visible. On a target 100 high, a clip with
  // y 10.5 and height 20.2 runs from row 69 up to, but not including, row 90.
  const float x0 = std::floor(clip->x);
  const float x1 = std::ceil(clip->x + clip->width);
  const float top = std::floor(size_.y - (clip->y + clip->height));
  const float bottom = std::ceil(size_.y - clip->y);
  SDL_Rect r{static_cast<int>(x0), static_cast<int>(top), std::max(0, static_cast<int>(x1 - x0)),
             std::max(0, static_cast<int>(bottom - top))};
  if (r.w == 0 || r.h == 0) {
    // SDL takes an empty rectangle for no clip at all; clip to one pixel off the target.
    r = {-2, -2, 1, 1};
  }
  SDL_RenderSetClipRect(renderer_, &r);
}

void SdlPainter::FillQuad(const Quad& quad, engine::Color color) {
  if (color.a <= 0.0f) return;
  const SDL_Color c = ToSdl(color);
  if (Upright(quad)) {
    // Most of the UI: a plain rectangle, filled without blending where it is opaque.
    const engine::Rect b = BoundsOf(quad);
    // SDL wants the top edge: on a target 720 high, a box at y 20 with height 30 starts at 670.
    const SDL_FRect rect{b.x, size_.y - b.y - b.height, b.width, b.height};
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  // Geometry without a texture uses the renderer's draw blend mode, which an opaque rectangle may
  // have left at NONE.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{quad[i].x, size_.y - quad[i].y}, c, {0, 0}};
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, kIndices, 6);
}

void SdlPainter::OutlineRect(engine::Rect rect, engine::Color color, float thickness) {
  // The frame is at most half the rectangle thick: 10 by 4 with thickness 3 gives 2.
  const float t = std::min({thickness, rect.width * 0.5f, rect.height * 0.5f});
  if (t <= 0.0f) return;
  FillQuad(QuadOf({rect.x, rect.y, rect.width, t}), color);
  FillQuad(QuadOf({rect.x, rect.y + rect.height - t, rect.width, t}), color);
  // The side strips stop short of the top and bottom ones; overlapping corners would be blended
  // twice with a translucent colour.
  FillQuad(QuadOf({rect.x, rect.y + t, t, rect.height - 2 * t}), color);
  FillQuad(QuadOf({rect.x + rect.width - t, rect.y + t, t, rect.height - 2 * t}), color);
}

// Finds or uploads the sprite's texture, which stays owned by the cache. Null means there is
// nothing usable to draw, and DrawPicture then skips the sprite.
SDL_Texture* SdlPainter::PictureTexture(const engine::AssetPtr& sprite) {
  if (!sprite || !sprite->Picture()) return nullptr;
  const engine::WebImage& image = *sprite->Picture();
  // SDL_UpdateTexture reads width * height * 4 bytes, so a shorter buffer must be refused here.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    return nullptr;
  }
  auto found = pictures_.find(sprite.get());
  // The key is only an address, which can be reused after a sprite is freed; the weak reference
  // confirms that it is still the same sprite.
  if (found != pictures_.end() && found->second.asset.lock() == sprite) {
    found->second.used = frame_;
    return found->second.texture;
  }
  if (found != pictures_.end()) {
    // Another sprite now lives at the address of one that is gone.
    SDL_DestroyTexture(found->second.texture);
    pictures_.erase(found);
  }
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  pictures_[sprite.get()] = {sprite, texture, frame_};
  return texture;
}

void SdlPainter::DrawPicture(const engine::AssetPtr& sprite, const Quad& quad, engine::Rect uv,
                             engine::Color tint) {
  if (tint.a <= 0.0f) return;
  SDL_Texture* texture = PictureTexture(sprite);
  if (!texture) return;
  const SDL_Color c = ToSdl(tint);
  const float u0 = uv.x, u1 = uv.x + uv.width;
  const float v0 = 1.0f - uv.y, v1 = 1.0f - (uv.y + uv.height);  // textures run top down
  if (Upright(quad)) {
    // Most of the UI: a plain copy, mirrored where the quad is.
    const engine::WebImage& image = *sprite->Picture();
    const float tw = static_cast<float>(image.width), th = static_cast<float>(image.height);
    // The source is in whole texels and at least one each way. For a 64 by 64 picture, uv {0.25,
    // 0, 0.5, 0.5} gives u from 0.25 to 0.75 and v from 1 to 0.5, so the source is {16, 32, 32,
    // 32}.
    const SDL_Rect src{static_cast<int>(std::lround(std::min(u0, u1) * tw)),
                       static_cast<int>(std::lround(std::min(v0, v1) * th)),
                       std::max(1, static_cast<int>(std::lround(std::fabs(u1 - u0) * tw))),
                       std::max(1, static_cast<int>(std::lround(std::fabs(v1 - v0) * th)))};
    const float left = std::min(quad[0].x, quad[3].x), right = std::max(quad[0].x, quad[3].x);
    const float low = std::min(quad[0].y, quad[1].y), high = std::max(quad[0].y, quad[1].y);
    const SDL_FRect dst{left, size_.y - high, right - left, high - low};
    int flip = SDL_FLIP_NONE;
    // Either the quad or the uv rectangle can be mirrored; if both are, the two cancel out.
    // Normally v1 is below v0, so v1 > v0 marks a uv turned upside down.
    if ((quad[3].x < quad[0].x) != (u1 < u0)) flip |= SDL_FLIP_HORIZONTAL;
    if ((quad[1].y < quad[0].y) != (v1 > v0)) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    return;
  }
  // The tint travels in the vertices here, so the modulation that an upright draw may have left on
  // the texture is reset.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const SDL_FPoint tex[4] = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{quad[i].x, size_.y - quad[i].y}, c, tex[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

// Lays text out in two passes: tokens are measured and gathered into lines, then each run of one
// span is rendered to a texture. Positions are relative to the box's left edge and the top of the
// text, so the result can be reused wherever the box moves.
SdlPainter::Layout SdlPainter::MakeLayout(std::string_view text, float width,
                                          const TextStyle& style) {
  Layout layout;
  // Opaque here, because DrawText applies the style's alpha when drawing; alpha set by a colour
  // tag stays in its span.
  const std::vector<TextSpan> spans = ParseRichText(
      text, style.color.WithAlpha(1.0f), style.pixelSize, style.unitScale, style.richText);
  auto font_of = [&](std::size_t span) {
    const TextSpan& s = spans[span];
    return fonts_.Get(static_cast<int>(std::lround(s.pixelSize)), s.bold, s.italic);
  };
  TTF_Font* base = fonts_.Get(static_cast<int>(std::lround(style.pixelSize)), false, false);
  if (!base) return layout;

  struct Placed {
    std::string text;
    std::size_t span;
    float x;
  };
  struct Line {
    std::vector<Placed> runs;
    float width = 0;
    int ascent = 0;
    int skip = 0;
  };
  std::vector<Line> lines(1);
  auto open_line = [&] {
    Line& line = lines.back();
    // A line without any text takes its height from the base font, so blank lines still take up
    // room.
    if (line.skip == 0) {
      line.ascent = TTF_FontAscent(base);
      line.skip = TTF_FontLineSkip(base);
    }
    lines.emplace_back();
  };
  for (const Token& token : Tokenize(spans)) {
    if (token.newline) {
      open_line();
      continue;
    }
    TTF_Font* font = font_of(token.span);
    if (!font) continue;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, token.text.c_str(), &w, &h);
    Line* line = &lines.back();
    const bool blank = token.text.find_first_not_of(' ') == std::string::npos;
    // With a box 100 wide and 80 used, a token of 30 wraps, as 110 exceeds 100.5. A token wider
    // than the box stays on an empty line, since wrapping would not help it, and blanks never
    // cause a wrap.
    if (style.wrap && !line->runs.empty() && line->width + w > width + 0.5f && !blank) {
      open_line();
      line = &lines.back();
    }
    // When wrapping, blanks at the start of later lines are dropped; on the first line they stay
    // as an indent.
    if (line->runs.empty() && blank && lines.size() > 1 && style.wrap) continue;
    line->ascent = std::max(line->ascent, TTF_FontAscent(font));
    line->skip = std::max(line->skip, TTF_FontLineSkip(font));
    if (!line->runs.empty() && line->runs.back().span == token.span) {
      line->runs.back().text += token.text;
    } else {
      line->runs.push_back({token.text, token.span, line->width});
    }
    line->width += static_cast<float>(w);
  }
  // The last line is never closed by open_line, so it gets its default height here.
  if (lines.back().skip == 0) {
    lines.back().ascent = TTF_FontAscent(base);
    lines.back().skip = TTF_FontLineSkip(base);
  }

  const float hfrac = engine::HorizontalFraction(style.alignment);
  float top = 0;
  for (const Line& line : lines) {
    const float left = std::floor((width - line.width) * hfrac);
    for (const Placed& run : line.runs) {
      TTF_Font* font = font_of(run.span);
      SDL_Surface* surface =
          font ? TTF_RenderUTF8_Blended(font, run.text.c_str(), SDL_Color{255, 255, 255, 255})
               : nullptr;
      if (!surface) continue;
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
      const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
      SDL_FreeSurface(surface);
      if (!texture) continue;
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      // Puts mixed sizes on one baseline: in a line of ascent 30, a font of ascent 18 starts 12
      // pixels lower.
      const float y = top + static_cast<float>(line.ascent - TTF_FontAscent(font));
      layout.pieces.push_back({texture, left + run.x, y, w, h, spans[run.span].color});
    }
    top += static_cast<float>(line.skip);
  }
  layout.height = top;
  return layout;
}

void SdlPainter::DrawText(std::string_view text, engine::Rect box, const TextStyle& style) {
  if (text.empty() || style.color.a <= 0.0f || style.pixelSize < 1.0f) return;
  const float width = std::max(box.width, 1.0f);
  std::string key;
  key.reserve(text.size() + 48);
  key.append(text);
  const SDL_Color c = ToSdl(style.color);
  key += '\0';
  // The key holds what shapes the layout, rounded: size to quarter pixels, unit scale to
  // thousandths, width to whole pixels. Alpha, position and box height are left out because they
  // are applied when drawing, so fading or moving text reuses its textures.
  key += std::to_string(std::lround(style.pixelSize * 4)) + ',' +
         std::to_string(std::lround(style.unitScale * 1000)) + ',' +
         std::to_string(std::lround(width)) + ',' + std::to_string(c.r) + ',' +
         std::to_string(c.g) + ',' + std::to_string(c.b) + ',' +
         std::to_string(static_cast<int>(style.alignment)) + (style.richText ? "r" : "p") +
         (style.wrap ? "w" : "n");
  auto found = layouts_.find(key);
  if (found == layouts_.end()) found = layouts_.emplace(key, MakeLayout(text, width, style)).first;
  Layout& layout = found->second;
  layout.used = frame_;

  const float vfrac = engine::VerticalFraction(style.alignment);
  const float box_top = size_.y - (box.y + box.height);
  // The fraction counts from the bottom: 1 puts the text at the top of the box, 0 at its foot. A
  // box 100 high with 40 of text and 0.5 leaves 30 above it.
  const float top = box_top + std::floor((box.height - layout.height) * (1.0f - vfrac));
  for (const Piece& piece : layout.pieces) {
    // Both alphas multiply: a tag's 128/255 in a style at 0.5 draws at 64.
    const SDL_Color pc = ToSdl(piece.color.WithAlpha(piece.color.a * style.color.a));
    SDL_SetTextureColorMod(piece.texture, pc.r, pc.g, pc.b);
    SDL_SetTextureAlphaMod(piece.texture, pc.a);
    const SDL_FRect dst{std::floor(box.x) + piece.x, top + piece.y, piece.w, piece.h};
    SDL_RenderCopyF(renderer_, piece.texture, nullptr, &dst);
  }
}

// Upright, the triangle indices and the texture corners rely on this corner order.
Quad QuadOf(engine::Rect r) {
  return {engine::Vec2{r.x, r.y}, engine::Vec2{r.x, r.y + r.height},
          engine::Vec2{r.x + r.width, r.y + r.height}, engine::Vec2{r.x + r.width, r.y}};
}

// Takes corners in any order, so a mirrored quad still gives a width and height that are not
// negative, as FillQuad needs.
engine::Rect BoundsOf(const Quad& quad) {
  float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
  for (const engine::Vec2& p : quad) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace dobon::render
