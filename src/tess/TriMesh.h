#pragma once
// The triangle mesh of one cell in its parameter plane: linked triangle and
// subsegment records in preallocated arrays, the oriented triangle that
// names one edge of a triangle, and the mesh record with its dummies and its
// bounding vertices. The Delaunay builds, the forcing of the boundary
// segments and the cell triangulation work on it.
#include <cstdint>

#include "DbApi.h"
#include "core/JkList.h"
#include "tess/CellPoly.h"

// Marks the mesh leaves on cell points.
enum : int32_t {
  kCellPntDropped = static_cast<int32_t>(0xC0000000),  // a duplicate, or no triangle of it survives
  kCellPntRetraced = -11119999,                        // an end of a segment that retraces an earlier one
};

struct JsSubseg;

// One triangle. A record whose three vertex pointers are null is dead; one
// whose apex alone is null is a ghost (only while dividing and conquering).
struct JsTriRec {
  JsTriRec* nbr[3];   // neighbour across edge k (the dummy triangle outside the mesh)
  JsSubseg* seg[3];   // subsegment on edge k (the dummy subsegment when none)
  JsCellPnt* vtx[3];  // vertices; edge k runs from vtx[(k+1)%3] to vtx[(k+2)%3], vtx[k] its apex
  uint8_t nbrOri[3];  // for edge k, the edge number of the neighbour that faces back
  uint8_t segOri[3];  // for edge k, the subsegment's side (0 or 1); segOri[0] + 2: infected
  int32_t word;       // cleared when the record is taken
};

// One subsegment: a boundary segment forced into the mesh.
struct JsSubseg {
  JsSubseg* link[2];  // neighbouring subsegments (the dummy subsegment when none)
  JsTriRec* tri[2];   // the triangles on its two sides
  JsCellPnt* vtx[2];  // its ends; both null: dead
  uint8_t ori[4];     // the sides of link[0..1], then the edge numbers of tri[0..1]
  int32_t mark;       // the boundary marker
};

// A triangle and one of its edges (0..2): origin vtx[(o+1)%3], destination
// vtx[(o+2)%3], apex vtx[o]. Triangles run counterclockwise in (u, v).
struct JsOTri {
  JsTriRec* tri;
  int orient;
};

// The mesh of one cell. It points into itself: never copy or move it.
struct JsTriMesh {
  JsListObj* vertices;  // header over the caller's cell points (not owned)
  JsListObj* subsegs;   // JsSubseg records
  JsListObj* tris;      // JsTriRec records
  JsSubseg dummySeg;    // stands for "no subsegment"
  JsTriRec dummyTri;    // everything outside the mesh; nbr[0]/nbrOri[0]: the starting triangle
  JsCellPnt bound[3];   // bounding vertices of the incremental build
  int32_t seed;         // random generator state of the divide-and-conquer build
};

// Oriented-triangle steps.
inline JsCellPnt* TriOrg(const JsOTri& t) { return t.tri->vtx[(t.orient + 1) % 3]; }
inline JsCellPnt* TriDest(const JsOTri& t) { return t.tri->vtx[(t.orient + 2) % 3]; }
inline JsCellPnt* TriApex(const JsOTri& t) { return t.tri->vtx[t.orient]; }
inline void TriSetOrg(const JsOTri& t, JsCellPnt* p) { t.tri->vtx[(t.orient + 1) % 3] = p; }
inline void TriSetDest(const JsOTri& t, JsCellPnt* p) { t.tri->vtx[(t.orient + 2) % 3] = p; }
inline void TriSetApex(const JsOTri& t, JsCellPnt* p) { t.tri->vtx[t.orient] = p; }
inline JsOTri TriLnext(const JsOTri& t) { return {t.tri, (t.orient + 1) % 3}; }
inline JsOTri TriLprev(const JsOTri& t) { return {t.tri, (t.orient + 2) % 3}; }
inline JsOTri TriSym(const JsOTri& t) { return {t.tri->nbr[t.orient], t.tri->nbrOri[t.orient]}; }
// Around the origin: counterclockwise (onext) and clockwise (oprev).
inline JsOTri TriOnext(const JsOTri& t) { return TriSym(TriLprev(t)); }
inline JsOTri TriOprev(const JsOTri& t) { return TriLnext(TriSym(t)); }
inline bool TriSame(const JsOTri& a, const JsOTri& b) { return a.tri == b.tri && a.orient == b.orient; }
inline bool TriDead(const JsTriRec* t) { return !t->vtx[0] && !t->vtx[1] && !t->vtx[2]; }
inline bool TriInfected(const JsTriRec* t) { return (t->segOri[0] & 2) != 0; }
// Links a and b across their edges (the dummy triangle's links stay as they are).
TARVO_DB_API void TriBond(JsTriMesh* m, const JsOTri& a, const JsOTri& b);
// Links a's edge to the outside.
TARVO_DB_API void TriDissolve(JsTriMesh* m, const JsOTri& a);
// The subsegment on a's edge (the dummy subsegment when none) and its side.
inline JsSubseg* TriSeg(const JsOTri& t) { return t.tri->seg[t.orient]; }
inline int TriSegSide(const JsOTri& t) { return t.tri->segOri[t.orient] & 1; }
// Bonds subsegment s (side side) to a's edge, both ways (no write to the dummies).
TARVO_DB_API void TriSegBond(JsTriMesh* m, const JsOTri& a, JsSubseg* s, int side);
TARVO_DB_API void TriSegDissolve(JsTriMesh* m, const JsOTri& a);

// The starting triangle recorded in the dummy triangle, and its setting.
inline JsOTri TriMeshStart(const JsTriMesh* m) { return {m->dummyTri.nbr[0], m->dummyTri.nbrOri[0]}; }
inline void TriMeshSetStart(JsTriMesh* m, const JsOTri& t) {
  m->dummyTri.nbr[0] = t.tri;
  m->dummyTri.nbrOri[0] = static_cast<uint8_t>(t.orient);
}
// The cell point i of the mesh's vertex list.
inline JsCellPnt* TriMeshVertex(const JsTriMesh* m, int i) { return static_cast<JsCellPnt*>(m->vertices->data) + i; }
inline int TriMeshVertexCount(const JsTriMesh* m) { return m->vertices ? m->vertices->count : 0; }
inline JsTriRec* TriMeshTris(const JsTriMesh* m) { return static_cast<JsTriRec*>(m->tris->data); }

// Zeroes *m and makes its triangle and subsegment arrays with room for
// triCap and segCap records (the third count is accepted and unused); the
// dummies are set up. 0, or the array status (nothing left made).
TARVO_DB_API int TriMeshMk(int triCap, int segCap, int unused, JsTriMesh* m);
// Deletes the two arrays and the vertex list header; *m is left zeroed.
TARVO_DB_API void TriMeshFree(JsTriMesh* m);
// Points the dummy triangle and subsegment at themselves (and the start at
// the dummy triangle).
TARVO_DB_API void TriMeshDummiesSet(JsTriMesh* m);
// Makes the vertex list a header over the n points (replacing one held).
TARVO_DB_API int TriMeshVerticesSet(JsTriMesh* m, int n, JsCellPnt* pnts);
// A live real triangle of the mesh to start a search from (the recorded one
// when live), recorded as the start; {null, 0} when there is none.
TARVO_DB_API JsOTri TriMeshLiveStart(JsTriMesh* m);
