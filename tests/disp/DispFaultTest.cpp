// The display layer's failure convention: refused arguments, unreadable
// images, unwritable files and caught exceptions are each logged once with
// their Disp.ALERT number, and answers that are not faults log nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestOut.h"
#include "core/JkMsg.h"
#include "core/TestFailingNew.h"
#include "core/TestRefusal.h"
#include "disp/DispCallback.h"
#include "disp/DispErr.h"
#include "disp/DispMatrix.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "disp/DispTest.h"
#include "disp/DispText.h"
#include "disp/DispVbo.h"
#include "disp/DispView.h"
#include "disp/DispVisible.h"
#include "gl/GlRec.h"

namespace {

// Provokes failures in the display calls and compares each answer with what reached the alert log.
// Tables of calls, each with the alert number it must log, go through ExpectRefusals; other tests
// arm one failing allocation with TestFailNewAt, make a call, disarm and then count alerts. The
// recorder, the alert log and the armed allocation are state shared between tests, so SetUp clears
// the first two and TearDown disarms the last.
class DispFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    DiTestReset();
    JkErrTestClear();
  }
  void TearDown() override { TestFailNewAt(0); }

  // The number of log entries of alert n of Disp.ALERT.
  static int Count(int n) { return TestAlertCount(GlDispErrID(), n); }
};

TEST_F(DispFaults, EveryNullOutputOfTheViewMapsIsLogged) {
  const JsMat3 m = JgIdentMat3;
  const double d3[3] = {1, 2, 3};
  const float f3[3] = {1, 2, 3};
  const float f2[2] = {1, 2};
  // A real output, so that in the case without a plane the plane is the only null argument.
  float uv[2];
  const std::vector<TestRefusal> cases = {
      {"diLocToWldDP", [&] { return diLocToWldDP(&m, d3, nullptr); }, kDispErrNullArg},
      {"diWldToLocDP", [&] { return diWldToLocDP(&m, d3, nullptr); }, kDispErrNullArg},
      {"diLocToWld", [&] { return diLocToWld(&m, f3, nullptr); }, kDispErrNullArg},
      {"diWldToLoc", [&] { return diWldToLoc(&m, f3, nullptr); }, kDispErrNullArg},
      {"diXformPnt", [&] { return diXformPnt(&m, d3, nullptr); }, kDispErrNullArg},
      {"diXformPt2", [&] { return diXformPt2(&m, f2, nullptr); }, kDispErrNullArg},
      {"diXformPt3", [&] { return diXformPt3(&m, f3, nullptr); }, kDispErrNullArg},
      {"diProjPntPln no uv", [&] { return diProjPntPln(&m, f2, nullptr); }, kDispErrNullArg},
      {"diProjPntPln no plane", [&] { return diProjPntPln(nullptr, f2, uv); }, kDispErrNullArg},
      {"diGetVuRefPnt", [] { return diGetVuRefPnt(nullptr); }, kDispErrNullArg},
      {"diGetSpcRefPnt", [] { return diGetSpcRefPnt(nullptr); }, kDispErrNullArg},
  };
  ExpectRefusals(GlDispErrID(), cases);
}

TEST_F(DispFaults, RefusedArgumentsOfDrawingAndFilesAreLoggedWithTheirCause) {
  const std::string dir = TarvoTestOutDir() + "/disp-faults";
  // The folder has to exist, so that the case writing to none/x.ppm can fail only for its missing
  // subfolder.
  std::filesystem::create_directories(dir);
  const double box[6] = {0, 0, 0, 1, 1, 1};
  const double nanBox[6] = {0, 0, 0, std::nan(""), 1, 1};
  const double zero[3] = {0, 0, 0};
  DiColor grey{};
  const std::vector<TestRefusal> cases = {
      {"zoom to a box that is not finite", [&] { return diZoomAllExt(nanBox); }, kDispErrNotFinite},
      {"an image of width 0", [&] { return diOSRWireObj2File(0, 10, nullptr, box, 0, (dir + "/w0.ppm").c_str()); },
       kDispErrRange},
      {"an image too high", [&] { return diOSRWireObj2File(10, 20000, nullptr, box, 0, (dir + "/h.ppm").c_str()); },
       kDispErrRange},
      {"an image into a missing folder",
       [&] { return diOSRWireObj2File(4, 4, nullptr, box, 0, (dir + "/none/x.ppm").c_str()); }, kDispErrWrite},
      {"the size of a missing image",
       [&] {
         int w = 0, h = 0;
         return diImageSize((dir + "/none.png").c_str(), &w, &h);
       },
       kDispErrImage},
      {"a decal of a missing image",
       [&] {
         int id = 0;
         return diTxtrDecalEnable(0, 0, 1, 0, 1.0, 0, (dir + "/none.png").c_str(), &id);
       },
       kDispErrImage},
      {"a pick traversal in the display slot",
       [] { return diSetAppFuncPtrDoc("Doc", 0, static_cast<DiPickTravFn>([](int, int, void*) { return 0; })); },
       kDispErrSlotKind},
      {"the colour of no direction", [&] { return diDirColor(zero, nullptr, &grey); }, kDispErrNotFinite},
  };
  // The table's lambdas refer to dir, the boxes and grey, so all of these must outlive this call.
  ExpectRefusals(GlDispErrID(), cases);
  EXPECT_FALSE(std::filesystem::exists(dir + "/w0.ppm"));
  // The refused diDirColor still writes its output: red is 128 although the call logged an alert.
  EXPECT_EQ(grey.r, 128);
  std::filesystem::remove_all(dir);
}

TEST_F(DispFaults, YesNoAnswersAskedWithBadArgumentsAnswerNoAndAreLogged) {
  const float p2[2] = {1, 1};
  const std::vector<TestRefusal> cases = {
      {"diPntInVu null point", [] { return diPntInVu(nullptr); }, kDispErrNullArg},
      {"diPntInVu2 viewport 12", [&] { return diPntInVu2(12, p2); }, kDispErrRange},
      {"diTestPoint null point", [] { return diTestPoint(nullptr); }, kDispErrNullArg},
      {"diBoxCheck null corner", [&] { return diBoxCheck(nullptr, p2); }, kDispErrNullArg},
      {"diSphereSame null sphere", [] { return diSphereSame(nullptr, nullptr, 0.1); }, kDispErrNullArg},
      {"diDispSkipSmall NaN size", [] { return diDispSkipSmall(std::nan(""), 24); }, kDispErrNotFinite},
      {"isClipped null point", [] { return DynSection::isClipped(static_cast<const double*>(nullptr)); },
       kDispErrNullArg},
      {"plane2IsOn plane 3", [] { return DynSection::plane2IsOn(3); }, kDispErrRange},
  };
  // The last argument is the answer expected from a refused call. For these questions it is 0, the
  // same as an honest no, so only the alert tells the two apart.
  ExpectRefusals(GlDispErrID(), cases, 0);
}

TEST_F(DispFaults, ProbesAndAnswersLogNothing) {
  float p[3];
  int w = 0, h = 0;
  EXPECT_EQ(diImageFileExists("/nonexistent/none.png"), 0);
  // Several calls here answer 1 just as a refusal does; the empty log at the end is what marks
  // them as ordinary answers. They rely on the reset in SetUp, which leaves no reference point,
  // measured box or bound texture.
  EXPECT_EQ(diGetVuRefPnt(p), 1) << "no reference point is set";
  EXPECT_EQ(diZoomAllExt(), 1) << "nothing was measured";
  EXPECT_EQ(diTxtrImageSize(&w, &h), 1) << "no texture is bound";
  EXPECT_EQ(diTxtrDecalDel(0, 0, 1.0, 0, "never.png"), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
}

// A call's log entry is what it leaves behind: a call whose entry cannot be
// kept fails, at any one allocation, instead of answering 0.
TEST_F(DispFaults, ACallWhoseEntryCannotBeKeptFails) {
  // The cast turns the lambda into a function pointer of the count type, as diSetAppFuncPtrDoc
  // takes more than one callback type.
  const auto count = static_cast<DiPickCntFn>([](int*) { return 0; });
  long n = 1;
  // Fails allocation 1, then 2 and so on, until the call finishes before reaching the nth. If the
  // call allocated three times, passes 1 to 3 would have to answer 1, and pass 4 would succeed and
  // end the loop.
  for (;; ++n) {
    // Each pass starts from the same state, so that the nth allocation means the same place in the
    // call every time.
    DiTestReset();
    const int before = GlRecCountOf("diSetAppFuncPtrDoc");
    TestFailNewAt(n);
    const int st = diSetAppFuncPtrDoc("Doc", 2, count);
    // Asked before the disarming below, which would replace the pending count. Zero means the
    // armed allocation was reached and failed.
    const bool reached = TestFailNewPending() == 0;
    // Disarmed before the checks, because gtest allocates too when it builds its messages.
    TestFailNewAt(0);
    if (!reached) {
      EXPECT_EQ(st, 0);
      EXPECT_EQ(GlRecCountOf("diSetAppFuncPtrDoc"), before + 1);
      break;
    }
    EXPECT_EQ(st, 1) << "allocation " << n;
  }
  // Ending at n = 1 would mean that no allocation ever failed and the loop had tested nothing but
  // the success path.
  EXPECT_GT(n, 1) << "the call allocates";
}

TEST_F(DispFaults, ANewSetOutOfMemoryAnswersNoSetInsteadOfSetOne) {
  TestFailNewAt(1);
  const int set = diVBOSet_New();
  TestFailNewAt(0);
  EXPECT_EQ(set, kDiNoSet);
  EXPECT_EQ(Count(kDispErrNoMemory), 1);
  EXPECT_EQ(DiTestVboCount("Set"), 0);
  // Numbers start at 1 after the reset, so getting 1 here shows that the failed call did not use
  // one up.
  EXPECT_EQ(diVBOSet_New(), 1) << "the failed call used no set number";
}

TEST_F(DispFaults, AnAllocationFailureInsideACallIsLoggedAsOutOfMemory) {
  TestFailNewAt(1);
  EXPECT_EQ(diMatSave(), 1);
  TestFailNewAt(0);
  EXPECT_EQ(Count(kDispErrNoMemory), 1);
  EXPECT_EQ(Count(kDispErrInternal), 0);
  // The restore finds nothing, so the failed save left no half-made entry behind.
  EXPECT_EQ(diMatRestore(), 1) << "nothing was saved";
}

// A material whose uniforms cannot be handed over: it throws what no
// allocation throws.
class ThrowingMaterial : public YsDi::Material {
 public:
  Material* Clone() const override { return new ThrowingMaterial(); }
  // An int is not derived from std::exception, so only a catch-all handler can stop it; a handler
  // for std::exception alone would let it escape.
  void UpdateUniforms() override { throw 7; }
};

TEST_F(DispFaults, AnExceptionOtherThanOutOfMemoryIsLoggedAsInternal) {
  ASSERT_EQ(YsDi::diMaterialRegister("Thrower", new ThrowingMaterial()), 0);
  // Drops whatever registering may have logged, so that the count of 1 below belongs to
  // diShdrMaterialOn alone.
  JkErrTestClear();
  EXPECT_EQ(diShdrMaterialOn(2, "Thrower"), 1);
  EXPECT_EQ(JkErrTestCount(), 1);
  EXPECT_EQ(Count(kDispErrInternal), 1);
  EXPECT_EQ(Count(kDispErrNoMemory), 0);
}

}  // namespace
