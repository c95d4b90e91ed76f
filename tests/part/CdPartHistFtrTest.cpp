// A part's history of real features (a sketch-based feature, a hole, a
// dummy, a marker and an assembly feature): the features' queries, the
// part's history walk and the features' own walks before and after a
// reload, and a history whose group names a deleted object.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "PartHistFixture.h"
#include "assembly/BarePart.h"
#include "core/JkMem.h"
#include "feature/CdHole.h"
#include "om/OmFile.h"
#include "part/CdPartTrav.h"

namespace {

class PartHistFtr : public PartHistOnFull {
 protected:
  void SetUp() override {
    PartHistOnFull::SetUp();
    SetUp2();
  }
  // The five history features of f.part (or of the part given), the
  // sub-features and the auxiliary feature.
  void SetUp2(int part = -1) {
    ftr = {TestFtr("Extrude1", "FtExtrude"), TestFtr("Hole1", "FtHoleMain"),
           TestFtr("Dummy1", "FtExtrude", kCdFtrKindDummy), TestFtr("Marker1", "", kCdFtrKindMarker),
           TestFtr("Mate1", "FtAssemMate", kCdFtrKindPlain, 0, 1)};
    for (int k : ftr) AddTo(part >= 1 ? part : f.part, &JsCdPart::idxHist, k);
    // The sketch-based feature has two sub-features and one auxiliary one.
    sub = {TestFtr("Sketch1", "CdProfile"), TestFtr("Sketch2", "CdProfile")};
    aux = TestFtr("Plane1", "FtPlane");
    JsObjHandle e{ftr[0], nullptr, 0};
    for (int s : sub) EXPECT_EQ(CdFtrGrpAdd(&e, kCdFtrGrpSub, s), 0);
    EXPECT_EQ(CdFtrGrpAdd(&e, kCdFtrGrpAux, aux), 0);
    EXPECT_EQ(CdFtrAuxFtrSet(&e, aux), 0);
  }
  // What the queries answer of each history feature, in order.
  std::vector<std::vector<int>> Answers() {
    std::vector<std::vector<int>> out;
    for (int idx : ftr) {
      JsObjHandle h{idx, nullptr, 0};
      int aux = 0;
      const int auxSt = CdFtrAuxFtrIdx(idx, &aux);
      out.push_back({CdFtrIsHole(&h), IsDummyFtr(&h), CdFtrIsMarker(&h, 0), CdFtrIsAsmFtr(&h), IsHoleFtr(idx),
                     CdObjIsHole2(idx, 0, 1), auxSt, aux});
    }
    return out;
  }
  std::vector<int> ftr, sub;
  int aux = -1;
  JsObjBin* saved = nullptr;
  JsObjBin* loaded = nullptr;
};

TEST_F(PartHistFtr, EachFeatureAnswersAndEachWalkVisitsOnceInOrderBeforeAndAfterAReload) {
  auto check = [&](int part) {
    const std::vector<std::vector<int>> want = {
        // hole, dummy, marker, assembly, hole feature, hole test, aux status, aux
        {0, 0, 0, 0, 0, 0, 0, aux}, {1, 0, 0, 0, 1, ftr[1], 1, -1}, {0, 1, 0, 0, 0, 0, 1, -1},
        {-1, 0, 1, 0, 0, 0, 1, -1}, {0, 0, 0, 1, 0, 0, 1, -1},
    };
    EXPECT_EQ(Answers(), want);
    int st = -1;
    EXPECT_EQ(Walked(CdPartTravHist, part, &st), ftr);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Walked(CdFtrTravSub, ftr[0], &st), sub);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(Walked(CdFtrTravAuxFtr, ftr[0], &st), std::vector<int>{aux});
    EXPECT_EQ(st, 0);
    for (size_t k = 1; k < ftr.size(); ++k) {
      EXPECT_TRUE(Walked(CdFtrTravSub, ftr[k], &st).empty()) << k;
      EXPECT_EQ(st, 0);
    }
  };
  {
    SCOPED_TRACE("as made");
    check(f.part);
  }
  // The same history on a part alone in a document of its own, saved and
  // loaded back (the shell fixture's classes are not stored ones).
  JsObjDoc* const fixtureDoc = doc;
  JsObjDoc* own = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &own), 0);
  JgOm = own;
  JsObjBin* ownBin = own->activeBin;
  const int part = assy_test::MakeBarePart(own, ownBin);
  doc = own;
  bin = ownBin;
  SetUp2(part);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(ownBin, &bytes, &size), 0);
  std::strcat(ownBin->name, "~");  // the two bins stand side by side
  JsObjBin* loaded = nullptr;
  const int load = OmBinLoadMem(bytes, size, "reloaded", &loaded);
  JkMemFree(&bytes);
  ASSERT_EQ(load, 0);
  own->activeBin = loaded;
  {
    SCOPED_TRACE("reloaded");
    check(part);
  }
  own->activeBin = ownBin;
  OmBinClose(&loaded);
  JgOm = doc = fixtureDoc;
  bin = doc->activeBin;
  OmDocFree(&own);
}

TEST_F(PartHistFtr, AHistoryWhoseGroupNamesADeletedObjectIsRefused) {
  // The history field names the first feature, which is then deleted.
  JsObjHandle first{ftr[0], nullptr, 0};
  const int hist = Rec(f.part)->idxHist;
  ASSERT_EQ(hist, ftr[0]);
  ASSERT_EQ(OmDocObjDel(doc, bin, &first), 0);
  Rec(f.part)->idxHist = hist;
  JkErrTestClear();
  int st = -1;
  const std::vector<int> seen = Walked(CdPartTravHist, f.part, &st);
  EXPECT_EQ(st, 1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  // The features' own walks and queries on the deleted feature answer none.
  EXPECT_TRUE(Walked(CdFtrTravSub, ftr[0], &st).empty());
  EXPECT_EQ(st, 0);
  int a = 0;
  EXPECT_EQ(CdFtrAuxFtrIdx(ftr[0], &a), 1);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(CdObjIsHole2(ftr[0], 0, 1), -1);
}

}  // namespace
