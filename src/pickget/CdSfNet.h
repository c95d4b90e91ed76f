#pragma once
// The active control net of a face being reshaped: its geometry, a copy of
// its control points, one pick flag per point and the centroid of the
// picked ones (the host's drag origin); drawing the net and picking its
// points in a window or by number.
#include <cstdint>

#include "DbApi.h"
#include "geom/GeomRecords.h"

// The one active net of the process. JgSfFaceIdx is the face object (-1 none);
// JgSfEnt its geometry as CdNrbGet gave it (an owned copy, kind 2 or 3 with
// the surface in srf); JgSfCp the ncp * stride doubles of its control points;
// JgSfFlags ncp pick flags (0 not picked); JgSfBary the centroid of the picked
// points.
extern TARVO_DB_API int JgSfFaceIdx;
extern TARVO_DB_API JsGeomEnt JgSfEnt;
extern TARVO_DB_API double* JgSfCp;
extern TARVO_DB_API unsigned char* JgSfFlags;
extern TARVO_DB_API double JgSfBary[3];

// What CdSfDrawNet draws (bits of its what argument).
constexpr int kCdSfDrawPoints = 1;  // the control points as markers
constexpr int kCdSfDrawLines = 2;   // the net as polylines
// The display record's draw operations the net honours.
constexpr int kCdSfOpDraw = 1;       // draw
constexpr int kCdSfOpErase = 2;      // erase
constexpr int kCdSfOpLinesOnly = 3;  // draw the net lines only
// The colours, marker and style CdSfDisp draws with (colour indices of the
// display's colour environment).
constexpr int kCdSfPointColour = 2;
constexpr int kCdSfPointMarker = 0;
constexpr int kCdSfLineColour = 14;
constexpr int kCdSfLineStyle = 0;
constexpr uint8_t kCdSfMarkerWidth = 4;  // the second marker byte of every point
constexpr uint8_t kCdSfLineWidth = 1;    // width byte of the net lines
// Flag byte of a marker drawn in the same kind (picked or not) as the one
// before it.
constexpr uint8_t kCdSfMarkerCont = 2;
// Modes of CdSfActivate.
constexpr int kCdSfActIfWire = 1;  // draw only while render mode 1 is in force
constexpr int kCdSfActAlways = 2;  // always draw

// Makes face's net the active one: the level-4 bin active for the call (put
// back on every exit), the held net freed (CdSfFree), the face's geometry read
// (CdNrbGet, a copy) and the net set up (CdSfInit). 0 for face < 1 (nothing
// changes) and after success; 1 when the geometry cannot be read, is no
// surface, or the set-up fails: no net is then held (whatever was read is
// freed). Mode kCdSfActIfWire draws only while CdDispRndrIs(1), mode
// kCdSfActAlways always; other modes draw nothing. Drawing sets the draw
// operation to kCdSfOpDraw and calls CdSfDisp.
TARVO_DB_API int CdSfActivate(int face, int mode);
// Sets up the net of the surface held in JgSfEnt for face: zeroed flags, a
// copy of the control points, JgSfFaceIdx = face, the centroid zero. 1 when
// JgSfEnt holds no surface or an allocation fails (flags and copy then null,
// JgSfFaceIdx -1, JgSfEnt left to the caller); else 0.
TARVO_DB_API int CdSfInit(int face);
// Frees whatever net is held (geometry, refinement, flags, copy) and clears
// the state: JgSfFaceIdx -1, JgSfEnt empty (kind -1000), the centroid zero.
TARVO_DB_API void CdSfFree();
// Draws the active net through CdSfDrawNet with colours 2 and 14, marker 0,
// style 0: the lines only while the draw operation is kCdSfOpLinesOnly, else
// points and lines. Nothing without a net.
TARVO_DB_API void CdSfDisp();
// Draws srf's control net through the display record's entries. Bit
// kCdSfDrawPoints: the ncp points in order through the marker entry, a
// flagged one (flags non-null, its byte set) in JgWireHiColor, the others in
// ptColour, marker bytes (ptMarker, 4), the flag byte kCdSfMarkerCont when a
// point's kind equals the previous one's. Bit kCdSfDrawLines: the line
// attributes (lineColour, lineStyle, width 1) through the wire-attribute
// entry, then for each u index a polyline over v and for each v index one
// over u, each segment through the line entry. Positions are divided by
// their weight on a rational net (a weight of 0 skips the point). The escape
// check runs after each point and polyline; an escape stops the drawing.
TARVO_DB_API void CdSfDrawNet(JsNurbSurf* srf, int ptColour, int ptMarker, int lineColour, int lineStyle, int what,
                              const unsigned char* flags);
// Sets to value the flag of each control point whose position in viewport
// view's local coordinates lies strictly inside box {xmin, xmax, ymin,
// ymax}, then recomputes the centroid. Nothing without a net, for a null box
// or a viewport the display record does not hold.
TARVO_DB_API void CdSfPickCpt(unsigned char value, int view, const double* box);
// Flags the control points named by the numbers in field inpB of input
// record inpA (read in the level-4 bin): a number i with 0 <= i < ncp sets
// flag i to 1, others are ignored; the first item that is not a number ends
// the reading with 1. The centroid is recomputed from the flags set. Without
// a net: the library's error logged, 1. The input list is freed on every
// exit.
TARVO_DB_API int CdSfInpCpt(int inpA, int inpB);
// Erases the drawn net, clears every flag and the centroid and draws it
// again (draw operation kCdSfOpDraw afterwards). Nothing without a net.
TARVO_DB_API void CdSfUnpickAll();
// Recomputes JgSfBary: the sum of the flagged points' positions, divided by
// their number when there are at least two (none: zero).
TARVO_DB_API void CdSfBary();
// 1 when a net is active and any flag is set, else 0.
TARVO_DB_API int CdSfCptArePicked();
// 1 when a net is active on a face (JgSfFaceIdx >= 1) that is a live object
// of the level-4 bin, else 0.
TARVO_DB_API int CdSfIsValid();
