// The seam through which input records make NURBS curve objects: refused
// while nothing is installed, the installed maker's answer otherwise.
#include <gtest/gtest.h>

#include "common/DbCallbacks.h"
#include "input/InputHooks.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "input/JkInpGeom.h"

namespace {

int gMade = 0;
int Refuse(const void*, int* index) {
  ++gMade;
  *index = -1;
  return 1;
}

bool Logged(int n) {
  for (int i = 0; i < JkErrTestCount(); ++i) {
    JkErrLogEntry e{};
    if (JkErrTestEntry(i, &e) == 0 && e.number == n) return true;
  }
  return false;
}

TEST(InpSeam, InputCurvesGoThroughTheInstalledMaker) {
  auto* const saved = JkDbNcurvCreate;
  const int curve = 0;
  struct Case {
    int (*maker)(const void*, int*);
    int calls;
    bool noService;
  };
  for (const Case c : {Case{nullptr, 0, true}, Case{Refuse, 1, false}}) {
    JkDbNcurvCreate = c.maker;
    JkErrTestClear();
    gMade = 0;
    EXPECT_EQ(JkLogNrbCrv(1, 1, &curve), 1);
    EXPECT_EQ(gMade, c.calls);
    EXPECT_EQ(Logged(kDbErrNoService), c.noService);
  }
  JkDbNcurvCreate = saved;
}

}  // namespace
