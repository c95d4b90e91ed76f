// The Cont object: creation under its owner (nothing left behind when a
// step fails), reading it back, the upgrade of older records, drawing of
// its text, its first object index, transform and dump.
#include <cstring>
#include <string>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "curve/CdCont.h"
#include "common/DbCallbacks.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "input/InputHooks.h"

namespace {

constexpr int kClsEdge = 46;
constexpr int kEdgeFace = 77;  // the face the stand-in edge service answers

int EdgeFace(JsObjHandle*, int face[2]) {
  face[0] = kEdgeFace;
  face[1] = -1;
  return 0;
}

// A regeneration the host installs: the position and text, or a failure.
int RegenFills(JsObjHandle* h, JsObjMsg*) {
  auto* r = static_cast<JsCdCont*>(h->obj->record);
  r->pos[0] = 8;
  std::strcpy(r->text, "R");
  return 0;
}
int RegenFails(JsObjHandle*, JsObjMsg*) { return 1; }

// The fixture registers the Cont class and puts EdgeFace into the global service table. That
// table, the label switch and the allocation failure hook outlive a test, so TearDown puts them
// back.
class ContTest : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdContClassSetup();
    savedEdgeFace_ = JgDbInpPartCalls.edgeGetFace;
    JgDbInpPartCalls.edgeGetFace = EdgeFace;
  }
  void TearDown() override {
    JgDbInpPartCalls.edgeGetFace = savedEdgeFace_;
    JgVisualEnv.showLabels = 0;
    // Disarmed before the base class cleans up, so that a test which stopped early cannot make an
    // allocation there fail.
    JkMemTestFailAt(0);
    SmallClassTest::TearDown();
  }
  int Owner() {
    const double xy[2] = {1, 2};
    int idx = -1;
    EXPECT_EQ(CdPoint2Create(xy, nullptr, &idx), 0);
    return idx;
  }
  // Counts the objects at indices 1 to 39 of the active bin. The tests compare two counts, since
  // the bin may hold objects of its own; an object at index 40 or above would be missed.
  int LiveCount() {
    int n = 0;
    for (int i = 1; i < 40; ++i) n += OmBinObjClassIdx(doc->activeBin, i) >= 0 ? 1 : 0;
    return n;
  }
  // A Cont object of owner with the text given.
  int Make(int owner, const char* text) {
    const int face = 9;
    int idx = -1;
    // Every number differs, so a swapped field shows: first 5, value 3, second 4, face 9. The text
    // is written into the record afterwards because the create call takes none.
    EXPECT_EQ(CdContCreate(5, owner, 3, &face, 4, &idx), 0);
    if (JsCdCont* r = Rec<JsCdCont>(idx)) std::strncpy(r->text, text, kCdContTextMax);
    return idx;
  }
  decltype(JgDbInpPartCalls.edgeGetFace) savedEdgeFace_ = nullptr;
};

TEST_F(ContTest, CreateAttachesItToItsOwner) {
  const int owner = Owner();
  const int c = Make(owner, "");
  const JsCdCont* r = Rec<JsCdCont>(c);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(c)->size, 64);
  EXPECT_EQ(Head(c)->revision, 2);
  EXPECT_EQ(r->first, 5);
  EXPECT_EQ(r->owner, owner);
  EXPECT_EQ(r->value, 3);
  EXPECT_EQ(r->second, 4);
  EXPECT_EQ(r->face, 9);
  EXPECT_EQ(r->text[0], 0);
  EXPECT_EQ(r->pos[2], 0.0);
  // The outputs start at -5, a value the object does not hold, so a field that CdContGet leaves
  // unwritten is noticed.
  int value = -5, face = -5, second = -5;
  ASSERT_EQ(CdContGet(owner, &value, &face, &second), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(face, 9);
  EXPECT_EQ(second, 4);
  EXPECT_EQ(StoredSize(c), 64);
  // Without a face the object has none.
  const int other = Owner();
  int idx = -1;
  ASSERT_EQ(CdContCreate(0, other, 0, nullptr, 0, &idx), 0);
  EXPECT_EQ(Rec<JsCdCont>(idx)->face, -1);
}

TEST_F(ContTest, NegativeValueIsRefusedWithError72) {
  const int owner = Owner();
  const int before = LiveCount();
  int idx = -7;
  EXPECT_EQ(CdContCreate(0, owner, -1, nullptr, 0, &idx), 1);
  EXPECT_EQ(DbLoggedCount(kCdContErrValue), 1);
  // A refused creation must not touch the caller's index, hence the odd starting value -7. A
  // missing index output is refused too, even with a good value of 1.
  EXPECT_EQ(idx, -7);
  EXPECT_EQ(LiveCount(), before);
  EXPECT_EQ(CdContCreate(0, owner, 1, nullptr, 0, nullptr), 1);
}

// An owner that is not there, and every failing allocation: nothing stays.
TEST_F(ContTest, FailedStepsLeaveNothingBehind) {
  const int before = LiveCount();
  int idx = -7;
  EXPECT_EQ(CdContCreate(0, 33, 1, nullptr, 0, &idx), 1);
  EXPECT_EQ(LiveCount(), before);
  const int owner = Owner();
  const int withOwner = LiveCount();
  int st = 1, failed = 0;
  // The n-th allocation is made to fail, with n growing until a creation gets through. This visits
  // each allocation in turn without knowing how many there are; the bound of 40 keeps a creation
  // that never succeeds from looping forever.
  for (long n = 1; n < 40 && st != 0; ++n) {
    JkMemTestFailAt(n);
    st = CdContCreate(0, owner, 1, nullptr, 0, &idx);
    // Disarmed before the count and the checks, so that the failure can only hit the creation
    // itself.
    JkMemTestFailAt(0);
    if (st != 0) {
      ++failed;
      EXPECT_EQ(LiveCount(), withOwner) << n;
    }
  }
  // At least one failure must have been seen, otherwise the loop would have passed without testing
  // any cleanup.
  EXPECT_GT(failed, 0);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(LiveCount(), withOwner + 1);
}

TEST_F(ContTest, AnInstalledRegenerationRunsAtOnce) {
  const int owner = Owner();
  // The handler goes into the method table of the class, and creation calls it before returning.
  // The 8 and the "R" are therefore in the record without any message sent by the test.
  ASSERT_EQ(OmMethodSet(kCdContClass, kOmMethodRegen, RegenFills), 0);
  int idx = -1;
  ASSERT_EQ(CdContCreate(0, owner, 1, nullptr, 0, &idx), 0);
  EXPECT_EQ(Rec<JsCdCont>(idx)->pos[0], 8.0);
  EXPECT_STREQ(Rec<JsCdCont>(idx)->text, "R");
  // A failing one: the new object goes again and the owner has none.
  const int other = Owner();
  const int before = LiveCount();
  ASSERT_EQ(OmMethodSet(kCdContClass, kOmMethodRegen, RegenFails), 0);
  idx = -7;
  EXPECT_EQ(CdContCreate(0, other, 1, nullptr, 0, &idx), 1);
  EXPECT_EQ(idx, -7);
  EXPECT_EQ(LiveCount(), before);
  // The answer -1 means that the owner exists but has no Cont object. A link to the deleted object
  // left in the owner would give another answer.
  EXPECT_EQ(CdContGet(other, nullptr, nullptr, nullptr), -1);
  // The method table is shared by the class, so the handler is taken out again.
  ASSERT_EQ(OmMethodSet(kCdContClass, kOmMethodRegen, static_cast<JfOmMethodFn>(nullptr)), 0);
}

TEST_F(ContTest, GetWithoutAContObjectAnswersMinusOne) {
  const int owner = Owner();
  int value = -5;
  EXPECT_EQ(CdContGet(owner, &value, nullptr, nullptr), -1);
  EXPECT_EQ(value, -5);
  // Two different failures: -1 for a living owner without a Cont object, 1 for an index with no
  // object at all.
  EXPECT_EQ(CdContGet(35, &value, nullptr, nullptr), 1);
}

// Revision 0 (56 bytes: text at 36) and revision 1 (face at 36, text at
// 40) become revision 2; a revision 0 owner word naming an edge gives that
// edge's face.
TEST_F(ContTest, OlderRecordsAreUpgraded) {
  // Sixteen zero bytes are enough for an edge here, because its face comes from EdgeFace and not
  // from the record.
  uint8_t e[16] = {};
  JsOmAddHead eh = TestAddHead(e, sizeof e, OmClassWord(kClsEdge, 0));
  int edge = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &eh, &edge), 0);
  const int point = Owner();
  // Builds the raw bytes of an old record: the position at 0, then first, owner and value at 24,
  // 28 and 32. In revision 0 the text follows at 36 and has 20 bytes, so "nineteen characters"
  // with its terminator fills the record to byte 56 exactly.
  auto old = [](int rev, int owner, const char* text) {
    std::string b(rev == 0 ? 56 : 64, '\0');
    const double pos[3] = {1, 2, 3};
    const int32_t words[3] = {6, owner, 8};
    std::memcpy(&b[0], pos, sizeof pos);
    std::memcpy(&b[24], words, sizeof words);
    if (rev == 1) {
      const int32_t face = 41;
      std::memcpy(&b[36], &face, sizeof face);
    }
    std::memcpy(&b[rev == 0 ? 36 : 40], text, std::strlen(text));
    return b;
  };
  struct Case {
    int rev, owner;
    const char* text;
    int face;
  };
  const Case cases[] = {
      {0, edge, "on an edge", kEdgeFace},
      {0, point, "nineteen characters", -1},
      {1, point, "first", 41},
  };
  for (const Case& c : cases) {
    std::string b = old(c.rev, c.owner, c.text);
    JsOmAddHead h = TestAddHead(b.data(), b.size(), OmClassWord(kCdContClass, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    // Adding the object keeps the old size; the conversion happens in CdContRevise.
    EXPECT_EQ(StoredSize(idx), c.rev == 0 ? 56 : 64);
    ASSERT_EQ(CdContRevise(0, Head(idx)), 0) << c.text;
    // The record is looked up after the upgrade, since growing from 56 to 64 bytes can move it.
    const JsCdCont* r = Rec<JsCdCont>(idx);
    EXPECT_EQ(Head(idx)->revision, 2);
    EXPECT_EQ(Head(idx)->size, 64);
    EXPECT_EQ(r->pos[2], 3.0);
    EXPECT_EQ(r->first, 6);
    EXPECT_EQ(r->owner, c.owner);
    EXPECT_EQ(r->value, 8);
    // Neither old layout is given a second value, so the upgrade has to supply 0.
    EXPECT_EQ(r->second, 0);
    EXPECT_EQ(r->face, c.face) << c.text;
    EXPECT_STREQ(r->text, c.text);
  }
  // Without the edge objects' service an edge's face cannot be had: the
  // record stays as it was.
  JgDbInpPartCalls.edgeGetFace = nullptr;
  std::string b = old(0, edge, "kept");
  JsOmAddHead h = TestAddHead(b.data(), b.size(), OmClassWord(kCdContClass, 0));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
  EXPECT_EQ(CdContRevise(0, Head(idx)), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  // Revision and size must stay at the old pair. A record marked 2 with its text still at 36 would
  // be read at the wrong offsets from then on.
  EXPECT_EQ(Head(idx)->revision, 0);
  EXPECT_EQ(Head(idx)->size, 56);
}

TEST_F(ContTest, TextIsDrawnAtThePositionWhileLabelsShow) {
  const int owner = Owner();
  const int empty = Make(owner, "");
  const int named = Make(Owner(), "A1");
  Rec<JsCdCont>(named)->pos[0] = 4;
  struct Case {
    int idx, labels, drawn;
  };
  const Case cases[] = {{named, 1, 1}, {named, 0, 0}, {empty, 1, 0}};
  for (const Case& c : cases) {
    // The recording is cleared per case, so the count belongs to one message. The empty text shows
    // that visible labels alone do not cause a draw.
    GlRecClear();
    JgVisualEnv.showLabels = static_cast<uint8_t>(c.labels);
    ASSERT_EQ(Send(c.idx, kOmMethodDisp), 0);
    ASSERT_EQ(GlRecCountOf("entry.text"), c.drawn) << c.idx << " " << c.labels;
    if (c.drawn) {
      GlRecEntry e{};
      ASSERT_EQ(GlRecGet(GlRecFind("entry.text", 0), &e), 0);
      EXPECT_STREQ(e.text, "A1");
      EXPECT_EQ(e.points[0], 4.0);
    }
  }
}

TEST_F(ContTest, FirstIndexTransformAndDump) {
  const int c = Make(Owner(), "x");
  int32_t out = -5;
  // The same message reads or writes: with a null first argument it stores the index in the
  // output, with an input value it replaces the index.
  ASSERT_EQ(Send(c, kOmMethodPent, nullptr, &out), 0);
  EXPECT_EQ(out, 5);
  const int32_t in = 12;
  ASSERT_EQ(Send(c, kOmMethodPent, &in), 0);
  EXPECT_EQ(Rec<JsCdCont>(c)->first, 12);

  JsMat3 m = JgIdentMat3;
  // The copied identity carries its flag, which would make the transform skip the shift of 10 in
  // y.
  m.ident = 0;
  m.m[1][3] = 10;
  ASSERT_EQ(Send(c, kOmMethodXform, &m), 0);
  EXPECT_EQ(Rec<JsCdCont>(c)->pos[1], 10.0);

  const std::string got = Printed([&](JsObjMsg* msg) { EXPECT_EQ(OmDocObjMsgIdx(doc, bin, c, msg), 0); });
  // The line ends in 3, the value that Make passes. Only the beginning is compared, so further
  // dump lines may follow.
  const std::string want = "  " + std::string(JkMsg(JkDbMsgID(), 276)) + " (" + std::to_string(c) + ") = 3\n";
  EXPECT_EQ(got.substr(0, want.size()), want);
}

// A touch that fails (memory for the undo image runs out) is a failure of
// method 57 and of the transform, and changes nothing.
TEST_F(ContTest, FailedTouchIsAFailure) {
  const int c = Make(Owner(), "x");
  JsMat3 m = JgIdentMat3;
  m.ident = 0;
  m.m[1][3] = 10;
  const int32_t in = 12;
  // With undo on, touching an object saves its image first. That allocation is the one that the
  // hook makes fail.
  doc->undoOn = 1;
  int st57 = 1, st77 = 1, failed = 0;
  // Both messages get the same n, and the loop runs until both succeed in one pass, as they may
  // need different numbers of allocations.
  for (long n = 1; n < 40 && (st57 != 0 || st77 != 0); ++n) {
    JkMemTestFailAt(n);
    st57 = Send(c, kOmMethodPent, &in);
    JkMemTestFailAt(0);
    if (st57 != 0) {
      ++failed;
      EXPECT_EQ(Rec<JsCdCont>(c)->first, 5) << n;
    }
    JkMemTestFailAt(n);
    st77 = Send(c, kOmMethodXform, &m);
    JkMemTestFailAt(0);
    if (st77 != 0) {
      EXPECT_EQ(Rec<JsCdCont>(c)->pos[1], 0.0) << n;
    } else {
      // A successful transform has moved the point to 10. It is set back so that a failure in a
      // later pass can again be checked against 0.
      Rec<JsCdCont>(c)->pos[1] = 0.0;
    }
  }
  doc->undoOn = 0;
  EXPECT_GT(failed, 0);
  EXPECT_EQ(st57, 0);
  EXPECT_EQ(Rec<JsCdCont>(c)->first, 12);
}

}  // namespace
