// Depth-first table walks: shapes, shell trees, faces, loop trees,
// pre-edges, edges and vertices, each record handed to one callback.
#include "table/TtTraverse.h"

#include "common/DbMsg.h"
#include "table/NestWalk.h"
#include "table/check/PuErr.h"

namespace {

// One walk's allowance of shell and loop visits: a sound tree visits each
// record once, so a walk that needs more is going round a cycle.
struct Budget {
  // Each visit takes one off before the record is fetched, and the walk stops when the count would
  // fall below zero. With three shells in the table, three visits pass and a fourth gives kBroken.
  int shells;
  int loops;
  // Shell and loop nesting share this one depth. A face of a shell nested once inside the first is
  // reached at depth 2, and its outer loops are walked at depth 3.
  int depth = 0;
};

// A callback may answer 1 as well, so the status alone does not tell a damaged tree from a stopped
// walk.
constexpr int kBroken = 1;

// The counts are taken once at the start; shells or loops a callback adds during the walk do not
// raise the allowance.
Budget MakeBudget(JsApplTopTable* tt) { return {JkTtCount(tt->tbl_shell), JkTtCount(tt->tbl_loop)}; }

int EdgeWalk(JkTTTravFn cb, int32_t user, int edge, JsApplTopTable* tt) {
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  // The callback comes before the vertex indices are read, so the walk follows any change it makes
  // to them.
  if ((st = cb(6, edge, e, user, tt)) != 0) return st;
  for (int k = 0; k < 2; ++k) {
    // A negative end names no vertex and is skipped. An edge whose two ends name the same vertex
    // calls back twice for it.
    if (e->vertices[k] < 0) continue;
    if ((st = TTVtxTraverse(cb, user, e->vertices[k], tt)) != 0) return st;
  }
  return 0;
}

int PreEdgeWalk(JkTTTravFn cb, int32_t user, JsListObj* list, int pos, JsApplTopTable* tt) {
  JsPreEdge* pe = nullptr;
  int st = JkTtGetPtr(list, pos, &pe);
  if (st != 0) return st;
  if ((st = cb(5, pos, pe, user, tt)) != 0) return st;
  // A pre-edge without an edge is not an error; the walk goes on with the next one.
  return pe->edg_indx >= 0 ? EdgeWalk(cb, user, pe->edg_indx, tt) : 0;
}

// The loop, its pre-edges, its nested tree, then its next sibling and so on
// (the same order as recursing into the sibling after the nested tree).
int LoopWalk(JkTTTravFn cb, int32_t user, int loop, JsApplTopTable* tt, Budget* b) {
  // Only nesting recurses, while siblings are taken in the loop below, so a long sibling chain
  // uses no extra stack or depth. This early return leaves depth raised, which no longer matters
  // because the non-zero status ends all the enclosing walks.
  if (++b->depth > ttwalk::kMaxNestDepth) return kBroken;
  int st = 0;
  for (int cur = loop; cur >= 0 && st == 0;) {
    // Loop links are never cut, so this count is what ends a sibling cycle. In a table of three
    // loops, a loop without nested loops that is its own next sibling is called back three times
    // before the walk gives 1.
    if (--b->loops < 0) {
      st = kBroken;
      break;
    }
    JsLoop* lp = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_loop, cur, &lp)) != 0) break;
    if ((st = cb(4, cur, lp, user, tt)) != 0) break;
    // The count is read again on each pass, so pre-edges the callback appends to this loop are
    // visited too.
    for (int p = 0; p < JkTtCount(lp->list_uvcv) && st == 0; ++p) st = PreEdgeWalk(cb, user, lp->list_uvcv, p, tt);
    if (st == 0 && lp->lp_in >= 0) st = LoopWalk(cb, user, lp->lp_in, tt, b);
    cur = lp->lp_nxt;
  }
  --b->depth;
  return st;
}

int FaceWalk(JkTTTravFn cb, int32_t user, JsListObj* list, int pos, JsApplTopTable* tt, Budget* b) {
  JsFace* fc = nullptr;
  int st = JkTtGetPtr(list, pos, &fc);
  if (st != 0) return st;
  if ((st = cb(3, pos, fc, user, tt)) != 0) return st;
  return fc->lp_indx >= 0 ? LoopWalk(cb, user, fc->lp_indx, tt, b) : 0;
}

// The shell's faces and nested tree (the shell itself already called back).
int ShellBody(JkTTTravFn cb, int32_t user, JsShell* shl, JsApplTopTable* tt, Budget* b);

// A shell named as its own next sibling is reported and the link cut.
void CutSelfLink(JsApplTopTable* tt, int s, JsShell* shl) {
  // Only a direct self link is repaired; a longer ring, such as 2 to 5 and back to 2, runs until
  // the shell allowance is used up.
  if (shl->shl_nxt != s) return;
  PuErrSet(1, 509, tt, s, s);
  shl->shl_nxt = -1;
}

int ShellCall(JkTTTravFn cb, int32_t user, int s, JsShell** out, JsApplTopTable* tt, Budget* b) {
  if (--b->shells < 0) return kBroken;
  int st = JkTtGetPtr(tt->tbl_shell, s, out);
  if (st != 0) return st;
  return cb(1, s, *out, user, tt);
}

int ShellWalk(JkTTTravFn cb, int32_t user, int shell, JsApplTopTable* tt, Budget* b) {
  if (++b->depth > ttwalk::kMaxNestDepth) return kBroken;
  int st = 0;
  for (int cur = shell; cur >= 0;) {
    JsShell* shl = nullptr;
    if ((st = ShellCall(cb, user, cur, &shl, tt, b)) != 0) break;
    if ((st = ShellBody(cb, user, shl, tt, b)) != 0) break;
    // The cut must come before shl_nxt is read. Otherwise the same shell would be walked again
    // until the allowance ran out.
    CutSelfLink(tt, cur, shl);
    cur = shl->shl_nxt;
  }
  --b->depth;
  return st;
}

// ShellBody and ShellWalk call each other: the body enters the nested tree through ShellWalk,
// which counts the depth and calls the body for each shell it meets.
int ShellBody(JkTTTravFn cb, int32_t user, JsShell* shl, JsApplTopTable* tt, Budget* b) {
  int st = 0;
  for (int p = 0; p < JkTtCount(shl->list_face) && st == 0; ++p) st = FaceWalk(cb, user, shl->list_face, p, tt, b);
  if (st == 0 && shl->shl_in >= 0) st = ShellWalk(cb, user, shl->shl_in, tt, b);
  return st;
}

int ShapeWalk(JkTTTravFn cb, int32_t user, int shape, JsApplTopTable* tt) {
  JsShape* shp = nullptr;
  int st = JkTtGetPtr(tt->tbl_shape, shape, &shp);
  if (st != 0) return st;
  if ((st = cb(0, shape, shp, user, tt)) != 0) return st;
  if (shp->shl_indx < 0) return 0;
  // Each shape gets a fresh allowance, so a shell reached from two shapes is walked under both in
  // JkTTFnTopTrav.
  Budget b = MakeBudget(tt);
  return ShellWalk(cb, user, shp->shl_indx, tt, &b);
}

bool Usable(JkTTTravFn cb, JsApplTopTable* tt) { return cb && tt; }

}  // namespace

int JkTTFnTopTrav(JkTTTravFn callback, int32_t user, JsApplTopTable* table) {
  try {
    if (!Usable(callback, table)) return 1;
    for (int i = 0; i < JkTtCount(table->tbl_shape); ++i) {
      if (const int st = ShapeWalk(callback, user, i, table); st != 0) return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("JkTTFnTopTrav");
  }
}

int TTShpTraverse(JkTTTravFn callback, int32_t user, int shape, JsApplTopTable* table) {
  try {
    return Usable(callback, table) ? ShapeWalk(callback, user, shape, table) : 1;
  } catch (...) {
    return DbErrCaught("TTShpTraverse");
  }
}

int TTShlTraverse(JkTTTravFn callback, int32_t user, int shell, JsApplTopTable* table) {
  try {
    if (!Usable(callback, table)) return 1;
    Budget b = MakeBudget(table);
    return ShellWalk(callback, user, shell, table, &b);
  } catch (...) {
    return DbErrCaught("TTShlTraverse");
  }
}

int TTFacTraverse(JkTTTravFn callback, int32_t user, JsListObj* faceList, int position, JsApplTopTable* table) {
  try {
    if (!Usable(callback, table)) return 1;
    Budget b = MakeBudget(table);
    return FaceWalk(callback, user, faceList, position, table, &b);
  } catch (...) {
    return DbErrCaught("TTFacTraverse");
  }
}

int TTLoopTraverse(JkTTTravFn callback, int32_t user, int loop, JsApplTopTable* table) {
  try {
    if (!Usable(callback, table)) return 1;
    Budget b = MakeBudget(table);
    return LoopWalk(callback, user, loop, table, &b);
  } catch (...) {
    return DbErrCaught("TTLoopTraverse");
  }
}

int TTPedTraverse(JkTTTravFn callback, int32_t user, JsListObj* preEdgeList, int position, JsApplTopTable* table) {
  try {
    return Usable(callback, table) ? PreEdgeWalk(callback, user, preEdgeList, position, table) : 1;
  } catch (...) {
    return DbErrCaught("TTPedTraverse");
  }
}

int TTEdgTraverse(JkTTTravFn callback, int32_t user, int edge, JsApplTopTable* table) {
  try {
    return Usable(callback, table) ? EdgeWalk(callback, user, edge, table) : 1;
  } catch (...) {
    return DbErrCaught("TTEdgTraverse");
  }
}

int TTVtxTraverse(JkTTTravFn callback, int32_t user, int vertex, JsApplTopTable* table) {
  try {
    // EdgeWalk also comes through here for each edge end, so a throw from the callback at a vertex
    // is already a status when it gets back to the edge.
    if (!Usable(callback, table)) return 1;
    JsVertex* v = nullptr;
    const int st = JkTtGetPtr(table->tbl_vrtx, vertex, &v);
    return st != 0 ? st : callback(7, vertex, v, user, table);
  } catch (...) {
    return DbErrCaught("TTVtxTraverse");
  }
}

int TTShlTravShl(JkTTTravFn callback, int32_t user, int shell, JsApplTopTable* table) {
  try {
    // Unlike the full walks, which answer 1 for a missing callback or table, the shell-level walks
    // answer 0.
    if (!Usable(callback, table)) return 0;
    JsShell* shl = nullptr;
    if (JkTtGetPtr(table->tbl_shell, shell, &shl) != 0) return 0;
    Budget b = MakeBudget(table);
    // The start shell is called back here and not through ShellCall, so its visit is taken off by
    // hand. Of three shells, two visits remain for the nested and sibling walks, which share b.
    --b.shells;
    // Any non-zero answer becomes 1 here, so the callback's own value does not reach the caller.
    if (callback(1, shell, shl, user, table) != 0) return 1;
    // Cut a self link before following it, or the start shell is walked
    // again as its own sibling.
    CutSelfLink(table, shell, shl);
    if (shl->shl_in >= 0 && ShellWalk(callback, user, shl->shl_in, table, &b) != 0) return 1;
    if (shl->shl_nxt >= 0 && ShellWalk(callback, user, shl->shl_nxt, table, &b) != 0) return 1;
    return 0;
  } catch (...) {
    DbErrCaught("TTShlTravShl");
    return 1;
  }
}

int TTShpTravShl(JkTTTravFn callback, int32_t user, int shape, JsApplTopTable* table) {
  try {
    if (!Usable(callback, table)) return 0;
    JsShape* shp = nullptr;
    if (JkTtGetPtr(table->tbl_shape, shape, &shp) != 0) return 0;
    return shp->shl_indx >= 0 ? TTShlTravShl(callback, user, shp->shl_indx, table) : 0;
  } catch (...) {
    DbErrCaught("TTShpTravShl");
    return 1;
  }
}

int JkTTObjDbIdxGet(JsApplTopTable* table, int kind, const JsXRef2* address, int* out) {
  try {
    if (!table || !address || !out || (kind != 3 && kind != 6)) return 1;
    JsTtEntBase* rec = nullptr;
    int st = 0;
    // A face needs both parts of the address; for an edge, address->a is ignored. rec may be null
    // after a failed fetch, so st is tested before db_idx is read.
    if (kind == 3) {
      JsShell* shl = nullptr;
      JsFace* fc = nullptr;
      st = JkFaceGet(table, address->a, address->b, &shl, &fc);
      rec = fc;
    } else {
      JsEdge* e = nullptr;
      st = JkTtGetPtr(table->tbl_edge, address->b, &e);
      rec = e;
    }
    if (st != 0) return st;
    return JkDbIdxGet(rec->db_idx, table, out);
  } catch (...) {
    return DbErrCaught("JkTTObjDbIdxGet");
  }
}
