/*
 * Appends a floor rectangle to the mesh input as two triangles sharing a diagonal.
 */
#include "platform/nav/NavBuildInput.h"

namespace platform {

void NavBuildInput::AddFloorRectangle(const glm::vec2& min, const glm::vec2& max, float y, bool passage) {
  const auto base = static_cast<uint32_t>(floorVertices.size());
  floorVertices.emplace_back(min.x, y, min.y);
  floorVertices.emplace_back(max.x, y, min.y);
  floorVertices.emplace_back(max.x, y, max.y);
  floorVertices.emplace_back(min.x, y, max.y);
  for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) floorIndices.push_back(base + i);
  // Gives earlier triangles without a flag false, so the new pair lines up: 12 indices make 12 / 3
  // - 2 = 2 entries before it.
  floorPassage.resize(floorIndices.size() / 3 - 2, false);
  floorPassage.push_back(passage);
  floorPassage.push_back(passage);
}

}  // namespace platform
