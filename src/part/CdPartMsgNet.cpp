// The part's network messages and record upkeep: the pass to the objects it
// owns (message 5), the remap after a copy (2), the integrity check (14),
// the unique-id numbering (15) and the drop of the network link (59).
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdPartMsg.h"
#include "part/CdPartMsgInt.h"

using namespace Halvern::Tarvo::Db::PartMsg;

int JgCdPartInactiveStateOff = 0;
int JgCdPartAsmOwnAtNetOff = 0;
int JgCdPartDrawing = 0;

namespace {

// The record's 32-bit word at a record offset.
int32_t* WordAt(JsCdPart* r, size_t off) { return reinterpret_cast<int32_t*>(reinterpret_cast<uint8_t*>(r) + off); }

// The owned objects of message 5 by record offset, in the order they get it,
// before and after the component groups.
constexpr size_t kNetFirst[] = {400,  404,  2356, 412,  416, 448,  420,  424,  428,  432,  948, 436,
                                440,  936,  940,  408,  444, 956,  968,  972,  976,  984,  988, 992,
                                1120, 1132, 2328, 1136, 944, 1128, 1880, 1884, 1888, 1896, 1900};
constexpr size_t kNetLast[] = {1892, 140, 2324, 1904, 2348, 2336, 2340, 2352, 2364, 2360, 2372, 2376, 2380, 1160};
constexpr int kCorruptionDepth = 2;  // from this corruption-check depth only the breps get it

// The index fields message 2 maps: OmIdxMap for the first list, OmIdxMap1
// for the second.
constexpr size_t kMapPlain[] = {444, 408, 400, 404, 412, 416, 420, 424, 428, 432, 436,
                                440, 448, 948, 944, 936, 956, 940, 968, 972, 992, 2372};
constexpr size_t kMapOne[] = {2356, 976,  996,  988,  984,  980,  1900, 2332, 2344, 1160, 1120, 1132, 2328,
                              1136, 1128, 1880, 1884, 1888, 1896, 1892, 140,  144,  2324, 1904, 148,  156,
                              1912, 1916, 2336, 2348, 2340, 2352, 2364, 2360, 2368, 1156, 2376, 2380};

// A net message to one owned object with the configuration field given;
// sent as a message of its own so that the field reaches the receivers.
int NetTo(int idx, const JsObjMsg* msg, int32_t cfg) {
  if (idx < 1) return 0;
  JsObjMsg m = *msg;
  m.end = cfg;
  return OmNetMsgIdx(idx, &m);
}

// The object a name names, when it names one; what it answers is not
// looked at (a name of no object is no failure).
void NameTo(JsOmName* name, const JsObjMsg* msg, int32_t cfg) {
  if (name->id == 0) return;
  JsObjMsg m = *msg;
  m.end = cfg;
  OmNameMsg(name, &m);
}

int NetPass(JsObjHandle* h, JsObjMsg* msg) {
  JsCdPart* own = RecOf(h);
  if (!own) return 1;
  int32_t cfg = kCfgAll;
  if (own->idxOwnerPart >= 1) {
    JsObjHandle owner{own->idxOwnerPart, nullptr, 0};
    const JsCdPart* p = RecOf(&owner);
    own = RecOf(h);
    if (!p || !own) return 1;
    const bool current = p->idxActiveState == h->idx || (p->idxActiveState < 1 && own->stateId == 0);
    if (!current) {
      if (JgCdPartInactiveStateOff) return 0;
      cfg = own->stateId;
    }
  }
  JsCdPart r = *own;
  if (JgDbCorruptionCheck >= kCorruptionDepth) {
    if (int st = NetTo(r.idxBrep, msg, cfg)) return st;
    return NetTo(r.idxExplicitBrep, msg, cfg);
  }
  for (JsOmName* n : {&r.name, &r.nameAlt, &r.nameThird}) NameTo(n, msg, cfg);
  for (size_t off : kNetFirst)
    if (int st = NetTo(*WordAt(&r, off), msg, cfg)) return st;
  {
    JK::AssyCtx::JkAssemblyCtxLoadAssemOwnAtAuto own(Bin(), h->idx);
    if (int st = NetTo(r.idxAssy, msg, cfg)) return st;
    if (int st = NetTo(r.idxAssy2, msg, cfg)) return st;
  }
  if (!JgCdPartAsmOwnAtNetOff)
    if (int st = NetTo(r.idxAssyOwnAt, msg, cfg)) return st;
  for (size_t off : kNetLast)
    if (int st = NetTo(*WordAt(&r, off), msg, cfg)) return st;
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (!Touch(h)) return 1;
  JsCdPart* r = RecOf(h);
  for (JsOmName* n : {&r->name, &r->nameAlt, &r->nameThird})
    if (OmNameMap(msg->arg4, n) != 0) return 1;
  for (size_t off : kMapPlain)
    if (OmIdxMap(WordAt(r, off)) != 0) return 1;
  for (size_t off : kMapOne)
    if (OmIdxMap1(WordAt(r, off)) != 0) return 1;
  if (OmUidMap(&r->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// A group index the part stores: a ring mended, its head kept or -1.
int FixGroup(JsObjHandle* h, size_t off) {
  int g = *WordAt(RecOf(h), off);
  if (g < 1) return 0;
  if (CdFixIdx(h, kCdFixAnyClass, &g) != 0) return 1;
  if (g >= 1 && OmGrpFix(&g) != 0) return 1;
  JsCdPart* r = RecOf(h);
  if (!r || *WordAt(r, off) == g) return 0;
  if (OmDocObjTouch(JgOm, Bin(), h) != 0 || !(r = RecOf(h))) return 1;
  *WordAt(r, off) = g;
  return 0;
}

// An index field: cleared when it names nothing it may name.
int FixIndex(JsObjHandle* h, size_t off, int cls) {
  int v = *WordAt(RecOf(h), off);
  if (v < 1) return 0;
  if (CdFixIdx(h, cls, &v) != 0) return 1;
  JsCdPart* r = RecOf(h);
  if (r) *WordAt(r, off) = v;
  return 0;
}

int Check(JsObjHandle* h, JsObjMsg*) {
  JsCdPart* r = RecOf(h);
  if (!r) return 0;
  if (r->idxNetLink >= 1 && !JgDbCorruptionCheck) {
    if (OmDocObjTouch(JgOm, Bin(), h) == 0 && (r = RecOf(h))) r->idxNetLink = -1;
    ++JgDbObjErrCount;
    DbErrLog(kCdPartErrNetLink, "part integrity check");
  }
  FixIndex(h, offsetof(JsCdPart, idxAttrib), kCdClsPartAt);
  FixIndex(h, offsetof(JsCdPart, idxAsmReps), kCdFixAnyClass);
  for (size_t off : {offsetof(JsCdPart, idxHist), offsetof(JsCdPart, idxReplay), offsetof(JsCdPart, idxExplicitBrep),
                     offsetof(JsCdPart, idxAssy), offsetof(JsCdPart, idxAssy2), offsetof(JsCdPart, idxHistDims),
                     offsetof(JsCdPart, idxAuxFtrs)})
    FixGroup(h, off);
  for (size_t off : {offsetof(JsCdPart, idx1880), offsetof(JsCdPart, idx1884), offsetof(JsCdPart, setting284)})
    FixIndex(h, off, kCdFixAnyClass);
  return 0;
}

int UidAssign(JsObjHandle* h, JsObjMsg* msg) {
  JsCdPart* r = RecOf(h);
  if (!r) return 1;
  if (r->idxOwnerPart >= 1) return 0;
  auto* counter = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (counter) {
    if (r->uid.seq >= 1) return 0;
    if (!(r = Touch(h))) return 1;
    r->uid.id0 = counter->id0;
    r->uid.seq = counter->seq;
    ++counter->seq;
    return 0;
  }
  if (out) {
    out->id0 = r->uid.id0;
    out->seq = r->uid.seq;
    return 0;
  }
  if (r->uid.id0 == 0 && r->uid.seq == 0) return 0;
  if (!(r = Touch(h))) return 1;
  r->uid.id0 = 0;
  r->uid.seq = 0;
  return 0;
}

constexpr int kUnlinkKind = 101;  // the network message sent before the link goes
constexpr uint8_t kUnlinkFlag = 250;

int NetUnlink(JsObjHandle* h, JsObjMsg*) {
  JsCdPart* r = RecOf(h);
  if (!r || r->idxNetLink < 1) return r ? 0 : 1;
  const int link = r->idxNetLink;
  if (OmObjInactiveIdx(link)) {
    if (OmDocObjTouch(JgOm, Bin(), h) != 0 || !(r = RecOf(h))) return 1;
    r->idxNetLink = -1;
    return 0;
  }
  if (JgCdPartDrawing) return 0;
  if (!Touch(h)) return 1;
  JsObjHandle lo{link, nullptr, 0};
  const bool old = OmUpdHandle(&lo) == 0 && lo.obj && lo.obj->revision == 1;
  const JkValueRestore<int32_t> undo(&JgOm->undoOn, JgOm->undoOn);
  if (old) JgOm->undoOn = 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kUnlinkKind);
  m.depth = kUnlinkFlag;
  OmNetMsgIdx(link, &m);
  r = RecOf(h);
  return r ? OmDocNetDelIdx(JgOm, Bin(), &r->idxNetLink, 0) : 1;
}

}  // namespace

int CdPartNetPass(JsObjHandle* h, JsObjMsg* msg) { return Guard<NetPass>(h, msg, "part message 5"); }
int CdPartRemap(JsObjHandle* h, JsObjMsg* msg) { return Guard<Remap>(h, msg, "part message 2"); }
int CdPartCheck(JsObjHandle* h, JsObjMsg* msg) {
  Guard<Check>(h, msg, "part message 14");
  return 0;
}
int CdPartUidAssign(JsObjHandle* h, JsObjMsg* msg) { return Guard<UidAssign>(h, msg, "part message 15"); }
int CdPartNetUnlink(JsObjHandle* h, JsObjMsg* msg) { return Guard<NetUnlink>(h, msg, "part message 59"); }
