// The reversal of a point-index mesh's triangles.
#include "pin/PinEdge.h"

namespace JK {

void ReverseEdges(std::vector<Edge>& edges) {
  const int n = static_cast<int>(edges.size());
  auto in = [n](int i) { return i >= 0 && i < n; };
  std::vector<char> done(edges.size(), 0);
  for (int a = 0; a < n; ++a) {
    if (done[a] || !in(edges[a].next)) continue;
    const int b = edges[a].next;
    if (!in(edges[b].next)) continue;
    const int c = edges[b].next;
    if (edges[c].next != a || a == b || b == c) continue;
    // a: u->v, b: v->w, c: w->u  become  a: v->u, c: u->w, b: w->v.
    const int u = edges[a].node, v = edges[b].node, w = edges[c].node;
    edges[a].node = v;
    edges[b].node = w;
    edges[c].node = u;
    edges[a].next = c;
    edges[c].next = b;
    edges[b].next = a;
    done[a] = done[b] = done[c] = 1;
  }
}

}  // namespace JK
