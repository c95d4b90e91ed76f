// The self-crossing loops of a shell cut at their crossings: the crossing
// vertex and edge cuts, the probe of the two loops a cut would make, the cut
// itself, and the split of a face whose outer loop became several.
#include "repair/ChkLpForSelfX.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "common/DbVec3.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "edit/EdgSplit.h"
#include "edit/EntMk.h"
#include "edit/LoopDirs.h"
#include "edit/LoopInLoop.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomKnots.h"
#include "geom/GeomParTol.h"
#include "geom/GeomProfile.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "query/FaceLim.h"
#include "query/LocGeomCnt.h"
#include "query/QueryHooks.h"
#include "query/ShellTree.h"
#include "repair/FaceUtil.h"
#include "sew/LoopSelfX.h"
#include "table/DbIdx.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace {

constexpr int kExamineKind = 9;      // application-data kind of a face always examined
constexpr int kCrossKind = 10;       // a crossing of two pre-edges away from their ends
constexpr double kAreaRatio = 1e-4;  // a loop below this share of the other's area is too small
using dbvec::kPi;

// The module's trace switch: off, and set by no interface.
bool gTrace = false;

__attribute__((format(printf, 1, 2))) void Trace(const char* fmt, ...) {
  if (!gTrace) return;
  va_list ap;
  va_start(ap, fmt);
  std::vprintf(fmt, ap);
  va_end(ap);
}

// One loop to examine.
struct Node {
  int shape;  // the shape of the face's first loop
  int shell;
  int face;
  int loop;   // the loop the node stands for now
  int first;  // the loop the node was made for
  int outer;  // 1 at an even depth of the face's loop tree
  int cut;    // 1 once its loop was cut
  int runs;   // examinations left before the node is given up
};

// The face's surface copy, released on every way out.
struct SrfGuard {
  JsNurbSurf* s = nullptr;
  ~SrfGuard() {
    if (s) JkSrfFree(&s);
  }
};

using ttutil::LoopAt;

// One step of the walk round a vertex: a pre-edge (its list index) and
// whether it was walked from its edge's end vertex.
struct Step {
  int pe;
  bool fromEnd;
};

// The walk from the crossing vertex v round the loop's pre-edges (in loop
// order, wrapping): from the first pre-edge whose edge has v at an end, in
// the direction in which the next pre-edge continues from its other end,
// each pre-edge leaving from the vertex the one before arrived at. groups[0]
// holds the pre-edges met until the walk is back at v, groups[1] those until
// it is back the second time. 1 when a pre-edge does not continue the walk,
// or the two groups are not both non-empty and all the loop's pre-edges.
int WalkAtVertex(JsApplTopTable* tt, int loop, int v, std::vector<Step> groups[2]) {
  groups[0].clear();
  groups[1].clear();
  int m = 0;
  JsPreEdge* copies = nullptr;
  if (const int st = JkLoopGetPEdgs(JK_LPPE_COPIES, tt, loop, &m, reinterpret_cast<void**>(&copies)); st != 0)
    return st;
  struct Free {
    JsPreEdge** p;
    ~Free() { JkMemFree(p); }
  } guard{&copies};
  std::vector<std::pair<int, int>> ends(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, copies[i].edg_indx, &ed) != 0) return 1;
    ends[static_cast<size_t>(i)] = {ed->vertices[0], ed->vertices[1]};
  }
  auto has = [&](int i, int w) {
    const auto& e = ends[static_cast<size_t>(i)];
    return e.first == w || e.second == w;
  };
  int b = -1;
  for (int i = 0; i < m && b < 0; ++i)
    if (has(i, v)) b = i;
  if (b < 0) return 1;
  const auto& be = ends[static_cast<size_t>(b)];
  const int w = be.first == v ? be.second : be.first;
  const int step = has((b + 1) % m, w) ? 1 : m - 1;
  Trace("\n Begin Split: IndxSpltXVtx = %d,  indxBegPE = %d.\n", v, copies[b].next);
  int cur = v, group = 0;
  for (int k = 0, i = b; k < m && group < 2; ++k, i = (i + step) % m) {
    const auto& e = ends[static_cast<size_t>(i)];
    if (e.first != cur && e.second != cur) return 1;
    const bool fromEnd = e.first != cur;
    groups[group].push_back({copies[i].next, fromEnd});
    cur = fromEnd ? e.first : e.second;
    if (cur == v) {
      Trace(" . Done wiht Loop[%d].\n\n", group);
      ++group;
    }
  }
  if (group < 2 || groups[0].empty() || groups[1].empty() || static_cast<int>(groups[0].size() + groups[1].size()) != m)
    return 1;
  return 0;
}

// The parameter-space curves of a group of pre-edges, each cut to its
// pre-edge's domain and turned to run along the walk.
int GroupCurves(JsApplTopTable* tt, int loop, const std::vector<Step>& group, std::vector<JcTtCrvPtr>* crvs) {
  for (const Step& s : group) {
    const JsXRef2 ref{loop, s.pe};
    JsNurbCurv* raw = nullptr;
    if (JkTopTabGetGeom(tt, JK_TTG_PEDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&raw)) != 0) return 1;
    const JcTtCrvPtr whole(raw);
    JsLoop* lp = LoopAt(tt, loop);
    JsPreEdge* pe = nullptr;
    if (!lp || JkTtGetPtr(lp->list_uvcv, s.pe, &pe) != 0) return 1;
    JsNurbCurv* sub = nullptr;
    const int st = ExtractSubCurve(whole.get(), pe->interval[0], pe->interval[1], &sub);
    JcTtCrvPtr part(sub);
    if (st != 0 || !part) return st != 0 ? st : 1;
    if ((pe->edge_dir == 1 && s.fromEnd) || (pe->edge_dir == -1 && !s.fromEnd))
      if (const int rs = JkCrvRvrsDir(part.get()); rs != 0) return rs;
    crvs->push_back(std::move(part));
  }
  return 0;
}

// Whether the sub-loop of these curves is negligibly small on the surface,
// and its area: too narrow for the parameter tolerance of JgTolPoint at its
// box's centre, or less area than the circle of that tolerance. A sub-loop
// whose oriented area cannot be computed is not small and counts with the
// area of its box.
int SmallLoop(const JsNurbSurf* srf, const std::vector<JcTtCrvPtr>& crvs, bool* small, double* area) {
  double box[4];
  JkBndBoxInit(2, box);
  std::vector<const JsNurbCurv*> ptrs;
  for (const JcTtCrvPtr& c : crvs) {
    double own[4];
    JkBndBoxInit(2, own);
    if (JkCrvMrgExtremumBox(c.get(), own) != 0) return 1;
    JkBndBoxMrg(2, box, own, box);
    ptrs.push_back(c.get());
  }
  double centre[2] = {0, 0};
  if (JkBndBoxCent(2, box, centre) != 0) return 1;
  const double du = box[1] - box[0], dv = box[3] - box[2];
  double tu = 0, tv = 0;
  if (JkSrfGetUVTol(srf, centre, JgTolPoint, &tu, &tv) != 0) return 1;
  *small = tu > du || tv > dv;
  *area = du * dv;
  if (!*small) {
    double oriented = 0;
    if (JkOrLpGetArea(static_cast<int>(ptrs.size()), ptrs.data(), &oriented) == 0) {
      *area = std::fabs(oriented);
      *small = *area < kPi * tu * tv;
    }
  }
  Trace(" . . => SmallLoop = %d, area = %f.\n", *small ? 1 : 0, *area);
  return 0;
}

// Whether cutting the node's loop at v would leave a negligible loop.
int ProbeCut(JsApplTopTable* tt, const Node& n, int v, const JsNurbSurf* srf, bool* tooSmall) {
  *tooSmall = false;
  std::vector<Step> groups[2];
  if (const int st = WalkAtVertex(tt, n.loop, v, groups); st != 0) return st;
  double areas[2] = {0, 0};
  for (int g = 0; g < 2; ++g) {
    std::vector<JcTtCrvPtr> crvs;
    if (const int st = GroupCurves(tt, n.loop, groups[g], &crvs); st != 0) return st;
    bool small = false;
    if (const int st = SmallLoop(srf, crvs, &small, &areas[g]); st != 0) return st;
    if (small) {
      *tooSmall = true;
      return 0;
    }
  }
  *tooSmall = areas[0] < kAreaRatio * areas[1] || areas[1] < kAreaRatio * areas[0];
  return 0;
}

// Whether the edge is one of the caller's.
bool InList(const JsListObj* edges, int edge) {
  for (int i = 0; i < JkTtCount(edges); ++i)
    if (static_cast<const int32_t*>(edges->data)[i] == edge) return true;
  return false;
}

// The vertex at the node's loop's crossing (-1 when there is none to cut
// at): made at the crossing point, and the two crossing edges cut there.
int CrossingVertex(JsApplTopTable* tt, Node* n, const JsNurbSurf* srf, JsListObj* edges, int* vtx) {
  *vtx = -1;
  const double tol = 0.1 * JgTolPoint;
  const double ur[2] = {srf->uk.t0, srf->uk.t1}, vr[2] = {srf->vk.t0, srf->vk.t1};
  JsTol2 rec{};
  if (const int st = JkTol2Mk(tol, srf, ur, vr, 3, &rec); st != 0) return st;
  int kind = 0, pes[2] = {-1, -1};
  JsPoint x{};
  const int st = LoopSelfX3(tt, n->loop, &rec, &kind, &pes[0], &pes[1], &x);
  JkTol2Del(&rec);
  if (st != 0) return st;
  if (kind != kCrossKind) return 0;
  int v = -1;
  if (const int s = JkVtxMk(tt, &x, tol, n->shape, &v); s != 0) return s;
  bool cutAny = false;
  for (const int pe : pes) {
    int edge = -1, ends[2] = {-1, -1};
    if (JkPEdgGetEdg(tt, pe, n->loop, &edge) != 0 || JkEdgGetVtxs(tt, edge, ends) != 0) return 0;
    if (ends[0] == v || ends[1] == v) continue;
    int piece = -1;
    if (JkEdgSpltAtVtx(tol, tt, edge, v, 0, &piece) != 0 || piece < 0) return 0;
    if (edges && InList(edges, edge))
      if (const int s = JkListSet(edges, edges->count, &piece); s != 0) return s;
    n->cut = 1;
    cutAny = true;
  }
  if (cutAny) *vtx = v;
  return 0;
}

// Rewrites the references of the loop's edges that name the old loop to the
// new places of their pre-edges.
int RelinkEdges(JsApplTopTable* tt, int oldLoop, const std::map<int, JsXRef2>& moved, const std::set<int>& edgeSet) {
  for (const int e : edgeSet) {
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
    bool changed = false;
    for (int k = 0; k < JkTtCount(ed->list_img); ++k) {
      JsXRef2* r = static_cast<JsXRef2*>(ed->list_img->data) + k;
      if (r->a != oldLoop) continue;
      const auto it = moved.find(r->b);
      if (it == moved.end() || it->second == *r) continue;
      *r = it->second;
      changed = true;
    }
    if (changed) JkTtTouch(ed);
  }
  return 0;
}

// Hands the holes of the old loop to whichever of the two loops holds them.
int ShareHoles(JsApplTopTable* tt, const JsXRef2& face, int oldLoop, int newLoop) {
  JsLoop* lp = LoopAt(tt, oldLoop);
  if (!lp) return 1;
  std::vector<int> holes;
  std::set<int> seen;
  for (int h = lp->lp_in; h >= 0;) {
    JsLoop* hl = LoopAt(tt, h);
    if (!hl || !seen.insert(h).second) return TopoErrLog(TOPO_ERR_LOOP_TREE, "YeChkLpForSelfX");
    holes.push_back(h);
    h = hl->lp_nxt;
  }
  std::vector<int> into[2];
  for (const int h : holes) {
    int r = 0;
    if (const int st = JkLpInLpChk(tt, &face, oldLoop, h, 0.1 * JgTolPoint, 0, &r); st != 0) return st;
    into[r == 1 ? 0 : 1].push_back(h);
  }
  const int owners[2] = {oldLoop, newLoop};
  for (int k = 0; k < 2; ++k) {
    JsLoop* owner = LoopAt(tt, owners[k]);
    if (!owner) return 1;
    owner->lp_in = into[k].empty() ? -1 : into[k][0];
    JkTtTouch(owner);
    for (size_t i = 0; i < into[k].size(); ++i) {
      JsLoop* hl = LoopAt(tt, into[k][i]);
      if (!hl) return 1;
      hl->lp_nxt = i + 1 < into[k].size() ? into[k][i + 1] : -1;
    }
  }
  return 0;
}

// Cuts the node's loop at v into the old loop (the pre-edges the walk meets
// first) and a new loop chained after it; *added the new loop's node.
int CutLoop(JsApplTopTable* tt, Node* n, int v, Node* added) {
  std::vector<Step> groups[2];
  if (const int st = WalkAtVertex(tt, n->loop, v, groups); st != 0) return st;
  JsLoop* lp = LoopAt(tt, n->loop);
  if (!lp) return 1;
  const int oldDb = lp->db_idx;
  const JsXRef2 face = lp->face_indx;
  // The old loop's new pre-edge list, released unless it is put in place.
  ttutil::ListGuard oldList;
  if (const int st =
          JkListMk(2, static_cast<int>(sizeof(JsPreEdge)), static_cast<int>(groups[0].size()), 10, 0, &oldList.list);
      st != 0)
    return st;
  int newLoop = -1;
  if (const int st = JkLoopMk(tt, &newLoop); st != 0) return st;
  *added = *n;
  added->loop = newLoop;
  lp = LoopAt(tt, n->loop);
  JsLoop* nl = LoopAt(tt, newLoop);
  if (!lp || !nl) return 1;
  nl->face_indx = face;
  nl->db_idx = oldDb;
  if (oldDb >= 0) JkDbIdxCntAdd(1, oldDb, tt);
  std::map<int, JsXRef2> moved;
  std::set<int> edgeSet;
  JsListObj* lists[2] = {oldList.list, nl->list_uvcv};
  const int loops[2] = {n->loop, newLoop};
  for (int g = 0; g < 2; ++g) {
    const int count = static_cast<int>(groups[g].size());
    for (int k = 0; k < count; ++k) {
      JsPreEdge* src = nullptr;
      if (JkTtGetPtr(lp->list_uvcv, groups[g][static_cast<size_t>(k)].pe, &src) != 0) return 1;
      JsPreEdge rec = *src;
      rec.next = k + 1 < count ? k + 1 : 0;
      rec.loop_index = loops[g];
      JkTtTouch(&rec);
      if (const int st = JkTtSet(lists[g], k, &rec); st != 0) return st;
      moved[groups[g][static_cast<size_t>(k)].pe] = {loops[g], k};
      edgeSet.insert(rec.edg_indx);
    }
  }
  JkListDel(&lp->list_uvcv);
  lp->list_uvcv = oldList.list;
  oldList.list = nullptr;
  JkTtTouch(lp);
  lp->mod = lp->mod == JK_TT_ADDED ? JK_TT_ADDED : JK_TT_MODIFIED;
  nl->mod = JK_TT_MODIFIED;
  Trace("Loop split - Old Index = %d , New Index = %d.\n", n->loop, newLoop);
  if (const int st = RelinkEdges(tt, n->loop, moved, edgeSet); st != 0) return st;
  // Off its sibling chain for the moment, so that the direction pass stays
  // with the two loops.
  const int nextSibling = lp->lp_nxt;
  lp->lp_nxt = -1;
  const int depth = n->outer ? 0 : 1;
  for (const int l : loops) {
    if (const int st = JkLoopSetUVBox(tt, l, 0); st != 0) return st;
    if (const int st = JkLoopSetLpDirs(tt, l, depth); st != 0) return st;
  }
  if (n->outer)
    if (const int st = ShareHoles(tt, face, n->loop, newLoop); st != 0) return st;
  lp = LoopAt(tt, n->loop);
  nl = LoopAt(tt, newLoop);
  if (!lp || !nl) return 1;
  nl->lp_nxt = nextSibling;
  lp->lp_nxt = newLoop;
  n->cut = 1;
  added->cut = 1;
  return 0;
}

// The loops of the face's loop tree, each with its outer flag, in the order
// of the walk (lp_nxt with the same flag, lp_in with the other).
int LoopTree(JsApplTopTable* tt, const JsFace& fc, int shell, int face, int shape, std::vector<Node>* nodes) {
  std::vector<std::pair<int, int>> stack{{fc.lp_indx, 1}};
  std::set<int> seen;
  while (!stack.empty()) {
    const auto [loop, outer] = stack.back();
    stack.pop_back();
    if (loop < 0) continue;
    JsLoop* lp = LoopAt(tt, loop);
    if (!lp || !seen.insert(loop).second) return TopoErrLog(TOPO_ERR_LOOP_TREE, "YeChkLpForSelfX");
    nodes->push_back({shape, shell, face, loop, loop, outer, 0, 2 * JkTtCount(lp->list_uvcv) + 2});
    stack.push_back({lp->lp_in, 1 - outer});
    stack.push_back({lp->lp_nxt, outer});
  }
  return 0;
}

// Gives every further outer loop of the face a copy of the face on the same
// surface, and tells the label system.
int SplitFace(JsApplTopTable* tt, int shell, int face) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  const int first = fc->lp_indx, surf = fc->surf;
  const JsXRef2 ref{shell, face};
  JsLoop* head = LoopAt(tt, first);
  if (!head) return 1;
  // The label system must hear of the new faces: without its hook none is
  // made.
  if (head->lp_nxt >= 0 && !JkDbLblFaceSplit2)
    return TopoErrLog(TOPO_ERR_NO_HOOK, "YeChkLpForSelfX: JkDbLblFaceSplit2");
  std::vector<JsXRef2> made;
  for (int guard = 0; guard <= JkTtCount(tt->tbl_loop); ++guard) {
    JsLoop* lp = LoopAt(tt, first);
    if (!lp) return 1;
    const int loop = lp->lp_nxt;
    if (loop < 0) break;
    JsLoop* moving = LoopAt(tt, loop);
    if (!moving) return 1;
    int nf = -1;
    if (const int st = JkFaceDup(tt, &ref, shell, &nf); st != 0) return st;
    lp = LoopAt(tt, first);
    moving = LoopAt(tt, loop);
    lp->lp_nxt = moving->lp_nxt;
    moving->lp_nxt = -1;
    JsFace* copy = nullptr;
    if (JkFaceGet(tt, shell, nf, nullptr, &copy) != 0 || !copy) return 1;
    copy->surf = surf;
    copy->db_idx = -1;
    copy->lp_indx = loop;
    if (const int st = JkLocGeomCntAdd(1, surf, tt); st != 0) return st;
    // The moved loop and its holes (with theirs) belong to the new face.
    std::vector<int> stack{loop};
    std::set<int> seen;
    while (!stack.empty()) {
      const int l = stack.back();
      stack.pop_back();
      JsLoop* r = LoopAt(tt, l);
      if (!r || !seen.insert(l).second) return TopoErrLog(TOPO_ERR_LOOP_TREE, "YeChkLpForSelfX");
      r->face_indx = {shell, nf};
      JkTtTouch(r);
      if (r->lp_in >= 0) stack.push_back(r->lp_in);
      if (l != loop && r->lp_nxt >= 0) stack.push_back(r->lp_nxt);
    }
    const JsXRef2 nref{shell, nf};
    double box[6];
    if (JkFaceGetLim(tt, &nref, 0, box, nullptr) == 0 && JkFaceGet(tt, shell, nf, nullptr, &copy) == 0 && copy)
      for (int k = 0; k < 6; ++k) copy->box[k] = box[k];
    made.push_back(nref);
  }
  double box[6];
  if (JkFaceGetLim(tt, &ref, 0, box, nullptr) != 0) return 1;
  if (JkFaceGet(tt, shell, face, nullptr, &fc) != 0 || !fc) return 1;
  for (int k = 0; k < 6; ++k) fc->box[k] = box[k];
  fc->geom_mod = 1;
  JkTtTouch(fc);
  if (made.empty()) return 0;
  if (JkDbLblUidCache) JkDbLblUidCache(1);
  const int st = JkDbLblFaceSplit2(tt, shell, face, static_cast<int>(made.size()), made.data());
  if (JkDbLblUidCache) JkDbLblUidCache(0);
  return st;
}

// The loops of one face examined and cut, then the face split by its outer
// loops when its first loop was cut.
int ExamineFace(JsApplTopTable* tt, int shell, int face, JsListObj* edges) {
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, shell, face, &shl, &fc) != 0 || !fc) return 1;
  if (shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) return 0;
  std::vector<Node> nodes;
  if (fc->lp_indx >= 0) {
    int shape = -1;
    JkLpGtShape(tt, fc->lp_indx, &shape);
    if (const int st = LoopTree(tt, *fc, shell, face, shape, &nodes); st != 0) return st;
  }
  const int firstLoop = fc->lp_indx;
  SrfGuard srf;
  const JsXRef2 ref{shell, face};
  if (!nodes.empty() && JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &ref, nullptr, reinterpret_cast<void**>(&srf.s)) != 0)
    return 1;
  bool firstCut = false;
  while (!nodes.empty()) {
    Node n = nodes.back();
    nodes.pop_back();
    if (--n.runs < 0) continue;
    int v = -1;
    if (const int st = CrossingVertex(tt, &n, srf.s, edges, &v); st != 0) return st;
    if (v < 0) continue;
    bool tooSmall = false;
    if (const int st = ProbeCut(tt, n, v, srf.s, &tooSmall); st != 0) return st;
    if (tooSmall) {
      nodes.push_back(n);
      Trace("Loop NOT split - one loop is too small.\n");
      continue;
    }
    Node added{};
    if (const int st = CutLoop(tt, &n, v, &added); st != 0) return st;
    if (n.first == firstLoop) firstCut = true;
    nodes.push_back(n);
    nodes.push_back(added);
  }
  return firstCut ? SplitFace(tt, shell, face) : 0;
}

// Whether the face is one to examine.
bool Examined(JsApplTopTable* tt, const JsFace& fc) {
  if (fc.mod == JK_TT_DELETED) return false;
  if (fc.app.kind == kExamineKind) return true;
  if (fc.lp_indx < 0) return false;
  JsLoop* lp = LoopAt(tt, fc.lp_indx);
  return lp && (lp->mod == JK_TT_MODIFIED || lp->mod == JK_TT_ADDED);
}

}  // namespace

int YeChkLpForSelfX(JsApplTopTable* tt, int shell, JsListObj* edges) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "YeChkLpForSelfX");
  try {
    JsShell* shl = nullptr;
    if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
    if (shl->mod == JK_TT_DELETED) return 0;
    int st = 0;
    // Faces made by a split are appended behind the count taken here.
    const int nFaces = JkTtCount(shl->list_face);
    for (int f = 0; f < nFaces; ++f) {
      JsFace* fc = nullptr;
      if (JkFaceGet(tt, shell, f, nullptr, &fc) != 0 || !fc) return 1;
      if (!Examined(tt, *fc)) continue;
      st = ExamineFace(tt, shell, f, edges);
      if (st != 0) return st;
    }
    return st;
  } catch (...) {
    return TopoErrCaught("YeChkLpForSelfX");
  }
}
