// Chain objects: the label near the start or end of the curve, the look-up
// through the curve, refusals that add nothing, the handlers.
#include <gtest/gtest.h>

#include <string>

#include "CurveObjFixture.h"
#include "curve/CdChain.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "om/OmMethods.h"

namespace {

// Makes chains on curves and checks the stored label, the way back from a curve to its chain
// number, and the messages a chain answers. A line from (0, 0, 0) to (10, 0, 0) is ready for each
// test, so label positions can be read off as x values. Drawing is observed by putting a recording
// function in the display's text slot with CatchTexts, after which sent draw messages fill texts_.
// Refusals are checked by comparing the number of objects before and after.
class ChainTest : public CurveObjTest {
 protected:
  void SetUp() override {
    CurveObjTest::SetUp();
    CdClass68Setup();
    const double pts[6] = {0, 0, 0, 10, 0, 0};
    ASSERT_EQ(CdLine3Create(pts, nullptr, &line_), 0);
    texts_.clear();
    savedEnv_ = JgVisualEnv;
  }
  void TearDown() override {
    JgVisualEnv = savedEnv_;
    if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) pv->fn.text = savedText_;
    CurveObjTest::TearDown();
  }
  // Null for an index that holds no object; the class is not checked.
  JsCdChain* Ch(int idx) {
    JsOmObj* o = Obj(idx);
    return o ? static_cast<JsCdChain*>(o->record) : nullptr;
  }
  // Counts used indexes from 1 to 99, enough for the few objects a test makes.
  int Objects() {
    int n = 0;
    for (int i = 1; i < 100; ++i) n += Head(i) != nullptr;
    return n;
  }
  static std::string Label(int n) { return std::string(JkMsg(JkDbMsgID(), 220)) + " " + std::to_string(n); }
  struct Drawn {
    float pos[3];
    std::string text;
  };
  // Static because the display slot takes a plain function pointer, which is also why the caught
  // texts are in a static member. The position is copied, as the pointer need not outlive the
  // call.
  static int Text(const float pos[3], int, const char* text) {
    texts_.push_back({{pos[0], pos[1], pos[2]}, text});
    return 0;
  }
  void CatchTexts() {
    YeDispPubVars* pv = YeDispPubVars::get(nullptr);
    ASSERT_NE(pv, nullptr);
    savedText_ = pv->fn.text;
    pv->fn.text = Text;
  }
  static inline std::vector<Drawn> texts_;
  int line_ = -1;
  DiVisualEnv savedEnv_{};
  int (*savedText_)(const float[3], int, const char*) = nullptr;
};

TEST_F(ChainTest, TheLabelSitsNearTheStartOrTheEnd) {
  struct Case {
    int8_t atStart;
    double x;
  };
  for (const Case& k : {Case{1, 0.5}, Case{0, 9.5}}) {
    const double pts[6] = {0, 0, 0, 10, 0, 0};
    // A new line per case keeps the look-up clear: CdChainGet goes by the curve, and two chains on
    // one line would compete for the answer.
    int ln = -1;
    ASSERT_EQ(CdLine3Create(pts, nullptr, &ln), 0);
    const JsCdChainIn in{3, ln, 7, k.atStart};
    int idx = -1;
    ASSERT_EQ(CdChainCreate(&in, &idx), 0);
    EXPECT_NEAR(Ch(idx)->pos[0], k.x, 1e-12);
    EXPECT_EQ(Ch(idx)->pos[1], 0.0);
    EXPECT_EQ(Ch(idx)->pos[2], 0.0);
    EXPECT_EQ(std::string(Ch(idx)->text), Label(7));
    EXPECT_EQ(Ch(idx)->pent, 3);
    EXPECT_EQ(Ch(idx)->curve, ln);
    int number = -1, atStart = -1;
    ASSERT_EQ(CdChainGet(ln, &number, &atStart), 0);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(atStart, k.atStart);
  }
}

TEST_F(ChainTest, ACurveWithoutAChainAnswersNone) {
  int number = 5, atStart = 5;
  EXPECT_EQ(CdChainGet(line_, &number, &atStart), kCdChainNone);
  // With no chain found the outputs keep their old values, so a caller must look at the status
  // first.
  EXPECT_EQ(number, 5);
}

TEST_F(ChainTest, ANegativeNumberIsRefusedAndZeroTaken) {
  const int before = Objects();
  const JsCdChainIn bad{0, line_, -1, 1};
  int idx = 4;
  // The refusal resets the index to -1, logs its alert and adds no object. Zero is the lowest
  // number taken.
  EXPECT_EQ(CdChainCreate(&bad, &idx), 1);
  EXPECT_EQ(idx, -1);
  EXPECT_TRUE(Logged(71));
  EXPECT_EQ(Objects(), before);
  const JsCdChainIn zero{0, line_, 0, 1};
  ASSERT_EQ(CdChainCreate(&zero, &idx), 0);
  EXPECT_EQ(std::string(Ch(idx)->text), Label(0));
  int number = -1;
  EXPECT_EQ(CdChainGet(line_, &number, nullptr), 0);
  EXPECT_EQ(number, 0);
}

TEST_F(ChainTest, AChainWhoseLabelCannotBeMadeIsNotLeftBehind) {
  const int pt = Point(1, 1, 1).idx;
  // One case is an object that is not a curve, the other an index with no object. Both fail when
  // the label is placed, and the chain must not stay in the document.
  for (int curve : {pt, 90}) {
    const int before = Objects();
    const JsCdChainIn in{0, curve, 2, 1};
    int idx = 4;
    EXPECT_EQ(CdChainCreate(&in, &idx), 1) << curve;
    EXPECT_EQ(idx, -1);
    EXPECT_EQ(Objects(), before) << curve;
  }
  int number = 0;
  EXPECT_EQ(CdChainGet(pt, &number, nullptr), kCdChainNone);
}

TEST_F(ChainTest, TheLabelIsDrawnOnlyWhileLabelsShow) {
  const JsCdChainIn in{0, line_, 12, 0};
  int idx = -1;
  ASSERT_EQ(CdChainCreate(&in, &idx), 0);
  CatchTexts();
  for (uint8_t show : {uint8_t{1}, uint8_t{0}}) {
    JgVisualEnv.showLabels = show;
    texts_.clear();
    // Both draw messages put out the label, hence two texts. With labels off they still answer 0
    // but draw nothing.
    for (uint32_t m : {uint32_t(kOmMethodDisp), uint32_t(kOmMethodDispEdges)}) EXPECT_EQ(Send(idx, m), 0);
    if (!show) {
      EXPECT_TRUE(texts_.empty());
      continue;
    }
    ASSERT_EQ(texts_.size(), 2u);
    EXPECT_FLOAT_EQ(texts_[0].pos[0], 9.5f);
    EXPECT_EQ(texts_[0].text, Label(12));
  }
}

TEST_F(ChainTest, ThePentIsReadAndSetAndTheLabelMoves) {
  const JsCdChainIn in{6, line_, 1, 1};
  int idx = -1;
  ASSERT_EQ(CdChainCreate(&in, &idx), 0);
  int32_t pent = 0;
  EXPECT_EQ(Send(idx, kOmMethodPent, nullptr, &pent), 0);
  EXPECT_EQ(pent, 6);
  // One message serves both directions: an output pointer alone reads the value, an input pointer
  // alone sets it.
  const int32_t fresh = 11;
  EXPECT_EQ(Send(idx, kOmMethodPent, &fresh, nullptr), 0);
  EXPECT_EQ(Ch(idx)->pent, 11);
  JsMat3 move = JgIdentMat3;
  move.ident = 0;
  move.m[1][3] = 2.0;
  EXPECT_EQ(Send(idx, kOmMethodXform, &move), 0);
  // The move adds 2 to y, so the label goes from (0.5, 0) to (0.5, 2).
  EXPECT_NEAR(Ch(idx)->pos[0], 0.5, 1e-12);
  EXPECT_NEAR(Ch(idx)->pos[1], 2.0, 1e-12);
  EXPECT_EQ(StoredSize(idx), 64);
}

}  // namespace
