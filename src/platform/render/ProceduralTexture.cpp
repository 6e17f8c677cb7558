#include "platform/render/ProceduralTexture.h"

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {

namespace {

constexpr int kMinSize = 4;
constexpr int kMaxSize = 2048;

// Fills a size × size picture; `shade` gets the pixel centre in -1..1 (y up) and
// the width of one pixel in those units, and gives straight RGBA 0..1.
TexturePixels Paint(int size, const std::function<glm::vec4(glm::vec2, float)>& shade) {
  size = std::clamp(size, kMinSize, kMaxSize);
  TexturePixels out;
  out.width = out.height = size;
  out.rgba.resize(static_cast<size_t>(size) * static_cast<size_t>(size) * 4);
  const float pixel = 2.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      glm::vec2 p((static_cast<float>(x) + 0.5f) * pixel - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) * pixel);
      glm::vec4 c = glm::clamp(shade(p, pixel), glm::vec4(0.0f), glm::vec4(1.0f));
      uint8_t* px = &out.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(c[k] * 255.0f));
    }
  return out;
}

// Coverage of a shape whose signed distance (negative inside) is `d`, smoothed over a pixel.
float Cover(float d, float pixel) { return std::clamp(0.5f - d / pixel, 0.0f, 1.0f); }

// Signed distance to a star with `points` tips, outer radius r, inner radius ri.
float StarDistance(glm::vec2 p, int points, float r, float ri) {
  const float sector = glm::two_pi<float>() / static_cast<float>(points);
  float a = std::atan2(p.x, p.y);
  a = std::fmod(a + sector * 0.5f + glm::two_pi<float>() * 4.0f, sector) - sector * 0.5f;
  glm::vec2 q = glm::length(p) * glm::vec2(std::sin(std::fabs(a)), std::cos(a));
  // The edge from the tip (0, r) to the valley between tips.
  glm::vec2 tip(0.0f, r);
  glm::vec2 valley(std::sin(sector * 0.5f) * ri, std::cos(sector * 0.5f) * ri);
  glm::vec2 e = valley - tip;
  glm::vec2 w = q - tip;
  float t = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
  float dist = glm::length(w - e * t);
  float side = e.x * w.y - e.y * w.x;  // > 0: outside the edge
  return side > 0.0f ? dist : -dist;
}

}  // namespace

TexturePixels ProceduralTexture::White() {
  return Paint(kMinSize, [](glm::vec2, float) { return glm::vec4(1.0f); });
}

TexturePixels ProceduralTexture::Disc(int size) {
  return Paint(size, [](glm::vec2 p, float px) { return glm::vec4(1, 1, 1, Cover(glm::length(p) - 0.96f, px)); });
}

TexturePixels ProceduralTexture::Ring(float innerFraction, int size) {
  const float outer = 0.96f;
  const float inner = outer * std::clamp(innerFraction, 0.0f, 1.0f);
  return Paint(size, [=](glm::vec2 p, float px) {
    float r = glm::length(p);
    float d = std::max(r - outer, inner - r);
    return glm::vec4(1, 1, 1, Cover(d, px));
  });
}

TexturePixels ProceduralTexture::Glow(int size) {
  return Paint(size, [](glm::vec2 p, float) {
    float r = std::min(glm::length(p), 1.0f);
    float a = (1.0f - r * r);
    return glm::vec4(1, 1, 1, a * a);
  });
}

TexturePixels ProceduralTexture::Star(int size) {
  return Paint(size, [](glm::vec2 p, float px) {
    // Rounded by shrinking the star and growing its edge.
    float d = StarDistance(p, 5, 0.86f, 0.40f) - 0.06f;
    return glm::vec4(1, 1, 1, Cover(d, px));
  });
}

TexturePixels ProceduralTexture::Sparkle(int size) {
  return Paint(size, [](glm::vec2 p, float px) {
    float d = StarDistance(p, 4, 0.98f, 0.16f);
    float core = std::exp(-glm::dot(p, p) * 9.0f);
    return glm::vec4(1, 1, 1, std::max(Cover(d, px), core));
  });
}

TexturePixels ProceduralTexture::Coin(int size) {
  const glm::vec3 gold(1.0f, 0.80f, 0.28f), rim(0.86f, 0.58f, 0.14f), face(1.0f, 0.87f, 0.42f);
  return Paint(size, [=](glm::vec2 p, float px) {
    float r = glm::length(p);
    glm::vec3 c = gold;
    // A darker rim band between 0.80 and the edge, a lighter face inside 0.66.
    c = glm::mix(c, rim, Cover(0.80f - r, px));
    c = glm::mix(c, face, Cover(r - 0.66f, px));
    // A soft shine across the upper left.
    float shine = std::exp(-std::pow((p.x + p.y) * 2.2f - 0.9f, 2.0f)) * Cover(r - 0.66f, px);
    c = glm::mix(c, glm::vec3(1.0f, 0.97f, 0.85f), shine * 0.6f);
    // A star embossed in the middle.
    float star = Cover(StarDistance(p, 5, 0.42f, 0.19f) - 0.02f, px);
    c = glm::mix(c, rim, star * 0.85f);
    return glm::vec4(c, Cover(r - 0.96f, px));
  });
}

TexturePixels ProceduralTexture::RoundedSquare(float radiusFraction, int size) {
  const float radius = std::clamp(radiusFraction, 0.0f, 0.5f) * 2.0f;
  return Paint(size, [=](glm::vec2 p, float px) {
    glm::vec2 q = glm::abs(p) - glm::vec2(0.98f - radius);
    float d = glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    return glm::vec4(1, 1, 1, Cover(d, px));
  });
}

TexturePixels ProceduralTexture::ByName(std::string_view name) {
  if (name == "White") return White();
  if (name == "Disc") return Disc();
  if (name == "Ring") return Ring();
  if (name == "Glow") return Glow();
  if (name == "Star") return Star();
  if (name == "Sparkle") return Sparkle();
  if (name == "Coin") return Coin();
  if (name == "RoundedSquare") return RoundedSquare();
  return {};
}

}  // namespace platform
