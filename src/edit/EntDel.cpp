// The deleters of a topology table's entities, from a database index use
// up to a whole shape, and the shell-tree look-ups that unlinking needs.
#include "edit/EntDel.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EdgMerge.h"
#include "edit/EdgPEdgRef.h"
#include "edit/LoopTreeOrder.h"
#include "edit/ShlFaceUtil.h"
#include "edit/VtxAdj.h"
#include "query/EntDbIdx.h"
#include "query/LocGeomCnt.h"
#include "query/ShellTree.h"
#include "table/ShellChain.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TopTabTxn.h"
#include "table/TtUtil.h"

namespace {

// Marks records DELETED and gives back what they held, so indexes stay valid and no slot is
// removed. Control runs downwards: shape to shells, shell to faces, face to its loop tree, loop to
// pre-edges, and from a pre-edge to its edge through JkEdgeDrefPedg. Database index records and
// geometry records are shared by use counts, so an entity gives each use back once, guarded by its
// DELETED mark or by an index reset to -1. Shells need more work, because shapes and other shells
// link to them: JkShlGetInfo finds the link and ShlTreeUnlink redirects it before the shell is
// marked.
constexpr int kAppDataFaceBlock = 17;  // application data the face owns outright
// JkShlGetInfo starts at depth 0 and each step through shl_in adds one, so shells at depth 2 are
// still read and depth 3 ends the search.
constexpr int kMaxShellTreeDepth = 2;
constexpr int kMaxSiblings = 100000;
constexpr int kVersionDegenDropsEdges = kFtrV2100;  // from here a degenerate loop's unused edges go with it

// Releases one use of a geometry record; at no use left it is DELETED.
int ReleaseGeom(JsApplTopTable* tt, int geomIdx) {
  // A negative index stands for no geometry, so callers pass the field unchecked, even after it
  // has been reset to -1.
  if (geomIdx < 0) return 0;
  int remaining = 0;
  JkLocGeomCntSub(1, geomIdx, tt, &remaining);
  if (remaining == 0 && JkLocGeomMark(JK_TT_DELETED, geomIdx, tt) != 0) return 1;
  return 0;
}

// The record at idx of list through the caller's cache (may be null): a
// cached record is taken as it stands, a fetched one is cached.
template <class T>
int CachedRec(JsListObj* list, int idx, T** cache, T** rec) {
  *rec = cache ? *cache : nullptr;
  // The cached record is not compared with idx. A caller must therefore keep one cache per loop or
  // shell and clear it before moving on to another.
  if (*rec) return 0;
  const int st = JkTtGetPtr(list, idx, rec);
  if (st == 0 && cache) *cache = *rec;
  return st;
}

// Whether shell idx (record rec, at depth) links to target: as its next
// sibling (the same depth) or as its first nested shell (one deeper). The
// outputs are filled when it does.
bool LinksTo(const JsShell* rec, int idx, int depth, int target, int* refShell, int* refDepth, int* startDepth) {
  // If shell 3 at depth 0 has shl_in 8, a search for 8 gives refShell 3, startDepth 0 and refDepth
  // 1; had 8 been its shl_nxt, both depths would be 0. ShlTreeUnlink picks the field to rewrite
  // from this difference alone.
  if (rec->shl_nxt != target && rec->shl_in != target) return false;
  *refShell = idx;
  *refDepth = rec->shl_nxt == target ? depth : depth + 1;
  *startDepth = depth;
  return true;
}

// A shell tree deeper than its two levels, or a sibling chain longer than any
// table holds, is damaged: the walk stops with a status, and the escape flag
// is raised so that the operation running the search winds down.
int DamagedTree() {
  JgEscapeFlag = 1;
  return TopoErrLog(TOPO_ERR_SHELL_TREE, "ShlTreeFindRef");
}

}  // namespace

int JkDbIdxCntSub(int n, int dbIdx, JsApplTopTable* tt) {
  if (n == 0 || dbIdx < 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkDbIdxCntSub");
  JsDbIdx* rec = nullptr;
  if (JkTtGetPtr(tt->list_idxs, dbIdx, &rec) != 0) return 1;
  // Tested before the subtraction so that a refused call leaves the count alone: with cnt 1 and n
  // 2 the result would be -1, and cnt stays 1. A count that reaches 0 is stored as it is; the
  // record is not marked here.
  if (rec->cnt - n < 0) return TopoErrLog(TOPO_ERR_USE_COUNT, "JkDbIdxCntSub");
  rec->cnt -= n;
  return 0;
}

// Edges that still name this vertex are not changed. JkVtxRmEdg calls this only once the vertex's
// edge list is empty.
int JkVtxDel(JsApplTopTable* tt, int vtx) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxDel");
  JsVertex* v = nullptr;
  int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v);
  if (st != 0) return st;
  if (v->mod == JK_TT_DELETED) return 0;
  v->mod = JK_TT_DELETED;
  JkListDel(&v->edges);
  return JkDbIdxCntSub(1, v->db_idx, tt);
}

int JkEdgeDel(JsApplTopTable* tt, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDel");
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  if (e->mod == JK_TT_DELETED) return 0;  // its references are released already
  // Marked before anything is released, so a repeated call stops at the check above, even after a
  // failure part-way, and cannot lower the same counts twice.
  e->mod = JK_TT_DELETED;
  JkListDel(&e->list_img);
  if (JkDbIdxCntSub(1, e->db_idx, tt) != 0) return 1;
  const int v0 = e->vertices[0];
  const int v1 = e->vertices[1];
  if (v0 >= 0) {
    if (JkVtxDrefEdg(tt, v0, edge, 1) != 0) return 1;
    e->vertices[0] = -1;
  }
  if (v1 >= 0) {
    // A closed or degenerate edge has one vertex at both ends, for example {4, 4}, and JkVtxAddEdg
    // lists the edge there only once. It is therefore taken off once, while both ends are still
    // reset to -1.
    if (v1 != v0 && JkVtxDrefEdg(tt, v1, edge, 1) != 0) return 1;
    e->vertices[1] = -1;
  }
  if (ReleaseGeom(tt, e->geom_idx) != 0) return 1;
  e->geom_idx = -1;
  return 0;
}

int JkPEdgDel2(JsApplTopTable* tt, const JsXRef2* pe, JsLoop** loopPtr, int deleteUnusedEdge) {
  if (!tt || !pe) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgDel2");
  JsLoop* lp = nullptr;
  int st = CachedRec(tt->tbl_loop, pe->a, loopPtr, &lp);
  if (st != 0) return st;
  if (!lp->list_uvcv) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "JkPEdgDel2");
    return JK_TT_NO_PEDGE_LIST;
  }
  JsPreEdge* rec = nullptr;
  if ((st = JkTtGetPtr(lp->list_uvcv, pe->b, &rec)) != 0) return st;
  if (rec->mod == JK_TT_DELETED) return 0;
  // From here a second call returns 0 at the check above. The released fields also go to -1, but
  // edg_indx keeps its value on the deleted record.
  rec->mod = JK_TT_DELETED;
  if ((st = JkDbIdxCntSub(1, rec->db_idx, tt)) != 0) return st;
  rec->db_idx = -1;
  if ((st = ReleaseGeom(tt, rec->uvcv)) != 0) return st;
  rec->uvcv = -1;
  // The edge comes last, when the pre-edge is already marked and holds no curve. deleteUnusedEdge
  // is only handed on; the decision about the edge is made in JkEdgeDrefPedg.
  if (rec->edg_indx >= 0) return JkEdgeDrefPedg(tt, pe, rec->edg_indx, deleteUnusedEdge);
  return 0;
}

int JkPEdgDel(JsApplTopTable* tt, const JsXRef2* pe, JsLoop** loopPtr) { return JkPEdgDel2(tt, pe, loopPtr, 1); }

int JkLpDel(JsApplTopTable* tt, int loop, JsLoop** loopPtr, int deleteUnusedEdge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkLpDel");
  JsLoop* lp = nullptr;
  int st = CachedRec(tt->tbl_loop, loop, loopPtr, &lp);
  if (st != 0) return st;
  // There is no early return for a loop that is already DELETED. Going over it again does no harm
  // to the counts, because db_idx is -1 after the first pass and deleted pre-edges are skipped;
  // JkLoopDel2 relies on this when its tree contains DELETED loops.
  lp->mod = JK_TT_DELETED;
  if ((st = JkDbIdxCntSub(1, lp->db_idx, tt)) != 0) return st;
  lp->db_idx = -1;
  // Walks the slots of the list, not the next chain, so pre-edges outside the chain are deleted
  // too.
  for (int i = 0; lp->list_uvcv && i < lp->list_uvcv->count; ++i) {
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(lp->list_uvcv, i, &pe)) != 0) return st;
    if (pe->mod == JK_TT_DELETED) continue;
    JsXRef2 ref{loop, i};
    if ((st = JkPEdgDel2(tt, &ref, &lp, deleteUnusedEdge)) != 0) return st;
  }
  return 0;
}

int JkLoopDel(JsApplTopTable* tt, int loop) { return JkLoopDel2(tt, loop, 1); }

int JkLoopDel2(JsApplTopTable* tt, int loop, int deleteUnusedEdge) {
  const char* op = "JkLoopDel2";
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    // Growing the vector can throw, so the body sits in a try block and the caller gets a status
    // instead of an exception.
    std::vector<int> order;
    if (int st = edit_detail::LoopTreeOrder(tt->tbl_loop, loop, false, op, &order)) return st;
    for (int l : order) {
      if (int st = JkLpDel(tt, l, nullptr, deleteUnusedEdge)) return st;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkFaceDel(JsApplTopTable* tt, const JsXRef2* face, JsShell** shellPtr) {
  const char* op = "JkFaceDel";
  try {
    if (!tt || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsShell* shl = nullptr;
    int st = CachedRec(tt->tbl_shell, face->a, shellPtr, &shl);
    if (st != 0) return st;
    if (!shl->list_face) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, face->b, &fc)) != 0) return st;
    if (fc->mod == JK_TT_DELETED) return 0;  // its references are released already
    // The whole loop tree is read before anything changes.
    std::vector<int> loops;
    if (fc->lp_indx >= 0 && (st = edit_detail::LoopTreeOrder(tt->tbl_loop, fc->lp_indx, false, op, &loops)) != 0) {
      return st;
    }
    // Only this kind is freed here, because the face is its sole owner; data of another kind is
    // left in place.
    if (fc->app.kind == kAppDataFaceBlock) {
      JkMemFree(&fc->app.data);
      fc->app.kind = 0;
    }
    JkFaceSetMod(fc, JK_TT_DELETED);
    if ((st = TtBaseKillAttrAll(fc)) != 0) return st;
    if ((st = JkDbIdxCntSub(1, fc->db_idx, tt)) != 0) return st;
    if ((st = ReleaseGeom(tt, fc->surf)) != 0) return st;
    fc->surf = -1;
    for (int l : loops) {
      // Edges that lose their last pre-edge go with the face, since deleteUnusedEdge is fixed at 1
      // here. A caller that wants to keep them has to delete the loops itself through JkLoopDel2.
      if ((st = JkLpDel(tt, l, nullptr, 1)) != 0) return st;
    }
    // This does not wait for the shell's last face: deleting any one face moves the nested shells
    // out, even while other faces stay live.
    if (shl->shl_in >= 0) {
      // The nested shells move out to the top level of the shell's shape.
      int shape = -1;
      if ((st = JkShlGtShape(tt, face->a, &shape)) != 0) return st;
      if ((st = JkShpAtchShl(tt, shape, shl->shl_in)) != 0) return st;
      // Cleared only after the attachment succeeded; a failed move returns earlier and leaves the
      // link to the nested shells in place.
      shl->shl_in = -1;
      JkTtTouch(shl);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkShlDel(JsApplTopTable* tt, int shell) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlDel");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  for (int i = 0; shl->list_face && i < shl->list_face->count; ++i) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, i, &fc)) != 0) return st;
    if (fc->mod == JK_TT_DELETED) continue;
    JsXRef2 ref{shell, i};
    // The shell record is already in shl, so JkFaceDel takes it from the cache. The first live
    // face deleted also empties shl_in, which leaves JkShlDelChk no nested shells to move for such
    // a shell.
    if ((st = JkFaceDel(tt, &ref, &shl)) != 0) return st;
  }
  int deletedShape = -1;
  // The shape may be deleted along with its last shell, but its index is dropped here. A caller
  // that needs it has to use JkShlDelChk directly.
  return JkShlDelChk(tt, shell, &deletedShape);
}

// Looks at start, then at each following sibling with the tree nested in it, and last at the tree
// nested in start. The caller must set *refShell to -1 beforehand, because a value of 0 or more is
// read as a hit. If target is start itself, no link inside the tree leads to it; JkShlGetInfo
// tests that case before calling.
int ShlTreeFindRef(JsApplTopTable* tt, int start, int depth, int target, int* refShell, int* refDepth,
                   int* startDepth) {
  if (!tt || !refShell || !refDepth || !startDepth) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlTreeFindRef");
  if (depth > kMaxShellTreeDepth) return DamagedTree();
  JsShell* s = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, start, &s);
  if (st != 0) return st;
  if (LinksTo(s, start, depth, target, refShell, refDepth, startDepth)) return 0;
  int n = 0;
  for (int sib = s->shl_nxt; sib >= 0;) {
    // The count ends a cyclic chain: with 5 linking to 7 and 7 back to 5, sib would never become
    // negative.
    if (++n > kMaxSiblings) return DamagedTree();
    JsShell* r = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_shell, sib, &r)) != 0) return st;
    if (LinksTo(r, sib, depth, target, refShell, refDepth, startDepth)) return 0;
    if (r->shl_in >= 0) {
      st = ShlTreeFindRef(tt, r->shl_in, depth + 1, target, refShell, refDepth, startDepth);
      // Stops on a failure or a hit; otherwise the nested tree did not hold the link and the
      // sibling walk goes on.
      if (st != 0 || *refShell >= 0) return st;
    }
    sib = r->shl_nxt;
  }
  if (s->shl_in >= 0) return ShlTreeFindRef(tt, s->shl_in, depth + 1, target, refShell, refDepth, startDepth);
  return 0;
}

int JkShlGetInfo(JsApplTopTable* tt, int shell, int* refShell, int* shape, int* refDepth, int* startDepth) {
  int ref = -1, shp = -1, rd = -1, sd = -1;
  if (refShell) *refShell = -1;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlGetInfo");
  if (JkTtCount(tt->tbl_shape) == 0) return JK_SHL_NOT_IN_TREE;
  int st = 0;
  for (int i = 0; i < tt->tbl_shape->count; ++i) {
    JsShape* s = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_shape, i, &s)) != 0) return st;
    if (s->mod == JK_TT_DELETED || s->shl_indx < 0) continue;
    // The shape itself links to its first shell, so ref stays -1. Later steps recognise this case
    // by the negative refShell, not by the depths.
    if (s->shl_indx == shell) {
      sd = -1;
      rd = 0;
      shp = i;
      break;
    }
    if ((st = ShlTreeFindRef(tt, s->shl_indx, 0, shell, &ref, &rd, &sd)) != 0) return st;
    if (ref >= 0) {
      shp = i;
      break;
    }
  }
  // Results are collected in locals up to this point, so a failed or fruitless search writes
  // nothing but the -1 in refShell.
  if (shp < 0) return JK_SHL_NOT_IN_TREE;
  if (refShell) *refShell = ref;
  if (shape) *shape = shp;
  if (refDepth) *refDepth = rd;
  if (startDepth) *startDepth = sd;
  return 0;
}

int ShlTreeUnlink(JsApplTopTable* tt, const JsShell* shl, int refShell, int shape, int refDepth, int startDepth) {
  if (!tt || !shl) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlTreeUnlink");
  int st = 0;
  if (refShell < 0) {
    JsShape* shp = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) != 0) return st;
    // For an only shell shl_nxt is -1, which leaves the shape without shells; JkShlDelChk tests
    // for exactly that afterwards.
    shp->shl_indx = shl->shl_nxt;
    JkTtTouch(shp);
    return 0;
  }
  JsShell* r = nullptr;
  if ((st = JkTtGetPtr(tt->tbl_shell, refShell, &r)) != 0) return st;
  if (refDepth == startDepth)
    r->shl_nxt = shl->shl_nxt;
  else
    r->shl_in = shl->shl_nxt;
  JkTtTouch(r);
  return 0;
}

int JkShlDelChk(JsApplTopTable* tt, int shell, int* deletedShape) {
  if (deletedShape) *deletedShape = -1;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlDelChk");
  JsShell* shl = nullptr;
  int st = JkTtGetPtr(tt->tbl_shell, shell, &shl);
  if (st != 0) return st;
  if (shl->mod == JK_TT_DELETED) return 0;
  for (int i = 0; shl->list_face && i < shl->list_face->count; ++i) {
    JsFace* fc = nullptr;
    if ((st = JkTtGetPtr(shl->list_face, i, &fc)) != 0) return st;
    // One live face keeps the shell, and the answer is still 0. Callers can therefore try this
    // after deleting a face without checking the others first.
    if (fc->mod != JK_TT_DELETED) return 0;
  }
  int ref = -1, shape = -1, refDepth = -1, startDepth = -1;
  st = JkShlGetInfo(tt, shell, &ref, &shape, &refDepth, &startDepth);
  if (st != 0 && st != JK_SHL_NOT_IN_TREE) return st;
  if (st == 0) {
    // Nested shells take the shell's place at the end of its sibling chain.
    if (shl->shl_in >= 0) {
      JsShell* last = nullptr;
      if ((st = ShlChainLast(tt->tbl_shell, shell, "JkShlDelChk", &last)) != 0) return st;
      // Appending first lets the unlinking below carry the nested shells along. With shape to 5 to
      // 7 and 9 nested in 5, 7 is linked to 9 and the shape then to 7. If 5 is alone, it is its
      // own last sibling: 5 gets shl_nxt 9, and the shape then takes 9 from it. In the reverse
      // order the second case would lose 9.
      last->shl_nxt = shl->shl_in;
      JkTtTouch(last);
    }
    if ((st = ShlTreeUnlink(tt, shl, ref, shape, refDepth, startDepth)) != 0) return st;
    if (ref < 0) {
      JsShape* shp = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_shape, shape, &shp)) != 0) return st;
      // Only a shell linked straight from the shape can have been its last one, hence the test on
      // ref above.
      if (shp->shl_indx < 0) {
        shp->mod = JK_TT_DELETED;
        if ((st = JkDbIdxCntSub(1, shp->db_idx, tt)) != 0) return st;
        if (deletedShape) *deletedShape = shape;
      }
    }
  }
  shl->mod = JK_TT_DELETED;
  return JkDbIdxCntSub(1, shl->db_idx, tt);
}

int JkShpGetShls(JsApplTopTable* tt, int shape, JsListObj** shells) {
  if (!tt || !shells) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpGetShls");
  // A list made here belongs to the caller, who frees it with JkListDel. It may exist even when a
  // later step fails.
  if (!*shells && ttutil::IntListMk(10, 10, shells) != 0) return 1;
  JsShape* s = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shape, &s) != 0) return 1;
  if (s->mod == JK_TT_DELETED || s->shl_indx < 0) return 0;
  return ShlGetShls(tt->tbl_shell, s->shl_indx, *shells) != 0 ? 1 : 0;
}

int JkShpGetShl(JsApplTopTable* tt, int shape, int* shell, int* dbIdx) {
  if (shell) *shell = -1;
  if (dbIdx) *dbIdx = -1;
  if (!tt || !shell) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpGetShl");
  JsShape* s = nullptr;
  if (JkTtGetPtr(tt->tbl_shape, shape, &s) != 0) return 1;
  if (s->mod == JK_TT_DELETED || s->shl_indx < 0) return 0;
  if (dbIdx) {
    int idx = -1;
    // Read before *shell is set, so a failure here leaves both outputs at -1.
    if (JkShlGetDbIdx(tt, s->shl_indx, &idx) != 0) return 1;
    *dbIdx = idx;
  }
  *shell = s->shl_indx;
  return 0;
}

namespace {

int DegenFail(const char* why) { return TopoErrLog(TOPO_ERR_BAD_ARG, why); }

}  // namespace

int JkLoopDelDegen(JsApplTopTable* tt, int loop) {
  const char* op = "JkLoopDelDegen";
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    JsLoop* lp = nullptr;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
    const int n = JkTtCount(lp->list_uvcv);
    JsPreEdge* pe[2] = {nullptr, nullptr};
    if (n < 2 || JkTtGetPtr(lp->list_uvcv, 0, &pe[0]) != 0) {
      return DegenFail("JkLoopDelDegen: Degenerate loop should have only two pre-edges");
    }
    const int p1 = pe[0]->next;
    // The chain must go from 0 to p1 and straight back to 0, as in 0, 1, 0. Only the chain is
    // limited to two; the list may have further slots.
    if (p1 == 0 || p1 < 0 || p1 >= n || JkTtGetPtr(lp->list_uvcv, p1, &pe[1]) != 0 || pe[1]->next != 0) {
      return DegenFail("JkLoopDelDegen: Degenerate loop should have only two pre-edges");
    }
    const int edge[2] = {pe[0]->edg_indx, pe[1]->edg_indx};
    JsEdge* e[2] = {nullptr, nullptr};
    for (int k = 0; k < 2; ++k) {
      if (edge[k] < 0 || JkTtGetPtr(tt->tbl_edge, edge[k], &e[k]) != 0) {
        return DegenFail("JkLoopDelDegen: Edges bordering degenerate loop should share vertices");
      }
    }
    // Two edges {3, 7} and {3, 7} or {3, 7} and {7, 3} bound the same gap; direction does not
    // matter.
    const bool same = e[0]->vertices[0] == e[1]->vertices[0] && e[0]->vertices[1] == e[1]->vertices[1];
    const bool swapped = e[0]->vertices[0] == e[1]->vertices[1] && e[0]->vertices[1] == e[1]->vertices[0];
    if (!same && !swapped) return DegenFail("JkLoopDelDegen: Edges bordering degenerate loop should share vertices");
    const JsXRef2 face = lp->face_indx;
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, face.a, face.b, nullptr, &fc) != 0 || fc->lp_indx != loop) {
      return DegenFail("JkLoopDelDegen: Degenerate loop should be first loop of parent face");
    }
    if (lp->lp_in != -1 || lp->lp_nxt != -1) {
      return DegenFail("JkLoopDelDegen: Degenerate loop should be only loop on parent face");
    }
    if (JkFaceGetMod(fc) == JK_TT_DELETED) return DegenFail("JkLoopDelDegen: the parent face is deleted");
    const int flag = FtrFrom(kVersionDegenDropsEdges) ? 1 : 0;
    int st = 0;
    // The conditions have all been checked by now, and changes begin here. The edge indexes were
    // copied beforehand and serve the merge below.
    for (int p : {0, p1}) {
      const JsXRef2 ref{loop, p};
      if ((st = JkPEdgDel2(tt, &ref, nullptr, flag)) != 0) return 1;
    }
    if ((st = JkTtGetPtr(tt->tbl_loop, loop, &lp)) != 0) return 1;
    lp->mod = JK_TT_DELETED;
    JsEdge* a = nullptr;
    JsEdge* b = nullptr;
    // Merging needs two different edges that outlived their pre-edges. An edge still used by
    // another face normally does; one without other uses may have been deleted just above when
    // flag is 1.
    if (edge[0] != edge[1] && JkTtGetPtr(tt->tbl_edge, edge[0], &a) == 0 &&
        JkTtGetPtr(tt->tbl_edge, edge[1], &b) == 0 && a->mod != JK_TT_DELETED && b->mod != JK_TT_DELETED) {
      if (JkEdgMerge(0.0, tt, edge[0], edge[1]) != 0) return 1;
    }
    return JkFaceDelLoc(tt, &face) != 0 ? 1 : 0;
  } catch (...) {
    return TopoErrCaught(op);
  }
}

int JkShapeDel(JsApplTopTable* tt, int shape) {
  if (shape < 0) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShapeDel");
  JkTopTabTxn txn(tt);
  if (txn.Begin() != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, "JkShapeDel");
  JsListObj* shells = nullptr;
  // The shells are listed before any is deleted, because each deletion relinks the chain that
  // would otherwise be walked.
  int st = JkShpGetShls(tt, shape, &shells);
  if (st == 0 && shells) {
    for (int i = 0; i < shells->count; ++i) {
      int shl = -1;
      st = JkListGet(shells, i, &shl);
      if (st != 0) break;
      st = JkShlDel(tt, shl);
      if (st != 0) break;
    }
  }
  if (st == 0) {
    JsShape* rec = nullptr;
    st = JkTtGetPtr(tt->tbl_shape, shape, &rec);
    // JkShlDelChk marks the shape itself when its last shell goes. This branch serves a shape that
    // had no shells, and the DELETED test keeps the database index from being released twice.
    if (st == 0 && rec->mod != JK_TT_DELETED && rec->shl_indx < 0) {
      rec->mod = JK_TT_DELETED;
      if (rec->db_idx >= 0) st = JkDbIdxCntSub(1, rec->db_idx, tt);
    }
  }
  JkListDel(&shells);
  if (st != 0) txn.Rollback();
  return st;
}
