// The pick traversal of an edge object: its display polyline picked, and on
// a hit at the next level the entity the pick filter wants (the edge, its
// face, its top shell or its feature) handed to the pick callback.
#include "access/IntScope.h"
#include "common/DbCallbacks.h"
#include "part/PartHooks.h"
#include "pick/CdLayer.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "om/OmMsg.h"
#include "part/CdShellOps.h"
#include "part/CdEdgeDisp.h"
#include "part/CdEdgeDispInt.h"
#include "part/CdEdgeInt.h"
#include "part/CdEdgeQuery.h"
#include "part/CdFaceEdgeInt.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

using namespace Halvern::Tarvo::Db::FaceEdge;

namespace Halvern::Tarvo::Db::EdgeDisp {

namespace {

constexpr int kPickTable = 2;       // the pick record's table of pickable classes
constexpr uint8_t kModeEref = 254;  // hidden, but picked unless hidden entities are blocked
constexpr int kNextLevel = 99999;   // the pick context asks for the entity to resolve
constexpr int kClsShell = 42, kClsFeature = 48;

// The pick path's depth and first marked level, put back on the way out.
class PathKeep {
 public:
  explicit PathKeep(JsPickRec* rec) : rec_(rec), count_(rec->path.count), ftrDepth_(rec->ftrDepth) {}
  ~PathKeep() {
    rec_->path.count = count_;
    rec_->ftrDepth = ftrDepth_;
  }
  PathKeep(const PathKeep&) = delete;
  PathKeep& operator=(const PathKeep&) = delete;

 private:
  JsPickRec* rec_;
  int count_;
  int ftrDepth_;
};

// The pick callback's answer for the object, locked while it looks.
int Hand(JsPickRec* rec, JsObjMsg* msg, JsObjHandle* o) {
  if (!rec->test) return 0;
  int saved = 0;
  if (OmBinObjLock(Bin(), o, &saved) != 0) return 1;
  const int st = rec->test(o, msg);
  const int un = OmBinObjUnLock(Bin(), o, &saved);
  return st != 0 ? st : un;
}

// The object pushed on the pick path and handed to the pick callback.
int Offer(JsPickRec* rec, JsObjMsg* msg, int idx, const YeDispPubVars& pv) {
  JsObjHandle o{idx, nullptr, 0};
  if (idx < 1 || OmUpdHandle(&o) != 0) return 0;
  const JcPickPathEntry entry(rec, idx, pv.pickCount[0], pv.pickCount[1]);
  if (!entry.ok()) return 1;
  return Hand(rec, msg, &o);
}

// False when the layer's objects are frozen or hidden.
bool LayerVisible(int layer) {
  int frozen = 0, visible = 1;
  return CdLayerFrozenVisible(layer, kCdLyrFvRead, &frozen, &visible) == 0 && frozen == 0 && visible != 0;
}

// A hit at the next level: the entity the filter wants.
int Resolve(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec, const JsCdEdge& r, const YeDispPubVars& pv) {
  const uint8_t* pickable = rec->classTables ? rec->classTables[kPickTable] : nullptr;
  if (!pickable) return 0;
  if (pickable[kCdEdgeClass] && (!pickable[kClsFeature] || rec->wantPnt)) return Hand(rec, msg, h);
  int faces[2] = {-1, -1};
  JsObjHandle e{h->idx, nullptr, 0};
  if (CdEdgeGetFace(&e, faces) != 0) return 0;
  const int face = faces[0] >= 1 ? faces[0] : faces[1];
  JsCdFace f{};
  if (!Halvern::Tarvo::Db::EdgeQ::FaceRec(face, &f)) return 0;
  if (pickable[kCdFaceClass]) return Offer(rec, msg, face, pv);
  if (pickable[kClsShell]) {
    int root = -1;
    if (const int st = CdShellInqRootShell(f.idx_shell, &root); st != 0) return st;
    return Offer(rec, msg, root, pv);
  }
  if (pickable[kClsFeature] && LayerVisible(r.layer)) return Offer(rec, msg, f.idx_ftr, pv);
  return 0;
}

}  // namespace

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdEdge method 25");
  const JsCdEdge* e = Edge(h);
  if (!e) return 0;
  const JsCdEdge r = *e;
  if (r.type == 2) return 0;
  const auto state = static_cast<int8_t>(r.wire.last);
  if (state < 0 && (JgCdErefDisp || (r.wire.last != kModeEref && !JgPickBlanked))) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  const PathKeep keep(rec);
  const IntScope refreshing(pv->drawContext, 1);
  JsObjHandle d{};
  if (const int st = CdEdgeDispData(h, &d); st != 0) return st;
  const JcPickPathEntry entry(rec, h->idx, pv->pickCount[0], pv->pickCount[1]);
  if (!entry.ok()) return 1;
  if (d.idx < 1) return 0;
  const int st = OmDocObjMsgIdx(JgOm, Bin(), d.idx, msg);
  return st == kNextLevel ? Resolve(h, msg, rec, r, *pv) : st;
}

}  // namespace Halvern::Tarvo::Db::EdgeDisp
