// The pick-get protocol: entering a pick, the position pick of the active
// view, the pick test, the alternative list, the ray cast and the taking of
// a ray hit.
#include "pickget/CdPickGet.h"

#include <algorithm>
#include <initializer_list>
#include <cstring>

#include "access/CdAsmCtx.h"
#include "access/CdAccessState.h"
#include "access/CdTarg.h"
#include "common/DbClasses.h"
#include "pick/CdWiInput.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "display/CdTargLimits.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "pick/CdPickHiList.h"
#include "pick/CdPickObjOrFtr.h"
#include "pick/CdPickPathAct.h"
#include "settings/YeDbVars.h"

// Two sources feed one pick record. The display's traversal hands candidates to CdPickGetTest,
// which ranks them by depth in the alternative list; a ray cast then offers its hits, and one is
// taken only when it lies nearer than the wanted alternative by more than a tolerance.
// CdPickGetEnter has to run first, because it resets the record and the depths, and the position
// pick must precede the ray pick, which compares against those depths. Depth is the world point's
// dot product with the view direction, so larger is nearer.
int JgPickAlt = 0;
int JgAltPickList = 0;
float JgPickAperature = 0.0f;
int JgPickCounter = 0;
JfRayPick JkDbRayPick = nullptr;

namespace {

// The depths of the alternatives (their paths are the entity input's).
struct AltDepths {
  // Kept in descending order, nearest first, with kCdPickNoDepth in the unused entries at the end.
  double d[kJgPickAltMax];
  AltDepths() { Clear(); }
  void Clear() { std::fill(std::begin(d), std::end(d), kCdPickNoDepth); }
};
// Entry i belongs with JgCdWiEnt.alt[i], so the two arrays must be shifted together. Clearing
// resets the depths alone and leaves old paths behind, so a path counts only while its depth is
// above kCdPickNoDepth.
AltDepths gAlt;

// The last alternative in use: JgPickAlt kept inside the table.
int AltLast() { return std::clamp(JgPickAlt, 0, kJgPickAltMax - 1); }

// A missing filter, a missing admit table or a class outside the table all mean not pickable, so
// callers need no checks of their own.
bool Pickable(const JsPickRec* c, int cls) {
  const JsClassFilt* f = c->filt;
  return f && f->admit && cls >= 0 && cls < f->classMax && f->admit[cls] != 0;
}
void SetPickable(JsClassFilt* f, int cls, uint8_t v) {
  if (f && f->admit && cls >= 0 && cls < f->classMax) f->admit[cls] = v;
}
bool CompSwitch(const JsPickRec* c) {
  const JsClassFilt* f = c->filt;
  return f && f->second && kCdClsComp < f->classMax && f->second[kCdClsComp] != 0;
}

// Modes 2, 3 and 4 each keep one of edge, face and shell and turn down the other two; classes
// outside these three pass in every mode.
bool ModeAllows(int mode, int cls) {
  switch (mode) {
    case 2: return cls != kCdClsFace && cls != kCdClsShell;
    case 3: return cls != kCdClsEdge && cls != kCdClsShell;
    case 4: return cls != kCdClsEdge && cls != kCdClsFace;
    default: return true;
  }
}

int DispPickPass() { return YeDispPubVars::get(nullptr)->pickMode; }

// The answer for an object outside the wanted level.
int Outside(const JsPickRec* c) {
  // 0 lets the traversal go on below the object, while kCdPickNoDescend cuts the branch off.
  const int pass = DispPickPass();
  return c->anyGoes || pass == 1 || pass == 2 ? 0 : kCdPickNoDescend;
}

// R p + t of a placement (rows: the axes' components, then the origin).
void XformPnt(const JsMat3& m, const double p[3], double out[3]) {
  if (m.ident) {
    std::copy(p, p + 3, out);
    return;
  }
  for (int i = 0; i < 3; ++i) out[i] = m.m[i][0] * p[0] + m.m[i][1] * p[1] + m.m[i][2] * p[2] + m.m[i][3];
}
// The fourth column is left out because a direction has no position; adding the origin would bend
// the view direction.
void XformDir(const JsMat3& m, const double v[3], double out[3]) {
  if (m.ident) {
    std::copy(v, v + 3, out);
    return;
  }
  for (int i = 0; i < 3; ++i) out[i] = m.m[i][0] * v[0] + m.m[i][1] * v[1] + m.m[i][2] * v[2];
}

const JsMat3& TargMat() { return JgTargObj ? JgTargObj->mat : JgIdentMat3; }

// The view direction in world coordinates: the target's direction turned
// by the target's placement. 1 when the view cannot be read.
int WorldViewDir(double dir[3]) {
  double local[3];
  if (CdTargViewDir(local) != 0) return 1;
  XformDir(TargMat(), local, dir);
  return 0;
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Puts the filter's component entries and the first mode byte back.
struct RayGetRestore {
  // Only entries that exist are saved, and the have flags keep the destructor from writing the
  // others. The destructor reads c->filt again, so the record must keep the same filter while this
  // object lives.
  JsPickRec* c;
  uint8_t second88 = 0, admit88 = 0, mode0 = 0;
  bool haveSecond = false, haveAdmit = false;
  explicit RayGetRestore(JsPickRec* ctx) : c(ctx) {
    JsClassFilt* f = c->filt;
    if (f && f->second && kCdClsComp < f->classMax) second88 = f->second[kCdClsComp], haveSecond = true;
    if (f && f->admit && kCdClsComp < f->classMax) admit88 = f->admit[kCdClsComp], haveAdmit = true;
    mode0 = c->modeByte[0];
  }
  ~RayGetRestore() {
    JsClassFilt* f = c->filt;
    if (haveSecond && f && f->second) f->second[kCdClsComp] = second88;
    if (haveAdmit && f && f->admit) f->admit[kCdClsComp] = admit88;
    c->modeByte[0] = mode0;
  }
};

// Escape polling and JgPickIsActive around a cast.
struct CastScope {
  // The old value of JgPickIsActive is saved rather than assumed 0, so a cast inside another pick
  // leaves it set. JkEscEnd is called only when JkEscStart succeeded, which keeps the pair
  // balanced.
  int saved;
  bool polling;
  CastScope() : saved(JgPickIsActive), polling(JkEscStart(-1) == 0) { JgPickIsActive = 1; }
  ~CastScope() {
    if (polling) JkEscEnd();
    JgPickIsActive = saved;
  }
};

// The start position in the pick data.
int StartPosition(const JsPickRec* c, const JsDbPickData& data) {
  // The mode bytes choose both the position and its encoding: plain, shifted by n + 1, or shifted
  // and negated. With n = 5 and p = 2, a non-zero first mode byte gives -(5 + 1 + 2) = -8. The
  // shift keeps a negated position 0 apart from a plain 0.
  const int n = data.paths ? data.paths->count : 0;
  const int p = data.state;
  if (c->modeByte[0] == 0 || p < 0) {
    if (c->modeByte[1] == 0) {
      const bool kindOne = c->pickKind == 1 && (c->modeByte[2] == 0 || !Pickable(c, kCdClsFeature));
      const bool noComp =
          !CompSwitch(c) && !Pickable(c, kCdClsComp) && !CdTargIsProf() && !CdTargIsPlan() && JgCdWiPntExtended == 0;
      return kindOne || noComp ? p : n;
    }
    // k becomes the first path whose last entry but one is JgCompIndex, or stays n when there is
    // none or a path cannot be read. With n = 5 and k = 2 the results are 8, -8 or 2, depending on
    // the mode bytes.
    int k = n;
    for (int i = 0; i < n; ++i) {
      JsPickPath path{};
      if (JkListGet(data.paths, i, &path) != 0) break;
      if (path.count > 2 && path.ent[path.count - 2] == JgCompIndex) {
        k = i;
        break;
      }
    }
    if (c->modeByte[1] == 2) return k + n + 1;
    return JgPickStd.modeByte[1] != 1 ? -(n + 1 + k) : k;
  }
  return -(n + 1 + p);
}

int Cast(const float point[2], JsPickRec* c, int alt, int all, std::vector<JsRayHit>* hits) {
  CastScope scope;
  if (!hits) return kCdPickRayFailed;
  JsDbPickData& data = YeDbPriVars::get(nullptr).pick;
  if (!data.paths) return kCdPickRayFailed;
  double dir[3];
  if (WorldViewDir(dir) != 0) return kCdPickRayFailed;
  // Shells alone are cast for when shells are pickable and features are not, but a pickable face
  // cancels this in pick modes 1 and 3 and when all alternatives are collected.
  int shellsOnly = 0;
  if (Pickable(c, kCdClsShell) && !Pickable(c, kCdClsFeature)) shellsOnly = 1;
  if (Pickable(c, kCdClsFace) && (c->pickMode == 1 || c->pickMode == 3)) shellsOnly = 0;
  if (JgAltPickList && Pickable(c, kCdClsFace)) shellsOnly = 0;
  const float dev[3] = {point[0], point[1], 0.0f};
  float w[3] = {};
  if (diRdevToWld(dev, w) != 0) return kCdPickRayFailed;
  const double wd[3] = {w[0], w[1], w[2]};
  double wld[3];
  XformPnt(JgTargObj ? JgTargObj->inv : JgIdentMat3, wd, wld);
  const int start = StartPosition(c, data);
  if (!JkDbRayPick) {
    DbErrLog(kDbErrNoService, "CdRayPick");
    return kCdPickRayFailed;
  }
  // The cast fills a list of its own, so a failing cast leaves the caller's hits untouched.
  std::vector<JsRayHit> local;
  if (JkDbRayPick(wld, dir, &data, start, alt, 1, 1, shellsOnly, all, c->rayOpt, &local) != 0) return kCdPickRayFailed;
  YeDbPubVars& pub = YeDbPubVars::get(nullptr);
  for (JsRayHit& h : local) {
    // Hits dropped in this loop move the later ones up, and CdPickRayGet selects by position in
    // the resulting list.
    if (h.path.count < 1) continue;
    double p[3];
    // The point is carried through the target's placement before its depth is taken, because dir
    // has been turned by the same placement.
    XformPnt(TargMat(), h.pnt, p);
    std::copy(p, p + 3, h.pnt);
    h.depth = Dot(p, dir);
    // A hit on an object the dynamic section cuts is dropped when its point lies in the clipped
    // part, so the hit behind it can be picked.
    if (DynSection::isEnabled() && pub.dynSect.isObjInclude(&h.path) && DynSection::isClipped(h.pnt)) continue;
    hits->push_back(h);
  }
  return 0;
}

// The pick test in the type the traversal calls.
int PickTest(JsObjHandle* h, void* msg) { return CdPickGetTest(h, static_cast<JsObjMsg*>(msg)); }

}  // namespace

double CdPickAltDepth(int i) { return i >= 0 && i < kJgPickAltMax ? gAlt.d[i] : kCdPickNoDepth; }
const JsPickPath* CdPickAltPath(int i) { return i >= 0 && i < kJgPickAltMax ? &JgCdWiEnt.alt[i] : nullptr; }

int CdPickGetEnter(const float point[2], JsPickRec* ctx) {
  if (!ctx || !point) return DbErrLog(kDbErrNullArg, "CdPickGetEnter");
  try {
    // This must come before the memset, which would wipe the record's hold on its highlight list.
    CdPickHiListDel(ctx);
    std::memset(static_cast<void*>(ctx), 0, sizeof(JsPickRec));
    ctx->scrPnt[0] = point[0];
    ctx->scrPnt[1] = point[1];
    ctx->wantCount = 1;
    // With byClass set, CdPickGetTest gathers alternatives and never raises the hit count;
    // CdPickPosGet sets the count afterwards.
    ctx->byClass = 1;
    ctx->updAlt = 1;
    ctx->lvlSwitch = 1;
    ctx->modeByte[0] = 0;
    ctx->test = PickTest;
    // The filter is the document's and not a copy, so the classes switched off below stay off
    // after this pick until something sets them again.
    ctx->filt = &YeDbPubVars::get(nullptr).filt[1];
    for (int cls : {kCdClsFeature, kCdClsShell, kCdClsPntStream3}) SetPickable(ctx->filt, cls, 0);
    YeDispPubVars::get(nullptr)->pickMode = 0;
    gAlt.Clear();
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickGetEnter");
  }
}

// The test works in two ways. With byClass set it enters each admitted candidate in the
// alternative list and lets the walk go on; with byClass clear it counts hits and stops the walk
// at the wanted count.
int CdPickGetTest(JsObjHandle* candidate, JsObjMsg* msg) {
  if (!candidate || !msg) return DbErrLog(kDbErrNullArg, "CdPickGetTest");
  auto* c = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!c) return DbErrLog(kDbErrNullArg, "CdPickGetTest");
  try {
    // In ray mode the test ignores every candidate, which is why CdPickRayHitTake clears rayMode
    // before offering its entity.
    if (c->rayMode) return 0;
    if (c->entLevel == -1 && !c->lvlSwitch && !Pickable(c, kCdClsFeature)) return 0;
    // Without byClass, only objects whose path length equals the wanted level are considered.
    if (!c->byClass && c->path.count != c->entLevel) return Outside(c);
    if (OmUpdHandleErr_NoSwap(candidate) != 0 || !candidate->obj) return 1;
    const int cls = candidate->obj->classId;
    // byClass lets classes the filter refuses qualify too, so they answer 0 and the walk can reach
    // admitted objects below them; the filter is asked again before the list is updated. Without a
    // filter the pick mode is taken as 0, which restricts nothing.
    const bool qualifies = (c->byClass || Pickable(c, cls)) && ModeAllows(c->filt ? c->pickMode : 0, cls);
    if (qualifies && !c->byClass) {
      ++c->hitCount;
      // With wantCount 1 the first hit makes the count 1, 1 < 1 fails and the walk stops with -1.
      return c->hitCount < c->wantCount ? 0 : -1;
    }
    if (qualifies) {
      if (Pickable(c, cls) && c->updAlt) CdPickGetUpdate(c);
      return 0;
    }
    return Outside(c);
  } catch (...) {
    return DbErrCaught("CdPickGetTest");
  }
}

int CdPickGetUpdate(JsPickRec* ctx) {
  if (!ctx) return DbErrLog(kDbErrNullArg, "CdPickGetUpdate");
  try {
    double dir[3];
    if (WorldViewDir(dir) != 0) return 1;
    double p[3];
    XformPnt(ctx->mat, ctx->pnt, p);
    const double d = Dot(p, dir);
    const int last = AltLast();
    for (int i = 0; i <= last; ++i) {
      // Equal depths are passed over, so the entry found first keeps its place. With last = 2 and
      // depths 9, 5 and empty, a new 7 stops at entry 1 and gives 9, 7, 5.
      if (gAlt.d[i] >= d) continue;
      // The shift runs from the end so that no entry is overwritten before it has been moved.
      for (int j = last; j > i; --j) {
        gAlt.d[j] = gAlt.d[j - 1];
        JgCdWiEnt.alt[j] = JgCdWiEnt.alt[j - 1];
      }
      gAlt.d[i] = d;
      JgCdWiEnt.alt[i] = ctx->path;
      break;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPickGetUpdate");
  }
}

int CdPickPosGet(const float point[2], JsPickRec* ctx, int* found) {
  if (!ctx || !point || !found) return DbErrLog(kDbErrNullArg, "CdPickPosGet");
  try {
    const float dev[3] = {point[0], point[1], 0.0f};
    float w[3] = {};
    diRdevToWld(dev, w);
    const double centre[3] = {w[0], w[1], w[2]};
    diSetPickCenter(centre);
    const float* r = YeDispPubVars::get(nullptr)->pickRect;
    // The rectangle holds the x limits and then the y limits; 10, 20, 30, 50 gives the centre (15,
    // 40).
    ctx->devPnt[0] = (r[0] + r[1]) / 2.0f;
    ctx->devPnt[1] = (r[2] + r[3]) / 2.0f;
    const int vu = diPntVuAct();
    diSetVu(vu);
    diSetDspDev(1);
    diPickActVu();
    diSetDspDev(0);
    const int last = AltLast();
    // The last entry is filled only when enough candidates were found: JgPickAlt = 2 needs three.
    // With fewer, the record keeps hit count 0 and the position pick finds nothing.
    if (gAlt.d[last] > kCdPickNoDepth) {
      ctx->hitCount = 1;
      ctx->path = JgCdWiEnt.alt[last];
    }
    *found = ctx->hitCount == 1 ? 1 : 0;
    return *found;
  } catch (...) {
    *found = 0;
    DbErrCaught("CdPickPosGet");
    return 0;
  }
}

int CdPickRayCast(const float point[2], JsPickRec* ctx, int alt, int all, std::vector<JsRayHit>* hits) {
  if (!ctx || !point) {
    DbErrLog(kDbErrNullArg, "CdPickRayCast");
    return kCdPickRayFailed;
  }
  try {
    return Cast(point, ctx, alt, all, hits);
  } catch (...) {
    DbErrCaught("CdPickRayCast");
    return kCdPickRayFailed;
  }
}

int CdPickRayGet(const float point[2], JsPickRec* ctx, int* found) {
  if (!ctx || !point || !found) {
    DbErrLog(kDbErrNullArg, "CdPickRayGet");
    return kCdPickRayFailed;
  }
  *found = 0;
  try {
    const double tol = static_cast<double>(YeDispPubVars::get(nullptr)->aperture) * JgPickAperature;
    RayGetRestore restore(ctx);
    std::vector<JsRayHit> hits;
    if (int st = CdPickRayCast(point, ctx, JgPickAlt, JgAltPickList != 0, &hits)) return st;
    const int last = AltLast();
    int result = 0;
    // Passes a hit nearer than the wanted alternative by more than tol. With that alternative at
    // 10 and tol 0.5, a hit at 10.4 is refused and one at 10.6 passes. An empty alternative lies
    // at -1e20, so practically any hit beats it.
    auto deepEnough = [&](const JsRayHit& h) { return h.path.count > 0 && h.depth > gAlt.d[last] + tol; };
    if (!JgAltPickList) {
      if (static_cast<int>(hits.size()) > last && deepEnough(hits[last])) {
        const int took = CdPickRayHitTake(ctx, &hits[last].path, hits[last].depth, hits[last].pnt);
        if (took == kCdPickRayFailed) return took;
        if (took == 1) result = 1;
      }
    } else {
      // The hit points are already in world coordinates, so the record's matrix must not move them
      // again.
      ctx->mat = JgIdentMat3;
      for (const JsRayHit& h : hits) {
        if (!deepEnough(h)) continue;
        // Each hit taken replaces the one before it in the record, so the last one taken remains.
        const int took = CdPickRayHitTake(ctx, &h.path, h.depth, h.pnt);
        if (took == kCdPickRayFailed) return took;
        if (took == 1) result = 1;
      }
    }
    *found = result;
    return result;
  } catch (...) {
    DbErrCaught("CdPickRayGet");
    return kCdPickRayFailed;
  }
}

int CdPickRayHitTake(JsPickRec* ctx, const JsPickPath* hit, double, const double pnt[3]) {
  if (!ctx || !hit || !pnt) {
    DbErrLog(kDbErrNullArg, "CdPickRayHitTake");
    return kCdPickRayFailed;
  }
  // Both bytes are put back at the single exit below; a return from inside the try block would
  // skip that.
  const uint8_t rayMode = ctx->rayMode;
  const uint8_t byClass = ctx->byClass;
  ctx->rayMode = 0;
  int result = 0;
  try {
    JgPickCounter = JgPickAlt;
    std::copy(pnt, pnt + 3, ctx->pnt);
    const int t = JgTargObj ? JgTargObj->pathCount : 0;
    if (CompSwitch(ctx)) {
      // Component picking of ray hits (the levels of an assembly path) is not built.
      DbErrLog(kDbErrNoService, "CdPickRayHitTake: component picking");
      result = kCdPickRayFailed;
    } else if (Pickable(ctx, kCdClsFeature) || Pickable(ctx, kCdClsFace) || Pickable(ctx, kCdClsShell) ||
               Pickable(ctx, kCdClsEref)) {
      ctx->path = *hit;
      // Makes the pick test count the entity as a hit instead of entering it in the alternative
      // list.
      ctx->byClass = 0;
      int count = 0;
      // The record's copy of the path is normalised and the caller's hit stays as it was. With
      // skipTargLen set, a path just one entry longer than the target's is refused: for t = 2, a
      // path of three entries.
      if (CdPickFixPath(ctx->fixMode, &ctx->path, &count) == 0 && !(ctx->skipTargLen && ctx->path.count == t + 1) &&
          ctx->path.count > 0) {
        // Makes room for the ray hit to replace an earlier pick instead of adding to it: a count
        // of 1 drops to 0 and the pick test raises it to 1 again.
        if (ctx->hitCount > 0) --ctx->hitCount;
        const int before = ctx->hitCount;
        JK::AssyCtx::JkAssemCtxFork fork;  // the hit's path is activated from an empty assembly context
        // Activation takes the hit's full path, since the normalised copy in the record may have
        // lost its leading entries.
        if (CdPickPathAct(hit->count, hit->ent) == 0) {
          JsObjHandle ent{hit->ent[hit->count - 1], nullptr, 0};
          JsObjMsg m{};
          m.arg1 = reinterpret_cast<uintptr_t>(ctx);
          m.depth = 250;
          m.end = -1;
          int answer = 0;
          // Success is read from the rise in the hit count; the answer word is not looked at.
          if (CdPickObjOrFtr(&ent, &m, ctx, &answer, nullptr) == 0 && ctx->hitCount > before) result = 1;
        }
      }
    }
  } catch (...) {
    DbErrCaught("CdPickRayHitTake");
    result = kCdPickRayFailed;
  }
  ctx->byClass = byClass;
  ctx->rayMode = rayMode;
  return result;
}

int CdPickGetLeave(int, JsPickRec* ctx) {
  if (!ctx) return DbErrLog(kDbErrNullArg, "CdPickGetLeave");
  if (ctx->hitCount > 0) CdPickHiListAdd(ctx, 1);
  return 0;
}

int CdPickEntGet(const float point[2]) {
  if (!point) {
    DbErrLog(kDbErrNullArg, "CdPickEntGet");
    return 0;
  }
  try {
    int found = 0;
    if (CdPickGetEnter(point, &JgPickStd) != 0) return 0;
    // The results of both picks are ignored and the record's hit count decides, so a ray cast that
    // cannot be made leaves the position pick's entity standing.
    CdPickPosGet(point, &JgPickStd, &found);
    CdPickRayGet(point, &JgPickStd, &found);
    if (JgPickStd.hitCount > 0) CdPickHiListAdd(&JgPickStd, 1);
    return JgPickStd.hitCount != 0 ? 1 : 0;
  } catch (...) {
    DbErrCaught("CdPickEntGet");
    return 0;
  }
}
