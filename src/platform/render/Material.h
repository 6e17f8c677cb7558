#pragma once
// Material: how a renderer colours its mesh or sprite. Materials are shared by
// pointer: every renderer given the same material draws with it, so changing a
// shared material changes them all. A renderer that needs its own variation
// (a countdown ring's "_Angle") takes its own copy through Renderer::material().
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name, const glm::vec4& color = glm::vec4(1.0f));

  std::string name;
  glm::vec4 color{1.0f};      // base colour, linear RGBA 0..1
  std::string texture;        // texture name; empty: the base colour alone
  bool vertexColors = false;  // multiply by the mesh's per-vertex colours
  bool transparent = false;   // blended with what lies behind (alpha below 1, soft sprites)

  // Named float parameters ("_Angle": degrees of a countdown ring, 0..360).
  float GetFloat(std::string_view parameter) const;  // 0 when unset
  void SetFloat(std::string_view parameter, float value);
  bool HasFloat(std::string_view parameter) const;
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

  void DumpState(nlohmann::json& out) const;

 private:
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace platform
