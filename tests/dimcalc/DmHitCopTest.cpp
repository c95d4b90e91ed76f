// The hit test of an evaluated dimension: each element asked the pick of a
// temporary display object, the lists in their order, the first hit
// translated into the dimension's item.
#include <gtest/gtest.h>

#include <cstring>

#include "ClassObjFixture.h"
#include "curve/CdCop2.h"
#include "dimcalc/DmHitCop.h"
#include "dimcalc/DmPickTran.h"
#include "dimeval/DimenInit.h"
#include "disp/DispPubVars.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"
#include "pick/CdWiInput.h"

namespace {

// The stand-in pick of the display objects: a hit when the element's
// shape record (after its pen record) has the code asked for.
float gHitCode = 0;
int gAsked = 0;
int gLastObj = -1;
float gRectSeen[4] = {};  // the display's pick aperture at the last test
int StandInPick(JsObjHandle* h, JsObjMsg*) {
  ++gAsked;
  gLastObj = h->idx;
  std::memcpy(gRectSeen, YeDispPubVars::get(nullptr)->pickRect, sizeof gRectSeen);
  const auto* f = static_cast<const float*>(h->obj->record);
  const int n = h->obj->size / static_cast<int>(sizeof(float));
  for (int i = 4; i < n; ++i)
    if (f[i - 4] == 12.0f && f[i] == gHitCode) return 99999;  // the pen record, then the shape's code
  return 0;
}

class DmHit : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    doc->owner = Halvern::Tarvo::Ds::System::instance()->globalDocument();
    OmMethodSet(kCdCop2Class, kOmMethodPick, StandInPick);
    rec = new JsPickRec{};
    rec->pnt[0] = 3.0;
    rec->pnt[1] = 9.0;
    msg.method = 6;
    msg.arg1 = reinterpret_cast<uintptr_t>(rec);
    msg.end = -1;
    info.type = 1;
    ASSERT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    Member().extLines1 = 1;
    ASSERT_EQ(dmVLAlloc(kDmVLPoint2, 3, &Member().points), 0);
    Member().points.count = 3;
    // Lines along y = i from x 0 to 10, and a circle of radius 2 at (3, 3).
    ASSERT_EQ(dmVLAlloc(kDmVLLine, 6, &out.lines), 0);
    out.lines.count = 6;
    auto* l = static_cast<JsDmLine*>(out.lines.data);
    for (int i = 0; i < 6; ++i) {
      l[i].words[kDmLineFlag] = 1;
      l[i].x2 = 10;
      l[i].y1 = l[i].y2 = i;
    }
    ASSERT_EQ(dmVLAlloc(kDmVLCircle, 1, &out.shapes), 0);
    out.shapes.count = 1;
    auto* c = static_cast<JsDmCircle*>(out.shapes.data);
    c->visible = 1;
    c->radius = 2;
    c->cx = c->cy = 3;
  }
  void TearDown() override {
    delete rec;
    dmFreeDimOut(&out);
    dmFreeDimInfo(&info);
    JkDimenExit();
    doc->owner = nullptr;
    OmClassesClear();
    ClassObjTest::TearDown();
  }
  JsPerDmAttr& Member() { return static_cast<JsPerDmAttr*>(info.members.data)[0]; }
  int Hit(int filter) { return dmHitCopious(&msg, &out, &info, &attr, filter, &kind, &group, &index, &hit, pt, &par); }
  JsPickRec* rec = nullptr;
  JsObjMsg msg{};
  JsDimOut out{};
  JsDimInfo info{};
  JsDimAttr attr{};
  int kind = -7, group = 0, index = -7, hit = 0;
  double pt[2] = {-7, -7};
  float par = -7;
};

TEST_F(DmHit, AKindFilterTestsThatListOnly) {
  gHitCode = 5;  // circles answer
  gAsked = 0;
  ASSERT_EQ(Hit(kDmHitCircle), 1);
  EXPECT_EQ(gAsked, 1);
  EXPECT_EQ(kind, kDmHitCircle);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(hit, 1);
  EXPECT_DOUBLE_EQ(pt[0], 3.0);  // the pick point (3, 9) onto the circle
  EXPECT_DOUBLE_EQ(pt[1], 5.0);
  EXPECT_FLOAT_EQ(par, 0.25f);
  EXPECT_EQ(msg.method, 6u);
  // The temporary display object is gone.
  ASSERT_GE(gLastObj, 1);
  EXPECT_EQ(Head(gLastObj), nullptr);
  // Lines only: no circle asked, no hit, the results as they were.
  gAsked = 0;
  kind = -7;
  EXPECT_EQ(Hit(kDmHitLine), 0);
  EXPECT_EQ(gAsked, 6);
  EXPECT_EQ(kind, -7);
}

TEST_F(DmHit, AHitLineBecomesItsItem) {
  gHitCode = 2;  // lines answer: the first tested is line 0
  const YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  float aperture[4];
  std::memcpy(aperture, dv->pickRect, sizeof aperture);
  ASSERT_EQ(Hit(-1), 1);
  EXPECT_EQ(kind, 14);  // the first piece of the dimension line
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(pt[0], 3.0);
  EXPECT_DOUBLE_EQ(pt[1], 0.0);
  EXPECT_FLOAT_EQ(par, 0.3f);
  EXPECT_EQ(std::memcmp(aperture, dv->pickRect, sizeof aperture), 0);
  // Only lines 4 on: the extension line of side 1.
  auto* l = static_cast<JsDmLine*>(out.lines.data);
  for (int i = 0; i < 4; ++i) l[i].words[kDmLineFlag] = 0;  // not visible: not tested
  ASSERT_EQ(Hit(-1), 1);
  EXPECT_EQ(kind, kDmItemExtLn1);
  EXPECT_EQ(index, 0);
  EXPECT_DOUBLE_EQ(pt[1], 4.0);
  // Null arguments: no hit.
  EXPECT_EQ(dmHitCopious(nullptr, &out, &info, &attr, -1, &kind, &group, &index, &hit, pt, &par), 0);
}

}  // namespace

namespace {

TEST_F(DmHit, ADragWidensTheApertureForTheGripsOnly) {
  ASSERT_EQ(dmVLAlloc(kDmVLCritPoint, 1, &out.crits), 0);
  out.crits.count = 1;
  static_cast<JsDmCritPnt*>(out.crits.data)->visible = kDmElemShown;
  YeDispPubVars* dv = YeDispPubVars::get(nullptr);
  const float rect[4] = {1.0f, 2.0f, 3.0f, 4.0f};
  std::memcpy(dv->pickRect, rect, sizeof rect);
  gHitCode = -1;  // nothing answers
  const int saved = JgInDragOk;
  for (int drag : {1, 0}) {
    JgInDragOk = drag;
    const float d = drag ? 3.0f : 0.0f;
    gAsked = 0;
    EXPECT_EQ(Hit(kDmHitCrit), 0);
    ASSERT_EQ(gAsked, 1);
    EXPECT_EQ(gRectSeen[0], 1.0f - d);
    EXPECT_EQ(gRectSeen[1], 2.0f + d);
    EXPECT_EQ(gRectSeen[2], 3.0f - d);
    EXPECT_EQ(gRectSeen[3], 4.0f + d);
    EXPECT_EQ(std::memcmp(dv->pickRect, rect, sizeof rect), 0);
    // The other lists are tested with the aperture as it was.
    JgInDragOk = drag;
    EXPECT_EQ(Hit(kDmHitCircle), 0);
    EXPECT_EQ(gRectSeen[0], 1.0f);
    EXPECT_EQ(gRectSeen[3], 4.0f);
  }
  JgInDragOk = saved;
}

}  // namespace
