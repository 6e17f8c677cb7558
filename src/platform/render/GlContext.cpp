// The native backend of what GlProgram asks about the context: SDL's and libepoxy's.
#include "platform/render/GlProgram.h"

#include "platform/render/Gl.h"

#include <SDL.h>

namespace platform {

bool GlProgram::ContextIsEs() { return !epoxy_is_desktop_gl(); }

bool GlProgram::HasCurrentContext() { return SDL_GL_GetCurrentContext() != nullptr; }

int GlProgram::ContextVersion() { return epoxy_gl_version(); }

}  // namespace platform
