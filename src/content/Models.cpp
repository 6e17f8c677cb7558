/*
 * Turns placed, tinted shapes into shared meshes and hangs them on new scene objects. Block and
 * TopOf make pieces, and Model merges pieces into one mesh with their colours in the vertices,
 * which PaintedMaterial shows. Plain and ColourMaterial are the other pair, where the material
 * holds the colour. AddMesh draws either kind on an object it gets from AddEmpty.
 */
#include "content/Models.h"

#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <memory>

namespace content {

glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale, const glm::vec3& eulerDegrees) {
  const glm::mat4 turn = glm::mat4_cast(platform::QuatFromEuler(eulerDegrees));
  return glm::translate(glm::mat4(1.0f), position) * turn * glm::scale(glm::mat4(1.0f), scale);
}

glm::vec3 OnRing(int i, int count, float radius, float height, float turnDegrees) {
  // The angle runs from +z towards +x: with count 4, radius 1 and no turn, point 1 is at 90
  // degrees, so x is 1 and z is 0. A count of 0 would divide by zero.
  const float a = glm::radians(turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(count));
  return {radius * std::sin(a), height, radius * std::cos(a)};
}

Piece Block(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& colour) {
  // The place is the middle of the base, not of the box: corners (0, 0, 0) and (2, 1, 4) give size
  // (2, 1, 4) at (1, 0, 2). A hi below lo would make a size negative.
  return {platform::MeshKit::Box(hi - lo), Place({(lo.x + hi.x) * 0.5f, lo.y, (lo.z + hi.z) * 0.5f}), colour};
}

Piece TopOf(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& colour) {
  Piece block = Block(lo, hi, colour);
  const platform::Mesh& box = block.mesh;
  platform::Mesh top;
  top.name = "Top";
  for (size_t t = 0; t + 2 < box.indices.size(); t += 3) {
    // The first corner's normal decides for the whole triangle, which suits a box because its
    // faces are flat.
    if (box.normals[box.indices[t]].y < 0.5f) continue;
    for (size_t k = t; k < t + 3; ++k) {
      const uint32_t v = box.indices[k];
      top.indices.push_back(static_cast<uint32_t>(top.vertices.size()));
      top.vertices.push_back(box.vertices[v]);
      top.normals.push_back(box.normals[v]);
      if (!box.uvs.empty()) top.uvs.push_back(box.uvs[v]);
      if (!box.colors.empty()) top.colors.push_back(box.colors[v]);
    }
  }
  // `box` refers to this same mesh, so it may be replaced only after the last read.
  block.mesh = std::move(top);
  return block;
}

platform::MeshPtr Model(std::string name, const std::vector<Piece>& pieces) {
  std::vector<platform::MeshPart> parts;
  parts.reserve(pieces.size());
  // Parts point at the meshes inside `pieces`, which must stay in place until Merge returns.
  for (const Piece& p : pieces) parts.push_back({&p.mesh, p.place, p.colour});
  auto mesh = std::make_shared<platform::Mesh>(platform::MeshKit::Merge(parts));
  mesh->name = std::move(name);
  return mesh;
}

platform::MeshPtr Plain(std::string name, platform::Mesh mesh) {
  mesh.name = std::move(name);
  return std::make_shared<platform::Mesh>(std::move(mesh));
}

platform::MaterialPtr PaintedMaterial() {
  auto m = std::make_shared<platform::Material>("Painted");
  m->vertexColors = true;
  return m;
}

platform::MaterialPtr ColourMaterial(std::string name, const glm::vec4& colour) {
  auto m = std::make_shared<platform::Material>(std::move(name), colour);
  m->transparent = colour.w < 1.0f;
  return m;
}

platform::SceneObject* AddMesh(platform::World& world, std::string name, platform::SceneObject* parent,
                               const platform::MeshPtr& mesh, const platform::MaterialPtr& material,
                               const glm::vec3& localPosition) {
  platform::SceneObject* o = AddEmpty(world, std::move(name), parent, localPosition);
  o->AddComponent<platform::MeshFilter>()->sharedMesh = mesh;
  o->AddComponent<platform::MeshRenderer>()->SetMaterial(material);
  return o;
}

platform::SceneObject* AddEmpty(platform::World& world, std::string name, platform::SceneObject* parent,
                                const glm::vec3& localPosition) {
  platform::SceneObject* o = world.CreateObject(std::move(name), parent);
  o->transform().SetLocalPosition(localPosition);
  return o;
}

}  // namespace content
