#pragma once
// Internal to the folder: the drawing class's handlers of the display
// passes (6, 114, 115, 117), the pick passes (25, 40), the variables (27)
// and the activation (34), each in its own source, registered by
// CdDrawingClassSetup. Each takes the drawing's handle and the message and
// answers as its source says.
#include <cstddef>

#include "common/JsAttr.h"
#include "om/OmTypes.h"

int CdDrawingDispMsg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingPickMsg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingPick2Msg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingVarMsg(JsObjHandle* h, JsObjMsg* msg);
int CdDrawingActivateMsg(JsObjHandle* h, JsObjMsg* msg);

// The pieces of a container's display pass the drawing and the sheet share:
// the geometry group's vertex buffer dropped when its buffer outgrew the
// display's limit; the paper box (outlined while JgCdDrawBorder is set and
// the display neither only gathers limits nor draws wire, or while printing
// when the plot parameters ask) and the limits box when showLim is set (in
// limAt, null the drawing's own); the grid over the paper (JgCdDrawBorder)
// or the view; the mark drawn at the origin, translated when it lies
// farther than the point tolerance from 0.
void CdDrawingBufCheck(int geomGroup);
void CdDrawingOutlines(const double paper[4], const double lim[4], int showLim, const JsWireAt* limAt);
void CdDrawingGridDraw(const double paper[4], int style, double spacing);
void CdDrawingOriginMark(const double origin[2], int (*mark)());

// Message 86 of a container (a drawing or a sheet; arg1 the walk): the
// container on the walk's path, the callback before its contents, the
// groups when the walk descends and the answer is not -1, the callback
// after them; noCallback answers for a callback not given; the path and
// the descend flag put back on every way out. 1 (logged) for no walk or a
// full path.
int CdContainerPathTrav(JsObjHandle* h, JsObjMsg* msg, const int32_t* groups, int count, int noCallback);
// Messages 62 and 67 of a container: the limits box (arg1 a new box of
// four doubles, stored after touch; else six doubles into arg2, the last
// two 0) at limOffset of the record; whether the geometry group holds an
// object (into the int arg2 points at).
int CdContainerLimits(JsObjHandle* h, JsObjMsg* msg, size_t limOffset, int (*touch)(JsObjHandle*));
int CdContainerHasGeom(JsObjMsg* msg, int32_t geomGroup);
