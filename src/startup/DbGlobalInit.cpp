// The library's global state at start-up.
#include "startup/DbGlobalInit.h"

#include "settings/CdUnit.h"
#include "core/JkList.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "common/DbCallbacks.h"
#include "common/DbMsg.h"
#include "startup/DbCfgInit.h"
#include "common/DbVarBlock.h"
#include "settings/YeDbVars.h"

namespace Ds = Halvern::Tarvo::Ds;
using Halvern::Tarvo::Db::DocBlockStore;

char JgCdObjName[kJgCdObjNameCnt][32];
int JgCdAutoCacheInterval = 0;
int JgCdAutoCacheMax = 0;

int JkDbGlobalRepeat(int) {
  JgCdAutoCacheInterval = 10;
  JgCdAutoCacheMax = 10;
  JgCfLin = CdCfUnitMake(1.0, "mm", 2, 1);
  JgCfMass = CdCfUnitMake(1.0, "kg", 4, 12);
  return 0;
}

namespace {

int GlobalInit(int repeat) {
  if (repeat == 0) {
    int base = 0;
    if (JkMsgLoadFile("CadFtrName.MSG", &base) != 0) return 1;
    if (!JgTtDb && JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 10, 100, 0, &JgTtDb) != 0) return 1;
    for (int i = 0; i < kJgCdObjNameCnt; ++i) {
      JkStrCpy(JgCdObjName[i], JkMsg(base, i), 32);
      JgCdObjName[i][31] = '\0';
    }
  }
  JkDbGlobalRepeat(repeat);
  if (repeat == 0 && JkDbCfgInit() != 0) return 1;

  // The global document gets a zero-filled public block and a
  // default-constructed private block; a store that fails leaves the slot
  // empty and the read-back below raises the verification failure.
  Ds::Document* g = Ds::System::instance()->globalDocument();
  if (!g) return DbErrLog(kDbErrInternal, "JkDbGlobalInit");
  DocBlockStore(*g, Ds::Variable::DbPubVars, YeDbPubVars{});
  DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{});
  YeDbPubVars& pub = g->variable(Ds::Variable::DbPubVars).to<YeDbPubVars>();
  YeDbPriVars& pri = g->variable(Ds::Variable::DbPriVars).to<YeDbPriVars>();
  pub.appInit();
  pri.appInit();
  return 0;
}

}  // namespace

int JkDbGlobalInit(int repeat, int) {
  try {
    return GlobalInit(repeat);
  } catch (...) {
    return DbErrCaught("JkDbGlobalInit");
  }
}
