#pragma once
// Gl: the OpenGL ES 3.0 calls the renderer makes. Natively they are loaded by libepoxy
// (desktop GL or GLES, whichever the context is); in the browser they are WebGL2's.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
