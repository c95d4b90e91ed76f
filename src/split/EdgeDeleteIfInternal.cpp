// The kill-edge step of face merging: an edge inside one face (or between
// two faces on one surface record) deleted, its loops merged, split or
// removed. Everything that can refuse is read and built first; the table is
// changed only once the new pre-edge lists stand.
#include "split/EdgeDeleteIfInternal.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgConcat.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/LoopInLoop.h"
#include "edit/LoopLinks.h"
#include "edit/LoopTreeMrg.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomTol.h"
#include "query/FaceLim.h"
#include "query/GeomLoad.h"
#include "query/LocGeomCnt.h"
#include "query/LoopFaceQry.h"
#include "query/LoopInner.h"
#include "query/OrLpContain.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"

#include "split/EdgeDeleteInt.h"

using namespace edgedel;

namespace {

// Carries an edge deletion through four steps that share one Work record: Classify picks the case,
// Prepare gathers links and builds replacement lists, Apply rewires the table, and JoinAtVertices
// may then join the edges left over. The order matters, because Apply trusts the indexes and lists
// read earlier instead of searching again. A case still None after Classify ends the run before
// Prepare. Work owns list0 and listN until Apply hands them to a loop, and its destructor deletes
// whichever it still holds on an early return.
struct Work {
  Work(JsApplTopTable* t, int e) : tt(t), edge(e) {}
  // The destructor deletes the lists, so a copy would delete the same ones a second time.
  Work(const Work&) = delete;
  Work& operator=(const Work&) = delete;
  JsApplTopTable* tt;
  int edge;
  int shell = -1;
  int vtx[2] = {-1, -1};
  // When both pre-edges lie in one loop, that loop stands here twice, once per pre-edge. The size
  // alone therefore does not mean two loops, and Apply compares the loop indexes as well.
  std::vector<Side> sides;  // the live loops, L0 first
  Case kase = Case::None;
  // The one-loop cases.
  JsXRef2 relink{-1, -1};  // the pre-edge whose next is rewritten
  int relinkTo = -1;       // its new next
  // Vanishing loops.
  Link l0At, l1At;
  std::vector<int> l1Held;  // live loops held by L1
  // Rebuilt rings.
  std::vector<Move> moves0, movesN;
  JsListObj* list0 = nullptr;
  JsListObj* listN = nullptr;
  std::set<int> keep0, keep1;  // the records of L0's and L1's lists that are carried
  // The index of a split's new loop, -1 in the other cases; Apply tests it to know whether there
  // is a new loop to fill or to remove.
  int ln = -1;
  ~Work() {
    JkListDel(&list0);
    JkListDel(&listN);
  }
};

// Reads the edge and decides its case: 0 with kase None to leave it alone.
int Classify(Work& w) {
  JsApplTopTable* tt = w.tt;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, w.edge, &e) != 0) return 1;
  if (e->mod == JK_TT_DELETED || e->type == JK_EDG_SEAM || JkTtCount(e->list_img) != 2) return 0;
  const int type = e->type;
  if (JkEdgGetVtxs(tt, w.edge, w.vtx) != 0) return 1;
  JsXRef2 refs[2];
  for (int k = 0; k < 2; ++k) {
    // The edge is fetched afresh on each turn and the reference copied out, so no record pointer
    // is carried across other table reads.
    if (JkTtGetPtr(tt->tbl_edge, w.edge, &e) != 0) return 1;
    JsXRef2* x = nullptr;
    if (JkTtGetPtr(e->list_img, k, &x) != 0) return 1;
    refs[k] = *x;
  }
  std::vector<JsXRef2> live;
  for (const JsXRef2& r : refs) {
    JsLoop* lp = nullptr;
    if (LoopAt(tt, r.a, &lp) != 0) return 1;
    if (lp->mod == JK_TT_DELETED) continue;
    JsPreEdge* pe = nullptr;
    if (PeAt(tt, r, &pe) != 0) return 1;
    const bool peLive = pe->mod != JK_TT_DELETED;
    // Two references into one loop give one side but up to two entries in live: {4,0} and {4,3}
    // make a single side for loop 4.
    auto it = std::find_if(w.sides.begin(), w.sides.end(), [&](const Side& s) { return s.loop == r.a; });
    if (it == w.sides.end()) {
      w.sides.push_back({r.a, -1, lp->face_indx.b});
      it = w.sides.end() - 1;
      // The first live loop fixes the shell. A second loop from another shell clears the sides and
      // returns with the case still None.
      if (w.sides.size() == 1)
        w.shell = lp->face_indx.a;
      else if (lp->face_indx.a != w.shell)
        return w.sides.clear(), 0;
    }
    if (peLive) live.push_back(r);
  }
  if (w.sides.empty()) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: no live loop");
  for (const Side& s : w.sides) {
    JsFace* fc = nullptr;
    if (JkFaceGet(tt, w.shell, s.face, nullptr, &fc) != 0 || !fc) return 1;
  }
  if (w.sides.size() == 2) {
    if (live.size() != 2)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: a live loop without its pre-edge");
    // Both vectors were filled in reference order, and two loops with two live pre-edges means one
    // each, so equal positions belong together.
    w.sides[0].pe = live[0].b;
    w.sides[1].pe = live[1].b;
    JsFace* f0 = nullptr;
    JsFace* f1 = nullptr;
    if (JkFaceGet(tt, w.shell, w.sides[0].face, nullptr, &f0) != 0 ||
        JkFaceGet(tt, w.shell, w.sides[1].face, nullptr, &f1) != 0)
      return 1;
    // Different faces can be merged only if they share the surface index; otherwise the edge still
    // separates them and is left alone.
    if (w.sides[0].face != w.sides[1].face && f0->surf != f1->surf) return w.sides.clear(), 0;
    int h0 = 0, h1 = 0;
    if (JkLoopIsHole(tt, w.sides[0].loop, &h0) != 0 || JkLoopIsHole(tt, w.sides[1].loop, &h1) != 0) return 1;
    if (h0 && h1) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: both loops are holes");
    JsLoop* l0 = nullptr;
    JsLoop* l1 = nullptr;
    if (LoopAt(tt, w.sides[0].loop, &l0) != 0 || LoopAt(tt, w.sides[1].loop, &l1) != 0) return 1;
    if (!h0 && !h1) {
      // The list lengths are compared, and only a strictly longer second list swaps: 4 against 6
      // swaps, 5 against 5 does not. The loop in sides[0] is the one that keeps its index.
      if (JgFtrVersion >= kVerLongerFirst && JkTtCount(l1->list_uvcv) > JkTtCount(l0->list_uvcv))
        std::swap(w.sides[0], w.sides[1]);
      w.kase = Case::TwoOuter;
    } else {
      // Puts the hole first, so in the HoleOuter case the hole's record carries the joined ring
      // and the outer loop's record goes.
      if (!h0) std::swap(w.sides[0], w.sides[1]);
      // The swap changed which loop is which, so both pointers are read again before their
      // pre-edges are counted.
      if (LoopAt(tt, w.sides[0].loop, &l0) != 0 || LoopAt(tt, w.sides[1].loop, &l1) != 0) return 1;
      w.kase = LivePEdgs(l0) == 1 && LivePEdgs(l1) == 1 ? Case::SingleHole : Case::HoleOuter;
    }
    return 0;
  }
  // One loop.
  const Side s = w.sides[0];
  JsLoop* lp = nullptr;
  if (LoopAt(tt, s.loop, &lp) != 0) return 1;
  if (live.size() == 1) {
    if (type != JK_EDG_DEGEN) return w.sides.clear(), 0;
    const int p0 = live[0].b;
    w.sides[0].pe = p0;
    JsPreEdge* pe = nullptr;
    if (PeAt(tt, live[0], &pe) != 0) return 1;
    const double t0 = pe->interval[0], t1 = pe->interval[1];
    JsNurbCurv* crv = nullptr;
    if (JkPEdgGetCrv2d(tt, p0, s.loop, &crv) != 0 || !crv) return 1;
    JsEvalCurv a{}, b{};
    // The single bar runs both evaluations whatever the first returns, and the curve is then freed
    // once for success and failure alike.
    const int st = JkCrvEvalGeom(crv, t0, 0, 0, &a) | JkCrvEvalGeom(crv, t1, 0, 0, &b);
    JkCrvFree(&crv);
    if (st != 0) return 1;
    // Written as a negated less-than so that a NaN distance is refused too.
    if (!(std::hypot(a.pnt.x - b.pnt.x, a.pnt.y - b.pnt.y) < kUvClosed))
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: degenerate pre-edge does not close");
    int prev = -1;
    if (JkPEdgGetPrv(tt, p0, s.loop, &prev) != 0) return 1;
    // Read again after the search for the predecessor, since its next is needed below.
    if (PeAt(tt, live[0], &pe) != 0) return 1;
    // With a ring 7, p0, 9 the plan is that pre-edge 7 gets 9 as its next, which leaves p0 out.
    // Apply does the writing.
    w.relink = {s.loop, prev};
    w.relinkTo = pe->next;
    w.kase = Case::ClosedSingle;
    return 0;
  }
  if (live.size() != 2)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: a live loop without its pre-edges");
  const int p0 = live[0].b;
  const int p1 = live[1].b;
  w.sides[0].pe = p0;
  JsPreEdge* a = nullptr;
  JsPreEdge* b = nullptr;
  if (PeAt(tt, live[0], &a) != 0 || PeAt(tt, live[1], &b) != 0) return 1;
  w.sides.push_back({s.loop, p1, s.face});  // P1 in the same loop
  // Each follows the other, so the ring has no further members and nothing would remain of it.
  if (a->next == p1 && b->next == p0) {
    w.kase = Case::TwoUse;
    return 0;
  }
  // Only one follows the other directly. With a ring 7, p0, p1, 9 the first is p0, and 7 will be
  // linked to 9; if p1 comes before p0 the roles are exchanged.
  if (a->next == p1 || b->next == p0) {
    const bool aFirst = a->next == p1;
    const int first = aFirst ? p0 : p1;
    const JsPreEdge* fr = aFirst ? a : b;
    const JsPreEdge* sc = aFirst ? b : a;
    // The product of the two directions tells which end the first pre-edge runs to: -1 and -1 give
    // 1, hence the edge's second vertex. The vertex is only read, so an unreadable one stops the
    // work here.
    const int turn = fr->edge_dir * fr->loop_dir == 1 ? w.vtx[1] : w.vtx[0];
    // Copied out now, before the reads below.
    const int nextOfSecond = sc->next;
    JsVertex* v = nullptr;
    if (JkTtGetPtr(tt->tbl_vrtx, turn, &v) != 0) return 1;
    int prev = -1;
    if (JkPEdgGetPrv(tt, first, s.loop, &prev) != 0) return 1;
    w.relink = {s.loop, prev};
    w.relinkTo = nextOfSecond;
    w.kase = Case::Dangling;
    return 0;
  }
  // Neither follows the other, so other pre-edges lie on both sides and taking the pair out leaves
  // two rings.
  w.kase = Case::Split;
  return 0;
}

// The reads and lists of the case, made before anything changes.
int Prepare(Work& w) {
  JsApplTopTable* tt = w.tt;
  const char* op = "JkEdgeDeleteIfInternal";
  const int L0 = w.sides[0].loop;
  // A closed degenerate pre-edge has only one side, so L1 falls back to L0 and P1 gets no
  // pre-edge.
  const int L1 = w.sides.size() > 1 ? w.sides[1].loop : L0;
  const JsXRef2 P0{L0, w.sides[0].pe};
  const JsXRef2 P1{L1, w.sides.size() > 1 ? w.sides[1].pe : -1};
  JsLoop* l0 = nullptr;
  JsLoop* l1 = nullptr;
  if (LoopAt(tt, L0, &l0) != 0 || LoopAt(tt, L1, &l1) != 0) return 1;
  switch (w.kase) {
    case Case::TwoUse: {
      if (JkLoopGetPrv(tt, L0, &w.l0At.relation, &w.l0At.prev) != 0) return 1;
      if (LoopAt(tt, L0, &l0) != 0) return 1;
      // The loop is about to go, and loops hanging under it would lose their place in the tree.
      if (l0->lp_in >= 0) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: the loop holds loops");
      // A prev below 0 means the loop hangs directly on the face as its first loop.
      if (w.l0At.prev < 0 && JgFtrVersion < kVerFirstLoopGoes)
        return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: no loop links the loop");
      return 0;
    }
    case Case::SingleHole: {
      if (JkLoopGetPrv(tt, L0, &w.l0At.relation, &w.l0At.prev) != 0) return 1;
      if (w.l0At.prev < 0) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: no loop links the hole");
      if (LoopAt(tt, L0, &l0) != 0) return 1;
      if (l0->lp_in >= 0) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: the loop holds loops");
      if (JkLoopGetPrv(tt, L1, &w.l1At.relation, &w.l1At.prev) != 0) return 1;
      if (Held(tt, L1, true, &w.l1Held) != 0) return 1;
      // L1's held loops will take the hole's old place. If the hole or the loop linking it were
      // among them, they would be hung onto themselves.
      for (int h : w.l1Held)
        if (h == w.l0At.prev || h == L0) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      return 0;
    }
    case Case::TwoOuter:
    case Case::HoleOuter: {
      if (JkLoopGetPrv(tt, L1, &w.l1At.relation, &w.l1At.prev) != 0) return 1;
      if (Held(tt, L1, true, &w.l1Held) != 0) return 1;
      if (w.kase == Case::HoleOuter)
        for (int h : w.l1Held)
          if (h == L0) return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: the hole is held by the loop");
      // A loop hanging directly inside the one that absorbs it is refused.
      if (w.l1At.prev == L0 && w.l1At.relation == JK_LPPRV_IN) return TopoErrLog(TOPO_ERR_LOOP_TREE, op);
      break;
    }
    case Case::Split: break;
    // The dangling and closed single cases need no new list, as Classify already stored their one
    // relink.
    default: return 0;
  }
  // The rings rebuilt: L0's from after P0 to P1 (through L1 with two loops).
  if (LoopAt(tt, L0, &l0) != 0 || LoopAt(tt, L1, &l1) != 0) return 1;
  // The step limit for the walk: lists of 4 and 6 records allow 10 steps, so a broken next chain
  // ends in an error instead of running forever.
  const int bound = JkTtCount(l0->list_uvcv) + (L1 != L0 ? JkTtCount(l1->list_uvcv) : 0);
  std::vector<JsXRef2> walk0;
  if (Walk(tt, P0, P1, bound, &walk0) != 0)
    return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: the ring does not close");
  // Shared by both plans of a split, so one position in an edge's reference list is never given to
  // two moves.
  std::set<std::pair<int, int>> taken;
  if (PlanMoves(tt, walk0, &taken, &w.moves0) != 0)
    return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: a pre-edge its edge does not name");
  if (w.kase == Case::Split) {
    std::vector<JsXRef2> walkN;
    if (Walk(tt, P1, P0, JkTtCount(l0->list_uvcv), &walkN) != 0)
      return TopoErrLog(TOPO_ERR_LOOP_TREE, "JkEdgeDeleteIfInternal: the ring does not close");
    if (PlanMoves(tt, walkN, &taken, &w.movesN) != 0)
      return TopoErrLog(TOPO_ERR_BAD_ARG, "JkEdgeDeleteIfInternal: a pre-edge its edge does not name");
    // The list must name its loop before that loop exists, so its index is foreseen as the current
    // count and checked after creation.
    w.ln = JkTtCount(tt->tbl_loop);
    if (BuildList(tt, w.movesN, w.ln, true, &w.listN) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  }
  if (BuildList(tt, w.moves0, L0, false, &w.list0) != 0) return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
  // Records from L0 that live on in either ring count as carried, including those going to the new
  // loop. Left out of the set, they would lose their attributes when L0's list is replaced.
  w.keep0 = Carried(w.moves0, L0);
  for (int i : Carried(w.movesN, L0)) w.keep0.insert(i);
  if (L1 != L0) w.keep1 = Carried(w.moves0, L1);
  if (w.kase == Case::Split) {
    // The new loop last: its list is in hand, so nothing fails after it.
    int ln = -1;
    if (JkLoopMk(tt, &ln) != 0) return 1;
    // The built list names w.ln, so a loop with another index cannot use it and is removed again.
    if (ln != w.ln) {
      if (ln >= 0) KillLoop(tt, ln, true);
      return TopoErrLog(TOPO_ERR_INTERNAL, "JkEdgeDeleteIfInternal: the new loop is not last");
    }
  }
  return 0;
}

// Deletes the edge and its live pre-edges (their attributes first).
int DeleteEdge(Work& w) {
  JsApplTopTable* tt = w.tt;
  if (JkEdgeDel(tt, w.edge) != 0) return 1;
  for (const Side& s : w.sides) {
    // A side without a live pre-edge has nothing left to delete.
    if (s.pe < 0) continue;
    JsPreEdge* pe = nullptr;
    const JsXRef2 r{s.loop, s.pe};
    if (PeAt(tt, r, &pe) != 0) return 1;
    if (TtBaseKillAttrAll(pe) != 0) return 1;
    if (JkPEdgDel(tt, &r, nullptr) != 0) return 1;
  }
  return 0;
}

// Moves each loop of held to the head of loop's lp_in chain.
int HangUnder(JsApplTopTable* tt, int loop, const std::vector<int>& held) {
  for (int h : held) {
    JsLoop* lp = nullptr;
    JsLoop* hl = nullptr;
    if (LoopAt(tt, loop, &lp) != 0 || LoopAt(tt, h, &hl) != 0) return 1;
    // The old head is saved in the moved loop before lp_in is overwritten. Held loops 5 and 6 put
    // before 3 end up as 6, 5, 3.
    hl->lp_nxt = lp->lp_in;
    lp->lp_in = h;
    JkTtTouch(hl);
    JkTtTouch(lp);
  }
  return 0;
}

// The face whose loops changed marked modified (the tree merge does it when
// two faces meet).
int MarkFace(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  JkFaceMarkMod(fc, 0);
  return 0;
}

// Carries out the plan in a fixed order: edge and pre-edges deleted, ring relinked or lists
// replaced, loop tree mended for the case, then face box, cross references and attributes. The
// outputs are set only after the tree work has succeeded.
int Apply(Work& w, int* faceOut, int* loopOut) {
  JsApplTopTable* tt = w.tt;
  const int L0 = w.sides[0].loop;
  // A split or a dangling pair also has two sides, but on one loop.
  const bool two = w.sides.size() == 2 && w.sides[1].loop != L0;
  const int L1 = two ? w.sides[1].loop : L0;
  const int F0 = w.sides[0].face;
  const int F1 = two ? w.sides[1].face : F0;
  int keptLoop = L0;
  if (DeleteEdge(w) != 0) {
    // The new loop is still empty and unlinked here, so it is taken away again.
    if (w.ln >= 0) KillLoop(tt, w.ln, true);
    return 1;
  }
  if (w.kase == Case::Dangling || w.kase == Case::ClosedSingle) {
    JsPreEdge* pe = nullptr;
    if (PeAt(tt, w.relink, &pe) != 0) return 1;
    pe->next = w.relinkTo;
    JkTtTouch(pe);
  }
  if (w.list0) {
    // The edges' references are turned to the new places using the planned positions. The second
    // call has no moves unless the loop splits.
    if (Repoint(tt, w.moves0, L0) != 0 || Repoint(tt, w.movesN, w.ln) != 0) return 1;
    if (w.ln >= 0) {
      // The new loop takes its list and hangs beside L0 until its nesting is known.
      JsLoop* n = nullptr;
      JsLoop* l = nullptr;
      if (LoopAt(tt, w.ln, &n) != 0 || LoopAt(tt, L0, &l) != 0) return 1;
      // The list the new loop came with is dropped for the prepared one; clearing w.listN
      // afterwards keeps the destructor from deleting it.
      JkListDel(&n->list_uvcv);
      n->list_uvcv = w.listN;
      w.listN = nullptr;
      n->face_indx = l->face_indx;
      // Inserts the new loop directly after L0, where PlaceSplit expects to find it.
      n->lp_nxt = l->lp_nxt;
      l->lp_nxt = w.ln;
      JkTtTouch(l);
    }
    // The carried records of L1 already stand as copies in list0, so L1 ends up with no list, and
    // keep1 spares the attributes of those carried.
    if (two && ReplaceList(tt, L1, w.keep1, nullptr) != 0) return 1;
    if (ReplaceList(tt, L0, w.keep0, w.list0) != 0) return 1;
    // The loop owns the list from here on.
    w.list0 = nullptr;
  }
  JsLoop* l0 = nullptr;
  JsLoop* l1 = nullptr;
  switch (w.kase) {
    case Case::Dangling:
    case Case::ClosedSingle:
      if (LoopAt(tt, L0, &l0) != 0) return 1;
      JkTtTouch(l0);
      break;
    case Case::TwoUse: {
      if (Unlink(tt, w.shell, F0, L0, w.l0At) != 0) return 1;
      if (KillLoop(tt, L0, false) != 0) return 1;
      if (LoopAt(tt, L0, &l0) != 0) return 1;
      l0->face_indx = {-1, -1};
      // No loop survives, and the caller learns this from -1 while the face is still reported.
      keptLoop = -1;
      break;
    }
    case Case::Split:
      if (PlaceSplit(tt, L0, w.ln) != 0) return 1;
      break;
    case Case::TwoOuter:
    case Case::HoleOuter: {
      if (Unlink(tt, w.shell, F1, L1, w.l1At) != 0) return 1;
      if (LoopAt(tt, L1, &l1) != 0) return 1;
      // The held loops were noted in l1Held beforehand, so the chain can be cut here before L1 is
      // killed and hung elsewhere below.
      l1->lp_in = -1;
      if (KillLoop(tt, L1, false) != 0) return 1;
      if (w.kase == Case::TwoOuter) {
        if (HangUnder(tt, L0, w.l1Held) != 0) return 1;
      } else {
        for (int h : w.l1Held) {
          JsLoop* hl = nullptr;
          if (LoopAt(tt, L0, &l0) != 0 || LoopAt(tt, h, &hl) != 0) return 1;
          // L0 is a hole here, so what lay inside L1 becomes its neighbour on the same level
          // rather than its content, and takes over its face.
          hl->lp_nxt = l0->lp_nxt;
          l0->lp_nxt = h;
          hl->face_indx = l0->face_indx;
          JkTtTouch(hl);
        }
      }
      if (LoopAt(tt, L0, &l0) != 0 || LoopAt(tt, L1, &l1) != 0) return 1;
      JkTtTouch(l0);
      // A loop's box has four values and a face's six, hence the different counts. The killed
      // loop's record can still be read for its box.
      MergeBox(l0->box, l1->box, 4);
      if (w.kase == Case::TwoOuter && F0 != F1) {
        JsFace* f0 = nullptr;
        JsFace* f1 = nullptr;
        if (JkFaceGet(tt, w.shell, F0, nullptr, &f0) != 0 || JkFaceGet(tt, w.shell, F1, nullptr, &f1) != 0) return 1;
        MergeBox(f0->box, f1->box, 6);
      }
      // Two faces have their loop trees merged; with one face there is nothing to merge, so it is
      // only marked modified.
      if (F0 != F1 && FaceMrgLoopTree(tt, w.shell, F0, F1) != 0) return 1;
      if (F0 == F1 && MarkFace(tt, w.shell, F0) != 0) return 1;
      break;
    }
    case Case::SingleHole: {
      if (Unlink(tt, w.shell, F0, L0, w.l0At) != 0) return 1;
      if (KillLoop(tt, L0, true) != 0) return 1;
      for (int h : w.l1Held) {
        JsLoop* hl = nullptr;
        JsLoop* p = nullptr;
        if (LoopAt(tt, h, &hl) != 0 || LoopAt(tt, w.l0At.prev, &p) != 0) return 1;
        // A reference to the very link that led to the hole, either prev's lp_in or its lp_nxt.
        // Each held loop goes in at the front: with 8 in the link, loops 5 and 6 give 6, 5, 8.
        int& slot = w.l0At.relation == JK_LPPRV_IN ? p->lp_in : p->lp_nxt;
        hl->lp_nxt = slot;
        slot = h;
        hl->face_indx = {w.shell, F0};
        JkTtTouch(hl);
        JkTtTouch(p);
      }
      if (Unlink(tt, w.shell, F1, L1, w.l1At) != 0) return 1;
      if (LoopAt(tt, L1, &l1) != 0) return 1;
      l1->lp_in = -1;
      if (KillLoop(tt, L1, true) != 0) return 1;
      keptLoop = -1;
      if (F0 != F1 && FaceMrgLoopTree(tt, w.shell, F0, F1) != 0) return 1;
      if (F0 == F1 && MarkFace(tt, w.shell, F0) != 0) return 1;
      break;
    }
    default: break;
  }
  *faceOut = F0;
  *loopOut = keptLoop;
  JsFace* f0 = nullptr;
  if (JkFaceGet(tt, w.shell, F0, nullptr, &f0) != 0 || !f0) return 1;
  // A face left without loops has no boundary to measure, so its box stays as it is.
  if (f0->lp_indx >= 0) {
    double box[6];
    const JsXRef2 fr{w.shell, F0};
    if (JkFaceGetLim(tt, &fr, 0, box, nullptr) != 0) return 1;
    // Fetched again after the limits were computed, before the box is written into the record.
    if (JkFaceGet(tt, w.shell, F0, nullptr, &f0) != 0 || !f0) return 1;
    std::copy(box, box + 6, f0->box);
  }
  if (two && F0 != F1) {
    const JsXRef2 target{w.shell, F0};
    JsXRef2 source{w.shell, F1};
    // Skipped when the table has no cross references.
    if (tt->fc_xref && JkFcXRefMerge(tt->fc_xref, &target, 1, &source) != 0) return 1;
    JsFace* f1 = nullptr;
    if (JkFaceGet(tt, w.shell, F0, nullptr, &f0) != 0 || JkFaceGet(tt, w.shell, F1, nullptr, &f1) != 0) return 1;
    JsListObj* ents = nullptr;
    if (JkListMk(2, static_cast<int>(sizeof(JsTtEntBase*)), 1, 1, 0, &ents) != 0) return 1;
    JsTtEntBase* src = f1;
    int st = JkListSet(ents, 0, &src);
    if (st == 0) st = TtBaseMergeAttr(ents, f0);
    // Released before the status is tested, so a failed merge frees it too.
    JkListDel(&ents);
    if (st != 0) return 1;
  }
  return 0;
}

// Joins the two edges left at each former vertex of the edge.
int JoinAtVertices(Work& w) {
  for (int k = 0; k < 2; ++k) {
    const int v = w.vtx[k];
    // A closed edge names one vertex twice, and it is handled once.
    if (v < 0 || (k == 1 && v == w.vtx[0])) continue;
    std::vector<int> edges;
    if (LiveEdges(w.tt, v, &edges) != 0) return 1;
    // With three or more edges the vertex is still a junction, and with fewer than two there is no
    // pair to join.
    if (edges.size() != 2) continue;
    int joined = -1;
    if (JkEdgConcat(w.tt, edges.data(), v, 0, -1.0, &joined) != 0) return 1;
  }
  return 0;
}

}  // namespace

int JkEdgeDeleteIfInternal(JsApplTopTable* tt, int edge, int join, int* face, int* loop) {
  const char* op = "JkEdgeDeleteIfInternal";
  // Both outputs are reset before the argument check, so a caller that passes just one of them
  // still gets -1 there.
  if (face) *face = -1;
  if (loop) *loop = -1;
  if (!tt || !face || !loop) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
  try {
    Work w(tt, edge);
    if (int st = Classify(w)) return st;
    if (w.kase == Case::None) return 0;
    if (int st = Prepare(w)) return st;
    if (int st = Apply(w, face, loop)) return st;
    // Reached only when Apply succeeded. A failing join therefore returns its error with the face
    // and loop already filled in.
    if (join || JgFtrVersion <= kVerJoinAlways) return JoinAtVertices(w);
    return 0;
  } catch (...) {
    // Exceptions, such as a vector running out of memory, are turned into a status here and do not
    // reach the caller.
    return TopoErrCaught(op);
  }
}
