// The library's variable blocks.
#include "settings/YeDbVars.h"

#include <cstring>
#include <new>

#include "base/ApBase.h"
#include "core/JkConfig.h"
#include "ds/DsDocument.h"
#include "settings/CdPickFilt.h"
#include "common/DbVarBlock.h"

namespace Ds = Halvern::Tarvo::Ds;
using Halvern::Tarvo::Db::DocBlock;

const int JgCdVuMax = kJgCdVuMax;

namespace {
void ClearViews(JsCdVuRec* views) {
  for (int i = 0; i < kJgCdVuMax; ++i) {
    views[i] = JsCdVuRec{};
    views[i].pathLevel = 2;
  }
}

void FreePickData(JsDbPickData* pd) {
  // The ray-pick hierarchies are made and freed by ray picking; what this
  // block owns here is the list of pick paths.
  JkListDel(&pd->paths);
  *pd = JsDbPickData{};
}
}  // namespace

void YeDynSectVars::init() {
  path0 = JsPickPath{};
  mode = 0;
  path1 = JsPickPath{};
  path2 = JsPickPath{};
  path3 = JsPickPath{};
}

void YeDynSectVars::exit() {}

YeDbPubVars& YeDbPubVars::get(JsObjDoc* doc) { return DocBlock<YeDbPubVars>(doc, Ds::Variable::DbPubVars); }

void YeDbPubVars::appInit() {
  dispMode = 2;
  baseDispMode = 2;
  frzBarIdx = -1;
  oldFrzBarIdx = -1;
  frzFtrSet = nullptr;
}

void YeDbPubVars::appExit() {}

void YeDbPubVars::docInit(const char*) {
  // A failed allocation leaves the filters empty; it is not reported.
  CdPickFiltInit(this);
  frzFtrSet = new (std::nothrow) std::set<int>();
  if (ApBaseFunc fn = ApBaseGetFunction(ApBase(27))) {
    if (reinterpret_cast<int (*)()>(fn)() == 0) {
      double v = 0.0;
      if (JkConfigVal("Jk.DispMode", &v) == 0 && v > -2147483648.0 && v < 2147483648.0) {
        baseDispMode = static_cast<int32_t>(v);
      }
      dispMode = baseDispMode;
    }
  }
  dynSect.init();
}

void YeDbPubVars::docExit() {
  CdPickFiltExit(this);
  delete frzFtrSet;
  frzFtrSet = nullptr;
}

YeDbPriVars& YeDbPriVars::get(JsObjDoc* doc) { return DocBlock<YeDbPriVars>(doc, Ds::Variable::DbPriVars); }

void YeDbPriVars::appInit() {
  pick = JsDbPickData{};
  ClearViews(views);
  pickListDefault = 1;
  word8 = 0;
}

void YeDbPriVars::appExit() { FreePickData(&pick); }

void YeDbPriVars::docInit() {
  pick = JsDbPickData{};
  ClearViews(views);
}

void YeDbPriVars::docExit() { FreePickData(&pick); }
