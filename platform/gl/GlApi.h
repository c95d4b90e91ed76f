#pragma once
// The export attribute of the OpenGL-state layer's interface: only what its
// headers declare with TARVO_GL_API leaves libtarvo_gl.
#include "TarvoExport.h"
#define TARVO_GL_API TARVO_EXPORT
