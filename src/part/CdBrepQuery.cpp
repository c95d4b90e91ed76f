// Queries of a brep container (its part, groups, shells and counters) and
// the traversals of its members.
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepInt.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

// The message to every member of the group the field selects; 1 for a
// non-brep (a class error unless quiet).
int ToGroup(JsObjHandle* brep, JsObjMsg* request, int32_t JsCdBrep::*field, bool quiet, const char* op) {
  if (!request) return DbErrLog(kDbErrNullArg, op);
  JsCdBrep* r = quiet ? BrepQuiet(brep) : BrepErr(brep);
  if (!r) return 1;
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), r->*field, request);
}

int FirstOf(JsObjHandle* brep, int* out, int32_t JsCdBrep::*field, const char* op) {
  if (!out) return DbErrLog(kDbErrNullArg, op);
  *out = -1;
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  *out = OmBinGrpGetFirst(ActiveBin(), r->*field);
  return 0;
}

int HasMember(JsObjHandle* brep, int32_t JsCdBrep::*field) {
  const JsCdBrep* r = BrepErr(brep);
  return r ? OmBinGrpHasObj(ActiveBin(), r->*field) : 0;
}

int NextNum(JsObjHandle* brep, int* number, int32_t JsCdBrep::*field, const char* op) {
  if (!number) return DbErrLog(kDbErrNullArg, op);
  if (!BrepErr(brep)) return 1;
  JsCdBrep* r = BrepTouch(brep);
  if (!r) return 1;
  *number = (r->*field)++;
  return 0;
}

}  // namespace

int CdBrepGetPart(JsObjHandle* brep, int* part) {
  if (!part) return DbErrLog(kDbErrNullArg, "CdBrepGetPart");
  *part = -1;
  if (!brep || OmUpdHandle(brep) != 0) return 1;
  const JsCdBrep* r = BrepQuiet(brep);
  if (!r) return 0;
  JsObjHandle parent{r->parent, nullptr, 0};
  if (r->parent >= 1 && OmUpdHandle(&parent) == 0 && parent.obj->classId == kCdClsPart) {
    *part = r->parent;
    return 0;
  }
  const int targ = CdTargIdx();
  if (!CdTargIsPart() || targ < 1 || JgOm->bins[kCdTargSlot] != ActiveBin()) return 0;
  int32_t body = -1;
  if (CdObjVarGetIdx(targ, kCdBrepVarBrep, &body) == 0 && body == brep->idx) *part = targ;
  return 0;
}

int CdBrepModCount(JsObjHandle* brep) {
  int part = -1;
  if (CdBrepGetPart(brep, &part) != 0 || part < 1) return 0;
  int32_t count = 0;
  return CdObjVarGetIdx(part, kCdBrepVarModCount, &count) == 0 ? count : 0;
}

int CdBrepFirstShape(JsObjHandle* brep, int* shape) {
  return FirstOf(brep, shape, &JsCdBrep::shapeGrp, "CdBrepFirstShape");
}
int CdBrepFirstShell(JsObjHandle* brep, int* shell) {
  return FirstOf(brep, shell, &JsCdBrep::shellGrp, "CdBrepFirstShell");
}
int CdBrepFirstShellIdx(int brep, int* shell) {
  JsObjHandle h{brep, nullptr, 0};
  return CdBrepFirstShell(&h, shell);
}

int CdBrepShells(JsObjHandle* brep, int* group) {
  if (!group) return DbErrLog(kDbErrNullArg, "CdBrepShells");
  *group = -1;
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  *group = r->shellGrp;
  return 0;
}

int CdBrepHasShape(JsObjHandle* brep) { return HasMember(brep, &JsCdBrep::shapeGrp); }
int CdBrepHasEdges(JsObjHandle* brep) { return HasMember(brep, &JsCdBrep::edgeGrp); }

int CdBrepHasShell(JsObjHandle* brep) {
  int shape = -1;
  if (CdBrepFirstShape(brep, &shape) != 0 || shape < 1) return 0;
  int has = 0;
  return CdShapeHasShell(shape, &has) == 0 && has ? 1 : 0;
}

int CdBrepHasShell2(int brep) {
  JsObjHandle h{brep, nullptr, 0};
  const JsCdBrep* r = BrepQuiet(&h);
  return r ? OmBinGrpHasObj(ActiveBin(), r->shellGrp) : 0;
}

int CdBrepHasObj(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r || r->shapeGrp < 1) return 0;
  return OmObjInactiveIdx(r->shapeGrp) ? 0 : 1;
}

int CdBrepLastShell(JsObjHandle* brep) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 0;
  int last = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(&last);
  int count = 0;
  int* shells = nullptr;
  if (GroupList(r->shellGrp, &count, &shells) != 0) return 0;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    JsObjHandle s{shells[k], nullptr, 0};
    if (OmUpdHandle(&s) != 0) continue;
    st = CdShellLastCb(&s, &m);
  }
  JkMemFree(reinterpret_cast<void**>(&shells));
  return st > 0 ? 0 : last;
}

int CdBrepShellById(JsObjHandle* brep, int id) {
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 0;
  int count = 0;
  int* shells = nullptr;
  if (GroupList(r->shellGrp, &count, &shells) != 0) return 0;
  int found = 0;
  for (int k = 0; k < count && !found; ++k) {
    int32_t sid = 0;
    if (CdObjVarGetIdx(shells[k], kCdBrepVarShellId, &sid) == 0 && sid == id) found = shells[k];
  }
  JkMemFree(reinterpret_cast<void**>(&shells));
  return found;
}

int CdBrepNextEdgeNum(JsObjHandle* brep, int* number) {
  return NextNum(brep, number, &JsCdBrep::nextEdgeNum, "CdBrepNextEdgeNum");
}
int CdBrepNextFaceNum(JsObjHandle* brep, int* number) {
  return NextNum(brep, number, &JsCdBrep::nextFaceNum, "CdBrepNextFaceNum");
}

int CdBrepTravShells(JsObjHandle* brep, JsObjMsg* request) {
  return ToGroup(brep, request, &JsCdBrep::shellGrp, false, "CdBrepTravShells");
}
int CdBrepMsgShells(JsObjHandle* brep, JsObjMsg* request) {
  return ToGroup(brep, request, &JsCdBrep::shellGrp, true, "CdBrepMsgShells");
}
int CdBrepTravLoops(JsObjHandle* brep, JsObjMsg* request) {
  return ToGroup(brep, request, &JsCdBrep::loopGrp, false, "CdBrepTravLoops");
}
int CdBrepTravVrtxs(JsObjHandle* brep, JsObjMsg* request) {
  return ToGroup(brep, request, &JsCdBrep::vertexGrp, false, "CdBrepTravVrtxs");
}
int CdBrepMsgGrp(JsObjHandle* brep, JsObjMsg* request) {
  return ToGroup(brep, request, &JsCdBrep::edgeGrp, false, "CdBrepMsgGrp");
}
int CdBrepTravShapes(JsObjHandle* brep, JsObjMsg* request) {
  return ToGroup(brep, request, &JsCdBrep::shapeGrp, false, "CdBrepTravShapes");
}

int CdBrepTravFaces(JsObjHandle* brep, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdBrepTravFaces");
  const JsCdBrep* r = BrepErr(brep);
  if (!r) return 1;
  int count = 0;
  int* shells = nullptr;
  if (int st = GroupList(r->shellGrp, &count, &shells)) return st;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) {
    st = EscPoll();
    if (st == 0) st = CdShellTravFaces(shells[k], request);
  }
  JkMemFree(reinterpret_cast<void**>(&shells));
  return st;
}

int CdBrepMsgOuterShells(JsObjHandle* brep, JsObjMsg* request) {
  if (!request) return DbErrLog(kDbErrNullArg, "CdBrepMsgOuterShells");
  int shape = -1;
  if (int st = CdBrepFirstShape(brep, &shape)) return st;
  return shape < 1 ? 0 : CdShapeMsgOuterShells(shape, request);
}

int CdBrepVBOGetEdges(JsObjHandle* brep) {
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVboAdd);
  return CdBrepMsgGrp(brep, &m);
}

void CdBrepTravOnlyEdges() { SetNetHandler(true); }
void CdBrepTravReset() { SetNetHandler(false); }
