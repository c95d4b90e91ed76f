// The default attribute records of new drafting objects: texts, tables,
// drafting symbols, hatches, drawing views and dimensions.
#include "style/CdStyGblAttr.h"

#include <cstring>

#include "access/CdPathAct.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkFnDef.h"
#include "core/JkList.h"
#include "core/JkStr.h"
#include "font/FontTT.h"
#include "pick/CdLayer.h"
#include "settings/DbAttrColors.h"
#include "style/CdStyMgr.h"

namespace {
// Text numbers in record order: path, aspect, spacing, height, angle, line
// spacing, slant, expansion.
void TextNumbers(JsCdTextAt* t, float height) {
  // Sets just these eight numbers; alignment, font, colour and the rest remain the caller's task.
  // Only the height differs between callers: 3.175 for texts, 3.06 for tables.
  t->txtPath = 0.0f;
  t->charAspect = 1.0f;
  t->charSpace = 0.5f;
  t->charHeight = height;
  t->txtAngle = 0.0f;
  t->lineSpace = 1.0f;
  t->slantAngle = 0.0f;
  t->txtExpansion = 1.0f;
}

// The standard of the default dimensions: the listed "Jk.DwgStd", else the
// style manager's standard of that name when it is 1 to 6, else ANSI. 0
// when the read failed.
int DimStandard() {
  // The position in the list is the standard's number: "ansi" gives 1, "din" 3 and "GB" 5. Number
  // 6 can come only from the lookup by name below.
  const int pos = JkConfigOpt("Jk.DwgStd", "ansi,iso,din,jis,GB");
  if (pos > 0) return pos;
  char name[256] = "ansi";
  const int st = JkConfigString("Jk.DwgStd", sizeof(name), name);
  // Kept apart from a missing setting: a failed read makes JkCdGblDmAt fail, while any other
  // nonzero status falls back to "ansi".
  if (st == kJkConfigReadFailed) return 0;
  if (st != 0) JkStrCpy(name, "ansi", sizeof(name));
  const int id = CdStyGetStdIdByName(name);
  return id >= 1 && id <= 6 ? id : 1;
}

// The measuring tools' font: "@Arial Unicode MS" when installed, else the
// first TrueType face; none installed: the font stays. 1 when the faces
// could not be listed (fnTTFontGet then leaves the list null).
int ToolsFont(char* font, int size) {
  JsListObj* faces = nullptr;
  fnTTFontGet(&faces);
  if (!faces) return 1;
  const char* pick = nullptr;
  for (int i = 0; i < faces->count; ++i) {
    // Faces lie one after another, elemSize bytes each; widening the index first keeps the product
    // from overflowing an int.
    const char* face = static_cast<const char*>(faces->data) + static_cast<ptrdiff_t>(i) * faces->elemSize;
    if (std::strcmp(face, "@Arial Unicode MS") == 0) {
      pick = face;
      break;
    }
  }
  if (!pick && faces->count > 0) pick = static_cast<const char*>(faces->data);
  // pick points into the list's data, so the name has to be copied out before JkListDel frees the
  // list. With no face there is nothing to copy and the status is 0.
  const int st = pick ? JkStrCpy(font, pick, size) : 0;
  JkListDel(&faces);
  return st;
}
}  // namespace

int JkCdGblHtAt(int cls, JsHatAtInfo* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblHtAt");
  *attr = JsHatAtInfo{};
  attr->spacing = 3.175;
  attr->wire = CdWireAtOf(JgLineColor, 0, 1);
  // Drawing classes do not follow the line colour setting: the fixed colour and width replace what
  // was just built, and the other wire fields stay.
  if (CdClsIsDrawing(cls)) {
    attr->wire.color = 253;
    attr->wire.width = 255;
  }
  return 0;
}

int JkCdGblTxAt(int cls, JsCdTextAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblTxAt");
  *attr = JsCdTextAt{};
  attr->hAlignType = 1;
  attr->vAlignType = 1;
  attr->fontType = 1;
  JkStrCpy(attr->fontName, JgFnDefName, sizeof(attr->fontName));
  JkStrCpy(attr->fontName2, JgFnDefName, sizeof(attr->fontName2));
  TextNumbers(attr, 3.175f);
  attr->wordWrap = 1;
  attr->color = CdClsIsDrawing(cls) ? 253 : CdAttrByte(JgTextColor);
  attr->size = CdClsIsDrawing(cls) ? 255 : 1;
  return 0;
}

int JkCdGblTblAt(int cls, JsCdTblAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblTblAt");
  // Chosen once so that border, grid lines and cell text share a colour; outside drawings the text
  // therefore follows the line colour, not the text colour.
  const int color = CdClsIsDrawing(cls) ? 253 : JgLineColor;
  *attr = JsCdTblAt{};
  attr->caption = 3;
  attr->precision = 2;
  attr->styleId = -1;
  attr->layer = -1;
  attr->hMargin = 2.0;
  attr->vMargin = 2.0;
  attr->border = attr->hGrid = attr->vGrid = attr->line4 = CdWireAtOf(color, 0, 1);
  JsCdTextAt& t = attr->text;
  t.hAlignType = 1;
  t.hAlign = 2;
  t.vAlignType = 1;
  t.vAlign = 3;
  t.placement = 4;
  t.fontType = 1;
  JkStrCpy(t.fontName, JgFnDefName, sizeof(t.fontName));
  const int st = JkStrCpy(t.fontName2, JgFnDefName, sizeof(t.fontName2));
  t.wordWrap = 1;
  TextNumbers(&t, 3.06f);
  t.color = CdAttrByte(color);
  t.size = 1;
  return st;
}

int JkCdGblSymAt(JsCdSym* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblSymAt");
  attr->kind = 0;
  JsCdSymMark& m = attr->mark;
  // The record is not cleared first, so what is not assigned here keeps the caller's value,
  // including trmType when JgCdDwgStd is outside 1 to 5.
  switch (JgCdDwgStd) {
    case 1: m.trmType = 8; break;
    case 2:
    case 3:
    case 5: m.trmType = 7; break;
    case 4: m.trmType = 2; break;
    default: break;
  }
  m.extLine = 1;
  JkStrCpy(m.fontName, JgFnDefName, sizeof(m.fontName));
  JkStrCpy(m.fontName2, JgFnDefName, sizeof(m.fontName2));
  m.textColor = JgTextColor;
  m.orient = 1;
  m.fontType = 1;
  m.trmSize = m.extLineSize = 3.063;
  m.charHgt = 3.063;
  m.charAspect = 1.0;
  m.charSpace = 0.5;
  m.scale = 1.0;
  attr->line = JgCdWireAt;
  return 0;
}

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
  a.scaleNum = 1;
  a.scaleDen = 1;
  a.scale = 1.0;
  a.charHeight = 6.0f;
  struct Line {
    int color, type, width;
  };
  // The row number is the line kind, so rows must keep their order; the third row, for example,
  // becomes a.lines[2] with type 4 and width 1. The array is built anew on each call because the
  // colours are settings that can change. A row too few would be filled with zeros without an
  // error.
  const Line lines[kV3LineKinds] = {
      {JgLineColor, 0, 2}, {JgLineColor, 2, 1},    {JgTangentColor, 4, 1}, {JgAuxColor, 4, 2},
      {JgAuxColor, 4, 1},  {JgThreadColor, 3, 1},  {JgThreadColor, 2, 1},  {JgAuxColor, 4, 2},
      {JgWireColor, 0, 2}, {JgTangentColor, 2, 1}, {JgWireColor, 2, 2},    {JgThreadColor, 3, 1},
      {JgLineColor, 2, 1}, {JgThreadColor, 3, 1},  {JgThreadColor, 3, 1},  {JgThreadColor, 2, 1},
      {JgLineColor, 2, 1}, {JgLineColor, 0, 1},
  };
  // Read once, so every line kind gets the same layer, the one active at the time of the call.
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
  // Copies the full size of the target field, so the font field of JgCdTextAt must be at least as
  // large. Font and character shape come from that shared record, which has to be set up before
  // this call.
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
  // Comes last so that what the drawing standard sets stands over the general defaults above; its
  // status becomes the result.
  return CdV3SetAttrStd(JgCdDwgStd, attr);
}

int JkCdGblDmAt(int kind, JsDimAttr* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblDmAt");
  try {
    const int standard = DimStandard();
    if (standard == 0) return 1;
    // Fills the record for the standard first, because the changes for kinds 1 and 2 are laid over
    // it. Other kinds keep the standard's values as they are.
    if (dmAttrSet(standard, attr) != 0) return 1;
    if (kind == 1) {
      attr->extLnColor = attr->dimLnColor = attr->txtColor = attr->dtmPntColor = 8;
      attr->charAspect = 0.67;
      attr->charSpace = 0.3;
    } else if (kind == 2) {
      attr->extLnColor = attr->dimLnColor = attr->txtColor = 16;
      attr->tolFrame = 1;
      attr->charHgt = 14.0;
      // A failure here returns 1 with the colours and height already changed, so the caller must
      // not use the record after a nonzero result.
      if (ToolsFont(attr->fontName, sizeof(attr->fontName)) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("JkCdGblDmAt");
  }
}
