#pragma once
// Views, viewports and coordinate maps of the display.

// Spaces: object (through the matrix stack) -> world -> view-local (the
// view frame's coordinates: x right, y up, z towards the eye) -> device
// (window pixels, x right, y up from the bottom; depth = local z). "Scr"
// is device relative to the view centre (ObjToScr) or to the viewport's
// lower-left corner (ObjToScr2). "Pln" is the view plane in local
// coordinates (z 0). Names ending in DP work in double precision.
#include <cstdint>

#include "core/JsGeom.h"
#include "disp/DispApi.h"
#include "disp/DispTypes.h"

TARVO_DISP_API int diSetDspDev(int device);          // 0 screen, 1 pick, 5 measuring
TARVO_DISP_API int diInqDspDev();                    // the device diSetDspDev selected (0 at start)
TARVO_DISP_API int diSetVu(int view);                // makes viewport `view` current
TARVO_DISP_API int diSetVuExt(const double ext[4]);  // shows xmin, xmax, ymin, ymax of the view plane
TARVO_DISP_API int diSetVuMat(const JsMat3* frame);  // the current view's frame
TARVO_DISP_API int diSetVuParam(int view, const JsDview3* block);
// The current viewport takes over the view block stored for it
// (diSetVuParam): its frame becomes the block's matrix (rows m0..m3, m4..m7,
// m8..m11: the x, y and z axes with the origin in the last column). A block
// whose matrix is all zero (never set) leaves the frame; 0 either way.
TARVO_DISP_API int DspSetVu();
// Viewport `vport` becomes current with its rectangle at window fractions.
TARVO_DISP_API int diSetVuPort(int vport, float x0, float y0, float x1, float y1);
TARVO_DISP_API int diSetVuRefPnt(const float* p);  // null clears
TARVO_DISP_API int diGetVuRefPnt(float p[3]);      // 1 (an answer) when none is set
TARVO_DISP_API int diIsVuRefPntSet();
TARVO_DISP_API int diGetSpcRefPnt(float p[3]);
TARVO_DISP_API int diIsSpcRefPnt();
TARVO_DISP_API int diSetSpcRefPnt(const float* p, int inUse);
// Standard view frames: 0 front, 1 back, 2 top, 3 bottom, 4 left, 5 right, 6 isometric.
TARVO_DISP_API int diGetStdVuMat(int kind, JsMat3* frame);
// Definition of viewport `view` (-1 the current one).
TARVO_DISP_API int diInqVuDef(int view, DiViewRec* out);
TARVO_DISP_API int diVuLimits(int dim);
TARVO_DISP_API int diClearActVu();
TARVO_DISP_API int diDrawVuBorder(int vport, int on);
TARVO_DISP_API int diVportBorderSet(int vport);
TARVO_DISP_API int diViewPush();
TARVO_DISP_API int diViewPop();
TARVO_DISP_API int diViewSetPipe();
TARVO_DISP_API int diViewAnimChange(const JsMat3* to, const double ext[4]);
// Zoom to what was drawn: Init clears the measured extent, drawing with
// device 5 extends it, Ext fits the view to it (or to a given box). Ext
// without a box answers 1, not logged, when nothing was measured.
TARVO_DISP_API int diZoomAllInit();
TARVO_DISP_API int diZoomAllExt();
TARVO_DISP_API int diZoomAllExt(const double box[6]);
TARVO_DISP_API int diZoomAll(int mode);
// Sheet size n (1 to 8): name (up to 31 characters), width and height in mm.
TARVO_DISP_API int diInqSheet(int n, char name[32], double* w, double* h);
// 1 when the device point lies in the active viewport (or in vport); a null
// point or a viewport outside 0..11 answers 0, logged.
TARVO_DISP_API int diPntInVu(const float dev[2]);
// The current view's scale: device pixels per world unit (its height in
// pixels over the height of the view plane it shows); 0 while the view has
// no extent or no pixels yet.
TARVO_DISP_API float diCurVuScale();
TARVO_DISP_API int diPntInVu2(int vport, const float dev[2]);

TARVO_DISP_API int diObjToScr(const float obj[3], float scr[3]);
TARVO_DISP_API int diObjToScr2(const float obj[3], float scr[3]);
TARVO_DISP_API int diObjToDev(const float obj[3], float dev[3]);
TARVO_DISP_API int diObjToDev3(const double obj[3], double dev[3]);
TARVO_DISP_API int diObjToDevVuId(int view, const float obj[3], float dev[3]);
TARVO_DISP_API int diDevToPln(const float dev[2], float pln[3]);
TARVO_DISP_API int diDevToWld(int x, int y, float wld[3]);
TARVO_DISP_API int diDevToObjDP(const double dev[2], double obj[3]);
TARVO_DISP_API int diRdevToObj(const float dev[3], float obj[3]);
TARVO_DISP_API int diRdevToPln(const float dev[2], float pln[3]);
TARVO_DISP_API int diRdevToWld(const float dev[3], float wld[3]);
// Local to world through a frame, or through the current view's frame.
TARVO_DISP_API int diLocToWld(const JsMat3* frame, const float loc[3], float wld[3]);
TARVO_DISP_API int diLocToWld(const float loc[3], float wld[3]);
TARVO_DISP_API int diLocToWldDP(const JsMat3* frame, const double loc[3], double wld[3]);
TARVO_DISP_API int diLocToWldDP(const double loc[3], double wld[3]);
TARVO_DISP_API int diWldToLoc(const JsMat3* frame, const float wld[3], float loc[3]);
TARVO_DISP_API int diWldToLoc(const float wld[3], float loc[3]);
TARVO_DISP_API int diWldToLocDP(const JsMat3* frame, const double wld[3], double loc[3]);
TARVO_DISP_API int diWldToLocDP(const double wld[3], double loc[3]);
TARVO_DISP_API int diXformPnt(const JsMat3* m, const double in[3], double out[3]);
TARVO_DISP_API int diXformPt2(const JsMat3* m, const float in[2], float out[2]);
TARVO_DISP_API int diXformPt3(const JsMat3* m, const float in[3], float out[3]);
TARVO_DISP_API int diXformPt3(const float in[3], float out[3]);  // through the current matrix
// Where the view ray through a device point meets a plane (frame: x, y axes
// span it): its plane coordinates and, when wanted, the world point.
TARVO_DISP_API int diProjPntPln(const JsMat3* plane, const float dev[2], float uv[2], float wld[3]);
TARVO_DISP_API int diProjPntPln(const JsMat3* plane, const float dev[2], float uv[2]);
// Off-screen renders: the view depth of an object into the section frame,
// and wire drawings of objects into an image file (a binary PPM).
TARVO_DISP_API int diOSRViewDepth(int object, const int32_t frame[26]);
TARVO_DISP_API int diOSRWireObj2File(int w, int h, const int* objects, const double box[6], int mode, const char* path);
