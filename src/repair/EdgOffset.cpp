// The offset of an open edge across its face. Both new curves are made
// before either is stored, so that a failed offset leaves the edge whole.
#include "repair/EdgOffset.h"

#include "geom/GeomCopy.h"
#include "geom/GeomOffset.h"
#include "geom/GeomProject.h"
#include "geom/GeomTol.h"
#include "query/GeomAssign.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"

namespace {

// The option word of the offset and the curve build.
constexpr int kOffsetOpt = 3;

}  // namespace

int JkEdgOffset(JsApplTopTable* tt, int edge, double dist) {
  const char* op = "JkEdgOffset";
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbSurf* srf = nullptr;
  JsNurbCurv* crv = nullptr;
  JsNurbCurv* uv = nullptr;
  JsNurbCurv* c3 = nullptr;
  // Frees whatever has been made so far; the plain returns further down come before the first
  // surface or curve is fetched.
  auto done = [&](int st) {
    JkSrfFree(&srf);
    JkCrvFree(&crv);
    JkCrvFree(&uv);
    JkCrvFree(&c3);
    return st;
  };
  try {
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (e->type == JK_EDG_SEAM || e->type == JK_EDG_DEGEN) return 0;
    // With two faces on the edge, moving it for one would pull it off the other, so exactly one
    // pre-image is required.
    if (JkTtCount(e->list_img) != 1) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgOffset: not one pre-image");
    JsXRef2 img{};
    if (JkListGet(e->list_img, 0, &img) != 0) return 1;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0) return 1;
    const int ed = pe->edge_dir, ld = pe->loop_dir;
    // The offset follows the edge's curve, so the side is turned when the edge runs against the
    // loop: edge_dir 1 and loop_dir -1 turn a dist of 2 into -2, while -1 and -1 keep 2.
    const double signedDist = ed * ld == -1 ? -dist : dist;
    // The new uv curve runs with the edge, so a reversed pre-edge hands its sign to loop_dir. The
    // product stays the same: edge_dir -1 with loop_dir 1 becomes 1 with -1.
    const int newLoopDir = ed == -1 ? -ld : ld;
    const JsXRef2 face = lp->face_indx;
    if (JkFaceGetSrf(tt, face.b, face.a, &srf) != 0 || !srf) return done(1);
    if (JkEdgGetCrv(tt, edge, &crv) != 0 || !crv) return done(1);
    // The uv curve is held ten times tighter than the 3D curve, which is built from it and adds
    // its own error.
    if (JkOffCrvOnSrf(srf, crv, signedDist, signedDist, JgTolPoint / 10, kOffsetOpt, &uv) != 0 || !uv) return done(1);
    if (JkUv2CrvGen(uv, srf, JgTolPoint, kOffsetOpt, &c3) != 0 || !c3) return done(1);
    void* owner = nullptr;
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_PREEDGE, &img, &owner, uv)) return done(st);
    const JsXRef2 eref{-1, edge};
    if (int st = JkTopTabSetGeom(tt, JK_SETGEOM_EDGE, &eref, nullptr, c3)) return done(st);
    if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0) return done(1);
    // The directions describe the new curves, so they change only after both stores have
    // succeeded.
    pe->edge_dir = 1;
    pe->loop_dir = newLoopDir;
    JkTtTouch(pe);
    return done(0);
  } catch (...) {
    return done(TopoErrCaught(op));
  }
}
