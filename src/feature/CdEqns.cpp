// Equation sets (class 121): the group of equations a sketch keeps, its
// traversal, the record's reader and writer and the class handlers.
#include <memory>

#include "common/DbMsg.h"
#include "feature/CdEq.h"
#include "feature/CdEqInt.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::Eq;

namespace {

using R = JsCdEqns;
constexpr int kSize = static_cast<int>(sizeof(R));

R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  CdPrtClass(msg, "Equation set", h->idx);
  CdPrtIdx(msg, "equations", r.eqGroup);
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  R* w = TouchOf<R>(h, kCdEqnsClass);
  if (!w) return 1;
  return OmIdxMap1(&w->eqGroup) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) { return GroupNetMsg(Stored(h)->eqGroup, msg); }

int Delete(JsObjHandle* h, JsObjMsg*) { return DeleteOwned(h, {Stored(h)->eqGroup}, {}); }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Handler(h, msg, kSize, "CdEqns handler", F);
}

int Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return RecordIo<R>(
      "CdEqnsIo: damaged record", ctx, head, outRec, outSize, outEnc,
      [](JsOmEncoder* e, R* r) {
        OmIoInt(e, &r->eqGroup);
        OmIoInt(e, &r->reserved);
      },
      [](const R& r) { return r.eqGroup >= 1 || r.eqGroup == -1; });
}

}  // namespace

int CdEqnsCreate(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdEqnsCreate");
  *index = -1;
  try {
    R r{-1, 0};
    return AddRecord(&r, kSize, kCdEqnsClass, index);
  } catch (...) {
    return DbErrCaught("CdEqnsCreate");
  }
}

int CdEqnsAddEq(JsObjHandle* set, JsObjHandle* eq) {
  try {
    if (!RecOf<JsCdEq>(eq, kCdEqClass, false)) return 1;
    R* w = TouchOf<R>(set, kCdEqnsClass);
    if (!w) return 1;
    int group = w->eqGroup;
    if (OmDocGrpAddTo(JgOm, ActiveBin(), set, eq, &group) != 0) return 1;
    Stored(set)->eqGroup = group;
    return 0;
  } catch (...) {
    return DbErrCaught("CdEqnsAddEq");
  }
}

int CdEqnsTravEq(JsObjHandle* set, JsObjMsg* record) {
  if (!set || !record) return DbErrLog(kDbErrNullArg, "CdEqnsTravEq");
  if (set->idx < 1) return 0;
  const R* r = RecOf<R>(set, kCdEqnsClass, false);
  if (!r) return 1;
  return OmDocGrpMsgIdx(JgOm, ActiveBin(), r->eqGroup, record);
}

void CdEqnsClassSetup() {
  constexpr int c = kCdEqnsClass;
  OmReviseSet(c, ReviseNone, kCdEqnsRevision, kSize);
  OmIoSet(c, Io);
  OmMethodSet(c, kOmMethodSize, StoredSize<R>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodDelete, Guarded<Delete>);
}
