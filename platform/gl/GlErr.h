#pragma once
// Error reporting of the display layers: the OpenGL-state layer and the
// display layer share one alert file, "Disp.ALERT", loaded once here (the
// display layer links this library); numbers 50 and up are this layer's.
#include "core/JkMsg.h"
#include "gl/GlApi.h"

// Alert numbers of the OpenGL-state layer in Disp.ALERT.
enum GlErr : int {
  kGlErrViewport = 50,   // viewport of negative size
  kGlErrDepthFunc = 51,  // unknown depth function
  kGlErrPolyMode = 52,   // unknown polygon mode
  kGlErrColor = 53,      // colour component outside 0..255
  kGlErrNoMemory = 54,   // %s: out of memory
  kGlErrInternal = 55,   // %s: an exception the layer did not expect
};

// Base of Disp.ALERT (0 while it cannot be loaded; errors are then still
// logged by number).
TARVO_GL_API int GlDispErrID();

// Logs alert n of Disp.ALERT with the arguments its text expects; returns 1,
// so that callers can write `return GlErrLog(...)`.
template <class... A>
inline int GlErrLog(int n, A... args) {
  JkErrLogFmt(GlDispErrID(), n, "", 0, args...);
  return 1;
}

// Inside a catch (...) of an exported operation: logs the exception in
// flight under op (out of memory for std::bad_alloc, else internal); 1.
inline int GlErrCaught(const char* op) { return GlErrLog(JkErrCaughtNoMemory() ? kGlErrNoMemory : kGlErrInternal, op); }
