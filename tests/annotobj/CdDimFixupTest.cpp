// The fix-ups of older dimensions: the split of a type-79 member of all
// points, the extra points of balloons, the dropped matrix, the cleared
// cached word, the flag byte of the radial numbers and the objects each
// leaves alone.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DimFixture.h"
#include "annotobj/CdDimFixup.h"
#include "OmTestAdd.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"

namespace {

constexpr int kOldOwnerClass = 137, kTableClass = 144;
constexpr int kParent = 4242;  // what the fake class-137 object names as its parent
// Answers the parent request as a real owner would, by writing a handle through the message's
// second argument.
int ParentOf(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<JsObjHandle*>(msg->arg2) = JsObjHandle{kParent, nullptr, 0};
  return 0;
}
uint8_t gTableKind = 1;  // variable 209 of the fake drawing table
// Knows one variable: for key -209 it writes the kind and leaves the key as it is; any other key
// is set to 0 and nothing is written.
int TableVar(JsObjHandle*, JsObjMsg* msg) {
  auto* key = reinterpret_cast<int32_t*>(msg->arg1);
  if (*key == -209) {
    *reinterpret_cast<uint8_t*>(msg->arg2) = gTableKind;
  } else {
    *key = 0;
  }
  return 0;
}

class DimFixup : public OneDatDimTest {
 protected:
  // The modification count of the object's head. The tests take it before a step: an equal count
  // afterwards means the step left the object alone, a higher one that it changed it.
  int Mods(int idx) { return Head(idx)->modCount; }
  static JsObjHandle Handle(int idx) { return JsObjHandle{idx, nullptr, 0}; }
  // Builds the message a document traversal would send, so that each step can be called directly
  // on one object. The flag decides whether step 17 marks the dimension.
  static JsObjMsg Trav(uint8_t flag = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.flag = flag;
    return m;
  }
};

TEST_F(DimFixup, ATypeSeventyNineOfFivePointsBecomesFourMembersOfOnePoint) {
  const int d = Make(79, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 7.0, 0.25);
  // This one value at index 10 turns up in every real of all four new members.
  Dim(d)->reals[10] = 1.5f;  // the overrun
  JsObjHandle h = Handle(d);
  JsObjMsg m = Trav();
  ASSERT_EQ(CdDimContentUpg17(&h, &m), 0);
  EXPECT_EQ(Dim(d)->info189, 0);  // no flag: the byte stays
  JsDimInfo info{};
  h = Handle(d);
  ASSERT_EQ(CdDimGet(0, &h, &info), 0);
  ASSERT_EQ(info.members.count, 4);
  const auto* mem = static_cast<const JsPerDmAttr*>(info.members.data);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(mem[k].points.count, 1);
    const auto* p = static_cast<const JsPoint2*>(mem[k].points.data);
    // Member k takes point k + 1, so the first of the five points, (0, 0), gets no member. The
    // radius of 7 is dropped to 0, while the start angle of 0.25 is copied to each member.
    EXPECT_EQ(p[0].u, k + 1.0);
    EXPECT_EQ(p[0].v, 0.0);
    EXPECT_EQ(mem[k].radius, 0.0);
    EXPECT_EQ(mem[k].startAngle, 0.25);
    for (double r : mem[k].reals) EXPECT_EQ(r, 1.5);
  }
  dmFreeDimInfo(&info);
  // With the traversal's flag the dimension is marked.
  h = Handle(d);
  // This second run meets the dimension already split into four members; what is checked is the
  // mark.
  m = Trav(1);
  ASSERT_EQ(CdDimContentUpg17(&h, &m), 0);
  EXPECT_EQ(Dim(d)->info189, 1);
}

TEST_F(DimFixup, ABalloonMemberGetsTheExtraPointsItsRadiusAsksFor) {
  // The radius field holds the number of extra points, here 2, so the three stored points become
  // five. The old ones keep their places and the two new ones are both (1, 1).
  const int d = Make(64, {{0, 0}, {2, 3}, {4, 5}}, 2.0);
  JsObjHandle h = Handle(d);
  JsObjMsg m = Trav();
  ASSERT_EQ(CdDimContentUpg18(&h, &m), 0);
  JsDimInfo info{};
  h = Handle(d);
  ASSERT_EQ(CdDimGet(0, &h, &info), 0);
  ASSERT_EQ(info.members.count, 1);
  const auto& mem = static_cast<const JsPerDmAttr*>(info.members.data)[0];
  ASSERT_EQ(mem.points.count, 5);
  const auto* p = static_cast<const JsPoint2*>(mem.points.data);
  EXPECT_EQ(p[2].u, 4.0);
  EXPECT_EQ(p[3].u, 1.0);
  EXPECT_EQ(p[3].v, 1.0);
  EXPECT_EQ(p[4].u, 1.0);
  EXPECT_EQ(p[4].v, 1.0);
  dmFreeDimInfo(&info);
}

TEST_F(DimFixup, ARadiusFieldOutOfReachLeavesTheBalloonAlone) {
  // None of these can serve as a number of points: 0.5 is less than one, 1e9 is far too many and
  // NaN is no number at all. The step still returns 0 and does not touch the balloon.
  for (double r : {0.5, 1e9, std::nan("")}) {
    SCOPED_TRACE(r);
    const int d = Make(65, {{0, 0}, {2, 3}}, r);
    const int mods = Mods(d);
    JsObjHandle h = Handle(d);
    JsObjMsg m = Trav();
    ASSERT_EQ(CdDimContentUpg18(&h, &m), 0);
    EXPECT_EQ(Mods(d), mods);
  }
}

TEST_F(DimFixup, TheMatrixStepDropsOnlyAStoredMatrix) {
  JsObjHandle h = Handle(dim);
  JsObjMsg m = Trav();
  ASSERT_EQ(Dim(dim)->mat, -1);
  const int mods = Mods(dim);
  ASSERT_EQ(CdDimContentUpg11(&h, &m), 0);
  EXPECT_EQ(Mods(dim), mods);  // word 8 of -1: untouched
  Dim(dim)->mat = 0;           // no object: the word becomes -1
  ASSERT_EQ(CdDimContentUpg11(&h, &m), 0);
  EXPECT_EQ(Dim(dim)->mat, -1);
  EXPECT_GT(Mods(dim), mods);
  // A plain point object plays the matrix; what matters is that the word names an existing object,
  // which has to be gone afterwards.
  const int mat = AddPoints({1.0, 2.0});
  Dim(dim)->mat = mat;
  ASSERT_EQ(CdDimContentUpg11(&h, &m), 0);
  EXPECT_EQ(Dim(dim)->mat, -1);
  EXPECT_EQ(Head(mat), nullptr);  // deleted with its net
}

TEST_F(DimFixup, TheAngleRefreshClearsTheCachedWordOfEveryDimension) {
  // The fixture's dimension is a horizontal one. This step clears its word all the same, while
  // CdDimVerAng leaves such a dimension alone.
  Dim(dim)->cache = 5;
  JsObjHandle h = Handle(dim);
  JsObjMsg m = Trav();
  const int mods = Mods(dim);
  ASSERT_EQ(CdDimVerAngUpd(&h, &m), 0);
  EXPECT_EQ(Dim(dim)->cache, 0);
  EXPECT_GT(Mods(dim), mods);
}

TEST_F(DimFixup, OtherObjectsAndTypesAreLeftAlone) {
  const int pts = AddPoints({1.0, 2.0});
  JsObjHandle other = Handle(pts);
  // The flag is set so that the marking of step 17 is also shown to pass over an object that is no
  // dimension.
  JsObjMsg m = Trav(1);
  using Fn = int (*)(JsObjHandle*, JsObjMsg*);
  for (Fn f : {CdDatDimContentUpg1, CdDimVerAng, CdDimContentUpg8, CdDimVerAngUpd, CdDimContentUpg11, CdDimContentUpg17,
               CdDimContentUpg18})
    EXPECT_EQ(f(&other, &m), 0);
  // A horizontal dimension is none of the types the steps 8, 17, 18 name.
  const int mods = Mods(dim);
  JsObjHandle h = Handle(dim);
  // CdDimVerAngUpd is left out because it changes a horizontal dimension too, and
  // CdDimContentUpg11 because it goes by the matrix word and not by the type.
  for (Fn f : {CdDatDimContentUpg1, CdDimVerAng, CdDimContentUpg8, CdDimContentUpg17, CdDimContentUpg18})
    EXPECT_EQ(f(&h, &m), 0);
  EXPECT_EQ(Mods(dim), mods);
}

TEST_F(DimFixup, ABalloonLinkedToAnOldOwnerTakesItsParent) {
  OmMethodSet(kOldOwnerClass, kOmMethodParent, ParentOf);
  const int d = Make(64, {{0, 0}, {2, 3}});
  // The class of the object is what counts here, so a single zero word is enough of a record.
  const int32_t rec = 0;
  JsOmAddHead head = TestAddHead(const_cast<int32_t*>(&rec), sizeof rec, OmClassWord(kOldOwnerClass, 0));
  int owner = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &owner), 0);
  Dim(d)->ftr = owner;
  JsObjHandle h = Handle(d);
  JsObjMsg m = Trav();
  const int mods = Mods(d);
  ASSERT_EQ(CdDimContentUpg8(&h, &m), 0);
  // The link moves from the old owner to the index that ParentOf answered.
  EXPECT_EQ(Dim(d)->ftr, kParent);
  EXPECT_GT(Mods(d), mods);
}

TEST_F(DimFixup, ABalloonOfATableOfKindOneGetsTheTableBit) {
  OmMethodSet(kTableClass, kOmMethodVar, TableVar);
  const int32_t rec = 0;
  JsOmAddHead head = TestAddHead(const_cast<int32_t*>(&rec), sizeof rec, OmClassWord(kTableClass, 0));
  int table = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &table), 0);
  for (uint8_t kind : {uint8_t{2}, uint8_t{1}}) {
    SCOPED_TRACE(kind);
    gTableKind = kind;
    // Each kind gets a new balloon, so the bit set for one cannot show up in the check of the
    // other.
    const int d = Make(65, {{0, 0}, {2, 3}});
    Dim(d)->ftr = table;
    JsObjHandle h = Handle(d);
    JsObjMsg m = Trav();
    ASSERT_EQ(CdDimContentUpg18(&h, &m), 0);
    // The mask looks at the table bit alone: kind 2 must leave it clear and kind 1 must set it.
    EXPECT_EQ(Dim(d)->flags192 & 0x4, kind == 1 ? 0x4 : 0);
  }
}

}  // namespace
