#pragma once
// Faces whose outer loop touches itself at one vertex: a figure-eight of two
// lobes in the plane z = 0, (u, v) -> (u, v, 0), meeting at V = (2, 2).
#include <algorithm>
#include <vector>

#include "TtBuild.h"

namespace tttest {

struct Lobes {
  int shape = -1, shell = -1, face = -1, loop = -1, vertex = -1, surf = -1;
  int hole = -1;  // the hole inside lobe A, -1 without
};

// The outer loop runs round lobe A, then lobe B, each given as its corners
// from V on (V itself left out); lobe A's default is the square [0, 2]^2 and
// lobe B the square of side `side` above and right of V. With a hole, the
// clockwise square [0.5, 1.5]^2 inside lobe A. With asHole the figure-eight
// is the hole of the outer square [-0.5, 4.5]^2 instead. Every record is
// UN_MODIFIED; the plane spans [-1, 5]^2.
inline Lobes MakeLobes(JsApplTopTable* tt, double side, bool withHole = false, bool asHole = false,
                       std::vector<JsPoint2> lobeA = {{2, 0}, {0, 0}, {0, 2}}, std::vector<JsPoint2> lobeB = {}) {
  if (lobeB.empty()) lobeB = {{2 + side, 2}, {2 + side, 2 + side}, {2, 2 + side}};
  Builder b(tt);
  Lobes l;
  l.shape = b.shape;
  const double box[6] = {-1, 5, -1, 5, 0, 0};
  l.shell = b.Shell(1, box);
  l.face = b.Face(l.shell, MakePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1, 5, -1, 5), MakeLabel(1, 1, 0), box, &l.surf);
  // Lobe A runs clockwise from V here, so it is walked in reverse: both
  // lobes counter-clockwise.
  std::vector<JsPoint2> pts{{2, 2}};
  for (auto it = lobeA.begin(); it != lobeA.end(); ++it) pts.push_back(*it);
  std::reverse(pts.begin() + 1, pts.end());
  pts.push_back({2, 2});
  for (const JsPoint2& p : lobeB) pts.push_back(p);
  if (asHole) {
    const JsPoint2 outer[4] = {{-0.5, -0.5}, {4.5, -0.5}, {4.5, 4.5}, {-0.5, 4.5}};
    b.Loop(l.shell, l.face, outer, 4);
    std::reverse(pts.begin(), pts.end());
  }
  l.loop = b.Loop(l.shell, l.face, pts.data(), static_cast<int>(pts.size()));
  if (withHole) {
    const JsPoint2 hole[4] = {{0.5, 0.5}, {0.5, 1.5}, {1.5, 1.5}, {1.5, 0.5}};
    l.hole = b.Loop(l.shell, l.face, hole, 4);
  }
  l.vertex = b.Vertex({2, 2, 0});
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return l;
}

}  // namespace tttest
