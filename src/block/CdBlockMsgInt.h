#pragma once
// Internal to the folder: the message handlers the 2D block and the block
// reference share over their records (size, class name, uid, parent
// guard, reviser) and the class test of an exported operation.
#include <cstdint>
#include <string>
#include <vector>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "entity/CdPointMsg.h"
#include "core/JkMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

namespace Halvern::Tarvo::Db::BlockMsg {

// What the block references being drawn tell the blocks they draw.
struct JsBlockDrawState {
  int refOverride = 0;     // overrides the references around have imposed
  int enclosingState = 0;  // the state byte of the reference drawing the block (0 on the target's path)
  bool offTarget = false;  // the outermost reference being drawn lies off the target's path
};
// The process-wide state (defined with the block references).
JsBlockDrawState& BlockDrawState();

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}
// Marks the object changed and refreshes the handle; 1 when refused.
inline int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, ActiveBin(), h) != 0 || OmUpdHandle(h) != 0 ? 1 : 0; }

// The record of a live object of the class and full size, else null (a
// wrong class logged by the object manager, a short record as a bad
// argument under what).
template <class R>
R* Checked(JsObjHandle* h, int cls, const char* what) {
  if (!h || OmBinObjClassErr(ActiveBin(), h, cls) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R))) {
    DbErrLog(kDbErrBadArg, what);
    return nullptr;
  }
  return Rec<R>(h);
}

// Method 0 of a class whose stored size never changed.
template <class R>
int StoredSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "block method 0");
  *size = static_cast<int>(sizeof(R));
  return 0;
}

// Method 9: argument 2 becomes message n of the library's message file.
template <int N>
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), N));
  return 0;
}

// Method 15: the uid handler the point classes share (a source's uid taken
// once, or the uid copied out, or cleared).
using PointMsg::Uid;

// A handler run on a full record; exceptions end as a logged 1.
template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "block handler");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "block handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("block handler");
  }
}

// The reviser of a record with one revision: the name field refreshed.
template <class R>
int Revise(intptr_t, JsOmObj* head) {
  if (!head || !head->record || head->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "block revise");
  OmNameUpdate(head->bin, &static_cast<R*>(head->record)->name);
  return 0;
}

// The net message through a name field: to the root the name names, when
// one does (a reference's number or a block that is no root names none,
// which is no failure).
inline int NameNetMsg(JsOmName* name, JsObjMsg* msg) {
  const char* text = OmNameGet(name);
  if (!text || !text[0] || OmRootGetIdx(text) < 1) return 0;
  return OmNameMsg(name, msg);
}

// The members of a group of the active bin (a class-15 head left out); 1
// when the group cannot be listed. A group below 1 has none.
inline int GroupMembers(int group, std::vector<int>* out) {
  out->clear();
  if (group < 1) return 0;
  int n = 0;
  int* all = nullptr;
  const int st = OmDocGrpList(JgOm, ActiveBin(), group, &n, &all);
  if (st == 0)
    for (int i = 0; i < n; ++i)
      if (OmBinObjClassIdx(ActiveBin(), all[i]) != kOmClassHead) out->push_back(all[i]);
  JkMemFree(&all);
  return st != 0 ? 1 : 0;
}

// The root names of the active bin; 1 when they cannot be listed.
inline int RootNames(std::vector<std::string>* out) {
  int n = 0;
  char* names = nullptr;
  const int st = OmBinRootListGetAll2(ActiveBin(), &n, &names);
  if (st == 0)
    for (int i = 0; i < n; ++i) out->emplace_back(names + static_cast<size_t>(i) * kOmNameCap);
  JkMemFree(&names);
  return st != 0 ? 1 : 0;
}

// A live 2D block of the active bin.
inline bool BlockLive(int block) {
  return block >= 1 && OmBinObjClassIdx(ActiveBin(), block) == kCdClsBlock2d && OmObjInactiveIdx(block) == 0;
}

// The ints of a list of int (empty for null).
inline std::vector<int> ListInts(const JsListObj* list) {
  std::vector<int> out;
  if (!list || list->elemSize != static_cast<int>(sizeof(int))) return out;
  for (int i = 0; i < list->count; ++i) {
    int v = 0;
    if (JkListGet(list, i, &v) == 0) out.push_back(v);
  }
  return out;
}

// Message 32 of a block reference: with a new name (arg1) the stored number
// or a custom name, without one the shown name into arg2.
int RefNameMsg(JsObjHandle* h, JsObjMsg* msg);
// After a copy that kept the reference's block: the reference numbered and
// listed again while the bins of slots 4 and 2 bear one name.
int RefRegisterAfterCopy(JsObjHandle* h);
// The sketch of a live block; -1 when it has none.
int BlockSketch(int block);

// The id of a nested entity's curve from the uids on its way (the
// references' outermost first, the entity's last).
int32_t NestedIdOfUids(const std::vector<JsUid>& uids);
// Message 104 of a block reference: its block's contents become plain
// geometry of the reference's sketch (arg1 the outer matrix or null); the
// dimensions among them are offered the unblank request of blanking. 1 at
// the first failure: the copies made are deleted (a dimension shown with
// them) and the reference places its block again.
int RefExplodeMsg(JsObjHandle* h, JsObjMsg* msg);

}  // namespace Halvern::Tarvo::Db::BlockMsg
