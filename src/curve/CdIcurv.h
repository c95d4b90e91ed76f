#pragma once
// The interpolated curve object (class 119): a curve defined by the points it
// passes through, their optional tangents and second derivatives, a degree, a
// closure and a fairing level; the curve itself is a NURBS curve object that
// regeneration builds from the definition.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "common/DbClasses.h"
#include "common/JsAttr.h"
#include "geom/GeomRecords.h"
#include "om/OmTypes.h"

constexpr int kCdIcurvClass = kCdClsIcurv;
constexpr int kCdIcurvRevision = 3;
constexpr int kCdIcurvLastPoint = 100000;  // the point number of the last point
// Errors raised by number (library error file): a dimension not 2 or 3, a
// degree outside 2 to 6, a fairing outside -1 to 4, too few points, an
// interpolation that failed.
constexpr int kCdIcurvErrDim = 173;
constexpr int kCdIcurvErrDegree = 174;
constexpr int kCdIcurvErrFairing = 175;
constexpr int kCdIcurvErrPoints = 28;
constexpr int kCdIcurvErrInterp = 177;

// The stored record (revision 3, 64 bytes; revision 0 stored 32, revision 1
// 48 with the attribute at 23 and the layers at 27).
struct JsCdIcurv {
  double scalar;     // scalar of the definition, passed to the interpolation
  int32_t npts;      // number of interpolation points
  int32_t data;      // point data object (class 8): position then tangent, dim doubles each, a point
  int32_t curve;     // the generated NURBS curve object (class 54), -1 none
  int8_t dim;        // 2 or 3
  int8_t degree;     // 2 to 6; negative when the curve is closed
  int8_t fairing;    // -1 exact interpolation, 0 to 4 faired
  uint8_t anaFlags;  // curvature-analysis display flags (variable 323), passed to the curve
  JsWireAt at;       // colour code, line type, line width, display mode
  uint8_t layer;     // layer
  uint8_t layer2;    // second attribute byte (method 35)
  uint8_t pad0[2];   // zero
  JsUid uid;         // unique id (method 15)
  int32_t ftr;       // owning feature, -1 none
  int32_t deriv2;    // second-derivative data object (class 8): dim doubles a point, -1 none
  int32_t driver;    // driving object (class 4), -1 none
  uint8_t cnstr;     // construction flag (variable 9)
  uint8_t pad1[7];   // zero
};
static_assert(sizeof(JsCdIcurv) == 64, "an interpolated curve record is 64 bytes");
static_assert(offsetof(JsCdIcurv, npts) == 8 && offsetof(JsCdIcurv, curve) == 16, "interpolated curve indices");
static_assert(offsetof(JsCdIcurv, dim) == 20 && offsetof(JsCdIcurv, anaFlags) == 23, "interpolated curve bytes");
static_assert(offsetof(JsCdIcurv, at) == 24 && offsetof(JsCdIcurv, layer2) == 29, "interpolated curve attributes");
static_assert(offsetof(JsCdIcurv, uid) == 32 && offsetof(JsCdIcurv, ftr) == 44, "interpolated curve uid");
static_assert(offsetof(JsCdIcurv, deriv2) == 48 && offsetof(JsCdIcurv, driver) == 52, "interpolated curve links");
static_assert(offsetof(JsCdIcurv, cnstr) == 56, "interpolated curve flag");

// The interpolation definition handed between the object, the host and the
// 3D sketch. The arrays belong to whoever filled the definition.
struct JsIcurvCvDef {
  double scalar;    // the scalar of the definition
  int32_t dim;      // 2 or 3
  int32_t degree;   // degree, positive
  int32_t closed;   // 1 closed, 0 open
  int32_t fairing;  // -1 exact, 0 to 4 faired
  int32_t npts;     // number of points
  double* pts;      // positions with tangents: 2 x dim x npts doubles
  double* deriv2;   // second derivatives: dim x npts doubles, or null
  double* params;   // one parameter a point, filled by the interpolation, or null
};

// Validates and creates the object in the active bin: dimension not 2 or 3
// raises 173 with it, a degree outside 2 to 6 174 with it, a fairing outside
// -1 to 4 175, fewer than 2 points or no array 28; each 1 before anything
// is made. The point data takes 2 x dimension x points doubles, the second
// derivatives (when given) dimension x points. open 0 stores the degree
// negative. Then the object is regenerated. 0 and *index; 1 when an add
// fails (nothing left behind) or the regeneration fails (the object stays,
// *index names it).
TARVO_DB_API int CdIcurvCreate(double scalar, char dimension, char degree, char open, char fairing, int points,
                               const double* positionsWithTangents, const double* secondDerivatives,
                               const JsWireAt* attribute, int* index);
// The NURBS curve of a definition (curve cleared first, then owning its
// arrays): closure 0 open, above 0 closed (mode 1 in 3D or with second
// derivatives, else 3), below 0 closed (2, else 4); fairing below 0 exact
// interpolation at centripetal parameters (copied to parameters when
// given), 0 to 4 faired. Tangents and second derivatives count when a
// component exceeds 1e-12; second derivatives only above degree 2. 0; else
// the geometry layer's status with 177 raised (curve cleared).
TARVO_DB_API int CdIcurvDefMakeNurb(int dimension, int degree, int closure, int fairing, double scalar, int points,
                                    const double* positionsWithTangents, const double* secondDerivatives,
                                    double* parameters, JsNurbCurv* curve);
// The definition of the object, with new arrays the caller frees
// (JkMemFree): the parameters (not filled), the point data, the second
// derivatives when there are any. 1 for a wrong class, data objects that are
// missing, of another class or shorter than the counts say, or a failed
// allocation: the definition is then cleared.
TARVO_DB_API int CdIcurvCvDefGet(JsObjHandle* h, JsIcurvCvDef* definition);
// 1 when the stored degree is negative; 0 otherwise or for a wrong class (reported).
TARVO_DB_API int CdIcurvIsClosed(JsObjHandle* h);
// 1 when h is an interpolated curve (not reported) with a driving object.
TARVO_DB_API int CdIcurvIsEqCurve(JsObjHandle* h);
// The fairing; -1 for a wrong class.
TARVO_DB_API int CdIcurvGetFairing(JsObjHandle* h);
// Stores a fairing of -1 to 4 (else 175, 1) and regenerates; an unchanged
// value answers 0 at once. 1 for a wrong class, a failed touch or regeneration.
TARVO_DB_API int CdIcurvSetFairing(JsObjHandle* h, int fairing);
// Raises (raise non-zero) or lowers the degree by one, keeping the closed
// sign; a result outside 2 to 6 raises 174 with it and answers 1, unchanged.
TARVO_DB_API int CdIcurvSetDegree(JsObjHandle* h, int raise);
// Makes the curve closed (non-zero) or open; the same closure answers 0 at once.
TARVO_DB_API int CdIcurvSetClosed(JsObjHandle* h, int closed);
// Reverses the point order: tangents negated, second derivatives reversed
// unchanged; both new arrays are made before either replaces its object.
// 1 for a wrong class, data that does not match the counts or a failed
// allocation (nothing changed), else the regeneration's status.
TARVO_DB_API int CdIcurvReverse(JsObjHandle* h);
// Moves (operation 0), inserts (above 0: after index, or first for
// operation 1 and index -1) or deletes (below 0) a point; index 100000 is the
// last point. An insert has a zero tangent (and second derivative). A delete
// on a closed curve of fewer than 4 points, or a move or insert without a
// point, answers 1; an index outside the points changes nothing (0). The new
// point and second-derivative arrays are both made before either replaces
// its object. 1 for a wrong class, a failed touch, data that does not match
// the counts or a failed allocation (nothing changed), else the
// regeneration's status.
TARVO_DB_API int CdIcurvPntSet(JsObjHandle* h, int index, int operation, const double* point);
// Order 0 moves (vector given) or deletes the point through CdIcurvPntSet;
// order 1 sets the tangent of index (cleared without a vector), -1 clears
// every tangent; order 2 sets the second derivative of index (the object
// made when missing, and the point's tangent taken from the curve when it
// has none), -2 deletes the second derivatives (the index becomes -1). Other
// orders do nothing (0). 1 for a wrong class, a failed touch, data that
// does not match the counts or a failed add; else the regeneration's status.
TARVO_DB_API int CdIcurvPntDerivSet(JsObjHandle* h, int index, int order, const double* vector);
// The end points of the object's NURBS geometry (CdNrbGet without
// borrowing) into msg->arg1, a JsCdPntArr, as CdNcurvEndPnts writes them.
TARVO_DB_API int CdNrbEdgeEndPnts(JsObjHandle* h, JsObjMsg* msg);
// The geometry-update branch of class 119: the message passed to the
// generated curve. 0 for other classes, without a message or without a
// curve.
TARVO_DB_API int CdIcurvUpdate(JsObjHandle* h, JsObjMsg* msg);

// The registrar: revision 3 of 64 bytes with CdIcurvRevise, the handlers.
TARVO_DB_API void CdIcurvClassSetup();
// Revisions 0 to 2 grow to the present record; defaults as the revision
// lacked them (uid and feature for 0, second derivatives for 0 and 1, the
// driving object taken from a feature index of class 4).
TARVO_DB_API int CdIcurvRevise(intptr_t unused, JsOmObj* head);
