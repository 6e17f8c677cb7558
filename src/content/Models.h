#pragma once
// Models: the small vocabulary the scene is modelled with. A model is a few
// MeshKit shapes, each placed and tinted, merged into one vertex-coloured mesh
// so that a multi-coloured prop is one draw; a plain mesh takes its colour from
// its material instead (cream dollops share their kind's icing material).
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace content {

// One shape of a model, placed in the model's space and tinted.
struct Piece {
  platform::Mesh mesh;
  glm::mat4 place{1.0f};
  glm::vec4 colour{1.0f};
};

// The placement of a piece: scaled, then turned (degrees, z then x then y), then moved.
glm::mat4 Place(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f),
                const glm::vec3& eulerDegrees = glm::vec3(0.0f));

// Point `i` of `count` spaced evenly round a circle of `radius` at `height`, the first
// `turnDegrees` round from the back (+z), going clockwise as seen from above.
glm::vec3 OnRing(int i, int count, float radius, float height = 0.0f, float turnDegrees = 0.0f);

// A box piece given by its lower and upper corners (rooms, counters, shelves).
Piece Block(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& colour);
// The top of such a box alone: a floor tile laid flush among others, whose sides and
// underside nobody sees.
Piece TopOf(const glm::vec3& lo, const glm::vec3& hi, const glm::vec4& colour);

// The pieces merged into one mesh coloured per vertex.
platform::MeshPtr Model(std::string name, const std::vector<Piece>& pieces);
// One shape as a shared mesh, coloured by its material.
platform::MeshPtr Plain(std::string name, platform::Mesh mesh);

// The material of every merged model: white, times the vertex colours.
platform::MaterialPtr PaintedMaterial();
// A flat colour (icing, cream, sprites).
platform::MaterialPtr ColourMaterial(std::string name, const glm::vec4& colour);

// A new object under `parent` at `localPosition` drawing `mesh` with `material`.
platform::SceneObject* AddMesh(platform::World& world, std::string name, platform::SceneObject* parent,
                               const platform::MeshPtr& mesh, const platform::MaterialPtr& material,
                               const glm::vec3& localPosition = glm::vec3(0.0f));
// A new empty object under `parent` at `localPosition`.
platform::SceneObject* AddEmpty(platform::World& world, std::string name, platform::SceneObject* parent,
                                const glm::vec3& localPosition = glm::vec3(0.0f));

}  // namespace content
