// Animations (class 163): making them, their parameters and sorted keys,
// the key searches, default names, the active layer, the change mark that
// keeps the temporary group out, lights and the traversals of their groups.
#include "assembly/CdAnim.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "access/CdTarg.h"
#include "assembly/CdAnimInt.h"
#include "assembly/CdAssyHnd.h"
#include "assembly/CdCfgInt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispText.h"
#include "display/CdLite.h"
#include "display/CdNameLocate.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdUnit.h"
#include "settings/DbObjNames.h"
#include "settings/DbPartSettings.h"

// Makes animations and works on their records: parameters, keys, names, the active layer, lights
// and messages to their groups. Public calls check the handle through AnimRec, then read the
// record or obtain a writable one from Touch, which records the change first. Deleting a parameter
// or key clears what depends on it before the group lets go of it. The key searches load the whole
// group through Times, and the previous and next searches lean on its time order. Lights and most
// traversals go through GroupMsg, which stops at the first member that answers non-zero.
int JgCdAnimCur = -1;
int JgCdInsertMode = 0;

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Anim;
using Halvern::Tarvo::Db::Cfg::ActiveBin;

namespace Halvern::Tarvo::Db::Anim {

// Null is what the callers turn into their "not an animation" error, so test the result before
// using it.
JsCdAnimRec* AnimRec(JsObjHandle* h) { return static_cast<JsCdAnimRec*>(Cfg::RecOf(h, kCdAnimClass, kCdAnimSize)); }

// Call this before any write to the record and write through the pointer it returns, not through
// one fetched earlier: the handle is refreshed after the change is recorded. Null means the change
// was refused and nothing may be written.
JsCdAnimRec* Touch(JsObjHandle* h) {
  if (CdDocAnimTouch(JgOm, ActiveBin(), 1, h) != 0 || OmUpdHandle(h) != 0) return nullptr;
  return static_cast<JsCdAnimRec*>(h->obj->record);
}

// An absent group (an index below 1) counts as success, so callers can pass a field without
// testing it. A list that cannot be read gives 1; a member's non-zero status ends the walk and is
// returned unchanged.
int GroupMsg(int group, JsObjMsg* msg) {
  if (group < 1) return 0;
  Cfg::Members m(group);
  if (m.st != 0) return 1;
  for (int i = 0; i < m.count; ++i)
    if (const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), m.list[i], msg); st != 0) return st;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::Anim

namespace {

int Members(int group, int* count, int** list) {
  // Each output that was given is cleared before the null test, so a caller who passes only one of
  // them still gets it emptied along with the error.
  if (count) *count = 0;
  if (list) *list = nullptr;
  if (!count || !list) return DbErrLog(kDbErrNullArg, "animation group list");
  if (group < 1) return 0;
  return OmDocGrpList(JgOm, ActiveBin(), group, count, list) != 0 ? 1 : 0;
}

// The key times of the key group in order; false when a time cannot be
// read.
bool Times(const JsCdAnimRec& a, std::vector<std::pair<int, double>>* out) {
  // On false, out keeps the pairs read before the failure. CdAnimKeyFromTime still searches those,
  // while the previous and next searches give up with -1.
  Cfg::Members m(a.keys);
  if (m.st != 0) return false;
  for (int i = 0; i < m.count; ++i) {
    double t = 0.0;
    if (!KeyTime(m.list[i], &t)) return false;
    out->emplace_back(m.list[i], t);
  }
  return true;
}

}  // namespace

// The second and third arguments are ignored. The record is built on the stack, its name and
// anchor are made, and only then is the object added.
int CdAnimCreate(const char* name, int, int, int value, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdAnimCreate");
  *out = JsObjHandle{-1, nullptr, 0};
  if (!JgOm || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdAnimCreate: no document");
  return Assy::Guard("CdAnimCreate", [&]() -> int {
    JsCdAnimRec r{};
    // The record starts as all zeros, but an absent group or index is stored as -1, so these
    // fields have to be set one by one.
    for (int32_t* f : {&r.params, &r.keys, &r.part, &r.assy, &r.lights, &r.layers, &r.wire, &r.temp, &r.anchor,
                       &r.annot, &r.dims, &r.objIdx, &r.views})
      *f = -1;
    r.value = value;
    // Only the non-zero view values need setting; viewFirst stays (0, 0, 0) from the zeroed
    // record.
    r.viewSecond[0] = 1000.0;
    r.viewThird[2] = 1.0;
    r.viewScale = 1.0;
    r.units = JgCdInitUnits;
    JsIoRec288 bg{};
    if (JkDispBgGet(&bg) != 0) return 1;
    static_assert(sizeof(bg) == sizeof(r.bg), "the display background is 288 bytes");
    std::memcpy(r.bg, &bg, sizeof(r.bg));
    // A null name is stored as an empty one.
    if (OmNameCreate(JgOm, ActiveBin(), &r.name, name ? name : "") != 0) return 1;
    // The anchor has to exist before the animation is added, because its index is part of the
    // record handed over below.
    if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &r.anchor) != 0) return 1;
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdAnimSize;
    head.classWord = OmClassWord(kCdAnimClass, kCdAnimRevision);
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, out) != 0) {
      // Without this delete, a refused add would leave an anchor object that no animation refers
      // to.
      OmDocObjDelIdx(JgOm, ActiveBin(), r.anchor);
      *out = JsObjHandle{-1, nullptr, 0};
      return 1;
    }
    return 0;
  });
}

int CdAnimInqParam(JsObjHandle* anim, int* count, int** list) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimInqParam: not an animation");
  return Members(a->params, count, list);
}

int CdAnimInqKey(JsObjHandle* anim, int* count, int** list) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimInqKey: not an animation");
  return Members(a->keys, count, list);
}

// Returns the object index of the parameter, not its place in the group. Both variable and object
// must match; members that are not parameters are passed over.
int CdAnimFindParam(JsObjHandle* anim, int variable, int object) {
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return -1;
  Cfg::Members m(a->params);
  for (int i = 0; i < m.count; ++i) {
    JsObjHandle p{m.list[i], nullptr, 0};
    const JsCdAnimParamRec* r = ParamRec(&p);
    if (r && r->variable == variable && r->object == object) return m.list[i];
  }
  return -1;
}

// Both handles are checked before anything changes. What hangs from the parameter goes first, then
// the parameter leaves the group.
int CdAnimDelParam(JsObjHandle* anim, int param) {
  if (!AnimRec(anim)) return DbErrLog(kDbErrBadArg, "CdAnimDelParam: not an animation");
  JsObjHandle p{param, nullptr, 0};
  if (!ParamRec(&p)) return DbErrLog(kDbErrBadArg, "CdAnimDelParam: not an animation parameter");
  return Assy::Guard("CdAnimDelParam", [&]() -> int {
    if (OmNetDelSub(&p) != 0 || OmUpdHandle(&p) != 0) return 1;
    JsCdAnimRec* w = Touch(anim);
    if (!w) return 1;
    // The group index travels through a local because OmGrpDelFrom takes its address and can
    // change it. The result is then stored in a freshly fetched record, not through w.
    int field = w->params;
    if (OmGrpDelFrom(anim, &p, &field) != 0) return 1;
    AnimRec(anim)->params = field;
    return 0;
  });
}

// The difference must be strictly below the tolerance of 1e-12: a key at 2.0 is found for 2.0 but
// not for 2.00000001.
int CdAnimKeyFromTime(JsObjHandle* anim, double time) {
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return -1;
  std::vector<std::pair<int, double>> keys;
  Times(*a, &keys);
  for (const auto& [key, t] : keys)
    if (std::fabs(t - time) < kCdAnimKeyTol) return key;
  return -1;
}

// Compares exactly, without the tolerance of CdAnimKeyFromTime. With keys at 0, 1 and 2, time 1
// gives the key at 0, and time 0 gives -1.
int CdAnimPrvKey(int anim, double time) {
  JsObjHandle h{anim, nullptr, 0};
  const JsCdAnimRec* a = AnimRec(&h);
  std::vector<std::pair<int, double>> keys;
  if (!a || !Times(*a, &keys)) return -1;
  int found = -1;
  for (const auto& [key, t] : keys) {
    // Stopping here is right only because the group is kept in time order; the last key passed is
    // then the latest one before time.
    if (t >= time) break;
    found = key;
  }
  return found;
}

// The first later key in group order is also the nearest one, again because the keys are sorted.
// With keys at 0, 1 and 2, time 1 gives the key at 2, and time 2 gives -1.
int CdAnimNxtKey(int anim, double time) {
  JsObjHandle h{anim, nullptr, 0};
  const JsCdAnimRec* a = AnimRec(&h);
  std::vector<std::pair<int, double>> keys;
  if (!a || !Times(*a, &keys)) return -1;
  for (const auto& [key, t] : keys)
    if (t > time) return key;
  return -1;
}

int CdAnimDelKey(JsObjHandle* anim, int key) {
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimDelKey: not an animation");
  JsObjHandle k{key, nullptr, 0};
  if (!KeyRec(&k)) return DbErrLog(kDbErrBadArg, "CdAnimDelKey: not an animation key");
  return Assy::Guard("CdAnimDelKey", [&]() -> int {
    {
      // Parameters hold values that refer to the key, so they drop them while the key is still in
      // its group. The inner block ends the life of the member list before the animation is
      // touched.
      Cfg::Members m(AnimRec(anim)->params);
      if (m.st != 0) return 1;
      for (int i = 0; i < m.count; ++i)
        if (CdAnimParamDelKey(m.list[i], key) != 0) return 1;
    }
    JsCdAnimRec* w = Touch(anim);
    if (!w || OmUpdHandle(&k) != 0) return 1;
    int field = w->keys;
    if (OmGrpDelFrom(anim, &k, &field) != 0) return 1;
    AnimRec(anim)->keys = field;
    return 0;
  });
}

int CdAnimAssyObjsByClass(JsObjHandle* anim, int cls, int* count, int** list) {
  if (count) *count = 0;
  if (list) *list = nullptr;
  if (!count || !list) return DbErrLog(kDbErrNullArg, "CdAnimAssyObjsByClass");
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimAssyObjsByClass: not an animation");
  // An animation without an assembly group is a valid, empty answer, not an error.
  if (a->assy < 1) return 0;
  return OmGrpListByClass(a->assy, cls, count, list) != 0 ? 1 : 0;
}

// Tries the base name of the kind with 1, 2, 3 and so on until one is free: with base "Light" and
// Light1 and Light2 in use, the result is Light3. name must have room for 32 bytes.
int CdAnimObjName(JsObjHandle* anim, int kind, char* name) {
  if (!name) return DbErrLog(kDbErrNullArg, "CdAnimObjName");
  if (kind < 0 || kind >= kCdAnimNameKinds) {
    char text[16];
    std::snprintf(text, sizeof(text), "%d", kind);
    return DbErrLog(kCdAnimErrKind, text);
  }
  if (!AnimRec(anim)) return DbErrLog(kDbErrBadArg, "CdAnimObjName: not an animation");
  return Assy::Guard("CdAnimObjName", [&]() -> int {
    if (!Touch(anim)) return 1;
    // One byte longer than a table entry and zeroed, so the text ends even when an entry fills its
    // whole width.
    char base[sizeof(JgCdObjName[0]) + 1] = {};
    std::memcpy(base, JgCdObjName[kind], sizeof(JgCdObjName[0]));
    constexpr int kNameBytes = 32;
    for (int n = 1; n <= kCdAnimNameLastNo; ++n) {
      char text[sizeof(base) + 16] = {};
      std::snprintf(text, sizeof(text), "%s%d", base, n);
      text[kNameBytes - 1] = 0;  // a name field holds 31 characters
      // Copied out before the test, so the caller has the last name tried, and the error below can
      // show it, when all numbers are in use.
      std::memcpy(name, text, kNameBytes);
      JsOmName proxy{};
      if (OmNameProxy(&proxy, text, kNameBytes) != 0) return 1;
      if (CdNameInUse(&proxy, 0) == 0) return 0;
    }
    // Every number is taken: the last name formed is in use.
    return DbErrLog(kDbErrNameInUse, name);
  });
}

// name and layerId serve as outputs when set is 0 and as inputs otherwise. On a write 32 bytes are
// read from name, so a shorter buffer will not do.
int CdAnimActLyr(JsObjHandle* anim, int set, char* name, uint8_t* layerId) {
  if (!name || !layerId) return DbErrLog(kDbErrNullArg, "CdAnimActLyr");
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimActLyr: not an animation");
  if (set == 0) {
    std::memcpy(name, a->layerName, sizeof(a->layerName));
    *layerId = a->layerId;
    return 0;
  }
  JsCdAnimRec* w = Touch(anim);
  if (!w) return 1;
  std::memcpy(w->layerName, name, sizeof(w->layerName));
  // The bytes are copied raw, so the end is forced here; a name filling all 32 bytes loses its
  // last character.
  w->layerName[sizeof(w->layerName) - 1] = 0;
  w->layerId = *layerId;
  return 0;
}

int CdDocAnimTouch(JsObjDoc* om, JsObjBin* doc, int report, JsObjHandle* anim) {
  JsCdAnimRec* a = AnimRec(anim);
  if (!a) return report ? DbErrLog(kDbErrBadArg, "CdDocAnimTouch: not an animation") : 1;
  // The before-image is taken with the temporary group hidden.
  const int32_t temp = a->temp;
  // Every touch made through Touch passes here, so the recorded state never names the temporary
  // group. The field is put back below before the status is looked at, so a refused touch does not
  // lose the group either.
  a->temp = -1;
  const int st = OmDocObjTouch(om, doc, anim);
  if (JsCdAnimRec* back = AnimRec(anim)) back->temp = temp;
  return st != 0 ? 1 : 0;
}

int CdAnimGrpMsgIdx(JsObjHandle* anim, JsObjMsg* msg) {
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimGrpMsgIdx: not an animation");
  return GroupMsg(a->lights, msg);
}

int CdAnimLiteAct(JsObjHandle* anim) {
  if (!anim) return 0;
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimLiteAct: not an animation");
  // A copy is used from here on, so the messages sent to the lights cannot change which groups are
  // visited.
  const JsCdAnimRec r = *a;
  return Assy::Guard("CdAnimLiteAct", [&]() -> int {
    // The slots are switched off before the walk, so lights that do not belong to this animation
    // do not stay on.
    CdLiteSlotsOff();
    int count = 0;
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    // The same count serves both groups below, so numbering goes on from the light group into the
    // assembly group instead of starting again at 0.
    m.arg1 = reinterpret_cast<uintptr_t>(&count);
    m.arg2 = reinterpret_cast<uintptr_t>(&CdLiteLog);
    if (GroupMsg(r.lights, &m) != 0) return 1;
    if (r.assyLights && GroupMsg(r.assy, &m) != 0) return 1;
    diUpdEyeLite();
    diResetLites();
    return CdLiteDefault() != 0 ? 1 : 0;
  });
}

namespace {

// The group field is a template argument, so each traversal below is one line and shares the class
// check and the treatment of absent groups.
template <int32_t JsCdAnimRec::*Field>
int TravGroup(JsObjHandle* anim, JsObjMsg* msg, const char* op) {
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, op);
  return GroupMsg(a->*Field, msg);
}

}  // namespace

int CdAnimTravPar(JsObjHandle* anim, JsObjMsg* msg) {
  // A handle with its object loaded is taken as it is, with no class check, so the caller must
  // pass an animation. Otherwise AnimRec looks it up, and a handle that fails there gives 0
  // without an error.
  const JsCdAnimRec* a = anim && anim->obj ? static_cast<JsCdAnimRec*>(anim->obj->record) : AnimRec(anim);
  if (!a || a->part < 1) return 0;
  return OmDocObjMsgIdx(JgOm, ActiveBin(), a->part, msg);
}
int CdAnimTravLyr(JsObjHandle* anim, JsObjMsg* msg) {
  return TravGroup<&JsCdAnimRec::layers>(anim, msg, "CdAnimTravLyr: not an animation");
}
int CdAnimTravWire(JsObjHandle* anim, JsObjMsg* msg) {
  return TravGroup<&JsCdAnimRec::wire>(anim, msg, "CdAnimTravWire: not an animation");
}
int CdAnimTravViews(JsObjHandle* anim, JsObjMsg* msg) {
  return TravGroup<&JsCdAnimRec::views>(anim, msg, "CdAnimTravViews: not an animation");
}
int CdAnimTravAssy(JsObjHandle* anim, JsObjMsg* msg) {
  return TravGroup<&JsCdAnimRec::assy>(anim, msg, "CdAnimTravAssy: not an animation");
}
int CdAnimTravDim(JsObjHandle* anim, JsObjMsg* msg) {
  const JsCdAnimRec* a = AnimRec(anim);
  if (!a) return DbErrLog(kDbErrBadArg, "CdAnimTravDim: not an animation");
  // Read before the dimensions get the message, since their handlers could change the animation
  // and leave the record pointer out of date.
  const int annot = a->annot;
  if (const int st = GroupMsg(a->dims, msg); st != 0) return st;
  return GroupMsg(annot, msg);
}
