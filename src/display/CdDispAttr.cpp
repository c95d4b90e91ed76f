// The configured look and the default attributes.
#include "display/CdDispAttr.h"

// Defines the shared globals behind the drawing look: palette colours, line widths, display
// tolerances and default attributes. There is no logic here, only storage that other code reads
// and sets; plain numbers and byte arrays without an initialiser start at zero.
int JgWireHiColor = 0;
uint8_t JgPreHiColor = 0;
int JgPartingLineColor = 0;
int JgDangDimColor = 0;
int JgModDimColor = 0;
int JgToolsDimBGDColor = 0;
int JgGridColor = 0;
int JgLineGridColor = 0;
int JgCdOpenColor = 0;
int JgCdOpenEdgeDisp = 0;
int JgCdOpenSize = 0;
int JgCdOpenType = 0;
uint8_t JgCdDragDimArrowClr[3];
uint8_t JgCdDragDimExtLineClr[3];
uint8_t JgCdDragDimPyramidClr[3];
uint8_t JgCdDragDimTextClr[3];

// Zero lies below the 1 to 4 declared for widths, so these hold no usable width until they are
// set.
uint8_t JgLineThickness = 0;
uint8_t JgWireThickness = 0;
uint8_t JgDtmThickness = 0;

double JgTolCrvDsp = 0.0;
double JgTolCrvDspMax = 0.0;
double JgTolFctDsp = 0.0;
double JgTolFctDspMax = 0.0;

JsWireAt JgCdActWireAt;
JsWireAt JgCdPartAt;
JsWireAt JgCdProfAt;
JsWireAt JgCdDwgAt;
JsWireAt JgCdPntAt;
JsWireAt JgCdLimWireAt;
JsWireAt JgCdLimAt;
JsWireAt JgCdDtmAt;
JsWireAt JgCdConAt;
// Starts with values of its own, as do the trace and echo attributes below.
JsWireAt JgCdRefPntAt{2, 6, 1, 0};
JsWireAt JgCdRefShpAt;
JsWireAt JgCdRefConAt;
JsWireAt JgCdFrameAt;
JsWireAt JgCdTraceAt = {8, 0, 2, 0};
JsWireAt JgCdTraceInvAt = {2, 2, 2, 0};
JsWireAt JgCdPlistAt;
JsWireAt JgCdEchoAt = {1, 0, 2, 0};
JsWireAt JgCdEchoLineAt;
int JgCdGhosting = 0;
JsWireAt JgSmtEchoAt[5];

DiWireAttr JgActiveWireAt;
DiWireAttr JgCdHiAt[5];
DiWireAttr JgCdTmpPntAt;

JsSurfAt JgCdSurfAt;
uint8_t JgCdSurfAtColorIdx = 0;
JsSurfAt JgCdActSurfAt;
JsSurfAt JgThrdFcAt;
JsSurfAt JgCdEchoFaceAt[3];
uint8_t JgCdFreezeColor[3];
JsSurfAt JgCdFreezeSurfAt;
