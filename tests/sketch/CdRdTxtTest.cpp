// The text-along-curve object (class 185): creation with its outline, the
// layout handed to the application, the curve it follows, transforms, the
// gathered curves, its variable and the release of its outline.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "DumpText.h"
#include "disp/DispPubVars.h"
#include "disp/DispTest.h"
#include "gl/GlRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "access/JsObjGenAt.h"
#include "curve/LineFixture.h"
#include "base/ApBase.h"
#include "sketch/CdRdTxt.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "geom/GeomCopy.h"
#include "geom/GeomEval.h"
#include "geom/GeomMake.h"
#include "om/OmArray.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "pick/CdPickRec.h"

namespace {

// What the application's layout function was handed.
struct Laid {
  // The fields are static because the layout hook is a plain function: Fn has no object to write
  // into, so each call leaves its arguments here for the test to read.
  static inline int calls = 0;
  // A test sets this to choose what Fn answers, and so what status the text code gets back from
  // the layout.
  static inline int status = 0;
  // -99 is neither a curve index nor the -1 handed over for "no curve", so a recorded -1 proves
  // that Fn ran and was told there is none.
  static inline int relCrv = -99;
  static inline bool withCurve = false;
  static inline JsPoint start{};
  static inline std::string text, font;
  static inline double angle = 0, scale = 0, origin[3] = {};
  // Copies strings and origin out of d instead of keeping its pointers, so the checks do not
  // depend on how long the caller keeps the data alive.
  static int Fn(const JsCdRdTxt* d, double a, double s, JsObjHandle*) {
    ++calls;
    relCrv = d->relCrv;
    withCurve = d->crv != nullptr;
    // Start is written only when a curve came along; without one it keeps its earlier value, so
    // check withCurve before trusting it.
    if (d->crv) JkCrvEvalEndPnt(d->crv, 0, &start);
    text = d->text ? d->text : "";
    font = d->font ? d->font : "";
    angle = a;
    scale = s;
    std::memcpy(origin, d->origin, sizeof(origin));
    return status;
  }
  // Leaves angle, scale and origin as they were. A test that reads those three must first have
  // made a layout call of its own.
  static void Reset() {
    calls = status = 0;
    relCrv = -99;
    withCurve = false;
    start = JsPoint{};
    text.clear();
    font.clear();
  }
};

using Halvern::Tarvo::Ap::Base;

// Each test runs with the class 185 methods set up and Laid::Fn installed as the application's
// layout, so any regeneration ends in a recorded call instead of building a real outline.
class RdTxtTest : public LineTest {
 protected:
  void SetUp() override {
    LineTest::SetUp();
    CdClass185Setup();
    Laid::Reset();
    Base::instance()->setFunction(kCdRdTxtAppLayout, &Laid::Fn);
  }
  void TearDown() override {
    // The function sits in the shared Base instance, not in the fixture, so it is taken out here.
    // Otherwise later tests would still call into Laid.
    Base::instance()->setFunction(kCdRdTxtAppLayout, static_cast<ApBaseFunc>(nullptr));
    LineTest::TearDown();
  }
  // A text over the outline lines, related to curve rel.
  JsObjHandle Text(const std::vector<int>& outline, int rel = -1, double dir = 0.0) {
    // The second argument of JkListMk is the element size. Create accepts 12 here as a list of
    // outline handles; the refusal test below passes 4 and gets no outline.
    JsListObj* list = nullptr;
    EXPECT_EQ(JkListMk(2, 12, 4, 4, 0, &list), 0);
    for (int idx : outline) {
      JsObjHandle m{idx, nullptr, 0};
      // Setting at index count appends: for {a, b} the handles go to 0 and then 1, which fixes the
      // order of the outline's members.
      EXPECT_EQ(JkListSet(list, list->count, &m), 0);
    }
    JsCdRdTxt d{};
    d.text = "Along";
    d.font = "Sans";
    d.set1 = 2.5;
    d.set2 = 7;
    d.dir = dir;
    d.set3 = 3;
    d.origin[0] = 1;
    d.origin[1] = 2;
    d.relCrv = rel;
    // Colour 4, line type 1 and width 2 are the look that the drawing test later expects to find
    // on the outline lines.
    const JsWireAt at{4, 1, 2, 0};
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(CdRdTxtCreate(&d, list, &at, &h), 0);
    // The list stays the caller's: create does not take it over, so it is deleted here, and also
    // after the refused creates below.
    JkListDel(&list);
    return h;
  }
  JsCdRdTxtRec* T(JsObjHandle h) { return Rec<JsCdRdTxtRec>(h.idx); }
  // a5 is used by the box message, which reads its option through it; the other messages in these
  // tests leave it null.
  int SendH(JsObjHandle h, uint32_t m, const void* a1 = nullptr, const void* a2 = nullptr, const void* a5 = nullptr) {
    return Send(h.idx, m, a1, a2, a5);
  }
  // The members of the text's outline group.
  std::vector<int> Members(JsObjHandle h) {
    int n = 0;
    int* list = nullptr;
    std::vector<int> out;
    // A group index below 1 means the text has no outline (create stores -1), so there is no group
    // to list.
    if (T(h)->grp < 1) return out;
    EXPECT_EQ(OmDocGrpList(doc, bin, T(h)->grp, &n, &list), 0);
    // The members are copied before the array goes, because OmDocGrpList hands out memory that the
    // caller must free.
    out.assign(list, list + n);
    JkMemFree(&list);
    return out;
  }
  int Regen(JsObjHandle h, int changed) {
    // The message carries the address of the changed index, not its value. A positive index says
    // that the curve changed, a negative one that it was deleted. The address is that of this
    // call's own copy, which lives until the call returns.
    JsObjMsg msg;
    JsObjMsgInit(&msg, kOmMethodTrav);
    msg.arg1 = reinterpret_cast<uintptr_t>(&changed);
    return CdRdTxtRegenFromCurve(&h, &msg);
  }
  int ClassCount(int cls) {
    int n = 0;
    // Looks only at indices 1 to 200 of the active bin. That is enough for the few objects of a
    // test, but a test that makes more must raise the bound.
    for (int i = 1; i <= 200; ++i) n += OmBinObjClassIdx(doc->activeBin, i) == cls ? 1 : 0;
    return n;
  }
};

// A rotation by deg about z, then a uniform scale s.
JsMat3 RotScale(double deg, double s) {
  // The divisor is the number of degrees in a radian. For 90 degrees and s = 1 the matrix takes
  // (1, 2, 0) to (-2, 1, 0); s scales z as well.
  const double a = deg / 57.29577951308232;
  JsMat3 m{};
  m.m[0][0] = s * std::cos(a);
  m.m[0][1] = -s * std::sin(a);
  m.m[1][0] = s * std::sin(a);
  m.m[1][1] = s * std::cos(a);
  m.m[2][2] = s;
  return m;
}

}  // namespace

TEST_F(RdTxtTest, CreateKeepsTheSettingsAndTheOutline) {
  const int a = Line2(0, 0, 1, 0), b = Line2(1, 0, 1, 1);
  // The 5 is not a curve made here. The test only asks that the number comes back unchanged in
  // relCrv.
  JsObjHandle h = Text({a, b}, 5, 0.25);
  const JsCdRdTxtRec* r = T(h);
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(r->font, "Sans");
  EXPECT_EQ(r->set1, 2.5);
  EXPECT_EQ(r->set2, 7);
  EXPECT_EQ(r->set3, 3);
  EXPECT_EQ(r->at.color, 4);
  EXPECT_EQ(r->relCrv, 5);
  EXPECT_EQ(r->origin[1], 2.0);
  // Text() sets neither angle nor scale, so 0 and 1 are the values that create itself starts a
  // text with.
  EXPECT_EQ(r->angle, 0.0);
  EXPECT_EQ(r->scale, 1.0);
  EXPECT_EQ(r->dir, 0.25);
  EXPECT_EQ(r->uid.seq, 0);
  // The record holds only the index of a separate string object. The query hands out the text in
  // memory that the caller frees.
  char* text = nullptr;
  ASSERT_EQ(OmBinStringInqStringMem(bin, r->strIdx, &text), 0);
  EXPECT_STREQ(text, "Along");
  JkMemFree(&text);
  EXPECT_EQ(Members(h), (std::vector<int>{a, b}));
  EXPECT_EQ(Head(h.idx)->revision, 0);
  // Pins the size of the stored record, so a field added to or dropped from it shows up here.
  EXPECT_EQ(StoredSize(h.idx), 144);
  // An empty list gives a text without outline.
  JsObjHandle bare = Text({});
  EXPECT_EQ(T(bare)->grp, -1);
}

TEST_F(RdTxtTest, CreateRefusesMissingArgumentsAndForeignLists) {
  JsCdRdTxt d{};
  d.text = "x";
  d.font = "Sans";
  const JsWireAt at{4, 1, 2, 0};
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, 12, 4, 4, 0, &list), 0);
  JsObjHandle h{-1, nullptr, 0};
  // A null attribute or list pointer is refused before anything is made: neither a text nor a
  // string object is left in the bin.
  EXPECT_EQ(CdRdTxtCreate(&d, list, nullptr, &h), 1);
  EXPECT_EQ(CdRdTxtCreate(&d, nullptr, &at, &h), 1);
  EXPECT_EQ(ClassCount(kCdRdTxtClass), 0);
  EXPECT_EQ(ClassCount(kOmClassString), 0);
  JkListDel(&list);
  // Elements of 4 bytes: the object stays, without outline.
  ASSERT_EQ(JkListMk(2, 4, 4, 4, 0, &list), 0);
  const int one = Line2(0, 0, 1, 0);
  ASSERT_EQ(JkListSet(list, 0, &one), 0);
  // Status 1 does not mean that nothing was made. With a list of the wrong element size the text
  // already exists and h names it, so a caller that wants it gone must delete it.
  EXPECT_EQ(CdRdTxtCreate(&d, list, &at, &h), 1);
  EXPECT_EQ(ClassCount(kCdRdTxtClass), 1);
  EXPECT_EQ(T(h)->grp, -1);
  JkListDel(&list);
}

TEST_F(RdTxtTest, ACreateThatRunsOutOfMemoryLeavesNoStringBehind) {
  const int a = Line2(0, 0, 1, 0);
  bool failed = false;
  for (long n = 1; n < 80; ++n) {
    // Makes the n-th allocation fail. Raising n from 1 walks the failure through every allocation
    // of the list and of the create until one round gets through.
    JkMemTestFailAt(n);
    JsListObj* list = nullptr;
    int st = JkListMk(2, 12, 4, 4, 0, &list);
    JsObjHandle m{a, nullptr, 0};
    // The list is built while the failure is armed, so in the first rounds it may fail before
    // create is reached; both counts are then 0 and still equal.
    if (st == 0) st = JkListSet(list, 0, &m);
    JsCdRdTxt d{};
    d.text = "x";
    d.font = "Sans";
    const JsWireAt at{4, 1, 2, 0};
    JsObjHandle h{-1, nullptr, 0};
    if (st == 0) st = CdRdTxtCreate(&d, list, &at, &h);
    // Disarmed before the clean-up and the counting, so that a late failure cannot hit those
    // instead of the create.
    JkMemTestFailAt(0);
    JkListDel(&list);
    const int texts = ClassCount(kCdRdTxtClass), strings = ClassCount(kOmClassString);
    // The first n beyond the last allocation succeeds: exactly one text with one string, and the
    // loop is done.
    if (st == 0) {
      EXPECT_EQ(texts, 1) << n;
      EXPECT_EQ(strings, 1) << n;
      break;
    }
    failed = true;
    // Either nothing is left, or the text with its string (the add made).
    EXPECT_EQ(strings, texts) << n;
    // Empties the bin of texts and strings, so that the counts of the next round start from zero.
    for (int i = 1; i <= 200; ++i) {
      if (OmBinObjClassIdx(bin, i) == kCdRdTxtClass || OmBinObjClassIdx(bin, i) == kOmClassString) {
        OmDocObjDelIdx(doc, bin, i);
      }
    }
  }
  // If the failure never struck, the very first round would succeed and the loop would have proved
  // nothing.
  EXPECT_TRUE(failed);
}

TEST_F(RdTxtTest, TransformTurnsAndScalesAFreeText) {
  struct Case {
    double start, turn, scale, angle, wantScale;
  };
  // The angle is kept within -180 to 180 degrees: 170 + 20 = 190 becomes -170, and -170 - 20 =
  // -190 becomes 170, while 180 itself stays 180. The scale is multiplied, 1 by 2 giving 2.
  const Case cases[] = {
      {170, 20, 1, -170, 1}, {-170, -20, 1, 170, 1}, {180, 0, 1, 180, 1}, {0, 0, 2, 0, 2}, {30, 90, 2, 120, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start * 100 + c.turn);
    const int a = Line2(1, 0, 2, 0);
    JsObjHandle h = Text({a});
    // Written straight into the record, because a new text starts at angle 0 and create takes no
    // other.
    T(h)->angle = c.start;
    const JsMat3 m = RotScale(c.turn, c.scale);
    ASSERT_EQ(SendH(h, kOmMethodXform, &m), 0);
    EXPECT_NEAR(T(h)->angle, c.angle, 1e-9);
    EXPECT_NEAR(T(h)->scale, c.wantScale, 1e-12);
    // A text with relCrv -1 carries its outline along by itself, so the application is not asked
    // for a layout.
    EXPECT_EQ(Laid::calls, 0);
    // The outline went along.
    const double ang = c.turn / 57.29577951308232;
    // The line starts at (1, 0), so its image is scale times (cos, sin): for a turn of 90 and
    // scale 2 that is (0, 2).
    EXPECT_NEAR(L2(a)->p0[0], c.scale * std::cos(ang), 1e-9);
    EXPECT_NEAR(L2(a)->p0[1], c.scale * std::sin(ang), 1e-9);
  }
}

TEST_F(RdTxtTest, TransformOfATextOnACurveMovesTheOriginAndLaysItOut) {
  const int a = Line2(1, 0, 2, 0), curve = Line2(0, 0, 5, 0);
  // Index 0 takes the same path as a real curve index; only the -1 of a free text makes the
  // outline move with the matrix.
  for (int rel : {curve, 0}) {
    SCOPED_TRACE(rel);
    Laid::Reset();
    // Both rounds use line a as outline. This works because the transform leaves its points alone,
    // so the second round again finds it starting at (1, 0).
    JsObjHandle h = Text({a}, rel);
    const JsMat3 m = RotScale(90, 1);
    ASSERT_EQ(SendH(h, kOmMethodXform, &m), 0);
    // The turn by 90 degrees takes the origin (1, 2) to (-2, 1). The layout must see the moved
    // origin, so the record is changed before the call.
    EXPECT_NEAR(T(h)->origin[0], -2.0, 1e-12);
    EXPECT_NEAR(T(h)->origin[1], 1.0, 1e-12);
    // Unlike for a free text, the turn is not added to the stored angle.
    EXPECT_EQ(T(h)->angle, 0.0);
    EXPECT_EQ(Laid::calls, 1);
    EXPECT_NEAR(Laid::origin[0], -2.0, 1e-12);
    EXPECT_EQ(L2(a)->p0[0], 1.0);  // the outline is the layout's to rebuild
    EXPECT_EQ(L2(a)->p0[1], 0.0);
  }
}

TEST_F(RdTxtTest, TheLayoutGetsTheSettingsAndTheCurve) {
  const int curve = Line2(0, 0, 5, 0);
  JsObjHandle h = Text({}, curve);
  T(h)->angle = 15;
  T(h)->scale = 3;
  ASSERT_EQ(CdRdTxtRegen(&h), 0);
  EXPECT_EQ(Laid::calls, 1);
  EXPECT_EQ(Laid::text, "Along");
  EXPECT_EQ(Laid::font, "Sans");
  EXPECT_EQ(Laid::angle, 15.0);
  EXPECT_EQ(Laid::scale, 3.0);
  EXPECT_EQ(Laid::relCrv, curve);
  EXPECT_TRUE(Laid::withCurve);
  // The layout's status is the answer; without the function it is 0.
  Laid::status = 6;
  EXPECT_EQ(CdRdTxtRegen(&h), 6);
  Base::instance()->setFunction(kCdRdTxtAppLayout, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(CdRdTxtRegen(&h), 0);
  // The third regeneration found no function, so the count stays at the two calls before it.
  EXPECT_EQ(Laid::calls, 2);
}

TEST_F(RdTxtTest, AFontNameThatFillsItsFieldReachesTheLayoutWhole) {
  // A record loaded from a damaged file may fill the font field to its last
  // byte with no NUL after it: the layout gets those bytes and no more.
  JsObjHandle h = Text({}, Line2(0, 0, 5, 0));
  // Fills the whole field, including the byte that would normally hold the terminating NUL.
  std::memset(T(h)->font, 'f', sizeof T(h)->font);
  ASSERT_EQ(CdRdTxtRegen(&h), 0);
  // Fn reads the font as a C string, so the length matches only if the name it is handed ends in a
  // NUL right after the last byte of the field.
  EXPECT_EQ(Laid::font, std::string(sizeof T(h)->font, 'f'));
}

TEST_F(RdTxtTest, DirectionAboveOneHalfReversesTheCurve) {
  const int curve = Line2(0, 0, 5, 0);
  struct Case {
    double dir, startX;
  };
  // The limit itself still runs forward: 0.5 starts the layout at x = 0, while 0.51 turns the
  // curve and starts it at x = 5.
  for (const Case c : {Case{0.5, 0.0}, Case{0.51, 5.0}}) {
    SCOPED_TRACE(c.dir);
    JsObjHandle h = Text({}, curve, c.dir);
    ASSERT_EQ(CdRdTxtRegen(&h), 0);
    EXPECT_NEAR(Laid::start.x, c.startX, 1e-12);
  }
  EXPECT_EQ(L2(curve)->p0[0], 0.0);  // the stored curve is not turned
}

// A curve object of a test class whose NURBS form is a line of half the
// point tolerance: its box collapses to a point.
struct Speck {
  static constexpr int kClass = 431;
  static int Geom(JsObjHandle*, JsObjMsg* m) {
    // arg2 carries the entity to fill. The curve made below goes out through it to whoever sent
    // the message.
    auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
    const double p0[2] = {1, 1}, p1[2] = {1 + 5e-7, 1};
    g->kind = JK_ENT_CURVE;
    g->srf = nullptr;
    return JkNrbMkCrv(1, 2, p0, p1, 1e-12, &g->crv);
  }
};

TEST_F(RdTxtTest, ADegenerateOrMissingCurveIsHandedOverAsNone) {
  ASSERT_EQ(OmMethodSet(Speck::kClass, kOmMethodGeom, &Speck::Geom), 0);
  // A single word is enough as record, because Speck::Geom builds its curve without reading the
  // object.
  int32_t word = 0;
  JsOmAddHead sh = TestAddHead(&word, sizeof(word), OmClassWord(Speck::kClass, 0));
  int speck = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &sh, &speck), 0);
  // The first index names an object whose curve is too short to use, the second one where no
  // object was made. Both must end the same way.
  for (int rel : {speck, 150}) {
    SCOPED_TRACE(rel);
    JsObjHandle h = Text({}, rel);
    ASSERT_EQ(CdRdTxtRegen(&h), 0);
    EXPECT_EQ(Laid::relCrv, -1);
    EXPECT_FALSE(Laid::withCurve);
    // Only the data for the layout says -1. The stored link stays, in contrast to a deleted curve,
    // whose link is cleared in the record.
    EXPECT_EQ(T(h)->relCrv, rel);
  }
}

TEST_F(RdTxtTest, ACurveChangeReachesOnlyTheTextOnIt) {
  const int curve = Line2(0, 0, 5, 0), other = Line2(0, 1, 5, 1);
  JsObjHandle h = Text({}, curve);
  // The text compares the changed index with its own relCrv, so another line's change answers 0
  // without a layout.
  EXPECT_EQ(Regen(h, other), 0);
  EXPECT_EQ(Laid::calls, 0);
  EXPECT_EQ(Regen(h, curve), 0);
  EXPECT_EQ(Laid::calls, 1);
  EXPECT_EQ(Laid::relCrv, curve);
  EXPECT_EQ(Regen(h, -curve), 0);  // deleted: laid out from the origin
  EXPECT_EQ(Laid::calls, 2);
  EXPECT_EQ(T(h)->relCrv, -1);
  EXPECT_EQ(Laid::relCrv, -1);
  JsObjHandle line{curve, nullptr, 0};
  int changed = curve;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodTrav);
  msg.arg1 = reinterpret_cast<uintptr_t>(&changed);
  EXPECT_EQ(CdRdTxtRegenFromCurve(&line, &msg), 0);  // another class is left alone
  EXPECT_EQ(Laid::calls, 2);
}

TEST_F(RdTxtTest, OriginAndRelatedCurveAccessors) {
  JsObjHandle h = Text({}, 4);
  int rel = 0;
  ASSERT_EQ(CdRdTxtGetRelatedCurve(&h, &rel), 0);
  EXPECT_EQ(rel, 4);
  // Stores the new index and nothing more: no layout runs, so the outline follows the new curve
  // only after a regeneration.
  ASSERT_EQ(CdRdTxtResetRelatedCurve(&h, 9), 0);
  EXPECT_EQ(T(h)->relCrv, 9);
  EXPECT_EQ(Laid::calls, 0);
  const double p[3] = {3, 4, 0};
  ASSERT_EQ(CdRdTxtResetOriginPnt(&h, p, 0), 0);
  EXPECT_EQ(Laid::calls, 0);
  Laid::status = 2;
  // The last argument asks for a layout after the store. Its failure is answered as a plain 1, not
  // as the layout's own 2, whereas CdRdTxtRegen passes the status through.
  EXPECT_EQ(CdRdTxtResetOriginPnt(&h, p, 1), 1);
  EXPECT_EQ(Laid::calls, 1);
  double got[3] = {};
  ASSERT_EQ(CdRdTxtGetOriginPnt(&h, got), 0);
  EXPECT_EQ(got[1], 4.0);
  // Another class: the getter of the origin fails silently, the related
  // curve's reports.
  JsObjHandle line{Line2(0, 0, 1, 0), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdRdTxtGetOriginPnt(&line, got), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(CdRdTxtGetRelatedCurve(&line, &rel), 1);
  EXPECT_GT(JkErrTestCount(), 0);
  EXPECT_EQ(CdRdTxtResetRelatedCurve(&line, 3), 1);
}

TEST_F(RdTxtTest, GatheringTheOutlineCurves) {
  const int a = Line2(0, 0, 1, 0), b = Line2(1, 0, 1, 1);
  JsObjHandle h = Text({a, b});
  JsCdCrvRec* arr = nullptr;
  // The 7 must be ignored: with a third argument of 0 the gathering starts afresh, makes its own
  // array and sets the count to 2.
  int count = 7;
  ASSERT_EQ(CdRdTxtGetCrvs(&h, 0, 0, nullptr, 0, &arr, &count), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(arr[0].object, a);
  EXPECT_EQ(arr[1].object, b);
  JsPoint e{};
  ASSERT_EQ(JkCrvEvalEndPnt(arr[1].curve, 1, &e), 0);
  EXPECT_EQ(e.y, 1.0);
  // Appended after the entries there, under a matrix.
  JsCdCrvRec room[4] = {};
  int n = 1;
  JsCdCrvRec* at = room;
  const JsMat3 m = RotScale(0, 2);
  // With a third argument of 1 the two curves go behind the n entries already there, so n grows
  // from 1 to 3 and room[0] is untouched. The scale of 2 takes the end of b from (1, 1) to (2, 2).
  ASSERT_EQ(CdRdTxtGetCrvs(&h, 0, 1, &m, 0, &at, &n), 0);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(room[0].curve, nullptr);
  ASSERT_EQ(JkCrvEvalEndPnt(room[2].curve, 1, &e), 0);
  EXPECT_EQ(e.y, 2.0);
  // The gathered curves belong to the caller and are freed one by one. Only arr is freed as an
  // array as well, since room lives on the stack.
  for (JsCdCrvRec* r : {&arr[0], &arr[1], &room[1], &room[2]}) JkCrvFree(&r->curve);
  JkMemFree(&arr);
  // Blanked: nothing unless all; a null array still gets its room.
  T(h)->at.last = 255;
  ASSERT_EQ(CdRdTxtGetCrvs(&h, 0, 0, nullptr, 0, &arr, &count), 0);
  EXPECT_EQ(count, 0);
  ASSERT_NE(arr, nullptr);
  JkMemFree(&arr);
  // The fifth argument is the "all" switch, which gathers the curves of a blanked text too.
  ASSERT_EQ(CdRdTxtGetCrvs(&h, 0, 0, nullptr, 1, &arr, &count), 0);
  EXPECT_EQ(count, 2);
  for (int i = 0; i < count; ++i) JkCrvFree(&arr[i].curve);
  JkMemFree(&arr);
  // Counting: the members only.
  int counter = 1;
  JsObjMsg msg;
  JsObjMsgInit(&msg, kOmMethodTrav);
  msg.arg1 = reinterpret_cast<uintptr_t>(&counter);
  ASSERT_EQ(CdRdTxtCntCrvs(&h, &msg), 0);
  EXPECT_EQ(counter, 3);
  JsObjHandle line{a, nullptr, 0};
  ASSERT_EQ(CdRdTxtCntCrvs(&line, &msg), 0);
  EXPECT_EQ(counter, 3);
  JkErrTestClear();
  // Another class is an error here, though one that logs nothing, while counting treats it as
  // nothing to add and answers 0.
  EXPECT_EQ(CdRdTxtGetCrvs(&line, 0, 0, nullptr, 0, &arr, &count), 1);
  EXPECT_EQ(JkErrTestCount(), 0);
  EXPECT_EQ(arr, nullptr);
}

TEST_F(RdTxtTest, BoxesComeFromTheOutlineForTheirOptions) {
  JsObjHandle h = Text({Line2(0, 0, 3, 0), Line2(3, 0, 3, 2)});
  struct Case {
    int32_t option;
    bool reached;
  };
  for (const Case c : {Case{1, true}, Case{5, true}, Case{4, false}, Case{0, false}}) {
    SCOPED_TRACE(c.option);
    // An inside-out box, so that the first real extent replaces every bound. The order is low x,
    // high x, low y, high y; options that do not reach the outline leave the 1e20 values standing.
    double box[4] = {1e20, -1e20, 1e20, -1e20};
    ASSERT_EQ(SendH(h, kOmMethodBox, box, nullptr, &c.option), 0);
    EXPECT_EQ(box[1], c.reached ? 3.0 : -1e20);
    EXPECT_EQ(box[3], c.reached ? 2.0 : -1e20);
  }
  double box[4] = {1e20, -1e20, 1e20, -1e20};
  // Without an option pointer the outline is boxed just as for option 1.
  ASSERT_EQ(SendH(h, kOmMethodBox, box), 0);
  EXPECT_EQ(box[1], 3.0);
}

TEST_F(RdTxtTest, VariableTextSettingsReadAndWrite) {
  JsObjHandle h = Text({});
  // The sign of the code picks the direction: negative reads the variable, positive writes it.
  int32_t code = -kCdRdTxtVarText;
  JsCdRdTxtVar v{};
  ASSERT_EQ(SendH(h, kOmMethodVar, &code, &v), 0);
  ASSERT_NE(v.text, nullptr);
  EXPECT_STREQ(v.text, "Along");
  EXPECT_STREQ(v.font, "Sans");
  EXPECT_EQ(v.set1, 2.5);
  EXPECT_EQ(v.set2, 7);
  // The text that was read is a copy for the caller, who has to free it.
  JkMemFree(&v.text);
  JsCdRdTxtVar w{};
  char text[] = "Other";
  w.text = text;
  std::strcpy(w.font, "Mono");
  w.set1 = 9;
  w.set2 = 1;
  code = kCdRdTxtVarText;
  // A write stores the settings and then lays the text out once, so the layout already sees
  // "Other".
  ASSERT_EQ(SendH(h, kOmMethodVar, &code, &w), 0);
  EXPECT_EQ(Laid::calls, 1);
  EXPECT_EQ(Laid::text, "Other");
  EXPECT_STREQ(T(h)->font, "Mono");
  EXPECT_EQ(T(h)->set1, 9.0);
  // The write answers the layout's status.
  Laid::status = 4;
  EXPECT_EQ(SendH(h, kOmMethodVar, &code, &w), 4);
  // Any other variable: the code word becomes 0.
  code = 34;
  EXPECT_EQ(SendH(h, kOmMethodVar, &code, &w), 0);
  EXPECT_EQ(code, 0);
  // A read whose text cannot be had fails and hands out no text.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, T(h)->strIdx), 0);
  code = -kCdRdTxtVarText;
  // A non-null pointer goes in, so that the null found afterwards must come from the failed read
  // itself.
  v.text = text;
  EXPECT_EQ(SendH(h, kOmMethodVar, &code, &v), 1);
  EXPECT_EQ(v.text, nullptr);
}

TEST_F(RdTxtTest, KeyPointSnapAndSmallMessages) {
  JsObjHandle h = Text({});
  int number = 0;
  double p[3] = {};
  ASSERT_EQ(SendH(h, kOmMethodCritPnt, &number, p), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[1], 2.0);
  // Key point 0 is the origin. A number past the last key point is answered with -1 in its place
  // and status 0, which ends an enumeration.
  number = 1;
  ASSERT_EQ(SendH(h, kOmMethodCritPnt, &number, p), 0);
  EXPECT_EQ(number, -1);
  JsObjWire w{};
  ASSERT_EQ(SendH(h, kOmMethodWire, nullptr, &w), 0);
  EXPECT_EQ(w.cls, kCdRdTxtClass);
  EXPECT_EQ(w.at.color, 4);
  EXPECT_EQ(w.v[1], 2.0);
  JsPickRec* rec = new JsPickRec{};
  rec->path.count = 2;
  ASSERT_EQ(SendH(h, kOmMethodSnap, rec), 0);
  EXPECT_EQ(rec->snap[0], 0.0f);
  EXPECT_EQ(rec->snap[1], 2.0f);
  EXPECT_EQ(rec->pnt[1], 2.0);
  delete rec;
  int geomWord = 5;
  // The text offers no geometry of its own: the word that stands in for both arguments keeps its
  // 5, and the status is still 0.
  EXPECT_EQ(SendH(h, kOmMethodGeom, &geomWord, &geomWord), 0);
  EXPECT_EQ(geomWord, 5);
}

TEST_F(RdTxtTest, AttributesGoToTheOutlineToo) {
  const int a = Line2(0, 0, 1, 0);
  JsObjHandle h = Text({a});
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.wire = JsWireAt{9, 2, 3, 0};
  g.layer = 6;
  // The flags say which parts of the write count; both the wire attributes and the layer are meant
  // here.
  g.validWire = g.validLayer = 1;
  ASSERT_EQ(SendH(h, kOmMethodGenAt, &g), 0);
  EXPECT_EQ(T(h)->at.color, 9);
  EXPECT_EQ(T(h)->layer, 6);
  EXPECT_EQ(L2(a)->layer, 6);
  // A zeroed request reads instead of writing, because dir is not the write value.
  JsObjGenAt r{};
  ASSERT_EQ(SendH(h, kOmMethodGenAt, &r), 0);
  EXPECT_EQ(r.wire.color, 9);
  EXPECT_EQ(r.validLayer2, 1);
}

// The target of the release: an object of a test class whose message 31
// records what it is given; the fixture's bin serves as the target's bin.
struct Target {
  // Static for the same reason as in Laid, and kept between tests, so a test that uses it clears
  // it first.
  static inline std::vector<int> added;
  static int AddTo(JsObjHandle*, JsObjMsg* m) {
    added.push_back(reinterpret_cast<JsObjHandle*>(m->arg1)->idx);
    return 0;
  }
  static int Answer0(JsObjHandle*, JsObjMsg*) { return 0; }
};

TEST_F(RdTxtTest, ReleasingTheOutlineHandsTheCurvesOver) {
  constexpr int kTargetClass = 430;
  Target::added.clear();
  ASSERT_EQ(OmMethodSet(kTargetClass, kOmMethodAddTo, &Target::AddTo), 0);
  ASSERT_EQ(OmMethodSet(kCdClsLine2, kOmMethodSetParent, &Target::Answer0), 0);
  int32_t word = 0;
  JsOmAddHead th = TestAddHead(&word, sizeof(word), OmClassWord(kTargetClass, 0));
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &th, &targ.handle.idx), 0);
  doc->bins[kCdTargSlot] = bin;
  JgTargObj = &targ;
  const int a = Line2(0, 0, 1, 0), b = Line2(1, 0, 1, 1);
  JsObjHandle h = Text({a, b});
  JsOmList list{};
  const int st = SendH(h, kOmMethodReleaseGrp, nullptr, &list);
  // The globals are put back before the first check of the result, because a failing ASSERT leaves
  // the test at once and would leave JgTargObj pointing at the local targ.
  JgTargObj = nullptr;
  doc->bins[kCdTargSlot] = nullptr;
  doc->activeBin = bin;
  doc->activeSlot = 0;
  ASSERT_EQ(st, 0);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.array[0], a);
  EXPECT_EQ(list.array[1], b);
  JkMemFree(&list.array);
  EXPECT_EQ(Target::added, (std::vector<int>{a, b}));
  // The text forgets its group while the lines live on: release hands them over and does not
  // delete them.
  EXPECT_EQ(T(h)->grp, -1);
  EXPECT_NE(L2(a), nullptr);
  EXPECT_NE(L2(b), nullptr);
  // Nothing left to release.
  list = JsOmList{};
  ASSERT_EQ(SendH(h, kOmMethodReleaseGrp, nullptr, &list), 0);
  EXPECT_EQ(list.count, 0);
  OmMethodSet(kCdClsLine2, kOmMethodSetParent, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(RdTxtTest, DrawingGivesTheOutlineTheTextsLookThenDrawsIt) {
  // The lines start with a look unlike the text's 4, 1, 2, so the checks below show that drawing
  // writes the text's attributes into the stored lines.
  const int a = Line2(0, 0, 1, 0, JsWireAt{2, 5, 5, 0}), b = Line2(1, 0, 1, 1, JsWireAt{2, 5, 5, 0});
  JsObjHandle h = Text({a, b});
  T(h)->layer = 3;
  JsObjMsg draw;
  JsObjMsgInit(&draw, kOmMethodDisp);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 2);
  for (int m : {a, b}) {
    EXPECT_EQ(L2(m)->at.color, 4) << m;
    EXPECT_EQ(L2(m)->at.lineType, 1) << m;
    EXPECT_EQ(L2(m)->at.width, 2) << m;
    EXPECT_EQ(L2(m)->layer, 3) << m;
  }
  // Blanked, hidden 2D curves or no outline: nothing drawn.
  GlRecClear();
  T(h)->at.last = 255;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
  T(h)->at.last = 0;
  YeDispPubVars::get(nullptr)->hide2DCurves = 1;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
  YeDispPubVars::get(nullptr)->hide2DCurves = 0;
  JsObjHandle bare = Text({});
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, bare.idx, &draw), 0);
  EXPECT_EQ(GlRecCountOf("entry.polyline2"), 0);
}

TEST_F(RdTxtTest, TheHighlightOfASketchDrawsTheRelatedCurveToo) {
  const int curve = Line2(0, 0, 5, 0);
  JsObjHandle h = Text({Line2(0, 1, 1, 1)}, curve);
  JsTargObj targ{};
  targ.cls = kCdClsSketch;
  JgTargObj = &targ;
  const int saved = JgCdActHighLightFlag;
  struct Case {
    int flag, lines;
  };
  // With flags 20 and 50 the related curve is drawn besides the single outline line, which makes
  // two polylines; with 0 only the outline appears.
  for (const Case c : {Case{20, 2}, Case{50, 2}, Case{0, 1}}) {
    SCOPED_TRACE(c.flag);
    GlRecClear();
    JgCdActHighLightFlag = c.flag;
    JsObjMsg draw;
    JsObjMsgInit(&draw, kOmMethodDisp);
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &draw), 0);
    EXPECT_EQ(GlRecCountOf("entry.polyline2"), c.lines);
  }
  // The flag is global, so its old value is put back, and the target must not outlive the local
  // targ.
  JgCdActHighLightFlag = saved;
  JgTargObj = nullptr;
}

namespace {
// Kept outside the test so that the plain callback function can tell the text from its outline
// line.
int gTextIdx = -1;
// The pick callback: the text's answer, or the group-member hit word.
int PickCb(JsObjHandle* h, void*) { return h->idx == gTextIdx ? 7 : 99999; }
}  // namespace

TEST_F(RdTxtTest, PickingHitsTheOriginOrTheOutline) {
  const int a = Line2(0, 0, 1, 0);
  JsObjHandle h = Text({a});
  gTextIdx = h.idx;
  // One byte per class number: a class can be picked when its byte is not 0. It starts all zero,
  // so the first message finds the text not pickable.
  static uint8_t pickable[256] = {};
  static uint8_t* tables[3] = {nullptr, nullptr, pickable};
  JsPickRec* rec = new JsPickRec{};
  rec->classTables = tables;
  rec->test = PickCb;
  rec->ftrDepth = -1;
  rec->wantPnt = 1;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);
  m.arg1 = reinterpret_cast<uintptr_t>(rec);
  // Not pickable: nothing drawn.
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  EXPECT_EQ(GlRecCountOf("entry.marker2"), 0);
  pickable[kCdRdTxtClass] = 1;
  struct Case {
    int hitCall, want;
    bool atOrigin;
  };
  // The hit is placed on a numbered pick query. The first belongs to the origin marker and the
  // second to the outline; both answer 7, but only the marker hit writes the origin into pnt. With
  // no hit the answer is 0.
  const Case cases[] = {{1, 7, true}, {2, 7, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hitCall);
    DiTestReset();
    GlRecClear();
    YeDispPubVars::get(nullptr)->pickMode = 8;
    DiTestAnswers()->pickHitCall = c.hitCall;
    rec->pnt[0] = -5;
    EXPECT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), c.want);
    EXPECT_EQ(GlRecCountOf("entry.marker2"), 1);
    // A hit on the origin ends the pick, so the outline is not tried then.
    EXPECT_EQ(GlRecCountOf("entry.pick"), c.hitCall == 1 ? 0 : 1);  // the outline line, admitted for the pick
    EXPECT_EQ(rec->pnt[0], c.atOrigin ? 1.0 : -5.0);
    EXPECT_EQ(rec->path.count, 0);
    // The line class is not pickable in the table. It is let in just while the outline is tested,
    // and its byte is then put back.
    EXPECT_EQ(pickable[kCdLine2Class], 0);  // restored
  }
  delete rec;
}

TEST_F(RdTxtTest, RemapAndDumpCoverItsLinks) {
  JsObjHandle h = Text({Line2(0, 0, 1, 0)}, 4);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodRemap);
  const int grp = T(h)->grp, str = T(h)->strIdx;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);  // outside a copy the indices stay
  EXPECT_EQ(T(h)->grp, grp);
  EXPECT_EQ(T(h)->strIdx, str);
  EXPECT_EQ(T(h)->relCrv, 4);
  int st = -1;
  const std::string got = Printed([&](JsObjMsg* d) { st = OmDocObjMsgIdx(doc, bin, h.idx, d); });
  EXPECT_EQ(st, 0);
  // The expected lines are made with the same print helpers, so the test fixes their order and
  // indices but not the wording.
  const std::string lines = Printed([&](JsObjMsg* d) {
    CdPrtClass(d, JkMsg(JkDbMsgID(), kCdRdTxtMsgName), h.idx);
    CdPrtIdx(d, JkMsg(JkDbMsgID(), 692), str);
    CdPrtIdx(d, JkMsg(JkDbMsgID(), 162), grp);
    CdPrtNewLine(d);
  });
  // Only the start of the dump is compared; further lines after these are allowed.
  ASSERT_GE(got.size(), lines.size());
  EXPECT_EQ(got.substr(0, lines.size()), lines);
}
