// Start-up and shut-down of the dimension module.
#include "dimeval/DimenInit.h"

#include "core/JkSym.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenVarHolder.h"
#include "dimeval/YeDimenVars.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmGlobals.h"
#include "common/DbModFiles.h"
#include "common/DbVarBlock.h"

namespace Ds = Halvern::Tarvo::Ds;
using Halvern::Tarvo::Db::DocBlockStore;

namespace {
int gErrBase = 0;
int gMsgBase = 0;
}  // namespace

// Stops at the first step that fails and undoes nothing: bases already loaded stay readable
// through JkDimenMsgID and JkDimenErrID even when the command or the blocks could not be set up.
int JkDimenInit(int a, int b) {
  if (DbModFilesLoad("Dimen.ALERT", &gErrBase, "Dimen.MSG", &gMsgBase) != 0) return 1;
  if (JkSymLog("dmEvalDimInit", dmEvalDimInit, 0.0) != 0) return 1;
  return JkDimenGlobal(a, b) != 0 ? 1 : 0;
}

int JkDimenExit() {
  // Without a global document there is nothing to clear, and that still counts as success.
  if (Ds::Document* g = Ds::System::instance()->globalDocument()) {
    g->clearVariable(Ds::Variable::DimenPubVars);
    g->clearVariable(Ds::Variable::DimenPriVars);
  }
  return 0;
}

int JkDimenMsgID() { return gMsgBase; }
int JkDimenErrID() { return gErrBase; }

int JkDimenGlobal(int, int) {
  try {
    Ds::Document* g = Ds::System::instance()->globalDocument();
    if (!g) return DimenErrLog(kDimenErrInternal, "JkDimenGlobal");
    // The first failure skips the second store, so a failing private block leaves the new public
    // one in place.
    if (DocBlockStore(*g, Ds::Variable::DimenPubVars, YeDimenPubVars{}) != 0 ||
        DocBlockStore(*g, Ds::Variable::DimenPriVars, YeDimenPriVars{}) != 0) {
      return DimenErrLog(kDimenErrVarStore, "JkDimenGlobal");
    }
    // The defaults go straight into the block the document now holds, so this has to follow the
    // store above.
    dmPriVarsInit(&g->variable(Ds::Variable::DimenPriVars).to<YeDimenPriVars>());
    return 0;
  } catch (...) {
    return DimenErrCaught("JkDimenGlobal");
  }
}

int dmEvalDimInit() {
  try {
    YeDimenPriVars* p = dmPriVarsGet(JgOm);
    p->members = 0;
    // What the chain output shares of the work record is freed once, with
    // the work record.
    dmOutDropShared(&p->chainOut, &p->work);
    // The order matters: the bundle's lines go before dmWorkFree releases the work record's lists,
    // and chainOut comes last, when it no longer refers to anything of that record.
    dmTextBndlFree(&p->work.text2);
    dmWorkFree(0, &p->work);
    return dmFreeDimOut(&p->chainOut);
  } catch (...) {
    return DimenErrCaught("dmEvalDimInit");
  }
}
