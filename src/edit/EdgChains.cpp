// Edge chains: the vertex map of an edge set, the walks that empty it into
// chains, orientations, curve and face tangency at the junctions and the cut
// of chains at junctions that are not face-tangent.
#include "edit/EdgChains.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>

#include "common/JkException.h"
#include "core/JkGlobals.h"
#include "geom/GeomEval.h"
#include "geom/GeomPoint.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "handles/JkTopoHndl.h"
#include "table/TopoErr.h"

namespace JK::topo::Edge {
namespace {

// Cosine tolerances of the two notions of smoothness.
constexpr double kCrvTanCos = 0.999;
constexpr double kFaceTanCos = 0.99985;

[[noreturn]] void Raise(int line, const char* text) {
  if (text) TopoErrLog(TOPO_ERR_BAD_ARG, text);
  throw JK::JkException(kJkChainsFile, line);
}

// The vertex map: per entry the edges that end there, an edge once per end
// (vertex 0, then vertex 1, in input order). Entries keep the order in which
// their vertices were first met, which is the map order of the walks. An
// end split off a vertex (Chains) is an entry of its own that no vertex
// names; the walk that reaches the vertex along the split-off edge arrives
// at that entry.
struct VtxMap {
  std::vector<Chain> ends;                      // the edges of each entry
  std::vector<int32_t> vertex;                  // the vertex of each entry (the split vertex for a split-off end)
  std::vector<char> split;                      // 1 for a split-off end
  std::unordered_map<int32_t, size_t> at;       // vertex -> entry
  std::unordered_map<int64_t, size_t> arrival;  // (edge, vertex) -> split-off entry

  static int64_t Key(int32_t edge, int32_t vtx) {
    return (static_cast<int64_t>(edge) << 32) ^ static_cast<uint32_t>(vtx);
  }
  size_t Entry(int32_t vtx) {
    auto [it, made] = at.try_emplace(vtx, ends.size());
    if (made) {
      ends.emplace_back();
      vertex.push_back(vtx);
      split.push_back(0);
    }
    return it->second;
  }
  // The entry a walk along edge reaches at vtx; false when there is none.
  bool Arrive(int32_t edge, int32_t vtx, size_t* entry) const {
    if (auto it = arrival.find(Key(edge, vtx)); it != arrival.end()) {
      *entry = it->second;
      return true;
    }
    auto it = at.find(vtx);
    if (it == at.end()) return false;
    *entry = it->second;
    return true;
  }
  // Moves edge's end at the entry's vertex to a new entry of its own.
  void SplitOff(size_t entry, int32_t edge) {
    const size_t own = ends.size();
    ends.push_back({edge});
    vertex.push_back(vertex[entry]);
    split.push_back(1);
    arrival[Key(edge, vertex[entry])] = own;
  }
};

const JsEdge* EdgeRec(const JsApplTopTable* tt, int32_t edge) { return JcTtEdgHndl(tt, edge).entPtr(); }

VtxMap ChainVtxMap(const JsApplTopTable* tt, int count, const int32_t* edges) {
  VtxMap m;
  if (count > 0 && !edges) {
    TopoErrLog(TOPO_ERR_BAD_ARG, "Edge::Chains");
    throw JK::JkException(kJkChainsFile, JK_CHAINS_LINE_ARGS);
  }
  for (int i = 0; i < count; ++i) {
    const JsEdge* e = EdgeRec(tt, edges[i]);
    const int32_t v0 = e->vertices[0], v1 = e->vertices[1];
    m.ends[m.Entry(v0)].push_back(edges[i]);
    m.ends[m.Entry(v1)].push_back(edges[i]);
  }
  return m;
}

// One chain from edge e of entry start, emptying every entry it passes.
Chain ChainWalk(const JsApplTopTable* tt, VtxMap& m, size_t start, int32_t e) {
  Chain chain{e};
  m.ends[start].clear();
  const bool fromSplit = m.split[start] != 0;
  int32_t cur = m.vertex[start];
  // The walk is bounded by the entries: it goes on only through an entry
  // holding two edges, which it empties.
  for (;;) {
    const int32_t last = chain.back();
    const JsEdge* rec = EdgeRec(tt, last);
    const int32_t w = rec->vertices[0] == cur ? rec->vertices[1] : rec->vertices[0];
    if (w == -1) throw kJkChainsNoOther;
    size_t we = 0;
    const bool found = m.Arrive(last, w, &we);
    if (!fromSplit && w == m.vertex[start]) {
      if (found) m.ends[we].clear();
      return chain;
    }
    if (!found) throw kJkChainsNotInMap;
    Chain& here = m.ends[we];
    if (here.size() != 2) {
      here.clear();
      return chain;
    }
    chain.push_back(here[0] == last ? here[1] : here[0]);
    here.clear();
    cur = w;
  }
}

// Walks from every entry holding one edge, then from every entry still
// holding two.
void WalkAll(const JsApplTopTable* tt, VtxMap& m, ChainList& out) {
  for (size_t i = 0; i < m.ends.size(); ++i)
    if (m.ends[i].size() == 1) out.push_back(ChainWalk(tt, m, i, m.ends[i][0]));
  for (size_t i = 0; i < m.ends.size(); ++i)
    if (m.ends[i].size() == 2) out.push_back(ChainWalk(tt, m, i, m.ends[i][0]));
}

// True when the two edges meet face-tangent at v: the faces of their first
// pre-edges have parallel normals (either sense) there.
bool ChainFacesTanAtVtx(const JsApplTopTable* tt, int32_t v, const Chain& edges) {
  if (edges.size() != 2) return false;
  JsPoint n[2];
  for (int i = 0; i < 2; ++i) {
    const JcTtEdgHndl edg(tt, edges[static_cast<size_t>(i)]);
    const JcTtPEHndl pe = edg.pe(0);
    const bool atStart = edg.entPtr()->vertices[0] == v;
    const int dir = pe.edgeDir();
    const double* iv = pe.bounds();
    const double t = (atStart && dir == 1) || (!atStart && dir == -1) ? iv[0] : iv[1];
    const JsEvalCurv uv = pe.eval(t, 0);
    n[i] = pe.lp().fc().eval(JsPoint2{uv.pnt.x, uv.pnt.y}, 1).norm;
  }
  const double dot = n[0].x * n[1].x + n[0].y * n[1].y + n[0].z * n[1].z;
  return ParallelVectors4(dot < 0 ? -1 : 1, &n[0].x, &n[1].x, kFaceTanCos) != 0;
}

// The vertex at which a member ends (end 1) or starts (end 0) in chain
// direction.
int32_t MemberVtx(const JsApplTopTable* tt, int32_t edge, int32_t orient, int end) {
  const JsEdge* e = EdgeRec(tt, edge);
  return e->vertices[(orient == 1) == (end == 1) ? 1 : 0];
}

// Junction flags by face tangency; the last is the closing junction, 0 for
// an open chain.
std::vector<int32_t> ChainFaceTan(const JsApplTopTable* tt, const Chain& chain, const std::vector<int32_t>& orient) {
  const size_t n = chain.size();
  std::vector<int32_t> flags;
  flags.reserve(n);
  for (size_t k = 0; k < n; ++k) {
    const int32_t v = MemberVtx(tt, chain[k], orient[k], 1);
    if (k + 1 < n) {
      flags.push_back(ChainFacesTanAtVtx(tt, v, {chain[k], chain[k + 1]}) ? 1 : 0);
    } else if (MemberVtx(tt, chain[0], orient[0], 0) != v) {
      flags.push_back(0);
    } else {
      flags.push_back(ChainFacesTanAtVtx(tt, v, {chain[n - 1], chain[0]}) ? 1 : 0);
    }
  }
  return flags;
}

Chain EdgesOf(const JsApplTopTable* tt, const std::vector<JsXRef2>& preEdges) {
  Chain out;
  out.reserve(preEdges.size());
  for (const JsXRef2& x : preEdges) out.push_back(JcTtPEHndl(tt, x).entPtr()->edg_indx);
  return out;
}

}  // namespace

ChainList Chains(const JsApplTopTable* tt, int count, const int32_t* edges) {
  VtxMap m = ChainVtxMap(tt, count, edges);
  ChainList out;
  const size_t entries = m.ends.size();
  for (size_t i = 0; i < entries; ++i) {
    Chain& here = m.ends[i];
    if (here.size() != 4) continue;
    static constexpr int kPairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
    int pair = -1;
    for (int p = 0; p < 6; ++p)
      if (here[static_cast<size_t>(kPairs[p][0])] == here[static_cast<size_t>(kPairs[p][1])]) pair = p;
    if (pair < 0) Raise(JK_CHAINS_LINE_VTX_USE, kJkChainsVtxUse);
    Chain rest;
    for (int k = 0; k < 4; ++k)
      if (k != kPairs[pair][0] && k != kPairs[pair][1]) rest.push_back(here[static_cast<size_t>(k)]);
    out.push_back({here[static_cast<size_t>(kPairs[pair][0])]});
    here = {rest[1]};
    m.SplitOff(i, rest[0]);
  }
  for (const Chain& here : m.ends)
    if (here.size() > 2) Raise(JK_CHAINS_LINE_VTX_USE, kJkChainsVtxUse);
  WalkAll(tt, m, out);
  return out;
}

ChainList TanOpenChains(const JsApplTopTable* tt, int count, const int32_t* edges) {
  const VtxMap first = ChainVtxMap(tt, count, edges);
  for (const Chain& here : first.ends) {
    if (here.size() <= 2) continue;
    if (JgFtrVersion >= 2200) return {};
    throw kJkChainsVtxUse;
  }
  VtxMap joints;
  for (size_t i = 0; i < first.ends.size(); ++i) {
    const Chain& here = first.ends[i];
    if (here.size() != 2) continue;
    const int32_t v = first.vertex[i];
    const int32_t a = here[0], b = here[1];
    if (JcTtEdgHndl(tt, a).pe(0).base() == JcTtEdgHndl(tt, b).pe(0).base()) continue;
    if (!ChainFacesTanAtVtx(tt, v, here)) continue;
    const size_t at = joints.Entry(v);
    joints.ends[at] = {a, b};
    for (const int32_t x : {a, b}) {
      const JsEdge* e = EdgeRec(tt, x);
      const int32_t w = e->vertices[0] == v ? e->vertices[1] : e->vertices[0];
      const bool known = joints.at.count(w) != 0;
      const size_t wi = joints.Entry(w);
      Chain& far = joints.ends[wi];
      if (!known) {
        far = {x};
        continue;
      }
      if (far.size() == 2) continue;
      far.push_back(x);
      if (!ChainFacesTanAtVtx(tt, w, far) && JgFtrVersion >= 2000) return {};
    }
  }
  ChainList out;
  WalkAll(tt, joints, out);
  return out;
}

std::vector<int32_t> ChainOrient(const JsApplTopTable* tt, const Chain& chain) {
  if (chain.size() < 2) return {1};
  std::vector<int32_t> out;
  out.reserve(chain.size());
  const JsEdge* e0 = EdgeRec(tt, chain[0]);
  const JsEdge* e1 = EdgeRec(tt, chain[1]);
  if (e0->vertices[1] == e1->vertices[0] || e0->vertices[1] == e1->vertices[1]) {
    out.push_back(1);
  } else if (e0->vertices[0] == e1->vertices[0] || e0->vertices[0] == e1->vertices[1]) {
    out.push_back(-1);
  } else {
    Raise(JK_CHAINS_LINE_ORIENT, kJkChainsNoShare);
  }
  for (size_t k = 1; k < chain.size(); ++k) {
    const int32_t p = MemberVtx(tt, chain[k - 1], out[k - 1], 1);
    const JsEdge* e = EdgeRec(tt, chain[k]);
    if (e->vertices[0] == p) {
      out.push_back(1);
    } else if (e->vertices[1] == p) {
      out.push_back(-1);
    } else {
      Raise(JK_CHAINS_LINE_ORIENT, kJkChainsNoShare);
    }
  }
  return out;
}

std::vector<int32_t> ChainOrient(const JsApplTopTable* tt, const std::vector<JsXRef2>& preEdges) {
  return ChainOrient(tt, EdgesOf(tt, preEdges));
}

std::vector<int32_t> ChainOrient(const std::vector<JsNurbCurv*>& curves) {
  if (curves.size() < 2) return {1};
  // ends[k][0] start, ends[k][1] end of curve k.
  std::vector<std::pair<JsPoint, JsPoint>> ends(curves.size());
  for (size_t k = 0; k < curves.size(); ++k) {
    if (JkCrvEvalEndPnt(curves[k], 0, &ends[k].first) != 0 || JkCrvEvalEndPnt(curves[k], 1, &ends[k].second) != 0)
      Raise(JK_CHAINS_LINE_CRV_END, nullptr);
  }
  auto same = [](const JsPoint& p, const JsPoint& q) { return JkPntSame(3, &p.x, &q.x, JgTolPoint) != 0; };
  std::vector<int32_t> out;
  out.reserve(curves.size());
  if (same(ends[0].second, ends[1].first) || same(ends[0].second, ends[1].second)) {
    out.push_back(1);
  } else if (same(ends[0].first, ends[1].first) || same(ends[0].first, ends[1].second)) {
    out.push_back(-1);
  } else {
    Raise(JK_CHAINS_LINE_CRV_ORIENT, kJkChainsCrvNoShare);
  }
  for (size_t k = 1; k < curves.size(); ++k) {
    const JsPoint& p = out[k - 1] == 1 ? ends[k - 1].second : ends[k - 1].first;
    if (same(ends[k].first, p)) {
      out.push_back(1);
    } else if (same(ends[k].second, p)) {
      out.push_back(-1);
    } else {
      Raise(JK_CHAINS_LINE_CRV_ORIENT, kJkChainsCrvNoShare);
    }
  }
  return out;
}

std::vector<int32_t> ChainTan(const JsApplTopTable* tt, const Chain& chain, const std::vector<int32_t>& orient) {
  const size_t n = chain.size();
  std::vector<int32_t> flags;
  if (n == 0) return flags;
  if (orient.size() != n) Raise(JK_CHAINS_LINE_ORIENT_SIZE, nullptr);
  flags.reserve(n);
  // The curves are held by their guards, so that a throw releases them.
  JcTtCrvPtr prev(JcTtEdgHndl(tt, chain[0]).crv());
  int allSmooth = 1;
  for (size_t k = 1; k <= n; ++k) {
    const size_t p = k - 1, c = k % n;
    JcTtCrvPtr cur(JcTtEdgHndl(tt, chain[c]).crv());
    JsEvalCurv evCur{}, evPrev{};
    const bool curFwd = orient[c] == 1, prevFwd = orient[p] == 1;
    if (JkCrvEvalGeom(cur.get(), curFwd ? cur->kv.t0 : cur->kv.t1, 1, curFwd ? 1 : 0, &evCur) != 0 ||
        JkCrvEvalGeom(prev.get(), prevFwd ? prev->kv.t1 : prev->kv.t0, 1, prevFwd ? 0 : 1, &evPrev) != 0)
      Raise(JK_CHAINS_LINE_TAN_EVAL, nullptr);
    const int sense = orient[p] * orient[c] < 0 ? -1 : 1;
    int flag = ParallelVectors4(sense, &evPrev.deriv[0].x, &evCur.deriv[0].x, kCrvTanCos) != 0 ? 1 : 0;
    if (flag == 0) allSmooth = 0;
    if (k == n && (allSmooth == 0 || JkPntSame(3, &evPrev.pnt.x, &evCur.pnt.x, JgTolPoint) == 0)) flag = 0;
    flags.push_back(flag);
    prev = std::move(cur);
  }
  return flags;
}

std::vector<int32_t> ChainTan(const JsApplTopTable* tt, const std::vector<JsXRef2>& preEdges,
                              const std::vector<int32_t>& orient) {
  return ChainTan(tt, EdgesOf(tt, preEdges), orient);
}

void SplitNonTanChains(const JsApplTopTable* tt, ChainList& chains) {
  // Worked on a copy, so that a throw leaves the caller's list as it was.
  ChainList work = chains;
  const size_t present = work.size();
  for (size_t i = 0; i < present; ++i) {
    Chain chain = work[i];
    const size_t n = chain.size();
    if (n < 2) continue;
    const std::vector<int32_t> orient = ChainOrient(tt, chain);
    std::vector<int32_t> flags = ChainFaceTan(tt, chain, orient);
    const bool closed = MemberVtx(tt, chain[0], orient[0], 0) == MemberVtx(tt, chain[n - 1], orient[n - 1], 1);
    if (closed && flags[n - 1] == 1) {
      size_t k = 0;
      while (k < n && flags[k] != 0) ++k;
      if (k == n) continue;
      const auto by = static_cast<std::ptrdiff_t>(k + 1);
      std::rotate(chain.begin(), chain.begin() + by, chain.end());
      std::rotate(flags.begin(), flags.begin() + by, flags.end());
    }
    for (size_t k = n - 1; k-- > 0;) {
      if (flags[k] != 0) continue;
      const auto from = chain.begin() + static_cast<std::ptrdiff_t>(k + 1);
      work.emplace_back(from, chain.end());
      chain.erase(from, chain.end());
    }
    work[i] = std::move(chain);
  }
  chains.swap(work);
}

}  // namespace JK::topo::Edge
