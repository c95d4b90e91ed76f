#pragma once
// Small topology tables for the table tests: records are made with the
// record initialiser and appended to their lists directly.
#include <gtest/gtest.h>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "table/TopTabObjInit.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"

namespace tttest {

// A table that is deleted when the test ends.
struct Table {
  JsApplTopTable tt{};
  ~Table() { JkTopTabDel(&tt); }
  JsApplTopTable* operator->() { return &tt; }
  JsApplTopTable* get() { return &tt; }
};

template <class T>
T* At(JsListObj* list, int i) {
  T* p = nullptr;
  EXPECT_EQ(JkTtGetPtr(list, i, &p), 0);
  return p;
}

// Appends a record made by the initialiser (state ADDED) and returns its index.
template <class T>
int Append(JsListObj*& list, int kind, T* out = nullptr) {
  if (!list) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(T)), 4, 4, 0, &list), 0);
  }
  T rec{};
  JkTopTabObjInit(kind, 3, &rec);
  if (out) rec = *out;
  int idx = list->count;
  EXPECT_EQ(JkTtSet(list, idx, &rec), 0);
  return idx;
}

inline int AppendInt(JsListObj*& list, int v) {
  if (!list) {
    EXPECT_EQ(JkListMk(2, 4, 4, 4, 0, &list), 0);
  }
  EXPECT_EQ(JkListSet(list, list->count, &v), 0);
  return list->count - 1;
}

inline int AppendRef(JsListObj*& list, JsXRef2 r) {
  if (!list) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsXRef2)), 2, 1, 0, &list), 0);
  }
  EXPECT_EQ(JkListSet(list, list->count, &r), 0);
  return list->count - 1;
}

// Appends a database index record {cnt, idx -1, db} and returns its index.
inline int AppendDbIdx(JsApplTopTable* tt, int cnt, int db) {
  if (!tt->list_idxs) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsDbIdx)), 4, 4, 0, &tt->list_idxs), 0);
  }
  JsDbIdx rec{cnt, -1, db};
  int idx = tt->list_idxs->count;
  EXPECT_EQ(JkTtSet(tt->list_idxs, idx, &rec), 0);
  return idx;
}

// Appends a geometry record of a type owning ptr, use count cnt.
inline int AppendGeom(JsApplTopTable* tt, int type, void* ptr, int cnt, int dbIdx = -1) {
  if (!tt->list_geom) {
    EXPECT_EQ(JkListMk(2, static_cast<int>(sizeof(JsLocGeomDat)), 4, 4, 0, &tt->list_geom), 0);
  }
  JsLocGeomDat g{};
  g.db_idx = dbIdx;
  g.mod = 3;
  g.cnt = cnt;
  g.geom_ent.kind = type;
  g.geom_ent.blk = ptr;
  g.geom_ent.id = -1;
  g.geom_ent.id2 = -1;
  int idx = tt->list_geom->count;
  EXPECT_EQ(JkTtSet(tt->list_geom, idx, &g), 0);
  return idx;
}

// One face with one outer loop of two pre-edges on two edges sharing two
// vertices, in a shell of a shape: the smallest closed chain.
struct Lens {
  int shape = -1, shell = -1, face = -1, loop = -1;
  int edge[2] = {-1, -1};
  int vtx[2] = {-1, -1};
};

inline Lens MakeLens(JsApplTopTable* tt) {
  Lens l;
  EXPECT_EQ(JkShapeMk(tt, &l.shape), 0);
  EXPECT_EQ(JkShlMk(tt, 3, 4, l.shape, &l.shell), 0);
  JsShell* shl = At<JsShell>(tt->tbl_shell, l.shell);
  l.loop = Append<JsLoop>(tt->tbl_loop, 4);
  JsFace fc{};
  JkTopTabObjInit(3, 3, &fc);
  fc.shell_indx = l.shell;
  fc.lp_indx = l.loop;
  l.face = shl->list_face->count;
  EXPECT_EQ(JkTtSet(shl->list_face, l.face, &fc), 0);
  JsLoop* lp = At<JsLoop>(tt->tbl_loop, l.loop);
  lp->face_indx = {l.shell, l.face};
  for (int i = 0; i < 2; ++i) {
    JsVertex v{};
    JkTopTabObjInit(7, 3, &v);
    v.mod = 3;
    v.shape_indx = l.shape;
    v.pnt = {static_cast<double>(i), 0.0, 0.0};
    l.vtx[i] = Append<JsVertex>(tt->tbl_vrtx, 7, &v);
  }
  for (int i = 0; i < 2; ++i) {
    JsEdge e{};
    JkTopTabObjInit(6, 3, &e);
    e.mod = 3;
    e.vertices[0] = l.vtx[0];
    e.vertices[1] = l.vtx[1];
    l.edge[i] = Append<JsEdge>(tt->tbl_edge, 6, &e);
    for (int k = 0; k < 2; ++k) AppendInt(At<JsVertex>(tt->tbl_vrtx, l.vtx[k])->edges, l.edge[i]);
  }
  for (int i = 0; i < 2; ++i) {
    JsPreEdge pe{};
    JkTopTabObjInit(5, 3, &pe);
    pe.mod = 3;
    pe.edg_indx = l.edge[i];
    pe.loop_index = l.loop;
    pe.next = 1 - i;
    JsLoop* loopRec = At<JsLoop>(tt->tbl_loop, l.loop);
    int idx = Append<JsPreEdge>(loopRec->list_uvcv, 5, &pe);
    AppendRef(At<JsEdge>(tt->tbl_edge, l.edge[i])->list_img, {l.loop, idx});
  }
  return l;
}

// A shape whose two shells link to each other (a damaged, cyclic chain) and
// a further shell in no shape's tree.
struct CyclicShells {
  int shape = -1;
  int shell[2] = {-1, -1};
  int loose = -1;
};

inline CyclicShells MakeCyclicShells(JsApplTopTable* tt) {
  CyclicShells c;
  EXPECT_EQ(JkShapeMk(tt, &c.shape), 0);
  for (int& i : c.shell) EXPECT_EQ(JkShlMk(tt, 3, 1, c.shape, &i), 0);
  At<JsShell>(tt->tbl_shell, c.shell[1])->shl_nxt = c.shell[0];
  EXPECT_EQ(JkShlMk(tt, 3, 1, -1, &c.loose), 0);
  return c;
}

}  // namespace tttest
