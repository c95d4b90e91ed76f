// The section of a face's surface by the xy plane of a coordinate frame.
#include "split/IsectFacePln.h"

#include <vector>

#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLoopX.h"
#include "geom/GeomPlnPrj.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"

namespace {

// Feature version from which coincident sections are given once.
constexpr int kVerPurgeDup = 710;
// JkCrvSame's comparison mode for sections.
constexpr int kSameMode = 4;

}  // namespace

// The surface is cut by a plane patch sized from its box. The curves found are moved out of the
// intersection records into one block, then carried into the frame when to2D is set. Each exit
// after the argument check goes through done, so a new step has to leave the same way.
int JkIsectFacePln(JsApplTopTable* tt, const JsXRef2* face, const double* frame, int to2D, int purgeDup, int* count,
                   JsNurbCurv** curves) {
  const char* op = "JkIsectFacePln";
  if (count) *count = 0;
  if (curves) *curves = nullptr;
  if (!tt || !face || !frame || !count || !curves) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  JsNurbSurf* srf = nullptr;
  JsNurbSurf* plane = nullptr;
  JsGenIsect* recs = nullptr;
  int n = 0;
  JsNurbCurv* out = nullptr;
  int got = 0;
  // On failure the got curves already moved are purged with their block. The records still hold
  // the rest and are released on either outcome.
  auto done = [&](int st) {
    if (st != 0 && out) {
      for (int i = 0; i < got; ++i) JkCrvPurge(&out[i]);
      JkMemFree(&out);
    }
    FreeGenIsecTbl(n, recs);
    JkSrfFree(&plane);
    JkSrfFree(&srf);
    return st;
  };
  if (const int st = JkTopTabGetGeom(tt, JK_TTG_FACE_TRM, face, nullptr, reinterpret_cast<void**>(&srf)); st != 0)
    return done(st);
  if (!srf) return done(1);
  const JsPoint o{frame[3], frame[7], frame[11]};
  const JsPoint x{frame[0], frame[4], frame[8]};
  const JsPoint z{frame[2], frame[6], frame[10]};
  if (const int st = JkPrjBoxInfPln(srf->box, &o, &z, &x, &plane); st != 0) return done(st);
  JsGeomEnt a{};
  a.kind = JK_ENT_SURF;
  a.srf = srf;
  JsGeomEnt b{};
  b.kind = JK_ENT_SURF;
  b.srf = plane;
  if (const int st = JkNrbIsect(1, &a, 1, &b, 1, JgTolPoint, &n, &recs); st != 0) return done(st);
  auto isCurve = [&](int i) { return recs[i].res.type == JK_IGEOM_CURVE; };
  // The earlier curve of a matching pair stays. Type 0 takes the later one out of further tests
  // and out of the count: of three equal sections, record 0 drops 1 and 2, and nc becomes 1.
  if (n > 1 && purgeDup && JgFtrVersion >= kVerPurgeDup) {
    for (int i = 0; i < n; ++i) {
      if (!isCurve(i)) continue;
      for (int j = i + 1; j < n; ++j) {
        if (!isCurve(j)) continue;
        int same = 0;
        double dev = 0.0;
        if (const int st =
                JkCrvSame(&recs[i].res.crv, nullptr, &recs[j].res.crv, nullptr, kSameMode, JgTolPoint, 0, &same, &dev);
            st != 0)
          return done(st);
        if (same) {
          JkCrvPurge(&recs[j].res.crv);
          recs[j].res.type = 0;
        }
      }
    }
  }
  int nc = 0;
  for (int i = 0; i < n; ++i) nc += isCurve(i) ? 1 : 0;
  if (nc == 0) return done(0);
  if (JkMemAlloc(sizeof(JsNurbCurv) * static_cast<size_t>(nc), &out) != 0 || !out)
    return done(TopoErrLog(TOPO_ERR_NO_MEMORY, op));
  for (int i = 0; i < n; ++i) {
    if (!isCurve(i)) continue;
    out[got++] = recs[i].res.crv;
    // The record is emptied after the shallow copy, so that freeing the table does not release
    // data the output block now owns.
    recs[i].res.crv = JsNurbCurv{};
    recs[i].res.type = 0;
  }
  if (to2D) {
    // The inverse of the frame: [R^T | -R^T t].
    double inv[16] = {0};
    // This is the inverse only for perpendicular unit axes. With identity axes and origin (5, 0,
    // 0), inv[3] is -5, so a point at x = 5 lands on x = 0.
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) inv[4 * r + c] = frame[4 * c + r];
      inv[4 * r + 3] = -(frame[r] * frame[3] + frame[4 + r] * frame[7] + frame[8 + r] * frame[11]);
    }
    inv[15] = 1.0;
    for (int i = 0; i < got; ++i) {
      JsNurbCurv flat{};
      if (const int st = JkCrvXform(&out[i], inv); st != 0) return done(st);
      // Flattening has to follow the transform: only in frame coordinates does the section lie at
      // z = 0, with its whole shape in x and y.
      if (const int st = Convert3Dto2D(&out[i], &flat); st != 0) return done(st);
      JkCrvPurge(&out[i]);
      out[i] = flat;
    }
  }
  *count = got;
  *curves = out;
  out = nullptr;
  return done(0);
}
