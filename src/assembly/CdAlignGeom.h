#pragma once
// The geometry of one alignment entity (a point, line, plane, circle or
// surface that an alignment binds) and its conversions to and from a frame
// and a direction.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"

struct JsNurbSurf;

// Entity type codes of JsAlnGeom::type (also the record's geometry-type
// bytes for 1 to 3; -1 unknown).
constexpr int kCdAlnGeomPoint = 1;   // a point: pnt
constexpr int kCdAlnGeomLine = 2;    // a line from pnt to pnt2
constexpr int kCdAlnGeomPlane = 3;   // a plane: frame (origin, z the normal)
constexpr int kCdAlnGeomCircle = 4;  // a circle: centre pnt, axis, radius
constexpr int kCdAlnGeomPoint6 = 6;  // a point kind of its own (a vertex): pnt
constexpr int kCdAlnGeomArc = 7;     // an arc: centre pnt, axis, radius
constexpr int kCdAlnGeomCyl = 8;     // a cylinder: centre pnt, axis, radius
constexpr int kCdAlnGeomCone = 9;    // a cone or sphere: centre pnt, axis, radius
constexpr int kCdAlnGeomCurve = 10;  // a free curve (no frame of its own)
constexpr int kCdAlnGeomSurf = 11;   // a free surface: srf

// An alignment entity's geometry as the host hands it: the type code first,
// then the fields its type uses (the others stay zero).
struct JsAlnGeom {
  int32_t type;     // entity type code (above)
  JsPoint pnt;      // point, line start, or centre
  JsPoint pnt2;     // line end
  JsPoint axis;     // axis of the circle-like types
  double radius;    // radius of the circle-like types
  JsMat3 frame;     // plane frame: origin in column 3, normal in column 2
  JsNurbSurf* srf;  // surface of type 11 (not owned)
};

// The frame of the entity: clears m's identity flag, then point types 1
// and 6 move its origin to the point; a line gives a frame with x along the
// line at its start (y square to it); a plane its frame's origin and z axis; the circle-like
// types their centre and axis; a surface the point and normal at the middle
// of its u and v ranges. Other types leave m as it is (0). 1 for a null
// argument, or a surface that cannot be evaluated.
TARVO_DB_API int CdAlignGeomToMat(const JsAlnGeom* g, JsMat3* m);
// The entity's direction: (0, 0, 1) for types 1, 6, 10 and 11; a line's end
// minus start; a plane's z axis; the circle-like types' axis; other types
// leave dir. 1 for a null argument.
TARVO_DB_API int CdAlignGeomToDir(const JsAlnGeom* g, double dir[3]);
// The inverse of CdAlignGeomToMat for types 1 to 9, by g->type: points take
// the matrix's origin; a line runs from the origin one unit along x; a
// plane takes the whole matrix; the circle-like types centre := origin,
// axis := z axis. Other types leave g (0). 1 for a null argument.
TARVO_DB_API int CdAlignMatToGeom(const JsMat3* m, JsAlnGeom* g);
