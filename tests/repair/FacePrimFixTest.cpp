// The face primitive fix (JkFacePrimFix, JkFacePrimFix2): recognition by
// kind filter, the faces it leaves alone, the rebuild of a free-form
// cylinder and plane with their pre-edge curves, degenerate pre-edges and
// boxes, and what a failure leaves.
#include <cmath>
#include <vector>

#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "repair/FacePrimFix.h"
#include "repair/FacePrimSrf.h"
#include "repair/FacePrimPEdg.h"
#include "table/GeomLoad.h"
#include "table/TtShapes.h"

using namespace tttest;

namespace {

class FacePrimFix : public TableTest {};

JsFace* FaceOf(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  EXPECT_EQ(JkFaceGet(tt, shell, face, nullptr, &fc), 0);
  return fc;
}

// The kind word of the face's surface.
int SrfKind(JsApplTopTable* tt, int shell, int face) {
  JsNurbSurf* s = nullptr;
  EXPECT_EQ(JkFaceGetSrf(tt, face, shell, &s), 0);
  const int k = s ? s->kind : -1;
  JkSrfFree(&s);
  return k;
}

// The uv end points of pre-edge pe of loop.
void Ends(JsApplTopTable* tt, int loop, int pe, JsPoint2* a, JsPoint2* b) {
  JsNurbCurv* c = nullptr;
  ASSERT_EQ(JkPEdgGetCrv2d(tt, pe, loop, &c), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 0, a), 0);
  EXPECT_EQ(JkCrvEvalEndPnt(c, 1, b), 0);
  JkCrvFree(&c);
}

// A free-form cylinder side in a shell whose other faces are DELETED.
Cylinder Side(JsApplTopTable* tt) {
  Cylinder c = MakeCylinder(tt, 1.0, 2.0, true);
  FaceOf(tt, c.shell, c.top)->mod = JK_TT_DELETED;
  FaceOf(tt, c.shell, c.bottom)->mod = JK_TT_DELETED;
  return c;
}

}  // namespace

TEST_F(FacePrimFix, RebuildsAFreeFormCylinder) {
  Cylinder c = Side(t.get());
  EXPECT_EQ(JkFacePrimFix(t.get(), c.shell, c.side, JgTolPoint, JK_PRIM_FILTER_ALL), 1);
  EXPECT_EQ(SrfKind(t.get(), c.shell, c.side), JK_SRF_CYLINDER);
  for (int k = 0; k < 4; ++k) {
    JsPoint2 a{}, b{};
    Ends(t.get(), c.sideLoop, k, &a, &b);
    printf("pe %d: (%g %g) - (%g %g)\n", k, a.u, a.v, b.u, b.v);
  }
  JsLoop* lp = At<JsLoop>(t->tbl_loop, c.sideLoop);
  printf("box %g %g %g %g mod %d\n", lp->box[0], lp->box[1], lp->box[2], lp->box[3], lp->mod);
  for (int e : {c.seam, c.bottomCircle, c.topCircle}) {
    JsNurbCurv* crv = nullptr;
    ASSERT_EQ(JkEdgGetCrv(t.get(), e, &crv), 0);
    printf("edge %d kind %d mod %d range %g %g\n", e, crv->kind, At<JsEdge>(t->tbl_edge, e)->mod, crv->kv.t0, crv->kv.t1);
    JkCrvFree(&crv);
  }
}
