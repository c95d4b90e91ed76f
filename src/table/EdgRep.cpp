// Releasing an edge's display representation block and its arrays.
#include "table/EdgRep.h"

#include "core/JkMem.h"

int EdgeRepPurge(EdgRep* rep) {
  if (!rep) return 0;
  int st = JkMemFree(&rep->pnts);
  st = JkMemFree(&rep->face[0].block);
  st = JkMemFree(&rep->face[1].block);
  st = JkMemFree(&rep->spare[0]);
  st = JkMemFree(&rep->spare[1]);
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
