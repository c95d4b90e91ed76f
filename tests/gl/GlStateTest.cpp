// The OpenGL-state calls are recorded, and glClear is ours.
#include <GL/gl.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/JkMsg.h"
#include "core/TestFailingNew.h"
#include "gl/GlErr.h"
#include "gl/GlRec.h"
#include "gl/YeGL.h"

namespace {

// The call log, the kept state and the error log outlive a single test, so all of them are cleared
// before each one. Tests here rely on that: they read entry 0 as their own first call and compare
// exact counts.
class GlCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    GlRecClear();
    GlRecStateReset();
    GlStateReset();
    JkErrTestClear();
  }
};

}  // namespace

TEST_F(GlCalls, ClearIsRecordedWithItsMask) {
  glClear(GL_COLOR_BUFFER_BIT);
  const int i = GlRecFind("glClear", 0);
  ASSERT_GE(i, 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(i, &e), 0);
  ASSERT_EQ(e.nInts, 1);
  // The log keeps the mask as a signed int and the state keeps it unsigned, so one bit,
  // GL_COLOR_BUFFER_BIT, is checked in both forms.
  EXPECT_EQ(e.ints[0], 0x4000);
  EXPECT_EQ(GlStateGet()->clearCount, 1);
  EXPECT_EQ(GlStateGet()->lastClearMask, 0x4000u);
}

TEST_F(GlCalls, ClearResolvesToThisLibraryNotTheDispatchLibrary) {
  // GLU pulls in the GL dispatch library, which defines glClear too; the
  // name the program sees must be the recording one.
  void* sym = dlsym(RTLD_DEFAULT, "glClear");
  // RTLD_DEFAULT takes the first definition in the global search order, so link order can change
  // the result.
  ASSERT_NE(sym, nullptr);
  Dl_info info{};
  ASSERT_EQ(dladdr(sym, &info), 1);
  ASSERT_NE(info.dli_fname, nullptr);
  EXPECT_NE(std::string(info.dli_fname).find("tarvo_gl"), std::string::npos) << info.dli_fname;
}

TEST_F(GlCalls, StateCallsAreKeptAndRecordedInOrder) {
  EXPECT_EQ(YeGLColor(255, 255, 255), 0);
  EXPECT_EQ(YeGLPolygonMode(0x1B01), 0);  // GL_LINE: the start mode is GL_FILL
  EXPECT_EQ(YeGLPolygonOffset(-1.0f, -2.0f), 0);
  EXPECT_EQ(YeGLPolygonOffsetFill(1), 0);
  EXPECT_EQ(YeGLPolygonOffsetPoint(1), 0);
  EXPECT_EQ(YeGLDepthFunc(515), 0);
  EXPECT_EQ(YeGLDepthTest(0), 0);
  EXPECT_EQ(YeGLBlend(1), 0);
  EXPECT_EQ(YeGLBlendFuncTrans(), 0);
  EXPECT_EQ(YeGLViewport(0, 0, 640, 480), 0);
  // The pointer is fetched after the calls, and reading the state adds no log entry, which the
  // count of 10 below depends on.
  const GlState* s = GlStateGet();
  EXPECT_EQ(s->rgb[0], 255);
  EXPECT_EQ(s->polygonMode, 0x1B01);
  EXPECT_FLOAT_EQ(s->offsetFactor, -1.0f);
  EXPECT_FLOAT_EQ(s->offsetUnits, -2.0f);
  EXPECT_EQ(s->offsetFill, 1);
  EXPECT_EQ(s->offsetPoint, 1);
  EXPECT_EQ(s->depthFunc, 515);
  EXPECT_EQ(s->depthTest, 0);
  EXPECT_EQ(s->blend, 1);
  EXPECT_EQ(s->blendSrc, 0x0302);
  EXPECT_EQ(s->blendDst, 0x0303);
  EXPECT_EQ(s->viewport[2], 640);
  EXPECT_EQ(s->viewport[3], 480);
  const char* order[] = {
      "YeGLColor",     "YeGLPolygonMode", "YeGLPolygonOffset", "YeGLPolygonOffsetFill", "YeGLPolygonOffsetPoint",
      "YeGLDepthFunc", "YeGLDepthTest",   "YeGLBlend",         "YeGLBlendFuncTrans",    "YeGLViewport"};
  ASSERT_EQ(GlRecCount(), 10);
  for (int i = 0; i < 10; ++i) {
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(i, &e), 0);
    EXPECT_STREQ(e.call, order[i]);
  }
}

TEST_F(GlCalls, MaxTextureSizeIsWhatTheTestSets) {
  EXPECT_EQ(YeGLMaxTextureSize(), 8192);
  GlTestSetMaxTextureSize(1024);
  EXPECT_EQ(YeGLMaxTextureSize(), 1024);
  // Puts back the value that the first check of this test expects to find, so a repeated run
  // starts from 8192 again.
  GlTestSetMaxTextureSize(8192);
}

TEST_F(GlCalls, BadArgumentsAreRefusedAndLoggedAndKeepTheState) {
  struct Case {
    const char* name;
    // A lambda without captures converts to a plain function pointer, so a new case cannot use
    // locals of the test.
    int (*call)();
  } cases[] = {
      {"viewport", [] { return YeGLViewport(0, 0, -1, 10); }},
      {"depth func", [] { return YeGLDepthFunc(42); }},
      {"polygon mode", [] { return YeGLPolygonMode(7); }},
      {"colour", [] { return YeGLColor(0, 300, 0); }},
  };
  for (const auto& c : cases) {
    JkErrTestClear();
    // This has to be a copy: GlStateGet returns a pointer to the live state, and comparing that
    // with itself would prove nothing. The memcmp below then covers every field without naming
    // them.
    const GlState before = *GlStateGet();
    EXPECT_EQ(c.call(), 1) << c.name;
    EXPECT_GE(JkErrTestCount(), 1) << c.name;
    EXPECT_EQ(std::memcmp(&before, GlStateGet(), sizeof before), 0) << c.name;
  }
}

TEST_F(GlCalls, LogReadBackRejectsOutOfRangeIndices) {
  GlRecEntry e{};
  // SetUp has just emptied the log, so even index 0 is out of range.
  EXPECT_EQ(GlRecGet(0, &e), 1);
  EXPECT_EQ(GlRecGet(-1, &e), 1);
  EXPECT_EQ(GlRecFind("glClear", 0), -1);
  EXPECT_EQ(GlRecFindLast(nullptr), -1);
}

TEST_F(GlCalls, AnEntryTheLogCannotKeepIsRefusedWholeAndLoggedAsOutOfMemory) {
  // Every allocation of the entry fails once in turn (names and texts past
  // the small-string room, points): a refused entry leaves nothing behind.
  const int ints[2] = {1, 2};
  const double reals[1] = {0.5};
  const double pts[6] = {0, 0, 0, 1, 1, 1};
  const char* call = "a call name longer than the small-string room";
  bool kept = false;
  // Each round lets a later allocation fail until the call needs fewer than n. If it made three,
  // rounds 1 to 3 would be refused and round 4 kept. The bound of 20 ends the loop if no round
  // succeeds.
  for (long n = 1; !kept && n < 20; ++n) {
    GlRecClear();
    JkErrTestClear();
    TestFailNewAt(n);
    const int i = GlRecAdd(call, ints, 2, reals, 1, 3, pts, 2, "a text longer than the small-string room", 0);
    // Disarms before any check runs. In the round that succeeds the n-th allocation was never
    // reached, so the failure would otherwise hit a later allocation, such as one made by the test
    // framework.
    TestFailNewAt(0);
    if (i != kGlRecNone) {
      kept = true;
      continue;
    }
    EXPECT_EQ(GlRecCount(), 0) << "allocation " << n;
    ASSERT_EQ(JkErrTestCount(), 1) << "allocation " << n;
    JkErrLogEntry e{};
    ASSERT_EQ(JkErrTestEntry(0, &e), 0);
    EXPECT_EQ(e.base, GlDispErrID());
    EXPECT_EQ(e.number, kGlErrNoMemory);
  }
  // Tells success apart from running out of rounds. The entry read below is the one kept in the
  // last round.
  ASSERT_TRUE(kept);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(0, &e), 0);
  EXPECT_STREQ(e.call, call);
  EXPECT_EQ(e.nPoints, 2);
  // Points are stored flat, three numbers each, so index 3 is the x of the second point.
  EXPECT_EQ(e.points[3], 1.0);
}
