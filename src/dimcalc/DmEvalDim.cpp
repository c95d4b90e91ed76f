// The evaluation driver of dimensions: the attribute record made current
// and repaired for the call, the members of a set replayed, the type's
// entry run and its graphics turned into display and pick streams.
#include "dimcalc/DmEvalDim.h"

#include <cstring>
#include <initializer_list>

#include "core/JkSym.h"
#include "dimcalc/DmCopious.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimeval/DimenErr.h"
#include "dimeval/DimenInit.h"
#include "dimeval/YeDimenVars.h"
#include "display/CdDispAttr.h"
#include "om/OmGlobals.h"

namespace {

bool OneOf(int t, std::initializer_list<int> set) {
  for (int v : set)
    if (v == t) return true;
  return false;
}

bool Interactive(int mode) { return mode == kDmEvalInteractive || mode == kDmEvalDrag; }

// The smallest character height an evaluation works with.
constexpr double kDmMinCharHgt = 0.0001;

// JgCdDimAttr and the module's current type as they were, put back when
// the call ends, on every path.
class CurrentScope {
 public:
  CurrentScope(YeDimenPubVars& pub, int type) : pub_(pub), type_(pub.curDimType), attr_(JgCdDimAttr) {
    pub_.curDimType = type;
  }
  ~CurrentScope() {
    JgCdDimAttr = attr_;
    pub_.curDimType = type_;
  }
  CurrentScope(const CurrentScope&) = delete;
  CurrentScope& operator=(const CurrentScope&) = delete;

 private:
  YeDimenPubVars& pub_;
  int32_t type_;
  JsDimAttr attr_;
};

// The repairs of the call's copy: the character height, the tolerance
// types a zero tolerance height cannot show, the colour of the reference
// state.
void Repair(const JsDimInfo& info, JsDimAttr* a) {
  if (a->charHgt < kDmMinCharHgt) a->charHgt = kDmMinCharHgt;
  if (a->tolTxtHScale == 0.0 && a->tolType >= 3 && a->tolType <= 6) a->tolType = 1;
  int colour = 0;
  switch (info.refStatus) {
    case -1: colour = JgDangDimColor; break;
    case -2: colour = JgModDimColor; break;
    case -3: colour = JkSymGetInt("JgDmNotToScaleColor") & 0xFF; break;
    default: return;
  }
  a->extLnColor = colour;
  a->dimLnColor = colour;
  a->txtColor = colour;
  a->dtmPntColor = colour;
}

// Members 1 to n again, the chain state reset first: the streams each
// member leaves in out are released before the next one.
int Replay(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out) {
  const int n = info->members.count;
  if (n < 1) return 0;
  if (dmEvalDimInit() != 0) return 1;
  info->evalMode = kDmEvalInteractive;
  for (int k = 1; k <= n; ++k) {
    if (k > 1) {
      dmVLFree(&out->dispStream);
      dmVLFree(&out->pickStream);
    }
    info->members.count = k;
    if (dmEvalDim(info, attr, out) != 0) {
      info->members.count = n;
      return 1;
    }
  }
  info->members.count = n;
  return 0;
}

// The streams of the evaluated output and what it keeps of its lists.
int Finish(const JsDimInfo& info, JsDimOut* out) {
  if (!Interactive(info.evalMode)) {
    if (info.outMode != 1) return 0;
    if (dmCopious(0, 0, out) != 0) {
      dmFreeDimOut(out);
      return 1;
    }
    out->state = 2;
    dmFreeDimOut(out);
    out->state = info.outMode;
    return 0;
  }
  if (dmCopious(0, 0, out) != 0) {
    dmFreeDimOut(out);
    return 1;
  }
  if (!dmEvalIsSetType(info.type)) {
    // The lists are the chain output's: cleared here, never released.
    for (JsDimVList* l :
         {&out->lines, &out->leaders, &out->shapes, &out->arcs, &out->ctrLines, &out->terms, &out->texts})
      *l = JsDimVList{};
  }
  out->state = 1;
  return 0;
}

}  // namespace

bool dmEvalIsSetType(int type) { return OneOf(type, {2, 3, 4, 6, 7, 8, 10, 11, 12, 14, 15, 16, 18, 19, 20, 88}); }

int dmEvalDim(JsDimInfo* info, JsDimAttr* attr, JsDimOut* out) {
  constexpr const char* kOp = "dmEvalDim";
  if (!info || !attr || !out) return DimenErrLog(kDimenErrNullArg, kOp);
  try {
    YeDimenPriVars* pv = dmPriVarsGet(JgOm);
    if (!pv) return DimenErrLog(kDimenErrVarStore, kOp);
    JsDimAttr local = *attr;
    CurrentScope scope(YeDimenPubVars::get(JgOm), info->type);
    JgCdDimAttr = local;
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    pv->chainFlag = 0;
    out->layer = info->layer;
    Repair(*info, &local);
    JgCdDimAttr = local;
    if (Interactive(info->evalMode) && info->members.count < pv->members) return Replay(info, &local, out);
    out->type = info->type;
    if (dmEvalIsSetType(info->type)) pv->chainFlag = 1;
    if (OneOf(info->type, {64, 65, 67, 68, 69, 70, 71, 72, 73, 77, 78, 81, 82, 84, 85})) local.tolFrame = 0;
    // Every callee reads the attributes of the call from JgCdDimAttr.
    JgCdDimAttr = local;
    if (dmEvalWrapOf(info->type).form != kDmWrapNone && dmEvalDimByType(info, &local, out) != 0) return 1;
    return Finish(*info, out);
  } catch (...) {
    return DimenErrCaught(kOp);
  }
}
