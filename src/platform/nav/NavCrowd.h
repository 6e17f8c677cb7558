#pragma once
// NavCrowd: the world's walkers on its navigation mesh, moved together by a Detour
// crowd so that they steer around each other. NavAgent joins and leaves it; the
// NavSystem steps it once per fixed step, so the same inputs give the same walk.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtCrowd;

namespace platform {

class NavAgent;
class NavMesh;

class NavCrowd {
 public:
  static constexpr int kMaxAgents = 256;          // walkers in the crowd at once; more wait outside it
  static constexpr float kMaxAgentRadius = 1.0f;  // world units; larger agent radii are cut to this
  static constexpr int kAvoidanceDepth = 3;       // rounds of refining a walker's velocity samples (Detour: 5)

  explicit NavCrowd(NavMesh& mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Registers an enabled agent; it stands in the crowd at once when a mesh exists.
  void Add(NavAgent& agent);
  // Takes the agent out of the crowd; it is not touched again.
  void Remove(NavAgent& agent);
  // Moves every agent by `dt` seconds and places their objects.
  void Step(float dt);
  // Registered agents (in the crowd or waiting for a mesh).
  size_t agentCount() const { return agents_.size(); }
  // The longest NavAgent::walkingTime any agent has reached so far (seconds): a walker
  // that cannot get where it is sent shows here.
  float longestWalk() const { return longestWalk_; }
  // The path name of the walker that made that record ("" before any walk).
  const std::string& longestWalker() const { return longestWalkerName_; }

 private:
  struct CrowdFreer {
    void operator()(dtCrowd* crowd) const;
  };
  // Remakes the Detour crowd after the mesh was rebuilt; false while there is no mesh.
  bool EnsureCurrent();

  NavMesh& mesh_;
  std::unique_ptr<dtCrowd, CrowdFreer> crowd_;
  uint64_t generation_ = 0;  // the mesh generation the crowd was made for
  std::vector<NavAgent*> agents_;
  float longestWalk_ = 0.0f;
  const void* longestWalker_ = nullptr;  // the record walker's object, only compared
  std::string longestWalkerName_;  // registered between OnEnable and OnDisable, so never dangling
};

}  // namespace platform
