// The handlers of animations (class 163) and its registrar: the stored
// size and upgrade by revision, dump, remap, network pass, object
// variables, members by class, naming, parents, entering and leaving as
// the editing target, forwarding and the temporary group.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/DbRevise.h"
#include "assembly/CdAnimInt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "base/ApBase.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "dimeval/DimUnit.h"
#include "feature/CdObjGeneric.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdGroup.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"
#include "settings/CdUnit.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Anim;
using Halvern::Tarvo::Db::Assy::Label;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace {

using R = JsCdAnimRec;
// Answers the object manager's messages for animations and upgrades their stored records.
// CdAnimClassSetup registers the handlers; apart from the size method, those it names run inside
// Guarded and read the record through Stored, calling Touch before they write. AddTo sorts members
// into the group fields that the network pass, the label requests and the shown-member message
// later walk. Activate moves the editing state between the record and the session's globals: the
// current animation, layer and units. Two flags, JgCdAnimHostOff and JgCdAnimTempKeep, let other
// code hold back parts of leaving and clean-up.
constexpr int kMsgClass = 1409;
// Host functions called when an animation is left, in this order.
constexpr int kApLeave[] = {121, 122, 120};
constexpr int kApLeft = 129;
// Object variables.
constexpr int kVarUnits = 6, kVarActive = 37, kVarDims = 67, kVarLength = 72, kVarLayers = 93, kVarBg = 172,
              kVarAssyLights = 179, kVarLights = 190, kVarKeys = 193, kVarData = 194, kVarView = 196, kVarValue = 197,
              kVarObjIdx = 201;
constexpr int kVarPartActive = 191;  // the part's flag of an active animation
constexpr int kMassMetric = 12, kMassOther = 14;
// Request kinds of message 48 that go to the part only, and the one that
// goes to the dimensions only.
constexpr int kLblToPart[] = {-42, -43, -44, -46, -47, -129, -173, -181, -305};
constexpr int kLblDimsOnly = -77;

// Does no checking, so the handle must already be loaded. Call it again after a Touch or any call
// that could replace the record, as the handlers below do.
R* Stored(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// Revision 0 records take 512 bytes; any other revision, or a handle without an object, gets the
// 520 bytes that revisions 1 and 2 share.
int StoredSize(JsObjHandle* h, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "CdAnim method 0");
  *size = h && h->obj && h->obj->revision == 0 ? kCdAnimSizeRev0 : kCdAnimSizeRev1;
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  // Printing works from a copy of the record, so nothing called on the way can shift the fields
  // under it.
  const R r = *Stored(h);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtName(msg, "", OmNameGet(&r.name));
  const std::pair<int, int> groups[] = {{1401, r.value}, {1402, r.keys},  {1403, r.params}, {193, r.part},
                                        {227, r.assy},   {303, r.lights}, {236, r.layers},  {377, r.views},
                                        {203, r.dims},   {165, r.annot},  {694, r.wire}};
  for (const auto& [label, v] : groups) CdPrtIdx(msg, Label(label), v);
  CdPrtIdx(msg, "temp data", r.temp);
  CdPrtPnt3(msg, r.viewSecond, Label(1416));
  CdPrtPnt3(msg, r.viewFirst, Label(1417));
  CdPrtPnt3(msg, r.viewThird, Label(1422));
  CdPrtVal(msg, Label(1418), r.viewScale);
  char line[128];
  std::snprintf(line, sizeof(line), "%s = %s (%d)\n", Label(237), DbFieldText(r.layerName).c_str(), r.layerId);
  return CdPrtLine(msg, line);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // The change is recorded before the first index is mapped. The fields are mapped in place one
  // after another, so a failure part-way returns 1 with the earlier ones already mapped.
  if (!Touch(h)) return 1;
  R* r = Stored(h);
  if (OmNameMap(msg->arg4, &r->name) != 0) return 1;
  r = Stored(h);
  for (int32_t* f :
       {&r->keys, &r->params, &r->part, &r->assy, &r->lights, &r->layers, &r->anchor, &r->dims, &r->annot, &r->wire})
    if (OmIdxMap1(f) != 0) return 1;
  // A uid whose seq is 0 or less is left as it is.
  if (r->uid.seq > 0 && OmUidMap(&r->uid) != 0) return 1;
  for (int32_t* f : {&r->temp, &r->objIdx, &r->views})
    if (OmIdxMap1(f) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  // part and objIdx are left out on purpose of the pass: it reaches the groups and the anchor the
  // animation holds, not the part it shows. A new group field that owns members belongs in this
  // list.
  for (int idx : {r.keys, r.params, r.assy, r.lights, r.layers, r.anchor, r.dims, r.wire, r.annot, r.temp, r.views})
    if (idx >= 1 && OmNetMsgIdx(idx, msg) != 0) return 1;
  return 0;
}

// The animation length: the time of the last key, 0.0 without keys.
double Length(const R& r) {
  Cfg::Members m(r.keys);
  double t = 0.0;
  // No maximum is searched: the last member is the latest because KeyPos inserts keys in time
  // order. Keys at 0, 1.5 and 4 give a length of 4.
  if (m.count > 0) KeyTime(m.list[m.count - 1], &t);
  return t;
}

int ApplyUnits(int units) {
  // The length unit goes first, because the metric test that picks the mass unit and the JgCfLin
  // values passed to dmUnitSet are read after it.
  if (CdCfSetLin(units) != 0) return 1;
  if (CdCfSetMass(CdCfIsMetric() ? kMassMetric : kMassOther) != 0) return 1;
  return dmUnitSet(JgCfLin.id, JgCfLin.factor, JgCfLin.name, 1.0) != 0 ? 1 : 0;
}

// Copies exactly the size of the field, so the caller's buffer must match it: 288 bytes for the
// background, 8 for data96, 4 for a group index, 1 for the assembly lights flag. Reading leaves
// the object unmarked.
template <class T>
int ReadWrite(JsObjHandle* h, bool read, void* value, T R::*field) {
  if (read) {
    std::memcpy(value, &(Stored(h)->*field), sizeof(T));
    return 0;
  }
  R* w = Touch(h);
  if (!w) return 1;
  std::memcpy(&(w->*field), value, sizeof(T));
  return 0;
}

int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdAnim method 27");
  // The sign of the code gives the direction: -190 reads the light group and 190 writes it.
  const int which = *code < 0 ? -*code : *code;
  const bool read = *code < 0;
  void* value = reinterpret_cast<void*>(msg->arg2);
  // The active flag, the dimension group, the length and the key group can only be read here; a
  // write is refused before the switch, so their cases below need no write branch.
  const bool readOnly = which == kVarActive || which == kVarDims || which == kVarLength || which == kVarKeys;
  const int known[] = {kVarUnits,  kVarActive, kVarDims, kVarLength, kVarLayers, kVarBg,    kVarAssyLights,
                       kVarLights, kVarKeys,   kVarData, kVarView,   kVarValue,  kVarObjIdx};
  bool isKnown = false;
  for (int k : known) isKnown = isKnown || k == which;
  // An unknown variable is not an error: the code is set to 0 to tell the sender that nothing was
  // handled. This test comes before the one for a missing value, so such a request needs no
  // buffer.
  if (!isKnown) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdAnim method 27: no value");
  if (!read && readOnly) return DbErrLog(kDbErrBadArg, "CdAnim method 27: a variable that is read only");
  switch (which) {
    case kVarUnits: {
      if (read) {
        *static_cast<uint8_t*>(value) = Stored(h)->units;
        return 0;
      }
      const uint8_t v = *static_cast<const uint8_t*>(value);
      // Writing the units already stored records no change and does not touch the session.
      if (v == Stored(h)->units) return 0;
      R* w = Touch(h);
      if (!w) return 1;
      w->units = v;
      // The session's units follow only while this animation is the editing target; otherwise the
      // new code waits in the record until the animation is entered.
      return w->active ? ApplyUnits(v) : 0;
    }
    case kVarActive: *static_cast<uint8_t*>(value) = Stored(h)->active; return 0;
    case kVarDims: *static_cast<int32_t*>(value) = Stored(h)->dims; return 0;
    case kVarKeys: *static_cast<int32_t*>(value) = Stored(h)->keys; return 0;
    case kVarLength: *static_cast<double*>(value) = Length(*Stored(h)); return 0;
    case kVarLayers: return ReadWrite(h, read, value, &R::layers);
    case kVarBg: return ReadWrite(h, read, value, &R::bg);
    case kVarAssyLights: return ReadWrite(h, read, value, &R::assyLights);
    case kVarLights: return ReadWrite(h, read, value, &R::lights);
    case kVarData: return ReadWrite(h, read, value, &R::data96);
    case kVarValue: return ReadWrite(h, read, value, &R::value);
    case kVarObjIdx: {
      // An unchanged index returns early, so the animation is not marked changed for nothing.
      if (!read && *static_cast<const int32_t*>(value) == Stored(h)->objIdx) return 0;
      return ReadWrite(h, read, value, &R::objIdx);
    }
    case kVarView: {
      // Callers see first, second, third vector and scale, while the record stores the second
      // vector before the first. A new animation therefore reads as 0, 0, 0, then 1000, 0, 0, then
      // 0, 0, 1, then 1.
      auto* d = static_cast<double*>(value);
      if (read) {
        const R& r = *Stored(h);
        std::memcpy(d, r.viewFirst, sizeof(r.viewFirst));
        std::memcpy(d + 3, r.viewSecond, sizeof(r.viewSecond));
        std::memcpy(d + 6, r.viewThird, sizeof(r.viewThird));
        d[9] = r.viewScale;
        return 0;
      }
      R* w = Touch(h);
      if (!w) return 1;
      std::memcpy(w->viewFirst, d, sizeof(w->viewFirst));
      std::memcpy(w->viewSecond, d + 3, sizeof(w->viewSecond));
      std::memcpy(w->viewThird, d + 6, sizeof(w->viewThird));
      w->viewScale = d[9];
      return 0;
    }
    default: return 0;
  }
}

// The field of the group a member of class cls joins; null for a class
// outside the table.
int32_t R::*GroupOf(int cls) {
  // No class leads to the temporary group; only the insertion mode in AddTo does. A class missing
  // here makes AddTo refuse the member.
  switch (cls) {
    case kCdClsAnimParam: return &R::params;
    case kCdClsAnimKey: return &R::keys;
    case kCdClsComp:
    case kCdClsAlign: return &R::assy;
    case 118: return &R::lights;
    case kCdClsLayer: return &R::layers;
    case 54:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
    case 102:
    case 119: return &R::wire;
    case 76:
    case 83:
    case kCdClsDatum:
    case 168: return &R::annot;
    case kCdClsDim: return &R::dims;
    case 125: return &R::views;
    default: return nullptr;
  }
}

// The 1-based position before the first key later than the member's time;
// -1 appends.
int KeyPos(const R& r, int key) {
  double t = 0.0;
  // A member whose own time cannot be read is appended.
  if (!KeyTime(key, &t)) return -1;
  Cfg::Members m(r.keys);
  for (int i = 0; i < m.count; ++i) {
    double other = 0.0;
    // Only a strictly later key counts, so a key at an equal time goes in after the existing one.
    // With keys at 0, 2 and 5, a new key at 2 gets position 3, and one at 7 is appended.
    if (KeyTime(m.list[i], &other) && other > t) return i + 1;
  }
  return -1;
}

int AddTo(JsObjHandle* h, JsObjMsg* msg) {
  auto* member = reinterpret_cast<JsObjHandle*>(msg->arg1);
  if (!member || OmUpdHandle(member) != 0 || !member->obj) return DbErrLog(kDbErrNullArg, "CdAnim method 31");
  const int cls = member->obj->classId;
  // The insertion mode is looked at before the class, so in that mode a member of any class is
  // accepted into the temporary group.
  int32_t R::*field = JgCdInsertMode == kCdAnimInsTemp ? &R::temp : GroupOf(cls);
  if (!field) {
    OmErrAddItem(h, msg);
    return 1;
  }
  // A view that is already in a group is taken out of it before it joins this one.
  if (field == &R::views && member->obj->grpHead >= 1 && OmDocGrpRem(JgOm, ActiveBin(), member) != 0) return 1;
  // Only keys need a place of their own; for the other groups -1 appends. Layers ignore pos, since
  // CdGrpAddTo_Sort puts them in order.
  const int pos = field == &R::keys ? KeyPos(*Stored(h), member->idx) : -1;
  R* w = Touch(h);
  if (!w) return 1;
  // The add works on a local copy of the group index, which it can change, and the result is
  // stored afterwards in the record as it then stands.
  int group = w->*field;
  int st = 0;
  if (field == &R::layers)
    st = CdGrpAddTo_Sort(h, member, &group);
  else
    st = OmDocGrpAddToLoc(JgOm, ActiveBin(), h, member, &group, pos);
  if (st != 0) return 1;
  Stored(h)->*field = group;
  return 0;
}

// A text in arg1 renames the animation; without one, the current name is written to arg2. With
// neither the call does nothing and succeeds.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* text = reinterpret_cast<const char*>(msg->arg1)) {
    R* w = Touch(h);
    if (!w) return 1;
    return OmNameModify(JgOm, ActiveBin(), &w->name, text) != 0 ? 1 : 0;
  }
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  // The stored name is brought up to date before it is read out.
  OmNameUpdate(ActiveBin(), &Stored(h)->name);
  return OmNameSet(out, OmNameGet(&Stored(h)->name));
}

int Parent(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdAnim method 33");
  *out = JsObjHandle{Stored(h)->part, nullptr, 0};
  return 0;
}

int SetParent(JsObjHandle* h, JsObjMsg* msg) {
  const auto* p = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!p) return DbErrLog(kDbErrNullArg, "CdAnim method 36");
  // Setting the same part again records no change.
  if (Stored(h)->part == p->idx) return 0;
  const int part = p->idx;
  R* w = Touch(h);
  if (!w) return 1;
  w->part = part;
  return 0;
}

void CallHost(int n) {
  // A host function that is not installed is skipped without an error.
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(n))) ApBaseCast<void()>(fn)();
}

// A non-zero word leaves the animation, zero enters it. Leaving saves the session's units and
// active layer in the record; entering puts the session into the animation's state.
int Activate(JsObjHandle* h, JsObjMsg* msg) {
  const auto* word = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!word) return DbErrLog(kDbErrNullArg, "CdAnim method 34");
  JsObjBin* saved = JgOm->activeBin;
  // The steps below can make another bin active; the destructor puts the saved one back on every
  // way out, early error returns included.
  struct Back {
    JsObjBin* bin;
    ~Back() { JgOm->activeBin = bin; }
  } back{saved};
  R* w = Touch(h);
  if (!w) return 1;
  if (*word) {
    // With the message flag set the animation stays marked active while it is left, and the part
    // is then told 1 instead of 0 below.
    if (!msg->flag) w->active = 0;
    w->units = static_cast<uint8_t>(JgCfLin.id);
    JgCdAnimCur = -1;
    const int layer = CdLayerActiveGet();
    w->layerId = static_cast<uint8_t>(layer);
    char name[sizeof(w->layerName)] = {};
    // When the layer's name cannot be read, the name stored earlier stays.
    if (CdLayerNameGet(layer, name) == 0) std::memcpy(Stored(h)->layerName, name, sizeof(name));
    if (!JgCdAnimHostOff) {
      for (int n : kApLeave) CallHost(n);
      CallHost(kApLeft);
    }
  } else {
    w->active = 1;
    if (CdObjLayerTable(nullptr) != 0) return 1;
    // The layer is taken over after the layer table has been switched, and from the record fetched
    // anew.
    JgCdLayer = Stored(h)->layerId;
    uint8_t units = Stored(h)->units;
    if (Stored(h)->part >= 1) {
      uint8_t partUnits = units;
      // The part's units win over the animation's own. They are read into a separate variable, so
      // a failed read leaves the animation's code in use.
      if (CdObjVarGetIdx(Stored(h)->part, kVarUnits, &partUnits) == 0) units = partUnits;
    }
    if (ApplyUnits(units) != 0) return 1;
    if (CdAnimLiteAct(h) != 0) return 1;
    // Set only after the layer table, units and lights have all succeeded, so a failed entry does
    // not make this animation the current one.
    JgCdAnimCur = h->idx;
  }
  const R r = *Stored(h);
  // Runs for both directions: the part's flag follows the active flag as it stands after the
  // branch above.
  if (r.part >= 1) {
    uint8_t flag = r.active;
    if (CdObjVarSetIdx(r.part, kVarPartActive, &flag) != 0) return 1;
  }
  JsObjHandle self{h->idx, nullptr, 0};
  CdObjCoord(&self, 0);
  return 0;
}

// True while LblMatch is passing a request on to its groups. A request that comes back to an
// animation during that time is answered by CdObjLblMatchLog instead of being forwarded again,
// which would loop.
bool gLblGuard = false;

int LblMatch(JsObjHandle* h, JsObjMsg* msg) {
  if (gLblGuard) return CdObjLblMatchLog(h, msg);
  const auto* kind = reinterpret_cast<const int32_t*>(msg->arg1);
  const R r = *Stored(h);
  // The destructor clears the flag on early returns and exceptions too; a flag left set would stop
  // all later forwarding.
  struct Guard {
    Guard() { gLblGuard = true; }
    ~Guard() { gLblGuard = false; }
  };
  if (kind && *kind == kLblDimsOnly) {
    Guard g;
    return GroupMsg(r.dims, msg);
  }
  bool partOnly = false;
  for (int k : kLblToPart) partOnly = partOnly || (kind && *kind == k);
  // These kinds skip the groups, and a missing part counts as success.
  if (partOnly) return r.part >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), r.part, msg) : 0;
  Guard g;
  // Dimensions come first, then the assembly and wire groups, and the part last. The first
  // non-zero answer ends the search, so this order decides who answers.
  for (int group : {r.dims, r.assy, r.wire})
    if (const int st = GroupMsg(group, msg); st != 0) return st;
  return r.part >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), r.part, msg) : 0;
}

int DelTemp(JsObjHandle* h, JsObjMsg*) {
  const R r = *Stored(h);
  if (r.temp < 1) return 0;
  // When the group is already inactive there is nothing to delete and only the field is cleared.
  // This comes before the keep flag, so a dead index is dropped even while the flag is set.
  if (OmObjInactiveIdx(r.temp)) {
    R* w = Touch(h);
    if (!w) return 1;
    w->temp = -1;
    return 0;
  }
  if (JgCdAnimTempKeep) return 0;
  JsObjMsg zero;
  // The members get the zero-display message while they still exist, before the loop below deletes
  // them.
  JsObjMsgInit(&zero, kOmMethodZeroDisp);
  if (GroupMsg(r.temp, &zero) != 0) return 1;
  Cfg::Members m(r.temp);
  if (m.st != 0) return 1;
  for (int i = m.count - 1; i >= 0; --i)
    if (OmDocNetDelIdx(JgOm, ActiveBin(), m.list[i], 0) != 0) return 1;
  // Touch would hide the temporary group from the recorded change, so this one place records it
  // through Cfg::TouchRec instead.
  JsCdAnimRec* w = static_cast<R*>(Cfg::TouchRec(h));  // the group itself is recorded as gone
  if (!w) return 1;
  w->temp = -1;
  return 0;
}

int Shown(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Stored(h);
  // Only the assembly, wire and annotation groups get this message, in that order; a non-zero
  // answer stops it.
  for (int group : {r.assy, r.wire, r.annot})
    if (const int st = GroupMsg(group, msg); st != 0) return st;
  return 0;
}

// Turns each handler into a plain function that the method table can hold, with the record size
// passed along for the run.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  return Assy::GuardedRun(h, msg, kCdAnimSize, "CdAnim handler", F);
}

}  // namespace

// Upgrades a record of revision 0 or 1 to the current one.
int CdAnimRevise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdAnimRevise");
  const int revision = head->revision;
  // A record at the current revision, or a higher one, is left alone and reported as success.
  if (revision >= kCdAnimRevision) return 0;
  const int oldSize = revision == 0 ? kCdAnimSizeRev0 : kCdAnimSizeRev1;
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdAnimRevise: short record");
  void* made = nullptr;
  if (DbReviseBegin(head, oldSize, kCdAnimSize, &made) != 0) return 1;
  auto* n = static_cast<uint8_t*>(made);
  const auto* o = static_cast<const uint8_t*>(head->record);
  if (revision == 0) {
    // The first 68 bytes have the same layout in both revisions, so only the rest is cleared and
    // moved. Revision 0 had no annotation group at 68, which pushes the following fields back by 4
    // bytes.
    std::memset(n + 68, 0, kCdAnimSize - 68);
    std::memcpy(n + 72, o + 68, 12);
    // The object index, view group and unused field widen the gap: data96 moves by 8 bytes, from
    // 88 to 96, and so do the ten view doubles after it.
    std::memcpy(n + 96, o + 88, 8);
    std::memcpy(n + 104, o + 96, 80);
    // Units, active flag and layer id move by 8 bytes; the new assembly lights flag at 187 then
    // shifts the layer name by 9, from 179 to 188.
    std::memcpy(n + 184, o + 176, 3);
    std::memcpy(n + 188, o + 179, 32);
    std::memcpy(n + 220, o + 212, 8);
    std::memcpy(n + 228, o + 220, 4);
    // The old background ends at 224 + 288 = 512, exactly the size of a revision 0 record.
    std::memcpy(n + 232, o + 224, kCdAnimBgSize);
    auto* r = static_cast<R*>(made);
    r->annot = -1;
    r->assyLights = 0;
  }
  auto* r = static_cast<R*>(made);
  // Both old revisions need these two set. For revision 1 it is the only change to the fields, as
  // its record already has the current size.
  r->objIdx = -1;
  r->views = -1;
  return DbReviseEnd(head, oldSize, made, kCdAnimSize, kCdAnimRevision);
}

int JgCdAnimHostOff = 0;
int JgCdAnimTempKeep = 0;

void CdAnimClassSetup() {
  constexpr int c = kCdAnimClass;
  OmReviseSet(c, CdAnimRevise, kCdAnimRevision, kCdAnimSize);
  // The size method fills an int and takes no message, so it does not fit Guarded and is
  // registered directly.
  OmMethodSet(c, kOmMethodSize, StoredSize);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<Assy::ClassNameMsg<kMsgClass>>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodAddTo, Guarded<AddTo>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<Parent>);
  OmMethodSet(c, kOmMethodActive, Guarded<Activate>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetParent>);
  OmMethodSet(c, kOmMethodLblMatch, Guarded<LblMatch>);
  OmMethodSet(c, kOmMethodDelTemp, Guarded<DelTemp>);
  OmMethodSet(c, kOmMethodCompMsgShown, Guarded<Shown>);
  AnimDispSetup();
}
