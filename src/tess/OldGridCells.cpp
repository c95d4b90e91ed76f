// Grid nodes and cells of the older face triangulator: the grid step and
// the cell driver under the older rules, with the older node lookup and
// polygon check.
#include "tess/OldGridCells.h"

#include <algorithm>
#include <cmath>

#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "tess/CellPolyCheck.h"
#include "tess/FaceGridNodes.h"
#include "tess/TessErr.h"
#include "tess/TriCellsDrive.h"

namespace {

// Puts the older rules into the shared grid and cell steps. OldAddGridNodes hands its band and
// node lookup to FaceRepAddGridNodesBy as callbacks, and OldTriCellsDrive does the same with
// OldCellPolyCheck for TriCellsDriveBy. The lookup reads the node lists of the v-isolines, so
// these have to be filled before grid nodes are added. The FaceRep it works on hangs on the face
// record's app.data.
constexpr double kSteep = 0.01;

// Whether the trimming curve through boundary point b runs steeply there:
// both components of its unit tangent at least 0.01. False when the loop,
// the pre-edge or the curve cannot be had or evaluated.
bool SteepAt(const FaceRep* rep, JsApplTopTable* tt, const JsNurbSurf* srf, int b) {
  if (b < 0 || b >= rep->nBnd || !srf) return false;
  const JsBndPnt& bp = rep->bnd[b];
  const JsLoop* lrec = JcTtLpHndl(tt, JsXRef2{-1, bp.loop}).entPtrNE();
  const JsPreEdge* pe = lrec ? JcTtPEHndl(tt, JsXRef2{bp.loop, bp.pe}).entPtrNE() : nullptr;
  if (!pe) return false;
  // The loop's app.kind is an index into srf->trim and the pre-edge's app.kind a signed position
  // counted from 1, so -3 and 3 both name crvs[2] and 0 names no curve.
  const int e = lrec->app.kind, pos = std::abs(pe->app.kind) - 1;
  if (e < 0 || e >= srf->ntrim || pos < 0 || pos >= srf->trim[e].ncrv) return false;
  const JsNurbCurv& T = srf->trim[e].crvs[pos];
  JsEvalCurv ev{};
  // bp.t is a fraction of the curve's knot range: 0.25 on a range from 2 to 6 is evaluated at 3.
  if (JkCrvEvalGeom(&T, T.kv.t0 + bp.t * (T.kv.t1 - T.kv.t0), 1, 0, &ev) != 0) return false;
  const double du = ev.deriv[0].x, dv = ev.deriv[0].y, len = std::hypot(du, dv);
  if (!(len > 0)) return false;
  // A unit tangent of (0.6, 0.8) is steep; one of about (1, 0.005) is not, since it runs almost
  // along u.
  return std::fabs(du / len) >= kSteep && std::fabs(dv / len) >= kSteep;
}

}  // namespace

double OldGridBand() { return JgFtrVersion >= kOldGridVersion ? 1e-9 : 1e-12; }

int OldIsoNodeFind(FaceRep* rep, JsApplTopTable* tt, const JsNurbSurf* srf, int j, double w, double e, bool* steep) {
  if (!rep || j < 0 || j >= rep->nv) return -1;
  const JsIsoline& iso = rep->vIso[j];
  // Only the leading bndCount entries are candidates; the smaller of the two counts keeps the scan
  // inside the filled part of the list.
  const int n = std::min(iso.bndCount, iso.count);
  for (int k = 0; k < n; ++k) {
    const int node = iso.nodes[k];
    const JsPreEdgEvent& nd = rep->nodes[node];
    // Written as a negated test so that a coordinate that is not a number is passed over too.
    if (!(std::fabs(nd.pnt.u - w) <= e)) continue;
    if (nd.kind == kNodeVertex) return node;
    const int own = nd.kind == kNodeCrossing ? CrossBndPnt(nd) : nd.prevB;
    if (SteepAt(rep, tt, srf, own)) {
      if (steep) *steep = true;
      // The search ends here without trying later entries. *steep is written in this case alone,
      // so the caller has to set it to false beforehand.
      return -1;
    }
    return node;
  }
  return -1;
}

int OldAddGridNodes(JsFace* faceRec, JsApplTopTable* tt, const JsNurbSurf* srf) {
  FaceRep* rep = faceRec ? static_cast<FaceRep*>(faceRec->app.data) : nullptr;
  const double e = OldGridBand();
  const GridNodeRules rules{
      e, 100, [rep, tt, srf, e](int j, double w, bool* steep) { return OldIsoNodeFind(rep, tt, srf, j, w, e, steep); }};
  return FaceRepAddGridNodesBy(tt, faceRec, rules);
}

int PolyIsFlat(int count, const JsCellPnt* points, double tol) { return CellPolyFlatTest(count, points, tol, false); }

int OldCellPolyCheck(int mode, JsCellPoly* poly, const JsNurbSurf* srf, JsPreEdgEvent* nodes, JsBndPnt* bnd, double tol,
                     int* a, int* b) {
  if (!srf) return TessErrLog(TESS_ERR_BAD_ARG, "OldCellPolyCheck");
  // The callback returns the evaluator's status and leaves pnt and nrm untouched when that is not
  // 0.
  const CellPolyRules rules{false, [srf](double u, double v, double pnt[3], double nrm[3]) {
                              JsEvalSurf ev{};
                              if (const int st = JkSrfEvalGeom(srf, u, v, 1, &ev)) return st;
                              pnt[0] = ev.pnt.x;
                              pnt[1] = ev.pnt.y;
                              pnt[2] = ev.pnt.z;
                              nrm[0] = ev.norm.x;
                              nrm[1] = ev.norm.y;
                              nrm[2] = ev.norm.z;
                              return 0;
                            }};
  return CellPolyPrepareBy(rules, mode, poly, nodes, bnd, tol, a, b);
}

int OldTriCellsDrive(const JsXRef2* face, JsApplTopTable* tt, const JsNurbSurf* srf, JsTriCellsParams* params) {
  if (!face || !tt || !srf) return TessErrLog(TESS_ERR_BAD_ARG, "OldTriCellsDrive");
  return TriCellsDriveBy(tt, face, params,
                         [srf](int mode, JsCellPoly* poly, JsPreEdgEvent* nodes, JsBndPnt* bnd, double tol, int* a,
                               int* b) { return OldCellPolyCheck(mode, poly, srf, nodes, bnd, tol, a, b); });
}
