// Start-up and shut-down of the dimension module.
#include "dimeval/DimenInit.h"

#include <new>

#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "dimeval/YeDimenVars.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmGlobals.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {
int gErrBase = 0;
int gMsgBase = 0;

template <class T>
int StoreZero(Ds::Document* g, int slot) {
  T block{};
  Ds::Variable v(new (std::nothrow) Ds::Variable::ValueHolder<T>(block));
  return v.isValid() ? g->setVariable(slot, v) : 1;
}
}  // namespace

int JkDimenInit(int a, int b) {
  int base = 0;
  if (JkErrLoadFile("Dimen.ALERT", &base) != 0) return 1;
  gErrBase = base;
  if (JkMsgLoadFile("Dimen.MSG", &base) != 0) return 1;
  gMsgBase = base;
  JkSymLog("dmEvalDimInit", dmEvalDimInit, 0.0);
  return JkDimenGlobal(a, b) != 0 ? 1 : 0;
}

int JkDimenExit() {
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
    if (!g) return 1;
    if (StoreZero<YeDimenPubVars>(g, Ds::Variable::DimenPubVars) != 0) return 1;
    if (StoreZero<YeDimenPriVars>(g, Ds::Variable::DimenPriVars) != 0) return 1;
    dmPriVarsInit(&g->variable(Ds::Variable::DimenPriVars).to<YeDimenPriVars>());
    return 0;
  } catch (...) {
    return 1;
  }
}

int dmEvalDimInit() {
  try {
    // The work record and the chain output of multi-member dimensions are
    // released here too once the evaluator keeps them in the block.
    dmPriVarsGet(JgOm)->members = 0;
    return 0;
  } catch (...) {
    return 1;
  }
}
