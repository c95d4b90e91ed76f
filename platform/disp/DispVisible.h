#pragma once
// What the display answers about visibility, highlighting, boxes and
// colours. Answers come from the display state and the values a test sets
// (disp/DispTest.h).

// A yes/no answer asked with a null or non-finite argument is logged and
// answers 0.
#include <cstdint>

#include "disp/DispApi.h"
#include "disp/DispTypes.h"

// Whether an object is skipped or drawn, and whether it is drawn
// highlighted (diDispSkip, diDispIsVisible, diDispIsHilite) and the wire
// highlight colour (diHiliteColorWire) follow the document's rules, which
// the library gives (display/CdDispVisible.h).
// Non-zero when an object of that size (world units) would be under two
// pixels; code names the measure (24 length, 12 radius, 1 sphere radius).
TARVO_DISP_API int diDispSkipSmall(double size, int code);
// Non-zero when the sphere and box lie outside the view.
TARVO_DISP_API int diDispSkipOffScreen(const float sphere[4], const float box[6]);
TARVO_DISP_API int diDispIsVariable();
// 1 when the box (object coordinates) lies outside the view or the pick
// region while picking, else 0.
TARVO_DISP_API int diBoxCheck(const float min[3], const float max[3]);
TARVO_DISP_API int diBox2Check(const float min[2], const float max[2]);
TARVO_DISP_API int diDispLimitsInit();
// Bounding sphere (centre, radius) of a box.
TARVO_DISP_API int diDispGetSphere(const double box[6], double sphere[4]);
TARVO_DISP_API int diSphereSame(const double a[4], const double b[4], double tol);
// The highlight face attribute: the highlight colour (palette entry 35)
// front and back.
TARVO_DISP_API int diHiliteColorFace(DiFaceAttr* out);
// Colour code: codes 20 to 252 carry a status group (code / 32) and a base
// colour (code mod 32); the status colour is DecodeClrTable[group].
TARVO_DISP_API int diDecodeClr2in1(int code, uint8_t* statusColor, uint8_t* base);
// The code of a base colour with the status that a status colour stands for.
TARVO_DISP_API int diEncodeClr2in1(int base, int statusColor);
// RGB (0..255 each) to hue (0..360), saturation and lightness (0..1), and back.
TARVO_DISP_API int diColorIntRGB2HSL(int r, int g, int b, double* h, double* s, double* l);
TARVO_DISP_API int diColorHSL2UcharRGB(double h, double s, double l, uint8_t* r, uint8_t* g, uint8_t* b);
// Colour of a direction: each component's absolute value scaled to 255.
TARVO_DISP_API int diDirColor(const double dir[3], const double* frame, DiColor* out);
// Or-s a wire attribute into the attributes in force (null removes it).
TARVO_DISP_API int diOrWireAt(const DiWireAttr* at, int kind);
TARVO_DISP_API int diFastEchoSetFaceAt(const DiFaceAttr* at);
// Hidden-line / hidden-surface pass.
TARVO_DISP_API int diInitHLHS();
TARVO_DISP_API int diExitHLHS();
// Non-zero when the transparency of the class asks for another pass.
TARVO_DISP_API int diDrawTransCheck(int classId);
// Factor on sizes that scale with the drawing time (1 on screen).
TARVO_DISP_API double diDrawTimeFact();
