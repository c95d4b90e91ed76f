#pragma once
// The look of what the library draws: the configured colours, widths and
// display tolerances, and the default attributes of new objects, echoes and
// highlights built from them at start-up.
#include <cstdint>

#include "DbApi.h"
#include "access/CdPathAct.h"
#include "common/JsAttr.h"
#include "disp/DispTypes.h"
#include "settings/DbAttrColors.h"  // JgWireColor ... JgAuxColor, kept here for the includers of this header

// Colour indices (palette entries of the display library); the colours of
// wires, lines, points, texts, threads, tangent and auxiliary lines are
// settings/DbAttrColors.h's.
extern TARVO_DB_API int JgWireHiColor;     // highlight
extern TARVO_DB_API uint8_t JgPreHiColor;  // pre-highlight
extern TARVO_DB_API int JgPartingLineColor;
extern TARVO_DB_API int JgDangDimColor;  // dimensions that lost their geometry
extern TARVO_DB_API int JgModDimColor;   // modified dimensions
extern TARVO_DB_API int JgToolsDimBGDColor;
extern TARVO_DB_API int JgGridColor;
extern TARVO_DB_API int JgLineGridColor;
extern TARVO_DB_API int JgCdOpenColor;  // free (open) edges; 0 when they take no colour of their own
extern TARVO_DB_API int JgCdOpenEdgeDisp;
extern TARVO_DB_API int JgCdOpenSize;
extern TARVO_DB_API int JgCdOpenType;
// Red, green, blue of the dragged-dimension echo.
extern TARVO_DB_API uint8_t JgCdDragDimArrowClr[3];
extern TARVO_DB_API uint8_t JgCdDragDimExtLineClr[3];
extern TARVO_DB_API uint8_t JgCdDragDimPyramidClr[3];
extern TARVO_DB_API uint8_t JgCdDragDimTextClr[3];

// Widths 1 to 4.
extern TARVO_DB_API uint8_t JgLineThickness;  // drawing lines
extern TARVO_DB_API uint8_t JgWireThickness;  // part wires
extern TARVO_DB_API uint8_t JgDtmThickness;   // datum lines

// Display tolerances of curves and facets and their upper bounds.
extern TARVO_DB_API double JgTolCrvDsp;
extern TARVO_DB_API double JgTolCrvDspMax;
extern TARVO_DB_API double JgTolFctDsp;
extern TARVO_DB_API double JgTolFctDspMax;

// Default wire attributes of new objects.
// JgCdWireAt, by the target's class, is access/CdPathAct.h's (the path
// environment keeps it).
extern TARVO_DB_API JsWireAt JgCdActWireAt;
extern TARVO_DB_API JsWireAt JgCdPartAt;
extern TARVO_DB_API JsWireAt JgCdProfAt;
extern TARVO_DB_API JsWireAt JgCdDwgAt;
extern TARVO_DB_API JsWireAt JgCdPntAt;
extern TARVO_DB_API JsWireAt JgCdLimWireAt;  // kept with the limit frame's
extern TARVO_DB_API JsWireAt JgCdLimAt;
extern TARVO_DB_API JsWireAt JgCdDtmAt;
extern TARVO_DB_API JsWireAt JgCdConAt;     // construction geometry
extern TARVO_DB_API JsWireAt JgCdRefPntAt;  // reference geometry
extern TARVO_DB_API JsWireAt JgCdRefShpAt;
extern TARVO_DB_API JsWireAt JgCdRefConAt;
extern TARVO_DB_API JsWireAt JgCdFrameAt;     // axes
extern TARVO_DB_API JsWireAt JgCdTraceAt;     // trace edges
extern TARVO_DB_API JsWireAt JgCdTraceInvAt;  // invalid trace edges
extern TARVO_DB_API JsWireAt JgCdPlistAt;     // point lists
extern TARVO_DB_API JsWireAt JgCdEchoAt;
extern TARVO_DB_API JsWireAt JgCdEchoLineAt;
extern TARVO_DB_API int JgCdGhosting;  // ghosting on
extern TARVO_DB_API JsWireAt JgSmtEchoAt[5];

// True-colour attributes: the active wire, five highlights, temporary points.
extern TARVO_DB_API DiWireAttr JgActiveWireAt;
extern TARVO_DB_API DiWireAttr JgCdHiAt[5];
extern TARVO_DB_API DiWireAttr JgCdTmpPntAt;

// Surface attributes: of parts (with its nearest palette colour), the
// active one, thread faces, echo faces and frozen parts.
extern TARVO_DB_API JsSurfAt JgCdSurfAt;
extern TARVO_DB_API uint8_t JgCdSurfAtColorIdx;
extern TARVO_DB_API JsSurfAt JgCdActSurfAt;
extern TARVO_DB_API JsSurfAt JgThrdFcAt;
extern TARVO_DB_API JsSurfAt JgCdEchoFaceAt[3];
extern TARVO_DB_API uint8_t JgCdFreezeColor[3];
extern TARVO_DB_API JsSurfAt JgCdFreezeSurfAt;
