// The drawing-view record: the stored size of each revision, the move of
// every older layout into the current one with the defaults of the newer
// fields, and the fix-ups a sheet's upgrade runs over old views.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ClassObjFixture.h"
#include "OmTestAdd.h"
#include "curve/CdPoint2.h"
#include "display/CdDispAttr.h"
#include "display/CdDispTrav.h"
#include "drawview/JsView3.h"
#include "feature/StoreReload.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"

namespace {

class View3Revise : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdView3ClassSetup();
  }
  void TearDown() override {
    if (loaded) {
      doc->activeBin = home;
      OmBinClose(&loaded);
    }
    ClassObjTest::TearDown();
  }
  // Adds the old bytes as a view of revision rev; its index.
  int AddOld(int rev, const std::vector<uint8_t>& old) {
    JsOmAddHead h = TestAddHead(const_cast<uint8_t*>(old.data()), old.size(),
                                OmClassWord(kCdView3Class, static_cast<uint8_t>(rev)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &h, &idx), 0);
    return idx;
  }
  // Saves and reloads the bin, the loaded bin made active.
  void Reload() {
    home = Bin();
    int st = -1;
    loaded = feature_store_test::Reloaded(home, &st);
    ASSERT_EQ(st, 0);
    doc->activeBin = loaded;
  }
  JsView3* View(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    if (OmBinObjGet(Bin(), idx, &h) != 0) return nullptr;
    EXPECT_EQ(h.obj->revision, kCdView3Revision);
    EXPECT_EQ(h.obj->size, 1072);
    return static_cast<JsView3*>(h.obj->record);
  }
  // A view of revision rev and type, loaded back.
  JsView3 LoadedView(int rev, uint8_t type, std::vector<uint8_t> old) {
    (void)type;
    const int idx = AddOld(rev, old);
    Reload();
    const JsView3 r = *View(idx);
    doc->activeBin = home;
    OmBinClose(&loaded);
    std::strcpy(home->name, "");
    OmDocObjDelIdx(doc, home, idx);
    return r;
  }
  JsObjBin* home = nullptr;
  JsObjBin* loaded = nullptr;
};

TEST_F(View3Revise, EachRevisionHasItsStoredSize) {
  struct Case {
    int first, last, size;
  } cases[] = {{0, 1, 440},   {2, 3, 544},   {4, 8, 624},    {9, 13, 656},   {14, 14, 752},
               {15, 15, 784}, {16, 16, 984}, {17, 21, 1032}, {22, 27, 1064}, {28, 28, 1072}};
  for (const Case& c : cases)
    for (int rev = c.first; rev <= c.last; ++rev) {
      const int idx = AddOld(rev, std::vector<uint8_t>(static_cast<size_t>(c.size), 0));
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodSize);
      ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
      EXPECT_EQ(static_cast<int>(m.method), c.size) << rev;
    }
}

TEST_F(View3Revise, Revision27MovesItsFieldsFrom556UpByFour) {
  std::vector<uint8_t> old(1064);
  for (size_t k = 0; k < old.size(); ++k) old[k] = static_cast<uint8_t>(k % 251 + 1);
  old[567 - 4] = 19;  // the view type (a detail view keeps its category 3)
  const JsView3 r = LoadedView(27, 19, old);
  const auto* now = reinterpret_cast<const uint8_t*>(&r);
  EXPECT_EQ(std::memcmp(now, old.data(), 408), 0);
  EXPECT_EQ(std::memcmp(now + 480, &old[480], 76), 0);
  for (int k = 556; k < 560; ++k) EXPECT_EQ(now[k], 0) << k;
  EXPECT_EQ(std::memcmp(now + 560, &old[556], 41), 0);
  EXPECT_EQ(std::memcmp(now + 668, &old[664], 144), 0);  // categories and layers
  EXPECT_EQ(std::memcmp(now + 840, &old[836], 156), 0);
  EXPECT_EQ(std::memcmp(now + 1000, &old[996], 24), 0);
  EXPECT_EQ(std::memcmp(now + 1036, &old[1032], 32), 0);
  EXPECT_EQ(r.type, 19);
  EXPECT_EQ(r.lines[kCdV3CatSectArrow].lineType, old[664 + 4 * 3 + 1]);
}

TEST_F(View3Revise, Revision28LoadsUnchanged) {
  std::vector<uint8_t> rec(1072);
  for (size_t k = 0; k < rec.size(); ++k) rec[k] = static_cast<uint8_t>(k % 253);
  const int idx = AddOld(28, rec);
  Reload();
  EXPECT_EQ(std::memcmp(View(idx), rec.data(), rec.size()), 0);
}

TEST_F(View3Revise, Revision0DerivesItsCategoriesFromTheOldViewLine) {
  // The 440-byte layout keeps the view's colour, line type and width at 408
  // to 410 (moved to 552..554), the layer at 412 and the second colour at
  // 423 (moved to 572).
  for (uint8_t lineType : {uint8_t(1), uint8_t(3)}) {
    SCOPED_TRACE(lineType);
    std::vector<uint8_t> old(440, 0);
    old[408] = 7, old[409] = lineType, old[410] = 2;
    old[412] = 3;
    old[423] = 11;
    const double scale = 0.5;
    std::memcpy(&old[240], &scale, sizeof(scale));
    const JsView3 r = LoadedView(0, 0, old);
    EXPECT_EQ(r.lines[kCdV3CatVisible].color, 7);
    EXPECT_EQ(r.lines[kCdV3CatVisible].lineType, 0);
    EXPECT_EQ(r.lines[kCdV3CatVisible].width, 2);
    EXPECT_EQ(r.lines[kCdV3CatHidden].lineType, lineType == 1 ? 255 : lineType - 1);
    EXPECT_EQ(r.lines[kCdV3CatList4].color, 11);
    EXPECT_EQ(r.lines[kCdV3CatList4].lineType, 4);
    EXPECT_EQ(r.lines[kCdV3CatCenter].lineType, 3);
    EXPECT_EQ(r.lines[kCdV3CatThread].lineType, 2);
    for (int c = 0; c <= 6; ++c) EXPECT_EQ(r.layers[c], 3) << c;
    EXPECT_EQ(r.scaleNum, 1);
    EXPECT_EQ(r.scaleDen, 2);
    EXPECT_EQ(r.scaleFormat, 2);
    EXPECT_EQ(r.sectOpt, 3);
    EXPECT_EQ(r.grp9, -1);
    EXPECT_EQ(r.lines[kCdV3CatThreadEnd].lineType, 2);  // a copy of category 6
  }
}

TEST_F(View3Revise, Revision3GetsItsLaterCategories) {
  std::vector<uint8_t> old(544, 0);
  old[412] = 5;  // the layer byte
  const int32_t layer10 = 77;
  std::memcpy(&old[488 + 4 * 7], &layer10, 4);  // category 7's layer, the last of the old ones
  const JsView3 r = LoadedView(3, 0, old);
  EXPECT_EQ(r.lines[kCdV3Cat3DCurve].color, static_cast<uint8_t>(JgWireColor));
  EXPECT_EQ(r.lines[kCdV3Cat3DCurve].lineType, 0);
  EXPECT_EQ(r.lines[kCdV3Cat3DCurve].width, 2);
  EXPECT_EQ(r.lines[kCdV3CatHidList5].color, 14);
  EXPECT_EQ(r.lines[kCdV3CatHidList5].lineType, 2);
  EXPECT_EQ(r.lines[kCdV3CatHidList5].width, 1);
  EXPECT_EQ(r.layers[kCdV3Cat3DCurve], 5);
  EXPECT_EQ(r.layers[7], 77);
  // Layers 10 to 13 are cleared below revision 4, then categories 10 (on the
  // layer byte), 11, 12 and 13 (on the active layer) get theirs.
  EXPECT_EQ(r.layers[10], 5);
  for (int c = 11; c <= 13; ++c) EXPECT_EQ(r.layers[c], CdLayerActiveGet()) << c;
  EXPECT_EQ(r.assocDimGrp, -1);
  EXPECT_EQ(r.obj868, 0);
}

TEST_F(View3Revise, Revision15DetailViewsTakeTheirLabelHeight) {
  std::vector<uint8_t> old(784, 0);
  old[448 + 2] = kCdV3TypeDetailDep;  // 448..473 -> 565: the type at 567
  const JsView3 r = LoadedView(15, kCdV3TypeDetailDep, old);
  EXPECT_EQ(r.type, kCdV3TypeDetailDep);
  EXPECT_EQ(r.charHeight, 3.06324f);
  EXPECT_EQ(r.arrowSize1, 3.06324);
  EXPECT_EQ(r.arrowSize2, 0.0);
  EXPECT_EQ(r.arrowLen1, 0.0);
  EXPECT_EQ(r.arrowLen2, 0.0);
  EXPECT_EQ(r.styleId, -1);
  EXPECT_EQ(r.sameArrow, 1);
}

TEST_F(View3Revise, Revision27SectionViewsHideTheirArrowLine) {
  for (uint8_t type : {uint8_t(kCdV3TypeSection), uint8_t(kCdV3TypeDetail)}) {
    SCOPED_TRACE(type);
    std::vector<uint8_t> old(1064, 0);
    old[563] = type;
    old[664 + 12] = 4, old[664 + 13] = 4, old[664 + 14] = 2;  // category 3
    const JsView3 r = LoadedView(27, type, old);
    if (type == kCdV3TypeSection) {
      EXPECT_EQ(r.lines[kCdV3CatSectArrow].color, 16);
      EXPECT_EQ(r.lines[kCdV3CatSectArrow].lineType, 255);
      EXPECT_EQ(r.lines[kCdV3CatSectArrow].width, 1);
      EXPECT_EQ(r.layers[kCdV3CatSectArrow], kCdView3LayerFollow);
    } else {
      EXPECT_EQ(r.lines[kCdV3CatSectArrow].color, 4);
      EXPECT_EQ(r.lines[kCdV3CatSectArrow].lineType, 4);
      EXPECT_EQ(r.layers[kCdV3CatSectArrow], 0);
    }
  }
}

TEST_F(View3Revise, EachViewKeepsItsOwnRevision0Mark) {
  const int a = AddOld(0, std::vector<uint8_t>(440, 0));
  const int b = AddOld(1, std::vector<uint8_t>(440, 0));
  Reload();
  JsObjHandle ha{a, nullptr, 0}, hb{b, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(Bin(), a, &ha), 0);
  ASSERT_EQ(OmBinObjGet(Bin(), b, &hb), 0);
  EXPECT_EQ(CdView3IsRev0(&ha), 1);  // the revision-1 view loaded after it decides nothing for it
  EXPECT_EQ(CdView3IsRev0(&hb), 0);
}

// A revision-28 view record with a scale and an origin.
std::vector<uint8_t> Base(double scale, double ox, double oy) {
  JsView3 r{};
  r.scale = scale;
  r.origin[0] = ox;
  r.origin[1] = oy;
  r.base = r.grp7 = -1;
  std::vector<uint8_t> out(sizeof(r));
  std::memcpy(out.data(), &r, sizeof(r));
  return out;
}

TEST_F(View3Revise, TheOldPointsOfARevision0ViewMoveIntoItsBaseFrame) {
  CdPoint2ClassSetup();
  for (double scale : {2.0, 0.0}) {
    SCOPED_TRACE(scale);
    const int base = AddOld(28, Base(scale, 10.0, 20.0));
    int32_t grp = -1;
    const double pts[3][2] = {{0, 0}, {4, 0}, {4, 3}};
    for (const auto& p : pts) {
      int idx = -1;
      ASSERT_EQ(CdPoint2Create(p, nullptr, &idx), 0);
      ASSERT_EQ(OmGrpAdd2(&grp, idx), 0);
    }
    std::vector<uint8_t> old(440, 0);
    std::memcpy(&old[344 + (496 - 488)], &base, 4);  // 344..411 -> 488: the base view at 496
    std::memcpy(&old[344 + (516 - 488)], &grp, 4);
    const double ref[3] = {0.0, 30.0, 0.0};  // left of the line from P0 to P1
    std::memcpy(&old[280], ref, sizeof(ref));
    const int v = AddOld(0, old);
    Reload();
    JsObjHandle h{v, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(Bin(), v, &h), 0);
    const int before = View(v)->grp7;
    const int st = CdView3ConvOldPoints(&h, nullptr);
    if (scale == 0.0) {
      EXPECT_EQ(st, 1);  // no frame: the group stays
      EXPECT_EQ(View(v)->grp7, before);
      EXPECT_EQ(CdView3IsRev0(&h), 1);
    } else {
      ASSERT_EQ(st, 0);
      int n = 0;
      int* m = nullptr;
      ASSERT_EQ(OmDocGrpList(doc, Bin(), View(v)->grp7, &n, &m), 0);
      EXPECT_EQ(n, 5);  // two smart points, two 3D points, one more smart point
      JkMemFree(&m);
      EXPECT_EQ(View(v)->side, 1);
      EXPECT_EQ(CdView3IsRev0(&h), 0);
      EXPECT_EQ(OmBinObjClassIdx(Bin(), before), kOmNoClass);  // the old group went with its net
    }
    doc->activeBin = home;
    OmBinClose(&loaded);
    std::strcpy(home->name, "");
  }
}

int gHidden = 0;
int CountHide(JsObjHandle*, JsObjMsg*) {
  ++gHidden;
  EXPECT_EQ(JgDispUpdOff, 1);
  return 0;
}

TEST_F(View3Revise, AHiddenOldViewHidesItsGeometry) {
  OmMethodSet(509, 65, CountHide);
  JsView3 r{};
  for (int32_t* w = &r.grp25; w <= &r.grp8; ++w) *w = -1;
  r.grp2 = TestAddPlain(doc, 509).idx;
  r.obj820 = TestAddPlain(doc, 509).idx;
  r.grp27 = TestAddPlain(doc, 509).idx;
  r.dispState = 255;
  JsOmAddHead head = TestAddHead(&r, sizeof(r), OmClassWord(kCdView3Class, kCdView3Revision));
  int v = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &v), 0);
  JsObjHandle h{v, nullptr, 0};
  ASSERT_EQ(OmBinObjGet(Bin(), v, &h), 0);
  gHidden = 0;
  JgDispUpdOff = 0;
  ASSERT_EQ(CdView3HideOldGeom(&h, nullptr), 0);
  EXPECT_EQ(gHidden, 3);
  EXPECT_EQ(JgDispUpdOff, 0);
  static_cast<JsView3*>(h.obj->record)->dispState = 0;
  ASSERT_EQ(CdView3HideOldGeom(&h, nullptr), 0);
  EXPECT_EQ(gHidden, 3);
}

}  // namespace
