// The browser backend of what GlProgram asks about the context: a WebGL2 context is
// always OpenGL ES 3.0.
#include "platform/render/GlProgram.h"

#include <emscripten/html5.h>

namespace platform {

bool GlProgram::ContextIsEs() { return true; }

bool GlProgram::HasCurrentContext() { return emscripten_webgl_get_current_context() != 0; }

int GlProgram::ContextVersion() { return 30; }

}  // namespace platform
