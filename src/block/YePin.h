#pragma once
// The point-index mesh of a mesh block: nodes, half-edges (three per
// triangle, linked to the next of their triangle and to their twin) and the
// node-to-edge array; its build edge by edge and face by face with twin
// matching, the triangle walk, and its conversions to floats and STL facets.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/JkException.h"
#include "core/JkMem.h"
#include "pin/EdgesMap.h"
#include "pin/PinEdge.h"
#include "tess/StlFile.h"

namespace JK {

// The source path the mesh's exceptions carry, and the line a stored view
// raises for a node past its vertex arrays.
inline constexpr const char* kYePinSrc = "db/inc/Pin/YePin";
inline constexpr int kYePinLineNode = 35;

// A point of three coordinates, laid out like JsPoint for double.
template <class T>
struct TPoint {
  T x;  // x coordinate
  T y;  // y coordinate
  T z;  // z coordinate
};
static_assert(sizeof(TPoint<double>) == 24, "TPoint<double> layout");

// The walk over a mesh's triangles, shared by the owning form and the stored
// view: M gives EdgeCount() and EdgeAt(e) (a JK::Edge).
namespace PinWalk {

// The half-edge whose next is e, following next along e's triangle (at most
// three steps); -1 when e is out of range, not linked, or its triangle is
// broken (a link out of range, or no return to e within three steps).
template <class M>
int PrevEdge(const M& m, int e) {
  const int n = m.EdgeCount();
  int cur = e;
  for (int step = 0; step < 3; ++step) {
    if (cur < 0 || cur >= n) return -1;
    const int nx = m.EdgeAt(cur).next;
    if (nx == e) return step == 2 ? cur : -1;
    cur = nx;
  }
  return -1;
}

// Whether half-edge e names a triangle: it is linked, its triangle closes in
// three steps, and e is the smallest of its three half-edges.
template <class M>
bool IsFace(const M& m, int e) {
  const int nx = m.EdgeAt(e).next;
  if (nx < 0) return false;
  const int pv = PrevEdge(m, e);
  return pv >= 0 && e < nx && e < pv;
}

// The first face after half-edge index after (-1 to start); EdgeCount() when
// there is none.
template <class M>
int NextFace(const M& m, int after) {
  const int n = m.EdgeCount();
  for (int e = std::max(after + 1, 0); e < n; ++e)
    if (IsFace(m, e)) return e;
  return n;
}

// The faces the walk visits.
template <class M>
int FaceCount(const M& m) {
  int k = 0;
  const int n = m.EdgeCount();
  for (int f = NextFace(m, -1); f < n; f = NextFace(m, f)) ++k;
  return k;
}

// The three corners of face f, in order.
template <class M>
void Corners(const M& m, int f, int c[3]) {
  const Edge a = m.EdgeAt(f);
  const Edge b = m.EdgeAt(a.next);
  c[0] = a.node;
  c[1] = b.node;
  c[2] = m.EdgeAt(b.next).node;
}

// Every face of m as an STL facet (corners in face order, then the unit
// normal; a zero-area face gets the zero normal) in set, whose facets become
// a new JkMemAlloc block of the caller's. No half-edges: 0, set untouched.
// 1 for a null set; the allocation's status when it fails (set untouched).
template <class M>
int ToStl(const M& m, JsStlFacetSet* set) {
  if (!set) return 1;
  if (m.EdgeCount() == 0) return 0;
  const size_t count = static_cast<size_t>(FaceCount(m));
  JsStlFacet* out = nullptr;
  if (count > 0) {
    const int st = JkMemAlloc(count * sizeof(JsStlFacet), &out);
    if (st != 0) return st;
  }
  size_t k = 0;
  const int n = m.EdgeCount();
  for (int f = NextFace(m, -1); f < n && k < count; f = NextFace(m, f), ++k) {
    int c[3];
    Corners(m, f, c);
    JsStlFacet& s = out[k];
    for (int i = 0; i < 3; ++i) {
      const auto p = m.NodeAt(c[i]);
      s.v[i][0] = p.x;
      s.v[i][1] = p.y;
      s.v[i][2] = p.z;
    }
    const double u[3] = {s.v[1][0] - s.v[0][0], s.v[1][1] - s.v[0][1], s.v[1][2] - s.v[0][2]};
    const double w[3] = {s.v[2][0] - s.v[0][0], s.v[2][1] - s.v[0][1], s.v[2][2] - s.v[0][2]};
    double nrm[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    const double len = std::sqrt(nrm[0] * nrm[0] + nrm[1] * nrm[1] + nrm[2] * nrm[2]);
    for (int i = 0; i < 3; ++i) s.n[i] = len > 0.0 ? nrm[i] / len : 0.0;
  }
  set->count = static_cast<int32_t>(count);
  set->facets = out;
  return 0;
}

}  // namespace PinWalk

// The owning point-index mesh: nodes, half-edges and node-to-edge, in this
// order. A default pin has all three empty. Half-edges of face k built by
// AddFace are 3k, 3k + 1, 3k + 2; the face is named by 3k.
template <class P = TPoint<double>, class VP = std::vector<P>, class VE = std::vector<Edge>,
          class VI = std::vector<int>>
class TPIN {
 public:
  VP& Nodes() { return m_nodes; }
  const VP& Nodes() const { return m_nodes; }
  VE& Edges() { return m_edges; }
  const VE& Edges() const { return m_edges; }
  VI& NodeEdge() { return m_nodeEdge; }
  const VI& NodeEdge() const { return m_nodeEdge; }

  int NodeCount() const { return static_cast<int>(m_nodes.size()); }
  int EdgeCount() const { return static_cast<int>(m_edges.size()); }
  const Edge& EdgeAt(int e) const { return m_edges[static_cast<size_t>(e)]; }
  const P& NodeAt(int i) const { return m_nodes[static_cast<size_t>(i)]; }

  // Appends the half-edge from -> to and pairs it with the recorded one
  // running to -> from, or records it in map. -1 (and the diagnostic "PIN.
  // AddEdge: Can't create edge between non-existent nodes", nothing added)
  // when from or to is -1; -1 when the partner already has a twin (the new
  // half-edge then stays, for the caller to remove). With setNodeEdge the
  // node-to-edge entry of from becomes the new half-edge.
  int AddEdge(int from, int to, EdgesMap& map, bool setNodeEdge) {
    if (from < 0 || to < 0) {
      Application::Services::DumpStream() << "PIN.AddEdge: Can't create edge between non-existent nodes\n";
      return -1;
    }
    const int e = EdgeCount();
    m_edges.push_back(Edge{-1, -1, from});
    const int t = map.UseEdge(from, to);
    if (t != -1) {
      if (m_edges[static_cast<size_t>(t)].twin != -1) return -1;
      m_edges[static_cast<size_t>(t)].twin = e;
      m_edges[static_cast<size_t>(e)].twin = t;
    } else {
      map.AddEdge(e, from, to);
    }
    if (setNodeEdge) {
      if (m_nodeEdge.size() < static_cast<size_t>(from) + 1) m_nodeEdge.resize(static_cast<size_t>(from) + 1, e);
      m_nodeEdge[static_cast<size_t>(from)] = e;
    }
    return e;
  }

  // Adds the triangle p, q, r. Nothing is added for a repeated corner, or
  // when an edge of it would join a third triangle; then the half-edges
  // made for it are removed, their twin links and records in map withdrawn,
  // and the node-to-edge array is as it was, so the mesh keeps its other
  // triangles whole.
  void AddFace(int p, int q, int r, EdgesMap& map, bool setNodeEdge) {
    if (p == q || q == r || r == p) return;
    const int corners[4] = {p, q, r, p};
    const size_t base = m_edges.size();
    // The node-to-edge entries this face may change, to put back.
    const size_t nodeEdgeSize = m_nodeEdge.size();
    int savedNodeEdge[3];
    for (int i = 0; i < 3; ++i)
      savedNodeEdge[i] =
          static_cast<size_t>(corners[i]) < nodeEdgeSize ? m_nodeEdge[static_cast<size_t>(corners[i])] : 0;
    int made[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
      made[i] = AddEdge(corners[i], corners[i + 1], map, setNodeEdge);
      if (made[i] == -1) {
        for (int j = 0; j < i; ++j) {
          const Edge& h = m_edges[static_cast<size_t>(made[j])];
          if (h.twin != -1)
            m_edges[static_cast<size_t>(h.twin)].twin = -1;
          else
            map.RemoveEdge(made[j], corners[j], corners[j + 1]);
        }
        m_edges.resize(base);
        if (setNodeEdge) {
          m_nodeEdge.resize(nodeEdgeSize);
          for (int k = 2; k >= 0; --k)
            if (corners[k] >= 0 && static_cast<size_t>(corners[k]) < nodeEdgeSize)
              m_nodeEdge[static_cast<size_t>(corners[k])] = savedNodeEdge[k];
        }
        return;
      }
    }
    m_edges[static_cast<size_t>(made[0])].next = made[1];
    m_edges[static_cast<size_t>(made[1])].next = made[2];
    m_edges[static_cast<size_t>(made[2])].next = made[0];
  }

  // The triangle walk: the first face after after (-1 to start), or
  // EdgeCount() at the end; the faces it visits.
  int NextFace(int after) const { return PinWalk::NextFace(*this, after); }
  int FaceCount() const { return PinWalk::FaceCount(*this); }
  // The half-edge whose next is e; -1 for none.
  int PrevEdge(int e) const { return PinWalk::PrevEdge(*this, e); }

  // Node-to-edge sized to the nodes (new entries 0); each node's entry the
  // last half-edge in index order that starts at it.
  void RebuildNodeEdge() {
    m_nodeEdge.resize(m_nodes.size(), 0);
    for (size_t e = 0; e < m_edges.size(); ++e) {
      const int nd = m_edges[e].node;
      if (nd >= 0 && static_cast<size_t>(nd) < m_nodeEdge.size())
        m_nodeEdge[static_cast<size_t>(nd)] = static_cast<int>(e);
    }
  }

  // Appends n points of three floats each, widened.
  void AppendFloatPoints(int n, const float* xyz) {
    if (n <= 0 || !xyz) return;
    m_nodes.reserve(m_nodes.size() + static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) m_nodes.push_back(P{xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]});
  }

  // The nodes as a new JkMemAlloc array of three floats each (the caller's)
  // and their count. 1 when the allocation fails or an argument is null
  // (outputs untouched). An empty pin gives 0 nodes and a null array.
  int GetFloatArray(int* count, float** xyz) const {
    if (!count || !xyz) return 1;
    float* out = nullptr;
    if (!m_nodes.empty() && JkMemAlloc(m_nodes.size() * 3 * sizeof(float), &out) != 0) return 1;
    for (size_t i = 0; i < m_nodes.size(); ++i) {
      out[3 * i] = static_cast<float>(m_nodes[i].x);
      out[3 * i + 1] = static_cast<float>(m_nodes[i].y);
      out[3 * i + 2] = static_cast<float>(m_nodes[i].z);
    }
    *count = NodeCount();
    *xyz = out;
    return 0;
  }

  // Every face as an STL facet (see PinWalk::ToStl).
  int ToStl(JsStlFacetSet* set) const { return PinWalk::ToStl(*this, set); }

 private:
  VP m_nodes;     // the points
  VE m_edges;     // three half-edges per triangle
  VI m_nodeEdge;  // per node a half-edge starting at it
};

// The owning form the library uses.
using PIN = TPIN<>;

}  // namespace JK
