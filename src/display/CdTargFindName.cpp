// Finding a named object in the target's display traversal.
#include "display/CdTargFindName.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "access/CdAsmCtx.h"
#include "access/CdObjMsg.h"
#include "access/CdTarg.h"
#include "access/CdTargSet.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMsg.h"
#include "om/OmMethods.h"
#include "pick/CdFilt.h"
#include "pick/CdPickPathAct.h"
#include "pick/CdPickRec.h"
#include "settings/YeDbVars.h"

using namespace Halvern::Tarvo::Db;

namespace {
// The two class tables of a pick record: [1] classes whose groups are
// walked, [2] classes whose objects are tested.
constexpr int kTravTable = 1;
constexpr int kPickTable = 2;

// The pick record of the search and the path of the object it found.
// The record comes first: the handlers of message 40 read the message's
// record as a pick record.
struct FindRec {
  JsPickRec pick;
  JsPickPath found;  // the matched object's path, count -1 none
};
static_assert(offsetof(FindRec, pick) == 0, "the handlers read the pick record at the message's record");

// The pick test of the search: the candidate's name already equals the
// sought one (CdPickNameChk compared them); the path to it is kept and the
// traversal stops.
int NameFound(JsObjHandle*, void* msg) {
  auto* rec = reinterpret_cast<FindRec*>(static_cast<JsObjMsg*>(msg)->arg1);
  rec->found = rec->pick.path;
  return kOmTravStop;
}

// The pickable classes: every class the object manager has, less those the
// document's pick filter leaves out (a class the filter does not cover is
// tested).
std::vector<uint8_t> PickableClasses() {
  const int classes = OmClassInqMax();
  std::vector<uint8_t> admit(static_cast<size_t>(classes > 0 ? classes : 1), 1);
  if (!JgOm || !JgOm->owner) return admit;
  const JsClassFilt& filt = YeDbPubVars::get(JgOm).filt[1];
  if (!filt.admit) return admit;
  const size_t n = std::min(admit.size(), static_cast<size_t>(std::max(filt.classMax, 0)));
  std::copy(filt.admit, filt.admit + n, admit.begin());
  return admit;
}
}  // namespace

int CdTargFindName(const char* name, JsPickPath* out) {
  try {
    if (!name || !out) return DbErrLog(kDbErrNullArg, "CdTargFindName");
    out->count = -1;
    if (CdTargIdx() < 1) return 0;
    if (CdTargBin_NoErr() != 0) return 1;
    if (std::strlen(name) >= 256) {
      JkErrLogFmt(JkDbErrID(), kDbErrNameLong, "", 0, name);
      return 1;
    }
    std::vector<uint8_t> walk(static_cast<size_t>(std::max(OmClassInqMax(), 1)), 1);
    std::vector<uint8_t> pickable = PickableClasses();
    uint8_t* tables[3] = {nullptr, walk.data(), pickable.data()};
    static_assert(kTravTable == 1 && kPickTable == 2, "the two tables of a pick record");
    auto rec = std::make_unique<FindRec>();
    rec->pick.classTables = tables;
    rec->pick.test = NameFound;
    rec->pick.ftrDepth = -1;
    rec->pick.entLevel = -1;
    rec->pick.filt = JgOm && JgOm->owner ? &YeDbPubVars::get(JgOm).filt[1] : nullptr;
    JkStrCpy(rec->pick.wantName, name, sizeof(rec->pick.wantName));
    rec->pick.path.count = 1;
    rec->pick.path.ent[0] = -1;
    rec->found.count = -1;
    JK::AssyCtx::JkAssemCtxFork fork;  // the search starts from an empty assembly context
    if (CdPickPathAct(rec->pick.path.count, rec->pick.path.ent) != 0) return 1;
    JsObjMsg m;
    ObjMsgMake(&m, kCdDispMsgFindName, rec.get(), nullptr);
    JsObjHandle targ{CdTargIdx(), nullptr, 0};
    if (ObjMsgSend(&targ, &m) > 0) return 1;
    *out = rec->found;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTargFindName");
  }
}
