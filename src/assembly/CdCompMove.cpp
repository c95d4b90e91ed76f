// The check after a component has been moved (message 77): the new
// placement handed on to the start data or the instance feature the
// component came from, and the commands an older document lets move it.
#include "assembly/CdCompMove.h"

#include <cstring>

#include "access/CdErr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdTargPred.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompAlt.h"
#include "assembly/CdCompPick.h"
#include "assembly/CdCompRec.h"
#include "base/ApBase.h"
#include "curve/CdPnt3.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "feature/CdFtr.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"

namespace Ap = Halvern::Tarvo::Ap;

namespace {

// The entries of an instance feature's data: the translation point and the
// placement matrix.
constexpr int kInstEntryPoint = 8;
constexpr int kInstEntryMatrix = 20;
constexpr int kIdxListStore = 2;  // OmIdxListSet: store the index

// The commands of older documents and the messages of the refused ones.
struct Command {
  const char* name;  // the running command
  int status;        // 0 passes, else the status of the refusal
  int message;       // the error raised (0 none)
};
constexpr Command kCommands[] = {
    {"CdAsmMove", kCdCompMoveRefused, 2305},
    {"AsAlnDrag", kCdCompMoveRefused, 2306},
    {"AsAlnDragRot", kCdCompMoveRefused, 2307},
    {"AsmPtnAll", 0, 0},
};

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

// The instance feature's point (entry 8) takes the placement's translation
// and its matrix object (entry 20) the placement; either is made and
// entered when missing.
int UpdateInstance(JsObjHandle* ftr, const JsMat3& place) {
  const double t[3] = {place.m[0][3], place.m[1][3], place.m[2][3]};
  JsObjHandle data{-1, nullptr, 0};
  if (CdObjGetData(ftr, &data) != 0 || data.idx < 1) return 1;
  int pnt = -1;
  if (OmBinIdxListGet(ActiveBin(), &data, kInstEntryPoint, &pnt) != 0) pnt = -1;
  JsObjHandle ph{pnt, nullptr, 0};
  if (pnt >= 1 && OmBinObjCheck(ActiveBin(), &ph, kCdPnt3Class) == 0) {
    if (CdPnt3SetXyz(&ph, t) != 0) return 1;
  } else {
    JsCdPnt3 made{};
    std::memcpy(made.p, t, sizeof(made.p));
    made.owner = -1;
    int idx = -1;
    if (CdPnt3Create(&made, nullptr, &idx) != 0) return 1;
    if (OmIdxListSet(&data, idx, kInstEntryPoint, kIdxListStore) != 0) return 1;
  }
  int mat = -1;
  if (OmBinIdxListGet(ActiveBin(), &data, kInstEntryMatrix, &mat) != 0) mat = -1;
  JsObjHandle mh{mat, nullptr, 0};
  if (mat >= 1 && OmBinObjCheck(ActiveBin(), &mh, kCdClsMatrix) == 0) return CdObjSetMat(&mh, &place);
  if (!JgDbObjCalls.matCreate) return DbErrLog(kDbErrNoService, "CdCompMoveCheck: CdMatCreate");
  int made = -1;
  if (JgDbObjCalls.matCreate(&place, -1, &made) != 0 || made < 1) return 1;
  return OmIdxListSet(&data, made, kInstEntryMatrix, kIdxListStore) != 0 ? 1 : 0;
}

int ByCommand() {
  auto* fn = Ap::Base::instance()->functionAs<const char*()>(kCdAppCmdName);
  const char* cmd = fn ? fn() : nullptr;
  if (!cmd) return 1;
  for (const Command& c : kCommands) {
    if (std::strcmp(c.name, cmd) != 0) continue;
    if (c.message) CdErrStr(c.message, cmd);
    return c.status;
  }
  return 1;
}

}  // namespace

int CdCompMoveCheck(JsObjHandle* h) {
  if (CdTargAsmMode() != 1 || CdIsExplosiveView()) return 0;
  const JsCdComp* c = CdCompRecOf(nullptr, h, true);
  if (!c || c->asmFtr < 1) return 0;
  JsObjHandle ftr{c->asmFtr, nullptr, 0};
  if (OmBinObjCheck(ActiveBin(), &ftr, kCdClsFeature) != 0) return 0;
  JsMat3 place{};
  if (CdObjGetMat(c->mat, &place) != 0) return 1;
  int start = -1, match = -1;
  if (CdCompIsFromStartData(h, &start, &match) == 1 && match >= 1) {
    JsObjHandle m{match, nullptr, 0};
    return CdObjSetMat(&m, &place) != 0 ? 1 : 0;
  }
  if (IsInstCompFtr(&ftr)) return UpdateInstance(&ftr, place);
  if (JgFtrVersion >= kCdCompMoveFreeVersion) return 0;
  return ByCommand();
}
