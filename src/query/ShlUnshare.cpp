// Unsharing surfaces and edge curves between shells: the faces of one
// surface are split by shell and clustered by a hierarchy of their
// parameter boxes; each cluster gets the part of the surface over its box.
#include "query/ShlUnshare.h"

#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "common/JkException.h"
#include "geom/GeomBox.h"
#include "geom/GeomCopy.h"
#include "geom/GeomSplit.h"
#include "handles/JkTopoHndl.h"
#include "query/EdgGeomUtil.h"
#include "query/GeomSlot.h"
#include "query/IdxListItr.h"
#include "query/LocGeomCnt.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtUtil.h"

namespace {

constexpr const char* kFile = "src/shl/JkShlsUnsharSfs";

[[noreturn]] void Fail(int line) { throw JK::JkException(kFile, line); }

// A node whose box is at most this many times the sum of its leaves' boxes
// holds one cluster.
constexpr double kClusterRatio = 4.01;

struct Hier {
  JsHierBndVol* v = nullptr;
  ~Hier() { JkHierBndVolDel(&v); }
};

JsFace* FaceAt(JsApplTopTable* tt, const JsXRef2& f, int line) {
  JsFace* fc = nullptr;
  if (JkFaceGet(tt, f.a, f.b, nullptr, &fc) != 0 || !fc) Fail(line);
  return fc;
}

// A record the unsharing needs: a missing one raises at line.
template <class T>
T* Found(T* rec, int line) {
  if (!rec) Fail(line);
  return rec;
}
JsLoop* LoopAt(JsApplTopTable* tt, int l) { return Found(ttutil::LoopAt(tt, l), 895); }
JsEdge* EdgeAt(JsApplTopTable* tt, int e, int line) { return Found(ttutil::EdgeAt(tt, e), line); }

struct Groups {
  std::map<int, std::vector<JsXRef2>> surfaces;  // surface record -> faces
  std::map<int, std::set<int>> curves;           // curve record -> edges
};

// The live pre-edges' edges of a loop into the curve groups.
void CollectLoop(JsApplTopTable* tt, int l, Groups* g) {
  JsLoop* lp = LoopAt(tt, l);
  for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0) Fail(900);
    if (pe->mod == JK_TT_DELETED) continue;
    const JsEdge* e = EdgeAt(tt, pe->edg_indx, 905);
    if (e->type != JK_EDG_DEGEN && JkLocGeomCntGet(e->geom_idx, tt) >= 2) g->curves[e->geom_idx].insert(pe->edg_indx);
  }
}

void Collect(JsApplTopTable* tt, JsListObj* shells, JsTtfFilter* filter, Groups* g) {
  JsListItr itr{};
  if (JkListItrInit2(shells, 0, &itr) != 0) Fail(160);
  int s = -1;
  JsShell* shl = nullptr;
  int st = 0;
  while ((st = JkShlIdxListItr(tt, &itr, filter, &s, &shl)) == 0) {
    const int n = JkTtCount(shl->list_face);
    for (int f = 0; f < n; ++f) {
      JsFace* fc = FaceAt(tt, {s, f}, 142);
      if (fc->mod == JK_TT_DELETED) continue;
      const int first = fc->lp_indx;
      const int surf = fc->surf;
      if (first >= 0) {
        CollectLoop(tt, first, g);
        // The loops directly inside the first one; a chain longer than the
        // table's loops leads back into itself.
        int guard = JkTtCount(tt->tbl_loop);
        for (int l = LoopAt(tt, first)->lp_in; l >= 0; l = LoopAt(tt, l)->lp_nxt) {
          if (--guard < 0) Fail(895);
          CollectLoop(tt, l, g);
        }
      }
      if (JkLocGeomCntGet(surf, tt) >= 2) g->surfaces[surf].push_back({s, f});
    }
  }
  if (st > 0) Fail(160);
}

// Seam edges of the face's first loop whose faces no longer share one
// surface record become standard edges.
void SettleSeams(JsApplTopTable* tt, const JsXRef2& face) {
  const int first = FaceAt(tt, face, 142)->lp_indx;
  if (first < 0) return;
  JsLoop* lp = LoopAt(tt, first);
  for (int p = 0; p < JkTtCount(lp->list_uvcv); ++p) {
    JsPreEdge* pe = nullptr;
    if (JkTtGetPtr(lp->list_uvcv, p, &pe) != 0) Fail(900);
    if (pe->mod == JK_TT_DELETED) continue;
    // An edge that cannot be reached throws the handle's exception.
    JsEdge* e = JcTtEdgHndl(tt, pe->edg_indx).entPtr();
    if (e->type != JK_EDG_SEAM) continue;
    const int uses = JkTtCount(e->list_img);
    if (uses >= 3) {
      e->type = JK_EDG_STD;
    } else if (uses == 2) {
      int surf[2] = {-1, -1};
      for (int k = 0; k < 2; ++k) {
        JsXRef2 img{};
        if (JkListGet(e->list_img, k, &img) != 0) Fail(900);
        surf[k] = FaceAt(tt, LoopAt(tt, img.a)->face_indx, 142)->surf;
      }
      if (surf[0] != surf[1]) e->type = JK_EDG_STD;
    }
  }
}

// The existing record of the first face takes the cut surface in place of
// its own (it has this one user now).
int ReplaceSurface(JsApplTopTable* tt, int rec, const JsNurbSurf* part) {
  JsLocGeomDat* g = nullptr;
  if (JkTtGetPtr(tt->list_geom, rec, &g) != 0 || g->geom_ent.kind != JK_TTGEOM_SURF) return 1;
  JsNurbSurf* copy = JkSrfCpyNoLoops(part);
  if (!copy) return 1;
  copy->ntrim = 0;
  copy->trim = nullptr;
  copy->app.kind = -1;
  copy->app.data = nullptr;
  std::lock_guard<std::mutex> lock(JkTtGeomListLock());
  JsNurbSurf* old = static_cast<JsNurbSurf*>(g->geom_ent.blk);
  g->geom_ent.blk = copy;
  JkSrfFree(&old);
  if (g->mod == JK_TT_UN_MODIFIED) g->mod = JK_TT_MODIFIED;
  return 0;
}

// Calls fn on each leaf below node (node itself when it is one), depth
// first.
template <class Fn>
void EachLeaf(const JsHierBndVol* node, Fn fn) {
  for (const JsHierBndVol* n = node; n;) {
    if (n->nchild > 0) {
      n = n->child;
      continue;
    }
    fn(n);
    const JsHierBndVol* next = nullptr;
    for (const JsHierBndVol* up = n; up && up != node && !next; up = up->parent) next = up->next;
    n = next;
  }
}

void Cluster(JsApplTopTable* tt, const JsHierBndVol* node, bool keep) {
  std::vector<JsXRef2> faces;
  EachLeaf(node, [&](const JsHierBndVol* leaf) { faces.push_back(*static_cast<const JsXRef2*>(leaf->data)); });
  if (faces.empty()) return;
  const int count = static_cast<int>(faces.size());
  tq::OwnedSrf copy;
  if (JkTopTabGetGeom(tt, JK_TTG_FACE_SRF, &faces[0], nullptr, reinterpret_cast<void**>(&copy.p)) != 0) Fail(187);
  tq::OwnedSrf part;
  if (JkNrbExtrct(nullptr, 7, copy.p, node->box, &part.p) != 0) Fail(187);
  if (!keep) {
    int rec = -1;
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_SURF, part.p, -1, nullptr, &rec) != 0) Fail(187);
    if (JkLocGeomCntSet(count, rec, tt) != 0) Fail(187);
    for (const JsXRef2& f : faces) {
      JsFace* fc = FaceAt(tt, f, 142);
      if (JkLocGeomCntSub(1, fc->surf, tt) != 0) Fail(187);
      fc->surf = rec;
      JkFaceMarkMod(fc, 0);
    }
  } else {
    const int rec = FaceAt(tt, faces[0], 142)->surf;
    if (JkLocGeomCntSet(1, rec, tt) != 0 || ReplaceSurface(tt, rec, part.p) != 0) Fail(187);
    if (JkLocGeomCntSet(count, FaceAt(tt, faces[0], 142)->surf, tt) != 0) Fail(187);
  }
  for (const JsXRef2& f : faces) SettleSeams(tt, f);
}

void Node(JsApplTopTable* tt, const JsHierBndVol* node, bool keep) {
  double sum = 0.0;
  EachLeaf(node, [&](const JsHierBndVol* leaf) { sum += leaf->size; });
  if (node->nchild == 0 || node->size <= kClusterRatio * sum) {
    Cluster(tt, node, keep);
    return;
  }
  for (const JsHierBndVol* c = node->child; c; c = c->next) Node(tt, c, keep && !c->next);
}

void UnshareSurface(JsApplTopTable* tt, int surf, const std::vector<JsXRef2>& faces) {
  std::vector<std::vector<JsXRef2>> byShell;
  for (const JsXRef2& f : faces) {
    auto it = byShell.begin();
    while (it != byShell.end() && it->front().a != f.a) ++it;
    if (it == byShell.end())
      byShell.push_back({f});
    else
      it->push_back(f);
  }
  const bool mayKeep = static_cast<int>(faces.size()) == JkLocGeomCntGet(surf, tt);
  for (size_t g = 0; g < byShell.size(); ++g) {
    const std::vector<JsXRef2>& group = byShell[g];
    Hier h;
    if (JkHierBndVolMk(0, 0, &h.v) != 0) Fail(187);
    for (const JsXRef2& f : group) {
      const int first = FaceAt(tt, f, 142)->lp_indx;
      if (first < 0) Fail(895);
      JsHierBndItem item{};
      item.kind = 2;
      const JsLoop* lp = LoopAt(tt, first);
      for (int k = 0; k < 4; ++k) item.box[k] = lp->box[k];
      item.data = const_cast<JsXRef2*>(&f);
      if (JkHierBndVolAdd(&item, h.v) != 0) Fail(187);
    }
    Node(tt, h.v, mayKeep && g + 1 == byShell.size());
  }
}

void UnshareCurve(JsApplTopTable* tt, int curve, std::set<int> edges) {
  while (!edges.empty()) {
    const int e = *edges.begin();
    JsXRef2 img{};
    if (JkListGet(EdgeAt(tt, e, 195)->list_img, 0, &img) != 0) Fail(195);
    const int shell = LoopAt(tt, img.a)->face_indx.a;
    std::vector<int> group;
    for (auto it = edges.begin(); it != edges.end();) {
      JsXRef2 im{};
      if (JkListGet(EdgeAt(tt, *it, 195)->list_img, 0, &im) != 0) Fail(195);
      if (LoopAt(tt, im.a)->face_indx.a == shell) {
        group.push_back(*it);
        it = edges.erase(it);
      } else {
        ++it;
      }
    }
    if (edges.empty()) return;  // the last group stays on the record
    tq::OwnedCrv copy;
    const JsXRef2 ref{-1, e};
    if (JkTopTabGetGeom(tt, JK_TTG_EDGE_CRV, &ref, nullptr, reinterpret_cast<void**>(&copy.p)) != 0) Fail(195);
    int rec = -1;
    const int size = static_cast<int>(group.size());
    if (JkTopTabAddGeom(tt, JK_ADDGEOM_CURVE, copy.p, -1, nullptr, &rec) != 0) Fail(195);
    if (JkLocGeomCntSet(size, rec, tt) != 0) Fail(195);
    // The old record keeps its other users: it loses only the moved edges.
    if (JkLocGeomCntSub(size, curve, tt) != 0) Fail(195);
    for (int m : group) {
      JsEdge* rec2 = EdgeAt(tt, m, 195);
      rec2->geom_idx = rec;
      if (rec2->mod == JK_TT_UN_MODIFIED) rec2->mod = JK_TT_MODIFIED;
    }
  }
}

bool AnyModified(JsApplTopTable* tt, const std::vector<JsXRef2>& faces) {
  for (const JsXRef2& f : faces)
    if (FaceAt(tt, f, 170)->mod != JK_TT_UN_MODIFIED) return true;
  return false;
}

bool SeveralShells(const std::vector<JsXRef2>& faces) {
  for (const JsXRef2& f : faces)
    if (f.a != faces.front().a) return true;
  return false;
}

}  // namespace

int JkShlsUnsharSfs(JsApplTopTable* tt, JsListObj* shells, JsTtfFilter* filter, int modifiedOnly, int acrossShells) {
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkShlsUnsharSfs");
  try {
    Groups g;
    Collect(tt, shells, filter, &g);
    for (const auto& [surf, faces] : g.surfaces) {
      if (modifiedOnly && !AnyModified(tt, faces)) continue;
      if (acrossShells && !SeveralShells(faces)) continue;
      UnshareSurface(tt, surf, faces);
    }
    for (const auto& [curve, edges] : g.curves) {
      UnshareCurve(tt, curve, edges);
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("JkShlsUnsharSfs");
  }
}
