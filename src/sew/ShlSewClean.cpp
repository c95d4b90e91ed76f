// The clean-up and check stages of the sewing driver: tiny-edge joins,
// small closed open edges, joins of open edges that continue each other,
// the shell checks, the orientation, and the visible shells.
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/DbFtrVersion.h"
#include "table/TableHooks.h"
#include "core/JkGlobals.h"
#include "edit/EdgConcat.h"
#include "edit/EntDel.h"
#include "edit/FaceDirs.h"
#include "edit/LoopLinks.h"
#include "edit/ShapeExplode.h"
#include "edit/Unshare.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "query/EdgEval.h"
#include "query/EntAcc.h"
#include "query/EntAsoc.h"
#include "query/LoopFaceQry.h"
#include "query/VtxTol.h"
#include "sew/ConcatTinyEdgs.h"
#include "sew/FaceExplode.h"
#include "sew/PEdgEdits.h"
#include "sew/SewUtil.h"
#include "sew/ShlChkVld.h"
#include "sew/ShlMerge.h"
#include "sew/ShlSew.h"
#include "sew/ShlSewInt.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

using namespace sewutil;

namespace shlsew {

namespace {

constexpr int kChkVisibleFrom = kFtrV1520;  // mode 2 checks the visible shells
constexpr int kListedFrom = kFtrV600;       // the listed shells of mode 1 are checked and oriented
constexpr int kRestoreFrom = kFtrV1900;     // a failed closed orientation is undone
// Passed to JkEdgConcat as the tolerance of a join; the tol of the sewing call plays no part
// there.
constexpr double kJoinTol = 0.1;
// Least dot product of the two loop tangents where neighbouring edges meet. For unit tangents it
// admits a turn of up to about 5.7 degrees.
constexpr double kSmooth = 0.995;

// The listed shells, or every shell of the table without a list.
int ShellsOf(JsApplTopTable* tt, JsListObj* shells, std::vector<int>* out) {
  if (shells) return ReadInts(shells, out);
  out->clear();
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) out->push_back(s);
  return 0;
}

// The loop start and end vertices of the edge of pre-edge p.
void LoopEnds(const JsEdge* e, const JsPreEdge* p, int* start, int* end) {
  // Two reversals cancel: edge_dir -1 with loop_dir -1 gives 1, so the loop runs from vertices[0]
  // to vertices[1]. With just one of them -1 the ends swap.
  const bool along = p->edge_dir * p->loop_dir == 1;
  *start = along ? e->vertices[0] : e->vertices[1];
  *end = along ? e->vertices[1] : e->vertices[0];
}

// Joins open edge e with its loop neighbours that continue it (the previous
// first). In list mode a neighbour must also be found in list after
// position pos, and one that cannot be read or evaluated is passed over.
int JoinAlong(JsApplTopTable* tt, int e, JsCoinMrgInfo* info, bool listMode, const std::vector<int>& list, size_t pos) {
  JsEdge* r = EdgeAt(tt, e);
  if (!r) return 1;
  // The callers pass edges with a single image, so image 0 names the one loop and pre-edge that
  // use e.
  JsXRef2 img{};
  if (JkListGet(r->list_img, 0, &img) != 0) return 1;
  const int loop = img.a, pe = img.b;
  JsPreEdge* p = PEdgAt(tt, loop, pe);
  if (!p) return 1;
  int start = -1, end = -1;
  LoopEnds(r, p, &start, &end);
  // Both neighbours and both end vertices are read before the first join, because that join may
  // replace e.
  int prev = -1, next = -1;
  if (const int st = JkPEdgGetPrv(tt, pe, loop, &prev); st != 0) return st;
  if (const int st = JkPEdgGetNxt(tt, pe, loop, &next); st != 0) return st;
  // Answers a status and leaves *edge at -1 for a neighbour that must not be joined, so a plain
  // refusal is no error. Outside list mode an unreadable neighbour fails the whole call.
  auto qualifies = [&](int npe, int* edge) -> int {
    *edge = -1;
    JsPreEdge* q = PEdgAt(tt, loop, npe);
    if (!q) return listMode ? 0 : 1;
    JsEdge* qe = EdgeAt(tt, q->edg_indx);
    if (!qe) return listMode ? 0 : 1;
    // More than one image means the neighbour is shared with another loop use and is not open;
    // joining it would disturb that other use.
    if (qe->mod == JK_TT_DELETED || qe->type == JK_EDG_DEGEN || JkTtCount(qe->list_img) > 1) return 0;
    // Looking just past pos means a pair is tried from its earlier member. With the list {7, 9},
    // edge 7 may join 9, but 9 does not look back at 7.
    if (listMode &&
        (!qe->list_img || std::find(list.begin() + static_cast<long>(pos) + 1, list.end(), q->edg_indx) == list.end()))
      return 0;
    // In a loop of one edge the previous and next pre-edge lead back to e itself.
    if (q->edg_indx == e) return 0;
    *edge = q->edg_indx;
    return 0;
  };
  // The edge that now stands for e. After a join with the previous edge it is the joined one, so
  // the second turn extends that result and not the edge it replaced.
  int cur = e;
  for (int side = 0; side < 2; ++side) {
    const int npe = side == 0 ? prev : next;
    int nedge = -1;
    if (const int st = qualifies(npe, &nedge); st != 0) return st;
    if (nedge < 0) continue;
    // a is the tangent of the earlier pre-edge in loop order and b that of the later one, both at
    // the vertex between them. Side 0 compares previous with e, side 1 e with next.
    double a[2], b[2];
    int st = side == 0 ? LoopTangent(tt, loop, npe, true, a) : LoopTangent(tt, loop, pe, true, a);
    if (st == 0) st = side == 0 ? LoopTangent(tt, loop, pe, false, b) : LoopTangent(tt, loop, npe, false, b);
    if (st != 0) {
      if (listMode) continue;
      return st;
    }
    if (!(a[0] * b[0] + a[1] * b[1] > kSmooth)) continue;
    // The pair goes in loop order, and the vertex handed over is the one both edges share: start
    // for the previous edge, end for the next.
    const int pair[2] = {side == 0 ? nedge : cur, side == 0 ? cur : nedge};
    int made = -1;
    if ((st = JkEdgConcat(tt, pair, side == 0 ? start : end, 1, kJoinTol, &made)) != 0) return st;
    // Status 0 with made still -1 means nothing was joined, so cur and the count stay. A join
    // turns two open edges into one, hence one unmatched edge less.
    if (made >= 0) {
      cur = made;
      if (info) --info->num_unmatched;
    }
  }
  return 0;
}

}  // namespace

int VisibleShells(JsApplTopTable* tt, JsListObj** out) {
  *out = nullptr;
  ListGuard l;
  if (ttutil::IntListMk(10, 10, &l.list) != 0) return 1;
  for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) {
    JsShell* r = ShellAt(tt, s);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED) continue;
    int vis = 1;
    if (JkDbInqShellVis && JkDbInqShellVis(tt, s, &vis) != 0) return 1;
    if (vis && AppendInt(l.list, s) != 0) return 1;
  }
  *out = l.list;
  // The list now belongs to the caller; clearing the guard keeps it from releasing the list on
  // return.
  l.list = nullptr;
  return 0;
}

int ShellEdges(JsApplTopTable* tt, JsListObj* shells, int mode, JsListObj** out) {
  *out = nullptr;
  std::vector<int> ss;
  if (mode == kSewListed) {
    if (ReadInts(shells, &ss) != 0) return 1;
  } else {
    for (int s = 0; s < JkTtCount(tt->tbl_shell); ++s) ss.push_back(s);
  }
  ListGuard work;
  // One list gathers the edges of every face visited and is converted to kind 2 once it is
  // complete.
  if (JkListMk(0, static_cast<int>(sizeof(int32_t)), 10, 10, 0, &work.list) != 0) return 1;
  for (const int s : ss) {
    JsShell* r = ShellAt(tt, s);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED) continue;
    for (int f = 0; f < JkTtCount(r->list_face); ++f) {
      const JsXRef2 face{s, f};
      if (const int st = JkTopTabGetAsoc(tt, JK_TT_FACE, &face, JK_TT_EDGE, work.list); st != 0) return st;
    }
  }
  if (JkListConvert(2, work.list) != 0) return 1;
  *out = work.list;
  work.list = nullptr;
  return 0;
}

int SewConcatTinyEdgs(JsApplTopTable* tt, JsListObj* shells, int mode, double tol) {
  ListGuard edges;
  if (const int st = ShellEdges(tt, shells, mode, &edges.list); st != 0) return st;
  return JkConcatTinyEdgs(tt, tol, edges.list);
}

int SewRmTinyOpenEdgs(JsApplTopTable* tt, double tol, JsCoinMrgInfo* info) {
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    JsEdge* r = EdgeAt(tt, e);
    if (!r || r->mod == JK_TT_DELETED || !r->list_img || r->list_img->count > 1) continue;
    if (r->vertices[0] != r->vertices[1] || r->vertices[0] < 0) continue;
    const int v = r->vertices[0];
    double len = 0.0;
    if (JkEdgInqLen(tt, e, &len) != 0) continue;
    const double vtol = JkVtxGetTol(tt, v);
    // Tiny is judged by the vertex tolerance or by tol, with 10 as a hard upper limit. With tol
    // 0.001 and a vertex tolerance of 0.004, a length of 0.007 passes through 2 * 0.004 = 0.008.
    if (!(len <= 10.0 && (len <= 2 * vtol || len <= tol))) continue;
    r = EdgeAt(tt, e);
    JsVertex* vr = VtxAt(tt, v);
    if (!r || !vr) continue;
    // An edge let in by its vertex tolerance alone must also stay near the vertex. The curve is
    // sampled at a quarter, half and three quarters of its interval (3, 4 and 5 for [2, 6]), and
    // one point at vtol or farther keeps the edge.
    if (len > tol) {
      CrvPtr c;
      if (EdgeCrv(tt, e, &c) != 0) continue;
      r = EdgeAt(tt, e);
      bool bulges = false;
      for (int k = 1; k <= 3 && !bulges; ++k) {
        JsEvalCurv ev{};
        // A point that cannot be evaluated is no far point.
        if (JkCrvEvalGeom(c.get(), r->interval[0] + k * (r->interval[1] - r->interval[0]) * 0.25, 0, 0, &ev) != 0)
          continue;
        bulges = JkPt3Dist2Pnt(&ev.pnt, &vr->pnt) >= vtol;
      }
      if (bulges) continue;
    }
    JsXRef2 img{};
    if (JkListGet(r->list_img, 0, &img) != 0) continue;
    JsLoop* lp = LoopAt(tt, img.a);
    JsPreEdge* pe = PEdgAt(tt, img.a, img.b);
    if (!lp || !pe) continue;
    JsNurbCurv* uv = nullptr;
    if (JkTopoGetGeom(tt, JK_TTG_PEDGE_CRV, pe, reinterpret_cast<void**>(&uv)) != 0) continue;
    CrvPtr U(uv);
    lp = LoopAt(tt, img.a);
    // Read before the type is changed below; an edge that was already degenerate does not lower
    // the unmatched count.
    const bool wasDegen = r->type == JK_EDG_DEGEN;
    // Short in space may still be long in the face's parameters. If the loop box spans 10 in one
    // direction, a 2D curve spanning 3 exceeds the limit of 2. Dropping such a pre-edge would
    // leave a wide gap in the loop, so the edge stays and becomes degenerate.
    const bool wide = (uv->box[1] - uv->box[0]) > 0.2 * (lp->box[1] - lp->box[0]) ||
                      (uv->box[3] - uv->box[2]) > 0.2 * (lp->box[3] - lp->box[2]);
    if (wide) {
      r = EdgeAt(tt, e);
      r->type = JK_EDG_DEGEN;
      JkTtTouch(r);
    } else if (JkRmPEdgFromLp(tt, img.b, img.a, 1) != 0) {
      continue;
    }
    if (info && !wasDegen) --info->num_unmatched;
  }
  return 0;
}

int SewJoinOpenEdgs(JsApplTopTable* tt, JsListObj* shells, int mode, JsCoinMrgInfo* info) {
  ListGuard edges;
  if (const int st = ShellEdges(tt, shells, mode, &edges.list); st != 0) return st;
  std::vector<int> es;
  if (ReadInts(edges.list, &es) != 0) return 1;
  // The edge list was taken before any join. Edges made by joins are not visited on their own, and
  // those deleted meanwhile are passed over by the mod test.
  for (const int e : es) {
    JsEdge* r = EdgeAt(tt, e);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED || JkTtCount(r->list_img) != 1 || r->type == JK_EDG_SEAM || r->type == JK_EDG_DEGEN ||
        r->vertices[0] == r->vertices[1])
      continue;
    if (const int st = JoinAlong(tt, e, info, false, {}, 0); st != 0) return st;
  }
  return 0;
}

int SewJoinOpenEdgLst(JsApplTopTable* tt, JsListObj* edges, JsCoinMrgInfo* info) {
  std::vector<int> es;
  if (ReadInts(edges, &es) != 0) return 1;
  for (size_t i = 0; i < es.size(); ++i) {
    const int e = es[i];
    // Negative entries are skipped, while any other index without an edge record fails the call.
    if (e < 0) continue;
    JsEdge* r = EdgeAt(tt, e);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED || !r->list_img || r->list_img->count != 1 || r->type == JK_EDG_DEGEN) continue;
    if (const int st = JoinAlong(tt, e, info, true, es, i); st != 0) return st;
  }
  return 0;
}

int SewChkShls(JsApplTopTable* tt, JsListObj* shells, int mode) {
  if (mode == kSewAllVisible || (mode == kSewOntoVisible && FtrFrom(kChkVisibleFrom))) {
    ListGuard vis;
    if (VisibleShells(tt, &vis.list) != 0) return 1;
    return JkShlChkVldLst(tt, vis.list);
  }
  if (mode == kSewListed) {
    // The check may add shells to the table. They are appended to the caller's list so that later
    // stages working from it include them: with 4 shells before and 6 after, 4 and 5 are added.
    const int before = JkTtCount(tt->tbl_shell);
    if (const int st = JkShlChkVldLst(tt, shells); st != 0) return st;
    for (int s = before; s < JkTtCount(tt->tbl_shell); ++s)
      if (AppendInt(shells, s) != 0) return 1;
    return 0;
  }
  return JkShlChkVld(tt);
}

// Differs from SewChkShls in two ways: mode 2 checks the whole table whatever the version, and
// shells added by the check are not appended to the list.
int SewChkShlsOld(JsApplTopTable* tt, JsListObj* shells, int mode) {
  if (FtrFrom(kListedFrom) && mode == kSewAllVisible) {
    ListGuard vis;
    if (VisibleShells(tt, &vis.list) != 0) return 1;
    return JkShlChkVldLst(tt, vis.list);
  }
  if (FtrFrom(kListedFrom) && mode == kSewListed) return JkShlChkVldLst(tt, shells);
  return JkShlChkVld(tt);
}

int SewOrientShls(JsApplTopTable* tt, JsListObj* shells, int mode, int failMode, bool* failed) {
  *failed = false;
  std::vector<int> ss;
  // The indices are copied here, so shells that exploding a face adds further down are not visited
  // by this loop.
  if (ShellsOf(tt, mode == kSewListed && FtrFrom(kListedFrom) ? shells : nullptr, &ss) != 0) return 1;
  for (const int s : ss) {
    JsShell* r = ShellAt(tt, s);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED) continue;
    const int nf = JkTtCount(r->list_face);
    int live = 0;
    // A shell is oriented again just when its own record or one of its live faces was modified;
    // otherwise its directions stay as they are.
    bool changed = r->mod != JK_TT_UN_MODIFIED;
    for (int f = 0; f < nf; ++f) {
      JsFace* fc = nullptr;
      if (JkTtGetPtr(r->list_face, f, &fc) != 0) return 1;
      if (fc->mod == JK_TT_DELETED) continue;
      ++live;
      changed = changed || fc->mod != JK_TT_UN_MODIFIED;
    }
    if (live == 0 || !changed) continue;
    // Closed shells take their directions from whether they are inner or outer. failMode has no
    // say here: a failure returns its status before kRestoreFrom, and from then on the old
    // directions are put back and the loop goes on without setting *failed.
    if (r->open_flag == 0) {
      int inner = 0;
      (void)ShlInnerFlag(tt, s, &inner);  // a damaged tree orients it as an outer shell
      std::vector<int> saved;
      const bool restore = FtrFrom(kRestoreFrom);
      if (restore) {
        for (int f = 0; f < nf; ++f) {
          JsFace* fc = nullptr;
          // An unreadable face still takes a slot, so saved[f] keeps matching face f when the
          // directions are restored.
          saved.push_back(JkTtGetPtr(r->list_face, f, &fc) == 0 ? fc->face_dir : 1);
        }
      }
      const int st = JkShlSetFcDirs(tt, s, inner);
      if (st != 0) {
        if (!restore) return st;
        r = ShellAt(tt, s);
        for (int f = 0; r && f < nf; ++f) {
          JsFace* fc = nullptr;
          if (JkTtGetPtr(r->list_face, f, &fc) == 0) fc->face_dir = saved[static_cast<size_t>(f)];
        }
      }
      continue;
    }
    // An open shell has no inside to go by, so one reference face keeps its direction, is marked
    // as done, and its neighbours are aligned from it.
    int face = -1;
    int st = JkShlGetFace(tt, s, &face);
    std::vector<int> marks(static_cast<size_t>(std::max(nf, 1)), 0);
    if (st == 0 && face >= 0 && face < nf) {
      marks[static_cast<size_t>(face)] = 1;
      st = JkFcSetAdjFcDir(tt, s, face, marks.data(), 1);
    } else if (st == 0) {
      // No usable reference face counts as an orientation failure and is treated according to
      // failMode.
      st = 1;
    }
    if (st == 0) continue;
    if (failMode == kSewOrientFail) return st;
    if (failMode == kSewOrientGoOn) {
      *failed = true;
      continue;
    }
    // Explode mode: the live faces are taken out one by one and the shell is then deleted. The
    // shell record is fetched again on each turn because exploding a face may add to the shell
    // table and move its storage.
    r = ShellAt(tt, s);
    const int n = r ? JkTtCount(r->list_face) : 0;
    for (int f = 0; f < n; ++f) {
      JsShell* sr = ShellAt(tt, s);
      JsFace* fc = nullptr;
      if (!sr || JkTtGetPtr(sr->list_face, f, &fc) != 0) return 1;
      if (fc->mod == JK_TT_DELETED) continue;
      int made = -1;
      if (const int est = JkFaceExplode(tt, s, f, 0, 0, &made); est != 0) return est;
    }
    if (const int dst = JkShlDel(tt, s); dst != 0) return dst;
  }
  return 0;
}

int SetClosedFlags(JsApplTopTable* tt, JsListObj* shells) {
  std::vector<int> ss;
  if (ShellsOf(tt, shells, &ss) != 0) return 1;
  for (const int s : ss) {
    JsShell* r = ShellAt(tt, s);
    if (!r) return 1;
    if (r->mod == JK_TT_DELETED) continue;
    if (const int st = JkShlSetClsdFlg(tt, s); st != 0) return st;
  }
  return 0;
}

int SplitVertices(JsApplTopTable* tt) {
  // The count is read again on each turn, so vertices appended by a split are visited too.
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v)
    if (const int st = JkVtxSplitShl(tt, v, 1); st != 0) return st;
  return 0;
}

}  // namespace shlsew
