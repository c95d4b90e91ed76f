// Counting the target's objects by kind: the traversal callback with the
// scopes that keep parts of counted objects (a feature's own body, the
// curves of a sketch, the entities of a 2D block) out of the counts.
#include "access/CdTargStat.h"

#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdObjAttr.h"
#include "access/CdObjClass.h"
#include "access/CdObjVar.h"
#include "access/CdTargSet.h"
#include "access/IntScope.h"
#include "access/CdTarg.h"
#include "access/CdAsmCtx.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkScope.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmInh.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"

using Halvern::Tarvo::Db::IntScope;

namespace {

enum Scope : unsigned {
  kBody = 1u << 0,
  kOwnBody = 1u << 1,
  kEntity = 1u << 2,
  kSymbol = 1u << 3,
  kSketch = 1u << 4,
  kFaceCrv = 1u << 5,
  kInterp = 1u << 6,
  kConfig = 1u << 7,
  kBlock2 = 1u << 8,
};
constexpr int kScopes = 9;

// The walk's scopes: a flag and the depth at which each was entered, and the
// shape (variable 233) of the feature visited last.
struct Scopes {
  unsigned on = 0;
  int depth[kScopes] = {};
  int ftrShape = -1;
};
Scopes gScopes;

int Bit(unsigned s) {
  int i = 0;
  while (!(s & 1u)) {
    s >>= 1;
    ++i;
  }
  return i;
}

void Enter(unsigned s, int depth) {
  gScopes.on |= s;
  gScopes.depth[Bit(s)] = depth;
}

void End(unsigned mask) {
  if (mask & kBody) mask |= kOwnBody;
  if ((mask & kBody) && (gScopes.on & kBody)) gScopes.ftrShape = -1;
  gScopes.on &= ~mask;
  for (int i = 0; i < kScopes; ++i)
    if (mask & (1u << i)) gScopes.depth[i] = 0;
}

// Scopes entered at or above depth end (the own body has no depth of its own).
void EndByDepth(int depth) {
  for (int i = 0; i < kScopes; ++i) {
    const unsigned s = 1u << i;
    if (s == kOwnBody || !(gScopes.on & s)) continue;
    if (gScopes.depth[i] >= depth) End(s);
  }
}

bool Eligible(JsObjHandle* h, const JsTargStat* st) {
  uint8_t hidden = 0;
  if (CdObjVarGet(h, 104, &hidden) == 0 && hidden != 0) return false;
  if (st->colour >= 0) {
    JsObjGenAt at{};
    if (CdObjGenAt(h, 0, &at) == 0 && at.validWire && at.wire.color != 0 && at.wire.color != st->colour) return false;
  }
  uint8_t mode = kCdObjModeDefault;
  CdObjGetMode(h, &mode);
  if (mode >= 128) {
    if (st->mode != 0) return false;
    if (mode == kCdObjModePermaBlanked && CdObjDim(h) == 3) return false;
  }
  return true;
}

// Leaf classes whose dependents a top-level count does not walk.
bool TopLevelLeaf(int cls) {
  switch (cls) {
    case 43:
    case 46:
    case 54:
    case 56:
    case 57:
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 63:
    case 64:
    case 65:
    case 76:
    case 77:
    case 83:
    case 95:
    case 98:
    case 106:
    case 119:
    case 123:
    case 168:
    case 198: return true;
    default: return false;
  }
}

constexpr unsigned kCurve3Out = kBody | kOwnBody | kEntity | kSymbol | kSketch | kFaceCrv | kInterp | kBlock2;
constexpr unsigned kTargEnd = kBody | kEntity | kSymbol | kSketch | kBlock2;

// The field an eligible object of cls counts in (-1 none) and the scopes
// that keep it out; the scope changes it makes.
int Classify(JsObjHandle* h, JsObjMsg* msg, int cls, int depth, unsigned* out) {
  *out = 0;
  switch (cls) {
    case 40:
      Enter(kBody, depth);
      if (gScopes.ftrShape >= 1 && h->idx == gScopes.ftrShape) gScopes.on |= kOwnBody;
      return -1;
    case 42: *out = kEntity | kOwnBody; return kStatShells;
    case 43: *out = kEntity | kOwnBody; return kStatFaces;
    case 46: *out = kEntity | kOwnBody; return kStatEdges;
    case 48: {
      int shape = -1;
      gScopes.ftrShape = CdObjVarGet(h, 233, &shape) == 0 ? shape : -1;
      *out = kEntity;
      return kStatFtrs;
    }
    case 54:
    case 56:
    case 57:
    case 60:
    case 62: *out = kCurve3Out; return kStatCurves3;
    case 58:
    case 59:
    case 61:
    case 63: *out = kSymbol | kBlock2; return kStatCurves2;
    case 64: *out = kBody | kEntity; return kStatPoints;
    case 65: *out = kSymbol | kBlock2; return kStatPoints;
    case 70:
      if (gScopes.on & kBlock2) {
        *out = ~0u;
        return -1;
      }
      End(kBody | kEntity | kSymbol);
      Enter(kSketch, depth);
      return kStatSketches;
    case 72: {
      const bool out72 =
          (gScopes.on & kConfig) || (JgDbObjCalls.pentInvisibleData && JgDbObjCalls.pentInvisibleData(h) != 0);
      Enter(kEntity, depth);
      *out = out72 ? ~0u : 0u;
      return kStatFtrs;
    }
    case 76: *out = kSymbol | kBlock2; return kStatTexts;
    case 77: *out = kBlock2; return kStatDims;
    case 83: {
      JsObjHandle sub{-1, nullptr, 0};
      const bool inh = OmBinObjGetInhSub(JgOm ? JgOm->activeBin : nullptr, h, 58, 3, &sub) == 0 && sub.idx >= 1;
      *out = inh ? ~0u : (kEntity | kBlock2);
      return kStatTexts;
    }
    case 87: return kStatViews;
    case 88: {
      uint8_t sub = 0;
      if (CdObjVarGet(h, 180, &sub) != 0) sub = 0;
      if (sub == 2) {
        if (JgDbObjCalls.compMsgNet) JgDbObjCalls.compMsgNet(h, msg);
        return -1;
      }
      return sub == 0 ? kStatComps : -1;
    }
    case 89:
    case 90: End(kTargEnd); return -1;
    case 95: return kStatDatums;
    case 98: *out = kBlock2; return kStatCnstr2;
    case 106: *out = kBody | kEntity | kSymbol | kSketch | kFaceCrv | kBlock2; return kStatCurves3;
    case 119: *out = kBody | kEntity | kSymbol | kSketch | kInterp | kBlock2; return kStatCurves3;
    case 123: return kStatSymbols;
    case 126: return kStatGroups;
    case 144: return kStatCls144;
    case 168: *out = kSymbol | kBlock2 | kEntity; return kStatTexts;
    case 174: Enter(kConfig, depth); return -1;
    case 197:
      if (!(gScopes.on & kBlock2)) Enter(kBlock2, depth);
      return -1;
    case 198: *out = kSymbol | kEntity | kBlock2; return kStatBlkRefs;
    default: return -1;
  }
}

// Scopes an object enters after its own count was decided.
void EnterAfter(int cls, int depth) {
  if (cls == 106) Enter(kFaceCrv, depth);
  if (cls == 119) Enter(kInterp, depth);
  if (cls == 123) Enter(kSymbol, depth);
}

int CountCb(JsObjHandle* h, JsObjMsg* msg) {
  auto* st = reinterpret_cast<JsTargStat*>(msg->arg1);
  if (!st || !h || !h->obj) return 1;
  const int depth = msg->reserved0;
  EndByDepth(depth);
  const int cls = h->obj->classId;
  const bool eligible = Eligible(h, st);
  const unsigned before = gScopes.on;
  unsigned keepOut = 0;
  const int field = Classify(h, msg, cls, depth, &keepOut);
  EnterAfter(cls, depth);
  if (field >= 0 && eligible && (before & keepOut) == 0 && keepOut != ~0u) {
    ++st->count[field];
    if (st->list && OmAddToList(st->list, h->idx) != 0) return 1;
  }
  if (cls == 198 && st->topLevel == 0) {
    int ref = 0;
    if (CdObjVarGet(h, 51, &ref) == 0 && ref > 0 && OmNetMsgIdx(ref, msg) != 0) return 1;
  }
  if (st->topLevel == 0) st->count[kStatSize] += h->obj->size + 36;
  return st->topLevel != 0 && TopLevelLeaf(cls) ? kOmTravNoDescend : 0;
}

}  // namespace

int CdInqTargStat(int mode, int topLevel, int colour, JsTargStat* stats) {
  try {
    if (!stats) return DbErrLog(kDbErrNullArg, "CdInqTargStat");
    if (CdTargBin() != 0) return 1;
    stats->mode = mode;
    stats->topLevel = topLevel;
    stats->colour = colour;
    // Scopes left by an earlier walk (one stopped half-way) must not hide
    // objects of this one.
    gScopes = Scopes{};
    JkEscScope esc(-1);
    IntScope trav(JgActiveStateTravOnly, 1);
    JK::AssyCtx::JkAssemCtxFork fork;  // the walk starts from an empty assembly context
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(stats);
    m.arg2 = reinterpret_cast<uintptr_t>(&CountCb);
    JsObjHandle h{JgTargObj->handle.idx, nullptr, 0};
    const int st = OmDocNetMsg(JgOm, JgOm ? JgOm->activeBin : nullptr, &h, &m);
    gScopes = Scopes{};
    return st;
  } catch (...) {
    return DbErrCaught("CdInqTargStat");
  }
}
