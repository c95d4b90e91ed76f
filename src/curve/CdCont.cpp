// The Cont object (class 112): create it under its owner, read it back,
// upgrade older records, and answer its messages.
#include "curve/CdCont.h"

#include <cstdio>
#include <cstring>

#include "access/CdObjState.h"
#include "access/CdXform.h"
#include "entity/CdPointMsg.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjGeneric.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "input/InputHooks.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdCont;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kSizeRev0 = 56;
constexpr int kMsgClassName = 276;  // "Cont"
constexpr int kTextRev0 = 36;       // where revision 0 held the text
constexpr int kTextRev1 = 40;       // where revision 1 held the text
constexpr int kFaceRev1 = 36;       // where revision 1 held the face
constexpr int kClsEdge = 46;

int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCont method 0");
  *size = h->obj->revision == 0 ? kSizeRev0 : kSize;
  return 0;
}

// Method 1: "<class> (<index>) = <first value>", indented, then what the
// parent class shows.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  std::fprintf(DumpFile(msg), "  %s (%d) = %d\n", DumpLabel(kMsgClassName), h->idx, r.value);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->owner) != 0 || OmIdxMap(&r->first) != 0 || OmIdxMap(&r->face) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Methods 6 and 117: the text at the position while the display shows
// labels; then the message goes on to the attached object.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  R r = *Rec<R>(h);
  r.text[kCdContTextMax] = 0;
  if (r.text[0] && JgVisualEnv.showLabels) {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    const float pos[3] = {static_cast<float>(r.pos[0]), static_cast<float>(r.pos[1]), static_cast<float>(r.pos[2])};
    if (pv && pv->fn.text) pv->fn.text(pos, 0, r.text);
  }
  return ObjMsgFwdLinked(h, msg);
}

// Method 57: with an out word (argument 2) the first object index goes
// out; else the value of argument 1 is stored after a touch. A failed
// touch is a failure (1), not an answer.
int First(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) {
    *out = Rec<R>(h)->first;
    return 0;
  }
  const auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdCont method 57");
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->first = *in;
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdCont method 77");
  if (Touch(h) != 0) return 1;
  if (const int st = ObjMsgFwdLinked(h, msg); st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  CdXformPnt(mat, Rec<R>(h)->pos);
  return 0;
}

int ClassName2(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// *face := the face of the edge a revision 0 record's owner word names, -1
// when it names no edge. The edge objects lie above this folder: without
// their service the upgrade cannot be made (1, logged).
int EdgeFace(int owner, int32_t* face) {
  *face = -1;
  if (owner < 1 || OmBinObjClassIdx(ActiveBin(), owner) != kClsEdge) return 0;
  if (!JgDbInpPartCalls.edgeGetFace) return DbErrLog(kDbErrNoService, "CdContRevise: the face of an edge");
  JsObjHandle e{owner, nullptr, 0};
  int f[2] = {-1, -1};
  if (JgDbInpPartCalls.edgeGetFace(&e, f) != 0) return 1;
  *face = f[0];
  return 0;
}

}  // namespace

int CdContCreate(int first, int owner, int value, const int* face, int second, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdContCreate");
  if (value < 0) {
    JkErrLogNum(JkDbErrID(), kCdContErrValue, "", 0);
    return 1;
  }
  try {
    R r{};
    r.first = first;
    r.owner = owner;
    r.value = value;
    r.face = face ? *face : -1;
    r.second = second;
    int idx = -1;
    if (AddRecord(kCdContClass, kCdContRevision, &r, kSize, &idx) != 0) return 1;
    JsObjHandle made{idx, nullptr, 0};
    JsObjHandle own{owner, nullptr, 0};
    // The class has no regeneration of its own; one the host installs runs
    // at once.
    const bool regen = OmObjValidMethodIdx(idx, kOmMethodRegen) != 0;
    if ((regen && CdObjRegen(&made) != 0) || OmBinObjGet(ActiveBin(), &own) != 0 || OmDocObjAddInh(&own, &idx) != 0) {
      // No half-made object stays behind.
      OmDocObjDelIdx(JgOm, ActiveBin(), idx);
      return 1;
    }
    *index = idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdContCreate");
  }
}

int CdContGet(int owner, int* value, int* face, int* second) {
  try {
    JsObjHandle own{owner, nullptr, 0};
    JsObjHandle h{-1, nullptr, 0};
    if (OmBinObjGetInhSub(ActiveBin(), &own, kCdContClass, kCdContRevision, &h) != 0) return 1;
    if (h.idx < 1) return -1;
    if (OmUpdHandle(&h) != 0 || !h.obj || !h.obj->record || h.obj->size < kSize) {
      return DbErrLog(kDbErrBadArg, "CdContGet: the Cont object cannot be read");
    }
    const R* r = Rec<R>(&h);
    if (value) *value = r->value;
    if (face) *face = r->face;
    if (second) *second = r->second;
    return 0;
  } catch (...) {
    return DbErrCaught("CdContGet");
  }
}

int CdContRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdContRevise");
  const int rev = head->revision;
  if (rev >= kCdContRevision) return 0;
  const int oldSize = rev == 0 ? kSizeRev0 : kSize;
  if (head->size < oldSize || !head->record) return DbErrLog(kDbErrBadArg, "CdContRevise: short record");
  const auto* old = static_cast<const char*>(head->record);
  // Read the old fields before the record is replaced.
  char text[kCdContTextMax + 1] = {};
  std::memcpy(text, old + (rev == 0 ? kTextRev0 : kTextRev1), kCdContTextMax);
  int32_t face = -1;
  if (rev == 1) {
    std::memcpy(&face, old + kFaceRev1, sizeof face);
  } else {
    int32_t owner = -1;
    std::memcpy(&owner, old + offsetof(R, owner), sizeof owner);
    if (EdgeFace(owner, &face) != 0) return 1;
  }
  return Revise<R>(head, oldSize, kCdContRevision, [&](R& r) {
    r.second = 0;
    r.face = face;
    std::memset(r.text, 0, sizeof r.text);
    std::memcpy(r.text, text, kCdContTextMax);
  });
}

void CdContClassSetup() {
  constexpr int c = kCdContClass;
  OmReviseSet(c, CdContRevise, kCdContRevision, kSize);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, ClassName2);
  OmMethodSet(c, kOmMethodPent, Guarded<R, First>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
}
