// The document-event handlers of the library's variable blocks.
#include "startup/DbDocVars.h"

#include <new>

#include "core/JkMsg.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "startup/DbInit.h"
#include "startup/DbMsgNum.h"
#include "startup/YeDbVars.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {
// Stores a copy of block in slot of doc; the temporary holder is destroyed
// whether or not the document took it over.
template <class T>
int StoreCopy(Ds::Document& doc, int slot, const T& block) {
  Ds::Variable v(new (std::nothrow) Ds::Variable::ValueHolder<T>(block));
  if (!v.isValid() || doc.setVariable(slot, v) != 0) {
    JkErrLogNum(JkDbErrID(), kDbErrVarStore, "DbDocVarsCreate", 0);
    return 1;
  }
  return 0;
}

int DbDocVarsNone(int, Ds::Document&) { return 0; }

// Connects the four handlers at load and disconnects them at unload.
struct DbDocVarsConnection {
  DbDocVarsConnection() {
    Ds::System* s = Ds::System::instance();
    s->connect(Ds::System::DocumentCreated, DbDocVarsCreate);
    s->connect(Ds::System::DocumentUnused, DbDocVarsNone);
    s->connect(Ds::System::DocumentInitialised, DbDocVarsInit);
    s->connect(Ds::System::DocumentEnding, DbDocVarsExit);
  }
  ~DbDocVarsConnection() {
    Ds::System* s = Ds::System::instance();
    s->disconnect(Ds::System::DocumentCreated, DbDocVarsCreate);
    s->disconnect(Ds::System::DocumentUnused, DbDocVarsNone);
    s->disconnect(Ds::System::DocumentInitialised, DbDocVarsInit);
    s->disconnect(Ds::System::DocumentEnding, DbDocVarsExit);
  }
};
const DbDocVarsConnection gConnection;
}  // namespace

int DbDocVarsCreate(int, Ds::Document& doc) {
  Ds::Document* global = Ds::System::instance()->globalDocument();
  if (!global) {
    JkErrLogNum(JkDbErrID(), kDbErrNullArg, "DbDocVarsCreate", 0);
    return 1;
  }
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
