// The configuration of a part or state read through routing and by
// configuration name, bound, the colour of the current state, and the
// deletion of a part state.
#include <cstring>

#include "access/CdObjVar.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "om/OmGrp.h"
#include "om/OmObj.h"
#include "assembly/CdAsmTreeBuild.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "assembly/CdCfg.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// Where the colour lies in the surface attribute: its low 16 bits at byte
// 40, its high byte at 42.
constexpr size_t kColourAt = 40;

}  // namespace

int CdPartCfgInqByStateId(JsObjHandle* part, int stateId) {
  if (!part || !RecQuiet(ActiveBin(), part)) return -1;
  const int routed = CdPartRoute(ActiveBin(), part, stateId, nullptr);
  return routed < 1 ? -1 : CdPartStateGetCfg(routed);
}

int CdPartStateIdInqByCfgName(JsObjHandle* part, const char* name) {
  if (!name || !*name) return 0;
  JsObjHandle cfg{-1, nullptr, 0};
  if (CdPartGetCfgOh(part, name, &cfg) != 0 || cfg.idx < 1) return 0;
  return CdCfgPartStateIdInq(&cfg);
}

int CdPartStateSetCfg(JsObjHandle* h, int cfg) {
  if (!h || !ActiveBin()) return DbErrLog(kDbErrNullArg, "CdPartStateSetCfg");
  const JsCdPart* r = RecErr(ActiveBin(), h);
  if (!r) return 1;
  if (r->idxCfg == cfg) return 0;
  if (r->idxOwnerPart < 1) {
    // A part is bound to its default configuration only.
    JsObjHandle c{cfg, nullptr, 0};
    uint8_t isDefault = 0;
    if (CdObjVarGet(&c, kCdCfgVarDefault, &isDefault) != 0 || isDefault == 0) return 1;
  }
  JsCdPart* w = Touch(h);
  if (!w) return 1;
  w->idxCfg = cfg;
  return 0;
}

int CdPartStateSetColor(JsObjHandle* part, uint32_t colour) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 1;
  auto* bytes = reinterpret_cast<uint8_t*>(&l.s->surfAttr);
  const uint16_t low = static_cast<uint16_t>(colour & 0xFFFFu);
  std::memcpy(bytes + kColourAt, &low, sizeof(low));
  bytes[kColourAt + 2] = static_cast<uint8_t>((colour >> 16) & 0xFFu);
  return 0;
}

int CdPartStateGetColor(JsObjHandle* part, uint8_t* rgb) {
  if (!rgb) return DbErrLog(kDbErrNullArg, "CdPartStateGetColor");
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 1;
  std::memcpy(rgb, reinterpret_cast<const uint8_t*>(&l.s->surfAttr) + kColourAt, 3);
  return 0;
}

int CdPartStateDel(int stateIndex, int partIndex) {
  if (stateIndex < 1) return 0;
  JsObjBin* bin = ActiveBin();
  JsObjHandle s{stateIndex, nullptr, 0};
  const JsCdPart* sr = RecErr(bin, &s);
  if (!sr) return 1;
  JsObjHandle p{partIndex, nullptr, 0};
  const bool owned = sr->idxOwnerPart == partIndex;
  const JsCdPart* pr = owned ? RecErr(bin, &p) : nullptr;
  if (owned && !pr) return 1;
  // The part lets go of the state first: as its active or default state
  // and as the first member of its state group (which names the group).
  const bool active = pr && pr->idxActiveState == stateIndex;
  const bool dflt = pr && pr->idxDefaultState == stateIndex;
  const bool first = pr && pr->idxStates == stateIndex;
  if (active || dflt || first) {
    JsCdPart* w = Touch(&p);
    if (!w) return 1;
    if (active) w->idxActiveState = -1;
    if (dflt) w->idxDefaultState = -1;
    if (first && (OmUpdHandle(&s) != 0 || OmGrpRmFrom(&p, &s, &w->idxStates) != 0)) {
      if (active) w->idxActiveState = stateIndex;
      if (dflt) w->idxDefaultState = stateIndex;
      return 1;
    }
  }
  JK::AssyCtx::AssemblyCtxRemoveAssemOwnAt(bin, stateIndex);
  // The state's network: what its state fields hold, then the state.
  int st = 0;
  for (auto f : kStateFields) {
    const JsCdPart* r = OmUpdHandle(&s) == 0 ? static_cast<const JsCdPart*>(s.obj->record) : nullptr;
    if (!r) {
      st = 1;
      break;
    }
    if (r->*f >= 1 && OmDocNetDelIdx(JgOm, bin, r->*f, 0) != 0) {
      st = 1;
      break;
    }
  }
  if (st == 0) st = OmUpdHandle(&s) != 0 ? 1 : OmDocNetDel(JgOm, bin, &s);
  if (st != 0 && (active || dflt || first)) {
    // The state lives on: the part names it again.
    if (JsCdPart* w = OmUpdHandle(&p) == 0 ? static_cast<JsCdPart*>(p.obj->record) : nullptr) {
      if (active) w->idxActiveState = stateIndex;
      if (dflt) w->idxDefaultState = stateIndex;
      if (first && OmUpdHandle(&s) == 0) OmDocGrpAddToLoc(JgOm, bin, &p, &s, &w->idxStates, 1);
    }
  }
  return st;
}
