#pragma once
// Exported data of the display layer: colour and visual environments,
// switches the library reads and sets, the status-colour tables.
#include <cstddef>
#include <cstdint>

#include "core/JsGeom.h"
#include "disp/DispApi.h"
#include "disp/DispTypes.h"

namespace YsDi {
class GLSLProgram;
}

// Palette and environment colours. color[i] is palette index i (0 to 19 the
// named colours, 35 the highlight colour, 36 the further highlight
// attributes, 104 the light and 107 the dark model background).
// The first byte holds the background kind and the palette starts at byte
// 8, where the callers that read the table by bytes expect it.
struct DiColorEnv {
  int8_t bgKind;  // background kind (0 plain, 1 two-colour gradient)
  uint8_t pad[7];
  DiColor color[256];
  DiColor modelBack[2];  // model background, its second colour
  DiColor sheetBack;     // drawing-sheet background
  DiColor grid[3];       // grid colours by grid kind
  DiColor pickList;      // the highlight colour of the pick list's entries
};
static_assert(offsetof(DiColorEnv, color) == 8, "the palette starts at byte 8");

// Visual switches; the byte positions are the ones callers test.
struct DiVisualEnv {
  uint8_t reserved[15];
  uint8_t showUserDatums;     // byte 15
  uint8_t showDefaultPlanes;  // byte 16
  uint8_t datumExt;           // byte 17: bit 0 outside sketches, bit 1 in sketches
  uint8_t showLabels;         // byte 18
  uint8_t showIcons;          // byte 19
  uint8_t renderDatums;       // byte 20
  uint8_t seeThrough;         // byte 21
  uint8_t seeThrough2;        // byte 22
  uint8_t showTriad;          // byte 23
  uint8_t sketchLabels;       // byte 24: frame labels in sketch contexts
  uint8_t pad[7];
};
static_assert(sizeof(DiVisualEnv) == 32, "the visual environment is 32 bytes");

extern TARVO_DISP_API DiColorEnv JgColorEnv;
extern TARVO_DISP_API DiVisualEnv JgVisualEnv;
extern TARVO_DISP_API int JgPrintActive;
// The print parameters the host sets (word 4: outline a drawing's paper
// box while printing); 0 at start.
constexpr int kDiPlotParamWords = 8;
extern TARVO_DISP_API int JgPlotParam[kDiPlotParamWords];
// While printing: no background (a sheet's paper and views are not drawn).
extern TARVO_DISP_API int JgPrintNoBackground;
// The small-object option: objects whose box is smaller on screen than a
// few pixels may be left out of the drawing (0 off, the start value).
extern TARVO_DISP_API int JgDispSmallObj;
extern TARVO_DISP_API int JgVBODisp;
// Groups and the pick list may be drawn from instanced buffer sets (0 off,
// the start value; the host turns it on where the hardware has them).
extern TARVO_DISP_API int JgInstArraysEnable;
// Icons are drawn from their transparent (PNG) images (0 off, the start value).
extern TARVO_DISP_API int JgDispTransIcon;
extern TARVO_DISP_API int JgAntiAliasLevel;
extern TARVO_DISP_API int JgShadeEdgeDisp;
extern TARVO_DISP_API int JgDispDegradeEnable;
extern TARVO_DISP_API double JgDispDegradeTime;
extern TARVO_DISP_API int JgGeomShdrEnable;
// The kind of graphics card (1: the section of a sketch is switched off
// after its echo).
extern TARVO_DISP_API int JgGraphicCardType;
// Highlight mode (2: highlighted objects get a silhouette pass).
extern TARVO_DISP_API int JgHilightMode;
// The section plane caps are drawn against (0..2), -1 all of them.
extern TARVO_DISP_API int JgActClipPln;
// The shift key is held: what is drawn varies with it (diDispIsVariable).
extern TARVO_DISP_API int JgShiftOn;
extern TARVO_DISP_API int JgCdDisplay;
extern TARVO_DISP_API DiColor JgVBackColor;
extern TARVO_DISP_API int JgVUseFrontColor;
extern TARVO_DISP_API int JgGLTextureType;
extern TARVO_DISP_API int JgShEdgColor;  // low byte: shaded-edge colour, 0 keeps the object's
extern TARVO_DISP_API uint8_t JgEdgeThickness;
extern TARVO_DISP_API int JgEchoEscaped;  // the user escaped the echo in progress (0 at start)
extern TARVO_DISP_API int JgUCurveNum;
extern TARVO_DISP_API int JgVCurveNum;
extern TARVO_DISP_API int JgCdOutOfTargetScopeTrans;
extern TARVO_DISP_API int JgDispSketchGrey;
extern TARVO_DISP_API int Jg3DRotationCenterType;
extern TARVO_DISP_API int Jg3DRotationCenterDispMode;
// The display's own identity matrix.
extern TARVO_DISP_API const JsMat3 JgIdentMat;
// Buffer ids of the standard arrow and arrow head.
extern TARVO_DISP_API int JgVBOID_Arrow_Standard;
extern TARVO_DISP_API int JgVBOID_ArrowHead_Standard;
// Numbered table of pointers to display values: entry 28 points to a double
// (the group-buffer size limit), 30 to an int (the group-buffer switch), 38
// to an int (the small-annotation switch).
enum { kDspPtrsCount = 64 };
extern TARVO_DISP_API void* JgDspPtrs[kDspPtrsCount];
// The shader program in use (null while none is on) and its id.
extern TARVO_DISP_API YsDi::GLSLProgram* DspShdrActive;
extern TARVO_DISP_API int JgDspShdrActiveId;
// Status colours: group (0..7) -> colour index, colour index -> group.
extern TARVO_DISP_API uint8_t DecodeClrTable[8];
extern TARVO_DISP_API uint8_t EncodeClrTable[256];

// Puts every global above back to its start value.
TARVO_DISP_API void DiGlobalsReset();
