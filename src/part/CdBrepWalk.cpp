// The walks every brep operation shares: group member lists and counts, the
// escape poll, and the step along a shell chain.
#include "access/CdObjVar.h"
#include "core/JkEsc.h"
#include "part/CdBrepInt.h"

namespace Halvern::Tarvo::Db::Brep {

int GroupList(int group, int* count, int** members) {
  *count = 0;
  *members = nullptr;
  if (group < 1) return 0;
  return OmDocGrpList(JgOm, ActiveBin(), group, count, members);
}

int GroupCount(int group) {
  int n = 0;
  if (group < 1 || OmGrpCntIdx(group, &n) != 0) return 0;
  return n;
}

int EscPoll() { return JkEscPoll() ? 1 : 0; }

int NextShell(int shell) {
  int32_t next = -1;
  if (shell < 1 || CdObjVarGetIdx(shell, kCdBrepVarNextShell, &next) != 0) return -1;
  return next;
}

int ChainBound(const JsCdBrep* r) { return GroupCount(r->shellGrp); }

}  // namespace Halvern::Tarvo::Db::Brep
