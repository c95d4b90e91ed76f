// The measure (class 451): creation, the label's bitmap name, box, place,
// size and depth, the identity, the keys, the label drawn and picked
// through the display's measure-label entry, its box and its decal.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "annotobj/CdMeasure.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkSym.h"
#include "disp/DispGlobals.h"
#include "disp/DispNote.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "disp/DispText.h"
#include "disp/DispView.h"
#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "pick/CdPickState.h"
#include "pick/CdPpath.h"
#include "display/CdDispAttr.h"
#include "display/CdObjDisp.h"
#include "om/OmInh.h"
#include "settings/DbAttrColors.h"

namespace {

// Cleared in SetUp, so an empty string at the end of a test means Render was not called.
std::string gRenderArgs;  // what the rendering function was given
std::string gRenderPath;

// A class whose objects count their drawings (the measured entities).
constexpr int kSeenCls = 509;
// The record of this class is a single int32_t, used as the counter.
int Seen(JsObjHandle* h, JsObjMsg*) {
  ++*static_cast<int32_t*>(h->obj->record);
  return 0;
}

// Stands in for the function that paints a label. It copies both arguments, since the pointers
// belong to the caller, and writes no bitmap; the size of the image comes from the display's
// prepared answers instead.
int Render(const char* args, const char* path) {
  gRenderArgs = args;
  gRenderPath = path;
  return 0;
}

// Every test builds measures through Make and then talks to them by calls on a handle or by
// messages on an index. What the display would have received is read from its note log, and what
// the painter received from the two strings above.
class MeasureTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdMeasureClassSetup();
    pv = YeDispPubVars::get(nullptr);
    ASSERT_NE(pv, nullptr);
    // The label positions expected below are worked out for this window of 800 by 600.
    pv->winW = 800;
    pv->winH = 600;
    // A text such as "xMeasureRender|12.5" names the function between its first character and the
    // bar. The name is looked up with the "MeasureLabel." prefix, so only symbols registered under
    // it can be reached.
    JkSymLogFcn("MeasureLabel.MeasureRender", Render);
    JkSymLogFcn("NotARenderer", Render);  // a symbol a stored text must not reach
    gRenderArgs.clear();
    gRenderPath.clear();
  }
  void TearDown() override {
    // Symbols and the two state values outlive a test, so they are taken back here. JgOm is
    // checked first because SetUp may have stopped early.
    JkSymDel("MeasureLabel.MeasureRender");
    JkSymDel("NotARenderer");
    if (JgOm) JgOm->state = 0;
    JgCdActHighLightFlag = 0;
    SmallClassTest::TearDown();
  }
  int Make(const char* text = "xMeasureRender|12.5", int kind = kCdMeasureDistance, int width = 100, int height = 20,
           int group = -1) {
    const double anchor[3] = {1, 2, 3};
    const float fr[2] = {0.5f, 0.5f};
    // Two points, (0,0,0) and (3,4,0), one after the other in a single array.
    const double pts[6] = {0, 0, 0, 3, 4, 0};
    int idx = -1;
    // EXPECT because the helper returns a value; if creation fails, the -1 shows up in the calling
    // test.
    EXPECT_EQ(CdMeasureCreate(text, anchor, fr, width, height, group, kind, pts, nullptr, nullptr, &idx), 0);
    return idx;
  }
  JsCdMeasure* M(int idx) { return Rec<JsCdMeasure>(idx); }
  JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  DiNoteLog& Log() { return *DiTestNoteLog(); }
  YeDispPubVars* pv = nullptr;
};

TEST_F(MeasureTest, CreateFillsTheRecordAndTheSizeObject) {
  const int m = Make();
  ASSERT_GT(m, 0);
  // The low half of the word is the class number: 0x01C3 is 451.
  EXPECT_EQ(OmClassWord(kCdClsMeasure, kCdMeasureRevision), 0x010001C3u);
  EXPECT_EQ(Head(m)->size, 160);
  EXPECT_EQ(StoredSize(m), 160);
  const JsCdMeasure& r = *M(m);
  EXPECT_EQ(r.anchor[2], 3.0);
  EXPECT_EQ(r.xFrac, 0.5f);
  EXPECT_EQ(r.group, -1);
  EXPECT_EQ(r.layer, JgCdLayer);
  EXPECT_EQ(r.kind, kCdMeasureDistance);
  EXPECT_EQ(r.p2[1], 4.0);
  EXPECT_EQ(r.labelAt.color, static_cast<uint8_t>(JgTextColor));
  EXPECT_EQ(r.labelAt.width, 1);
  EXPECT_EQ(r.geomAt.color, 8);
  EXPECT_EQ(r.geomAt.width, 1);
  // The text lives in an object of its own and the record holds its index. Width and height are
  // held apart as well, in the size object that CdMeasureGetRect reads.
  EXPECT_GT(r.text, 0);
  JsObjHandle h = H(m);
  int x = 0, y = 0, w = 0, hg = 0;
  ASSERT_EQ(CdMeasureGetRect(&h, &x, &y, &w, &hg), 0);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(hg, 20);
  // No text, kind 0: no string, no points.
  const int bare = Make(nullptr, kCdMeasureNone);
  EXPECT_EQ(M(bare)->text, -1);
  EXPECT_EQ(M(bare)->p2[1], 0.0);
}

TEST_F(MeasureTest, AFailedCreationLeavesNothing) {
  const double anchor[3] = {0, 0, 0};
  const float fr[2] = {0, 0};
  bool failed = false;
  // Each round lets a later allocation fail until creation succeeds. After each failure the index
  // must be untouched and no object may be left behind, neither the measure nor its text or size
  // object.
  for (long n = 1; n < 60; ++n) {
    int idx = -1;
    JkMemTestFailAt(n);
    const int st = CdMeasureCreate("text", anchor, fr, 1, 1, -1, 0, nullptr, nullptr, nullptr, &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(idx, -1);
    for (int i = 1; i < 50; ++i) EXPECT_EQ(Head(i), nullptr) << n << " " << i;
  }
  // Proves that at least one round did fail, so the checks in the loop were run.
  EXPECT_TRUE(failed);
  int idx = -1;
  // An angle needs its points; without them creation is refused, while kind 0 above takes null.
  EXPECT_EQ(CdMeasureCreate("t", anchor, fr, 1, 1, -1, kCdMeasureAngle, nullptr, nullptr, nullptr, &idx), 1);
  JkErrTestClear();
}

TEST_F(MeasureTest, TheBitmapNameAndPathComeFromTheIdentity) {
  const int m = Make();
  // Written straight into the record so that the name is known in advance.
  M(m)->id = JsUid{1, 2, 3};
  JsObjHandle h = H(m);
  char name[kCdMeasureNameBytes];
  ASSERT_EQ(CdMeasureGetName(&h, name), 0);
  EXPECT_STREQ(name, "1.2.3.bmp");
  // The widest identity still fits.
  M(m)->id = JsUid{-1, -1, -1};
  ASSERT_EQ(CdMeasureGetName(&h, name), 0);
  EXPECT_STREQ(name, "4294967295.4294967295.4294967295.bmp");
  M(m)->id = JsUid{1, 2, 3};
  char path[1024];
  ASSERT_EQ(CdMeasureGetPath(&h, path, sizeof path), 0);
  const std::string p = path;
  // Finding the temporary directory at position 0 means the path starts with it.
  EXPECT_EQ(p.rfind(JgPathTemp, 0), 0u);
  EXPECT_EQ(p.substr(p.size() - 9), "1.2.3.bmp");
  // Eight bytes cannot even hold the nine characters of "1.2.3.bmp". The path is refused and the
  // buffer emptied rather than filled with a cut path that would name another file.
  char tiny[8];
  EXPECT_EQ(CdMeasureGetPath(&h, tiny, sizeof tiny), 1);
  EXPECT_STREQ(tiny, "");
  // Another object: silent 1, empty.
  JsObjHandle other = H(M(m)->text);
  EXPECT_EQ(CdMeasureGetName(&other, name), 1);
  EXPECT_STREQ(name, "");
}

TEST_F(MeasureTest, TheRectIsHeldInsideTheView) {
  struct Case {
    float fx, fy;
    int width;
    int x, y;
  };
  // Second case: 0.95 x 800 = 760, and 760 + 100 runs past 800, so x becomes 800 - 100 - 1 = 699;
  // y is 0.01 x 600 = 6, raised to the label height 20. Fourth case: 1.0 x 600 = 600 is held at
  // the last row, 599. In the last case y reads as 0 and is then raised to 20.
  const Case cases[] = {
      {0.5f, 0.5f, 100, 400, 300}, {0.95f, 0.01f, 100, 699, 20},  // past the right edge, above the label height
      {0.5f, 0.5f, 800, 0, 300},                                  // as wide as the view: -1 held at 0
      {0.0f, 1.0f, 100, 0, 599},   {NAN, INFINITY, 100, 0, 20},   // a stored fraction that is no number is read as 0
  };
  for (const Case& c : cases) {
    const int m = Make("t", kCdMeasureNone, c.width, 20);
    // Set directly, because CdMeasureMove takes only values from 0 to 1 and the last case needs
    // others.
    M(m)->xFrac = c.fx;
    M(m)->yFrac = c.fy;
    JsObjHandle h = H(m);
    // Started at -5, which no case expects, so a position left unwritten is noticed.
    int x = -5, y = -5, w = 0, hg = 0;
    ASSERT_EQ(CdMeasureGetRect(&h, &x, &y, &w, &hg), 0);
    EXPECT_EQ(x, c.x) << c.fx << " " << c.width;
    EXPECT_EQ(y, c.y) << c.fy;
  }
  // No size object, or one of another length: 1.
  const int m = Make();
  JsObjHandle h = H(m);
  JsObjHandle s{};
  ASSERT_EQ(OmBinObjGetInhSub(bin, &h, kOmClassInteger, kCdMeasureSizeTag, &s), 0);
  const int three[3] = {1, 2, 3};
  // Three numbers in place of the width and height: the reader checks the length before it uses
  // the values.
  ASSERT_EQ(OmDocIntegerMod(JgOm, bin, &s, 3, three), 0);
  int x = 0, y = 0, w = 0, hg = 0;
  EXPECT_EQ(CdMeasureGetRect(&h, &x, &y, &w, &hg), 1);
}

TEST_F(MeasureTest, MoveTakesFractionsInsideTheUnit) {
  const int m = Make();
  JsObjHandle h = H(m);
  // x is checked and stored before y is looked at, so a refused move can still have changed the
  // record.
  EXPECT_EQ(CdMeasureMove(&h, 0.25f, 1.5f), 1);
  EXPECT_EQ(M(m)->xFrac, 0.25f);  // the x fraction was stored before y was refused
  EXPECT_EQ(M(m)->yFrac, 0.5f);
  // Now x is refused first and the valid y is not stored either.
  EXPECT_EQ(CdMeasureMove(&h, -0.1f, 0.75f), 1);
  EXPECT_EQ(M(m)->xFrac, 0.25f);
  EXPECT_EQ(M(m)->yFrac, 0.5f);
  // Both ends of the range are allowed.
  EXPECT_EQ(CdMeasureMove(&h, 0.0f, 1.0f), 0);
  EXPECT_EQ(M(m)->xFrac, 0.0f);
  EXPECT_EQ(M(m)->yFrac, 1.0f);
  JsObjHandle other = H(M(m)->text);
  EXPECT_EQ(CdMeasureMove(&other, 0.5f, 0.5f), 1);
}

TEST_F(MeasureTest, SetSizeMakesOrRewritesTheSizeObject) {
  const int m = Make();
  JsObjHandle h = H(m);
  ASSERT_EQ(CdMeasureSetSize(&h, 64, 32), 0);
  int x = 0, y = 0, w = 0, hg = 0;
  ASSERT_EQ(CdMeasureGetRect(&h, &x, &y, &w, &hg), 0);
  EXPECT_EQ(w, 64);
  EXPECT_EQ(hg, 32);
  // Without a size object one is made, undo recording back as it was.
  JsObjHandle s{};
  ASSERT_EQ(OmBinObjGetInhSub(bin, &h, kOmClassInteger, kCdMeasureSizeTag, &s), 0);
  // Takes the size object away, so the next CdMeasureSetSize has to make one instead of rewriting
  // it.
  ASSERT_EQ(OmDocObjDelInh(JgOm, bin, &h, kOmClassInteger, kCdMeasureSizeTag), 0);
  EXPECT_EQ(CdMeasureGetRect(&h, &x, &y, &w, &hg), 1);
  // Kept to compare with afterwards: making the object must leave the undo switch as it was found.
  const int undo = JgOm->undoOn;
  ASSERT_EQ(CdMeasureSetSize(&h, 7, 9), 0);
  EXPECT_EQ(JgOm->undoOn, undo);
  ASSERT_EQ(CdMeasureGetRect(&h, &x, &y, &w, &hg), 0);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(hg, 9);
}

TEST_F(MeasureTest, TheDepthFollowsThePositionInTheGroup) {
  const int a = Make(), b = Make(), lone = Make();
  int group = -1;
  // With the group at -1 the first call makes it and stores its index; the second adds to the same
  // group.
  ASSERT_EQ(OmGrpAdd2(&group, a), 0);
  ASSERT_EQ(OmGrpAdd2(&group, b), 0);
  JsObjHandle ha = H(a), hb = H(b), hl = H(lone);
  int pos = 0, count = 0;
  // Positions count from 1, so the second of two measures is at 2.
  ASSERT_EQ(CdMeasureGrpPos(&hb, &pos, &count), 0);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(count, 2);
  // Being in no group is not an error: the status is 0, and position and count are both 0.
  ASSERT_EQ(CdMeasureGrpPos(&hl, &pos, &count), 0);
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(count, 0);
  // The same measure is asked four times, so the different depths come only from the state word,
  // the highlight flag and the second argument. A drawing test below expects this first value too.
  EXPECT_NEAR(CdMeasureDepth(&ha, false), -0.9891, 1e-6);  // the state word 0
  JgOm->state = 1;
  JgCdActHighLightFlag = 50;
  EXPECT_NEAR(CdMeasureDepth(&ha, false), -0.9855, 1e-6);
  JgCdActHighLightFlag = 0;
  EXPECT_NEAR(CdMeasureDepth(&ha, false), -0.9225, 1e-6);  // position 1 of 2
  // Passing true moves the depth by -0.036, from -0.9225 to -0.9585.
  EXPECT_NEAR(CdMeasureDepth(&ha, true), -0.9585, 1e-6);
  EXPECT_NEAR(CdMeasureDepth(&hl, false), -0.945, 1e-6);  // no group
}

TEST_F(MeasureTest, TheIdentityIsGivenOnceThenReported) {
  const int m = Make();
  // The source doubles as a counter: the measure takes serial 5 and leaves 6 for the next object.
  JsUid src{7, 8, 5};
  ASSERT_EQ(Send(m, kOmMethodUid, &src, nullptr), 0);
  EXPECT_EQ(M(m)->id.id0, 7);
  EXPECT_EQ(M(m)->id.id1, 8);
  EXPECT_EQ(M(m)->id.seq, 5);
  EXPECT_EQ(src.seq, 6);
  // With a serial: copied out, the counter kept.
  JsUid dst{};
  // Once the measure has a serial, the message only reports it and the source is not counted on.
  // Sending it again therefore does not change the identity.
  ASSERT_EQ(Send(m, kOmMethodUid, &src, &dst), 0);
  EXPECT_EQ(dst.id0, 7);
  EXPECT_EQ(dst.seq, 5);
  EXPECT_EQ(src.seq, 6);
  // Neither: cleared.
  ASSERT_EQ(Send(m, kOmMethodUid, nullptr, nullptr), 0);
  EXPECT_EQ(M(m)->id.seq, 0);
  EXPECT_EQ(M(m)->id.id0, 0);
}

TEST_F(MeasureTest, KeysAndTheBox) {
  const int m = Make("abc");
  // Negated keys read and plain keys write. The text read is an allocated copy for the reader to
  // free.
  int32_t key = -kCdMeasureKeyText;
  char* text = nullptr;
  ASSERT_EQ(Send(m, kOmMethodVar, &key, &text), 0);
  EXPECT_STREQ(text, "abc");
  JkMemFree(&text);
  key = kCdMeasureKeyText;
  ASSERT_EQ(Send(m, kOmMethodVar, &key, const_cast<char*>("def")), 0);
  key = -kCdMeasureKeyText;
  ASSERT_EQ(Send(m, kOmMethodVar, &key, &text), 0);
  EXPECT_STREQ(text, "def");
  JkMemFree(&text);
  key = kCdMeasureKeyForm;
  uint8_t form = 3;
  ASSERT_EQ(Send(m, kOmMethodVar, &key, &form), 0);
  EXPECT_EQ(M(m)->form, 3);
  key = kCdMeasureKeyLabel;
  double label[3] = {4, 5, 6};
  ASSERT_EQ(Send(m, kOmMethodVar, &key, label), 0);
  EXPECT_EQ(M(m)->label[1], 5.0);
  // A key the measure does not hold: the status stays 0 and the key is set to 0, so the sender has
  // to look at the key.
  key = 505;
  ASSERT_EQ(Send(m, kOmMethodVar, &key, &form), 0);
  EXPECT_EQ(key, 0);

  struct Case {
    int32_t mode;
    uint8_t blank;
    double xmin;
  };
  // A shown label opens the box to -1e20 in mode 1. In mode 4, or when blanked, the box is left
  // alone and keeps its 1e30. Only 255 counts as blanked: 0xFE still opens the box.
  for (const Case& k : {Case{1, 0, -1e20}, Case{4, 0, 1e30}, Case{1, 255, 1e30}, Case{1, 0xFE, -1e20}}) {
    M(m)->labelAt.last = k.blank;
    // Started at 1e30, not 1e20, so limits written by the measure cannot be mistaken for the
    // starting ones.
    double box[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
    EXPECT_EQ(Send(m, kOmMethodBox, box, nullptr, &k.mode), 0);
    EXPECT_EQ(box[0], k.xmin) << k.mode << " " << int(k.blank);
  }
}

TEST_F(MeasureTest, DrawingRendersTheBitmapAndHandsTheLabel) {
  // Differs from the 100 by 20 that Make stores, so the size handed to the display shows where it
  // came from.
  DiTestAnswers()->imageW = 120;
  DiTestAnswers()->imageH = 30;
  const int m = Make();
  M(m)->id = JsUid{1, 2, 3};
  // Gives the label's colour entry a known value; the 8 is found again in the label's green part.
  JgColorEnv.color[M(m)->labelAt.color] = DiColor{9, 8, 7};
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(gRenderArgs, "12.5");
  EXPECT_EQ(gRenderPath.substr(gRenderPath.size() - 9), "1.2.3.bmp");
  ASSERT_EQ(Log().measureCalls, 1);
  const DiMeasureLabel& l = Log().lastMeasure;
  // The display must be given the very file the painter was told to write.
  EXPECT_EQ(std::string(Log().lastMeasurePath), gRenderPath);
  EXPECT_EQ(l.width, 120);  // the image's size stored and used
  EXPECT_EQ(l.height, 30);
  // 0.5 x 800 and 0.5 x 600; the new width still fits, as 400 + 120 is below 800.
  EXPECT_EQ(l.x, 400.0f);
  EXPECT_EQ(l.y, 300.0f);
  EXPECT_EQ(l.point[0], 1.0f);  // the anchor
  EXPECT_EQ(l.color.g, 8);
  EXPECT_EQ(l.hilited, 0);
  // The depth for state word 0, as in the group test above.
  EXPECT_NEAR(l.depth, -0.9891f, 1e-6);
  EXPECT_EQ(JgDiNoteSettings.viewHasNotes, 1);

  // Label mode 17: the geometry alone; printing: nothing.
  JgDiNoteSettings.labelMode = 17;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  // The count stays at 1 from here on: in each of the three cases the message succeeds but no
  // label reaches the display.
  EXPECT_EQ(Log().measureCalls, 1);
  JgDiNoteSettings.labelMode = 0;
  JgPrintActive = 1;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  JgPrintActive = 0;
  EXPECT_EQ(Log().measureCalls, 1);
  // A blanked measure is skipped.
  M(m)->labelAt.last = 0xFF;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(Log().measureCalls, 1);
}

TEST_F(MeasureTest, ATextWithoutAFunctionKeepsTheBox) {
  // Four ways to end up without a painter: no bar, a name that is not registered, a symbol
  // registered without the prefix, and a name 130 characters long. None of them is an error; the
  // label is handed over with an empty path.
  for (const std::string& text : {std::string("xnobar"), std::string("xMissing|1"), std::string("xNotARenderer|1"),
                                  "x" + std::string(130, 'f') + "|1"}) {
    const int m = Make(text.c_str());
    // The log goes on counting through the loop, so each round compares with its own start.
    const int before = Log().measureCalls;
    ASSERT_EQ(Send(m, kOmMethodDisp), 0);
    ASSERT_EQ(Log().measureCalls, before + 1) << text;
    EXPECT_STREQ(Log().lastMeasurePath, "") << text;
    // With no image to measure, the size stored at creation is used.
    EXPECT_EQ(Log().lastMeasure.width, 100) << text;
    EXPECT_EQ(Log().lastMeasure.height, 20) << text;
  }
  EXPECT_EQ(gRenderArgs, "");
}

TEST_F(MeasureTest, AnAnglesLabelSitsOnTheBisector) {
  struct Case {
    double p2[3];
    float want[3];
  };
  // Ten units along a 45 degree direction, about 7.071 on each axis.
  const double r = 10 * std::sqrt(0.5);
  // From the anchor (1,2,3) the first case has the directions (4,0,0) and (0,0,5). Their lengths
  // differ, yet the label moves equally far in x and z, to about (8.071, 2, 10.071), so the
  // lengths do not pull it to one side. In the second case (4,0,0) and (2,0,0) are parallel.
  const Case cases[] = {
      {{1, 2, 8}, {1.0f + static_cast<float>(r), 2.0f, 3.0f + static_cast<float>(r)}},  // 90 degrees in the xz plane
      {{3, 2, 3}, {1.0f, 2.0f, 3.0f}},  // parallel directions: at the anchor
  };
  for (const Case& c : cases) {
    const double anchor[3] = {1, 2, 3};
    const float fr[2] = {0.5f, 0.5f};
    const double pts[6] = {5, 2, 3, c.p2[0], c.p2[1], c.p2[2]};
    int m = -1;
    ASSERT_EQ(CdMeasureCreate("xnobar", anchor, fr, 10, 10, -1, kCdMeasureAngle, pts, nullptr, nullptr, &m), 0);
    ASSERT_EQ(Send(m, kOmMethodDisp), 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(Log().lastMeasure.point[k], c.want[k], 1e-5) << k;
  }
}

TEST_F(MeasureTest, PickingTestsTheLabel) {
  const int m = Make("xnobar");
  ClassPick pick(kCdClsMeasure);
  // The display's prepared answer decides between hit and miss.
  Log().pickAnswer = 1;
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, m);
  // Picking hands the label over through the same display entry as drawing, here marked as
  // highlighted.
  EXPECT_EQ(Log().measureCalls, 1);
  EXPECT_EQ(Log().lastMeasure.hilited, 1);
  EXPECT_NEAR(Log().lastMeasure.depth, -0.945f, 1e-6);  // no group
  // The pick point lies under the device point at the label's depth.
  pv->vports[pv->curVport].view.depth = 100.0;
  pick.rec.wantPnt = 1;
  // Cleared first, so that a 1 afterwards can only come from this pick.
  pick.rec.pntSet = 0;
  float dev[2] = {0, 0};
  float pln[3] = {0, 0, 0};
  // Gives the x and y expected for the device point (0,0); the third coordinate comes from the
  // label's depth instead.
  ASSERT_EQ(diRdevToPln(dev, pln), 0);
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(pick.rec.pntSet, 1);
  EXPECT_NEAR(pick.rec.pnt[0], pln[0], 1e-4);
  EXPECT_NEAR(pick.rec.pnt[1], pln[1], 1e-4);
  EXPECT_NEAR(pick.rec.pnt[2], 47.25, 1e-4);  // 100 x -0.945 x -0.5
  pick.rec.wantPnt = 0;
  // A miss reports nothing; a measure without its size object is refused.
  ClassPick::picked = -1;
  Log().pickAnswer = 0;
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
  JsObjHandle h = H(m);
  ASSERT_EQ(OmDocObjDelInh(JgOm, bin, &h, kOmClassInteger, kCdMeasureSizeTag), 0);
  Log().pickAnswer = 1;
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), 1);
  EXPECT_EQ(ClassPick::picked, -1);
  // A blanked one is passed over before that.
  M(m)->labelAt.last = 0xFF;
  // The size object is still missing, yet the status is 0 and not 1, because the blank check comes
  // first.
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
}

TEST_F(MeasureTest, AHighlightedMeasureHighlightsItsEntities) {
  OmReviseSet(kSeenCls, nullptr, 0, 4);
  OmMethodSet(kSeenCls, kOmMethodDisp, Seen);
  // One int32_t set to 0: the record in which Seen counts.
  int32_t zero = 0;
  JsOmAddHead head = TestAddHead(&zero, sizeof zero, OmClassWord(kSeenCls, 0));
  int target = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &target), 0);
  const int words[2] = {-2, target};
  JsObjHandle pp{};
  // The measure reaches the entity in steps: its group holds this path, and the path names the
  // target.
  ASSERT_EQ(CdPpathCreate(0, 2, words, &pp), 0);
  int group = -1;
  ASSERT_EQ(OmGrpAdd2(&group, pp.idx), 0);
  const int m = Make("xnobar", kCdMeasureDistance, 100, 20, group);
  ASSERT_EQ(M(m)->group, group);
  // Drawing the entities highlighted changes these globals for a while; they are kept here to
  // check that each one is put back.
  const int lvl = JgCdActHighLightLvl, flag = JgCdActHighLightFlag, all = JgCdDispAllSubObj;
  const uint8_t pre = JgPreHiColor;
  // Not highlighted: the entities are left.
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(*Rec<int32_t>(target), 0);
  // With shift on, the measure is drawn highlighted, and that is what draws its entities.
  JgShiftOn = 1;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(*Rec<int32_t>(target), 1);
  EXPECT_EQ(Log().lastMeasure.hilited, 1);
  // While the entities themselves are drawn highlighted, not again.
  JgCdActHighLightFlag = 50;
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  JgShiftOn = 0;
  JgCdActHighLightFlag = flag;
  EXPECT_EQ(*Rec<int32_t>(target), 1);
  EXPECT_EQ(JgCdActHighLightLvl, lvl);
  EXPECT_EQ(JgCdDispAllSubObj, all);
  EXPECT_EQ(JgPreHiColor, pre);
}

TEST_F(MeasureTest, LabelsAtModelPointsAndDeletion) {
  const int m = Make();
  // Places the label by projecting its model point instead of by the window fractions, which would
  // give 400 and 300.
  JgDiNoteSettings.labelAtModel = 1;
  float scr[3] = {0, 0, 0};
  const float lp[3] = {0, 0, 0};
  ASSERT_EQ(diObjToScr2(lp, scr), 0);
  ASSERT_EQ(Send(m, kOmMethodDisp), 0);
  EXPECT_EQ(Log().lastMeasure.x, scr[0]);
  // The projected y runs the other way from the label's, so it is taken from the window height of
  // 600.
  EXPECT_EQ(Log().lastMeasure.y, 600.0f - scr[1]);
  JgDiNoteSettings.labelAtModel = 0;
  // The measure goes with its text and its size object.
  const int text = M(m)->text;
  JsObjHandle h = H(m), s{};
  ASSERT_EQ(OmBinObjGetInhSub(bin, &h, kOmClassInteger, kCdMeasureSizeTag, &s), 0);
  ASSERT_GT(s.idx, 0);
  // One deletion removes all three objects: the measure, its text and its size object.
  ASSERT_EQ(OmDocNetDelIdx(JgOm, bin, m), 0);
  EXPECT_EQ(Head(m), nullptr);
  EXPECT_EQ(Head(text), nullptr);
  EXPECT_EQ(Head(s.idx), nullptr);
}

TEST_F(MeasureTest, TheDumpNamesItsFields) {
  const int m = Make();
  M(m)->id = JsUid{1, 2, 3};
  FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Send(m, kOmMethodDump, f, nullptr), 0);
  // C requires a repositioning between writing to a stream and reading from it; it also brings the
  // reader back to the start.
  std::rewind(f);
  std::string text;
  // An int, so that EOF stays distinct from every character.
  for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) text.push_back(static_cast<char>(ch));
  std::fclose(f);
  // The identity, the text and group indices, the anchor with its units and
  // the two fractions (the labels are the message file's).
  for (const char* want : {" = 1.2.3\n", " = -1\n", "1,            2,            3", "0.5,          0.5\n"})
    EXPECT_NE(text.find(want), std::string::npos) << want << "\n" << text;
}

TEST_F(MeasureTest, ClearingTheDisplayDropsTheLabelsDecal) {
  const int m = Make();
  JsObjHandle h = H(m);
  char path[1024];
  ASSERT_EQ(CdMeasureGetPath(&h, path, sizeof path), 0);
  int id = 0;
  // The display gets an image under the label's path, so that a decal can be enabled for it.
  DiTestAddImage(path, 4, 4);
  ASSERT_EQ(diTxtrDecalEnable(2, 1, 1, 0, 1.0, 0, path, &id), 0);
  // Request 1 leaves the decal in place and request 2 drops it. The existence check uses the same
  // path and values the decal was enabled with.
  int32_t req = 1;
  ASSERT_EQ(Send(m, kOmMethodClearDisp, &req), 0);
  EXPECT_EQ(diTxtrDecalExist(2, 1, 1.0, 0, path), 1);
  req = 2;
  ASSERT_EQ(Send(m, kOmMethodClearDisp, &req), 0);
  EXPECT_EQ(diTxtrDecalExist(2, 1, 1.0, 0, path), 0);
}

}  // namespace
