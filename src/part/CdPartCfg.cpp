// The part's origin, configurations and states: the active state and
// configuration, their change, the default state and new states.
#include <cstring>
#include <memory>

#include "access/CdObjVar.h"
#include "access/CdTargData.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "part/CdPartSvcSlots.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdBackup.h"
#include "assembly/CdCfg.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

constexpr double kBoxLo = 1e20;   // the x, y, z minimum of an empty box
constexpr double kBoxHi = -1e20;  // its maximum

void EmptyBox(double box[6]) {
  for (int k = 0; k < 3; ++k) {
    box[2 * k] = kBoxLo;
    box[2 * k + 1] = kBoxHi;
  }
}

// Stops at the first configuration whose default flag is set.
int DefaultCfgCb(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || OmBinObjClass(ActiveBin(), h) != kCdClsCfg) return 0;
  uint8_t flag = 0;
  if (CdObjVarGet(h, kCdCfgVarDefault, &flag) != 0 || flag == 0) return 0;
  *reinterpret_cast<int*>(msg->arg1) = h->idx;
  return kOmTravStop;
}

// *out := the default configuration of the group (-1 none); the walk's
// status, so that a walk that could not look is not taken for "none".
int FindDefaultCfg(int group, int* out) {
  *out = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg1 = reinterpret_cast<uintptr_t>(out);
  m.arg2 = reinterpret_cast<uintptr_t>(&DefaultCfgCb);
  const int st = Group(group, &m);
  return st == kOmTravStop ? 0 : st;
}

// Adds a cleared state of the part: state id, configuration (-1 none), the
// owner and the state fields -1, an empty box; then puts it into the part's
// state group (the part touched by the caller). 1 when either step fails,
// nothing left behind.
int MakeStateObj(JsObjHandle* part, int stateId, int cfg, JsObjHandle* out) {
  *out = JsObjHandle{-1, nullptr, 0};
  auto r = std::make_unique<JsCdPart>();
  std::memset(r.get(), 0, sizeof(JsCdPart));
  r->stateId = stateId;
  r->idxCfg = cfg;
  r->idxOwnerPart = part->idx;
  for (auto f : kStateFields) r.get()->*f = -1;
  EmptyBox(r->box);
  JsOmAddHead head{};
  head.record = r.get();
  head.reqIdx = -1;
  head.size = kCdPartSize;
  head.classWord = OmClassWord(kCdClsPart, kCdPartRevision);
  JsObjHandle s{-1, nullptr, 0};
  if (OmDocObjAdd(JgOm, ActiveBin(), &head, &s) != 0) return 1;
  if (OmUpdHandle(part) != 0 ||
      OmDocGrpAddTo(JgOm, ActiveBin(), part, &s, &static_cast<JsCdPart*>(part->obj->record)->idxStates) != 0) {
    OmDocObjDel(JgOm, ActiveBin(), &s);
    return 1;
  }
  *out = s;
  return 0;
}

// Takes a state made by this file away again: what its state fields name
// (copies, a new brep), then the state out of the part's state group and
// deleted.
void DropState(JsObjHandle* part, JsObjHandle* state) {
  for (auto f : kStateFields) {
    JsCdPart* s = OmUpdHandle(state) == 0 ? static_cast<JsCdPart*>(state->obj->record) : nullptr;
    if (s && s->*f >= 1) {
      int field = s->*f;
      s->*f = -1;
      OmDocNetDelIdx(JgOm, ActiveBin(), &field, 0);
    }
  }
  if (OmUpdHandle(part) == 0 && OmUpdHandle(state) == 0)
    OmGrpRmFrom(part, state, &static_cast<JsCdPart*>(part->obj->record)->idxStates);
  OmDocObjDel(JgOm, ActiveBin(), state);
}

// The part record of h again (records may move when marked changed).
JsCdPart* Again(JsObjHandle* h) { return OmUpdHandle(h) == 0 ? static_cast<JsCdPart*>(h->obj->record) : nullptr; }

// The active state's brep, explicit brep and history objects copied into
// the new state in one copy, with unique ids kept, unmapped indices zeroed
// and automatic backups off for the copy.
int CopyExplicit(JsObjHandle* part, JsObjHandle* state) {
  const int active = CdPartActivePartStateInq(part->idx);
  if (active < 1 || active == state->idx) return DbErrLog(kDbErrBadArg, "CdPartMakePartState: no other active state");
  const JsCdPart* a = RecIdx(active);
  if (!a) return 1;
  const int src[3] = {a->idxBrep, a->idxExplicitBrep, a->idxHistObjs};
  int copies[3] = {-1, -1, -1};
  int sources[3];
  int n = 0;
  for (int k = 0; k < 3; ++k)
    if (src[k] >= 1) sources[n++] = src[k];
  int made[3] = {-1, -1, -1};
  if (n > 0) {
    const int uid = JgUidDisable, zero = JgOmIdxMapZero, backup = JgOmSkipAutoBackup;
    JgUidDisable = 1;
    JgOmIdxMapZero = 1;
    JgOmSkipAutoBackup = 1;
    const int slot = JgOm->activeSlot;
    const int st = OmCopyListData(n, slot, sources, slot, made);
    JgUidDisable = uid;
    JgOmIdxMapZero = zero;
    JgOmSkipAutoBackup = backup;
    if (st != 0) return 1;
  }
  for (int k = 0, m = 0; k < 3; ++k)
    if (src[k] >= 1) copies[k] = made[m++];
  JsCdPart* s = Touch(state);
  if (!s) return 1;
  // What the new state held before (nothing, as it was just made) goes
  // before it takes the copies.
  if (OmDocNetDelIdx(JgOm, ActiveBin(), &s->idxHistObjs, 1) != 0) return 1;
  if (!(s = Again(state)) || OmDocNetDelIdx(JgOm, ActiveBin(), &s->idxBrep, 1) != 0) return 1;
  if (!(s = Again(state))) return 1;
  s->idxBrep = copies[0];
  s->idxExplicitBrep = copies[1];
  s->idxHistObjs = copies[2];
  if (CdTargDataTouch() != 0) return 1;
  return CdBackupRestore() != 0 ? 1 : 0;
}

// The part state the configuration names (-1 when it names none, or only
// its part); 1 for an index that is no configuration.
int CfgStateInq(int cfg, int* state) {
  JsObjHandle h{cfg, nullptr, 0};
  JsCfgData d{};
  if (CdCfgDataGet(&h, &d) != 0) return 1;
  const int s = CdCfgPartStateInq(&h);
  *state = s >= 1 && s != d.part ? s : -1;
  return 0;
}

}  // namespace

int CdPartGotoOrigin(JsObjHandle* h) {
  if (!h || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdPartGotoOrigin");
  if (int st = OmBinObjCheck(ActiveBin(), h, kCdClsPart)) return st;
  const JsCdPart* r = RecQuiet(ActiveBin(), h);
  if (!r) return 1;
  if (r->idxOwnerPart < 1) return r->idxOwnerPart;
  const JsObjHandle saved = *h;
  JsObjHandle owner{r->idxOwnerPart, nullptr, 0};
  if (int st = OmBinObjClassErr(ActiveBin(), &owner, kCdClsPart)) {
    *h = saved;
    return st;
  }
  *h = owner;
  return 0;
}

int CdPartStateGetCfg(int stateIndex) {
  const JsCdPart* r = RecIdx(stateIndex);
  return r ? r->idxCfg : -1;
}

int CdPartDefaultCfgGet(JsObjHandle* part, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartDefaultCfgGet");
  *out = -1;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  FindDefaultCfg(l.p->idxCfgs, out);
  return 0;
}

int CdPartActivePartStateInq(int partIndex) {
  JsObjHandle h{partIndex, nullptr, 0};
  if (partIndex < 1 || !RecQuiet(ActiveBin(), &h)) return -1;
  CdPartGotoOrigin(&h);
  const JsCdPart* r = RecQuiet(ActiveBin(), &h);
  if (!r) return -1;
  if (r->idxActiveState >= 1) return r->idxActiveState;
  if (r->idxDefaultState >= 1) return r->idxDefaultState;
  return h.idx;
}

int CdPartActiveCfgGet(JsObjHandle* part, int* outCfg) {
  if (!outCfg) return DbErrLog(kDbErrNullArg, "CdPartActiveCfgGet");
  *outCfg = -1;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  if (l.p->idxActiveState >= 1) *outCfg = CdPartStateGetCfg(l.p->idxActiveState);
  if (*outCfg >= 1) return 0;
  *outCfg = -1;
  return CdPartDefaultCfgGet(&l.part, outCfg) != 0 ? 1 : 0;
}

int CdPartStateIsActive(JsObjHandle* part, int stateId) {
  int cfg = -1;
  if (CdPartActiveCfgGet(part, &cfg) != 0 || cfg < 1) return 0;
  JsObjHandle c{cfg, nullptr, 0};
  return CdCfgPartStateIdInq(&c) == stateId ? 1 : 0;
}

int CdPartActiveCfgSet_Bin(int partIndex, int cfg, JsObjBin* bin) {
  if (!bin) return DbErrLog(kDbErrNullArg, "CdPartActiveCfgSet_Bin");
  JsObjHandle h{partIndex, nullptr, 0};
  const JsCdPart* r = RecErr(bin, &h);
  if (!r) return 1;
  int state = -1;
  if (CfgStateInq(cfg, &state) != 0) return 1;
  if (!(r = RecErr(bin, &h))) return 1;
  if (state == r->idxActiveState) return 0;
  int32_t next = state;
  if (state == r->idxDefaultState || state == partIndex) {
    if (r->idxActiveState == -1) return 0;
    next = -1;
  }
  if (CdDocPartTouch(JgOm, bin, 1, &h) != 0 || OmUpdHandle_Bin(bin, &h) != 0) return 1;
  static_cast<JsCdPart*>(h.obj->record)->idxActiveState = next;
  return 0;
}

int CdPartDefCfgStatePrep(JsObjHandle* part) {
  if (!part) return DbErrLog(kDbErrNullArg, "CdPartDefCfgStatePrep");
  JsObjHandle p{-1, nullptr, 0};
  JsCdPart* r = nullptr;
  if (!ActiveBin() || CdPartLoadPartEx(ActiveBin(), part, &p, &r) != 0) return 1;
  if (r->nextStateId > 0) return 0;
  if (r->idxDefaultState >= 1) return DbErrLog(kDbErrBadArg, "CdPartDefCfgStatePrep: a default state without ids");
  // A configuration walk that fails is a failure here: taken for "no
  // default configuration" it would mark the default state as made.
  int cfg = -1;
  if (FindDefaultCfg(r->idxCfgs, &cfg) != 0) return 1;
  if (!(r = Touch(&p))) return 1;
  r->nextStateId = 1;
  if (cfg < 1) return 0;
  // From here a failure takes the state away and puts the id counter back.
  JsObjHandle s{-1, nullptr, 0};
  auto fail = [&](bool made) {
    if (made) DropState(&p, &s);
    if (JsCdPart* back = Again(&p)) back->nextStateId = 0;
    return 1;
  };
  if (MakeStateObj(&p, 0, cfg, &s) != 0) return fail(false);
  JsObjHandle ch{cfg, nullptr, 0};
  if (CdCfgPartStateSet(&ch, s.idx) != 0) return fail(true);
  JsCdPart* sr = Touch(&s);
  if (!sr || !(r = Again(&p))) {
    CdCfgPartStateSet(&ch, -1);
    return fail(true);
  }
  for (auto f : kStateFields) {
    sr->*f = r->*f;
    r->*f = -1;
  }
  std::memcpy(sr->box, r->box, sizeof(sr->box));
  EmptyBox(r->box);
  r->idxDefaultState = s.idx;
  JK::AssyCtx::AssemblyCtxMigrateAssemOwnAt(ActiveBin(), p.idx, s.idx);
  return 0;
}

int CdPartMakePartState(JsObjHandle* part, JsObjHandle* outState) {
  if (!outState) return DbErrLog(kDbErrNullArg, "CdPartMakePartState");
  *outState = JsObjHandle{-1, nullptr, 0};
  if (!part || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdPartMakePartState");
  const JsCdPart* r0 = RecErr(ActiveBin(), part);
  if (!r0) return 1;
  if (r0->idxOwnerPart >= 1) return DbErrLog(kDbErrBadArg, "CdPartMakePartState: a state has no states");
  JsObjHandle p = *part;
  const int hasExplicit = CdPartHasExplicitBrep(&p);
  if (CdPartDefCfgStatePrep(&p) != 0) return 1;
  JsCdPart* r = Touch(&p);
  if (!r) return 1;
  const int32_t id = r->nextStateId;
  JsObjHandle s{-1, nullptr, 0};
  if (MakeStateObj(&p, id, -1, &s) != 0) return 1;
  if (!(r = Again(&p))) return 1;
  r->nextStateId = id + 1;
  auto fail = [&]() {
    DropState(&p, &s);
    if (JsCdPart* back = Again(&p)) back->nextStateId = id;
    return 1;
  };
  if (hasExplicit && CopyExplicit(&p, &s) != 0) return fail();
  JsCdPart* sr = Again(&s);
  if (!sr) return fail();
  if (sr->idxBrep < 1) {
    int brep = -1;
    if (CdBrepCreate2(p.idx, &brep) != 0) return fail();
    if (!(sr = Touch(&s))) {
      OmDocObjDelIdx(JgOm, ActiveBin(), brep);
      return fail();
    }
    sr->idxBrep = brep;
  }
  *outState = s;
  return 0;
}
