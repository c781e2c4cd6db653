/*
 * Shows one playing card: its face, its material and its moves across the table. The face comes
 * from shifting texture coordinates on the card's mesh, always measured from a copy taken when the
 * mesh filter is first found. MoveTo records the start and the target, and Update then advances
 * the move through StepMove until the card lands and the finish callback runs. Materials and moves
 * are independent, so a card can change its look in mid-flight.
 */
#include "match_scene/trump_card.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "match/dobon_const.h"
#include "match_scene/deck_layout.h"
#include "match_scene/table_math.h"

namespace dobon::match_scene {

using match::DobonConst;

int TrumpCard::FaceCell(int32_t cardId) {
  const int suit = DobonConst::GetCardSuite(cardId);
  // A suit out of range falls back to cell 0, the cell of number 1 in suit 1.
  if (suit < DobonConst::SUIT_SPADE || suit > DobonConst::SUIT_DIA) return 0;
  // Non-negative remainder: a number of 0 stays inside its suit's row of cells.
  const int number = DobonConst::GetCardNum(cardId);
  // Suit 2, number 3 gives 2 + 13 = 15. For number 0, -1 % 13 is -1 in C++, and adding 13 makes it
  // 12, the last cell of the suit.
  return ((number - 1) % 13 + 13) % 13 + 13 * (suit - 1);
}

void TrumpCard::Awake() {
  if (icon_arrow) icon_arrow->SetActive(false);
  set_color_type(colorType_);
}

engine::Mesh* TrumpCard::CardMesh() {
  // Looked up on first use: a card may be re-faced before it ever wakes.
  if (!meshFilter_) {
    meshFilter_ = Owner().GetComponent<engine::MeshFilter>();
    if (engine::MeshFilter* filter = meshFilter_.Get()) {
      if (engine::Mesh* mesh = filter->OwnMesh()) {
        original_uv = mesh->uv;
        custom_uv = mesh->uv;
      }
    }
  }
  engine::MeshFilter* filter = meshFilter_.Get();
  return filter ? filter->OwnMesh() : nullptr;
}

void TrumpCard::set_color_type(COLOR_TYPE type) {
  // Stored before the renderer is looked up, so a type set while there is none is kept and applied
  // again by Awake.
  colorType_ = type;
  if (!meshRenderer_) meshRenderer_ = Owner().GetComponent<engine::MeshRenderer>();
  engine::MeshRenderer* renderer = meshRenderer_.Get();
  if (!renderer) return;
  switch (type) {
    case COLOR_TYPE::SEMITRANS:
      renderer->SetMaterial(material_semitr);
      break;
    case COLOR_TYPE::DISABLE:
      renderer->SetMaterial(material_disable);
      break;
    case COLOR_TYPE::DARK:
      renderer->SetMaterial(material_dark);
      break;
    case COLOR_TYPE::SELECTED:
      renderer->SetMaterial(material_selected);
      break;
    case COLOR_TYPE::FIELD_DARK:
      renderer->SetMaterial(material_field_dark);
      break;
    default:
      renderer->SetMaterial(material_normal);
      break;
  }
}

void TrumpCard::UpdateUV() {
  engine::Mesh* mesh = CardMesh();
  // lastCardId changes only when a mesh is there, so a call that found none does not block a later
  // one for the same card.
  if (cardId == lastCardId || !mesh) return;
  lastCardId = cardId;
  const int k = FaceCell(cardId);
  const float du = static_cast<float>(k % kAtlasColumns) * kCellU;
  const float dv = static_cast<float>(k / kAtlasColumns) * kCellV;
  custom_uv.resize(original_uv.size());
  for (std::size_t i = 0; i < original_uv.size(); ++i) {
    const engine::Vec2 uv = original_uv[i];
    // Only points at or above kFaceV belong to the face and move to the chosen cell; the rest keep
    // their coordinates. Starting from original_uv keeps the shifts of successive cards from
    // adding up.
    custom_uv[i] = uv.y >= kFaceV ? engine::Vec2{uv.x + du, uv.y - dv} : uv;
  }
  mesh->uv = custom_uv;
}

const std::vector<engine::Vec2>& TrumpCard::CurrentUV() const {
  return custom_uv;
}

void TrumpCard::SetActive(bool shown) {
  Owner().SetActive(shown);
}

bool TrumpCard::IsShown() const {
  return Owner().ActiveSelf();
}

void TrumpCard::SetPlacement(engine::Vec3 position, engine::Vec3 scale,
                             engine::Quaternion rotation) {
  engine::Transform& t = GetTransform();
  t.SetPosition(position);
  t.SetLocalScale(scale);
  t.SetRotation(rotation);
}

void TrumpCard::MoveTo(OnMoveFinish onFinish, engine::Vec3 position, engine::Vec3 scale,
                       engine::Vec3 rotation, float duration) {
  const engine::Transform& t = GetTransform();
  // Starts from wherever the card is now, so a move begun in mid-flight carries on without a jump.
  // It also replaces the old finish callback, which is then never called.
  moveFromPos = t.Position();
  moveFromScale = t.LocalScale();
  moveFromRotate = t.Rotation();
  moveToPos = position;
  moveToScale = scale;
  moveToRotate = engine::Quaternion::Euler(rotation);
  moveToTime = duration;
  onMoveFinish = std::move(onFinish);
  moveTime = 0.0f;
  isMoving = true;
}

void TrumpCard::MoveTo(const CardLayout& slot, float duration, OnMoveFinish onFinish) {
  MoveTo(std::move(onFinish), slot.WorldPosition(), slot.scale, slot.rotation, duration);
}

void TrumpCard::Update() {
  StepMove(static_cast<float>(GetEngine().GetClock().DeltaTime()));
}

void TrumpCard::StepMove(float dt) {
  if (!isMoving) return;
  moveTime += dt;
  if (moveTime >= moveToTime) {
    moveTime = moveToTime;
    isMoving = false;
    if (onMoveFinish) {
      // Moved out before the call, so that a callback starting another move can store its own
      // finish callback without losing it here.
      OnMoveFinish done = std::move(onMoveFinish);
      onMoveFinish = nullptr;
      done(*this);
      // The callback may have started a new move: its values hold from here.
      if (isMoving) return;
    }
  }
  if (!isMoving) {
    // Ends exactly on the target.
    SetPlacement(moveToPos, moveToScale, moveToRotate);
    return;
  }
  const float progress = moveToTime > 0.0f ? moveTime / moveToTime : 1.0f;
  // Fast at first, slow at the end: half the time covers about 71% of the way. The turn uses a *
  // a, which is 0.5 at that point, so rotation lags behind position.
  const float a = std::sin(progress * (kPi / 2.0f));
  engine::Vec3 position = Lerp(moveFromPos, moveToPos, a);
  // The card lifts towards the viewer half way and lands again.
  position.z -= 0.1f * std::sin(progress * kPi);
  SetPlacement(position, Lerp(moveFromScale, moveToScale, a),
               Nlerp(moveFromRotate, moveToRotate, a * a));
}

}  // namespace dobon::match_scene
