// The user-facing names of objects: an object's own name with its feature's
// as the fallback, and the names that name attributes give a network.
#include "feature/CdObjFtrName.h"

#include "access/CdAccessState.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkListOwner.h"
#include "feature/CdFtr.h"
#include "feature/CdNat.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kTagListKind = 2;      // an array list
constexpr int kTagListCapacity = 8;  // first allocation, in names
constexpr int kTagListGrowBy = 8;    // growth step, in names

struct TagWalk {
  JsListObj* list;  // the names found
  JsObjBin* bin;    // the bin walked
  int failed;       // an append failed: the walk stops
};

// Assembly-owned data ignored for the walk, the switch put back after.
struct IgnoreAsmOwn {
  IgnoreAsmOwn() : saved(JgIgnoreAssemblyOwnData) { JgIgnoreAssemblyOwnData = 1; }
  ~IgnoreAsmOwn() { JgIgnoreAssemblyOwnData = saved; }
  IgnoreAsmOwn(const IgnoreAsmOwn&) = delete;
  IgnoreAsmOwn& operator=(const IgnoreAsmOwn&) = delete;
  int saved;
};

// Method-11 callback: the object's name attribute, when it has a non-empty
// one, appended to the walk's list.
int TagCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<TagWalk*>(msg->arg1);
  if (!h || h->idx < 1 || (h->obj && h->obj->classId == kCdClsEntAt)) return 0;
  JsOmName name{};
  const int st = CdBinNatGet(w->bin, h->idx, &name);
  if (st == -1) return 0;  // no name attribute
  if (st != 0) {
    w->failed = 1;
    return kOmTravStop;
  }
  if (OmNameEmpty(&name)) {
    OmNameDel(&name);
    return 0;
  }
  if (JkListSet(w->list, w->list->count, &name) != 0) {
    OmNameDel(&name);
    w->failed = 1;
    return kOmTravStop;
  }
  return 0;
}

}  // namespace

int CdObjOrFtrName(JsObjHandle* h, JsOmName* name) {
  try {
    if (!h || !name) return DbErrLog(kDbErrNullArg, "CdObjOrFtrName");
    OmNameSet(name, "");
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodName, nullptr, name);
    if (ObjMsgSend(h, &m) == 0 && !OmNameEmpty(name)) return 0;
    OmNameSet(name, "");
    CdMapToFtr(h);
    return CdObjGetName(h, name);
  } catch (...) {
    return DbErrCaught("CdObjOrFtrName");
  }
}

int CdObjInqTagList(JsObjHandle* root, JsListObj** list) {
  try {
    if (!list) return DbErrLog(kDbErrNullArg, "CdObjInqTagList");
    *list = nullptr;
    JsListObj* made = nullptr;
    if (JkListMk(kTagListKind, static_cast<int>(sizeof(JsOmName)), kTagListCapacity, kTagListGrowBy, 0, &made) != 0)
      return 0;
    JkListOwnerFree owner(&made, OmNameDel);
    TagWalk w{made, JgOm ? JgOm->activeBin : nullptr, 0};
    IgnoreAsmOwn ignore;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(&w);
    m.arg2 = reinterpret_cast<uintptr_t>(&TagCb);
    if (root) {
      JsObjHandle start{root->idx, nullptr, 0};
      OmDocNetMsg(JgOm, w.bin, &start, &m);
    } else {
      OmBinMsg(&m, 0, 0);
    }
    *list = made;
    made = nullptr;  // handed to the caller
    return w.failed ? DbErrLog(kDbErrNoMemory, "CdObjInqTagList") : 0;
  } catch (...) {
    return DbErrCaught("CdObjInqTagList");
  }
}
