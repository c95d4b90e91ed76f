// Small face and small loop checks: slivers between boundary curves that
// run within the tolerance of each other, degenerate loops, the trimmed face
// area the checks weigh them by, and the removal of empty shapes.
#include "repair/SmallFace.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EdgRepair.h"
#include "edit/EntDel.h"
#include "edit/LoopPEdgChain.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomLength.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"
#include "geom/GeomRecog.h"
#include "geom/GeomTol.h"
#include "query/FaceProf.h"
#include "query/LoopArea.h"
#include "query/LoopFaceQry.h"
#include "repair/TtRecArrFree24.h"
#include "sew/SewUtil.h"
#include "table/GeomLoad.h"
#include "table/TopoErr.h"
#include "table/TtEntLists.h"

namespace {

constexpr int kAreaVersion = 1900;  // from it a sliver with area enough is not small
constexpr int kFaceDistMode = 17;   // the largest distance of a point of a from b
constexpr int kLoopDistMode = 9;    // the same on parameter-plane curves
// Multiplies the tolerance when a single curve's end points are compared, so with a tolerance of
// 0.01 a gap of up to 0.1 still counts as closed.
constexpr double kCloseFactor = 10.0;
constexpr double kNoLength = 1e20;  // the longer length before the area test existed

void FreeItem(JsGeomEnt* e) { JkCrvFree(&e->crv); }

// The curve items of the test, each owning its curve.
struct Items {
  JsGeomEnt* arr = nullptr;
  int n = 0;
  int cap = 0;
  // The guard holds the addresses of arr and n, not their values, so it follows later changes to
  // both. An Items object must therefore stay where it was built and not be copied or moved.
  TtRecArrFree24<JsGeomEnt> guard{&arr, &n, &FreeItem};
  // Must run once, before the first Add, with an upper bound on the items to come, because Add
  // does not check for room. A count of 0 leaves arr null.
  int Reserve(int count) {
    cap = count;
    if (count == 0) return 0;
    if (int st = JkMemAlloc(sizeof(JsGeomEnt) * static_cast<size_t>(count), &arr)) return st;
    std::fill(arr, arr + count, JsGeomEnt{});
    return 0;
  }
  // Takes over c.
  void Add(JsNurbCurv* c) {
    JsGeomEnt& e = arr[n++];
    e.kind = JK_ENT_CURVE;
    e.crv = c;
    e.id = e.id2 = -1;
  }
};

// Fills len so that len[i] belongs to item i. The negated comparison rejects a NaN length as well
// as a negative one.
int Lengths(const Items& it, std::vector<double>* len) {
  len->clear();
  for (int i = 0; i < it.n; ++i) {
    const double l = JkCrvArcLenTot(it.arr[i].crv);
    if (!(l >= 0.0)) return 1;
    len->push_back(l);
  }
  return 0;
}

// The largest distance of a point of item a from item b.
int Dist(const Items& it, int a, int b, int mode, double* d) {
  double dMin = 0.0;
  return CvCvMxMnDist(&it.arr[a], &it.arr[b], 0, mode, 0, &dMin, d) != 0 ? 1 : 0;
}

// Ties go to the first entry. An empty vector gives 0, which is not a valid index, so callers must
// have at least one length.
size_t ArgMin(const std::vector<double>& v) {
  return static_cast<size_t>(std::min_element(v.begin(), v.end()) - v.begin());
}
size_t ArgMax(const std::vector<double>& v) {
  return static_cast<size_t>(std::max_element(v.begin(), v.end()) - v.begin());
}

// Three curves: by the shortest when it is shorter than t, else both others
// against the longest.
int ThreeSmall(const Items& it, const std::vector<double>& len, double t, int mode, bool* small) {
  // The other two curves are reached by counting on modulo 3. With lengths 5, 0.001, 5 and t =
  // 0.01, i is 1 and items 2 and 0 are compared.
  const int i = static_cast<int>(ArgMin(len)), j = static_cast<int>(ArgMax(len));
  double d1 = 0.0, d2 = 0.0;
  if (t > len[static_cast<size_t>(i)]) {
    if (Dist(it, (i + 1) % 3, (i + 2) % 3, mode, &d1)) return 1;
    *small = d1 < t;
    return 0;
  }
  // No curve is negligible here, so the face or loop is a sliver if both other curves hug the
  // longest one. With lengths 3, 4, 7, j is 2 and items 0 and 1 are each measured against item 2.
  if (Dist(it, (j + 1) % 3, j, mode, &d1) || Dist(it, (j + 2) % 3, j, mode, &d2)) return 1;
  *small = d1 < t && d2 < t;
  return 0;
}

// Two curves: the shorter against the longer (from 1900; before, the first
// against the second); *longer the longer's length.
int TwoSmall(const Items& it, const std::vector<double>& len, double t, int mode, bool* small, double* longer) {
  int s = 0, g = 1;
  *longer = kNoLength;
  // The distance is one-way, so the order matters: the far part of a longer curve would lie away
  // from a shorter one even where the two run together. Equal lengths keep item 0 first.
  if (JgFtrVersion >= kAreaVersion) {
    if (len[1] < len[0]) std::swap(s, g);
    *longer = len[static_cast<size_t>(g)];
  }
  double d = 0.0;
  if (Dist(it, s, g, mode, &d)) return 1;
  *small = d < t;
  return 0;
}

int FaceArea(JsApplTopTable* tt, const JsXRef2& face, double tol, double* area) {
  return YeGetFaceArea(tt, &face, tol, area);
}

}  // namespace

int JkTtShpDelVoid(JsApplTopTable* table) {
  if (!table) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkTtShpDelVoid");
  for (int i = 0; i < JkTtCount(table->tbl_shape); ++i) {
    JsShape* s = nullptr;
    if (JkTtGetPtr(table->tbl_shape, i, &s) != 0 || !s) return 1;
    // A negative shl_indx means the shape has no top-level shell. A failure further on ends the
    // pass, and shapes deleted before it stay deleted.
    if (s->mod == JK_TT_DELETED || s->shl_indx >= 0) continue;
    if (JkShapeDel(table, i) != 0) return 1;
  }
  return 0;
}

// Integrates over the trimmed surface, bounded by the face's profile loops. tol has no influence
// on the result, and *area stays 0 on failure.
int YeGetFaceArea(JsApplTopTable* table, const JsXRef2* face, double tol, double* area) {
  (void)tol;
  if (area) *area = 0.0;
  if (!table || !face || !area) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeGetFaceArea");
  try {
    JsShell* shl = nullptr;
    JsFace* fc = nullptr;
    if (JkFaceGet(table, face->a, face->b, &shl, &fc) != 0 || !fc) return 1;
    JsNurbSurf* raw = nullptr;
    // This call takes the face before the shell, the reverse of JkFaceGet and JkFaceToProf. The
    // status is tested only after srf owns the pointer, so a surface handed out along with a
    // failure is still released.
    const int st = JkFaceGetTrmSrf(table, face->b, face->a, &raw);
    sewutil::SrfPtr srf(raw);
    if (st != 0 || !srf) return 1;
    JsPrfLoop* prf = nullptr;
    const int pst = JkFaceToProf(table, face->a, face->b, &prf);
    struct PrfFree {
      JsPrfLoop** p;
      ~PrfFree() { YeLoopGenFreeLoopAndCurves(p); }
    } hold{&prf};
    if (pst != 0 || !prf) return 1;
    double a = 0.0;
    if (JkMPSrfIntegral(srf.get(), prf, 1, 0, shl->box, &a) != 0) return 1;
    *area = std::fabs(a);
    return 0;
  } catch (...) {
    return TopoErrCaught("YeGetFaceArea");
  }
}

// The number of live, non-degenerate edges picks the test. *small is written again only at the
// end, so a failure leaves it 0.
int YeChkSmallFace(JsApplTopTable* table, JsXRef2 face, double tol, int* small) {
  if (small) *small = 0;
  if (!table || !small) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeChkSmallFace");
  try {
    JsListObj* raw = nullptr;
    if (JkFaceGetEdges(table, face.a, face.b, &raw) != 0) return 1;
    sewutil::ListGuard edges(raw);
    std::vector<int> list;
    if (sewutil::ReadInts(edges.list, &list) != 0) return 1;
    Items it;
    // Sized for the whole edge list. Deleted and degenerate edges add no item, so it.n may end up
    // lower.
    if (it.Reserve(static_cast<int>(list.size())) != 0) return 1;
    int degen = 0;
    for (int e : list) {
      const JsEdge* er = sewutil::EdgeAt(table, e);
      if (!er) return 1;
      if (er->mod == JK_TT_DELETED) continue;
      // A degenerate edge brings no curve to compare, but its presence changes how a face with one
      // remaining curve is judged.
      if (er->type == JK_EDG_DEGEN) {
        ++degen;
        continue;
      }
      JsNurbCurv* c = nullptr;
      if (JkEdgGetCrv(table, e, &c) != 0 || !c) {
        JkCrvFree(&c);
        return 1;
      }
      it.Add(c);
    }
    std::vector<double> len;
    if (Lengths(it, &len) != 0) return 1;
    const bool areaTest = JgFtrVersion >= kAreaVersion;
    double area = 0.0;
    bool isSmall = false;
    switch (it.n) {
      case 1: {
        const JsNurbCurv* q = it.arr[0].crv;
        if (degen == 0) {
          JsPoint a{}, b{};
          if (JkCrvEvalEndPnt(q, 0, &a) != 0 || JkCrvEvalEndPnt(q, 1, &b) != 0) return 1;
          const double gap = std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
          // The face is kept only if its curve closes, is at least tol long and has more than two
          // control points' worth of shape, since ncp == 2 counts as small. With tol 0.01, a curve
          // of length 6 is kept at a gap of 0.05 and small at 0.2.
          isSmall = !(gap <= kCloseFactor * tol && tol <= len[0] && q->ncp != 2);
        } else {
          if (FaceArea(table, face, tol, &area) != 0) return 1;
          // With a degenerate edge present the curve need not close, so area decides, in every
          // feature version. For tol 0.01 and length 6 the limit is 0.03.
          isSmall = !(area >= 0.5 * tol * len[0]);
        }
        break;
      }
      case 2: {
        double longer = 0.0;
        if (TwoSmall(it, len, tol, kFaceDistMode, &isSmall, &longer) != 0) return 1;
        // The area can only withdraw a small verdict, so it is integrated only after the distance
        // test has given one.
        if (isSmall && areaTest) {
          if (FaceArea(table, face, tol, &area) != 0) return 1;
          // The limit is the area of a triangle with the longer curve as base and tol as height:
          // 0.05 for tol 0.01 and length 10.
          if (area >= 0.5 * tol * longer) isSmall = false;
        }
        break;
      }
      case 3:
        if (ThreeSmall(it, len, tol, kFaceDistMode, &isSmall) != 0) return 1;
        if (isSmall && areaTest) {
          if (FaceArea(table, face, tol, &area) != 0) return 1;
          if (area >= 0.5 * tol * len[ArgMax(len)]) isSmall = false;
        }
        break;
      case 4: {
        if (!areaTest) break;
        int first = -1, second = -1, count = 0;
        for (int i = 0; i < 4; ++i) {
          // Looks for a strip: exactly two sides of at least tol, the other two shorter. Lengths
          // 10, 0.002, 10, 0.002 with tol 0.01 give first = 0, second = 2 and count = 2.
          if (!(len[static_cast<size_t>(i)] >= tol)) continue;
          ++count;
          if (first < 0) {
            first = i;
          } else if (second < 0) {
            second = i;
          }
        }
        if (count != 2) break;
        double d = 0.0;
        if (Dist(it, first, second, kFaceDistMode, &d) != 0) return 1;
        if (!(d < tol)) break;
        isSmall = true;
        if (FaceArea(table, face, tol, &area) != 0) return 1;
        // Twice the limit used for two or three curves, the area of a full strip tol wide: 0.1 for
        // tol 0.01 and a longest side of 10.
        if (area >= tol * len[ArgMax(len)]) isSmall = false;
        break;
      }
      // Faces with no usable curve or with more than four are reported as not small.
      default: break;
    }
    *small = isSmall ? 1 : 0;
    return 0;
  } catch (...) {
    return TopoErrCaught("YeChkSmallFace");
  }
}

// Does its measuring in the surface's parameter plane, so tol is first turned into separate u and
// v tolerances. It can also change edge types in the table, so it is not a read-only query.
int YeChkSmallLoop(JsApplTopTable* table, int loop, double tol, int* small) {
  if (small) *small = 0;
  if (!table || !small) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeChkSmallLoop");
  try {
    JsLoop* lp = sewutil::LoopAt(table, loop);
    if (!lp) return 1;
    if (lp->mod == JK_TT_DELETED) return 0;
    JsNurbSurf* rs = nullptr;
    const int sst = JkFaceGetSrf(table, lp->face_indx.b, lp->face_indx.a, &rs);
    sewutil::SrfPtr srf(rs);
    if (sst != 0 || !srf) return 1;
    const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
    JsTol2 rec{};
    // Before version 1900 the caller's tol is ignored here and JgTolPoint is used instead.
    if (JkTol2Mk(JgFtrVersion >= kAreaVersion ? tol : JgTolPoint, srf.get(), ur, vr, 2, &rec) != 0) return 1;
    struct Tol2Del {
      JsTol2* r;
      ~Tol2Del() { JkTol2Del(r); }
    } holdTol{&rec};
    // Sliver widths are held to the stricter of the two tolerances, tmin, while the closing gap of
    // a single curve is held to the looser one.
    const double tu = rec.du0, tv = rec.dv0, tmin = std::min(tu, tv);
    std::vector<int> chain(static_cast<size_t>(JkTtCount(lp->list_uvcv)));
    int len = 0, state = 0;
    if (HealLpGetPeLst(table, loop, lp, &len, chain.data(), &state) != 0) return 1;
    // Tested before the empty case, so an open chain is not small even when len is 0.
    if (state == JK_LP_CHAIN_OPEN) return 0;
    if (len == 0) {
      *small = 1;
      return 0;
    }
    chain.resize(static_cast<size_t>(len));
    Items it;
    if (it.Reserve(len) != 0) return 1;
    // Item i stays paired with chain[i]. Unlike the face check, degenerate pre-edges keep their
    // curves here and count towards len.
    for (int pe : chain) {
      JsNurbCurv* c = nullptr;
      if (JkPEdgGetCrv2d(table, pe, loop, &c) != 0 || !c) {
        JkCrvFree(&c);
        return 1;
      }
      it.Add(c);
    }
    if (len == 1) {
      JsPoint2 a{}, b{};
      if (JkCrvEvalEndPnt(it.arr[0].crv, 0, &a) != 0 || JkCrvEvalEndPnt(it.arr[0].crv, 1, &b) != 0) return 1;
      *small = std::hypot(a.u - b.u, a.v - b.v) > kCloseFactor * std::max(tu, tv) ? 1 : 0;
      return 0;
    }
    // All non-degenerate pre-edges on one edge (and no seam): small.
    bool curveTest = false;
    int remembered = -1;
    for (size_t i = 0; i < chain.size() && !curveTest; ++i) {
      const JsPreEdge* pe = sewutil::PEdgAt(table, loop, chain[i]);
      JsEdge* er = pe ? sewutil::EdgeAt(table, pe->edg_indx) : nullptr;
      if (!er) return 1;
      if (er->type == JK_EDG_STD) {
        int answer = JK_SEAM_NONE;
        if (JkEdgCkSeamSpur(table, er, 0, &answer) != 0) return 1;
        if (answer == JK_SEAM_SEAM || answer == JK_SEAM_SPUR) {
          // Spurs are stored as seams too. The new type is what the test below reads, so this must
          // come before it.
          er->type = JK_EDG_SEAM;
          JkTtTouch(er);
        }
      }
      if (i == 0) remembered = er->type == JK_EDG_DEGEN ? -1 : pe->edg_indx;
      if (er->type == JK_EDG_SEAM) curveTest = true;
      // Two pre-edges both on edge 7 leave curveTest false, while edges 7 and 9 set it. A loop
      // made up of degenerate pre-edges alone also leaves it false and is reported small.
      if (i > 0 && er->type != JK_EDG_DEGEN && pe->edg_indx != remembered) curveTest = true;
    }
    if (!curveTest) {
      *small = 1;
      return 0;
    }
    std::vector<double> lens;
    if (Lengths(it, &lens) != 0) return 1;
    const bool areaTest = JgFtrVersion >= kAreaVersion;
    // The area is in parameter units, to match limits built from tu, tv and parameter-plane
    // lengths. The sign is dropped so that the loop's direction does not matter.
    auto absArea = [&](double* a) {
      double box[4];
      if (JkUVCrvsArea2(table, loop, len, chain.data(), box, a) != 0) return 1;
      *a = std::fabs(*a);
      return 0;
    };
    bool isSmall = false;
    double area = 0.0;
    if (len == 2) {
      double longer = 0.0;
      // Same scheme as for a face with two edges, but with tmin as the tolerance and distances
      // taken in the parameter plane.
      if (TwoSmall(it, lens, tmin, kLoopDistMode, &isSmall, &longer) != 0) return 1;
      if (isSmall && areaTest) {
        if (absArea(&area) != 0) return 1;
        if (area >= 0.5 * tmin * longer) isSmall = false;
      }
    } else if (len == 3) {
      if (ThreeSmall(it, lens, tmin, kLoopDistMode, &isSmall) != 0) return 1;
      if (isSmall && areaTest) {
        if (absArea(&area) != 0) return 1;
        if (area >= 0.5 * tmin * lens[ArgMax(lens)]) isSmall = false;
      }
    } else {
      if (absArea(&area) != 0) return 1;
      // Four or more curves get no distance test, and area decides in every version. With tu = tv
      // = 0.01 and a shortest curve of 0.1 the limits are 0.0004 and 0.0005, so an area of 0.00045
      // is small by the second. That limit is the larger one once the shortest curve exceeds eight
      // times the larger of tu and tv.
      isSmall = area < 4.0 * tu * tv || area < 0.5 * tmin * lens[ArgMin(lens)];
    }
    *small = isSmall ? 1 : 0;
    return 0;
  } catch (...) {
    return TopoErrCaught("YeChkSmallLoop");
  }
}
