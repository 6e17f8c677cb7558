#pragma once
// NavSystem: the navigation of one World, its mesh and its crowd. It joins the
// frame loop to move the crowd once after each fixed step's FixedUpdate calls, so
// characters that set a destination in FixedUpdate start walking in that step.
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/World.h"

namespace platform {

class NavSystem : public System {
 public:
  explicit NavSystem(World& world);

  // The world's navigation, added to its systems on first use.
  static NavSystem& Of(World& world);

  NavMesh& mesh() { return mesh_; }     // the graph
  NavCrowd& crowd() { return crowd_; }  // the walkers on it

  // Moves the crowd by one fixed step (0.02 s).
  void FixedStep(World& world) override;

 private:
  NavMesh mesh_;
  NavCrowd crowd_;  // after the mesh: it goes first
};

}  // namespace platform
