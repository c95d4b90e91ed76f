#pragma once
// Internal: the gap of an edge against all its pre-images and the walk of a
// face's measurable edges, shared by the face gap tests of the queries and of
// the repairs.
#include <optional>

#include "table/TopTable.h"
#include "table/TtEntLists.h"

namespace EdgTolInt {

using Gap = std::optional<double>;

// Every pre-image at once, unrefined (std::nullopt when it cannot be measured).
Gap AllImages(JsApplTopTable* tt, int edge, int n);

// The general gap of each measurable edge of the face, in order; an edge
// whose gap cannot be measured is given as nullopt.
template <class Fn>
void EachFaceEdgeGap(JsApplTopTable* tt, int shell, int face, Fn fn) {
  JsListObj* edges = nullptr;
  if (!tt || JkFaceGetEdges(tt, shell, face, &edges) != 0) return;
  for (int k = 0; k < edges->count; ++k) {
    int edge = -1;
    JsEdge* e = nullptr;
    if (JkListGet(edges, k, &edge) != 0 || JkTtGetPtr(tt->tbl_edge, edge, &e) != 0) continue;
    if (!e->list_img || e->type == JK_EDG_DEGEN) continue;
    const int n = e->list_img->count;
    if (!fn(edge, n, AllImages(tt, edge, n))) break;
  }
  JkListDel(&edges);
}

}  // namespace EdgTolInt
