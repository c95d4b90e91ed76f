// Errors with lengths in the current length unit. They live beside the unit
// table because they read the current unit; the other error operations sit
// below, in access.
#include "settings/CdErrDst.h"

#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "geom/GeomTol.h"
#include "settings/CdUnit.h"

namespace {

// A stored length in the current unit. A zero factor (no unit set yet)
// shows the length as stored rather than dividing by it.
double InUnit(double mm) { return JgCfLin.factor != 0.0 ? mm / JgCfLin.factor : mm; }

}  // namespace

int CdFidDst(int base, int n, double length) { return JkErrLogFmt(base, n, "", 0, InUnit(length), JgCfLin.name); }

int CdErrDst(int n, double length) { return CdFidDst(JkDbErrID(), n, length); }

int CdFidDst2(int base, int n, double a, double b) {
  return JkErrLogFmt(base, n, "", 0, InUnit(a), JgCfLin.name, InUnit(b), JgCfLin.name);
}

int CdErrDst2(int n, double a, double b) { return CdFidDst2(JkDbErrID(), n, a, b); }

int CdFidTol(int base, int n) {
  char text[48];
  JkSprintf(text, sizeof(text), "%g %s", InUnit(JgTolPoint), JgCfLin.name);
  return JkErrLogFmt(base, n, "", 0, text);
}

int CdErrTol(int n) { return CdFidTol(JkDbErrID(), n); }

int CdErrChkTol(double value, double min, double max) {
  if (min > value) {
    CdErrDst2(kDbErrBelowMin, value, min);
    return 1;
  }
  if (value > max) {
    CdErrDst2(kDbErrAboveMax, value, max);
    return 1;
  }
  return 0;
}
