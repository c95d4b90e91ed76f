// The animations of a part: their names, the search by name and the
// removal of one from the group idxAnims.
#include "common/DbMsg.h"
#include "om/OmGrp.h"
#include "part/CdPartAcc.h"
#include "part/CdPartAccInt.h"
#include "part/CdPartAccSlots.h"
#include "assembly/CdAsmTreeBuild.h"
#include "pick/CdGroup.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PartAcc;
using PartState::ActiveBin;
using PartState::Loaded;

int CdPartAnimNames(JsObjHandle* part, int* count, char** names) {
  return NamesOf(part, &JsCdPart::idxAnims, count, names, "CdPartAnimNames");
}

int CdPartAnimFind(JsObjHandle* part, const char* name, JsObjHandle* out) {
  try {
    if (out) *out = JsObjHandle{-1, nullptr, 0};
    if (!name || !out) return DbErrLog(kDbErrNullArg, "CdPartAnimFind");
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    // A part without an animation group (index below 1) gets the same answer 1 as a name that is
    // not found, and the group search is then not called.
    if (l.p->idxAnims < 1 || CdGrpFindName(l.p->idxAnims, name, out) != 0) return 1;
    // The index is tested as well as the status, so an answer of 0 means *out holds an index of at
    // least 1; CdPartAnimDel relies on this.
    return out->idx >= 1 ? 0 : 1;
  } catch (...) {
    return DbErrCaught("CdPartAnimFind");
  }
}

int CdPartAnimDel(JsObjHandle* part, const char* name) {
  try {
    JsObjHandle anim{-1, nullptr, 0};
    if (CdPartAnimFind(part, name, &anim) != 0) return 1;
    JK::AssyCtx::AssemblyCtxRemoveAssemOwnAt(ActiveBin(), anim.idx);
    Loaded l;
    if (Open(part, &l) != 0) return 1;
    JsCdPart* r = PartState::Touch(&l.part);
    if (!r) return 1;
    // The group field is passed by address out of the record Touch returned, so a change to the
    // index would land in the part itself.
    return OmGrpRmFrom(&l.part, &anim, &r->idxAnims) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdPartAnimDel");
  }
}
