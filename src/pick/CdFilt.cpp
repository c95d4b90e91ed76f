// Object filters.
#include "pick/CdFilt.h"

#include <cstring>

#include "access/CdObjAttr.h"
#include "access/CdObjName.h"
#include "common/DbCallbacks.h"
#include "pick/PickHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

namespace {
// The verdict of one criterion on an object. A criterion without a test here
// does not apply: it is skipped and not counted.
// kCounted: the criterion counts but neither holds nor fails.
enum Verdict { kSkip, kHolds, kFails, kCounted };
constexpr size_t kTplCap = 32;

// Code 15: the third further attribute byte of the general attributes is 1;
// it does not apply when the object gives no such byte.
Verdict ThirdAttr(JsObjHandle* obj) {
  JsObjGenAt at{};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (CdObjGenAt(&probe, 0, &at) != 0 || at.validAttr[2] == 0) return kSkip;
  return at.attr[2] == 1 ? kHolds : kFails;
}

// Code 27: a feature whose template name begins with tplName (case counts);
// any other object counts and decides nothing. A template that cannot be
// read fails.
Verdict TemplatePrefix(const JsObjFilt* f, JsObjHandle* obj, int cls) {
  if (cls != kCdClsFeature) return kCounted;
  char tpl[kTplCap + 1] = {};
  JsObjHandle probe{obj->idx, nullptr, 0};
  if (!JkDbFtrInqTpl || JkDbFtrInqTpl(&probe, tpl) != 0) return kFails;
  const size_t n = strnlen(f->tplName, sizeof(f->tplName));
  return std::strncmp(tpl, f->tplName, n) == 0 ? kHolds : kFails;
}

Verdict Criterion(int code, const JsObjFilt* f, JsObjHandle* obj, int cls) {
  switch (code) {
    case 1:
      if (!f->classTable || !f->classTable->admit || cls <= 0 || cls >= f->classTable->classMax) return kSkip;
      return f->classTable->admit[cls] != 0 ? kHolds : kFails;
    case 3:
      return cls == f->cls ? kHolds : kFails;
    case 13: {
      char text[kOmNameCap] = {};
      JsOmName name;
      OmNameProxy(&name, text, sizeof(text));
      JsObjHandle probe{obj->idx, nullptr, 0};
      if (CdObjGetName2(&probe, &name) != 0) return kFails;
      const bool same = f->nameNoCase == 255 ? JkStrSameI(text, f->name) : JkStrSame(text, f->name);
      return same ? kHolds : kFails;
    }
    case 15:
      return ThirdAttr(obj);
    case 27:
      return TemplatePrefix(f, obj, cls);
    case 84:
      if (!f->test) return kHolds;
      return f->test(obj->idx) != 0 ? kHolds : kFails;
    default:
      return kSkip;  // 81 and 99 do nothing, and so does every code without a test
  }
}
}  // namespace

int CdFiltObjPpath(JsObjHandle* obj, JsObjFilt* filt, JsPickPath*) {
  try {
    if (!obj || !filt) return DbErrLog(kDbErrNullArg, "CdFiltObjPpath");
    int n = 0;
    while (n < kJsObjFiltCodes && filt->codes[n] != 0) ++n;
    if (n == 0) return 0;

    if (OmUpdHandle(obj) != 0) return 1;
    const int cls = obj->obj->classId;
    if (cls == 74 || cls == 75) {
      if (filt->codes[0] == 13) return 1;
      return 0;
    }
    if (cls == 15) return 1;

    int counted = 0;
    bool decided = false;
    bool match = false;
    for (int i = 0; i < n && !decided; ++i) {
      const Verdict v = Criterion(filt->codes[i], filt, obj, cls);
      if (v == kSkip) continue;
      ++counted;
      if (v == kFails && filt->all) {
        decided = true;
        match = false;
      } else if (v == kHolds && !filt->all) {
        decided = true;
        match = true;
      }
    }
    if (counted == 0) return 0;
    if (!decided) match = filt->all != 0;
    if (match) return filt->exclude ? 1 : 0;
    return filt->exclude ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdFiltObjPpath");
  }
}

int CdFiltObj(JsObjHandle* obj, JsObjFilt* filt) { return CdFiltObjPpath(obj, filt, nullptr); }

int CdFiltAlloc(JsClassFilt* filt) {
  if (!filt) return DbErrLog(kDbErrNullArg, "CdFiltAlloc");
  *filt = JsClassFilt{};
  filt->classMax = OmClassInqMax();
  if (filt->classMax <= 0) return 0;
  if (JkMemAlloc(static_cast<size_t>(filt->classMax), &filt->admit) != 0) return 1;
  std::memset(filt->admit, 0, static_cast<size_t>(filt->classMax));
  if (JkMemAlloc(static_cast<size_t>(filt->classMax), &filt->second) != 0) return 1;
  std::memset(filt->second, 0, static_cast<size_t>(filt->classMax));
  return 0;
}

int CdFiltFree(JsClassFilt* filt) {
  if (!filt) return 0;
  JkMemFree(&filt->admit);
  JkMemFree(&filt->second);
  *filt = JsClassFilt{};
  return 0;
}

int CdFiltClear(JsClassFilt* filt) {
  if (filt) *filt = JsClassFilt{};
  return 0;
}
