// Text objects: creation, the accessors, the frame-derived insertion point,
// the transform with its mirror flag, the upgrade of older records and the
// small messages of the class.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ClassObjFixture.h"
#include "DbLogged.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "access/JsObjGenAt.h"
#include "font/FontNames.h"
#include "om/OmArray.h"
#include "om/OmFile.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "entity/CdMat.h"
#include "sheet/CdText.h"
#include "DumpText.h"
#include "OmTestAdd.h"
#include "access/CdDispIdx.h"
#include "common/DbClasses.h"
#include "curve/CdCop2.h"
#include "disp/DispGlobals.h"
#include "disp/DispPick.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"

namespace {

constexpr JsMat3 kIdentity{1, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};

JsCdTextLoc PointLoc(float x, float y) {
  JsCdTextLoc l{};
  l.ins[0] = x;
  l.ins[1] = y;
  return l;
}

class TextTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdTextClassSetup();
    CdMatClassSetup();
    savedLayer = JgCdLayer;
    savedVersion = JgFtrVersion;
    JgCdLayer = 7;
    JgFtrVersion = 1479;  // texts in the plane unless a case asks for a matrix
  }
  void TearDown() override {
    JgCdLayer = savedLayer;
    JgFtrVersion = savedVersion;
    ClassObjTest::TearDown();
  }
  JsCdText* Rec(JsObjHandle* h) {
    EXPECT_EQ(OmUpdHandle(h), 0);
    return static_cast<JsCdText*>(h->obj->record);
  }
  JsObjHandle Make(int method, const JsCdTextLoc& loc, const char* text = "abc") {
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdTextCreate(method, text, &loc, nullptr, -1, nullptr, &h), 0);
    return h;
  }
  // The live objects of the active bin, of any class.
  static int AllObjects() {
    int n = 0;
    OmBinTrav(
        [](JsObjHandle* h, JsObjMsg* m) {
          if (h->obj) ++*reinterpret_cast<int*>(m->arg1);
          return 0;
        },
        &n, 0, 0, 0);
    return n;
  }
  int savedLayer = 0, savedVersion = 0;
};

TEST_F(TextTest, CreateStoresTheRecordAndItsObjects) {
  JsCdTextAt at = JgCdTextAt;
  at.charHeight = 5.0f;
  JsCdTextLoc loc = PointLoc(10, 20);
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "hello", &loc, &at, -5, nullptr, &h), 0);
  const JsCdText r = *Rec(&h);
  EXPECT_EQ(h.obj->classId, kCdTextClass);
  EXPECT_EQ(h.obj->size, 232);
  EXPECT_EQ(r.layer, 7);  // -5: the active layer
  EXPECT_EQ(r.at.placement, 0);
  EXPECT_FLOAT_EQ(r.at.charHeight, 5.0f);
  EXPECT_FLOAT_EQ(r.loc.ins[0], 10.0f);
  EXPECT_GE(r.str, 1);
  EXPECT_GE(r.disp, 1);
  EXPECT_EQ(r.mat, -1);
  EXPECT_EQ(r.assoc, -1);
  char* s = nullptr;
  ASSERT_EQ(CdTextGetStr(&h, &s), 0);
  EXPECT_STREQ(s, "hello");
  JkMemFree(&s);
}

TEST_F(TextTest, AMethodAboveFourIsRefusedWithError116) {
  JsCdTextLoc loc = PointLoc(0, 0);
  JsObjHandle h{-1, nullptr, 0};
  const int before = CountOfClass(kCdTextClass);
  EXPECT_EQ(CdTextCreate(5, "x", &loc, nullptr, 0, nullptr, &h), 1);
  EXPECT_EQ(DbLoggedCount(116), 1);
  EXPECT_EQ(CountOfClass(kCdTextClass), before);
}

TEST_F(TextTest, EveryFailedAllocationOfACreateLeavesNothingBehind) {
  JsMat3 move = kIdentity;
  move.ident = 0;
  move.m[1][3] = 2;
  JgFtrVersion = 1480;  // with a matrix object: the string, the placeholder, the matrix, the record
  JsCdTextLoc loc = PointLoc(1, 2);
  bool made = false;
  for (long n = 1; n < 200 && !made; ++n) {
    const int before = CountOfClass(kCdTextClass);
    const int objects = AllObjects();
    const long live = JkMemTestLiveBlocks();
    JsObjHandle h{-1, nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdTextCreate(kCdTextAtPoint, "walk", &loc, nullptr, 0, &move, &h);
    JkMemTestFailAt(0);
    if (st == 0) {
      made = true;
      EXPECT_EQ(CountOfClass(kCdTextClass), before + 1);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(CountOfClass(kCdTextClass), before) << n;
    EXPECT_EQ(AllObjects(), objects) << n;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << n;
  }
  EXPECT_TRUE(made);
}

TEST_F(TextTest, AStretchMovesThePointOrTheMatrix) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(1, 2));
  const JsCdTextStretch off{0, 0, {5, 5, 5}};
  ASSERT_EQ(CdTextStrch(&h, &off), 0);
  EXPECT_FLOAT_EQ(Rec(&h)->loc.ins[0], 1.0f);
  const JsCdTextStretch on{1, 0, {0.5, -1, 7}};
  ASSERT_EQ(CdTextStrch(&h, &on), 0);
  EXPECT_FLOAT_EQ(Rec(&h)->loc.ins[0], 1.5f);
  EXPECT_FLOAT_EQ(Rec(&h)->loc.ins[1], 1.0f);
  JgFtrVersion = 1480;
  JsCdTextLoc loc = PointLoc(1, 2);
  JsObjHandle m{-1, nullptr, 0};
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "m", &loc, nullptr, 0, nullptr, &m), 0);
  ASSERT_EQ(CdTextStrch(&m, &on), 0);
  JsMat3 mat{};
  ASSERT_EQ(Send(m.idx, kOmMethodGetMat, nullptr, &mat), 0);
  EXPECT_DOUBLE_EQ(mat.m[0][3], 0.5);
  EXPECT_DOUBLE_EQ(mat.m[1][3], -1.0);
  EXPECT_DOUBLE_EQ(mat.m[2][3], 7.0);
  EXPECT_FLOAT_EQ(Rec(&m)->loc.ins[0], 1.0f);
}

TEST_F(TextTest, AMatrixIsAppliedInThePlaneOrKeptAsAnObject) {
  JsMat3 move = kIdentity;
  move.ident = 0;
  move.m[0][3] = 5;
  JsCdTextLoc loc = PointLoc(1, 2);
  JgFtrVersion = 1480;  // in a sheet-less document the target counts as 3D
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "m", &loc, nullptr, 0, &move, &h), 0);
  EXPECT_GE(Rec(&h)->mat, 1);
  EXPECT_FLOAT_EQ(Rec(&h)->loc.ins[0], 1.0f);
  int dim = 0;
  EXPECT_EQ(Send(h.idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 3);
  JgFtrVersion = 1479;  // before 1480 an identity-flagged matrix makes none
  JsObjHandle p{-1, nullptr, 0};
  ASSERT_EQ(CdTextCreate(kCdTextAtPoint, "m", &loc, nullptr, 0, &kIdentity, &p), 0);
  EXPECT_EQ(Rec(&p)->mat, -1);
  EXPECT_EQ(Send(p.idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
}

TEST_F(TextTest, LocationAndAttributesAndMethodGoInAndOut) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(1, 1));
  JsCdTextLoc loc = PointLoc(3, 4);
  loc.reserved[0] = 9;
  ASSERT_EQ(CdTextSetLoc(&h, &loc), 0);
  JsCdTextLoc back{};
  ASSERT_EQ(CdTextGetLoc(&h, &back), 0);
  EXPECT_EQ(std::memcmp(&back, &loc, sizeof loc), 0);
  ASSERT_EQ(CdTextSetMethod(&h, 3), 0);
  int method = -1;
  ASSERT_EQ(CdTextGetMethod(&h, &method), 0);
  EXPECT_EQ(method, 3);
  ASSERT_EQ(CdTextStrMod(&h, "new"), 0);
  char* s = nullptr;
  ASSERT_EQ(CdTextGetStr(&h, &s), 0);
  EXPECT_STREQ(s, "new");
  JkMemFree(&s);
}

TEST_F(TextTest, AnotherClassIsRefusedAndKeepsItsRecord) {
  int rec[4] = {1, 2, 3, 4};
  JsObjHandle other{AddRaw(58, rec, sizeof rec), nullptr, 0};
  JsCdTextLoc loc{};
  JsCdTextAt at{};
  char* s = reinterpret_cast<char*>(rec);
  EXPECT_EQ(CdTextGetLoc(&other, &loc), 1);
  EXPECT_EQ(CdTextSetLoc(&other, &loc), 1);
  EXPECT_EQ(CdTextGetAt(&other, &at), 1);
  EXPECT_EQ(CdTextSetAt(&other, &at), 1);
  EXPECT_EQ(CdTextGetStr(&other, &s), 1);
  EXPECT_EQ(s, nullptr);
  ASSERT_EQ(OmUpdHandle(&other), 0);
  EXPECT_EQ(static_cast<const int*>(other.obj->record)[2], 3);
}

TEST_F(TextTest, SetAtPlacesTheInsertionPointOfAFrameText) {
  const struct {
    int h, v;
    float x, y;
    int vStored;
  } cases[] = {
      {1, 4, 10, 20, 5},  // left, bottom
      {2, 0, 30, 30, 3},  // centre, middle
      {3, 2, 50, 40, 1},  // right, top
      {3, 5, 50, 20, 5},
  };
  for (const auto& c : cases) {
    JsCdTextLoc loc{};
    const float frame[4] = {10, 20, 50, 40};
    std::memcpy(loc.frame, frame, sizeof frame);
    JsObjHandle h = Make(kCdTextFrame, loc);
    JsCdTextAt at = Rec(&h)->at;
    at.hAlign = static_cast<int8_t>(c.h);
    at.vAlign = static_cast<int8_t>(c.v);
    at.vAlignType = 0;
    ASSERT_EQ(CdTextSetAt(&h, &at), 0);
    const JsCdText r = *Rec(&h);
    EXPECT_FLOAT_EQ(r.loc.ins[0], c.x) << c.h << " " << c.v;
    EXPECT_FLOAT_EQ(r.loc.ins[1], c.y) << c.h << " " << c.v;
    EXPECT_EQ(r.at.vAlign, c.vStored) << c.h << " " << c.v;
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&r)[62], 1);
  }
}

TEST_F(TextTest, MirroringTwiceGivesTheFlagBack) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(2, 3));
  JsMat3 mirror = kIdentity;
  mirror.ident = 0;
  mirror.m[0][0] = -1;  // x -> -x
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &mirror, nullptr), 0);
  JsCdText r = *Rec(&h);
  EXPECT_EQ(r.loc.mirror, 1);
  EXPECT_FLOAT_EQ(r.loc.ins[0], -2.0f);
  EXPECT_FLOAT_EQ(r.at.txtAngle, 180.0f);
  EXPECT_FLOAT_EQ(r.loc.mirrorRef[0], -2.0f);
  EXPECT_FLOAT_EQ(r.loc.mirrorRef[2], -3.0f);
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &mirror, nullptr), 0);
  r = *Rec(&h);
  EXPECT_EQ(r.loc.mirror, 0);
  EXPECT_FLOAT_EQ(r.loc.ins[0], 2.0f);
  EXPECT_NEAR(r.at.txtAngle, 0.0f, 1e-4);
}

TEST_F(TextTest, AMatrixGivenToAPlaneTextMakesItsMatrixObjectWhichTransformsFollow) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(1, 2));
  ASSERT_EQ(Send(h.idx, kOmMethodSetMat, &kIdentity, nullptr), 0);
  EXPECT_EQ(Rec(&h)->mat, -1);  // the identity makes none
  JsMat3 up = kIdentity;
  up.ident = 0;
  up.m[2][3] = 4;
  ASSERT_EQ(Send(h.idx, kOmMethodSetMat, &up, nullptr), 0);
  ASSERT_GE(Rec(&h)->mat, 1);
  JsMat3 right = kIdentity;
  right.ident = 0;
  right.m[0][3] = 3;
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &right, nullptr), 0);
  JsMat3 now{};
  ASSERT_EQ(Send(h.idx, kOmMethodGetMat, nullptr, &now), 0);
  EXPECT_DOUBLE_EQ(now.m[0][3], 3.0);
  EXPECT_DOUBLE_EQ(now.m[2][3], 4.0);
  EXPECT_FLOAT_EQ(Rec(&h)->loc.ins[0], 1.0f);  // the record's point stays
}

TEST_F(TextTest, ATransformScalesTheHeightAndKeepsTheFrameSize) {
  JsCdTextLoc loc{};
  const float frame[4] = {0, 0, 10, 5};
  std::memcpy(loc.frame, frame, sizeof frame);
  JsObjHandle h = Make(kCdTextFrame, loc);
  JsCdText* r = Rec(&h);
  r->at.charHeight = 2.0f;
  JsMat3 m = kIdentity;
  m.ident = 0;
  m.m[0][0] = m.m[1][1] = 3;
  m.m[0][3] = 1;
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &m, nullptr), 0);
  const JsCdText t = *Rec(&h);
  EXPECT_FLOAT_EQ(t.at.charHeight, 6.0f);
  EXPECT_FLOAT_EQ(t.loc.frame[0], 1.0f);
  EXPECT_FLOAT_EQ(t.loc.frame[2], 11.0f);
  EXPECT_FLOAT_EQ(t.loc.frame[3], 5.0f);
}

TEST_F(TextTest, CriticalPointsFollowTheMethod) {
  JsCdTextLoc loc{};
  const float frame[4] = {1, 2, 3, 4};
  std::memcpy(loc.frame, frame, sizeof frame);
  JsObjHandle h = Make(kCdTextFrame, loc);
  const double want[4][2] = {{1, 2}, {3, 2}, {3, 4}, {1, 4}};
  for (int i = 0; i < 4; ++i) {
    int idx = i;
    double p[3] = {9, 9, 9};
    ASSERT_EQ(Send(h.idx, kOmMethodCritPnt, &idx, p), 0);
    EXPECT_EQ(p[0], want[i][0]) << i;
    EXPECT_EQ(p[1], want[i][1]) << i;
    EXPECT_EQ(p[2], 0.0) << i;
  }
  int idx = 4;
  double p[3] = {};
  ASSERT_EQ(Send(h.idx, kOmMethodCritPnt, &idx, p), 0);
  EXPECT_EQ(idx, -1);
  JsObjHandle one = Make(kCdTextAtPoint, PointLoc(5, 6));
  idx = 1;
  ASSERT_EQ(Send(one.idx, kOmMethodCritPnt, &idx, p), 0);
  EXPECT_EQ(idx, -1);
}

TEST_F(TextTest, Variable371WritesTheTextAndReadsAsOne) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0), "old");
  int32_t one = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<const void*>(intptr_t{-371}), &one), 0);
  EXPECT_EQ(one, 1);
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<const void*>(intptr_t{371}), "set"), 0);
  char* s = nullptr;
  ASSERT_EQ(Send(h.idx, kOmMethodVar, reinterpret_cast<const void*>(intptr_t{-187}), &s), 0);
  EXPECT_STREQ(s, "set");
  JkMemFree(&s);
}

TEST_F(TextTest, TheAssociatedObjectIsSetAndRead) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  ASSERT_EQ(Send(h.idx, kOmMethodSetFeature, reinterpret_cast<const void*>(intptr_t{12}), nullptr), 0);
  int32_t assoc = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodFeature, nullptr, &assoc), 0);
  EXPECT_EQ(assoc, 12);
}

TEST_F(TextTest, GenericAttributesAreTheColourAndTheLayerBytes) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire.color = 12;
  g.layer = 3;
  g.validWire = g.validLayer = 1;
  g.layer2 = 9;  // not valid: kept
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &g, nullptr), 0);
  const JsCdText r = *Rec(&h);
  EXPECT_EQ(r.at.color, 12);
  EXPECT_EQ(r.layer, 3);
  EXPECT_EQ(r.bytes[0], 0);
  JsObjGenAt back{};
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &back, nullptr), 0);
  EXPECT_EQ(back.wire.color, 12);
  EXPECT_EQ(back.layer, 3);
  EXPECT_EQ(back.validLayer2, 1);
}

TEST_F(TextTest, StoredSizesByRevision) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  const int sizes[] = {124, 144, 152, 152, 232, 232, 232};
  for (int rev = 0; rev <= 6; ++rev) {
    ASSERT_EQ(OmUpdHandle(&h), 0);
    h.obj->revision = static_cast<uint8_t>(rev);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), h.idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), sizes[rev]) << rev;
  }
  h.obj->revision = kCdTextRevision;
}

// An old record of the given size, each byte its offset's low byte, with
// the words and numbers the case reads put in place.
struct OldRec {
  uint8_t b[232];
  explicit OldRec(int size) {
    for (int i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i);
  }
  void U16(int at, uint16_t v) { std::memcpy(b + at, &v, 2); }
  void I32(int at, int32_t v) { std::memcpy(b + at, &v, 4); }
};

int32_t I32At(const uint8_t* r, int at) {
  int32_t v;
  std::memcpy(&v, r + at, 4);
  return v;
}
int16_t I16At(const uint8_t* r, int at) {
  int16_t v;
  std::memcpy(&v, r + at, 2);
  return v;
}

TEST_F(TextTest, ReviseMovesEachRevisionsFieldsAndSetsTheDefaults) {
  struct Case {
    int rev, size, font1, str, attr;
  };
  for (const Case c : {Case{0, 124, 68, 104, 116}, Case{1, 144, 70, 124, 136}, Case{2, 152, 70, 124, 144},
                       Case{3, 152, 70, 128, 124}}) {
    OldRec old(c.size);
    old.U16(c.font1, 2);
    old.I32(c.str, 4242);
    JsObjHandle h{AddRaw(kCdTextClass, old.b, static_cast<size_t>(c.size)), nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    h.obj->revision = static_cast<uint8_t>(c.rev);
    ASSERT_EQ(CdTextRevise(0, h.obj), 0) << c.rev;
    ASSERT_EQ(OmUpdHandle(&h), 0);
    const auto* r = static_cast<const uint8_t*>(h.obj->record);
    EXPECT_EQ(h.obj->size, 232) << c.rev;
    EXPECT_EQ(h.obj->revision, kCdTextRevision) << c.rev;
    EXPECT_EQ(r[30], 30) << c.rev;                             // the location stays
    EXPECT_EQ(I32At(r, 72), -2) << c.rev;                      // the first font number, negated
    EXPECT_EQ(I32At(r, 208), 4242) << c.rev;                   // the string index
    EXPECT_EQ(r[204], static_cast<uint8_t>(c.attr)) << c.rev;  // the colour byte
    char name[37] = {};
    fnNum2Name(2, name, sizeof name);
    EXPECT_STREQ(reinterpret_cast<const char*>(r + 80), name) << c.rev;
    EXPECT_EQ(r[67], 0) << c.rev;
    EXPECT_EQ(I16At(r, 156), -1) << c.rev;
    if (c.rev < 1) {
      EXPECT_EQ(I16At(r, 154), 0);
      for (int k = 192; k < 204; ++k) EXPECT_EQ(r[k], 0) << k;
    }
    EXPECT_EQ(I32At(r, 220), c.rev < 2 ? -1 : I32At(old.b, c.rev == 2 ? 136 : 140)) << c.rev;
    EXPECT_EQ(r[192], c.rev < 2 ? 0 : 112) << c.rev;  // the three floats of revision 2 on
  }
}

// The bin saved to memory and loaded back as a second bin, made active
// while f looks at it.
template <class F>
void RoundTrip(JsObjDoc* doc, F f) {
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(doc->activeBin, &bytes, &size), 0);
  std::strcat(doc->activeBin->name, "~");
  JsObjBin* back = nullptr;
  const int st = OmBinLoadMem(bytes, size, "texts", &back);
  JkMemFree(&bytes);
  ASSERT_EQ(st, 0);
  JsObjBin* before = doc->activeBin;
  doc->activeBin = back;
  f();
  doc->activeBin = before;
  OmBinClose(&back);
}

TEST_F(TextTest, ATextIsStoredFieldByFieldAndReadBack) {
  JsCdTextLoc loc{};
  loc.mirror = 1;
  for (int k = 0; k < 4; ++k) loc.frame[k] = 10.5f + k;
  loc.ins[1] = -3.25f;
  JsCdTextAt at = JgCdTextAt;
  at.placement = 9;  // overwritten by the method
  std::strcpy(at.fontName, "font one");
  at.styleId = 17;
  at.txtAngle = 33.0f;
  at.color = 44;
  JsObjHandle h{-1, nullptr, 0};
  ASSERT_EQ(CdTextCreate(kCdTextFrame, "stored", &loc, &at, 2, nullptr, &h), 0);
  const JsCdText want = *Rec(&h);
  RoundTrip(doc, [&] {
    JsObjHandle b{h.idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&b), 0);
    const auto* r = static_cast<const JsCdText*>(b.obj->record);
    EXPECT_EQ(std::memcmp(&r->loc.ins, &want.loc.ins, 56), 0);
    EXPECT_EQ(r->loc.mirror, 1);
    EXPECT_STREQ(r->at.fontName, "font one");
    EXPECT_EQ(r->at.placement, kCdTextFrame);
    EXPECT_EQ(r->at.styleId, 17);
    EXPECT_FLOAT_EQ(r->at.txtAngle, 33.0f);
    EXPECT_EQ(r->at.color, 44);
    EXPECT_EQ(r->str, want.str);
    EXPECT_EQ(r->assoc, -1);
    EXPECT_EQ(r->layer, want.layer);
    char* s = nullptr;
    ASSERT_EQ(CdTextGetStr(&b, &s), 0);
    EXPECT_STREQ(s, "stored");
    JkMemFree(&s);
  });
}

TEST_F(TextTest, AnOldRecordIsReadAsStoredAndUpgradedOnLoad) {
  OldRec old(152);
  old.U16(70, 3);
  JsOmAddHead head = TestAddHead(old.b, 152, OmClassWord(kCdTextClass, 3));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
  RoundTrip(doc, [&] {
    JsObjHandle b{idx, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&b), 0);
    EXPECT_EQ(b.obj->size, 232);
    EXPECT_EQ(b.obj->revision, kCdTextRevision);
    const auto* r = static_cast<const uint8_t*>(b.obj->record);
    EXPECT_EQ(I32At(r, 72), -3);
    EXPECT_EQ(r[204], 124);  // the attribute bytes of revision 3
    EXPECT_EQ(r[228], 148);
  });
}

TEST_F(TextTest, DoubleByteUpgradesTakeTheSecondFontName) {
  const std::string lang = JkLangGet();
  ASSERT_NE(JkLangSet("Japanese"), 1);
  OldRec old(152);
  old.U16(70, 1);
  old.U16(72, 2);
  JsObjHandle h{AddRaw(kCdTextClass, old.b, 152), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->revision = 3;
  const int st = CdTextRevise(0, h.obj);
  JkLangSet(lang.c_str());
  ASSERT_EQ(st, 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  const auto* r = static_cast<const JsCdText*>(h.obj->record);
  char second[37] = {};
  fnNum2Name(2, second, sizeof second);
  EXPECT_STREQ(r->at.fontName, second);
  EXPECT_STREQ(r->at.fontName2, second);
}

TEST_F(TextTest, AFailedReviseKeepsTheOldRecord) {
  OldRec old(124);
  JsObjHandle h{AddRaw(kCdTextClass, old.b, 124), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  h.obj->revision = 0;
  JkMemTestFailAt(1);
  const int st = CdTextRevise(0, h.obj);
  JkMemTestFailAt(0);
  EXPECT_EQ(st, 1);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->size, 124);
  EXPECT_EQ(h.obj->revision, 0);
  EXPECT_EQ(static_cast<const uint8_t*>(h.obj->record)[100], 100);
}

}  // namespace

// The display-side messages: the closest point and its resets, the box, the
// display object's handle and its upkeep, the dump, the defining net.
class TextDispTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    CdCop2ClassSetup();
    DiTestReset();
  }
  void TearDown() override {
    DiTestReset();
    TextTest::TearDown();
  }
  // A display object of one line from (x0, y0) to (x1, y1) given to the text.
  int GiveLine(JsObjHandle* h, float x0, float y0, float x1, float y1) {
    float v[] = {1, 2, x0, y0, x1, y1};
    int idx = -1;
    EXPECT_EQ(CdCop2Create(0, 6, v, &idx), 0);
    Rec(h)->disp = idx;
    return idx;
  }
  JsCdTextLoc Frame() {
    JsCdTextLoc loc{};
    const float frame[4] = {1, 2, 3, 4};
    std::memcpy(loc.frame, frame, sizeof frame);
    return loc;
  }
};

TEST_F(TextDispTest, TheClosestPointIsItsNumberPlusOneAndTheResetsClearIt) {
  JsObjHandle h = Make(kCdTextFrame, Frame());
  JsPickRec rec{};
  for (int found : {0, 3}) {
    DiTestAnswers()->closestPoint = found;
    rec.snap[0] = -7.0f;
    ASSERT_EQ(Send(h.idx, kOmMethodSnapEnd2, &rec, nullptr), 0);
    EXPECT_EQ(rec.snap[0], static_cast<float>(found + 1)) << found;
  }
  DiTestAnswers()->closestPoint = -1;
  for (int reset : {kOmMethodSnap, kOmMethodSnapMid}) {
    rec.snap[0] = 4.0f;
    ASSERT_EQ(Send(h.idx, reset, &rec, nullptr), 0);
    EXPECT_EQ(rec.snap[0], 0.0f) << reset;
  }
  const int logged = DbLoggedCount(kDbErrNullArg);
  EXPECT_EQ(Send(h.idx, kOmMethodSnapEnd2, nullptr, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), logged + 1);
}

// The box takes the display object's limits; blanked texts only in mode
// 4; nothing while the font numbers wait for their conversion or the
// display is a placeholder.
TEST_F(TextDispTest, TheBoxIsTheDisplayObjectsLimits) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  const double start[6] = {0, 1, 0, 1, 0, 0};
  double box[6];
  std::memcpy(box, start, sizeof box);
  ASSERT_EQ(Send(h.idx, kOmMethodBox, box, nullptr), 0);  // the placeholder
  EXPECT_EQ(std::vector<double>(box, box + 6), std::vector<double>(start, start + 6));
  GiveLine(&h, -2, 0.5f, 4, 3);
  const std::vector<double> grown{-2, 4, 0, 3, 0, 0};
  ASSERT_EQ(Send(h.idx, kOmMethodBox, box, nullptr), 0);
  EXPECT_EQ(std::vector<double>(box, box + 6), grown);
  const int all = 4, other = 0;
  const struct {
    const char* name;
    int8_t blank;
    int32_t font;
    const int* mode;
    bool grows;
  } kCases[] = {{"blanked", -1, 1, &other, false},
                {"blanked, all asked", -1, 1, &all, true},
                {"fonts to convert", 0, -3, &all, false},
                {"shown", 0, 1, nullptr, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Rec(&h)->at.blank = c.blank;
    Rec(&h)->at.fontNum1 = c.font;
    std::memcpy(box, start, sizeof box);
    ASSERT_EQ(Send(h.idx, kOmMethodBox, box, nullptr, c.mode), 0);
    EXPECT_EQ(std::vector<double>(box, box + 6), c.grows ? grown : std::vector<double>(start, start + 6));
  }
}

TEST_F(TextDispTest, TheDisplayObjectIsGivenClearedRemadeAndDeleted) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  const int first = Rec(&h)->disp;
  JsObjHandle out{-5, nullptr, 0};
  ASSERT_EQ(Send(h.idx, kOmMethodCop, nullptr, &out), 0);
  EXPECT_EQ(out.idx, first);
  const int line = GiveLine(&h, 0, 0, 1, 1);
  OmDocObjDelIdx(doc, Bin(), first);
  int code = -2;  // clear: the object kept
  ASSERT_EQ(Send(h.idx, kOmMethodZeroDisp, &code, nullptr), 0);
  EXPECT_EQ(Rec(&h)->disp, kCdDispIdxCleared);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), line), kCdCop2Class);
  code = -3;  // a placeholder for the cleared index
  ASSERT_EQ(Send(h.idx, kOmMethodZeroDisp, &code, nullptr), 0);
  const int placeholder = Rec(&h)->disp;
  ASSERT_GE(placeholder, 1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), placeholder), kCdClsNullDisp);
  code = -6;  // delete
  ASSERT_EQ(Send(h.idx, kOmMethodZeroDisp, &code, nullptr), 0);
  EXPECT_EQ(Rec(&h)->disp, kCdDispIdxCleared);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), placeholder), -1);
  code = -6;  // nothing left to delete
  ASSERT_EQ(Send(h.idx, kOmMethodZeroDisp, &code, nullptr), 0);
  EXPECT_EQ(Rec(&h)->disp, kCdDispIdxCleared);
  OmDocObjDelIdx(doc, Bin(), line);
}

// A change clears the display: a drawn display object gives way to a
// placeholder, which the next display rebuilds; a placeholder is kept.
TEST_F(TextDispTest, AChangePutsAPlaceholderInPlaceOfTheDisplayObject) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  const int first = Rec(&h)->disp;
  ASSERT_EQ(CdTextStrMod(&h, "same"), 0);
  EXPECT_EQ(Rec(&h)->disp, first);
  OmDocObjDelIdx(doc, Bin(), first);
  GiveLine(&h, 0, 0, 1, 1);
  ASSERT_EQ(CountOfClass(kCdCop2Class), 1);
  ASSERT_EQ(CdTextStrMod(&h, "new"), 0);
  const int now = Rec(&h)->disp;
  ASSERT_GE(now, 1);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), now), kCdClsNullDisp);
  EXPECT_EQ(CountOfClass(kCdCop2Class), 0);
}

TEST_F(TextDispTest, TheProcessMarksGoOnTheTextAndItsDisplay) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  int code = -1;
  ASSERT_EQ(Send(h.idx, kOmMethodZeroDisp, &code, nullptr), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->procIdx, -9456790);
  JsObjHandle d{Rec(&h)->disp, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&d), 0);
  EXPECT_EQ(d.obj->procIdx, -9456789);
  code = -7;
  ASSERT_EQ(Send(h.idx, kOmMethodZeroDisp, &code, nullptr), 0);
  ASSERT_EQ(OmUpdHandle(&d), 0);
  EXPECT_EQ(d.obj->procIdx, -9456793);
}

TEST_F(TextDispTest, TheDumpListsTheIndicesAndTheLabel) {
  JsObjHandle h = Make(kCdTextAtPoint, PointLoc(0, 0));
  Rec(&h)->assoc = 12;
  const JsCdText r = *Rec(&h);
  // The fixture loads no message file: the labels are empty.
  const std::string want = " (" + std::to_string(h.idx) + ")\n = " + std::to_string(r.str) +
                           "\n = " + std::to_string(r.disp) + "\n = -1\n = 12\n\n";
  EXPECT_EQ(DumpOf(doc, h.idx), want);
}

TEST_F(TextDispTest, TheNetDrawsTheDefiningPointsAndLines) {
  const DiColor saved = JgColorEnv.color[5];
  JgColorEnv.color[5] = DiColor{10, 20, 30};
  const struct {
    const char* name;
    int method;
    JsCdTextLoc loc;
    int flags, colour2;
    int markers, lines;
    uint8_t rgb[3];
  } kCases[] = {
      {"one point", kCdTextAtPoint, PointLoc(1, 2), kCdTextNetPoints | kCdTextNetLines, 5, 1, 0, {}},
      {"two points", kCdTextTwoPoints, PointLoc(1, 2), kCdTextNetPoints | kCdTextNetLines, 5, 2, 1, {10, 20, 30}},
      {"frame lines", kCdTextFrame, Frame(), kCdTextNetLines, 40, 0, 4, {64, 180, 210}}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    JsObjHandle h = Make(c.method, c.loc);
    GlRecClear();
    ASSERT_EQ(CdTextDrawNetNoUse(&h, 5, 2, c.colour2, 3, c.flags), 0);
    EXPECT_EQ(GlRecCountOf("entry.marker"), c.markers);
    EXPECT_EQ(GlRecCountOf("entry.line"), c.lines);
    if (c.lines == 0) continue;
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind("entry.wireAt", 0), &e), 0);
    EXPECT_EQ(e.ints[1], c.rgb[0]);
    EXPECT_EQ(e.ints[2], c.rgb[1]);
    EXPECT_EQ(e.ints[3], c.rgb[2]);
  }
  JsObjHandle other = TestAddPlain(doc, 509);
  EXPECT_EQ(CdTextDrawNetNoUse(&other, 0, 1, 0, 1, 3), 1);
  JgColorEnv.color[5] = saved;
}

// The layout's record of a frame text with every field it takes set, and
// the location a layout leaves written back.
TEST(TextFnAttr, TheLayoutRecordTakesTheAttributesAndTheLocation) {
  JsCdText r{};
  r.at.hAlignType = 1, r.at.hAlign = 3, r.at.vAlignType = 1, r.at.vAlign = 5;
  r.at.precision = 4, r.at.placement = kCdTextFrame, r.at.fontType = 2, r.at.bold = 1, r.at.underline = 1,
  r.at.italic = 1;
  std::strcpy(r.at.fontName, "first");
  std::strcpy(r.at.fontName2, "second");
  r.at.wordWrap = 1;
  r.at.txtPath = 7, r.at.charAspect = 0.5f, r.at.charSpace = 0.25f, r.at.charHeight = 3.5f, r.at.txtAngle = 30;
  r.at.lineSpace = 1.5f, r.at.slantAngle = 12, r.at.txtExpansion = 2, r.at.firstIndent = 1, r.at.hangIndent = 2,
  r.at.rightIndent = 3;
  r.loc.mirror = 1;
  const float ins[2] = {1, 2}, second[2] = {3, 4}, ref[4] = {5, 6, 7, 8}, frame[4] = {10, 20, 40, 60};
  std::memcpy(r.loc.ins, ins, sizeof ins);
  std::memcpy(r.loc.second, second, sizeof second);
  std::memcpy(r.loc.mirrorRef, ref, sizeof ref);
  std::memcpy(r.loc.frame, frame, sizeof frame);
  JsFnTextAttr fn{};
  ASSERT_EQ(CdTextFnAttr(&r, &fn), 0);
  const uint8_t bytes[10] = {1, 3, 1, 5, 0, kCdTextFrame, 2, 1, 1, 1};
  EXPECT_EQ(std::memcmp(&fn, bytes, sizeof bytes), 0);
  EXPECT_STREQ(fn.font, "first");
  EXPECT_STREQ(fn.font2, "second");
  EXPECT_EQ(fn.fitMode, 1);
  const float floats[11] = {30, 1.0f, 0.25f, 3.5f, 7, 1.5f, 12, 1, 1, 2, 3};
  EXPECT_EQ(std::memcmp(&fn.angle, floats, sizeof floats), 0);
  EXPECT_EQ(fn.mapPoints, 1);
  EXPECT_EQ(fn.arcRadius, 0.0f);
  EXPECT_EQ(fn.scale, 1.0f);
  const float places[12] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 20, 40, 60};
  EXPECT_EQ(std::memcmp(fn.point1, places, sizeof places), 0);
  EXPECT_EQ(fn.boxWidth, 30.0f);
  // A layout moves the points and gives the text's box: all come back.
  const float laid[12] = {11, 12, 13, 14, 15, 16, 17, 18, 9, 19, 41, 61};
  std::memcpy(fn.point1, laid, sizeof laid);
  fn.mapPoints = 0;
  JsCdTextLoc back = r.loc;
  ASSERT_EQ(CdTextFnLocBack(&fn, &back), 0);
  EXPECT_EQ(back.mirror, 0);
  EXPECT_EQ(std::memcmp(back.ins, laid, sizeof laid), 0);
  EXPECT_EQ(back.reserved[0], r.loc.reserved[0]);
  // Without the mirror flag the mirror line is not handed on; a point text
  // has no line width.
  r.loc.mirror = 0;
  r.at.placement = kCdTextAtPoint;
  ASSERT_EQ(CdTextFnAttr(&r, &fn), 0);
  EXPECT_EQ(fn.mirrorFrom[0], 0.0f);
  EXPECT_EQ(fn.mirrorTo[1], 0.0f);
  EXPECT_EQ(fn.boxWidth, 0.0f);
  EXPECT_EQ(CdTextFnAttr(nullptr, &fn), 1);
  EXPECT_EQ(CdTextFnLocBack(&fn, nullptr), 1);
}
