// The named two-block group (class 126): creation, emptying, the member
// list, the traversal of its blocks, the upgrade of revision 0 and the
// handlers of its messages.
#include "annotobj/CdGroup2.h"

#include <cstring>
#include <vector>

#include "access/CdPathAct.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdAnnotObjState.h"
#include "display/CdDispVisible.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "pick/CdPickName.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdGroup2;
// The size of a current record; Open refuses anything shorter, and the upgrade grows a revision 0
// record to it.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsGroup2;
constexpr int kMsgClassName = 936;     // the class's display name in the message file
constexpr int kPickUnhandled = 99999;  // a member left the pick to the traversal
constexpr int kTravTable = 1;          // the pick record's table of groups walked into
constexpr int kVarBlockA = 62, kVarBlockB = 63, kVarOwned = 64, kVarName = 65;

// The name copied into the field: at most 31 characters and the zero.
void CopyName(char* field, const char* name) {
  // Clearing the whole field first leaves no old bytes behind the zero, so Var can compare two
  // names with memcmp over the full field. A 40-character name keeps its first 31 characters; a
  // null name gives an empty field.
  std::memset(field, 0, kCdGroup2NameMax);
  if (name) std::memcpy(field, name, strnlen(name, kCdGroup2NameMax - 1));
}

// The group's record, null for another object.
R* Open(JsObjHandle* h) {
  // The handle is brought up to date before its class, record and size are looked at. The pointer
  // returned holds only until a call that may move the record, which is why callers copy the
  // record or ask Rec again.
  if (!h || OmUpdHandle(h) != 0 || OmBinObjClassErr(ActiveBin(), h, kCls) != 0 || !h->obj->record ||
      h->obj->size < kSize)
    return nullptr;
  return Rec<R>(h);
}

// The size follows the revision in the object's head, so a record not yet upgraded reports its
// shorter layout. A null handle or object gets the current size.
int Size(JsObjHandle* h, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdGroup2 method 0");
  *size = h && h->obj && h->obj->revision == 0 ? kCdGroup2Rev0Size : kSize;
  return 0;
}

int ClassNameG(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  // The precision bounds the name to its field, so printing stops there even if no zero is stored.
  std::fprintf(DumpFile(msg), " %.*s %d %d %d %d\n", kCdGroup2NameMax, r.name, r.layer, r.blockA, r.blockB, r.owned);
  CdPrtWireAt(msg, &r.at);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // The change mark comes first because it may move the record; the pointer taken below would
  // otherwise be stale.
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (OmIdxMap(&r->blockA) != 0 || OmIdxMap(&r->blockB) != 0 || OmIdxMap(&r->owned) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return AnnotMsg::AnnotNetLinks1(msg, {r.blockA, r.blockB, r.owned});
}

// Sends the message to block A, then block B, passing over an index below 1. The first nonzero
// answer ends the walk and is returned, so block B sees nothing once block A has answered nonzero.
int Blocks(const R& r, JsObjMsg* msg) {
  for (int32_t b : {r.blockA, r.blockB})
    if (b >= 1)
      if (const int st = OmDocGrpMsgIdx(JgOm, ActiveBin(), b, msg); st != 0) return st;
  return 0;
}

// Messages 6, 114 to 117: the parent, the blocks, then the owned object.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  // Works on a copy, since the handlers of the parent and members run in between and may move the
  // record.
  const R r = *Rec<R>(h);
  if (!diDispIsVisible(static_cast<int8_t>(r.at.last))) return 0;
  AnnotMsg::AnnotFwdInherited(h, msg);
  if (const int st = Blocks(r, msg); st != 0) return st;
  return r.owned >= 1 ? OmNetMsgIdx(r.owned, msg) : 0;
}

// Message 118: the same, stopping quietly; always 0.
int Vbo(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  if (diDispSkip(h, static_cast<int8_t>(r.at.last))) return 0;
  AnnotMsg::AnnotFwdInherited(h, msg);
  if (Blocks(r, msg) == 0 && r.owned >= 1) OmNetMsgIdx(r.owned, msg);
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  AnnotMsg::AnnotFwdInherited(h, msg);
  // Forwarding to the parent may leave the handle out of date, so it is refreshed before the
  // record is copied for the blocks and the owned object.
  if (OmUpdHandle(h) != 0) return 1;
  const R r = *Rec<R>(h);
  if (Blocks(r, msg) != 0) return 1;
  return r.owned >= 1 && OmNetMsgIdx(r.owned, msg) != 0 ? 1 : 0;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  // The sign of the key picks the direction: 65 writes the name, -65 reads it.
  const bool set = *key > 0;
  const int n = set ? *key : -*key;
  R* r = Rec<R>(h);
  switch (n) {
    case kVarBlockA: return AnnotMsg::AnnotVarField(h, set, &r->blockA, sizeof r->blockA, value);
    case kVarBlockB: return AnnotMsg::AnnotVarField(h, set, &r->blockB, sizeof r->blockB, value);
    case kVarOwned: {
      if (AnnotMsg::AnnotVarField(h, set, &r->owned, sizeof r->owned, value) != 0) return 1;
      // Only a write that leaves a real index goes on to tell the owned object that this group is
      // its parent. Storing -1 clears the link and sends nothing.
      if (!set || Rec<R>(h)->owned < 1) return 0;
      JsObjMsg own;
      JsObjMsgInit(&own, kOmMethodSetParent);
      own.arg1 = reinterpret_cast<uintptr_t>(h);
      return OmNetMsgIdx(Rec<R>(h)->owned, &own);
    }
    case kVarName: {
      if (!set) {
        // The full field is copied, not just the text, so the caller's buffer must hold
        // kCdGroup2NameMax bytes.
        std::memcpy(value, r->name, kCdGroup2NameMax);
        return 0;
      }
      const char* text = static_cast<const char*>(value);
      char now[kCdGroup2NameMax];
      CopyName(now, text);
      // Compares the names as they would be stored: a new text that differs only after its 31st
      // character counts as equal and sets no change mark.
      if (std::memcmp(now, r->name, kCdGroup2NameMax) == 0) return 0;
      if (Touch(h) != 0) return 1;
      std::memcpy(Rec<R>(h)->name, now, kCdGroup2NameMax);
      return 0;
    }
    default: return AnnotMsg::AnnotVarUnknown(key);
  }
}

// Message 31: the object joins block A, or block B while JgGroup2AddToBlk2
// is set.
int AddTo(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member) return DbErrLog(kDbErrNullArg, "CdGroup2 method 31");
  if (Touch(h) != 0) return 1;
  // Read once, so the index is taken from and written back to the same block even if the global
  // changes during the call.
  const bool b = JgGroup2AddToBlk2 != 0;
  // A local copy is handed over because the call takes the index by address and the record may
  // move meanwhile. It goes back into the record only after the handle has been refreshed.
  int32_t group = b ? Rec<R>(h)->blockB : Rec<R>(h)->blockA;
  if (OmDocGrpAddTo(JgOm, ActiveBin(), h, member, &group) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  (b ? Rec<R>(h)->blockB : Rec<R>(h)->blockA) = group;
  return 0;
}

// Message 32: the object's name from the record.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* slot = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!slot) return 0;
  // One byte longer than the field and zeroed, so the text ends in a zero even when the field is
  // full.
  char text[kCdGroup2NameMax + 1] = {};
  std::memcpy(text, Rec<R>(h)->name, kCdGroup2NameMax);
  return OmNameSet(slot, text) != 0 ? 1 : 0;
}

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Rec<R>(h);
  return AnnotMsg::AnnotGenAt(h, msg, {&r->at, &r->layer, &r->layer2});
}

// Methods 25 and 40: the entry tests (the blank rule for 25 only), the
// path entry, then the name check (40) or the walk into the blocks and the
// owned object (25), the group reported for what its members leave.
int PickWalk(JsObjHandle* h, JsObjMsg* msg, bool byName) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdGroup2 pick");
  const R r = *Rec<R>(h);
  int frozen = 0;
  // Only a successful query that reports frozen ends the pick here; a failed query lets it go on.
  if (CdLayerFrozenVisible(r.layer, 0, &frozen, nullptr) == 0 && frozen) return 0;
  if (!byName && AnnotMsg::AnnotPickSkips(r.at.last)) return 0;
  const uint8_t* pickable = rec->classTables ? rec->classTables[AnnotMsg::kAnnotPickTable] : nullptr;
  if (!pickable || !pickable[kCls]) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // The counts before the walk are kept so that CounterHit can compare them with those after it.
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  if (byName) return CdPickNameChk(h, msg);
  // In this mode the group is not tested inside the loop; that is left to the counter check after
  // it.
  const bool counting = pv && rec->cntCheck && (pv->pickMode == 1 || pv->pickMode == 2);
  const uint8_t* walked = rec->classTables[kTravTable];
  int answer = 0;
  for (int k = 0; k < 3 && walked && walked[1]; ++k) {
    const int32_t o = k == 0 ? r.blockA : k == 1 ? r.blockB : r.owned;
    if (o < 1) continue;
    const int st = k < 2 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), o, msg) : OmNetMsgIdx(o, msg);
    // The member left the pick open. Without counting, the group itself is tested at once: a
    // nonzero answer ends the walk and is returned, zero moves on to the next member.
    if (st == kPickUnhandled) {
      if (counting) break;
      answer = rec->test ? rec->test(h, msg) : 0;
      if (answer != 0) break;
      continue;
    }
    // Any other nonzero answer ends the walk but is not passed on. If block A answers 5, block B
    // and the owned object are skipped and the result stays 0 unless the counter test below sets
    // it.
    if (st != 0) break;
  }
  if (counting && CounterHit(rec, pv, c0, c1) && rec->test) answer = rec->test(h, msg);
  return answer;
}
int Pick(JsObjHandle* h, JsObjMsg* msg) { return PickWalk(h, msg, false); }
int PickName(JsObjHandle* h, JsObjMsg* msg) { return PickWalk(h, msg, true); }

int Members(int32_t group, std::vector<int>* out) {
  std::vector<int> m;
  // Collected in a local list first, so a failure leaves the caller's list as it was.
  if (NonHeadMembers(group, &m) != 0) return 1;
  out->insert(out->end(), m.begin(), m.end());
  return 0;
}

}  // namespace

int CdGroup2Create(const char* name, JsObjHandle* handle) {
  if (!handle) return DbErrLog(kDbErrNullArg, "CdGroup2Create");
  *handle = JsObjHandle{};
  R r{};
  CopyName(r.name, name);
  // -1 means no block and no owned object; the walks test for an index of at least 1 before using
  // one.
  r.blockA = r.blockB = r.owned = -1;
  r.at = JgCdWireAt;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  return AddRecord(kCls, kCdGroup2Revision, &r, kSize, handle) != 0 ? 1 : 0;
}

// 0 empties block A, 1 block B and 2 both; any other value changes nothing and still returns 0.
// The owned object is left alone.
int CdGroup2Clean(JsObjHandle* handle, int which) {
  if (!Open(handle)) return 1;
  for (int b = 0; b < 2; ++b) {
    if (!(which == b || which == 2)) continue;
    int32_t field = b == 0 ? Rec<R>(handle)->blockA : Rec<R>(handle)->blockB;
    if (field < 1) continue;
    // The order matters: mark the change, delete the block, refresh the handle, and only then
    // clear the field in the record. If the deletion fails, the index stays as it was.
    if (Touch(handle) != 0 || OmDocNetDelIdx(JgOm, ActiveBin(), &field, 0) != 0 || OmUpdHandle(handle) != 0) return 1;
    (b == 0 ? Rec<R>(handle)->blockA : Rec<R>(handle)->blockB) = -1;
  }
  return 0;
}

int CdGroup2GetList(JsObjHandle* handle, int* count, int** indices) {
  if (!count || !indices) return DbErrLog(kDbErrNullArg, "CdGroup2GetList");
  *count = 0;
  *indices = nullptr;
  const R* r = Open(handle);
  if (!r) return 1;
  const R copy = *r;
  std::vector<int> all;
  if (Members(copy.blockA, &all) != 0 || Members(copy.blockB, &all) != 0) return 1;
  // An empty group is a success with count 0 and a null list.
  if (all.empty()) return 0;
  int* out = nullptr;
  // The array passes to the caller. It holds block A's members, then block B's, without the owned
  // object.
  if (JkMemAlloc(all.size() * sizeof(int), &out) != 0) return 1;
  std::memcpy(out, all.data(), all.size() * sizeof(int));
  *indices = out;
  *count = static_cast<int>(all.size());
  return 0;
}

int CdGroup2TravObj(JsObjHandle* handle, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdGroup2TravObj");
  const R* r = Open(handle);
  if (!r) return 1;
  const R copy = *r;
  // Unlike drawing, this walk leaves out the owned object and the parent, and turns any nonzero
  // answer into 1.
  for (int32_t b : {copy.blockA, copy.blockB})
    if (b >= 1 && OmDocGrpMsgIdx(JgOm, ActiveBin(), b, msg) != 0) return 1;
  return 0;
}

int CdGroup2Revise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdGroup2 revise");
  if (head->revision != 0) return 0;
  if (head->size < kCdGroup2Rev0Size) return DbErrLog(kDbErrBadArg, "CdGroup2 revise: short record");
  // Read everything of the old record before anything is written.
  uint8_t old[kCdGroup2Rev0Size];
  std::memcpy(old, head->record, sizeof old);
  int32_t member = 0;
  std::memcpy(&member, old, sizeof member);
  // The object's own bin is preferred, as the object being upgraded need not be in the active one.
  JsObjBin* bin = head->bin ? head->bin : ActiveBin();
  R r{};
  r.blockA = r.blockB = r.owned = -1;
  std::memcpy(&r.at, old + 20, sizeof r.at);
  r.layer = old[24];
  r.layer2 = old[25];
  // The old record held a single member, which becomes the content of a new block A and lends the
  // group its name. With an index below 1 the name stays empty and block A stays -1.
  if (member >= 1) {
    CopyName(r.name, OmDocObjNameIdx(JgOm, bin, member));
    int group = -1;
    if (OmDocHeadCreate(JgOm, bin, 0, 0, &group) != 0) return 1;
    if (OmDocGrpIns(JgOm, bin, group, member, -2) != 0) {
      // Removes the new block again, so a failed insertion leaves no block that nothing refers to.
      OmDocNetDelIdx(JgOm, bin, group, 0);
      return 1;
    }
    r.blockA = group;
  }
  void* rec = nullptr;
  if (DbReviseBegin(head, kCdGroup2Rev0Size, kSize, &rec) != 0) return 1;
  std::memcpy(rec, &r, sizeof r);
  return DbReviseEnd(head, kCdGroup2Rev0Size, rec, kSize, kCdGroup2Revision);
}

void CdGroup2ClassSetup() {
  OmReviseSet(kCls, CdGroup2Revise, kCdGroup2Revision, kSize);
  // Installed without Guarded: Size copes with a missing object itself, and the class name handler
  // below never looks at its handle.
  OmMethodSet(kCls, kOmMethodSize, Size);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodVboAdd, Guarded<R, Vbo>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameG);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodFindName, Guarded<R, PickName>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodAddTo, Guarded<R, AddTo>);
  OmMethodSet(kCls, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
}
