#pragma once
// Edge replacement: two open edges facing each other across a gap, each the
// boundary of a different face, are replaced by one new edge on a curve the
// caller supplies, shared by both sides' loops; the neighbouring edges are
// re-ended onto the new edge's vertices.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// One use of an edge in a loop.
struct JsHalfEdg {
  int32_t edge;       // the edge
  int32_t loop;       // the loop
  int32_t pe;         // the pre-edge within the loop
  int32_t shell;      // the shell of the loop's face
  int32_t face;       // the loop's face within that shell
  int32_t vtx0;       // vertex 0 of the edge
  int32_t vtx1;       // vertex 1 of the edge
  JsNurbCurv* crv;    // a copy of the edge's 3D curve, owned
  JsNurbCurv* uvcrv;  // a copy of the pre-edge's uv curve, owned
};

// A neighbour of the replaced edge in its loop.
struct JsAdjHalfEdg {
  JsHalfEdg he;  // the neighbouring use
  double t;      // where it meets the replacement curve, on that curve
  JsPoint2 uv;   // the point of the side's face where it ends after the replacement
};

// The replacement data of one side.
struct JsEdgRplcDat {
  JsHalfEdg primary;  // the open edge to be replaced, with its only pre-edge
  JsNurbSurf* srf;    // the side's face surface: set by the caller, released by YeFreeEdgRplc
  int32_t dir;        // +1 when the replacement curve runs along the edge's curve, -1 against
  JsAdjHalfEdg adj0;  // the neighbour at the replacement curve's start
  JsAdjHalfEdg adj1;  // the neighbour at its end
  JsListObj* edges;   // int32: the edges touched when the neighbours were made private
};

// Fills *rec (zeroed first) for the open edge against the replacement curve:
// the primary use, the neighbours before and after it in its loop (each
// neighbour's edge first made private: every other use of it moves to an
// edge of its own on a copy of its curve, the edges listed in rec->edges),
// and the direction, from the derivatives at the middles of both curves;
// against (-1) the two neighbours change places. 1 (logged) for a null
// argument, an edge that cannot be read, has other than one pre-image or no
// vertex, a loop of fewer than three live pre-edges (its neighbours would be
// the edge itself or one edge twice) or a neighbour's edge of seven or more
// pre-images: each refusal comes before the table changes. 1 too when a later step fails (the neighbours made private
// so far stay private). On any failure *rec is released again (zeroed).
TARVO_DB_API int JkGetEdgRplcDat(JsApplTopTable* tt, int edge, const JsNurbCurv* crv, JsEdgRplcDat* rec);
// Replaces the two records' primary edges by one new edge of shape on crv
// (whose interval becomes the span between the meeting points with the
// neighbours) used by a new pre-edge in each side's loop on uv[s] (each
// trimmed to the new vertices); the neighbours are re-ended onto the new
// vertices (3D and uv curves, vertex lists, the loop's uv box grown), the
// old pre-edges and edges deleted, the old end vertices merged into the new
// ones where the two sides shared one lying within JgTolPoint (or, where
// they differ, their leftover edges re-ended onto the new vertex), and the
// edges made private merged back where they still coincide
// (JkCoinEdgMerge2 within JgTolPoint, whose status is not an answer here). *newEdge = the
// new edge, -1 until success. 1 (logged) for null arguments or records
// without surfaces, before anything changes. 1 when a
// later step fails; the table is not rolled back then.
TARVO_DB_API int JkEdgReplace(int shape, JsApplTopTable* tt, JsNurbCurv* crv, JsNurbCurv* uv[2], JsEdgRplcDat rec[2],
                              int* newEdge);
// Frees both curves (each only when set) and zeroes the record.
TARVO_DB_API void YeFreeHalfEdg(JsHalfEdg* he);
// Frees the three uses' curves, the surface when set, and deletes the edge
// list; the status of that deletion (0 without a list). The record is zeroed.
TARVO_DB_API int YeFreeEdgRplc(JsEdgRplcDat* rec);
