// Start-up and exit, the chosen tolerances and switches, the callback hooks
// and the base of the layer's alert file.
#include "geom/GeomTol.h"

#include "core/JkMsg.h"
#include "geom/GeomValid.h"

namespace {
// The chosen values. Model units are millimetres.
constexpr double kTolPointBasic = 1e-6;      // 1 nm: a CAD part of metres stays 9 digits above it
constexpr double kTolPoint2 = 1e-8;          // parameter spaces are O(1)..O(100)
constexpr double kTolAngCos = 1e-6;          // about 1e-6 rad (sine), 1.4e-3 rad (1 - cos)
constexpr double kTolPointExactMin = 1e-9;   // evaluation noise of exact geometry is below it
constexpr double kTolPointMax = 1e-3;        // loosest gap a closing step may bridge
constexpr double kTolPointVeryLoose = 1e-2;  // a point still on a rebuilt curve
constexpr double kTolPointMaxFactor = 10.0;  // tie margin, multiples of the caller's tolerance
}  // namespace

double JgTolPoint = kTolPointBasic;
double JgTolPoint2 = kTolPoint2;
double JgTolAngCos = kTolAngCos;

int JgGeomCCiCoinOn = 1;
int JgCrvPntSampNum = 20;
int JgNsurfUseLim = 0;
int JgCdXlatorActive = 0;
int JgImportWithNewPipe = 0;

int (*JkDbCrvEntGet)(void*, int, int) = nullptr;
int (*JkDbGetGeomIdx)(int, int, int*, int*) = nullptr;
int (*JkDbCrvAdd)(const JsNurbCurv*, int*) = nullptr;
int (*JkDbSrfAdd)(const JsNurbSurf*, int*) = nullptr;
int (*JkDbPntAdd)(const double*, int*) = nullptr;
int (*JkDbAnnoDisp)(void*, void*, double, void*) = nullptr;
int (*JkDbPntDisp)(const double*, int) = nullptr;
int (*JkDbCrvDisp)(const JsNurbCurv*) = nullptr;
int (*JkDbLineDisp)(const double*) = nullptr;
int (*JkDbSrfDisp)(const JsNurbSurf*) = nullptr;
int (*JkDbSetLineCol)(unsigned char) = nullptr;
int (*JkDbSetLineType)(unsigned char) = nullptr;
int (*JkDbSetLineWdth)(double) = nullptr;
int (*JkDbGetLineCol)() = nullptr;
int (*JkDbGetLineType)() = nullptr;
double (*JkDbGetLineWdth)() = nullptr;
int (*JkDbSetPntCol)(unsigned char) = nullptr;
int (*JkDbSetPntType)(unsigned char) = nullptr;
int (*JkDbGetPntCol)() = nullptr;
int (*JkDbGetPntType)() = nullptr;
int (*JkDbDelTemp)() = nullptr;
int (*JkDbFlushDisp)() = nullptr;

double TolPointBasic() { return kTolPointBasic; }
double TolPointExactMin() { return kTolPointExactMin; }
double TolPointMax() { return kTolPointMax; }
double TolPointVeryLoose() { return kTolPointVeryLoose; }
double TolPointMaxFactor() { return kTolPointMaxFactor; }

// Looked up on every use rather than kept: the core answers a loaded file's
// base at once, and a test that makes the core forget its files gets the
// file loaded afresh instead of a stale base.
int GeomErrBase() {
  int base = -1;
  return JkErrLoadFile("Geom.ALERT", &base) == 0 ? base : -1;
}

#ifdef TARVO_TEST_HOOKS
int JkGeomTestErrBase() { return GeomErrBase(); }
#endif  // TARVO_TEST_HOOKS

int JkGeomInit(int, int) {
  JgTolPoint = kTolPointBasic;
  JgTolPoint2 = kTolPoint2;
  JgTolAngCos = kTolAngCos;
  JgGeomCCiCoinOn = 1;
  JgCrvPntSampNum = 20;
  JgNsurfUseLim = 0;
  JgCdXlatorActive = 0;
  JgImportWithNewPipe = 0;
  return GeomErrBase() < 0 ? 1 : 0;
}

int JkNurbsInit(int, int) { return GeomErrBase() < 0 ? 1 : 0; }

int JkGeomExit() { return 0; }

int JkNurbsExit() { return 0; }
