// The brep and the representations kept beside it: whether a part has a
// shell, its brep and imported-kernel indices, the shell transform, and the
// replacement of the brep by a new empty one.
#include "access/CdErr.h"
#include "core/JkScope.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "part/CdBrep.h"
#include "part/CdBrepOps.h"
#include "part/CdPartShell.h"
#include "part/CdPartState.h"
#include "part/CdPartStateInt.h"
#include "assembly/CdBackup.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartState;

namespace {

// A state index field when 1 or more, else -1 (-1 also for no part).
int StateIdx(JsObjHandle* part, int32_t JsCdPart::*field) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return -1;
  return l.s->*field >= 1 ? l.s->*field : -1;
}

}  // namespace

int CdPartHasShell(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0 || l.s->idxBrep < 1) return 0;
  JsObjHandle brep{l.s->idxBrep, nullptr, 0};
  return CdBrepHasShell(&brep);
}

int CdPartBrepIdx(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return -1;
  return l.s->idxBrep;
}

int CdPartGetKernelBrep(JsObjHandle* part) { return StateIdx(part, &JsCdPart::idx2336); }

int CdPartGetKernelVisu(JsObjHandle* part) { return StateIdx(part, &JsCdPart::idxVisu); }

int CdPartTransShell(JsObjHandle* part) {
  Loaded l;
  if (!part || Load(part, &l, false) != 0) return 1;
  JsObjHandle brep{l.s->idxBrep, nullptr, 0};
  return CdBrepTransShells(&brep);
}

int CdPartClearBrep(JsObjHandle* part, int keep) {
  Loaded l;
  if (!part || Load(part, &l, true) != 0) return 1;
  const int oldBrep = l.s->idxBrep;
  const int oldExplicit = l.s->idxExplicitBrep;
  // The state is marked changed and the new brep made before anything is
  // deleted, so that a failure leaves the part on its old breps.
  if (!Touch(&l.state)) return 1;
  int made = -1;
  if (const int st = CdBrepCreate2(l.part.idx, &made); st != 0) return st;
  auto undoMade = [&](int st) {
    OmDocNetDelIdx(JgOm, ActiveBin(), made);
    return st;
  };
  if (keep && oldBrep >= 1) {
    if (const int st = CdBackupFlag(oldBrep, 1); st != 0) return undoMade(st);
  }
  if (oldBrep >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), oldBrep) != 0) CdErrObjName(kCdPartErrBrepDel, &l.part);
  if (keep && oldExplicit >= 1) {
    const JkValueSet<signed char> backup(&JgOmAutoBackupOption, 1);
    if (OmDocNetDelIdx(JgOm, ActiveBin(), oldExplicit) != 0) CdErrObjName(kCdPartErrBrepDel, &l.part);
  }
  if (OmUpdHandle(&l.state) != 0) return 1;
  auto* s = static_cast<JsCdPart*>(l.state.obj->record);
  s->idxBrep = made;
  if (keep) s->idxExplicitBrep = -1;
  return 0;
}
