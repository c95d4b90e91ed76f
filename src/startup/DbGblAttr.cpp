// The default attribute records of new objects.
#include "startup/DbGblAttr.h"

#include <cstring>

#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkFnDef.h"
#include "core/JkList.h"
#include "core/JkStr.h"
#include "settings/CdColor.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "font/FontTT.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "style/CdStyMgr.h"

namespace {
// Text numbers in record order: path, aspect, spacing, height, angle, line
// spacing, slant, expansion.
void TextNumbers(JsCdTextAt* t, float height) {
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
  const int pos = JkConfigOpt("Jk.DwgStd", "ansi,iso,din,jis,GB");
  if (pos > 0) return pos;
  char name[256] = "ansi";
  const int st = JkConfigString("Jk.DwgStd", sizeof(name), name);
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
    const char* face = static_cast<const char*>(faces->data) + static_cast<ptrdiff_t>(i) * faces->elemSize;
    if (std::strcmp(face, "@Arial Unicode MS") == 0) {
      pick = face;
      break;
    }
  }
  if (!pick && faces->count > 0) pick = static_cast<const char*>(faces->data);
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
  switch (JgCdDwgStd) {
    case 1: attr->sizeCode = 8; break;
    case 2:
    case 3:
    case 5: attr->sizeCode = 7; break;
    case 4: attr->sizeCode = 2; break;
    default: break;
  }
  attr->word3 = 1;
  JkStrCpy(attr->fontName, JgFnDefName, sizeof(attr->fontName));
  JkStrCpy(attr->fontName2, JgFnDefName, sizeof(attr->fontName2));
  attr->textColor = JgTextColor;
  attr->switch1 = 1;
  attr->switch2 = 1;
  attr->heights[0] = attr->heights[1] = 3.063;
  attr->textNums[0] = 3.063;
  attr->textNums[1] = 1.0;
  attr->textNums[2] = 0.5;
  attr->textNums[3] = 1.0;
  attr->line = JgCdWireAt;
  return 0;
}

int JkCdGblDmAt(int kind, JsDimAttr* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblDmAt");
  try {
    const int standard = DimStandard();
    if (standard == 0) return 1;
    if (dmAttrSet(standard, attr) != 0) return 1;
    if (kind == 1) {
      attr->extLnColor = attr->dimLnColor = attr->txtColor = attr->dtmPntColor = 8;
      attr->charAspect = 0.67;
      attr->charSpace = 0.3;
    } else if (kind == 2) {
      attr->extLnColor = attr->dimLnColor = attr->txtColor = 16;
      attr->tolFrame = 1;
      attr->charHgt = 14.0;
      if (ToolsFont(attr->fontName, sizeof(attr->fontName)) != 0) return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("JkCdGblDmAt");
  }
}

int JkCdGblMtAt(JsMtAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblMtAt");
  // The name lives in the active bin of the current document, or of the
  // global document while none is current (as at start-up).
  const int st = OmNameModify(JgOm ? JgOm : JgOg, nullptr, &attr->name, "Aluminum");
  attr->density = 2643.0;
  return st;
}

int JkCdGblCgAt(JsCdCgAt* attr) {
  if (!attr) return DbErrLog(kDbErrNullArg, "JkCdGblCgAt");
  *attr = JsCdCgAt{};
  attr->word608 = 400;
  attr->word612 = 500;
  constexpr uint8_t k648[4] = {1, 0, 0, 2}, k652[4] = {1, 8, 1, 2}, kRgb[3] = {207, 198, 227};
  std::memcpy(attr->bytes648, k648, sizeof(k648));
  std::memcpy(attr->bytes652, k652, sizeof(k652));
  std::memcpy(attr->rgb, kRgb, sizeof(kRgb));
  attr->word674 = 256;
  return 0;
}
