#pragma once
// The coordinate axes with their labels: the corner triad, the view-scale
// label and the frame label of sketches.
#include "DbApi.h"

struct JsPickRec;

// The local frame's axis colours of frame kind 1.
constexpr unsigned char kCdAxisColors[3][3] = {{120, 30, 30}, {30, 120, 30}, {30, 30, 120}};
// The frame label's offset beyond its axes, of the view size.
constexpr double kCdAxisLabelGap = 0.01;

// The axes X, Y and, with withZ, Z at origin: along the local coordinate
// frame (JgLocalCoordMat while JgLocalCoordIdx is 1 or more and frameKind
// is 0) or the identity frame. In draw phase 3 each is an arrow buffer of
// length the display's triad size times scale, in its direction colour
// (frame kind 1 with a local frame: kCdAxisColors); in any other phase each
// gets its label "X", "Y", "Z" at origin + (JgCdFrameScale + 0.01) view
// sizes along it, in its colour. The drawing entries' answers or-ed; 1
// (logged) for a null origin.
TARVO_DB_API int CdDispAxesDraw(int frameKind, int withZ, float scale, const double origin[3]);
// The axes (kind 0, scale 1) at the triad's corner point while the visual
// environment shows the triad, the draw kind is not 5, nothing is printed
// and the display's edge switch is clear. 0, or the failure of the corner.
TARVO_DB_API int CdDispTriadDraw(int withZ);
// The view-scale label of a viewport of a geometry target, under the same
// conditions as the triad: the viewport's stored caption (read to its 256
// bytes) or else "%g %s" of its view size over the length unit's factor and
// the unit's name, at the device point 4 pixels right of and above the
// viewport's lower-left corner in the environment's label colour. A
// viewport outside 0..JgCdVuMax-1 draws nothing. 0, or the failure of the
// text.
TARVO_DB_API int CdDispScaleLabelDraw(int viewport);
// The origin label of a sketch frame: only while the visual environment
// shows labels, the draw kind is not 5 and nothing is printed, and in draw
// contexts 7 and 17 only with its sketch-label switch or without withThird.
// An attribute (a JsWireAt's bytes) of kind byte (its line type) 1 or 2
// draws the axes of that frame kind instead (0). Otherwise, in draw kind 1
// or draw phase 2, the segments along x, y and with withThird z of
// JgCdFrameScale view sizes, each with its label 0.01 view sizes beyond its
// end, in the environment's axis colours; once a segment was hit each
// later one's nearest point goes into the pick data (as the cube's). Non-zero
// when hit.
TARVO_DB_API int CdDispSysLabelDraw(const unsigned char* at, int withThird, JsPickRec* pick);
// In draw phase 3 with labels shown, not printing and draw kind not 5: the
// axes X and Y (kind 0, scale 1) at the origin. 0, or their answer.
TARVO_DB_API int CdDispSysLabelDrawDefault();
