// The division of a shape at embedded faces: the faces are doubled, then the
// edges and vertices of the shells are split where more than two faces meet.
#include "sew/ShpDivAtEmbed.h"

#include <algorithm>
#include <set>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "edit/EdgSplitOff.h"
#include "edit/EntDel.h"
#include "edit/VtxGroup.h"
#include "geom/GeomTol.h"
#include "query/EntLists.h"
#include "sew/ShlCopy.h"
#include "table/EdgRadSort.h"
#include "table/FcXRef.h"
#include "table/TopoErr.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

constexpr const char* kOp = "ShpDivAtEmbedSplitFcs";

// An int32 list as a vector.
int IntsOf(JsListObj* list, std::vector<int>* out) {
  // The -1 fill is overwritten entry by entry. On a failed read the vector stays partly filled, so
  // callers return the status before using it.
  out->assign(static_cast<size_t>(JkTtCount(list)), -1);
  for (size_t k = 0; k < out->size(); ++k)
    if (int st = JkListGet(list, static_cast<int>(k), &(*out)[k])) return st;
  return 0;
}

// What the division reads of a pre-image: its face's mark and shell and
// face, and its orientation product.
struct Use {
  // The pair is (shell, face index within that shell), so comparing two of these tells whether two
  // pre-images lie on the same face.
  JsXRef2 face;
  int mark;
  // Two pre-images with products of opposite sign can form a pair. EdgPairPEs looks for a -1
  // followed by a partner that is not -1.
  int prod;
};

// Goes from the pre-image reference (r.a the loop, r.b the position in that loop's list) to the
// loop's face, since the mark and one of the three directions are stored there.
int UseOf(JsApplTopTable* tt, JsXRef2 r, Use* u) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  JsFace* fc = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_loop, r.a, &lp)) return st;
  if (int st = JkTtGetPtr(lp->list_uvcv, r.b, &pe)) return st;
  if (int st = JkFaceGet(tt, lp->face_indx.a, lp->face_indx.b, nullptr, &fc)) return st;
  u->face = lp->face_indx;
  u->mark = fc->solid_side;
  u->prod = pe->edge_dir * pe->loop_dir * fc->face_dir;
  return 0;
}

// The pre-images of the edge in list order, with its type.
int UsesOf(JsApplTopTable* tt, int edge, std::vector<Use>* uses, int* type) {
  // Index k in uses is also the position in the edge's list_img, which is what SplitOff takes. Any
  // split shifts those positions, so uses must be read again before another position is chosen.
  JsEdge* e = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_edge, edge, &e)) return st;
  *type = e->type;
  const int n = JkTtCount(e->list_img);
  uses->assign(static_cast<size_t>(n), Use{});
  for (int k = 0; k < n; ++k) {
    JsXRef2 r{};
    if (int st = JkListGet(e->list_img, k, &r)) return st;
    if (int st = UseOf(tt, r, &(*uses)[static_cast<size_t>(k)])) return st;
  }
  return 0;
}

// The positions given leave the edge together and become the pre-images of one new edge. They must
// come from a UsesOf made after the last change to the edge.
int SplitOff(JsApplTopTable* tt, int edge, std::initializer_list<int> pos) {
  const std::vector<int> p(pos);
  return JkEdgSplitOffImgs(tt, edge, p.data(), static_cast<int>(p.size()), JK_SPLITOFF_OWN_CURVE | JK_SPLITOFF_CYCLIC,
                           nullptr);
}

// The positions of the pre-images on faces of that mark, in list order.
std::vector<int> EdgPEsOnFaceKind(const std::vector<Use>& uses, int mark) {
  std::vector<int> out;
  for (size_t k = 0; k < uses.size(); ++k)
    if (uses[k].mark == mark) out.push_back(static_cast<int>(k));
  return out;
}

// The first position after i, cyclically up to (not) i, of a pre-image on
// i's face; -1 when none.
int SameFaceAfter(const std::vector<Use>& uses, int i) {
  // For n = 4 and i = 2 the positions are tried in the order 3, 0, 1. With a single pre-image the
  // loop body never runs and the answer is -1.
  const int n = static_cast<int>(uses.size());
  for (int k = 1; k < n; ++k) {
    const int p = (i + k) % n;
    if (uses[static_cast<size_t>(p)].face == uses[static_cast<size_t>(i)].face) return p;
  }
  return -1;
}

// Pairs the radially ordered pre-images of the edge off onto new edges.
int EdgPairPEs(JsApplTopTable* tt, int edge, int flag) {
  std::vector<Use> uses;
  int type = 0;
  if (int st = UsesOf(tt, edge, &uses, &type)) return st;
  const int count0 = static_cast<int>(uses.size());
  if (count0 == 0) return 0;
  // FlagOf answers 1 just for an edge with two pre-images. There the first moves to a new edge and
  // the second stays, which leaves two edges with one use apiece.
  if (flag == 1) {
    if (count0 - 2 <= 0) return SplitOff(tt, edge, {0});
    return SplitOff(tt, edge, {0, count0 - 2});
  }
  // The pre-images of a degenerate edge are not paired but taken off one at a time from the front.
  // With 4 of them the loop runs for n = 4, 3 and 2, makes three new edges and leaves the last
  // pre-image on the old one.
  if (type == JK_EDG_DEGEN) {
    for (int n = count0; n > 1; --n)
      if (int st = SplitOff(tt, edge, {0})) return st;
    return 0;
  }
  // Every move takes pre-images off the edge, so the restarts are bounded.
  int i = 0;
  // Needs the radial order, as a partner is the cyclic neighbour. With products +1, -1, +1, -1 on
  // four different faces, i stops at 1 and positions 1 and 2 move off. Of the two left, the -1
  // finds the +1 as its neighbour, and n == 2 ends the loop with that pair still on the edge.
  while (i < static_cast<int>(uses.size())) {
    const int n = static_cast<int>(uses.size());
    if (uses[static_cast<size_t>(i)].prod != -1) {
      ++i;
      continue;
    }
    // Two uses by one face go off together before any neighbour is considered, even when they are
    // the last two on the edge. A seam edge is exempt, since there a face using the edge twice is
    // the normal case.
    if (FtrFrom(kFtrV1220) && type != JK_EDG_SEAM) {
      const int p = SameFaceAfter(uses, i);
      if (p >= 0) {
        if (int st = SplitOff(tt, edge, {i, p})) return st;
        if (int st = UsesOf(tt, edge, &uses, &type)) return st;
        i = 0;
        continue;
      }
    }
    // The modulo makes the first pre-image the neighbour of the last. With one pre-image left j
    // equals i, so the product test below skips it and the loop ends.
    const int j = (i + 1) % n;
    // The neighbour has a mate on its own face, so it is left for that pair and i moves on. With
    // just two pre-images there is no other partner to wait for and the test is skipped.
    if (n > 2 && FtrFrom(kFtrV1400) && type != JK_EDG_SEAM && SameFaceAfter(uses, j) >= 0) {
      ++i;
      continue;
    }
    if (uses[static_cast<size_t>(j)].prod == -1) {
      ++i;
      continue;
    }
    if (n == 2) break;
    if (int st = SplitOff(tt, edge, {i, j})) return st;
    if (int st = UsesOf(tt, edge, &uses, &type)) return st;
    // Positions and count changed with the split, so the scan starts over on the list just read.
    i = 0;
  }
  // The edge can become empty here through the same-face branch alone: the neighbour branch stops
  // at two pre-images and so leaves at least one.
  if (FtrFrom(kFtrV1900) && uses.empty()) return JkEdgeDel(tt, edge);
  return 0;
}

int EmbedEdgSplit(JsApplTopTable* tt, int edge, int flag) {
  std::vector<Use> uses;
  int type = 0;
  if (int st = UsesOf(tt, edge, &uses, &type)) return st;
  // These cases skip the choice by face mark and go straight to the pairing by radial order.
  if (type == JK_EDG_DEGEN || FtrBefore(kFtrV2000) || flag == 1) return EdgPairPEs(tt, edge, flag);
  if (uses.size() > 2) {
    // Exactly two uses on EMBEDDED faces leave as a pair of their own. With any other number they
    // stay for the steps below.
    const std::vector<int> p5 = EdgPEsOnFaceKind(uses, JK_SOLID_SIDE_EMBEDDED);
    if (p5.size() == 2) {
      if (int st = SplitOff(tt, edge, {p5[0], p5[1]})) return st;
      if (int st = UsesOf(tt, edge, &uses, &type)) return st;
    }
  }
  if (uses.size() > 2) {
    const std::vector<int> p6 = EdgPEsOnFaceKind(uses, JK_SOLID_SIDE_COPY);
    const std::vector<int> p1 = EdgPEsOnFaceKind(uses, JK_SOLID_SIDE_PLAIN);
    if (p6.size() == 2 && (p1.size() == 1 || p1.size() == 2)) {
      const int a = uses[static_cast<size_t>(p6[0])].prod;
      const int b = -uses[static_cast<size_t>(p6[1])].prod;
      // Equality means that the two COPY uses have opposite products. If they agree in sign, no
      // partner is chosen here and the radial pairing decides.
      if (a == b) {
        // The PLAIN use goes with the COPY use of opposite product. With COPY products +1 and -1,
        // a and b are both 1: a PLAIN product of +1 equals b and takes the second COPY use (-1),
        // while -1 equals -a and takes the first (+1). Two PLAIN uses that are not opposite set q
        // to 0, which matches neither.
        int q = uses[static_cast<size_t>(p1[0])].prod;
        if (p1.size() == 2 && uses[static_cast<size_t>(p1[1])].prod != -q) q = 0;
        int st = 0;
        if (q == b)
          st = SplitOff(tt, edge, {p1[0], p6[1]});
        else if (q == -a)
          st = SplitOff(tt, edge, {p1[0], p6[0]});
        if (st != 0) return st;
        if ((st = UsesOf(tt, edge, &uses, &type)) != 0) return st;
      }
    }
  }
  // One or two remaining pre-images may share the edge, so the radial pairing is needed from three
  // on.
  if (uses.size() < 3) return 0;
  return EdgPairPEs(tt, edge, 0);
}

// The edges of vtx's list that still end at it.
int EdgesEndingAt(JsApplTopTable* tt, int vtx, const std::vector<int>& edges, std::vector<int>* out) {
  // An edge with both ends at vtx, or one listed twice, appears once in the result, in the order
  // of first appearance.
  out->clear();
  for (int e : edges) {
    JsEdge* ed = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &ed)) return st;
    if ((ed->vertices[0] == vtx || ed->vertices[1] == vtx) && std::find(out->begin(), out->end(), e) == out->end())
      out->push_back(e);
  }
  return 0;
}

// Moves the group's edges from vtx to a new vertex copied from vtx; the list
// and the record are made first, the edges rewritten after the append.
int MoveGroup(JsApplTopTable* tt, int vtx, const std::vector<int>& group) {
  JsListObj* list = nullptr;
  if (int st = ttutil::IntListMk(5, 5, &list)) return st;
  for (size_t k = 0; k < group.size(); ++k) {
    const int32_t e = group[k];
    if (int st = JkListSet(list, static_cast<int>(k), &e)) {
      JkListDel(&list);
      return st;
    }
  }
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) {
    JkListDel(&list);
    return st;
  }
  // A copy on the stack, because the append below may move the vertex table. The database index,
  // application data, attributes and edge list are replaced so that the two vertices do not share
  // them.
  JsVertex rec = *v;
  rec.db_idx = -1;
  rec.mod = JK_TT_ADDED;
  rec.app = JsAppData{};
  rec.attrs = nullptr;
  rec.edges = list;
  JkVtxClearTol2(&rec);
  const int nv = JkTtCount(tt->tbl_vrtx);
  // Once the append succeeds the new vertex owns the list, so the error returns after this point
  // no longer free it.
  if (int st = JkTtSet(tt->tbl_vrtx, nv, &rec)) {
    JkListDel(&list);
    return st;
  }
  for (int e : group) {
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) continue;  // read before the append
    // Both ends are tested, so an edge that starts and ends at vtx moves with both ends to the new
    // vertex.
    for (int k = 0; k < 2; ++k)
      if (ed->vertices[k] == vtx) ed->vertices[k] = nv;
    JkTtTouch(ed);
  }
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
  JkTtTouch(v);
  JkVtxClearTol2(v);
  // The old list must be read before it is reset. As the group's edges already point to the new
  // vertex, the filter on the ends drops them from what vtx keeps.
  std::vector<int> all, left;
  if (int st = IntsOf(v->edges, &all)) return st;
  if (int st = EdgesEndingAt(tt, vtx, all, &left)) return st;
  JkListReset(v->edges);
  for (size_t k = 0; k < left.size(); ++k) {
    const int32_t e = left[k];
    if (int st = JkListSet(v->edges, static_cast<int>(k), &e)) return st;  // fewer than before: no growth
  }
  return 0;
}

int ShlSplitVtxGroups(JsApplTopTable* tt, int shell) {
  JsShell* shl = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_shell, shell, &shl)) return st;
  if (shl->mod == JK_TT_DELETED) return 0;
  // Counted before the first split: vertices made during this run get indices from here on and are
  // passed over below.
  const int vertices = JkTtCount(tt->tbl_vrtx);
  const int faces = JkTtCount(shl->list_face);
  for (int f = 0; f < faces; ++f) {
    JsFace* fc = nullptr;
    if (int st = JkFaceGet(tt, shell, f, nullptr, &fc)) return st;
    if (fc->mod == JK_TT_DELETED) continue;
    JsListObj* list = nullptr;
    std::vector<int> vtxs;
    int st = JkFaceGetVtxs(tt, f, shell, &list);
    if (st == 0) st = IntsOf(list, &vtxs);
    JkListDel(&list);
    if (st != 0) return st;
    // A vertex shared by several faces comes up repeatedly. Once its edges form one group, a
    // further call changes nothing.
    for (int v : vtxs)
      if (v < vertices)
        if ((st = VtxSplitByGroups(tt, v)) != 0) return st;
  }
  return 0;
}

// Step 1: the embedded faces doubled; the caller's list replaced.
int DoubleEmbedded(JsApplTopTable* tt, int shape, const std::vector<int>& shells, JsListObj** list) {
  std::vector<int> given;
  if (int st = IntsOf(*list, &given)) return st;
  std::vector<int> made;
  for (int s : shells) {
    JsShell* shl = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_shell, s, &shl)) return st;
    if (shl->mod == JK_TT_DELETED) continue;
    JsGeomMap map;
    // The count is fixed before copying, since the copies are appended to the same face list and
    // are not to be visited.
    const int faces = JkTtCount(shl->list_face);
    for (int f = 0; f < faces; ++f) {
      JsFace* fc = nullptr;
      if (int st = JkFaceGet(tt, s, f, nullptr, &fc)) return st;
      if (fc->mod == JK_TT_DELETED || fc->solid_side != JK_SOLID_SIDE_EMBEDDED) continue;
      if (int st = FaceCpy(shape, s, f, 1, shl, shl, tt, tt, &map)) return st;
      CleanAppData(tt, s, 0, 0);
      const int copy = JkTtCount(shl->list_face) - 1;
      const JsXRef2 orig{s, f};
      // In the cross reference the original face now stands for two pieces, itself and its copy.
      const JsXRef2 pieces[2] = {{s, f}, {s, copy}};
      if (int st = JkFcXRefSplit2(tt->fc_xref, &orig, 2, pieces)) return st;
      JsFace* cf = nullptr;
      if (int st = JkFaceGet(tt, s, copy, nullptr, &cf)) return st;
      if (int st = JkFaceGet(tt, s, f, nullptr, &fc)) return st;
      // The reversed direction flips the orientation product that UseOf computes, which is what
      // lets a copy's uses pair with opposite ones. Both faces are fetched again first, as the
      // copy made the face list grow.
      cf->face_dir = -fc->face_dir;
      cf->solid_side = JK_SOLID_SIDE_COPY;
      JkFaceMarkMod(fc, 0);
      // The new list is indexed by loop: a copy whose first loop is 7 puts 7 at index 7, and slots
      // not filled hold -1. Faces whose index the caller's list already contains add nothing.
      if (std::find(given.begin(), given.end(), f) == given.end() && cf->lp_indx >= 0) {
        if (made.size() <= static_cast<size_t>(cf->lp_indx)) made.resize(static_cast<size_t>(cf->lp_indx) + 1, -1);
        made[static_cast<size_t>(cf->lp_indx)] = cf->lp_indx;
      }
    }
  }
  JsListObj* fresh = nullptr;
  if (int st = ttutil::IntListMk(10, 10, &fresh)) return st;
  for (size_t k = 0; k < made.size(); ++k) {
    const int32_t v = made[k];
    if (int st = JkListSet(fresh, static_cast<int>(k), &v)) {
      JkListDel(&fresh);
      return st;
    }
  }
  // The caller's list is freed after the new one is complete, so a failure before this leaves it
  // as it was.
  JkListDel(list);
  *list = fresh;
  return 0;
}

// Step 2 for one edge: which split it needs (-1 none).
int FlagOf(const std::vector<Use>& uses, int type) {
  // Two PLAIN uses give -1, an EMBEDDED and a COPY use give 1, and three uses of any marks give 0.
  if (type == JK_EDG_DEGEN) return uses.size() > 1 ? 0 : -1;
  if (uses.size() < 2) return -1;
  if (uses.size() >= 3) return 0;
  auto isCopy = [](int m) { return m == JK_SOLID_SIDE_EMBEDDED || m == JK_SOLID_SIDE_COPY; };
  return isCopy(uses[0].mark) && isCopy(uses[1].mark) ? 1 : -1;
}

int SplitFcs(JsApplTopTable* tt, int shape, JsListObj* shellList, JsListObj** list, std::vector<int>* edgeVec) {
  // Taken before edgeVec grows, so it holds just the edges the caller asked to follow.
  const std::set<int> listed(edgeVec->begin(), edgeVec->end());
  std::vector<int> shells;
  if (int st = IntsOf(shellList, &shells)) return st;
  if (int st = DoubleEmbedded(tt, shape, shells, list)) return st;
  // Gathered after the doubling, so that the uses by the copied faces count, and before any split,
  // so that the edges made below are not divided again.
  std::vector<int> edges;
  {
    JsListObj* all = nullptr;
    int st = 0;
    for (int s : shells) {
      JsShell* shl = nullptr;
      if ((st = JkTtGetPtr(tt->tbl_shell, s, &shl)) != 0) break;
      if (shl->mod == JK_TT_DELETED) continue;
      if ((st = JkShlGetEdges(tt, s, JK_SHL_EDGES_ALL, &all)) != 0) break;
    }
    if (st == 0) st = IntsOf(all, &edges);
    JkListDel(&all);
    if (st != 0) return st;
  }
  std::set<int> done;
  for (int e : edges) {
    if (!done.insert(e).second) continue;  // an edge two shells list
    JsEdge* ed = nullptr;
    if (int st = JkTtGetPtr(tt->tbl_edge, e, &ed)) return st;
    if (ed->mod == JK_TT_DELETED) continue;
    std::vector<Use> uses;
    int type = 0;
    if (int st = UsesOf(tt, e, &uses, &type)) return st;
    const int flag = FlagOf(uses, type);
    if (flag < 0) continue;
    if (type == JK_EDG_DEGEN) {
      if (int st = EdgPairPEs(tt, e, 0)) return st;
      continue;
    }
    // Must come before the split, as EdgPairPEs treats neighbouring positions as radial
    // neighbours.
    if (int st = JkEdgRadSort(tt, e, JgTolPoint)) return st;
    // New edges are appended to the table, so those made for this edge are the indices from before
    // up to the new count. They are reported when the edge was one of the caller's.
    const int before = JkTtCount(tt->tbl_edge);
    if (int st = EmbedEdgSplit(tt, e, flag)) return st;
    if (listed.count(e))
      for (int k = before; k < JkTtCount(tt->tbl_edge); ++k) edgeVec->push_back(k);
  }
  // Vertices come last because their groups depend on which edges the faces use after the edge
  // splits.
  for (int s : shells)
    if (int st = ShlSplitVtxGroups(tt, s)) return st;
  return 0;
}

// Splits vtx group by group; at most as many rounds as it has edges.
int SplitByGroups(JsApplTopTable* tt, int vtx) {
  JsVertex* v = nullptr;
  if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
  // With edges 3, 5, 8, 9 in groups {3, 5}, {8} and {9}, two rounds move the first two groups to
  // new vertices. The third finds one group covering the whole list and stops, so the last group
  // keeps the old vertex.
  const int bound = JkTtCount(v->edges);
  for (int round = 0; round < bound; ++round) {
    if (int st = JkTtGetPtr(tt->tbl_vrtx, vtx, &v)) return st;
    std::vector<int> edges;
    if (int st = IntsOf(v->edges, &edges)) return st;
    if (edges.empty()) return 0;
    JsListObj* glist = nullptr;
    std::vector<int> group;
    int st = JkVtxGetGroup(tt, vtx, edges[0], &glist);
    if (st == 0) st = IntsOf(glist, &group);
    JkListDel(&glist);
    if (st != 0) return st;
    // The group is reduced to distinct edges that end at vtx, which keeps MoveGroup from listing
    // an edge at the new vertex that has no end there.
    if (FtrFrom(kFtrV1800)) {
      std::vector<int> ending;
      if ((st = EdgesEndingAt(tt, vtx, group, &ending)) != 0) return st;
      group = ending;
    }
    if (group.size() == edges.size()) return 0;
    if (group.empty()) return 0;  // nothing to move: a vertex without edges would be made
    if ((st = MoveGroup(tt, vtx, group)) != 0) return st;
  }
  return 0;
}

}  // namespace

// Any failure is answered as 1. Groups moved before it stay moved, as nothing here undoes them.
int VtxSplitByGroups(JsApplTopTable* tt, int vtx) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxSplitByGroups");
  try {
    return SplitByGroups(tt, vtx) == 0 ? 0 : 1;
  } catch (...) {
    return TopoErrCaught("VtxSplitByGroups");
  }
}

// On success *list is a new list and the old one is freed, so a caller must not keep another
// pointer to it. The replacement happens in the first step, so it may also have taken place when a
// later step fails.
int ShpDivAtEmbedSplitFcs(JsApplTopTable* tt, int shape, JsListObj* shells, JsListObj** list, std::vector<int>* edges) {
  if (!tt || !shells || !list || !edges) return TopoErrLog(TOPO_ERR_BAD_ARG, kOp);
  try {
    if (SplitFcs(tt, shape, shells, list, edges) != 0) return 1;
    return 0;
  } catch (...) {
    return TopoErrCaught(kOp);
  }
}

int JkShpDivAtEmbed(JsApplTopTable* tt, int shape, JsListObj** list, std::vector<int>* edges) {
  if (!tt || !list || !edges) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShpDivAtEmbed");
  JsListObj* shells = nullptr;
  try {
    int st = JkShpGetShls(tt, shape, &shells);
    if (st == 0 && shells) st = ShpDivAtEmbedSplitFcs(tt, shape, shells, list, edges);
    std::vector<int> ids;
    // The indices are copied out because the shell list is freed before the marks are reset.
    if (st == 0 && shells) st = IntsOf(shells, &ids);
    JkListDel(&shells);
    if (st != 0) return 1;
    for (int s : ids) {
      JsShell* shl = nullptr;
      if (JkTtGetPtr(tt->tbl_shell, s, &shl) != 0) return 1;
      for (int f = 0; f < JkTtCount(shl->list_face); ++f) {
        JsFace* fc = nullptr;
        if (JkFaceGet(tt, s, f, nullptr, &fc) != 0) return 1;
        if (fc->mod == JK_TT_DELETED) continue;
        if (fc->solid_side != JK_SOLID_SIDE_EMBEDDED && fc->solid_side != JK_SOLID_SIDE_COPY) continue;
        // The marks steer the choice of splits in FlagOf and EmbedEdgSplit, so they may be reset
        // only after the whole division. Originals and copies both end as PLAIN, and a second run
        // would not double them again.
        fc->solid_side = JK_SOLID_SIDE_PLAIN;
        JkFaceMarkMod(fc, 1);
      }
    }
    return 0;
  } catch (...) {
    JkListDel(&shells);
    return TopoErrCaught("JkShpDivAtEmbed");
  }
}
