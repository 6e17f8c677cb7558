// The browser backend of NavMesh, for now without a navigation mesh: Recast and Detour
// are not built for the browser yet, so Build reports that no mesh was made. Walkers
// then stand where they appear and wait, as they do natively before a room has a mesh.
#include "platform/nav/NavMesh.h"

namespace platform {

struct NavMesh::Detour {};

NavMesh::NavMesh(Random& random) : random_(random) {}
NavMesh::~NavMesh() = default;

bool NavMesh::built() const { return false; }
dtNavMesh* NavMesh::detourMesh() const { return nullptr; }

bool NavMesh::Build(const NavBuildInput& input) {
  ++generation_;
  obstaclePieces_ = 0;
  input_ = input;
  return false;
}

bool NavMesh::AddBoxObstacle(const NavBox&) { return false; }

std::vector<NavNode> NavMesh::Nodes() const { return {}; }

uint64_t NavMesh::NearestNode(const glm::vec3&, glm::vec3*) const { return 0; }

}  // namespace platform
