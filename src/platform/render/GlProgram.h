#pragma once
// GlProgram: one linked GLSL program. Shaders are written once in the OpenGL ES
// 3.0 dialect; the header put in front of them says "#version 300 es" on an ES
// context and "#version 330 core" on a desktop core context, so the same source
// runs on phones, on desktop drivers and on Mesa's software renderer.
// Needs a current GL context for every call.
#include <string>
#include <string_view>

namespace platform {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // Compiles and links; `defines` lines ("#define TEXTURED\n") go after the header.
  // False with the driver's log in `error` when it fails.
  bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines,
             std::string* error);
  // Deletes the program (on the context it was built on).
  void Release();

  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  void Use() const;
  // The uniform's location, or -1 when the program has none by that name.
  int Uniform(const char* name) const;
  // Binds a sampler uniform to a texture unit (0..15); needs Use() first.
  void SetSampler(const char* name, int unit) const;

  // Whether the current context is OpenGL ES (false: desktop core profile).
  static bool ContextIsEs();
  // Whether any GL context is current on this thread. GL objects outliving their
  // context are not deleted (the context took them with it).
  static bool HasCurrentContext();
  // The current context's version, major * 10 + minor (33 for OpenGL 3.3).
  static int ContextVersion();

 private:
  unsigned id_ = 0;
};

}  // namespace platform
