// Object UIDs and the look-up of a part's features by UID: the sorted cache
// of {UID, index} built from the part's history, and the walk that serves a
// look-up outside a batch when the cache is stale.
#include "access/CdUid.h"

#include <algorithm>
#include <cstring>

#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdPartVar.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "access/CdVersion.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {
constexpr int kVarFtrGroup = 100;  // the part's second feature group
constexpr int kVarStamp = 231;     // the part's change stamp
constexpr int kCacheGrowth = 128;
constexpr int kNameSize = 32;
constexpr int kPentFtrVersion = 2200;  // profile entities carry their features from here on

struct UidEntry {
  JsUid uid;
  int32_t index;
};

// The cache and what it was built for. The built-for bin name is kept whole:
// a name cut to 32 characters would never compare equal to a longer bin
// name, and the cache would be rebuilt on every search in that file.
struct UidCache {
  UidEntry* entries = nullptr;
  int capacity = 0;
  int count = 0;
  int partIdx = -1;
  int stamp = -1;
  char binName[256] = {};
  int explicitIdx = -1;
  int batch = 0;
  int subFtr = 1;
};
UidCache gCache;

bool Less(const UidEntry& a, const UidEntry& b) { return CdUidCmp(&a.uid, &b.uid) < 0; }

void ResetBuiltFor() {
  gCache.count = 0;
  gCache.partIdx = -1;
  gCache.stamp = -1;
  gCache.binName[0] = '\0';
  gCache.explicitIdx = -1;
}

int Append(const JsUid& uid, int index) {
  if (gCache.count == gCache.capacity) {
    const int cap = gCache.capacity + kCacheGrowth;
    if (JkMemResize(sizeof(UidEntry) * static_cast<size_t>(cap), &gCache.entries) != 0)
      return DbErrLog(kDbErrNoMemory, "CdPartFtrByUid2");
    gCache.capacity = cap;
  }
  gCache.entries[gCache.count++] = UidEntry{uid, index};
  return 0;
}

int PentIsBackupIdx(int index) { return JgDbObjCalls.pentIsBackupIdx ? JgDbObjCalls.pentIsBackupIdx(index) : 0; }

// The part's history group (its variable 85); 1 for another class.
int PartHistIdx(JsObjHandle* part, int* group) { return CdObjVarIdxGet(part, kCdPartVarHist, group); }

// A feature's sub-features, then its auxiliary features, with the same
// traversal; the first non-zero status.
int VisitSubFeatures(JsObjHandle* h, JsObjMsg* msg) {
  if (JgDbObjCalls.ftrTravSub) {
    if (int st = JgDbObjCalls.ftrTravSub(h, msg); st != 0) return st;
  }
  if (JgDbObjCalls.ftrTravAuxFtr) return JgDbObjCalls.ftrTravAuxFtr(h, msg);
  return 0;
}

// Filling traversal (method 11): every visited object with a UID joins the
// cache; a profile entity of a recent document brings its features (their
// own sub-features are not followed), any other object its sub-features.
int FillCb(JsObjHandle* h, JsObjMsg* msg) {
  JsUid uid{};
  if (CdObjUid(h, &uid) == 0 && !JkIdNull(&uid)) {
    if (Append(uid, h->idx) != 0) return 1;
  }
  JsObjHandle self{h->idx, nullptr, 0};
  if (OmBinObjClass(ObjActiveBin(), &self) == kCdClsPent && CdVersionLessThan(kPentFtrVersion) == 0) {
    if (!JgDbObjCalls.pentTravFtr) return 0;
    const int saved = gCache.subFtr;
    gCache.subFtr = 0;
    const int st = JgDbObjCalls.pentTravFtr(h, msg);
    gCache.subFtr = saved;
    return st;
  }
  if (gCache.subFtr) return VisitSubFeatures(h, msg);
  return 0;
}

// The group's members (first member group; below 1: none) get the traversal.
int TravGroup(int group, JfOmTravCb cb, void* data) {
  if (group < 1) return 0;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodTrav, data, reinterpret_cast<const void*>(cb));
  return OmDocGrpMsgIdx(JgOm, ObjActiveBin(), group, &m);
}

int Rebuild(JsObjHandle* part, int stamp) {
  ResetBuiltFor();
  int hist = -1;
  if (PartHistIdx(part, &hist) == 0 && hist >= 1) {
    const int first = OmBinGrpGetFirst(ObjActiveBin(), hist);
    gCache.explicitIdx = (first >= 1 && PentIsBackupIdx(first) == 2) ? first : -1;
    if (TravGroup(hist, FillCb, &gCache) != 0) {
      ResetBuiltFor();
      return 1;
    }
  }
  int group = -1;
  if (CdObjVarGet(part, kVarFtrGroup, &group) == 0 && TravGroup(group, FillCb, &gCache) != 0) {
    ResetBuiltFor();
    return 1;
  }
  std::sort(gCache.entries, gCache.entries + gCache.count, Less);
  gCache.partIdx = part->idx;
  gCache.stamp = stamp;
  JsObjBin* bin = ObjActiveBin();
  JkStrCpy(gCache.binName, bin ? bin->name : "", static_cast<int>(sizeof gCache.binName));
  return 0;
}

bool Current(const JsObjHandle* part, int stamp) {
  JsObjBin* bin = ObjActiveBin();
  return gCache.count >= 1 && stamp == gCache.stamp && part->idx == gCache.partIdx &&
         JkStrSame(bin ? bin->name : "", gCache.binName);
}

// The cached index of uid, -1 when the cache does not hold it.
int Search(const JsUid* uid) {
  if (!gCache.entries || gCache.count < 1 || !uid) return -1;
  const UidEntry key{*uid, 0};
  const UidEntry* begin = gCache.entries;
  const UidEntry* end = begin + gCache.count;
  const UidEntry* it = std::lower_bound(begin, end, key, Less);
  if (it == end || CdUidCmp(&it->uid, uid) != 0) return -1;
  return it->index;
}

// The walk of a look-up outside a batch: the object manager's UID search,
// extended by each visited feature's sub-features and auxiliary features.
int WalkCb(JsObjHandle* h, JsObjMsg* msg) {
  if (int st = OmUidFindCb(h, msg); st != 0) return st;
  return VisitSubFeatures(h, msg);
}

int Walk(JsObjHandle* part, const JsUid* uid) {
  JsOmUidFind data{*uid, -1};
  int hist = -1;
  if (PartHistIdx(part, &hist) == 0) TravGroup(hist, WalkCb, &data);
  if (data.index >= 1) return data.index;
  int group = -1;
  if (CdObjVarGet(part, kVarFtrGroup, &group) == 0) TravGroup(group, WalkCb, &data);
  if (data.index >= 1) return data.index;
  if (CdTargIsPart() && JgTargObj && JgDbObjCalls.partGetAuxFtrIdx) {
    JsObjHandle targ{JgTargObj->handle.idx, nullptr, 0};
    int aux = -1;
    if (JgDbObjCalls.partGetAuxFtrIdx(&targ, &aux) == 0 && aux >= 1) TravGroup(aux, WalkCb, &data);
  }
  return data.index >= 1 ? data.index : -1;
}

}  // namespace

int CdUidCmp(const JsUid* a, const JsUid* b) {
  if (!a || !b) return (a != nullptr) - (b != nullptr);
  if (a->id0 != b->id0) return a->id0 < b->id0 ? -1 : 1;
  if (a->id1 != b->id1) return a->id1 < b->id1 ? -1 : 1;
  if (a->seq != b->seq) return a->seq < b->seq ? -1 : 1;
  return 0;
}

int CdObjUid(JsObjHandle* h, JsUid* uid) {
  try {
    if (!uid) return DbErrLog(kDbErrNullArg, "CdObjUid");
    JkIdMinusOne(uid);
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodUid, nullptr, uid);
    return ObjMsgSend(h, &m);
  } catch (...) {
    return DbErrCaught("CdObjUid");
  }
}

int CdObjUidIdx(int index, JsUid* uid) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjUid(&h, uid);
}

int CdObjUidSet(JsObjHandle* h, JsUid* uid) {
  try {
    if (!uid) return DbErrLog(kDbErrNullArg, "CdObjUidSet");
    if (OmDocObjTouch(JgOm, ObjActiveBin(), h) != 0) return 1;
    JsObjMsg m;
    ObjMsgMake(&m, kOmMethodUid, nullptr, nullptr);
    ObjMsgSend(h, &m);
    const JsUid saved = *uid;
    ObjMsgMake(&m, kOmMethodUid, uid, nullptr);
    const int st = ObjMsgSend(h, &m);
    *uid = saved;
    return st;
  } catch (...) {
    return DbErrCaught("CdObjUidSet");
  }
}

int CdObjUidSetIdx(int index, JsUid* uid) {
  JsObjHandle h{index, nullptr, 0};
  return CdObjUidSet(&h, uid);
}

int CdPartFtrByUid2(int mode, JsObjHandle* part, const JsUid* uid, JsObjHandle* handle) {
  try {
    if (!part) {
      if (mode == -1) {
        JkMemFree(&gCache.entries);
        gCache.capacity = 0;
      }
      ResetBuiltFor();
      return 0;
    }
    if (handle) *handle = JsObjHandle{-1, nullptr, 0};
    int stamp = -1;
    if (int st = CdObjVarGet(part, kVarStamp, &stamp); st != 0) return st;
    if (Current(part, stamp)) {
      if (mode < 0) return 0;
    } else {
      if (mode == 0) return kCdUidCacheStale;
      if (int st = Rebuild(part, stamp); st != 0) return st;
      if (mode < 0) return 0;
    }
    const int found = Search(uid);
    if (found >= 1 && handle) *handle = JsObjHandle{found, nullptr, 0};
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartFtrByUid2");
  }
}

int CdPartFtrByUid3(const JsUid* uid) {
  const int found = Search(uid);
  return found >= 1 ? found : 0;
}

int CdPartFtrByUid(JsObjHandle* part, const JsUid* uid, JsObjHandle* handle, char* name) {
  try {
    if (uid == CdUidBatchBegin()) {
      // The batch is counted even when the rebuild fails, so that its end
      // marker still pairs with it.
      const int st = gCache.batch == 0 ? CdPartFtrByUid2(-1, part, nullptr, nullptr) : 0;
      ++gCache.batch;
      return st;
    }
    if (!uid) {
      if (gCache.batch > 0) --gCache.batch;
      return 0;
    }
    if (!part) return DbErrLog(kDbErrNullArg, "CdPartFtrByUid");
    JsObjHandle found{-1, nullptr, 0};
    if (handle) *handle = found;
    if (name) name[0] = '\0';
    const int st = CdPartFtrByUid2(gCache.batch, part, uid, &found);
    if (st != 0 && st != kCdUidCacheStale) return st;
    if (found.idx < 1 && gCache.batch == 0) found = JsObjHandle{Walk(part, uid), nullptr, 0};
    if (handle) *handle = found;
    if (name && found.idx >= 1) {
      JsOmName proxy{};
      OmNameProxy(&proxy, name, kNameSize);
      CdObjGetName(&found, &proxy);
      JkStrTrunc(name, kNameSize);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartFtrByUid");
  }
}

int CdExplicitDataIdx() { return gCache.explicitIdx >= 0 ? gCache.explicitIdx : CdTargExplicitDataIdx(); }
