#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/weak_ref.h"

namespace dobon::engine {
class GameObject;
struct Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace dobon::engine

namespace dobon::match_scene {

struct CardLayout;

// One physical card of the table. It shows the face of `cardId` from a shared face atlas by
// rewriting the texture coordinates of its own copy of the card mesh, moves on a timed arc
// and swaps its material by look.
class TrumpCard : public engine::Component {
 public:
  enum class COLOR_TYPE : int32_t {
    NORMAL = 0,
    SEMITRANS = 1,
    DISABLE = 2,
    DARK = 3,
    SELECTED = 4,
    FIELD_DARK = 5,
  };
  using OnMoveFinish = std::function<void(TrumpCard&)>;

  // The shared face-up and face-down turns (Euler degrees).
  static constexpr engine::Vec3 rot_omote{0.0f, -180.0f, 0.0f};
  static constexpr engine::Vec3 rot_ura{0.0f, 0.0f, 0.0f};

  // The face atlas: 9 columns of 110 and rows of 170 texels in a 1024-texel texture; the mesh
  // is built for cell 0 and its face vertices lie in the top sixth of the texture space.
  static constexpr int kAtlasColumns = 9;
  static constexpr float kCellU = 110.0f / 1024.0f;
  static constexpr float kCellV = 170.0f / 1024.0f;
  static constexpr float kFaceV = 0.8333333f;
  // Atlas cell of a card id: (number − 1) mod 13 + 13 × (suit − 1); 0 for another suit.
  static int FaceCell(int32_t cardId);

  // Scene data.
  std::string material_normal = "card/normal";
  std::string material_semitr = "card/semitrans";
  std::string material_disable = "card/disable";
  std::string material_dark = "card/dark";
  std::string material_selected = "card/selected";
  std::string material_field_dark = "card/field_dark";
  engine::GameObject* icon_arrow = nullptr;

  int32_t cardId = 1;
  int32_t lastCardId = 0;
  bool selectable = false;
  bool selected = false;

  COLOR_TYPE color_type() const { return colorType_; }
  void set_color_type(COLOR_TYPE type);

  // Maps the face of cardId on the mesh when the id changed since the last mapping.
  void UpdateUV();
  void SetActive(bool shown);
  bool IsShown() const;

  void MoveTo(OnMoveFinish onFinish, engine::Vec3 position, engine::Vec3 scale,
              engine::Vec3 rotation, float duration);
  void MoveTo(const CardLayout& slot, float duration, OnMoveFinish onFinish = {});
  bool isBusy() const { return isMoving; }

  // World placement, at once.
  void SetPlacement(engine::Vec3 position, engine::Vec3 scale, engine::Quaternion rotation);

  bool isMoving = false;
  float moveTime = 0.0f;
  float moveToTime = 0.0f;
  engine::Vec3 moveFromPos, moveFromScale;
  engine::Quaternion moveFromRotate;
  engine::Vec3 moveToPos, moveToScale;
  engine::Quaternion moveToRotate;

  // The current texture coordinates (for checks and the renderer).
  const std::vector<engine::Vec2>& CurrentUV() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void StepMove(float dt);
  engine::Mesh* CardMesh();

  engine::WeakRef<engine::MeshFilter> meshFilter_;
  engine::WeakRef<engine::MeshRenderer> meshRenderer_;
  std::vector<engine::Vec2> original_uv;
  std::vector<engine::Vec2> custom_uv;
  OnMoveFinish onMoveFinish;
  COLOR_TYPE colorType_ = COLOR_TYPE::NORMAL;
};

}  // namespace dobon::match_scene
