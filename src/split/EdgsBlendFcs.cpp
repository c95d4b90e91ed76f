// The ring search and hand-over of the blend front end, and the direct
// closing of a three-edge hole.
#include "split/EdgsBlendFcs.h"

#include <algorithm>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "edit/EntDel.h"
#include "edit/LoopLinks.h"
#include "geom/GeomTol.h"
#include "query/EdgCnvx.h"
#include "query/LoopBlend.h"
#include "repair/EdgOpnAddShlFc.h"
#include "sew/ShlSew.h"
#include "split/LoopBlendFcs.h"
#include "table/TopoErr.h"
#include "table/TtUtil.h"

namespace {

// A list of the given edge indices (JkListDel).
int RingList(const std::vector<int>& ids, JsListObj** out) {
  int st = ttutil::IntListMk(static_cast<int>(ids.size()) + 1, 4, out);
  // The first failing set ends the loop; the list stays in *out for the caller to free.
  for (size_t i = 0; st == 0 && i < ids.size(); ++i) st = JkListSet(*out, static_cast<int>(i), &ids[i]);
  return st;
}

// Links the pre-edge before the edge's single use (if it has one) to the
// one after it and deletes the use, then the edge.
int DropSingleUse(JsApplTopTable* tt, int edge) {
  JsEdge* e = nullptr;
  int st = JkTtGetPtr(tt->tbl_edge, edge, &e);
  if (st != 0) return st;
  // An edge without uses goes straight to its deletion. JkEdg3HoleCoincFix turns away edges with
  // more than one use before it calls this.
  if (JkTtCount(e->list_img) == 1) {
    JsXRef2 use{};
    if ((st = JkListGet(e->list_img, 0, &use)) != 0) return st;
    JsLoop* lp = nullptr;
    JsPreEdge* pe = nullptr;
    if ((st = JkTtGetPtr(tt->tbl_loop, use.a, &lp)) != 0) return st;
    if ((st = JkTtGetPtr(lp->list_uvcv, use.b, &pe)) != 0) return st;
    int prev = -1;
    // The ring is closed over the use before the use is deleted, because its next is needed for
    // that. Finding no previous pre-edge is no failure: there is nothing to relink.
    st = JkPEdgGetPrv(tt, use.b, use.a, &prev);
    if (st == 0) {
      JsPreEdge* pp = nullptr;
      if ((st = JkTtGetPtr(lp->list_uvcv, prev, &pp)) != 0) return st;
      pp->next = pe->next;
      JkTtTouch(pp);
    } else if (st != JK_PEDG_NO_PREV) {
      return st;
    }
    if ((st = JkPEdgDel2(tt, &use, &lp, 0)) != 0) return st;
  }
  return JkEdgeDel(tt, edge);
}

}  // namespace

int JkEdg3HoleCoincFix(JsApplTopTable* tt, JsListObj* ring, int option, double tol, int* count, JsXRef2* face) {
  const char* op = "JkEdg3HoleCoincFix";
  try {
    if (!tt || !ring || !count || !face) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    if (JkTtCount(ring) != 3) return 1;
    int ids[3] = {-1, -1, -1};
    int onAdj = -1, hits = 0;
    for (int i = 0; i < 3; ++i) {
      if (int st = JkListGet(ring, i, &ids[i])) return st;
      int coinc = -1;
      if (int st = CkCoincAdjEdg(tt, tol, ids[i], &coinc)) return st;
      if (coinc >= 0) {
        ++hits;
        onAdj = i;
      }
    }
    // With no such edge, or with several, it is not settled which one to drop, so the ring is left
    // to the caller.
    if (hits != 1) return 1;
    // Deleting an edge other faces still use would leave their pre-edges on
    // a deleted edge: such a hole stays open.
    JsEdge* on = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, ids[onAdj], &on)) return st;
    if (JkTtCount(on->list_img) > 1) return 1;
    // The first change to the table; every check that turns a ring away comes before it.
    if (int st = DropSingleUse(tt, ids[onAdj])) return st;
    // The two others in ring order after the dropped edge: with onAdj = 1, a is ids[2] and b is
    // ids[0].
    const int a = ids[(onAdj + 1) % 3], b = ids[(onAdj + 2) % 3];
    return EdgOpnAddShlFc(tt, a, b, option, count, face);
  } catch (...) {
    return DbErrCaught(op);
  }
}

// Each edge not yet consumed seeds a search from one of its ends to the other through the
// remaining edges; seed and path together form the ring. An edge whose search finds nothing is not
// consumed, so a later seed's path may still run through it.
int JkEdgsBlendFcs(void* host, int openOnly, JsApplTopTable* tt, JsListObj* edges, int opt1, int opt2, int opt3,
                   double tol, int opt4, int opt5, int* err) {
  const char* op = "JkEdgsBlendFcs";
  (void)host;  // the host object reaches no step of the front end
  JsListObj* path = nullptr;
  JsListObj* ring = nullptr;
  // Once path has been made, every return goes through here so that both lists are freed.
  auto done = [&](int st) {
    JkListDel(&path);
    JkListDel(&ring);
    return st;
  };
  try {
    if (!tt || !edges || !err) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *err = 0;
    // The edges taken part in rings, with their ends.
    std::vector<int> ids, ends;
    for (int i = 0; i < JkTtCount(edges); ++i) {
      int edge = -1;
      JsEdge* e = nullptr;
      if (int st = JkListGet(edges, i, &edge)) return st;
      if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
      if (e->mod == JK_TT_DELETED || e->type == JK_EDG_DEGEN) continue;
      if (openOnly && JkTtCount(e->list_img) > 1) continue;
      ids.push_back(edge);
      // ends runs in pairs beside ids: the edge at i has its ends at 2 * i and 2 * i + 1.
      ends.push_back(e->vertices[0]);
      ends.push_back(e->vertices[1]);
    }
    if (ids.empty()) {
      *err = JK_BLEND_NO_RING;
      return 0;
    }
    // The ring search reads ends and not the edges' own vertices, so the pairing within tolerance
    // has to come first.
    if (int st = EdgBlndVtxChk(JgTolPoint, tt, static_cast<int>(ends.size()), ends.data())) return st;
    const int n = static_cast<int>(ids.size());
    std::vector<int> left = ids;  // < 0: consumed
    std::vector<int> visits(static_cast<size_t>(JkTtCount(tt->tbl_vrtx)), 0);
    if (int st = ttutil::IntListMk(8, 8, &path)) return st;
    int last = 0;
    bool lastNoRing = false;
    for (int i = 0; i < n; ++i) {
      if (left[static_cast<size_t>(i)] < 0) continue;
      std::vector<int> ringIds{ids[static_cast<size_t>(i)]};
      std::vector<int> at{i};
      const int v0 = ends[2 * static_cast<size_t>(i)], v1 = ends[2 * static_cast<size_t>(i) + 1];
      // An edge whose two ends are the same vertex is a ring by itself and needs no search.
      if (v0 != v1) {
        // The search gets a copy, so left changes only once a ring is accepted. The seed is taken
        // out, or the path could close through the seed itself.
        std::vector<int> work = left;
        work[static_cast<size_t>(i)] = -1;
        std::fill(visits.begin(), visits.end(), 0);
        int found = 0;
        path->count = 0;
        // An end outside the vertex table would index past visits; it counts as status 1, which
        // ends the whole call.
        const int st =
            v0 >= 0 && v1 >= 0 && v0 < static_cast<int>(visits.size()) && v1 < static_cast<int>(visits.size())
                ? JkSrchStrtVrt(v0, v1, work.data(), n, ends.data(), visits.data(), &found, path)
                : 1;
        if (st != 0 && st != JK_SRCH_VTX_TWICE) return done(st);
        if (!found) {
          lastNoRing = true;
          continue;
        }
        // Path edges are mapped back to their places in ids. An edge given twice is consumed at
        // both: with ids 4, 9, 7, 9, seed 4 and path 9, 7, at becomes 0, 1, 3, 2.
        for (int k = 0; k < path->count; ++k) {
          int id = -1;
          if (int gst = JkListGet(path, k, &id)) return done(gst);
          ringIds.push_back(id);
          for (int j = 0; j < n; ++j)
            if (ids[static_cast<size_t>(j)] == id && left[static_cast<size_t>(j)] >= 0) at.push_back(j);
        }
      }
      lastNoRing = false;
      // Consumed before the blend is tried, so a ring that fails is not taken up again from
      // another of its edges.
      for (int j : at) left[static_cast<size_t>(j)] = -1;
      JkListDel(&ring);
      if (int st = RingList(ringIds, &ring)) return done(st);
      if (FtrIn(kFtrV1910, kFtrV2109) && ringIds.size() == 3) {
        int count = 0;
        JsXRef2 face{-1, -1};
        // A hole closed here skips the blend and the sewing and leaves last as it was. Any other
        // outcome falls through to the loop blend.
        if (JkEdg3HoleCoincFix(tt, ring, opt1, tol, &count, &face) == 0 && count > 0) continue;
      }
      int shell = -1;
      // The front end holds no label list: the blend faces stay unlabelled
      // (noLabels 1). The other arguments keep their places.
      last = JkLpBlendFcs(1, tt, ring, nullptr, opt2, opt3, tol, opt4, opt5, &shell);
      // last is overwritten by the next ring while *err keeps the failure: if one ring fails with
      // 5 and the final one succeeds, the call returns 0 with *err 5.
      if (last != 0) {
        *err = last;
        continue;
      }
      if (!openOnly) continue;
      last = JkShlSewIdx(tt, shell);
      if (last != 0) {
        *err = last;
        continue;
      }
      if (FtrFrom(kFtrV2200)) {
        JsShell* shl = nullptr;
        // The shell is looked up again after the sewing and deleted only if it is not DELETED by
        // then.
        if ((last = JkTtGetPtr(tt->tbl_shell, shell, &shl)) == 0 && shl->mod != JK_TT_DELETED)
          last = JkShlDel(tt, shell);
        if (last != 0) *err = last;
      }
    }
    // Set only if the last edge examined found no ring, and then it replaces any failure status
    // stored before.
    if (lastNoRing) *err = JK_BLEND_NO_RING;
    return done(last);
  } catch (...) {
    // Only frees the lists; the status returned is the one from DbErrCaught.
    done(0);
    return DbErrCaught(op);
  }
}
