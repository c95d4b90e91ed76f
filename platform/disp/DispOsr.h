#pragma once
// Off-screen rendering: depth render targets that a pass renders into
// instead of the window. Every call is recorded in the draw log.
#include "disp/DispApi.h"

namespace YE::OSR {

class TARVO_DISP_API RTDepth {
 public:
  // Largest side a target may have, in pixels.
  static constexpr int kMaxSide = 16384;
  // A target of w x h pixels ("RTDepth.make"); null, logged, for a side
  // outside 1 to kMaxSide or when the target cannot be made.
  static RTDepth* make(int w, int h);
  // Frees a target ("RTDepth.destroy"); null does nothing.
  static void destroy(RTDepth* t);
  int width() const { return w_; }
  int height() const { return h_; }
  // Starts rendering into the target ("RTDepth.begin"); 1, logged, while it
  // already renders. end() returns to the window ("RTDepth.end"); 1, logged,
  // when it does not render.
  int begin();
  int end();
  bool rendering() const { return rendering_; }

  RTDepth(const RTDepth&) = delete;
  RTDepth& operator=(const RTDepth&) = delete;

 private:
  RTDepth(int w, int h) : w_(w), h_(h) {}
  ~RTDepth() = default;
  int w_;
  int h_;
  bool rendering_ = false;
};

}  // namespace YE::OSR
