// The pick pass offered a group of an object's members, a hit among them
// handed to the pass's callback with the owner.
#include "pick/CdPickTravUtil.h"

#include "common/DbMsg.h"
#include "disp/DispPubVars.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

namespace {

constexpr int kTravTable = 1;      // the pick record's table of classes a pass goes into
constexpr int kMemberHit = 99999;  // a group's answer when one of its members was hit

}  // namespace

int CdPickTravUtil(JsObjHandle* h, JsObjMsg* msg, int group, int cls, int* status) {
  if (!h || !msg || !status) return DbErrLog(kDbErrNullArg, "CdPickTravUtil");
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdPickTravUtil: pick record");
  if (*status != 0 || group < 1) return 0;
  const uint8_t* admit = rec->classTables ? rec->classTables[kTravTable] : nullptr;
  if (!admit || cls < 0 || !admit[cls]) return 0;
  JsObjHandle g{group, nullptr, 0};
  *status = OmDocGrpMsg(JgOm, JgOm ? JgOm->activeBin : nullptr, &g, msg);
  if (*status != kMemberHit) return 0;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const bool counting = rec->cntCheck && pv && (pv->pickMode == 1 || pv->pickMode == 2);
  if (!counting) *status = rec->test ? rec->test(h, msg) : 0;
  return 0;
}
