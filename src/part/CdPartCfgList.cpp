// A part's configurations: look-up by name, the default configuration made
// when missing, the name test, and the lists of configurations and of
// configuration key items by kind.
#include <memory>
#include <vector>

#include "access/CdNameNum.h"
#include "access/CdObjVar.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdPartCfgSlots.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "assembly/CdCfg.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

void ClearList(int* count, int** list) {
  if (count) *count = 0;
  if (list) *list = nullptr;
}

// A group list of the manager, freed on every path.
struct GroupList {
  int count = 0;
  int* members = nullptr;
  ~GroupList() { JkMemFree(&members); }
};

// The members of idxCfgKeyItems whose kind byte is kind, in group order.
int KeyItems(JsObjHandle* part, int kind, int* count, int** list, const char* op) {
  if (!count) return DbErrLog(kDbErrNullArg, op);
  ClearList(count, list);
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  if (l.p->idxCfgKeyItems < 1) return 0;
  GroupList all;
  if (OmDocGrpList(JgOm, ActiveBin(), l.p->idxCfgKeyItems, &all.count, &all.members) != 0) return 1;
  if (all.count > 0 && !JgCdPartCfgCalls.cfgKeyGetInf) return NoService("CdCfgKeyGetInf");
  std::vector<int> chosen;
  try {
    for (int k = 0; k < all.count; ++k) {
      JsObjHandle item{all.members[k], nullptr, 0};
      uint8_t got = 0;
      if (JgCdPartCfgCalls.cfgKeyGetInf(&item, &got) != 0) return 1;
      if (got == kind) chosen.push_back(all.members[k]);
    }
  } catch (...) {
    return DbErrCaught(op);
  }
  const int n = static_cast<int>(chosen.size());
  if (n > 0 && list) {
    int* copy = nullptr;
    if (JkMemDup(sizeof(int) * static_cast<size_t>(n), chosen.data(), &copy) != 0) return 1;
    *list = copy;
  }
  *count = n;
  return 0;
}

}  // namespace

int CdPartGetCfgOh(JsObjHandle* part, const char* name, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartGetCfgOh");
  *out = JsObjHandle{-1, nullptr, 0};
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  if (!name || l.p->idxCfgs < 1) return 0;
  int found = -1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodGrpName);
  m.arg1 = reinterpret_cast<uintptr_t>(name);
  m.arg2 = reinterpret_cast<uintptr_t>(&found);
  Group(l.p->idxCfgs, &m);
  if (found >= 1) {
    JsObjHandle h{found, nullptr, 0};
    if (OmUpdHandle(&h) == 0) *out = h;
  }
  return 0;
}

int CdPartDefaultCfgMake(JsObjHandle* part, JsObjHandle* out) {
  if (out) *out = JsObjHandle{-1, nullptr, 0};
  int cfg = -1;
  if (CdPartDefaultCfgGet(part, &cfg) != 0) return 1;
  Loaded l;
  if (Load(part, &l, false) != 0) return 1;
  JsObjHandle c{cfg, nullptr, 0};
  if (cfg < 1) {
    const char* name = JkMsg(JkDbMsgID(), kCdMsgDefaultCfgName);
    const char* text = JkMsg(JkDbMsgID(), kCdMsgDefaultCfgText);
    if (CdCfgCreate(name, text, l.part.idx, -1, -1, &c) != 0 || c.idx < 1) return 1;
    // From here a failure takes the new configuration away again.
    const uint8_t on = 1;
    JsObjHandle p = l.part;
    if (CdObjVarSet(&c, kCdCfgVarDefault, &on) != 0 || CdPartActiveCfgSet_Bin(p.idx, c.idx, ActiveBin()) != 0 ||
        CdPartStateSetCfg(&p, c.idx) != 0) {
      if (OmUpdHandle(&c) == 0) OmDocNetDel(JgOm, ActiveBin(), &c);
      return 1;
    }
  }
  if (OmUpdHandle(&c) != 0) return 1;
  if (out) *out = c;
  return 0;
}

int CdPartCfgNameExists(JsObjHandle* part, const char* name, int kind) {
  Loaded l;
  if (!part || !name || Load(part, &l, true) != 0) return 0;
  return CdNameExists(l.p->idxCfgs, -1, -1, -1, kind, name);
}

int CdPartGetAllCfgs(JsObjHandle* part, int* count, int** list) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdPartGetAllCfgs");
  ClearList(count, list);
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 1;
  if (l.p->idxCfgs < 1) return 0;
  if (!list) {
    int n = 0;
    if (OmGrpCntIdx(l.p->idxCfgs, &n) != 0) return 1;
    *count = n;
    return 0;
  }
  GroupList all;
  if (OmDocGrpList(JgOm, ActiveBin(), l.p->idxCfgs, &all.count, &all.members) != 0) return 1;
  *count = all.count;
  *list = all.members;
  all.members = nullptr;
  return 0;
}

int CdPartGetAllCfgKeyItems(JsObjHandle* part, int* count, int** list) {
  return KeyItems(part, kCdCfgKeyKindKey, count, list, "CdPartGetAllCfgKeyItems");
}

int CdPartGetAllCfgCoustumItems(JsObjHandle* part, int* count, int** list) {
  return KeyItems(part, kCdCfgKeyKindCustom, count, list, "CdPartGetAllCfgCoustumItems");
}

int CdPartGetAllCfgConfigItems(JsObjHandle* part, int* count, int** list) {
  return KeyItems(part, kCdCfgKeyKindConfig, count, list, "CdPartGetAllCfgConfigItems");
}

int CdPartGetCfgKeyItemGrpIndx(JsObjHandle* part, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartGetCfgKeyItemGrpIndx");
  *out = -1;
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  *out = l.p->idxCfgKeyItems;
  return 0;
}

int CdPartCfgDelKeyItems(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsCdPart* w = Touch(&l.part);
  if (!w) return 1;
  return OmDocNetDelIdx(JgOm, ActiveBin(), &w->idxCfgKeyItems, 0) != 0 ? 1 : 0;
}
