/*
 * Makes an object's private mesh copy once; later changes to sharedMesh don't reach it.
 */
#include "engine/mesh.h"

namespace dobon::engine {

Mesh* MeshFilter::OwnMesh() {
  if (!own_ && sharedMesh) own_ = std::make_unique<Mesh>(*sharedMesh);
  return own_.get();
}

}  // namespace dobon::engine
