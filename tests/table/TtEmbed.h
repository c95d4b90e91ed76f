#pragma once
// A box with an embedded face: the box [0, 2]^3 as one closed shell whose
// bottom, top, front and back are each cut in two at x = 1, and the square
// x = 1 inside it, sharing the four cut edges, marked as embedded.
#include "TtApex.h"
#include "sew/ShpDivAtEmbed.h"

namespace tttest {

struct EmbedBox {
  int shape = -1;
  int shell = -1;
  int embedded = -1;                 // the face index of the embedded square
  int cut[4] = {-1, -1, -1, -1};     // the edges at x = 1: bottom, top, front, back
  int corner[4] = {-1, -1, -1, -1};  // the vertices (1, 0, 0), (1, 2, 0), (1, 0, 2), (1, 2, 2)
};

inline EmbedBox MakeEmbedBox(JsApplTopTable* tt) {
  Builder b(tt);
  EmbedBox e;
  e.shape = b.shape;
  const double box[6] = {0, 2, 0, 2, 0, 2};
  e.shell = b.Shell(0, box);
  for (double x0 : {0.0, 1.0}) {
    const double x1 = x0 + 1;
    PolyFace(b, e.shell, {{x0, 0, 0}, {x0, 2, 0}, {x1, 2, 0}, {x1, 0, 0}});  // bottom
    PolyFace(b, e.shell, {{x0, 0, 2}, {x1, 0, 2}, {x1, 2, 2}, {x0, 2, 2}});  // top
    PolyFace(b, e.shell, {{x0, 0, 0}, {x1, 0, 0}, {x1, 0, 2}, {x0, 0, 2}});  // front
    PolyFace(b, e.shell, {{x0, 2, 0}, {x0, 2, 2}, {x1, 2, 2}, {x1, 2, 0}});  // back
  }
  PolyFace(b, e.shell, {{0, 0, 0}, {0, 0, 2}, {0, 2, 2}, {0, 2, 0}});  // left
  PolyFace(b, e.shell, {{2, 0, 0}, {2, 2, 0}, {2, 2, 2}, {2, 0, 2}});  // right
  e.embedded = PolyFace(b, e.shell, {{1, 0, 0}, {1, 2, 0}, {1, 2, 2}, {1, 0, 2}});
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, e.shell, e.embedded, nullptr, &fc), 0);
  fc->solid_side = JK_SOLID_SIDE_EMBEDDED;
  const JsPoint c[4] = {{1, 0, 0}, {1, 2, 0}, {1, 0, 2}, {1, 2, 2}};
  for (int k = 0; k < 4; ++k) e.corner[k] = b.Vertex(c[k]);
  int dir = 0;
  e.cut[0] = b.Edge(e.corner[0], e.corner[1], &dir);
  e.cut[1] = b.Edge(e.corner[2], e.corner[3], &dir);
  e.cut[2] = b.Edge(e.corner[0], e.corner[2], &dir);
  e.cut[3] = b.Edge(e.corner[1], e.corner[3], &dir);
  return e;
}

}  // namespace tttest
