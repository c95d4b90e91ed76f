#pragma once
// Error reporting of the display layers. The OpenGL-state layer and the
// display layer share one alert file, "Disp.ALERT", loaded once here (the
// display layer links this library).
#include "core/JkMsg.h"
#include "gl/GlApi.h"

// Alert numbers of the OpenGL-state layer in Disp.ALERT.
enum GlErr : int {
  kGlErrViewport = 50,    // viewport of negative size
  kGlErrDepthFunc = 51,   // unknown depth function
  kGlErrPolyMode = 52,    // unknown polygon mode
  kGlErrColor = 53,       // colour component outside 0..255
};

// Base of Disp.ALERT (0 while it cannot be loaded; errors are then still
// logged by number).
TARVO_GL_API int GlDispErrID();

// Logs alert n of Disp.ALERT with the arguments its text expects.
template <class... A>
inline int GlErrLog(int n, A... args) {
  return JkErrLogFmt(GlDispErrID(), n, "", 0, args...);
}
