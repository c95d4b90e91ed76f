#pragma once
// The exchange between edge objects (class 46) and topology-table edges:
// reading an edge into a table edge, writing it back from one, the
// converter's consistency report and the display polyline of a table edge.
#include "DbApi.h"
#include "om/OmTypes.h"

struct JsEdge;
struct JsApplTopTable;
struct JsTtBrepCtx;

// Raised (1) when a conversion rewrites an edge that already had a brep;
// the converter clears it.
extern TARVO_DB_API int JgEdgeModified;

// Fills a table edge record from the edge: interval (the domain), tolerance,
// vertices, geometry (object indices: the conversion maps them), type,
// exact, extension and continuity, and a new pre-image list of one {loop,
// coedge} pair per coedge of the edge's list, in order. A list entry that
// cannot be read reports kDbErrEdgeNoPedges (the edge's name); on any
// failure the new list is deleted (list_img null) and 1 returned. 1 for a
// non-edge (class error), the record untouched.
TARVO_DB_API int CdEdgeGet(JsObjHandle* h, JsEdge* edge);

// Adds an edge with no brep, vertices, curve, display or coedge list (-1),
// tolerance -1.0, type and continuity -1 to the active bin; *index the new
// edge, which CdEdgeSetFromTt fills and numbers. 1 (*index -1) when the
// manager refuses it.
TARVO_DB_API int CdEdgeCreate(int* index);

// Writes the edge from the table edge at position pos of the conversion ctx
// (brep the brep index): the table edge's cached polyline freed first; the
// edge marked changed, its shading data cleared; a new edge (no brep yet)
// numbered by the brep, else JgEdgeModified raised; vertices and geometry
// mapped through ctx, type, exact, extension, continuity (cleared for a
// MODIFIED table edge, recomputed for a seam), table index, domain and
// tolerance; the display object cleared; the coedge list rewritten from the
// pre-images (the list grown when short, entries past the new count -1,
// the count lowered); layer and display state from the first face. Every
// reference is mapped before anything is written: a pre-image that cannot
// be read or names no coedge the conversion made is alert 63 with its
// position and 1, the edge unchanged. A failure of the object manager
// after the mark (1) leaves the fields written so far and the list partly
// rewritten.
TARVO_DB_API int CdEdgeSetFromTt(JsObjHandle* h, JsTtBrepCtx* ctx, JsEdge* edge, int pos, int brep);

// The converter's check of an edge object against the table edge at
// position, reported into check (a JsTtChkReport): the table index,
// "vertex[0]", "vertex[1]", "geometry", "pre-edge" for a list that cannot be
// read or a count other than the pre-image count, and each coedge against
// its pre-image. 1 for a non-edge.
TARVO_DB_API int CdEdgeTtCompare(void* check, JsTtBrepCtx* ctx, int position, const JsEdge* edge, JsObjHandle* h);

// Builds the polyline of table edge pos at tol and hangs it on the edge
// (an older one freed): 2 points for a degenerate or empty curve, the
// parameters of curves of kinds 1, 4, 20 and 21 mapped from [0, 1] onto
// the edge's interval, the ends set to the vertices' points and to t0, t1.
// An edge without a database object takes its curve from the table; one
// with an object asks the edge display (not built: 1, Db 9012). 1 for a bad
// position or allocation failure, the edge's older polyline kept then.
TARVO_DB_API int CdEdgeTtPline(JsApplTopTable* tt, int pos, double tol);
