// The visible faces of a part as one triangle mesh: vertices merged by
// their exact coordinates, the orientation made consistent by a
// breadth-first walk over the triangles' shared edges, then the point-index
// mesh of the blocks written as STL facets.
#include <array>
#include <cmath>
#include <map>
#include <new>
#include <queue>
#include <vector>

#include "block/CdPinMeshLod.h"
#include "block/YePin.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "part/CdPartVisu.h"
#include "pin/EdgesMap.h"
#include "tess/CdFctHdr.h"

using namespace Halvern::Tarvo::Db::PartVisu;

namespace {

// The mesh being gathered: vertices by exact coordinates, triangles by
// vertex indices.
struct Mesh {
  std::map<std::array<double, 3>, int> index;  // x, then y, then z
  std::vector<double> pts;                     // three per vertex
  std::vector<int32_t> tris;                   // three per triangle
};

int VertexOf(Mesh& m, const float* p) {
  const std::array<double, 3> key{p[0], p[1], p[2]};
  const auto [it, added] = m.index.emplace(key, static_cast<int>(m.index.size()));
  if (added) m.pts.insert(m.pts.end(), key.begin(), key.end());
  return it->second;
}

int AddTri(void* ctx, const float* a, const float* b, const float* c) {
  auto* m = static_cast<Mesh*>(ctx);
  const int ia = VertexOf(*m, a), ib = VertexOf(*m, b), ic = VertexOf(*m, c);
  if (ia == ib || ib == ic || ic == ia) return 0;  // no area: it would break the edge links
  m->tris.insert(m->tris.end(), {ia, ib, ic});
  return 0;
}

int FaceCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = reinterpret_cast<Mesh*>(msg->arg1);
  if (ClassOf(h) != kCdClsFace) return 0;
  RefineScope refine(kCdVisuFaceTol);
  JsCdVisuFacets f{};
  if (FacetsOf(h, kCdVisuFaceTol, &f) != 0) return 0;
  JsCdFacetHdr hdr{};
  hdr.count = f.count;
  hdr.nVtx = f.nVtx;
  hdr.strips = f.strips;
  hdr.nIdx = f.nIdx;
  hdr.idx = f.idx;
  hdr.pts = f.pts;
  CdFctHdrWalkPnt(&hdr, AddTri, m);
  FreeFacets(&f);
  return 0;
}

// The link table of the orientation: three links per triangle, link 3t + k
// along the triangle's k-th side.
struct Links {
  std::vector<int32_t> next;   // the next link of the triangle
  std::vector<int32_t> opp;    // the link of the neighbour across the side, -1 for none
  std::vector<int32_t> start;  // the vertex the link starts at
  int End(int l) const { return start[static_cast<size_t>(next[static_cast<size_t>(l)])]; }
};

Links LinkUp(const std::vector<int32_t>& tris) {
  const size_t n = tris.size();
  Links L{std::vector<int32_t>(n), std::vector<int32_t>(n, -1), std::vector<int32_t>(tris)};
  std::map<std::pair<int, int>, int> open;  // an unordered side not yet paired, by its link
  for (size_t l = 0; l < n; ++l) {
    const size_t t = l / 3;
    L.next[l] = static_cast<int32_t>(3 * t + (l % 3 + 1) % 3);
  }
  for (size_t l = 0; l < n; ++l) {
    const int a = L.start[l], b = L.End(static_cast<int>(l));
    const std::pair<int, int> key{std::min(a, b), std::max(a, b)};
    const auto it = open.find(key);
    if (it == open.end()) {
      open.emplace(key, static_cast<int>(l));
    } else if (it->second >= 0) {
      L.opp[l] = it->second;
      L.opp[static_cast<size_t>(it->second)] = static_cast<int32_t>(l);
      it->second = -1;  // a third triangle on the side is left unlinked
    }
  }
  return L;
}

// Reverses triangle t: each link keeps its side and runs the other way.
void Reverse(Links& L, int t) {
  const size_t b = 3 * static_cast<size_t>(t);
  const int32_t s0 = L.start[b], s1 = L.start[b + 1], s2 = L.start[b + 2];
  L.start[b] = s1;
  L.start[b + 1] = s2;
  L.start[b + 2] = s0;
  for (size_t k = 0; k < 3; ++k) L.next[b + k] = static_cast<int32_t>(b + (k + 2) % 3);
}

void Orient(std::vector<int32_t>& tris) {
  Links L = LinkUp(tris);
  const int nTri = static_cast<int>(tris.size() / 3);
  std::vector<char> seen(tris.size(), 0);
  std::queue<int> q;
  for (int seed = 0; seed < nTri; ++seed) {
    if (seen[3 * static_cast<size_t>(seed)]) continue;
    q.push(3 * seed);
    while (!q.empty()) {
      const int l0 = q.front();
      q.pop();
      const int t = l0 / 3;
      if (seen[3 * static_cast<size_t>(t)]) continue;
      for (int k = 0; k < 3; ++k) seen[3 * static_cast<size_t>(t) + static_cast<size_t>(k)] = 1;
      for (int k = 0; k < 3; ++k) {
        const int l = 3 * t + k, o = L.opp[static_cast<size_t>(l)];
        if (o >= 0 && seen[static_cast<size_t>(o)] && o / 3 != t &&
            L.start[static_cast<size_t>(o)] == L.start[static_cast<size_t>(l)]) {
          Reverse(L, t);
          break;
        }
      }
      for (int k = 0; k < 3; ++k) {
        const int o = L.opp[3 * static_cast<size_t>(t) + static_cast<size_t>(k)];
        if (o >= 0 && !seen[static_cast<size_t>(o)]) q.push(o);
      }
    }
  }
  for (size_t t = 0; 3 * t < tris.size(); ++t) {
    int l = static_cast<int>(3 * t);
    for (size_t k = 0; k < 3; ++k, l = L.next[static_cast<size_t>(l)])
      tris[3 * t + k] = L.start[static_cast<size_t>(l)];
  }
}

// The finest level: the mesh's own triangles as facets.
int ToFacets(const Mesh& m, JsStlFacetSet* out) {
  JK::PIN pin;
  JK::EdgesMap map;
  const size_t nv = m.pts.size() / 3;
  pin.Nodes().reserve(nv);
  for (size_t i = 0; i < nv; ++i) pin.Nodes().push_back({m.pts[3 * i], m.pts[3 * i + 1], m.pts[3 * i + 2]});
  for (size_t t = 0; 3 * t < m.tris.size(); ++t)
    pin.AddFace(m.tris[3 * t], m.tris[3 * t + 1], m.tris[3 * t + 2], map, true);
  JsStlFacetSet set = *out;
  set.count = 0;
  set.facets = nullptr;
  if (int st = pin.ToStl(&set)) return st;
  *out = set;
  return 0;
}

}  // namespace

int CdPartInqVisuStl(JsObjHandle* part, int level, JsStlFacetSet* out) {
  if (!part || !out) return DbErrLog(kDbErrNullArg, "CdPartInqVisuStl");
  try {
    Mesh m;
    if (int st = Walk(part, Entities::kFaces, FaceCb, &m)) return st;
    Orient(m.tris);
    const double keep = CdVisuKeepOf(level);
    if (keep >= 1.0) return ToFacets(m, out);
    const int nTri = static_cast<int>(m.tris.size() / 3);
    const int target = std::max(1, static_cast<int>(std::lround(keep * nTri)));
    return CdPinMeshLod(m.pts.data(), static_cast<int>(m.pts.size() / 3), m.tris.data(), nTri, target, out);
  } catch (const std::bad_alloc&) {
    return DbErrLog(kDbErrNoMemory, "CdPartInqVisuStl");
  } catch (...) {
    return DbErrCaught("CdPartInqVisuStl");
  }
}
