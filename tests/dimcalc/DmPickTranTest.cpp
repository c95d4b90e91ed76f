// The parts of an evaluated dimension a pick names: line layouts, the
// datum pick filter, elements by group and index, and the translation of
// hits into item codes and back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "common/DbFtrVersion.h"
#include "dimcalc/DmPickTran.h"
#include "dimcalc/DmEvalDim.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {

struct FtrVersionGuard {
  int saved = JgFtrVersion;
  ~FtrVersionGuard() { JgFtrVersion = saved; }
};

TEST(DmGetExtElems, LayoutByType) {
  FtrVersionGuard guard;
  JgFtrVersion = 1700;
  struct Case {
    int type, rc, base, special;
  } cases[] = {
      {1, 0, 4, -1},  {9, 0, 4, 3},   {4, 0, 0, -1},   {88, 0, 0, -1}, {77, 0, 0, 2},  {81, 0, -1, 1},
      {82, 0, 2, 1},  {48, 0, 2, -1}, {44, 0, -1, 3},  {64, 0, -1, 0}, {72, 0, -1, 9}, {85, 0, -1, 9},
      {26, 0, 4, -1}, {66, 1, 7, 7},  {1000, 1, 7, 7}, {-3, 1, 7, 7},
  };
  for (const Case& c : cases) {
    int b = 7, s = 7;
    EXPECT_EQ(dmGetExtElems(0, c.type, &b, &s), c.rc) << c.type;
    EXPECT_EQ(b, c.base) << c.type;
    EXPECT_EQ(s, c.special) << c.type;
  }
  // One result may be left out.
  int s = 7;
  EXPECT_EQ(dmGetExtElems(0, 9, nullptr, &s), 0);
  EXPECT_EQ(s, 3);
  // Datum targets need the newer documents.
  JgFtrVersion = 1600;
  int b = 7;
  s = 7;
  EXPECT_EQ(dmGetExtElems(0, 72, &b, &s), 1);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(s, 7);
}

TEST(DmDatPickCop2Filt, KindsAndItems) {
  struct Case {
    int code, filter, want;
  } cases[] = {
      {16, 1, 1},  {16, -2, 1},    {30, 0x200, 1}, {9, 255, 1},  {14, 0, 0},    {17, 1, 0},        {17, 2, 1},
      {20, 4, 1},  {22, 0x100, 1}, {22, 4, 0},     {27, 16, 1},  {28, 32, 1},   {29, 64, 1},       {31, 128, 1},
      {30, 64, 0}, {1, -1, 1},     {2, -1, 0},     {29, -4, 1},  {4, -8, 1},    {24, -16, 1},      {26, -32, 1},
      {7, -64, 1}, {8, -128, 1},   {8, -127, 0},   {9, -255, 0}, {40, 1023, 0}, {1, INT32_MIN, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(dmDatPickCop2Filt(c.code, c.filter), c.want) << c.code << " " << c.filter;
}

// An output record whose lists are built element by element.
class DmPickOut : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(JkDimenInit(0, 0), 0); }
  void TearDown() override {
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
  }
  void Plines(const std::vector<int>& flags) {
    ASSERT_EQ(dmVLAlloc(kDmVLPolyline, static_cast<int>(flags.size()), &out.leaders), 0);
    out.leaders.count = static_cast<int>(flags.size());
    auto* p = static_cast<JsDmPline*>(out.leaders.data);
    for (size_t i = 0; i < flags.size(); ++i) p[i].visible = flags[i];
  }
  // Lines along y = i, from x 0 to 10, the flags given (-99 a group end).
  void Lines(const std::vector<int>& flags) {
    ASSERT_EQ(dmVLAlloc(kDmVLLine, static_cast<int>(flags.size()), &out.lines), 0);
    out.lines.count = static_cast<int>(flags.size());
    auto* l = static_cast<JsDmLine*>(out.lines.data);
    for (size_t i = 0; i < flags.size(); ++i) {
      l[i].words[kDmLineFlag] = flags[i];
      l[i].x2 = 10;
      l[i].y1 = l[i].y2 = static_cast<double>(i);
    }
  }
  // A dimension of a type with n members of two points, side ranges r1, r2.
  void Info(int type, int n, int r1, int r2) {
    info.type = type;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, n, &info.members), 0);
    info.members.count = n;
    for (int i = 0; i < n; ++i) {
      JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[i];
      m.extLines1 = r1;
      m.extLines2 = r2;
      ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 4, &m.points), 0);
      m.points.count = 4;
      auto* p = static_cast<JsPoint2*>(m.points.data);
      p[1].u = 10;
      p[2].u = 5;
      p[2].v = 5;
    }
  }
  JsDimOut out{};
  JsDimInfo info{};
  JsDimAttr attr{};
};

TEST_F(DmPickOut, GetCopiousByGroupAndIndex) {
  Plines({1, kDmElemGroupEnd, 1, 1, kDmElemGroupEnd});
  auto* p = static_cast<JsDmPline*>(out.leaders.data);
  void* e = nullptr;
  ASSERT_EQ(dmGetCopious(2, 0, kDmHitPline, &out, &e), 0);
  EXPECT_EQ(e, &p[2]);
  ASSERT_EQ(dmGetCopious(2, -1, kDmHitPline, &out, &e), 0);
  EXPECT_EQ(e, &p[2]);
  ASSERT_EQ(dmGetCopious(2, 1, kDmHitPline, &out, &e), 0);
  EXPECT_EQ(e, &p[3]);
  // An index past the group's end names nothing.
  e = nullptr;
  EXPECT_EQ(dmGetCopious(1, 1, kDmHitPline, &out, &e), 1);
  EXPECT_EQ(dmGetCopious(2, 2, kDmHitPline, &out, &e), 1);
  EXPECT_EQ(e, nullptr);
  // A group that does not occur leaves the result.
  EXPECT_EQ(dmGetCopious(3, 0, kDmHitPline, &out, &e), 0);
  EXPECT_EQ(e, nullptr);
  EXPECT_EQ(dmGetCopious(0, 0, kDmHitPline, &out, &e), 1);
  EXPECT_EQ(dmGetCopious(1, 0, kDmHitKindEnd, &out, &e), 1);
  EXPECT_EQ(dmGetCopious(1, 0, 0, &out, &e), 1);
  EXPECT_EQ(dmGetCopious(1, 0, kDmHitPline, nullptr, &e), 1);
  EXPECT_EQ(dmGetCopious(1, 0, kDmHitPline, &out, nullptr), 1);
  // An empty list finds nothing.
  EXPECT_EQ(dmGetCopious(1, 0, kDmHitArc, &out, &e), 0);
  EXPECT_EQ(e, nullptr);
}

TEST_F(DmPickOut, LinearHitsToItems) {
  Lines(std::vector<int>(10, 1));
  struct Case {
    int r1, r2, type, line, code, index;
  } cases[] = {
      {1, 0, 1, 4, 20, 0}, {1, 0, 1, 5, 20, 1}, {1, 1, 1, 6, 21, 0}, {1, 1, 1, 7, 21, 1}, {0, 0, 1, 0, 14, 0},
      {0, 0, 1, 2, 16, 2}, {0, 0, 1, 3, 2, 3},  {0, 0, 9, 3, 22, 3}, {0, 0, 9, 2, 16, 2}, {0, 0, 1, 9, 2, 9},
  };
  for (const Case& c : cases) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    Info(c.type, 1, c.r1, c.r2);
    int code = kDmHitLine, group = 1, index = c.line;
    double pt[2] = {0, 0};
    float t = 0.5f;
    ASSERT_EQ(dmPickCopiousTran(1, &info, &attr, &out, &code, &group, &index, 1, pt, &t), 0) << c.line;
    EXPECT_EQ(code, c.code) << c.type << " " << c.line;
    EXPECT_EQ(index, c.index) << c.type << " " << c.line;
    EXPECT_EQ(info.members.count, 1);
  }
}

TEST_F(DmPickOut, ItemsBackToPoints) {
  Lines({1, 1, 1, 1, 1, 1, 1, kDmElemGroupEnd, 1, 1, 1, 1, 1, 1, 1, 1});
  Info(1, 2, 1, 1);
  dmPriVarsGet(JgOm)->members = 5;
  // Side 2's second line of member 2: line b + 1 + r1 + 1 = 7 of the group.
  int code = kDmItemExtLn2, group = 2, index = 1;
  double pt[2] = {0, 0};
  float t = 0.25f;
  ASSERT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 0);
  EXPECT_EQ(code, kDmHitLine);
  EXPECT_EQ(index, 7);
  EXPECT_DOUBLE_EQ(pt[0], 2.5);
  EXPECT_DOUBLE_EQ(pt[1], 15.0);  // the 16th line of the list
  EXPECT_EQ(info.members.count, 2);
  EXPECT_EQ(dmPriVarsGet(JgOm)->members, 5);
  // A piece of the dimension line, and the text's box centre.
  code = 15;
  group = 1;
  ASSERT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 0);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(pt[1], 1.0);
  ASSERT_EQ(dmVLAlloc(kDmVLTextBundle, 1, &out.texts), 0);
  out.texts.count = 1;
  auto* tb = static_cast<JsDimTextBndl*>(out.texts.data);
  tb->visible = 1;
  tb->x = 1;
  tb->y = 2;
  tb->width = 4;
  tb->height = 2;
  code = kDmHitText;
  index = 0;
  ASSERT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 0);
  EXPECT_DOUBLE_EQ(pt[0], 3.0);
  EXPECT_DOUBLE_EQ(pt[1], 3.0);
  // Refusals: a code above 40, a group past the members, an element not there.
  code = 41;
  EXPECT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 1);
  code = 14;
  group = 3;
  EXPECT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 1);
  code = kDmHitArc;
  group = 1;
  EXPECT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 1);
  EXPECT_EQ(info.members.count, 2);
}

TEST_F(DmPickOut, OtherFamilies) {
  Lines(std::vector<int>(10, 1));
  struct Case {
    int type, kind, line, code, index;
  } cases[] = {
      {44, kDmHitLine, 3, 22, 3},  {44, kDmHitLine, 1, 15, 1},   {44, kDmHitArc, 1, 24, 1},  {48, kDmHitArc, 2, 19, 2},
      {4, kDmHitLine, 1, 14, 0},   {4, kDmHitLine, 3, 21, 2},    {88, kDmHitLine, 3, 14, 1}, {88, kDmHitLine, 4, 21, 3},
      {64, kDmHitPline, 1, 30, 0}, {64, kDmHitPline, 4, 31, 2},  {64, kDmHitLine, 0, 22, 0}, {64, kDmHitLine, 3, 31, 2},
      {65, kDmHitLine, 6, 31, 1},  {72, kDmHitCircle, 0, 32, 0}, {72, kDmHitLine, 4, 33, 4}, {75, kDmHitLine, 4, 2, 4},
  };
  FtrVersionGuard guard;
  JgFtrVersion = 1700;
  for (const Case& c : cases) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    Info(c.type, 1, 0, 0);
    int code = c.kind, group = 1, index = c.line;
    double pt[2] = {0, 0};
    float t = 0;
    ASSERT_EQ(dmPickCopiousTran(1, &info, &attr, &out, &code, &group, &index, 1, pt, &t), 0) << c.type;
    EXPECT_EQ(code, c.code) << c.type << " " << c.line;
    EXPECT_EQ(index, c.index) << c.type << " " << c.line;
  }
}

// A horizontal dimension from (0, 0) to (3, 4), its line at y = 8: the
// extension lines stand at x = 0 and x = 3.
TEST_F(DmPickOut, NearestExtensionLine) {
  ASSERT_EQ(dmAttrSet(6, &attr), 0);
  attr.charHgt = 2.0;
  attr.scale = 1.0;
  attr.leaderType = 0;
  info.type = 1;
  info.outMode = 1;
  ASSERT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
  info.members.count = 1;
  for (int i = 0; i < 1; ++i) {
    JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info.members.data)[i];
    m.attr = attr;
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &m.points), 0);
    m.points.count = 3;
    auto* p = static_cast<JsPoint2*>(m.points.data);
    p[0] = {0.0, 0.0};
    p[1] = {3.0 + i, 4.0};
    p[2] = {1.0, 8.0};
  }
  struct Case {
    double x, y;
    int memberIn, member, side;
  } cases[] = {
      {0.2, 5.0, 1, 1, 1}, {2.9, 5.0, 1, 1, 2}, {0.2, 5.0, 0, 1, 1},
      {2.9, 5.0, 7, 1, 2}, {1.4, 5.0, 1, 1, 1}, {1.6, 5.0, 1, 1, 2},
  };
  for (const Case& c : cases) {
    const double pt[2] = {c.x, c.y};
    int member = c.memberIn, side = -1;
    ASSERT_EQ(dmGetExtLn(1, &info, &attr, pt, &member, &side), 0);
    EXPECT_EQ(member, c.member) << c.x << " " << c.memberIn;
    EXPECT_EQ(side, c.side) << c.x << " " << c.memberIn;
    EXPECT_EQ(info.outMode, 1);
  }
  // Side mode 3 reads side 1 only (from line 0); a side mode outside 1..3 is refused.
  const double pt[2] = {2.9, 5.0};
  int member = 1, side = 0;
  ASSERT_EQ(dmGetExtLn(3, &info, &attr, pt, &member, &side), 0);
  EXPECT_EQ(side, 1);
  EXPECT_EQ(dmGetExtLn(0, &info, &attr, pt, &member, &side), 1);
  EXPECT_EQ(dmGetExtLn(1, nullptr, &attr, pt, &member, &side), 1);
}

}  // namespace

namespace {

// A centre mark's arms: the lines between its critical points of code 25
// (from (-1, 0) to (1, 0)) and of code 26 (from (0, -1) to (0, 1)).
TEST_F(DmPickOut, CentreMarkArmsByProjection) {
  ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 4, &out.crits), 0);
  out.crits.count = 4;
  auto* c = static_cast<JsDmCritPnt*>(out.crits.data);
  const double xy[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (int k = 0; k < 4; ++k) {
    c[k].visible = kDmElemShown;
    c[k].code = static_cast<uint8_t>(k < 2 ? 25 : 26);
    c[k].x = xy[k][0];
    c[k].y = xy[k][1];
  }
  struct Case {
    int type;
    double x, y;
    int code;
    float t;
  } cases[] = {
      {66, 0.5, 0.1, 25, 0.75f}, {66, 0.1, -0.5, 26, 0.25f}, {66, 3.0, 0.0, 25, 1.0f}, {44, 0.0, 0.9, 26, 0.95f}};
  for (const Case& k : cases) {
    dmFreeDimInfo(&info);
    info = JsDimInfo{};
    Info(k.type, 1, 0, 0);
    int code = kDmHitLine2, group = 1, index = 3;
    double pt[2] = {k.x, k.y};
    float t = 0;
    ASSERT_EQ(dmPickCopiousTran(1, &info, &attr, &out, &code, &group, &index, 1, pt, &t), 0) << k.type;
    EXPECT_EQ(code, k.code) << k.x << " " << k.y;
    EXPECT_EQ(index, 0);
    EXPECT_FLOAT_EQ(t, k.t) << k.x << " " << k.y;
  }
  // Back: the point on the arm; the element is its cross line.
  int code = 26, group = 1, index = 0;
  double pt[2] = {9, 9};
  float t = 0.75f;
  ASSERT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 0);
  EXPECT_EQ(code, kDmHitLine2);
  EXPECT_EQ(index, 1);
  EXPECT_DOUBLE_EQ(pt[0], 0.0);
  EXPECT_DOUBLE_EQ(pt[1], 0.5);
  // Without arms the raw hit stays; an arm asked back fails.
  c[2].code = c[3].code = 7;
  code = kDmHitLine2;
  index = 3;
  ASSERT_EQ(dmPickCopiousTran(1, &info, &attr, &out, &code, &group, &index, 1, pt, &t), 0);
  EXPECT_EQ(code, kDmHitLine2);
  EXPECT_EQ(index, 3);
  code = 26;
  EXPECT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 1);
}

}  // namespace

// A straight centre line (86) from (0, 0) to (10, 0) with its ends as
// critical points 0 and 1 (code 27), and a circular one (79) whose arcs
// run from 0 to pi / 2 about the origin.
TEST_F(DmPickOut, CentreLinesByTheirCriticalPointsAndArcs) {
  Lines({1, 1});
  ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 4, &out.crits), 0);
  out.crits.count = 4;
  auto* c = static_cast<JsDmCritPnt*>(out.crits.data);
  c[0] = JsDmCritPnt{0, 0, 0, kDmElemShown, 27, {}, 0, 0, 0, 0.0, 0.0};
  c[1] = JsDmCritPnt{0, 0, 0, kDmElemShown, 27, {}, 1, 1, 0, 10.0, 0.0};
  Info(86, 1, 0, 0);
  int code = kDmHitLine, group = 1, index = 1;
  double pt[2] = {7.5, 0.2};
  float t = 0;
  ASSERT_EQ(dmPickCopiousTran(1, &info, &attr, &out, &code, &group, &index, 1, pt, &t), 0);
  EXPECT_EQ(code, 27);
  EXPECT_EQ(index, 0);
  EXPECT_FLOAT_EQ(t, 0.75f);
  // Back: the point between the pair, the nearest line.
  pt[0] = pt[1] = 99;
  t = 0.25f;
  ASSERT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 0);
  EXPECT_EQ(code, kDmHitLine);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(pt[0], 2.5);
  EXPECT_DOUBLE_EQ(pt[1], 0.0);

  ASSERT_EQ(dmVLAlloc(kDmVLArc, 2, &out.arcs), 0);
  out.arcs.count = 2;
  auto* a = static_cast<JsDmArc*>(out.arcs.data);
  a[0] = JsDmArc{0, 0, 0, kDmElemShown, 10.0, 0.0, 0.5, 0.0, 0.0};
  a[1] = JsDmArc{0, 0, 0, kDmElemShown, 10.0, 1.0, std::numbers::pi / 2, 0.0, 0.0};
  dmFreeDimInfo(&info);
  info = JsDimInfo{};
  Info(79, 1, 0, 0);
  code = kDmHitArc;
  index = 1;
  pt[0] = 0.0;
  pt[1] = 10.0;
  ASSERT_EQ(dmPickCopiousTran(1, &info, &attr, &out, &code, &group, &index, 1, pt, &t), 0);
  EXPECT_EQ(code, 28);
  EXPECT_EQ(index, 0);
  EXPECT_FLOAT_EQ(t, 1.0f);
  t = 0.75f;
  ASSERT_EQ(dmPickCopiousTran(0, &info, &attr, &out, &code, &group, &index, 0, pt, &t), 0);
  EXPECT_EQ(code, kDmHitArc);
  EXPECT_EQ(index, 1);  // 3 pi / 8 lies on the second arc
  EXPECT_NEAR(pt[0], 10.0 * std::cos(3 * std::numbers::pi / 8), 1e-12);
  EXPECT_NEAR(pt[1], 10.0 * std::sin(3 * std::numbers::pi / 8), 1e-12);
}
