#pragma once
// The picked point on what was hit: the pick position projected onto a
// plane, and the point of a segment nearest the pick position.
#include "DbApi.h"
#include "core/JsGeom.h"
#include "pick/CdPickRec.h"

// The pick record's device point projected onto the xy plane of mat (the
// view plane of a 2D object) becomes the record's picked point (pntSet 1).
// The display's status; 1 (logged) for a null argument.
TARVO_DB_API int CdPickProjPntVu(const JsMat3* mat, JsPickRec* rec);
// The point of the segment p0-p1 whose device position lies nearest the pick
// record's device point becomes the record's picked point, as doubles
// (pntSet 1; a segment whose ends meet on the screen gives p0). 0; 1
// (logged) for a null argument or an end the display cannot project.
TARVO_DB_API int CdPickPntOnLine(const double p0[3], const double p1[3], JsPickRec* rec);
