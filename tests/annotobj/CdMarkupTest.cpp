// The markup (class 452) and the markup comment (class 453): creation, the
// markup of an object, text attributes pushed into balloon targets and down
// to a comment's markups, regeneration, boxes and picks through targets.
#include <cstring>
#include <string>
#include <vector>

#include "annotobj/CdAnno.h"
#include "annotobj/CdBalloon.h"
#include "annotobj/CdMarkup.h"
#include "annotobj/CdMarkupCmmt.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispNote.h"
#include "entity/SmallClassFixture.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace {

// The value ReportHit returns. The pick tests expect Send to give back this same number, which
// shows that a hit's result travels out through the target, the markup and the comment unchanged,
// while a miss gives 0.
constexpr int kHit = 99999;

// What ParentOf answers. Index -1 stands for no parent, and SetUp puts it back because the
// variable outlives a single test.
JsObjHandle gParent{-1, nullptr, 0};
// Parent method for the balloon class. The answer goes out through the message's second argument,
// which has to point at a JsObjHandle.
int ParentOf(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<JsObjHandle*>(msg->arg2) = gParent;
  return 0;
}

// Indices in the order the pick reported them, so a test can check the nesting as well as the
// hits.
std::vector<int> gReported;
int ReportHit(JsObjHandle* h, void*) {
  gReported.push_back(h->idx);
  return kHit;
}

// Works on real objects: the helpers create balloons, markups and comments and return bare
// indices, and M, C and B look the record up anew on each use. Tests then send class messages by
// index and read the records back to see what reached the target.
class MarkupTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdBalloonClassSetup();
    CdMarkupClassSetup();
    CdMarkupCmmtClassSetup();
    CdAnnoClassSetup();
    CdCop2ClassSetup();
    gParent = JsObjHandle{-1, nullptr, 0};
    gReported.clear();
  }
  void TearDown() override {
    // CreateAndTheMarkupOfAnObject installs ParentOf for the whole balloon class, so the entry is
    // emptied here for the tests that follow.
    OmMethodSet(kCdClsBalloon, kOmMethodParent, static_cast<JfOmMethodFn>(nullptr));
    SmallClassTest::TearDown();
  }
  int Balloon() {
    const double anchor[3] = {1.0, 2.0, 3.0};
    int idx = -1;
    // The helper returns a value, so it must use EXPECT: the ASSERT macros need a void function.
    // After a failed creation the index handed on would not be a usable one.
    EXPECT_EQ(CdBalloonCreate(anchor, 0, "b", 0.5f, 0.5f, 10, 10, 0, 0, 0, 0, 0, 0, 0, nullptr, 0, "Sans", 5, 1,
                              nullptr, &idx),
              0);
    return idx;
  }
  // A markup of the target (none below 1).
  int Markup(int target) {
    JsObjHandle h{};
    EXPECT_EQ(CdMarkupCreate(nullptr, &h), 0);
    // The target is written straight into the record and is not checked, which lets tests set -1
    // and 0 as well as a real object.
    M(h.idx)->target = target;
    return h.idx;
  }
  int Comment(const char* f1, const char* f2, const char* f3) {
    JsObjHandle h{};
    // A null field is allowed. The 77 is the caller's word that ACommentJoinsItsThreeFields reads
    // back.
    EXPECT_EQ(CdMarkupCmmtCreate("C1", f1, f2, f3, "words", 77u, nullptr, &h), 0);
    return h.idx;
  }
  // Joining is a message to the comment with the markup's handle as argument; the handle is built
  // from an index alone, so it is brought up to date first. A failed ASSERT leaves only this
  // helper, not the test that called it.
  void Join(int comment, int markup) {
    JsObjHandle m{markup, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&m), 0);
    ASSERT_EQ(Send(comment, kOmMethodAddTo, &m), 0);
  }
  std::string Fields(int comment) {
    char* t = nullptr;
    // A negated key reads a value and the plain key writes it. Reading a text yields an allocated
    // string that the reader has to free.
    int32_t key = -kCdMarkupCmmtKeyFields;
    if (Send(comment, kOmMethodVar, &key, &t) != 0) return "<failed>";
    std::string s = t ? t : "<none>";
    JkMemFree(&t);
    return s;
  }
  JsCdMarkup* M(int idx) { return Rec<JsCdMarkup>(idx); }
  JsCdMarkupCmmt* C(int idx) { return Rec<JsCdMarkupCmmt>(idx); }
  JsCdBalloon* B(int idx) { return Rec<JsCdBalloon>(idx); }
};

TEST_F(MarkupTest, CreateAndTheMarkupOfAnObject) {
  const int m = Markup(-1);
  // The low half of the word is the class number: 0x01C4 is 452.
  EXPECT_EQ(OmClassWord(kCdClsMarkup, kCdMarkupRevision), 0x010001C4u);
  EXPECT_EQ(Head(m)->size, 184);
  EXPECT_EQ(StoredSize(m), 184);
  EXPECT_EQ(M(m)->text, -1);
  EXPECT_STREQ(M(m)->textAt.fontName, JgCdTextAt.fontName);
  EXPECT_EQ(M(m)->textAt.blank, 0);
  // A markup maps to itself.
  JsObjHandle hm{m, nullptr, 0};
  JsObjHandle out{};
  ASSERT_EQ(CdObjMapMarkupEnt(&hm, &out), 0);
  EXPECT_EQ(out.idx, m);
  // An object whose parent is no markup: 1 and {-1, 0, 0}.
  OmMethodSet(kCdClsBalloon, kOmMethodParent, ParentOf);
  const int b = Balloon();
  JsObjHandle hb{b, nullptr, 0};
  // Filled with other values first, so the -1, null and 0 below prove that the failing call wrote
  // the handle.
  out = JsObjHandle{5, nullptr, 7};
  EXPECT_EQ(CdObjMapMarkupEnt(&hb, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(out.obj, nullptr);
  EXPECT_EQ(out.z, 0u);
  // The result handle may be left out; the status is still 1.
  EXPECT_EQ(CdObjMapMarkupEnt(&hb, nullptr), 1);
  // Its parent a markup: that markup.
  gParent = JsObjHandle{m, nullptr, 0};
  ASSERT_EQ(CdObjMapMarkupEnt(&hb, &out), 0);
  EXPECT_EQ(out.idx, m);
  // The target's class.
  M(m)->target = b;
  int cls = 0;
  ASSERT_EQ(CdMarkupType(&hm, &cls), 0);
  EXPECT_EQ(cls, kCdClsBalloon);
  // Asked of the balloon itself, which is a target but no markup, the call is refused.
  EXPECT_EQ(CdMarkupType(&hb, &cls), 1);
  JkErrTestClear();
}

TEST_F(MarkupTest, SetAtPushesIntoABalloonAndLeavesOtherTargets) {
  const int b = Balloon();
  const int m = Markup(b);
  JsCdTextAt at = JgCdTextAt;
  std::strcpy(at.fontName, "Mono");
  at.charHeight = 7.5f;
  at.color = 6;
  JsObjHandle hm{m, nullptr, 0};
  ASSERT_EQ(CdMarkupSetAt(&hm, &at), 0);
  EXPECT_STREQ(M(m)->textAt.fontName, "Mono");
  EXPECT_STREQ(B(b)->textAt.fontName, "Mono");
  // 7.5 is exact in a float, so comparing for equality is sound here and below.
  EXPECT_EQ(B(b)->textAt.charHeight, 7.5f);
  // A target of another class: only the markup changes.
  JsObjHandle p = Point(0, 0, 0);
  const int other = Markup(p.idx);
  // A copy of the whole point record, compared byte by byte after the call to show that nothing in
  // it moved.
  const JsCdPoint3 before = *P3(p);
  JsObjHandle ho{other, nullptr, 0};
  ASSERT_EQ(CdMarkupSetAt(&ho, &at), 0);
  EXPECT_EQ(M(other)->textAt.color, 6);
  EXPECT_EQ(std::memcmp(P3(p), &before, sizeof before), 0);
  JsCdTextAt back{};
  ASSERT_EQ(CdMarkupGetAt(&ho, &back), 0);
  EXPECT_EQ(back.charHeight, 7.5f);
  // Here the handle is the point itself and not a markup pointing at it, so both calls refuse it.
  EXPECT_EQ(CdMarkupSetAt(&p, &at), 1);
  EXPECT_EQ(CdMarkupGetAt(&p, &back), 1);
  JkErrTestClear();
}

TEST_F(MarkupTest, RegenerateDeletesAMarkupWithATarget) {
  const int b = Balloon();
  // Both -1 and 0 count as no target; only an index from 1 up makes the markup delete itself.
  const int with = Markup(b), none = Markup(-1), zero = Markup(0);
  for (int m : {with, none, zero}) EXPECT_EQ(Send(m, kOmMethodRegen), 0);
  EXPECT_EQ(Head(with), nullptr);
  EXPECT_NE(Head(none), nullptr);
  EXPECT_NE(Head(zero), nullptr);
  EXPECT_NE(Head(b), nullptr) << "the target stays";
}

TEST_F(MarkupTest, PickingReportsTheMarkupWhenItsTargetIsHit) {
  const int b = Balloon();
  const int m = Markup(b);
  ClassPick pick(kCdClsMarkup);
  // The table is indexed by class. The target's class is let in too, since the markup is hit only
  // by way of its target.
  pick.pickable[kCdClsBalloon] = 1;
  pick.pickable[48] = 1;  // features reported in place of their objects
  pick.rec.test = ReportHit;
  DiTestNoteLog()->pickAnswer = 1;
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), kHit);
  // The target reports first and the markup after it.
  EXPECT_EQ(gReported, (std::vector<int>{b, m}));
  EXPECT_EQ(pick.pickable[48], 1) << "the feature entry is put back";
  EXPECT_EQ(pick.rec.path.count, 1);
  // A missed target: nothing.
  gReported.clear();
  DiTestNoteLog()->pickAnswer = 0;
  EXPECT_EQ(Send(m, kOmMethodPick, &pick.rec), 0);
  EXPECT_TRUE(gReported.empty());
}

TEST_F(MarkupTest, TheBoxComesFromTheTarget) {
  const int b = Balloon();
  const int m = Markup(b);
  // Pairs of lower and upper limit for x, y and z, started inside out so that the first point
  // added sets both. The balloon's anchor has x 1, hence the lower limit 1.0.
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  int mode = 1;
  EXPECT_EQ(Send(m, kOmMethodBox, box, nullptr, &mode), 0);
  EXPECT_EQ(box[0], 1.0);
  M(m)->textAt.blank = -1;  // 255: hidden
  // A fresh box, because the first already holds the balloon. A hidden markup answers 0 and leaves
  // the limits as they were.
  double none[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  EXPECT_EQ(Send(m, kOmMethodBox, none, nullptr, &mode), 0);
  EXPECT_EQ(none[0], 1e20);
}

TEST_F(MarkupTest, ACommentJoinsItsThreeFields) {
  struct Case {
    const char *f1, *f2, *f3;
    const char* want;
  };
  // A missing middle field keeps its separators, giving "a;;c". With all three missing no string
  // is stored at all and the index stays -1.
  for (const Case& c :
       {Case{"a", "b", "c", "a;b;c"}, Case{"a", nullptr, "c", "a;;c"}, Case{nullptr, nullptr, nullptr, "<none>"}}) {
    const int k = Comment(c.f1, c.f2, c.f3);
    EXPECT_EQ(Fields(k), c.want);
    if (!c.f1) {
      EXPECT_EQ(C(k)->fields, -1);
    }
  }
  const int k = Comment("x", "y", "z");
  EXPECT_EQ(OmClassWord(kCdClsMarkupCmt, kCdMarkupCmmtRevision), 0x010001C5u);
  EXPECT_EQ(Head(k)->size, 228);
  EXPECT_EQ(StoredSize(k), 228);
  // There is no group until the first markup joins.
  EXPECT_EQ(C(k)->group, -1);
  EXPECT_EQ(C(k)->callerWord, 77u);
  EXPECT_STREQ(OmNameGet(&C(k)->name), "C1");
  char* text = nullptr;
  int32_t key = -kCdMarkupCmmtKeyText;
  ASSERT_EQ(Send(k, kOmMethodVar, &key, &text), 0);
  EXPECT_STREQ(text, "words");
  JkMemFree(&text);
  // A field past the buffer is cut, not overrun.
  const std::string longField(2000, 'q');
  const int cut = Comment(longField.c_str(), "b", "c");
  EXPECT_EQ(Fields(cut).size(), static_cast<size_t>(kCdMarkupCmmtFieldsMax));
}

TEST_F(MarkupTest, AFailedCommentLeavesNothing) {
  bool failed = false;
  // Each round lets a later allocation fail, until creation gets through without reaching the
  // failing one. That way every allocation on the path has its turn.
  for (long n = 1; n < 60; ++n) {
    JsObjHandle h{};
    JkMemTestFailAt(n);
    const int st = CdMarkupCmmtCreate("C", "a", "b", "c", "text", 0, nullptr, &h);
    // Switched off before the checks, so that only the creation runs with failing memory.
    JkMemTestFailAt(0);
    if (st == 0) break;
    failed = true;
    EXPECT_EQ(h.idx, 0) << n;
    for (int i = 1; i < 50; ++i) EXPECT_EQ(Head(i), nullptr) << n << " " << i;
  }
  // Without this the test would pass even if the first round had succeeded and no failure had been
  // tried.
  EXPECT_TRUE(failed);
  JkErrTestClear();
}

TEST_F(MarkupTest, ACommentActsOnItsMarkups) {
  const int k = Comment("a", "b", "c");
  // Without markups the attributes change the comment only.
  JsCdTextAt at = JgCdTextAt;
  at.charHeight = 9.0f;
  JsObjHandle hk{k, nullptr, 0};
  ASSERT_EQ(CdMarkupCmmtSetAt(&hk, &at), 0);
  EXPECT_EQ(C(k)->textAt.charHeight, 9.0f);
  const int b = Balloon();
  const int m1 = Markup(b), m2 = Markup(-1);
  Join(k, m1);
  Join(k, m2);
  // The first join made the group, which until then was -1.
  ASSERT_GE(C(k)->group, 1);
  // Another height than the 9 above, so the values below can only come from this second call. It
  // runs from the comment to both markups and from m1 on into its balloon.
  at.charHeight = 4.0f;
  ASSERT_EQ(CdMarkupCmmtSetAt(&hk, &at), 0);
  EXPECT_EQ(M(m1)->textAt.charHeight, 4.0f);
  EXPECT_EQ(M(m2)->textAt.charHeight, 4.0f);
  EXPECT_EQ(B(b)->textAt.charHeight, 4.0f);
  // The box of a blanked comment comes from its markups in mode 4 only
  // (here from an annotation's anchor; a markup without target adds none).
  const double anchor[3] = {-5.0, 0.0, 0.0};
  const float list[4] = {1, 1, 0, 0};
  int anno = -1;
  ASSERT_EQ(CdAnnoCreate(anchor, 0, 0, 0, nullptr, 4, list, &anno), 0);
  const int m3 = Markup(anno);
  Join(k, m3);
  C(k)->textAt.blank = -1;
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  int mode = 1;
  EXPECT_EQ(Send(k, kOmMethodBox, box, nullptr, &mode), 0);
  EXPECT_EQ(box[0], 1e20);
  mode = 4;
  EXPECT_EQ(Send(k, kOmMethodBox, box, nullptr, &mode), 0);
  EXPECT_EQ(box[0], -5.0);
  // The upper limit is -5 as well, so the balloon behind m1, with its anchor at x 1, adds nothing
  // in mode 4.
  EXPECT_EQ(box[1], -5.0);
  // Regenerating the comment removes the markups that have a target.
  EXPECT_EQ(Send(k, kOmMethodRegen), 0);
  EXPECT_EQ(Head(m1), nullptr);
  EXPECT_EQ(Head(m3), nullptr);
  EXPECT_NE(Head(m2), nullptr);
  EXPECT_NE(Head(k), nullptr);
}

TEST_F(MarkupTest, TheCommentsNameMessage) {
  const int k = Comment(nullptr, nullptr, nullptr);
  EXPECT_EQ(Send(k, kOmMethodName, "Renamed"), 0);
  JsOmName out{};
  // A null first argument turns the message from setting the name into reading it.
  EXPECT_EQ(Send(k, kOmMethodName, nullptr, &out), 0);
  EXPECT_STREQ(OmNameGet(&out), "Renamed");
  int32_t key = 400;
  int32_t v = 0;
  EXPECT_EQ(Send(k, kOmMethodVar, &key, &v), 0);
  // The status is 0 for an unknown key too; only the key set to 0 tells the sender that nothing
  // was read or written.
  EXPECT_EQ(key, 0) << "a key the comment does not hold";
}

TEST_F(MarkupTest, ACommentIsPickedThroughItsMarkups) {
  const int k = Comment("a", "b", "c");
  const int b = Balloon();
  const int m = Markup(b);
  Join(k, m);
  ClassPick pick(kCdClsMarkup);
  pick.pickable[kCdClsBalloon] = 1;
  pick.rec.test = ReportHit;
  DiTestNoteLog()->pickAnswer = 1;
  // Without the table's entry 1 the markups are not asked.
  EXPECT_EQ(Send(k, kOmMethodPick, &pick.rec), 0);
  EXPECT_TRUE(gReported.empty());
  pick.pickable[1] = 1;
  EXPECT_EQ(Send(k, kOmMethodPick, &pick.rec), kHit);
  // From the inside out: balloon, markup, comment.
  EXPECT_EQ(gReported, (std::vector<int>{b, m, k}));
  EXPECT_EQ(pick.rec.path.count, 1);
}

TEST_F(MarkupTest, TheKeysThePartsExtraWalks) {
  const int k = Comment(nullptr, nullptr, nullptr);
  const int m = Markup(-1);
  Join(k, m);
  int32_t key = -kCdMarkupCmmtKeyGroup;
  int32_t group = 0;
  ASSERT_EQ(Send(k, kOmMethodVar, &key, &group), 0);
  EXPECT_EQ(group, C(k)->group);
  key = kCdMarkupKeyTarget;
  const int32_t target = 12;
  // The target is stored as the bare index sent.
  ASSERT_EQ(Send(m, kOmMethodVar, &key, &target), 0);
  EXPECT_EQ(M(m)->target, 12);
  key = kCdMarkupCmmtKeyWord;
  const uint32_t word = 0xBEEFu;
  ASSERT_EQ(Send(k, kOmMethodVar, &key, &word), 0);
  EXPECT_EQ(C(k)->callerWord, 0xBEEFu);
}

}  // namespace
