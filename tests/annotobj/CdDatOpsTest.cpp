// The datum operations of a dimension's group: values, reading into member
// blocks, boxes and checks, the write-back of values, the update from an
// info record whose member count changed, the angle check and creation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "DatFixture.h"
#include "DbLogged.h"
#include "dimeval/DmAngFlags.h"
#include "dimeval/JsDimInfo.h"
#include "om/OmArray.h"

namespace {

// A display object of the float-command class that drawing fills.
int AddDisplay(JsObjDoc*) {
  int idx = -1;
  const float cmds[2] = {1, 2};
  // Two floats make a record of 8 bytes. The tests read this size to tell a kept display (8) from
  // an emptied one (0).
  EXPECT_EQ(OmObjCreateDuringDisplay(&idx, 74, 0, sizeof(cmds), cmds), 0);
  return idx;
}

// The second argument of CdDatDimVal picks writing (1) or reading (0), the third the value. Only
// values 0 and 1 exist, and another number returns 1; a group of 0 returns 0 and leaves the
// caller's value alone.
TEST_F(DatTest, DimValSetsBeyondTheToleranceOnlyAndClearsTheDisplay) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  const int disp = AddDisplay(doc);
  Dat(dat)->disp = disp;
  // A difference of 1e-13 counts as no change: the record keeps exactly 1.0 and the display is not
  // emptied. The later 1.5 is beyond the tolerance and is stored.
  double v = 1.0 + 1e-13;  // the stored value 1 is 1.0
  ASSERT_EQ(CdDatDimVal(group, 1, 0, &v), 0);
  EXPECT_EQ(Dat(dat)->value[0], 1.0);
  EXPECT_EQ(Head(disp)->size, 8);  // the display kept
  v = 1.5;
  ASSERT_EQ(CdDatDimVal(group, 1, 0, &v), 0);
  EXPECT_EQ(Dat(dat)->value[0], 1.5);
  double got = 0.0;
  ASSERT_EQ(CdDatDimVal(group, 0, 1, &got), 0);
  EXPECT_EQ(got, 100.0);
  EXPECT_EQ(CdDatDimVal(group, 0, 2, &got), 1);
  EXPECT_EQ(CdDatDimVal(group, 0, -1, &got), 1);
  got = -7.0;
  EXPECT_EQ(CdDatDimVal(0, 0, 0, &got), 0);
  EXPECT_EQ(got, -7.0);
}

TEST_F(DatTest, GroupBoxOfPointlessDatumsIsEmpty) {
  MakeDatums(AddDim(1), 2, 0);
  double box[6] = {};
  EXPECT_EQ(CdDatGrpBox(group, box), 1);
  // Each lower bound starts at 1e20 and each upper bound at -1e20, so that a first point would
  // replace both. The return value 1 tells the caller that the box holds nothing.
  const double empty[6] = {1e20, -1e20, 1e20, -1e20, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], empty[k]) << k;
}

TEST_F(DatTest, GroupBoxSpansEveryPoint) {
  MakeDatums(AddDim(1), 2, 3);
  const int g2 = group;
  double box[6] = {};
  ASSERT_EQ(CdDatGrpBox(g2, box), 0);
  // The box is laid out as an x range, a y range and a z range. The points (0,0), (1,10) and
  // (2,20) give 0 to 2 and 0 to 20, with z flat at 0.
  const double want[6] = {0, 2, 0, 20, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], want[k]) << k;
}

TEST_F(DatTest, PutValsRefusesAnotherMemberCount) {
  const std::vector<int> dats = MakeDatums(AddDim(1), 3, 4);
  JsPerDmAttr members[2] = {Member(0, 9.0), Member(0, 9.0)};
  JsDimInfo info{};
  info.members = JsDimVList{0, kDmVLMember, 2, 2, members};
  // Two members for three datums are refused as a whole: the first two datums are not updated
  // either and still hold 1.0 and 2.0.
  EXPECT_EQ(CdDatGrpPutVals(group, &info), 1);
  EXPECT_EQ(DbLoggedCount(kCdDatErrMembers), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Dat(dats[i])->value[0], 1.0 + i);
  // Matching counts take the values.
  JsPerDmAttr three[3] = {Member(0, 5.0, 6.0), Member(0, 7.0), Member(0, 8.0)};
  // value3 has no place in the value array of the datum; it is stored in extra.
  three[0].value3 = 0.5;
  info.members = JsDimVList{0, kDmVLMember, 3, 3, three};
  ASSERT_EQ(CdDatGrpPutVals(group, &info), 0);
  EXPECT_EQ(Dat(dats[0])->value[0], 5.0);
  EXPECT_EQ(Dat(dats[0])->value[1], 6.0);
  EXPECT_EQ(Dat(dats[0])->extra, 0.5);
  EXPECT_EQ(Dat(dats[2])->value[0], 8.0);
}

TEST_F(DatTest, UpdFromInfoInsertsTheAddedMemberAfterTheCurrentOne) {
  const std::vector<int> before = MakeDatums(AddDim(1), 2, 4);
  JsPerDmAttr blocks[3] = {Member(4, 10.0), Member(4, 11.0), Member(4, 12.0)};
  JsDimInfo info{};
  // The current member is counted from 1. Three blocks for two datums mean that one was added
  // after member 1, so the old second datum moves to third place and takes 12.0 from the third
  // block.
  info.reserved = 1;  // the current member
  info.type = 1;
  info.members = JsDimVList{0, kDmVLMember, 3, 3, blocks};
  ASSERT_EQ(CdDatGrpUpdFromInfo(&group, &info), 0);
  for (JsPerDmAttr& b : blocks) FreeMember(&b);
  const std::vector<int> after = Datums();
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_EQ(after[2], before[1]);
  EXPECT_EQ(Dat(after[0])->value[0], 10.0);
  EXPECT_EQ(Dat(after[1])->value[0], 11.0);
  EXPECT_EQ(Dat(after[2])->value[0], 12.0);
  EXPECT_EQ(Dat(after[1])->dim, Dat(after[0])->dim);  // the neighbour's parent
}

TEST_F(DatTest, UpdFromInfoDeletesTheRemovedMembersDatum) {
  const std::vector<int> before = MakeDatums(AddDim(1), 3, 4);
  const int goneDisp = Dat(before[1])->disp;
  JsPerDmAttr blocks[2] = {Member(4, 20.0), Member(4, 22.0)};
  JsDimInfo info{};
  // With one block fewer than there are datums, this names the member that was removed. Datum 2
  // goes together with its display, and the remaining blocks are matched in order, so the old
  // third datum takes 22.0 from the second block.
  info.reserved = 2;
  info.members = JsDimVList{0, kDmVLMember, 2, 2, blocks};
  ASSERT_EQ(CdDatGrpUpdFromInfo(&group, &info), 0);
  for (JsPerDmAttr& b : blocks) FreeMember(&b);
  EXPECT_EQ(Datums(), (std::vector<int>{before[0], before[2]}));
  EXPECT_EQ(Head(before[1]), nullptr);
  EXPECT_EQ(Head(goneDisp), nullptr);
  EXPECT_EQ(Dat(before[0])->value[0], 20.0);
  EXPECT_EQ(Dat(before[2])->value[0], 22.0);
}

TEST_F(DatTest, UpdFromInfoRefusesCountsAndMembersThatNameNoDatum) {
  const std::vector<int> dats = MakeDatums(AddDim(1), 2, 4);
  JsPerDmAttr blocks[4] = {Member(0, 1), Member(0, 2), Member(0, 3), Member(0, 4)};
  struct Case {
    int current, count;
  };
  // With two datums, a count of 4 would add two at once. For a count of 3, current members 0 and 3
  // name no datum to insert after; for a count of 1, member 0 names none to delete; for a count of
  // 2, member 3 names none to update.
  for (const Case c : {Case{1, 4}, Case{0, 3}, Case{3, 3}, Case{0, 1}, Case{3, 2}}) {
    JsDimInfo info{};
    info.reserved = c.current;
    info.members = JsDimVList{0, kDmVLMember, c.count, c.count, blocks};
    EXPECT_EQ(CdDatGrpUpdFromInfo(&group, &info), 1) << c.current << " " << c.count;
  }
  // A refusal must come before any change: the group has the same datums in the same order.
  EXPECT_EQ(Datums(), dats);
  EXPECT_EQ(Dat(dats[0])->value[0], 1.0);
}

TEST_F(DatTest, UpdFromInfoWithTheSameCountUpdatesTheCurrentMemberOnly) {
  const std::vector<int> dats = MakeDatums(AddDim(1), 2, 4);
  JsPerDmAttr blocks[2] = {Member(2, 30.0), Member(3, 31.0)};
  blocks[1].reals[0] = 0.5;
  JsDimInfo info{};
  info.reserved = 2;
  info.members = JsDimVList{0, kDmVLMember, 2, 2, blocks};
  ASSERT_EQ(CdDatGrpUpdFromInfo(&group, &info), 0);
  // Freeing the blocks before the comparison proves that the datum holds its own copy of the
  // points.
  for (JsPerDmAttr& b : blocks) FreeMember(&b);
  // The first block holds 30.0, but it does not belong to the current member and is ignored.
  EXPECT_EQ(Dat(dats[0])->value[0], 1.0);
  EXPECT_EQ(Dat(dats[1])->value[0], 31.0);
  EXPECT_EQ(Dat(dats[1])->overrun[0], 0.5);
  // The datum was made with four points and the block has three, so the stored list takes the
  // length of the new one.
  EXPECT_EQ(Points(Dat(dats[1])->points), (std::vector<double>{0, 0, 1, 10, 2, 20}));
}

TEST_F(DatTest, GroupReadGivesEveryMemberWithItsPoints) {
  MakeDatums(AddDim(1), 2, 3);
  int count = -1;
  JsPerDmAttr* members = nullptr;
  ASSERT_EQ(CdDatGrpGetAt(group, &count, &members), 0);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(members[1].value, 2.0);
  EXPECT_EQ(members[1].value2, 101.0);
  EXPECT_EQ(members[0].points.count, 3);
  EXPECT_EQ(members[0].points.owned, 1);
  // A point is two doubles, so element 5 is the y of the third point.
  EXPECT_EQ(static_cast<const double*>(members[0].points.data)[5], 20.0);
  // The array is released in two steps: first what the members hold, then the array itself. The
  // order cannot be turned round, since the first step walks the array.
  dmFreePerDmAttr(count, members);
  JkMemFree(&members);
  // Group 0 is not an error for reading: it gives a count of 0 and a null array, so there is
  // nothing to free.
  EXPECT_EQ(CdDatGrpGetAt(0, &count, &members), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(members, nullptr);
}

TEST_F(DatTest, FirstDatumQueries) {
  const std::vector<int> dats = MakeDatums(AddDim(1), 2, 4);
  int pts = -1;
  ASSERT_EQ(CdDatGet1stPts(group, &pts), 0);
  EXPECT_EQ(pts, Dat(dats[0])->points);
  EXPECT_EQ(CdDatHasCritDisp(group), 1);
  EXPECT_EQ(CdDatGrpCheck(group), 0);
  Dat(dats[0])->critDisp = -1;
  // The second datum still has its critical display, so the answer 0 shows that only the first
  // datum is asked.
  EXPECT_EQ(CdDatHasCritDisp(group), 0);
  // Unlike the group read and CdDatDimVal, the check does not accept group 0.
  EXPECT_EQ(CdDatGrpCheck(0), 1);
  Dat(dats[0])->altPoints = 9999;  // names nothing
  EXPECT_EQ(CdDatGrpCheck(group), 1);
}

TEST_F(DatTest, RotationAndOverrunReachEveryDatum) {
  const std::vector<int> dats = MakeDatums(AddDim(1), 2, 4);
  ASSERT_EQ(CdDatUpdDimRot(group, 0.25), 0);
  ASSERT_EQ(CdDatUpdOverrun(group, 1.5), 0);
  for (int d : dats) {
    // param[0] is shared: creation puts the member's radius there, the angle check its first flag,
    // and this call the rotation, so a later write replaces an earlier one.
    EXPECT_EQ(Dat(d)->param[0], 0.25);
    for (double o : Dat(d)->overrun) EXPECT_EQ(o, 1.5);
  }
}

// Without given flags the check stores what dmAngUpdate computes from the
// points, and leaves the display.
TEST_F(DatTest, AngleCheckStoresTheComputedFlags) {
  const int dim = AddDim(52);
  JsPerDmAttr m{};
  const double pts[10] = {0, 0, 10, 0, 0, 0, 0, 10, 3, 3};
  m.points = JsDimVList{0, kDmVLPoint2, 5, 5, const_cast<double*>(pts)};
  ASSERT_EQ(CdDatCreate(dim, group, 0, 0, 0, &m), 0);
  const int dat = Datums()[0];
  const int disp = AddDisplay(doc);
  Dat(dat)->disp = disp;
  double want[3] = {0, 0, 0};
  double angle = 0;
  std::vector<double> copy(pts, pts + 10);
  copy.resize(12);
  // The expected flags come from dmAngUpdate itself, run on a copy of the points. The copy is 12
  // doubles long, which is room for six points with five in use.
  JsDimVList l{0, kDmVLPoint2, 6, 5, copy.data()};
  ASSERT_EQ(dmAngUpdate(1, 52, &l, want, &angle), 0);
  ASSERT_EQ(CdDatVerAng(group, 52, 1), 0);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Dat(dat)->param[k], want[k]) << k;
  EXPECT_EQ(Head(disp)->size, 8);
  // Another type: nothing.
  Dat(dat)->param[0] = 7.0;
  // The type passed in decides, not the 52 of the dimension: with 1 the call does nothing and the
  // 7.0 stays.
  ASSERT_EQ(CdDatVerAng(group, 1, 1), 0);
  EXPECT_EQ(Dat(dat)->param[0], 7.0);
}

TEST_F(DatTest, AngleCheckWithTooFewPointsChangesNothing) {
  JsPerDmAttr m = Member(2);
  m.radius = 1.0;
  ASSERT_EQ(CdDatCreate(AddDim(48), group, 0, 0, 0, &m), 0);
  FreeMember(&m);
  const int dat = Datums()[0];
  // Two points are too few for type 48. This is not reported as an error; the call returns 0 and
  // the radius stays in param[0].
  ASSERT_EQ(CdDatVerAng(group, 48, 1), 0);
  EXPECT_EQ(Dat(dat)->param[0], 1.0);
  EXPECT_EQ(Dat(dat)->param[2], 0.0);
}

TEST_F(DatTest, AngleFlagsResetKeepsAReflexFlag) {
  JsPerDmAttr m = Member(5);
  m.radius = 1.0;
  m.startAngle = 1.0;
  m.endAngle = 1.0;
  ASSERT_EQ(CdDatCreate(AddDim(56), group, 0, 0, 0, &m), 0);
  FreeMember(&m);
  const int dat = Datums()[0];
  // Creation stored radius, startAngle and endAngle as 1.0 in param[0] to param[2]. The reset
  // clears the first two and leaves the third, the reflex flag.
  ASSERT_EQ(CdDatAngFlagsReset(group, 56, 3), 0);
  EXPECT_EQ(Dat(dat)->param[0], 0.0);
  EXPECT_EQ(Dat(dat)->param[1], 0.0);
  EXPECT_EQ(Dat(dat)->param[2], 1.0);
}

TEST_F(DatTest, CreateWithoutPointsMakesNoObjects) {
  const int before = CountOfClass(kOmClassNull) + CountOfClass(kOmClassDouble);
  JsPerDmAttr m = Member(0);
  ASSERT_EQ(CdDatCreate(AddDim(1), group, 0, 0, 0, &m), 0);
  const JsCdDat& r = *Dat(Datums()[0]);
  // The indices are 0 here, while other places use -1 for a missing object, so a test for a real
  // index has to ask for at least 1.
  EXPECT_EQ(r.points, 0);
  EXPECT_EQ(r.disp, 0);
  EXPECT_EQ(r.critDisp, 0);
  EXPECT_EQ(CountOfClass(kOmClassNull) + CountOfClass(kOmClassDouble), before);
}

// A failure at any allocation leaves the bin as it was.
TEST_F(DatTest, CreateFailureLeavesNothingBehind) {
  const int dim = AddDim(2);
  JsPerDmAttr m = Member(4, 1.0);
  // One alternate point gives creation a further object to make and to undo. The list only borrows
  // the data of the member's own points.
  m.altPoints = JsDimVList{0, kDmVLPoint2, 1, 1, m.points.data};
  int made = 0;
  // Each round makes the nth allocation fail, until n is larger than the number that creation
  // needs and it succeeds. The bound of 200 ends the loop if it never does, and made tells the two
  // endings apart.
  for (long n = 1; n < 200; ++n) {
    const int objects = CountOfClass(kCdClsDimDat) + CountOfClass(kOmClassNull) + CountOfClass(kOmClassDouble) +
                        CountOfClass(kCdClsDmat);
    JkMemTestFailAt(n);
    const int st = CdDatCreate(dim, group, 0, 0, 1, &m);
    // Switched off before the counting and the checks, so that the planned failure cannot hit
    // them.
    JkMemTestFailAt(0);
    if (st == 0) {
      made = 1;
      break;
    }
    EXPECT_EQ(CountOfClass(kCdClsDimDat) + CountOfClass(kOmClassNull) + CountOfClass(kOmClassDouble) +
                  CountOfClass(kCdClsDmat),
              objects)
        << n;
  }
  FreeMember(&m);
  EXPECT_EQ(made, 1);
  const JsCdDat& r = *Dat(Datums()[0]);
  EXPECT_GE(r.ownAt, 1);
  EXPECT_GE(r.altPoints, 1);
}

TEST_F(DatTest, SetIdxBinUpgradesAnOldFirstDatum) {
  std::vector<uint8_t> old(64, 0);
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsDimDat, 0));
  JsObjHandle dat{};
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &dat), 0);
  ASSERT_EQ(OmDocGrpIns(doc, Bin(), group, dat.idx, -2), 0);
  const int dim = AddDim(33);
  const int pts = AddPoints({0, 0, 1, 1});
  // The datum is still a 64-byte record of revision 0. It has to be upgraded to 176 bytes before
  // the dimension and the points can be written at their present places.
  ASSERT_EQ(CdDatSetIdxBin(Bin(), group, dim, pts, 0), 0);
  EXPECT_EQ(Head(dat.idx)->revision, 6);
  EXPECT_EQ(Head(dat.idx)->size, 176);
  EXPECT_EQ(Dat(dat.idx)->dim, dim);
  EXPECT_EQ(Dat(dat.idx)->points, pts);
  EXPECT_EQ(Dat(dat.idx)->disp, -1);
}

TEST_F(DatTest, ZeroDspEmptiesEveryDatumsDisplays) {
  const std::vector<int> dats = MakeDatums(AddDim(1), 2, 4);
  const int d0 = AddDisplay(doc), d1 = AddDisplay(doc);
  Dat(dats[0])->disp = d0;
  // One display hangs on disp and the other on critDisp of a different datum, so both fields and
  // both datums have to be visited. The objects are emptied, not deleted: their heads can still be
  // read.
  Dat(dats[1])->critDisp = d1;
  ASSERT_EQ(CdDatZeroDsp(group), 0);
  EXPECT_EQ(Head(d0)->size, 0);
  EXPECT_EQ(Head(d1)->size, 0);
}

TEST_F(DatTest, OwnAttributesAreReadAndWrittenThroughTheDatum) {
  JsPerDmAttr m = Member(4);
  m.attr.txtColor = 12;
  // The 1 as fifth argument makes creation store the member's attributes for this datum, which
  // CdDatGetOwnAt and CdDatSetOwnAt then reach through the datum's handle.
  ASSERT_EQ(CdDatCreate(AddDim(2), group, 0, 0, 1, &m), 0);
  FreeMember(&m);
  JsObjHandle h{Datums()[0], nullptr, 0};
  JsDimAttr at{};
  ASSERT_EQ(CdDatGetOwnAt(&h, &at), 0);
  EXPECT_EQ(at.txtColor, 12);
  at.txtColor = 13;
  ASSERT_EQ(CdDatSetOwnAt(&h, &at), 0);
  JsDimAttr back{};
  ASSERT_EQ(CdDatGetOwnAt(&h, &back), 0);
  EXPECT_EQ(back.txtColor, 13);
}

}  // namespace
