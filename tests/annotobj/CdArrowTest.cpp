// The arrow (class 105): creation, the upgrade of revision 0, the record
// handed to the display's arrow entry when a model or screen arrow is
// drawn or picked.
#include <cmath>
#include <vector>

#include "annotobj/CdArrow.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "entity/SmallClassFixture.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"

namespace {

// Capture copies each record by value, so a test can still inspect it after Send has returned. The
// entry at one position of gArrows belongs to the id at the same position of gIds.
std::vector<DiArrowRec> gArrows;
std::vector<int> gIds;
int Capture(int id, const DiArrowRec* a) {
  gArrows.push_back(*a);
  gIds.push_back(id);
  return 0;
}

class ArrowTest : public SmallClassTest {
 protected:
  // The two lists are globals and outlive a test, so they are emptied here. Without that the size
  // checks would also count arrows from earlier tests.
  void SetUp() override {
    SmallClassTest::SetUp();
    CdArrowClassSetup();
    pv = YeDispPubVars::get(nullptr);
    pv->fn.arrow = Capture;
    gArrows.clear();
    gIds.clear();
  }
  // Both creators take the same arguments, so the flag only selects the function. The index starts
  // at -1, which is what a test gets back if creation fails without setting it. EXPECT is used
  // because ASSERT cannot appear in a function that returns a value.
  int Make(bool screen, const double base[3], const double vec[3], const JsWireAt* at = nullptr, int size = 3) {
    int idx = -1;
    EXPECT_EQ((screen ? CdScrnArrowCreate : CdArrowCreate)(base, vec, at, size, &idx), 0);
    return idx;
  }
  JsCdArrow* A(int idx) { return Rec<JsCdArrow>(idx); }
  YeDispPubVars* pv = nullptr;
};

TEST_F(ArrowTest, CreateFillsTheRecord) {
  const double base[3] = {1, 2, 3}, vec[3] = {0, 4, 0};
  const JsWireAt at{5, 1, 2, 0};
  const int a = Make(false, base, vec, &at, 7);
  // The low byte 0x69 is 105, the class number.
  EXPECT_EQ(OmClassWord(kCdClsArrow, kCdArrowRevision), 0x01010069u);
  // Base and vector take 48 bytes as six doubles, and the small fields fill the remaining 8, with
  // the screen flag in the last one, byte 55. The stored size must match the size in memory.
  EXPECT_EQ(Head(a)->size, 56);
  EXPECT_EQ(StoredSize(a), 56);
  EXPECT_EQ(A(a)->base[2], 3.0);
  EXPECT_EQ(A(a)->vec[1], 4.0);
  EXPECT_EQ(A(a)->wire.color, 5);
  EXPECT_EQ(A(a)->size, 7);
  EXPECT_EQ(A(a)->layer, JgCdLayer);
  EXPECT_EQ(A(a)->screen, 0);
  // Without wire attributes they stay zero; a screen arrow has its flag.
  const int s = Make(true, base, vec);
  for (uint8_t b : {A(s)->wire.color, A(s)->wire.lineType, A(s)->wire.width, A(s)->wire.last}) EXPECT_EQ(b, 0);
  EXPECT_EQ(A(s)->screen, 1);
  int idx = -1;
  // A null base is refused with status 1. The error state is cleared afterwards so that it does
  // not carry over into another check.
  EXPECT_EQ(CdArrowCreate(nullptr, vec, nullptr, 1, &idx), 1);
  JkErrTestClear();
}

TEST_F(ArrowTest, ARevisionZeroRecordLoadsAsAModelArrow) {
  JsCdArrow old{};
  old.vec[0] = 1.0;
  old.size = 2;
  old.screen = 1;  // byte 55 held something else before the flag
  // The record is added directly rather than through CdArrowCreate, because only this way can the
  // class word carry revision 0. That word is what makes the load run the upgrade.
  JsOmAddHead head{};
  head.record = &old;
  head.reqIdx = -1;
  head.size = sizeof old;
  head.classWord = OmClassWord(kCdClsArrow, 0);
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  JsObjBin* loaded = Reloaded("arrows");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Head(idx)->revision, kCdArrowRevision);
  const auto* r = static_cast<const JsCdArrow*>(Head(idx)->record);
  // The byte was saved as 1 but must come back as 0, while size and vector pass through the
  // upgrade unchanged.
  EXPECT_EQ(r->screen, 0);
  EXPECT_EQ(r->size, 2);
  EXPECT_EQ(r->vec[0], 1.0);
  // The original bin becomes active again before the loaded one is closed, so the document is not
  // left pointing at a closed bin.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

TEST_F(ArrowTest, AModelArrowDrawsFromItsBaseAlongItsVector) {
  const double base[3] = {1, 2, 3}, vec[3] = {2, 0, 0};
  const JsWireAt at{4, 0, 1, 0};
  const int a = Make(false, base, vec, &at, 3);
  // A scale other than 1 makes the scaling visible: size 3 times 2.0 gives the 6.0 expected below.
  pv->arrowScale = 2.0f;
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  ASSERT_EQ(gArrows.size(), 1u);
  const DiArrowRec& r = gArrows[0];
  EXPECT_EQ(gIds[0], JgVBOID_Arrow_Standard);
  EXPECT_EQ(r.flags, 0);
  EXPECT_EQ(r.one, 1);
  EXPECT_EQ(r.size, 6.0f);
  // The wire colour 4 is an index into the colour table, and the record carries the table's rgb
  // values instead of the index.
  EXPECT_EQ(r.rgb[0], JgColorEnv.color[4].r);
  EXPECT_EQ(r.rgb[2], JgColorEnv.color[4].b);
  EXPECT_EQ(r.tail[0], 1.0f);
  // The tip is base plus vector: 1 + 2 = 3 in x and 3 + 0 = 3 in z.
  EXPECT_EQ(r.tip[0], 3.0f);
  EXPECT_EQ(r.tip[2], 3.0f);
  // Blanked: nothing drawn.
  A(a)->wire.last = 255;
  ASSERT_EQ(Send(a, kOmMethodDisp), 0);
  EXPECT_EQ(gArrows.size(), 1u);
}

TEST_F(ArrowTest, AScreenArrowHasAUnitLengthWhateverItsVector) {
  const double base[3] = {400.7, 300.2, 0};
  std::vector<float> lengths;
  // The two vectors share a direction but differ in length, 1 and 5. Both arrows must come out
  // with length 1, so only the direction counts.
  for (double z : {1.0, 5.0}) {
    const double vec[3] = {0, z, 0};
    const int a = Make(true, base, vec);
    ASSERT_EQ(Send(a, kOmMethodDispPass3), 0);
  }
  ASSERT_EQ(gArrows.size(), 2u);
  for (const DiArrowRec& r : gArrows) {
    EXPECT_EQ(r.flags & 0x08, 0x08);
    const float d = std::hypot(r.tip[0] - r.tail[0], r.tip[1] - r.tail[1], r.tip[2] - r.tail[2]);
    // The ends are floats, so the length is compared with a tolerance.
    EXPECT_NEAR(d, 1.0f, 1e-5f);
  }
  EXPECT_EQ(gArrows[0].tail[0], gArrows[1].tail[0]);
  // A screen arrow without a direction draws nothing.
  const double none[3] = {0, 0, 0};
  // A zero vector gives no direction to bring to unit length. The message still answers 0, so this
  // is no error.
  const int z = Make(true, base, none);
  ASSERT_EQ(Send(z, kOmMethodDisp), 0);
  EXPECT_EQ(gArrows.size(), 2u);
}

TEST_F(ArrowTest, PickingUsesTheUnscaledSizeAndReportsTheArrow) {
  const double base[3] = {0, 0, 0}, vec[3] = {0, 0, 2};
  const int a = Make(false, base, vec, nullptr, 3);
  // With scale 4 a scaled size would be 12, so the 3.0 expected below proves that picking leaves
  // the scale out.
  pv->arrowScale = 4.0f;
  ClassPick pick(kCdClsArrow);
  // The lambda captures nothing, which lets it convert to the plain function pointer of the entry.
  // It answers 1, where Capture answers 0 for a miss.
  pv->fn.arrow = [](int id, const DiArrowRec* r) {
    Capture(id, r);
    return 1;  // a hit
  };
  pick.rec.wantPnt = 1;
  EXPECT_EQ(Send(a, kOmMethodPick, &pick.rec), 0);
  ASSERT_EQ(gArrows.size(), 1u);
  // When picking, the id is the arrow's own object index, where drawing passes
  // JgVBOID_Arrow_Standard.
  EXPECT_EQ(gIds[0], a);
  EXPECT_EQ(gArrows[0].flags, 1);
  EXPECT_EQ(gArrows[0].one, 1);
  EXPECT_EQ(gArrows[0].size, 3.0f);
  EXPECT_EQ(ClassPick::picked, a);
  EXPECT_EQ(pick.rec.pntSet, 1);
  EXPECT_EQ(pick.rec.pnt[0], 0.0);
  EXPECT_EQ(pick.rec.path.count, 1) << "the path is left";
  // Not selectable: no pick.
  ClassPick other(kCdClsArrow + 1);
  ClassPick::picked = -1;
  EXPECT_EQ(Send(a, kOmMethodPick, &other.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
}

}  // namespace
