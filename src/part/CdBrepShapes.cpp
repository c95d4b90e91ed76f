// What a brep runs over its shapes, shells, vertices and edges in one go:
// the shapes' enclosing operation and shell-chain update, the shell and face
// transforms, and the reset of every tolerance.
#include "entity/CdVertex.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceOps.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

constexpr int kShellTransMode = 0;

// op on every member of the group that is of class cls (0: any), stopping at
// the first failure.
template <class Op>
int EachOf(int group, int cls, Op op) {
  int count = 0;
  int* members = nullptr;
  if (int st = GroupList(group, &count, &members)) return st;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    JsObjHandle h{members[k], nullptr, 0};
    if (cls != 0 && (OmUpdHandle(&h) != 0 || h.obj->classId != cls)) continue;
    st = op(members[k]);
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}

int FaceTrans(JsObjHandle* h, JsObjMsg*) { return CdFaceTransShell(h); }

}  // namespace

int CdBrepEnclosing(JsObjHandle* brep, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdBrepEnclosing");
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  return EachOf(r->shapeGrp, kCdClsShape, [request](int shape) { return CdShapeEnclosing(shape, request); });
}

int CdBrepShapesShellUpd(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  return EachOf(r->shapeGrp, kCdClsShape, [](int shape) { return CdShapeShellUpd(shape); });
}

int CdBrepTransShells(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  return EachOf(r->shellGrp, 0, [](int shell) {
    if (EscPoll()) return 1;
    if (int st = CdShellTrans(shell, kShellTransMode)) return st;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(&FaceTrans);
    return CdShellTravFaces(shell, &m);
  });
}

int CdBrepTolReset(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  const int edges = r->edgeGrp;
  const int st = EachOf(r->vertexGrp, 0, [](int v) {
    JsObjHandle h{v, nullptr, 0};
    return CdVertexEdgeResetParam(&h);
  });
  if (st != 0) return st;
  return EachOf(edges, 0, [](int e) { return CdEdgeTolReset(e); });
}
