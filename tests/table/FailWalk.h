#pragma once
// An allocation-failure walk for operations whose failures may leave records
// behind: with the core's allocation hook, then the C++ library's operator
// new, failing at each point in turn on a fresh table, every failing run
// leaves what the operation's header promises (the check) and nothing leaks
// once the table is deleted; the run that gets through answers 0. A run
// whose failure a step it calls tolerates (answering 0) is not checked.
#include <gtest/gtest.h>

#include <string>

#include "TtBuild.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"

namespace tttest {

// stride > 1 fails only every stride-th allocation (for operations whose
// runs are long); newToo false walks the core's hook alone (for operations
// reaching a third-party library that is not safe against a throwing
// operator new). FailWalkOk also hands every run that answers 0 (the one
// that gets through and those past a failure a step makes up for) to ok.
template <class Setup, class Run, class Check, class Ok>
void FailWalkOk(const char* name, Setup setup, Run run, Check check, Ok ok, long stride = 1, bool newToo = true) {
  for (int hook = 0; hook < (newToo ? 2 : 1); ++hook) {
    SCOPED_TRACE(std::string(name) + (hook == 0 ? ", memory hook" : ", operator new"));
    bool through = false;
    for (long k = 1; k < 5000 * stride && !through; k += stride) {
      SCOPED_TRACE("allocation " + std::to_string(k));
      const long live = JkMemTestLiveBlocks();
      {
        Table t;
        auto ctx = setup(t.get());
        const long calls = JkMemTestAllocCount();
        JkErrDisable();
        if (hook == 0)
          JkMemTestFailAt(k);
        else
          TestFailNewAt(k);
        int rc = -99;
        try {
          rc = run(t.get(), ctx);
        } catch (...) {
          ADD_FAILURE() << "an exception left the operation";
        }
        through = hook == 0 ? JkMemTestAllocCount() - calls < k : TestFailNewPending() != 0;
        JkMemTestFailAt(0);
        TestFailNewAt(0);
        JkErrEnable();
        if (through) {
          EXPECT_EQ(rc, 0);
        }
        if (rc == 0) {
          ok(t.get(), ctx);
        } else if (!through) {
          check(t.get(), ctx);
        }
      }
      EXPECT_EQ(JkMemTestLiveBlocks(), live);
      if (::testing::Test::HasFailure()) return;
    }
    EXPECT_TRUE(through) << "never got through";
  }
}

template <class Setup, class Run, class Check>
void FailWalk(const char* name, Setup setup, Run run, Check check, long stride = 1, bool newToo = true) {
  FailWalkOk(
      name, setup, run, check, [](JsApplTopTable*, auto&) {}, stride, newToo);
}

}  // namespace tttest
