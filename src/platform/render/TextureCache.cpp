/*
 * Maps picture names to GL textures and refreshes them on demand. Get compares the stored revision
 * with the library's and uploads again when they differ, while textures given to Adopt skip that
 * check. The cache owns both kinds and deletes them in Release, which the destructor also calls.
 */
#include "platform/render/TextureCache.h"

#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"
#include "platform/render/TextureLibrary.h"

#include <utility>

namespace platform {

namespace {

constexpr std::string_view kWhite = "White";

}  // namespace

TextureCache::~TextureCache() { Release(); }

void TextureCache::Release() {
  // Without a current context no GL call is possible, so only the map is emptied.
  if (GlProgram::HasCurrentContext())
    for (auto& [name, e] : entries_) glDeleteTextures(1, &e.texture);
  entries_.clear();
}

unsigned TextureCache::Upload(const TexturePixels& pixels, unsigned reuse) {
  // Refilling the existing texture keeps its id, so an id handed out earlier shows the new
  // picture.
  unsigned id = reuse;
  if (!id) glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

unsigned TextureCache::Get(TextureLibrary& library, std::string_view name) {
  if (name.empty()) name = kWhite;
  auto it = entries_.find(name);
  if (it != entries_.end() && (it->second.rendered || it->second.revision == library.RevisionOf(name)))
    return it->second.texture;
  const TexturePixels* pixels = library.Find(name);
  // A name the library cannot supply still gives the cached texture if there is one.
  if (!pixels) return it != entries_.end() ? it->second.texture : 0;
  if (it == entries_.end()) it = entries_.emplace(std::string(name), Entry{}).first;
  it->second.texture = Upload(*pixels, it->second.texture);
  it->second.revision = library.RevisionOf(name);
  it->second.rendered = false;
  return it->second.texture;
}

void TextureCache::Adopt(std::string name, unsigned texture) {
  Entry& e = entries_[std::move(name)];
  // Adopting the same id again must not delete the texture being kept.
  if (e.texture && e.texture != texture) glDeleteTextures(1, &e.texture);
  e.texture = texture;
  e.rendered = true;
  e.revision = 0;
}

}  // namespace platform
