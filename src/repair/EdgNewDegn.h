#pragma once
// A new degenerate edge at a point of a shape: the edge that closes a pole
// or an apex, whose pre-edges still run along the collapsed parameter line.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Appends an exact EDG_DEGEN edge without geometry over [0, 1] from vtx to
// vtx2 with an empty pre-image list (8-byte entries), not radially sorted,
// and lists it at both vertices; *newEdge its index (-1 first). vtx -1: the
// live vertex of the shape nearer than tol to pt, else a new one there
// (JkVtxMk); vtx2 -1: the same vertex as vtx. 1 (logged) for a null table or
// output, or vtx -1 without a point; else a failing step's status. On a
// failure a vertex made for it stays; an edge appended before the failure
// stays, its index in *newEdge.
TARVO_DB_API int JkEdgMkNewDegn(JsApplTopTable* tt, double tol, int shape, const JsPoint* pt, int vtx, int vtx2,
                                int* newEdge);
