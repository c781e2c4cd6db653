#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace dobon::engine {

// A mesh of the 3-D table: vertex positions in the object's local frame and one texture
// coordinate per vertex. Headless: nothing is drawn, the data is what a renderer would use.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<int> triangles;
};

// Holds an object's mesh. `sharedMesh` may be shared by many objects; the first call of
// `OwnMesh` gives this object its own copy, so that rewriting its coordinates touches no other.
class MeshFilter : public Component {
 public:
  std::shared_ptr<const Mesh> sharedMesh;

  // This object's own copy of the mesh (made from sharedMesh on first use); null without one.
  Mesh* OwnMesh();
  const Mesh* CurrentMesh() const { return own_ ? own_.get() : sharedMesh.get(); }

 private:
  std::unique_ptr<Mesh> own_;
};

// Draws the object's mesh with a material, named as the asset loaders name it.
class MeshRenderer : public Component {
 public:
  const std::string& Material() const { return material_; }
  void SetMaterial(std::string material) { material_ = std::move(material); }

 private:
  std::string material_;
};

}  // namespace dobon::engine
