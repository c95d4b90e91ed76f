// The numbered messages of the pick list (class 102): dump, remap, network,
// unique id, name, parent, matrix, attributes, variables, drawing and pick
// drawing through the members, label match, owning feature, configuration
// suppression, and the registrar that installs them.
#include <cstdio>
#include <cstring>

#include "feature/CdCfgKeyItem.h"
#include "access/CdErr.h"
#include "access/CdObjAttr.h"
#include "access/CdObjState.h"
#include "access/CdObjVar.h"
#include "access/UndoOffScope.h"
#include "curvelist/CdPlist.h"
#include "curvelist/CdPlistInt.h"
#include "entity/CdPointMsg.h"
#include "sketch/CdSketchCfg.h"
#include "common/DbClasses.h"
#include "common/DbDisplaySwitch.h"
#include "common/DbFieldText.h"
#include "display/CdSetWireAt.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "pick/CdPickPathApp.h"

using namespace Halvern::Tarvo::Db::Plist;
namespace PM = Halvern::Tarvo::Db::PointMsg;
using R = JsCdPlist;
// Methods 124 and 125 as the sketches answer them, over the list's record.
using Cfg = Halvern::Tarvo::Db::SketchCfg::Handlers<R, Touch>;

namespace {

constexpr int kMsgClassName = 1102;   // "Pick list"
constexpr int kErrFtrMoved = 66;      // the list moved to another live feature
constexpr int kDrawActive = 99;       // JgDisplayIsActive while a list draws
constexpr uint8_t kNoMode = 'd';      // the mode byte of an entity without one
// As a signed byte 255 is -1, so a blanked or consumed list's attributes, read through method 35
// and written back unchanged, hit the negative-mode branch there and do not replace the stored
// wire attribute.
constexpr uint8_t kHiddenMode = 255;  // the display mode a blanked list reports
constexpr int kPickHit = 99999;       // a pick answer: something was hit
constexpr int kPickStop = -1;         // a pick answer that ends the walk
constexpr int kPickTable = 2;         // the pick record's table of pickable classes

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// No check is made here: the handle must already be resolved to its object. The handlers call this
// again after a touch or a handle refresh instead of keeping the old pointer, since the record may
// have been replaced.
R* Rc(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// Message arguments travel as integer words; a zero word becomes a null pointer, which the
// handlers read as "argument not given" and often use to tell a read from a write.
template <class T>
T* Arg(uintptr_t w) {
  return reinterpret_cast<T*>(w);
}

// 0: the stored size by revision.
int StoredSize(JsObjHandle* h, int* size) {
  // Installed without the PM::Guarded wrapper, so the handle is tested here. The size follows the
  // revision the object carries, not the current one: revision 1 gives 160, revision 6 gives 208.
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "pick list method 0");
  *size = CdPlistStoredSize(h->obj->revision);
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::Plist {

int MsgDump(JsObjHandle* h, JsObjMsg* msg) {
  // A copy, so the print calls below do not depend on the record staying where it is.
  const R r = *Rc(h);
  CdPrtClass(msg, PM::DumpLabel(kMsgClassName), h->idx);
  CdPrtName(msg, "Name", DbFieldText(r.name).c_str());
  PM::DumpUid(msg, r.uid);
  CdPrtInt(msg, "Modification counter", r.modCount);
  CdPrtIdx(msg, "Parent", r.parent);
  CdPrtIdx(msg, "Input data", r.inputData);
  CdPrtIdx(msg, "Member list", r.memberList);
  CdPrtIdx(msg, "Object", r.objIdx);
  CdPrtIdx(msg, "Owning feature", r.feature);
  CdPrtInt(msg, "Plane kind", r.planeKind);
  CdPrtInt(msg, "Visibility", r.visibility);
  CdPrtInt2(msg, "Frozen, key items", r.state & kCdPlistFrozen ? 1 : 0, r.state & kCdPlistCfgItems ? 1 : 0);
  CdPrtIdx(msg, "Key items", r.keyItem);
  const uint8_t at[3] = {r.wireAt.color, r.wireAt.lineType, r.wireAt.width};
  CdPrtInt3(msg, at, "Wire attribute");
  CdPrtInt(msg, "Display mode", r.wireAt.last);
  for (const auto& row : r.plane.m) {
    char line[160];
    std::snprintf(line, sizeof line, "%g %g %g %g", row[0], row[1], row[2], row[3]);
    CdPrtText(msg, "Plane matrix", line);
  }
  return PM::DumpInherited(h, msg);
}

// Translates each stored index in place after the touch. The first failure ends the work with 1,
// leaving the fields before it already mapped. An index field added to the record has to join this
// list, or it keeps its old number after a remap.
int MsgRemap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rc(h);
  for (int32_t* f : {&r->parent, &r->inputData, &r->memberList, &r->objIdx, &r->feature, &r->keyItem}) {
    if (OmIdxMap(f) != 0) return 1;
  }
  if (OmUidMap(&r->uid) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Passes the message to the objects the list refers to downwards; the parent and the owning
// feature are left out, so the message does not climb from here. Indices below 1, such as the -1
// of an empty key-item chain, are skipped, and the first non-zero answer ends the round.
int MsgNet(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rc(h);
  for (int32_t f : {r.inputData, r.memberList, r.objIdx, r.keyItem}) {
    if (f < 1) continue;
    const int st = OmNetMsgIdx(f, msg);
    if (st != 0) return st;
  }
  return 0;
}

int MsgDraw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rc(h);
  // Both blanked (1) and consumed (2) lists draw nothing, and the member indices are looked up in
  // the active bin, which must therefore be the input bin.
  if (r.visibility != 0 || !InputBinActive()) return 0;
  // The lambda's returns leave just the member visit, so each status, good or bad, still reaches
  // the line that puts this global back.
  const int savedActive = JgDisplayIsActive;
  JgDisplayIsActive = kDrawActive;
  int st = 0;
  if (r.suppressed == 0) {
    // CdSetWireAt is a hook that may be unset; drawing then goes on with the override alone, which
    // carries the list's own wire attribute to the members.
    if (CdSetWireAt) st = CdSetWireAt(&r.wireAt, r.layer);
    if (st == 0) st = CdWireAtOverride(&r.wireAt, 0);
    if (st == 0) {
      st = EachMember(r.memberList, PathCurrent::Owner, [msg](const JsCdPlistPath& p) {
        const int entity = p.ent[p.count - 1], owner = p.count >= 2 ? p.ent[p.count - 2] : -1;
        JsObjHandle o{owner, nullptr, 0};
        // For a sketch curve the sketch decides, not the curve. With the mode byte read as signed,
        // 0 and above draws, -1 (255) draws if the sketch's variable 104 is zero, and -2 (254) or
        // lower does not draw. A sketch that cannot be asked ends the walk with 1.
        if (owner >= 1 && OmBinObjClass(Bin(), &o) == kCdClsSketch) {
          uint8_t var = 0, mode = 0;
          if (CdObjVarGet(&o, 104, &var) != 0 || CdObjGetMode(&o, &mode) != 0) return 1;
          const int8_t m = static_cast<int8_t>(mode);
          if (m >= 0 || (m == -1 && var == 0)) return OmDocObjMsgIdx(JgOm, Bin(), entity, msg);
          return 0;
        }
        JsObjHandle e{entity, nullptr, 0};
        uint8_t mode = kNoMode;
        if (CdObjGetMode(&e, &mode) != 0) mode = kNoMode;
        // An entity with no mode, or with a mode of -2 or lower, is passed over without error.
        // Mode -1 (255) gets through, and the switch to mode 0 below lets it be drawn as a member
        // of the list.
        if (static_cast<int8_t>(mode) <= -2 || mode == kNoMode) return 0;
        int s = 0;
        {
          // The braces end this scope before the draw message is sent, so it covers the temporary
          // mode change and not whatever the drawing does.
          Halvern::Tarvo::Db::UndoOffScope noBackup;
          s = CdObjSetMode(&e, 0);
        }
        if (s != 0) return s;
        s = OmDocObjMsgIdx(JgOm, Bin(), entity, msg);
        // The entity's mode is put back even when drawing failed, or it would stay at 0. The
        // drawing's status takes precedence over that of the restore.
        Halvern::Tarvo::Db::UndoOffScope noBackup;
        const int back = CdObjSetMode(&e, mode);
        return s != 0 ? s : back;
      });
      // Cleared whatever the walk answered; otherwise later drawing would still use this list's
      // wire attribute.
      CdWireAtOverride(nullptr, 0);
    }
  }
  JgDisplayIsActive = savedActive;
  return st;
}

int MsgClassName(JsObjHandle*, JsObjMsg* msg) { return PM::ClassName(msg, kMsgClassName); }

int MsgMatGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = Arg<JsMat3>(msg->arg2);
  if (!m) return DbErrLog(kDbErrNullArg, "pick list method 23");
  *m = Rc(h)->plane;
  return 0;
}

// Offers the pick to each member, but turns a hit on a member into a hit on the list by running
// the caller's test with the list's handle. The result travels in answer; the walk's own status is
// not used.
int MsgPick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = Arg<JsPickRec>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "pick list method 25");
  const R r = *Rc(h);
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!InputBinActive() || !pickable || !pickable[kCdPlistClass] || r.suppressed != 0 || r.visibility != 0) return 0;
  // The counters are read before the members run, so that CounterHit can compare against them
  // afterwards. Without the display variables both start as 0.
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  PM::PickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  const int savedBlanked = JgPickBlanked;
  JgPickBlanked = 1;
  int answer = 0;
  EachMember(r.memberList, PathCurrent::Owner, [&](const JsCdPlistPath& p) {
    const int entity = p.ent[p.count - 1];
    // The pick mode is 0 just while the member answers, and is restored before the test runs, so
    // the test sees the caller's mode.
    const uint8_t savedMode = rec->pickMode;
    rec->pickMode = 0;
    answer = OmDocObjMsgIdx(JgOm, Bin(), entity, msg);
    rec->pickMode = savedMode;
    if (answer == kPickHit) answer = rec->test ? rec->test(h, msg) : 0;
    // The 1 merely ends the walk. A hit that the test turns down (answer 0), or one with no test
    // set, lets the next member be tried.
    return answer == kPickStop || answer == kPickHit ? 1 : 0;
  });
  // Covers members that raised the pick counters without answering hit or stop: the list is then
  // put to the test once, after the walk.
  if (answer != kPickStop && answer != kPickHit && PM::CounterHit(rec, pv, c0, c1))
    answer = rec->test ? rec->test(h, msg) : 0;
  JgPickBlanked = savedBlanked;
  return answer;
}

int MsgName(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* in = Arg<const char>(msg->arg1)) {
    JsObjHandle self{h->idx, nullptr, 0};
    // The touch uses the bin that holds the object, not the active one, so a list can be renamed
    // while another bin is active. It works on a separate handle, hence the refresh of h before
    // its record is written.
    if (OmDocObjTouch(JgOm, h->obj->bin, &self) != 0 || OmUpdHandle(h) != 0) return 1;
    R* r = Rc(h);
    // The copy below writes at most 31 bytes, so this clearing supplies the final NUL and removes
    // the old name. A 40-character name is cut to its first 31 characters.
    std::memset(r->name, 0, sizeof r->name);
    std::strncpy(r->name, in, sizeof r->name - 1);
    return 0;
  }
  auto* name = Arg<JsOmName>(msg->arg2);
  if (!name) return 0;
  // One byte longer than the field, so a stored name filling all 32 bytes is still terminated.
  char text[sizeof(R::name) + 1] = {};
  std::memcpy(text, Rc(h)->name, sizeof(R::name));
  return OmNameSet(name, text);
}

int MsgParentGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<JsObjHandle>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "pick list method 33");
  *out = JsObjHandle{Rc(h)->parent, nullptr, 0};
  return 0;
}

int MsgWireAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = Arg<JsObjGenAt>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "pick list method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R* r = Rc(h);
    g->wire = r->wireAt;
    // The stored wire attribute keeps its real mode; just the copy handed out shows 255.
    if (r->visibility != 0) g->wire.last = kHiddenMode;
    g->layer = r->layer;
    g->layer2 = r->layerByte;
    g->attr[0] = r->kind;
    g->attr[1] = r->suppressed;
    g->validWire = g->validLayer = g->validLayer2 = g->validAttr[0] = g->validAttr[1] = 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rc(h);
  // Each part is taken over only when its valid flag is set, so a caller can change the layer
  // alone without knowing the rest.
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->layerByte = g->layer2;
  if (g->validAttr[0]) r->kind = g->attr[0];
  if (g->validAttr[1]) r->suppressed = g->attr[1];
  // A consumed list ignores the wire part, so a general attribute change cannot bring it back into
  // view. Otherwise a mode of 255 (-1 signed) blanks the list and leaves wireAt as it was, while
  // mode 0 stores the new attribute and shows the list.
  if (g->validWire && r->visibility != kCdPlistConsumed) {
    if (static_cast<int8_t>(g->wire.last) < 0) {
      r->visibility = 1;
    } else {
      r->wireAt = g->wire;
      r->visibility = 0;
    }
  }
  return 0;
}

int MsgParentSet(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int32_t>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "pick list method 36");
  if (*p == Rc(h)->parent) return 0;
  if (Touch(h) != 0) return 1;
  Rc(h)->parent = *p;
  return 0;
}

// With an output handle this reads the input data's index; without one it deletes the input data
// and its net. A list that has none answers 0 untouched.
int MsgData(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = Arg<JsObjHandle>(msg->arg2)) {
    *out = JsObjHandle{Rc(h)->inputData, nullptr, 0};
    return 0;
  }
  if (Rc(h)->inputData < 1) return 0;
  if (Touch(h) != 0) return 1;
  // The deletion gets a local copy of the index. The handle is refreshed afterwards, before -1 is
  // stored; if the deletion fails, the record keeps its index.
  int32_t data = Rc(h)->inputData;
  if (OmDocNetDelIdx(JgOm, Bin(), &data, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  Rc(h)->inputData = -1;
  return 0;
}

int MsgPickTest(JsObjHandle* h, JsObjMsg* msg) { return CdObjPickNameChk(h, msg); }

int MsgLblMatch(JsObjHandle* h, JsObjMsg* msg) {
  auto* s = Arg<JsLblSearch>(msg->arg1);
  if (!s) return DbErrLog(kDbErrNullArg, "pick list method 48");
  if (s->depth != 0) return CdObjLblMatchLog(h, msg);
  // The depth marks that the members are being asked: a pick list receiving the same search during
  // that time matches itself instead of fanning out again. It must return to 0 for the next
  // search.
  s->depth = 1;
  const int st = CdPlistMsg(h, msg);
  s->depth = 0;
  return st;
}

// Counts one modification and passes the news to the parent, if there is one. A non-zero first
// argument makes the message do nothing.
int MsgLastMod(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) return 0;
  if (Touch(h) != 0) return 1;
  ++Rc(h)->modCount;
  const int parent = Rc(h)->parent;
  return parent >= 1 ? CdObjLastMod(parent) : 0;
}

int MsgFtrGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) {
    DbErrLog(kDbErrNullArg, "pick list method 63");
    return kCdObjLblHasFtrIdxFailed;
  }
  *out = Rc(h)->feature >= 1 ? Rc(h)->feature : -1;
  return 0;
}

int MsgFtrSet(JsObjHandle* h, JsObjMsg* msg) {
  auto* p = Arg<const int32_t>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "pick list method 68");
  const int32_t next = *p, old = Rc(h)->feature;
  if (next == old) return 0;
  if (Touch(h) != 0) return 1;
  // Set when a positive feature is replaced, and not cleared here. Going from -1 to 12 leaves it
  // alone; going from 7 to 12, or from 7 to -1, sets it.
  if (old > 0) Rc(h)->var130 = 1;
  Rc(h)->feature = next;
  JsObjHandle f{old, nullptr, 0};
  // The class test comes first because it resolves f, whose obj is read right after. The message
  // is a notice: the move is already stored and the answer stays 0.
  if (old >= 1 && next >= 1 && OmBinObjClass(Bin(), &f) == kCdClsFeature && !(f.obj->flags & 0x10))
    CdErrObjNames(kErrFtrMoved, h->idx, next);
  return 0;
}

int MsgMatSet(JsObjHandle* h, JsObjMsg* msg) {
  auto* m = Arg<const JsMat3>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "pick list method 69");
  if (Touch(h) != 0) return 1;
  Rc(h)->plane = *m;
  Rc(h)->planeKind = 3;
  return 0;
}

int MsgUnsupp(JsObjHandle* h, JsObjMsg* msg) {
  if (Rc(h)->suppressed == 0) return 0;
  if (Touch(h) != 0) return 1;
  Rc(h)->suppressed = 0;
  // The counter, if given, rises just for lists that really were suppressed, so the caller gets
  // the number of changes.
  if (auto* counter = Arg<int32_t>(msg->arg1)) ++*counter;
  return 0;
}

int MsgFrozen(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = Arg<const int32_t>(msg->arg1)) {
    // Any non-zero input counts as frozen and is reduced to bit 0. The comparison below then
    // avoids a touch when nothing changes, and the store keeps the other state bits.
    const uint8_t want = *in ? kCdPlistFrozen : 0;
    if ((Rc(h)->state & kCdPlistFrozen) == want) return 0;
    if (Touch(h) != 0) return 1;
    Rc(h)->state = static_cast<uint8_t>((Rc(h)->state & ~kCdPlistFrozen) | want);
    return 0;
  }
  auto* out = Arg<int32_t>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "pick list method 121");
  *out = Rc(h)->state & kCdPlistFrozen;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Plist

namespace {

// The numbered variables: where each lives and how a write touches.
enum class Kind { Byte, Word };
// Changed skips a write of an equal value, Touch touches even then, and Plain stores without a
// touch.
enum class Write { Changed, Touch, Plain, Never };
// The kind must match the width of the field at offset: it decides whether one or four bytes are
// compared and copied, both in the record and at the caller's pointer.
struct Var {
  int number;
  Kind kind;
  size_t offset;
  Write write;
};
constexpr Var kVars[] = {
    {17, Kind::Byte, offsetof(R, var17), Write::Changed},
    {38, Kind::Word, offsetof(R, inputData), Write::Changed},
    {48, Kind::Word, offsetof(R, var48), Write::Plain},
    {50, Kind::Byte, offsetof(R, var50), Write::Changed},
    {51, Kind::Word, offsetof(R, memberList), Write::Touch},
    {81, Kind::Byte, offsetof(R, suppressed), Write::Changed},
    {104, Kind::Byte, offsetof(R, visibility), Write::Changed},
    {130, Kind::Byte, offsetof(R, var130), Write::Changed},
    {132, Kind::Byte, offsetof(R, var132), Write::Touch},
    {231, Kind::Word, offsetof(R, modCount), Write::Touch},
    {318, Kind::Byte, offsetof(R, var318), Write::Changed},
};
// These three have no table row because they are computed or are single bits; MsgVar answers them
// itself. Of them, 317 alone can be written.
constexpr int kVarInactive = 75;
constexpr int kVarBit317 = 317;
constexpr int kVarCfgItems = 358;
constexpr uint8_t kBit317 = 0x02;

uint8_t* Byte(JsObjHandle* h, size_t off) { return reinterpret_cast<uint8_t*>(Rc(h)) + off; }
int32_t* Word(JsObjHandle* h, size_t off) { return reinterpret_cast<int32_t*>(Byte(h, off)); }

int VarTable(JsObjHandle* h, const Var& v, bool get, void* value) {
  if (get) {
    if (v.kind == Kind::Byte) {
      *static_cast<uint8_t*>(value) = *Byte(h, v.offset);
    } else {
      *static_cast<int32_t*>(value) = *Word(h, v.offset);
    }
    return 0;
  }
  // Compared before the touch, so that an unchanged value need not mark the object. The field's
  // address is worked out again for the store, as the touch may have replaced the record.
  const bool same = v.kind == Kind::Byte ? *Byte(h, v.offset) == *static_cast<const uint8_t*>(value)
                                         : *Word(h, v.offset) == *static_cast<const int32_t*>(value);
  if (v.write == Write::Never) return 0;
  if (v.write == Write::Changed && same) return 0;
  if (v.write != Write::Plain && Touch(h) != 0) return 1;
  if (v.kind == Kind::Byte) {
    *Byte(h, v.offset) = *static_cast<const uint8_t*>(value);
  } else {
    *Word(h, v.offset) = *static_cast<const int32_t*>(value);
  }
  return 0;
}

}  // namespace

namespace Halvern::Tarvo::Db::Plist {

// The sign of the code chooses the direction: -104 reads the visibility into value, 104 writes it
// from there.
int MsgVar(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = Arg<int32_t>(msg->arg1);
  void* value = Arg<void>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "pick list method 27");
  const bool get = *code < 0;
  const int n = get ? -*code : *code;
  for (const Var& v : kVars) {
    if (v.number != n) continue;
    if (!value) return DbErrLog(kDbErrNullArg, "pick list method 27");
    return VarTable(h, v, get, value);
  }
  auto* b = static_cast<uint8_t*>(value);
  if (n == kVarInactive && get && b) {
    const R* r = Rc(h);
    JsObjHandle f{r->feature, nullptr, 0};
    // An index that no longer names an object does not count as gone; the feature must exist and
    // be inactive. A merely blanked list (visibility 1) is not reported as inactive either.
    const bool ftrGone = r->feature >= 1 && OmBinObjClass(Bin(), &f) != kOmNoClass && OmBinObjInactive(Bin(), &f);
    *b = r->visibility == kCdPlistConsumed || ftrGone ? 1 : 0;
    return 0;
  }
  if (n == kVarBit317 && b) {
    if (get) {
      *b = (Rc(h)->var318 & kBit317) ? 1 : 0;
      return 0;
    }
    if (((Rc(h)->var318 & kBit317) != 0) == (*b != 0)) return 0;
    if (Touch(h) != 0) return 1;
    // Reached only when the bit differs from the wanted value, so flipping it sets it correctly
    // and leaves the others alone: 5 with a write of 1 becomes 7.
    Rc(h)->var318 ^= kBit317;
    return 0;
  }
  if (n == kVarCfgItems && get && b) {
    *b = (Rc(h)->state & kCdPlistCfgItems) ? 1 : 0;
    return 0;
  }
  *code = 0;
  // A number not handled above, or a write to 75 or 358, still answers 0; the caller learns that
  // nothing was done from the code being set to zero.
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Plist

void CdPlistClassSetup() {
  constexpr int c = kCdPlistClass;
  OmReviseSet(c, CdPlistRevise, kCdPlistRevision, kCdPlistSize);
  // Kept out of the table because its second parameter is a size pointer, not a message.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  struct Entry {
    int method;
    JfOmMethodFn fn;
  };
  // Handlers that read the record through Rc are entered through PM::Guarded, as Rc checks nothing
  // itself. MsgClassName ignores its handle and MsgPickTest just passes it on, so both are
  // installed bare. One draw handler serves three display messages, and it forwards to the members
  // the message it was given.
  const Entry table[] = {
      {kOmMethodDump, PM::Guarded<R, MsgDump>},
      {kOmMethodRemap, PM::Guarded<R, MsgRemap>},
      {kOmMethodNetMsg, PM::Guarded<R, MsgNet>},
      {kOmMethodDisp, PM::Guarded<R, MsgDraw>},
      {kOmMethodDispPass3, PM::Guarded<R, MsgDraw>},
      {kOmMethodDispEdges, PM::Guarded<R, MsgDraw>},
      {kOmMethodClassName, MsgClassName},
      {kOmMethodUid, PM::Guarded<R, PM::Uid<R>>},
      {kOmMethodGetMat, PM::Guarded<R, MsgMatGet>},
      {kOmMethodPick, PM::Guarded<R, MsgPick>},
      {kOmMethodVar, PM::Guarded<R, MsgVar>},
      {kOmMethodName, PM::Guarded<R, MsgName>},
      {kOmMethodParent, PM::Guarded<R, MsgParentGet>},
      {kOmMethodGenAt, PM::Guarded<R, MsgWireAt>},
      {kOmMethodSetParent, PM::Guarded<R, MsgParentSet>},
      {kOmMethodData, PM::Guarded<R, MsgData>},
      {kOmMethodFindName, MsgPickTest},
      {kOmMethodLblMatch, PM::Guarded<R, MsgLblMatch>},
      {kOmMethodLastMod, PM::Guarded<R, MsgLastMod>},
      {kOmMethodFeature, PM::Guarded<R, MsgFtrGet>},
      {kOmMethodSetFeature, PM::Guarded<R, MsgFtrSet>},
      {kOmMethodSetMat, PM::Guarded<R, MsgMatSet>},
      {kOmMethodGrpName, CdObjNameMatch},
      {kOmMethodUnblank, PM::Guarded<R, MsgUnsupp>},
      {kOmMethodSetMode, CdObjModeSet},
      {kOmMethodFrozen, PM::Guarded<R, MsgFrozen>},
      {kOmMethodSuppState, PM::Guarded<R, Cfg::SuppState>},
      {kOmMethodCfgRequest, PM::Guarded<R, Cfg::CfgRequest>},
  };
  for (const Entry& e : table) OmMethodSet(c, e.method, e.fn);
}
