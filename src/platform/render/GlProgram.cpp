/*
 * Turns a pair of shader sources into a linked GL program and looks after its name. Build compiles
 * both stages behind a header chosen for the current context, links them, and stores the id only
 * once everything succeeded, so after a failure id_ is 0 and the reason is in the error string.
 * Use, Uniform and SetSampler work on that id.
 */
#include "platform/render/GlProgram.h"

#include "platform/render/Gl.h"

#include <vector>

namespace platform {

namespace {

// ES fragment shaders have no default float precision, and sampler2DShadow has none in either
// stage, so both must be declared.
constexpr const char* kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2DShadow;\n";
constexpr const char* kDesktopHeader = "#version 330 core\n";

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length counts the closing zero; with no log at all, one zero byte still makes an empty
  // string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (program)
    glGetProgramInfoLog(object, length, nullptr, text.data());
  else
    glGetShaderInfoLog(object, length, nullptr, text.data());
  return std::string(text.data());
}

GLuint Compile(GLenum stage, std::string_view source, std::string_view defines, std::string* error) {
  std::string header = GlProgram::ContextIsEs() ? kEsHeader : kDesktopHeader;
  header.append(defines);
  // Version line first, as GLSL demands, then the defines, then the source; explicit lengths mean
  // the source needs no closing zero.
  const char* parts[] = {header.c_str(), source.data()};
  const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() { Release(); }

bool GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines,
                      std::string* error) {
  Release();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked here and go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    *error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  id_ = program;
  return true;
}

void GlProgram::Release() {
  if (id_ && HasCurrentContext()) glDeleteProgram(id_);
  id_ = 0;
}

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

// An unknown name gives location -1, which glUniform1i ignores.
void GlProgram::SetSampler(const char* name, int unit) const { glUniform1i(Uniform(name), unit); }

}  // namespace platform
