#pragma once
// The vertex merge of sewing: the listed vertices gather the vertices of
// their shape lying within a tolerance over a hierarchical bounding volume,
// each cluster is split into vertices that must stay apart and vertices
// merged into the nearest of those, so that the open edges to be sewn share
// their end vertices.
#include "DbApi.h"
#include "core/JkList.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// Merges the vertices of vtxList (int32, in list order; a vertex an earlier
// cluster merged away is skipped) with the vertices of vol (a bounding
// volume whose leaves are vertex points keyed by vertex index in user[0];
// null: one is built from the list and deleted here) lying within tol of
// them. A cluster never mixes shapes, never joins two vertices of different
// loops of one face (from feature version 1910) nor, unless skipEdgeTest is
// set (or below 1910), the two ends of an edge whose middle lies within tol
// of their midpoint; a single survivor moves to the centroid of the
// cluster's points as they were and is marked MODIFIED. 0 for a null or
// empty list; else the first failing status (a vertex record that cannot be
// read: 1); merges made before a failure stay. A volume passed in stays the
// caller's.
TARVO_DB_API int JkVtxMergeList(double tol, JsListObj* vtxList, JsApplTopTable* tt, JsHierBndVol* vol,
                                int skipEdgeTest);
// *out a new volume of the live vertices of vtxList, each a degenerate box
// at its point keyed by its index (user[0]); the caller deletes it
// (JkHierBndVolDel). On failure *out is null and the status returned.
TARVO_DB_API int VtxLstToBndVol(JsApplTopTable* tt, JsListObj* vtxList, JsHierBndVol** out);
// One cluster about vertex v (its record rec) over vol: merges as above.
TARVO_DB_API int VtxMergeCluster(JsApplTopTable* tt, int v, JsVertex* rec, JsHierBndVol* vol, int skipEdgeTest,
                                 double tol);
// *ok 0 when a and b lie on one face through different loops (a loop of a
// pre-image of a live edge at a, another of a live edge at b, of the same
// face), else 1. 1 when a record cannot be read.
TARVO_DB_API int VtxsShareFace(JsApplTopTable* tt, int a, int b, double tol, int* ok);
// *ok 0 when a live edge joins a and b whose middle point lies within tol
// of the midpoint of a and b (merging them would collapse it), else 1. 1
// when a record cannot be read or an edge cannot be evaluated.
TARVO_DB_API int VtxsBoundTinyEdg(JsApplTopTable* tt, int a, int b, double tol, int* ok);
// The vertex record at v through the typed list; throws JK::JkException
// ("tools/inc/YeListWrapper", 196 for a table without a vertex list, 198
// for an index outside it).
TARVO_DB_API JsVertex* VtxRecAt(YeTopTable& tt, int v);
