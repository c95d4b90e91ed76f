// Edge gaps by the number of pre-images, the cached edge tolerance and the
// gap tests of a face.
#include "query/EdgTol.h"
#include "common/DbFtrVersion.h"
#include "query/EdgTolInt.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomTol.h"
#include "query/EdgGap.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

using namespace tq;

namespace {

using EdgTolInt::AllImages;
using EdgTolInt::Gap;

// The pre-image {loop, pre-edge} i of the edge, and its loop when it is live.
bool LiveImage(JsApplTopTable* tt, int edge, int i, JsXRef2* img, JsLoop* loop) {
  JsEdge* e = nullptr;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkListGet(e->list_img, i, img) != 0) return false;
  if (JkTtGetPtr(tt->tbl_loop, img->a, &lp) != 0 || lp->mod == JK_TT_DELETED) return false;
  *loop = *lp;
  return true;
}

// One pre-image (or a degenerate edge): the largest deviation of the 3D
// curve from the pre-images that can be measured.
Gap OneImage(JsApplTopTable* tt, int edge, int n) {
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, edge, &crv) != 0) return TolPointBasic();
  double g = 0.0;
  for (int i = 0; i < n; ++i) {
    JsEdge* e = nullptr;
    JsXRef2 img{};
    double d = 0.0;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkListGet(e->list_img, i, &img) != 0) continue;
    if (DistCrvToPEdg(tt, crv, &img, 33, 1, &d) == 0) g = std::max(g, d);
  }
  JkCrvFree(&crv);
  return g;
}

// Two pre-images, each refined against its partner or the edge curve.
Gap TwoImages(JsApplTopTable* tt, int edge) {
  JsNurbSurf* srf[2] = {nullptr, nullptr};
  JsGeomEnt ents[2] = {UvOnSrf(nullptr, nullptr), UvOnSrf(nullptr, nullptr)};
  JsNurbCurv* crv = nullptr;
  bool ok = true;
  for (int i = 0; ok && i < 2; ++i) {
    JsXRef2 img{};
    JsLoop lp{};
    ok = LiveImage(tt, edge, i, &img, &lp) && JkFaceGetSrf(tt, lp.face_indx.b, lp.face_indx.a, &srf[i]) == 0 &&
         JkPEdgMkRefine(tt, img.b, img.a, srf[i], &ents[i]) == 0;
  }
  ok = ok && JkEdgGetCrv(tt, edge, &crv) == 0;
  Gap g = ok ? Gap(JkEdgeGap(tt, crv, 2, ents, TolPointBasic())) : std::nullopt;
  for (JsGeomEnt& e : ents) JkGeomEntPurge(&e);  // the surfaces stay ours
  for (JsNurbSurf*& s : srf) JkSrfFree(&s);
  JkCrvFree(&crv);
  return g;
}

// The fresh gap of a fetched edge (std::nullopt when it cannot be measured).
Gap Fresh(JsApplTopTable* tt, int edge, const JsEdge& e) {
  if (!e.list_img || e.list_img->count < 0) return TolPointBasic();
  const int n = e.list_img->count;
  if (e.type == JK_EDG_DEGEN || n == 1) return OneImage(tt, edge, n);
  if (n == 2) return TwoImages(tt, edge);
  return AllImages(tt, edge, n);
}

// The edge record; a null table is logged.
JsEdge* EdgeAt(JsApplTopTable* tt, int edge) { return ttutil::EdgeAt(tt, edge, "edge tolerance"); }

}  // namespace

namespace EdgTolInt {

// Every pre-image at once, unrefined.
Gap AllImages(JsApplTopTable* tt, int edge, int n) {
  GeomEntSet set;
  for (int i = 0; i < n; ++i) {
    JsXRef2 img{};
    JsLoop lp{};
    if (!LiveImage(tt, edge, i, &img, &lp)) return std::nullopt;
    set.ents.push_back(UvOnSrf(nullptr, nullptr));
    JsGeomEnt& e = set.ents.back();
    if (JkPEdgGetCrv2d(tt, img.b, img.a, &e.crv) != 0) return std::nullopt;
    if (JkFaceGetSrf(tt, lp.face_indx.b, lp.face_indx.a, &e.srf) != 0) return std::nullopt;
    e.id = img.b;  // the gap turns each curve by its pre-edge's direction
    e.id2 = img.a;
  }
  JsNurbCurv* crv = nullptr;
  if (JkEdgGetCrv(tt, edge, &crv) != 0) return std::nullopt;
  const double g = JkEdgeGap(tt, crv, n, set.ents.data(), TolPointBasic());
  JkCrvFree(&crv);
  return g;
}

}  // namespace EdgTolInt

using EdgTolInt::EachFaceEdgeGap;

double JkEdgGetFreshGap(JsApplTopTable* tt, int edge) {
  JsEdge* e = EdgeAt(tt, edge);
  if (!e) return 0.0;
  return Fresh(tt, edge, *e).value_or(TolPointBasic());
}

double JkEdgGetTol(JsApplTopTable* tt, int edge) {
  JsEdge* e = EdgeAt(tt, edge);
  if (!e) return TolPointBasic();
  if (FtrBefore(kFtrV1910)) return JkTtTolIsSet(e->tol) ? e->tol : TolPointBasic();
  if (!JkTtTolIsSet(e->tol)) {
    const Gap g = Fresh(tt, edge, *e);
    if (!g) return TolPointBasic();
    if (!(e = EdgeAt(tt, edge))) return TolPointBasic();
    e->tol = *g;
    if (TolPointExactMin() > *g) {
      JkEdgSetExact2(e, 1);
      for (int i = 0; i < JkTtCount(e->list_img); ++i) {
        JsXRef2 img{};
        if (JkListGet(e->list_img, i, &img) == 0) JkPEdgSetExact(tt, img.a, img.b, 1);
      }
    }
    JkTtTouch(e);
  }
  return std::max(1.1 * e->tol, TolPointBasic());
}

double JkEdgGetGap(JsApplTopTable* tt, int edge) {
  if (!EdgeAt(tt, edge)) return TolPointBasic();
  JkEdgGetTol(tt, edge);
  return EdgeAt(tt, edge)->tol;
}

double JkEdgGetTolForKernel(JsApplTopTable* tt, int edge) {
  JsEdge* e = EdgeAt(tt, edge);
  if (!e) return TolPointBasic();
  return AllImages(tt, edge, JkTtCount(e->list_img)).value_or(TolPointBasic());
}

double JkFaceEdgeGap(JsApplTopTable* tt, int shell, int face) {
  double best = 0.0;
  EachFaceEdgeGap(tt, shell, face, [&](int, int, Gap g) {
    best = std::max(best, g.value_or(TolPointBasic()));
    return true;
  });
  return best;
}

int JkEdgGetDbIdx(JsApplTopTable* tt, int edge, int* out) {
  JsEdge* e = EdgeAt(tt, edge);
  if (!e) return 1;
  return JkDbIdxGet(e->db_idx, tt, out);
}
