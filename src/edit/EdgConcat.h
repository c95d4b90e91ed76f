#pragma once
// Edge concatenation: two edges that meet at a common vertex joined into one
// edge with one 3D curve, and for each face they bound one pre-edge with one
// parameter-space curve; the edge-removal step of face merging, tiny-edge
// removal and loop healing.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// Working copy of one pre-image of an input edge.
struct JsEdgConcatPImg {
  int32_t loop;     // the loop of the pre-edge
  int32_t pe;       // the pre-edge's position in the loop
  JsXRef2 face;     // the loop's face_indx {shell, face}
  JsLoop lpRec;     // copy of the loop record
  JsPreEdge peRec;  // copy of the pre-edge record
};

// Working copy of one input edge.
struct JsEdgConcatEdge {
  int32_t edge;            // the edge's index
  JsEdge rec;              // copy of the edge record
  int32_t reversed;        // 1 when the common vertex is the first edge's start or the second edge's end
  int32_t nImg;            // live pre-images (0 to 2)
  JsEdgConcatPImg img[2];  // the live pre-images, paired by position with the other edge's
};

// Joins the two edges edges[0] and edges[1] at their common vertex vtx into
// a new edge (its index in *newEdge, which is -1 until then). The edges are
// joined when each is neither degenerate nor closed, has a pre-image list
// and (from feature version 1910) ends at vtx, when they have as many live
// pre-images (at most two) on one shell, paired face by face, and when their
// curves, and each pair's parameter-space curves, join: two lines or two
// arcs that form one line or arc are made that curve, others are joined
// when they meet within JgTolPoint and angTol (radians; negative: one
// degree), or with general set whatever their kinds; edges on one curve
// whose parameters meet share it. The new edge and pre-edges take the places
// of the old ones: the old edges and pre-edges are DELETED, each new
// pre-edge stands at the place in its loop of the pre-edge that came first,
// and the common vertex keeps none of the three edges (it is deleted when
// left without edges).
// Answers 0 with *newEdge -1 and the table unchanged when the edges are not
// joined; 1 (logged) for a null table, edge pair or output; 1 when a record
// or list cannot be read, a list cannot grow or a curve cannot be copied:
// then the table is as it was but for records appended at the ends of its
// lists, which are DELETED. Every record the join needs is appended before
// anything is deleted. Once the edges are joined, *newEdge is set; a loop
// or face box that cannot be recomputed then answers its status, the box
// keeping its old value.
TARVO_DB_API int JkEdgConcat(JsApplTopTable* tt, const int* edges, int vtx, int general, double angTol, int* newEdge);

// The joined 3D curve of the two edges (*out, the caller's, freed with
// JkCrvFree; null when they do not join), each copy turned so that the first
// ends and the second starts at the common vertex; nPairs is the number of
// pre-image pairs. 0, or 1 when a curve cannot be read or copied.
TARVO_DB_API int EdgConcatCrv(JsApplTopTable* tt, const JsEdgConcatEdge* edges, int general, double angTol, int nPairs,
                              JsNurbCurv** out);

// The joined parameter-space curve of two pre-edges of one loop, first
// before second in loop order, meeting at the common vertex vtx (*out, the
// caller's; null when their ends are no single pre-image of vtx on the face
// from feature version 2100, or they do not join). 0, or 1 when a curve or
// the face's surface cannot be read.
TARVO_DB_API int PEdgConcatCrv(JsApplTopTable* tt, int vtx, const JsEdgConcatPImg* first, const JsEdgConcatPImg* second,
                               JsNurbCurv** out);
