// Drawing one frame into an offscreen surface (SDL's software renderer, as a window without a
// display has it): the match table and a menu-like screen of buttons and Japanese labels,
// each next to the same drawing done with bare SDL calls. At 60 Hz a frame has 16.7 ms. Each
// case draws into pixels of its own at the same alignment, so that no case's time depends on
// where the heap put its buffers after the cases before it.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/rect_transform.h"
#include "engine/screen.h"
#include "engine/text.h"
#include "game_view/game_drawing.h"
#include "match/dobon_logic.h"
#include "match/game.h"
#include "match/random_source.h"
#include "match/single_game_start.h"
#include "match_scene/dobon_scene.h"
#include "match_scene/match_scene_builder.h"
#include "match_scene/trump_card.h"
#include "render/fonts.h"
#include "render/frame_drawer.h"
#include "render/sdl_painter.h"
#include "shell/main.h"
#include "shell/main_scene_flow.h"
#include "shell/shell_scenes.h"
#include "ui/menu_bar_templates.h"
#include "ui/ui_templates.h"

namespace {

using namespace dobon;

constexpr int kWidth = 640;
constexpr int kHeight = 1136;
constexpr int kButtons = 40;
// Alignment of the pixel memory. aligned_alloc takes a size that is a multiple of it, hence the
// rounding up; 640 * 1136 * 4 is exactly 710 pages, so nothing is added at the present size.
constexpr std::size_t kPage = 4096;

// Sets the global Screen size for as long as it lives, so it must exist before a scene is laid out
// or drawn. The pixels have a member initializer and are therefore allocated before the
// constructor body wraps them in a surface.
struct Offscreen {
  Offscreen() {
    engine::Screen::SetSize(kWidth, kHeight);
    // The surface only borrows the pixels: SDL_FreeSurface leaves them alone, and the unique_ptr
    // frees them after the destructor body has run. A row is 640 * 4 = 2560 bytes.
    surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), kWidth, kHeight, 32, kWidth * 4,
                                                 SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    fonts = render::Fonts::Open();
    painter = std::make_unique<render::SdlPainter>(renderer, *fonts);
  }
  ~Offscreen() {
    // Users go before what they use: the painter holds the renderer and the fonts, and the
    // renderer draws into the surface.
    painter.reset();
    fonts.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::Screen::Reset();
  }
  void Frame(engine::Engine& engine, const render::DrawHooks& hooks) {
    painter->BeginFrame({kWidth, kHeight}, engine::Color::Black());
    render::DrawFrame(engine, *painter, hooks);
    painter->EndFrame();
    // SDL may queue draw commands, so without the flush part of the work could fall outside the
    // measured frame.
    SDL_RenderFlush(renderer);
  }
  struct Release {
    // Memory from aligned_alloc has to go back through free, not delete.
    void operator()(void* p) const { std::free(p); }
  };
  // Page-aligned, as a fresh large block from the system would be.
  std::unique_ptr<void, Release> pixels{std::aligned_alloc(
      kPage, (static_cast<std::size_t>(kWidth) * kHeight * 4 + kPage - 1) / kPage * kPage)};
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::unique_ptr<render::Fonts> fonts;
  std::unique_ptr<render::SdlPainter> painter;
};

std::string Label(int i) {
  return "ボタン " + std::to_string(i) + " を押す";
}

// Four columns 145 apart and rows 100 apart, with y counted from the bottom of the screen. Button
// 39 is column 3, row 9: x = 475, y = 960, so its top edge at 1040 still fits in 1136.
engine::Rect ButtonRect(int i) {
  return {40.0f + static_cast<float>(i % 4) * 145.0f, 60.0f + static_cast<float>(i / 4) * 100.0f,
          130.0f, 80.0f};
}

// A screen of the menu's kind: a background, rows of buttons with a sprite each (missing, so
// drawn as named boxes) and a Japanese label.
void BuildMenuLikeScreen(engine::Engine& engine) {
  engine::GameObject* canvas = engine.CreateObject("Canvas");
  engine::RectTransform::Of(*canvas);
  canvas->AddComponent<engine::Canvas>();
  // Takes r in screen coordinates. With anchors and pivot at the lower left corner, the anchored
  // position is the distance from the parent's corner, so the parent's own origin is subtracted. A
  // label given its button's rectangle ends up at (0, 0).
  auto place = [&](engine::GameObject* parent, engine::Rect r) {
    engine::GameObject* o = engine.CreateObject("o", parent);
    auto* rect = engine::RectTransform::Of(*o);
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta({r.width, r.height});
    const engine::Rect base = engine::RectTransform::Of(*parent)->ScreenRect();
    rect->SetAnchoredPosition({r.x - base.x, r.y - base.y});
    return o;
  };
  place(canvas, {0, 0, kWidth, kHeight})
      ->AddComponent<engine::Image>()
      ->SetColor({0.2f, 0.3f, 0.5f, 1});
  for (int i = 0; i < kButtons; ++i) {
    engine::GameObject* button = place(canvas, ButtonRect(i));
    button->AddComponent<engine::Image>()->SetSprite("btn_menu_" + std::to_string(i));
    auto* text = place(button, ButtonRect(i))->AddComponent<engine::Text>();
    text->SetText(Label(i));
    text->SetFontSize(20);
    text->SetAlignment(engine::TextAnchor::kLowerCenter);
  }
}

void BM_DrawMenuLikeScreen(benchmark::State& state) {
  engine::Engine engine;
  // Made before the screen is built, because its constructor sets the Screen size.
  Offscreen target;
  BuildMenuLikeScreen(engine);
  // The only step. None runs in the loop, so the timing covers drawing alone.
  engine.Step(1.0 / 60.0);
  for (auto _ : state) target.Frame(engine, {});
}
BENCHMARK(BM_DrawMenuLikeScreen)->Unit(benchmark::kMillisecond);

// The same: one background, per button a filled box, its frame and two texts (the sprite's
// name and the label) copied from textures made once.
void BM_BareSdlMenuLikeScreen(benchmark::State& state) {
  Offscreen target;
  SDL_Renderer* r = target.renderer;
  std::vector<SDL_Texture*> names, labels;
  // Both fonts belong to target.fonts and are not closed here. Size 20 is the label size set in
  // BuildMenuLikeScreen.
  TTF_Font* small = target.fonts->Get(14, false, false);
  TTF_Font* large = target.fonts->Get(20, false, false);
  auto texture = [&](TTF_Font* font, const std::string& s) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), {255, 255, 255, 255});
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    // The texture has its own copy of the pixels, so the surface can go at once.
    SDL_FreeSurface(surface);
    return t;
  };
  for (int i = 0; i < kButtons; ++i) {
    names.push_back(texture(small, "btn_menu_" + std::to_string(i)));
    labels.push_back(texture(large, Label(i)));
  }
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);  // opaque fills; texts blend
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // The background color of BuildMenuLikeScreen in bytes: 0.2, 0.3 and 0.5 times 255, rounded.
    SDL_SetRenderDrawColor(r, 51, 77, 128, 255);
    SDL_RenderFillRect(r, nullptr);
    for (int i = 0; i < kButtons; ++i) {
      const engine::Rect b = ButtonRect(i);
      // Engine rectangles count y from the bottom and SDL from the top, so the box starts at the
      // height less its upper edge: button 0 gets 1136 - 60 - 80 = 996.
      const SDL_FRect box{b.x, kHeight - b.y - b.height, b.width, b.height};
      SDL_SetRenderDrawColor(r, 200, 230, 180, 255);
      SDL_RenderFillRectF(r, &box);
      SDL_SetRenderDrawColor(r, 100, 115, 90, 255);
      SDL_RenderDrawRectF(r, &box);
      for (SDL_Texture* t : {names[i], labels[i]}) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        const SDL_FRect dst{box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, static_cast<float>(w),
                            static_cast<float>(h)};
        SDL_RenderCopyF(r, t, nullptr, &dst);
      }
    }
    SDL_RenderFlush(r);
  }
  // Textures must go before their renderer, which target destroys on leaving the function.
  for (SDL_Texture* t : names) SDL_DestroyTexture(t);
  for (SDL_Texture* t : labels) SDL_DestroyTexture(t);
}
BENCHMARK(BM_BareSdlMenuLikeScreen)->Unit(benchmark::kMillisecond);

// The match scene "game" on a seeded single-play deal, run until the match loop is live.
struct MatchTable {
  // Templates and scenes are registered and the deal is set before "game" is loaded. Both seeds
  // are fixed, so each run gets the same table and the timings stay comparable.
  MatchTable() {
    ui::RegisterUiTemplates();
    ui::RegisterMenuBarTemplates();
    shell::RegisterShellTemplates();
    shell::RegisterShellScenes(engine);
    shell::MainSceneFlow::Install();
    match_scene::RegisterMatchScene(engine);
    engine.CreateObject("Main")->AddComponent<shell::Main>();
    match_scene::DobonScene::NextSeed() = 7;
    std::vector<int32_t> cards;
    // Card ids are suit * 100 + number, 101 to 413, 52 in all.
    for (int suit = 1; suit <= 4; ++suit)
      for (int n = 1; n <= 13; ++n) cards.push_back(suit * 100 + n);
    match::RandomSource random(3);
    match::DobonLogic::Shuffle(cards, random);
    match::SingleGameStart start;
    start.gameTransactionId = 1;
    // Joins ids with bars, as in "101|205|413"; an empty range gives an empty string.
    auto join = [](auto begin, auto end) {
      std::string text;
      for (auto it = begin; it != end; ++it)
        text += (text.empty() ? "" : "|") + std::to_string(*it);
      return text;
    };
    for (int s = 0; s < 4; ++s) {
      match::SingleGameStart::MemberInfo member;
      // Seat 0 has player id 0, the others 101 to 103.
      member.playerId = s == 0 ? 0 : 100 + s;
      member.playerName = "seat" + std::to_string(s);
      // Five cards in a row for each seat: seat 2 takes positions 10 to 14. The four hands use the
      // first 20 cards, and the remaining 32 go to yamaCardIds below.
      member.deck = join(cards.begin() + s * 5, cards.begin() + s * 5 + 5);
      start.memberInfoList.push_back(member);
    }
    start.yamaCardIds = join(cards.begin() + 20, cards.end());
    match::Game::Instance().InitSinglePlay(start);
    engine.Scenes().Load("game");
    // Twenty simulated seconds.
    for (int i = 0; i < 600; ++i) engine.Step(1.0 / 30.0);
  }
  ~MatchTable() {
    // The seed and the game outlive this object, and the benchmark library may call a case several
    // times, so both are put back for the next one. The engine member is still alive here.
    match_scene::DobonScene::NextSeed().reset();
    match::Game::Instance().Clear();
  }
  engine::Engine engine;
};

void BM_DrawMatchTable(benchmark::State& state) {
  Offscreen target;
  MatchTable table;
  const render::DrawHooks hooks = game_view::GameDrawHooks();
  // The engine is not stepped here, so each frame draws the same state of the table.
  for (auto _ : state) target.Frame(table.engine, hooks);
}
BENCHMARK(BM_DrawMatchTable)->Unit(benchmark::kMillisecond);

// The same with bare SDL: each shown card, farthest first, at its projected rectangle as a
// framed face with its index twice and its mark (texts made once) or as a back, then the
// canvas's boxes as filled rectangles.
void BM_BareSdlMatchTable(benchmark::State& state) {
  Offscreen target;
  MatchTable table;
  SDL_Renderer* r = target.renderer;
  // The textures stay null for a card showing its back; the drawing and the cleanup below depend
  // on that.
  struct Card {
    SDL_FRect box;
    bool face = false;
    SDL_Texture* index = nullptr;
    SDL_Texture* mark = nullptr;
  };
  auto text = [&](int size, const std::string& s) {
    // A wrap width of 0 breaks lines only at newlines, which the two-line index text needs.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(target.fonts->Get(size, false, false),
                                                          s.c_str(), {20, 20, 20, 255}, 0);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
    SDL_FreeSurface(surface);
    return t;
  };
  std::vector<match_scene::TrumpCard*> shown;
  for (engine::GameObject* root : table.engine.RootObjects()) {
    for (auto* card : root->GetComponentsInChildren<match_scene::TrumpCard>())
      shown.push_back(card);
  }
  // Larger z is farther away, and nearer cards must be painted over farther ones. The stable sort
  // keeps cards of equal depth in the order they were found.
  std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) {
    return a->GetTransform().Position().z > b->GetTransform().Position().z;
  });
  engine::Camera* camera = render::MainCamera(table.engine);
  std::vector<Card> cards;
  for (match_scene::TrumpCard* card : shown) {
    // A quad of 0.25 by 0.375 centered on the card's origin. A tilted card is reduced to the
    // upright rectangle around its projected corners.
    const engine::Rect b = render::BoundsOf(
        render::ProjectQuad(*camera, card->GetTransform(), {-0.125f, -0.1875f, 0.25f, 0.375f}));
    Card c{{b.x, kHeight - b.y - b.height, b.width, b.height}};
    // The face shows when the card's own z axis points toward smaller z. An unrotated card has z =
    // 1 and shows its back; half a turn about y gives -1 and the face.
    c.face = (card->GetTransform().Rotation() * engine::Vec3{0, 0, 1}).z < 0.0f;
    if (c.face) {
      // Every face gets the same texts, whatever the card. Sizes follow the projected box: 100
      // wide gives 20 for the index, 150 high gives 45 for the mark.
      c.index = text(static_cast<int>(b.width * 0.2f), "10\n♥");
      c.mark = text(static_cast<int>(b.height * 0.3f), "♥");
    }
    cards.push_back(c);
  }
  std::vector<SDL_FRect> boxes;
  for (engine::GameObject* root : table.engine.RootObjects()) {
    for (auto* image : root->GetComponentsInChildren<engine::Image>()) {
      // Images outside a canvas have no place among the screen boxes.
      if (!image->GetCanvas()) continue;
      const engine::Rect b = image->GetRectTransform()->ScreenRect();
      boxes.push_back({b.x, kHeight - b.y - b.height, b.width, b.height});
    }
  }
  auto copy = [&](SDL_Texture* t, float x, float y) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r, t, nullptr, &dst);
  };
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);  // opaque fills; texts blend
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Card& c : cards) {
      // The outer box is filled first and this one over it, which leaves a border 1.5 wide on each
      // side.
      const SDL_FRect inner{c.box.x + 1.5f, c.box.y + 1.5f, c.box.w - 3, c.box.h - 3};
      SDL_SetRenderDrawColor(r, c.face ? 90 : 240, c.face ? 90 : 240, c.face ? 90 : 240, 255);
      SDL_RenderFillRectF(r, &c.box);
      SDL_SetRenderDrawColor(r, c.face ? 250 : 30, c.face ? 250 : 56, c.face ? 245 : 140, 255);
      SDL_RenderFillRectF(r, &inner);
      if (c.face) {
        copy(c.index, c.box.x + 4, c.box.y + 4);
        copy(c.index, c.box.x + c.box.w - 30, c.box.y + c.box.h - 60);
        copy(c.mark, c.box.x + c.box.w / 3, c.box.y + c.box.h / 3);
      } else {
        // The margin is 18% of the width on all four sides, hence 0.64 = 1 - 2 * 0.18 and 0.36 = 2
        // * 0.18. A box of 100 by 150 gets a pattern of 64 by 114.
        const SDL_FRect pattern{c.box.x + c.box.w * 0.18f, c.box.y + c.box.w * 0.18f,
                                c.box.w * 0.64f, c.box.h - c.box.w * 0.36f};
        SDL_SetRenderDrawColor(r, 56, 97, 200, 255);
        SDL_RenderFillRectF(r, &pattern);
      }
    }
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    // Drawn after the cards, so the canvas boxes cover them.
    for (const SDL_FRect& b : boxes) SDL_RenderFillRectF(r, &b);
    SDL_RenderFlush(r);
  }
  for (Card& c : cards) {
    if (c.index) SDL_DestroyTexture(c.index);
    if (c.mark) SDL_DestroyTexture(c.mark);
  }
}
BENCHMARK(BM_BareSdlMatchTable)->Unit(benchmark::kMillisecond);

}  // namespace
