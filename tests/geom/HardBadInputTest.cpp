// The table of malformed records through every projection, intersection,
// recognition, fitting, offset and profile operation that takes one: status 1
// (or a "no" from a yes/no test, or the projection's failure code), the
// record's fault logged, nothing leaked, nothing changed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "BadRecords.h"
#include "GeomHardUtil.h"
#include "geom/GeomFit.h"
#include "geom/GeomIsect.h"
#include "geom/GeomOffset.h"
#include "geom/GeomProfile.h"
#include "geom/GeomProject.h"
#include "geom/GeomRecog.h"

using namespace hardtest;

namespace {

// How an operation reports bad input: status 1, a yes/no test that answers
// 0, or the projection's failure code.
enum class Answer { Status, No, Code };

// One row of the curve table. run puts the given curve into one argument of one operation, fills
// the other arguments with good values and hands back the raw return value; answer says which raw
// value counts as a refusal. name appears only in failure messages.
struct CrvOp {
  const char* name;
  Answer answer;
  std::function<int(JsNurbCurv*)> run;
};
// The same kind of row for a surface argument. The flag defaults to false, so a row has to opt in
// before the null record is skipped for it.
struct SrfOp {
  const char* name;
  Answer answer;
  std::function<int(JsNurbSurf*)> run;
  bool nullIsDefault = false;  // a null surface means one the operation already holds
};

// Good partners of the bad records.
struct Partners {
  // line3 fills the arguments that take a curve in space, line2 most of those that take a curve in
  // a surface's parameter plane, hence its two-coordinate points and the dimension 2.
  JsNurbSurf* plane = Plane(P(-5, -5, 0), P(1, 0, 0), P(0, 1, 0), 10, 10);
  JsNurbCurv* line3 = Line(P(-1, -1, 0), P(1, 1, 0));
  JsNurbCurv* line2 = Line(P(0.1, 0.1), P(0.9, 0.8), 2);
  // Runs through the delete in TearDownTestSuite, once the last test of the suite is over.
  ~Partners() {
    JkSrfFree(plane);
    JkCrvFree(line3);
    JkCrvFree(line2);
  }
};
// The lambdas of both tables read this pointer when they run, not when the table is built, so a
// table may be built at any time but its rows may run only between SetUpTestSuite and
// TearDownTestSuite.
Partners* gp = nullptr;

// Builds a fresh table on each call. An operation that takes more than one curve can have a row
// per argument, as JkCrvOrientSame has, and then the row names must differ so that a failure
// message tells which argument was bad.
std::vector<CrvOp> CurveOps() {
  // Static, so the lambdas can use it without capturing it and its address stays good after this
  // function has returned.
  static const JsPoint q{0.3, 0.2, 0.1};
  return {
      {"JkDistPntCrv", Answer::Status,
       [](JsNurbCurv* c) {
         // Out parameters like these stay unset because nothing reads them afterwards: the verdict
         // rests on the return value, the alert and the block count.
         double t, d;
         JsPoint p;
         return JkDistPntCrv(&q, c, 0, &t, &p, &d);
       }},
      {"JkPntProjCurv", Answer::Status,
       [](JsNurbCurv* c) {
         // The bad curve is handed over inside an entity here, so the operation has to look at the
         // curve the entity refers to and not just at its own pointer arguments.
         JsGeomEnt e = CurveEnt(c);
         double t;
         JsPoint p;
         return JkPntProjCurv(&q, &e, 0.5, 1e-9, &t, &p);
       }},
      {"JkPntOnCrvPrj", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt e = CurveEnt(c);
         double d;
         return JkPntOnCrvPrj(&q, &e, 0.5, 1e-9, 1, &d);
       }},
      {"JkPntPrjCrvWrap", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt e = CurveEnt(c);
         double t;
         JsPoint p;
         return JkPntPrjCrvWrap(&q, &e, 0.5, 1e-9, &t, &p);
       }},
      {"JkNrbEvalDist", Answer::Status,
       [](JsNurbCurv* c) {
         JsPoint pp = q;
         JsGeomEnt a{};
         a.kind = JK_ENT_POINT;
         a.pnt = &pp;
         JsGeomEnt b = CurveEnt(c);
         double d;
         return JkNrbEvalDist(&a, &b, 3, nullptr, nullptr, nullptr, nullptr, &d);
       }},
      {"CrvSpaceToUV", Answer::Status,
       [](JsNurbCurv* c) {
         // Starts at null so that the free below has a defined value to work on even if the
         // operation never writes its result. Should the bad curve be accepted by mistake, the
         // result is still released and the failure shows up as a wrong status alone.
         JsNurbCurv* o = nullptr;
         int st = CrvSpaceToUV(c, gp->plane, 1e-9, 1e-9, 3, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkCrvUVtoNrb", Answer::Status,
       [](JsNurbCurv* c) {
         JsNurbCurv* o = nullptr;
         int st = JkCrvUVtoNrb(gp->plane, c, 1e-7, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"NrmPrjCv1To1", Answer::Status,
       [](JsNurbCurv* c) {
         JsNrmPrjRes r{};
         int st = NrmPrjCv1To1(c, gp->plane, 1e-7, &r);
         // The braces on r start its entries at null, so the whole array can be gone through
         // whatever the status was.
         for (auto& x : r.crv) JkCrvFree(&x);
         return st;
       }},
      {"JkIsectGeomEnts", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt a = CurveEnt(c), b = CurveEnt(gp->line3);
         // The list is destroyed when the lambda returns, which is before ExpectRefused counts the
         // live blocks again.
         IsectList l;
         return JkIsectGeomEnts(1, &a, 1, &b, 1, nullptr, l.l);
       }},
      {"JkCrvSelfIsect", Answer::Status,
       [](JsNurbCurv* c) {
         int f, n;
         JsGenIsect* r = nullptr;
         int st = JkCrvSelfIsect(c, nullptr, 1e-7, &f, &n, &r, 0);
         // n is used only when a table came back; without one it may never have been set.
         if (r) FreeGenIsecTbl(n, r);
         return st;
       }},
      {"JkSrfCrvXRefPln", Answer::Status,
       [](JsNurbCurv* c) {
         JsPoint o{0, 0, 0}, n{1, 0, 0};
         int k;
         JsPoint* pts = nullptr;
         int st = JkSrfCrvXRefPln(c, gp->plane, &o, &n, 1e-9, &k, &pts, nullptr);
         JkMemFree(&pts);
         return st;
       }},
      {"JkIntIsectClsfy", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt a = CurveEnt(c), b = CurveEnt(gp->line2);
         double tol[2] = {1e-9, 1e-9};
         int r;
         return JkIntIsectClsfy(&a, 0.5, 1, nullptr, &b, 0.5, 0, tol, 0, &r);
       }},
      {"JkGetLoopOrient", Answer::Status,
       [](JsNurbCurv* c) {
         const JsNurbCurv* l[1] = {c};
         int o;
         return JkGetLoopOrient(1, l, &o);
       }},
      {"JkCrvSame", Answer::Status,
       [](JsNurbCurv* c) {
         int s;
         double d;
         return JkCrvSame(c, nullptr, gp->line3, nullptr, 3, 1e-9, 0, &s, &d);
       }},
      {"JkGeomSameGap", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt a = CurveEnt(c), b = CurveEnt(gp->line3);
         int s;
         double g;
         return JkGeomSameGap(&a, &b, 1e-9, &s, &g);
       }},
      {"JkCrvOrientSameNoTol", Answer::Status,
       [](JsNurbCurv* c) {
         int s;
         return JkCrvOrientSameNoTol(gp->line2, gp->plane, c, &s);
       }},
      {"ChkCrvOnSurf", Answer::Status,
       [](JsNurbCurv* c) {
         int on;
         return ChkCrvOnSurf(c, gp->plane, 1e-7, &on);
       }},
      {"CvCvMxMnDist", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt a = CurveEnt(c), b = CurveEnt(gp->line3);
         double lo, hi;
         return CvCvMxMnDist(&a, &b, 8, 0, 0, &lo, &hi);
       }},
      {"JkNrb2CrvPrim", Answer::Status,
       [](JsNurbCurv* c) {
         JsCrvPrim p;
         return JkNrb2CrvPrim(c, &p);
       }},
      {"JkLoftCrvRefit", Answer::Status,
       [](JsNurbCurv* c) {
         // The bad curve comes second, behind a good one, so checking just the first input would
         // not be enough to pass.
         const JsNurbCurv* in[2] = {gp->line3, c};
         JsNurbCurv* o[2] = {};
         int st = JkLoftCrvRefit(2, in, 1e-6, 1e-7, o);
         JkCrvFree(&o[0]);
         JkCrvFree(&o[1]);
         return st;
       }},
      {"OffsetCrvOnSrf", Answer::Status,
       [](JsNurbCurv* c) {
         JsNurbCurv* o = nullptr;
         int st = OffsetCrvOnSrf(gp->plane, c, nullptr, 0.5, 1e-7, 1, 0, 1, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkPmkBndPoly2", Answer::Status,
       [](JsNurbCurv* c) {
         JsPrfLpElem e{};
         // Only crv is set in the element. The boundary and its element live on the stack, so the
         // polygon the operation may attach is the one thing to free.
         e.crv = c;
         JsPrfBnd b{};
         b.count = 1;
         b.elems = &e;
         int st = JkPmkBndPoly2(&b);
         JkMemFree(&b.poly);
         return st;
       }},
      {"JkProfInPtCk", Answer::Status,
       [](JsNurbCurv* c) {
         JsPrfLpElem e{};
         e.crv = c;
         // The loop starts without a polygon. Nothing here frees one, so a polygon left behind in
         // lp after a refusal would count as a leak.
         JsPrfLoop lp{};
         lp.bnd.count = 1;
         lp.bnd.elems = &e;
         JsPoint2 p{0.5, 0.5};
         int r;
         return JkProfInPtCk(&lp, &p, nullptr, &r, 0, 0);
       }},
      {"JkCrvIsLine2", Answer::No, [](JsNurbCurv* c) { return JkCrvIsLine2(c, 1e-9); }},
      {"JkCrvIsArc2", Answer::No, [](JsNurbCurv* c) { return JkCrvIsArc2(1e-9, c, nullptr, 0, nullptr); }},
      {"JkCrvIsConic2", Answer::No, [](JsNurbCurv* c) { return JkCrvIsConic2(1e-9, c); }},
      {"JkCv2DCkInst", Answer::No,
       [](JsNurbCurv* c) {
         int k;
         return JkCv2DCkInst(c, &k);
       }},
      {"UvCvIsOnSeam", Answer::No, [](JsNurbCurv* c) { return UvCvIsOnSeam(c, gp->plane, 1e-9, 1e-9); }},
      {"DistPntCrv", Answer::Status,
       [](JsNurbCurv* c) {
         double t, d;
         JsPoint p;
         return DistPntCrv(&q, c, &t, &p, &d);
       }},
      {"PrjCvOnXRectPln", Answer::Status,
       [](JsNurbCurv* c) {
         JsNurbCurv* o = nullptr;
         int st = PrjCvOnXRectPln(1e-9, c, gp->plane, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkCrvOrientSame 3D", Answer::Status,
       [](JsNurbCurv* c) {
         // The bad curve is the last argument here, the one compared with the uv curve on the
         // surface; the next row puts it in the uv curve's place.
         int s;
         return JkCrvOrientSame(gp->line2, gp->plane, c, 1e-7, &s);
       }},
      {"JkCrvOrientSame uv", Answer::Status,
       [](JsNurbCurv* c) {
         int s;
         return JkCrvOrientSame(c, gp->plane, gp->line3, 1e-7, &s);
       }},
      {"OffsetCvOnSf", Answer::Status,
       [](JsNurbCurv* c) {
         JsNurbCurv* o = nullptr;
         int st = OffsetCvOnSf(gp->plane, c, nullptr, nullptr, 0.5, 1e-7, 1, 2, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkGeomIsect", Answer::Status,
       [](JsNurbCurv* c) {
         JsGeomEnt a = CurveEnt(c), b = SurfEnt(gp->plane);
         IsectList l;
         return JkGeomIsect(1, &a, 1, &b, 0, nullptr, l.l);
       }},
      {"JkNMVtxIsctClfy", Answer::Status,
       [](JsNurbCurv* c) {
         // The bad curve is the second of the two branches, while the first branch and the
         // candidate are both the good line2.
         JsGeomEnt bs[2] = {CurveEnt(gp->line2), CurveEnt(c)};
         double ts[2] = {0.0, 1.0}, tol[2] = {1e-9, 1e-9};
         int fwd[2] = {1, 1}, r;
         JsGeomEnt cand = CurveEnt(gp->line2);
         return JkNMVtxIsctClfy(2, bs, ts, fwd, nullptr, &cand, 0.0, 0, tol, &r);
       }},
      {"JkCkCvsCoPln", Answer::Status,
       [](JsNurbCurv* c) {
         int k;
         return JkCkCvsCoPln(1e-9, gp->line3, c, &k);
       }},
      {"JkCrvIsLine3", Answer::No, [](JsNurbCurv* c) { return JkCrvIsLine3(1e-9, c); }},
  };
}

// Works like CurveOps, with the bad surface in place of the bad curve. JkSrfPrjPntGlbl is the one
// row judged by Answer::Code.
std::vector<SrfOp> SurfaceOps() {
  static const JsPoint q{0.3, 0.2, 0.1};
  return {
      {"DistPntSrf", Answer::Status,
       [](JsNurbSurf* s) {
         JsPoint2 uv;
         JsPoint f;
         double d;
         return DistPntSrf(&q, s, 0, &uv, &f, &d);
       }},
      {"JkSrfPrjPntGlbl", Answer::Code,
       [](JsNurbSurf* s) {
         JsPoint2 uv;
         JsPoint f;
         return JkSrfPrjPntGlbl(s, &q, nullptr, nullptr, nullptr, 10, 1e-9, 1e-12, 0, nullptr, 0, &uv, &f);
       }},
      {"DistPntSrfMeshInit", Answer::Status,
       [](JsNurbSurf* s) {
         JsSrfPtMesh* m = nullptr;
         int st = DistPntSrfMeshInit(s, 0, &m);
         SfPtMeshDealloc(&m);
         return st;
       }},
      {"JkSrfPtGetDtm", Answer::Status,
       [](JsNurbSurf* s) {
         JsMat3 m;
         return JkSrfPtGetDtm(s, &q, &m);
       }},
      {"JkPntOnSrf", Answer::Status,
       [](JsNurbSurf* s) {
         JsPoint d{0, 0, -1};
         JsPoint2 uv;
         JsPoint h;
         return JkPntOnSrf(s, &q, &d, 1e-9, &uv, &h);
       }},
      {"CrvSpaceToUV", Answer::Status,
       [](JsNurbSurf* s) {
         JsNurbCurv* o = nullptr;
         int st = CrvSpaceToUV(gp->line3, s, 1e-9, 1e-9, 3, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkCrvUVtoNrb", Answer::Status,
       [](JsNurbSurf* s) {
         JsNurbCurv* o = nullptr;
         int st = JkCrvUVtoNrb(s, gp->line2, 1e-7, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"NrmPrjCv1To1", Answer::Status,
       [](JsNurbSurf* s) {
         JsNrmPrjRes r{};
         int st = NrmPrjCv1To1(gp->line3, s, 1e-7, &r);
         for (auto& x : r.crv) JkCrvFree(&x);
         return st;
       }},
      {"JkIsectGeomEnts", Answer::Status,
       [](JsNurbSurf* s) {
         JsGeomEnt a = CurveEnt(gp->line3), b = SurfEnt(s);
         IsectList l;
         return JkIsectGeomEnts(1, &a, 1, &b, 1, nullptr, l.l);
       }},
      {"IsectCSAnalyt", Answer::Status,
       [](JsNurbSurf* s) {
         JsGeomEnt a = CurveEnt(gp->line3), b = SurfEnt(s);
         IsectList l;
         int done;
         return IsectCSAnalyt(&a, &b, 0, nullptr, l.l, &done);
       }},
      {"JkSSi2PtValSlvr", Answer::Status,
       [](JsNurbSurf* s) {
         JsSSiPnt a{}, b{};
         a.pnt = P(0, 0, 0);
         b.pnt = P(1, 0, 0);
         double d[4] = {};
         JsGenIsect rec;
         int st = JkSSi2PtValSlvr(s, gp->plane, &a, &b, nullptr, 2, 1, 1, 0, -1.0, 1e-6, d, 0, &rec);
         // rec is purged only after status 0 or 5. On the expected 1 it is left alone, so a
         // refusing operation must not count on its caller to release anything put there.
         if (st == 0 || st == 5) JkGenIsectPurge(&rec);
         return st;
       }},
      {"JkSfSfDupChk", Answer::Status,
       [](JsNurbSurf* s) {
         int a, b;
         return JkSfSfDupChk(gp->plane, s, 1e-9, 1, 1, &a, &b);
       }},
      {"ChkCrvOnSurf", Answer::Status,
       [](JsNurbSurf* s) {
         int on;
         return ChkCrvOnSurf(gp->line3, s, 1e-7, &on);
       }},
      {"JkNrb2Plane", Answer::Status,
       [](JsNurbSurf* s) {
         JsPlaneDef d;
         return JkNrb2Plane(s, &d);
       }},
      {"CylinderGeom", Answer::Status,
       [](JsNurbSurf* s) {
         double r;
         JsPoint a, b;
         int c;
         return CylinderGeom(s, 1, &r, &a, &b, &c);
       }},
      {"ConeGeom", Answer::Status,
       [](JsNurbSurf* s) {
         double r, r2;
         JsPoint a, b;
         int c;
         return ConeGeom(s, 1, &r, &r2, &a, &b, &c);
       }},
      {"TorusGeom", Answer::Status,
       [](JsNurbSurf* s) {
         double R, r;
         JsPoint c, a;
         return TorusGeom(s, &R, &r, &c, &a);
       }},
      {"JkSrfAxis", Answer::Status,
       [](JsNurbSurf* s) {
         JsPoint a, b;
         return JkSrfAxis(s, &a, &b);
       }},
      {"OffsetCrvOnSrf", Answer::Status,
       [](JsNurbSurf* s) {
         JsNurbCurv* o = nullptr;
         int st = OffsetCrvOnSrf(s, gp->line3, nullptr, 0.5, 1e-7, 1, 0, 1, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkSrfGetDefBnd", Answer::Status,
       [](JsNurbSurf* s) {
         JsNurbCurv* uv[4];
         JsNurbCurv* c3[4];
         JsPoint co[4];
         int st = JkSrfGetDefBnd(s, uv, c3, co);
         // The arrays start unset, so their entries may be read only after success, when all eight
         // curves belong to the caller. Curves made before a failure have to be released by the
         // operation itself or the block count gives them away.
         if (st == 0)
           for (int i = 0; i < 4; ++i) {
             JkCrvFree(&uv[i]);
             JkCrvFree(&c3[i]);
           }
         return st;
       }},
      {"JkMPSrfIntegral", Answer::Status,
       [](JsNurbSurf* s) {
         double a;
         return JkMPSrfIntegral(s, nullptr, 1, 0, nullptr, &a);
       }},
      {"JkSameSrfPtNoPole", Answer::No,
       [](JsNurbSurf* s) {
         // The same point is passed twice, so the expected 0 cannot come from a difference between
         // the points.
         JsPoint2 a{0, 0};
         return JkSameSrfPtNoPole(s, &a, &a);
       }},
      {"JkSrfChkPole", Answer::No,
       [](JsNurbSurf* s) {
         JsPoint2 a{0, 0};
         return JkSrfChkPole(s, &a, 1e-9);
       }},
      {"JkSrfChkPntNearPole", Answer::No, [](JsNurbSurf* s) { return JkSrfChkPntNearPole(s, &q, 1e-9); }},
      {"JkSrfIsCyl", Answer::No, [](JsNurbSurf* s) { return JkSrfIsCyl(s, 1e-9); }},
      {"JkSrfTypeChk", Answer::No, [](JsNurbSurf* s) { return JkSrfTypeChk(1e-9, s); }},
      {"UvCvIsOnSeam", Answer::No, [](JsNurbSurf* s) { return UvCvIsOnSeam(gp->line2, s, 1e-9, 1e-9); }},
      {"DistPntSrfWithMeshEnt", Answer::Status,
       [](JsNurbSurf* s) {
         // A mesh of a good surface with a bad one given: the surface given is searched.
         JsSrfPtMesh* m = nullptr;
         // 0 is not a refusal for Answer::Status, so a mesh that could not be built makes the row
         // fail; returning 1 here would pass for the refusal being tested.
         if (DistPntSrfMeshInit(gp->plane, 0, &m) != 0) return 0;
         JsPoint2 uv;
         JsPoint f;
         double d;
         int st = DistPntSrfWithMeshEnt(&q, s, 0, &m, &uv, &f, &d);
         SfPtMeshDealloc(&m);
         return st;
       },
       true},
      {"PrjCvOnXRectPln", Answer::Status,
       [](JsNurbSurf* s) {
         JsNurbCurv* o = nullptr;
         int st = PrjCvOnXRectPln(1e-9, gp->line3, s, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkCrvOrientSame", Answer::Status,
       [](JsNurbSurf* s) {
         int k;
         return JkCrvOrientSame(gp->line2, s, gp->line3, 1e-7, &k);
       }},
      {"OffsetCvOnSf", Answer::Status,
       [](JsNurbSurf* s) {
         JsNurbCurv* o = nullptr;
         int st = OffsetCvOnSf(s, gp->line2, nullptr, nullptr, 0.5, 1e-7, 1, 2, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkGeomIsect", Answer::Status,
       [](JsNurbSurf* s) {
         JsGeomEnt a = CurveEnt(gp->line3), b = SurfEnt(s);
         IsectList l;
         return JkGeomIsect(1, &a, 1, &b, 0, nullptr, l.l);
       }},
  };
}

bool Refused(Answer a, int st) {
  switch (a) {
    // Only exactly 1 counts. Another nonzero status, such as the 5 that the JkSSi2PtValSlvr row
    // also handles, fails the test.
    case Answer::Status: return st == 1;
    // A plain "no" on a good record is 0 as well, so this value alone does not prove a refusal;
    // the alert check in ExpectRefused tells the two apart.
    case Answer::No: return st == 0;
    case Answer::Code: return st == JK_PRJ_FAILED;
  }
  // Reached only by a value outside the enumerators, which then counts as not refused.
  return false;
}

class HardBadInput : public ::testing::Test {
 protected:
  // The partners are made once for the suite, before any block count is taken, so they never
  // appear in a leak difference.
  static void SetUpTestSuite() { gp = new Partners(); }
  static void TearDownTestSuite() {
    delete gp;
    gp = nullptr;
  }
  // Both tests assert that this is not negative before they run any operation.
  void SetUp() override { base_ = JkGeomTestErrBase(); }
  // Runs op on a fixed copy of the bad record: it must refuse it with the
  // record's alert and leak nothing. Answers the copy it ran on.
  template <class Bad, class Op>
  Bad ExpectRefused(const Bad& bad, const Op& op) {
    // Each run gets its own copy, so an operation that writes to its input cannot spoil the next
    // run, and bad stays intact for the caller to compare with.
    Bad rec = bad;
    rec.fix();
    // Cleared for each run, so that an alert left by the previous operation cannot pass for this
    // one's.
    JkErrTestClear();
    // Counted after the copy is made and fixed, so that only the operation's own blocks can make a
    // difference.
    long live = JkMemTestLiveBlocks();
    int st = op.run(rec.ptr());
    // EXPECT rather than ASSERT: the remaining checks and pairs still run after a failure, and
    // ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(Refused(op.answer, st)) << op.name << " on " << bad.what << ": " << st;
    EXPECT_EQ(LastAlert(), bad.fault) << op.name << " on " << bad.what;
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << op.name << " on " << bad.what;
    return rec;
  }
  // The starting value fails the tests' ASSERT_GE unless SetUp replaces it.
  int base_ = -1;
};

}  // namespace

TEST_F(HardBadInput, EveryCurveOperationRefusesEveryBadCurve) {
  ASSERT_GE(base_, 0);
  for (badrec::Crv& bad : badrec::BadCurves()) {
    for (const CrvOp& op : CurveOps()) {
      badrec::Crv rec = ExpectRefused(bad, op);
      // Compares the bytes, not the numbers, so a NaN equals its own copy and a change from 0 to
      // -0 is noticed. The sizes are compared first so that memcmp stays inside both arrays, and
      // empty arrays skip it because their data() may be null.
      EXPECT_TRUE(
          rec.cps.size() == bad.cps.size() &&
          (rec.cps.empty() || std::memcmp(rec.cps.data(), bad.cps.data(), sizeof(double) * rec.cps.size()) == 0))
          << op.name << " on " << bad.what;
    }
  }
}

TEST_F(HardBadInput, EverySurfaceOperationRefusesEveryBadSurface) {
  ASSERT_GE(base_, 0);
  for (badrec::Srf& bad : badrec::BadSurfaces()) {
    for (const SrfOp& op : SurfaceOps()) {
      // With null, such an operation falls back on the surface it already holds, so there is
      // nothing to refuse. DistPntSrfWithMeshEnt, whose mesh is built on the good plane, is the
      // one row that sets the flag.
      if (bad.null && op.nullIsDefault) continue;
      // The returned copy is dropped: surfaces are checked for status, alert and leaks, without
      // the comparison of control values made for curves.
      ExpectRefused(bad, op);
    }
  }
}

// Stands outside the fixture, so gp is null here and the test makes and frees its own geometry.
TEST(HardAllocFailure, EveryFailedAllocationGivesAStatusAndLeaksNothing) {
  JsNurbSurf* cyl = Cylinder(P(0, 0, 0), P(0, 0, 1), 2.0, 0, 5);
  // Runs from the lowest to the highest corner of the cylinder's parameter domain, so the curve
  // spans the full range in both u and v.
  JsNurbCurv* diag = Line(P(cyl->uk.t0, cyl->vk.t0), P(cyl->uk.t1, cyl->vk.t1), 2);
  JsNurbCurv* a = Line(P(0, 0), P(3, 0), 2);
  // Lies on the same axis as a: they cover 0 to 3 and 1 to 5, so they share the stretch from 1 to
  // 3 and the intersection has a result to store.
  JsNurbCurv* b = Line(P(1, 0), P(5, 0), 2);
  std::vector<std::pair<const char*, std::function<int()>>> ops = {
      {"JkCrvUVtoNrb",
       [&] {
         JsNurbCurv* o = nullptr;
         int st = JkCrvUVtoNrb(cyl, diag, 1e-6, &o);
         JkCrvFree(&o);
         return st;
       }},
      {"JkIsectGeomEnts",
       [&] {
         JsGeomEnt ea = CurveEnt(a), eb = CurveEnt(b);
         IsectList l;
         // Making the list can itself be hit by the failing allocation. The 1 stands for a failed
         // run, so the loop goes on to the next n instead of passing a null list on.
         if (!l.l) return 1;
         return JkIsectGeomEnts(1, &ea, 1, &eb, 1, nullptr, l.l);
       }},
      {"DistPntSrfMeshInit",
       [&] {
         JsSrfPtMesh* m = nullptr;
         int st = DistPntSrfMeshInit(cyl, 0, &m);
         SfPtMeshDealloc(&m);
         return st;
       }},
  };
  for (auto& op : ops) {
    bool done = false;
    // Fails the first allocation, then the second and so on, until the operation succeeds because
    // n lies beyond its last one. An operation that makes 7 allocations and reports each failure
    // ends at n = 8; the search gives up after 199.
    for (long n = 1; n < 200 && !done; ++n) {
      long live = JkMemTestLiveBlocks();
      JkMemTestFailAt(n);
      int st = op.second();
      // Switched off as soon as the operation returns, so a failure that was not used up cannot
      // fall on later code.
      JkMemTestFailAt(0);
      // Checked for each n, the successful run included: whether it fails early, late or not at
      // all, the operation and its cleanup must bring the count back.
      EXPECT_EQ(JkMemTestLiveBlocks(), live) << op.first << " failing allocation " << n;
      done = st == 0;
    }
    // Fails if no run gave status 0, which would mean that the loop ended before the operation had
    // been seen to work.
    EXPECT_TRUE(done) << op.first;
  }
  for (auto* c : {diag, a, b}) JkCrvFree(c);
  JkSrfFree(cyl);
}
