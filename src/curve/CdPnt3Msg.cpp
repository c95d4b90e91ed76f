// The message handlers of the 3D point object (class 78) and its registrar:
// dump, remap, names, numbered variables, attributes, unlink and the rest.
#include <cstdio>
#include <cstring>

#include "access/CdAccessState.h"
#include "access/ActiveSlotScope.h"
#include "access/JsObjGenAt.h"
#include "curve/CdPnt3Int.h"
#include "common/DbCallbacks.h"
#include "display/CdDispAttr.h"
#include "feature/LblMgr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmLbl.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::Pnt3;
using PointMsg::DumpLabel;
using PointMsg::Touch;

namespace {

// Stored sizes of revisions 0 to 7.
constexpr int kOldSize[kCdPnt3Revision] = {80, 96, 96, 104, 112, 120, 136, 152};
// Labels of the message file used by the dump.
constexpr int kLblTypeBase = 603, kLblType12 = 1619, kLblType13 = 1620, kLblVersion = 200;
constexpr int kLblUnlinks = 1711, kLblId = 354, kLblSubKind = 535, kLblPos = 7, kLblDir = 288;
constexpr int kLblPar = 476, kLblOwner = 139, kLblView = 275, kLblPpath = 1294, kLblExternal = 1295;
constexpr int kLblRefUid = 1621, kLblProm = 760, kLblLost = 2292;
constexpr int kWireClass = 64;  // the point wire
constexpr int kClsView = 87;    // view objects of the project bin
// Numbered variables (method 27).
enum Var : int {
  kVarOpt17 = 17,
  kVarRtWord = 48,
  kVarOpt50 = 50,
  kVarView = 66,
  kVarPar = 69,
  kVarBlank = 81,
  kVarLabel = 83,
  kVarVersion = 84,
  kVarFlags = 119,
  kVarAppFlag = 226,
  kVarOpt229 = 229,
  kVarUnlinks = 231,
  kVarLostBit = 316,
  kVarLost = 318,
  kVarType = 367,
};

int SizeOf(int rev) { return rev >= 0 && rev < kCdPnt3Revision ? kOldSize[rev] : kSize; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  const int typeLbl = r.type == 12 ? kLblType12 : r.type == kCdPnt3Uid ? kLblType13 : kLblTypeBase + r.type;
  CdPrtLine(msg, DumpLabel(typeLbl));
  CdPrtVal(msg, DumpLabel(kLblVersion), r.version / 100.0);
  CdPrtInt(msg, DumpLabel(kLblUnlinks), r.unlinks);
  CdPrtInt(msg, DumpLabel(kLblId), r.id);
  CdPrtInt(msg, DumpLabel(kLblSubKind), r.subKind);
  CdPrtPnt3(msg, r.p, DumpLabel(kLblPos));
  CdPrtPnt3(msg, r.dir, DumpLabel(kLblDir));
  CdPrtPnt3f(msg, r.par, DumpLabel(kLblPar));
  CdPrtIdx(msg, DumpLabel(kLblOwner), r.owner);
  CdPrtIdx(msg, DumpLabel(kLblView), r.view);
  CdPrtIdx(msg, DumpLabel(kLblPpath), r.ppath);
  if (r.external) CdPrtLine(msg, DumpLabel(kLblExternal));
  const int uid[3] = {r.uid.id0, r.uid.id1, r.uid.seq};
  CdPrtVersion(msg, uid);
  char line[256];
  if (r.type == kCdPnt3Uid) {
    std::snprintf(line, sizeof line, "%s = %u.%u.%u\n", DumpLabel(kLblRefUid), static_cast<unsigned>(r.refUid.id0),
                  static_cast<unsigned>(r.refUid.id1), static_cast<unsigned>(r.refUid.seq));
    CdPrtLine(msg, line);
  }
  if ((r.flags & kCdPnt3FlagNotProm) == 0) CdPrtLine(msg, DumpLabel(kLblProm));
  if (r.lost & 1) CdPrtLine(msg, DumpLabel(kLblLost));
  CdPrtWireAt(msg, &r.at);
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  CdPrtNewLine(msg);
  return PointMsg::DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R& r = *Rec(h);
  if (OmIdxMap(&r.owner) != 0 || OmIdxMap(&r.ppath) != 0 || OmIdxMap(&r.view) != 0) return 1;
  if (OmUidMap(&r.uid) != 0 || OmUidMap(&r.refUid) != 0) return 1;
  JgUidChkList = 1;
  const int st = CdLblMap(h, msg);
  JgUidChkList = 0;
  return st != 0 ? 1 : 0;
}

// Method 8: on to the owner (not for application points); 0.
int OwnerMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R& r = *Rec(h);
  if (r.owner >= 1 && r.type != kCdPnt3App) OmDocObjMsgIdx(JgOm, Bin(), r.owner, msg);
  return 0;
}

int ClassName78(JsObjHandle*, JsObjMsg* msg) { return PointMsg::ClassName(msg, kMsgClassName); }

// Method 15: a generator (arg1) gives an id to a point without one; an out
// record (arg2) takes the id; with neither the id is cleared.
int Uid(JsObjHandle* h, JsObjMsg* msg) {
  auto* gen = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (gen && Rec(h)->uid.seq < 1) {
    if (Touch(h) != 0) return 1;
    Rec(h)->uid.id0 = gen->id0;
    Rec(h)->uid.seq = gen->seq;
    ++gen->seq;
    return 0;
  }
  if (out) {
    *out = Rec(h)->uid;
    return 0;
  }
  if (gen) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->uid.id0 = 0;
  Rec(h)->uid.seq = 0;
  return 0;
}

// Method 16: along the owner's net first when the flag byte asks, then the
// label manager's names.
int UpdName(JsObjHandle* h, JsObjMsg* msg) {
  if (msg->flag && Rec(h)->owner >= 1 && OmNetMsgIdx(Rec(h)->owner, msg) != 0) return 1;
  return CdLblUpdName(h, msg) != 0 ? 1 : 0;
}

// Writes a byte variable after a touch, only when it differs.
int PutByte(JsObjHandle* h, uint8_t R::*field, const void* value) {
  const uint8_t v = *static_cast<const uint8_t*>(value);
  if (Rec(h)->*field == v) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->*field = v;
  return 0;
}

int PutInt(JsObjHandle* h, int32_t R::*field, const void* value) {
  if (Touch(h) != 0) return 1;
  std::memcpy(&(Rec(h)->*field), value, sizeof(int32_t));
  return 0;
}

// Variable 66: a view other than -1 is kept only when it names a view
// object of the project bin.
int PutView(JsObjHandle* h, const void* value) {
  int32_t v;
  std::memcpy(&v, value, sizeof v);
  if (v == Rec(h)->view) return 0;
  if (v != -1) {
    ActiveSlotScope prj(0);
    JsObjHandle view{v, nullptr, 0};
    if (prj.status() != 0 || OmBinObjCheck(Bin(), &view, kClsView) != 0) return 0;
  }
  if (OmUpdHandle(h) != 0 || Touch(h) != 0) return 1;
  Rec(h)->view = v;
  return 0;
}

int PutPar(JsObjHandle* h, const void* value) {
  float v[3];
  std::memcpy(v, value, sizeof v);
  if (std::memcmp(v, Rec(h)->par, sizeof v) == 0) return 0;
  if (Touch(h) != 0) return 1;
  std::memcpy(Rec(h)->par, v, sizeof v);
  return 0;
}

// Variable 83: a read gives the label's count (capped at what is copied)
// and up to 200 words after it; a write appends count words.
int Label(JsObjHandle* h, int c, void* value) {
  auto* words = static_cast<int32_t*>(value);
  if (c > 0) {
    const int n = words[0];
    if (n < 0 || n > kLabelMax) return DbErrLog(kDbErrBadArg, "CdPnt3 variable 83: count");
    if (Touch(h) != 0) return 1;
    return OmLblAppend(h, n, words + 1) != 0 ? 1 : 0;
  }
  const int* lbl = OmLblPtr(h);
  int n = lbl ? OmLblLen(lbl) - 1 : 0;
  if (n > kLabelMax) n = kLabelMax;
  if (n < 0) n = 0;
  words[0] = n;
  if (n > 0) std::memcpy(words + 1, lbl, static_cast<size_t>(n) * sizeof(int32_t));
  return 0;
}

int VarMsg(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!code) return DbErrLog(kDbErrNullArg, "CdPnt3 method 27");
  const int c = *code;
  const int v = c < 0 ? -c : c;
  switch (v) {
    case kVarOpt17:
    case kVarRtWord:
    case kVarOpt50:
    case kVarView:
    case kVarPar:
    case kVarBlank:
    case kVarLabel:
    case kVarVersion:
    case kVarFlags:
    case kVarAppFlag:
    case kVarOpt229:
    case kVarUnlinks:
    case kVarLostBit:
    case kVarLost:
    case kVarType: break;
    default: *code = 0; return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdPnt3 method 27");
  R& r = *Rec(h);
  auto* b = static_cast<uint8_t*>(value);
  auto* i = static_cast<int32_t*>(value);
  if (v == kVarLabel) return Label(h, c, value);
  if (c < 0) {
    switch (v) {
      case kVarOpt17: *b = r.opt17; break;
      case kVarRtWord: *i = r.rtWord; break;
      case kVarOpt50: *b = r.opt50; break;
      case kVarView: *i = r.view; break;
      case kVarPar: std::memcpy(value, r.par, sizeof r.par); break;
      case kVarBlank: *b = r.blank; break;
      case kVarVersion: *i = r.version; break;
      case kVarFlags: *b = r.flags; break;
      case kVarAppFlag: *b = r.appFlag; break;
      case kVarOpt229: *b = r.opt229; break;
      case kVarUnlinks: *i = r.unlinks; break;
      case kVarLostBit: *i = r.lost & 1; break;
      case kVarLost: *b = r.lost; break;
      default: *i = r.type; break;
    }
    return 0;
  }
  switch (v) {
    case kVarOpt17: return PutByte(h, &R::opt17, value);
    case kVarRtWord: std::memcpy(&r.rtWord, value, sizeof r.rtWord); return 0;  // run-time only: no touch
    case kVarOpt50: return PutByte(h, &R::opt50, value);
    case kVarView: return PutView(h, value);
    case kVarPar: return PutPar(h, value);
    case kVarBlank: return PutByte(h, &R::blank, value);
    case kVarVersion: return PutInt(h, &R::version, value);
    case kVarFlags: return PutByte(h, &R::flags, value);
    case kVarAppFlag: return PutByte(h, &R::appFlag, value);
    case kVarOpt229: return PutByte(h, &R::opt229, value);
    case kVarUnlinks: return PutInt(h, &R::unlinks, value);
    case kVarLostBit: {
      const int want = *i != 0 ? 1 : 0;
      if ((r.lost & 1) == want) return 0;
      if (Touch(h) != 0) return 1;
      Rec(h)->lost ^= 1;
      return 0;
    }
    case kVarLost: return PutByte(h, &R::lost, value);
    default: {
      if (Touch(h) != 0) return 1;
      Rec(h)->type = static_cast<int8_t>(*i);
      return 0;
    }
  }
}

// Method 30: number 0 is the position; any other is answered with -1.
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* counter = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!counter || !point) return DbErrLog(kDbErrNullArg, "CdPnt3 method 30");
  if (*counter != 0) {
    *counter = -1;
    return 0;
  }
  std::memcpy(point, Rec(h)->p, 3 * sizeof(double));
  return 0;
}

// Method 32: "ExtPoint<id>" for an external point with an id above 0, else
// "<class>#<index>".
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!name) return 0;
  const R& r = *Rec(h);
  if (r.external && r.id > 0) return OmNameSet(name, "ExtPoint%d", r.id);
  return OmNameSet(name, "%s#%d", DumpLabel(kMsgClassName), h->idx);
}

// Method 35: the wire attribute and the blank byte (attribute byte 0); the
// layers are not used.
int Attributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdPnt3 method 35");
  if (g->dir == kJsObjGenAtRead) {
    g->wire = Rec(h)->at;
    g->attr[0] = Rec(h)->blank;
    g->validWire = g->validAttr[0] = 1;
    return 0;
  }
  if (!g->validWire && !g->validAttr[0]) return 0;
  if (Touch(h) != 0) return 1;
  if (g->validWire) Rec(h)->at = g->wire;
  if (g->validAttr[0]) Rec(h)->blank = g->attr[0];
  return 0;
}

// Method 38: the owner out, or (asked for nothing) the owner's net deleted.
int Data(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* out = reinterpret_cast<int32_t*>(msg->arg2)) {
    out[0] = Rec(h)->owner;
    out[1] = out[2] = 0;
    return 0;
  }
  if (Rec(h)->owner <= 0) return 0;
  if (Touch(h) != 0) return 1;
  return OmDocNetDelIdx(JgOm, Bin(), &Rec(h)->owner, 0) != 0 ? 1 : 0;
}

// Method 64: the point wire in the reference-point look.
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "CdPnt3 method 64");
  w->cls = kWireClass;
  w->at = JgCdRefPntAt;
  w->layer = w->layer2 = 0;
  std::memcpy(w->v, Rec(h)->p, 3 * sizeof(double));
  return 0;
}

// Method 77: the position moves, the direction does not.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdPnt3 method 77");
  if (Touch(h) != 0) return 1;
  CdXformPnt(mat, Rec(h)->p);
  return 0;
}

// Method 80: a blanked point is shown and counted in the message's counter.
int Unblank(JsObjHandle* h, JsObjMsg* msg) {
  if (!Rec(h)->blank) return 0;
  if (Touch(h) != 0) return 1;
  Rec(h)->blank = 0;
  if (auto* count = reinterpret_cast<int32_t*>(msg->arg1)) ++*count;
  return 0;
}

// Method 95: the point becomes free.
int Unlink(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  Rec(h)->type = kCdPnt3Free;
  int32_t owner = Rec(h)->owner, ppath = Rec(h)->ppath;
  if (owner >= 1 && OmDocNetDelIdx(JgOm, Bin(), &owner, 0) != 0) return 1;
  if (ppath >= 1 && OmDocNetDelIdx(JgOm, Bin(), &ppath, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  R& r = *Rec(h);
  r.owner = owner;
  r.ppath = ppath;
  if (r.dirKind == 0) std::memset(r.dir, 0, sizeof r.dir);
  std::memset(r.par, 0, sizeof r.par);
  r.lost = static_cast<uint8_t>(r.lost & ~1u);
  r.marker = 0;
  r.flags = 0;
  if (!JgCdRollbackIsActive) ++r.unlinks;
  if (r.external && ApCall(kCdPnt3ApFnUnlink, h) != 0) return 1;
  return OmLblDel(h) != 0 ? 1 : 0;
}

// Method 121: a value is stored (touch only when it differs); else the
// byte is copied out.
int Option(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* in = reinterpret_cast<const int8_t*>(msg->arg1)) {
    if (*in == Rec(h)->opt121) return 0;
    if (Touch(h) != 0) return 1;
    Rec(h)->opt121 = *in;
    return 0;
  }
  auto* out = reinterpret_cast<int8_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdPnt3 method 121");
  *out = Rec(h)->opt121;
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int G(JsObjHandle* h, JsObjMsg* msg) {
  return PointMsg::Guarded<R, F>(h, msg);
}

}  // namespace

int CdPnt3RecSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdPnt3 method 0");
  *size = SizeOf(h->obj->revision);
  return 0;
}

void CdPnt3ClassSetup() {
  constexpr int c = kCdPnt3Class;
  OmIoSet(c, CdPnt3Io);
  OmReviseSet(c, CdPnt3Revise, kCdPnt3Revision, kSize);
  OmMethodSet(c, kOmMethodSize, CdPnt3RecSize);
  OmMethodSet(c, kOmMethodDump, G<Dump>);
  OmMethodSet(c, kOmMethodRemap, G<Remap>);
  OmMethodSet(c, kOmMethodOwnerMsg, G<OwnerMsg>);
  OmMethodSet(c, kOmMethodClassName, ClassName78);
  OmMethodSet(c, kOmMethodUid, G<Uid>);
  OmMethodSet(c, kOmMethodUpdName, G<UpdName>);
  OmMethodSet(c, kOmMethodVar, G<VarMsg>);
  OmMethodSet(c, kOmMethodCritPnt, G<CritPnt>);
  OmMethodSet(c, kOmMethodName, G<Name>);
  OmMethodSet(c, kOmMethodGenAt, G<Attributes>);
  OmMethodSet(c, kOmMethodData, G<Data>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodWire, G<WireSum>);
  OmMethodSet(c, kOmMethodGrpName, CdObjNameMatch);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodXform, G<Xform>);
  OmMethodSet(c, kOmMethodUnblank, G<Unblank>);
  OmMethodSet(c, kOmMethodUnlink, G<Unlink>);
  OmMethodSet(c, kOmMethodOption, G<Option>);
  OmMethodSet(c, kOmMethodNetMsg, G<NetMsg>);
  OmMethodSet(c, kOmMethodCvtLbl, G<CvtLbl>);
  OmMethodSet(c, kOmMethodToFrac, G<CvtType>);
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, G<Draw>);
  OmMethodSet(c, kOmMethodPick, G<Pick>);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  for (int m : {kOmMethodSnap, kOmMethodSnapEnd, kOmMethodSnapEnd2, kOmMethodSnapMid}) OmMethodSet(c, m, G<Snap>);
}
