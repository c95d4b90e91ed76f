// The material of a part: read from its material attribute or first
// shell, or given to its shells, the inherited material attributes of its
// history, its own material attribute and the active material.
#include <cstring>

#include "access/CdObjVar.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "feature/CdEntAt.h"
#include "feature/CdMtat.h"
#include "om/OmInh.h"
#include "om/OmName.h"
#include "part/CdBrep.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccInt.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartSlots.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartAcc;
using PartState::ActiveBin;
using PartState::Loaded;

namespace {

// Bytes of a material name (variable 26).
constexpr int kMatName = 32;

// The shells of the state's brep; 1 when the brep cannot be read.
int Shells(const JsCdPart* state, int* count, int** shells) {
  *count = 0;
  *shells = nullptr;
  JsObjHandle b{state->idxBrep, nullptr, 0};
  if (state->idxBrep < 1 || OmBinObjClassErr(ActiveBin(), &b, kCdClsBrep) != 0) return 1;
  if (!b.obj->record || b.obj->size < static_cast<int>(sizeof(JsCdBrep))) return 1;
  return Members(static_cast<const JsCdBrep*>(b.obj->record)->shellGrp, count, shells);
}

int Read(int source, char* name, double* density) {
  if (name && CdObjVarGetIdx(source, kCdVarMtatName, name) != 0) return 1;
  if (density && CdObjVarGetIdx(source, kCdVarMtatDensity, density) != 0) return 1;
  return 0;
}

// The shell takes the name and density given; mode 2 clears its own
// material first, the other modes leave a shell with its own material.
int AssignShell(int mode, int shell, const char* name, const double* density) {
  if (mode == kCdPartMatAssignAll) {
    if (CdObjEntAtDel(shell, kCdEntAtMaterial) != 0) return 1;
  } else {
    int own = 0;
    if (CdEntAtOwnMaterial(shell, &own) != 0) return 1;
    if (own) return 0;
  }
  if (name) {
    char text[kMatName] = {};
    JkStrCpy(text, name, sizeof(text));
    if (CdObjVarSetIdx(shell, kCdVarMtatName, text) != 0) return 1;
  }
  if (density && CdObjVarSetIdx(shell, kCdVarMtatDensity, density) != 0) return 1;
  return 0;
}

// Every history member with an inherited material attribute (class 116)
// has it assigned.
int AssignHistory(int hist, const char* name, const double* density) {
  int n = 0;
  int* members = nullptr;
  if (Members(hist, &n, &members) != 0) return 1;
  int st = 0;
  for (int k = 0; k < n && st == 0; ++k) {
    JsObjHandle owner{members[k], nullptr, 0};
    JsObjHandle inh{-1, nullptr, 0};
    if (OmBinObjGetInh(ActiveBin(), &owner, kCdClsMtatInh, &inh) == 0 && inh.idx >= 1)
      st = CdMtatAssign(inh.idx, name, density);
  }
  JkMemFree(reinterpret_cast<void**>(&members));
  return st != 0 ? 1 : 0;
}

}  // namespace

int CdPartMaterial(int mode, int partIndex, const char* name, const double* density) {
  try {
    JsObjHandle part{partIndex, nullptr, 0};
    Loaded l;
    if (Open(&part, &l) != 0) return 1;
    const JsCdPart rec = *l.p;
    const int hist = rec.idxHist, mtat = rec.idxMtat;
    int n = 0;
    int* shells = nullptr;
    if (Shells(l.s, &n, &shells) != 0) return 1;
    int st = 0;
    if (mode == kCdPartMatQuery) {
      if (mtat >= 1) {
        st = Read(mtat, const_cast<char*>(name), const_cast<double*>(density));
      } else if (n > 0) {
        st = Read(shells[0], const_cast<char*>(name), const_cast<double*>(density));
      }
      JkMemFree(reinterpret_cast<void**>(&shells));
      return st;
    }
    for (int k = 0; k < n && st == 0; ++k) st = AssignShell(mode, shells[k], name, density);
    JkMemFree(reinterpret_cast<void**>(&shells));
    if (st != 0 || AssignHistory(hist, name, density) != 0) return 1;
    if (mtat < 1) return 0;
    if (CdMtatAssign(mtat, name, density) != 0) return 1;
    if (name && OmNameSet(&JgActMtat.name, name) != 0) return 1;
    if (density) JgActMtat.density = *density;
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartMaterial");
  }
}
