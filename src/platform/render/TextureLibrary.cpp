/*
 * Stores pixels by name and queues requests for template pictures. Find first looks among the
 * stored entries, then tries the procedural pictures and stores what it gets, so a picture added
 * under a built-in name takes precedence.
 */
#include "platform/render/TextureLibrary.h"

#include "platform/render/ProceduralTexture.h"

#include <algorithm>
#include <utility>

namespace platform {

TextureLibrary& TextureLibrary::Of(World& world) { return world.Static<TextureLibrary>(); }

void TextureLibrary::Add(std::string name, TexturePixels pixels) {
  if (!pixels.valid()) return;
  Entry& e = entries_[std::move(name)];
  e.pixels = std::move(pixels);
  // Counting up first makes 1 the lowest revision of an added picture, leaving 0 to the built-in
  // ones.
  e.revision = ++revision_;
}

const TexturePixels* TextureLibrary::Find(std::string_view name) {
  auto it = entries_.find(name);
  if (it != entries_.end()) return &it->second.pixels;
  TexturePixels builtIn = ProceduralTexture::ByName(name);
  if (!builtIn.valid()) return nullptr;
  // Built-in pictures keep revision 0: made once, never replaced by themselves.
  Entry& e = entries_[std::string(name)];
  e.pixels = std::move(builtIn);
  return &e.pixels;
}

bool TextureLibrary::Has(std::string_view name) {
  if (Find(name)) return true;
  // Requested pictures have no pixels here, so Find misses them and the queue is searched by name.
  return std::any_of(pictures_.begin(), pictures_.end(), [&](const PictureRequest& p) { return p.name == name; });
}

uint64_t TextureLibrary::RevisionOf(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? 0 : it->second.revision;
}

std::string TextureLibrary::RequestPicture(const Template& source, int size) {
  // Clamping comes before naming, so requests for 1024 and 5000 pixels share one name and one
  // picture.
  size = std::clamp(size, 1, kMaxPictureSize);
  std::string name = "Picture/" + source.name + "/" + std::to_string(size);
  for (const PictureRequest& p : pictures_)
    if (p.name == name) return name;
  pictures_.push_back({name, source, size, false});
  return name;
}

}  // namespace platform
