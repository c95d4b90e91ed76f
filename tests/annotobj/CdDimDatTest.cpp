// The dimension class (77) over its datums (class 84): the value of the
// first datum, the datums' box, the transform of the members and the move
// of an old record's datum into a group of its own.
#include <cmath>
#include <cstring>
#include <string>

#include "DimFixture.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmMethods.h"

namespace {

class DimDatTest : public DimObjTest {
 protected:
  // A dimension of the type whose datum group is the fixture's.
  int AddDimOf(int type, double value) {
    JsCdDim r = NewDim(type);
    r.datGrp = group;
    r.value = value;
    return AddDim(r);
  }
};

TEST_F(DimDatTest, TheValueIsTheFirstDatumsUnlessAFeatureShowsIt) {
  const int dim = AddDimOf(1, 7.0);
  MakeDatums(dim, 2, 2);
  JsObjNumRec num{};
  ASSERT_EQ(Send(dim, kOmMethodNum, nullptr, &num), 0);
  EXPECT_EQ(num.value, 1.0);
  EXPECT_EQ(num.kind, 2);
  Dim(dim)->ftr = 3;
  ASSERT_EQ(Send(dim, kOmMethodNum, nullptr, &num), 0);
  EXPECT_EQ(num.value, 7.0);
  Dim(dim)->ftr = -1;
  Dim(dim)->bracket = 1;
  ASSERT_EQ(Send(dim, kOmMethodNum, nullptr, &num), 0);
  EXPECT_EQ(num.value, 7.0);
}

TEST_F(DimDatTest, AnEmptyGroupLeavesTheStoredValue) {
  const int dim = AddDimOf(1, 7.0);
  JsObjNumRec num{};
  ASSERT_EQ(Send(dim, kOmMethodNum, nullptr, &num), 0);
  EXPECT_EQ(num.value, 7.0);
}

TEST_F(DimDatTest, TheBoxIsTheDatumsPoints) {
  const int dim = AddDimOf(1, 0.0);
  MakeDatums(dim, 2, 3);  // points (0, 0), (1, 10), (2, 20)
  double box[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
  ASSERT_EQ(Send(dim, kOmMethodBox, box, nullptr), 0);
  EXPECT_EQ(box[0], 0.0);
  EXPECT_EQ(box[1], 2.0);
  EXPECT_EQ(box[2], 0.0);
  EXPECT_EQ(box[3], 20.0);
}

TEST_F(DimDatTest, AFullCircleMovesAndScalesButKeepsItsAngles) {
  const int dim = AddDimOf(31, 0.0);
  JsPerDmAttr m = Member(2);
  auto* p = static_cast<double*>(m.points.data);
  p[0] = p[1] = 1.0;  // the centre
  p[2] = 3.0;         // a point on the circle
  p[3] = 1.0;
  m.radius = 2.0;
  m.startAngle = m.endAngle = 0.5;
  ASSERT_EQ(CdDatCreate(dim, group, 0, 0, 0, &m), 0);
  FreeMember(&m);
  Dim(dim)->noEval = 1;  // the move alone, not evaluated
  // Twice the size, then 10 along x.
  JsMat3 mat = JgIdentMat3;
  mat.ident = 0;
  mat.m[0][0] = mat.m[1][1] = mat.m[2][2] = 2.0;
  mat.m[0][3] = 10.0;
  ASSERT_EQ(Send(dim, kOmMethodXform, &mat, nullptr), 0);
  const int dat = Datums()[0];
  EXPECT_DOUBLE_EQ(Dat(dat)->param[0], 4.0);
  EXPECT_EQ(Dat(dat)->param[1], 0.5);
  EXPECT_EQ(Dat(dat)->param[2], 0.5);
  const std::vector<double> pts = Points(Dat(dat)->points);
  ASSERT_EQ(pts.size(), 4u);
  EXPECT_DOUBLE_EQ(pts[0], 12.0);
  EXPECT_DOUBLE_EQ(pts[1], 2.0);
  EXPECT_DOUBLE_EQ(pts[2], 16.0);
  EXPECT_DOUBLE_EQ(pts[3], 2.0);
  EXPECT_DOUBLE_EQ(Dim(dim)->nums[0], 4.0);
}

TEST_F(DimDatTest, AStackKeepsItsLastPointsClampedToTheCount) {
  struct Case {
    double kept;     // the radius field: the points that stay
    double firstX;   // where the first point goes
    double secondX;  // and the second
  };
  // Points (0, 0), (1, 10); a shift of 5 along x.
  const Case cases[] = {{0.0, 5.0, 6.0}, {1.0, 5.0, 1.0}, {9.0, 0.0, 1.0}, {-3.0, 5.0, 6.0}};
  for (const Case& c : cases) {
    const int dim = AddDimOf(65, 0.0);
    Dim(dim)->noEval = 1;  // the move alone, not evaluated
    JsPerDmAttr m = Member(2);
    m.radius = c.kept;
    ASSERT_EQ(CdDatCreate(dim, group, 0, 0, 0, &m), 0);
    FreeMember(&m);
    JsMat3 mat = JgIdentMat3;
    mat.ident = 0;
    mat.m[0][3] = 5.0;
    ASSERT_EQ(Send(dim, kOmMethodXform, &mat, nullptr), 0) << c.kept;
    const std::vector<int> dats = Datums();
    const std::vector<double> pts = Points(Dat(dats.back())->points);
    ASSERT_EQ(pts.size(), 4u);
    EXPECT_EQ(pts[0], c.firstX) << c.kept;
    EXPECT_EQ(pts[2], c.secondX) << c.kept;
  }
}

TEST_F(DimDatTest, ARevisionZeroRecordGetsADatumMadeFromItsValues) {
  std::vector<uint8_t> old(304, 0);
  const int16_t type = 1;
  std::memcpy(old.data() + 144, &type, 2);
  const int32_t none = -1;
  std::memcpy(old.data() + 124, &none, 4);  // no datum: word 20
  const double vals[4] = {2.5, 1.0, 0.25, 0.75};
  std::memcpy(old.data() + 32, vals, sizeof vals);  // doubles 448 to 472
  JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsDim, 0));
  int dim = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &dim), 0);
  ASSERT_EQ(CdDimRevise(0, Head(dim)), 0);
  const JsCdDim& r = *Dim(dim);
  EXPECT_EQ(Head(dim)->revision, kCdDimRevision);
  ASSERT_GE(r.datGrp, 1);
  EXPECT_EQ(r.disp, -1);
  EXPECT_EQ(r.pnts, -1);
  group = r.datGrp;
  const std::vector<int> dats = Datums();
  ASSERT_EQ(dats.size(), 1u);
  const int dat = dats[0];
  EXPECT_EQ(Dat(dat)->value[0], 2.5);
  EXPECT_EQ(Dat(dat)->param[0], 1.0);
  EXPECT_EQ(Dat(dat)->param[1], 0.25);
  EXPECT_EQ(Dat(dat)->param[2], 0.75);
  EXPECT_EQ(Dat(dat)->dim, dim);
}

TEST_F(DimDatTest, SettingTheValueSetsTheFirstDatumsToo) {
  const int dim = AddDimOf(1, 7.0);
  const std::vector<int> dats = MakeDatums(dim, 2, 2);
  int32_t code = 72;
  double v = 12.5;
  ASSERT_EQ(Send(dim, kOmMethodVar, &code, &v), 0);
  EXPECT_EQ(Dim(dim)->value, 12.5);
  EXPECT_EQ(Dat(dats[0])->value[0], 12.5);
  EXPECT_EQ(Dat(dats[1])->value[0], 2.0);
}

}  // namespace

namespace {

// A moved dimension converts its old text string and writes its moved
// members back (not evaluated here: the dimension module is not started).
TEST_F(DimDatTest, AMovedDimensionConvertsItsOldTextString) {
  const int dim = AddDimOf(1, 0.0);
  ASSERT_EQ(OmStringCreate("V|a|b|c|d|e|f|g|h|i|j|M", 0, &Dim(dim)->text), 0);
  Dim(dim)->noEval = 1;
  JsPerDmAttr m = Member(4);
  ASSERT_EQ(CdDatCreate(dim, group, 0, 0, 0, &m), 0);
  FreeMember(&m);
  JsMat3 mat = JgIdentMat3;
  mat.ident = 0;
  mat.m[0][3] = 5.0;
  ASSERT_EQ(Send(dim, kOmMethodXform, &mat, nullptr), 0);
  char* t = nullptr;
  ASSERT_EQ(OmBinStringInqStringMem(Bin(), Dim(dim)->text, &t), 0);
  const std::string text = t;
  JkMemFree(&t);
  EXPECT_EQ(text.find('|'), std::string::npos);
  EXPECT_EQ(Points(Dat(Datums()[0])->points)[0], 5.0);
}

}  // namespace
