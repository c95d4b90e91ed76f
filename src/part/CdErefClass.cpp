// The message handlers of the reference object (class 99) and its
// registration: drawing, picking, boxes, transform, attributes, variables,
// placement, remap, dependents, group traversal, dump, size and class name.
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "access/CdAsmCtx.h"
#include "assembly/CdAsmCtxLoad.h"
#include "access/CdMatrix.h"
#include "access/CdObjLimits.h"
#include "access/CdObjLink.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "display/CdObjDisp.h"
#include "geom/GeomBox.h"
#include "geom/GeomXform.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "part/CdErefInt.h"
#include "part/CdErefSlots.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPpath.h"
#include "settings/CdPrt.h"
#include "settings/DbPartDispSettings.h"

using namespace Halvern::Tarvo::Db::Eref;

namespace {

constexpr char kDumpName[] = "Eref";
constexpr int kPicked = 99999;     // an object's answer: it was picked
constexpr int kTransparency = 35;  // the transparency byte of a surface attribute
constexpr int kWalkSkip = 1;       // the pre-order answer that skips the contents
constexpr int kWalkLeave = -1;     // the pre-order answer that leaves the walk
constexpr uint8_t kAreaPick1 = 1;  // the display's window picks
constexpr uint8_t kAreaPick2 = 2;

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
int ClassOf(int idx) { return OmBinObjClassIdx(Bin(), idx); }

// The placement pushed for a scope and popped at its end (also when the
// push was absorbed by a frozen matrix, which counts the pop back).
class MatScope {
 public:
  explicit MatScope(const JsMat3* m) {
    const bool frozen = JgCdFreezeActMat > 0;
    const int st = CdPushMat(m);
    pushed_ = frozen || st == 0;
  }
  ~MatScope() {
    if (pushed_) CdPopMat();
  }
  MatScope(const MatScope&) = delete;
  MatScope& operator=(const MatScope&) = delete;
  bool ok() const { return pushed_; }

 private:
  bool pushed_ = false;
};

// The display switches a drawing sets, put back at its end, and the
// attribute override switched off again when it was switched on.
class DispState {
 public:
  DispState() : erefDisp_(JgCdErefDisp), allSub_(JgCdDispAllSubObj), transEcho_(JgCdErefTransEcho) {}
  ~DispState() {
    if (override_ && JgCdErefCalls.attrOverride) JgCdErefCalls.attrOverride(0, nullptr, nullptr);
    JgCdErefDisp = erefDisp_;
    JgCdDispAllSubObj = allSub_;
    JgCdErefTransEcho = transEcho_;
  }
  DispState(const DispState&) = delete;
  DispState& operator=(const DispState&) = delete;
  // The override of the record switched on; 1 (Db 9012) while the display
  // cannot take one.
  int Override(const JsCdEref& r) {
    if (!JgCdErefCalls.attrOverride) return DbErrLog(kDbErrNoService, "Eref display: attribute override");
    uint8_t surf[sizeof(JsSurfAt)] = {};
    std::memcpy(surf, r.ovrSurfAt, sizeof r.ovrSurfAt);
    surf[sizeof r.ovrSurfAt] = r.ovrSurfByte;
    if (int st = JgCdErefCalls.attrOverride(1, surf, &r.ovrWireAt)) return st;
    override_ = true;
    if (r.ovrSurfAt[kTransparency]) JgCdErefTransEcho = 1;
    return 0;
  }
  int allSub() const { return allSub_; }

 private:
  int erefDisp_, allSub_, transEcho_;
  bool override_ = false;
};

// A pick path's placement pushed while the message goes to it.
int SendToPpath(int idx, JsObjMsg* msg) {
  JsObjHandle pp{idx, nullptr, 0};
  JsMat3 m{};
  if (CdPpathEvalXform(&pp, 0, &m) != 0) return 1;
  MatScope mat(&m);
  if (!mat.ok()) return 1;
  return OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
}

// Methods 6 and 114 to 117: the listed objects drawn under the placement,
// with the override, texture map and switches of the record.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdEref r = *Rec(h);
  const std::vector<int> list = List(h);
  if (list.empty()) return 0;
  TargetVisit visit(r, h);
  if (!visit.ok()) return 1;
  MatScope mat(&r.placeMat);
  if (!mat.ok()) return 1;
  DispState disp;
  if (r.useAt)
    if (int st = disp.Override(r)) return st;
  JgCdErefDisp = 1;
  if (r.idxTmap >= 1) {
    if (!JgCdErefCalls.materialSet) return DbErrLog(kDbErrNoService, "Eref display: texture map");
    if (int st = JgCdErefCalls.materialSet(r.idxTmap)) return st;
  }
  JK::AssyCtx::JkAssemCtxFork fork;
  for (int idx : list) {
    const int cls = ClassOf(idx);
    int st = 0;
    if (cls == kCdClsPpath) {
      st = SendToPpath(idx, msg);
    } else {
      if (cls == kCdClsComp) {
        int parent = -1;
        if (CdObjGetParIdx(idx, &parent) == 0 && ClassOf(parent) == kCdClsPart)
          JK::AssyCtx::AssemblyCtxLoadAssemOwnAt(Bin(), idx);
      }
      JgCdDispAllSubObj = cls == kCdClsShell || cls == kCdClsFace ? 1 : disp.allSub();
      st = OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
    }
    if (st != 0) return st;
  }
  return 0;
}

// Method 25: the reference goes on the pick path while its objects are
// asked; a picked object hands the pick to the pick state's test for the
// reference, and so does an area pick that moved no counter.
int Pick(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "Eref method 25");
  const JsCdEref r = *Rec(h);
  const std::vector<int> list = List(h);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  const int c0 = pv ? pv->pickCount[0] : 0, c1 = pv ? pv->pickCount[1] : 0;
  JcPickPathEntry entry(rec, h->idx, c0, c1);
  if (!entry.ok()) return 1;
  TargetVisit visit(r, h);
  if (!visit.ok()) return 1;
  MatScope mat(&r.placeMat);
  if (!mat.ok()) return 1;
  for (int idx : list) {
    const int st = ClassOf(idx) == kCdClsPpath ? SendToPpath(idx, msg) : OmDocObjMsgIdx(JgOm, Bin(), idx, msg);
    if (st == kPicked) {
      if (!rec->test) return kPicked;
      if (int t = rec->test(h, msg)) return t;
      continue;
    }
    if (st != 0) return st;
  }
  pv = YeDispPubVars::get(nullptr);
  const bool area = pv && (pv->pickMode == kAreaPick1 || pv->pickMode == kAreaPick2);
  if (area && rec->test && pv->pickCount[0] == c0 && pv->pickCount[1] == c1) return rec->test(h, msg);
  return 0;
}

// The box of one listed object (a pick path's through its placement),
// placed by the reference's matrix and merged into box.
int MergeBox(const JsCdEref& r, int idx, double box[6]) {
  double b[6];
  JsObjHandle o{idx, nullptr, 0};
  if (ClassOf(idx) == kCdClsPpath) {
    JsPickPath path{};
    JsMat3 m{};
    if (CdPpathInqPpath(idx, &path) != 0 || path.count < 1 || CdPpathEvalXform(&o, 0, &m) != 0) return 1;
    JsObjHandle last{path.ent[path.count - 1], nullptr, 0};
    if (CdObjInqLim(&last, 0, b) != 0) return 1;
    CdXformBox(&m, b);
  } else if (CdObjInqLim(&o, 0, b) != 0) {
    return 1;
  }
  CdXformBox(&r.placeMat, b);
  return JkBndBoxMrg(3, box, b, box);
}

// Method 62: the box of the listed objects (empty for none).
int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "Eref method 62");
  const JsCdEref r = *Rec(h);
  const std::vector<int> list = List(h);
  double box[6];
  JkBndBoxInit(3, box);
  {
    TargetVisit visit(r, h);
    if (!visit.ok()) return 1;
    for (int idx : list)
      if (int st = MergeBox(r, idx, box)) return st;
  }
  std::memcpy(out, box, sizeof box);
  return 0;
}

// Method 73: the box of the listed objects merged into the given box.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* io = reinterpret_cast<double*>(msg->arg1);
  if (!io) return DbErrLog(kDbErrNullArg, "Eref method 73");
  double box[6];
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLimits);
  m.arg2 = reinterpret_cast<uintptr_t>(box);
  if (int st = Limits(h, &m)) return st;
  return JkBndBoxMrg(3, io, box, io);
}

int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h) != 0 || OmUpdHandle(h) != 0 ? 1 : 0; }

// Method 77: the placement is followed by the given transform.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* m = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!m) return DbErrLog(kDbErrNullArg, "Eref method 77");
  const JsMat3 given = *m;
  if (Touch(h) != 0) return 1;
  JsCdEref* r = Rec(h);
  JsMat3 out{};
  if (JkMat3Mult(&given, &r->placeMat, &out) != 0) return 1;
  r->placeMat = out;
  return 0;
}

// Method 35: the override attributes read, or written by the record's
// valid bytes.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* at = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!at) return DbErrLog(kDbErrNullArg, "Eref method 35");
  const JsCdEref r = *Rec(h);
  if (at->dir == kJsObjGenAtRead) {
    std::memcpy(at->surf, r.ovrSurfAt, sizeof r.ovrSurfAt);
    at->surfByte = r.ovrSurfByte;
    at->wire.color = r.ovrWireAt.color;
    at->validSurf = 1;
    at->validWire = 1;
    return 0;
  }
  if (!at->validSurf && !at->validWire) return 0;
  if (Touch(h) != 0) return 1;
  JsCdEref* w = Rec(h);
  if (at->validSurf) {
    std::memcpy(w->ovrSurfAt, at->surf, sizeof w->ovrSurfAt);
    w->ovrSurfByte = at->surfByte;
  }
  if (at->validWire) w->ovrWireAt.color = at->wire.color;
  return 0;
}

// Method 27: variable 29 reads and writes the texture map; any other is
// refused (its number cleared, 1).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<int32_t*>(msg->arg2);
  if (!code || !value) return DbErrLog(kDbErrNullArg, "Eref method 27");
  if (*code == -kCdErefVarTmap) {
    *value = Rec(h)->idxTmap;
    return 0;
  }
  if (*code == kCdErefVarTmap) {
    const int32_t v = *value;
    if (v == Rec(h)->idxTmap) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->idxTmap = v;
    return 0;
  }
  *code = 0;
  return 1;
}

// Method 23: the placement copied out.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "Eref method 23");
  *out = Rec(h)->placeMat;
  return 0;
}

// Method 24: the placement pushed for the path being entered.
int PushMat(JsObjHandle* h, JsObjMsg*) {
  const JsMat3 m = Rec(h)->placeMat;
  const bool frozen = JgCdFreezeActMat > 0;
  const int st = CdPushMat(&m);
  return frozen ? 0 : st;
}

// Method 2: the texture map through the index map, the pick-path group
// through the single-index map, then each listed object.
int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  JsCdEref* r = Rec(h);
  if (OmIdxMap(&r->idxTmap) != 0 || OmIdxMap1(&r->idxPpGrp) != 0) return 1;
  const int* lbl = OmLblPtr(h);
  if (!lbl) return 0;
  std::vector<int> words(lbl, lbl + OmLblLen(lbl));
  if (words.empty() || words.back() != 0) words.push_back(0);
  for (int& w : words)
    if (w > 0 && OmIdxMap(&w) != 0) return 1;
  return OmLblSet(h, words.data());
}

// Method 5: the network message to the pick-path group.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const int g = Rec(h)->idxPpGrp;
  return g >= 1 ? OmNetMsgIdx(g, msg) : 0;
}

// Method 86: the reference on the walk's path, the pre-order callback, the
// listed components with the target switched (unless the callback skips or
// leaves), the post-order callback; the path falls back on every way out.
int Walk(JsObjHandle* h, JsObjMsg* msg) {
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  if (!walk) return DbErrLog(kDbErrNullArg, "Eref method 86");
  if (walk->path.count < 0 || walk->path.count >= kJsPickPathMax)
    return DbErrLog(kDbErrBadArg, "Eref method 86: full path");
  const JsCdEref r = *Rec(h);
  const std::vector<int> list = List(h);
  struct Pop {
    JsPickPath& p;
    ~Pop() { --p.count; }
  };
  walk->path.ent[walk->path.count++] = h->idx;
  Pop pop{walk->path};
  const int pre = walk->pre ? walk->pre(walk, h) : 0;
  int st = 0;
  if (pre != kWalkSkip && pre != kWalkLeave) {
    TargetVisit visit(r, h);
    if (!visit.ok()) return 1;
    for (int idx : list) {
      if (ClassOf(idx) != kCdClsComp) continue;
      if ((st = OmDocObjMsgIdx(JgOm, Bin(), idx, msg)) != 0) break;
    }
  }
  if (walk->post) {
    const int post = walk->post(walk, h);
    if (st == 0) st = post;
  }
  return pre == kWalkLeave ? kWalkLeave : st;
}

// Method 1: class and index, the fields, the label.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdEref r = *Rec(h);
  CdPrtClass(msg, kDumpName, h->idx);
  CdPrtIdx(msg, "idx_tmap", r.idxTmap);
  CdPrtIdx(msg, "idx_pp_grp", r.idxPpGrp);
  CdPrtInt(msg, "use_at", r.useAt);
  CdPrtInt(msg, "bin_kind", r.binKind);
  char wire[32];
  std::snprintf(wire, sizeof wire, "%d, %d, %d, %d", r.ovrWireAt.color, r.ovrWireAt.lineType, r.ovrWireAt.width,
                r.ovrWireAt.last);
  CdPrtText(msg, "ovr_wire_at", wire);
  CdPrtLbl(OmLblPtr(h), msg);
  CdPrtNewLine(msg);
  return 0;
}

// Method 9: the class name, its text of the message file ("Eref" while the
// file is not loaded).
int ClassName(JsObjHandle*, JsObjMsg* msg) {
  const char* t = JkMsg(JkDbMsgID(), kCdErefMsgClassName);
  msg->arg2 = reinterpret_cast<uintptr_t>(t && *t ? t : kDumpName);
  return 0;
}

// Method 0: 104 bytes for a record of revision 0, else 184.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "Eref method 0");
  *size = h->obj->revision == 0 ? kCdErefSizeRev0 : kCdErefSize;
  return 0;
}

// A handler runs only on a whole record; nothing thrown leaves it.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !msg) return DbErrLog(kDbErrNullArg, "Eref handler");
  if (!Rec(h)) return DbErrLog(kDbErrBadArg, "Eref handler: no reference record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("Eref handler");
  }
}

}  // namespace

void CdErefClassSetup() {
  constexpr int c = kCdClsEref;
  OmReviseSet(c, CdErefRevise, kCdErefRevision, kCdErefSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<Draw>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<GenAt>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<GetMat>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodPick, Guarded<Pick>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodVisit, Guarded<Walk>);
  OmMethodSet(c, kOmMethodUpdPath, Guarded<PushMat>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  OmMethodSet(c, kOmMethodLimits, Guarded<Limits>);
  OmMethodSet(c, kOmMethodBox, Guarded<Box>);
}
