// The typed handles' exceptions stop at the exported operation that uses
// them: it answers its failure status and logs the internal error once,
// with the file and line the exception was raised at.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/JkMsg.h"
#include "edit/FaceDirs.h"
#include "handles/JkTopoHndl.h"
#include "query/EntAcc.h"
#include "table/TopoErr.h"
#include "table/TopoInit.h"
#include "TtBuild.h"

namespace {

using namespace tttest;

class ExceptionBoundary : public TableTest {
 protected:
  void SetUp() override { ASSERT_EQ(JkTopoInit(0, 0), 0); }
};

// The texts of the Topo internal-error entries logged since the last clear.
std::vector<std::string> InternalErrors() {
  std::vector<std::string> out;
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.base == JkTopoErrID() && e.number == TOPO_ERR_INTERNAL)
      out.emplace_back(e.text);
  }
  return out;
}

std::string Caught(const std::string& op, const char* file, int line) {
  return op + " at " + file + " line " + std::to_string(line) + ": internal error (an exception was caught)";
}

TEST_F(ExceptionBoundary, AHandleThatCannotFetchItsRecordFailsTheOperation) {
  const Cube c = MakeCube(t.get());
  const FtrVersion v(2300);
  int visited[8] = {};
  int vtx[2] = {7, 7};
  const JsXRef2 pastLoops{99, 0};
  const JsXRef2 firstPe{At<JsFace>(At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[0])->lp_indx, 0};
  const struct {
    const char* op;
    std::function<int()> run;
    int status;  // what the operation answers (void ones: 1 for the log)
  } cases[] = {
      {"JkFcSetAdjFcDir", [&] { return JkFcSetAdjFcDir(t.get(), c.shell, 99, visited, 1); }, 1},
      {"JkEdgsGetSharedVtx",
       [&] {
         JkEdgsGetSharedVtx(t.get(), 99, 0, vtx);
         return 1;
       },
       1},
      {"JkPEdgsGetSharedVtx",
       [&] {
         JkPEdgsGetSharedVtx(t.get(), &pastLoops, &firstPe, vtx);
         return 1;
       },
       1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.op);
    JkErrTestClear();
    vtx[0] = vtx[1] = 7;
    EXPECT_EQ(k.run(), k.status);
    EXPECT_EQ(InternalErrors(), std::vector<std::string>{Caught(k.op, "topo/inc/JkTopoHndl", JK_HNDL_LINE_FETCH)});
  }
  // The vertex answers were reset before the handles failed.
  EXPECT_EQ(vtx[0], -1);
  EXPECT_EQ(vtx[1], -1);
}

}  // namespace
