// The handlers of the dimension class's messages (stored size, dump, remap,
// network, integrity, identifier, names, attributes by code, general
// attributes, value, links, display upkeep) and the class's registration.
#include <cstdio>
#include <cstring>

#include "access/CdDispIdx.h"
#include "access/CdRename.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "access/CdObjMat.h"
#include "access/CdVersion.h"
#include "access/CdXform.h"
#include "annotobj/CdDimDraw.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDimCrit.h"
#include "annotobj/CdDimInt.h"
#include "curve/CdCop2.h"
#include "disp/DispMatrix.h"
#include "geom/GeomBox.h"
#include "common/DbClasses.h"
#include "display/CdMatPush.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "entity/CdPointMsg.h"
#include "feature/CdDispRequest.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmIdxList.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::AnnotMsg;

namespace {

using R = JsCdDim;
constexpr int kCls = kCdClsDim;
constexpr int kClsDoubleArr = 8;    // the class of the point array
constexpr int kClsIdxList = 4;      // the class of a stack's index list
constexpr int kClsTable = 144;      // a drawing table, the feature link of a type-76 dimension
constexpr int kClsString = 3;       // a string object
constexpr int kDumpNestMax = 16;    // dimensions dumped inside one another through their features
constexpr int kClsPMIEnt = 190;     // a manufacturing-information entity
constexpr int kClsHostText1 = 70;   // hosts whose dimensions keep their code-220 byte
constexpr int kClsHostText2 = 192;  //
constexpr int kNameBytes = 32;      // the stored name
constexpr double kTolScaleMin = 1e-12;
constexpr float kTolScaleDefault = 0.7f;
constexpr double kDegToRad = 0.017453292519943295;
constexpr int kMethodPassMat = 104;  // a message passed on with the dimension's matrix
static_assert(sizeof(JsMat3) <= kCdPassBlockWireWord * 4, "the placement ends before the wire word");
constexpr int kBoxModeSkip1 = 3;  // box modes a dimension adds nothing to
constexpr int kBoxModeSkip2 = 5;
constexpr int kBoxModeAll = 4;        // the box mode that takes hidden dimensions too
constexpr int kVersionBoxMat = 1501;  // from: the datums' box is placed by the matrix

// Library messages: the class name, the base of generated names, dump labels.
constexpr int kMsgClassName = 177;
constexpr int kMsgNameBase = 2435;
constexpr int kMsgName = 2431;
constexpr int kMsgLayer = 67;
constexpr int kMsgType = 2797;
constexpr int kMsgDatGrp = 203;
constexpr int kMsgHost = 193;
constexpr int kMsgNumber = 1440;
constexpr int kMsgFeature = 560;
constexpr int kMsgLinked = 488;
constexpr int kMsgDisplay = 2853;
constexpr int kMsgText = 142;
constexpr int kMsgPoints = 528;
constexpr int kMsgValue = 530;
constexpr int kMsgDimNum = 169;
constexpr int kMsgMatrix = 2841;
constexpr int kMsgFlags = 2800;
constexpr int kMsgState = 2177;
constexpr int kMsgColour = 2;

// The request codes of message 101.

// Attribute codes of message 27.
enum Code : int {
  kCodeAppEnt = 51,
  kCodeValue = 72,
  kCodeShown = 75,
  kCodeByte78 = 78,
  kCodeDimNum = 90,
  kCodeLink95 = 95,
  kCodeType = 110,
  kCodeInfo52 = 152,
  kCodeNameMode = 163,
  kCodeBracket = 181,
  kCodeByte139 = 220,
  kCodeFeature = 222,
  kCodeLink251 = 251,
  kCodeByte304 = 304,
  kCodeOverride = 324,
  kCodeInfo193 = 348,
  kCodeConfigured = 358,
  kCodeDisplay = 371,
};

R* RecOf(JsObjHandle* h) { return Rec<R>(h); }

int ClassOf(int index) { return index >= 1 ? OmBinObjClassIdx(ActiveBin(), index) : -1; }

// The number class of a type: 3 angle, 1 plain number, 2 length.
int NumClass(int type) {
  if ((type >= 48 && type <= 60) || type == 74 || type == -3 || type == -6 || type == -9) return 3;
  if (type == -1 || type == -7) return 1;
  return 2;
}

// A dimension without feature link, of a type that is no feature value and
// not bracketed, shows the value of its first datum.
bool TakesDatumValue(const R& r) {
  const bool ftrType = r.type <= -4 && r.type >= -11 && r.type != -8;
  return r.ftr < 1 && !ftrType && r.bracket == 0;
}

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdDim method 0");
  *size = CdDimRecSizeOf(h->obj->revision);
  return 0;
}

int ClassNameF(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *RecOf(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  DumpUid(msg, r.uid);
  char name[kNameBytes + 1] = {};
  std::memcpy(name, r.name, kNameBytes);
  CdPrtName(msg, DumpLabel(kMsgName), name);
  CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  CdPrtInt(msg, DumpLabel(kMsgType), r.type);
  CdPrtIdx(msg, DumpLabel(kMsgDatGrp), r.datGrp);
  CdPrtIdx(msg, DumpLabel(kMsgHost), r.host);
  CdPrtInt(msg, DumpLabel(kMsgNumber), r.info52);
  CdPrtIdx3(msg, DumpLabel(kMsgFeature), r.ftr, r.ftr2);
  CdPrtIdx(msg, DumpLabel(kMsgDisplay), r.disp);
  CdPrtIdx(msg, DumpLabel(kMsgPoints), r.pnts);
  CdPrtIdx(msg, DumpLabel(kMsgText), r.text);
  if (r.datGrp >= 1) {
    double v = r.value;
    CdDatDimVal(r.datGrp, 0, 0, &v);
    CdPrtValUnit(msg, DumpLabel(kMsgValue), v);
    if (r.type == 88 && CdDatDimVal(r.datGrp, 0, 1, &v) == 0) CdPrtValUnit(msg, DumpLabel(kMsgValue), v);
  } else if (NumClass(r.type) == 2) {
    CdPrtValUnit(msg, DumpLabel(kMsgValue), r.value);
  }
  CdPrtInt(msg, DumpLabel(kMsgDimNum), r.dimNum);
  CdPrtIdx(msg, DumpLabel(kMsgLinked), r.link95);
  CdPrtIdx(msg, DumpLabel(kMsgMatrix), r.mat);
  CdPrtInt(msg, DumpLabel(kMsgFlags), static_cast<int>(r.flags));
  CdPrtInt(msg, DumpLabel(kMsgState), r.state);
  CdPrtInt3(msg, &r.wire.color, DumpLabel(kMsgColour));
  const int st = DumpInherited(h, msg);
  // The feature's dump follows. A damaged record may name the dimension
  // itself or a ring of dimensions as its feature: the nesting is bounded.
  static int nested = 0;
  if (r.ftr >= 1 && r.ftr != r.disp && r.ftr != h->idx && nested < kDumpNestMax) {
    ++nested;
    struct Leave {
      ~Leave() { --nested; }
    } leave;
    OmDocObjMsgIdx(JgOm, ActiveBin(), r.ftr, msg);
  }
  return st;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = RecOf(h);
  for (int32_t* w : {&r->appEnt, &r->ftr, &r->ftr2, &r->pnts, &r->datGrp, &r->disp, &r->mat, &r->host, &r->objIdx,
                     &r->text, &r->link95, &r->info52, &r->infoGrp, &r->link251})
    if (OmIdxMap(w) != 0) return 1;
  if (OmUidMap(&r->uid) != 0) return 1;
  if (OmIdxMap1(&r->stack) != 0 || OmIdxMap1(&r->assocDim) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Message 22: what a dimension owns (its point array, datums, display,
// placement, text and information objects) goes with it; a part already
// gone is passed over.
int Delete(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *RecOf(h);
  for (int part : {r.pnts, r.datGrp, r.disp, r.mat, r.text, r.infoGrp})
    if (part != h->idx && ClassOf(part) >= 0 && OmDocNetDelIdx(JgOm, ActiveBin(), part) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  return CdObjNetDel(h, msg);
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *RecOf(h);
  if (AnnotNetLinks1(msg, {r.pnts, r.datGrp, r.disp, r.mat, r.text, r.infoGrp, r.link251}) != 0) return 1;
  if (r.type == 76 && ClassOf(r.ftr) == kClsTable) {
    if (OmNetMsgIdx(r.ftr, msg) != 0) return 1;
    if (ClassOf(r.ftr2) == kClsString && OmNetMsgIdx(r.ftr2, msg) != 0) return 1;
  }
  if (r.type == 65 && r.stack >= 1 && ClassOf(r.stack) == kClsIdxList) {
    int n = 0;
    int* list = nullptr;
    if (OmIdxListGetAll(r.stack, &n, &list) == 0) {
      const bool first = n >= 1 && list && list[0] == h->idx;
      JkMemFree(&list);
      if (first && OmNetMsgIdx(r.stack, msg) != 0) return 1;
    }
  }
  return 0;
}

// A stored group checked (CdFixGrp2): a replaced head is written back
// after a touch; the check's report (1 when the group or a member is bad).
int FixGroup(JsObjHandle* h, size_t off) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(RecOf(h)) + off, sizeof v);
  const int before = v;
  const int st = CdFixGrp2(h, &v);
  if (OmUpdHandle(h) != 0) return 1;
  if (v != before) {
    if (Touch(h) != 0) return 1;
    std::memcpy(reinterpret_cast<uint8_t*>(RecOf(h)) + off, &v, sizeof v);
  }
  return st;
}

int Check(JsObjHandle* h, JsObjMsg*) {
  if (!CdDimTypeValid(RecOf(h)->type)) {
    CdOmObjErrAdd(h->idx);
    return 0;
  }
  const float scale = RecOf(h)->reals[kCdDimRealTolScale];
  if (scale < kTolScaleMin || scale > 1.0f) {
    if (Touch(h) != 0) return 1;
    RecOf(h)->reals[kCdDimRealTolScale] = kTolScaleDefault;
  }
  R* r = RecOf(h);
  if (AnnotFixIdx(h, kClsDoubleArr, {&r->pnts}) != 0) return 1;
  r = RecOf(h);
  if (AnnotFixIdx(h, kCdFixAnyClass, {&r->disp, &r->mat, &r->text}) != 0) return 1;
  const int g1 = FixGroup(h, offsetof(R, datGrp));
  const int g2 = FixGroup(h, offsetof(R, infoGrp));
  return g1 != 0 || g2 != 0 ? 1 : 0;
}

// Method 15: the identifier is kept in the record (the serial at word 412).
int UidMsg(JsObjHandle* h, JsObjMsg* msg) { return Uid<R>(h, msg); }

// Method 16: the name's substitution; a grown count of a sweeping request
// clears the display of a dimension that shows its name.
int Rename(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<CdRenameRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "CdDim method 16");
  char name[kNameBytes + 1] = {};
  std::memcpy(name, RecOf(h)->name, kNameBytes);
  const int before = rec->count2;
  if (CdStrSubTouch1(h, name, kNameBytes + 1, rec, "_") != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  if (std::memcmp(name, RecOf(h)->name, kNameBytes) != 0) {
    if (Touch(h) != 0) return 1;
    std::memcpy(RecOf(h)->name, name, kNameBytes);
  }
  if (rec->count2 > before && rec->mode == 0 && RecOf(h)->nameMode >= 2) {
    JsObjMsg zero;
    JsObjMsgInit(&zero, kOmMethodZeroDisp);
    return OmDocObjMsgIdx(JgOm, ActiveBin(), h->idx, &zero);
  }
  return 0;
}

int PushPlacement(JsObjHandle* h, JsObjMsg*) {
  const R& r = *RecOf(h);
  if (r.mat < 1 || r.overrideMode != 0) return 0;
  return CdMatPushMat(r.mat);
}

// Reads a value of type T from the data pointer.
template <class T>
T In(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <class T>
void Out(void* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// The get half of message 27: 0 when the code names a field, -1 when not.
int VarGet(JsObjHandle* h, int code, void* data) {
  const R& r = *RecOf(h);
  switch (code) {
    case kCodeAppEnt: Out<int32_t>(data, r.appEnt); return 0;
    case kCodeValue: Out<double>(data, r.value); return 0;
    case kCodeShown: {
      const int link = r.type <= -4 && r.type >= -11 ? r.ftr2 : r.ftr;
      Out<int32_t>(data, link >= 1 && r.blank == 0 ? 1 : 0);
      return 0;
    }
    case kCodeByte78: Out<uint8_t>(data, r.byte78); return 0;
    case kCodeDimNum: Out<int32_t>(data, r.dimNum); return 0;
    case kCodeLink95: Out<int32_t>(data, r.link95); return 0;
    case kCodeType: Out<int32_t>(data, r.type); return 0;
    case kCodeInfo52: Out<int32_t>(data, r.info52); return 0;
    case kCodeNameMode: Out<uint8_t>(data, r.nameMode); return 0;
    case kCodeBracket: Out<uint8_t>(data, r.bracket); return 0;
    case kCodeByte139: {
      const int hc = ClassOf(r.host);
      const uint8_t b139 = r.textInts[139 - 123];
      uint8_t v = 0;
      if (hc == kClsHostText1 || hc == kClsHostText2 || hc == kClsPMIEnt) {
        v = b139;
      } else if (r.infoFlag == 0) {
        v = r.type == 9 || r.type == 48 ? 1 : 0;
      }
      Out<uint8_t>(data, v);
      return 0;
    }
    case kCodeFeature: Out<int32_t>(data, r.ftr); return 0;
    case kCodeLink251: Out<int32_t>(data, r.link251); return 0;
    case kCodeByte304: Out<uint8_t>(data, r.byte304); return 0;
    case kCodeOverride: Out<uint8_t>(data, r.overrideMode); return 0;
    case kCodeInfo193: Out<uint8_t>(data, r.info193); return 0;
    case kCodeConfigured: Out<int32_t>(data, (r.flags & kCdDimConfigured) != 0 ? 1 : 0); return 0;
    case kCodeDisplay: {
      const int32_t pair[2] = {1, r.disp};
      std::memcpy(data, pair, sizeof pair);
      return 0;
    }
    default: return -1;
  }
}

// Sets the value of code 72: radians for the angle types, then the feature's
// variable and the display.
int SetValue(JsObjHandle* h, double v) {
  const int type = RecOf(h)->type;
  if ((type >= 48 && type <= 63) || type == -3) v *= kDegToRad;
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  if (Touch(h) != 0) return 1;
  RecOf(h)->value = v;
  if (RecOf(h)->datGrp >= 1 && CdDatDimVal(RecOf(h)->datGrp, 1, 0, &v) != 0) return 1;
  const int ftr = RecOf(h)->ftr;
  if (ftr >= 1) {
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodVar);
    int32_t code = kCodeValue;
    m.arg1 = reinterpret_cast<uintptr_t>(&code);
    m.arg2 = reinterpret_cast<uintptr_t>(&v);
    OmDocObjMsgIdx(JgOm, ActiveBin(), ftr, &m);
  }
  JsObjMsg zero;
  JsObjMsgInit(&zero, kOmMethodZeroDisp);
  const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), h->idx, &zero);
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  return st;
}

// The set half: 0 or 1 when the code names a settable field, -1 when not.
int VarSet(JsObjHandle* h, int code, const void* data) {
  switch (code) {
    case kCodeValue: return SetValue(h, In<double>(data));
    case kCodeDisplay: {
      const int32_t pair[2] = {In<int32_t>(data), In<int32_t>(static_cast<const int32_t*>(data) + 1)};
      if (pair[0] == 0) return 0;
      if (Touch(h) != 0) return 1;
      RecOf(h)->disp = pair[1];
      return 0;
    }
    case kCodeLink251: {
      if (Touch(h) != 0) return 1;
      int old = RecOf(h)->link251;
      if (old >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
      if (OmUpdHandle(h) != 0) return 1;
      RecOf(h)->link251 = In<int32_t>(data);
      return 0;
    }
    case kCodeAppEnt:
    case kCodeByte78:
    case kCodeDimNum:
    case kCodeLink95:
    case kCodeType:
    case kCodeNameMode:
    case kCodeBracket:
    case kCodeByte139:
    case kCodeFeature:
    case kCodeByte304: break;
    default: return -1;
  }
  if (Touch(h) != 0) return 1;
  R* r = RecOf(h);
  switch (code) {
    case kCodeAppEnt: r->appEnt = In<int32_t>(data); break;
    case kCodeByte78: r->byte78 = In<uint8_t>(data); break;
    case kCodeDimNum: r->dimNum = In<int32_t>(data); break;
    case kCodeLink95: r->link95 = In<int32_t>(data); break;
    case kCodeType: r->type = static_cast<int16_t>(In<int32_t>(data)); break;
    case kCodeNameMode: r->nameMode = In<uint8_t>(data); break;
    case kCodeBracket: r->bracket = In<uint8_t>(data); break;
    case kCodeByte139: r->textInts[139 - 123] = In<uint8_t>(data); break;
    case kCodeFeature: r->ftr = In<int32_t>(data); break;
    default: r->byte304 = In<uint8_t>(data); break;
  }
  return 0;
}

// Message 27: a positive code sets, a negative one gets; a code the
// dimension does not hold (0 among them) is answered with 0.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdDim method 27");
  void* data = reinterpret_cast<void*>(msg->arg2);
  const int n = *code;
  if (n == 0) return 0;
  if (!data) return DbErrLog(kDbErrNullArg, "CdDim method 27");
  const int st = n < 0 ? VarGet(h, -n, data) : VarSet(h, n, data);
  if (st < 0) {
    *code = 0;
    return 0;
  }
  return st;
}

// Method 32: a new name is stored; an empty one is made from the feature's
// name and the dimension number, or for a manufacturing-information host
// from the library's base text and the object index.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  const auto* given = reinterpret_cast<const char*>(msg->arg1);
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  auto* doc = reinterpret_cast<JsObjDoc*>(msg->arg3);
  auto* bin = reinterpret_cast<JsObjBin*>(msg->arg4);
  if (given) {
    if (Touch(h) != 0) return 1;
    char* name = RecOf(h)->name;
    std::memset(name, 0, kNameBytes);
    std::memcpy(name, given, strnlen(given, kNameBytes));
  } else if (RecOf(h)->name[0] == '\0') {
    const R r = *RecOf(h);
    char base[kNameBytes + 1] = {};
    const char* kind = nullptr;
    int number = 0;
    if (r.ftr >= 1 && r.dimNum >= 1) {
      JsObjHandle f{r.ftr, nullptr, 0};
      JsOmName ftrName{};
      if (CdDocObjGetName(doc ? doc : JgOm, bin ? bin : ActiveBin(), &f, &ftrName) == 0) {
        const char* text = OmNameGet(&ftrName);
        if (text) std::snprintf(base, sizeof base, "%s", text);
      }
      kind = "d";
      number = r.dimNum;
    } else if (ClassOf(r.host) == kClsPMIEnt) {
      std::snprintf(base, sizeof base, "%s", JkMsg(JkDbMsgID(), kMsgNameBase));
      kind = "#";
      number = h->idx;
    }
    if (kind && CdObjCreateGenName(doc ? doc : JgOm, bin ? bin : ActiveBin(), h, base, kind, number) != 0) return 1;
    if (OmUpdHandle(h) != 0) return 1;
  }
  if (!out) return 0;
  char name[kNameBytes + 1] = {};
  std::memcpy(name, RecOf(h)->name, kNameBytes);
  return OmNameSet(out, static_cast<const char*>(name));
}

int Host(JsObjHandle* h, JsObjMsg* msg) { return AnnotOwnerGet(msg, RecOf(h)->host, "CdDim method 33"); }

int SetHost(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotOwnerSet(
      h, msg, [](JsObjHandle* o) { return &RecOf(o)->host; }, [](JsObjHandle* o) { return Touch(o); },
      "CdDim method 36");
}

// Method 35: the wire attributes, the byte before the layer (the first of
// the further attribute bytes), the layer and its companion.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdDim method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R& r = *RecOf(h);
    g->wire = r.wire;
    g->attr[0] = r.useText;
    g->layer = r.layer;
    g->layer2 = r.layer2;
    g->validWire = g->validAttr[0] = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = RecOf(h);
  if (g->validWire) r->wire = g->wire;
  if (g->validAttr[0]) r->useText = g->attr[0];
  if (g->validLayer && r->layer != g->layer) r->layer = g->layer;
  if (g->validLayer2) r->layer2 = g->layer2;
  r->cache = 0;
  const int grp = r->datGrp;
  return grp >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), grp, msg) : 0;
}

int Num(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjNumRec*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDim method 41");
  const R r = *RecOf(h);
  out->kind = NumClass(r.type);
  // Without a datum the stored value stands.
  double v = r.value;
  if (TakesDatumValue(r) && CdDatDimVal(r.datGrp, 0, 0, &v) != 0) return 1;
  out->value = v;
  return 0;
}

// Method 42: argument 1 the new placement matrix; the old one's net goes.
int SetMatrix(JsObjHandle* h, JsObjMsg* msg) {
  const auto* mat = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdDim method 42");
  const int32_t idx = *mat;
  if (Touch(h) != 0) return 1;
  int old = RecOf(h)->mat;
  if (old >= 1 && old != idx && OmDocNetDelIdx(JgOm, ActiveBin(), &old, 0) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  RecOf(h)->mat = idx;
  return 0;
}

int Dimensionality(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDim method 54");
  const R& r = *RecOf(h);
  *out = r.mat >= 1 && r.overrideMode == 0 ? 3 : 2;
  return 0;
}

int Feature(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDim method 63");
  *out = RecOf(h)->ftr;
  return 0;
}

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  const auto* ftr = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!ftr) return DbErrLog(kDbErrNullArg, "CdDim method 68");
  if (RecOf(h)->ftr == *ftr) return 0;
  const int32_t v = *ftr;
  if (Touch(h) != 0) return 1;
  RecOf(h)->ftr = v;
  return 0;
}

// Method 88: argument 1 a new byte 148 (or none), argument 2 its read.
int Byte148(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const uint8_t*>(msg->arg1);
  auto* out = reinterpret_cast<uint8_t*>(msg->arg2);
  if (out) *out = RecOf(h)->byte148;
  if (!in) return 0;
  if (Touch(h) != 0) return 1;
  RecOf(h)->byte148 = *in;
  return 0;
}

// Method 96, code 1: the display cache cleared.
int ClearCache(JsObjHandle* h, JsObjMsg* msg) {
  const auto* code = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!code || *code != 1 || RecOf(h)->cache == 0) return 0;
  if (Touch(h) != 0) return 1;
  RecOf(h)->cache = 0;
  return 0;
}

int DispOf(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdDim method 110");
  *out = JsObjHandle{RecOf(h)->disp, nullptr, 0};
  return 0;
}

// Method 118: the wire attributes set, then the pass to the datums (or the
// display object of a text type).
int WirePass(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *RecOf(h);
  if (diDispSkip(h, static_cast<int8_t>(r.wire.last))) return 0;
  if (r.ftr >= 1 && r.ftr != r.disp) OmDocObjMsgIdx(JgOm, ActiveBin(), r.ftr, msg);
  CdSetWireAt(&r.wire, r.layer);
  if (CdDimIsTextType(r.type)) return r.disp >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp, msg) : 0;
  return r.datGrp >= 1 ? OmDocGrpMsgIdx(JgOm, ActiveBin(), r.datGrp, msg) : 0;
}

// Method 104: the 30-word pass block, whose first words are a placement,
// goes to the display object and then to the datums with the dimension's
// matrix applied first and its wire attributes in word 26, in a copy the
// display object may read whole; the caller's block is left as it was.
int PassWithMatrix(JsObjHandle* h, JsObjMsg* msg) {
  const auto* given = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!given) return DbErrLog(kDbErrNullArg, "CdDim method 104");
  JsCdPassBlock copy{};
  std::memcpy(copy.words, given, sizeof copy.words);
  const R r = *RecOf(h);
  JsMat3 outer{}, own = JgIdentMat3, placed{};
  std::memcpy(&outer, copy.words, sizeof outer);
  if (r.mat >= 1 && CdObjGetMat(r.mat, &own) != 0) return 1;
  diMultMat(&outer, &own, &placed);
  std::memcpy(copy.words, &placed, sizeof placed);
  std::memcpy(&copy.words[kCdPassBlockWireWord], &r.wire, sizeof(int32_t));
  const uintptr_t arg = msg->arg1;
  msg->arg1 = reinterpret_cast<uintptr_t>(copy.words);
  int st = r.disp >= 1 ? OmDocObjMsgIdx(JgOm, ActiveBin(), r.disp, msg) : 0;
  if (st == 0 && r.datGrp >= 1) st = OmDocGrpMsgIdx(JgOm, ActiveBin(), r.datGrp, msg);
  msg->arg1 = arg;
  return st;
}

// Method 125, code 5: the configured bit cleared.
int ClearConfigured(JsObjHandle* h, JsObjMsg* msg) {
  const auto* code = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!code || *code != 5 || (RecOf(h)->flags & kCdDimConfigured) == 0) return 0;
  if (Touch(h) != 0) return 1;
  RecOf(h)->flags &= ~static_cast<uint32_t>(kCdDimConfigured);
  return 0;
}

// op on a copy of the display index, written back to the record found
// again: op may mark the dimension changed and so move its record.
template <class Op>
int OnDisp(JsObjHandle* h, Op op) {
  int v = RecOf(h)->disp;
  const int st = op(&v);
  if (OmUpdHandle(h) != 0) return 1;
  RecOf(h)->disp = v;
  return st;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (h->obj->classId != kCls) return 0;
  if (const auto* code = reinterpret_cast<const int32_t*>(msg->arg1))
    return CdDispRequest(h, *code, offsetof(JsCdDim, disp), 0);
  if (JgOmSkipAutoBackup && (h->obj->flags & 0x1) != 0 && (h->obj->flags & 0x2) == 0) return 0;
  if (CdDimIsTextType(RecOf(h)->type)) return OnDisp(h, [h](int* v) { return CdDispIdxZero(h, v, nullptr); });
  return RecOf(h)->datGrp >= 1 ? CdDatZeroDsp(RecOf(h)->datGrp) : 0;
}

// Method 73: the datums' box (under the placement when asked), or the text
// point of a shown text type while automatic hiding is on.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "CdDim method 73");
  const auto* withMat = reinterpret_cast<const int32_t*>(msg->arg2);
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  const int m = mode ? *mode : 0;
  if (m == kBoxModeSkip1 || m == kBoxModeSkip2) return 0;
  const R r = *RecOf(h);
  const bool hidden = static_cast<int8_t>(r.wire.last) < 0;
  if (m != kBoxModeAll && hidden) return 0;
  JsMat3 mat = JgIdentMat3;
  const bool placed = withMat && *withMat != 0 && r.mat >= 1;
  if (placed && CdObjGetMat(r.mat, &mat) != 0) return 1;
  double own[6];
  if (r.datGrp >= 1) {
    if (CdDatGrpBox(r.datGrp, own) != 0) return 0;
    if (placed && !MacQaVersionIsLessThan(kVersionBoxMat)) CdXformBox(&mat, own);
    return JkBndBoxMrg2(3, box, own);
  }
  if (!CdDimIsTextType(r.type) || !JgAutoHide || hidden) return 0;
  double p[3] = {r.nums[0], r.nums[1], r.nums[2]};
  if (placed) CdXformPnt(&mat, p);
  for (int k = 0; k < 3; ++k) own[2 * k] = own[2 * k + 1] = p[k];
  return JkBndBoxMrg2(3, box, own);
}

}  // namespace

void CdDimClassSetup() {
  constexpr int c = kCls;
  OmIoSet(c, CdDimIo);
  OmReviseSet(c, CdDimRevise, kCdDimRevision, kCdDimRecSize);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(c, kOmMethodClassName, ClassNameF);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(c, kOmMethodUid, Guarded<R, UidMsg>);
  OmMethodSet(c, kOmMethodUpdName, Guarded<R, Rename>);
  OmMethodSet(c, kOmMethodUpdPath, Guarded<R, PushPlacement>);
  OmMethodSet(c, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(c, kOmMethodName, Guarded<R, Name>);
  OmMethodSet(c, kOmMethodParent, Guarded<R, Host>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(c, kOmMethodSetParent, Guarded<R, SetHost>);
  OmMethodSet(c, kOmMethodNum, Guarded<R, Num>);
  OmMethodSet(c, kOmMethodSetMatIdx, Guarded<R, SetMatrix>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDim, Guarded<R, Dimensionality>);
  OmMethodSet(c, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(c, kOmMethodLockEdit, Guarded<R, Byte148>);
  OmMethodSet(c, kOmMethodClearDisp, Guarded<R, ClearCache>);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
  OmMethodSet(c, kOmMethodCop, Guarded<R, DispOf>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<R, WirePass>);
  OmMethodSet(c, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(c, kMethodPassMat, Guarded<R, PassWithMatrix>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, CdDimXformMsg>);
  OmMethodSet(c, kOmMethodCfgRequest, Guarded<R, ClearConfigured>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodFindName, CdObjPickNameChk);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispMode, kOmMethodDispEdges})
    OmMethodSet(c, m, Guarded<R, CdDimDrawMsg>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, CdDimPickMsg>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<R, CdDimCritPntMsg>);
  OmMethodSet(c, kOmMethodSnap, Guarded<R, CdDimSnapMsg>);
}
