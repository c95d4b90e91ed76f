// The vertex merge of sewing: the volume of the vertices to merge, the walk
// of a cluster over it, the choice between the near and the wide cluster,
// the split into survivors and merged vertices and the vetoes of one face
// and of a short edge.
#include "sew/VtxMergeList.h"

#include <cstdio>
#include <memory>
#include <set>
#include <vector>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "edit/VtxMerge.h"
#include "geom/GeomBox.h"
#include "geom/GeomPoint.h"
#include "query/EdgEval.h"
#include "sew/SewUtil.h"
#include "table/TopoErr.h"

using namespace sewutil;

namespace {

constexpr int kWideFrom = 1910;  // box radius 2 tol, the face veto, the compatible survivor

int TraceOn = 0;  // developer traces, off

// The deleter hands over the address of its own parameter, so the volume is freed once on every
// return or exception while a VolPtr holds it.
struct VolDel {
  void operator()(JsHierBndVol* v) const { JkHierBndVolDel(&v); }
};
using VolPtr = std::unique_ptr<JsHierBndVol, VolDel>;

// Stores a vertex as a box of zero size, lower and upper bound equal on each axis. user[0] carries
// the vertex index, which VtxMergeCluster reads back at the leaves.
int AddItem(JsHierBndVol* vol, int v, const JsPoint& p) {
  JsHierBndItem item{};
  item.kind = 3;
  item.box[0] = item.box[1] = p.x;
  item.box[2] = item.box[3] = p.y;
  item.box[4] = item.box[5] = p.z;
  item.user[0] = v;
  item.user[1] = -1;
  return JkHierBndVolAdd(&item, vol);
}

// Squared distance, without the root: compare it with tol * tol, not with tol.
double Dist2(const JsPoint& a, const JsPoint& b) {
  const double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz;
}

void Trace(int i, const JsPoint& p) {
  if (TraceOn) std::printf("vtx=%d pnt=%f, %f, %f\n", i, p.x, p.y, p.z);
}

// Whether a and b may merge: the face veto from 1910 and, without the skip
// flag (always below 1910), the short-edge veto.
int Compatible(JsApplTopTable* tt, int a, int b, double tol, int skipEdgeTest, bool* ok) {
  int yes = 1;
  int st = 0;
  if (JgFtrVersion >= kWideFrom) {
    if ((st = VtxsShareFace(tt, a, b, tol, &yes)) != 0) return st;
    if (yes && skipEdgeTest == 0 && (st = VtxsBoundTinyEdg(tt, a, b, tol, &yes)) != 0) return st;
  } else if ((st = VtxsBoundTinyEdg(tt, a, b, tol, &yes)) != 0) {
    return st;
  }
  *ok = yes != 0;
  return 0;
}

}  // namespace

JsVertex* VtxRecAt(YeTopTable& tt, int v) { return &tt.vertices.at(v); }

// Builds a volume of the live vertices in vtxList. *out stays null unless the whole list went in;
// on success the caller owns the volume, on failure the guard frees it.
int VtxLstToBndVol(JsApplTopTable* tt, JsListObj* vtxList, JsHierBndVol** out) {
  if (out) *out = nullptr;
  if (!tt || !out) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxLstToBndVol");
  try {
    JsHierBndVol* raw = nullptr;
    if (JkHierBndVolMk(0, 0, &raw) != 0) return 1;
    VolPtr vol(raw);
    std::vector<int> vs;
    if (ReadInts(vtxList, &vs) != 0) return 1;
    for (const int v : vs) {
      JsVertex* r = VtxAt(tt, v);
      if (!r) return 1;
      if (r->mod == JK_TT_DELETED) continue;
      if (const int st = AddItem(vol.get(), v, r->pnt); st != 0) return st;
    }
    *out = vol.release();
    return 0;
  } catch (...) {
    return TopoErrCaught("VtxLstToBndVol");
  }
}

// Clears *ok when a and b lie on different loops of one face, since merging them would make those
// loops touch at a vertex. The return value is only the status: a veto also returns 0.
int VtxsShareFace(JsApplTopTable* tt, int a, int b, double /*tol*/, int* ok) {
  if (!tt || !ok) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxsShareFace");
  *ok = 1;
  auto loopsAt = [tt](int v, std::vector<int>* loops) -> int {
    JsVertex* r = VtxAt(tt, v);
    if (!r) return 1;
    std::vector<int> es;
    if (ReadInts(r->edges, &es) != 0) return 1;
    for (const int e : es) {
      JsEdge* er = EdgeAt(tt, e);
      if (!er) return 1;
      if (er->mod == JK_TT_DELETED) continue;
      // Each pre-image names its loop in img.a, so a vertex's loops are found through its live
      // edges.
      for (int i = 0; i < JkTtCount(er->list_img); ++i) {
        JsXRef2 img{};
        if (JkListGet(er->list_img, i, &img) != 0) return 1;
        loops->push_back(img.a);
      }
    }
    return 0;
  };
  std::vector<int> la, lb;
  if (loopsAt(a, &la) != 0 || loopsAt(b, &lb) != 0) return 1;
  const std::set<int> set(la.begin(), la.end());
  for (const int l : lb) {
    // A loop that both vertices lie on is no obstacle. With a on loop 1 and b on loops 1 and 2 of
    // the same face, loop 1 is passed over and loop 2 against loop 1 gives the veto.
    if (set.count(l)) continue;
    JsLoop* lr = LoopAt(tt, l);
    if (!lr) return 1;
    for (const int s : set) {
      JsLoop* sr = LoopAt(tt, s);
      if (!sr) return 1;
      if (sr->face_indx.a == lr->face_indx.a && sr->face_indx.b == lr->face_indx.b) {
        *ok = 0;
        return 0;
      }
    }
  }
  return 0;
}

// Clears *ok when a live edge joins a and b and its middle lies within tol of the midpoint between
// them. The length itself is not measured; VtxMergeCluster only asks about vertices it has already
// found close together. A straight edge has its middle on that midpoint and is vetoed, while an
// arc bulging out by more than tol may have its ends merged.
int VtxsBoundTinyEdg(JsApplTopTable* tt, int a, int b, double tol, int* ok) {
  if (!tt || !ok) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxsBoundTinyEdg");
  *ok = 1;
  JsVertex* ra = VtxAt(tt, a);
  JsVertex* rb = VtxAt(tt, b);
  if (!ra || !rb) return 1;
  std::vector<int> ea, eb;
  if (ReadInts(ra->edges, &ea) != 0 || ReadInts(rb->edges, &eb) != 0) return 1;
  const std::set<int> atA(ea.begin(), ea.end());
  const JsPoint mid{(ra->pnt.x + rb->pnt.x) / 2, (ra->pnt.y + rb->pnt.y) / 2, (ra->pnt.z + rb->pnt.z) / 2};
  for (const int e : eb) {
    if (!atA.count(e)) continue;
    JsEdge* er = EdgeAt(tt, e);
    if (!er) return 1;
    if (er->mod == JK_TT_DELETED) continue;
    // The point is written through &p.x, which relies on x, y and z lying in a row in JsPoint.
    JsPoint p{};
    if (const int st = JkEdgEval(tt, e, (er->interval[0] + er->interval[1]) / 2, 0, &p.x, nullptr, nullptr); st != 0)
      return st;
    if (Dist2(p, mid) < tol * tol) {
      *ok = 0;
      return 0;
    }
  }
  return 0;
}

// Merges the vertices of the same shape around v. It collects candidates from vol, picks the near
// or the wide cluster, sets aside survivors that may not merge with each other, then merges the
// rest into them. A null or empty vol leaves v as a cluster of one.
int VtxMergeCluster(JsApplTopTable* tt, int v, JsVertex* rec, JsHierBndVol* vol, int skipEdgeTest, double tol) {
  if (!tt || !rec) return TopoErrLog(TOPO_ERR_BAD_ARG, "VtxMergeCluster");
  try {
    const JsPoint P = rec->pnt;
    const int shape = rec->shape_indx;
    // Both lists start with v, so the means never divide by zero and cluster[0] is v.
    std::vector<int> nearL{v}, wide{v};
    if (vol && vol->nchild > 0) {
      const double r = JgFtrVersion >= kWideFrom ? 2 * tol : tol;
      const double p[3] = {P.x, P.y, P.z};
      const JsHierBndVol* node = vol;
      while (node) {
        // The walk needs no stack: a node whose box fails the test is left with its whole subtree,
        // otherwise the walk goes down to the child, and a leaf is examined.
        if (!JkBndBoxPntTest(3, node->box, p, r)) {
          node = JkHierBndVolNxt(node);
        } else if (node->nchild > 0) {
          node = node->child;
        } else {
          const int k = node->user[0];
          if (k >= 0 && k != v) {
            JsVertex* kr = VtxAt(tt, k);
            if (!kr) return 1;
            // The volume is not updated as vertices merge or move, so a leaf only proposes an
            // index; the current record decides whether it is live, in the same shape and close
            // enough.
            if (kr->mod != JK_TT_DELETED && kr->shape_indx == shape) {
              const double q[3] = {kr->pnt.x, kr->pnt.y, kr->pnt.z};
              if (JkPntSame(3, p, q, 2 * tol)) {
                wide.push_back(k);
                if (JkPntSame(3, p, q, tol)) nearL.push_back(k);
              }
            }
          }
          node = JkHierBndVolNxt(node);
        }
      }
    }
    auto pointOf = [tt](int k, JsPoint* out) -> int {
      JsVertex* r = VtxAt(tt, k);
      if (!r) return 1;
      *out = r->pnt;
      return 0;
    };
    auto meanOf = [&](const std::vector<int>& l, JsPoint* m) -> int {
      JsPoint s{0, 0, 0};
      for (const int k : l) {
        JsPoint q{};
        if (pointOf(k, &q) != 0) return 1;
        s.x += q.x;
        s.y += q.y;
        s.z += q.z;
      }
      const double f = 1.0 / static_cast<double>(l.size());
      *m = JsPoint{s.x * f, s.y * f, s.z * f};
      return 0;
    };
    std::vector<int> cluster = nearL;
    JsPoint centroid{};
    bool wideTaken = false;
    // The near list is part of the wide one, so a larger wide list holds a vertex beyond tol. It
    // is taken only if each member lies closer than tol to the common mean. With tol 1 and points
    // at 0, 0.9 and 1.8 on a line, the mean is 0.9 and all three qualify; at 0, 0.1 and 1.9 the
    // mean is about 0.67, the last is 1.23 away, and the near list stays.
    if (wide.size() > nearL.size()) {
      JsPoint m{};
      if (meanOf(wide, &m) != 0) return 1;
      bool tight = true;
      for (const int k : wide) {
        JsPoint q{};
        if (pointOf(k, &q) != 0) return 1;
        if (!(Dist2(q, m) < tol * tol)) tight = false;
      }
      if (tight) {
        cluster = wide;
        centroid = m;
        wideTaken = true;
      }
    }
    if (!wideTaken && meanOf(cluster, &centroid) != 0) return 1;
    const int n = static_cast<int>(cluster.size());
    const std::vector<int> saved = cluster;

    // Survivors: the pairs that may not merge.
    std::vector<int> keep;
    for (int i = 0; i < n; ++i) {
      const int a = cluster[static_cast<size_t>(i)];
      if (a == -1) continue;
      for (int j = i + 1; j < n; ++j) {
        const int b = cluster[static_cast<size_t>(j)];
        if (b == -1) continue;
        bool ok = true;
        if (const int st = Compatible(tt, a, b, tol, skipEdgeTest, &ok); st != 0) return st;
        if (!ok) {
          keep.push_back(a);
          keep.push_back(b);
          cluster[static_cast<size_t>(i)] = -1;
          cluster[static_cast<size_t>(j)] = -1;
          // A conflict takes both vertices out at once, so later members are not tested against a.
          // In {4, 7, 9} with 4 and 7 in conflict, 9 is never compared with 4 here.
          break;
        }
      }
    }
    // Without a conflict v is the one survivor and the others merge into it.
    if (keep.empty()) {
      keep.push_back(cluster[0]);
      cluster[0] = -1;
    }

    // Survivors come in pairs, so n is at least 4 here. Two vertices in conflict do not enter:
    // both are survivors, nothing is left to merge and neither moves.
    if (static_cast<int>(keep.size()) == n && n >= 3) {
      // Every member conflicts: v alone goes into its nearest compatible
      // member.
      cluster = saved;
      const int a = cluster[0];
      for (int j = 1; j < n; ++j) {
        const int b = cluster[static_cast<size_t>(j)];
        bool ok = true;
        if (const int st = Compatible(tt, a, b, tol, skipEdgeTest, &ok); st != 0) return st;
        if (!ok) {
          cluster[static_cast<size_t>(j)] = -1;
          cluster[0] = -1;
        }
      }
      JsPoint pa{};
      if (pointOf(a, &pa) != 0) return 1;
      int best = -1;
      double bestD = 0.0;
      for (const int m : cluster) {
        if (m == -1 || m == a) continue;
        JsVertex* mr = VtxAt(tt, m);
        if (!mr) return 1;
        if (mr->mod == JK_TT_DELETED) continue;
        const double d = Dist2(mr->pnt, pa);
        if (best < 0 || d < bestD) {
          best = m;
          bestD = d;
        }
      }
      if (best >= 0) return JkVtxMerge(tt, best, a);
      return 0;
    }

    for (const int m : cluster) {
      if (m == -1) continue;
      JsVertex* mr = VtxAt(tt, m);
      if (!mr) return 1;
      if (mr->mod == JK_TT_DELETED) continue;
      int best = -1;
      double bestD = 0.0;
      for (const int s : keep) {
        JsVertex* sr = VtxAt(tt, s);
        if (!sr) return 1;
        if (sr->mod == JK_TT_DELETED) continue;
        // Needed because the search above stops at a vertex's first conflict, and because a
        // survivor may have taken in other vertices since. A member that no survivor accepts stays
        // as it is.
        if (JgFtrVersion >= kWideFrom) {
          bool ok = true;
          if (const int st = Compatible(tt, s, m, tol, skipEdgeTest, &ok); st != 0) return st;
          if (!ok) continue;
        }
        mr = VtxAt(tt, m);
        sr = VtxAt(tt, s);
        const double d = Dist2(sr->pnt, mr->pnt);
        if (best < 0 || d < bestD) {
          best = s;
          bestD = d;
        }
      }
      if (best >= 0) {
        if (const int st = JkVtxMerge(tt, best, m); st != 0) return st;
      }
    }
    // One survivor means no pair was in conflict, and it moves to the mean taken before merging.
    // With several survivors no point is set here. Only an unmodified mark is raised to modified,
    // so other marks are kept.
    if (keep.size() == 1) {
      JsVertex* kr = VtxAt(tt, keep[0]);
      if (!kr) return 1;
      kr->pnt = centroid;
      if (kr->mod == JK_TT_UN_MODIFIED) kr->mod = JK_TT_MODIFIED;
    }
    return 0;
  } catch (...) {
    return TopoErrCaught("VtxMergeCluster");
  }
}

// Runs one cluster for each live vertex, in list order, so each sees the merges and moves of those
// before it. A volume passed in stays the caller's, and its vertices are candidates even if
// vtxList lacks them; with a null vol one is built from the list and freed on return.
int JkVtxMergeList(double tol, JsListObj* vtxList, JsApplTopTable* tt, JsHierBndVol* vol, int skipEdgeTest) {
  if (!vtxList || vtxList->count < 1) return 0;
  if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, "JkVtxMergeList");
  VolPtr local;
  try {
    std::vector<int> vs;
    if (ReadInts(vtxList, &vs) != 0) return 1;
    if (!vol) {
      JsHierBndVol* raw = nullptr;
      if (JkHierBndVolMk(0, 0, &raw) != 0) return 1;
      local.reset(raw);
      for (int i = 0; i < static_cast<int>(vs.size()); ++i) {
        JsVertex* r = VtxAt(tt, vs[static_cast<size_t>(i)]);
        if (!r) return 1;
        Trace(i, r->pnt);
        if (r->mod == JK_TT_DELETED) continue;
        if (const int st = AddItem(local.get(), vs[static_cast<size_t>(i)], r->pnt); st != 0) return st;
      }
      vol = local.get();
    }
    YeTopTable ytt(tt);
    for (int i = 0; i < static_cast<int>(vs.size()); ++i) {
      const int v = vs[static_cast<size_t>(i)];
      JsVertex* r = VtxRecAt(ytt, v);
      // An earlier cluster may already have merged this vertex away.
      if (r->mod == JK_TT_DELETED) continue;
      Trace(i, r->pnt);
      if (const int st = VtxMergeCluster(tt, v, r, vol, skipEdgeTest, tol); st != 0) return st;
    }
    return 0;
  } catch (...) {
    // The local volume goes with the guard on this path too.
    return TopoErrCaught("JkVtxMergeList");
  }
}
