// The drawing view's answer to the snap message 28: whether the pick hits
// the view, a dependent view by its members and label texts, another view
// by its box in the window; and to messages 92 and 102: the drag point of
// a derived view nearest the pick.
#include <algorithm>
#include <vector>

#include "common/DbMsg.h"
#include "disp/DispPick.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "drawview/CdV3BBox.h"
#include "drawview/CdV3DefPts.h"
#include "drawview/CdView3Msg.h"
#include "drawview/JsView3.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"

namespace {

constexpr int kHit = 99999;
constexpr int kClsText = 76;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The hit's result: the negated text index, or -1 for the view itself,
// with the display's current view.
void Hit(JsPickRec* rec, int text) {
  rec->snap[0] = text >= 1 ? -static_cast<float>(text) : -1.0f;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
}

// A dependent view's members of list kind 1 one by one, then lists 16 and
// 18 as groups; *text the first member hit when it is a text.
bool DependentHit(const JsView3& r, JsObjMsg* msg, int* text) {
  *text = -1;
  if (r.grp1 >= 1) {
    int n = 0;
    int* m = nullptr;
    if (OmDocGrpList(JgOm, Bin(), r.grp1, &n, &m) == 0) {
      for (int i = 1; i < n; ++i) {  // the head lists first
        if (OmDocObjMsgIdx(JgOm, Bin(), m[i], msg) != kHit) continue;
        if (OmBinObjClassIdx(Bin(), m[i]) == kClsText) *text = m[i];
        JkMemFree(&m);
        return true;
      }
    }
    JkMemFree(&m);
  }
  for (int g : {r.grp16, r.grp18})
    if (g >= 1 && OmDocGrpMsgIdx(JgOm, Bin(), g, msg) == kHit) return true;
  return false;
}

}  // namespace

int CdView3SnapMsg(JsObjHandle* view, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  const JsView3* p = CdView3Rec(view, 1);
  if (!rec || !p) return DbErrLog(kDbErrNullArg, "drawing view method 28");
  const JsView3 r = *p;
  if (!CdView3TypeIsDependent(r.type)) {
    if (CdV3TestLimPickPnt(view) != 0) Hit(rec, -1);
    return 0;
  }
  const uint32_t method = msg->method;
  msg->method = kOmMethodPick;  // the members answer the pick message
  int text = -1;
  const bool hit = DependentHit(r, msg, &text);
  msg->method = method;
  if (hit) Hit(rec, text);
  return 0;
}

namespace {

// The candidates of the closest drag point: the positions among the drag
// points a view offers, by its type.
std::vector<int> DragCandidates(const JsView3& r, int count, const JsListObj* skip) {
  std::vector<int> c;
  int from = 0, to = count;
  if (r.type == kCdV3TypeDetailDep && !r.showLabel) {
    from = 1;  // never the centre
  } else if (r.type == kCdV3TypeDep26) {
    if (count < 3) return c;
    if (r.arrowFormat == 1)
      from = 2;
    else
      to = count - 1;
  }
  const auto* left = skip ? static_cast<const int32_t*>(skip->data) : nullptr;
  const int nLeft = skip ? skip->count : 0;
  for (int k = from; k < to; ++k)
    if (!left || std::find(left, left + nLeft, k) == left + nLeft) c.push_back(k);
  return c;
}

}  // namespace

int CdView3DragPickMsg(JsObjHandle* view, JsObjMsg* msg) {
  auto* rec = msg ? reinterpret_cast<JsPickRec*>(msg->arg1) : nullptr;
  const JsView3* p = CdView3Rec(view, 1);
  if (!rec || !p) return DbErrLog(kDbErrNullArg, "drawing view methods 92 and 102");
  const JsView3 r = *p;
  if (!CdView3TypeIsDependent(r.type)) return 0;  // no definition to drag
  JsListObj* skip = nullptr;
  if (JkListMk(0, sizeof(int32_t), 4, 4, 0, &skip) != 0) return 1;
  JsPoint drag{}, *pts = nullptr;
  int n = 0, n1 = 0, flag = 0;
  int st = CdView3GetDefDragPts(view, &drag, &n, &n1, &pts, &flag, skip);
  const std::vector<int> cand = st == 0 ? DragCandidates(r, n, skip) : std::vector<int>{};
  JkListDel(&skip);
  if (!cand.empty()) {
    std::vector<double> xyz;
    for (int k : cand) xyz.insert(xyz.end(), {pts[k].x, pts[k].y, pts[k].z});
    double best[3];
    const int found = diInqClosestPoint(rec->devPnt, xyz.data(), 3, 0, static_cast<int>(cand.size()), best);
    if (found >= 0 && found < static_cast<int>(cand.size())) {
      rec->snap[0] = static_cast<float>(cand[found]);
      const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
      if (pv && pv->curView) rec->snapView = *pv->curView;
    }
  }
  JkMemFree(&pts);
  return st;
}
