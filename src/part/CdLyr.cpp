// The layer object (class 67): its upgrade, its message handlers and the
// class set-up.
#include "part/CdLyr.h"

#include <cstdio>
#include <cstring>

#include "part/CdLyrVar.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "access/CdTarg.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "om/OmUid.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace LyrVar = Halvern::Tarvo::Db::LyrVar;

namespace {

using R = JsCdLyr;
constexpr int kCls = kCdClsLayer;
constexpr int kMsgClassName = 67;                    // the class's display name in the message file
constexpr int kVarFlag = 195;                        // object variable: the flag byte
constexpr int kVarNumber = 230;                      // object variable: the layer number
constexpr int kLblName = 68, kLblTexts = 2515;       // dump labels: the name, the further texts
constexpr int kLblVisible = 626, kLblFrozen = 1168;  // the state texts start here (+ the byte)
constexpr int kVarInfo = 236;                        // object variable: the layer's description (JsLyrInfo)

int ClassNameL(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

// Method 35: the wire attribute, the layer number and the hidden flag (the
// inverse of visible, carried in the first further attribute byte).
int DispAttr(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "CdLyr method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R* r = Rec<R>(h);
    g->wire = r->wire;
    g->validWire = 1;
    g->layer = r->number;
    g->validLayer = 1;
    g->attr[2] = r->visible == 0 ? 1 : 0;
    g->validAttr[2] = 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (g->validWire) r->wire = g->wire;
  if (g->validLayer) r->number = g->layer;
  if (g->validAttr[2]) r->visible = g->attr[2] == 0 ? 1 : 0;
  return 0;
}

// Method 32: arg1 a new name, else the name into the name record at arg2
// (a JsOmName, as CdObjInqName passes it).
int NameMsg(JsObjHandle* h, JsObjMsg* msg) {
  if (auto* name = reinterpret_cast<const char*>(msg->arg1)) {
    if (Touch(h) != 0) return 0;
    std::snprintf(Rec<R>(h)->name, sizeof(R::name), "%s", name);  // cut to the field, always ended
    return 0;
  }
  if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) {
    char name[sizeof(R::name) + 1] = {};
    std::memcpy(name, Rec<R>(h)->name, sizeof(R::name));  // a full field has no end byte
    return OmNameSet(out, name) != 0 ? 1 : 0;
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  OmIdxMap(&r->desc);
  OmIdxMap1(&r->strGrp);
  OmUidMap(&r->uid);
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  const int st = OmNetMsgIdx(r.desc, msg);
  if (st != 0) return st;
  return OmNetMsgIdx(r.strGrp, msg);
}

// Method 27: variables 195 and 230, one byte each, and 236, the layer's
// description; any other number is cleared.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* num = reinterpret_cast<int32_t*>(msg->arg1);
  auto* value = reinterpret_cast<uint8_t*>(msg->arg2);
  if (!num) return DbErrLog(kDbErrNullArg, "CdLyr method 27");
  const int n = *num < 0 ? -*num : *num;
  if (n == kVarInfo) {
    auto* info = reinterpret_cast<JsLyrInfo*>(msg->arg2);
    if (!info) return DbErrLog(kDbErrNullArg, "CdLyr method 27");
    return *num < 0 ? LyrVar::Read(h, info) : LyrVar::Write(h, info);
  }
  if (n != kVarFlag && n != kVarNumber) {
    *num = 0;
    return 0;
  }
  if (!value) return DbErrLog(kDbErrNullArg, "CdLyr method 27");
  uint8_t* field = n == kVarFlag ? &Rec<R>(h)->flag : &Rec<R>(h)->number;
  if (*num < 0) {
    *value = *field;
    return 0;
  }
  if (*field == *value) return 0;
  if (Touch(h) != 0) return 1;
  field = n == kVarFlag ? &Rec<R>(h)->flag : &Rec<R>(h)->number;
  *field = *value;
  return 0;
}

// Method 1: the number, the name, the description and the further texts,
// the visible and frozen states, the wire attribute on a sheet, the unique
// id, then whatever the inherited object shows.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  char text[520];
  std::snprintf(text, sizeof text, "%.*s", static_cast<int>(sizeof r.name), r.name);
  CdPrtInt(msg, DumpLabel(kMsgClassName), r.number);
  CdPrtText(msg, DumpLabel(kLblName), text);
  char* desc = nullptr;
  if (r.desc >= 1 && OmBinStringInqStringPtr(ActiveBin(), r.desc, &desc) == 0 && desc) {
    std::snprintf(text, sizeof text, "[%s]", desc);
    CdPrtLine(msg, text);
  }
  int count = 0;
  if (r.strGrp >= 1 && OmGrpCntIdx(r.strGrp, &count) == 0 && count > 1) {
    CdPrtLine(msg, DumpLabel(kLblTexts));
    for (int pos = 2; pos <= count; ++pos) {
      int member = -1;
      char* t = nullptr;
      if (OmGrpGet(r.strGrp, pos, &member) != 0) continue;
      if (OmBinStringInqStringPtr(ActiveBin(), member, &t) != 0 || !t || !*t) continue;
      std::snprintf(text, sizeof text, "\t%.256s", t);
      CdPrtLine(msg, text);
    }
  }
  std::snprintf(text, sizeof text, "%s, %s", DumpLabel(kLblVisible + static_cast<int8_t>(r.visible)),
                DumpLabel(kLblFrozen + static_cast<int8_t>(r.frozen)));
  CdPrtLine(msg, text);
  if (CdTargIsSheet()) {
    CdPrtNewLine(msg);
    CdPrtWireAt(msg, &r.wire);
  }
  CdPrtNewLine(msg);
  DumpUid(msg, r.uid);
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

}  // namespace

int CdLyrSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdLyr method 0");
  const int rev = h->obj->revision;
  *size = rev == 0 ? kCdLyrSizeRev0 : rev == 1 ? kCdLyrSizeRev1 : static_cast<int>(sizeof(R));
  return 0;
}

int CdLyrRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdLyrRevise");
  const int rev = head->revision;
  if (rev >= kCdLyrRevision) return 0;
  const int oldSize = rev == 0 ? kCdLyrSizeRev0 : kCdLyrSizeRev1;
  if (!head->record) return DbErrLog(kDbErrNullArg, "CdLyrRevise");
  R old{};
  std::memcpy(&old, head->record, head->size < oldSize ? 0 : oldSize);
  return Revise<R>(head, oldSize, kCdLyrRevision, [&](R& r) {
    r = R{};
    std::memcpy(r.name, old.name, sizeof(r.name));
    r.desc = old.desc;
    r.number = old.number;
    if (rev == 1) {
      r.wire = old.wire;
      std::memcpy(r.surf, old.surf, sizeof(r.surf));
    }
    OmUid(&r.uid);
    r.strGrp = -1;
    r.visible = 1;
  });
}

int CdLyrClassSetup() {
  OmReviseSet(kCls, CdLyrRevise, kCdLyrRevision, static_cast<int>(sizeof(R)));
  OmMethodSet(kCls, kOmMethodClassName, ClassNameL);
  OmMethodSet(kCls, kOmMethodGrpName, CdObjNameMatch);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, DispAttr>);
  OmMethodSet(kCls, kOmMethodName, Guarded<R, NameMsg>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodFindName, CdObjPickNameChk);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodSize, CdLyrSize);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(kCls, kOmMethodUid, Guarded<R, Uid<R>>);
  return OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
}
