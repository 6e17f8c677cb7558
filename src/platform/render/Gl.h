#pragma once
// Gl: the OpenGL ES 3.0 calls the renderer makes. Natively they are loaded by libepoxy
// (desktop GL or GLES, whichever the context is); in the browser they are WebGL2's.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
// Desktop GL's switch for point sizes from the vertex shader, which WebGL2 always takes;
// the renderer sets it only on a desktop context, so it is never sent here.
#define GL_PROGRAM_POINT_SIZE 0x8642
#else
#include <epoxy/gl.h>
#endif
