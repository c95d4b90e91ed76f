// The 2D constraint object (class 98): create, read and change it, store and
// upgrade its record, and answer its messages.
#include "sketch/CdCns2.h"

#include <algorithm>
#include <cstring>

#include "sketch/CdCnsDraw.h"
#include "sketch/CdCnsMsg.h"
#include "entity/CdPointMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "access/CdIo.h"
#include "access/CdXform.h"
#include "display/CdDispAttr.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmUid.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db;
using namespace Halvern::Tarvo::Db::PointMsg;
namespace CnsMsg = Halvern::Tarvo::Db::CnsMsg;

namespace {

using R = JsCdCns2;
constexpr int kSize = static_cast<int>(sizeof(R));
// Stored sizes of revisions 0 to 6.
constexpr int kOldSize[kCdCns2Revision] = {48, 64, 72, 80, 112, 120, 128};
// Labels of the message file.
constexpr int kLblClass = 209, kLblLocation = 438, kLblEntities = 439, kLblKind = 640;
constexpr int kLblKindBase = 1509, kLblAxisH = 1750, kLblAxisV = 1751;
constexpr int kLastKindNamed = 32;

int StoredSizeOf(int rev) { return rev >= 0 && rev < kCdCns2Revision ? kOldSize[rev] : kSize; }

JsObjBin* Bin() { return ActiveBin(); }

int CheckTouch(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  return OmDocObjChkAndTouch(JgOm, Bin(), h, kCdCns2Class) != 0 ? 1 : 0;
}

int Check(JsObjHandle* h, const char* where) {
  if (!h) return DbErrLog(kDbErrNullArg, where);
  return OmBinObjClassErr(Bin(), h, kCdCns2Class) != 0 ? 1 : 0;
}

// The instance net's words in place: *words and *count (0 when the net
// holds none). 1 when net does not name an integer list (reported).
int NetWords(int net, const int32_t** words, int* count) {
  *words = nullptr;
  *count = 0;
  JsObjHandle n{net, nullptr, 0};
  if (OmBinObjClassErr(Bin(), &n, kOmClassInteger) != 0) return 1;
  *words = static_cast<const int32_t*>(n.obj->record);
  *count = n.obj->record ? n.obj->size / static_cast<int>(sizeof(int32_t)) : 0;
  return 0;
}

// Instance k of the net, -1 when the net does not hold it.
int Instance(const int32_t* words, int count, int k) { return k >= 0 && k < count ? words[k] : -1; }

// The instances a pattern of these counts lists (0 for none).
int InstanceCount(int cnt1, int cnt2) { return cnt1 > 1 && cnt2 >= 1 ? cnt1 * cnt2 - 1 : 0; }

const char* Lbl(int n) { return DumpLabel(n); }

// Axis codes and -1 are not indices: the index check leaves them.
bool NotIndex(int e) { return e < 0; }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CnsMsg::Heading(msg, kLblClass, h->idx);
  DumpUid(msg, r.uid);
  if (r.kind >= 1 && r.kind <= kLastKindNamed) CdPrtText(msg, Lbl(kLblKind), Lbl(kLblKindBase + r.kind));
  CdPrtPnt2Unit(msg, &r.p1.u, Lbl(kLblLocation));
  CdPrtLine(msg, Lbl(kLblEntities));
  for (int n = 0; n < 4; ++n) {
    const int e = r.ents[n];
    const bool horizontal = e == kCdCns2AxisH && r.ids[2] == -1;
    const bool vertical = e == kCdCns2AxisV || (e == kCdCns2AxisH && r.ids[2] == -2);
    CnsMsg::EntityLine(msg, n + 1, horizontal ? Lbl(kLblAxisH) : vertical ? Lbl(kLblAxisV) : nullptr, e);
  }
  return CnsMsg::DumpTail<R>(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (CnsMsg::RemapRefs<R>(h) != 0) return 1;
  R& r = *Rec<R>(h);
  OmIdxMap(&r.net);
  if (r.net > 0) {
    JsObjHandle n{r.net, nullptr, 0};
    if (OmDocObjChkAndTouch(JgOm, Bin(), &n, kOmClassInteger) != 0) return 1;
    auto* words = static_cast<int32_t*>(n.obj->record);
    const int held = n.obj->record ? n.obj->size / static_cast<int>(sizeof(int32_t)) : 0;
    // The copy the net took may be shorter than the counts say: map what it holds.
    const int count = std::min(held, InstanceCount(r.cnt1, r.cnt2));
    for (int k = 0; k < count; ++k) OmIdxMap(&words[k]);
    if (OmUpdHandle(h) != 0) return 1;  // the touch of the net may have moved this record
  }
  R& mapped = *Rec<R>(h);
  for (int32_t& e : mapped.ents)
    if (e == h->idx) e = -1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) { return OmNetMsgIdx(Rec<R>(h)->net, msg) != 0 ? 1 : 0; }

int ClassName98(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kLblClass); }

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "CdCns2 method 77");
  if (Touch(h) != 0) return 1;
  const int fwd = h->obj->linkIdx;
  if (fwd >= 1 && fwd != h->idx) {
    if (const int st = OmDocObjMsgIdx(JgOm, Bin(), fwd, msg); st != 0) return st;
    if (OmUpdHandle(h) != 0) return 1;
  }
  CdXformPnt2(mat, &Rec<R>(h)->p1.u);
  CdXformPnt2(mat, &Rec<R>(h)->p0.u);
  return 0;
}

}  // namespace

int CdCns2Create(const JsCns2Data* data, const JsWireAt* wire, int* index) {
  if (!data || !index) return DbErrLog(kDbErrNullArg, "CdCns2Create");
  try {
    const bool pattern = data->cnt1 > 1;
    // A pattern's net holds count 1 x count 2 - 1 instances: a count 2 below
    // 1 would size it negative.
    if (pattern && (data->cnt2 < 1 || !data->inst)) return DbErrLog(kDbErrBadArg, "CdCns2Create: pattern counts");
    R r{};
    r.p0 = data->p0;
    r.p1 = data->p1;
    r.help[0] = data->help[0];
    r.help[1] = data->help[1];
    std::memcpy(r.ents, data->ents, sizeof r.ents);
    std::memcpy(r.ids, data->ids, sizeof r.ids);
    r.side = data->side;
    r.cnt1 = data->cnt1;
    r.cnt2 = data->cnt2;
    r.grp = data->grp;
    r.kind = data->kind;
    r.at.color = wire ? wire->color : JgCdWireAt.color;
    r.at.lineType = 0;
    r.at.width = 1;
    r.at.last = 0;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    if (pattern) {
      if (OmDocIntegerCreate(JgOm, Bin(), 0, InstanceCount(data->cnt1, data->cnt2), data->inst, &r.net) != 0) return 1;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(kCdCns2Class, kCdCns2Revision);  // head flag 1
    if (OmDocObjAdd(JgOm, Bin(), &head, index) != 0) {
      if (r.net > 0) {
        JsObjHandle n{r.net, nullptr, 0};
        OmDocObjDel(JgOm, Bin(), &n);
      }
      return 1;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCns2Create");
  }
}

int CdCns2FlipSide(JsObjHandle* h) {
  if (CheckTouch(h, "CdCns2FlipSide") != 0) return 1;
  int32_t& side = Rec<R>(h)->side;
  if (side == 2 || side == -2) side = -side;
  return 0;
}

int CdCns2ClearSide(JsObjHandle* h) {
  if (CheckTouch(h, "CdCns2ClearSide") != 0) return 1;
  Rec<R>(h)->side = 0;
  return 0;
}

int CdCns2ToObj(JsObjHandle* h, const JsCns2Data* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdCns2ToObj");
  if (CheckTouch(h, "CdCns2ToObj") != 0) return 1;
  R& r = *Rec<R>(h);
  r.p1 = data->p1;
  r.p0 = data->p0;
  std::memcpy(r.ents, data->ents, sizeof r.ents);
  std::memcpy(r.ids, data->ids, sizeof r.ids);
  r.kind = data->kind;
  return 0;
}

int CdCns2FromObj(JsObjHandle* h, JsCns2Data* data) {
  if (!data) return DbErrLog(kDbErrNullArg, "CdCns2FromObj");
  if (Check(h, "CdCns2FromObj") != 0) return 1;
  const R& r = *Rec<R>(h);
  *data = JsCns2Data{};
  data->p1 = r.p1;
  data->p0 = r.p0;
  std::memcpy(data->ents, r.ents, sizeof r.ents);
  std::memcpy(data->ids, r.ids, sizeof r.ids);
  data->kind = r.kind;
  return 0;
}

int CdCns2Grp(JsObjHandle* h, int grp) {
  if (CheckTouch(h, "CdCns2Grp") != 0) return 1;
  Rec<R>(h)->grp = grp;
  return 0;
}

int CdCns2SetPntId(JsObjHandle* h, const int ids[4]) {
  if (!ids) return DbErrLog(kDbErrNullArg, "CdCns2SetPntId");
  if (CheckTouch(h, "CdCns2SetPntId") != 0) return 1;
  std::memcpy(Rec<R>(h)->ids, ids, sizeof Rec<R>(h)->ids);
  return 0;
}

int CdCns2GetIdx(JsObjHandle* h, int ents[4]) {
  return CnsMsg::CopyOut<R, kCdCns2Class>(h, ents, &R::ents, "CdCns2GetIdx");
}

int CdCns2GetPntId(JsObjHandle* h, int ids[4]) {
  return CnsMsg::CopyOut<R, kCdCns2Class>(h, ids, &R::ids, "CdCns2GetPntId");
}

int CdCns2GetHelpPnt(JsObjHandle* h, JsPoint2 help[2]) {
  if (!help) return DbErrLog(kDbErrNullArg, "CdCns2GetHelpPnt");
  if (Check(h, "CdCns2GetHelpPnt") != 0) return 1;
  help[0] = Rec<R>(h)->help[0];
  help[1] = Rec<R>(h)->help[1];
  return 0;
}

int CdCns2GetType(JsObjHandle* h, int* kind) {
  if (!h || !kind) return 1;
  if (OmBinObjCheck(Bin(), h, kCdCns2Class) != 0) return 1;
  *kind = Rec<R>(h)->kind;
  return 0;
}

int CdCns2SetLoc(JsObjHandle* h, int loc) { return CnsMsg::SetLoc<R, kCdCns2Class>(h, loc); }

int CdCns2GetPtnIdx(JsObjHandle* h, int* grp, int* cnt1, int* cnt2, int** inst) {
  if (Check(h, "CdCns2GetPtnIdx") != 0) return 1;
  const R r = *Rec<R>(h);
  if (grp) *grp = r.grp;
  if (cnt1) *cnt1 = r.cnt1;
  if (cnt2) *cnt2 = r.cnt2;
  const int count = InstanceCount(r.cnt1, r.cnt2);
  if (count < 1 || r.net <= 0 || !inst) return 0;
  *inst = nullptr;
  int* copy = nullptr;
  if (JkMemAlloc(static_cast<size_t>(count) * sizeof(int), &copy) != 0) return 1;
  const int32_t* words = nullptr;
  int held = 0;
  if (NetWords(r.net, &words, &held) != 0) {
    JkMemFree(&copy);
    return 1;
  }
  // A net shorter than the counts gives what it holds, the rest -1.
  for (int k = 0; k < count; ++k) copy[k] = Instance(words, held, k);
  *inst = copy;
  return 0;
}

int CdCns2GetPtnRefs(JsObjHandle* h, int ents[4], int ids[4]) {
  if (!ents || !ids) return DbErrLog(kDbErrNullArg, "CdCns2GetPtnRefs");
  if (Check(h, "CdCns2GetPtnRefs") != 0) return 1;
  const R r = *Rec<R>(h);
  if (r.kind != kCdCns2PtnLin && r.kind != kCdCns2PtnCir && r.kind != kCdCns2Ptn2D) return 1;
  std::fill(ents, ents + 4, -1);
  std::fill(ids, ids + 4, -1);
  const int32_t* words = nullptr;
  int held = 0;
  if (NetWords(r.net, &words, &held) != 0) return 1;
  held = std::min(held, InstanceCount(r.cnt1, r.cnt2));
  if (r.kind == kCdCns2PtnLin) {
    ents[0] = r.ents[0];
    ents[1] = Instance(words, held, 0);
  } else if (r.kind == kCdCns2PtnCir) {
    ents[0] = r.ents[1];
    ids[0] = r.ids[1];
  } else {
    ents[0] = r.ents[0];
    ents[1] = Instance(words, held, 0);
    ents[2] = Instance(words, held, r.cnt1 - 1);
  }
  return 0;
}

int CdCns2RecSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCns2 method 0");
  *size = StoredSizeOf(h->obj->revision);
  return 0;
}

int CdCns2Io(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdCns2Io");
  try {
    // The writer streams the current layout only: a record still at an
    // older revision is upgraded by the revise handler first.
    if (ctx && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdCns2Io: short record");
    uint8_t version = kCdCns2StreamVersion;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    CdIoPnt2(e, &r->p0.u);
    CdIoPnt2(e, &r->p1.u);
    CdIoPnt2(e, &r->help[0].u);
    CdIoPnt2(e, &r->help[1].u);
    for (int32_t& v : r->ents) OmIoInt(e, &v);
    for (int32_t& v : r->ids) OmIoInt(e, &v);
    OmIoInt(e, &r->side);
    if (e->version >= 3) {
      OmIoInt(e, &r->net);
      OmIoInt(e, &r->cnt1);
      OmIoInt(e, &r->cnt2);
      OmIoInt(e, &r->grp);
    }
    if (e->version >= 2) OmIoInt(e, &r->loc);
    OmIoUid(e, &r->uid);
    OmIoChar(e, &r->kind);
    OmIoChar(e, &r->layer);
    OmIoChar(e, &r->layer2);
    CdIoChar4(e, reinterpret_cast<char*>(&r->at));
    const bool reading = e->direction == 0;
    if (reading && e->status == kOmEncOk) {
      const int rev = head->revision;
      if (rev < 4) r->help[0] = r->help[1] = JsPoint2{};
      if (rev < 5) OmUid(&r->uid);
      if (rev < 6) r->loc = 0;
      if (rev < 7) r->net = -1;
    }
    OmIoLabel(e, head);
    if (OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0) return 1;
    // The record read is in the current layout with the missing fields
    // filled: it is current, and the revise handler (which moves the fields
    // of a raw older record) must leave it.
    if (reading && outRec && *outRec) {
      head->revision = kCdCns2Revision;
      head->flags = static_cast<uint8_t>(head->flags | 0x3);  // revised, as the revise handler marks it
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdCns2Io");
  }
}

int CdCns2Revise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCns2Revise");
  const int rev = head->revision;
  if (rev >= kCdCns2Revision) return 0;
  const int oldSize = StoredSizeOf(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdCns2Revise: short record");
  try {
    // The old bytes, read before the new record (which starts as a copy of
    // them) is rewritten field by field.
    uint8_t old[128] = {};
    std::memcpy(old, head->record, static_cast<size_t>(oldSize));
    auto i32 = [&old](int at) {
      int32_t v;
      std::memcpy(&v, old + at, sizeof v);
      return v;
    };
    auto pnt = [&old](int at) {
      JsPoint2 p;
      std::memcpy(&p, old + at, sizeof p);
      return p;
    };
    auto wire = [&old](int at) {
      JsWireAt w;
      std::memcpy(&w, old + at, sizeof w);
      return w;
    };
    return Revise<R>(head, oldSize, kCdCns2Revision, [&](R& r) {
      std::memset(&r, 0, sizeof r);
      int wireAt = 0, kindAt = 0;
      if (rev <= 1) {
        // Three entities and two point ids after the points.
        const int at = rev == 0 ? 16 : 32;
        if (rev == 0) {
          r.p1 = pnt(0);
        } else {
          r.p0 = pnt(0);
          r.p1 = pnt(16);
        }
        for (int n = 0; n < 3; ++n) r.ents[n] = i32(at + 4 * n);
        r.ids[0] = i32(at + 12);
        r.ids[1] = i32(at + 16);
        r.ents[3] = r.ids[2] = r.ids[3] = -1;
        wireAt = at + 20;
        kindAt = at + 24;
      } else if (rev == 2 || rev == 3) {
        r.p0 = pnt(0);
        r.p1 = pnt(16);
        for (int n = 0; n < 4; ++n) {
          r.ents[n] = i32(32 + 4 * n);
          r.ids[n] = i32(48 + 4 * n);
        }
        wireAt = rev == 2 ? 64 : 68;
        kindAt = rev == 2 ? 68 : 72;
      } else {
        r.p0 = pnt(0);
        r.p1 = pnt(16);
        r.help[0] = pnt(32);
        r.help[1] = pnt(48);
        for (int n = 0; n < 4; ++n) {
          r.ents[n] = i32(64 + 4 * n);
          r.ids[n] = i32(80 + 4 * n);
        }
        r.side = i32(96);
        if (rev == 4) {
          wireAt = 100;
          kindAt = 104;
        } else {
          std::memcpy(&r.uid, old + 100, sizeof r.uid);
          wireAt = 112;
          kindAt = 116;
          if (rev == 6) r.loc = i32(120);
        }
      }
      r.at = wire(wireAt);
      r.kind = old[kindAt];
      r.layer = old[kindAt + 1];
      r.layer2 = old[kindAt + 2];
      if (rev < 5) OmUid(&r.uid);
      r.net = -1;
    });
  } catch (...) {
    return DbErrCaught("CdCns2Revise");
  }
}

void CdCns2ClassSetup() {
  constexpr int c = kCdCns2Class;
  OmIoSet(c, CdCns2Io);
  OmReviseSet(c, CdCns2Revise, kCdCns2Revision, kSize);
  OmMethodSet(c, kOmMethodClassName, ClassName98);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs2);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<R, CnsMsg::IdxCheck<R, NotIndex>>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<R, CnsMsg::Attributes<R>>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodSize, CdCns2RecSize);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
  OmMethodSet(c, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, NetMsg>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<R, CnsMsg::Snap<R, kCdCns2CoinExplicit, 2>>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, CdCns2Disp>);
  OmMethodSet(c, kOmMethodDispPass3, Guarded<R, CdCns2Disp>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, CdCns2Disp>);
  OmMethodSet(c, kOmMethodPick, Guarded<R, CdCns2Pick>);
  OmMethodSet(c, kOmMethodIconPrep, Guarded<R, CdCns2IconPrep>);
}
