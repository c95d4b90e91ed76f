// The library's error operations: values turned into the arguments of an
// alert text and handed to the core error log, or to the application base's
// error-and-solution log.
#include "access/CdErr.h"

#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdLblText.h"
#include "access/CdObjName.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "base/ApBase.h"
#include "base/Es.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

constexpr int kAppFailureHook = 102;
constexpr int kAppQaStop = 33;
constexpr int kAppQaLog = 35;
constexpr int kClassAndNameSize = 512;
constexpr double kReportInterval = 10.0;

// Wall-clock time of the last raised report outside a QA run.
double gLastReport = 0.0;

// The application's function n called without arguments: its answer, or
// `absent` when the application does not provide it.
int AppCall(int n, int absent = 0) {
  auto* fn = Ap::Base::instance()->functionAs<int()>(n);
  return fn ? fn() : absent;
}

int FailureHook() { return AppCall(kAppFailureHook); }

int ClassAndIdx(int base, int n, JsObjHandle* h) {
  JkErrLogFmt(base, n, "", 0, h ? OmObjClassName(h) : "", h ? h->idx : 0);
  return FailureHook();
}

int ObjNameText(int base, int n, JsObjHandle* h) {
  char text[kClassAndNameSize] = {};
  CdObjClassAndName(h, text, sizeof(text));
  return JkErrLogFmt(base, n, "", 0, text);
}

}  // namespace

int CdErrInt(int n, int value) { return JkErrLogFmt(JkDbErrID(), n, "", 0, value); }

int CdErrIntStr(int n, int value, const char* text) {
  return JkErrLogFmt(JkDbErrID(), n, "", 0, value, text ? text : "");
}

int CdErrLogFmt(int n, const char* text, int value) {
  return JkErrLogFmt(JkDbErrID(), n, "", 0, text ? text : "", value);
}

int CdErrStr2(int n, const char* a, const char* b) {
  return JkErrLogFmt(JkDbErrID(), n, "", 0, a ? a : "", b ? b : "");
}

int CdErrStr3(int n, const char* a, const char* b, const char* c) {
  return JkErrLogFmt(JkDbErrID(), n, "", 0, a ? a : "", b ? b : "", c ? c : "");
}

int CdErrVal(int n, double value) { return JkErrLogFmt(JkDbErrID(), n, "", 0, value); }

int CdErrVal2(int n, double a, double b) { return JkErrLogFmt(JkDbErrID(), n, "", 0, a, b); }

int CdErrClassAndIdx(int n, JsObjHandle* h) { return ClassAndIdx(JkDbErrID(), n, h); }

int CdFidClassAndIdx(int base, int n, JsObjHandle* h) { return ClassAndIdx(base, n, h); }

int CdErrIntClassIdx(int n, int value, JsObjHandle* h) {
  JkErrLogFmt(JkDbErrID(), n, "", 0, value, h ? OmObjClassName(h) : "", h ? h->idx : 0);
  return FailureHook();
}

int CdFidObjName(int base, int n, JsObjHandle* h) { return ObjNameText(base, n, h); }

int CdErrObjName(int n, JsObjHandle* h) { return ObjNameText(JkDbErrID(), n, h); }

int CdFidObjNames(int base, int n, int index1, int index2) {
  char a[kClassAndNameSize] = {};
  char b[kClassAndNameSize] = {};
  JsObjHandle h1{index1, nullptr, 0};
  JsObjHandle h2{index2, nullptr, 0};
  CdObjClassAndName(&h1, a, sizeof(a));
  CdObjClassAndName(&h2, b, sizeof(b));
  return JkErrLogFmt(base, n, "", 0, a, b);
}

int CdErrObjNames(int n, int index1, int index2) { return CdFidObjNames(JkDbErrID(), n, index1, index2); }

int CdFidTargName(int base, int n) {
  char text[kClassAndNameSize] = {};
  if (CdTargIdx() >= 1) {
    // The target object lives in the target's bin, which need not be the
    // active one.
    Halvern::Tarvo::Db::ActiveSlotScope slot(kCdTargSlot);
    JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
    CdObjClassAndName(&h, text, sizeof(text));
  }
  return JkErrLogFmt(base, n, "", 0, text);
}

int CdErrTargName(int n) { return CdFidTargName(JkDbErrID(), n); }

int CdLblErrLog(int n, const int* label) {
  char* text = nullptr;
  if (CdLblPrintText(label, &text) != 0) return JkErrLogNum(JkDbErrID(), n, "", 0);
  const int st = JkErrLogFmt(JkDbErrID(), n, "", 0, text, 0, 0);
  JkMemFree(&text);
  return st;
}

int CdEqSetValErr(int n, double value, double limit, const void* equation) {
  // The name is the record's first 32 bytes; it need not be terminated.
  char name[33] = {};
  if (equation) std::memcpy(name, equation, 32);
  return JkErrLogFmt(JkDbErrID(), n, "", 0, value, limit, name);
}

int CdErrStr(int n, const char* text) {
  try {
    if (JerrLogInactive) return 0;
    int level = 0;
    char alert[128] = {};
    if (JkErrGet(JkDbErrID(), n, &level, alert, sizeof(alert)) != 0) alert[0] = '\0';
    level = EsLevel(level);
    const char* detail = text ? text : "";
    if (EsEnter(kEsGeneral, 0) == 0) {
      EsLogGeneral(EsControlGetForm(EsGeneralGetLabel(level, alert, detail)));
      EsLeave();
    }
    if (EsEnter(kEsControl, 0) == 0) {
      EsLogControl(EsControlGetForm(EsControlGetField(level, alert, detail)));
      EsLeave();
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdErrStr");
  }
}

int CdErrObjClassReport(JsObjHandle* h) {
  if (MacQaIsRunning()) {
    JkErrLogFmt(JkDbErrID(), kDbErrObjClassReport, "", 0, h ? OmObjClassName(h) : "", h ? h->idx : 0);
    AppCall(kAppFailureHook);
    if (AppCall(kAppQaStop, 1) == 0) AppCall(kAppQaLog);
    return 0;
  }
  const double now = JkTimingGetWall();
  if (now - gLastReport > kReportInterval) {
    CdErrClassAndIdx(kDbErrObjClassReport, h);
    gLastReport = now;
  }
  return 0;
}

#ifdef TARVO_TEST_HOOKS
void CdErrObjClassReportTestReset() { gLastReport = 0.0; }
#endif  // TARVO_TEST_HOOKS
