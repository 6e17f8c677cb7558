#pragma once
// TextureCache: the GPU copies of a world's pictures, by name. Pictures from the
// TextureLibrary are uploaded on first use and again when the library replaces
// them; rendered pictures (template pictures) are handed in by the renderer.
// Needs a current GL context for every call.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class TextureLibrary;
struct TexturePixels;

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The GL texture for `name`, uploading it from `library` if needed; 0 for a
  // name neither the library nor the cache knows. An empty name gives plain white.
  unsigned Get(TextureLibrary& library, std::string_view name);
  // Takes ownership of a rendered texture under `name` (replacing an older one).
  void Adopt(std::string name, unsigned texture);
  // Whether a texture for `name` is on the GPU now.
  bool Has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  void Release();

 private:
  struct Entry {
    unsigned texture = 0;
    uint64_t revision = 0;  // the library revision uploaded; rendered pictures keep 0
    bool rendered = false;
  };
  static unsigned Upload(const TexturePixels& pixels, unsigned reuse);

  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform
