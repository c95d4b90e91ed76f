// The frame of a matrix object's input record, the matrix object made from
// it in the target's bin (or the regenerated feature's frame replaced), and
// the arrows and entity reference that echo the frame.
#include "curve/CdMatEval.h"

#include <utility>

#include "access/ActiveBinKeepScope.h"
#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/CdVersion.h"
#include "access/CdXform.h"
#include "access/CdXformGet.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "curve/CdXformMk.h"
#include "curve/CurveHooks.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "entity/CdMat.h"
#include "geom/GeomTol.h"
#include "geom/GeomXform.h"
#include "input/InpDataCopy.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "input/JkInpGeom.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickRec.h"

// Fields of an input record become a frame here, and the frame then becomes a matrix object, a
// regenerated feature's new frame, or echo geometry. The public calls funnel through CdMatEvalMat,
// which applies the fields in a fixed order: entity frame, origin, direction, flip, each step
// working on what the earlier ones left. Globals steer the evaluation: JgCdPlaneOrigin,
// JgMatProjOrigin and JgChildOfTarg are read, and a picked face is left in JgCdFacePick. The
// target or echo bin is made active after the evaluation, and scope objects put the caller's bin
// back.
int JgCdPlaneOrigin = 1;

namespace {

using Halvern::Tarvo::Db::ActiveBinKeepScope;
using Halvern::Tarvo::Db::ActiveSlotScope;

constexpr int kFlattenSince = 1900;  // documents before this version keep the origin
constexpr int kInputSlot = 0;        // the bin the echo is made in
constexpr uint8_t kEchoX = 2;        // colour code of the X arrow of the echo
constexpr uint8_t kEchoY = 1;        // colour code of the Y arrow
constexpr int kArrowSize = 1;
using dbvec::kPi;

JsPoint P(const double p[3]) { return JsPoint{p[0], p[1], p[2]}; }

// Half a turn about the frame's own Y axis, its origin kept.
int Flip(JsMat3* frame) {
  // The origin is set aside and zeroed before the turn; left in, it would be swung about the world
  // origin. From the identity frame, X ends at (-1, 0, 0), Z at (0, 0, -1) and Y stays. Because
  // the angle is half a turn, its sense makes no difference.
  const double t[3] = {frame->m[0][3], frame->m[1][3], frame->m[2][3]};
  const double y[3] = {frame->m[0][1], frame->m[1][1], frame->m[2][1]};
  JsMat3 rot = *frame;
  for (int i = 0; i < 3; ++i) rot.m[i][3] = 0.0;
  double m4[16], turn[16], out[16];
  if (JkMat3ToMatrix(&rot, m4) != 0 || JkMat4Rot(y, kPi, turn) != 0 || JkMat4Mult(turn, m4, out) != 0) return 1;
  JkMatClean(out);
  if (JkMatrixToMat3(out, frame) != 0) return 1;
  for (int i = 0; i < 3; ++i) frame->m[i][3] = t[i];
  return 0;
}

// Steps with an entity: its frame (or the current transform), the face
// pick, the origin and the direction.
int FromEntity(int mode, int input, JsObjHandle* ent, JsMat3* frame) {
  if (CdObjHasMat(ent->obj->classId)) {
    if (CdXformGet(2, frame) != 0) return 1;
  } else {
    // The mode reaches CdObjGetMat through this global. It is put back before the status is
    // tested, so a failing read leaves the old value in place too.
    const int savedLim = JgNsurfUseLim;
    JgNsurfUseLim = mode;
    const int st = CdObjGetMat(ent->idx, frame);
    JgNsurfUseLim = savedLim;
    if (st != 0) return st;
    if (!JgChildOfTarg) {
      JsMat3 cur{};
      if (CdXformGet(2, &cur) != 0 || CdXformMat(&cur, frame) != 0) return 1;
    }
  }
  // Set after the frame has been read, so a face whose frame fails is not recorded; CdMatEvalMat
  // has already cleared the previous pick.
  if (ent->obj->classId == kCdClsFace) JgCdFacePick = ent->idx;
  // A regeneration starts from 1 and so does not depend on the current JgCdPlaneOrigin; a mode
  // given in the record overrides either start value.
  int originMode = JgCdRegenIsActive ? 1 : JgCdPlaneOrigin;
  int given = 0;
  if (JkInpInt(input, kCdMatInOriginMode, &given) == 0) originMode = given;
  const JsPoint zero{0.0, 0.0, 0.0};
  // Both conditions must hold: a document of version 1899 keeps its origin even with mode 0.
  if (!MacQaVersionIsLessThan(kFlattenSince) && originMode == 0 && CdMatOriginFlatten(frame, zero) != 0) return 1;
  double p[3];
  // This follows the flattening, so a given point overrides the flattened origin. A non-zero
  // answer means there is no point to apply and is not treated as a failure.
  if (JkInpPnt(input, kCdMatInOrigin, 3, p) == 0) {
    if (JgMatProjOrigin) {
      if (CdMatOriginFlatten(frame, P(p)) != 0) return 1;
    } else {
      for (int i = 0; i < 3; ++i) frame->m[i][3] = p[i];
      // The elements were written directly, so the frame's flag is brought up to date before
      // CdMatEvalRot takes the frame.
      CdMatFlagRefresh(frame);
    }
  }
  double at[3], dir[3];
  if (JkInpDir(input, kCdMatInDir, at, dir) == 0 && CdMatEvalRot(frame, P(at), P(dir)) != 0) return 1;
  return 0;
}

// The copy of an input record made in the target's bin, deleted with the
// objects its entries name (they hang from the entries, not from the
// record's net).
void DropCopy(int* data) {
  if (*data < 1 || !JgOm) return;
  // In the catch path of CdMatEvalDrv the keep scope has already restored the caller's bin, so the
  // target has to be made active again for the deletions.
  ActiveSlotScope slot(kCdTargSlot);
  JsObjHandle list{*data, nullptr, 0};
  int n = 0;
  if (OmBinIdxListCount(JgOm->activeBin, &list, &n) == 0) {
    // The entries go before the record, because they are reached through its index.
    for (int e = 0; e < n; ++e) JkInpDel_ActBin(*data, e);
  }
  OmDocNetDelIdx(JgOm, JgOm->activeBin, data, 0);
}

}  // namespace

int CdMatEvalMat(int mode, int input, JsMat3* frame) {
  if (!frame) return DbErrLog(kDbErrNullArg, "CdMatEvalMat");
  try {
    ActiveBinKeepScope keep;
    *frame = JgIdentMat3;
    JgCdFacePick = 0;
    const int item = JkInpIdx(input, kCdMatInEntity);
    JsObjHandle ent{-1, nullptr, 0};
    // Three outcomes are told apart: below 0 no entity, 0 an entity found, above 0 a failure that
    // ends the evaluation.
    const int resolved = item >= 1 ? JkInpOh(item, &ent) : -1;
    if (resolved > 0 || (resolved == 0 && (OmUpdHandle(&ent) != 0 || !ent.obj))) return 1;
    if (resolved == 0) {
      if (int st = FromEntity(mode, input, &ent, frame)) {
        *frame = JgIdentMat3;
        return st;
      }
    } else {
      double p[3];
      // Without an entity the direction and origin mode fields are not read; the point simply
      // replaces the identity's zero translation.
      if (JkInpPnt(input, kCdMatInOrigin, 3, p) == 0) {
        for (int i = 0; i < 3; ++i) frame->m[i][3] = p[i];
      }
    }
    int flip = 0;
    // The flip comes last, so it turns about the Y axis that the direction step produced.
    if (JkInpInt(input, kCdMatInFlip, &flip) == 0 && flip != 0 && Flip(frame) != 0) {
      *frame = JgIdentMat3;
      return 1;
    }
    CdMatFlagRefresh(frame);
    return 0;
  } catch (...) {
    return DbErrCaught("CdMatEvalMat");
  }
}

int CdMatEvalDrv(int mode, int input, int* index) {
  if (!index) return DbErrLog(kDbErrNullArg, "CdMatEvalDrv");
  *index = -1;
  // Declared outside the try block so that the catch can delete the copy. It stays -1 during a
  // regeneration, where DropCopy then does nothing.
  int data = -1;
  int st = 1;
  try {
    ActiveBinKeepScope keep;
    JsMat3 frame{};
    st = CdMatEvalMat(mode, input, &frame);
    // The switch waits until the input has been evaluated in the caller's bin; both branches below
    // then work in the target.
    if (st == 0 && OmBinSetActive(kCdTargSlot) != 0) st = 1;
    if (st == 0) {
      JgOmActiveVBOFile = -1;
      if (JgFtrRegen) {
        JsObjMsg m;
        JsObjMsgInit(&m, kOmMethodSetMat);
        m.arg1 = reinterpret_cast<uintptr_t>(&frame);
        m.flag = 1;  // the feature keeps its input data
        JsObjHandle ftr{JgFtrIndex, nullptr, 0};
        st = OmDocObjMsg(JgOm, JgOm->activeBin, &ftr, &m);
      } else {
        st = CdCopyData(kInputSlot, input, kCdTargSlot, &data);
        // Each step runs only if the one before it succeeded, and *index is set at the very end,
        // so a failure leaves it at -1.
        if (st == 0) st = CdDataPersist(data);
        JsObjHandle h{-1, nullptr, 0};
        if (st == 0) st = CdMatCreate(&frame, data, &h);
        if (st == 0) *index = h.idx;
      }
    }
    if (st != 0) DropCopy(&data);
    return st;
  } catch (...) {
    DropCopy(&data);
    *index = -1;
    return DbErrCaught("CdMatEvalDrv");
  }
}

int CdMatEval(int input, int* index) { return CdMatEvalDrv(0, input, index); }
int CdMatEval2(int input, int* index) { return CdMatEvalDrv(1, input, index); }

int CdMatEval2Echo(int input, JsObjHandle* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdMatEval2Echo");
  try {
    JsMat3 frame{};
    if (int st = CdMatEvalMat(1, input, &frame)) return st;
    // The hook is tested after the evaluation, so a bad input answers with its own status even
    // when no arrow service is installed.
    if (!JgCdMatEvalCalls.arrowCreate) return DbErrLog(kDbErrNoService, "CdMatEval2Echo: CdArrowCreate");
    ActiveSlotScope slot(kInputSlot);
    if (slot.status() != 0) return 1;
    for (const auto& [axis, colour] : {std::pair{1, kEchoX}, std::pair{2, kEchoY}}) {
      double origin[3], dir[3];
      if (CdXformGetAxis(&frame, axis, origin, dir) != 0) return 1;
      JsWireAt at = JgCdEchoAt;  // the echo attributes stay as they are
      at.color = colour;
      int arrow = -1;
      if (int st = JgCdMatEvalCalls.arrowCreate(origin, dir, &at, kArrowSize, &arrow)) return st;
      JsObjHandle a{arrow, nullptr, 0};
      if (int st = CdObjAddTo(&a, list)) return st;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdMatEval2Echo");
  }
}

int CdMatEval2EO(int input, JsObjHandle* list) {
  if (!list) return DbErrLog(kDbErrNullArg, "CdMatEval2EO");
  if (JgCdMatEchoIdx < 1) return 0;
  try {
    JsMat3 frame{};
    if (int st = CdMatEvalMat(1, input, &frame)) return st;
    if (!JgCdMatEvalCalls.erefCreate) return DbErrLog(kDbErrNoService, "CdMatEval2EO: CdErefCreate");
    ActiveSlotScope slot(kInputSlot);
    if (slot.status() != 0) return 1;
    const int echo = JgCdMatEchoIdx;
    int eref = -1;
    if (int st = JgCdMatEvalCalls.erefCreate(&frame, 1, &echo, &eref)) return st;
    JsObjHandle e{eref, nullptr, 0};
    return CdObjAddTo(&e, list);
  } catch (...) {
    return DbErrCaught("CdMatEval2EO");
  }
}
