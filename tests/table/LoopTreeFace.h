#pragma once
// A face whose loops form a tree of three levels, for the tests of loop-tree
// walks: queries, removal, counting and deletion.
#include "TtBuild.h"

namespace tttest {

// One face with two outer loops O and O2, holes H1 and H2 in O and islands
// I1 and I2 in H1, each a small square of the plane z = 0.
struct LoopTree {
  int shell = -1, face = -1;
  int O = -1, O2 = -1, H1 = -1, H2 = -1, I1 = -1, I2 = -1;
};

inline LoopTree MakeLoopTree(JsApplTopTable* tt) {
  Builder b(tt);
  LoopTree lt;
  const double box[6] = {0, 10, 0, 10, 0, 0};
  lt.shell = b.Shell(1, box);
  int surf = -1;
  lt.face = b.Face(lt.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 10, 0, 10), nullptr, box, &surf);
  auto square = [&](double x0, double y0, double s) {
    const JsPoint2 uv[4] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
    return b.Loop(lt.shell, lt.face, uv, 4);
  };
  lt.O = square(0, 0, 6);
  lt.O2 = square(7, 0, 2);
  lt.H1 = square(1, 1, 3);
  lt.H2 = square(4.5, 4.5, 1);
  lt.I1 = square(1.5, 1.5, 0.5);
  lt.I2 = square(2.5, 2.5, 0.5);
  auto link = [&](int loop, int nxt, int in) {
    JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
    lp->lp_nxt = nxt;
    lp->lp_in = in;
  };
  link(lt.O, lt.O2, lt.H1);
  link(lt.O2, -1, -1);
  link(lt.H1, lt.H2, lt.I1);
  link(lt.H2, -1, -1);
  link(lt.I1, lt.I2, -1);
  link(lt.I2, -1, -1);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return lt;
}

}  // namespace tttest
