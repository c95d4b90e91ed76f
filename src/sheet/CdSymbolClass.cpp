// The symbol class (123): its registration and the handlers of its
// messages but display and picking: dump, remap, network, matrix, parent,
// display data, generic attributes, variables, naming, hand-over of a
// block's entities and transform.
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "access/CdObjAttr.h"
#include "access/CdObjLink.h"
#include "access/CdObjMat.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "access/CdTargMsg.h"
#include "access/CdXform.h"
#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "display/CdMatPush.h"
#include "display/CdObjDisp.h"
#include "entity/CdPointMsg.h"
#include "feature/CdId.h"
#include "feature/CdLblOps.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomXform.h"
#include "om/OmBin.h"
#include "om/OmLbl.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "settings/CdPrt.h"
#include "sheet/CdSymbolInt.h"
#include "sheet/CdSymbolMsg.h"

namespace Sym = Halvern::Tarvo::Db::Sheet::Sym;
namespace PM = Halvern::Tarvo::Db::PointMsg;

namespace {

using R = JsCdSymbolRec;
using Sym::Bin;

constexpr int kMsgClass = 380;  // "Symbol": the class name and the dump's class line
constexpr int kMsgBlockRef = 381;
constexpr int kMsgText = 382;
constexpr int kMsgName = 392;
constexpr int kMsgParent = 193;
constexpr int kMsgAssoc = 376;
constexpr int kMsgMembers = 1293;
constexpr int kMsgStateOk = 2140;
constexpr int kMsgStateLost = 2238;
constexpr int kMsgState = 2378;
constexpr int kMsgPoint = 434;
constexpr int kMsgSize1 = 435;
constexpr int kMsgSize2 = 436;
constexpr int kMsgAngle = 437;
constexpr int kMsgPmiName = 2435;  // the name of a symbol under a manufacturing-information entity

constexpr int kVarPoint = 19;
constexpr int kVarSize1 = 20;
constexpr int kVarSize2 = 21;
constexpr int kVarAngle = 22;
constexpr int kVarAssoc = 152;
constexpr int kVarKind = 183;

constexpr double kTol = 1e-12;
constexpr double kDeg = 57.29577951308232;

R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "symbol handler");
  if (h->obj->size < kCdSymbolRecBytes) return DbErrLog(kDbErrBadArg, "symbol handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("symbol handler");
  }
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return PM::ClassName(msg, kMsgClass); }

// Message 1: one line per field, then the dump every object has.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, PM::DumpLabel(kMsgClass), h->idx);
  CdPrtLayer(msg, r.layer);
  char nameBuf[kOmNameCap] = "";
  JsOmName name{};
  OmNameProxy(&name, nameBuf, sizeof nameBuf);
  JsObjHandle self{h->idx, nullptr, 0};
  CdObjGetName(&self, &name);
  CdPrtName(msg, PM::DumpLabel(kMsgName), OmNameGet(&name));
  CdPrtIdx(msg, PM::DumpLabel(kMsgBlockRef), r.blockObj);
  CdPrtIdx(msg, PM::DumpLabel(kMsgMembers), r.members);
  CdPrtIdx(msg, PM::DumpLabel(kMsgParent), r.parent);
  CdPrtIdx(msg, PM::DumpLabel(kMsgAssoc), r.assoc);
  CdPrtText(msg, PM::DumpLabel(kMsgState), PM::DumpLabel(r.state == 1 ? kMsgStateLost : kMsgStateOk));
  char* text = nullptr;
  if (r.text >= 1 && OmBinStringInqStringMem(Bin(), r.text, &text) == 0 && text)
    CdPrtText(msg, PM::DumpLabel(kMsgText), text);
  JkMemFree(&text);
  CdPrtPnt2Unit(msg, r.p1, PM::DumpLabel(kMsgPoint));
  CdPrtVal(msg, PM::DumpLabel(kMsgSize1), r.size108);
  CdPrtVal(msg, PM::DumpLabel(kMsgSize2), r.size112);
  CdPrtAng(msg, PM::DumpLabel(kMsgAngle), r.angle);
  CdPrtNewLine(msg);
  CdPrtWireAt(msg, &r.wire);
  CdPrtNewLine(msg);
  if (OmUpdHandle(h) != 0) return 1;
  return PM::DumpInherited(h, msg);
}

// The block reference converted; the handle's record read anew.
int Converted(JsObjHandle* h) {
  JsObjHandle self{h->idx, nullptr, 0};
  if (CdSymbolBlockToName(&self, nullptr) != 0) return 1;
  return OmUpdHandle(h) != 0 ? 1 : 0;
}

// Message 2: the stored indices and the label mapped after a copy or merge.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || Converted(h) != 0) return 1;
  R* r = Rec(h);
  for (int32_t* f : {&r->blockObj, &r->members, &r->dispObj, &r->text, &r->values1, &r->values2, &r->extraList,
                     &r->matObj, &r->parent})
    if (OmIdxMap(f) != 0) return 1;
  for (int32_t* f : {&r->assoc, &r->list1, &r->list2})
    if (OmIdxMap1(f) != 0) return 1;
  if (OmIdxMap(&r->gripObj) != 0) return 1;
  // Plain reference words (a positive first word) name entities, not
  // objects of the bin: nothing of them is mapped.
  const int* label = OmLblPtr(h);
  if (!label || label[0] > 0) return 0;
  return CdLblMap(h, msg) > 0 ? 1 : 0;
}

// Message 5: on to the objects the symbol owns (a table circle's table is
// the sheet's).
int Net(JsObjHandle* h, JsObjMsg* msg) {
  if (Converted(h) != 0) return 1;
  const R r = *Rec(h);
  const int32_t members = r.kind == kCdSymQuad ? -1 : r.members;
  for (int32_t f : {r.blockObj, r.dispObj, members, r.text, r.values1, r.values2, r.extraList, r.matObj, r.list1,
                    r.list2, r.gripObj}) {
    if (f < 1) continue;
    if (const int st = OmNetMsgIdx(f, msg); st != 0) return st;
  }
  return 0;
}

// Message 23: the placement of a block or image symbol from its record, a
// surface-finish symbol's matrix object (the identity without one); the
// other kinds leave the reply as it is.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "symbol method 23");
  const R& r = *Rec(h);
  if (r.kind == kCdSymBlock || r.kind == kCdSymImage) {
    CdSymbolBlockMat(&r, out);
    return 0;
  }
  if (r.kind == kCdSymSurF) return CdObjGetMat(r.matObj, out);
  return 0;
}

// Message 24: the matrix object pushed.
int PushMat(JsObjHandle* h, JsObjMsg*) {
  const int mat = Rec(h)->matObj;
  return mat >= 1 ? CdMatPushMat(mat) : 0;
}

// Message 42: word 1's index becomes the matrix object, the former one
// deleted; the index already there changes nothing.
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  const auto* v = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!v) return DbErrLog(kDbErrNullArg, "symbol method 42");
  const int32_t mat = *v;
  const int32_t old = Rec(h)->matObj;
  if (mat == old) return 0;
  if (Touch(h) != 0) return 1;
  if (old >= 1 && OmDocNetDelIdx(JgOm, Bin(), old) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  Rec(h)->matObj = mat;
  return 0;
}

// Messages 33 and 36: the parent.
int GetPar(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "symbol method 33");
  *out = JsObjHandle{Rec(h)->parent, nullptr, 0};
  return 0;
}
int SetPar(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "symbol method 36");
  const int parent = in->idx;
  if (parent == Rec(h)->parent) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->parent = parent;
  return 0;
}

// Message 110: the display-data object.
int GetCop(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "symbol method 110");
  *out = JsObjHandle{Rec(h)->dispObj, nullptr, 0};
  return 0;
}

// Message 101: the display data and grips emptied, for the next display to
// rebuild; nothing while the display state refuses.
int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (!CdObjZeroDispOkay(h)) return 0;
  if (OmBinObjClassErr(Bin(), h, kCdClsSymbol) != 0) return 1;
  const R r = *Rec(h);
  for (int32_t f : {r.dispObj, r.gripObj})
    if (f >= 1 && OmDocObjZero(JgOm, Bin(), f) != 0) return 1;
  return 0;
}

// Message 35: the wire attribute, the layer and the byte after it.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "symbol method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R& r = *Rec(h);
    g->wire = r.wire;
    g->layer = r.layer;
    g->layer2 = r.attr3;
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  const JsObjGenAt in = *g;
  if (Touch(h) != 0) return 1;
  R& r = *Rec(h);
  if (in.validWire) r.wire = in.wire;
  if (in.validLayer && in.layer != r.layer) r.layer = in.layer;
  if (in.validLayer2) r.attr3 = in.layer2;
  return CdObjZeroDisp(h);
}

// A size or angle written: nothing when it is (near) 0 where that is
// refused, or the stored value; the fields it names set after the touch.
int WriteFloat(JsObjHandle* h, double v, std::initializer_list<float R::*> fields, bool zeroIgnored) {
  const float stored = Rec(h)->*(*fields.begin());
  if ((zeroIgnored && std::fabs(v) < kTol) || std::fabs(v - stored) < kTol) return 0;
  if (Touch(h) != 0) return 1;
  for (float R::*f : fields) Rec(h)->*f = static_cast<float>(v);
  return 0;
}

// Message 27: the variables of the table in the header; any other number
// is not the symbol's (the number cleared).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "symbol method 27");
  const bool read = *code < 0;
  const int n = read ? -*code : *code;
  void* value = reinterpret_cast<void*>(msg->arg2);
  const bool known = n == kVarPoint || n == kVarSize1 || n == kVarSize2 || n == kVarAngle ||
                     (read && (n == kVarAssoc || n == kVarKind));
  if (!known) {
    *code = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "symbol method 27");
  R& r = *Rec(h);
  // A table circle's radius is kept in both size fields.
  const bool circle = r.kind == kCdSymQuad;
  if (read) {
    switch (n) {
      case kVarPoint: std::memcpy(value, r.p1, sizeof(r.p1)); return 0;
      case kVarSize1: *static_cast<double*>(value) = r.size108; return 0;
      case kVarSize2: *static_cast<double*>(value) = r.size112; return 0;
      case kVarAngle: *static_cast<double*>(value) = r.angle; return 0;
      case kVarAssoc: *static_cast<int32_t*>(value) = r.assoc; return 0;
      default: *static_cast<uint8_t*>(value) = r.kind; return 0;
    }
  }
  const double v = *static_cast<const double*>(value);
  switch (n) {
    case kVarPoint: {
      double p[2];
      std::memcpy(p, value, sizeof p);
      if (Touch(h) != 0) return 1;
      std::memcpy(Rec(h)->p1, p, sizeof p);
      return 0;
    }
    case kVarSize1:
      return circle ? WriteFloat(h, v, {&R::size108, &R::size112}, true) : WriteFloat(h, v, {&R::size108}, true);
    case kVarSize2:
      return circle ? WriteFloat(h, v, {&R::size112, &R::size108}, true) : WriteFloat(h, v, {&R::size112}, true);
    default: return WriteFloat(h, v, {&R::angle}, false);
  }
}

// Message 32 (mode 0, no new name given): a block symbol is named by its
// block's name, a symbol under a manufacturing-information entity by the
// message text, "_#" and its index; others have no name of their own.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->arg1) return 0;
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return 0;
  const R r = *Rec(h);
  if (r.kind == kCdSymBlock) {
    char* text = nullptr;
    if (r.text < 1 || OmBinStringInqStringMem(Bin(), r.text, &text) != 0 || !text) return 0;
    const int st = OmNameSet(out, static_cast<const char*>(text));
    JkMemFree(&text);
    return st != 0 ? 1 : 0;
  }
  if (r.parent < 1 || OmBinObjClassIdx(Bin(), r.parent) != kCdClsPMIEnt) return 0;
  char name[32];
  if (CdObjGenNameUtil(JkMsg(JkDbMsgID(), kMsgPmiName), "#", h->idx, name, sizeof name) != 0) return 1;
  return OmNameSet(out, static_cast<const char*>(name)) != 0 ? 1 : 0;
}

// Message 104: a block symbol's entities handed to the active target and
// listed in word 2's list; the display data of the other kinds answers.
// A member the target refuses goes back into the group.
int Release(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  if (r.kind != kCdSymBlock) return r.dispObj >= 1 ? OmDocObjMsgIdx(JgOm, Bin(), r.dispObj, msg) : 0;
  auto* list = reinterpret_cast<JsOmList*>(msg->arg2);
  if (!list) return DbErrLog(kDbErrNullArg, "symbol method 104");
  std::vector<int> members;
  if (PM::NonHeadMembers(r.members, &members) != 0) return 1;
  for (int m : members) {
    JsObjHandle mh{m, nullptr, 0};
    if (OmDocGrpRem(JgOm, Bin(), &mh) != 0) return 1;
    if (CdTargAddTo(&mh, -1) != 0) {
      OmGrpAdd(r.members, m);
      return 1;
    }
    if (OmAddToList(list, m) != 0) return 1;
  }
  return 0;
}

// The placement M = T x M0 of a block or image symbol taken apart: the x
// scale, the signed y scale and the angle of its x axis (degrees). false
// when the x scale is below the tolerance.
bool Decompose(const JsMat3& t, const R& r, double* sx, double* sy, double* angle) {
  JsMat3 m0{}, m{};
  CdSymbolBlockMat(&r, &m0);
  diMultMat(&t, &m0, &m);
  double x[2] = {1.0, 0.0}, y[2] = {0.0, 1.0};
  CdXformDir2(&m, x);
  CdXformDir2(&m, y);
  *sx = std::hypot(x[0], x[1]);
  if (*sx < kTol) return false;
  *sy = (x[0] * y[1] - x[1] * y[0]) / *sx;
  *angle = std::atan2(x[1], x[0]) * kDeg;
  return true;
}

// The points of a real array moved by T, after the array is checked as one
// of count points.
int MoveArray(int index, int count, const JsMat3& t) {
  if (index < 1 || count < 1) return 0;
  JsObjHandle a{index, nullptr, 0};
  if (OmDocObjChkAndTouch(JgOm, Bin(), &a, kOmClassDouble) != 0 || !a.obj || !a.obj->record) return 1;
  auto* p = static_cast<double*>(a.obj->record);
  for (int i = 0; i < count; ++i) CdXformPnt2(&t, p + 2 * i);
  return 0;
}

// The counts of a surface-finish or weld symbol fit what it holds: at most
// two anchors, point lists no longer than their arrays.
bool CountsFit(const R& r) {
  if (r.anchorCount < 0 || r.anchorCount > 2) return false;
  const int32_t lists[2][2] = {{r.list1, r.list1Count}, {r.list2, r.list2Count}};
  for (const auto& l : lists) {
    if (l[0] < 1 || l[1] < 1) continue;
    JsObjHandle a{l[0], nullptr, 0};
    if (OmUpdHandle(&a) != 0 || a.obj->classId != kOmClassDouble ||
        a.obj->size < l[1] * static_cast<int>(2 * sizeof(double)))
      return false;
  }
  return true;
}

int XformLeader(JsObjHandle* h, const JsMat3& t) {
  const R r = *Rec(h);
  if (r.matObj >= 1) {
    JsMat3 m{};
    if (CdObjGetMat(r.matObj, &m) != 0) return 1;
    diMultMat(&t, &m);
    if (CdObjSetMat3(r.matObj, &m) != 0) return 1;
    return CdObjZeroDisp(h);
  }
  if (!CountsFit(r)) return DbErrLog(kDbErrBadArg, "symbol method 77: counts beyond what is stored");
  if (MoveArray(r.list1, r.list1Count, t) != 0 || MoveArray(r.list2, r.list2Count, t) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  double(*pts[2])[2] = {&Rec(h)->p1, &Rec(h)->p2};
  for (int i = 0; i < r.anchorCount; ++i) CdXformPnt2(&t, *pts[i]);
  return CdObjZeroDisp(h);
}

// Message 77: the symbol transformed by word 1's matrix, after the linked
// object. A placement whose new scale would fall below the tolerance is
// refused before anything moves (0).
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  const auto* tm = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!tm) return DbErrLog(kDbErrNullArg, "symbol method 77");
  const JsMat3 t = *tm;
  if (Touch(h) != 0) return 1;
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) {
    if (const int st = OmDocObjMsgIdx(JgOm, Bin(), linked, msg); st != 0) return st;
    if (OmUpdHandle(h) != 0) return 1;
  }
  const int kind = Rec(h)->kind;
  double sx = 0.0, sy = 0.0, angle = 0.0;
  switch (kind) {
    case kCdSymBlock: {
      if (Converted(h) != 0) return 1;
      if (!Decompose(t, *Rec(h), &sx, &sy, &angle) || sy < kTol) return 0;
      if (Rec(h)->members >= 1 && OmDocGrpMsgIdx(JgOm, Bin(), Rec(h)->members, msg) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
      break;
    }
    case kCdSymImage:
      if (!Decompose(t, *Rec(h), &sx, &sy, &angle)) return 0;
      break;
    case kCdSymSurF:
    case kCdSymWeld: return XformLeader(h, t);
    case kCdSymQuad: {
      double x[2] = {1.0, 0.0};
      CdXformDir2(&t, x);
      const double s = std::hypot(x[0], x[1]);
      if (s < kTol) return 0;
      R& r = *Rec(h);
      r.size108 = static_cast<float>(r.size108 * s);
      r.size112 = static_cast<float>(r.size112 * s);
      CdXformPnt2(&t, r.p1);
      return CdObjZeroDisp(h);
    }
    default: return CdObjZeroDisp(h);
  }
  R& r = *Rec(h);
  r.size108 = static_cast<float>(sx);
  r.size112 = static_cast<float>(sy);
  r.angle = static_cast<float>(angle);
  CdXformPnt2(&t, r.p1);
  return 0;
}

// The slot-2 binding and the active bin of the current document, put back
// on every way out of the copy.
class CopyBinsScope {
 public:
  CopyBinsScope() : doc_(JgOm) {
    if (!doc_) return;
    slot2_ = doc_->bins[kSlotCopy];
    slot_ = doc_->activeSlot;
    bin_ = doc_->activeBin;
  }
  ~CopyBinsScope() {
    if (!doc_) return;
    doc_->bins[kSlotCopy] = slot2_;
    doc_->activeSlot = slot_;
    doc_->activeBin = bin_;
    JgOmActiveVBOFile = -1;
  }
  CopyBinsScope(const CopyBinsScope&) = delete;
  CopyBinsScope& operator=(const CopyBinsScope&) = delete;
  static constexpr int kSlotCopy = 2;

 private:
  JsObjDoc* doc_;
  JsObjBin* slot2_ = nullptr;
  int32_t slot_ = 0;
  JsObjBin* bin_ = nullptr;
};

// The copy's fields made over: the source's entity as its associated
// object, shown, scale 1, the common flag on and the kind flag off, no
// matrix object.
int CopyFields(JsObjHandle* copy, int entity) {
  if (OmDocObjTouch(JgOm, Bin(), copy) != 0 || CdObjSetMode(copy, 0) != 0 || OmUpdHandle(copy) != 0) return 1;
  R& r = *Rec(copy);
  r.assoc = entity;
  r.wire.last = 0;
  r.scale = 1.0f;
  r.flags = static_cast<uint8_t>((r.flags & ~kCdSymbolFlagKind) | kCdSymbolFlagCommon);
  const int mat = r.matObj;
  r.matObj = -1;
  return mat >= 1 ? OmDocNetDelIdx(JgOm, Bin(), mat) : 0;
}

// Message 82: see JsCdSymPmiCopyReq. 0 and nothing made for another kind,
// another parent or a view not along z; 1 when the copy cannot be made or
// finished (the bins put back; a copy made stays in the destination).
int PmiCopy(JsObjHandle* h, JsObjMsg* msg) {
  const auto* req = reinterpret_cast<const JsCdSymPmiCopyReq*>(msg->arg1);
  if (!req) return DbErrLog(kDbErrNullArg, "symbol method 82");
  const R src = *Rec(h);
  if (src.kind != kCdSymSurF || src.parent < 1 || OmBinObjClassIdx(Bin(), src.parent) != kCdClsPMIEnt) return 0;
  CopyBinsScope bins;
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  JsMat3 view = JgIdentMat3;
  if (pv && pv->curView) view = pv->curView->frame;
  double z[3] = {view.m[0][2], view.m[1][2], view.m[2][2]};
  if (JkV3Normalize(z) != 0 || 1.0 - std::fabs(z[2]) > 0.001) return 0;
  std::vector<int> words;
  if (req->keepRefs) {
    int* label = nullptr;
    if (CdLblGetUtil(0, h->idx, &label) == 0 && label) words.assign(label, label + OmLblLen(label));
    JkMemFree(&label);
  }
  char name[256];
  std::memcpy(name, req->bin, sizeof name);
  name[sizeof name - 1] = 0;
  const int srcSlot = JgOm->activeSlot;
  int made = -1;
  if (OmBinSetTarget(name, CopyBinsScope::kSlotCopy, 0) != 0 ||
      OmCopyData(srcSlot, h->idx, CopyBinsScope::kSlotCopy, &made) != 0 ||
      OmBinSetActive(CopyBinsScope::kSlotCopy) != 0)
    return 1;
  JsObjHandle copy{made, nullptr, 0};
  if (CopyFields(&copy, src.parent) != 0) return 1;
  if (!words.empty()) {
    int array = -1, id = -1;
    if (OmDocIntegerCreate(JgOm, Bin(), 30, static_cast<int>(words.size()), words.data(), &array) != 0 ||
        CdIdCreate(made, 3, array, &id) != 0)
      return 1;
  }
  if (!view.ident && CdObjXform(&copy, &view) != 0) return 1;
  double x[3] = {view.m[0][0], view.m[1][0], view.m[2][0]};
  if (z[2] < 0.0)
    for (double& v : x) v = -v;
  if (JkV3Normalize(x) == 0 && OmUpdHandle(&copy) == 0)
    Rec(&copy)->angle = static_cast<float>(Rec(&copy)->angle + std::atan2(x[1], x[0]) * kDeg);
  JsObjHandle list{req->list, nullptr, 0};
  return CdObjAddTo(&copy, &list) != 0 ? 1 : 0;
}

}  // namespace

void CdClass123Setup() {
  constexpr int c = kCdClsSymbol;
  OmReviseSet(c, CdSymbolRevise, kCdSymbolRevision, kCdSymbolRecBytes);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges, kOmMethodDispMode})
    OmMethodSet(c, m, Guarded<Sym::DispMsg>);
  OmMethodSet(c, kOmMethodReleaseGrp, Guarded<Release>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<GenAt>);
  OmMethodSet(c, kOmMethodCop, Guarded<GetCop>);
  OmMethodSet(c, kOmMethodParent, Guarded<GetPar>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<GetMat>);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodPick, Guarded<Sym::PickMsg>);
  OmMethodSet(c, kOmMethodFindName, Guarded<Sym::PickNameMsg>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodSetParent, Guarded<SetPar>);
  OmMethodSet(c, kOmMethodSetMatIdx, Guarded<SetMat>);
  OmMethodSet(c, kOmMethodUpdPath, Guarded<PushMat>);
  OmMethodSet(c, kOmMethodSize, CdSymbolRecSize);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<ZeroDisp>);
  OmMethodSet(c, kCdSymbolMethodPmiCopy, Guarded<PmiCopy>);
}
