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

// The plane face above with two counter-clockwise triangular loops touching
// at V = (5, 5), a bow-tie: the lower one (0, 0) (10, 0) V (the face's first
// loop) and the upper one V (10, 10) (0, 10).
struct BowTie {
  int shell = -1, face = -1;
  int low = -1, up = -1;  // the two loops
  int v = -1;             // the vertex where they touch
};
inline BowTie MakeBowTie(tttest::Builder& b) {
  BowTie bt;
  bt.face = PlaneFace10(b, &bt.shell);
  const JsPoint2 lower[3] = {{0, 0}, {10, 0}, {5, 5}};
  const JsPoint2 upper[3] = {{5, 5}, {10, 10}, {0, 10}};
  bt.low = b.Loop(bt.shell, bt.face, lower, 3);
  bt.up = b.Loop(bt.shell, bt.face, upper, 3);
  bt.v = b.Vertex({5, 5, 0});
  return bt;
}

}  // namespace splittest
