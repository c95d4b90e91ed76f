// The room a topology table needs for a brep: counts of its groups turned
// into the reservation of each list.
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "table/TopTabLife.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {
int AtLeastOne(int group) {
  const int n = GroupCount(group);
  return n < 1 ? 1 : n;
}
}  // namespace

int CdBrepTtSize(JsObjHandle* brep, int keep, JsApplTopTable* table) {
  if (!table) return DbErrLog(kDbErrNullArg, "CdBrepTtSize");
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const int shapes = AtLeastOne(r->shapeGrp);
  const int shells = AtLeastOne(r->shellGrp);
  const int loops = AtLeastOne(r->loopGrp);
  const int edges = AtLeastOne(r->edgeGrp);
  const int vertices = AtLeastOne(r->vertexGrp);
  if (!keep) {
    if (int st = JkTopTabDel(table)) return st;
  }
  const int preEdges = loops + 2 * edges;
  const int indices = 3 * loops + 5 * edges + vertices + shells + shapes;
  return JkTopTabResiz(shapes, shells, 0, loops, edges, vertices, preEdges, indices, table);
}
