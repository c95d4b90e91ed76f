// The conversion of a feature's dimension description.
#include "annotobj/CdDim3.h"

#include <cstring>

#include "access/CdErr.h"
#include "annotobj/CdDimCreate.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "dimeval/JsDimAttr.h"
#include "geom/GeomXform.h"

namespace {

constexpr double kTextHeight = 0.0125;  // number 5 of the text kinds
constexpr double kTextOffset = 0.03;    // numbers 6 and 7 of the text kinds

// The first member with n of the description's points, the last set equal
// to the one before.
JsPerDmAttr* Points(JsDim3* d, JsDimInfo* info, int n) {
  auto* m = static_cast<JsPerDmAttr*>(info->members.data);
  if (!m) return nullptr;
  info->members.count = 1;
  d->pts[n - 1] = d->pts[n - 2];
  m->points = JsDimVList{0, kDmVLPoint2, n, n, d->pts};
  return m;
}

}  // namespace

int CdDim3ToDimen(JsDim3* d, int number, int ftr, int field, JsDimInfo* info) {
  if (!d || !info) return DbErrLog(kDbErrNullArg, "CdDim3ToDimen");
  info->ftrLink = ftr;
  info->ftrLink2 = field;
  info->dimNumber = number;
  info->flags[kDmInfoNumVals] = 1;
  JkMatrixToMat3(d->mat, &info->plane);
  info->numbers[0] = d->value;
  info->evalMode = 3;
  switch (d->kind) {
    case -3:
    case -2:
    case -1: {
      info->type = d->kind;
      info->members.count = 0;
      if (JkMemAlloc(sizeof(JsPoint2), &info->points) != 0) return 1;
      info->points[0] = d->pts[0];
      info->pointCount = 1;
      info->numbers[1] = d->pts[0].u;
      info->numbers[2] = d->pts[0].v;
      info->numbers[3] = 0.0;
      info->numbers[4] = kTextHeight;
      info->numbers[5] = info->numbers[6] = d->noOffset ? 0.0 : kTextOffset;
      if (d->text && *d->text) {
        char* to = d->textSuffix ? JgCdDimAttr.suffix : JgCdDimAttr.prefix;
        std::strncpy(to, d->text, sizeof JgCdDimAttr.prefix - 1);
        to[sizeof JgCdDimAttr.prefix - 1] = '\0';
      }
      return 0;
    }
    case 1:
    case 2:
    case 3: info->type = 4 * d->kind - 3; return Points(d, info, 4) ? 0 : 1;
    case 25:
    case 26:
      info->type = 48;
      JgCdDimAttr.angPrecision = 2;
      JgCdDimAttr.zeroSupp = 3;
      if (d->kind == 26) JgCdDimAttr.angType = 3;
      return Points(d, info, 8) ? 0 : 1;
    case 44: {
      info->type = 44;
      auto* m = static_cast<JsPerDmAttr*>(info->members.data);
      if (!m) return 1;
      info->members.count = 1;
      m->byte0 = m->locKept = 1;
      m->radius = d->value / 2.0;
      m->startAngle = m->endAngle = 0.0;
      m->points = JsDimVList{0, kDmVLPoint2, 2, 2, d->pts};
      return 0;
    }
    case 79: {
      info->type = 79;
      const int n = d->memberCount;
      if (n < 1 || !d->members) return DbErrLog(kDbErrBadArg, "CdDim3ToDimen: members");
      JsDimVList list{};
      if (dmVLAlloc(kDmVLMember, n, &list) != 0) return 1;
      list.count = n;
      auto* m = static_cast<JsPerDmAttr*>(list.data);
      for (int i = 0; i < n; ++i) {
        m[i].radius = i == 0 ? 1.0 : d->value;
        m[i].startAngle = 1.0;
        m[i].points =
            i == 0 ? JsDimVList{0, kDmVLPoint2, n, n, d->members} : JsDimVList{0, kDmVLPoint2, 1, 1, d->members + i};
        for (double& r : m[i].reals) r = JgCdDimAttr.overrun;
      }
      info->members = list;  // the caller's one member is replaced, not freed
      return 0;
    }
    default: CdErrInt(kCdDim3ErrKind, d->kind); return 1;
  }
}

int CdDimModObj(JsDim3* d, int number, int ftr, int field, JsObjHandle* dim) {
  if (!d || !dim) return DbErrLog(kDbErrNullArg, "CdDimModObj");
  const JsDimAttr saved = JgCdDimAttr;
  JsDimInfo info{};
  int st = dmVLAlloc(kDmVLMember, 1, &info.members);
  if (st == 0) st = CdDim3ToDimen(d, number, ftr, field, &info);
  if (st == 0) st = CdDimMod(dim, &info);
  dmVLFree(&info.members);  // the members' points are the description's
  JkMemFree(&info.points);
  JgCdDimAttr = saved;
  return st;
}
