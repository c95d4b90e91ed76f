#pragma once
// Puts a render mode in force the way the display's render test reads it:
// the active document's base mode, or for mode 9 (only ever in force through
// a component) the component render; RenderModeReset takes the component
// render and the base mode away again.
#include <gtest/gtest.h>

#include "RenderPubVars.h"
#include "disp/DispPubVars.h"
#include "om/OmGlobals.h"
#include "settings/DbPartDispSettings.h"
#include "settings/YeDbVars.h"

// Mode 0: no mode is in force.
inline void RenderModeSet(int mode) {
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const bool component = mode == 9;
  if (pv) pv->compRender = component ? 1 : 0;
  JgCdCompRender = component ? mode : 0;
  if (component) return;
  RenderPubVarsStore();
  try {
    YeDbPubVars::get(JgOm && JgOm->owner ? JgOm : nullptr).baseDispMode = mode;
  } catch (...) {
    ADD_FAILURE() << "the document has no public block for the render mode";
  }
}
inline void RenderModeReset() {
  if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->compRender = 0;
  JgCdCompRender = 0;
  // The base mode lives in a block that outlasts the test's document.
  JsObjDoc* doc = JgOm && JgOm->owner ? JgOm : JgOg;
  if (doc && doc->owner && doc->owner->variable(Halvern::Tarvo::Ds::Variable::DbPubVars).isValid()) {
    YeDbPubVars::get(JgOm && JgOm->owner ? JgOm : nullptr).baseDispMode = 0;
  }
}
