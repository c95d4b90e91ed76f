// The view-attribute object (class 143): packing JsV3Attr into its stored
// record and back, its making, reading and writing, the upgrade of its
// older stored forms and its message handlers.
#include "drawview/CdV3at.h"

#include <cstring>

#include "access/DbRevise.h"
#include "common/DbFieldText.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "display/CdDispAttr.h"
#include "display/CdGblAttr.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdPrt.h"
#include "style/CdStyGblAttr.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"

namespace {

using R = JsV3atRec;
constexpr int kSize = static_cast<int>(sizeof(R));

// Labels of the library's message file.
constexpr int kMsgClass = 653;    // the class name and the class line
constexpr int kMsgByte36 = 730;   // the bytes 36 to 46, 730 to 740
constexpr int kMsgByte48 = 1002;  // byte 48

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

R* Checked(JsObjHandle* h) {
  if (OmBinObjClassErr(ActiveBin(), h, kCdV3atClass) != 0) return nullptr;
  if (!h->obj || !h->obj->record || h->obj->size < kSize) {
    DbErrLog(kDbErrBadArg, "view attribute: short record");
    return nullptr;
  }
  return static_cast<R*>(h->obj->record);
}

// The fields the record stores, copied between a JsV3Attr and the stored
// record either way (the two name them alike): the name and reserved bytes
// of the record, and show shell, object mode and the detail label and
// border types of JsV3Attr, are left as they are.
template <class To, class From>
void CopyStored(To* to, const From& from) {
  to->line = from.line;
  to->opt1 = from.opt1;
  to->textColor = from.textColor;
  to->dispMode = from.dispMode;
  to->opt2 = from.opt2;
  to->opt3 = from.opt3;
  to->showDim = from.showDim;
  to->showLabel = from.showLabel;
  to->showScale = from.showScale;
  to->opt4 = from.opt4;
  to->opt5 = from.opt5;
  to->showThreads = from.showThreads;
  to->show3DCurves = from.show3DCurves;
  to->opt6 = from.opt6;
  to->show3DAnno = from.show3DAnno;
  to->showCenterLines = from.showCenterLines;
  to->scaleFormat = from.scaleFormat;
  to->labelPrefix = from.labelPrefix;
  to->scaleType = from.scaleType;
  to->opt7 = from.opt7;
  to->opt8 = from.opt8;
  to->show3DPoints = from.show3DPoints;
  to->hiddenLines = from.hiddenLines;
  to->scalePrefix = from.scalePrefix;
  to->labelFormat = from.labelFormat;
  to->noteAlign = from.noteAlign;
  to->noteLoc = from.noteLoc;
  to->sameArrow = from.sameArrow;
  to->arrowType1 = from.arrowType1;
  to->arrowType2 = from.arrowType2;
  to->secArrowFormat = from.secArrowFormat;
  to->auxArrowFormat = from.auxArrowFormat;
  to->showAuxArrow = from.showAuxArrow;
  to->showEntireLine = from.showEntireLine;
  std::memcpy(to->fontName, from.fontName, sizeof(to->fontName));
  to->bold = from.bold;
  to->underline = from.underline;
  to->horAlign = from.horAlign;
  to->showBendLines = from.showBendLines;
  to->showPmi = from.showPmi;
  to->showWeldBeads = from.showWeldBeads;
  to->opt9 = from.opt9;
  to->scaleNum = from.scaleNum;
  to->scaleDen = from.scaleDen;
  to->scale = from.scale;
  to->slantAngle = from.slantAngle;
  to->charAspect = from.charAspect;
  to->charSpacing = from.charSpacing;
  to->lineSpacing = from.lineSpacing;
  to->arrowSize1 = from.arrowSize1;
  to->arrowLen1 = from.arrowLen1;
  to->arrowSize2 = from.arrowSize2;
  to->arrowLen2 = from.arrowLen2;
  std::memcpy(to->scaleText, from.scaleText, sizeof(to->scaleText));
  to->charHeight = from.charHeight;
  std::memcpy(to->lines, from.lines, sizeof(to->lines));
  std::memcpy(to->layers, from.layers, sizeof(to->layers));
  to->styleId = from.styleId;
  to->layer = from.layer;
}

// --- upgrade ---------------------------------------------------------------

// Copies n old bytes at from to the new record at to, within what was stored.
void Move(uint8_t* to, int at, const uint8_t* old, int oldSize, int from, int n) {
  if (from < 0 || n <= 0 || from + n > oldSize) return;
  std::memcpy(to + at, old + from, static_cast<size_t>(n));
}

void Relocate(int rev, const uint8_t* old, int oldSize, uint8_t* out) {
  Move(out, 0, old, oldSize, 0, 45);  // name, view line attribute, bytes 36 to 44
  switch (rev) {
    case 0: break;
    case 1:
      Move(out, 45, old, oldSize, 45, 2);
      Move(out, 48, old, oldSize, 47, 1);
      break;
    case 2: Move(out, 45, old, oldSize, 45, 6); break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      Move(out, 45, old, oldSize, 45, 6);
      Move(out, 52, old, oldSize, 52, 1);
      Move(out, 116, old, oldSize, 56, 8);   // numerator, denominator
      Move(out, 128, old, oldSize, 64, 8);   // scale value
      Move(out, 232, old, oldSize, 72, 32);  // scale text
      Move(out, 264, old, oldSize, 104, 4);  // character height
      if (rev <= 4) {
        Move(out, 268, old, oldSize, 108, 32);  // categories 0 to 7
        Move(out, 340, old, oldSize, 144, 36);  // layers 0 to 8
      } else {
        Move(out, 53, old, oldSize, 53, 2);
        Move(out, 56, old, oldSize, 55, 1);
        Move(out, 268, old, oldSize, 108, 56);  // categories 0 to 13
        Move(out, 340, old, oldSize, 164, 56);  // layers 0 to 13
      }
      break;
    case 8:
      Move(out, 45, old, oldSize, 45, 6);
      Move(out, 52, old, oldSize, 52, 3);
      Move(out, 56, old, oldSize, 55, 2);
      Move(out, 116, old, oldSize, 64, 8);
      Move(out, 128, old, oldSize, 72, 8);
      Move(out, 232, old, oldSize, 80, 32);
      Move(out, 264, old, oldSize, 112, 4);
      Move(out, 268, old, oldSize, 116, 56);
      Move(out, 340, old, oldSize, 172, 56);
      break;
    case 9:
      Move(out, 45, old, oldSize, 45, 6);
      Move(out, 52, old, oldSize, 52, 57);  // 52 to 108, the font name included
      Move(out, 116, old, oldSize, 116, 8);
      Move(out, 128, old, oldSize, 128, 72);  // the nine reals
      Move(out, 232, old, oldSize, 200, 32);
      Move(out, 264, old, oldSize, 232, 4);
      Move(out, 268, old, oldSize, 236, 56);
      Move(out, 340, old, oldSize, 292, 56);
      break;
    default: break;
  }
}

JsWireAt Wire(int color, int type, int width) { return CdWireAtOf(color, type, width); }

// The defaults of the fields newer than the stored revision rev.
void Defaults(int rev, R* r) {
  const int std = JgCdDwgStd;
  const int act = CdLayerActiveGet();
  if (rev < 1) r->opt5 = r->showThreads = r->opt6 = 0;
  if (rev < 2) r->show3DCurves = r->show3DAnno = r->showCenterLines = 0;
  if (rev < 3) {
    r->scale = 1.0;
    r->charHeight = 6.0f;
    r->scaleFormat = 1;
    std::memset(r->scaleText, 0, sizeof(r->scaleText));
    r->scaleNum = r->scaleDen = 1;
    r->scaleType = r->opt7 = r->show3DPoints = 0;
    r->labelPrefix = std == 1 ? 1 : 0;
    for (int i = 0; i <= 8; ++i) r->layers[i] = 0;
    // These revisions keep a colour in byte 36.
    const uint8_t k = r->line.color, t = r->line.lineType, w = r->line.width, k4 = r->opt1;
    r->lines[0] = JsWireAt{k, 0, w, 0};
    r->lines[1] = JsWireAt{k, static_cast<uint8_t>(t == 1 ? 255 : t - 1), w, 0};
    r->lines[2] = JsWireAt{k4, 4, 1, 0};
    r->lines[3] = Wire(4, 4, 1);
    r->lines[4] = Wire(4, 4, 1);
    r->lines[5] = JsWireAt{k, 3, w, 0};
    r->lines[6] = JsWireAt{k, 2, w, 0};
  }
  if (rev < 4) {
    r->lines[7] = Wire(4, 4, 2);
    r->layers[7] = act;
  }
  if (rev < 5) {
    for (int i = 9; i <= 13; ++i) r->layers[i] = 0;
    r->lines[8] = Wire(JgWireColor, 0, 2);
  }
  if (rev < 6) {
    for (int i = 9; i <= 13; ++i) r->layers[i] = 0;
    r->lines[10] = Wire(JgWireColor, 2, 2);
  }
  if (rev < 7) {
    r->lines[11] = Wire(6, 3, 1);
    r->lines[12] = Wire(15, 2, 1);
    r->layers[11] = r->layers[12] = act;
  }
  if (rev < 8) r->hiddenLines = 1;
  if (rev < 9) {
    r->scalePrefix = 1;
    r->labelFormat = 0;
    r->noteAlign = r->noteLoc = r->sameArrow = r->opt8 = 1;
    const uint8_t arrow = std == 1 ? 8 : std == 4 ? 2 : 7;
    r->arrowType1 = r->arrowType2 = arrow;
    r->secArrowFormat = std == 1 ? 1 : (std == 2 || std == 4) ? 4 : 2;
    r->auxArrowFormat = std == 1 ? 2 : 3;
    r->showAuxArrow = r->showEntireLine = 1;
    std::memcpy(r->fontName, JgCdTextAt.fontName, sizeof(r->fontName));
    r->bold = JgCdTextAt.bold;
    r->underline = JgCdTextAt.underline;
    r->horAlign = 2;
    r->slantAngle = JgCdTextAt.slantAngle;
    r->charAspect = JgCdTextAt.charAspect;
    r->charSpacing = JgCdTextAt.charSpace;
    r->lineSpacing = JgCdTextAt.lineSpace;
    r->styleId = -1;
    r->layer = 0;
    r->arrowSize1 = r->arrowSize2 = 6.0;
    r->arrowLen1 = r->arrowLen2 = 4.0;
  }
  if (rev < 10) {
    r->showBendLines = 0;
    r->lines[13] = r->lines[14] = Wire(5, 3, 1);
    r->layers[13] = r->layers[14] = act;
  }
  if (rev < 11) {
    r->lines[15] = r->lines[6];
    r->layers[15] = r->layers[6];
    r->lines[16] = r->lines[12];
    r->layers[16] = r->layers[12];
  }
  if (rev < 12) {
    r->lines[17] = Wire(JgLineColor, 0, 1);
    r->layers[17] = act;
  }
  if (rev < 13) r->opt9 = 1;
}

// --- handlers ---------------------------------------------------------------

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "view attribute handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "view attribute handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("view attribute handler");
  }
}

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdV3atRecSize");
  *size = CdV3atRecSizeOf(h->obj->revision);
  return 0;
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const auto* b = static_cast<const uint8_t*>(h->obj->record);
  CdPrtClass(msg, Label(kMsgClass), h->idx);
  CdPrtInt(msg, Label(kMsgByte36), b[36]);
  CdPrtInt(msg, Label(kMsgByte36 + 1), b[37]);
  for (int i = 38; i <= 46; ++i) CdPrtInt(msg, Label(kMsgByte36 + i - 36), static_cast<int8_t>(b[i]));
  CdPrtInt(msg, Label(kMsgByte48), b[48]);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg);
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdV3atClassName");
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(kMsgClass));
  return 0;
}

// Message 32: arg2 a name; a non-empty one renames, an empty one receives
// the record's name.
int Name(JsObjHandle* h, JsObjMsg* msg) {
  auto* name = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!name) return DbErrLog(kDbErrNullArg, "CdV3atName");
  R* r = static_cast<R*>(h->obj->record);
  if (!OmNameEmpty(name)) {
    if (OmDocObjTouch(JgOm, h->obj->bin, h) != 0) return 1;
    JkStrCpy(static_cast<R*>(h->obj->record)->name, OmNameGet(name), kCdV3atNameBytes);
    return 0;
  }
  return OmNameSet(name, DbFieldText(r->name).c_str());
}

}  // namespace

int CdV3atRecSizeOf(int revision) {
  static constexpr int kSizes[] = {45, 48, 56, 184, 184, 224, 224, 224, 232, 360};
  if (revision >= 0 && revision < static_cast<int>(sizeof(kSizes) / sizeof(kSizes[0]))) return kSizes[revision];
  return kSize;
}

int CdV3atCreate(const char* name, const JsV3Attr* attr, int* index) {
  if (index) *index = -1;
  if (!name || !attr || !index) return DbErrLog(kDbErrNullArg, "CdV3atCreate");
  try {
    R r{};
    JkStrCpy(r.name, name, kCdV3atNameBytes);
    CopyStored(&r, *attr);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kSize;
    head.classWord = OmClassWord(static_cast<uint16_t>(kCdV3atClass), kCdV3atRevision);
    return OmDocObjAdd(JgOm, ActiveBin(), &head, index) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdV3atCreate");
  }
}

int CdV3atCreateDefault(const char* sheetName, int* index) {
  if (index) *index = -1;
  if (!sheetName || !index) return DbErrLog(kDbErrNullArg, "CdV3atCreateDefault");
  try {
    char name[kCdV3atNameBytes] = {};
    JkStrCpy(name, sheetName, kCdV3atNameBytes);
    if (std::strlen(name) > static_cast<size_t>(kCdV3atSuffixCut)) name[std::strlen(name) - 5] = 0;
    const size_t len = std::strlen(name);
    JkStrCpy(name + len, kCdV3atSuffix, static_cast<int>(kCdV3atNameBytes - len));
    JsV3Attr a{};
    if (JkCdGblV3At(&a) != 0) return 1;
    return CdV3atCreate(name, &a, index);
  } catch (...) {
    return DbErrCaught("CdV3atCreateDefault");
  }
}

int CdV3atGet(JsObjHandle* h, JsV3Attr* attr) {
  if (!h || !attr) return DbErrLog(kDbErrNullArg, "CdV3atGet");
  const R* r = Checked(h);
  if (!r) return 1;
  CopyStored(attr, *r);
  return 0;
}

int CdV3atSet(JsObjHandle* h, const JsV3Attr* attr) {
  if (!h || !attr) return DbErrLog(kDbErrNullArg, "CdV3atSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCdV3atClass) != 0) return 1;
  R* r = Checked(h);
  if (!r) return 1;
  CopyStored(r, *attr);
  return 0;
}

int CdV3atRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdV3atRevise");
  const int rev = head->revision;
  if (rev >= kCdV3atRevision) return 0;
  const int oldSize = CdV3atRecSizeOf(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdV3atRevise: short record");
  try {
    if (rev >= 10) {
      Defaults(rev, static_cast<R*>(head->record));
      return DbReviseMark(head, kCdV3atRevision);
    }
    int size = 0;
    void* rec = nullptr;
    if (OmLblRevise(head, oldSize, kSize, &size, &rec) != 0 || !rec) return 1;
    std::memset(rec, 0, static_cast<size_t>(kSize));
    Relocate(rev, static_cast<const uint8_t*>(head->record), oldSize, static_cast<uint8_t*>(rec));
    Defaults(rev, static_cast<R*>(rec));
    return DbReviseEnd(head, oldSize, rec, kSize, kCdV3atRevision);
  } catch (...) {
    return DbErrCaught("CdV3atRevise");
  }
}

void CdV3atClassSetup() {
  constexpr int c = kCdV3atClass;
  OmReviseSet(c, CdV3atRevise, kCdV3atRevision, kSize);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodName, Guarded<Name>);
}
