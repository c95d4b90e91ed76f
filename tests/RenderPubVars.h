#pragma once
// The public settings block a test document needs before the display reads
// its render mode: the library's start-up and document creation give every
// document one, a bare test document has none.
#include <gtest/gtest.h>

#include "common/DbVarBlock.h"
#include "ds/DsSystem.h"
#include "om/OmGlobals.h"
#include "settings/YeDbVars.h"

// Gives the document the render mode is read from (the active one, or the
// global one when the active has no document behind it) the zero-filled
// public block the library's start-up and document creation give every
// document; a block already there is kept.
inline void RenderPubVarsStore() {
  Halvern::Tarvo::Ds::System::instance();
  JsObjDoc* doc = JgOm && JgOm->owner ? JgOm : JgOg;
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->owner, nullptr);
  if (doc->owner->variable(Halvern::Tarvo::Ds::Variable::DbPubVars).isValid()) return;
  ASSERT_EQ(Halvern::Tarvo::Db::DocBlockStore(*doc->owner, Halvern::Tarvo::Ds::Variable::DbPubVars, YeDbPubVars{}), 0);
}
