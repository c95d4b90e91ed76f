// The dimension module's units.
#include "dimeval/DimUnit.h"

#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "om/OmGlobals.h"

namespace {
// Module codes of the application's length and angle codes 0 to 10.
constexpr int kModuleCode[11] = {0, 1, 2, 3, 5, 6, 7, 11, 8, 9, 4};
// The message of the name of a module length code ("Dimen.MSG"): codes 0
// to 7 are messages 0 to 7, the decimetre message 8.
constexpr int kMsgDecimetre = 8;
}  // namespace

int dmUnitSet(int code, double factor, const char* name, double scale) {
  try {
    if (!name) return DimenErrLog(kDimenErrNullArg, "dmUnitSet");
    YeDimenPriVars* p = dmPriVarsGet(JgOm);
    // Angle codes touch just the angle fields, so setting an angle unit keeps the length unit, and
    // the other way round. Codes are translated on the way in: application code 4 is stored as 5,
    // the inch.
    if (code == 8 || code == 9) {
      p->angCode = kModuleCode[code];
      p->angFactor = factor;
      JkStrCpy(p->angName, name, sizeof(p->angName));
    } else {
      if (code >= 0 && code <= 10) p->linCode = kModuleCode[code];
      p->linFactor = factor;
      JkStrCpy(p->linName, name, sizeof(p->linName));
    }
    // Stored for length and angle codes alike, so the last call decides the scale.
    p->scale = scale;
    return 0;
  } catch (...) {
    return DimenErrCaught("dmUnitSet");
  }
}

bool dmTypeIsAngular(int type) { return type == 48 || type == 52 || type == 56 || type == 60 || type == 74; }

int dmUnitConv(int type, double* value) {
  try {
    if (!value) return DimenErrLog(kDimenErrNullArg, "dmUnitConv");
    // If the lookup throws, the value has not been touched yet. With a length factor of 25.4, 50.8
    // becomes 2.
    const YeDimenPriVars* p = dmPriVarsGet(JgOm);
    *value /= dmTypeIsAngular(type) ? p->angFactor : p->linFactor;
    return 0;
  } catch (...) {
    return DimenErrCaught("dmUnitConv");
  }
}

int dmUnitGetStr(int code, char* buf, int size) {
  if (!buf || size < 1) return DimenErrLog(kDimenErrNullArg, "dmUnitGetStr");
  int msg = -1;
  // The range must end at 7: message 8 is the decimetre, while unit code 8 is the degree.
  if (code >= kDmUnitMicron && code <= kDmUnitYard) msg = code;
  if (code == kDmUnitDm) msg = kMsgDecimetre;
  if (msg >= 0) JkStrCpy(buf, JkMsg(JkDimenMsgID(), msg), size);
  return 0;
}

double dmGetScale() {
  try {
    return dmPriVarsGet(JgOm)->scale;
  } catch (...) {
    // Logged here, while the three getters below fall back silently.
    DimenErrCaught("dmGetScale");
    return 1.0;
  }
}

int dmUnitLinCode() {
  try {
    return dmPriVarsGet(JgOm)->linCode;
  } catch (...) {
    return kDmUnitMm;
  }
}

int dmUnitAngCode() {
  try {
    return dmPriVarsGet(JgOm)->angCode;
  } catch (...) {
    return kDmUnitDegree;
  }
}

double dmUnitLinFactor() {
  try {
    return dmPriVarsGet(JgOm)->linFactor;
  } catch (...) {
    // Matches the millimetre code that dmUnitLinCode falls back to, so code and factor still
    // agree.
    return 1.0;
  }
}
