// The brep container (class 40): its creation, the upgrade of older stored
// records and the registrar with the handlers of its messages.
#include "part/CdBrep.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/DbRevise.h"
#include "core/JkMsg.h"
#include "display/CdObjDisp.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdBrepInt.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdPartState.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Brep;

namespace {

using R = JsCdBrep;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 8;  // "Brep": the class name and the dump's class line
constexpr int kMsgDumpGroups[kCdBrepGroups] = {97, 98, 99, 100, 101, 162};
constexpr int kMsgDumpParent = 193;
constexpr int kMsgDumpShellId = 1150;
constexpr int kDimension = 3;  // method 54: a brep is a 3D object

R Initial(int parent) {
  R r{};
  for (int k = 0; k < kCdBrepGroups; ++k) CdBrepGroupWords(&r)[k] = -1;
  r.lblGen = -1;
  r.lblCounter = 1;
  r.nextShellId = 1;
  r.nextFaceNum = 1;
  r.nextEdgeNum = 1;
  r.parent = parent;
  return r;
}

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// Method 0: the stored size of the object's revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdBrep method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? kCdBrepSizeRev0 : rev == 1 ? kCdBrepSizeRev1 : kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdBrep method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClassName));
  return 0;
}

int Dimension(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdBrep method 54");
  msg->arg1 = kDimension;
  return 0;
}

// The messages the shell group answers for the body (boxes, limits and the
// like), and the two that go to the edges first.
int ToShells(JsObjHandle* h, JsObjMsg* msg) { return OmDocGrpMsgIdx(JgOm, ActiveBin(), Rec(h)->shellGrp, msg); }
int ToEdgesThenShells(JsObjHandle* h, JsObjMsg* msg) {
  const int shells = Rec(h)->shellGrp;
  if (int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), Rec(h)->edgeGrp, msg)) return st;
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), shells, msg);
}

// Method 5: the network message to every member of the six groups in record
// order; while the edge-only switch is on (CdBrepTravOnlyEdges), to the
// edge group alone.
int NetGroup(int group, JsObjMsg* msg) {
  int count = 0;
  int* members = nullptr;
  if (int st = GroupList(group, &count, &members)) return st;
  int st = 0;
  for (int k = 0; k < count && st == 0; ++k) st = OmNetMsgIdx(members[k], msg);
  JkMemFree(reinterpret_cast<void**>(&members));
  return st;
}
int NetAll(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec(h);
  for (int k = 0; k < kCdBrepGroups; ++k) {
    if (int st = NetGroup(CdBrepGroupWords(&r)[k], msg)) return st;
  }
  return 0;
}
int NetEdges(JsObjHandle* h, JsObjMsg* msg) { return NetGroup(Rec(h)->edgeGrp, msg); }

// Methods 6, 114 and 117: with the sub-object switch raised (and put back
// on every path), each shell is prepared for drawing, then the message goes
// to the shell group.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const int shells = Rec(h)->shellGrp;
  const int saved = JgCdDispAllSubObj;
  JgCdDispAllSubObj = 1;
  int count = 0;
  int* members = nullptr;
  int st = GroupList(shells, &count, &members);
  JsObjMsg prep;
  JsObjMsgInit(&prep, kOmMethodTrav);
  for (int k = 0; k < count && st == 0; ++k) {
    JsObjHandle s{members[k], nullptr, 0};
    if (OmUpdHandle(&s) != 0) continue;
    st = CdShellDrawCb(&s, &prep);
    if (st == kOmTravStop) st = 0;
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  if (st == 0) st = OmDocGrpMsgIdx(JgOm, ActiveBin(), shells, msg);
  JgCdDispAllSubObj = saved;
  return st;
}

// Method 2: the six groups and the parent through the copy's index map, then
// the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = BrepTouch(h);
  if (!r) return 1;
  for (int k = 0; k < kCdBrepGroups; ++k) {
    if (OmIdxMap(&CdBrepGroupWords(r)[k]) != 0) return 1;
  }
  if (OmIdxMap(&r->parent) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 14: each group ring mended, and a parent that is no feature, part
// entity or part counted, reported and (outside the corruption-only check)
// cleared.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  for (int k = 0; k < kCdBrepGroups; ++k) {
    int g = CdBrepGroupWords(Rec(h))[k];
    if (g < 1) continue;
    const int before = g;
    if (OmGrpFix(&g) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
    if (g == before) continue;
    R* r = BrepTouch(h);
    if (!r) return 1;
    CdBrepGroupWords(r)[k] = g;
  }
  const int parent = Rec(h)->parent;
  if (parent < 1) return 0;
  JsObjHandle p{parent, nullptr, 0};
  const int cls = OmUpdHandle(&p) == 0 ? p.obj->classId : 0;
  if (cls == kCdClsFeature || cls == kCdClsPent || cls == kCdClsPart) return 0;
  ++JgDbObjErrCount;
  char detail[64];
  std::snprintf(detail, sizeof(detail), "parent %d of class %d at %d", parent, kCdBrepClass, h->idx);
  DbErrLog(kDbErrBadStoredIdx, detail);
  if (JgDbCorruptionCheck) return 0;
  R* r = BrepTouch(h);
  if (!r) return 1;
  r->parent = -1;
  return 0;
}

// Method 27: the shape group (57), the edge group (58) and the next shell id
// (176) read and written; the parent's modification count (231) read only.
// Any other number is cleared: the brep has no such variable.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* data = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code || !data) return DbErrLog(kDbErrNullArg, "CdBrep method 27");
  const int n = *code < 0 ? -*code : *code;
  const bool read = *code < 0;
  if (n == kCdBrepVarModCount && read) {
    return CdObjVarGetIdx(Rec(h)->parent, kCdBrepVarModCount, data) == 0 ? 0 : 1;
  }
  const size_t at = n == kCdBrepVarShapeGrp  ? offsetof(R, shapeGrp)
                    : n == kCdBrepVarEdgeGrp ? offsetof(R, edgeGrp)
                    : n == kCdBrepVarShellId ? offsetof(R, nextShellId)
                                             : 0;
  if (at == 0 && n != kCdBrepVarShapeGrp) {
    *code = 0;
    return 0;
  }
  if (read) {
    std::memcpy(data, static_cast<char*>(h->obj->record) + at, sizeof(int32_t));
    return 0;
  }
  R* r = BrepTouch(h);
  if (!r) return 1;
  std::memcpy(reinterpret_cast<char*>(r) + at, data, sizeof(int32_t));
  return 0;
}

// Methods 37 and 33: the brep itself and its parent, as handles in word 2.
int Self(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdBrep method 37");
  *out = JsObjHandle{h->idx, nullptr, 0};
  return 0;
}
int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdBrep method 33");
  *out = JsObjHandle{Rec(h)->parent, nullptr, 0};
  return 0;
}

// Method 52: the parent answers.
int ToParent(JsObjHandle* h, JsObjMsg* msg) {
  const int parent = Rec(h)->parent;
  if (parent < 1) return 0;
  return OmDocObjMsgIdx(JgOm, ActiveBin(), parent, msg);
}

// Method 36: the part of word 1, taken to its origin, becomes the parent
// when it differs; another object becomes the parent as it is. A state
// whose owner is no part is refused (the class check's status).
int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  auto* part = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!part) return DbErrLog(kDbErrNullArg, "CdBrep method 36");
  int origin = part->idx;
  JsObjHandle p{part->idx, nullptr, 0};
  if (OmBinObjCheck(ActiveBin(), &p, kCdClsPart) == 0) {
    const int st = CdPartGotoOriginIdx(&origin);
    if (st > 0) return st;
  }
  if (OmUpdHandle(h) != 0) return 1;
  if (Rec(h)->parent == origin) return 0;
  R* r = BrepTouch(h);
  if (!r) return 1;
  r->parent = origin;
  return 0;
}

// Method 1: the class line, the six groups, the parent and the next shell
// id, then what the parent class shows.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  for (int k = 0; k < kCdBrepGroups; ++k) CdPrtIdx(msg, Label(kMsgDumpGroups[k]), CdBrepGroupWords(&r)[k]);
  CdPrtIdx(msg, Label(kMsgDumpParent), r.parent);
  CdPrtInt(msg, Label(kMsgDumpShellId), r.nextShellId);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// A handler runs only on a live brep with a whole record; nothing thrown
// leaves it.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "CdBrep handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "CdBrep handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("CdBrep handler");
  }
}

}  // namespace

int CdBrepCreate(int* index) { return CdBrepCreate2(-1, index); }

int CdBrepCreate2(int parent, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdBrepCreate2");
  *index = -1;
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdBrepCreate2: no active document");
  try {
    R r = Initial(parent);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdBrepClass, kCdBrepRevision);
    int out = -1;
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &out) != 0) return 1;
    *index = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBrepCreate2");
  }
}

int CdBrepRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdBrepRevise");
  const int rev = head->revision;
  if (rev >= kCdBrepRevision) return 0;
  const int oldSize = rev == 0 ? kCdBrepSizeRev0 : kCdBrepSizeRev1;
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdBrepRevise: short record");
  try {
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kSize, &rec) != 0) return 1;
    R* r = static_cast<R*>(rec);
    if (rev == 0) {
      r->nextShellId = 1;
      r->nextFaceNum = 1;
      r->nextEdgeNum = 1;
    }
    r->parent = -1;
    r->reserved[0] = r->reserved[1] = 0;
    return DbReviseEnd(head, oldSize, rec, kSize, kCdBrepRevision);
  } catch (...) {
    return DbErrCaught("CdBrepRevise");
  }
}

namespace Halvern::Tarvo::Db::Brep {
void SetNetHandler(bool edgesOnly) {
  OmMethodSet(kCdBrepClass, kOmMethodNetMsg, edgesOnly ? Guarded<NetEdges> : Guarded<NetAll>);
}
}  // namespace Halvern::Tarvo::Db::Brep

void CdBrepClassSetup() {
  constexpr int c = kCdBrepClass;
  OmReviseSet(c, CdBrepRevise, kCdBrepRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  SetNetHandler(false);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<IdxCheck>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodBrep, Guarded<Self>);
  OmMethodSet(c, kOmMethodParent, Guarded<Parent>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetParent>);
  OmMethodSet(c, kOmMethodLastMod, Guarded<ToParent>);
  OmMethodSet(c, kOmMethodDim, Dimension);
  for (int m : {kOmMethodFiltTrav, kOmMethodBodyFwd, kOmMethodBox, kOmMethodShlLim, kOmMethodShellTrav})
    OmMethodSet(c, m, Guarded<ToShells>);
  OmMethodSet(c, kOmMethodDrawWire, Guarded<ToEdgesThenShells>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges}) OmMethodSet(c, m, Guarded<Draw>);
}
