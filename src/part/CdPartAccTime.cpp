// The time stamps and counters of a part: its creation and modification
// times as text, the hand-out counter, the regeneration mark and switch,
// and whether a part is the active target.
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "core/JkTime.h"
#include "om/OmBin.h"
#include "part/CdPartAcc.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

namespace {

using namespace Halvern::Tarvo::Db::PartState;

int Stamp(JsObjHandle* part, int32_t JsCdPart::*field, int* time, char* text, const char* who) {
  if (time) *time = 0;
  if (!text) return DbErrLog(kDbErrNullArg, who);
  text[0] = '\0';
  const JsCdPart* r = RecErr(ActiveBin(), part);
  if (!r) return 1;
  if (time) *time = r->*field;
  JkStrCpy(text, JkTimeToAsc(r->*field), kCdPartTimeText);
  return 0;
}

}  // namespace

int CdPartStartTime(JsObjHandle* part, int* time, char* text) {
  return Stamp(part, &JsCdPart::timeCreated, time, text, "CdPartStartTime");
}

int CdPartEndTime(JsObjHandle* part, int* time, char* text) {
  return Stamp(part, &JsCdPart::timeModified, time, text, "CdPartEndTime");
}

int CdPartRefCnt(JsObjHandle* part, int* out) {
  try {
    if (out) *out = 0;
    if (!out) return DbErrLog(kDbErrNullArg, "CdPartRefCnt");
    Loaded l;
    if (Load(part, &l, false) != 0) return 1;
    JsCdPart* r = Touch(&l.part);
    if (!r) return 1;
    *out = r->attrLevel++;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartRefCnt");
  }
}

int CdPartLastRegenInc(JsObjHandle* part) {
  try {
    if (!RecQuiet(ActiveBin(), part)) return part ? OmBinObjClass(ActiveBin(), part) : -1;
    Loaded l;
    if (int st = Load(part, &l, true)) return st;
    if (int st = CdDocPartTouch(JgOm, ActiveBin(), 1, &l.part)) return st;
    auto* r = static_cast<JsCdPart*>(l.part.obj->record);
    ++r->timeMark2;
    if (r->timeModified < r->timeMark2) return r->timeMark2;
    r->timeModified = r->timeMark2 - 1;
    return r->timeMark2 - 1;
  } catch (...) {
    return DbErrCaught("CdPartLastRegenInc");
  }
}

int CdPartRegenIsOn(JsObjHandle* part) {
  const JsCdPart* r = RecQuiet(ActiveBin(), part);
  return r ? r->regenOn : 0;
}

int CdPartIsTarget(int partIndex) {
  if (partIndex < 1 || partIndex != CdTargIdx()) return 0;
  return JkStrSame(OmActiveFile(), OmFileName(kCdTargSlot)) ? 1 : 0;
}
