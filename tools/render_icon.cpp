// cakeshop_icon: draws the game's icon — one finished cake of the shop, on its
// plate, over a soft round backdrop — with the game's own renderer, and writes it
// at every size a desktop asks for (FOLDER/<N>.png). Run by scripts/render-icon;
// the pictures are committed, so that no build of the game needs a display.
//
// The cake is drawn large, once on its plate and once without it for the smallest
// sizes, and each size is an area-weighted reduction of one of the two (in linear
// light, alpha premultiplied), the small ones sharpened a little: at 16 pixels a
// cake still reads as a cake, with no stair-steps at its rim.
#include "content/CakeKinds.h"
#include "content/Palette.h"
#include "platform/app/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::SceneObject;
using platform::TexturePixels;
using platform::World;

// The sizes of the hicolor theme's app folders.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
constexpr int kDrawn = 2048;          // pixels per side of the one large drawing (4× the largest size)
constexpr const char* kCake = "Picture_BlackForest";  // dark sponge, white cream, red cherries: a cake at any size
constexpr const char* kCakeRoot = "Cake";  // the cake itself, on the template's plate
// Sizes up to this show the cake without its plate, a few pixels larger: the plate's
// rim would take pixels the cake needs.
constexpr int kBareUpTo = 24;
constexpr float kPitch = 32.0f;       // degrees the camera looks down: the top and the side both show
constexpr float kFieldOfView = 20.0f; // degrees: nearly flat, as a product shot
constexpr float kCakeShare = 0.92f;   // of the icon's side the cake's wider extent fills
constexpr float kCakeDrop = 0.02f;    // of the side the cake sits below the middle, onto the backdrop
constexpr float kBackdropRadius = 0.47f;  // of the side
constexpr float kBackdropRise = 0.02f;    // of the side its middle sits above the icon's
// Sizes up to this lose the fine edges in the reduction: they get them back by this
// much of an unsharp mask (the picture less its 3×3 blur, added again).
constexpr int kSharpenUpTo = 48;
constexpr float kSharpening = 0.6f;
constexpr uint32_t kBackdropInner = content::palette::kWall;      // cream plaster, lit at the middle
constexpr uint32_t kBackdropOuter = content::palette::kWallTrim;  // to peach at the rim

int Fail(const std::string& message) {
  std::fprintf(stderr, "cakeshop_icon: %s\n", message.c_str());
  return 1;
}

float ToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float ToGamma(float c) { return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f; }

// A picture as linear light with premultiplied alpha, 4 floats a pixel.
struct LinearPicture {
  int width = 0, height = 0;
  std::vector<float> px;
  size_t index(int x, int y) const { return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; }
  float* at(int x, int y) { return &px[index(x, y)]; }
  const float* at(int x, int y) const { return &px[index(x, y)]; }
};

LinearPicture ToLinearPicture(const std::vector<uint8_t>& rgba, int width, int height) {
  LinearPicture out{width, height, std::vector<float>(rgba.size())};
  for (size_t i = 0; i < rgba.size(); i += 4) {
    const float a = static_cast<float>(rgba[i + 3]) / 255.0f;
    for (size_t c = 0; c < 3; ++c) out.px[i + c] = ToLinear(static_cast<float>(rgba[i + c]) / 255.0f) * a;
    out.px[i + 3] = a;
  }
  return out;
}

TexturePixels ToPixels(const LinearPicture& p) {
  TexturePixels out{p.width, p.height, std::vector<uint8_t>(p.px.size())};
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  for (size_t i = 0; i < p.px.size(); i += 4) {
    const float a = p.px[i + 3];
    for (size_t c = 0; c < 3; ++c) out.rgba[i + c] = a > 0.0f ? byte(ToGamma(p.px[i + c] / a)) : 0;
    out.rgba[i + 3] = byte(a);
  }
  return out;
}

// One axis of an area-weighted reduction: the source span [x·r, (x+1)·r) of each
// output pixel, each source pixel weighted by how much of it the span covers.
LinearPicture Reduce(const LinearPicture& in, int outWidth, int outHeight) {
  auto pass = [](const LinearPicture& src, int outW, bool alongX) {
    const int inLength = alongX ? src.width : src.height;
    const int other = alongX ? src.height : src.width;
    LinearPicture dst{alongX ? outW : src.width, alongX ? src.height : outW, {}};
    dst.px.assign(static_cast<size_t>(dst.width) * static_cast<size_t>(dst.height) * 4, 0.0f);
    const double ratio = static_cast<double>(inLength) / outW;
    for (int o = 0; o < outW; ++o) {
      const double from = o * ratio, to = (o + 1) * ratio;
      for (int s = static_cast<int>(from); s < std::min(inLength, static_cast<int>(std::ceil(to))); ++s) {
        const float w = static_cast<float>((std::min(to, s + 1.0) - std::max(from, static_cast<double>(s))) / ratio);
        for (int k = 0; k < other; ++k) {
          const float* a = src.at(alongX ? s : k, alongX ? k : s);
          float* b = dst.at(alongX ? o : k, alongX ? k : o);
          for (int c = 0; c < 4; ++c) b[c] += a[c] * w;
        }
      }
    }
    return dst;
  };
  return pass(pass(in, outWidth, true), outHeight, false);
}

// Adds `amount` of the picture less its [1 2 1]² blur back to it: edges a reduction has
// softened stand out again. Colours stay within their (premultiplied) alpha.
LinearPicture Sharpen(const LinearPicture& in, float amount) {
  LinearPicture out = in;
  auto clampedAt = [&](int x, int y) { return in.at(std::clamp(x, 0, in.width - 1), std::clamp(y, 0, in.height - 1)); };
  for (int y = 0; y < in.height; ++y)
    for (int x = 0; x < in.width; ++x) {
      float blur[4] = {0, 0, 0, 0};
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const float w = static_cast<float>((2 - std::abs(dx)) * (2 - std::abs(dy))) / 16.0f;
          const float* p = clampedAt(x + dx, y + dy);
          for (int c = 0; c < 4; ++c) blur[c] += p[c] * w;
        }
      const float* p = in.at(x, y);
      float* o = out.at(x, y);
      o[3] = std::clamp(p[3] + amount * (p[3] - blur[3]), 0.0f, 1.0f);
      for (int c = 0; c < 3; ++c) o[c] = std::clamp(p[c] + amount * (p[c] - blur[c]), 0.0f, o[3]);
    }
  return out;
}

// Every renderer of `copy` (built under an inactive holder, so that nothing in it
// woke) drawn as a plain mesh on an object of its own: the cake as it looks, with
// none of its behaviour.
SceneObject* BakeStill(World& world, SceneObject& copy) {
  SceneObject* still = world.CreateObject("Icon");
  auto visit = [&](auto&& self, const SceneObject& o) -> void {
    if (&o != &copy && !o.activeSelf()) return;
    for (const auto& c : o.components()) {
      platform::MeshPtr mesh;
      const auto* renderer = dynamic_cast<const platform::Renderer*>(c.get());
      if (!renderer || !renderer->enabled() || !renderer->visible) continue;
      if (const auto* plain = dynamic_cast<const platform::MeshRenderer*>(renderer); plain && plain->meshFilter()) {
        mesh = plain->meshFilter()->sharedMesh;
      } else if (const auto* skinned = dynamic_cast<const platform::SkinnedMeshRenderer*>(renderer);
                 skinned && skinned->sharedMesh) {
        auto baked = std::make_shared<platform::Mesh>();
        skinned->BakeMesh(*baked);
        mesh = baked;
      }
      if (!mesh) continue;
      SceneObject* part = world.CreateObject(o.name(), still);
      const glm::mat4& m = o.transform().localToWorldMatrix();
      // The drawn mesh in world space, so that the part needs no transform of its own.
      auto placed = std::make_shared<platform::Mesh>(*mesh);
      const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
      for (glm::vec3& v : placed->vertices) v = glm::vec3(m * glm::vec4(v, 1.0f));
      for (glm::vec3& n : placed->normals) n = glm::normalize(turn * n);
      if (glm::determinant(glm::mat3(m)) < 0.0f)
        for (size_t i = 0; i + 2 < placed->indices.size(); i += 3) std::swap(placed->indices[i + 1], placed->indices[i + 2]);
      placed->blendShapes.clear();
      part->AddComponent<platform::MeshFilter>()->sharedMesh = placed;
      part->AddComponent<platform::MeshRenderer>()->SetMaterials(renderer->sharedMaterials());
    }
    for (size_t i = 0; i < o.childCount(); ++i) self(self, *o.GetChild(i));
  };
  visit(visit, copy);
  return still;
}

// The smallest square around what was drawn (alpha above zero), grown so that the
// cake fills kCakeShare of it.
struct Square {
  int x = 0, y = 0, side = 0;
};
bool FrameOf(const std::vector<uint8_t>& rgba, int size, Square* out) {
  int lo[2] = {size, size}, hi[2] = {-1, -1};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] > 0) {
        lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
        lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
      }
  if (hi[0] < 0) return false;
  const int w = hi[0] - lo[0] + 1, h = hi[1] - lo[1] + 1;
  out->side = static_cast<int>(std::ceil(std::max(w, h) / kCakeShare));
  out->x = lo[0] + w / 2 - out->side / 2;
  out->y = lo[1] + h / 2 - out->side / 2 - static_cast<int>(kCakeDrop * out->side);
  return true;
}

// The backdrop under the cake, at `side` pixels: a disc from cream in the middle to
// peach at its rim, its edge covered in proportion (smooth at any size).
LinearPicture Backdrop(int side) {
  LinearPicture p{side, side, std::vector<float>(static_cast<size_t>(side) * side * 4)};
  const glm::vec4 inner = content::Rgb(kBackdropInner), outer = content::Rgb(kBackdropOuter);
  const float radius = kBackdropRadius * side;
  const glm::vec2 middle(side * 0.5f, side * (0.5f - kBackdropRise));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - middle);
      const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      const float t = std::min(d / radius, 1.0f);
      const glm::vec4 colour = glm::mix(inner, outer, t * t);
      float* px = p.at(x, y);
      for (int c = 0; c < 3; ++c) px[c] = ToLinear(colour[c]) * cover;
      px[3] = cover;
    }
  return p;
}

// The icon of `model` (built under an inactive holder): its still copy drawn large
// through `renderer`, cropped to a square around it and laid over the backdrop.
// The still copy is switched off again afterwards. False with the reason in `error`.
bool DrawIcon(World& world, platform::RenderSystem& renderer, SceneObject& model, LinearPicture* icon,
              std::string* error) {
  SceneObject* still = BakeStill(world, model);
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const auto* filter : still->GetComponentsInChildren<platform::MeshFilter>())
    for (const glm::vec3& v : filter->sharedMesh->vertices) lo = glm::min(lo, v), hi = glm::max(hi, v);
  if (lo.x > hi.x) {
    *error = model.name() + " draws nothing";
    return false;
  }

  // From the front and a little above, far enough for the whole model; the picture
  // is cropped to it afterwards.
  const glm::vec3 centre = (lo + hi) * 0.5f;
  const float radius = glm::length(hi - lo) * 0.5f;
  const float distance = radius / std::sin(glm::radians(kFieldOfView) * 0.5f);
  SceneObject* eye = world.CreateObject("Camera", still);
  eye->transform().SetEulerAngles(glm::vec3(kPitch, 0.0f, 0.0f));
  eye->transform().SetPosition(centre - eye->transform().forward() * distance);
  auto* camera = eye->AddComponent<platform::Camera>();
  camera->fieldOfView = kFieldOfView;
  camera->nearClip = distance - radius * 1.5f;
  camera->farClip = distance + radius * 1.5f;
  camera->clearColor = glm::vec4(0.0f);  // transparent around the model

  world.Frame(platform::Clock::kHeadlessFrameTime);
  still->SetActive(false);
  std::vector<uint8_t> drawn;
  glm::ivec2 size;
  if (!renderer.ReadPixels(drawn, &size) || size != glm::ivec2(kDrawn)) {
    *error = "cannot read the drawing back";
    return false;
  }
  Square frame;
  if (!FrameOf(drawn, kDrawn, &frame)) {
    *error = model.name() + " left the picture empty";
    return false;
  }

  // Cropped to its square (outside the drawing is transparent) over the backdrop.
  const LinearPicture light = ToLinearPicture(drawn, kDrawn, kDrawn);
  *icon = Backdrop(frame.side);
  for (int y = 0; y < frame.side; ++y)
    for (int x = 0; x < frame.side; ++x) {
      const int sx = frame.x + x, sy = frame.y + y;
      if (sx < 0 || sy < 0 || sx >= kDrawn || sy >= kDrawn) continue;
      const float* top = light.at(sx, sy);
      float* under = icon->at(x, y);
      for (int c = 0; c < 4; ++c) under[c] = top[c] + under[c] * (1.0f - top[3]);
    }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string(argv[1]).rfind("-", 0) == 0)
    return Fail("usage: cakeshop_icon FOLDER [TEMPLATE]   writes FOLDER/<size>.png for every icon size");
  const std::filesystem::path folder = argv[1];
  const std::string cake = argc == 3 ? argv[2] : kCake;
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return Fail("no folder " + folder.string());

  platform::Window window;
  std::string error;
  if (!window.Open("Cake Shop icon", true, &error)) return Fail(error);
  World world;
  platform::RenderSystem* renderer = platform::RenderSystem::Install(world, &error);
  if (!renderer) return Fail(error);
  if (!renderer->SetOffscreenSize(glm::ivec2(kDrawn))) return Fail("no offscreen framebuffer");
  platform::ui::SetScreenSize(world, glm::ivec2(kDrawn));

  content::RegisterCakeKinds(world);  // the cakes' templates, the one drawn among them
  SceneObject* holder = world.CreateObject("Holder");
  holder->SetActive(false);
  SceneObject* copy = world.Instantiate(platform::Template{cake}, holder);
  if (!copy) return Fail("no template " + cake);
  SceneObject* bare = copy->Find(kCakeRoot);
  if (!bare) return Fail(cake + " has no " + kCakeRoot);
  LinearPicture onPlate, alone;
  if (!DrawIcon(world, *renderer, *copy, &onPlate, &error)) return Fail(error);
  if (!DrawIcon(world, *renderer, *bare, &alone, &error)) return Fail(error);

  for (int side : kSizes) {
    const std::string path = (folder / (std::to_string(side) + ".png")).string();
    LinearPicture reduced = Reduce(side <= kBareUpTo ? alone : onPlate, side, side);
    if (side <= kSharpenUpTo) reduced = Sharpen(reduced, kSharpening);
    if (!platform::PngFile::Write(path, ToPixels(reduced), &error)) return Fail(error);
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
