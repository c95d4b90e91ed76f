// The ends of split edges in the graph without tolerance: the corners at a
// split edge's vertex, the splice into one, and the deferred ends settled
// by the walk around the vertex or, the most confident first, by direction.
#include <cmath>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "handles/JkTopoHndl.h"
#include "query/VtxPreImage.h"
#include "split/CornerChoose.h"
#include "split/FaceConGraph.h"
#include "split/FaceConGraphNoTolInt.h"

namespace {

// Finds where each end of a split edge enters the face and relinks the next indices there. A
// corner is named by the pre-edge that arrives at the vertex, so a splice needs just that one and
// the slit's own arriving pre-edge. NoTolConnectEnd settles ends with at most one corner,
// NoTolPendingSweep retries the deferred ones by walking their loop, and NoTolResolveBest decides
// one by direction when the sweep stalls. Items hold a position in the edge's pre-image list,
// which stays valid because LoopMergeInto renames the references there in place.
[[noreturn]] void Raise(int line) { throw JK::JkException(JK_FCGNT_FILE, line); }

JsPreEdge* PEdg(const JsApplTopTable* tt, const JsXRef2& r) { return JcTtPEHndl(tt, r).entPtr(); }

// The parameter of the pre-edge's stored curve at vertex slot k of its edge.
double ParAtSlot(const JsPreEdge* pe, int k) {
  // With edge_dir -1 the curve runs against the edge, so the slots swap: for the interval [2, 5],
  // slot 0 is at 5 and slot 1 at 2.
  return (k == 0) == (pe->edge_dir != -1) ? pe->interval[0] : pe->interval[1];
}

JsPoint2 UvAt(const JsApplTopTable* tt, const JsXRef2& r, double t) {
  JcTtCrvPtr c = JcTtPEHndl(tt, r).crv();
  JsEvalCurv ev{};
  if (!c || JkCrvEvalGeom(c.get(), t, 0, -1, &ev) != 0) Raise(JK_FCGNT_LINE_CAND_EVAL);
  return {ev.pnt.x, ev.pnt.y};
}

// The vertex of the end and the face of the split edge's slit.
int EndVtx(const JsApplTopTable* tt, const JkNoTolEndItem& item) {
  return JcTtEdgHndl(tt, item.edge).entPtr()->vertices[item.end ? 1 : 0];
}

bool IsOwn(const JsXRef2 own[2], const JsXRef2& r) { return r == own[0] || r == own[1]; }

}  // namespace

void NoTolOwnPEdgs(const JsApplTopTable* tt, const JkNoTolEndItem& item, JsXRef2 own[2]) {
  const JcTtEdgHndl e(tt, item.edge);
  for (int i = 0; i < 2; ++i) {
    const JcTtPEHndl p = e.pe(item.own + i);
    if (p.base() < 0) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
    own[i] = p.xref();
  }
}

JsXRef2 NoTolOwnArriving(const JsApplTopTable* tt, const JkNoTolEndItem& item) {
  JsXRef2 own[2];
  NoTolOwnPEdgs(tt, item, own);
  const JsPreEdge* p0 = PEdg(tt, own[0]);
  // A product of +1 means the loop runs the edge from vertex 0 to vertex 1, so the pre-edge
  // arrives at end 1. In a fresh slit own[0] has +1: it arrives at end 1 and own[1] at end 0.
  const int sense = p0->edge_dir * p0->loop_dir;
  return (sense == 1 && item.end == 1) || (sense == -1 && item.end == 0) ? own[0] : own[1];
}

JsPoint2 NoTolEndUv(const JsApplTopTable* tt, const JkNoTolEndItem& item) {
  JsXRef2 own[2];
  NoTolOwnPEdgs(tt, item, own);
  return UvAt(tt, own[0], ParAtSlot(PEdg(tt, own[0]), item.end));
}

// Lists the corners of the slit's face at the end's vertex, each with its uv point. A non-zero own
// also admits the slit's own pre-edges; a zero spike leaves out pre-edges that turn straight back
// along their own edge.
JkNoTolCorners NoTolCollectCorners(JsApplTopTable* tt, const JkNoTolEndItem& item, int own, int spike) {
  JsXRef2 mine[2];
  NoTolOwnPEdgs(tt, item, mine);
  const int vtx = EndVtx(tt, item);
  const JsXRef2 face = JcTtLpHndl(tt, mine[0].a).entPtr()->face_indx;
  const JsPoint2 u = NoTolEndUv(tt, item);
  const JsEdge* split = JcTtEdgHndl(tt, item.edge).entPtr();
  const bool splitClosed = split->vertices[0] == split->vertices[1];
  const bool degenExempt = JgFtrVersion >= 2200 && split->type == JK_EDG_DEGEN;
  JkNoTolCorners out;
  const JcTtVtxHndl v(tt, vtx);
  for (int i = 0; i < v.nEdg(); ++i) {
    const JcTtEdgHndl eh = v.edg(i);
    const JsEdge* e = eh.entPtr();
    // Both slots are tested because a closed edge meets the vertex twice, with a different
    // pre-edge arriving at each.
    for (int k = 0; k < 2; ++k) {
      if (e->vertices[k] != vtx) continue;
      for (int j = 0; j < eh.nPE(); ++j) {
        const JcTtPEHndl ph = eh.pe(j);
        const JsXRef2 r = ph.xref();
        const JsLoop* lp = JcTtLpHndl(tt, r.a).entPtr();
        if (lp->mod == JK_TT_DELETED || lp->face_indx != face) continue;
        const JsPreEdge* pe = ph.entPtr();
        if (pe->mod == JK_TT_DELETED) continue;
        // Keeps arriving pre-edges: slot 1 is reached with a product of +1, slot 0 with -1. The
        // leaving ones are found as their next.
        if (pe->edge_dir * pe->loop_dir != (k == 1 ? 1 : -1)) continue;
        if (own == 0) {
          if (degenExempt) {
            if (eh.ent() == item.edge && j >= item.own) continue;
          } else if (IsOwn(mine, r) && !(splitClosed && item.end == 1 && k == 0)) {
            continue;
          }
        }
        if (spike == 0 && e->type != JK_EDG_DEGEN && e->vertices[0] != e->vertices[1] && pe->next >= 0 &&
            PEdg(tt, JsXRef2{r.a, pe->next})->edg_indx == eh.ent())
          continue;
        const JsPoint2 q = UvAt(tt, r, ParAtSlot(pe, k));
        // A vertex can have several uv images on the surface, for instance on a seam; corners at
        // another image than the split edge's end do not count.
        if (!VtxUVsFormSingleVtxPreImage(tt, face, vtx, q, u)) continue;
        out.push_back({r, q});
      }
    }
  }
  return out;
}

// Swaps the next of the corner's pre-edge and of the slit's arriving one. With c -> n and the slit
// p0 -> p1 -> p0, end 1 gives c -> p1 -> p0 -> n. If both already lie in one cycle, the same swap
// cuts it into two.
void NoTolSplice(JsApplTopTable* tt, const JkNoTolEndItem& item, JsXRef2 corner) {
  const JsXRef2 arr = NoTolOwnArriving(tt, item);
  // A next is an index within one loop's list, so a swap across two loops would point at unrelated
  // pre-edges.
  if (arr.a != corner.a) JkTopoHndlThrow(0, JK_HNDL_LINE_FETCH);
  JsPreEdge* c = PEdg(tt, corner);
  JsPreEdge* a = PEdg(tt, arr);
  std::swap(c->next, a->next);
  JkTtTouch(c);
  JkTtTouch(a);
}

void NoTolMergeSplice(JsApplTopTable* tt, int firstLoop, const JkNoTolEndItem& item, JsXRef2 corner) {
  JsXRef2 own[2];
  NoTolOwnPEdgs(tt, item, own);
  // Either loop may be the one emptied, so the corner is remapped; the own pre-edges are looked up
  // afresh by NoTolSplice. Within one loop the map is empty and nothing moves.
  const JkPEdgMergeMap moved = LoopMergeInto(tt, firstLoop, corner.a, own[0].a);
  PEdgRefRemap(moved, &corner);
  NoTolSplice(tt, item, corner);
}

void NoTolIsolatedEnd(JsApplTopTable* tt, const JkNoTolEndItem& item) {
  const JsEdge* e = JcTtEdgHndl(tt, item.edge).entPtr();
  if (e->vertices[0] != e->vertices[1] || item.end != 0) return;
  JsXRef2 own[2];
  NoTolOwnPEdgs(tt, item, own);
  JcTtCrvPtr c = JcTtPEHndl(tt, own[0]).crv();
  if (!c || c->kv.closed == 0) return;
  for (const JsXRef2& r : own) {
    JsPreEdge* pe = PEdg(tt, r);
    // With the pair at indices 0 and 1, next changes from 1 and 0 to 0 and 1, giving two one-edge
    // cycles, one per direction.
    pe->next = r.b;
    JkTtTouch(pe);
  }
}

// Returns false just when several corners compete and the end must be deferred; an end that meets
// nothing counts as settled.
bool NoTolConnectEnd(JsApplTopTable* tt, int firstLoop, const JkNoTolEndItem& item) {
  const JkNoTolCorners cands = NoTolCollectCorners(tt, item, 0, 1);
  if (cands.empty()) {
    NoTolIsolatedEnd(tt, item);
    return true;
  }
  if (cands.size() > 1) return false;
  NoTolMergeSplice(tt, firstLoop, item, cands[0].ref);
  return true;
}

bool NoTolTryEnd(JsApplTopTable* tt, int firstLoop, const JkNoTolEndItem& item) {
  const JkNoTolCorners cands = NoTolCollectCorners(tt, item, 1, 1);
  if (cands.empty()) Raise(JK_FCGNT_LINE_NO_CAND);
  const int vtx = EndVtx(tt, item);
  const JsXRef2 arr = NoTolOwnArriving(tt, item);
  const JsXRef2 face = JcTtLpHndl(tt, arr.a).entPtr()->face_indx;
  const JsPoint2 u = NoTolEndUv(tt, item);
  // From the split edge's tip at the vertex the loop is walked forward;
  // every pre-edge arriving at the vertex at the end's uv image is a corner
  // of the walk the split edge lies in. When the walk meets exactly one
  // corner besides the tip, the end belongs there.
  const int count = JkTtCount(JcTtLpHndl(tt, arr.a).entPtr()->list_uvcv);
  std::vector<JsXRef2> met;
  JsXRef2 p{arr.a, PEdg(tt, arr)->next};
  // Ends back at the tip, or at a negative next in an open chain. More steps than the loop has
  // pre-edges mean a cycle that misses the tip.
  for (int steps = 0; p.b >= 0 && p != arr; ++steps) {
    if (steps > count) Raise(JK_FCGNT_LINE_WALK);
    const JsPreEdge* pe = PEdg(tt, p);
    const JkPEdgEnds ends = PEdgLoopEnds(tt, p);
    if (ends.endVtx == vtx) {
      // Here the arrival point follows from the direction of travel: with loop_dir -1 the curve is
      // left at its interval start.
      const JsPoint2 q = UvAt(tt, p, pe->loop_dir == -1 ? pe->interval[0] : pe->interval[1]);
      if (VtxUVsFormSingleVtxPreImage(tt, face, vtx, q, u)) met.push_back(p);
    }
    p = {p.a, pe->next};
  }
  if (p != arr || met.size() != 1) return false;
  bool listed = false;
  for (const JkNoTolCorner& c : cands) listed = listed || c.ref == met[0];
  if (!listed) Raise(JK_FCGNT_LINE_CAND_MISSING);
  NoTolMergeSplice(tt, firstLoop, item, met[0]);
  return true;
}

void NoTolPendingSweep(JsApplTopTable* tt, int firstLoop, std::vector<JkNoTolEndItem>* pending) {
  for (bool settled = true; settled;) {
    settled = false;
    for (size_t i = 0; i < pending->size();) {
      if (NoTolTryEnd(tt, firstLoop, (*pending)[i])) {
        // The erase moves the next item into slot i, so i stays. Another pass follows any success,
        // since a splice can settle an end that was tried earlier.
        pending->erase(pending->begin() + static_cast<long>(i));
        settled = true;
      } else {
        ++i;
      }
    }
  }
}

// Joins the confidences of the two choices; on a tie the second wins. Agreement strengthens them:
// 0.6 and 0.5 give 0.4 * 0.5 + 0.6 = 0.8. Disagreement leaves their difference, 0.1.
double NoTolCombine(bool agree, double c1, double c2, int* useSecond) {
  *useSecond = c2 >= c1 ? 1 : 0;
  return agree ? (1.0 - c1) * c2 + c1 : std::fabs(c1 - c2);
}

void NoTolResolveBest(JsApplTopTable* tt, int firstLoop, std::vector<JkNoTolEndItem>* pending) {
  if (pending->empty()) return;
  size_t best = 0;
  // Starting below zero lets even an end without corners, at confidence 0, become the winner.
  JkNoTolDecision win{{-1, -1}, -1.0};
  for (size_t i = 0; i < pending->size(); ++i) {
    const JkNoTolCorners cands = NoTolCollectCorners(tt, (*pending)[i], 0, 0);
    JkNoTolDecision d{{-1, -1}, 0.0};
    if (cands.size() == 1) Raise(JK_FCGNT_LINE_SINGLE);
    if (!cands.empty()) {
      double c1 = 0.0, c2 = 0.0;
      const JsXRef2 i1 = NoTolChooseOnSurface(tt, (*pending)[i], cands, &c1);
      const JsXRef2 i2 = NoTolChooseInPlane(tt, (*pending)[i], cands, &c2);
      int useSecond = 0;
      d.conf = NoTolCombine(i1 == i2, c1, c2, &useSecond);
      d.corner = useSecond ? i2 : i1;
    }
    if (d.conf > win.conf) {
      win = d;
      best = i;
    }
    // Practically certain, so the remaining ends need not be weighed.
    if (d.conf > 1.0 - 1e-12) break;
  }
  const JkNoTolEndItem item = (*pending)[best];
  pending->erase(pending->begin() + static_cast<long>(best));
  // An end with no corners has no reference to splice at; it leaves the list with its slit
  // unchanged.
  if (win.corner.a >= 0) NoTolMergeSplice(tt, firstLoop, item, win.corner);
}
