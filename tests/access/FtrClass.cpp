/*
 * Answers object messages and subsystem hooks out of one FtrRec per object, so a test steers each
 * answer by filling in fields and later reads the counters the handlers raised. Handlers get a
 * handle whose object is already resolved and read its record directly; hooks resolve the index
 * themselves through RecIdx. FtrClassSetup must run before a test relies on either, and
 * FtrClassRemove undoes it, since the method table and JgDbObjCalls outlive a single test.
 */
#include "FtrClass.h"

#include <cstring>

#include "OmTestAdd.h"
#include "access/CdFtrLbl.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace access_test {

namespace {

FtrRec* Rec(JsObjHandle* h) { return static_cast<FtrRec*>(h->obj->record); }

// The argument given picks the operation: word 2 asks for the UID, word 1 sets it, and neither is
// just counted. Word 2 is tested first, so a message with both is an ask.
int Uid15(JsObjHandle* h, JsObjMsg* m) {
  FtrRec* r = Rec(h);
  if (m->arg2) {
    ++r->uidAsks;
    *reinterpret_cast<JsUid*>(m->arg2) = r->uid;
    return 0;
  }
  if (m->arg1) {
    auto* uid = reinterpret_cast<JsUid*>(m->arg1);
    r->uid = *uid;
    // The record has taken its copy by now, so scribbling changes the caller's UID alone.
    if (r->scribble) *uid = JsUid{7, 7, 7};
    return 0;
  }
  ++r->uidPlain;
  return 0;
}

int Name32(JsObjHandle* h, JsObjMsg* m) {
  return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), static_cast<const char*>(Rec(h)->name));
}

// Codes arrive negated, so -231 reaches case 231 and copies four bytes of stamp. A code without an
// answer, or 84 and 88 with their has flag at 0, is set to 0 for the caller while the status stays
// 0.
int Var27(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  void* out = reinterpret_cast<void*>(m->arg2);
  FtrRec* r = Rec(h);
  switch (-*code) {
    case 231: std::memcpy(out, &r->stamp, sizeof(int32_t)); return 0;
    case 100: std::memcpy(out, &r->group, sizeof(int32_t)); return 0;
    case 85: std::memcpy(out, &r->hist, sizeof(int32_t)); return 0;  // a part's history group
    case 110: std::memcpy(out, &r->dimKind, sizeof(uint16_t)); return 0;
    case 209: std::memcpy(out, &r->ftrKind, 1); return 0;
    case 180: std::memcpy(out, &r->block, 1); return 0;
    case 84:
      if (!r->has84) break;
      std::memcpy(out, &r->ftrVersion, sizeof(int32_t));
      return 0;
    case 88:
      if (!r->has88) break;
      std::memcpy(out, &r->lbl, 1);
      return 0;
    default: break;
  }
  *code = 0;
  return 0;
}

int Data38(JsObjHandle* h, JsObjMsg* m) {
  if (m->arg2) return 0;
  // A refused deletion returns before the counter, so dataDeletes holds successful ones.
  if (Rec(h)->dataFail) return Rec(h)->dataFail;
  ++Rec(h)->dataDeletes;
  return 0;
}

int Pent57(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int*>(m->arg2) = Rec(h)->pent;
  return 0;
}

// Hooks can be asked about objects of other classes; the size comparison keeps a record of another
// length from being read as an FtrRec.
FtrRec* RecIdx(JsObjHandle* h) {
  JsObjHandle c{h->idx, nullptr, 0};
  if (OmUpdHandle(&c) != 0 || c.obj->size != static_cast<int32_t>(sizeof(FtrRec))) return nullptr;
  return static_cast<FtrRec*>(c.obj->record);
}

int SubHook(JsObjHandle* ftr, JsObjMsg* msg) {
  FtrRec* r = RecIdx(ftr);
  if (!r || r->sub < 1) return 0;
  return OmDocGrpMsgIdx(JgOm, JgOm->activeBin, r->sub, msg);
}

int AsmHook(JsObjHandle* ftr) {
  FtrRec* r = RecIdx(ftr);
  return r ? r->isAsm : 0;
}

int BackupHook(int index) {
  JsObjHandle h{index, nullptr, 0};
  FtrRec* r = RecIdx(&h);
  return r ? r->backupKind : 0;
}

}  // namespace

void FtrClassSetup(int cls) {
  OmMethodSet(cls, 15, Uid15);
  OmMethodSet(cls, 27, Var27);
  OmMethodSet(cls, 32, Name32);
  OmMethodSet(cls, 38, Data38);
  OmMethodSet(cls, 57, Pent57);
  JgDbObjCalls.ftrTravSub = SubHook;
  JgDbObjCalls.ftrIsAsmFtr = AsmHook;
  JgDbObjCalls.pentIsBackupIdx = BackupHook;
  CdFtrLblVersion(kCdFtrLblDefault, nullptr);
}

void FtrClassRemove(int cls) {
  for (int m : {15, 27, 32, 38, 57}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
  // The whole hook table goes back to its default state, including entries that the setup did not
  // fill.
  JgDbObjCalls = JsDbObjCalls{};
  CdFtrLblVersion(kCdFtrLblDefault, nullptr);
}

int LblNow() { return CdFtrLblVersion(kCdFtrLblAsk, nullptr); }

int AddFtr(const FtrRec& r, int cls) {
  FtrRec copy = r;
  JsOmAddHead head = TestAddHead(&copy, sizeof(copy), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &head, &idx), 0);
  return idx;
}

// Unlike RecIdx this does not compare sizes, so index must belong to an FtrRec object.
FtrRec* FtrOf(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (OmUpdHandle(&h) != 0) return nullptr;
  return static_cast<FtrRec*>(h.obj->record);
}

// A failed ASSERT here leaves this helper only; the calling test runs on.
void GrpAdd(int* field, int index) { ASSERT_EQ(OmGrpAdd2(field, index), 0); }

}  // namespace access_test
