// The dimension module's variable blocks and the document events that give
// each new document its own copies.
#include "dimeval/YeDimenVars.h"

#include <cstring>
#include <new>

#include "core/JkStr.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmGlobals.h"

namespace Ds = Halvern::Tarvo::Ds;

namespace {
template <class T>
T& BlockOf(JsObjDoc* doc, int slot) {
  if (!doc) {
    if (!JgOg) Ds::System::instance();
    doc = JgOg;
  }
  if (doc && doc->owner) return doc->owner->variable(slot).to<T>();
  Ds::Variable none;
  return none.to<T>();
}

template <class T>
void StoreCopy(Ds::Document& doc, int slot, const T& block) {
  Ds::Variable v(new (std::nothrow) Ds::Variable::ValueHolder<T>(block));
  if (v.isValid()) doc.setVariable(slot, v);
}

// A new document receives copies of the global document's two blocks.
int DimDocCreate(int, Ds::Document& doc) {
  Ds::Document* g = Ds::System::instance()->globalDocument();
  if (!g) return 0;
  StoreCopy(doc, Ds::Variable::DimenPubVars, g->variable(Ds::Variable::DimenPubVars).to<YeDimenPubVars>());
  StoreCopy(doc, Ds::Variable::DimenPriVars, g->variable(Ds::Variable::DimenPriVars).to<YeDimenPriVars>());
  return 0;
}
int DimDocInit(int, Ds::Document& doc) {
  doc.variable(Ds::Variable::DimenPubVars).to<YeDimenPubVars>().docInit();
  return 0;
}
int DimDocNone(int, Ds::Document&) { return 0; }
int DimDocEnd(int, Ds::Document&) { return 0; }

struct DimDocConnection {
  DimDocConnection() {
    Ds::System* s = Ds::System::instance();
    s->connect(Ds::System::DocumentCreated, DimDocCreate);
    s->connect(Ds::System::DocumentUnused, DimDocNone);
    s->connect(Ds::System::DocumentInitialised, DimDocInit);
    s->connect(Ds::System::DocumentEnding, DimDocEnd);
  }
  ~DimDocConnection() {
    Ds::System* s = Ds::System::instance();
    s->disconnect(Ds::System::DocumentCreated, DimDocCreate);
    s->disconnect(Ds::System::DocumentUnused, DimDocNone);
    s->disconnect(Ds::System::DocumentInitialised, DimDocInit);
    s->disconnect(Ds::System::DocumentEnding, DimDocEnd);
  }
};
const DimDocConnection gConnection;
}  // namespace

YeDimenPubVars& YeDimenPubVars::get(JsObjDoc* doc) {
  return BlockOf<YeDimenPubVars>(doc, Ds::Variable::DimenPubVars);
}

YeDimenPriVars* dmPriVarsGet(JsObjDoc* doc) { return &BlockOf<YeDimenPriVars>(doc, Ds::Variable::DimenPriVars); }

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
