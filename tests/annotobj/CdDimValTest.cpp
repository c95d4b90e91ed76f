// A dimension's value, number class, modification command, datums, links
// and flags.
#include <cstring>
#include <string>

#include "DimFixture.h"
#include "annotobj/CdDimVal.h"
#include "settings/CdUnit.h"

namespace {

class DimValTest : public DimObjTest {
 protected:
  // With datums set the record is linked to the fixture's group, which MakeDatums then fills;
  // without it the value lives in the record alone.
  int Of(int type, bool datums = false) {
    JsCdDim r = NewDim(type);
    if (datums) r.datGrp = group;
    r.value = 10.0;
    return AddDim(r);
  }
};

TEST_F(DimValTest, TheNumberClassAndTheCommandFollowTheType) {
  // Class 3 goes with the angle commands, 2 with distances, radii and offsets, and 1 with plain
  // numbers such as a scale. The sign of the type does not decide: -9 is an angle like 50 and 74.
  const struct {
    int type;
    int cls;
    const char* name;
  } cases[] = {{74, 3, "DmGetAng"},   {50, 3, "DmGetAng"}, {-9, 3, "CdRotateMod"}, {75, 2, "DmGetDst"},
               {9, 2, "DmGetDst"},    {-4, 2, "CdRadMod"}, {-11, 2, "CdChamMod"},  {-13, 2, "CdFacePntOffMod"},
               {-7, 1, "CdScaleMod"}, {-1, 1, "DmGetNum"}};
  for (const auto& c : cases) {
    JsObjHandle h{Of(c.type), nullptr, 0};
    int cls = 0;
    ASSERT_EQ(CdDimNumClass(&h, &cls), 0);
    EXPECT_EQ(cls, c.cls) << c.type;
    char name[32] = "old";
    ASSERT_EQ(CdDimModTpl(&h, name), 0);
    EXPECT_STREQ(name, c.name) << c.type;
    EXPECT_EQ(CdDimGetType(&h), c.type);
  }
  // Not a dimension.
  JsObjHandle dat{MakeDatums(Of(1), 1, 2)[0], nullptr, 0};
  int cls = 0;
  // The number class is the exception among these calls: for an object that is no dimension it
  // succeeds and answers 2.
  ASSERT_EQ(CdDimNumClass(&dat, &cls), 0);
  EXPECT_EQ(cls, 2);
  char name[32] = "old";
  EXPECT_NE(CdDimModTpl(&dat, name), 0);
  // The name is emptied on failure, so a caller cannot run the command left from an earlier call.
  EXPECT_STREQ(name, "");
  EXPECT_EQ(CdDimGetType(&dat), -1);
  EXPECT_EQ(CdDimGetStack(&dat), -1);
  EXPECT_EQ(CdDimGetAssocDimIdx(&dat), -1);
  // The getters for links and type answer -1 for a wrong object, but the blank status answers 0,
  // the same as a dimension that is not blanked.
  EXPECT_EQ(CdDimBlankStIsAt(&dat), 0);
  EXPECT_EQ(CdDimSetStack(&dat, 3), 1);
  EXPECT_EQ(CdDimSetVal(&dat, 0, 1.0), 1);
}

TEST_F(DimValTest, TheValueGoesToTheRecordOnlyForTheFirstIndex) {
  const int dim = Of(88, true);
  const std::vector<int> dats = MakeDatums(dim, 1, 2);
  JsObjHandle h{dim, nullptr, 0};
  // Index 1 is written to the datum alone; index 0 below goes to both the datum and the record, so
  // the two stay equal.
  ASSERT_EQ(CdDimSetVal(&h, 1, 7.0), 0);
  EXPECT_EQ(Dim(dim)->value, 10.0);
  EXPECT_EQ(Dat(dats[0])->value[1], 7.0);
  ASSERT_EQ(CdDimSetVal(&h, 0, 3.0), 0);
  EXPECT_EQ(Dim(dim)->value, 3.0);
  EXPECT_EQ(Dat(dats[0])->value[0], 3.0);
  // Only indices 0 and 1 exist, so 2 is refused.
  EXPECT_EQ(CdDimSetVal(&h, 2, 1.0), 1);
  double v = 0;
  ASSERT_EQ(CdDimGetVal(&h, 1, &v), 0);
  EXPECT_EQ(v, 7.0);
  // Without datums: a length in the current unit, an angle as stored.
  const JsCfUnit saved = JgCfLin;
  // With factor 2 the stored length 10 reads as 10 / 2 = 5, while the angle type 50 skips the
  // conversion and reads 10.
  JgCfLin.factor = 2.0;
  JsObjHandle len{Of(1), nullptr, 0}, ang{Of(50), nullptr, 0};
  ASSERT_EQ(CdDimGetVal(&len, 0, &v), 0);
  EXPECT_EQ(v, 5.0);
  ASSERT_EQ(CdDimGetVal(&ang, 0, &v), 0);
  EXPECT_EQ(v, 10.0);
  // The unit is global, so it must be put back for the tests that follow.
  JgCfLin = saved;
}

TEST_F(DimValTest, TheDatumsAreFoundByPosition) {
  const int dim = Of(3, true);
  const std::vector<int> dats = MakeDatums(dim, 3, 2);
  // Positions count from 0, so the three datums are 0 to 2 and position 3 gives -1.
  EXPECT_EQ(CdDimGetFirstDat(dim), dats[0]);
  EXPECT_EQ(CdDimGetNthDat(dim, 2), dats[2]);
  EXPECT_EQ(CdDimGetNthDat(dim, 3), -1);
  int pos = -1;
  ASSERT_EQ(CdDimGetDatCnt(dim, dats[1], &pos), 0);
  EXPECT_EQ(pos, 1);
  // The dimension is not among its own datums, so asking for its position fails.
  EXPECT_EQ(CdDimGetDatCnt(dim, dim, &pos), 1);
  EXPECT_EQ(CdDimGetFirstDat(Of(1)), -1);
  EXPECT_EQ(CdDimGetFirstDat(dats[0]), -1);
}

TEST_F(DimValTest, LinksAndFlags) {
  const int dim = Of(1);
  JsObjHandle h{dim, nullptr, 0};
  int flag = -1;
  ASSERT_EQ(CdDimInq2dXfer(&h, &flag), 0);
  // A new dimension has the transfer flag on.
  EXPECT_EQ(flag, 1);
  ASSERT_EQ(CdDimSet2dXfer(&h, 0), 0);
  ASSERT_EQ(CdDimInq2dXfer(&h, &flag), 0);
  EXPECT_EQ(flag, 0);
  ASSERT_EQ(CdDimSetStack(&h, 12), 0);
  EXPECT_EQ(CdDimGetStack(&h), 12);
  ASSERT_EQ(CdDimSetAssocDimIdx(&h, 13), 0);
  EXPECT_EQ(CdDimGetAssocDimIdx(&h), 13);
  ASSERT_EQ(CdDimSetFtr2(&h, 14), 0);
  EXPECT_EQ(Dim(dim)->ftr2, 14);
  // Written straight into the record, so the getters below are checked against the fields and not
  // against their own setters.
  Dim(dim)->weak = 1;
  Dim(dim)->blank = 2;
  Dim(dim)->host = 5;
  Dim(dim)->dimNum = 2;
  ASSERT_EQ(CdDimGetWeakFlag(&h, &flag), 0);
  EXPECT_EQ(flag, 1);
  // The stored status comes back as it is, here 2, and is not reduced to yes or no.
  EXPECT_EQ(CdDimBlankStIsAt(&h), 2);
  int host = 0, number = 0;
  double value = 0;
  // An output the caller does not want may be null, here the field.
  ASSERT_EQ(CdDimInqFtrFldVal(&h, &host, nullptr, &number, &value), 0);
  EXPECT_EQ(host, 5);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(value, 10.0);
}

}  // namespace
