/*
 * Flattens the topology table into plain integers, checks that its cross-references agree, and
 * reads a loop's edges in walking order. All three functions only read the table and address
 * records by index. LinkSnapshot takes deleted records in as well, whereas LinkFault and RingEdges
 * start from live ones. A test can compare two snapshots with == around a call, or ask LinkFault
 * for an empty string after an edit.
 */
#pragma once
// Whole-table views for the face-merge tests: a snapshot of every link and
// state (to prove that a refusal changed nothing) and the check that the
// table is still linked (every live loop a closed ring whose pre-edges
// their edges name, every reference of a live edge naming a live pre-edge
// of that edge).
#include <set>
#include <string>
#include <vector>

#include "TtBuild.h"

namespace tttest {

inline std::vector<long> LinkSnapshot(JsApplTopTable* tt) {
  std::vector<long> s;
  for (int sh = 0; sh < JkTtCount(tt->tbl_shell); ++sh) {
    JsShell* shl = At<JsShell>(tt->tbl_shell, sh);
    for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
      const JsFace* fc = At<JsFace>(shl->list_face, f);
      s.insert(s.end(), {fc->mod, fc->lp_indx, fc->surf});
    }
  }
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    const JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    // The pre-edge count goes in ahead of the pre-edges, so a list that grew or shrank shows up
    // even where the values after it happen to match.
    s.insert(s.end(), {lp->mod, lp->lp_nxt, lp->lp_in, lp->face_indx.a, lp->face_indx.b, JkTtCount(lp->list_uvcv)});
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
      s.insert(s.end(), {pe->mod, pe->next, pe->edg_indx, pe->loop_index, pe->uvcv});
    }
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    s.insert(s.end(), {er->mod, er->type, er->vertices[0], er->vertices[1], JkTtCount(er->list_img)});
    for (int i = 0; i < JkTtCount(er->list_img); ++i) {
      const JsXRef2* x = At<JsXRef2>(er->list_img, i);
      s.insert(s.end(), {x->a, x->b});
    }
  }
  for (int v = 0; v < JkTtCount(tt->tbl_vrtx); ++v) {
    const JsVertex* vr = At<JsVertex>(tt->tbl_vrtx, v);
    s.push_back(vr->mod);
    for (int e : Ints(vr->edges)) s.push_back(e);
  }
  for (int g = 0; g < JkTtCount(tt->list_geom); ++g) {
    const JsLocGeomDat* gd = At<JsLocGeomDat>(tt->list_geom, g);
    s.insert(s.end(), {gd->mod, gd->cnt});
  }
  return s;
}

// "" when the table is linked, else what is wrong first.
inline std::string LinkFault(JsApplTopTable* tt) {
  for (int l = 0; l < JkTtCount(tt->tbl_loop); ++l) {
    const JsLoop* lp = At<JsLoop>(tt->tbl_loop, l);
    if (lp->mod == JK_TT_DELETED) continue;
    std::set<int> live;
    for (int i = 0; i < JkTtCount(lp->list_uvcv); ++i) {
      const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, i);
      if (pe->mod == JK_TT_DELETED) continue;
      // Holds positions in list_uvcv, the same numbering that next and the second half of an
      // edge's reference use.
      live.insert(i);
      if (pe->loop_index != l)
        return "loop " + std::to_string(l) + " pre-edge " + std::to_string(i) + " names another loop";
      const JsEdge* e = At<JsEdge>(tt->tbl_edge, pe->edg_indx);
      bool named = false;
      // The whole pair must match, so a seam edge run twice by one loop needs two references, one
      // for each pre-edge.
      for (int k = 0; k < JkTtCount(e->list_img); ++k) named |= *At<JsXRef2>(e->list_img, k) == JsXRef2{l, i};
      if (e->mod == JK_TT_DELETED || !named)
        return "loop " + std::to_string(l) + " pre-edge " + std::to_string(i) + " not named by its edge";
    }
    // A live loop whose pre-edges are all deleted, or that has none, counts as linked.
    if (live.empty()) continue;
    std::set<int> seen;
    int cur = *live.begin();
    while (seen.insert(cur).second) {
      // Tested before the read below, so a next of -1 or one past the list is reported instead of
      // followed.
      if (!live.count(cur)) return "loop " + std::to_string(l) + " ring reaches a dead or missing pre-edge";
      cur = At<JsPreEdge>(lp->list_uvcv, cur)->next;
    }
    // Both tests are needed. With live {0, 1, 2} and next 0->1->2->1 every pre-edge is seen, yet
    // the walk stops at 1, not 0; two separate rings return to the start but leave seen short of
    // live.
    if (seen != live || cur != *live.begin()) return "loop " + std::to_string(l) + " ring does not close";
  }
  for (int e = 0; e < JkTtCount(tt->tbl_edge); ++e) {
    const JsEdge* er = At<JsEdge>(tt->tbl_edge, e);
    // References left on a deleted edge are not checked.
    if (er->mod == JK_TT_DELETED) continue;
    for (int k = 0; k < JkTtCount(er->list_img); ++k) {
      const JsXRef2 x = *At<JsXRef2>(er->list_img, k);
      const JsLoop* lp = At<JsLoop>(tt->tbl_loop, x.a);
      if (lp->mod == JK_TT_DELETED || x.b >= JkTtCount(lp->list_uvcv))
        return "edge " + std::to_string(e) + " names a dead loop";
      const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, x.b);
      if (pe->mod == JK_TT_DELETED || pe->edg_indx != e) return "edge " + std::to_string(e) + " names a wrong pre-edge";
    }
  }
  return "";
}

// The edges of a loop's ring in loop order from its first live pre-edge.
inline std::vector<int> RingEdges(JsApplTopTable* tt, int loop) {
  std::vector<int> out;
  const JsLoop* lp = At<JsLoop>(tt->tbl_loop, loop);
  int first = -1;
  for (int i = 0; i < JkTtCount(lp->list_uvcv) && first < 0; ++i)
    if (At<JsPreEdge>(lp->list_uvcv, i)->mod != JK_TT_DELETED) first = i;
  // The bound ends a walk that never returns to first: with 4 pre-edges at most 5 edges come out.
  // A loop without live pre-edges gives an empty list.
  for (int cur = first, n = 0; cur >= 0 && n <= JkTtCount(lp->list_uvcv); ++n) {
    const JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, cur);
    out.push_back(pe->edg_indx);
    cur = pe->next;
    if (cur == first) break;
  }
  return out;
}

}  // namespace tttest
