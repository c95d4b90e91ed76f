#pragma once
// The picked point on what was hit: the pick position projected onto a
// plane, the point of a segment nearest the pick position, each with the
// dynamic section's test, and the point on a curve or surface entity.
#include <cstdint>

#include "DbApi.h"
#include "core/JsGeom.h"
#include "pick/CdPickRec.h"
#include "pick/JsPinPickInput.h"

struct JsGeomEnt;

// Projected control points of the entity pick (2 or 3 values a point),
// grown on demand and never shrunk, and their capacity in values.
extern TARVO_DB_API double* JgPickCp;
extern TARVO_DB_API int JgPickCpLen;

// The pick record's device point projected onto the plane of the frame
// (its first two axes from its origin), with the display's current matrix
// multiplied in, becomes the record's picked point (pntSet 1, the current
// matrix stored). The display's status; 1 (logged) for a null argument.
TARVO_DB_API int CdPickProjPntVu(const JsMat3* mat, JsPickRec* rec);
// CdPickProjPntVu, but 1 and nothing stored when the dynamic section cuts
// the point away.
TARVO_DB_API int CdPickClipPnt2(const JsMat3* mat, JsPickRec* rec);
// The point of the segment p0-p1 whose device position in the record's
// view lies nearest the pick record's device point (the parameter clamped
// to the segment) becomes the record's picked point, as (1 - t) p0 + t p1
// in doubles (pntSet 1, the current matrix stored; a segment whose ends
// meet on the screen gives p0). 0; 1 (logged) for a null argument or an end
// the display cannot project.
TARVO_DB_API int CdPickPntOnLine(const double p0[3], const double p1[3], JsPickRec* rec);
// The same for the two end points of a point-index mesh edge and a pin
// pick request: the view and device point read from the request, the
// point found stored in its pnt (pntSet 1). 0; 1 (logged) for a null
// argument or an end the display cannot project.
TARVO_DB_API int CdPinPickPntOnEdge(const double a[3], const double b[3], JsPinPickInput* in);
// CdPickPntOnLine, but 1 and nothing stored when the dynamic section cuts
// the point (in world coordinates) away.
TARVO_DB_API int CdPickClipPnt(const double p0[3], const double p1[3], JsPickRec* rec);
// The picked point on an entity: a surface (kind 2, only while the point
// input picks on surfaces) at the middle of its parameter box; a curve
// (kind 1) of at least 3 control points (one more when rational) at the
// parameter of its projection nearest the device pick point; the point,
// parameter and matrix stored, pntSet from the path count. Another kind, a
// short curve or no entity: 0 and nothing stored. A call from inside one:
// the library's error, 1. An evaluation's failure is passed back.
TARVO_DB_API int CdPickOnEnt(const JsGeomEnt* ent, JsPickRec* rec);
// The point input's pick of an object: its active entity refreshed
// (CdWiPntUpdActPick); while it holds the entity's geometry, the point on
// that entity (CdPickOnEnt); otherwise the point-set flag cleared and the
// object sent message 28 with the same record (its number put back). 0; 1
// (logged) for a null argument.
TARVO_DB_API int CdWiPntPickMsg(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec);
// 1 when the entity reference names an edge: a first word -46, or -1 with
// a second word -46 (*edge -1), or -1 with the index of an edge (class 46)
// in the active target's bin (*edge that index); else 0 and *edge -1. The
// active bin and level are put back. A null reference or edge is a bad
// argument that reads as no, as callers test it as a condition: 0 (logged;
// *edge -1 when edge is given).
TARVO_DB_API int CdPickIsEdge(const int* entity, int* edge);
