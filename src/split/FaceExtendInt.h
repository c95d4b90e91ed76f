#pragma once
// Internal: the steps the one-edge and the several-edge face extensions
// share: curve reversal, a trim curve taken out as a curve of its own, the
// 3D curve of a new uv curve, and the refits of heavy curves.
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

namespace fcext {

// The natural parameter range of a knot vector.
double NatLo(const JsKnotVec& k);
double NatHi(const JsKnotVec& k);
// The surface's parameter ranges set to its knot vectors' natural ranges.
void WholeDomain(JsNurbSurf* s);
// *fetched = the face's trimmed surface, *srf = its copy spanning its whole
// domain, which takes over the fetched trim boundary. The fetch's status; a
// failed copy leaves *srf null and the boundary with *fetched (0 returned).
int WorkingCopy(JsApplTopTable* tt, const JsXRef2& face, JsNurbSurf** fetched, JsNurbSurf** srf);
// The curve's direction reversed in place; 1 on failure.
int Reverse(JsNurbCurv* c);
// Trim curve c as a curve of its own in *out; *none when nothing came out.
int TakeOut(const JsNurbCurv& c, JsNurbCurv** out, bool* none);
// A 3D curve made from a uv curve on the surface, reversed when pre-edge
// {loop, pe} runs against its edge.
int Uv23d(JsApplTopTable* tt, int pe, int loop, const JsNurbSurf* srf, const JsNurbCurv* uv, JsNurbCurv** out);
// Above degree 3 or more than 12 control points.
bool Heavy(const JsNurbCurv* c);
// A heavy curve replaced by its refit (a failed refit keeps the curve).
void Refit(JsNurbCurv** c, double tol, double fineTol);
// A heavy uv curve refitted within the parameter tolerance of tol at the
// middle of its end points (JgTolPoint / 100 when that cannot be had).
void RefitUv(JsNurbCurv** uv, const JsTol2& tol);

}  // namespace fcext
