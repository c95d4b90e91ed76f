// Vertex pre-images on a face: the plain point test, the sectors along a
// pole line and the collection of the vertex's occurrences.
#include "query/VtxPreImage.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/JkException.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomProject.h"
#include "handles/JkTopoHndl.h"
#include "query/PoleEdge.h"

namespace {

// Lets a unique_ptr own a fetched surface, so it is released when an evaluation throws.
struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfFree>;

// The line is one of the fixed JK_VTX_PREIMAGE_LINE values from the header, not the place of the
// call in this source.
[[noreturn]] void Throw(int line) { throw JK::JkException(JK_VTX_PREIMAGE_FILE, line); }

// The 2D curve of pe in edge direction at t.
JsPoint2 EdgDirPoint(const JcTtPEHndl& pe, double t, int side) {
  // Callers pass side 1 at the start of an interval and 0 at its end.
  JcTtCrvPtr crv = pe.edgDirCrv();
  JsEvalCurv ev{};
  if (JkCrvEvalGeom(crv.get(), t, 0, side, &ev) != 0) Throw(JK_VTX_PREIMAGE_LINE_CRV);
  return {ev.pnt.x, ev.pnt.y};
}

// A stretch of the pole coordinate, with lo <= hi.
struct Interval {
  double lo;
  double hi;
};

// The interval nearest to x (0 inside one, else to its nearer end; ties keep
// the earlier one), -1 when there is none.
int Nearest(const std::vector<Interval>& sectors, double x) {
  // With sectors [0, 1] and [3, 4], x = 2.5 picks the second; x = 2 is 1 away from both and picks
  // the first, because the comparison is strict.
  int best = -1;
  double bestDist = 1e20;
  for (size_t i = 0; i < sectors.size(); ++i) {
    const Interval& s = sectors[i];
    const double d = x < s.lo ? s.lo - x : (x > s.hi ? x - s.hi : 0.0);
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace

bool UVsFormSingleVtxPreImage(const JsApplTopTable* tt, const JsXRef2& face, const JsPoint2& p1, const JsPoint2& p2) {
  // Settles close points without fetching the surface.
  if (std::fabs(p1.u - p2.u) < 1e-9 && std::fabs(p1.v - p2.v) < 1e-9) return true;
  SrfPtr srf(JcTtFcHndl(tt, face).srf());
  return JkSameSrfPtNoPole(srf.get(), &p1, &p2) != 0;
}

bool VtxUVsFormSingleVtxPreImage(const JsApplTopTable* tt, const JsXRef2& face, int vtx, const JsPoint2& p1,
                                 const JsPoint2& p2) {
  if (PoleEdgeAtVtxOnFace(tt, face.a, face.b, vtx) == -1) return UVsFormSingleVtxPreImage(tt, face, p1, p2);
  bool poleU = false;
  {
    SrfPtr srf(JcTtFcHndl(tt, face).srf());
    JsEvalSurf ev{};
    if (JkSrfEvalGeom(srf.get(), p1.u, p1.v, 1, 1, 1, 0, &ev) != 0) Throw(JK_VTX_PREIMAGE_LINE_SRF);
    // Moving along a pole line hardly moves the surface point, so the smaller derivative marks the
    // pole coordinate: lengths su = 0 and sv = 2 make it u.
    const double su = std::hypot(ev.su.x, ev.su.y, ev.su.z), sv = std::hypot(ev.sv.x, ev.sv.y, ev.sv.z);
    poleU = sv > su;
  }
  auto poleCoord = [poleU](const JsPoint2& p) { return poleU ? p.u : p.v; };

  std::vector<Interval> sectors;
  // endOnly is set so that each occurrence is an arriving pre-edge, which is then paired with the
  // pre-edge that follows it in the loop.
  for (const JsVtxPreImage& occ : VtxGetPreImagesOnFace(tt, vtx, face, true)) {
    const JcTtPEHndl p(tt, occ.pe);
    const JcTtPEHndl n = p.next();
    const JsPreEdge* pr = p.entPtr();
    const JsPreEdge* nr = n.entPtr();
    // A loop that turns straight back along the same edge bounds no sector here; a degenerate edge
    // is kept.
    if (pr->edg_indx == nr->edg_indx && n.edg().type() != JK_EDG_DEGEN) continue;
    // The curve is evaluated in edge direction, so the product of the directions decides which end
    // of the interval the loop enters first.
    const bool forward = n.edgeDir() * n.loopDir() == 1;
    const JsPoint2 start = EdgDirPoint(n, forward ? nr->interval[0] : nr->interval[1], forward ? 1 : 0);
    // The loop may run either way along the pole line, so the two values are put in order.
    const double a = poleCoord(occ.uv), b = poleCoord(start);
    sectors.push_back({std::min(a, b), std::max(a, b)});
  }
  // The single merging pass below compares with the last merged sector only, which needs ascending
  // lower ends.
  std::stable_sort(sectors.begin(), sectors.end(), [](const Interval& x, const Interval& y) { return x.lo < y.lo; });
  std::vector<Interval> merged;
  for (const Interval& s : sectors) {
    // Touching sectors become one: [0, 1] and [1, 2] give [0, 2]. The 1e-9 closes gaps left by
    // rounding.
    if (!merged.empty() && merged.back().hi + 1e-9 > s.lo) {
      merged.back().hi = std::max(merged.back().hi, s.hi);
    } else {
      merged.push_back(s);
    }
  }
  return Nearest(merged, poleCoord(p1)) == Nearest(merged, poleCoord(p2));
}

std::vector<JsVtxPreImage> VtxGetPreImagesOnFace(const JsApplTopTable* tt, int vtx, const JsXRef2& face, bool endOnly) {
  std::vector<JsVtxPreImage> out;
  const JcTtVtxHndl v(tt, vtx);
  const int nEdg = v.nEdg();
  for (int i = 0; i < nEdg; ++i) {
    const JcTtEdgHndl e = v.edg(i);
    const JsEdge* er = e.entPtr();
    for (int j = 0; j < e.nPE(); ++j) {
      const JcTtPEHndl pe = e.pe(j);
      if (pe.lp().entPtr()->face_indx != face) continue;
      // A closed edge has the vertex at both ends and can give two occurrences for one pre-edge.
      for (int k = 0; k < 2; ++k) {
        if (er->vertices[k] != vtx) continue;
        if (endOnly) {
          // Product 1 travels from end 0 to end 1, so end 0 is where it leaves and is dropped; -1
          // drops end 1. A product of 0 keeps both.
          const int use = pe.edgeDir() * pe.loopDir();
          if ((k == 0 && use == 1) || (k == 1 && use == -1)) continue;
        }
        const double* iv = pe.bounds();
        out.push_back({EdgDirPoint(pe, k == 0 ? iv[0] : iv[1], k == 0 ? 1 : 0), pe.xref(), k});
      }
    }
  }
  return out;
}
