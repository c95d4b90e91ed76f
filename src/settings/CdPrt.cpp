// The plain dump lines: a label and a value, indented by the context's
// depth, lengths in the current unit.
#include "settings/CdPrt.h"

#include <cstdarg>
#include <cstdio>

#include "access/CdObjName.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "om/OmClass.h"
#include "om/OmMethods.h"
#include "settings/CdPrtCtx.h"
#include "settings/CdUnit.h"

namespace {
double InUnit(double mm) { return JgCfLin.factor != 0.0 ? mm / JgCfLin.factor : mm; }
}  // namespace

CdPrtCtx::CdPrtCtx(JsObjMsg* ctx) {
  if (ctx) {
    msg = ctx;
  } else {
    JsObjMsgInit(&local, kOmMethodDump);
    local.arg1 = reinterpret_cast<uintptr_t>(OmDumpFile(nullptr));
    msg = &local;
  }
}

FILE* CdPrtCtx::fp() const { return OmDumpFile(msg); }

void CdPrtCtx::indent() const { OmIndent(msg); }

void CdPrtCtx::print(const char* fmt, ...) const {
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(fp(), fmt, ap);
  va_end(ap);
}

void CdPrtCtx::line(const char* fmt, ...) const {
  indent();
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(fp(), fmt, ap);
  va_end(ap);
}

const char* CdPrtMsg(int n) { return JkMsg(JkDbMsgID(), n); }

int CdPrtNull(const char* op) { return DbErrLog(kDbErrNullArg, op); }

int CdPrtLine(JsObjMsg* ctx, const char* text) {
  if (!text) return CdPrtNull("CdPrtLine");
  CdPrtCtx(ctx).line("%s\n", text);
  return 0;
}

int CdPrtText(JsObjMsg* ctx, const char* label, const char* text) {
  if (!label || !text) return CdPrtNull("CdPrtText");
  CdPrtCtx(ctx).line("%s : %s\n", label, text);
  return 0;
}

int CdPrtText2(JsObjMsg* ctx, const char* label, const char* label2, const char* text) {
  if (!label || !label2 || !text) return CdPrtNull("CdPrtText2");
  CdPrtCtx(ctx).line("%s %s : %s\n", label, label2, text);
  return 0;
}

int CdPrtName(JsObjMsg* ctx, const char* label, const char* text) {
  if (!label || !text) return CdPrtNull("CdPrtName");
  CdPrtCtx(ctx).line("%s = %s\n", label, text);
  return 0;
}

int CdPrtInt(JsObjMsg* ctx, const char* label, int value) {
  if (!label) return CdPrtNull("CdPrtInt");
  CdPrtCtx(ctx).line("%s : %d\n", label, value);
  return 0;
}

int CdPrtInt2(JsObjMsg* ctx, const char* label, int a, int b) {
  if (!label) return CdPrtNull("CdPrtInt2");
  CdPrtCtx(ctx).line("%s : %d, %d\n", label, a, b);
  return 0;
}

int CdPrtInt3(JsObjMsg* ctx, const uint8_t* bytes, const char* label) {
  if (!bytes || !label) return CdPrtNull("CdPrtInt3");
  CdPrtCtx(ctx).line("%s: %d, %d, %d\n", label, bytes[0], bytes[1], bytes[2]);
  return 0;
}

int CdPrtIdx(JsObjMsg* ctx, const char* label, int index) {
  if (!label) return CdPrtNull("CdPrtIdx");
  CdPrtCtx(ctx).line("%s = %d\n", label, index);
  return 0;
}

int CdPrtIdx2(JsObjMsg* ctx, const char* label, const char* label2, int index) {
  if (!label || !label2) return CdPrtNull("CdPrtIdx2");
  CdPrtCtx(ctx).line("%s %s = %d\n", label, label2, index);
  return 0;
}

int CdPrtIdx3(JsObjMsg* ctx, const char* label, int a, int b) {
  if (!label) return CdPrtNull("CdPrtIdx3");
  CdPrtCtx(ctx).line("%s %d = %d\n", label, a, b);
  return 0;
}

int CdPrtNameEqInt(JsObjMsg* ctx, const char* l1, const char* l2, const char* l3, int value) {
  if (!l1 || !l2 || !l3) return CdPrtNull("CdPrtNameEqInt");
  CdPrtCtx(ctx).line("%s %s %s = %d\n", l1, l2, l3, value);
  return 0;
}

int CdPrtVal(JsObjMsg* ctx, const char* label, double value) {
  if (!label) return CdPrtNull("CdPrtVal");
  CdPrtCtx(ctx).line("%s : %12.12g\n", label, value);
  return 0;
}

int CdPrtAng(JsObjMsg* ctx, const char* label, double degrees) {
  if (!label) return CdPrtNull("CdPrtAng");
  CdPrtCtx(ctx).line("%s : %12.12g (deg)\n", label, degrees);
  return 0;
}

int CdPrtValUnit(JsObjMsg* ctx, const char* label, double length) {
  if (!label) return CdPrtNull("CdPrtValUnit");
  CdPrtCtx(ctx).line("%s : %12.12g (%s)\n", label, InUnit(length), JgCfLin.name);
  return 0;
}

int CdPrtStrUnit(JsObjMsg* ctx, const char* label, const char* value, const char* unit) {
  if (!label || !value) return CdPrtNull("CdPrtStrUnit");
  if (unit && !JkStrIsBlank(unit))
    CdPrtCtx(ctx).line("%s = %s [%s]\n", label, value, unit);
  else
    CdPrtCtx(ctx).line("%s = %s\n", label, value);
  return 0;
}

int CdPrtPnt2(JsObjMsg* ctx, const double* p, const char* label) {
  if (!p || !label) return CdPrtNull("CdPrtPnt2");
  CdPrtCtx(ctx).line("%s : %12.12g, %12.12g\n", label, p[0], p[1]);
  return 0;
}

int CdPrtPnt3(JsObjMsg* ctx, const double* p, const char* label) {
  if (!p || !label) return CdPrtNull("CdPrtPnt3");
  CdPrtCtx(ctx).line("%s : %12.12g, %12.12g, %12.12g\n", label, p[0], p[1], p[2]);
  return 0;
}

int CdPrtPnt2Unit(JsObjMsg* ctx, const double* p, const char* label) {
  if (!p || !label) return CdPrtNull("CdPrtPnt2Unit");
  CdPrtCtx(ctx).line("%s : %12.12g, %12.12g (%s)\n", label, InUnit(p[0]), InUnit(p[1]), JgCfLin.name);
  return 0;
}

int CdPrtPnt3Unit(JsObjMsg* ctx, const double* p, const char* label) {
  if (!p || !label) return CdPrtNull("CdPrtPnt3Unit");
  CdPrtCtx(ctx).line("%s : %12.12g, %12.12g, %12.12g (%s)\n", label, InUnit(p[0]), InUnit(p[1]), InUnit(p[2]),
                     JgCfLin.name);
  return 0;
}

int CdPrtPnt3f(JsObjMsg* ctx, const float* p, const char* label) {
  if (!p) return CdPrtNull("CdPrtPnt3f");
  const double d[3] = {p[0], p[1], p[2]};
  return CdPrtPnt3Unit(ctx, d, label);
}

int CdPrtMemSize(JsObjMsg* ctx, const char* label, double bytes) {
  if (!label) return CdPrtNull("CdPrtMemSize");
  static const char* const kUnits[] = {"", "KB", "MB", "GB", "TB"};
  constexpr int kLast = 4;
  int u = 0;
  while (bytes > 1024.0 && u < kLast) {
    bytes *= 1.0 / 1024.0;
    ++u;
  }
  CdPrtCtx(ctx).line("%s : %.2f%s\n", label, bytes, kUnits[u]);
  return 0;
}

int CdPrtObj(JsObjHandle* h, JsObjMsg* ctx) {
  if (!h) return CdPrtNull("CdPrtObj");
  CdPrtCtx c(ctx);
  JsOmName name{};
  if (CdObjInqName(h, &name) == 0 && name.id != 0) {
    c.line("#%d (%s)\n", h->idx, CdObjName(h));
    return 0;
  }
  char text[512];
  CdObjClassAndName(h, text, sizeof(text));
  c.line("%s\n", text);
  return 0;
}

int CdPrtClass(JsObjMsg* ctx, const char* classLabel, int index) {
  CdPrtCtx c(ctx);
  return OmPrtClass(c.msg, classLabel, index);
}

int CdPrtNewLine(JsObjMsg* ctx) {
  CdPrtCtx(ctx).print("\n");
  return 0;
}
