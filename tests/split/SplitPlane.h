#pragma once
// What the split tests share: a curve the test owns and the face of the
// plane z = 0 over [0, 10]^2 (with no loop yet) in a new open shell.
#include "table/TtBuild.h"

namespace splittest {

// A curve the test owns.
struct Crv {
  JsNurbCurv* c = nullptr;
  explicit Crv(JsNurbCurv* crv) : c(crv) {}
  ~Crv() { JkCrvFree(&c); }
};

// The face ((u, v) -> (u, v, 0) over [0, 10]^2) in a new open shell of the
// builder's shape: the face, the shell in *shell.
inline int PlaneFace10(tttest::Builder& b, int* shell) {
  const double box[6] = {0, 10, 0, 10, 0, 0};
  *shell = b.Shell(1, box);
  int surf = -1;
  return b.Face(*shell, tttest::MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10), nullptr, box, &surf);
}

}  // namespace splittest
