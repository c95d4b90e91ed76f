// The transformation-matrix object (class 52): create and attach it, reach
// it through its owner, upgrade old records and answer the common messages.
#include "entity/CdTmat.h"

#include "access/CdObjMat.h"
#include "entity/CdPointMsg.h"
#include "entity/CdMatMsg.h"
#include "common/DbMsg.h"
#include "access/CdIo.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace MatMsg = Halvern::Tarvo::Db::MatMsg;

namespace {

using R = JsCdTmat;
constexpr int kSize = static_cast<int>(sizeof(R));
// Size of a record of revision 0 or 1, the matrix alone: 104 bytes against 112 from revision 2 on.
constexpr int kSizeOld = static_cast<int>(sizeof(JsMat3));
constexpr int kMsgClassName = 195;  // "Transformation matrix"
constexpr int kMsgLinked = 488;
constexpr int kVarLinked = 51;

// Method 0 has to go by the header's revision, as the size changed: revision 1 answers 104,
// revision 2 answers 112. It is registered without the guard, so it checks its own pointers.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdTmat method 0");
  *size = h->obj->revision < kCdTmatRevision ? kSizeOld : kSize;
  return 0;
}

// The linked index is the only reference in the record, so it is all that needs remapping.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  return OmIdxMap(&Rec<R>(h)->linked);
}

int ClassName52(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtMat(msg, &r.mat);
  CdPrtIdx(msg, DumpLabel(kMsgLinked), r.linked);
  return DumpInherited(h, msg);
}

// Method 27 reads or writes the linked index by a signed code: -51 reads it into the value, 51
// stores the value. Any other code is set to 0, which tells the caller it was not handled, and
// needs no value pointer.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdTmat method 27");
  if (*code != kVarLinked && *code != -kVarLinked) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdTmat method 27");
  if (*code < 0) {
    *value = Rec<R>(h)->linked;
    return 0;
  }
  // The new link is stored without checking that such an object exists.
  const int32_t v = *value;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->linked = v;
  return 0;
}

JsObjBin* Bin() { return ActiveBin(); }

}  // namespace

int CdTmatCreate2(const JsMat3* mat, int linked, JsObjHandle* out) {
  if (!mat || !out) return DbErrLog(kDbErrNullArg, "CdTmatCreate");
  R r{};
  r.mat = *mat;
  r.linked = linked;
  return AddRecord(kCdTmatClass, kCdTmatRevision, &r, kSize, out);
}

int CdTmatCreate(const JsMat3* mat, JsObjHandle* out) { return CdTmatCreate2(mat, -1, out); }

// The new matrix is created before the old one is touched, so a failed creation leaves the owner
// as it was.
int CdTmatAttach(const JsMat3* mat, int index) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdTmatAttach");
  JsObjHandle tm{-1, nullptr, 0};
  if (int st = CdTmatCreate(mat, &tm); st != 0) return st;
  JsObjHandle owner{index, nullptr, 0};
  // Removes the matrix the owner already has before linking the new one, so that lookups by class
  // find the new one.
  int st = OmDocObjDelInh(JgOm, Bin(), &owner, kCdTmatClass, 0);
  if (st == 0) st = OmDocObjInherit(JgOm, Bin(), &owner, &tm);
  if (st != 0) {
    // The new matrix belongs to no one: take it away again.
    JsObjHandle orphan{tm.idx, nullptr, 0};
    // The status of this deletion is dropped on purpose: the caller gets the failure that led
    // here.
    OmDocObjDel(JgOm, Bin(), &orphan);
  }
  return st;
}

int CdTmatGet(int index, JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdTmatGet");
  *mat = JgIdentMat3;
  // An index of 0 therefore returns 0 with the identity, while -3 returns -3, also with the
  // identity.
  if (index < 1) return index;
  JsObjHandle owner{index, nullptr, 0};
  JsObjHandle tm{-1, nullptr, 0};
  if (int st = OmBinObjGetInh(Bin(), &owner, kCdTmatClass, &tm); st != 0) return st;
  return CdObjGetMat(tm.idx, mat);
}

int CdTmatSet(int index, const JsMat3* mat) {
  if (!mat) return DbErrLog(kDbErrNullArg, "CdTmatSet");
  JsObjHandle owner{index, nullptr, 0};
  JsObjHandle tm{-1, nullptr, 0};
  if (int st = OmBinObjGetInh(Bin(), &owner, kCdTmatClass, &tm); st != 0) return st;
  // A lookup can succeed without finding anything; the index then stays below 1, which is why the
  // status alone is not enough.
  if (tm.idx < 1) return DbErrLog(kDbErrBadArg, "CdTmatSet: no transformation matrix attached");
  return CdObjSetMat(&tm, mat);
}

// One routine serves both directions: with a context it writes the header's record, without one it
// reads. The order of the calls on the encoder is thus the stored format, and changing it would
// make existing data unreadable.
int CdTmatIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Cleared before anything can fail, so an early return leaves no stale pointer with the caller.
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdTmatIo");
  try {
    // A record of an older revision holds the matrix alone; the revise
    // handler gives it its link after loading.
    const bool linked = head->revision >= kCdTmatRevision;
    const int size = linked ? kSize : kSizeOld;
    // Checked for writing only, as a read has no record to measure yet.
    if (ctx && (!head->record || head->size < size)) return DbErrLog(kDbErrBadArg, "CdTmatIo: short record");
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, size, &e, &r) != 0) return 1;
    CdIoMat(e, &r->mat);
    // A record of an older revision is only 104 bytes, so its link, which starts at byte 104, must
    // not be touched.
    if (linked) OmIoInt(e, &r->linked);
    return OmEncodeEnd(ctx, e, size, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdTmatIo");
  }
}

int CdTmatRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTmatRevise");
  if (head->revision >= kCdTmatRevision) return 0;
  // The matrix comes over in the record swap; the link needs an explicit -1, the value for no
  // linked object.
  return Revise<R>(head, kSizeOld, kCdTmatRevision, [](R& r) { r.linked = -1; });
}

// The guard asks for the full 112 bytes, so the guarded handlers refuse a 104-byte record until
// CdTmatRevise has enlarged it.
void CdTmatClassSetup() {
  constexpr int c = kCdTmatClass;
  OmReviseSet(c, CdTmatRevise, kCdTmatRevision, kSize);
  OmIoSet(c, CdTmatIo);
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodClassName, ClassName52);
  OmMethodSet(c, kOmMethodGetMat, Guarded<R, MatMsg::GetMat<R>>);
  OmMethodSet(c, kOmMethodSetMat, Guarded<R, MatMsg::SetMat<R>>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, MatMsg::XformMat<R>>);
}
