#pragma once
// Adding faces described by a surface and a tree of loops of curves to a
// table: the loops are linked into the face's loop tree, oriented by their
// depth in it, and their pre-edges share vertices by position or, for
// tolerant imports, by the importer's vertex identifiers.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"
#include "table/TopTable.h"

// The identifier map of one face description for the tolerant path: the
// importer's vertex identifiers with their vertices, and the loop
// descriptions already added (whose vertex fields a later merge rewrites).
// Made on first use, released with YeVtxIdMapDel (YeAddFc2Tt does that).
struct YeVtxIdMap;

// One pre-edge of a loop description, in loop order.
struct YePEdgDesc {
  JsNurbCurv* crv3d;   // the edge's 3D curve (the caller's; the edge gets a copy)
  JsNurbCurv* uvcv;    // the pre-edge's uv curve (the caller's; copied)
  int32_t edge_dir;    // +1 when the 3D curve runs along the loop, -1 against it
  int32_t edge;        // out: the edge made or reused, -1 until then
  int32_t pedge;       // out: the pre-edge's position in its loop, -1 until then
  int32_t vtx[2];      // start and end vertex (-1: made by the edge maker); out after the add
  int32_t vtx_id[2];   // the importer's identifiers of the start and end vertex, -1 for none
  JsPoint pnt[2];      // start and end point in loop order
  YeVtxIdMap* id_map;  // first pre-edge of a face only: the face's identifier map (null until made)
};

// One loop of a face description.
struct YeLoopDesc {
  int32_t loop;        // out: the loop made, -1 until then
  int32_t reserved;    // kept for the caller (0)
  int32_t parent;      // the loop it lies in (a table loop index), -1 for none
  int32_t prev;        // the sibling loop before it (a table loop index), -1 for none
  int32_t npe;         // the number of pre-edge descriptions
  YePEdgDesc* pe;      // npe pre-edge descriptions in loop order (the caller's)
  int32_t next_desc;   // index of the next sibling's description, -1 for none
  int32_t inner_desc;  // index of the first inner loop's description, -1 for none
};

// One face: its surface and its loop descriptions.
struct YeFaceDesc {
  JsNurbSurf* srf;       // the face's surface (the caller's; the table gets a copy)
  const int32_t* label;  // topological label block to copy to the face (word 0 its length), or null
  int32_t shell;         // the shell that gets the face
  int32_t shape;         // the shape of the new vertices, -1: the shell's
  int32_t face;          // out: the face's position in the shell, -1 on failure
  int32_t nloop;         // the number of loop descriptions
  YeLoopDesc* loops;     // nloop loop descriptions, entry 0 the first outer loop (the caller's)
};

// Adds the face: a face on srf in the shell (JkSrfToFace), then the loop
// tree depth first from description 0 (inner loops before the next sibling),
// each loop by YeAddLp2Tt, or by YeAddLp2Tt2 while JgTolerantImport is set,
// then each loop reversed (JkLoopRvrsDir) when its orientation test says
// hole for a loop at even depth or outer for one at odd depth (a test that
// fails leaves the loop as it is); then the face's box and the shell's box,
// and the label. 0 and fd->face on success. 1 (logged) for a null argument,
// a description tree whose indices leave the array or meet a loop twice, a
// loop of no pre-edges or a pre-edge without curves: nothing is made then.
// 1 when the shell cannot be read or is DELETED (nothing made); 1 with
// fd->face -1 when a later step fails: the face and the loops added before
// stay (a failing loop is deleted by its maker).
TARVO_DB_API int YeAddFc2Tt(double tol, JsApplTopTable* tt, YeFaceDesc* fd);
// Adds one loop to the face: a loop (JkLoopMk) whose pre-edges each get an
// edge of their 3D curve between the description's vertices (JkEdgMkUnique;
// EDG_DEGEN for a degenerate curve) and a pre-edge of their uv curve,
// next in description order, edge_dir from the description, loop_dir 1;
// the loop becomes the face's first loop (no parent, no previous sibling),
// its previous sibling's lp_nxt or its parent's lp_in; then the vertices of
// its pre-edges are merged by position within tol (JkVtxMergeList) and its
// uv box made (JkLoopSetUVBox). ld->loop and the descriptions' edge, pedge
// and vertices are written. 1 (logged) for a null argument or an empty
// description; the status of a failing step, the loop made deleted again
// with its pre-edges and the edges only they used (JkLoopDel).
TARVO_DB_API int YeAddLp2Tt(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, YeLoopDesc* ld);
// The same with the vertices shared by identifier: at each corner the
// identifiers of the end of one pre-edge and the start of the next name the
// vertex (made at the corner's midpoint when none is mapped yet; two
// identifiers mapped to different vertices merge them, JkVtxMerge, and every
// map entry and every description already added names the kept one); a
// degenerate curve between two vertices merges its end into its start. No
// merge by position. The map lives in the first pre-edge description of the
// face (ld->pe[0].id_map when called alone). Answers and failures as
// YeAddLp2Tt; merges made before a failure stay.
TARVO_DB_API int YeAddLp2Tt2(double tol, JsApplTopTable* tt, int shape, const JsXRef2* face, YeLoopDesc* ld);
// Releases an identifier map and clears the pointer (null allowed).
TARVO_DB_API void YeVtxIdMapDel(YeVtxIdMap** map);
