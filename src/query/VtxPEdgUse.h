#pragma once
// Where a vertex and a pre-edge are used: the parameter point of a vertex on
// one face, and the other use of a pre-edge's edge.
#include "DbApi.h"
#include "table/TopTable.h"

// Answer of JkVtxGetUv when no pre-edge of the face uses the vertex.
constexpr int JK_VTX_NOT_ON_FACE = 3;
// Answer of JkPEdgGetAdjRad when the edge has no other use.
constexpr int JK_PEDG_NO_ADJ = 4;

// The (u, v, third coordinate) point of vertex on face {shell, face}: the end
// of the first pre-edge of the face (the vertex's edges in order, each
// edge's pre-images in list_img order) that the vertex bounds. *seam := 1
// when that pre-edge lies on a seam edge, where the vertex has two uv points.
// JK_VTX_NOT_ON_FACE for a vertex without edges or without a use on the
// face; 1 on any other failure.
TARVO_DB_API int JkVtxGetUv(JsApplTopTable* tt, int vertex, int face, int shell, double uv[3], int* seam);
// The first pre-image of pre-edge's edge (list_img order) other than
// pre-edge {loop, pre-edge} into *other: 0, or JK_PEDG_NO_ADJ when there is
// none; a failed fetch answers its status. unused is not read.
TARVO_DB_API int JkPEdgGetAdjRad(JsApplTopTable* tt, const JsXRef2* preEdge, int unused, JsXRef2* other);
