// Variable references "[$name]" in texts replaced by their values: the scan,
// the lookup in the simple evaluation mode and the replacement in a fixed or
// a growing buffer.
#include "curve/CdVarSubst.h"

#include <cstring>

#include "access/CdObjMsg.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "core/JkStr.h"
#include "feature/CdVar.h"
#include "om/OmTypes.h"

JsCdVarSubstCalls JgCdVarSubstCalls = {};

namespace {

constexpr int kNameMax = 255;         // bytes of a variable name kept
constexpr int kValueSize = 1024;      // the value buffer (1023 bytes and the end)
constexpr int kReplayVersion = 1700;  // macros older than this keep unknown references

int gNoVal = 0;  // the no-value switch

// Error reporting off for the length of a call while no bin is active.
bool NoActiveBin() {
  const JsObjBin* bin = Halvern::Tarvo::Db::ObjActiveBin();
  return !bin || bin->id == 0;
}

// The value of name into value (cleared first): the lookup's status, 0 found.
int LookUp(const char* name, char value[kValueSize], int ctx1, int ctx2) {
  std::memset(value, 0, kValueSize);
  CdVarSimpleEval(1);
  const int st = CdVarGetStr(name, value, kValueSize, ctx1, ctx2);
  CdVarSimpleEval(0);
  value[kValueSize - 1] = '\0';
  return st;
}

// 0 unless a 2D sketch of a drawing format is being edited (none can be
// while the drawing sheets have not installed the test).
int DrawingFormatEdited() {
  return JgCdVarSubstCalls.drawingFormatVarState ? JgCdVarSubstCalls.drawingFormatVarState() : 0;
}

}  // namespace

void CdVarSubstNoValSet(int on) { gNoVal = on ? 1 : 0; }
int CdVarSubstNoValGet() { return gNoVal; }

int CdVarSubstStrCore(int capacity, char** text, int* truncated, int ctx1, int ctx2) {
  try {
    if (truncated) *truncated = 0;
    if (!text || !*text) return DbErrLog(kDbErrNullArg, "CdVarSubstStrCore");
    const JkErrOffScope quiet(NoActiveBin());
    char* s = *text;
    const bool growable = capacity < 0;
    if (!growable && (capacity == 0 || !std::memchr(s, 0, static_cast<size_t>(capacity)))) {
      return DbErrLog(kDbErrBadArg, "CdVarSubstStrCore: the text does not fit its capacity");
    }
    int result = 0;
    char* ref = JkStrstr(s, "[$");
    while (ref) {
      const size_t at = static_cast<size_t>(ref - s);
      // The reference runs to the first "]" on its line.
      char* end = ref + 2;
      while (*end && *end != ']' && *end != '\n' && *end != '\r') end = JkStrNext(end);
      if (*end != ']') {
        ref = JkStrstr(ref + 2, "[$");
        continue;
      }
      char name[kNameMax + 1] = {};
      const size_t nameLen = static_cast<size_t>(end - (ref + 2));
      std::memcpy(name, ref + 2, nameLen < kNameMax ? nameLen : kNameMax);
      char value[kValueSize];
      bool replace = LookUp(name, value, ctx1, ctx2) == 0;
      if (!replace) {
        result = 1;
        replace = CdTargIsSheet() && !gNoVal && !MacQaVersionIsLessThan(kReplayVersion);
      }
      if (replace && DrawingFormatEdited() != 0) replace = false;
      if (!replace) {
        ref = JkStrstr(ref + 2, "[$");
        continue;
      }
      const size_t refLen = static_cast<size_t>(end + 1 - ref);
      size_t valLen = std::strlen(value);
      const size_t restLen = std::strlen(end + 1);
      if (growable) {
        if (valLen > refLen) {
          char* grown = s;
          if (JkMemResize(at + valLen + restLen + 1, &grown) != 0 || !grown) return 1;
          s = grown;
          *text = s;
        }
        std::memmove(s + at + valLen, s + at + refLen, restLen + 1);
        std::memcpy(s + at, value, valLen);
      } else {
        const size_t room = static_cast<size_t>(capacity) - 1 - at;  // characters after the reference's start
        if (valLen > room) {
          JkStrTruncEnd(value, static_cast<int>(room + 1));
          valLen = std::strlen(value);
          std::memcpy(s + at, value, valLen);
          s[at + valLen] = '\0';
          if (truncated) *truncated = 1;
          return result;
        }
        if (valLen + restLen > room) {
          const size_t keep = room - valLen;
          std::memmove(s + at + valLen, s + at + refLen, keep);
          s[at + valLen + keep] = '\0';
          std::memcpy(s + at, value, valLen);
          if (truncated) *truncated = 1;
          return result;
        }
        std::memmove(s + at + valLen, s + at + refLen, restLen + 1);
        std::memcpy(s + at, value, valLen);
      }
      ref = JkStrstr(s + at + valLen, "[$");
    }
    return result;
  } catch (...) {
    return DbErrCaught("CdVarSubstStrCore");
  }
}
