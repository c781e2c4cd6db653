#pragma once

#include <cstddef>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/weak_ref.h"

namespace dobon::ui {

// The glyph objects of a number: children of the number, each with one drawing component,
// reused by position from one redraw to the next. The list only grows until it is cleared.
template <class Glyph>
class GlyphPool {
 public:
  explicit GlyphPool(std::vector<engine::WeakRef<Glyph>>& entries) : entries_(entries) {}

  // Hides every glyph; the next redraw starts again from the first.
  void HideAll(std::size_t& cursor) {
    cursor = 0;
    for (const auto& ref : entries_) {
      if (Glyph* glyph = ref.Get()) glyph->Owner().SetActive(false);
    }
  }

  // The glyph at the cursor, made (hidden, at the number's origin) when the pool is short or
  // that glyph's object was destroyed from outside; null when the number's object is dead.
  template <class Make>
  Glyph* Next(std::size_t& cursor, engine::GameObject& number, Make&& make) {
    if (cursor < entries_.size()) {
      if (Glyph* glyph = entries_[cursor].Get()) {
        ++cursor;
        return glyph;
      }
    }
    engine::GameObject* object = number.GetEngine().CreateObject("glyph", &number);
    if (!object) return nullptr;
    object->SetActive(false);
    object->SetLayer(number.Layer());
    Glyph* glyph = make(*object);
    if (!glyph) return nullptr;
    if (cursor < entries_.size()) {
      entries_[cursor] = glyph;
    } else {
      entries_.emplace_back(glyph);
    }
    ++cursor;
    return glyph;
  }

  // Destroys every glyph object now and empties the pool.
  void Clear() {
    for (const auto& ref : entries_) {
      if (Glyph* glyph = ref.Get()) engine::DestroyImmediate(&glyph->Owner());
    }
    entries_.clear();
  }

  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& ref : entries_) {
      if (Glyph* glyph = ref.Get()) fn(*glyph);
    }
  }

 private:
  std::vector<engine::WeakRef<Glyph>>& entries_;
};

}  // namespace dobon::ui
