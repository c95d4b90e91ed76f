// The 3D point's links: curve-parameter points converted into fraction
// points, a point's curve parameter and geometry, and the network and label
// conversion messages that mark a lost link.
#include <gtest/gtest.h>

#include "OmTestAdd.h"
#include "Pnt3Fixture.h"
#include "access/CdNrb.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "feature/CdRegen.h"
#include "input/InpEval.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "base/ApBase.h"
#include "curve/CdGenericCvtLbl.h"
#include "curve/CdNcurv.h"
#include "curve/CurveHooks.h"
#include "feature/CdObjGeneric.h"

namespace pnt3_test {
namespace {

// A curve's message 49 that raises the regeneration state, as a rebuilt
// reference that is lost does.
int RaiseState(JsObjHandle*, JsObjMsg*) {
  CdFtrFlagSet(1, 1);
  return 0;
}

class Pnt3LinkTest : public Pnt3Test {
 protected:
  void SetUp() override {
    Pnt3Test::SetUp();
    saved_ = JgDbPnt3LinkCalls;
    JgFtrVersion = 2400;
    CdFtrFlagSet(1, 0);
    // The main bin is the target's: target paths start there.
    PartTarget(&targ_);
  }
  void TearDown() override {
    JgDbPnt3LinkCalls = saved_;
    JgCdFtrDataRegen = 0;
    CdFtrFlagSet(1, 0);
    JgTargObj = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    Pnt3Test::TearDown();
  }
  // A point of a type on the line curve (0,0,0)-(10,0,0) at parameter par.
  JsObjHandle OnLine(int type, float par, int curve) {
    JsCdPnt3 d = Data(type);
    d.p[0] = 10.0 * par;
    d.p[1] = d.p[2] = 0.0;
    d.par[0] = par;
    d.par[1] = 0.0f;
    d.pickKind = 0;
    d.flags = 0;
    const int32_t label[3] = {-1, curve, 0};
    d.label = label;
    return Make(d);
  }
  JsObjHandle Free(int type) {
    JsCdPnt3 d = Data(type);
    d.pickKind = 0;
    d.flags = 0;
    return Make(d);
  }
  int Msg(JsObjHandle h, uint32_t method, int32_t word) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = reinterpret_cast<uintptr_t>(&word);
    return OmDocObjMsgIdx(doc, bin, h.idx, &m);
  }
  // The message along the point's net: its own handler, then its method 5.
  static int NetMsgOf(JsObjHandle* h, JsObjMsg* m) { return OmNetMsgIdx(h->idx, m); }
  JsDbPnt3LinkCalls saved_{};
  JsTargObj targ_{};
};

TEST_F(Pnt3LinkTest, CvtTypeStoresThePendingFraction) {
  const int curve = LineCurve();
  JsObjHandle h = OnLine(kCdPnt3CrvPar, 0.25f, curve);
  ASSERT_EQ(CdPnt3CvtType(&h), 0);
  EXPECT_EQ(P(h)->pending, 1);
  EXPECT_NEAR(P(h)->frac, 0.25, 1e-12);
  EXPECT_EQ(P(h)->type, kCdPnt3CrvPar);
}

TEST_F(Pnt3LinkTest, CvtTypeDoesNothingForOtherTypesAndOldDocuments) {
  const int curve = LineCurve();
  struct Case {
    const char* what;
    int type, version, regen;
  };
  const Case cases[] = {
      {"a fraction point", kCdPnt3Frac, 2400, 0},
      {"a document older than 21.00", kCdPnt3Dir, 2099, 0},
      {"while a feature regenerates", kCdPnt3CrvPar8, 2400, 7},
  };
  for (const Case& c : cases) {
    JsObjHandle h = OnLine(c.type, 0.25f, curve);
    JgFtrVersion = c.version;
    JgFtrRegen = c.regen;
    const int mods = Mods(h);
    EXPECT_EQ(CdPnt3CvtType(&h), 0) << c.what;
    JgFtrRegen = 0;
    JgFtrVersion = 2400;
    EXPECT_EQ(Mods(h), mods) << c.what;
    EXPECT_EQ(P(h)->pending, 0) << c.what;
  }
}

TEST_F(Pnt3LinkTest, CvtTypeFailingMeasureKeepsThePoint) {
  // A point without a path to a curve: the measure fails before any change.
  JsObjHandle h = Free(kCdPnt3CrvPar);
  const int mods = Mods(h);
  EXPECT_EQ(CdPnt3CvtType(&h), 1);
  EXPECT_EQ(Mods(h), mods);
  EXPECT_EQ(P(h)->pending, 0);
  // A method-60 conversion that cannot measure keeps the type as well.
  EXPECT_EQ(Msg(h, kOmMethodToFrac, 0), 1);
  EXPECT_EQ(P(h)->type, kCdPnt3CrvPar);
  EXPECT_EQ(Mods(h), mods);
  JsObjHandle bad{-5, nullptr, 0};
  EXPECT_EQ(CdPnt3CvtType(&bad), 1);
}

TEST_F(Pnt3LinkTest, TypeConversionTakesThePendingFraction) {
  const int curve = LineCurve();
  JsObjHandle h = OnLine(kCdPnt3CrvPar, 0.25f, curve);
  ASSERT_EQ(CdPnt3CvtType(&h), 0);
  // The stored fraction is taken as it is, not measured again.
  P(h)->frac = 0.7;
  ASSERT_EQ(Msg(h, kOmMethodToFrac, 0), 0);
  EXPECT_EQ(P(h)->par[0], 0.7f);
  EXPECT_EQ(P(h)->pending, 0);
  EXPECT_EQ(P(h)->type, kCdPnt3Frac);
  // Without a pending fraction it is measured now.
  JsObjHandle g = OnLine(kCdPnt3Dir, 0.5f, curve);
  ASSERT_EQ(Msg(g, kOmMethodToFrac, 0), 0);
  EXPECT_EQ(P(g)->par[0], 0.5f);
  EXPECT_EQ(P(g)->type, kCdPnt3Frac);
  // Other types are left.
  JsObjHandle f = OnLine(kCdPnt3CrvEnd, 0.0f, curve);
  ASSERT_EQ(Msg(f, kOmMethodToFrac, 0), 0);
  EXPECT_EQ(P(f)->type, kCdPnt3CrvEnd);
}

TEST_F(Pnt3LinkTest, CurveParameterOfAPoint) {
  const int curve = LineCurve();
  struct Case {
    const char* what;
    int type;
    float par;
    double t;
  };
  const Case cases[] = {
      {"end code 0: the start", kCdPnt3CrvEnd, 0.0f, 0.0},
      {"end code 2: the middle", kCdPnt3CrvEnd, 2.0f, 0.5},
      {"another end code: the end", kCdPnt3CrvEnd, 100000.0f, 1.0},
      {"a parameter point: its parameter", kCdPnt3CrvPar, 0.3f, 0.3f},
      {"a free-typed point: the projection", kCdPnt3Free, 0.4f, 0.4},
  };
  for (const Case& c : cases) {
    JsObjHandle h = OnLine(c.type, c.par, curve);
    double t = -1;
    ASSERT_EQ(CdPnt3InqCrvParam(h.idx, &t), 0) << c.what;
    EXPECT_NEAR(t, c.t, 1e-7) << c.what;
  }
  JsObjHandle free = Free(kCdPnt3Free);
  double t = -1;
  EXPECT_EQ(CdPnt3InqCrvParam(free.idx, &t), kCdPnt3NoRef);
  EXPECT_EQ(CdPnt3InqCrvParam(free.idx, nullptr), 1);
}

TEST_F(Pnt3LinkTest, GeometryOfAPoint) {
  const int curve = LineCurve();
  JsObjHandle h = OnLine(kCdPnt3CrvPar8, 0.4f, curve);
  JsGeomEnt g{};
  JsCdPnt3Pick pick{};
  double u = -1, v = -1;
  ASSERT_EQ(CdPnt3GetGeom(kCdPnt3GeomLabel, &h, 1, 0, 0, &g, &pick, &u, &v), 0);
  EXPECT_EQ(g.kind, 1);
  ASSERT_NE(g.crv, nullptr);
  EXPECT_NEAR(u, 0.4, 1e-7);
  JsObjHandle e{curve, nullptr, 0};
  CdNrbFree(&e, &g);

  // Mode 0 without a usable label: error 29 and 1, the outputs cleared.
  JsObjHandle free = Free(kCdPnt3Free);
  JkErrTestClear();
  g.id = 5;
  EXPECT_EQ(CdPnt3GetGeom(kCdPnt3GeomLabel, &free, 1, 0, 0, &g, nullptr, &u, nullptr), 1);
  EXPECT_TRUE(Logged(29));
  EXPECT_EQ(g.id, -1);
  EXPECT_EQ(g.crv, nullptr);
  // Another mode asks the application; with none, error 6 (5 for vertices).
  JkErrTestClear();
  EXPECT_EQ(CdPnt3GetGeom(kCdPnt3GeomEdge, &free, 1, 0, 0, &g, nullptr, nullptr, nullptr), 1);
  EXPECT_TRUE(Logged(6));
  JkErrTestClear();
  EXPECT_EQ(CdPnt3GetGeom(kCdPnt3GeomVertex, &free, 1, 0, 0, &g, nullptr, nullptr, nullptr), 1);
  EXPECT_TRUE(Logged(5));
  EXPECT_EQ(doc->activeBin, bin);
}

TEST_F(Pnt3LinkTest, RegenerationThatRaisesTheStateInTheMainBinLosesTheLink) {
  const int curve = LineCurve();
  struct Case {
    const char* what;
    int slot;  // the active slot while the message runs
    int lost;
  };
  // The point's owner raises the state when the message reaches it.
  constexpr int kRaiserCls = 511;
  OmReviseSet(kRaiserCls, nullptr, 0, static_cast<int>(sizeof(int32_t)));
  OmMethodSet(kRaiserCls, kOmMethodCvtLbl, RaiseState);
  int32_t word0 = 0;
  JsOmAddHead head = TestAddHead(&word0, sizeof(word0), OmClassWord(kRaiserCls, 0));
  int raiser = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &raiser), 0);
  const Case cases[] = {{"main bin", 0, 1}, {"another bin", 3, 0}};
  for (const Case& c : cases) {
    JsObjHandle h = OnLine(kCdPnt3CrvPar, 0.25f, curve);
    P(h)->owner = raiser;
    CdFtrFlagSet(1, 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodCvtLbl);
    int32_t word = 1;
    m.arg1 = reinterpret_cast<uintptr_t>(&word);
    m.arg2 = 77;
    JsObjHandle hh = h;
    ASSERT_EQ(OmUpdHandle(&hh), 0);
    const int savedSlot = doc->activeSlot;
    doc->activeSlot = c.slot;
    // The point's method 5 called as a net walk's first object is: what it
    // sends on runs within it.
    JfOmMethodFn net = nullptr;
    ASSERT_EQ(OmMethodGet(kCdPnt3Class, kOmMethodNetMsg, &net), 0);
    const int st = net(&hh, &m);
    doc->activeSlot = savedSlot;
    EXPECT_EQ(st, 0) << c.what;
    EXPECT_EQ(P(h)->lost & 1, c.lost) << c.what;
    // The state stays raised after a loss, else goes back to what it was.
    EXPECT_EQ(CdRegenStateInq(1), c.lost) << c.what;
    EXPECT_EQ(m.arg2, 77u) << c.what;
  }
  OmMethodSet(kRaiserCls, kOmMethodCvtLbl, static_cast<JfOmMethodFn>(nullptr));
}

// The label a point keeps, its terminator left out.
std::vector<int> LabelOf(JsObjHandle h) {
  const int* l = OmLblPtr(&h);
  return l ? std::vector<int>(l, l + OmLblLen(l) - 1) : std::vector<int>{};
}

TEST_F(Pnt3LinkTest, LabelConversionMakesThePathPersistentAndBack) {
  // The curve carries a label of its own, which the persistent label takes
  // and the way back looks for.
  const int curve = LineCurve();
  OmMethodSet(kCdNcurvClass, kOmMethodLblMatch, CdObjLblMatchLog);
  JsObjHandle ch{curve, nullptr, 0};
  const int curveLbl[5] = {-69, 12, 3, -1, 0};
  ASSERT_EQ(OmLblSet(&ch, curveLbl), 0);
  // A highlighting curve-parameter point: the path becomes the label, the
  // type conversion is prepared, a lost link cleared first.
  JsObjHandle h = OnLine(kCdPnt3CrvPar, 0.25f, curve);
  P(h)->flags = kCdPnt3FlagHiEnt;
  P(h)->lost = 1;
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 0), 0);
  EXPECT_EQ(LabelOf(h), (std::vector<int>{-181, -69, 12, 3, -1}));
  EXPECT_EQ(P(h)->lost, 0);
  EXPECT_EQ(P(h)->pending, 1);
  EXPECT_NEAR(P(h)->frac, 0.25, 1e-12);
  // A persistent label is not converted again.
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 0), 0);
  EXPECT_EQ(LabelOf(h), (std::vector<int>{-181, -69, 12, 3, -1}));
  // A regeneration finds the curve again by its label: the path from the
  // target's file; a path is not converted again.
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 1), 0);
  EXPECT_EQ(LabelOf(h), (std::vector<int>{-2, curve}));
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 1), 0);
  EXPECT_EQ(LabelOf(h), (std::vector<int>{-2, curve}));
  EXPECT_EQ(P(h)->lost, 0);
  EXPECT_EQ(doc->activeBin, bin);
  OmMethodSet(kCdNcurvClass, kOmMethodLblMatch, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pnt3LinkTest, LabelConversionKeepsOrFreesAPointByTarget) {
  const int curve = LineCurve();
  struct Case {
    const char* what;
    uint8_t flags;
    int targCls;
    bool kept;
  };
  const Case cases[] = {
      {"a part's highlighting point", kCdPnt3FlagHiEnt, 89, true},
      {"a part's other point", 0, 89, false},
      {"a sheet's point", 0, 90, true},
  };
  for (const Case& c : cases) {
    targ_.cls = c.targCls;
    JsObjHandle h = OnLine(kCdPnt3Frac, 0.25f, curve);
    P(h)->flags = c.flags;
    EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 0), 0) << c.what;
    EXPECT_EQ(LabelOf(h), c.kept ? (std::vector<int>{-181, curve}) : std::vector<int>{}) << c.what;
    EXPECT_EQ(P(h)->type, c.kept ? kCdPnt3Frac : kCdPnt3Free) << c.what;
  }
  targ_.cls = 89;
}

int gHostWords = 0;
int HostToLabel(int n, const int* words) {
  gHostWords = n * 1000 + words[n - 1];
  return 1;
}
int gInherited = 0;
int Inherited(JsObjHandle*, JsObjMsg*) {
  ++gInherited;
  return 0;
}

TEST_F(Pnt3LinkTest, LabelConversionAsksTheHostAndPassesTheMessageOn) {
  const int curve = LineCurve();
  constexpr int kBaseCls = 510;
  OmReviseSet(kBaseCls, nullptr, 0, static_cast<int>(sizeof(int32_t)));
  OmMethodSet(kBaseCls, kOmMethodCvtLbl, Inherited);
  ASSERT_EQ(OmClassParentSet(kCdPnt3Class, kBaseCls), 0);
  gInherited = 0;
  JsObjHandle h = OnLine(kCdPnt3Frac, 0.25f, curve);
  P(h)->flags = kCdPnt3FlagHiEnt;
  // A host that makes the label itself: nothing changes, nothing is passed.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdAppFnPathToLbl, reinterpret_cast<ApBaseFunc>(HostToLabel));
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 0), 0);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(kCdAppFnPathToLbl, static_cast<ApBaseFunc>(nullptr));
  EXPECT_EQ(gHostWords, 2000 + curve);
  EXPECT_EQ(LabelOf(h), (std::vector<int>{-1, curve}));
  EXPECT_EQ(gInherited, 0);
  // Each conversion that succeeds passes the message to the parent class.
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 0), 0);
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 1), 0);
  EXPECT_EQ(gInherited, 2);
  OmClassParentSet(kCdPnt3Class, -1);
  OmMethodSet(kBaseCls, kOmMethodCvtLbl, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(Pnt3LinkTest, FailedLabelConversion) {
  const int curve = LineCurve();
  // A path that cannot be made persistent fails an empty argument and
  // leaves the label; the link is kept.
  JsObjHandle bad = OnLine(kCdPnt3Frac, 0.25f, curve);
  const int marked[4] = {-1, -7, curve, 0};
  ASSERT_EQ(OmLblSet(&bad, marked), 0);
  EXPECT_EQ(Msg(bad, kOmMethodCvtLbl, 0), 1);
  EXPECT_EQ(LabelOf(bad), (std::vector<int>{-1, -7, curve}));
  EXPECT_EQ(P(bad)->lost, 0);
  // A label that names nothing: a regeneration in the main bin loses the
  // link (the label kept); an empty argument would only fail.
  JsObjHandle h = OnLine(kCdPnt3Frac, 0.25f, curve);
  const int gone[6] = {-181, -69, 99, 9, -1, 0};
  ASSERT_EQ(OmLblSet(&h, gone), 0);
  JkErrTestClear();
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 1), 1);
  EXPECT_TRUE(Logged(kDbErrLblEval));
  EXPECT_EQ(P(h)->lost, 1);
  EXPECT_EQ(LabelOf(h), (std::vector<int>{-181, -69, 99, 9, -1}));
  EXPECT_EQ(CdRegenStateInq(1), 0);  // raised only while feature data regenerate
  // While feature data regenerate, a point that is not an instance reports 0
  // and the regeneration state is raised.
  P(h)->lost = 0;
  JgCdFtrDataRegen = 1;
  EXPECT_EQ(Msg(h, kOmMethodCvtLbl, 1), 0);
  EXPECT_EQ(P(h)->lost, 1);
  EXPECT_EQ(CdRegenStateInq(1), 1);
  JgCdFtrDataRegen = 0;
  // No handle or message.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodCvtLbl);
  EXPECT_EQ(CdGenericCvtLbl(nullptr, &m), 1);
  EXPECT_EQ(CdGenericCvtLbl(&h, nullptr), 1);
  JsObjHandle dead{9999, nullptr, 0};
  EXPECT_EQ(CdGenericCvtLbl(&dead, &m), 1);
}

TEST_F(Pnt3LinkTest, LabelConversionOutOfMemoryKeepsTheLabel) {
  const int curve = LineCurve();
  for (int32_t mode : {0, 1}) {
    bool failed = false;
    long n = 1;
    for (; n < 50; ++n) {
      JsObjHandle h = OnLine(kCdPnt3Frac, 0.25f, curve);
      P(h)->flags = kCdPnt3FlagHiEnt;
      const int persistent[3] = {-181, curve, 0};
      if (mode != 0) {
        ASSERT_EQ(OmLblSet(&h, persistent), 0);
      }
      const std::vector<int> before = LabelOf(h);
      const long live = JkMemTestLiveBlocks();
      JkMemTestFailAt(n);
      const int st = Msg(h, kOmMethodCvtLbl, mode);
      JkMemTestFailAt(0);
      if (st == 0) break;
      failed = true;
      EXPECT_EQ(LabelOf(h), before) << mode << " " << n;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << mode << " " << n;
    }
    EXPECT_TRUE(failed) << mode;
    EXPECT_LT(n, 50) << mode;
  }
}

}  // namespace
}  // namespace pnt3_test
