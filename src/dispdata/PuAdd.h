#pragma once
// Quick annotation primitives: simple marker geometry (lines, 2D lines,
// NURBS curves, triangles, arrows with a label and text annotations) made
// as real objects of the current target and drawn at once, outside the
// undo record and in model mode 3; both are put back on every way out.
//
// Colours, line types and widths are bytes; a line is made with the wire
// attribute (colour, line type, width, 0), an annotation with (colour, 0,
// 1, 0), its colour JgCdAnnoDimClr when none is given. Each takes an
// optional output handle, {index, null, 0} of what it made, {-1, null, 0}
// when nothing was made. An object the target does not take is deleted
// again (the failure of the add is answered).
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

struct JsNurbCurv;

// The model mode the primitives work in.
constexpr int kPuModelMode = 3;
// A negative label height becomes this.
constexpr float kPuLabelHeight = 0.015f;

// A 3D line from the first point to the second (six doubles), through
// CdTargActivate, CdLine3Create, CdTargAddTo(-1) and CdDraw. The first
// failing status, or 0; 1 (logged) for null points.
TARVO_DB_API int PuAddLine(const double pts[6], uint8_t colour, uint8_t lineType, uint8_t width, JsObjHandle* out);
// The same for a 2D line (four doubles) through CdLine2Create.
TARVO_DB_API int PuAdd2DLine(const double pts[4], uint8_t colour, uint8_t lineType, uint8_t width, JsObjHandle* out);
// A NURBS curve made as a geometry object (CdGeomCreate(1, ...)) or, when
// that fails, as a NURBS curve object (CdNcurvCreate), after CdTargAct; then
// added and drawn. The first failing status (that of the second create when
// both fail), or 0; 1 (logged) for a null curve.
TARVO_DB_API int PuAddNrbCrv(const JsNurbCurv* curve, uint8_t colour, uint8_t lineType, uint8_t width,
                             JsObjHandle* out);
TARVO_DB_API int PuAddNrbCrvTmp(const JsNurbCurv* curve, uint8_t colour, uint8_t lineType, uint8_t width);
// The three sides of a triangle (nine doubles: three points), first to
// second, second to third, third to first, up to the first failure (the
// sides made before it stay); its status.
TARVO_DB_API int PuAddTriangle(const double pts[9], uint8_t colour, uint8_t lineType, uint8_t width);

// A text label at a position: to an installed and active debugging tool's
// slot 18 first (text, position, height, colour), which answering 0 ends
// the call; otherwise the label PuAddAnno(position, none, none, 0, text,
// height, colour, 0). Its status; 1 (logged) for a null text or position.
TARVO_DB_API int PuAddText(const char* text, const double pos[3], double height, const int* colour);
// An arrow from point along direction (not normalised) of length times
// |direction| with a text label: the shaft to the tip T = point + length x
// direction and four head lines from the head base (0.7 of the way) to T,
// at a tenth of the arrow's length across it. A negative length puts the
// label at the start (its size is used); without a direction (null or
// shorter than 1e-12) or with length 0 only the label is made. The label
// goes at textPos when given, else at T for a positive length, else at the
// point; it is a text annotation of mode 0 with the height (below 0:
// kPuLabelHeight) and colour. reserved is not read. The first failing
// status (the lines made before it stay), or 0; 1 (logged) for a null point.
TARVO_DB_API int PuAddAnno(const double point[3], const double* direction, const double* textPos, double length,
                           const char* text, float height, const int* colour, int reserved);
