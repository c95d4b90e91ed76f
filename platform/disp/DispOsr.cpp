// Depth render targets of off-screen rendering, recorded in the draw log.
#include "disp/DispOsr.h"

#include <new>

#include "disp/DispErr.h"
#include "disp/DispInt.h"
#include "disp/DispTest.h"

namespace YE::OSR {

RTDepth* RTDepth::make(int w, int h) {
  // The sides are tested one at a time so that the log entry carries the value that was out of
  // range.
  if (w < 1 || w > kMaxSide) {
    DiErrLog(kDispErrRange, "RTDepth::make", w, kMaxSide);
    Rec("RTDepth.make").i(w).i(h).done(1);
    return nullptr;
  }
  if (h < 1 || h > kMaxSide) {
    DiErrLog(kDispErrRange, "RTDepth::make", h, kMaxSide);
    Rec("RTDepth.make").i(w).i(h).done(1);
    return nullptr;
  }
  // The rtDepthFail answer forces the same null result as a failed allocation, so both take one
  // path.
  RTDepth* t = DiSt().answers.rtDepthFail ? nullptr : new (std::nothrow) RTDepth(w, h);
  if (!t) DiErrLog(kDispErrNoMemory, "RTDepth::make");
  Rec("RTDepth.make").i(w).i(h).done(t ? 0 : 1);
  return t;
}

// The destructor is private, so targets must be freed here. A target still rendering is accepted.
void RTDepth::destroy(RTDepth* t) {
  if (!t) return;
  Rec("RTDepth.destroy").i(t->w_).i(t->h_).done(0);
  delete t;
}

int RTDepth::begin() {
  // begin() and end() must alternate; a refused call leaves the state as it was.
  if (rendering_) {
    DiErrLog(kDispErrRange, "RTDepth::begin", 1, 0);
    return Rec("RTDepth.begin").i(w_).i(h_).done(1);
  }
  rendering_ = true;
  return Rec("RTDepth.begin").i(w_).i(h_).done(0);
}

int RTDepth::end() {
  if (!rendering_) {
    DiErrLog(kDispErrRange, "RTDepth::end", 0, 1);
    return Rec("RTDepth.end").i(w_).i(h_).done(1);
  }
  rendering_ = false;
  return Rec("RTDepth.end").i(w_).i(h_).done(0);
}

}  // namespace YE::OSR
