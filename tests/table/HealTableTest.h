#pragma once
// The fixture of the tests of the checks that heal (the fatal-error check,
// the reference check and index healing): a table test that starts the
// topology globals, keeps the records of a test that installs ChkRecord and
// leaves no check callback behind, with the entity accessors both use.
#include "ChkCollect.h"
#include "TtBuild.h"
#include "table/TopoInit.h"
#include "table/check/PuErr.h"

namespace tttest {

class HealTableTest : public TableTest {
 protected:
  void SetUp() override {
    JkTopoGlobal(0, 0);
    ChkRecs().clear();
  }
  void TearDown() override {
    JgChkErrCb = nullptr;
    TableTest::TearDown();
  }

 public:
  // Entities of the table by index (cases outside the fixture edit them).
  JsLoop* Loop(int l) { return At<JsLoop>(t->tbl_loop, l); }
  JsPreEdge* PEdge(int l, int p) { return At<JsPreEdge>(Loop(l)->list_uvcv, p); }
  JsEdge* Edge(int e) { return At<JsEdge>(t->tbl_edge, e); }
  JsVertex* Vertex(int v) { return At<JsVertex>(t->tbl_vrtx, v); }
};

}  // namespace tttest
