// The screen balloon (class 168): creation, its text and text attributes,
// the display record it hands the display to draw, pick or collect, and the
// handlers of its messages.
#include "annotobj/CdBalloon.h"

#include <cstddef>
#include <cstring>

#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdXform.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "curve/CdLineMsg.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispNote.h"
#include "disp/DispPubVars.h"
#include "disp/DispShader.h"
#include "display/CdDispAttr.h"
#include "display/CdDispVisible.h"
#include "display/CdSetWireAt.h"
#include "drawtable/CdTMap.h"
#include "entity/CdPointMsg.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"
#include "settings/DbAttrColors.h"

using namespace Halvern::Tarvo::Db::PointMsg;
namespace AnnotMsg = Halvern::Tarvo::Db::AnnotMsg;
namespace AnnotObj = Halvern::Tarvo::Db::AnnotObj;

namespace {

using R = JsCdBalloon;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsBalloon;
constexpr int kFontBytes = 37;        // the font name with its end
constexpr int kBoxModeModel = 1;      // the only box mode a balloon answers
constexpr int kHiliteFrameStyle = 2;  // the highlight style that frames image balloons
constexpr int kFrameShader = 23;      // the shader of the highlight frame
// Both bits together give 0x09. The highlight frame needs the pair, so an image flag alone does
// not bring it.
constexpr uint8_t kFlagsImageHi = kCdBalloonImage | kCdBalloonImageDraw;
// Together 0x0A. A balloon drops out of picking only when both bits are set.
constexpr uint8_t kFlagsNoPick = kCdBalloonZeroed | kCdBalloonImageDraw;
constexpr uint8_t kFlagsZeroable = 13;  // bits 0, 2 and 3: the display maintenance sets bit 1

// Labels of the library's message file.
constexpr int kMsgClass = 1484;
constexpr int kMsgText = 692;
constexpr int kMsgFtr = 31;
constexpr int kMsgScreen = 1463;
constexpr int kMsgAnchor = 561;
constexpr int kMsgLayer = 696;
constexpr int kMsgFill = 2;
constexpr int kMsgStyle3 = 1485, kMsgStyle4 = 1486, kMsgStyle1 = 1487, kMsgStyle2 = 1462;
constexpr int kMsgPlace = 1483;

// No check is made here, so callers need a handle already known to hold a balloon record, through
// the Guarded wrapper or IsBalloon.
R* Of(JsObjHandle* h) { return Rec<R>(h); }

// The class is tested before the record is looked at, and a record shorter than the layout is
// refused, so Of can be read over its full length afterwards.
bool IsBalloon(JsObjHandle* h) {
  return h && OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && h->obj && h->obj->record && h->obj->size >= kSize;
}

// The mask keeps the table index within 0 to 255 for whatever int comes in; 256 selects entry 0.
DiColor Entry(int code) { return JgColorEnv.color[code & 0xFF]; }

// The display record of a balloon; its text (a copy or an image path the
// record owns) is freed by the destructor on every way out.
struct BalloonRec {
  DiBalloonRec rec{};
  // rec.text points at this same block, so whoever replaces one must replace the other. Copying is
  // deleted because two destructors would otherwise free the block twice.
  char* text = nullptr;
  BalloonRec() = default;
  BalloonRec(const BalloonRec&) = delete;
  BalloonRec& operator=(const BalloonRec&) = delete;
  ~BalloonRec() { JkMemFree(&text); }

  // The fields both drawing and picking fill.
  void Fill(const R& r) {
    for (int k = 0; k < 3; ++k) rec.anchor[k] = static_cast<float>(r.anchor[k]);
    rec.xFrac = r.xFrac;
    rec.yFrac = r.yFrac;
    rec.screen = r.screen;
    rec.style[0] = r.style1;
    rec.style[1] = r.style2;
    rec.style[2] = r.style3;
    rec.style[3] = r.style4;
    rec.sheet = r.sheet;
    rec.flags = r.flags;
    rec.fill = DiColor{r.fill[0], r.fill[1], r.fill[2]};
    // The stored floats are cut toward zero here, so a height of 40.9 reaches the display as 40.
    rec.height = static_cast<int32_t>(r.height);
    rec.width = static_cast<int32_t>(r.width);
    // This points into r and is not a copy, so the record passed to Fill must outlive this object.
    // The handlers declare their local copy of the record first for that order.
    rec.font = r.textAt.fontName;
    rec.textColor = Entry(r.textAt.color);
    rec.charHeight = static_cast<int32_t>(r.textAt.charHeight);
    // Highlighted is the starting state. Draw clears it for a plain pass, while picking leaves it
    // set.
    rec.hilited = 1;
    rec.frameWidth = r.wire.width;
    rec.hiliteFrame = (r.flags & kFlagsImageHi) == kFlagsImageHi ? 1 : 0;
    rec.callerWord = r.callerWord;
  }
  // The stored text, copied.
  int Text(const R& r) {
    // On failure rec.text stays null, and the callers give up before the display sees the record.
    if (AnnotObj::TextCopy(r.text, &text) != 0) return 1;
    rec.text = text;
    return 0;
  }
};

// ---- drawing and picking ---------------------------------------------------

void HiliteFrame(const BalloonRec& b, const YeDispPubVars* pv) {
  // yFrac counts from the top of the window and the drawn y from the bottom. With a window 800
  // high, yFrac 0.25 and a box 100 high, y is 800 - 200 = 600 and the frame runs from 600 to 700.
  // A null pv counts as a window of size zero.
  const float w = static_cast<float>(pv ? pv->winW : 0), hgt = static_cast<float>(pv ? pv->winH : 0);
  const float x = b.rec.xFrac * w, y = hgt - b.rec.yFrac * hgt;
  const float bw = static_cast<float>(b.rec.width), bh = static_cast<float>(b.rec.height);
  const float xy[8] = {x, y, x + bw, y, x + bw, y + bh, x, y + bh};
  DiColor c{};
  diHiliteColorWire(&c);
  diShaderOn(kFrameShader);
  diMatSave();  // the frame is in screen pixels: the model-screen matrix is the identity for it
  diMatSetAct(&JgIdentMat3);
  diDrawScreenPolyline(4, xy, 1, &c);
  diMatRestore();
  DspSetMat();
  diShaderOff();
}

int Draw(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  DiNoteSettings& ns = JgDiNoteSettings;
  // With note mode 1 the main pass handles image balloons only. Text balloons leave here, before
  // notesDrawn is set.
  if (ns.pass == kDiNotePassMain && ns.noteMode == 1 && !(r.flags & kCdBalloonImage)) return 0;
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  // The scope object has to live until the handler returns, so it stays a named local covering
  // each of the exits below.
  Halvern::Tarvo::Db::LineMsg::HighLightScope hi(pv, h->idx);
  if (ns.noteMode != 0) ns.notesDrawn = 1;
  BalloonRec b;
  b.Fill(r);
  if (b.Text(r) != 0) return 1;
  // A file embedded in the part replaces the stored name by its path. The text copy is freed
  // before b.text takes the path, so the destructor has one block to free. When the lookup fails,
  // the stored name goes to the display unchanged.
  if (r.flags & kCdBalloonImage) {
    char* path = nullptr;
    if (b.text && CdTMapEmbeddedFile(b.text, &path) == 0 && path) {
      JkMemFree(&b.text);
      b.text = path;  // the record owns the path now
      b.rec.text = path;
    }
  }
  b.rec.sheet = CdTargIsSheet() || r.sheet ? 1 : 0;
  // In echo mode one colour serves for both fill and frame, and the balloon's own fill and wire
  // colour are ignored.
  const bool echo = ns.colorMode == kDiNoteColorEcho;
  if (echo) b.rec.fill = Entry(JgCdEchoAt.color);
  b.rec.frameColor = Entry(echo ? JgCdEchoAt.color : r.wire.color);
  // Collecting comes before the skip and print tests below, so a balloon that those would hold
  // back is still handed over, with hilited left at 1.
  if (ns.pass == kDiNotePassCollect) {
    diNoteCollect(&b.rec, 1);
    return 0;
  }
  // The mode byte is read as signed, so a stored 255 counts as -1. Nothing is drawn directly while
  // printing.
  if (diDispSkip(h, static_cast<int8_t>(r.wire.last)) || JgPrintActive || ns.pass == kDiNotePassPrint) return 0;
  CdSetWireAt(&r.wire, r.layer);
  if (!diDispIsHilite() && !JgShiftOn) b.rec.hilited = 0;
  AnnotMsg::AnnotFwdInherited(h, msg);
  // An image or a non-zero third style byte marks the view, whatever is drawn afterwards.
  if ((r.flags & kCdBalloonImage) || r.style3) ns.viewHasNotes = 1;
  if ((r.flags & kFlagsImageHi) == kFlagsImageHi && b.rec.hilited && ns.hiliteStyle == kHiliteFrameStyle)
    HiliteFrame(b, pv);
  // Bit 3 alone chooses the entry, not the image bit. The final argument is 0 for drawing and 1
  // when PickDraw calls the same entries.
  if (r.flags & kCdBalloonImageDraw)
    diDrawImageBalloon(&b.rec, 0);
  else
    diDrawBalloon(&b.rec, 0);
  return 0;
}

// Builds the same base record as Draw but looks up no embedded file and sets no echo or frame
// colour. A text that cannot be copied returns 0.
int PickDraw(JsObjHandle* h, void*, YeDispPubVars*) {
  const R r = *Of(h);
  BalloonRec b;
  b.Fill(r);
  if (b.Text(r) != 0) return 0;
  return (r.flags & kCdBalloonImageDraw) ? diDrawImageBalloon(&b.rec, 1) : diDrawBalloon(&b.rec, 1);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  // Flags 0x0B masked with 0x0A give 0x0A, so that balloon is not picked; flags 0x08 give 0x08 and
  // go on.
  if ((r.flags & kFlagsNoPick) == kFlagsNoPick) return 0;
  AnnotMsg::AnnotPickArgs args{};
  args.cls = kCls;
  args.mode = r.wire.last;
  args.layer = r.layer;
  args.ownerFtr = r.ftr;
  args.refPoint = r.anchor;
  args.draw = PickDraw;
  return AnnotMsg::AnnotPick(h, msg, args);
}

// ---- the other handlers ----------------------------------------------------

int ClassNameB(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClass); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Of(h);
  CdPrtClass(msg, DumpLabel(kMsgClass), h->idx);
  CdPrtIdx(msg, DumpLabel(kMsgText), r.text);
  CdPrtIdx(msg, DumpLabel(kMsgFtr), r.ftr);
  CdPrtWireAt(msg, &r.wire);
  CdPrtInt(msg, DumpLabel(kMsgScreen), r.screen);
  if (r.screen)
    CdPrtPnt3Unit(msg, r.anchor, DumpLabel(kMsgAnchor));
  else
    CdPrtPnt3(msg, r.anchor, DumpLabel(kMsgAnchor));
  CdPrtInt(msg, DumpLabel(kMsgLayer), r.layer);
  CdPrtInt3(msg, r.fill, DumpLabel(kMsgFill));
  CdPrtInt(msg, DumpLabel(kMsgStyle3), r.style3);
  CdPrtInt(msg, DumpLabel(kMsgStyle4), r.style4);
  CdPrtInt(msg, DumpLabel(kMsgStyle1), r.style1);
  CdPrtInt(msg, DumpLabel(kMsgStyle2), r.style2);
  const double place[2] = {r.xFrac, r.yFrac};
  CdPrtPnt2(msg, place, DumpLabel(kMsgPlace));
  CdPrtNewLine(msg);
  AnnotMsg::AnnotFwdInherited(h, msg);
  return 0;
}

// The object is marked changed and its handle updated before any index is written, and the record
// is fetched again through Of for each step. A failure stops at once, so the feature index may
// already be mapped when the text index fails.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0 || OmUpdHandle(h) != 0) return 1;
  if (OmIdxMap(&Of(h)->ftr) != 0 || OmIdxMap(&Of(h)->text) != 0) return 1;
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Only the text string is reported as a link; the owning feature is not.
int Net(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotNetLinks(msg, {Of(h)->text}); }

int Check(JsObjHandle* h, JsObjMsg*) { return AnnotMsg::AnnotFixIdx(h, -1, {&Of(h)->text}); }

// The field and width of a plain key; null for the text key and for a key
// the class does not hold.
void* KeyField(R* r, int key, size_t* width) {
  // The width is set only together with a non-null result. The anchor is handled as one block of
  // 24 bytes, so a caller's buffer must hold three doubles.
  switch (key) {
    case kCdBalloonKeyX: *width = 4; return &r->xFrac;
    case kCdBalloonKeyY: *width = 4; return &r->yFrac;
    case kCdBalloonKeyStyle1: *width = 1; return &r->style1;
    case kCdBalloonKeyWidth: *width = 4; return &r->width;
    case kCdBalloonKeyHeight: *width = 4; return &r->height;
    case kCdBalloonKeyFlags: *width = 1; return &r->flags;
    case kCdBalloonKeyStyle2: *width = 1; return &r->style2;
    case kCdBalloonKeyAnchor: *width = sizeof r->anchor; return r->anchor;
    case kCdBalloonKeyScreen: *width = 1; return &r->screen;
    default: return nullptr;
  }
}

// The sign of the key gives the direction: 505 sets xFrac and -505 reads it. Zero is neither a set
// nor a known key and ends in AnnotVarUnknown.
int Var(JsObjHandle* h, JsObjMsg* msg) {
  int32_t* key = nullptr;
  void* value = nullptr;
  if (!AnnotMsg::AnnotVarArgs(msg, &key, &value)) return 1;
  const int k = *key < 0 ? -*key : *key;
  const bool set = *key > 0;
  // The text goes first because the record holds the index of a string object, which cannot be
  // copied as plain bytes like the other fields.
  if (k == kCdBalloonKeyText) return AnnotMsg::AnnotVarText(h, offsetof(R, text), set, value);
  size_t width = 0;
  void* field = KeyField(Of(h), k, &width);
  if (!field) return AnnotMsg::AnnotVarUnknown(key);
  return AnnotMsg::AnnotVarField(h, set, field, width, value);
}

int Crit(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotCritRef(msg, Of(h)->anchor); }

int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  R* r = Of(h);
  return AnnotMsg::AnnotGenAt(h, msg, {&r->wire, &r->layer, &r->layer2});
}

int Feature(JsObjHandle* h, JsObjMsg* msg) { return AnnotMsg::AnnotFtrGet(msg, Of(h)->ftr, "CdBalloon method 63"); }

int SetFeature(JsObjHandle* h, JsObjMsg* msg) {
  return AnnotMsg::AnnotFtrSet(h, msg, offsetof(R, ftr), "CdBalloon method 68");
}

// A missing box is an error, but a null or different mode, or a negative display mode, returns 0
// with the box untouched.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  if (!box) return DbErrLog(kDbErrNullArg, "CdBalloon method 73");
  const R& r = *Of(h);
  if (!mode || *mode != kBoxModeModel || static_cast<int8_t>(r.wire.last) < 0) return 0;
  // A screen balloon has no model extent; otherwise the anchor alone counts, since the box size is
  // in pixels.
  if (r.screen)
    AnnotMsg::AnnotBoxNone(box);
  else
    AnnotMsg::AnnotBoxPoint(box, r.anchor);
  return 0;
}

// Only the anchor is moved, and only once AnnotXformBegin has succeeded. The position fractions
// and the pixel size do not depend on the model and stay.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  if (AnnotMsg::AnnotXformBegin(h, msg) != 0) return 1;
  CdXformPnt(reinterpret_cast<const JsMat3*>(msg->arg1), Of(h)->anchor);
  return 0;
}

int ZeroDisp(JsObjHandle* h, JsObjMsg*) {
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || OmUpdHandle(h) != 0) return 1;
  // Only the low four bits are compared: 0x0D becomes 0x0F, and a second run finds 15 instead of
  // 13 and changes nothing. The object has been marked changed even when the test fails.
  if ((Of(h)->flags & 0x0F) == kFlagsZeroable) Of(h)->flags |= kCdBalloonZeroed;
  return 0;
}

}  // namespace

int CdBalloonCreate(const double anchor[3], int flags, const char* text, float xFraction, float yFraction, int width,
                    int height, int style1, int style2, int screenFlag, int sheet, int style3, int style4,
                    uint32_t callerWord, const uint8_t fillRgb[3], int, const char* fontName, int characterHeight,
                    int textColour, const JsWireAt* wireAt, int* index) {
  if (!anchor || !index) return DbErrLog(kDbErrNullArg, "CdBalloonCreate");
  // Starting from zero keeps the padding bytes and the unset fill or font name at zero in the
  // stored record.
  R r{};
  std::memcpy(r.anchor, anchor, sizeof r.anchor);
  r.xFrac = xFraction;
  r.yFrac = yFraction;
  // A new balloon belongs to no feature; method 68 sets the owner later.
  r.ftr = -1;
  r.text = -1;
  r.callerWord = callerWord;
  r.layer = static_cast<uint8_t>(CdLayerActiveGet());
  // This and the following casts keep the low eight bits, so a value of 256 would be stored as 0.
  r.screen = static_cast<uint8_t>(screenFlag);
  r.style1 = static_cast<uint8_t>(style1);
  r.style2 = static_cast<uint8_t>(style2);
  r.style3 = static_cast<uint8_t>(style3);
  r.style4 = static_cast<uint8_t>(style4);
  r.sheet = static_cast<uint8_t>(sheet);
  r.flags = static_cast<uint8_t>(flags);
  if (fillRgb) std::memcpy(r.fill, fillRgb, sizeof r.fill);
  r.width = static_cast<float>(width);
  r.height = static_cast<float>(height);
  // An image balloon keeps an empty font name. The end is written explicitly because strncpy adds
  // none when the name fills the space; a name of 40 characters keeps its first 36.
  if (!(r.flags & kCdBalloonImage) && fontName) {
    std::strncpy(r.textAt.fontName, fontName, kFontBytes - 1);
    r.textAt.fontName[kFontBytes - 1] = '\0';
  }
  r.textAt.charHeight = static_cast<float>(characterHeight);
  r.textAt.color = static_cast<uint8_t>(textColour);
  if (wireAt) {
    r.wire = *wireAt;
  } else {
    r.wire = JgCdWireAt;
    r.wire.color = static_cast<uint8_t>(JgTextColor);
    r.wire.width = 1;
  }
  // The string is made before the balloon because the record stores its index. A null text leaves
  // -1, while an empty one still gets a string object.
  if (text && OmStringCreate(text, 0, &r.text) != 0) return 1;
  // A local index is used so that the caller's *index is written only on success.
  int made = -1;
  if (AddRecord(kCls, kCdBalloonRevision, &r, kSize, &made) != 0) {
    AnnotObj::TextPut(&r.text, nullptr);  // the string goes with the failed add
    return 1;
  }
  *index = made;
  return 0;
}

int CdBalloonGetStr(JsObjHandle* h, char** text) {
  if (!text) return DbErrLog(kDbErrNullArg, "CdBalloonGetStr");
  *text = nullptr;
  // Any flag bit, not just the image bit, makes this fail, and *text is then null.
  if (!IsBalloon(h) || Of(h)->flags != 0) return 1;
  return OmBinStringInqStringPtr(ActiveBin(), Of(h)->text, text) != 0 ? 1 : 0;
}

int CdBalloonGetAt(JsObjHandle* h, JsCdTextAt* at) {
  return AnnotMsg::AnnotTextAtGet(h, kCls, kSize, offsetof(R, textAt), at, "CdBalloonGetAt");
}

// The offset tells the shared helper where the text attributes lie in the record, so this and
// CdBalloonGetAt must name the same field.
int CdBalloonSetAt(JsObjHandle* h, const JsCdTextAt* at) {
  return AnnotMsg::AnnotTextAtSet(h, kCls, kSize, offsetof(R, textAt), at, "CdBalloonSetAt");
}

void CdBalloonClassSetup() {
  OmReviseSet(kCls, nullptr, kCdBalloonRevision, kSize);
  OmMethodSet(kCls, kOmMethodSize, FixedSize<kSize>);
  // Handlers that read the record through Of do not check it themselves, so they are registered
  // through Guarded. Those that never touch it, such as ClassNameB, are set directly.
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  // Four display methods share Draw, which takes the kind of pass from the display's note settings
  // and not from the method.
  for (int m : {kOmMethodDisp, kOmMethodDispFaces, kOmMethodDispPass3, kOmMethodDispEdges})
    OmMethodSet(kCls, m, Guarded<R, Draw>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameB);
  OmMethodSet(kCls, kOmMethodIdxCheck, Guarded<R, Check>);
  OmMethodSet(kCls, kOmMethodPick, Guarded<R, Pick>);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
  OmMethodSet(kCls, kOmMethodCritPnt, Guarded<R, Crit>);
  OmMethodSet(kCls, kOmMethodGenAt, Guarded<R, GenAt>);
  OmMethodSet(kCls, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(kCls, kOmMethodFeature, Guarded<R, Feature>);
  OmMethodSet(kCls, kOmMethodSetFeature, Guarded<R, SetFeature>);
  OmMethodSet(kCls, kOmMethodBox, Guarded<R, Box>);
  OmMethodSet(kCls, kOmMethodXform, Guarded<R, Xform>);
  OmMethodSet(kCls, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(kCls, kOmMethodZeroDisp, Guarded<R, ZeroDisp>);
}
