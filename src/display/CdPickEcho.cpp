// The pick echo group of the document's global bin.
#include "display/CdPickEcho.h"

#include "access/ActiveSlotScope.h"
#include "access/CdPathAct.h"
#include "access/UndoOffScope.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdPickHiliteList.h"
#include "display/DisplayHooks.h"
#include "display/CdPickListEdit.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmClass.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Keeps a group of objects in the global bin that are shown as picked, and adds to, clears,
// displays and picks from it. The group's index lives in an int owned by the host, which each
// operation fetches through CdPickEchoGet; a value of 0 or below means there is no group. Work on
// the group runs with slot 0 active and undo off, both held by scope objects. Display and pick
// also save the path environment first, because they move it to the global root.
constexpr int kHostEchoGroup = 91;
constexpr int kGlobalSlot = 0;
constexpr int kAppend = -2;
constexpr int kMsgDisplay = 6;
constexpr int kClsFeature = 48;
constexpr int kMsgPick = 25;

// Null also when there is no object manager yet, so callers can test this one result before using
// JgOm.
JsObjBin* GlobalBin() { return JgOm ? JgOm->bins[kGlobalSlot] : nullptr; }
}  // namespace

int* CdPickEchoGet() {
  ApBaseFunc f = ApBaseGetFunction(ApBase(kHostEchoGroup));
  return f ? ApBaseCast<int*()>(f)() : nullptr;
}

int CdPickEchoAdd(int obj) {
  try {
    int* group = CdPickEchoGet();
    if (!group || !GlobalBin()) return 1;
    ActiveSlotScope level(kGlobalSlot);
    UndoOffScope undo;
    if (*group <= 0) {
      int head = -1;
      if (OmDocHeadCreate(JgOm, GlobalBin(), 0, 0, &head) != 0) return 1;
      JsObjHandle h{head, nullptr, 0};
      // The head object exists before it becomes a group. If that step fails the head is deleted
      // again, and the host's index is written only after success, so it never names a half-made
      // group.
      if (OmBinGrpCreate(GlobalBin(), &h) != 0) {
        OmDocNetDelIdx(JgOm, GlobalBin(), head);
        return 1;
      }
      *group = head;
    }
    return OmDocGrpIns(JgOm, GlobalBin(), *group, obj, kAppend) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPickEchoAdd");
  }
}

int CdPickEchoClear() {
  try {
    int* group = CdPickEchoGet();
    if (!group || !GlobalBin()) return 1;
    if (*group <= 0) return 0;
    ActiveSlotScope level(kGlobalSlot);
    UndoOffScope undo;
    int count = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, GlobalBin(), *group, &count, &members) != 0) return 1;
    for (int k = 0; k < count; ++k) {
      // Listing the group returns its head as well; the head is no echo object and has no pick
      // list entry to remove.
      if (members[k] == *group) continue;  // the head leads its ring
      const int path[2] = {kCdPathGlobal, members[k]};
      CdPickListDel(2, path);
    }
    JkMemFree(reinterpret_cast<void**>(&members));
    // The index is zeroed only once the group is deleted; after a failure it still names the
    // group.
    if (OmDocNetDelIdx(JgOm, GlobalBin(), *group) != 0) return 1;
    *group = 0;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickEchoClear");
  }
}

int CdPickEchoDispMsg(int msg) {
  // Declared outside the try so that the catch can free the array when sending a message throws.
  int* members = nullptr;
  try {
    int* group = CdPickEchoGet();
    if (!group || !GlobalBin()) return 1;
    if (*group <= 0) return 0;
    // The global bin with the target's matrix current; all put back.
    JsPathEnv env;
    if (CdPathEnvGet(&env) != 0) return 1;
    // Declared before the slot and undo scopes, so it runs after them: the environment is put back
    // last, on the early returns too.
    struct EnvBack {
      const JsPathEnv* e;
      ~EnvBack() { CdPathEnvSet(e); }
    } back{&env};
    const int root[1] = {kCdPathGlobal};
    int start = 0;
    if (CdPickPathInit(kCdPathGlobal, root, &start) != 0) return 1;
    ActiveSlotScope level(kGlobalSlot);
    UndoOffScope undo;
    int count = 0;
    if (OmDocGrpList(JgOm, GlobalBin(), *group, &count, &members) != 0) return 1;
    int st = 0;
    for (int k = 0; k < count && st == 0; ++k) {
      if (members[k] == *group) continue;  // the head leads its ring
      // Members in the highlight list under the global root are left out here; CdPickHiListDisp
      // draws those.
      if (CdPickHiListFind(1, members[k])) continue;
      // Built anew for each member, so nothing one object writes into its message reaches the
      // next.
      JsObjMsg m;
      JsObjMsgInit(&m, static_cast<uint32_t>(msg));
      st = OmDocObjMsgIdx(JgOm, GlobalBin(), members[k], &m);
    }
    JkMemFree(reinterpret_cast<void**>(&members));
    return st;
  } catch (...) {
    if (members) JkMemFree(reinterpret_cast<void**>(&members));
    return DbErrCaught("CdPickEchoDispMsg");
  }
}

int CdPickEchoDisp() { return CdPickEchoDispMsg(kMsgDisplay); }

int CdPickEchoPick(JsObjMsg* msg) {
  try {
    JsPickRec* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
    if (!rec) return DbErrLog(kDbErrNullArg, "CdPickEchoPick");
    JsPathEnv env;
    if (CdPathEnvGet(&env) != 0) return 1;
    // A full copy, since both the lines below and the objects answering the message may write to
    // the record's path.
    const JsPickPath saved = rec->path;
    rec->path.count = 1;
    rec->path.ent[0] = kCdPathGlobal;
    int* group = CdPickEchoGet();
    if (group && *group >= 1 && GlobalBin() && rec->echo && rec->test) {
      int st = 0;
      {
        ActiveSlotScope level(kGlobalSlot);
        UndoOffScope undo;
        JfOmMethodFn own = nullptr;
        // The feature class answers the pick message with another method during this one call.
        // swap is true only when the exchange succeeded, so the method put back afterwards is
        // always one that was really read into own.
        const bool swap =
            JgCdPickEchoCalls.ftrPick && OmMethodUpdate(kClsFeature, kMsgPick, JgCdPickEchoCalls.ftrPick, &own) == 0;
        st = OmDocGrpMsgIdx(JgOm, GlobalBin(), *group, msg);
        if (swap) OmMethodSet(kClsFeature, kMsgPick, own);
      }
      // Tested after the inner block has closed, so the slot and undo recording are back before
      // the path environment is.
      if (st != 0) {
        CdPathEnvSet(&env);
        return st;
      }
    }
    rec->path = saved;
    CdPathEnvSet(&env);
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickEchoPick");
  }
}
