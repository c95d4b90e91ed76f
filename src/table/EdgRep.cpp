// Releasing an edge's display representation block and its arrays.
#include "table/EdgRep.h"

#include "core/JkMem.h"

int EdgeRepPurge(EdgRep* rep) {
  if (!rep) return 0;
  // Every block is freed; the first failure is the answer.
  int st = 0;
  auto keep = [&st](int s) {
    if (st == 0) st = s;
  };
  keep(JkMemFree(&rep->pnts));
  keep(JkMemFree(&rep->face[0].block));
  keep(JkMemFree(&rep->face[1].block));
  keep(JkMemFree(&rep->spare[0]));
  keep(JkMemFree(&rep->spare[1]));
  keep(JkMemFree(&rep->params));
  rep->npnt = 0;
  rep->face[0].count = 0;
  rep->face[1].count = 0;
  return st;
}

int FreeEdgRep(JsEdge* edge) {
  if (!edge) return 0;
  int st = 0;
  if (edge->edge_rep) st = EdgeRepPurge(edge->edge_rep);
  int st2 = JkMemFree(&edge->edge_rep);
  return st != 0 ? st : st2;
}
