#pragma once
// Dividing a shape at its embedded faces: faces with solid on both sides are
// doubled into two opposite faces, and the edges and vertices where more
// than two faces now meet are split so that each edge carries one proper
// pair of pre-images and each vertex one fan of faces.
#include <vector>

#include "DbApi.h"
#include "table/TopTable.h"

// Marks of the face record's solid_side read and written by the division.
enum : int {
  JK_SOLID_SIDE_PLAIN = 1,     // an ordinary face
  JK_SOLID_SIDE_EMBEDDED = 5,  // an embedded face, to be doubled
  JK_SOLID_SIDE_COPY = 6,      // the reversed copy made of an embedded face
};

// The topological half of the division, over the listed shells of the shape
// (int32 shell indices; DELETED shells are passed over):
// 1. each live face marked JK_SOLID_SIDE_EMBEDDED is copied in its shell
//    (FaceCpy, sharing its edges), the split recorded in the face reference
//    map, the copy given the opposite face_dir and JK_SOLID_SIDE_COPY, the
//    face touched; *list (int32) is replaced by a new list holding, for each
//    copy of a face whose index *list did not hold, the copy's first loop at
//    the position of that loop's index (other positions -1);
// 2. every live edge of the shells is split: a degenerate one of several
//    pre-images into one edge a pre-image, one of three or more pre-images
//    (and one of two whose faces are both marked 5 or 6) into radially
//    matched pairs, each new edge on a copy of the curve;
// 3. every vertex of the shells' faces that existed before is split into one
//    vertex a group of edges (JkVtxGetGroup), the new records owning nothing
//    of the old one's attributes or application data.
// The edges split off an edge listed in *edges are appended to it. 0, or 1
// (logged) at the first failure: nothing is rolled back, and the working
// lists are released on every path.
TARVO_DB_API int ShpDivAtEmbedSplitFcs(JsApplTopTable* tt, int shape, JsListObj* shells, JsListObj** list,
                                       std::vector<int>* edges);
// The division of shape: its shells (JkShpGetShls: the shape's shell tree,
// nested shells included) through ShpDivAtEmbedSplitFcs, then every live
// face of those shells marked 5 or 6 is marked 1 again and touched with its
// geometry (JkFaceMarkMod(face, 1)); DELETED faces and other marks are left.
// 1 (logged) when the shells cannot be listed, the division fails or a face
// cannot be read: what the division did before stays, and the marks stay
// when it failed.
TARVO_DB_API int JkShpDivAtEmbed(JsApplTopTable* tt, int shape, JsListObj** list, std::vector<int>* edges);
// Splits vertex vtx until its edges form one group: each other group (from
// feature version 1800 only its edges that still end at vtx) moves to a new
// vertex record copied from vtx (ADDED, no database index, attributes or
// application data of its own, its own edge list). A group of no such edge
// ends the splitting (it would make a vertex without edges); at most as many
// vertices are made as vtx had edges. 0, or 1 when a step fails: a failure
// while one group moves leaves that group on vtx.
TARVO_DB_API int VtxSplitByGroups(JsApplTopTable* tt, int vtx);
