#pragma once
// Two faces of one shell on the plane z = 0 whose loops are axis-aligned
// squares linked as each test asks, for the loop containment, nesting and
// loop-tree merge tests.
#include <vector>

#include "TtBuild.h"

namespace tttest {

struct NestFaces {
  JsApplTopTable* tt = nullptr;
  Builder b;
  int shell = -1, A = -1, B = -1;
  explicit NestFaces(JsApplTopTable* t) : tt(t), b(t) {
    const double box[6] = {-50, 50, -50, 50, 0, 0};
    shell = b.Shell(1, box);
    int surf = -1;
    A = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -50, 50, -50, 50), nullptr, box, &surf);
    B = b.Face(shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -50, 50, -50, 50), nullptr, box, &surf);
  }
  // A counter-clockwise square [x0, x0 + s] x [y0, y0 + s] of face f, not
  // linked into any tree.
  int Square(int f, double x0, double y0, double s) {
    const JsPoint2 uv[4] = {{x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s}, {x0, y0 + s}};
    JsFace* fc = Fc(f);
    const int keep = fc->lp_indx;
    fc->lp_indx = -1;
    const int lp = b.Loop(shell, f, uv, 4);
    Fc(f)->lp_indx = keep;
    return lp;
  }
  JsFace* Fc(int f) {
    JsFace* fc = nullptr;
    EXPECT_EQ(JkFaceGet(tt, shell, f, nullptr, &fc), 0);
    return fc;
  }
  JsLoop* Lp(int l) { return At<JsLoop>(tt->tbl_loop, l); }
  void Link(int l, int nxt, int in) {
    Lp(l)->lp_nxt = nxt;
    Lp(l)->lp_in = in;
  }
  // The loops of a level from first along lp_nxt.
  std::vector<int> Level(int first) {
    std::vector<int> out;
    for (int l = first; l >= 0 && out.size() < 100; l = Lp(l)->lp_nxt) out.push_back(l);
    return out;
  }
};

}  // namespace tttest
