// Texture-map placement and matrices: the placement record with its
// defaults and the remembered origin, the text image's size, the texture's
// frame, and the matrix of each mapping type applied to texture pairs.
#include <gtest/gtest.h>

#include "DbLogged.h"
#include "core/JkMem.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "ClassObjFixture.h"
#include "TempPathScope.h"
#include "access/CdTargName.h"
#include "access/CdXform.h"
#include "annot/CdNum.h"
#include "access/AccessHooks.h"
#include "disp/DispMatrix.h"
#include "base/ApBase.h"
#include "core/JkGlobals.h"
#include "curve/CdPnt3.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "disp/DispTest.h"
#include "drawtable/CdTMap.h"
#include "drawtable/CdTMapMat.h"
#include "drawtable/DrawTableHooks.h"
#include "drawtable/CdTMapPlace.h"
#include "input/InData.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"

namespace {

namespace fs = std::filesystem;

// An entity that activates, and the pick path that names it.
constexpr int kEntCls = 490;
constexpr int kPpathCls = 82;
// Succeeds without reading or writing the message. SetUp installs it for methods 23 and 24 of the
// picked entity and the datum, and for 24 of the face, whose method 21 is Plane21.
int Answer0(JsObjHandle*, JsObjMsg*) { return 0; }

// A face whose surface is the plane z = 0 over [0, 40] x [0, 20], its
// parameters lengths; the record's first word 1 runs the parametrisation
// against the normal, 2 makes u run 0 to 1 over the 40 units.
constexpr int kFaceCls = 491;
// A pick that answers 23 and 24 but has no method 21 here, so it offers no surface. The size test
// uses it to place an origin from the u and v numbers.
constexpr int kDatumCls = 95;
// Builds the surface afresh on each call and hands it out through arg2. The variant comes from the
// first word of the face's record, which Face() fills from its last argument.
int Plane21(JsObjHandle* h, JsObjMsg* m) {
  const auto* w = static_cast<const int32_t*>(h->obj->record);
  auto* g = reinterpret_cast<JsGeomEnt*>(m->arg2);
  JsPlaneDef def{40.0, 20.0, JgIdentMat3};
  g->kind = 2;
  if (JkNrbMkSrf(0, &def, &g->srf) != 0) return 1;
  if (w[0] == 1) g->srf->dir = 0;
  if (w[0] == 2) {
    JsKnotVec& k = g->srf->uk;
    // The knots and both range ends are divided together, or the range would no longer match the
    // knots. The u knot at 40 becomes 1, so u = 0.5 lies 20 units along the plane.
    for (int i = 0; i < k.nknots; ++i) k.knots[i] /= 40.0;
    k.t0 /= 40.0;
    k.t1 /= 40.0;
  }
  return 0;
}

// The record of a feature that only points to its input data. Tests store a bare int32-sized index
// with AddRaw, so the index has to stay the first and only member.
struct Carrier {
  int32_t data;
};

// Answers the feature's data method with a handle built from the stored index. A null arg2 is
// accepted and still gives status 0.
int CarrierData(JsObjHandle* h, JsObjMsg* msg) {
  const auto* c = static_cast<const Carrier*>(h->obj->record);
  if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2)) *out = JsObjHandle{c->data, nullptr, 0};
  return 0;
}

// The application's text placement: origin (1, 2, 3), angle 30, scale 10.
int TextPlace(int, JsObjHandle*, double origin[3], double* angle, double* scale) {
  origin[0] = 1.0;
  origin[1] = 2.0;
  origin[2] = 3.0;
  *angle = 30.0;
  *scale = 10.0;
  return 0;
}

// Installs the class methods, point calls and map settings that the placement code reads from
// global tables, and puts them back afterwards. The helpers build input data field by field, so a
// test states just the fields it cares about and the settings from SetUp fill in the rest.
class CdTMapPlaceT : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    DiTestReset();
    CdNumClassSetup();
    CdPnt3ClassSetup();
    // Kept before the next line overwrites the whole table; TearDown writes it back.
    savedPnt = JgDbPnt3Calls;
    JgDbPnt3Calls = JsDbPnt3Calls{CdPnt3InqXyz, CdPnt3InqDx, CdPnt3IsLinkLost, CdPnt3IsExternal};
    OmMethodSet(kCdTMapClsFeature, kOmMethodData, CarrierData);
    OmMethodSet(kEntCls, 24, Answer0);
    OmMethodSet(kEntCls, 23, Answer0);
    OmMethodSet(kFaceCls, 24, Answer0);
    OmMethodSet(kDatumCls, 24, Answer0);
    OmMethodSet(kDatumCls, 23, Answer0);
    OmMethodSet(kFaceCls, 21, Plane21);
    // Drops the state that placement keeps between calls, such as the last picked origin, so the
    // result of a test does not depend on which one ran before it.
    CdTMapPlaceTestReset();
    // TearDown reads these back by position, so both lists must keep the same order. The last two
    // are saved though SetUp does not change them, because the repeat test does.
    saved = {JgTMapTyp, JgTMapTrans, JgTMapRepeat, JgTMapLocTyp, JgFtrRegen, JgFtrVersion};
    savedD = {JgTMapHgt, JgTMapWid, JgTMapAng};
    JgTMapTyp = 1;
    // Given in percent: 100 comes out of the placement record as 1.0, and a field value of 40 as
    // 0.4.
    JgTMapTrans = 100;
    JgTMapRepeat = 1;
    JgTMapLocTyp = 0;
    JgTMapHgt = 20.0;
    JgTMapWid = 20.0;
    JgTMapAng = 0.0;
  }
  void TearDown() override {
    JgTMapTyp = saved[0];
    JgTMapTrans = saved[1];
    JgTMapRepeat = saved[2];
    JgTMapLocTyp = saved[3];
    JgFtrRegen = saved[4];
    JgFtrVersion = saved[5];
    JgTMapHgt = savedD[0];
    JgTMapWid = savedD[1];
    JgTMapAng = savedD[2];
    Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdTMapAppTextPlace, static_cast<ApBaseFunc>(nullptr));
    OmMethodSet(kCdTMapClsFeature, kOmMethodData, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kEntCls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kEntCls, 23, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kFaceCls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kDatumCls, 24, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kDatumCls, 23, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kFaceCls, 21, static_cast<JfOmMethodFn>(nullptr));
    CdTMapPlaceTestReset();
    JgDbPnt3Calls = savedPnt;
    DiTestReset();
    // The base goes last, the reverse of SetUp, so the tables are restored while its document
    // still exists.
    ClassObjTest::TearDown();
  }
  // Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed
  // creation the test therefore runs on with whatever index was left, -1 at first.
  int Data(const char* command) {
    int idx = -1;
    EXPECT_EQ(InDataCreate(command, 1, 40, &idx), 0);
    return idx;
  }
  // OmIdxListSet takes the member before the field, the reverse of this helper's own order. A
  // failing ASSERT leaves only the helper, not the calling test.
  void Set(int data, int field, int member) {
    JsObjHandle list{data, nullptr, 0};
    ASSERT_EQ(OmIdxListSet(&list, member, field, 2), 0);
  }
  // A picked entity in the field; the entity's index.
  int Face(int data, int field, int cls = kEntCls, int32_t word = 0) {
    // The first word is what Plane21 reads as the variant of the surface; entities of the other
    // classes carry it unused.
    const int32_t body[2] = {word, 0};
    const int e = AddRaw(cls, body, sizeof body);
    const int32_t path[3] = {-2, e, 0};
    Set(data, field, AddRaw(kPpathCls, path, sizeof path));
    return e;
  }
  // Whole-number settings such as type, anchor and repeat go in as doubles too; sub selects a
  // distance or an angle where the field needs one.
  void Num(int data, int field, double v, int sub = kCdNumPlain) {
    JsObjHandle n{};
    ASSERT_EQ(CdNumCreate(sub, v, 0, 0, nullptr, -1, nullptr, &n), 0);
    Set(data, field, n.idx);
  }
  void Pnt(int data, int field, double x, double y, double z) {
    JsCdPnt3 p{};
    p.p[0] = x;
    p.p[1] = y;
    p.p[2] = z;
    p.owner = -1;
    int idx = -1;
    ASSERT_EQ(CdPnt3Create(&p, nullptr, &idx), 0);
    Set(data, field, idx);
  }
  JsDbPnt3Calls savedPnt{};
  // A texture map of the mapping type, width 20 and height 10, its anchor
  // and angle (degrees).
  int Map(int type, int loc, double angle) {
    const int data = Data("CdTMap");
    Num(data, 10, type);
    Num(data, 8, 20.0, kCdNumDist);
    Num(data, 7, 10.0, kCdNumDist);
    Num(data, 5, loc);
    // Angle 0 leaves the field out, so the map takes JgTMapAng, which SetUp put at 0.
    if (angle != 0.0) Num(data, 9, angle, kCdNumAng);
    return data;
  }
  // The pair carried by the map's matrix (the caller's identity first).
  std::array<double, 3> Apply(int data, double x, double y, double z = 0.0) {
    // Starting from the identity means that a map without a matrix would hand the point back
    // unchanged.
    JsMat3 m = JgIdentMat3;
    EXPECT_EQ(CdTMapGetMatrix(data, &m), 0);
    double p[3] = {x, y, z};
    CdXformPnt(&m, p);
    return {p[0], p[1], p[2]};
  }
  std::array<int, 6> saved{};
  std::array<double, 3> savedD{};
};

// The order of the calls matters: first has to be read before second, because reading it stores
// the picked point (4, 5, 6) that second, which has no origin field, then reports.
TEST_F(CdTMapPlaceT, DefaultsAndTheRememberedOrigin) {
  const int first = Data("CdTMap");
  Pnt(first, 3, 4.0, 5.0, 6.0);
  Num(first, 6, 40.0);
  const int second = Data("CdTMap");
  JsTMapPlace p{};
  ASSERT_EQ(CdTMapPlaceGet(first, &p), 0);
  EXPECT_EQ(p.type, 1);
  EXPECT_FLOAT_EQ(p.trans, 0.4f);
  EXPECT_EQ(p.origin[0], 4.0);
  EXPECT_EQ(p.origin[2], 6.0);
  ASSERT_EQ(CdTMapPlaceGet(second, &p), 0);
  EXPECT_EQ(p.origin[0], 4.0);
  EXPECT_EQ(p.origin[1], 5.0);
  EXPECT_EQ(p.origin[2], 6.0);
  // Without field 6 the value comes from JgTMapTrans, 100 percent.
  EXPECT_FLOAT_EQ(p.trans, 1.0f);
  EXPECT_EQ(p.height, 20.0);
  EXPECT_EQ(p.width, 20.0);
  EXPECT_EQ(p.repeat, 1);
  EXPECT_EQ(p.locType, 0);
  // Field 12 replaces the picked point, and is not remembered.
  const int third = Data("CdTMap");
  Pnt(third, 12, 7.0, 8.0, 9.0);
  ASSERT_EQ(CdTMapPlaceGet(third, &p), 0);
  EXPECT_EQ(p.origin[0], 7.0);
  // p still holds the 7 from field 12, so the 4 shows that this call wrote the origin again from
  // the remembered pick.
  ASSERT_EQ(CdTMapPlaceGet(second, &p), 0);
  EXPECT_EQ(p.origin[0], 4.0);
  // Type 2: field 25's origin; type 4 keeps location and angle 0.
  const int two = Data("CdTMap");
  Num(two, 10, 2.0);
  Num(two, 5, 3.0);
  Pnt(two, 25, 1.0, 1.0, 0.0);
  ASSERT_EQ(CdTMapPlaceGet(two, &p), 0);
  EXPECT_EQ(p.type, 2);
  EXPECT_EQ(p.locType, 3);
  EXPECT_EQ(p.origin[1], 1.0);
  const int four = Data("CdTMap");
  Num(four, 10, 4.0);
  Num(four, 5, 3.0);
  // A default other than 0 is needed here: it shows that the angle 0 below belongs to type 4 and
  // is not just the setting passed through.
  JgTMapAng = 15.0;
  ASSERT_EQ(CdTMapPlaceGet(four, &p), 0);
  EXPECT_EQ(p.locType, 0);
  EXPECT_EQ(p.angle, 0.0);
  JkErrTestClear();
  EXPECT_EQ(CdTMapPlaceGet(four, nullptr), 1);
}

TEST_F(CdTMapPlaceT, RepeatWithoutItsFieldByFeatureVersion) {
  struct Case {
    int regen, version, repeat;
  };
  // While regenerating, a feature older than version 1320 gets no repeat; from 1320 on, or outside
  // regeneration, the missing field gives JgTMapRepeat, which is 1.
  const Case cases[] = {{1, 1319, 0}, {1, 1320, 1}, {0, 1319, 1}};
  const int data = Data("CdTMap");
  for (const Case& c : cases) {
    JgFtrRegen = c.regen;
    JgFtrVersion = c.version;
    JsTMapPlace p{};
    ASSERT_EQ(CdTMapPlaceGet(data, &p), 0);
    EXPECT_EQ(p.repeat, c.repeat) << c.regen << " " << c.version;
  }
  // A stored field overrides the version rule: the same 1319 under regeneration that gave 0 above
  // now gives 1.
  Num(data, 20, 1.0);
  JgFtrRegen = 1;
  JgFtrVersion = 1319;
  JsTMapPlace p{};
  ASSERT_EQ(CdTMapPlaceGet(data, &p), 0);
  EXPECT_EQ(p.repeat, 1);
}

TEST_F(CdTMapPlaceT, TextImageSizeFromTheImageAndTheApplication) {
  TempPathScope temp("tmapplace");
  const std::string image = temp.path() + "/text.ppm";
  // The header alone is enough, as only the size is wanted. The temporary stream closes at the end
  // of the statement, so the text is on disk before the file is read.
  std::ofstream(image, std::ios::binary) << "P6 200 100\n255\n";
  const int data = Data("CdTextOnSurf2");
  // For this command field 6 holds the path of the image, while for CdTMap the same number holds
  // the transparency.
  ASSERT_EQ(JkLogStr(data, 6, image.c_str()), 0);
  const int entity = Face(data, 1);
  JsTMapPlace p{};
  JsObjHandle face{-1, nullptr, 0};
  // The cast drops the signature, so TextPlace must keep exactly the parameters that the caller
  // casts back to; the compiler cannot check it.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdTMapAppTextPlace, reinterpret_cast<ApBaseFunc>(&TextPlace));
  ASSERT_EQ(CdTMapTextPlaceGet(data, &p, &face), 0);
  EXPECT_EQ(p.type, 1);
  // The application's scale 10 becomes the width, and the height follows the image's proportions:
  // 10 * 100 / 200 = 5.
  EXPECT_EQ(p.width, 10.0);
  EXPECT_EQ(p.height, 5.0);
  EXPECT_EQ(p.locType, 4);
  // Text is laid once, even though JgTMapRepeat is 1 here.
  EXPECT_EQ(p.repeat, 0);
  EXPECT_EQ(p.angle, 30.0);
  EXPECT_EQ(p.origin[1], 2.0);
  EXPECT_EQ(face.idx, entity);
  // An image without width is refused and not remembered.
  const std::string flat = temp.path() + "/flat.ppm";
  std::ofstream(flat, std::ios::binary) << "P6 0 100\n255\n";
  const int bad = Data("CdTextOnSurf2");
  ASSERT_EQ(JkLogStr(bad, 6, flat.c_str()), 0);
  Face(bad, 1);
  JkErrTestClear();
  EXPECT_EQ(CdTMapTextPlaceGet(bad, &p, &face), 1);
  EXPECT_EQ(CdTMapTextPlaceGet(bad, &p, &face), 1);
}

TEST_F(CdTMapPlaceT, SizeOfAThreadFeatureAndOfItems) {
  const int data = Data("CdThrdAdd");
  Num(data, 7, 3.0, kCdNumDist);
  const int feature = AddRaw(kCdTMapClsFeature, &data, sizeof data);
  // Start values that are not valid answers, so the zeros checked below must have been written by
  // the call.
  double h = -1, w = -1, a = -1, o[3] = {9, 9, 9};
  int loc = -1;
  ASSERT_EQ(CdTMapGetSize(0, 0, feature, &h, &w, &a, o, &loc), 0);
  EXPECT_EQ(h, 3.0);
  EXPECT_EQ(w, 20.0);
  EXPECT_EQ(a, 0.0);
  EXPECT_EQ(o[0], 0.0);
  EXPECT_EQ(o[2], 0.0);
  EXPECT_EQ(loc, 0);
  // Mode 1 reads the items: origin from item 12.
  const int image = Data("CdTMap");
  // Here the input data is passed itself, not a feature that carries it. Width 6 comes from the
  // field, height 20 from the setting.
  Num(image, 8, 6.0);
  Pnt(image, 12, 1.0, 2.0, 3.0);
  ASSERT_EQ(CdTMapGetSize(1, 0, image, &h, &w, &a, o, &loc), 0);
  EXPECT_EQ(h, 20.0);
  EXPECT_EQ(w, 6.0);
  EXPECT_EQ(o[1], 2.0);
  // A type-1 origin on a datum's frame at (u, v).
  const int onDatum = Data("CdTMap");
  Face(onDatum, 3, kDatumCls);
  Num(onDatum, 17, 5.0);
  Num(onDatum, 18, 7.0);
  // The flag must not change the result: both ways u = 5 and v = 7 land at (5, 7, 0).
  for (int noPush : {0, 1}) {
    ASSERT_EQ(CdTMapGetSize(0, noPush, onDatum, &h, &w, &a, o, &loc), 0);
    EXPECT_EQ(o[0], 5.0);
    EXPECT_EQ(o[1], 7.0);
    EXPECT_EQ(o[2], 0.0);
  }
  // A feature that carries no texture map.
  const int other = Data("CdSdWood");
  const int solid = AddRaw(kCdTMapClsFeature, &other, sizeof other);
  EXPECT_EQ(CdTMapGetSize(0, 0, solid, &h, &w, &a, o, &loc), 1);
  // The refused call clears the height; the item read above had left 20 there.
  EXPECT_EQ(h, 0.0);
}

// The point is divided by the width 20 and height 10, then shifted by the anchor. With anchor 2,
// (-20, -10) gives (-1, -1) + (1, 1) = (0, 0). Anchor 7 behaves like 1. At 90 degrees (10, 0)
// turns onto the second axis, and 10 / 10 gives t = 1.
TEST_F(CdTMapPlaceT, ParameterMatrixByAnchorAndAngle) {
  struct Case {
    int loc;
    double angle, x, y, s, t;
  };
  const Case cases[] = {
      {2, 0, -20, -10, 0, 0}, {2, 0, 0, 0, 1, 1},     {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 1},
      {3, 0, 0, 0, 1, 0},     {4, 0, 0, 0, 0.5, 0.5}, {7, 0, 0, 0, 0, 1}, {0, 90, 10, 0, 0, 1},
  };
  for (const Case& c : cases) {
    const auto p = Apply(Map(2, c.loc, c.angle), c.x, c.y);
    EXPECT_NEAR(p[0], c.s, 1e-12) << c.loc << " " << c.angle;
    EXPECT_NEAR(p[1], c.t, 1e-12) << c.loc << " " << c.angle;
  }
}

TEST_F(CdTMapPlaceT, FrameMatricesAndTypesWithoutOne) {
  // Field 4 holds the reference that the frame types need; Map() alone leaves it out.
  auto framed = [&](int type, double angle) {
    const int data = Map(type, 0, angle);
    Face(data, 4);
    return data;
  };
  // Type 3's builder leaves the target's matrix active (the identity
  // without a target); CdTMapGetMatrix puts the display's state back.
  JsMat3 moved = JgIdentMat3;
  // The flag has to go together with the changed entry, or the matrix would still claim to be the
  // identity.
  moved.ident = 0;
  moved.m[0][3] = 3.0;
  diMatSetAct(&moved);
  const int xy = framed(3, 0);
  auto p = Apply(xy, 10, 5);
  JsMat3 active = JgIdentMat3;
  ASSERT_EQ(diMatGetAct(&active), 0);
  EXPECT_EQ(active.m[0][3], 3.0);
  JsMat3 built = JgIdentMat3;
  ASSERT_EQ(CdTMapMatFrameXY(xy, &built), 0);
  ASSERT_EQ(diMatGetAct(&active), 0);
  EXPECT_EQ(active.m[0][3], 0.0);
  EXPECT_NEAR(p[0], 0.5, 1e-12);
  EXPECT_NEAR(p[1], 0.5, 1e-12);
  p = Apply(framed(3, 90), 10, 5);
  // Width and height still divide after the turn: 5 / 20 = 0.25 and -10 / 10 = -1. The sense is
  // opposite to type 2, where 90 degrees takes +x to +t.
  EXPECT_NEAR(p[0], 0.25, 1e-12);
  EXPECT_NEAR(p[1], -1.0, 1e-12);
  p = Apply(framed(4, 0), 10, 5, 10);
  EXPECT_NEAR(p[0], 10.0, 1e-12);
  EXPECT_NEAR(p[1], 5.0, 1e-12);
  // Type 4 scales only the third coordinate, 10 / 10 by the map's height; type 5 below leaves it
  // at 10.
  EXPECT_NEAR(p[2], 1.0, 1e-12);
  p = Apply(framed(5, 0), 10, 5, 10);
  EXPECT_NEAR(p[0], 10.0, 1e-12);
  EXPECT_NEAR(p[2], 10.0, 1e-12);
  // Types 0 and 6, a frame without its reference, a zero width: the
  // caller's matrix stays as it was.
  const int zeroWidth = Data("CdTMap");
  Num(zeroWidth, 10, 2.0);
  Num(zeroWidth, 8, 0.0, kCdNumDist);
  for (int data : {Map(0, 0, 0), Map(6, 0, 0), Map(3, 0, 0), zeroWidth}) {
    JsMat3 m = JgIdentMat3;
    // An offset that no builder here would produce, so a matrix reset to the identity would be
    // noticed as well as a changed one.
    m.m[0][3] = 7.0;
    const JsMat3 before = m;
    EXPECT_EQ(CdTMapGetMatrix(data, &m), 0);
    EXPECT_EQ(std::memcmp(&m, &before, sizeof m), 0) << data;
  }
  JsMat3 m = JgIdentMat3;
  // Called directly, a builder reports the missing reference with 1, whereas CdTMapGetMatrix
  // answered 0 for the type 3 map above.
  EXPECT_EQ(CdTMapMatFrameZ(Map(4, 0, 0), &m), 1);
  JkErrTestClear();
  EXPECT_EQ(CdTMapGetMatrix(zeroWidth, nullptr), 1);
}

// Lengths on the face are divided by 20 and 10. With word 1 the direction is reversed, so u = 5
// gives -5 / 20 = -0.25. With word 2, u = 0.5 is 20 units, one image width, plus 1 for anchor 3,
// hence 2. Anchors 0 and 1 give the opposite t to the parameter matrix test.
TEST_F(CdTMapPlaceT, FaceMatrixOnAPlane) {
  struct Case {
    int32_t word;  // the face's parametrisation (see Plane21)
    int loc;
    double u, v, s, t;
  };
  const Case cases[] = {
      {0, 1, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 1},     {0, 2, 0, 0, 1, 1}, {0, 3, 0, 0, 1, 0},
      {0, 4, 0, 0, 0.5, 0.5}, {1, 1, 5, 0, -0.25, 0}, {2, 3, 0, 0, 1, 0}, {2, 3, 0.5, 0, 2, 0},
  };
  for (const Case& c : cases) {
    // Each case picks a new face, so nothing remembered from the one before may carry over.
    CdTMapPlaceTestReset();
    const int data = Map(1, c.loc, 0);
    Face(data, 3, kFaceCls, c.word);
    const auto p = Apply(data, c.u, c.v);
    EXPECT_NEAR(p[0], c.s, 1e-9) << c.word << " " << c.loc << " " << c.u;
    EXPECT_NEAR(p[1], c.t, 1e-9) << c.word << " " << c.loc << " " << c.u;
  }
  // A thread map has no face to lay its image on.
  JsMat3 m = JgIdentMat3;
  EXPECT_EQ(CdTMapMatFace(Data("CdThrdAdd"), &m), 1);
  EXPECT_EQ(m.ident, JgIdentMat3.ident);
}

}  // namespace

namespace {

// The face's stand-in texture data: the facet update's answer and the
// pairs (-20, -10), (0, 0).
int gTMapUpd = 0;
// Counts the updates, so the test can tell that one request for pairs runs exactly one.
int gTMapUpdCalls = 0;
int StandInTMapUpd(JsObjHandle*) {
  ++gTMapUpdCalls;
  return gTMapUpd;
}
// Hands out a heap copy, since the local array ends with the call. The count is in pairs, 2 for
// four floats, and a failed copy returns before either output is written.
int StandInTexPairs(JsObjHandle*, int* count, float** pairs) {
  const float st[4] = {-20, -10, 0, 0};
  void* p = nullptr;
  if (JkMemDup(sizeof st, st, &p) != 0) return 1;
  *pairs = static_cast<float*>(p);
  *count = 2;
  return 0;
}

TEST_F(CdTMapPlaceT, TheFacesPairsCarriedIntoTheImage) {
  ASSERT_EQ(doc->bins[0], Bin());  // slot 0 holds the document's own bin
  const int data = Map(2, 2, 0.0);
  int n = -1;
  float* st = nullptr;
  // Without the part's texture data: nothing handed out.
  EXPECT_EQ(CdTMapUpdateST(data, 5, &n, &st), 0);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(st, nullptr);
  // The missing calls are logged once, yet the status stays 0, so a caller has to look at the
  // outputs to learn that there are no pairs.
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgCdTMapFaceCalls = JsCdTMapFaceCalls{StandInTMapUpd, StandInTexPairs};
  gTMapUpd = 0;
  gTMapUpdCalls = 0;
  ASSERT_EQ(CdTMapUpdateST(data, 5, &n, &st), 0);
  ASSERT_EQ(n, 2);
  ASSERT_NE(st, nullptr);
  EXPECT_NEAR(st[0], 0.0f, 1e-6);
  EXPECT_NEAR(st[1], 0.0f, 1e-6);
  EXPECT_NEAR(st[2], 1.0f, 1e-6);
  EXPECT_NEAR(st[3], 1.0f, 1e-6);
  EXPECT_EQ(gTMapUpdCalls, 1);
  // Also needed for the failing case below: n is reset there but st is not, so the null check
  // relies on the pointer having been cleared here.
  JkMemFree(&st);
  // The document's active slot and bin must be the same after the update as before it.
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, Bin());
  // A facet update that fails leaves the outputs as the caller set them.
  gTMapUpd = 1;
  n = -1;
  EXPECT_EQ(CdTMapUpdateST(data, 5, &n, &st), 0);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(st, nullptr);
  EXPECT_EQ(CdTMapUpdateST(data, 5, nullptr, &st), 1);
  // TearDown does not touch this table, so the test empties it itself.
  JgCdTMapFaceCalls = JsCdTMapFaceCalls{};
}

}  // namespace
