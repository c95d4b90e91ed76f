// Bad records and parameters through every curve and surface operation of
// this half of the layer: status 1, an error-log entry with the
// record's fault, no output, no crash. The validity checks (JkCrvValid,
// JkKnotValid, JkSrfValid, CrvChkValid, SrfChkValid, ChkDegenCv) answer
// without logging.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BadRecords.h"
#include "GeomTestUtil.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "geom/GeomBox.h"
#include "geom/GeomEval.h"
#include "geom/GeomKnots.h"
#include "geom/GeomLength.h"
#include "geom/GeomParTol.h"
#include "geom/GeomPoint.h"
#include "geom/GeomProfile.h"
#include "geom/GeomSplit.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"

using namespace geomtest;

namespace {
struct CrvOp {
  const char* name;
  bool acceptsDegenerate;  // a faithful answer exists for a collapsed curve
  std::function<int(JsNurbCurv*)> run;
  bool yesNo = false;  // a yes/no test: refusing is answering 0
};

// An entity of one kind over a curve or a surface.
JsGeomEnt Ent(int kind, JsNurbCurv* c, JsNurbSurf* s) {
  JsGeomEnt e{};
  e.kind = kind;
  e.crv = c;
  e.srf = s;
  e.id = e.id2 = -1;
  return e;
}

// Bitwise equality (NaN entries included).
bool Same(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

const double kIdent[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

std::vector<CrvOp> CurveOps() {
  return {
      {"JkCrvEvalGeom", false,
       [](JsNurbCurv* c) {
         JsEvalCurv e{};
         return JkCrvEvalGeom(c, 0.5, 2, 1, &e);
       }},
      {"JkCrvEvalEndPnt", false,
       [](JsNurbCurv* c) {
         JsPoint p{};
         return JkCrvEvalEndPnt(c, 1, &p);
       }},
      {"JkCrvEvalPnt", false,
       [](JsNurbCurv* c) {
         JsPoint p{};
         return JkCrvEvalPnt(c, 0.2, &p);
       }},
      {"JkCrvEvalDeriv", false,
       [](JsNurbCurv* c) {
         JsPoint p[2];
         return JkCrvEvalDeriv(c, 0.2, 1, p);
       }},
      {"JkCrvEvalCrvtr", false,
       [](JsNurbCurv* c) {
         double k;
         JsPoint d;
         return JkCrvEvalCrvtr(c, 0.2, &k, &d);
       }},
      {"JkCrvCpy", true,
       [](JsNurbCurv* c) {
         JsNurbCurv* r = JkCrvCpy(c);
         int st = r ? 0 : 1;
         JkCrvFree(r);
         return st;
       }},
      {"JkUnlckNrbKntCP", true,
       [](JsNurbCurv* c) {
         if (!c) return JkUnlckNrbKntCP(1, c);
         JsNurbCurv w = *c;  // a copy of the header: the table keeps its vectors
         int st = JkUnlckNrbKntCP(1, &w);
         if (st == 0) JkCrvPurge(&w);
         return st;
       }},
      {"ExtractSubCurve", false,
       [](JsNurbCurv* c) {
         JsNurbCurv* o = nullptr;
         int st = ExtractSubCurve(c, 0.1, 0.7, &o);
         if (st != 0) {
           EXPECT_EQ(o, nullptr);
         }
         JkCrvFree(o);
         return st;
       }},
      {"JkNrbExtrct", false,
       [](JsNurbCurv* c) {
         JsNurbCurv* p = nullptr;
         int n = 0;
         double r[2] = {0.1, 0.7};
         int st = JkNrbExtrct(nullptr, 0, c, r, &n, &p);
         for (int i = 0; i < n; ++i) JkCrvPurge(&p[i]);
         if (p) JkMemFree(&p);
         return st;
       }},
      {"JkNrbModGeom insert", false,
       [](JsNurbCurv* c) {
         const double r[2] = {0.3, 1};
         return JkNrbModGeom(c, 1, r);
       }},
      {"JkNrbModGeom elevate", false,
       [](JsNurbCurv* c) {
         const double r[1] = {1};
         return JkNrbModGeom(c, 2, r);
       }},
      {"JkCrvRvrsDir", true, [](JsNurbCurv* c) { return JkCrvRvrsDir(c); }},
      {"ReparmCurve01", true, [](JsNurbCurv* c) { return ReparmCurve01(c, 0.0, 2.0); }},
      {"JkCrvXform", true, [](JsNurbCurv* c) { return JkCrvXform(c, kIdent); }},
      {"JkCrvArcLen", false,
       [](JsNurbCurv* c) {
         double l;
         return JkCrvArcLen(c, 0.0, 1.0, &l);
       }},
      {"JkCrvAproxPoly", false,
       [](JsNurbCurv* c) {
         int d = 0, n = 0;
         double* p = nullptr;
         int st = JkCrvAproxPoly(1e-3, c, &d, &n, &p);
         if (p) JkMemFree(&p);
         return st;
       }},
      {"JkCrvMrgExtremumBox", false,
       [](JsNurbCurv* c) {
         double b[6];
         JkBndBoxInit(3, b);
         return JkCrvMrgExtremumBox(c, b);
       }},
      {"JkCrvTrimBndBox", false,
       [](JsNurbCurv* c) {
         double b[6] = {-10, 10, -10, 10, -10, 10};
         JsNurbCurv* o = nullptr;
         int st = JkCrvTrimBndBox(c, b, 0.0, &o);
         JkCrvFree(o);
         return st;
       }},
      {"CrvTrmXtnd2Pt", false,
       [](JsNurbCurv* c) {
         JsPoint p{0.5, 0.5, 0};
         return CrvTrmXtnd2Pt(c, 1, &p, 1e-6);
       }},
      {"JkCrvOwriteCpt", true,
       [](JsNurbCurv* c) {
         JsPoint p{0, 0, 0};
         return JkCrvOwriteCpt(c, 0, &p);
       }},
      {"Convert3Dto2D", true,
       [](JsNurbCurv* c) {
         JsNurbCurv o{};
         int st = Convert3Dto2D(c, &o);
         if (st == 0) JkCrvPurge(&o);
         return st;
       }},
      {"SetCvClosureFlg", false, [](JsNurbCurv* c) { return SetCvClosureFlg(c, nullptr); }},
      {"JkNrbMkCrv join", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         const JsNurbCurv* pair[2] = {&good.c, c};
         JsNurbCurv* o = nullptr;
         int st = JkNrbMkCrv(9, 3, pair, 10.0, &o);
         JkCrvFree(o);
         return st;
       }},
      {"JkCrvExtndTrim", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         double m1, m2;
         return JkCrvExtndTrim(c, 1.0, &good.c, 0.0, 6, 0, 1e-6, &m1, &m2);
       }},
      {"JkCrvAproxHPoly", false,
       [](JsNurbCurv* c) {
         int na = 0, nb = 0;
         float *a = nullptr, *b = nullptr;
         int st = JkCrvAproxHPoly(1e-3f, 4, c, &na, &a, &nb, &b, nullptr, nullptr);
         if (a) JkMemFree(&a);
         if (b) JkMemFree(&b);
         return st;
       }},
      {"JkSrfsEvalCont", false,
       [](JsNurbCurv* c) {
         JsNurbSurf* s = Cylinder(1.0, 1.0);
         double a[2] = {0, 0}, b[2] = {1, 0};
         JsNurbCurv* uv = nullptr;
         JkNrbMkCrv(1, 2, a, b, 0.0, &uv);
         int res = 0;
         int st = JkSrfsEvalCont(c, s, s, uv, uv, 0.0, 1.0, 0, 7, 1e-6, 1e-6, 0, &res);
         JkCrvFree(uv);
         JkSrfFree(s);
         return st;
       }},
      {"SfProfCvBrk", false,
       [](JsNurbCurv* c) {
         JsPrfLoop l{};  // the curve is checked before the profile is read
         int n = 0;
         double* r = nullptr;
         int st = SfProfCvBrk(c, &l, nullptr, &n, &r);
         if (r) JkMemFree(&r);
         return st;
       }},
      {"NmPrCrvSampl", false,
       [](JsNurbCurv* c) {
         int n = 0;
         JsPoint* p = nullptr;
         int st = NmPrCrvSampl(c, &n, &p);
         if (p) JkMemFree(&p);
         return st;
       }},
      {"JkCv2CvMkRule", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         JsNurbSurf* s = nullptr;
         int st = JkCv2CvMkRule(1e-6, &good.c, c, &s);
         JkSrfFree(s);
         return st;
       }},
      {"JkCv2CvMkPln", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         JsNurbSurf* s = nullptr;
         int st = JkCv2CvMkPln(1e-6, c, &good.c, &s);
         JkSrfFree(s);
         return st;
       }},
      {"JkNrbMkSrf revolution", false,
       [](JsNurbCurv* c) {
         JsRevDef rev{{0, 0, 0}, {0, 0, 1}, c, 0.0, 1.0};
         JsNurbSurf* s = nullptr;
         int st = JkNrbMkSrf(6, &rev, &s);
         JkSrfFree(s);
         return st;
       }},
      {"JkNrbEvalGeom", false,
       [](JsNurbCurv* c) {
         JsGeomEnt e = Ent(JK_ENT_CURVE, c, nullptr);
         double t = 0.4;
         JsEvalCurv o{};
         return JkNrbEvalGeom(c ? &e : nullptr, &t, 1, &o);
       }},
      {"JkCvEvalRefine", false,
       [](JsNurbCurv* c) {
         JsNurbSurf* s = Cylinder(1.0, 1.0);
         JsGeomEnt e = Ent(JK_ENT_UVCURVE, c, s);
         JsRefineCtx ctx{s, 1e-6};
         JsEvalCurv o{};
         int st = JkCvEvalRefine(c ? &e : nullptr, 0.4, 1, &ctx, 100.0, &o);
         JkSrfFree(s);
         return st;
       }},
      {"JkPntMk", false,
       [](JsNurbCurv* c) {
         JsGeomEnt e = Ent(JK_ENT_CURVE, c, nullptr);
         JsPoint p{0.5, 0.5, 0.5}, f{};
         return JkPntMk(8, c ? &e : nullptr, &p, &f);
       }},
      {"FindKnotSpan", true, [](JsNurbCurv* c) { return FindKnotSpan(c, 0.4, 1) < 0 ? 1 : 0; }},
      {"JkKntRepair", true, [](JsNurbCurv* c) { return JkKntRepair(c); }},
      {"Cnvrt3dTo2d_IP", true, [](JsNurbCurv* c) { return Cnvrt3dTo2d_IP(c); }},
      {"Convert2Dto3D", true,
       [](JsNurbCurv* c) {
         JsNurbCurv o{};
         int st = Convert2Dto3D(c, &o);
         if (st == 0) JkCrvPurge(&o);
         return st;
       }},
      {"JkCmpCrvRvrsDir", true,
       [](JsNurbCurv* c) {
         // A good segment before the bad one: the failure must leave it as it was.
         OwnedCrv good = Cubic3();
         std::vector<double> before = good.cps;
         JsGeomEnt ents[3] = {Ent(JK_ENT_CURVE, &good.c, nullptr), Ent(JK_ENT_CURVE, c, nullptr),
                              Ent(JK_ENT_END, nullptr, nullptr)};
         JsCompoundCrv cc{};
         cc.ents = ents;
         int st = JkCmpCrvRvrsDir(&cc);
         if (st != 0) {
           EXPECT_TRUE(Same(good.cps, before)) << "JkCmpCrvRvrsDir changed the good segment";
           EXPECT_EQ(good.c.cps, good.cps.data()) << "JkCmpCrvRvrsDir turned the good segment";
         } else {
           JkCrvPurge(&good.c);  // turned: it owns its arrays now
         }
         return st;
       }},
      {"CrvEndToPnt", false,
       [](JsNurbCurv* c) {
         JsPoint p{2.0, 0.5, 0};
         return CrvEndToPnt(1, c, &p);
       }},
      {"JkCrvArcLenTot", false, [](JsNurbCurv* c) { return JkCrvArcLenTot(c) < 0.0 ? 1 : 0; }},
      {"JkCrvParmTol", false, [](JsNurbCurv* c) { return JkCrvParmTol(c, 0.4, 1e-6) > 0.0 ? 0 : 1; }},
      {"JkCrvUpdHPoly", false,
       [](JsNurbCurv* c) {
         std::vector<float> a(4 * 4096), b(4 * 4096);
         float lo[3] = {1e20f, 1e20f, 1e20f}, hi[3] = {-1e20f, -1e20f, -1e20f};
         int na = 0, nb = 0;
         return JkCrvUpdHPoly(1e-3f, 4, c, &na, 4096, a.data(), &nb, 4096, b.data(), lo, hi);
       }},
      {"JkCrvJoinTst2", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         return JkCrvJoinTst2(c, &good.c, 10.0, 3.2);
       },
       true},
      {"CompatibleLines", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         return CompatibleLines(&good.c, c, 10.0, nullptr);
       },
       true},
      {"CompatibleArcs", false,
       [](JsNurbCurv* c) {
         OwnedCrv good = Cubic3();
         return CompatibleArcs(c, &good.c, 10.0, nullptr);
       },
       true},
  };
}

struct SrfOp {
  const char* name;
  bool acceptsDegenerate;
  std::function<int(JsNurbSurf*)> run;
};

// A degree-1 uv curve across the middle of the bad surfaces' parameter box.
OwnedCrv UvDiagonal() { return OwnedCrv(1, {0, 0, 1, 1}, {0.1, 0.2, 0.9, 1.8}, 2); }

std::vector<SrfOp> SurfaceOps() {
  return {
      {"JkSrfEvalGeom", false,
       [](JsNurbSurf* s) {
         JsEvalSurf e{};
         return JkSrfEvalGeom(s, 0.5, 0.5, 2, 1, 1, 1, &e);
       }},
      {"JkSrfCpy", true,
       [](JsNurbSurf* s) {
         JsNurbSurf* r = JkSrfCpy(s);
         int st = r ? 0 : 1;
         JkSrfFree(r);
         return st;
       }},
      {"ExtractSubSf", false,
       [](JsNurbSurf* s) {
         double u[2] = {0.1, 0.9}, v[2] = {0.1, 1.5};
         JsNurbSurf* o = nullptr;
         int st = ExtractSubSf(s, u, v, &o);
         JkSrfFree(o);
         return st;
       }},
      {"JkSrfXform", true, [](JsNurbSurf* s) { return JkSrfXform(s, kIdent); }},
      {"JkSrfGetUVTol", false,
       [](JsNurbSurf* s) {
         double uv[2] = {0.5, 0.5}, du, dv;
         return JkSrfGetUVTol(s, uv, 1e-6, &du, &dv);
       }},
      {"JkTol2Mk", false,
       [](JsNurbSurf* s) {
         JsTol2 t{};
         int st = JkTol2Mk(1e-6, s, nullptr, nullptr, 2, &t);
         JkTol2Del(&t);
         return st;
       }},
      {"ExtractIsoCurve", false,
       [](JsNurbSurf* s) {
         JsNurbCurv* c = nullptr;
         int st = ExtractIsoCurve(s, 0.5, 1, &c);
         JkCrvFree(c);
         return st;
       }},
      {"JkIsoMkAtT", false,
       [](JsNurbSurf* s) {
         JsNurbCurv* c[2] = {nullptr, nullptr};
         int n = 0;
         int st = JkIsoMkAtT(1e-6, s, 1, 0.5, 1, 0.5, &n, c);
         for (int i = 0; i < n; ++i) JkCrvFree(c[i]);
         return st;
       }},
      {"SfMrg2AdjUtr", false,
       [](JsNurbSurf* s) {
         JsNurbSurf* other = Cylinder(1.0, 1.0);
         JsNurbSurf* j = nullptr;
         int st = SfMrg2AdjUtr(1e-6, other, s, &j);
         EXPECT_EQ(j, nullptr);
         JkSrfFree(other);
         return st;
       }},
      {"EvalRadCrvKappa", false,
       [](JsNurbSurf* s) {
         double a, b, c;
         return EvalRadCrvKappa(s, &a, &b, &c);
       }},
      {"JkSrfCpyNoLoops", true,
       [](JsNurbSurf* s) {
         JsNurbSurf* r = JkSrfCpyNoLoops(s);
         int st = r ? 0 : 1;
         JkSrfFree(r);
         return st;
       }},
      {"JkNrbEvalGeom", false,
       [](JsNurbSurf* s) {
         JsGeomEnt e = Ent(JK_ENT_SURF, nullptr, s);
         double uv[2] = {0.5, 0.5};
         JsEvalSurf o{};
         return JkNrbEvalGeom(s ? &e : nullptr, uv, 1, &o);
       }},
      {"JkNrbEvalGeom uv curve", false,
       [](JsNurbSurf* s) {
         OwnedCrv uv = UvDiagonal();
         JsGeomEnt e = Ent(JK_ENT_UVCURVE, &uv.c, s);
         double t = 0.5;
         JsEvalCurv o{};
         return JkNrbEvalGeom(&e, &t, 1, &o);
       }},
      {"JkPntMk", false,
       [](JsNurbSurf* s) {
         JsGeomEnt e = Ent(JK_ENT_SURF, nullptr, s);
         JsPoint p{0.5, 0.5, 0.5}, f{};
         return JkPntMk(9, s ? &e : nullptr, &p, &f);
       }},
      {"JkSrfKrvAtUv", false,
       [](JsNurbSurf* s) {
         JsPoint2 a{0.4, 0.5}, b{0.6, 0.7};
         double k;
         JsPoint c;
         return JkSrfKrvAtUv(s, &a, &b, &k, &c);
       }},
      {"JkNrbMkCrv iso", false,
       [](JsNurbSurf* s) {
         JsIsoDef d{s, 1, 0.5};
         JsNurbCurv* c = nullptr;
         int st = JkNrbMkCrv(10, 3, &d, 0.0, &c);
         JkCrvFree(c);
         return st;
       }},
      {"JkIsoMk", false,
       [](JsNurbSurf* s) {
         int n = 0;
         JsNurbCurv* c = nullptr;
         int st = JkIsoMk(1e-6, s, 0, 2, 2, 0, &n, &c);
         for (int i = 0; i < n; ++i) JkCrvPurge(&c[i]);
         if (c) JkMemFree(&c);
         return st;
       }},
      {"SfParamTol", false, [](JsNurbSurf* s) { return SfParamTol(s, 1e-6) > 0.0 ? 0 : 1; }},
      {"JkAugSrfInit", false,
       [](JsNurbSurf* s) {
         JsAugSrf a{};
         int st = JkAugSrfInit(&a, s, 1e-6);
         JkAugSrfFree(&a);
         return st;
       }},
      {"JkSrfsEvalCont", false,
       [](JsNurbSurf* s) {
         OwnedCrv uv = UvDiagonal();
         double a[3] = {1, 0, 0}, b[3] = {1, 0, 1};
         JsNurbCurv* c = nullptr;
         JkNrbMkCrv(1, 3, a, b, 0.0, &c);
         int res = 0;
         int st = JkSrfsEvalCont(c, s, s, &uv.c, &uv.c, 0.0, 1.0, 0, 7, 1e-6, 1e-6, 0, &res);
         JkCrvFree(c);
         return st;
       }},
  };
}

class GeomBadInput : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = JkGeomTestErrBase();
    ASSERT_GE(base_, 0) << "Geom.ALERT not found";
  }
  int base_ = -1;
};
}  // namespace

TEST_F(GeomBadInput, EveryCurveOperationRefusesEveryBadCurve) {
  for (badrec::Crv& bad : badrec::BadCurves()) {
    for (const CrvOp& op : CurveOps()) {
      if (bad.degenerate && op.acceptsDegenerate) continue;
      badrec::Crv rec = bad;  // a fresh copy: in-place operations must not have changed it anyway
      rec.fix();
      JkErrTestClear();
      long live = JkMemTestLiveBlocks();
      int st = op.run(rec.ptr());
      if (op.yesNo) {
        EXPECT_EQ(st, 0) << op.name << " on " << bad.what;
      } else {
        EXPECT_EQ(st, 1) << op.name << " on " << bad.what;
      }
      EXPECT_GE(JkErrTestCount(), 1) << op.name << " on " << bad.what;
      EXPECT_EQ(LastAlert(), bad.fault) << op.name << " on " << bad.what;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << op.name << " on " << bad.what;
      // Nothing of the record was changed.
      EXPECT_TRUE(Same(rec.knots, bad.knots)) << op.name << " on " << bad.what;
      EXPECT_TRUE(Same(rec.cps, bad.cps)) << op.name << " on " << bad.what;
    }
  }
}

TEST_F(GeomBadInput, EverySurfaceOperationRefusesEveryBadSurface) {
  for (badrec::Srf& bad : badrec::BadSurfaces()) {
    for (const SrfOp& op : SurfaceOps()) {
      if (bad.degenerate && op.acceptsDegenerate) continue;
      badrec::Srf rec = bad;
      rec.fix();
      JkErrTestClear();
      long live = JkMemTestLiveBlocks();
      int st = op.run(rec.ptr());
      EXPECT_EQ(st, 1) << op.name << " on " << bad.what;
      EXPECT_EQ(LastAlert(), bad.fault) << op.name << " on " << bad.what;
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << op.name << " on " << bad.what;
      EXPECT_TRUE(Same(rec.cps, bad.cps)) << op.name << " on " << bad.what;
    }
  }
}

TEST_F(GeomBadInput, ValidityChecksAnswerWithoutLogging) {
  for (badrec::Crv& bad : badrec::BadCurves()) {
    JkErrTestClear();
    if (!bad.degenerate) {
      EXPECT_EQ(JkCrvValid(bad.ptr()), 0) << bad.what;
    } else {
      EXPECT_EQ(JkCrvValid(bad.ptr()), 1) << bad.what;
      EXPECT_EQ(ChkDegenCv(bad.ptr(), 1e-6), 1);
    }
    int code = 0;
    if (!bad.null) {
      ASSERT_EQ(CrvChkValid(bad.ptr(), nullptr, nullptr, &code, nullptr), 0);
      if (!bad.degenerate) {
        EXPECT_NE(code, 0) << bad.what;
      }
    } else {
      EXPECT_EQ(CrvChkValid(nullptr, nullptr, nullptr, &code, nullptr), 1);
    }
    // The knot check answers for the knot vector alone.
    const std::string& w = bad.what;
    bool knotFault = bad.fault == badrec::kNull || bad.fault == badrec::kKnotCount || bad.fault == badrec::kKnotDecr ||
                     bad.fault == badrec::kDegree || w == "no knot array" || w == "infinite knot";
    EXPECT_EQ(JkKnotValid(bad.ptr()), knotFault ? 0 : 1) << bad.what;
    EXPECT_EQ(JkErrTestCount(), 0) << bad.what;
  }
  for (badrec::Srf& bad : badrec::BadSurfaces()) {
    JkErrTestClear();
    EXPECT_EQ(JkSrfValid(bad.ptr()), bad.degenerate ? 1 : 0) << bad.what;
    int code = 0, stored = 0, expected = 0;
    if (bad.null) {
      EXPECT_EQ(SrfChkValid(nullptr, 1e-6, &code, &stored, &expected), 1);
    } else {
      ASSERT_EQ(SrfChkValid(bad.ptr(), 1e-6, &code, &stored, &expected), 0) << bad.what;
      if (!bad.degenerate) {
        EXPECT_NE(code, 0) << bad.what;
      }
    }
    EXPECT_EQ(JkErrTestCount(), 0) << bad.what;
  }
}

TEST_F(GeomBadInput, ParametersBeyondTheToleranceAreRefusedAndWithinItClamped) {
  badrec::Crv good = badrec::GoodCrv("good", 0);
  JsEvalCurv e{};
  JkErrTestClear();
  EXPECT_EQ(JkCrvEvalGeom(&good.c, 1.0 + 1e-13, 0, 1, &e), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
  JsEvalCurv end{};
  JkCrvEvalGeom(&good.c, 1.0, 0, 1, &end);
  EXPECT_EQ(e.pnt.x, end.pnt.x);
  for (double t : {1.001, -0.5, 1e300}) {
    JkErrTestClear();
    EXPECT_EQ(JkCrvEvalGeom(&good.c, t, 0, 1, &e), 1) << t;
    EXPECT_EQ(LastAlert(), badrec::kParam) << t;  // parameter out of range
  }
  badrec::Srf srf = badrec::GoodSrf("good", 0);
  JsEvalSurf s{};
  JkErrTestClear();
  EXPECT_EQ(JkSrfEvalGeom(&srf.s, 0.5, 2.5, 0, &s), 1);
  EXPECT_EQ(LastAlert(), badrec::kParam);
  // A pole is a valid surface.
  JsNurbSurf* sphere = Sphere(1.0);
  EXPECT_EQ(JkSrfValid(sphere), 1);
  JkSrfFree(sphere);
}

TEST_F(GeomBadInput, NullArgumentsAreRefused) {
  OwnedCrv cubic = Cubic3();
  JkErrTestClear();
  EXPECT_EQ(JkCrvEvalGeom(&cubic.c, 0.5, 0, 1, nullptr), 1);
  EXPECT_EQ(ExtractSubCurve(&cubic.c, 0.1, 0.5, nullptr), 1);
  EXPECT_EQ(JkNrbMkCrv(1, 3, nullptr, 0.0, nullptr), 1);
  EXPECT_EQ(JkBndBoxInit(3, nullptr), 1);
  EXPECT_NE(JkHierBndVolAdd(nullptr, nullptr), 0);
  EXPECT_EQ(JkCrvXform(&cubic.c, nullptr), 1);
  EXPECT_EQ(JkErrTestCount(), 6);
  EXPECT_EQ(JkCrvFree(static_cast<JsNurbCurv*>(nullptr)), 0);
  EXPECT_EQ(JkSrfFree(static_cast<JsNurbSurf*>(nullptr)), 0);
}
