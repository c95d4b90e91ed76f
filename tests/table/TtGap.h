#pragma once
// Two squares of one plane facing each other across a gap, for the tests of
// the open-edge gap closing.
#include <cmath>
#include <vector>

#include "TtBuild.h"
#include "query/QueryHooks.h"

namespace tttest {

// A face-label hook for the tests: records each call, answers status.
struct Lbl {
  static inline std::vector<std::vector<int>> calls;
  static inline int status = 0;
  static int Fn(JsApplTopTable*, int shell, int face, const int* label, int* number) {
    calls.push_back({shell, face, label ? *label : -100, number ? *number : -100});
    return status;
  }
};

// A table fixture with Lbl installed as the face-label hook.
class LblHookTest : public TableTest {
 protected:
  void SetUp() override {
    saved = JkDbLblFaceNew;
    JkDbLblFaceNew = &Lbl::Fn;
    Lbl::calls.clear();
    Lbl::status = 0;
  }
  void TearDown() override {
    JkDbLblFaceNew = saved;
    TableTest::TearDown();
  }
  int (*saved)(JsApplTopTable*, int, int, const int*, int*) = nullptr;
};

// Two squares of the plane z = 0 in one open shell, [0, 1] x [0, 1] and
// [0, 1] x [y0, y0 + 1], each counter-clockwise with edges of its own:
// edge1 the first's top side (1, 1)-(0, 1), edge2 the second's bottom side
// (0, y0)-(1, y0). With otherShell the second square is in a shell of its
// own.
struct Gap {
  int shells[2] = {-1, -1};
  int faces[2] = {-1, -1};
  int edge1 = -1, edge2 = -1;
};

inline int LoopEdgeBetween(JsApplTopTable* tt, int loop, JsPoint a, JsPoint b) {
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
    const int e = At<JsPreEdge>(lp->list_uvcv, i)->edg_indx;
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    const JsPoint p = At<JsVertex>(tt->tbl_vrtx, er->vertices[0])->pnt,
                  q = At<JsVertex>(tt->tbl_vrtx, er->vertices[1])->pnt;
    const auto same = [](JsPoint x, JsPoint y) {
      return std::fabs(x.x - y.x) < 1e-12 && std::fabs(x.y - y.y) < 1e-12 && std::fabs(x.z - y.z) < 1e-12;
    };
    if ((same(p, a) && same(q, b)) || (same(p, b) && same(q, a))) return e;
  }
  return -1;
}

inline Gap MakeGap(JsApplTopTable* tt, double y0, bool otherShell) {
  Builder b(tt);
  Gap g;
  const double box[6] = {0, 1, 0, y0 + 1, 0, 0};
  g.shells[0] = b.Shell(1, box);
  g.shells[1] = otherShell ? b.Shell(1, box) : g.shells[0];
  const double ys[2] = {0.0, y0};
  int loops[2] = {-1, -1};
  for (int k = 0; k < 2; ++k) {
    b.edgeAt.clear();  // each square's edges are its own
    int surf = -1;
    g.faces[k] =
        b.Face(g.shells[k], MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 2, -1, y0 + 2), nullptr, box, &surf);
    const JsPoint2 sq[4] = {{0, ys[k]}, {1, ys[k]}, {1, ys[k] + 1}, {0, ys[k] + 1}};
    loops[k] = b.Loop(g.shells[k], g.faces[k], sq, 4);
  }
  g.edge1 = LoopEdgeBetween(tt, loops[0], {1, 1, 0}, {0, 1, 0});
  g.edge2 = LoopEdgeBetween(tt, loops[1], {0, y0, 0}, {1, y0, 0});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return g;
}

}  // namespace tttest
