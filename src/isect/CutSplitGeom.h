#pragma once
// Internal: the geometry the cut-edge split reaches again and again, with the
// copies it makes released on every way out: a face's surface, the refined
// entity of a boundary pre-edge or of a cut pre-edge, the 3D tangent of a
// curve on a surface, the distance of two points.
#include <memory>

#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

namespace jkcut {

struct SrfFree {
  void operator()(JsNurbSurf* s) const { JkSrfFree(s); }
};
using SrfPtr = std::unique_ptr<JsNurbSurf, SrfFree>;

// The surface of the face {shell, face}, a copy (throws the face handle's).
SrfPtr FaceSrf(JsApplTopTable* tt, const JsXRef2& face);

// A curve entity on a surface that releases what it owns when it goes: the
// refinement, and the curve when owned (a boundary pre-edge's copy; a cut
// pre-edge's curve is the table's and is borrowed).
class RefinedEnt {
 public:
  RefinedEnt() = default;
  ~RefinedEnt();
  RefinedEnt(const RefinedEnt&) = delete;
  RefinedEnt& operator=(const RefinedEnt&) = delete;
  JsGeomEnt ent{};
  bool ownsCurve = false;
};

// The refined entity of boundary pre-edge pe {loop, pre-edge} on srf
// (JkPEdgMkRefine): false when it cannot be made.
bool BoundaryEnt(JsApplTopTable* tt, const JsXRef2& pe, JsNurbSurf* srf, RefinedEnt* out);
// The entity of cut pre-image p's uv curve on srf with its refinement
// (CutPreEdgeGetCrv, the description marked owned at once): false when the
// description cannot be made. The curve is borrowed from the table.
bool CutPreEdgeEnt(JsApplTopTable* tt, JsShapeIsectTable* table, int p, JsNurbSurf* srf, RefinedEnt* out);

// The refined uv point of ent at t with its derivative and the unit 3D
// tangent there (false when an evaluation fails); *len the tangent's length
// before it was made unit.
bool Tangent3(const JsGeomEnt& ent, JsNurbSurf* srf, double tol, double t, JsPoint2* uv, JsPoint* tan, double* len);

double Dist(const JsPoint& a, const JsPoint& b);

}  // namespace jkcut
