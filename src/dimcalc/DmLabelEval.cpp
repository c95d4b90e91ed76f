// The label evaluator: lists from the leader's points, the leader label,
// the text laid out and a one-line text dropped by its half height.
#include "dimcalc/DmLabelEval.h"

#include <cmath>

#include "dimcalc/DmDimPnts.h"
#include "dimcalc/DmEvalWrap.h"
#include "dimcalc/DmLabelLeader.h"
#include "dimcalc/DmTxtLayout.h"
#include "dimeval/DimenErr.h"

namespace {

// Whether the bundle's pieces stand on one line: none after the first
// starts a new one.
bool OneLine(const JsDimTextBndl& b) {
  if (b.lines.count < 1 || !b.lines.data || b.lines.kind != kDmVLTextLine) return false;
  const auto* l = static_cast<const JsDmTextLine*>(b.lines.data);
  for (int k = 1; k < b.lines.count; ++k)
    if (l[k].lineMode != 0 && l[k].lineMode != 3) return false;
  return true;
}

}  // namespace

int dmLabelTextDrop(JsDimTextBndl* b) {
  if (!b) return DimenErrLog(kDimenErrNullArg, "dmLabelTextDrop");
  if (!OneLine(*b)) return 0;
  const JsDmTextLine& p = static_cast<const JsDmTextLine*>(b->lines.data)[0];
  const double bottom = p.boxY - p.y, top = bottom + p.height;
  const double d = (top - bottom) / 2.0 + (top / 2.0 - p.charHeight);
  b->x += d * std::sin(b->angle);
  b->y -= d * std::cos(b->angle);
  return 0;
}

int dmLabelSizes(const JsDimTextPlace* tp, JsDmLabelSizes* sizes) {
  if (!tp || !sizes) return DimenErrLog(kDimenErrNullArg, "dmLabelSizes");
  const double raw = tp->ang[0];
  const int p = tp->points.count;
  if (!std::isfinite(raw) || std::trunc(raw) < -1.0 || std::trunc(raw) > p)
    return DimenErrLog(kDimenErrBadArg, "dmLabelSizes: leader points");
  const int n = static_cast<int>(std::trunc(raw));
  *sizes = JsDmLabelSizes{n + 1, n + 2, n + 1, p - n + 2};
  return 0;
}

int dmLabelDimEval(JsDimInfo* info, JsDimAttr* attr, JsDimWork* work) {
  constexpr const char* kOp = "dmLabelDimEval";
  if (!info || !attr || !work) return DimenErrLog(kDimenErrNullArg, kOp);
  JsDimTextPlace tp{};
  int before = 0;
  if (dmEvalBodyInfo(info, attr, &tp, work, &before) != 0) return 1;
  JsDmLabelSizes s{};
  if (dmLabelSizes(&tp, &s) != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  // Each list has room for one element more than it holds.
  const JsDmEvalSizes room{s.lines + 1, s.leaders + 1, 0, 0, 0, s.terms + 1, s.crits + 1};
  if (dmEvalBodyLists(&room, before, &tp, work) != 0) return 1;
  work->lines.count = s.lines;
  work->leaders.count = s.leaders;
  work->terms.count = s.terms;
  work->crits.count = s.crits;
  // The interactive modes keep only the text's size, as every body does.
  if (dmLabelLeaderMk(&tp, attr, work) != 0 || dmEvalBodyTextSize(info->evalMode, &work->text1) != 0) {
    dmFreeDimVLists(&tp);
    return 1;
  }
  if (info->evalMode == 3 || info->evalMode == 4) {
    if (work->text1.lines.count > 0 && dmTextBlockLayout(attr, &work->text1) != 0) {
      dmFreeDimVLists(&tp);
      return 1;
    }
    dmLabelTextDrop(&work->text1);
  }
  const int st = dmDimPntsAttrSet(attr, work);
  dmFreeDimVLists(&tp);
  return st != 0 ? 1 : 0;
}
