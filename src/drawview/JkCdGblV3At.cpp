// The builder of a fresh drawing-view attribute record: the library's
// defaults, then the drafting standard.
#include <cstring>

#include "common/DbMsg.h"
#include "display/CdDispAttr.h"
#include "display/CdGblAttr.h"
#include "drawview/CdV3at.h"
#include "pick/CdLayer.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"

// Overwrites the caller's record completely, so nothing set in it before survives, and fills it
// from constants, the current global colours and text attributes, and the active layer.
// CdV3SetAttrStd runs last because it works on the filled record, and its status is the result;
// when it fails, the record has already been overwritten.
int JkCdGblV3At(JsV3Attr* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblV3At");
  *attr = JsV3Attr{};
  JsV3Attr& a = *attr;
  a.line.color = CdAttrByte(JgLineColor);
  a.textColor = CdAttrByte(JgTextColor);
  a.dispMode = 1;
  a.showThreads = 1;
  a.showCenterLines = 1;
  a.show3DCurves = 1;
  a.opt6 = 1;
  a.scaleFormat = 1;
  // States the same 1:1 ratio as a.scale = 1.0 below, so change them together.
  a.scaleNum = 1;
  a.scaleDen = 1;
  a.scale = 1.0;
  a.charHeight = 6.0f;
  struct Line {
    int color, type, width;
  };
  // The row's position is the line kind: row 1 gives lines[1] type 2 and width 1. A missing row
  // would still compile, as zeros.
  const Line lines[kV3LineKinds] = {
      {JgLineColor, 0, 2}, {JgLineColor, 2, 1},    {JgTangentColor, 4, 1}, {JgAuxColor, 4, 2},
      {JgAuxColor, 4, 1},  {JgThreadColor, 3, 1},  {JgThreadColor, 2, 1},  {JgAuxColor, 4, 2},
      {JgWireColor, 0, 2}, {JgTangentColor, 2, 1}, {JgWireColor, 2, 2},    {JgThreadColor, 3, 1},
      {JgLineColor, 2, 1}, {JgThreadColor, 3, 1},  {JgThreadColor, 3, 1},  {JgThreadColor, 2, 1},
      {JgLineColor, 2, 1}, {JgLineColor, 0, 1},
  };
  const int layer = CdLayerActiveGet();
  for (int i = 0; i < kV3LineKinds; ++i) {
    a.lines[i] = CdWireAtOf(lines[i].color, lines[i].type, lines[i].width);
    a.layers[i] = layer;
  }
  a.opt8 = 1;
  a.opt9 = 1;
  a.hiddenLines = 1;
  a.scalePrefix = 1;
  a.noteAlign = 1;
  a.noteLoc = 1;
  a.sameArrow = 1;
  a.arrowType1 = 8;
  a.arrowType2 = 8;
  a.secArrowFormat = 1;
  a.auxArrowFormat = 1;
  a.showAuxArrow = 1;
  a.showEntireLine = 1;
  // Copies the destination's full size, so the source array must be at least as large.
  std::memcpy(a.fontName, JgCdTextAt.fontName, sizeof(a.fontName));
  a.horAlign = 2;
  a.slantAngle = JgCdTextAt.slantAngle;
  a.charAspect = JgCdTextAt.charAspect;
  a.charSpacing = JgCdTextAt.charSpace;
  a.lineSpacing = JgCdTextAt.lineSpace;
  a.arrowSize1 = 6.0;
  a.arrowLen1 = 4.0;
  a.arrowSize2 = 6.0;
  a.arrowLen2 = 4.0;
  a.styleId = -1;
  a.layer = -1;
  return CdV3SetAttrStd(JgCdDwgStd, attr);
}
