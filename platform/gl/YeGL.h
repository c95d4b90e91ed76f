#pragma once
// OpenGL state calls of the OpenGL-state layer, recorded in the draw log
// (gl/GlRec.h) and kept in the state below; nothing reaches a GPU.

// OpenGL's own glClear is defined here too, with C linkage (gl/GlClear.cpp):
// include <GL/gl.h> for it and <GL/glu.h> for GLU's tessellator, which is
// the real one and needs no context.
#include <cstdint>

#include "gl/GlApi.h"

TARVO_GL_API int YeGLColor(int r, int g, int b);
// mode: GL_POINT (0x1B00), GL_LINE (0x1B01) or GL_FILL (0x1B02).
TARVO_GL_API int YeGLPolygonMode(int mode);
TARVO_GL_API int YeGLPolygonOffset(float factor, float units);
TARVO_GL_API int YeGLPolygonOffsetFill(int on);
TARVO_GL_API int YeGLPolygonOffsetPoint(int on);
// The largest texture side the device takes.
TARVO_GL_API int YeGLMaxTextureSize();
// func: one of GL_NEVER (0x200) .. GL_ALWAYS (0x207); 515 is GL_LEQUAL.
TARVO_GL_API int YeGLDepthFunc(int func);
TARVO_GL_API int YeGLDepthTest(int on);
TARVO_GL_API int YeGLBlend(int on);
// Blending for transparency: source alpha, one minus source alpha.
TARVO_GL_API int YeGLBlendFuncTrans();
TARVO_GL_API int YeGLViewport(int x, int y, int w, int h);

// In a colour pick YeGLColor also sets the identifier in force (red its
// lowest byte).

// The state these calls leave behind, for tests.
struct GlState {
  uint8_t rgb[3];          // current colour
  uint8_t pad;             // unused
  int32_t polygonMode;     // polygon mode (fill, line, point)
  float offsetFactor;      // polygon offset factor
  float offsetUnits;       // polygon offset units
  int32_t offsetFill;      // 1: offset of filled polygons on
  int32_t offsetPoint;     // 1: offset of points on
  int32_t depthFunc;       // depth comparison
  int32_t depthTest;       // 1: depth test on
  int32_t blend;           // 1: blending on
  int32_t blendSrc;        // blend source factor
  int32_t blendDst;        // blend destination factor
  int32_t viewport[4];     // x, y, width, height
  int32_t clearCount;      // glClear calls
  uint32_t lastClearMask;  // mask of the last glClear
};
TARVO_GL_API const GlState* GlStateGet();
// Start state: fill mode, depth test on with GL_LESS, no blend, no offset.
TARVO_GL_API void GlStateReset();
#ifdef TARVO_TEST_HOOKS
// What YeGLMaxTextureSize answers (default 8192).
TARVO_GL_API void GlTestSetMaxTextureSize(int size);
#endif  // TARVO_TEST_HOOKS
