// Which shells a part has: the first shown shell, the shown shells, the
// outer shells, the shells not blanked and the display shapes of the part
// extra. Each list is made from the brep's shell group; the temporary group
// list is freed on every path.
#include <cstring>
#include <set>

#include "access/ActiveSlotScope.h"
#include "access/CdObjLink.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "core/JkMem.h"
#include "om/OmGrp.h"
#include "part/CdShellOps.h"
#include "part/CdBrepOps.h"
#include "part/CdFaceSlots.h"
#include "part/CdPartShell.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// A JkMemAlloc array freed at the end of the scope unless released.
struct Arr {
  int* p = nullptr;
  ~Arr() {
    if (p) JkMemFree(reinterpret_cast<void**>(&p));
  }
  int* Release() {
    int* q = p;
    p = nullptr;
    return q;
  }
};

// Makes bin slot 4 current and leaves it so.
void SelectTargSlot() {
  if (!JgOm) return;
  JgOm->activeBin = JgOm->bins[kCdTargSlot];
  JgOm->activeSlot = kCdTargSlot;
  JgOmActiveVBOFile = -1;
}

// The members of the part's brep's shell group (class checked, logged).
int ShellGroupList(int part, const char* who, int* n, Arr* members) {
  *n = 0;
  JsObjHandle h{part, nullptr, 0};
  if (!ActiveBin() || !RecErr(ActiveBin(), &h)) return 1;
  JsObjHandle body{-1, nullptr, 0};
  if (CdObjGetBrep(&h, &body) != 0) return 1;
  int group = -1;
  if (CdBrepShells(&body, &group) != 0) return 1;
  if (group < 1) return 0;
  if (OmDocGrpList(JgOm, ActiveBin(), group, n, &members->p) != 0) return DbErrLog(kDbErrBadArg, who);
  return 0;
}

// 1 for a suppressed shell (*out).
int Suppressed(int shell, int* out) {
  *out = CdShellIsSuppressedIdx(shell) != 0 ? 1 : 0;
  return 0;
}

int Alloc(int n, Arr* out) {
  void* mem = nullptr;
  if (JkMemAlloc(static_cast<size_t>(n) * sizeof(int), &mem) != 0) return 1;
  out->p = static_cast<int*>(mem);
  return 0;
}

void Clear(int* count, int** array) {
  if (count) *count = 0;
  if (array) *array = nullptr;
}

}  // namespace

int CdPartInqFirstShell(int part, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdPartInqFirstShell");
  *out = -1;
  int n = 0;
  Arr members;
  if (ShellGroupList(part, "CdPartInqFirstShell", &n, &members) != 0) return 1;
  for (int k = 0; k < n; ++k) {
    int supp = 0;
    if (Suppressed(members.p[k], &supp) != 0) return 1;
    if (!supp) {
      *out = members.p[k];
      break;
    }
  }
  return 0;
}

int CdPartInqShell2(int part, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "CdPartInqShell2");
  Clear(count, array);
  int n = 0;
  Arr members;
  if (ShellGroupList(part, "CdPartInqShell2", &n, &members) != 0) return 1;
  if (n == 0) return 0;
  Arr shown;
  if (Alloc(n, &shown) != 0) return 1;
  int m = 0;
  for (int k = 0; k < n; ++k) {
    int supp = 0;
    if (Suppressed(members.p[k], &supp) != 0) return 1;
    if (!supp) shown.p[m++] = members.p[k];
  }
  *count = m;
  *array = shown.Release();
  return 0;
}

int CdPartInqShell(int part, int* count, int** array) {
  SelectTargSlot();
  return CdPartInqShell2(part, count, array);
}

int CdPartInqOutShell(int part, int* count, int** array) {
  if (!count) return DbErrLog(kDbErrNullArg, "CdPartInqOutShell");
  Clear(count, array);
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0) return 1;
  int n = 0;
  Arr shown;
  if (CdPartInqShell2(part, &n, &shown.p) != 0) return 1;
  std::set<int> outer(shown.p, shown.p + n);
  for (int k = 0; k < n; ++k) {
    int t = 0;
    Arr tree;
    if (CdShellInqTree(shown.p[k], &t, &tree.p) != 0) return 1;
    for (int j = 0; j < t; ++j) outer.erase(tree.p[j]);
  }
  const int m = static_cast<int>(outer.size());
  if (array && m > 0) {
    Arr res;
    if (Alloc(m, &res) != 0) return 1;
    int j = 0;
    for (int s : outer) res.p[j++] = s;
    *array = res.Release();
  }
  *count = m;
  return 0;
}

int CdPartInqShellNoBlank(int part, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "CdPartInqShellNoBlank");
  Clear(count, array);
  SelectTargSlot();
  int n = 0;
  Arr members;
  if (ShellGroupList(part, "CdPartInqShellNoBlank", &n, &members) != 0) return 1;
  if (n == 0) return 0;
  Arr kept;
  if (Alloc(n, &kept) != 0) return 1;
  int m = 0;
  for (int k = 0; k < n; ++k) {
    if (OmBinObjClassIdx(ActiveBin(), members.p[k]) != kCdClsShell) continue;
    uint8_t layer = 0, disp = 0;
    if (CdShellGetDisp(members.p[k], &layer, &disp) != 0) return 1;
    if (disp < kCdShellDispBlanked && disp != kCdShellDispSuppressed) kept.p[m++] = members.p[k];
  }
  *count = m;
  *array = kept.Release();
  return 0;
}

int CdPartInqDispShell(int part, int* count, int** array) {
  if (!count || !array) return DbErrLog(kDbErrNullArg, "CdPartInqDispShell");
  Clear(count, array);
  ActiveSlotScope slot(kCdTargSlot);
  if (slot.status() != 0) return 1;
  JsObjHandle h{part, nullptr, 0};
  if (!ActiveBin() || !RecErr(ActiveBin(), &h)) return 1;
  Loaded l;
  if (Load(&h, &l, true) != 0) return 0;
  if (l.s->idxExtra < 1) return 0;
  JsObjHandle extra{l.s->idxExtra, nullptr, 0};
  alignas(8) uint8_t value[16] = {};
  if (CdObjVarGet(&extra, kCdExtraVarDisp, value) != 0) return 1;
  int32_t group = -1;
  std::memcpy(&group, value, sizeof(group));
  if (group < 1) return 0;
  if (OmDocGrpList(JgOm, ActiveBin(), group, count, array) != 0) {
    Clear(count, array);
    return 1;
  }
  return 0;
}
