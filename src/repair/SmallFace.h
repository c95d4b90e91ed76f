#pragma once
// The tests that find faces and loops too small to carry geometry (slivers
// whose boundary curves run within the tolerance of each other, loops that
// collapse to a point or run along one edge), the face area they use, and
// the removal of shapes left without shells. The tests only report.
#include "DbApi.h"
#include "table/TopTable.h"

// Deletes, in list order, every live shape without a shell (JkShapeDel).
// 0; 1 when a shape cannot be read or a deletion fails (the shapes deleted
// before stay deleted).
TARVO_DB_API int JkTtShpDelVoid(JsApplTopTable* table);

// *area: the area of the trimmed face {shell, face}, the integral over its
// surface inside its loop tree. 0, or 1 when the face, its surface, its loop
// tree or the integral cannot be had (*area 0).
TARVO_DB_API int YeGetFaceArea(JsApplTopTable* table, const JsXRef2* face, double tol, double* area);

// *small 1 when the face is a sliver: its non-degenerate edges' curves (one
// to four) run within tol of each other, measured as the largest distance
// of the shorter from the longer, or a single curve is not closed within 10
// tol, shorter than tol or a straight line; from feature version 1900 a face
// whose area reaches half of tol times its longest curve (tol times it for
// four curves) is not small. 0; 1 when a read, curve, length, distance or
// area fails (*small keeps what it had reached).
TARVO_DB_API int YeChkSmallFace(JsApplTopTable* table, JsXRef2 face, double tol, int* small);

// *small 1 when the loop is degenerate: no pre-edge; one pre-edge whose uv
// ends lie more than 10 parameter tolerances apart; all non-degenerate
// pre-edges on one edge; or uv curves within the smaller parameter
// tolerance of each other (two or three), or an enclosed area below 4 tu tv
// or half the smaller tolerance times the shortest curve (more). A chain
// that does not close and a DELETED loop are not small. An EDG_STD edge the
// loop uses as a seam or spur becomes EDG_SEAM (the edge touched). 0; 1 when
// a read or a geometry step fails (*small keeps what it had reached).
TARVO_DB_API int YeChkSmallLoop(JsApplTopTable* table, int loop, double tol, int* small);
