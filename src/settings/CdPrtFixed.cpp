// The dump lines with fixed labels from the message file: limits, headers,
// kinds and flags, groups, transforms, attributes, labels and lists.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "settings/SettingsHooks.h"
#include "common/DbMsg.h"
#include "common/JsAttr.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "settings/CdColor.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"
#include "settings/CdPrtCtx.h"
#include "settings/CdUnit.h"
#include "settings/CdValText.h"
#include "settings/CdClr.h"

namespace {

double InUnit(double mm) { return JgCfLin.factor != 0.0 ? mm / JgCfLin.factor : mm; }

// Prints every line of a growing text indented, then frees it.
void PrintLines(const CdPrtCtx& c, char** text) {
  if (!*text) return;
  const char* p = *text;
  for (const char* lf = std::strchr(p, '\n'); lf; lf = std::strchr(p, '\n')) {
    c.line("%.*s\n", static_cast<int>(lf - p), p);
    p = lf + 1;
  }
  c.line("%s\n", p);
  JkMemFree(text);
}

// The words of a label up to its terminating 0, as the manager gives them.
const int* Words(const int* label) {
  if (!label) return nullptr;
  const int* w = OmLblPtr(label);
  return w && w[0] != 0 ? w : nullptr;
}

// The readable print of a label, or "" when the service is missing or fails.
void PrintNice(const CdPrtCtx& c, const int* words) {
  char* text = nullptr;
  if (!JgDbPrtCalls.lblPrintNice) {
    DbErrLog(kDbErrNoService, "CdPrtLbl");
  } else {
    JgDbPrtCalls.lblPrintNice(words, &text);
  }
  c.print("%s%s\n", CdPrtMsg(883), text ? text : "");
  JkMemFree(&text);
}

void PrintWordList(const CdPrtCtx& c, const int* words) {
  c.print("\n");
  c.line("%s\n", CdPrtMsg(882));
  for (int i = 0; words[i] != 0; ++i) c.line("[%d] = %d\n", i, words[i]);
  c.print("\n\n");
}

}  // namespace

int CdPrtIdxVal(JsObjMsg* ctx, JsObjHandle* h) {
  if (!h || !h->obj) return CdPrtNull("CdPrtIdxVal");
  const char* name = OmClassName(h->obj->classId);
  CdPrtCtx(ctx).line("%s (%d) = %d\n", name ? name : "", h->obj->revision, h->idx);
  return 0;
}

int CdPrtLim1(JsObjMsg* ctx, const double* lim) {
  if (!lim) return CdPrtNull("CdPrtLim1");
  CdPrtCtx(ctx).line("%s=%-15.4g  %s=%g\n", CdPrtMsg(41), lim[0], CdPrtMsg(42), lim[1]);
  return 0;
}

int CdPrtLim2(JsObjMsg* ctx, const double* lim) {
  if (!lim) return CdPrtNull("CdPrtLim2");
  CdPrtCtx c(ctx);
  c.line("%s=%-15.4g  %s=%g\n", CdPrtMsg(19), lim[0], CdPrtMsg(20), lim[1]);
  c.line("%s=%-15.4g  %s=%g\n", CdPrtMsg(21), lim[2], CdPrtMsg(22), lim[3]);
  return 0;
}

int CdPrtLim3(JsObjMsg* ctx, const double* lim) {
  if (!lim) return CdPrtNull("CdPrtLim3");
  CdPrtCtx c(ctx);
  for (int i = 0; i < 3; ++i)
    c.line("%s=%-15.4g  %s=%g  (%s)\n", CdPrtMsg(19 + 2 * i), InUnit(lim[2 * i]), CdPrtMsg(20 + 2 * i),
           InUnit(lim[2 * i + 1]), JgCfLin.name);
  return 0;
}

int CdPrtHeader(JsObjMsg* ctx, const char* label, int value) {
  if (!label) return CdPrtNull("CdPrtHeader");
  CdPrtCtx c(ctx);
  c.line("%s (%d)\n", label, value);
  c.line("(%s)\n\n", CdPrtMsg(1359));
  return 0;
}

int CdPrtVersion(JsObjMsg* ctx, const int* v) {
  if (!v) return CdPrtNull("CdPrtVersion");
  CdPrtCtx(ctx).line("%s = %d.%d.%d\n", CdPrtMsg(545), v[0], v[1], v[2]);
  return 0;
}

int CdPrtNameVal(JsObjMsg* ctx, int kind) {
  const int n = kind == 12 ? 1619 : kind == 13 ? 1620 : 603 + kind;
  CdPrtCtx(ctx).line("%s = %s\n", CdPrtMsg(51), CdPrtMsg(n));
  return 0;
}

int CdPrtStr(JsObjMsg* ctx, int kind) {
  int n = 349;
  switch (kind) {
    case 1: n = 142; break;
    case 2:
    case 15:
    case 21:
    case 23:
    case 24: n = 148; break;
    case 11:
    case 20:
    case 22: n = 147; break;
    case 3:
    case 5:
    case 32: n = 756; break;
    default: break;
  }
  CdPrtCtx(ctx).line("%s : %s\n", CdPrtMsg(757), CdPrtMsg(n));
  return 0;
}

int CdPrtMsgPair(JsObjMsg* ctx, const char* label, int flag) {
  if (!label) return CdPrtNull("CdPrtMsgPair");
  CdPrtCtx(ctx).print("%s: %s\n", label, CdPrtMsg(flag == 0 ? 2439 : 2440));
  return 0;
}

int CdPrtMsgFlag(JsObjMsg* ctx, int8_t flag) {
  const int n = flag == -3 ? 2524 : flag < 0 ? 747 : flag == 0 ? 748 : 749;
  CdPrtCtx(ctx).print("%s: %s\n", CdPrtMsg(66), CdPrtMsg(n));
  return 0;
}

int CdPrtLayer(JsObjMsg* ctx, uint8_t layer) {
  char name[32] = {};
  if (CdLayerNameGet(layer, name) != 0) return 0;
  name[sizeof(name) - 1] = '\0';
  CdPrtCtx c(ctx);
  if (name[0])
    c.line("%s: %s\n", CdPrtMsg(696), name);
  else
    c.line("%s: %d\n", CdPrtMsg(696), layer);
  return 0;
}

int CdPrtSection(JsObjMsg* ctx, const char* title, uint8_t flag, int8_t byte, int a, int b) {
  CdPrtCtx c(ctx);
  if (title) c.line("%s\n--------------------\n", title);
  c.line("%s\n", CdPrtMsg(flag == 0 ? 25 : 26));
  c.line("%s : %d\n", CdPrtMsg(755), byte);
  c.line("%s : %d\n", CdPrtMsg(754), a);
  c.line("%s : %d\n", CdPrtMsg(753), b);
  if (title) c.print("\n");
  return 0;
}

int CdPrtGrp(JsObjMsg* ctx, int group, int listFlag, const char* label) {
  CdPrtCtx c(ctx);
  if (label) c.line("%s (%d)\n", label, group);
  if (!listFlag) {
    int count = 0;
    if (OmGrpCntIdx(group, &count) != 0) return 0;
    c.line("   %s = %d\n", CdPrtMsg(440), count);
    return 0;
  }
  int count = 0;
  int* members = nullptr;
  if (OmDocGrpList(JgOm, nullptr, group, &count, &members) != 0) return 0;
  c.line("   %s = %d\n", CdPrtMsg(440), count);
  for (int i = 0; i < count; ++i) c.line("   [%d] = %d\n", i, members[i]);
  JkMemFree(&members);
  return 0;
}

int CdPrtMat(JsObjMsg* ctx, const JsMat3* m) {
  if (!m) return CdPrtNull("CdPrtMat");
  double x[16];
  if (JkMat3ToMatrix(m, x) != 0) return 1;
  return CdPrtXform(ctx, x);
}

int CdPrtXform(JsObjMsg* ctx, double* m) {
  if (!m) return CdPrtNull("CdPrtXform");
  char e[16][32];
  int width = 0;
  for (int i = 0; i < 16; ++i) {
    if (std::fabs(m[i]) < 1e-6)
      m[i] = std::fabs(m[i]);
    else if (std::fabs(m[i] - 1.0) < 1e-6)
      m[i] = 1.0;
    const bool trans = i == 3 || i == 7 || i == 11;
    if (trans)
      JkSprintf(e[i], sizeof(e[i]), "%.4g (%s)", InUnit(m[i]), JgCfLin.name);
    else
      JkSprintf(e[i], sizeof(e[i]), "%.4g", m[i]);
    if (!trans) width = std::max(width, JkStrlen(e[i]));
  }
  for (int i = 0; i < 16; ++i)
    if (i != 3 && i != 7 && i != 11) JkStrPad(e[i], sizeof(e[i]), width);
  CdPrtCtx c(ctx);
  c.line("xx=%s  yx=%s  zx=%s  xt=%s\n", e[0], e[1], e[2], e[3]);
  c.line("xy=%s  yy=%s  zy=%s  yt=%s\n", e[4], e[5], e[6], e[7]);
  c.line("xz=%s  yz=%s  zz=%s  zt=%s\n", e[8], e[9], e[10], e[11]);
  c.line("%s  %s  %s  %s\n", e[12], e[13], e[14], e[15]);
  return 0;
}

int CdPrtWireAt(JsObjMsg* ctx, const JsWireAt* w) {
  if (!w) return CdPrtNull("CdPrtWireAt");
  CdPrtCtx c(ctx);
  const char* colour = CdPrtMsg(2);
  const int code = w->color;
  if (code >= 1 && code <= 18) {
    c.line("%s: %s\n", colour, CdPrtMsg(796 + code));
  } else if (code == 253) {
    c.line("%s: %d = %s\n", colour, code, CdColorToName(253));
  } else {
    uint8_t status = 0;
    uint8_t base = 0;
    CdClrDecode(&status, &base, w->color);
    c.line("%s: %d = %s\n", colour, code, CdColorToName(base));
  }
  static const char* const kTypes[] = {"_________", "..........",    "_ _ _ _ _",
                                       "_ . _ . _", "_ ... _ ... _", "__ _ __ _ __"};
  const char* type = CdPrtMsg(3);
  if (w->lineType <= 5)
    c.line("%s: %d  %s\n", type, w->lineType, kTypes[w->lineType]);
  else
    c.line("%s: %d (%s)\n", type, w->lineType, CdPrtMsg(w->lineType == 254 ? 1909 : 1458));
  if (w->width == 255)
    c.line("%s: %d (%s)\n", CdPrtMsg(4), w->width, CdPrtMsg(1909));
  else
    c.line("%s: %d\n", CdPrtMsg(4), w->width);
  const int8_t flag = static_cast<int8_t>(w->last);
  c.line("%s: %s\n", CdPrtMsg(66), CdPrtMsg(flag < 0 ? 747 : flag == 0 ? 748 : 749));
  return 0;
}

int CdPrtSurfAt(JsObjMsg* ctx, const JsSurfAt* s) {
  if (!s) return CdPrtNull("CdPrtSurfAt");
  char name[sizeof(s->name) + 1];
  std::memcpy(name, s->name, sizeof(s->name));
  name[sizeof(s->name)] = '\0';
  CdPrtCtx(ctx).line("%s\n", name);
  CdPrtInt3(ctx, s->front, CdPrtMsg(85));
  CdPrtInt3(ctx, s->back, CdPrtMsg(86));
  CdPrtInt(ctx, CdPrtMsg(90), s->prop[3]);
  return 0;
}

int CdPrtLbl(const int* label, JsObjMsg* ctx) {
  const int* words = Words(label);
  if (!words) return 0;
  CdPrtCtx c(ctx);
  c.print("\n");
  c.line("%s\n", CdPrtMsg(882));
  c.indent();
  char* raw = nullptr;
  int len = 0;
  if (!JkDbLblPrint) {
    DbErrLog(kDbErrNoService, "CdPrtLbl");
  } else {
    JkDbLblPrint(words, &len, 1, 0, 0, &raw);
  }
  c.print("%s", raw ? raw : "");
  JkMemFree(&raw);
  c.print("\n\n");
  PrintNice(c, words);
  return 0;
}

int CdPrtIdxList(const int* label, JsObjMsg* ctx) {
  const int* words = Words(label);
  if (!words) return 0;
  PrintWordList(CdPrtCtx(ctx), words);
  return 0;
}

int CdPrtLblList(JsObjMsg* ctx, const int* words) {
  if (!words || words[0] == 0) return 0;
  CdPrtCtx c(ctx);
  PrintWordList(c, words);
  PrintNice(c, words);
  return 0;
}

int CdPrtTokLines(JsObjMsg* ctx, const char* title, int homogeneous, int dim, int count, const double* coords) {
  CdPrtCtx c(ctx);
  if (title) c.line("%s\n", title);
  char* text = nullptr;
  GetStrListCoord(homogeneous, dim, count, coords, 0, &text);
  PrintLines(c, &text);
  return 0;
}

int CdPrtTokLines2(JsObjMsg* ctx, const char* title, int width, int count, const double* values) {
  CdPrtCtx c(ctx);
  if (title) c.line("%s\n", title);
  char* text = nullptr;
  GetStrListValue(count, values, 4, 0, width, 1, &text);
  PrintLines(c, &text);
  return 0;
}
