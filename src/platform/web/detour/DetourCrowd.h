#pragma once
// DetourCrowd for the browser (see DetourStatus.h). An agent read with getAgent is
// copied out of the module.
#include "DetourNavMeshQuery.h"

#include <vector>

static const int DT_CROWDAGENT_MAX_CORNERS = 4;

enum UpdateFlags {
  DT_CROWD_ANTICIPATE_TURNS = 1,
  DT_CROWD_OBSTACLE_AVOIDANCE = 2,
  DT_CROWD_SEPARATION = 4,
  DT_CROWD_OPTIMIZE_VIS = 8,
  DT_CROWD_OPTIMIZE_TOPO = 16,
};

enum CrowdAgentState { DT_CROWDAGENT_STATE_INVALID, DT_CROWDAGENT_STATE_WALKING, DT_CROWDAGENT_STATE_OFFMESH };

enum MoveRequestState {
  DT_CROWDAGENT_TARGET_NONE = 0,
  DT_CROWDAGENT_TARGET_FAILED,
  DT_CROWDAGENT_TARGET_VALID,
  DT_CROWDAGENT_TARGET_REQUESTING,
  DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE,
  DT_CROWDAGENT_TARGET_WAITING_FOR_PATH,
  DT_CROWDAGENT_TARGET_VELOCITY,
};

struct dtCrowdAgentParams {
  float radius;
  float height;
  float maxAcceleration;
  float maxSpeed;
  float collisionQueryRange;
  float pathOptimizationRange;
  float separationWeight;
  unsigned char updateFlags;
  unsigned char obstacleAvoidanceType;
  unsigned char queryFilterType;
  void* userData;
};

struct dtCrowdAgent {
  unsigned char state;
  unsigned char targetState;
  int nneis;  // the walkers within its collision range at the last update
  float npos[3];
  float vel[3];
  int ncorners;  // the next corners of its path, at most DT_CROWDAGENT_MAX_CORNERS
  float cornerVerts[DT_CROWDAGENT_MAX_CORNERS * 3];
};

struct dtObstacleAvoidanceParams {
  float velBias;
  float weightDesVel;
  float weightCurVel;
  float weightSide;
  float weightToi;
  float horizTime;
  unsigned char gridSize;
  unsigned char adaptiveDivs;
  unsigned char adaptiveRings;
  unsigned char adaptiveDepth;
};

class dtCrowdAgentDebugInfo;

class dtCrowd {
 public:
  ~dtCrowd();
  bool init(int maxAgents, float maxAgentRadius, dtNavMesh* nav);
  int addAgent(const float* pos, const dtCrowdAgentParams* params);
  void updateAgentParameters(int index, const dtCrowdAgentParams* params);
  void removeAgent(int index);
  bool requestMoveTarget(int index, dtPolyRef ref, const float* pos);
  bool resetMoveTarget(int index);
  // The agent as the module has it now.
  const dtCrowdAgent* getAgent(int index);
  // The filter of the queries of type `i` (0 only): flags set on it reach the module at the next update.
  dtQueryFilter* getEditableFilter(int i) { return i == 0 ? &filter_ : nullptr; }
  void update(float dt, dtCrowdAgentDebugInfo* debug);
  // The velocity sampling of type `idx`, as the module has it now; set sends it back.
  const dtObstacleAvoidanceParams* getObstacleAvoidanceParams(int idx);
  void setObstacleAvoidanceParams(int idx, const dtObstacleAvoidanceParams* params);

 private:
  dtModuleObject object_ = 0;
  dtQueryFilter filter_;
  std::vector<dtCrowdAgent> agents_;
  dtObstacleAvoidanceParams avoidance_{};
};

dtCrowd* dtAllocCrowd();
void dtFreeCrowd(dtCrowd* crowd);
