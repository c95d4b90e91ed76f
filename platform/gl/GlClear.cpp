// OpenGL's glClear, recorded.

// It keeps OpenGL's C name and signature, so code that includes <GL/gl.h>
// calls it unchanged. This definition is the one that runs: nothing links
// the OpenGL library itself, and although libGLU depends on the GL dispatch
// library (libOpenGL), which defines glClear as well, the loader resolves a
// name breadth-first from the program, and every program linking this
// library has it one level nearer than GLU's own dependency.
#include <GL/gl.h>

#include "gl/GlRec.h"
#include "gl/GlStateInt.h"

extern "C" void glClear(GLbitfield mask) {
  GlStateNoteClear(mask);
  const int m = static_cast<int>(mask);
  GlRecAdd("glClear", &m, 1, nullptr, 0, 0, nullptr, 0, nullptr, 0);
}
