// Tag objects: creation, the number, and the messages of class 101.
#include "document/CdTag.h"

#include <cstdio>
#include <string>

#include "access/CdObjMsg.h"
#include "access/CdObjState.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "access/CdXform.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kMsgTag = 221;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
JsCdTag* Rec(JsObjHandle* h) { return static_cast<JsCdTag*>(h->obj->record); }
bool IsTag(JsObjHandle* h) {
  return h && OmUpdHandle(h) == 0 && h->obj && h->obj->classId == kCdTagClass &&
         h->obj->size >= static_cast<int>(sizeof(JsCdTag));
}
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, ActiveBin(), h); }

int Size(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdTag method 0");
  *size = static_cast<int>(sizeof(JsCdTag));
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdTag method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgTag));
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  if (!IsTag(h) || !msg) return 1;
  FILE* f = OmDumpFile(msg);
  OmIndent(msg);
  std::fprintf(f, "%s (%d) = %d\n", JkMsg(JkDbMsgID(), kMsgTag), h->idx, Rec(h)->number);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (!IsTag(h)) return 1;
  if (OmIdxMap(&Rec(h)->obj) != 0) return 1;
  return OmIdxMap(&Rec(h)->pent);
}

// The marker is drawn by the display code of the tagged object's owner; the
// tag passes the message along its chain.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  if (!IsTag(h)) return 1;
  return ObjMsgFwdLinked(h, msg);
}

int Pent(JsObjHandle* h, JsObjMsg* msg) {
  if (!IsTag(h) || !msg) return 1;
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) {
    *out = Rec(h)->pent;
    return 0;
  }
  auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdTag method 57");
  if (Touch(h) != 0) return 1;
  Rec(h)->pent = *in;
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg ? msg->arg1 : 0);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdTag method 77");
  if (!IsTag(h) || Touch(h) != 0) return 1;
  const int st = ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  if (OmUpdHandle(h) != 0) return 1;
  CdXformPnt(mat, Rec(h)->p);
  return 0;
}

}  // namespace

int CdTagCreate(int pent, int tagged, int number, int noRegen, JsObjHandle* out) {
  try {
    if (out) *out = JsObjHandle{-1, nullptr, 0};
    if (number < 0) return DbErrLog(kDbErrTagNumber, std::to_string(number).c_str());
    if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdTagCreate");
    JsCdTag rec{};
    rec.pent = pent;
    rec.obj = tagged;
    rec.number = number;
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof(rec));
    head.classWord = OmClassWord(kCdTagClass, 0);
    int idx = -1;
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &idx) != 0) return 1;
    JsObjHandle tag{idx, nullptr, 0};
    JsObjHandle owner{tagged, nullptr, 0};
    int attached = idx;
    if ((!noRegen && CdObjRegen(&tag) != 0) || OmDocObjAddInh(JgOm, ActiveBin(), &owner, &attached) != 0) {
      // Nothing of a tag that failed stays behind.
      JsObjHandle del{idx, nullptr, 0};
      OmDocObjDel(JgOm, ActiveBin(), &del);
      return 1;
    }
    if (out) *out = JsObjHandle{idx, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdTagCreate");
  }
}

int CdTagGetId(JsObjHandle* h) {
  JsObjHandle c = h ? *h : JsObjHandle{-1, nullptr, 0};
  return IsTag(&c) ? Rec(&c)->number : -1;
}

int CdTagGet(int idx, int* number) {
  if (!number) return DbErrLog(kDbErrNullArg, "CdTagGet");
  JsObjHandle owner{idx, nullptr, 0};
  JsObjHandle tag{-1, nullptr, 0};
  if (OmBinObjGetInhSub(ActiveBin(), &owner, kCdTagClass, 0, &tag) != 0) return 1;
  if (tag.idx < 1) return -1;
  if (!IsTag(&tag)) return 1;
  *number = Rec(&tag)->number;
  return 0;
}

void CdTagClassSetup() {
  const int c = kCdTagClass;
  OmReviseSet(c, nullptr, 0, static_cast<int>(sizeof(JsCdTag)));
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Dump);
  OmMethodSet(c, kOmMethodRemap, Remap);
  OmMethodSet(c, kOmMethodDisp, Draw);
  OmMethodSet(c, kOmMethodDispEdges, Draw);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodPent, Pent);
  OmMethodSet(c, kOmMethodXform, Xform);
}
