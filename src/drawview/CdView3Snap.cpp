// The drawing view's answer to the snap message 28: whether the pick hits
// the view, a dependent view by its members and label texts, another view
// by its box in the window.
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "drawview/CdV3BBox.h"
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
