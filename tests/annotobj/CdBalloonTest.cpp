// The screen balloon (class 168): creation, its text and attributes, the
// record handed to the display when drawn, collected or picked, its box and
// the display maintenance of image balloons.
#include <cstring>
#include <string>

#include "access/CdPathAct.h"
#include "annotobj/CdBalloon.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispNote.h"
#include "disp/DispPubVars.h"
#include "entity/SmallClassFixture.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "settings/DbAttrColors.h"

namespace {

class BalloonTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdBalloonClassSetup();
  }
  // The values passed here are fixed and mostly distinct, so that a swapped argument shows up in
  // the record checks. Tests vary only the flags, the text, the screen switch and the wire. For an
  // image balloon the text argument is the picture's name.
  int Make(int flags, const char* text = "note", int screen = 0, const JsWireAt* wire = nullptr) {
    const double anchor[3] = {1.5, -2.0, 3.0};
    const uint8_t fill[3] = {10, 20, 30};
    int idx = -1;
    EXPECT_EQ(CdBalloonCreate(anchor, flags, text, 0.25f, 0.5f, 120, 40, 1, 2, screen, 0, 3, 4, 0xABCDu, fill, 99,
                              "Sans", 12, 5, wire, &idx),
              0);
    return idx;
  }
  JsCdBalloon* B(int idx) { return Rec<JsCdBalloon>(idx); }
  int Draw(int idx) { return Send(idx, kOmMethodDisp); }
  // The log counts calls by entry: calls[0] the ordinary note entry, calls[1] the image entry,
  // calls[2] the collecting one and calls[3] the highlight frame. It also keeps the last record,
  // text and font it was given.
  DiNoteLog& Log() { return *DiTestNoteLog(); }
};

TEST_F(BalloonTest, CreateFillsTheRecord) {
  const JsWireAt wire{7, 2, 3, 0};
  const int b = Make(0, "note", 0, &wire);
  ASSERT_GT(b, 0);
  // The low byte 0xA8 is 168, the class number.
  EXPECT_EQ(OmClassWord(kCdClsBalloon, kCdBalloonRevision), 0x010000A8u);
  EXPECT_EQ(Head(b)->size, 224);
  EXPECT_EQ(StoredSize(b), 224);
  const JsCdBalloon& r = *B(b);
  EXPECT_EQ(r.anchor[1], -2.0);
  EXPECT_EQ(r.xFrac, 0.25f);
  EXPECT_EQ(r.yFrac, 0.5f);
  // A new balloon belongs to no feature. The value stays -1 until a set-feature message stores
  // one.
  EXPECT_EQ(r.ftr, -1);
  EXPECT_EQ(r.callerWord, 0xABCDu);
  EXPECT_EQ(r.layer, JgCdLayer);
  EXPECT_EQ(r.style1, 1);
  EXPECT_EQ(r.style4, 4);
  EXPECT_EQ(r.fill[2], 30);
  EXPECT_EQ(r.width, 120.0f);
  EXPECT_EQ(r.height, 40.0f);
  EXPECT_STREQ(r.textAt.fontName, "Sans");
  EXPECT_EQ(r.textAt.charHeight, 12.0f);
  EXPECT_EQ(r.textAt.color, 5);
  EXPECT_EQ(r.wire.color, 7);
  JsObjHandle h{b, nullptr, 0};
  char* text = nullptr;
  ASSERT_EQ(CdBalloonGetStr(&h, &text), 0);
  EXPECT_STREQ(text, "note");
  // Without wire attributes: the default wire with the text colour, width 1.
  const int d = Make(0, nullptr);
  EXPECT_EQ(B(d)->wire.color, static_cast<uint8_t>(JgTextColor));
  EXPECT_EQ(B(d)->wire.width, 1);
  EXPECT_EQ(B(d)->wire.lineType, JgCdWireAt.lineType);
  EXPECT_EQ(B(d)->text, -1);
  // An image balloon: no font name, and no text through CdBalloonGetStr.
  const int img = Make(kCdBalloonImage, "pic.png");
  EXPECT_EQ(B(img)->textAt.fontName[0], '\0');
  JsObjHandle hi{img, nullptr, 0};
  // The refusal also sets the pointer to null. It still held the earlier "note" before this call,
  // so the check below shows that it was overwritten.
  EXPECT_EQ(CdBalloonGetStr(&hi, &text), 1);
  EXPECT_EQ(text, nullptr);
}

TEST_F(BalloonTest, AFailedCreationLeavesNothing) {
  const double anchor[3] = {0, 0, 0};
  bool failed = false;
  // Each round makes the n-th allocation fail, starting with the first, until n lies beyond the
  // last allocation and creation succeeds. Every allocation of the creation thus gets its turn as
  // the failing one, as long as there are fewer than 40.
  for (long n = 1; n < 40; ++n) {
    int idx = -1;
    JkMemTestFailAt(n);
    const int st =
        CdBalloonCreate(anchor, 0, "text", 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, "F", 1, 1, nullptr, &idx);
    // Failing is switched off at once, so that allocations made by the checks below are not hit.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    // All low indices must be empty, not just the balloon's own, because the text is an object of
    // its own that an incomplete creation could leave behind.
    for (int i = 1; i < 50; ++i) EXPECT_EQ(Head(i), nullptr) << n << " " << i;
  }
  // Without this the test would also pass if the very first round succeeded and no failure had
  // been tried.
  EXPECT_TRUE(failed);
  JkErrTestClear();
}

TEST_F(BalloonTest, TheTextAttributesAndWrongObjects) {
  const int b = Make(0);
  JsObjHandle h{b, nullptr, 0};
  JsCdTextAt at{};
  ASSERT_EQ(CdBalloonGetAt(&h, &at), 0);
  EXPECT_STREQ(at.fontName, "Sans");
  // Only the character height differs from what was read, so a setter that also recomputed the
  // balloon's size would be caught by the width check.
  at.charHeight = 30.0f;
  ASSERT_EQ(CdBalloonSetAt(&h, &at), 0);
  EXPECT_EQ(B(b)->textAt.charHeight, 30.0f);
  EXPECT_EQ(B(b)->width, 120.0f);  // nothing else changes
  JsObjHandle other = Point(0, 0, 0);
  // Clearing after the point is made ensures that the count checked below comes from the three
  // refusals alone.
  JkErrTestClear();
  char* text = nullptr;
  EXPECT_EQ(CdBalloonGetStr(&other, &text), 1);
  EXPECT_EQ(CdBalloonGetAt(&other, &at), 1);
  EXPECT_EQ(CdBalloonSetAt(&other, &at), 1);
  EXPECT_GT(JkErrTestCount(), 0);
  JkErrTestClear();
}

TEST_F(BalloonTest, KeysFeatureAndCriticalPoint) {
  const int b = Make(0);
  // The sign of the key gives the direction: positive stores the value, negative reads it back.
  // The key also decides the type behind the pointer, here one float, for the anchor three doubles
  // and for the text a string.
  int32_t key = kCdBalloonKeyWidth;
  const float w = 64.0f;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &w), 0);
  EXPECT_EQ(B(b)->width, 64.0f);
  key = -kCdBalloonKeyAnchor;
  double p[3] = {};
  EXPECT_EQ(Send(b, kOmMethodVar, &key, p), 0);
  EXPECT_EQ(p[2], 3.0);
  key = kCdBalloonKeyText;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, "changed"), 0);
  key = -kCdBalloonKeyText;
  char* text = nullptr;
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &text), 0);
  EXPECT_STREQ(text, "changed");
  // The text read through the key is a buffer the caller has to free.
  JkMemFree(&text);
  key = 300;
  const JsCdBalloon before = *B(b);
  // An unknown key is no failure. The status stays 0 and the key itself is set to 0, which is how
  // a caller learns that nothing was done. The byte comparison proves the record was left alone.
  EXPECT_EQ(Send(b, kOmMethodVar, &key, &w), 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(std::memcmp(B(b), &before, sizeof before), 0);
  const int32_t ftr = 17;
  EXPECT_EQ(Send(b, kOmMethodSetFeature, &ftr), 0);
  int32_t out = 0;
  // Storing takes the feature through the first argument, reading returns it through the second,
  // so the first is null here.
  EXPECT_EQ(Send(b, kOmMethodFeature, nullptr, &out), 0);
  EXPECT_EQ(out, 17);
  int n = 0;
  double c[3] = {};
  EXPECT_EQ(Send(b, kOmMethodCritPnt, &n, c), 0);
  EXPECT_EQ(c[0], 1.5);
}

TEST_F(BalloonTest, TheBoxIsTheAnchorOrNoExtent) {
  struct Case {
    int screen;
    int32_t mode;
    uint8_t blank;
    double xmin, xmax;
  };
  const Case cases[] = {
      {0, 1, 0, 1.5, 1.5},        // the anchor point
      {1, 1, 0, -1e20, 1e20},     // a screen balloon: no extent
      {1, 4, 0, 1e30, -1e30},     // box mode 4: none
      {0, 1, 0xFF, 1e30, -1e30},  // blanked: none
  };
  for (const Case& k : cases) {
    const int b = Make(0, "t", k.screen);
    B(b)->wire.last = k.blank;
    // The box starts inverted, with minimum above maximum, so that the first point merged in sets
    // both. If the values are still inverted afterwards, the balloon added nothing, which is what
    // the last two cases expect.
    double box[6] = {1e30, -1e30, 1e30, -1e30, 1e30, -1e30};
    EXPECT_EQ(Send(b, kOmMethodBox, box, nullptr, &k.mode), 0);
    EXPECT_EQ(box[0], k.xmin) << k.screen << " " << k.mode;
    EXPECT_EQ(box[1], k.xmax) << k.screen << " " << k.mode;
  }
}

TEST_F(BalloonTest, TheDisplayMaintenanceMarksImageBalloons) {
  struct Case {
    uint8_t flags, after;
  };
  // 13 is bits 0, 2 and 3, and the maintenance adds bit 1 to make 15. With 9 bit 2 is missing, so
  // the flags stay as they are; 15 already has the bit, so a repeated request changes nothing.
  for (const Case& k : {Case{13, 15}, Case{9, 9}, Case{0, 0}, Case{15, 15}}) {
    const int b = Make(0);
    B(b)->flags = k.flags;
    EXPECT_EQ(Send(b, kOmMethodZeroDisp), 0);
    EXPECT_EQ(B(b)->flags, k.after) << int(k.flags);
  }
}

TEST_F(BalloonTest, DrawingHandsTheRecordToTheEntryOfItsKind) {
  const int b = Make(0);
  // Make gives the text colour 5, so filling this table entry fixes the rgb expected in the
  // record, for example green 2.
  JgColorEnv.color[5] = DiColor{1, 2, 3};
  ASSERT_EQ(Draw(b), 0);
  EXPECT_EQ(Log().calls[0], 1);
  EXPECT_STREQ(Log().lastText, "note");
  EXPECT_STREQ(Log().lastFont, "Sans");
  EXPECT_EQ(Log().last.width, 120);
  EXPECT_EQ(Log().last.height, 40);
  EXPECT_EQ(Log().last.charHeight, 12);
  EXPECT_EQ(Log().last.textColor.g, 2);
  EXPECT_EQ(Log().last.fill.b, 30);
  EXPECT_EQ(Log().last.callerWord, 0xABCDu);
  EXPECT_EQ(Log().last.anchor[0], 1.5f);
  EXPECT_EQ(Log().last.hilited, 0);  // not highlighted
  // The image entry for flag bit 3; the pass that collects notes draws none.
  B(b)->flags = kCdBalloonImageDraw;
  ASSERT_EQ(Draw(b), 0);
  EXPECT_EQ(Log().calls[1], 1);
  // The pass outranks the flag: the balloon still has its image flag, yet the call goes to the
  // collecting entry and the image count stays at 1.
  JgDiNoteSettings.pass = kDiNotePassCollect;
  ASSERT_EQ(Draw(b), 0);
  EXPECT_EQ(Log().calls[2], 1);
  EXPECT_EQ(Log().calls[1], 1);
  // The printing pass and, in the main pass with note mode 1, a plain balloon: nothing.
  JgDiNoteSettings.pass = kDiNotePassPrint;
  ASSERT_EQ(Draw(b), 0);
  JgDiNoteSettings.pass = kDiNotePassMain;
  JgDiNoteSettings.noteMode = 1;
  B(b)->flags = 0;
  ASSERT_EQ(Draw(b), 0);
  // The three calls are those made before the printing pass, one per entry. An unchanged sum shows
  // that neither of the last two draws reached an entry.
  EXPECT_EQ(Log().calls[0] + Log().calls[1] + Log().calls[2], 3);
  EXPECT_EQ(JgDiNoteSettings.notesDrawn, 0);
  // An image balloon is drawn there and says screen notes were drawn.
  B(b)->flags = kCdBalloonImage;
  // With note mode 1 still set, the image flag is what lets this balloon through. It goes to the
  // ordinary entry, whose count rises from 1 to 2, and not to the image entry.
  ASSERT_EQ(Draw(b), 0);
  EXPECT_EQ(Log().calls[0], 2);
  EXPECT_EQ(JgDiNoteSettings.notesDrawn, 1);
  EXPECT_EQ(JgDiNoteSettings.viewHasNotes, 1);
  EXPECT_NE(std::string(Log().lastText).find("note"), std::string::npos);
  // A blanked balloon is skipped.
  B(b)->wire.last = 0xFF;
  ASSERT_EQ(Draw(b), 0);
  EXPECT_EQ(Log().calls[0], 2);
}

TEST_F(BalloonTest, AHighlightedImageBalloonGetsItsFrame) {
  const int b = Make(kCdBalloonImage | kCdBalloonImageDraw);
  JgDiNoteSettings.hiliteStyle = 2;
  // The highlighted state comes from a global, so it is reset straight after the draw and cannot
  // leak into other tests.
  JgShiftOn = 1;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  // The balloon's position is stored as fractions of the window, so the window size has to be
  // known before pixel positions can be checked.
  pv->winW = 400;
  pv->winH = 200;
  ASSERT_EQ(Draw(b), 0);
  JgShiftOn = 0;
  EXPECT_EQ(Log().calls[3], 1);
  EXPECT_EQ(Log().polyPoints, 4);
  EXPECT_EQ(Log().polyXy[0], 100.0f);  // 0.25 of 400
  EXPECT_EQ(Log().polyXy[1], 100.0f);  // 200 - 0.5 of 200
  // Entries 4 and 5 are the third corner, opposite the first: 100 + 120 = 220 and 100 + 40 = 140.
  EXPECT_EQ(Log().polyXy[4], 220.0f);  // plus the width
  EXPECT_EQ(Log().polyXy[5], 140.0f);  // plus the height
  EXPECT_EQ(Log().last.hiliteFrame, 1);
  EXPECT_EQ(Log().last.hilited, 1);
}

TEST_F(BalloonTest, PickingTestsTheSameEntry) {
  const int b = Make(0);
  ClassPick pick(kCdClsBalloon);
  // The pick is decided by the answer of the display entry, and 1 stands for a hit.
  Log().pickAnswer = 1;
  EXPECT_EQ(Send(b, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, b);
  EXPECT_EQ(Log().calls[0], 1);
  // Flag bits 1 and 3 together: never picked.
  ClassPick::picked = -1;
  // The entry would still answer with a hit here, so it must be the flags that stop the pick. This
  // is the state the display maintenance produces when it turns 13 into 15.
  B(b)->flags = kCdBalloonZeroed | kCdBalloonImageDraw;
  EXPECT_EQ(Send(b, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
  // A miss reports nothing.
  B(b)->flags = 0;
  Log().pickAnswer = 0;
  EXPECT_EQ(Send(b, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
}

}  // namespace
