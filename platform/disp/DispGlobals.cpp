// Exported data of the display layer and their start values.
#include "disp/DispGlobals.h"

#include <cstring>

DiColorEnv JgColorEnv;
DiVisualEnv JgVisualEnv;
int JgPrintActive;
int JgDispSmallObj;
int JgDispTransIcon;
int JgVBODisp;
int JgInstArraysEnable;
int JgAntiAliasLevel;
int JgShadeEdgeDisp;
int JgDispDegradeEnable;
double JgDispDegradeTime;
int JgGeomShdrEnable;
int JgGraphicCardType;
int JgPrintNoBackground;
int JgPlotParam[kDiPlotParamWords];
int JgShiftOn;
int JgHilightMode;
int JgActClipPln;
int JgCdDisplay;
DiColor JgVBackColor;
int JgVUseFrontColor;
int JgGLTextureType;
int JgShEdgColor;
int JgEchoEscaped;
uint8_t JgEdgeThickness;
int JgUCurveNum;
int JgVCurveNum;
int JgCdOutOfTargetScopeTrans;
int JgDispSketchGrey;
int Jg3DRotationCenterType;
int Jg3DRotationCenterDispMode;
const JsMat3 JgIdentMat = {1, {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}}};
int JgVBOID_Arrow_Standard = 1;
int JgVBOID_ArrowHead_Standard = 2;
void* JgDspPtrs[kDspPtrsCount];
YsDi::GLSLProgram* DspShdrActive;
int JgDspShdrActiveId;
uint8_t DecodeClrTable[8];
uint8_t EncodeClrTable[256];

namespace {

// Values behind the numbered pointer table.
double gGroupBufLimit;
int gGroupBufSwitch;
int gSmallAnnoSwitch;

// The named palette colours 0 to 19: black, white, red, green, blue, yellow,
// magenta, grey (inactive sketches), cyan, orange, dark green, dark blue,
// brown, pink, light grey, orange-red, purple, olive, a dark yellow (the
// weak-dimension status colour) and dark grey.
const DiColor kNamed[20] = {{0, 0, 0},     {255, 255, 255}, {255, 0, 0},     {0, 255, 0},     {0, 0, 255},
                            {255, 255, 0}, {255, 0, 255},   {128, 128, 128}, {0, 255, 255},   {255, 128, 0},
                            {0, 128, 0},   {0, 0, 128},     {128, 64, 0},    {255, 128, 192}, {192, 192, 192},
                            {255, 64, 0},  {128, 0, 255},   {128, 128, 0},   {200, 160, 0},   {64, 64, 64}};

// Default colour index of each status group, and the groups they encode.
const uint8_t kDecodeDefault[8] = {0, 2, 17, 16, 16, 8, 18, 6};

struct Init {
  Init() { DiGlobalsReset(); }
} gInit;

}  // namespace

void DiGlobalsReset() {
  std::memset(&JgColorEnv, 0, sizeof JgColorEnv);
  for (int i = 0; i < 20; ++i) JgColorEnv.color[i] = kNamed[i];
  // Indices above the named ones get a grey ramp so every index reads as a
  // distinct, stable colour.
  for (int i = 20; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    JgColorEnv.color[i] = {v, static_cast<uint8_t>(255 - v), static_cast<uint8_t>(v / 2)};
  }
  JgColorEnv.color[35] = {255, 160, 0};     // highlight
  JgColorEnv.color[36] = {255, 255, 128};   // further highlight attributes
  JgColorEnv.color[104] = {230, 230, 240};  // light model background
  JgColorEnv.color[107] = {40, 40, 48};     // dark model background
  JgColorEnv.modelBack[0] = {230, 230, 240};
  JgColorEnv.modelBack[1] = {160, 170, 200};
  JgColorEnv.sheetBack = {255, 255, 255};
  JgColorEnv.grid[0] = {200, 200, 200};
  JgColorEnv.grid[1] = {160, 160, 160};
  JgColorEnv.grid[2] = {120, 120, 120};
  JgColorEnv.pickList = {255, 160, 0};

  std::memset(&JgVisualEnv, 0, sizeof JgVisualEnv);
  JgVisualEnv.showUserDatums = 1;
  JgVisualEnv.showDefaultPlanes = 1;
  JgVisualEnv.datumExt = 3;
  JgVisualEnv.showLabels = 1;
  JgVisualEnv.showIcons = 1;
  JgVisualEnv.renderDatums = 1;
  JgVisualEnv.showTriad = 1;

  JgPrintActive = 0;
  JgPrintNoBackground = 0;
  std::memset(JgPlotParam, 0, sizeof(JgPlotParam));
  JgDispSmallObj = 0;
  JgDispTransIcon = 0;
  JgVBODisp = 1;
  JgInstArraysEnable = 0;
  JgAntiAliasLevel = 0;
  JgShadeEdgeDisp = 0;
  JgDispDegradeEnable = 1;
  JgDispDegradeTime = 0.5;
  JgGeomShdrEnable = 1;
  JgGraphicCardType = 0;
  JgHilightMode = 0;
  JgActClipPln = -1;
  JgShiftOn = 0;
  JgCdDisplay = 1;
  JgVBackColor = {128, 128, 128};
  JgVUseFrontColor = 0;
  JgGLTextureType = 0x0DE1;  // GL_TEXTURE_2D
  JgShEdgColor = 0;
  JgEchoEscaped = 0;
  JgEdgeThickness = 1;
  JgUCurveNum = 0;
  JgVCurveNum = 0;
  JgCdOutOfTargetScopeTrans = 0;
  JgDispSketchGrey = 1;
  Jg3DRotationCenterType = 0;
  Jg3DRotationCenterDispMode = 0;

  gGroupBufLimit = 1.0e6;
  gGroupBufSwitch = 1;
  gSmallAnnoSwitch = 0;
  for (auto& p : JgDspPtrs) p = nullptr;
  JgDspPtrs[28] = &gGroupBufLimit;
  JgDspPtrs[30] = &gGroupBufSwitch;
  JgDspPtrs[38] = &gSmallAnnoSwitch;

  DspShdrActive = nullptr;
  JgDspShdrActiveId = 0;

  // The tables start as the status colours installed with their defaults:
  // each group draws its default colour, other colours encode group 7, and
  // where two groups share a colour the later one owns its encoding.
  std::memcpy(DecodeClrTable, kDecodeDefault, sizeof DecodeClrTable);
  std::memset(EncodeClrTable, 7, sizeof EncodeClrTable);
  for (int g = 0; g < 8; ++g) EncodeClrTable[kDecodeDefault[g]] = static_cast<uint8_t>(g);
}
