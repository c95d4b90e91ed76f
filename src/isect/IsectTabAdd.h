#pragma once
// Adding cut edges to an intersection table and deleting them: the record of
// a coincident stretch of a face's edge on another face, and the deletion of
// cut edges and cut pre-images with their references kept consistent.
#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "isect/IsectTab.h"
#include "table/TopTable.h"

// The record of a stretch (csi, from CSiMarchCoin) where the curve of edge,
// used on face 1 - which by pre-edge pe (a {loop, pre-edge}), lies on the
// surface of face `which`: kind 1, the side entities e0 and e1, distance 0;
// the 3D stretch moved out of csi (sub 1); side `which` moved out of csi's
// side 1 (sub 0); side 1 - which the pre-edge's uv curve over the stretch
// (sub 1), running with the edge. csi's moved slots are left empty; tol
// plays no part. Throws JK::JkException "src/isect_tab/YeShapeIsectWrapper"
// 318 and 320 (a parameter conversion), 322 (the curve's arrays), 326 (the
// reversal); the record made so far is purged.
TARVO_DB_API JsGenIsect ConvertCoinCSi(JsApplTopTable* tt, JsGenIsect* csi, const JsGeomEnt& e0, const JsGeomEnt& e1,
                                       int which, int edge, const JsXRef2& pe, double tol);

// Deletes pre-image p: the last one fills its place, and the moved record's
// references (its cut edge's list_preimg entry, the preimg_indx of its
// intersection records and of its end records) are rewritten to p. The
// deleted pre-image's own intersection records get preimg_indx -1. An index
// outside the list throws and changes nothing. Throws JK::JkException
// "src/isect_tab/CutPreEdgeDelete" 36 and 39 (the cut edge's list), 49 (an
// intersection record), 20 (the index).
TARVO_DB_API void CutPreEdgeDelete(YeShapeIsectWrapper& wrapper, int p);
// Deletes cut edge k with its pre-images; the cut edges after it move down
// one place in order, their pre-images' cut_edge_indx rewritten. Throws
// JK::JkException "src/isect_tab/CutEdgeDelete" 30 (an entry of its pre-image
// list), 73 (a moved cut edge's pre-image), and 20 for an index outside the
// list (nothing changed).
TARVO_DB_API void CutEdgeDelete(YeShapeIsectWrapper& wrapper, int k);
