// The shell object (class 42): its creation, the upgrade of older stored
// records and the registrar with the handlers of its messages.
#include <cstring>
#include <initializer_list>

#include "access/CdObjMsg.h"
#include "access/DbRevise.h"
#include "access/JsObjGenAt.h"
#include "common/DbFieldText.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "core/JkMem.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "part/CdLoopInt.h"
#include "part/CdShell.h"
#include "part/CdShellOps.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Topo;

namespace {

using R = JsCdShell;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClassName = 10;  // "Shell"
constexpr int kMsgFaceGrp = 102, kMsgBrep = 103, kMsgId = 1150, kMsgNext = 1151, kMsgInner = 1152;

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

void EmptyBox(double box[6]) {
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = 1.0;
    box[2 * k + 1] = -1.0;
  }
}

R Initial(int brep) {
  R r{};
  r.faceGrp = -1;
  r.brep = brep;
  r.nextShell = r.ftr = r.ttIdx = r.tmap = -1;
  r.nextSibling = r.firstInner = r.outer = r.atObj = -1;
  EmptyBox(r.box);
  return r;
}

// Method 0: the stored size of the object's revision.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdShell method 0");
  *size = h->obj->revision == 0 ? kCdShellSizeRev0 : kSize;
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameMsg(msg, kMsgClassName); }

// Methods 5, 6, 70, 73, 79, 93, 114, 117: to the shell's faces.
int ToFaces(JsObjHandle* h, JsObjMsg* msg) {
  const int g = Rec(h)->faceGrp;
  return g >= 1 ? OmDocGrpMsgIdx(JgOm, Bin(), g, msg) : 0;
}
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int g = Rec(h)->faceGrp;
  return g >= 1 ? OmNetMsgIdx(g, msg) : 0;
}

// Method 27: the shell's numbered variables (a negative number reads). Any
// other number is cleared: the shell has no such variable.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* data = reinterpret_cast<void*>(msg->arg2);
  if (!code || !data) return DbErrLog(kDbErrNullArg, "CdShell method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  size_t at = 0, width = sizeof(int32_t);
  switch (n) {
    case kCdShellVarMaterial: at = offsetof(R, material), width = sizeof(R::material); break;
    case kCdShellVarDensity: at = offsetof(R, density), width = sizeof(double); break;
    case kCdShellVarTmap: at = offsetof(R, tmap); break;
    case kCdShellVarBrep: at = offsetof(R, brep); break;
    case kCdShellVarSection: at = offsetof(R, sectionTag); break;
    case kCdShellVarId: at = offsetof(R, id); break;
    case kCdShellVarLock: at = offsetof(R, lockFlags); break;
    case kCdShellVarNext: at = offsetof(R, nextShell); break;
    default: *code = 0; return 0;
  }
  if (read) {
    std::memcpy(data, reinterpret_cast<char*>(Rec(h)) + at, width);
    return 0;
  }
  R* r = Touch<R>(h);
  if (!r) return 1;
  std::memcpy(reinterpret_cast<char*>(r) + at, data, width);
  if (n == kCdShellVarMaterial) r->material[sizeof r->material - 1] = 0;
  return 0;
}

// Method 35: the layer and display mode read, or the layer taken.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdShell method 35");
  if (g->dir == kJsObjGenAtRead) {
    g->layer = Rec(h)->layer;
    g->validLayer = 1;
    g->wire.last = Rec(h)->mode;
    g->validWire = 1;
    return 0;
  }
  if (!g->validLayer) return 0;
  R* r = Touch<R>(h);
  if (!r) return 1;
  r->layer = g->layer;
  return 0;
}

// Method 37: the shell's brep as a handle in word 2.
int BrepOf(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdShell method 37");
  *out = JsObjHandle{Rec(h)->brep, nullptr, 0};
  return 0;
}

// Method 68: the feature of word 1 becomes the shell's; method 63 gives
// it as a handle in word 2.
int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdShell method 68");
  if (Rec(h)->ftr == *ftr) return 0;
  const int32_t v = *ftr;
  R* r = Touch<R>(h);
  if (!r) return 1;
  r->ftr = v;
  return 0;
}
int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "CdShell method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = JsObjHandle{Rec(h)->ftr, nullptr, 0};
  return 0;
}

// Method 30: point 0 is the centre of the shell's box (the origin while
// the box is not valid); asked for another point, word 1 becomes -1.
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* which = reinterpret_cast<int32_t*>(msg->arg1);
  auto* p = reinterpret_cast<double*>(msg->arg2);
  if (!which || !p) return DbErrLog(kDbErrNullArg, "CdShell method 30");
  if (*which != 0) {
    *which = -1;
    return 0;
  }
  const R& r = *Rec(h);
  const bool valid = (r.calcFlags & kCdShellCalcBox) != 0;
  for (int k = 0; k < 3; ++k) p[k] = valid ? (r.box[2 * k] + r.box[2 * k + 1]) / 2 : 0.0;
  return 0;
}

// Method 47: the shell's own labels made (its faces asked for theirs).
int LblMake(JsObjHandle* h, JsObjMsg*) { return CdShellLblMk(h, 0, nullptr); }

// Method 2: the indices through the copy's index map, then the label.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Touch<R>(h);
  if (!r) return 1;
  for (int32_t* f : {&r->faceGrp, &r->brep, &r->nextShell, &r->ftr, &r->tmap, &r->nextSibling, &r->firstInner,
                     &r->outer, &r->atObj}) {
    if (OmIdxMap(f) != 0) return 1;
  }
  r->ttIdx = -1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Method 14: each link checked by class (a dangling one cleared), then the
// face group's ring mended.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  struct Link {
    size_t at;
    int cls;
  };
  for (const Link l : {Link{offsetof(R, brep), kCdClsBrep}, Link{offsetof(R, nextShell), kCdShellClass},
                       Link{offsetof(R, nextSibling), kCdShellClass}, Link{offsetof(R, firstInner), kCdShellClass},
                       Link{offsetof(R, outer), kCdShellClass}}) {
    auto* w = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(Rec(h)) + l.at);
    if (CdFixIdx(h, l.cls, w) != 0 || OmUpdHandle(h) != 0) return 1;
  }
  for (size_t at : {offsetof(R, nextShell), offsetof(R, nextSibling), offsetof(R, firstInner), offsetof(R, outer)}) {
    auto* w = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(Rec(h)) + at);
    if (*w != h->idx) continue;
    R* r = Touch<R>(h);
    if (!r) return 1;
    *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(r) + at) = -1;
  }
  return MendGroup(h, &R::faceGrp);
}

// Method 1: the class line, the links, the id and the display bytes, then
// what the parent class shows.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, Label(kMsgClassName), h->idx);
  CdPrtIdx(msg, Label(kMsgFaceGrp), r.faceGrp);
  CdPrtIdx(msg, Label(kMsgBrep), r.brep);
  CdPrtInt(msg, Label(kMsgId), r.id);
  CdPrtIdx(msg, Label(kMsgNext), r.nextShell);
  CdPrtIdx(msg, Label(kMsgInner), r.firstInner);
  CdPrtIdx(msg, "sibling", r.nextSibling);
  CdPrtInt(msg, "layer", r.layer);
  CdPrtInt(msg, "mode", r.mode);
  CdPrtInt(msg, "suppressed", r.suppressFlag);
  CdPrtText(msg, "material", DbFieldText(r.material).c_str());
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

// Method 22: the shell's faces first (each through its own delete), then
// the face group's head when it is a group object, then the shell; the
// first failure answers. A damaged group may name a shell (this one or
// another whose group names this one back): a shell is never one of a
// shell's faces, so it is left to its own delete, and the deletion cannot
// go round such a ring. A member already gone (named twice, or deleted
// before) is passed over, and a group whose first member is gone holds
// nothing left to delete.
int Delete(JsObjHandle* h, JsObjMsg*) {
  const int g = Rec(h)->faceGrp;
  int count = 0;
  int* faces = nullptr;
  int st = g >= 1 && OmBinObjClassIdx(Bin(), g) != kOmNoClass ? OmDocGrpList(JgOm, Bin(), g, &count, &faces) : 0;
  for (int k = 0; k < count && st == 0; ++k) {
    if (faces[k] == g && OmBinObjClassIdx(Bin(), g) == kOmClassHead) continue;
    const int cls = OmBinObjClassIdx(Bin(), faces[k]);
    if (cls == kCdShellClass || cls == kOmNoClass) continue;
    JsObjMsg del;
    JsObjMsgInit(&del, kOmMethodDelete);
    st = OmDocObjMsgIdx(JgOm, Bin(), faces[k], &del);
  }
  JkMemFree(reinterpret_cast<void**>(&faces));
  if (st == 0 && g >= 1 && OmBinObjClassIdx(Bin(), g) == kOmClassHead) st = OmDocObjDelIdx(JgOm, Bin(), g);
  if (OmUpdHandle(h) != 0) return st != 0 ? st : 1;
  const int st2 = OmDocObjDel(JgOm, Bin(), h);
  return st != 0 ? st : st2;
}

}  // namespace

int CdShellCreate(int brep, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdShellCreate");
  *index = -1;
  if (!JgOm || !Bin()) return DbErrLog(kDbErrNullArg, "CdShellCreate: no active document");
  try {
    R r = Initial(brep);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdShellClass, kCdShellRevision);
    int out = -1;
    if (OmDocObjAdd(JgOm, Bin(), &head, &out) != 0) return 1;
    *index = out;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShellCreate");
  }
}

int CdShellRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdShellRevise");
  const int rev = head->revision;
  if (rev >= kCdShellRevision) return 0;
  if (!head->record || head->size < kCdShellSizeRev0) return DbErrLog(kDbErrBadArg, "CdShellRevise: short record");
  try {
    void* rec = nullptr;
    if (DbReviseBegin(head, kCdShellSizeRev0, kSize, &rec) != 0) return 1;
    R* r = static_cast<R*>(rec);
    EmptyBox(r->box);
    r->calcFlags &= ~kCdShellCalcBox;
    return DbReviseEnd(head, kCdShellSizeRev0, rec, kSize, kCdShellRevision);
  } catch (...) {
    return DbErrCaught("CdShellRevise");
  }
}

void CdShellClassSetup() {
  constexpr int c = kCdShellClass;
  OmReviseSet(c, CdShellRevise, kCdShellRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDim, CdObjDimAnswer3);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, IdxCheck>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(c, kOmMethodBrep, Guarded<R, BrepOf>);
  OmMethodSet(c, kOmMethodLblMake, Guarded<R, LblMake>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CritPnt>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispEdges, kOmMethodShellTrav, kOmMethodBox,
                kOmMethodBodyFwd, kOmMethodDrawWire})
    OmMethodSet(c, m, Guarded<R, ToFaces>);
}
