#pragma once
// The 3D primitive behind a drafting dimension's geometry (a line, an arc,
// a circle or a parametric segment with its defining model points), kept
// in a double array named by an object's variable 251: its record, stored
// form, readers, conversions and the carrying over to a clipped piece.
#include <cstddef>
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "geom/GeomMake.h"
#include "om/OmTypes.h"

struct JsNurbCurv;
struct JsCrvPrim;

// Primitive types: the object class codes of the curve kinds.
constexpr int kCdDmPrimNone = 0;
constexpr int kCdDmPrimSegment = 54;  // parametric segment: 2 points, extras {t0, t1}
constexpr int kCdDmPrimLine = 56;     // line: 2 points
constexpr int kCdDmPrimCircle = 60;   // circle: centre, start, quarter point; extra the radius
constexpr int kCdDmPrimArc = 62;      // arc: centre, start, end; extras the radius (and a large sweep)
// The object variable that names an object's primitive array.
constexpr int kCdDmPrimVar = 251;
// A sweep at or above this keeps the quarter point as the stored end and
// the sweep as the second extra.
constexpr double kCdDmPrimLargeSweep = 3.141592653589793 - 0.01;

struct JsDmPrim3 {
  int32_t type;        // kCdDmPrim*: the curve kind; 0 none
  int32_t count;       // points used: 2 (line, segment) or 3 (arc, circle)
  double pts[5][3];    // x, y, z of each point (arcs and circles: centre, start, end)
  int32_t extraCount;  // extras used, 0 to 3
  double extras[3];    // segment: t0, t1; arc: radius, large sweep; circle: radius
};
static_assert(sizeof(JsDmPrim3) == 160 && offsetof(JsDmPrim3, extraCount) == 128 && offsetof(JsDmPrim3, extras) == 136,
              "the primitive record is 160 bytes");

// Geometry-entity kinds of a primitive.
constexpr int kCdDmEntLine = 1;
constexpr int kCdDmEntArc = 3;
constexpr int kCdDmEntCircle = 5;
constexpr int kCdDmEntSegment = 6;

// A primitive as a tagged geometry entity: the kind, then its data.
struct JsDmEnt3 {
  int32_t kind;  // kCdDmEnt*
  union {
    double line[6];        // line, segment: the two points
    JsArc3Form arc;        // arc: frame, radius, start and end angle
    JsCircle3Form circle;  // circle: frame and radius (the arc form's first 136 bytes)
  };
};

// Reads a double array (class 8, open, at least 8 bytes) into *prim, which
// is zeroed first: element 0 is the type (its fraction dropped; 56 and 54
// take 2 points, 62 and 60 take 3), then x, y, z of each point, then up to
// three extras. 1 (logged, *prim zeroed) for another class, a type not
// finite or not one of the four, or an element count outside 3k+1..3k+4.
TARVO_DB_API int CdDmPrimRead(JsObjHandle* array, JsDmPrim3* prim);
// A new double array of the active bin holding the stored form (type + 0.5,
// the points, the extras): the creation's status, its index in *index. 1
// (logged, nothing made) for type 0 or a record CdDmPrimRead would refuse.
TARVO_DB_API int CdDmPrimStore(const JsDmPrim3* prim, int* index);
// The primitive as a geometry entity: a line or segment its two points; an
// arc or circle the frame JkCSEto3DArc builds from centre, start and end
// about (start - centre) x (end - centre), with the radius extra 1 and (an
// arc with two extras) the end angle extra 2. 1 (logged) for another type
// or a degenerate frame.
TARVO_DB_API int CdDmPrimToGeom(const JsDmPrim3* prim, JsDmEnt3* ent);
// The primitive as a new curve (the caller frees it with JkCrvFree): lines,
// arcs and circles; 1 for a segment or another type.
TARVO_DB_API int CdDmPrimToNurb(const JsDmPrim3* prim, JsNurbCurv** crv);
// The primitive of a curve (a line, or an arc whose large sweep is kept as
// the second extra) stored and set as the object's variable 251. 1 for
// another curve kind; a failed variable write deletes the array it made.
TARVO_DB_API int CdDmPrimFromNurb(const JsNurbCurv* crv, JsObjHandle* obj);
// Stores the primitive and sets its index as the object's variable 251
// (the array is deleted again when the write fails).
TARVO_DB_API int CdDmPrimAttach(const JsDmPrim3* prim, JsObjHandle* obj);
// The arc primitive (type 62) of a recognised arc: its centre, start and
// end points (the quarter point for a sweep of kCdDmPrimLargeSweep or
// more), extras the radius and the large sweep. 1 when the points cannot
// be placed.
TARVO_DB_API int CdDmPrimOfArc(const JsCrvPrim* arc, JsDmPrim3* prim);
// The primitive named by the object's variable 251 into *prim. 1 when the
// object has none (an index below 1) or it cannot be read.
TARVO_DB_API int CdDmPrimGet(int index, JsDmPrim3* prim);

// Derives the primitive of a view curve from its 2D curve c2 in drawing
// coordinates and its 3D model curve c3 and stores it as the target's
// variable 251. m: the view matrix (null: none; a circle needs it), t: the
// model-to-view matrix (null: none). The primitive is "matched" (taken from
// c3 as it is) unless both m and t are given and their ends disagree;
// otherwise the line, arc or circle is rebuilt in the view's plane from c2.
// 0; 1 when a step fails (nothing stored); 0 with nothing stored when a
// segment is not matched.
TARVO_DB_API int CdDmGeomCreate(const JsMat3* m, const JsMat3* t, const JsNurbCurv* c2, const JsNurbCurv* c3,
                                JsObjHandle* target);

// The two points of the line primitive of an object: a dimension (class
// 77) of type 86 or an object that is a line. 1 on any failure.
TARVO_DB_API int CdDmGetLine3D(int index, double pts[6]);
// The arc or circle primitive of an object: its three stored points into
// pts (or null) and its arc form into arc (or null): an arc its frame,
// radius and angles; a circle its frame and radius, angles 0 and 2 pi. 1
// for no arc or circle primitive.
TARVO_DB_API int CdDmGetArc3D(int index, JsArc3Form* arc, double pts[9]);
// The geometry entity of an object's primitive.
TARVO_DB_API int CdDmGetPrim3D(int index, JsDmEnt3* ent);

// Carries the source's primitive over to the target when a curve with
// parameter range [s0, s1] is cut to a piece [c0, c1]: a dimension target
// takes it unchanged, a segment maps its parameter extras, a piece of the
// whole range keeps it, another primitive is cut as a curve. 0 (also when
// the source has none); 1 when a read, the cut or the store fails, or the
// uncut range is empty (1e-12 or less).
TARVO_DB_API int CdClipChkObjCrv(const JsNurbCurv* uncut, const JsNurbCurv* clipped, JsObjHandle* src,
                                 JsObjHandle* target);

// A 3D float-command object (CdCop3Create) that sets a plane: with a
// matrix {1, 18, x axis, y axis, z axis, origin} (14 floats; an identity
// flag stands for the identity), without {1, 19}. The creation's status.
TARVO_DB_API int CdDmGenPlnCop3(const JsMat3* plane, int* index);
