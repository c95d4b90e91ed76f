// Adjacent face groups: breadth-first growth of each group from its seed
// over the faces of the input in the seed's shell.
#include "sew/GroupAdjFcs.h"

#include <map>
#include <set>
#include <vector>

#include "common/DbFtrVersion.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "edit/ChkQuery.h"
#include "query/EntAcc.h"
#include "repair/FacsShdVtxs.h"
#include "sew/FaceLoopEdges.h"
#include "table/EdgFaceList.h"
#include "table/TopoErr.h"
#include "table/TtGeom.h"
#include "table/TtRecFlags.h"
#include "table/TtUtil.h"

namespace {

// From this feature version on a corner joins two faces only where they
// share more than one vertex or few faces meet.
constexpr int kVtxJoinVersion = kFtrV2300;
constexpr int kManyFacesAtVtx = 4;

// Face index -> input index, per shell.
using ShellMap = std::map<int, std::map<int, int>>;

// The distinct vertices of a face: its loops, each loop's pre-edges in ring
// order, both end vertices of each pre-edge's edge, each vertex once.
class FcVtxIter {
 public:
  int Begin(JsApplTopTable* tt, const JsXRef2& face) {
    vtxs_.clear();
    pos_ = 0;
    std::vector<int> lps;
    if (int st = SewFaceLoops(tt, face, &lps)) return st;
    std::set<int> seen;
    for (int lp : lps) {
      std::vector<int> edges;
      if (int st = SewLoopEdges(tt, lp, &edges)) return st;
      for (int edge : edges) {
        JsEdge* ed = nullptr;
        if (int st = JkTtGetPtr(tt->tbl_edge, edge, &ed)) return st;
        for (int v : ed->vertices) {
          if (v >= 0 && seen.insert(v).second) vtxs_.push_back(v);
        }
      }
    }
    return 0;
  }
  bool Done() const { return pos_ >= vtxs_.size(); }
  int Current() const { return vtxs_[pos_]; }
  void Advance() { ++pos_; }

 private:
  std::vector<int> vtxs_;
  size_t pos_ = 0;
};

struct Grouping {
  JsApplTopTable* tt;
  int smoothOnly, seamOnly, vtxFlag;
  const ShellMap* map;
  std::vector<char>* done;
  JsListObj* stopEdges;
};

// The input index of a face of the seed's shell, -1 when it is not one.
int InputIndex(const Grouping& g, int seedShell, const JsXRef2& f) {
  if (f.a != seedShell) return -1;
  auto sh = g.map->find(seedShell);
  if (sh == g.map->end()) return -1;
  auto it = sh->second.find(f.b);
  return it == sh->second.end() ? -1 : it->second;
}

int Join(const Grouping& g, int idx, const JsXRef2& f, std::vector<JsXRef2>* group) {
  if ((*g.done)[idx]) return 0;
  (*g.done)[idx] = 1;
  group->push_back(f);
  return 0;
}

// Whether the two faces share more than one vertex.
int ShareVertices(const Grouping& g, const JsXRef2& a, const JsXRef2& b, bool* many) {
  const JsXRef2 pair[2] = {a, b};
  JsListObj* shared = nullptr;
  const int st = JkFacsGtShdVtxs(g.tt, pair, &shared);
  *many = JkTtCount(shared) > 1;
  JkListDel(&shared);
  return st;
}

// The faces joined across the corners of the face.
int StepVertices(const Grouping& g, int seedShell, const JsXRef2& face, std::vector<JsXRef2>* group) {
  FcVtxIter it;
  if (int st = it.Begin(g.tt, face)) return st;
  for (; !it.Done(); it.Advance()) {
    const int v = it.Current();
    int facesAtVtx = 0;
    if (FtrFrom(kVtxJoinVersion)) {
      JsListObj* fl = nullptr;
      JsListObj* sl = nullptr;
      const int st = JkVtxGetFaces(g.tt, v, &fl, &sl, &facesAtVtx);
      JkListDel(&fl);
      JkListDel(&sl);
      if (st != 0) return st;
    }
    JsVertex* vx = nullptr;
    if (int st = JkTtGetPtr(g.tt->tbl_vrtx, v, &vx)) return st;
    std::vector<int> edges;
    for (int i = 0; i < JkTtCount(vx->edges); ++i) {
      int e = -1;
      if (int st = JkListGet(vx->edges, i, &e)) return st;
      edges.push_back(e);
    }
    for (int e : edges) {
      JsEdge* ed = nullptr;
      if (int st = JkTtGetPtr(g.tt->tbl_edge, e, &ed)) return st;
      std::vector<JsXRef2> imgs;
      for (int i = 0; i < JkTtCount(ed->list_img); ++i) {
        JsXRef2 r{-1, -1};
        if (int st = JkListGet(ed->list_img, i, &r)) return st;
        imgs.push_back(r);
      }
      for (const JsXRef2& r : imgs) {
        JsLoop* lp = nullptr;
        if (int st = JkTtGetPtr(g.tt->tbl_loop, r.a, &lp)) return st;
        if (lp->mod == JK_TT_DELETED) continue;
        const JsXRef2 other = lp->face_indx;
        if (other == face) continue;
        const int idx = InputIndex(g, seedShell, other);
        if (idx < 0 || (*g.done)[idx]) continue;
        bool joins = FtrBefore(kVtxJoinVersion) || facesAtVtx < kManyFacesAtVtx;
        if (!joins) {
          if (int st = ShareVertices(g, face, other, &joins)) return st;
        }
        if (joins) Join(g, idx, other, group);
      }
    }
  }
  return 0;
}

// One breadth-first step: the faces joined across the edges of the face
// and, when asked, across its corners.
int GroupAdjFcsStep(const Grouping& g, int seedShell, const JsXRef2& face, std::vector<JsXRef2>* group) {
  // The list goes however the copy ends (the vector may throw).
  struct Pes {
    JsListObj* l = nullptr;
    ~Pes() { JkListDel(&l); }
  } pes;
  int st = JkFaceGetPEdgs(g.tt, face.a, face.b, &pes.l);
  std::vector<JsXRef2> refs;
  for (int i = 0; st == 0 && i < JkTtCount(pes.l); ++i) {
    JsXRef2 r{-1, -1};
    st = JkListGet(pes.l, i, &r);
    refs.push_back(r);
  }
  if (st != 0) return st;
  for (const JsXRef2& pe : refs) {
    int edge = -1;
    if ((st = JkPEdgGetEdg(g.tt, pe.b, pe.a, &edge)) != 0) return st;
    JsEdge* ed = nullptr;
    if ((st = JkTtGetPtr(g.tt->tbl_edge, edge, &ed)) != 0) return st;
    const int type = ed->type;
    const int cont = g.smoothOnly ? JkEdgGetCont(g.tt, edge) : 0;
    if (g.seamOnly && type != JK_EDG_SEAM) continue;
    struct Across {
      JsXRef2* p = nullptr;
      ~Across() { JkMemFree(&p); }
    } faces;
    int n = 0;
    if ((st = JkEdgGetFaces2(g.tt, edge, &faces.p, &n)) != 0) return st;
    const JsXRef2* across = faces.p;
    for (int k = 0; st == 0 && k < n; ++k) {
      // The face's own use of the edge is no face across it.
      if (across[k] == face) continue;
      const int idx = InputIndex(g, seedShell, across[k]);
      const bool joins = idx >= 0 && (!g.smoothOnly || cont > 0 || type == JK_EDG_DEGEN);
      if (joins) {
        Join(g, idx, across[k], group);
      } else if (g.stopEdges) {
        st = JkListSet(g.stopEdges, g.stopEdges->count, &edge);
      }
    }
    if (st != 0) return st;
  }
  if (g.vtxFlag && !g.smoothOnly && !g.seamOnly) return StepVertices(g, seedShell, face, group);
  return 0;
}

int Group(int n, const JsXRef2* faces, const Grouping& base, std::vector<std::vector<JsXRef2>>* groups) {
  ShellMap map;
  for (int i = 0; i < n; ++i) map[faces[i].a][faces[i].b] = i;
  std::vector<char> done(n, 0);
  Grouping g = base;
  g.map = &map;
  g.done = &done;
  for (int seed = 0; seed < n; ++seed) {
    if (done[seed]) continue;
    done[seed] = 1;
    std::vector<JsXRef2> group{faces[seed]};
    // The group grows while it is walked; every face enters it once, so
    // the walk ends after at most n steps.
    for (size_t k = 0; k < group.size(); ++k) {
      const JsXRef2 f = group[k];
      if (int st = GroupAdjFcsStep(g, faces[seed].a, f, &group)) return st;
    }
    groups->push_back(std::move(group));
  }
  return 0;
}

}  // namespace

int JkGroupAdjFcs(int n, const JsXRef2* faces, JsApplTopTable* tt, int smoothOnly, int seamOnly, int vtxFlag,
                  int* nGroups, int** sizes, JsXRef2*** groups, JsListObj* stopEdges) {
  const char* op = "JkGroupAdjFcs";
  try {
    if (!nGroups || !sizes || !groups) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    *nGroups = 0;
    *sizes = nullptr;
    *groups = nullptr;
    if (n <= 0 || !faces) return 0;
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    std::vector<std::vector<JsXRef2>> found;
    const Grouping g{tt, smoothOnly, seamOnly, vtxFlag, nullptr, nullptr, stopEdges};
    if (int st = Group(n, faces, g, &found)) return st;
    const int ng = static_cast<int>(found.size());
    int* sz = nullptr;
    JsXRef2** arrs = nullptr;
    if (JkMemAlloc(sizeof(int) * ng, reinterpret_cast<void**>(&sz)) != 0 ||
        JkMemAlloc(sizeof(JsXRef2*) * ng, reinterpret_cast<void**>(&arrs)) != 0) {
      JkMemFree(reinterpret_cast<void**>(&sz));
      return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
    }
    for (int i = 0; i < ng; ++i) {
      sz[i] = static_cast<int>(found[i].size());
      arrs[i] = nullptr;
      if (JkMemDup(sizeof(JsXRef2) * found[i].size(), found[i].data(), reinterpret_cast<void**>(&arrs[i])) != 0) {
        for (int k = 0; k < i; ++k) JkMemFree(reinterpret_cast<void**>(&arrs[k]));
        JkMemFree(reinterpret_cast<void**>(&arrs));
        JkMemFree(reinterpret_cast<void**>(&sz));
        return TopoErrLog(TOPO_ERR_NO_MEMORY, op);
      }
    }
    *nGroups = ng;
    *sizes = sz;
    *groups = arrs;
    return 0;
  } catch (...) {
    return DbErrCaught(op);
  }
}

int JkGroupAdjFcs(const std::vector<JsXRef2>& faces, JsApplTopTable* tt, int smoothOnly, int seamOnly, int vtxFlag,
                  std::vector<std::vector<JsXRef2>>& groups, std::vector<int>& stopEdges) {
  const char* op = "JkGroupAdjFcs";
  // The arrays and the list go however the copies into the vectors end.
  struct Made {
    JsListObj* stops = nullptr;
    int ng = 0;
    int* sizes = nullptr;
    JsXRef2** arrs = nullptr;
    ~Made() {
      for (int i = 0; arrs && i < ng; ++i) JkMemFree(reinterpret_cast<void**>(&arrs[i]));
      JkMemFree(reinterpret_cast<void**>(&arrs));
      JkMemFree(reinterpret_cast<void**>(&sizes));
      JkListDel(&stops);
    }
  };
  try {
    Made m;
    if (ttutil::IntListMk(10, 10, &m.stops) != 0) return 1;
    int st = JkGroupAdjFcs(static_cast<int>(faces.size()), faces.data(), tt, smoothOnly, seamOnly, vtxFlag, &m.ng,
                           &m.sizes, &m.arrs, m.stops);
    for (int i = 0; st == 0 && i < m.ng; ++i) groups.emplace_back(m.arrs[i], m.arrs[i] + m.sizes[i]);
    for (int i = 0; st == 0 && i < JkTtCount(m.stops); ++i) {
      int e = -1;
      if ((st = JkListGet(m.stops, i, &e)) == 0) stopEdges.push_back(e);
    }
    return st;
  } catch (...) {
    return DbErrCaught(op);
  }
}
