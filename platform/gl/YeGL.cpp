// OpenGL state calls, recorded.
#include "gl/YeGL.h"

#include <initializer_list>

#include "gl/GlErr.h"
#include "gl/GlRec.h"
#include "gl/GlStateInt.h"

namespace {

// Members not named here stay zero from the value initialisation: blending and both offsets off,
// viewport 0 by 0, no clear counted.
GlState StartState() {
  GlState s{};
  s.polygonMode = 0x1B02;  // GL_FILL
  s.depthFunc = 0x0201;    // GL_LESS
  s.depthTest = 1;
  s.blendSrc = 1;  // GL_ONE
  s.blendDst = 0;  // GL_ZERO
  return s;
}

// Built on first use, so a call made during another file's static initialisation still finds the
// start state in place.
GlState& St() {
  static GlState s = StartState();
  return s;
}

int& MaxTexture() {
  static int m = 8192;
  return m;
}

// Returning status lets a setter log and answer in one statement. Refused calls are logged as
// well, with status 1 and the arguments as given.
int Rec(const char* call, std::initializer_list<int> ints, int status) {
  GlRecAdd(call, ints.begin(), static_cast<int>(ints.size()), nullptr, 0, 0, nullptr, 0, nullptr, status);
  return status;
}

}  // namespace

// A component out of range leaves both the colour and the pick identifier as they were. In a pick
// pass (1, 2, 3) gives the identifier 1 + 512 + 196608 = 197121.
int YeGLColor(int r, int g, int b) {
  if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
    GlErrLog(kGlErrColor, r, g, b);
    return Rec("YeGLColor", {r, g, b}, 1);
  }
  St().rgb[0] = static_cast<uint8_t>(r);
  St().rgb[1] = static_cast<uint8_t>(g);
  St().rgb[2] = static_cast<uint8_t>(b);
  // In a colour pick the colour is the identifier of what is drawn next.
  if (GlRecStateGet()->pickPass) GlRecStateGet()->pickId = r | (g << 8) | (b << 16);
  // Logged last, because GlRecAdd copies the drawing state and the entry must carry the new pick
  // identifier.
  return Rec("YeGLColor", {r, g, b}, 0);
}

int YeGLPolygonMode(int mode) {
  if (mode < 0x1B00 || mode > 0x1B02) {
    GlErrLog(kGlErrPolyMode, mode);
    return Rec("YeGLPolygonMode", {mode}, 1);
  }
  St().polygonMode = mode;
  return Rec("YeGLPolygonMode", {mode}, 0);
}

int YeGLPolygonOffset(float factor, float units) {
  St().offsetFactor = factor;
  St().offsetUnits = units;
  // Rec carries integers only, so the two floats are widened and logged directly.
  const double r[2] = {factor, units};
  GlRecAdd("YeGLPolygonOffset", nullptr, 0, r, 2, 0, nullptr, 0, nullptr, 0);
  return 0;
}

int YeGLPolygonOffsetFill(int on) {
  // The state holds 0 or 1 while the log keeps the argument: on = 5 is stored as 1 and logged as
  // 5.
  St().offsetFill = on != 0;
  return Rec("YeGLPolygonOffsetFill", {on}, 0);
}

int YeGLPolygonOffsetPoint(int on) {
  St().offsetPoint = on != 0;
  return Rec("YeGLPolygonOffsetPoint", {on}, 0);
}

int YeGLMaxTextureSize() {
  // The status logged is the size itself, so a non-zero status of this call does not mean a
  // refusal.
  Rec("YeGLMaxTextureSize", {}, MaxTexture());
  return MaxTexture();
}

int YeGLDepthFunc(int func) {
  if (func < 0x0200 || func > 0x0207) {
    GlErrLog(kGlErrDepthFunc, func);
    return Rec("YeGLDepthFunc", {func}, 1);
  }
  St().depthFunc = func;
  return Rec("YeGLDepthFunc", {func}, 0);
}

int YeGLDepthTest(int on) {
  St().depthTest = on != 0;
  return Rec("YeGLDepthTest", {on}, 0);
}

int YeGLBlend(int on) {
  St().blend = on != 0;
  return Rec("YeGLBlend", {on}, 0);
}

int YeGLBlendFuncTrans() {
  St().blendSrc = 0x0302;  // GL_SRC_ALPHA
  St().blendDst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
  return Rec("YeGLBlendFuncTrans", {}, 0);
}

int YeGLViewport(int x, int y, int w, int h) {
  // Zero width or height passes, and x and y may be negative.
  if (w < 0 || h < 0) {
    GlErrLog(kGlErrViewport, w, h);
    return Rec("YeGLViewport", {x, y, w, h}, 1);
  }
  St().viewport[0] = x;
  St().viewport[1] = y;
  St().viewport[2] = w;
  St().viewport[3] = h;
  return Rec("YeGLViewport", {x, y, w, h}, 0);
}

// Points at the live state: later calls show through it, so copy the struct to compare before and
// after.
const GlState* GlStateGet() { return &St(); }

// Leaves the draw log, the pick identifier and the maximum texture size alone.
void GlStateReset() { St() = StartState(); }

#ifdef TARVO_TEST_HOOKS
void GlTestSetMaxTextureSize(int size) { MaxTexture() = size; }
#endif  // TARVO_TEST_HOOKS

void GlStateNoteClear(unsigned mask) {
  St().clearCount += 1;
  St().lastClearMask = mask;
}
