// The document-event handlers of the library's variable blocks.
#include "settings/DbDocVars.h"

#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "common/DbMsg.h"
#include "common/DbVarBlock.h"
#include "settings/YeDbVars.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {
// Stores a copy of block in slot of doc, logging a refusal.
template <class T>
int StoreCopy(Ds::Document& doc, int slot, const T& block) {
  if (Halvern::Tarvo::Db::DocBlockStore(doc, slot, block) != 0) return DbErrLog(kDbErrVarStore, "DbDocVarsCreate");
  return 0;
}

int DbDocVarsNone(int, Ds::Document&) { return 0; }

// Connected while the library is loaded.
const Halvern::Tarvo::Db::DocEventConnection gConnection(DbDocVarsCreate, DbDocVarsNone, DbDocVarsInit, DbDocVarsExit);
}  // namespace

int DbDocVarsCreate(int, Ds::Document& doc) {
  Ds::Document* global = Ds::System::instance()->globalDocument();
  if (!global) return DbErrLog(kDbErrNullArg, "DbDocVarsCreate");
  // An empty slot of the global document raises the verification failure
  // here, which the document system reports as a failed creation.
  const YeDbPubVars& pub = global->variable(Ds::Variable::DbPubVars).to<YeDbPubVars>();
  const YeDbPriVars& pri = global->variable(Ds::Variable::DbPriVars).to<YeDbPriVars>();
  if (StoreCopy(doc, Ds::Variable::DbPubVars, pub) != 0) return 1;
  if (StoreCopy(doc, Ds::Variable::DbPriVars, pri) != 0) return 1;
  return 0;
}

int DbDocVarsInit(int, Ds::Document& doc) {
  doc.variable(Ds::Variable::DbPubVars).to<YeDbPubVars>().docInit(doc.name());
  doc.variable(Ds::Variable::DbPriVars).to<YeDbPriVars>().docInit();
  return 0;
}

int DbDocVarsExit(int, Ds::Document& doc) {
  doc.variable(Ds::Variable::DbPubVars).to<YeDbPubVars>().docExit();
  doc.variable(Ds::Variable::DbPriVars).to<YeDbPriVars>().docExit();
  return 0;
}
