#pragma once
// The pieces the NURBS curve object's operations and handlers share: the
// checked data block of a record, the curve built over it and the kind
// groups. Internal to the folder.
#include <cstdint>

#include "curve/CdNcurv.h"
#include "curve/CdCvt.h"
#include "om/OmTypes.h"

namespace Halvern::Tarvo::Db::NcurvData {

// Arc-shaped kinds (2, 11, 15, 20, 21, 22, 23).
bool KindIsArcShaped(int kind);
// Kinds method 85 calls arcs (2, 15, 21, 23, 24) and method 84 circles (11,
// 20, 22).
bool KindIsArc(int kind);
bool KindIsCircle(int kind);

// Whether the record's counts describe a block of doubles of bytes bytes:
// coordinates 2 to 4, rational 0 or 1, 2 or 3 coordinates besides the
// weight, counts not negative, knots + control points x coordinates
// doubles within the block.
bool CountsFit(const JsCdNcurv& r, int64_t bytes);
// The same for a curve record's own arrays (counts, pointers present).
bool CurveIsWhole(const JsNurbCurv* c);

// The data object of the record in bin (null: the active bin): its handle
// and block. 0; 1 when it is missing or of another class; 2 when its block
// is shorter than the counts say.
int Block(const JsCdNcurv& r, JsObjBin* bin, JsObjHandle* data, const double** block);

// A fresh block (OmMemAlloc) of the curve's knots then control points; its
// size in bytes. 1 when the allocation fails.
int NewBlock(const JsNurbCurv* c, double** block, int* bytes);

// Copies the header fields of a curve into a record (box, interval, counts,
// degree, closed, rational, coordinates, shape, kind).
void HeaderFromCurve(const JsNurbCurv* c, JsCdNcurv* r);

// An arc primitive as the 2D arc form {radius, start, end, cx, cy} (angles
// from the x axis, counter-clockwise) and as the 3D form (x the primitive's
// angle-0 direction, z its normal, the centre the origin).
void PrimToArc2(const JsCrvPrim& p, double arc[5]);
void PrimToArc3(const JsCrvPrim& p, JsCdArc3Form* form);

// Spatial dimension: coordinates less the rational flag.
inline int Dim(const JsCdNcurv& r) { return r.stride - r.rational; }

}  // namespace Halvern::Tarvo::Db::NcurvData
