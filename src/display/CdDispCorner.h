#pragma once
// Points of the viewport's corner where the coordinate triad stands, the
// dynamic section's planes and the display's public callback.
#include "DbApi.h"

// Device pixels between the viewport's left and bottom edges and the triad.
constexpr int kCdTriadInset = 56;

// The object-space point under the device point kCdTriadInset pixels right
// of the current viewport's left edge and as many above its bottom edge.
// 1 (logged) for a null output or when the display cannot map the point.
TARVO_DB_API int CdDispTriadXyz(double* x, double* y, double* z);
// The view-plane point of the triad's corner: with the display's
// corner-offset flag at a fraction (0.06 times the edge value times the
// display's factor over its divisor, a divisor of 0 counting as 1) of the
// viewport, else kCdTriadInset pixels in from its left and bottom edges; its
// depth 0.8 times (the view depth less the frame-scaled view size times the
// display's corner depth factor), 0.8 times the view depth when that is
// negative; then through world coordinates back into local ones. 1 (logged)
// for a null output.
TARVO_DB_API int CdDispCornerPnt(double pnt[3]);
// The view-plane point of a device position as CdDispCornerPnt's: its depth
// 0.8 of the view depth less level frame-scaled view sizes (never below 0).
// 0; 1 (logged) for a null argument or a point the display cannot map.
TARVO_DB_API int CdDispDevToPlnPnt(double out[3], int level, const float dev[2]);
// Draws the dynamic section's planes (wire set-up) when the output mode is
// not 5, the draw phase is 2, the draw context 15, the section-plane display
// flag is set and the section is on. 1 when drawn, else 0.
TARVO_DB_API int CdDispSectionPlanes();
// The display's public callback with the arguments handed on; 0 when it
// holds none.
TARVO_DB_API int CdDispPubCallback(int code, void* data);
