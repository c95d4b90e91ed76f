// The hit tests of a drafting dimension at a screen point: the dimension
// evaluated for picking and its display elements of one item kind tested
// with the pick device, the pick settings, bin slot, undo switch, device
// and view put back on every way out.
#include <memory>

#include "access/ActiveSlotScope.h"
#include "access/UndoOffScope.h"
#include "access/CdMatrix.h"
#include "access/CdTarg.h"
#include "annotobj/CdDimInt.h"
#include "annotobj/CdDmEvalInt.h"
#include "annotobj/CdDmView.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimCreate.h"
#include "dimcalc/DmEvalDim.h"
#include "dimcalc/DmHitCop.h"
#include "dimeval/JsDimInfo.h"
#include "dimeval/JsDimOut.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "display/PickDeviceScope.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

using Halvern::Tarvo::Db::ActiveSlotScope;
using Halvern::Tarvo::Db::PickDeviceScope;
using Halvern::Tarvo::Db::UndoOffScope;
using Halvern::Tarvo::Db::DmEval::EvalForPick;
using Halvern::Tarvo::Db::DmEval::Evaluated;

namespace {

constexpr int kKindMin = 1;
constexpr int kKindMax = 12;
constexpr int kKindListMax = 8;  // kinds 1 to 8 name one element list; above, every list is tested
constexpr int kPickMode = -5;    // the pick mode of the test

int Test(int dim, int kind, double x, double y, bool slot0, int* member, int* index) {
  if (!JgOm || !JgOm->activeBin || dim < 1 || OmBinObjClassIdx(JgOm->activeBin, dim) != kCdClsDim) return 0;
  if (kind < kKindMin || kind > kKindMax) return 0;
  auto rec = std::make_unique<JsPickRec>(JgPickStd);
  const int32_t slot = JgOm->activeSlot;
  UndoOffScope undo;
  Evaluated e;
  JsObjHandle h{dim, nullptr, 0};
  if (EvalForPick(&h, &e) != 0) return 0;
  ActiveSlotScope scope(slot0 ? 0 : slot);
  if (scope.status() != 0) return 0;
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodPick);  // depth 250 (-6), end word -1
  m.arg1 = reinterpret_cast<uintptr_t>(rec.get());
  diMatSetAct(JgTargObj ? &JgTargObj->mat : &JgIdentMat3);
  ++JgCdModActMat;
  rec->devPnt[0] = rec->scrPnt[0] = static_cast<float>(x);
  rec->devPnt[1] = rec->scrPnt[1] = static_cast<float>(y);
  rec->mode = kPickMode;
  rec->wantPnt = 1;
  rec->wantProjPnt = 1;
  rec->hitCount = 0;
  PickDeviceScope device(static_cast<float>(x), static_cast<float>(y));
  // Only an output with a terminator is tested (as the evaluation gives it
  // for every dimension drawn with its ends).
  if (e.out.terms.count < 1) return 0;
  int hitKind = 0, group = 0, idx = 0, hit = 0;
  double point[2] = {};
  float param = 0.0f;
  const int filter = kind <= kKindListMax ? kind : -1;
  const int st = dmHitCopious(&m, &e.out, &e.info, &e.at, filter, &hitKind, &group, &idx, &hit, point, &param);
  if (st == 1) {
    if (member) *member = group;
    if (index) *index = idx;
  }
  return st == 1 ? 1 : 0;
}

}  // namespace

int CdDmCopHitTest(int dim, int kind, double x, double y) {
  try {
    return Test(dim, kind, x, y, false, nullptr, nullptr);
  } catch (...) {
    DbErrCaught("CdDmCopHitTest");
    return 0;
  }
}

int CdDmCopHitTestGetDatCnt(int dim, int kind, double x, double y, int* member, int* index) {
  if (member) *member = 0;
  if (index) *index = 0;
  try {
    return Test(dim, kind, x, y, true, member, index);
  } catch (...) {
    DbErrCaught("CdDmCopHitTestGetDatCnt");
    return 0;
  }
}

namespace Halvern::Tarvo::Db::DmEval {

int EvalForPick(JsObjHandle* dim, Evaluated* e) { return CdDimEvalOwn(dim, &e->info, &e->at, &e->out) != 0 ? 1 : 0; }

}  // namespace Halvern::Tarvo::Db::DmEval
