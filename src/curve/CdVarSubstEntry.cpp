// The entry points of the substitution of variable references in texts: a
// fixed buffer, the same with the no-value switch, and a growing text.
#include "curve/CdVarSubstEntry.h"

#include "common/DbMsg.h"
#include "curve/CdVarSubst.h"

int CdVarSubstStr(int size, char* buf, int* truncated, int ctx1, int ctx2) {
  if (truncated) *truncated = 0;
  if (!buf || size < 0) return DbErrLog(kDbErrBadArg, "CdVarSubstStr: no buffer");
  return CdVarSubstStrCore(size, &buf, truncated, ctx1, ctx2);
}

int CdVarSubstStrWithNoVal(int size, char* buf, int* truncated, int ctx1, int ctx2) {
  const int saved = CdVarSubstNoValGet();
  CdVarSubstNoValSet(1);
  const int st = CdVarSubstStr(size, buf, truncated, ctx1, ctx2);
  CdVarSubstNoValSet(saved);
  return st;
}

int CdVarSubstStrRsz(char** text) {
  if (!text || !*text) return DbErrLog(kDbErrNullArg, "CdVarSubstStrRsz");
  return CdVarSubstStrCore(-1, text, nullptr, -1, -1);
}
