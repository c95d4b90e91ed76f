// Application values: a dimension made from the host's JsDimAppVal, read
// back into one (alone or over a traversal into a list) and updated from
// a changed one.
#include "annotobj/CdDimAppVal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "access/CdTargMsg.h"
#include "annot/JsCdDim.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbVec3.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "dimeval/JsDimAttr.h"
#include "display/CdDraw.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

int JgCdDimHideOnUpd = 1;

namespace {

constexpr int kMsgFlat = 729;           // the flat suffix of radius, chamfer and offset values
constexpr int kFlagFlat = 0x2;          // application flag: the flat suffix
constexpr int kAxisMask = 0x3;          // application flags: the scale axis
constexpr int kEvalSingle = 3;          // evaluation mode of one dimension
constexpr int kDimNumber = 2;           // the dimension number of an application value
constexpr double kUnitMin = 1e-12;      // vectors longer than this are made unit length
constexpr double kTextHeight = 0.0125;  // number 5 of the text types
constexpr double kTextOffset = 0.03;    // numbers 6 and 7 of the text types
constexpr uint8_t kHidden = 0xFF;       // byte 523: hidden (-1)
constexpr int kNoMatch = -1;            // a read that does not match

enum Type : int {
  kRadius = -4,
  kFacePnt = -13,
  kChamfer = -11,
  kOffset = -5,
  kAngle = -6,
  kScale = -7,
  kNotUsed = -8,
  kRotation = -9,
};

bool IsAppType(int t) { return t >= -13 && t <= -1 && t != kNotUsed; }
bool IsTextType(int t) { return IsAppType(t) && t != kRadius && t != kChamfer && t != kFacePnt; }

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

using V3 = JsPoint;
using dbvec::Cross;
using dbvec::Dot;
using dbvec::Len;
using dbvec::Sub;
V3 Of(const double p[3]) { return {p[0], p[1], p[2]}; }
V3 Unit(V3 a) {
  const double l = Len(a);
  return l > kUnitMin ? V3{a.x / l, a.y / l, a.z / l} : a;
}

// The plane with axes x, y, z and the origin o, row by row.
void SetPlane(JsMat3* m, V3 x, V3 y, V3 z, V3 o) {
  m->ident = 0;
  const V3 cols[4] = {x, y, z, o};
  for (int c = 0; c < 4; ++c) {
    m->m[0][c] = cols[c].x;
    m->m[1][c] = cols[c].y;
    m->m[2][c] = cols[c].z;
  }
}

// One member with the radius and angles and the points (kind 4).
int AddMember(JsDimInfo* info, double radius, double end, const std::vector<JsPoint2>& pts) {
  if (dmVLAlloc(kDmVLMember, 1, &info->members) != 0) return 1;
  info->members.count = 1;
  JsPerDmAttr& m = static_cast<JsPerDmAttr*>(info->members.data)[0];
  m.attr = JgCdDimAttr;
  m.radius = radius;
  m.startAngle = 0.0;
  m.endAngle = end;
  if (dmVLAlloc(kDmVLPoint2, static_cast<int>(pts.size()), &m.points) != 0) return 1;
  for (const JsPoint2& p : pts) static_cast<JsPoint2*>(m.points.data)[m.points.count++] = p;
  return 0;
}

int FillByType(const JsDimAppVal& av, JsDimInfo* info) {
  const double v = av.value;
  const V3 p0 = Of(av.p0), p1 = Of(av.p1), p2 = Of(av.p2);
  double* n = info->numbers;
  if (av.type == kRadius || av.type == kChamfer) {
    const V3 d1 = Unit(Sub(p1, p0)), d2 = Unit(Sub(p2, p0));
    const V3 zRaw = Cross(d1, d2);
    const V3 z = Unit(zRaw);
    if (av.type == kRadius) {
      SetPlane(&info->plane, d1, Cross(z, d1), z, p0);
      const double t = std::atan2(std::min(1.0, Len(zRaw)), Dot(d1, d2));
      n[1] = v;
      n[2] = 0.0;
      n[3] = t;
      return AddMember(info, v, t, {{0.0, 0.0}, {v * std::cos(t / 2), v * std::sin(t / 2)}});
    }
    const V3 mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2, (p1.z + p2.z) / 2};
    const V3 m = Unit(Sub(mid, p0));
    const double a = Dot(m, d1), b = Len(Cross(m, d1));
    SetPlane(&info->plane, m, Cross(z, m), z, p0);
    n[1] = v;
    return AddMember(info, v, 0.0, {{v * a, v * b}, {v * a, -v * b}, {v * a, 0.0}, {0.0, 0.0}});
  }
  if (av.type == kFacePnt) {
    const V3 u = Unit(p1), w2 = Unit(p2);
    SetPlane(&info->plane, u, w2, Unit(Cross(u, w2)), p0);
    n[1] = n[2] = n[3] = 0.0;
    return 0;
  }
  info->plane = JgIdentMat3;
  n[1] = av.p0[0];
  n[2] = av.p0[1];
  n[3] = av.p0[2];
  n[4] = kTextHeight;
  n[5] = n[6] = kTextOffset;
  if (av.type == kScale) {
    const int axis = av.flags & kAxisMask;
    if (axis == 1) n[6] = 0.0;
    if (axis == 2) n[5] = 0.0;
    if (axis == 3) n[5] = -kTextOffset;
  } else if (av.type == kRotation) {
    n[5] = -n[5];
    n[6] = -n[6];
  }
  return 0;
}

// The class an entity of the type must be (0: any).
int EntityClass(int type) {
  if (type == kRadius || type == kChamfer) return kCdClsEdge;
  if (type == kOffset || type == kAngle) return kCdClsFace;
  return 0;
}

const JsCdDim* Open(JsObjHandle* h) {
  if (!h->obj || h->obj->classId != kCdClsDim || !h->obj->record || h->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return nullptr;
  return static_cast<const JsCdDim*>(h->obj->record);
}

// The record's fields into av (kept: type and filter until filled).
void Fill(const JsCdDim& r, int idx, JsDimAppVal* av) {
  *av = JsDimAppVal{};
  av->type = r.type;
  av->ftr = r.ftr;
  av->ftr2 = r.ftr2;
  av->entity = r.appEnt;
  av->dim = idx;
  av->flags = r.appFlags;
  av->value = r.value;
  av->num8 = r.nums[6];
  av->num9 = r.nums[7];
  if (IsTextType(r.type)) std::memcpy(av->p0, r.nums, sizeof av->p0);
}

// The entity's class and topology reference: 0, or -1.
int EntityRef(int type, int entity, JsTtRef* ref) {
  if (type < -13 || type > -4 || type == kNotUsed) return kNoMatch;
  const int want = EntityClass(type);
  if (want != 0 && OmBinObjClassIdx(Bin(), entity) != want) return kNoMatch;
  JsObjHandle e{entity, nullptr, 0};
  return CdObjGetTtRef(&e, ref) == 0 ? 0 : kNoMatch;
}

// 0 filled, 1 no handle, -1 no match (av then zeroed but for its type
// and filter); light: the lighter read of AllList.
int Read(JsObjHandle* h, JsDimAppVal* av, bool light) {
  if (!h || !av) return 1;
  const int type = av->type, filter = av->entity;
  if (OmUpdHandle(h) != 0) return 1;
  const JsCdDim* r = Open(h);
  if (r && r->type == type) {
    const JsCdDim rec = *r;
    if (light || (rec.appEnt >= 1 && (filter == -1 || filter == rec.appEnt))) {
      Fill(rec, h->idx, av);
      if (light && rec.appEnt < 1) return 0;
      if (rec.appEnt >= 1 && EntityRef(rec.type, rec.appEnt, &av->ttRef) == 0) return 0;
    }
  }
  *av = JsDimAppVal{};
  av->type = type;
  av->entity = filter;
  return kNoMatch;
}

int Append(JsObjHandle* h, JsObjMsg* blk, bool light, const char* op) {
  auto* list = blk ? reinterpret_cast<JsDimAppValList*>(blk->arg2) : nullptr;
  if (!list) return DbErrLog(kDbErrNullArg, op);
  if (list->count < 0 || list->capacity < list->count || (list->capacity > 0 && !list->recs)) return 1;
  JsDimAppVal av{};
  av.type = list->type;
  av.entity = list->filter;
  const int st = Read(h, &av, light);
  if (st == kNoMatch) return 0;
  if (st != 0) return 1;
  if (list->count == list->capacity) {
    const int grown = list->count + std::max(1, list->step);
    JsDimAppVal* recs = list->recs;
    if (JkMemResize(static_cast<size_t>(grown) * sizeof(JsDimAppVal), &recs) != 0 || !recs) return 1;
    list->recs = recs;
    list->capacity = grown;
  }
  list->recs[list->count++] = av;
  return 0;
}

}  // namespace

int CdDimAppValInfo(const JsDimAppVal* av, JsDimInfo* info) {
  if (!av || !info) return DbErrLog(kDbErrNullArg, "CdDimAppValInfo");
  *info = JsDimInfo{};
  if (!IsAppType(av->type)) return 1;
  info->evalMode = kEvalSingle;
  info->type = av->type;
  info->numbers[0] = av->value;
  info->ftrLink = av->ftr;
  info->ftrLink2 = av->ftr2;
  info->appEntity = av->entity;
  info->flags[kDmInfoBlnHost] = static_cast<uint8_t>(av->flags);
  info->flags[kDmInfoNumVals] = 1;
  info->dimNumber = kDimNumber;
  if (FillByType(*av, info) != 0) {
    dmFreeDimInfo(info);
    return 1;
  }
  info->numbers[7] = av->num8;
  info->numbers[8] = av->num9;
  return 0;
}

void CdDimAddAppVal(JsDimAppVal* av) {
  try {
    if (!av) {
      DbErrLog(kDbErrNullArg, "CdDimAddAppVal");
      return;
    }
    char saved[sizeof JgCdDimAttr.suffix];
    std::memcpy(saved, JgCdDimAttr.suffix, sizeof saved);
    struct Restore {
      char* s;
      ~Restore() { std::memcpy(JgCdDimAttr.suffix, s, sizeof JgCdDimAttr.suffix); }
    } restore{saved};
    const bool flat = av->type == kRadius || av->type == kChamfer || av->type == kFacePnt;
    if (flat && (av->flags & kFlagFlat)) {
      const char* text = JkMsg(JkDbMsgID(), kMsgFlat);
      std::memset(JgCdDimAttr.suffix, 0, sizeof JgCdDimAttr.suffix);
      if (text) std::strncpy(JgCdDimAttr.suffix, text, sizeof JgCdDimAttr.suffix - 1);
    }
    JsDimInfo info{};
    if (CdDimAppValInfo(av, &info) != 0) return;
    int idx = -1;
    const int st = CdDimCreate(&info, 0, &idx);
    dmFreeDimInfo(&info);
    if (st != 0 || idx < 1) return;
    JsObjHandle h{idx, nullptr, 0};
    if (CdTargAddTo(&h, -1) != 0) return;
    av->dim = idx;
    CdDraw(idx);
  } catch (...) {
    DbErrCaught("CdDimAddAppVal");
  }
}

int CdDimAppValGet(JsObjHandle* h, JsDimAppVal* av) {
  if (!h || !av) return DbErrLog(kDbErrNullArg, "CdDimAppValGet");
  return Read(h, av, false);
}

int CdDimAppValToList(JsObjHandle* h, JsObjMsg* blk) { return Append(h, blk, false, "CdDimAppValToList"); }

int CdDimAppValAllList(JsObjHandle* h, JsObjMsg* blk) { return Append(h, blk, true, "CdDimAppValAllList"); }

int CdDimAppValUpdate(const JsDimAppVal* av) {
  if (!av) return DbErrLog(kDbErrNullArg, "CdDimAppValUpdate");
  JsObjHandle h{av->dim, nullptr, 0};
  if (av->dim < 1 || OmUpdHandle(&h) != 0 || !Open(&h)) return 1;
  CdErase(&h);
  if (OmDocObjTouch(JgOm, Bin(), &h) != 0 || OmUpdHandle(&h) != 0 || !Open(&h)) {
    CdDraw(&h);  // shown again as it was
    return 1;
  }
  auto* r = static_cast<JsCdDim*>(h.obj->record);
  if (IsTextType(r->type)) std::memcpy(r->nums, av->p0, sizeof av->p0);
  r->appEnt = -1;
  r->ftr2 = av->ftr2;
  if (JgCdDimHideOnUpd) r->wire.last = kHidden;
  const uint8_t shown = r->wire.last;
  const int group = r->datGrp;
  if (group >= 1) {
    int n = 0;
    int* members = nullptr;
    if (OmDocGrpList(JgOm, Bin(), group, &n, &members) == 0) {
      JsObjMsg m;
      JsObjMsgInit(&m, 0);
      m.arg1 = reinterpret_cast<uintptr_t>(&shown);
      for (int i = 0; i < n; ++i) {
        if (OmBinObjClassIdx(Bin(), members[i]) != kCdClsDimDat) continue;
        JsObjHandle d{members[i], nullptr, 0};
        CdDatSetDispMode(&d, &m);
      }
    }
    JkMemFree(&members);
    CdDatZeroDsp(group);
  }
  CdDraw(&h);
  return 0;
}
