#pragma once
// A world drawn offscreen through a real GL context (Mesa's llvmpipe under
// SDL's offscreen driver in CI). A machine that cannot make a context fails
// these tests: drawing is part of the game, not an optional extra.
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace platform {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

class RenderFixture : public testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{270, 480};  // a quarter of the portrait reference screen
  static constexpr glm::vec4 kClear{0.55f, 0.75f, 0.95f, 1.0f};

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(window_.Open("render test", true, &error)) << "no GL context: " << error;
    world_ = std::make_unique<World>();
    renderer_ = RenderSystem::Install(*world_, &error);
    ASSERT_NE(renderer_, nullptr) << error;
    ASSERT_TRUE(renderer_->SetOffscreenSize(kSize));
    ui::SetScreenSize(*world_, kSize);
  }

  void TearDown() override {
    world_.reset();  // its GL objects go while the context is still there
  }

  World& world() { return *world_; }
  RenderSystem& renderer() { return *renderer_; }

  // A camera at `position` looking along `forward`, up kept near world up.
  Camera* AddCamera(glm::vec3 position, glm::vec3 eulerDegrees) {
    SceneObject* o = world().CreateObject("Camera");
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles(eulerDegrees);
    Camera* camera = o->AddComponent<Camera>();
    camera->clearColor = kClear;
    return camera;
  }

  SceneObject* AddSolid(const char* name, Mesh mesh, glm::vec4 color, glm::vec3 position,
                        SceneObject* parent = nullptr) {
    SceneObject* o = world().CreateObject(name, parent);
    o->transform().SetPosition(position);
    o->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(name, color));
    return o;
  }

  // Runs one frame and reads what was drawn.
  void Draw() {
    world().Frame(Clock::kHeadlessFrameTime);
    glm::ivec2 size;
    ASSERT_TRUE(renderer().ReadPixels(pixels_, &size));
    ASSERT_EQ(size, kSize);
  }

  Rgba At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * kSize.x + static_cast<size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
  }
  Rgba At(glm::vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // Where a world point lands on the picture, through the active camera.
  glm::vec2 ScreenOf(glm::vec3 world) { return glm::vec2(Camera::Active(this->world())->WorldToScreenPoint(world, kSize)); }

  size_t DistinctColors() const {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < pixels_.size(); i += 4)
      seen.insert(pixels_[i] | pixels_[i + 1] << 8 | pixels_[i + 2] << 16);
    return seen.size();
  }

  static bool Near(Rgba c, glm::vec4 expected, int tolerance = 3) {
    auto close = [&](int v, float e) { return std::abs(v - static_cast<int>(std::lround(e * 255.0f))) <= tolerance; };
    return close(c.r, expected.x) && close(c.g, expected.y) && close(c.b, expected.z);
  }

  // Keeps the picture for a person to look at when a test fails.
  std::string Save(const std::string& name) const {
    const std::string path = (std::filesystem::temp_directory_path() / ("cakeshop-" + name + ".png")).string();
    TexturePixels p{kSize.x, kSize.y, pixels_};
    std::string error;
    PngFile::Write(path, p, &error);
    return path;
  }

  std::vector<uint8_t> pixels_;

 private:
  Window window_;
  std::unique_ptr<World> world_;
  RenderSystem* renderer_ = nullptr;
};

inline std::ostream& operator<<(std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace platform
