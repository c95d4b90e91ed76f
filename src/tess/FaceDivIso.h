#pragma once
// Face division at isolines: the u- and v-isoline parameters of a face (the
// surface's distinct knots, a value through every loop no isoline crosses,
// the surface sampler's refinement to the facet tolerance, an optional
// arc-length refinement), moved off the boundary nodes, and the surface
// sampled at every crossing of a u- with a v-isoline, into the FaceRep.
#include <set>
#include <vector>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"
#include "tess/FaceRep.h"

// The source unit of the exceptions thrown here, and its raise sites.
extern TARVO_DB_API const char* const kFaceDivIsoUnit;  // "src\triangulation\FaceDivIso"
enum : int {
  kFaceDivLineNoRep = 60,    // the face carries no facet representation
  kFaceDivLineSubSrf = 118,  // the part of the surface over the loop box cannot be made
  kFaceDivLineSample = 160,  // the surface sampler fails
  kFaceDivLineAlloc = 205,   // an isoline list or a grid array cannot be allocated
  kFaceDivLineGrid = 222,    // the points and normals of the grid cannot be evaluated
  kFaceDivLineIsoCrv = 301,  // an isoparametric curve cannot be made
  kFaceDivLineArcLen = 330,  // an arc-length table, length or parameter call fails
};

// Division settings: the facet tolerance, the largest isoline spacing by arc
// length (0: no arc-length refinement).
enum : int { kDivTol = 0, kDivArcLenStep = 1 };
// From this feature version the surface range is the knot range (knot d to
// knot K - d - 1), below it the stored interval.
constexpr int kDivKnotRangeVersion = 2100;
// The half width around a value in which IsoParamNudge looks for nodes, and
// the distance below which a node makes it move.
constexpr double kNudgeWindow = 1.0000000000000001e-7;
constexpr double kNudgeNear = 5e-9;
// How far the first and last isolines of each direction are moved out.
constexpr double kOuterIsoShift = 0.1;

// Divides the face: isolines and grid into its FaceRep (what it held before
// released). 0; every failure throws JK::JkException (kFaceDivIsoUnit; a
// missing face "topo/inc/JkTopoHndl"); working copies are released, the
// FaceRep keeps what was stored before the throw.
TARVO_DB_API int FaceDivIso(const double settings[2], JsApplTopTable* tt, const JsXRef2* face, int noInner);
// The distinct knot values of a direction (above 60 knots, when thin, a
// thinned selection: k[0], every (K / trunc(ln K x 10))-th knot, at most
// trunc(ln K x 10) - 1 of them when capSteps, then the last), the last exactly
// the last knot; two values and a set flag word (closed) give a third,
// middle one.
TARVO_DB_API void KnotParamList(std::vector<double>& list, const JsKnotVec& knots, bool thin = true,
                                bool capSteps = false);
// The u (resp. v) of the first count nodes.
TARVO_DB_API void NodeUSetMk(std::set<double>& set, int count, const JsPreEdgEvent* nodes);
TARVO_DB_API void NodeVSetMk(std::set<double>& set, int count, const JsPreEdgEvent* nodes);
// Moves every value but the first and last that lies within kNudgeNear of
// a value of set into the middle of the widest gap among the set's values
// within kNudgeWindow of it.
TARVO_DB_API void IsoParamNudge(const std::set<double>& set, std::vector<double>& list);
// Arc-length refinement along the isoparametric curves near the middle of
// the surface: a span of arc length d above h = settings[kDivArcLenStep]
// gets trunc(d / h) - 1 values spaced evenly by length, appended at the end
// of its list (nothing when h exceeds the curve's length). Throws.
TARVO_DB_API void IsoArcLenRefine(const double settings[2], const JsNurbSurf* srf, std::vector<double>& uList,
                                  std::vector<double>& vList);
TARVO_DB_API void CrvArcLenSplit(const double settings[2], const JsNurbCurv* crv, std::vector<double>& list);
