// The dimension module's variable blocks and the document events that give
// each new document its own copies.
#include "dimeval/YeDimenVars.h"

#include <cstring>

#include "core/JkStr.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "common/DbVarBlock.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenVarHolder.h"

namespace Ds = Halvern::Tarvo::Ds;
using Halvern::Tarvo::Db::DocBlock;
using Halvern::Tarvo::Db::DocBlockStore;

namespace Halvern::Tarvo::Ds {

Variable::ValueHolder<YeDimenPriVars>::ValueHolder(const YeDimenPriVars& v) : value(v) {
  std::memset(static_cast<void*>(&value.chainOut), 0, sizeof value.chainOut);
  std::memset(static_cast<void*>(&value.work), 0, sizeof value.work);
}

Variable::ValueHolder<YeDimenPriVars>::~ValueHolder() {
  dmWorkFree(1, &value.work);
  value.chainOut.state = 0;  // every list and both streams
  dmFreeDimOut(&value.chainOut);
}

Variable::Placeholder* Variable::ValueHolder<YeDimenPriVars>::clone() const {
  return new (std::nothrow) ValueHolder(value);
}

}  // namespace Halvern::Tarvo::Ds

namespace {
// A new document receives copies of the global document's two blocks. The
// document system does not read a handler's status: a copy that cannot be
// stored is logged, and the document's block then reads as missing.
int dmDocDimVarsCopy(int, Ds::Document& doc) {
  Ds::Document* g = Ds::System::instance()->globalDocument();
  if (!g) return 0;
  int st = DocBlockStore(doc, Ds::Variable::DimenPubVars, g->variable(Ds::Variable::DimenPubVars).to<YeDimenPubVars>());
  st |= DocBlockStore(doc, Ds::Variable::DimenPriVars, g->variable(Ds::Variable::DimenPriVars).to<YeDimenPriVars>());
  return st != 0 ? DimenErrLog(kDimenErrVarStore, "dmDocDimVarsCopy") : 0;
}
// Both blocks are read before either starts: a variable that does not hold
// its block raises the conversion error and leaves the document unchanged.
int dmDocDimVarsInit(int, Ds::Document& doc) {
  YeDimenPubVars& pub = doc.variable(Ds::Variable::DimenPubVars).to<YeDimenPubVars>();
  YeDimenPriVars& pri = doc.variable(Ds::Variable::DimenPriVars).to<YeDimenPriVars>();
  pub.docInit();
  pri.docInit();
  return 0;
}
int DimDocNone(int, Ds::Document&) { return 0; }
int DimDocEnd(int, Ds::Document&) { return 0; }

// Connected while the library is loaded.
const Halvern::Tarvo::Db::DocEventConnection gConnection(dmDocDimVarsCopy, DimDocNone, dmDocDimVarsInit, DimDocEnd);
}  // namespace

YeDimenPubVars& YeDimenPubVars::get(JsObjDoc* doc) { return DocBlock<YeDimenPubVars>(doc, Ds::Variable::DimenPubVars); }

YeDimenPriVars* dmPriVarsGet(JsObjDoc* doc) { return &DocBlock<YeDimenPriVars>(doc, Ds::Variable::DimenPriVars); }

void dmPriVarsInit(YeDimenPriVars* p) {
  if (!p) return;
  std::memset(static_cast<void*>(p), 0, sizeof(*p));
  p->linCode = 1;
  p->linFactor = 1.0;
  JkStrCpy(p->linName, "mm", sizeof(p->linName));
  p->angCode = 8;
  p->angFactor = 1.0;
  JkStrCpy(p->angName, "deg", sizeof(p->angName));
  p->scale = 1.0;
}
