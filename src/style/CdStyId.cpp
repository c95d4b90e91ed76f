// Identifiers of new styles, names made unique, and the name-conflict
// question.
#include "style/CdStyId.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "style/CdStySlots.h"

namespace {

// A function the host does not give is passed over silently, and the result of one it does give is
// dropped, so a caller cannot tell whether anything ran.
void CallHost(int n) {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(n))) ApBaseCast<int()>(f)();
}

constexpr int kNameMax = 255;  // characters of a style name

}  // namespace

int CdStyGenId(int type, int& id, YsStdStyMgr& mgr) {
  id = 0;
  const CdStySlots s(mgr, type);
  if (!s.valid()) return 1;
  // The identifier is the slot index plus one, which is why other code reaches a style as array[id
  // - 1]. With slots holding 1, 2, 0, 4 the answer is 3.
  for (int slot = 0; slot < s.count(); ++slot) {
    if (s.id(slot) < 1) {
      id = slot + 1;
      return 0;
    }
  }
  DbErrLog(kDbErrNoStyleId, "");
  CallHost(kStyFnNoIdA);
  CallHost(kStyFnNoIdB);
  return 1;
}

void CdStyleNameAutoExt(char* name, CdStyExistsFn exists) {
  if (!name || !exists) return;
  name[kNameMax] = '\0';
  if (exists(name, 0, YgStyMgr) == 0) return;
  const std::string whole(name);
  std::string base = whole;
  // A 64-bit counter: a suffix of the largest int still counts on.
  long long counter = 0;
  size_t width = 0;
  const size_t us = whole.rfind('_');
  if (us != std::string::npos) {
    const std::string suffix = whole.substr(us + 1);
    const int value = JkStrIsInt(suffix.c_str());
    // A value of 0 needs the second test to tell "000" from text. An empty suffix passes it too,
    // so the base of "Std_" is "Std".
    if (value != 0 || suffix.find_first_not_of('0') == std::string::npos) {
      base = whole.substr(0, us);
      width = suffix.size();
      counter = value;
    }
  }
  for (;;) {
    ++counter;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", counter);
    std::string suffix(digits);
    // Zeros only fill up to the old width and never limit it: "Std_007" gives "_008", while
    // "Std_9" gives "_10".
    if (suffix.size() < width) suffix.insert(0, width - suffix.size(), '0');
    suffix.insert(0, 1, '_');
    char cut[kNameMax + 1];
    JkStrCpy(cut, base.c_str(), sizeof cut);
    // Whole characters only: the cut never splits a multi-byte character.
    const size_t room = suffix.size() < kNameMax ? kNameMax - suffix.size() : 0;
    // The extra one leaves place for the terminator. For the suffix "_1" room is 253, and 253 plus
    // 2 is the limit of 255.
    JkStrTrunc(cut, static_cast<int>(room) + 1);
    const std::string next = std::string(cut) + suffix;
    JkStrCpy(name, next.c_str(), kNameMax + 1);
    if (exists(name, 0, YgStyMgr) < 1) return;
  }
}

int CdStyAskReplace(int* answer, int existingId) {
  if (!answer || *answer != 0 || existingId == 0) return 0;
  ApBaseFunc f = ApBaseGetFunction(ApBase(kStyFnAsk));
  if (!f) return 0;
  const int reply = ApBaseCast<int(const char*, int)>(f)(JkMsg(JkDbMsgID(), kStyMsgNameClash), kStyAskClash);
  *answer = reply < 0 ? reply : reply == 0 ? 1 : 2;
  return 0;
}

int CdStyClashAnswer(int e, int* answer) {
  int mode = answer ? *answer : 0;
  // The question goes through the local mode, so it is asked for a null answer too, but then
  // nothing carries the reply to the next clash.
  if (mode == 0 && e > 0) CdStyAskReplace(&mode, e);
  if (answer) *answer = mode;
  return mode;
}

void CdStyNoIdMessage() {
  if (ApBaseFunc f = ApBaseGetFunction(ApBase(kStyFnAsk)))
    ApBaseCast<int(const char*, int)>(f)(JkMsg(JkDbMsgID(), kStyMsgNoFreeId), kStyAskMessage);
}
