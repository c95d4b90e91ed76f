// The display-list annotation (class 83): creation, the anchor, the reader
// and writer, the drawing and pick of its display list (placed by its
// matrix object and displaced on the screen with a leader line), and the
// handlers of its messages.
#include "annotobj/CdAnno.h"

#include <cstddef>
#include <cstring>

#include "access/CdIo.h"
#include "access/CdMatrix.h"
#include "access/CdObjMat.h"
#include "access/CdPathAct.h"
#include "annotobj/AnnotObjMsg.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdCop2.h"
#include "disp/DispCop.h"
#include "disp/DispPubVars.h"
#include "disp/DispView.h"
#include "entity/CdMat.h"
#include "entity/CdPointMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "font/FontTextBuf.h"
#include "font/FontTextRec.h"
#include "geom/GeomPoint.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"
#include "settings/DbAttrColors.h"
#include "text/CdTxt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;

namespace {

using R = JsCdAnno;
// The creation, the reader and writer, the class check and the registration all take this one
// size, so they agree on the record.
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsAnno;
constexpr int kBoxModeAll = 4;  // the box mode that takes blanked objects too
constexpr int kNameBytes = 32;
constexpr int kTailBytes = 7;  // bytes 84 to 90 of the stored form
// Labels of the library's message file.
constexpr int kMsgClass = 217, kMsgFtr = 31, kMsgMat = 194, kMsgLayer = 696, kMsgAnchor = 561;

R* Of(JsObjHandle* h) { return Rec<R>(h); }

// The class is checked before the record is looked at, and a record shorter than kSize is refused,
// so that after true Of(h) can be read in full.
bool IsAnno(JsObjHandle* h) {
  return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record && h->obj->size >= kSize;
}

// The display list locked while one drawing or pick uses it, and the
// placement matrix pushed; both undone on every way out.
class ListUse {
 public:
  // A failure at either step leaves locked_ false: ok() then answers false and the destructor has
  // nothing to undo.
  explicit ListUse(const R& r) {
    if (OmBinObjGet(ActiveBin(), r.list, &list_) != 0 || !list_.obj || !list_.obj->record) return;
    if (OmBinObjLock(ActiveBin(), &list_, &saved_) != 0) return;
    locked_ = true;
  }
  // A copy would pop the matrix and unlock the list a second time, so copying is barred.
  ListUse(const ListUse&) = delete;
  ListUse& operator=(const ListUse&) = delete;
  // Undone in reverse order, and only what succeeded: a pop without a push of our own would take
  // away a matrix that belongs to the caller.
  ~ListUse() {
    if (pushed_) CdPopMat();
    if (locked_) OmBinObjUnLock(ActiveBin(), &list_, &saved_);
  }
  bool ok() const { return locked_; }
  // The record the display-list entry takes.
  DiAnnoListRec Rec(const R& r) const {
    // To be called after Place, because matPushed is taken from pushed_. The data pointer leads
    // straight into the locked list's record, so the result must not outlive this ListUse.
    DiAnnoListRec d{};
    d.matPushed = pushed_ ? 1 : 0;
    d.one = 1;
    d.offsetFlag = r.offsetFlag;
    for (int k = 0; k < 3; ++k) d.anchor[k] = static_cast<float>(r.anchor[k]);
    d.offset[0] = r.xOffset;
    d.offset[1] = r.yOffset;
    // The list's length in floats: a record of 400 bytes gives 100 words.
    d.words = list_.obj->size / static_cast<int>(sizeof(float));
    d.data = list_.obj->record;
    return d;
  }
  // With a matrix object: its matrix (h's, through method 23) pushed, its
  // origin moved to the displaced point when the offset applies (which
  // then is *leader, and true is answered). A matrix that cannot be read
  // leaves the list unplaced.
  bool Place(JsObjHandle* h, const R& r, const YeDispPubVars* pv, double leader[3]) {
    // Without a matrix object nothing is pushed and no leader is asked for; the offsets then reach
    // the display library only through the record that Rec builds.
    if (r.mat < 1) return false;
    JsMat3 m = JgIdentMat3;
    if (CdObjGetMat(h->idx, &m) != 0) return false;
    bool offset = false;
    if (r.offsetFlag) {
      float obj[3], dev[3];
      for (int k = 0; k < 3; ++k) obj[k] = static_cast<float>(r.anchor[k]);
      // The shift is made in device coordinates, so the anchor goes to the device, is moved there
      // and comes back. If any of the three conversions fails, the matrix keeps its own origin and
      // is pushed undisplaced.
      if (diObjToDev(obj, dev) == 0) {
        // The scaled offset is cut to a whole number before the axis factor applies: an xOffset of
        // 2.5 with a screenScale of 3 gives 7.5, cut to 7, and an axis factor of -1 makes that -7.
        dev[0] += static_cast<float>(pv->axisFactor[0] * static_cast<int>(r.xOffset * pv->screenScale));
        dev[1] += static_cast<float>(pv->axisFactor[1] * static_cast<int>(r.yOffset * pv->screenScale));
        if (diRdevToObj(dev, obj) == 0) {
          const JsPoint p{obj[0], obj[1], obj[2]};
          JsPoint on{};
          // The point JkPntOnPlnMat hands back, not the raw converted one, becomes both the end of
          // the leader and the new origin.
          if (JkPntOnPlnMat(&p, &m, &on) == 0) {
            leader[0] = on.x, leader[1] = on.y, leader[2] = on.z;
            for (int k = 0; k < 3; ++k) m.m[k][3] = leader[k];
            // Once the origin has moved, an identity mark read with the matrix would no longer be
            // true.
            m.ident = 0;
            offset = true;
          }
        }
      }
    }
    // pushed_ is set only on success, since both the destructor's pop and matPushed depend on it.
    if (CdPushMat(&m) == 0) pushed_ = true;
    return offset;
  }

 private:
  JsObjHandle list_{-1, nullptr, 0};
  int saved_ = 0;
  bool locked_ = false;
  bool pushed_ = false;
};

// The leader line from the anchor to the displaced point.
int Leader(JsObjHandle* h, const R& r, const YeDispPubVars* pv, const double to[3]) {
  DiLineRec l{};
  l.flag = 1;
  for (int k = 0; k < 3; ++k) {
    l.p0[k] = static_cast<float>(r.anchor[k]);
    l.p1[k] = static_cast<float>(to[k]);
  }
  // Without a line function the answer is 0, which PickList takes as no hit.
  return pv->fn.line ? pv->fn.line(h->idx, &l) : 0;
}

int DrawList(JsObjHandle* h, void*, YeDispPubVars* pv) {
  // A copy, because Place sends a message to this same object and a reference into its record
  // might not stay valid.
  const R r = *Of(h);
  ListUse use(r);
  if (!use.ok()) return 0;  // a list that cannot be locked draws nothing
  double leader[3];
  if (use.Place(h, r, pv, leader)) Leader(h, r, pv, leader);
  const DiAnnoListRec d = use.Rec(r);
  diDrawAnnoList(&d);
  return 0;
}

// args starts zeroed, so the ctx handed back to DrawList is null; DrawList does not use it.
int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  AnnotMsg::AnnotDrawArgs args{};
  args.mode = r.wire.last;
  args.at = r.wire;
  args.layer = r.layer;
  args.draw = DrawList;
  return AnnotMsg::AnnotDraw(h, msg, args);
}

// The pick: a hit on the leader line reports the annotation at once, but
// in a window pick (pick modes 1 and 2) the list is tested too.
int PickList(JsObjHandle* h, void*, YeDispPubVars* pv) {
  const R r = *Of(h);
  ListUse use(r);
  if (!use.ok()) return 0;
  double leader[3];
  // Leader runs only when Place displaced the list. With pickMode 0 a hit on the line returns 1
  // and the list is not tested; with pickMode 1 the same hit is passed over here and the list's
  // answer is returned, since a window pick must see the list's primitives too.
  if (use.Place(h, r, pv, leader) && Leader(h, r, pv, leader) != 0 && pv->pickMode != 1 && pv->pickMode != 2) return 1;
  const DiAnnoListRec d = use.Rec(r);
  return diDrawAnnoList(&d);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  AnnotMsg::AnnotPickArgs args{};
  args.cls = kCls;
  args.mode = r.wire.last;
  args.layer = r.layer;
  args.ownerFtr = r.ftr;
  // No pickPnt is set, so the anchor is the point stored when the pick asks for one.
  args.refPoint = Of(h)->anchor;
  args.draw = PickList;
  return AnnotMsg::AnnotPick(h, msg, args);
}

int ClassNameA(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  CdPrtClass(msg, DumpLabel(kMsgClass), h->idx);
  CdPrtIdx(msg, DumpLabel(kMsgFtr), r.ftr);
  CdPrtIdx(msg, DumpLabel(kMsgMat), r.mat);
  CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  CdPrtPnt3Unit(msg, r.anchor, DumpLabel(kMsgAnchor));
  CdPrtNewLine(msg);
  return DumpInherited(h, msg);
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  // Both steps come before Of(h): a touch may move the record, and a pointer taken earlier would
  // lead to the old place.
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  R* r = Of(h);
  // The links are mapped in place in this order, and the first failure ends the chain before the
  // later links and the labels are reached.
  if (OmIdxMap(&r->ftr) != 0 || OmIdxMap(&r->list) != 0 || OmIdxMap(&r->mat) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// The owning feature is left out of this walk, although Check and Remap do cover it.
int Net(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotNetLinks(msg, {Of(h)->list, Of(h)->mat}); }

// Class -1 accepts an index of any class, so this does not establish that list names a display
// list or mat a matrix.
int Check(JsObjHandle* h, JsObjMsg*) { return AnnotMsg::AnnotFixIdx(h, -1, {&Of(h)->list, &Of(h)->mat, &Of(h)->ftr}); }

int Crit(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotCritRef(msg, Of(h)->anchor); }

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  // Neither layer pointer is null, so a set stores the layer and its companion as well as the wire
  // attributes, each when present.
  return AnnotMsg::AnnotGenAt(h, msg, {&r->wire, &r->layer, &r->layer2});
}

// The display list answers for the annotation: it gets the message unchanged, and its status is
// returned.
int Limits(JsObjHandle* h, JsObjMsg* msg) { return OmDocObjMsgIdx(JgOm, ActiveBin(), Of(h)->list, msg); }

int Feature(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotFtrGet(msg, Of(h)->ftr, "CdAnno method 63"); }

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  // The field is named by its byte offset, not by a pointer, so that it can be found again after
  // the touch.
  return AnnotMsg::AnnotFtrSet(h, msg, offsetof(R, ftr), "CdAnno method 68");
}

int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  if (!box) return DbErrLog(kDbErrNullArg, "CdAnno method 73");
  const R& r = *Of(h);
  // The mode byte is read as signed, so 128 to 255 count as blanked (254 is -2). Such an object
  // leaves the box as it was unless arg5 points to 4; a null arg5 does not include it.
  if (static_cast<int8_t>(r.wire.last) < 0 && (!mode || *mode != kBoxModeAll)) return 0;
  // Only the anchor widens the box; the extent of the drawn list does not enter it.
  AnnotMsg::AnnotBoxPoint(box, r.anchor);
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (AnnotMsg::AnnotXformBegin(h, msg) != 0) return 1;
  // The anchor is looked up only now, after the touch in AnnotXformBegin. The screen offsets are
  // not transformed.
  CdXformPnt(reinterpret_cast<const JsMat3*>(msg->arg1), Of(h)->anchor);
  return 0;
}

// Method 23: the matrix object's answer, or the identity.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  // The message is passed on as it came, so the matrix object fills arg2 itself.
  if (Of(h)->mat >= 1) return OmDocObjMsgIdx(JgOm, ActiveBin(), Of(h)->mat, msg);
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "CdAnno method 23");
  *out = JgIdentMat3;
  Of(h)->mat = -1;
  return 0;
}

// Method 69: the matrix object takes it; without one an identity stores
// none and another matrix makes a matrix object.
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  const auto* in = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "CdAnno method 69");
  // An existing matrix object takes even an identity, so the link in mat stays as it is; any
  // failure is folded into 1.
  if (Of(h)->mat >= 1) return OmDocObjMsgIdx(JgOm, ActiveBin(), Of(h)->mat, msg) == 0 ? 0 : 1;
  // The copy stays valid whatever the touch moves.
  JsMat3 m = *in;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  // Only the mark decides: a matrix with identity values but ident 0 still gets an object of its
  // own.
  if (m.ident) {
    Of(h)->mat = -1;
    return 0;
  }
  JsObjHandle made{-1, nullptr, 0};
  // Making an object may move this record, so h is refreshed before the new index is written.
  if (CdMatCreate(&m, 0, &made) != 0 || OmUpdHandle(h) != 0) return 1;
  Of(h)->mat = made.idx;
  return 0;
}

// Method 110: the display list read ({index, 0, 0} into arg2) or replaced
// by the index of arg1, the old one's link removed.
int CopMsg(JsObjHandle* h, JsObjMsg* msg) {
  // arg1 chooses the direction: given, it replaces the list; null, the call is a read and needs
  // arg2.
  const auto* in = reinterpret_cast<const int32_t*>(msg->arg1);
  if (!in) {
    auto* out = reinterpret_cast<int32_t*>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "CdAnno method 110");
    out[0] = Of(h)->list;
    out[1] = out[2] = 0;
    return 0;
  }
  const int32_t v = *in;
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  // The same index must not be deleted: with list at 41 and arg1 naming 41, the object would be
  // gone while the record still pointed to it.
  if (Of(h)->list >= 1 && Of(h)->list != v) OmDocNetDelIdx(JgOm, ActiveBin(), Of(h)->list);
  // Refreshed a second time, because the deletion may have moved the record since the touch.
  if (OmUpdHandle(h) != 0) return 1;
  Of(h)->list = v;
  return 0;
}

}  // namespace

int CdAnnoCreate(const double anchor[3], float xOffset, float yOffset, int screenFlag, const JsWireAt* wireAt,
                 int listWords, const float* listData, int* index) {
  if (!anchor || !index) return DbErrLog(kDbErrNullArg, "CdAnnoCreate");
  int list = -1;
  // The list comes first because the record needs its index. When this fails, *index is not
  // written.
  if (CdCop2Create(kCdAnnoListFlag, listWords, const_cast<float*>(listData), &list) != 0) return 1;
  *index = list;
  // Zeroed as a whole, so the name is empty and the layer companion and the stored pad bytes have
  // a defined value.
  R r{};
  std::memcpy(r.anchor, anchor, sizeof r.anchor);
  r.xOffset = xOffset;
  r.yOffset = yOffset;
  // Kept in one byte, so the flag has to lie within 0 to 255; 256 would be stored as 0.
  r.offsetFlag = static_cast<uint8_t>(screenFlag);
  r.list = list;
  r.mat = -1;
  r.ftr = -1;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  if (wireAt) {
    r.wire = *wireAt;
  } else {
    // Line type and display mode stay those of JgCdWireAt; only colour and width are replaced.
    r.wire = JgCdWireAt;
    r.wire.color = static_cast<uint8_t>(JgTextColor);
    r.wire.width = 1;
  }
  int made = -1;
  if (const int st = AddRecord(kCls, kCdAnnoRevision, &r, kSize, &made); st != 0) {
    OmDocNetDelIdx(JgOm, ActiveBin(), list);  // the display list goes with the failed add
    *index = -1;
    return st;
  }
  *index = made;
  return 0;
}

int CdAnnoText(const char* text, const double anchor[3], float size, float xOffset, float yOffset, int screenFlag,
               const int* colour, int* index) {
  if (!text || !anchor || !index) return DbErrLog(kDbErrNullArg, "CdAnnoText");
  JsFnTextAttr at{};
  // The offsets are used twice: here for laying out the text, and below as the screen offsets of
  // the record.
  CdTxtAtInit(size, xOffset, yOffset, &at);
  float* list = nullptr;
  // Holds the address of list and not its value, because list is still null here and is filled by
  // the next call. Every return below then frees what was laid out.
  struct Free {
    float** p;
    ~Free() { JkMemFree(p); }
  } free{&list};
  if (const int st = CdTxtCreateCopData(&at, text, 0, &list); st != 0) return st;
  // Without a list the count stays 0, and CdAnnoCreate is still called, with a null list and no
  // words.
  int words = 0;
  if (list)
    if (const int st = fnTextBufWords(list, &words); st != 0) return st;
  JsWireAt wire{};
  wire.color = static_cast<uint8_t>(colour ? *colour : JgCdWireAt.color);
  wire.width = 1;
  return CdAnnoCreate(anchor, xOffset, yOffset, screenFlag, &wire, words, list, index);
}

int CdAnnoGetPoint(JsObjHandle* h, double point[3]) {
  if (!point) return DbErrLog(kDbErrNullArg, "CdAnnoGetPoint");
  // On this path point is not written.
  if (!IsAnno(h)) return 1;
  std::memcpy(point, Of(h)->anchor, sizeof Of(h)->anchor);
  return 0;
}

int CdAnnoIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdAnnoIo");
  try {
    // A null ctx means reading. The record does not exist yet then, so only a write demands one of
    // full size.
    const bool reading = ctx == nullptr;
    if (!reading && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdAnnoIo");
    uint8_t version = 0;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    // From here the same calls serve both directions through r. Their order is therefore the
    // stored layout, and moving one makes records already stored unreadable.
    if (OmEncodeInit(ctx, head, &version, 0, kSize, &e, &r) != 0) return 1;
    OmIoString(e, r->name, kNameBytes);
    for (double& d : r->anchor) OmIoDouble(e, &d);
    OmIoFloat(e, &r->xOffset);
    OmIoFloat(e, &r->yOffset);
    for (int32_t* w : {&r->ftr, &r->list, &r->mat}) OmIoInt(e, w);
    // The wire attributes twice: as one word, then as four bytes.
    int32_t word = 0;
    // On a write the word carries the four bytes out. On a read OmIoInt replaces it and the copy
    // back fills the record; the four single bytes follow, so theirs are the values that remain.
    std::memcpy(&word, &r->wire, sizeof word);
    OmIoInt(e, &word);
    std::memcpy(&r->wire, &word, sizeof word);
    CdIoChar4(e, reinterpret_cast<char*>(&r->wire));
    // Runs on from offsetFlag over the neighbouring byte fields: offsetFlag, layer, layer2 and the
    // four bytes of pad87, 1 + 1 + 1 + 4 = 7. Inserting a field among them shifts what is stored.
    auto* tail = reinterpret_cast<uint8_t*>(&r->offsetFlag);
    for (int k = 0; k < kTailBytes; ++k) OmIoChar(e, tail + k);
    OmIoLabel(e, head);
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    // Exceptions end here and become a status, so none leaves through the exported function.
    return DbErrCaught("CdAnnoIo");
  }
}

void CdAnnoClassSetup() {
  OmIoSet(kCls, CdAnnoIo);
  // Revision and size have to match what CdAnnoCreate passes to AddRecord and what CdAnnoIo
  // encodes.
  OmReviseSet(kCls, nullptr, kCdAnnoRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  // One handler serves three drawing methods.
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges}) OmMethodSet(kCls, m, Guarded<R, Draw>);
  // Registered without Guarded, as it uses only the message and not the record.
  OmMethodSet(kCls, kOmMethodClassName, ClassNameA);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodGetMat, Guarded<R, GetMat>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodCritPnt, Guarded<R, Crit>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(kCls, kOmMethodLimits, Guarded<R, Limits>);
  OmMethodSet(kCls, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(kCls, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(kCls, kOmMethodSetMat, Guarded<R, SetMat>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodCop, Guarded<R, CopMsg>);
}
