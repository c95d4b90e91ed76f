#pragma once
// Sets whether rendering is active for a test's scope, as the display's
// render predicate reads it, and puts the render state back afterwards.
#include "display/CdDispRndr.h"
#include "display/CdDispState.h"
#include "pick/CdPickRec.h"

// On through the display's render override; off with neither the override
// nor a component render path.
struct RenderingScope {
  explicit RenderingScope(bool on) : path(JgCdCompRenderPpath), override(JgCdRndrOverride) {
    JgCdRndrOverride = on ? 1 : 0;
    if (!on) JgCdCompRenderPpath.count = 0;
  }
  ~RenderingScope() {
    JgCdCompRenderPpath = path;
    JgCdRndrOverride = override;
  }
  JsPickPath path;  // the component render path on entry
  int override;     // the render override on entry
};
