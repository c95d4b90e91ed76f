#pragma once
// Isolines of the older face triangulator: the u- and v-isoline parameters
// from the trimmed surface's knots (thinned for free-form surfaces only), a
// value through every small trimming loop when the face needs one, the
// sampler's grid taken as it comes, and isolines too close to their
// neighbour kept but marked inactive.
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"

// The source unit of the older triangulator's exceptions.
extern TARVO_DB_API const char* const kFaceTriPre1910Unit;  // "src\triangulation\JkTriFacePre1910"
enum : int {
  kOldLineTrimStart = 311,  // a trimming curve's start point cannot be evaluated
};
// The parameter lists of the stage.
struct OldIsoLists {
  std::vector<double> u;  // u values
  std::vector<double> v;  // v values
};
// Statuses besides 0 and 1.
enum : int {
  kOldListsAlloc = 2,     // a knot list cannot be allocated
  kSrfNodesNeeded = 100,  // SrfNodesNeeded: isolines through the trimming loops are needed
};
// Versions at which the older isoline rules change.
constexpr int kOldIsoSpaceVersion = 1810;  // space-coincident isolines inactive, the last one always active
constexpr int kOldIsoEdgeVersion = 1805;   // the few-knot test of SrfNodesNeeded
// The weight of the low end of the value through a loop when a trimming
// curve starts at the middle.
constexpr double kOldIsoOffMiddle = 0.458367387487;

// The isolines and grid of the face into a new FaceRep hung on faceRec's
// application data (made only when every step succeeded). settings = {facet
// tolerance, largest arc-length spacing (0: none)}; tolU, tolV below which two
// values are one. lists receives the final parameter lists. 0; 1 when a
// callee threw or the sampler failed; 2 when a knot list cannot be made; an
// allocation status. Nothing is thrown.
TARVO_DB_API int OldFaceDivIso(const double settings[2], double tolU, double tolV, JsFace* faceRec, JsNurbSurf* srf,
                               JsApplTopTable* tt, int noInner, OldIsoLists* lists);
// The knot lists, the trim-curve start values and, when needed
// (*needNodes 100), the values through the trimming loops. 0; the status of
// a step (1 when one threw).
TARVO_DB_API int OldIsoListsMk(JsApplTopTable* tt, const JsNurbSurf* srf, const JsFace* face, int noInner,
                               OldIsoLists* lists, int* needNodes);
// The distinct knot values of each direction (above 60 knots of a free-form
// surface a thinned selection), the last exactly the last knot, a middle
// value for two values and a set flag word. 0 or 2.
TARVO_DB_API int OldKnotParamLists(const JsNurbSurf* srf, OldIsoLists* lists);
// The u and v of the start point of every trimming curve, in loop and curve
// order. Throws JK::JkException (kFaceTriPre1910Unit) when one cannot be
// evaluated.
TARVO_DB_API void TrimStartValues(const JsNurbSurf* srf, std::vector<double>* u, std::vector<double>* v);
// 100 when the face needs isolines through its trimming loops, else 0.
TARVO_DB_API int SrfNodesNeeded(const JsNurbSurf* srf, const OldIsoLists* lists);
// 1 when a curve of the first trimming loop runs along the first or last u
// or v knot (its box of no width there within 1e-9), else 0.
TARVO_DB_API int TrimFollowsSrfEdge(const JsNurbSurf* srf);
// For each loop of the chain from loop (inner loops too unless noInner), a
// value through its trimming loop's box along the longer side when no list
// value crosses the box shrunk by 5 %. 0; 1 for a loop that cannot be
// fetched or a tree that cycles.
TARVO_DB_API int OldCalcSrfNodes(JsApplTopTable* tt, int loop, const JsNurbSurf* srf, int noInner,
                                 const std::vector<double>& uStarts, const std::vector<double>& vStarts,
                                 OldIsoLists* lists);
// The arc-length refinement along the isoparametric curves at the start of
// the stored range; 0 or 1.
TARVO_DB_API int OldIsoArcLenRefine(const double settings[2], const JsNurbSurf* srf, OldIsoLists* lists);
TARVO_DB_API int OldCrvArcLenSplit(const double settings[2], const JsNurbCurv* crv, std::vector<double>* list);
// 1 when isolines i and j of the sampler's rows (nRows rows of rowLen
// samples) are the same curve in space within tol: u-isolines (dir 0)
// sample by sample down the rows, v-isolines (dir 1) row against row.
TARVO_DB_API int IsoSame3D(JsGridSample* const* rows, int nRows, int rowLen, int i, int j, int dir, double tol);
