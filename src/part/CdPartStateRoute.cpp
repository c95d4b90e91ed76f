// Routing a part and a state id to the part object that realises it, the
// origin of a state given by index, the reference test of a state, the
// topmost parent of a part, the state id of a part or state and the state
// words of its record.
#include "access/CdObjLink.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

int CdPartRoute(JsObjBin* bin, JsObjHandle* part, int stateId, int* flag) {
  if (flag) *flag = 1;
  if (!part) return -1;
  const int given = part->idx;
  const JsCdPart* r = stateId < 0 ? nullptr : RecQuiet(bin, part);
  if (!r) return given;
  JsObjHandle p = *part;
  if (r->idxOwnerPart >= 1) {
    JsObjHandle owner{r->idxOwnerPart, nullptr, 0};
    if (!(r = RecQuiet(bin, &owner))) return given;
    p = owner;
  }
  const int self = p.idx, def = r->idxDefaultState, states = r->idxStates;
  if (stateId == 0) {
    if (flag) *flag = 0;
    return def >= 1 ? def : self;
  }
  if (states < 1) return self;
  int found = -1;
  RingWalk(bin, states, [&](int i) {
    JsObjHandle h{i, nullptr, 0};
    const JsCdPart* s = RecQuiet(bin, &h);
    if (!s || s->stateId != stateId) return 0;
    found = i;
    return 1;
  });
  if (found >= 1) {
    if (flag) *flag = 0;
    return found;
  }
  return def >= 1 ? def : self;
}

int CdPartGotoOriginIdx(int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdPartGotoOriginIdx");
  JsObjHandle h{*index, nullptr, 0};
  const int st = CdPartGotoOrigin(&h);
  *index = h.idx;
  return st;
}

int CdPartChkRefId(JsObjHandle* h, int index) {
  if (!h || index < 1 || index == h->idx) return 0;
  const JsCdPart* r = RecQuiet(ActiveBin(), h);
  return r && r->idxOwnerPart == index ? 1 : 0;
}

int CdPartParent(JsObjHandle* h) {
  if (!h || !RecQuiet(ActiveBin(), h)) return 0;
  JsObjHandle cur = *h;
  for (int step = 0; step < kCdPartParentMaxSteps; ++step) {
    JsObjHandle parent{-1, nullptr, 0};
    if (CdObjGetPar(&cur, &parent) != 0 || parent.idx < 1) return cur.idx;
    cur = parent;
  }
  return 0;
}

int CdPartStateIdInqBin(JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  const JsCdPart* r = index >= 1 ? RecQuiet(bin, &h) : nullptr;
  if (!r) return 0;
  if (r->idxOwnerPart >= 1) return r->stateId;
  if (r->idxActiveState < 1) return 0;
  JsObjHandle a{r->idxActiveState, nullptr, 0};
  const JsCdPart* s = RecQuiet(bin, &a);
  return s ? s->stateId : 0;
}

int CdPartStatesInqBin(JsObjBin* bin, int index, int* basePart, int* activeState, int* defaultState) {
  if (!basePart || !activeState || !defaultState) return DbErrLog(kDbErrNullArg, "CdPartStatesInqBin");
  *basePart = *activeState = *defaultState = -1;
  JsObjHandle h{index, nullptr, 0};
  const JsCdPart* r = index >= 1 ? RecQuiet(bin, &h) : nullptr;
  if (!r) return 1;
  *basePart = r->idxOwnerPart;
  *activeState = r->idxActiveState;
  *defaultState = r->idxDefaultState;
  return 0;
}

int CdPartFirstAsmAtInqBin(JsObjBin* bin, int index) {
  JsObjHandle h{index, nullptr, 0};
  const JsCdPart* r = index >= 1 ? RecQuiet(bin, &h) : nullptr;
  return r ? r->idxAssyOwnAt : -1;
}

int CdPartStateIdInq(int index) { return CdPartStateIdInqBin(ActiveBin(), index); }
