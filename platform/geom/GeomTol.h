#pragma once
// Start-up, tolerances, switches and the callback hooks of the geometry layer.

// The tolerance values are chosen once, here and in GeomTol.cpp; README.md
// says why each has its value.
#include "geom/GeomApi.h"
#include "geom/GeomRecords.h"

// Start and stop the geometry and NURBS modules (arguments unused, pass 0).
// Start-up loads the layer's alert file and sets every tolerance and switch
// to its default; 0 on success.
TARVO_GEOM_API int JkGeomInit(int a, int b);
TARVO_GEOM_API int JkNurbsInit(int a, int b);
TARVO_GEOM_API int JkGeomExit();
TARVO_GEOM_API int JkNurbsExit();

// Point tolerance of model space (model units; callers may set it for the
// length of a call and restore it).
extern TARVO_GEOM_API double JgTolPoint;
// Point tolerance of 2D spaces (sketch planes, surface parameter spaces).
extern TARVO_GEOM_API double JgTolPoint2;
// Angle tolerance as a small cosine-like measure: two unit directions count
// as parallel when 1 - |cos| (or |sin|, depending on the caller's test) is
// below it.
extern TARVO_GEOM_API double JgTolAngCos;

// The basic point tolerance (JgTolPoint's default, whatever it is set to now).
TARVO_GEOM_API double TolPointBasic();
// The smallest distance that counts as a gap: below it geometry is exact.
TARVO_GEOM_API double TolPointExactMin();
// The largest point tolerance a closing or healing step may use.
TARVO_GEOM_API double TolPointMax();
// The loosest point tolerance of all: whether a point taken from a curve
// still lies on it after the curve was rebuilt (10 x TolPointMax).
TARVO_GEOM_API double TolPointVeryLoose();
// Ratio of the loose to the basic tolerance used as a tie margin.
TARVO_GEOM_API double TolPointMaxFactor();

// Switches read by the layer and its callers.
extern TARVO_GEOM_API int JgGeomCCiCoinOn;      // curve-curve intersection finds overlaps (1)
extern TARVO_GEOM_API int JgCrvPntSampNum;      // sample count of curve-on-surface checks
extern TARVO_GEOM_API int JgNsurfUseLim;        // surface fetch narrows to its limits (0 off)
extern TARVO_GEOM_API int JgCdXlatorActive;     // a translator is importing (0 no)
extern TARVO_GEOM_API int JgImportWithNewPipe;  // import runs the new pipeline (0 no)

// Callback hooks the host fills at start-up (null until then). The layer
// calls the display hooks only to draw intermediate geometry when debugging
// and the add hooks when an operation must add geometry to the model.
extern TARVO_GEOM_API int (*JkDbCrvEntGet)(void* ent, int word, int selector);
extern TARVO_GEOM_API int (*JkDbGetGeomIdx)(int entry, int object, int* geomIdx, int* entryOut);
extern TARVO_GEOM_API int (*JkDbCrvAdd)(const JsNurbCurv* crv, int* index);
extern TARVO_GEOM_API int (*JkDbSrfAdd)(const JsNurbSurf* srf, int* index);
extern TARVO_GEOM_API int (*JkDbPntAdd)(const double* pnt, int* index);
extern TARVO_GEOM_API int (*JkDbAnnoDisp)(void* p1, void* p2, double size, void* p4);
extern TARVO_GEOM_API int (*JkDbPntDisp)(const double* pnt, int ncoord);
extern TARVO_GEOM_API int (*JkDbCrvDisp)(const JsNurbCurv* crv);
extern TARVO_GEOM_API int (*JkDbLineDisp)(const double* line);
extern TARVO_GEOM_API int (*JkDbSrfDisp)(const JsNurbSurf* srf);
extern TARVO_GEOM_API int (*JkDbSetLineCol)(unsigned char colour);
extern TARVO_GEOM_API int (*JkDbSetLineType)(unsigned char type);
extern TARVO_GEOM_API int (*JkDbSetLineWdth)(double width);
extern TARVO_GEOM_API int (*JkDbGetLineCol)();
extern TARVO_GEOM_API int (*JkDbGetLineType)();
extern TARVO_GEOM_API double (*JkDbGetLineWdth)();
extern TARVO_GEOM_API int (*JkDbSetPntCol)(unsigned char colour);
extern TARVO_GEOM_API int (*JkDbSetPntType)(unsigned char type);
extern TARVO_GEOM_API int (*JkDbGetPntCol)();
extern TARVO_GEOM_API int (*JkDbGetPntType)();
extern TARVO_GEOM_API int (*JkDbDelTemp)();
extern TARVO_GEOM_API int (*JkDbFlushDisp)();

#ifdef TARVO_TEST_HOOKS
// Test hook: the error-number base of the layer's alert file (loads it when
// it is not loaded yet; -1 when it cannot be found).
TARVO_GEOM_API int JkGeomTestErrBase();
#endif  // TARVO_TEST_HOOKS
