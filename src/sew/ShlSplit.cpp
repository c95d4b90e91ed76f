// Splitting a shell at a shared edge or at a vertex where separate fans of
// faces meet, and detaching a shell from the others at its vertices. Every
// walk here runs over list counts; record pointers are fetched again after
// each append, since an append may move a list's storage.
#include "sew/ShlSplit.h"

#include <vector>

#include "common/DbFtrVersion.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/EdgSplit.h"
#include "edit/EntDel.h"
#include "edit/EntMk.h"
#include "edit/Unshare.h"
#include "geom/GeomCopy.h"
#include "query/GeomSlot.h"
#include "query/LocGeomCnt.h"
#include "query/ShlVrtxs.h"
#include "table/DbIdx.h"
#include "table/TopTabObjInit.h"
#include "table/TopoErr.h"
#include "table/TtAttr.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

// The geometry record *slot names gets a copy of its own when other records
// use it too: the copy is added, then the shared record loses one use and
// *slot names the copy. *copied tells whether that happened.
int OwnCurve(JsApplTopTable* tt, int forPreEdge, int* slot, bool* copied) {
  *copied = false;
  const int old = *slot;
  if (old < 0 || JkLocGeomCntGet(old, tt) <= 1) return 0;
  JsNurbCurv* crv = nullptr;
  if (JkTTGeomTblCurveGet(tt, forPreEdge, old, &crv) != 0) return 1;
  int copy = -1;
  const int st = JkTopTabAddGeom(tt, forPreEdge ? JK_ADDGEOM_UVCURVE : JK_ADDGEOM_CURVE, crv, -1, nullptr, &copy);
  JkCrvFree(&crv);
  if (st != 0 || JkLocGeomCntSub(1, old, tt) != 0) return 1;
  *slot = copy;
  *copied = true;
  return 0;
}

// A new geometry record holding a copy of the edge's curve (-1 for an edge
// without one).
int CopyEdgeCurve(JsApplTopTable* tt, int geomIdx, int* copy) {
  *copy = -1;
  if (geomIdx < 0) return 0;
  JsNurbCurv* crv = nullptr;
  if (JkTTGeomTblCurveGet(tt, 0, geomIdx, &crv) != 0) return 1;
  const int st = JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, crv, -1, nullptr, copy);
  JkCrvFree(&crv);
  return st != 0 ? 1 : 0;
}

// The images of an edge as a vector.
int Images(const JsEdge* e, std::vector<JsXRef2>* out) {
  out->clear();
  for (int i = 0; i < JkTtCount(e->list_img); ++i) {
    JsXRef2 r{};
    if (JkListGet(e->list_img, i, &r) != 0) return 1;
    out->push_back(r);
  }
  return 0;
}

// A new image list holding imgs.
int MakeImgList(const std::vector<JsXRef2>& imgs, JsListObj** out) {
  *out = nullptr;
  const int cap = imgs.empty() ? 2 : static_cast<int>(imgs.size());
  if (JkListMk(2, static_cast<int>(sizeof(JsXRef2)), cap, 1, 0, out) != 0) return 1;
  for (const JsXRef2& r : imgs) {
    if (JkListSet(*out, (*out)->count, &r) != 0) {
      JkListDel(out);
      return 1;
    }
  }
  return 0;
}

// Appends edge rec (which owns its image list) to the edge table; on failure
// the image list is released.
int AppendEdge(JsApplTopTable* tt, JsEdge* rec, int* idx) {
  *idx = JkTtCount(tt->tbl_edge);
  if (JkTtSet(tt->tbl_edge, *idx, rec) != 0) {
    JkListDel(&rec->list_img);
    return 1;
  }
  return 0;
}

// Points the pre-edge of img at edge.
int Relink(JsApplTopTable* tt, const JsXRef2& img, int edge) {
  JsLoop* lp = nullptr;
  JsPreEdge* pe = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, img.b, &pe) != 0) return 1;
  pe->edg_indx = edge;
  JkTtTouch(pe);
  return 0;
}

int AddToVertex(JsApplTopTable* tt, int vtx, int edge) {
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0 || JkVtxAddEdg(tt, vtx, edge) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_vrtx, vtx, &v) != 0) return 1;
  JkTtTouch(v);
  return 0;
}

// The face of the loop gets its own surface, and every pre-edge of the loop
// at one of the ends (other than those on skipEdge) its own 2D curve, where
// those are shared.
int OwnLoopGeometry(JsApplTopTable* tt, int loop, int skipEdge, const int ends[2]) {
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0) return 1;
  const JsXRef2 face = lp->face_indx;
  JsShell* shl = nullptr;
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, face.a, face.b, &shl, &fc) != 0 || shl->mod == JK_TT_DELETED || fc->mod == JK_TT_DELETED) return 1;
  if (JkFaceUnshareSrf(tt, &face, nullptr) != 0) return 1;
  int n = 0;
  JsXRef2* pes = nullptr;
  if (JkLoopGetPEdgs(JK_LPPE_XREFS, tt, loop, &n, reinterpret_cast<void**>(&pes)) != 0) return 1;
  int st = 0;
  for (int i = 0; st == 0 && i < n; ++i) {
    JsPreEdge* pe = nullptr;
    JsEdge* e = nullptr;
    if (pes[i].a != loop || JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pes[i].b, &pe) != 0) {
      st = 1;
      break;
    }
    if (pe->edg_indx == skipEdge) continue;
    if (JkTtGetPtr(tt->tbl_edge, pe->edg_indx, &e) != 0) {
      st = 1;
      break;
    }
    bool atEnd = false;
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < 2; ++j) atEnd = atEnd || (ends[j] >= 0 && e->vertices[k] == ends[j]);
    if (!atEnd) continue;
    int slot = pe->uvcv;
    bool copied = false;
    if (OwnCurve(tt, 1, &slot, &copied) != 0) {
      st = 1;
      break;
    }
    if (!copied) continue;
    if (JkTtGetPtr(tt->tbl_loop, loop, &lp) != 0 || JkTtGetPtr(lp->list_uvcv, pes[i].b, &pe) != 0) {
      st = 1;
      break;
    }
    pe->uvcv = slot;
    JkTtTouch(pe);
  }
  JkMemFree(reinterpret_cast<void**>(&pes));
  return st;
}

int SpltAtEdge(JsApplTopTable* tt, int shell, int edge) {
  JsShell* shl = nullptr;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  if (shl->mod == JK_TT_DELETED || e->mod == JK_TT_DELETED || JkTtCount(e->list_img) < 2) return 0;
  const double t0 = e->interval[0], t1 = e->interval[1];
  const int type = FtrFrom(kFtrV2110) ? JK_EDG_STD : e->type;
  const int ends[2] = {e->vertices[0], e->vertices[1]};
  std::vector<JsXRef2> imgs;
  if (Images(e, &imgs) != 0) return 1;
  JsLoop* lp = nullptr;
  if (JkTtGetPtr(tt->tbl_loop, imgs[0].a, &lp) != 0 || lp->face_indx.a != shell) return 1;
  for (size_t k = 1; k < imgs.size(); ++k) {
    JsEdge rec{};
    JkTopTabObjInit(JK_TT_EDGE, JK_TT_ADDED, &rec);
    rec.db_idx = -1;
    rec.interval[0] = t0;
    rec.interval[1] = t1;
    rec.type = type;
    rec.vertices[0] = ends[0];
    rec.vertices[1] = ends[1];
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    if (CopyEdgeCurve(tt, e->geom_idx, &rec.geom_idx) != 0) return 1;
    if (MakeImgList({imgs[k]}, &rec.list_img) != 0) return 1;
    int added = -1;
    if (AppendEdge(tt, &rec, &added) != 0) return 1;
    // The new edge holds the use before the pre-edge names it, and the old
    // edge lets go of it at once: a later failure leaves every use on
    // exactly one edge.
    if (Relink(tt, imgs[k], added) != 0) return 1;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkListDelElem(e->list_img, 1, 1) != 0) return 1;
    JsEdge* ne = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0 || JkTtGetPtr(tt->tbl_edge, added, &ne) != 0) return 1;
    if (TtBaseCopyAttr(e, ne) != 0) return 1;
    if (AddToVertex(tt, ends[0], added) != 0) return 1;
    if (ends[1] != ends[0] && AddToVertex(tt, ends[1], added) != 0) return 1;
    if (OwnLoopGeometry(tt, imgs[k].a, added, ends) != 0) return 1;
  }
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  e->type = JK_EDG_STD;
  JkTtTouch(e);
  if (ShlSpltAtVrtx(tt, shell, ends[0]) != 0) return 1;
  if (ends[1] != ends[0] && ShlSpltAtVrtx(tt, shell, ends[1]) != 0) return 1;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0) return 1;
  shl->open_flag = 1;
  JkTtTouch(shl);
  return 0;
}

// One use of the vertex: an image of an edge at it.
struct FanEntry {
  int group;
  int edge;
  JsXRef2 img;
  bool degen;
};

// One edge of a fan; a degenerate edge carries the fan's images of it.
struct FanResult {
  int group;
  int edge;
  bool degen;
  std::vector<JsXRef2> imgs;
};

// The uses of the vertex by loops of the shell, in edge-list and image order.
int FanEntries(JsApplTopTable* tt, int shell, int vertex, std::vector<FanEntry>* out) {
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vertex, &v) != 0) return 1;
  std::vector<int> edges;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int e = -1;
    if (JkListGet(v->edges, i, &e) != 0) return 1;
    edges.push_back(e);
  }
  for (int e : edges) {
    JsEdge* ed = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, e, &ed) != 0) return 1;
    if (ed->mod == JK_TT_DELETED) continue;
    for (int i = 0; i < JkTtCount(ed->list_img); ++i) {
      JsXRef2 img{};
      JsLoop* lp = nullptr;
      if (JkListGet(ed->list_img, i, &img) != 0 || JkTtGetPtr(tt->tbl_loop, img.a, &lp) != 0) return 1;
      if (lp->face_indx.a != shell) continue;
      out->push_back({-1, e, img, ed->type == JK_EDG_DEGEN});
    }
  }
  return 0;
}

// Groups the entries into fans: a flood fill over shared edges (never
// through a degenerate one) and shared loops, with its own work stack.
int FloodFans(std::vector<FanEntry>* ents) {
  std::vector<FanEntry>& en = *ents;
  int groups = 0;
  std::vector<size_t> stack;
  for (size_t seed = 0; seed < en.size(); ++seed) {
    if (en[seed].group >= 0 || en[seed].degen) continue;
    const int g = groups++;
    en[seed].group = g;
    stack.push_back(seed);
    while (!stack.empty()) {
      const size_t x = stack.back();
      stack.pop_back();
      for (size_t j = 0; j < en.size(); ++j) {
        if (en[j].group >= 0) continue;
        const bool byEdge = !en[x].degen && !en[j].degen && en[j].edge == en[x].edge;
        const bool byLoop = en[j].img.a == en[x].img.a;
        if (!byEdge && !byLoop) continue;
        en[j].group = g;
        stack.push_back(j);
      }
    }
  }
  return groups;
}

// One result per (fan, edge), in entry order; unassigned entries are dropped.
std::vector<FanResult> FanResults(const std::vector<FanEntry>& en) {
  std::vector<FanResult> out;
  for (const FanEntry& x : en) {
    if (x.group < 0) continue;
    FanResult* r = nullptr;
    for (FanResult& y : out)
      if (y.group == x.group && y.edge == x.edge) r = &y;
    if (!r) {
      out.push_back({x.group, x.edge, x.degen, {}});
      r = &out.back();
    }
    if (x.degen) r->imgs.push_back(x.img);
  }
  return out;
}

// A degenerate edge used by several fans: the given images move to a copy
// of the edge that shares its curve and database index (*moved), unless the
// edge holds only those or none of them (*moved the edge itself).
int DegEdgSplitImgs(JsApplTopTable* tt, int edge, const std::vector<JsXRef2>& imgs, int* moved) {
  *moved = edge;
  JsEdge* e = nullptr;
  if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
  std::vector<JsXRef2> all, move, keep;
  if (Images(e, &all) != 0) return 1;
  for (const JsXRef2& r : all) {
    bool given = false;
    for (const JsXRef2& g : imgs) given = given || g == r;
    (given ? move : keep).push_back(r);
  }
  if (move.empty() || keep.empty()) return 0;
  JsEdge rec{};
  JkEdgCpy(e, &rec);
  rec.vertices[0] = e->vertices[0];
  rec.vertices[1] = e->vertices[1];
  rec.mod = JK_TT_ADDED;
  JkEdgClearTol2(&rec);
  if (rec.geom_idx >= 0 && JkLocGeomCntAdd(1, rec.geom_idx, tt) != 0) return 1;
  if (rec.db_idx >= 0 && JkDbIdxCntAdd(1, rec.db_idx, tt) != 0) return 1;
  if (MakeImgList(move, &rec.list_img) != 0) return 1;
  int copy = -1;
  if (AppendEdge(tt, &rec, &copy) != 0) return 1;
  JsListObj* kept = nullptr;
  if (MakeImgList(keep, &kept) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) {
    JkListDel(&kept);
    return 1;
  }
  JkListDel(&e->list_img);
  e->list_img = kept;
  JkEdgClearTol2(e);
  JkTtTouch(e);
  for (const JsXRef2& r : move)
    if (Relink(tt, r, copy) != 0) return 1;
  *moved = copy;
  return 0;
}

// The edges of fan move from vertex to a new vertex.
int VtxSplitFan(JsApplTopTable* tt, int fan, int vertex, const std::vector<FanResult>& res) {
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_vrtx, vertex, &v) != 0) return 1;
  JsVertex nv = *v;
  nv.db_idx = -1;
  nv.mod = JK_TT_ADDED;
  nv.attrs = nullptr;
  nv.app = {0, nullptr};
  nv.edges = nullptr;
  if (ttutil::IntListMk(4, 4, &nv.edges) != 0) return 1;
  const int newV = JkTtCount(tt->tbl_vrtx);
  if (JkTtSet(tt->tbl_vrtx, newV, &nv) != 0) {
    JkListDel(&nv.edges);
    return 1;
  }
  std::vector<int> taken;
  for (const FanResult& r : res) {
    if (r.group != fan) continue;
    int edge = r.edge;
    if (r.degen && DegEdgSplitImgs(tt, r.edge, r.imgs, &edge) != 0) return 1;
    JsEdge* e = nullptr;
    if (JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
    // A degenerate copy just made shares its curve on purpose: both sit at
    // the one point.
    if (edge == r.edge) {
      int slot = e->geom_idx;
      bool copied = false;
      if (OwnCurve(tt, 0, &slot, &copied) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) return 1;
      if (copied) {
        e->geom_idx = slot;
        JkTtTouch(e);
      }
    }
    for (int k = 0; k < 2; ++k)
      if (e->vertices[k] == vertex) e->vertices[k] = newV;
    JkTtTouch(e);
    if (JkVtxAddEdg(tt, newV, edge) != 0) return 1;
    taken.push_back(r.edge);
  }
  if (JkTtGetPtr(tt->tbl_vrtx, vertex, &v) != 0) return 1;
  std::vector<int> left;
  for (int i = 0; i < JkTtCount(v->edges); ++i) {
    int e = -1;
    if (JkListGet(v->edges, i, &e) != 0) return 1;
    bool gone = false;
    for (int t : taken) gone = gone || t == e;
    // A degenerate edge split by fan stays with the fans that kept a use.
    JsEdge* ed = nullptr;
    if (gone && JkTtGetPtr(tt->tbl_edge, e, &ed) == 0 && (ed->vertices[0] == vertex || ed->vertices[1] == vertex))
      gone = false;
    if (!gone) left.push_back(e);
  }
  if (left.empty()) return JkVtxDel(tt, vertex);
  if (JkListReset(v->edges) != 0) return 1;
  for (int e : left)
    if (JkListSet(v->edges, v->edges->count, &e) != 0) return 1;
  JkTtTouch(v);
  return 0;
}

int SpltAtVrtx(JsApplTopTable* tt, int shell, int vertex) {
  JsShell* shl = nullptr;
  JsVertex* v = nullptr;
  if (JkTtGetPtr(tt->tbl_shell, shell, &shl) != 0 || JkTtGetPtr(tt->tbl_vrtx, vertex, &v) != 0) return 1;
  if (shl->mod == JK_TT_DELETED || v->mod == JK_TT_DELETED || JkTtCount(v->edges) < 2) return 0;
  std::vector<FanEntry> ents;
  if (FanEntries(tt, shell, vertex, &ents) != 0) return 1;
  const int fans = FloodFans(&ents);
  if (fans < 2) return 0;
  const std::vector<FanResult> res = FanResults(ents);
  for (int f = 1; f < fans; ++f)
    if (int st = VtxSplitFan(tt, f, vertex, res)) return st;
  return 0;
}

}  // namespace

int ShlSpltAtEdge(JsApplTopTable* tt, int shell, int edge) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlSpltAtEdge");
  try {
    return SpltAtEdge(tt, shell, edge);
  } catch (...) {
    return TopoErrCaught("ShlSpltAtEdge");
  }
}

int ShlSpltAtVrtx(JsApplTopTable* tt, int shell, int vertex) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlSpltAtVrtx");
  try {
    return SpltAtVrtx(tt, shell, vertex);
  } catch (...) {
    return TopoErrCaught("ShlSpltAtVrtx");
  }
}

int ShlDtchAtVrtx(JsApplTopTable* tt, int shell, int edgeSel) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "ShlDtchAtVrtx");
  JsListObj* vtxs = nullptr;
  try {
    int st = JkShlGetVrtxs(tt, shell, edgeSel, &vtxs);
    for (int i = 0; st == 0 && i < JkTtCount(vtxs); ++i) {
      int v = -1;
      if ((st = JkListGet(vtxs, i, &v)) == 0) st = JkVtxSplitShl(tt, v, 1);
    }
    JkListDel(&vtxs);
    return st;
  } catch (...) {
    JkListDel(&vtxs);
    return TopoErrCaught("ShlDtchAtVrtx");
  }
}
