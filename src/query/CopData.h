#pragma once
// Curve display data: the float record streams (cop data) the display draws
// curves, control polygons, pole markers, attributes, frames and the iso
// curves of surfaces and faces from. Element 0 of a buffer counts its
// records; each record begins with its tag (2 segment, 3 control polygon,
// 5 circle, 6 arc, 11 tolerance, 12 attribute, 13 pole marker, 17 frame,
// 23 approximated curve).
#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The approximation level of every record 23.
constexpr int kCopAproxLevel = 4;

// Every writer appends to the buffer *data of *count floats (a new one when
// *count <= 0; the buffer is JkMem storage owned by the caller). 0, 2 when
// the buffer cannot be allocated or grown (buffer and count then stay as they
// were), 1 on the failures each names; records written before a failure
// stay.

// Reserves n values for one new item: an empty stream (*count 0 or less) is
// made with n + 1 values, leading count 1, *offset 1; otherwise it grows to
// *count + n values, its leading count is raised and *offset is the old
// count. 1 when memory is short (stream and count unchanged), and 1
// (logged) for a null argument or a negative n.
TARVO_DB_API int CdCopStreamGrow(int n, int* count, float** data, int* offset);

// The curve's record: a primitive (segment, circle, arc) for a curve of a
// primitive type that is one, else a record 23. 1 when the cut of a
// primitive-type curve does not give one piece; a geometry failure as its
// status.
TARVO_DB_API int CrvGetCopData(const JsNurbCurv* crv, double tol, int* count, float** data);
// A new buffer for the curve (the old one untouched): a curve of primitive
// type gives {tolerance 0, its record}; otherwise the approximation kept in
// the old buffer's first record 23 is updated (a record that the buffer does
// not hold whole is not read: the curve is approximated afresh). A curve of
// dimension below 3 gives no buffer (0, outputs untouched). 1 when the first
// buffer of a primitive-type curve cannot be made.
TARVO_DB_API int CrvUpdCopData(const JsNurbCurv* crv, double tol, int nOld, const float* old, int* count, float** data);
// The record of a primitive of JkNrb2CrvPrim (kinds 0 to 5; the arc's values
// are its radius and two angles). 1 for another kind.
TARVO_DB_API int PrimCrvGetCopData(const JsCrvPrim* prim, int* count, float** data);
// Flag 2: the attribute record {attr, 0, 1} and the control polygon; flag
// 1: a pole marker {attr, 3, 2, pole} per pole. Rational poles are divided
// by their weight, a 2D pole has z 0.
TARVO_DB_API int CrvNetGetCopData(const JsNurbCurv* crv, int attr, int flags, int* count, float** data);
TARVO_DB_API int CGCD_FillAttrData(int attr1, int attr2, int attr3, int* count, float** data);
// The frame record: origin, x axis and z axis (columns 3, 0 and 2), value.
TARVO_DB_API int CGCD_FillFrameData(const JsMat3* frame, int value, int* count, float** data);
// A tolerance record, then the records of nU + nV iso curves. 1 for a
// negative count. spare is not read.
TARVO_DB_API int JkSrfGetIso(const JsNurbSurf* srf, double tol, int nU, int nV, int spare, int* count, float** data);
// JkSrfGetIso of the face's trimmed surface (shell: the face's shell record,
// or null to fetch it).
TARVO_DB_API int JkFaceGetIso(JsApplTopTable* tt, JsShell* shell, const JsXRef2* face, double tol, int nU, int nV,
                              int spare, int* count, float** data);
