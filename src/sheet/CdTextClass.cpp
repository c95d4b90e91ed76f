// The text class (76): the stored sizes by revision, the reader/writer, the
// upgrade of revisions 0 to 5 and the handlers of its messages.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "access/CdDispIdx.h"
#include "access/CdIo.h"
#include "access/JsObjGenAt.h"
#include "access/DbRevise.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "curve/CdCop2.h"
#include "disp/DispPick.h"
#include "disp/DispPubVars.h"
#include "entity/CdPointMsg.h"
#include "geom/GeomBox.h"
#include "om/OmLbl.h"
#include "pick/CdPickRec.h"
#include "settings/CdPrt.h"
#include "core/JkStr.h"
#include "entity/CdMat.h"
#include "display/CdMatPush.h"
#include "display/CdObjDisp.h"
#include "feature/CdDispRequest.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjCommon.h"
#include "feature/CdObjGeneric.h"
#include "font/FontNames.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "sheet/CdText.h"
#include "sheet/CdTextDisp.h"

namespace {

using R = JsCdText;
namespace PM = Halvern::Tarvo::Db::PointMsg;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kMsgClass = 142;   // "Text": the class name
constexpr int kVarString = 187;  // reads the text
constexpr int kVarStrMod = 371;  // writes the text; reads as 1
constexpr int kKindDisp = 0;     // the display kind of the display object
constexpr int kMsgString = 692;  // "Text string": dump label
constexpr int kMsgDisplay = 529;
constexpr int kMsgMatrix = 222;
constexpr int kMsgOwner = 560;       // the associated object
constexpr int kBoxModeAll = 4;       // the box mode that takes blanked texts too
constexpr int kMethodPassMat = 104;  // a placement passed down to the display object

// The stored record size of a revision.
int SizeOf(int revision) {
  switch (revision) {
    case 0: return 124;
    case 1: return 144;
    case 2:
    case 3: return 152;
    default: return kSize;
  }
}

JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }
int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h); }

int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "text method 0");
  *size = SizeOf(h->obj->revision);
  return 0;
}

template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "text handler");
  if (h->obj->size < kSize) return DbErrLog(kDbErrBadArg, "text handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("text handler");
  }
}

int ClassName(JsObjHandle*, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "text method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), kMsgClass));
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec(h);
  for (int32_t* f : {&r->str, &r->disp, &r->mat, &r->assoc})
    if (OmIdxMap(f) != 0) return 1;
  return CdLblMap(h, msg) > 0 ? 1 : 0;
}

int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  for (int32_t f : {r.str, r.disp, r.mat})
    if (const int st = OmNetMsgIdx(f, msg); st != 0) return st;
  return 0;
}

int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  if (CdFixIdx(h, kCdFixDisplay2, &Rec(h)->disp) != 0 || OmUpdHandle(h) != 0) return 1;
  for (int32_t R::*f : {&R::str, &R::mat, &R::assoc}) {
    if (Rec(h)->*f < 1) continue;
    if (CdFixIdx(h, kCdFixAnyClass, &(Rec(h)->*f)) != 0 || OmUpdHandle(h) != 0) return 1;
  }
  return 0;
}

// Method 23: the matrix object's answer, or the identity.
int GetMat(JsObjHandle* h, JsObjMsg* msg) {
  const int mat = Rec(h)->mat;
  if (mat >= 1) return OmDocObjMsgIdx(JgOm, Bin(), mat, msg);
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "text method 23");
  *out = JgIdentMat3;
  return 0;
}

// Method 69: to the matrix object, or a new one made from a matrix that is
// not flagged identity.
int SetMat(JsObjHandle* h, JsObjMsg* msg) {
  const int mat = Rec(h)->mat;
  if (mat >= 1) return OmDocObjMsgIdx(JgOm, Bin(), mat, msg);
  auto* in = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!in) return DbErrLog(kDbErrNullArg, "text method 69");
  if (in->ident) return 0;
  JsMat3 m = *in;
  JsObjHandle made{-1, nullptr, 0};
  if (CdMatCreate(&m, 0, &made) != 0) return 1;
  if (OmUpdHandle(h) != 0 || Touch(h) != 0) {
    OmDocObjDelIdx(JgOm, Bin(), made.idx);
    return 1;
  }
  Rec(h)->mat = made.idx;
  return CdObjZeroDisp(h);
}

// The request codes of method 101 and the process marks they set.

// Method 101: with a request code, the maintenance it names; without one
// a drawn display object gives way to a null placeholder, which the next
// display pass rebuilds from the record (a placeholder stays as it is).
int ZeroDisp(JsObjHandle* h, JsObjMsg* msg) {
  if (const auto* code = reinterpret_cast<const int32_t*>(msg->arg1))
    return CdDispRequest(h, *code, offsetof(JsCdText, disp), kKindDisp);
  const int disp = Rec(h)->disp;
  if (disp < 1 || OmBinObjClassIdx(Bin(), disp) == kCdClsNullDisp) return 0;
  if (CdDispRequest(h, kCdDispReqDelete, offsetof(JsCdText, disp), kKindDisp) != 0) return 1;
  return CdDispRequest(h, kCdDispReqPlaceholder, offsetof(JsCdText, disp), kKindDisp);
}

// Method 24: the text's matrix pushed for its members (none in the plane).
int PushMat(JsObjHandle* h, JsObjMsg*) { return CdMatPushMat(Rec(h)->mat); }

// Method 110: the display object's handle into word 2.
int DispOf(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "text method 110");
  *out = JsObjHandle{Rec(h)->disp, nullptr, 0};
  return 0;
}

// Methods 28 and 102: no closest point (the result 0).
int SnapReset(JsObjHandle*, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "text snap");
  rec->snap[0] = 0.0f;
  return 0;
}

// Method 92: the defining point nearest the cursor; the pick record gets
// its number plus 1 (0: none near) and the display's current view.
int Snap(JsObjHandle* h, JsObjMsg* msg) {
  auto* rec = reinterpret_cast<JsPickRec*>(msg->arg1);
  if (!rec) return DbErrLog(kDbErrNullArg, "text method 92");
  double pts[4][2], best[2] = {};
  const int n = CdTextDefPoints(Rec(h), pts);
  const int found = diInqClosestPoint(rec->devPnt, &pts[0][0], 2, 0, n, best);
  rec->snap[0] = static_cast<float>(found + 1);
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (pv && pv->curView) rec->snapView = *pv->curView;
  return 0;
}

// Method 73: the display object's limits merged into word 1's box; a
// blanked text adds nothing unless word 5's mode asks for all, and a text
// whose display waits for its font numbers to be converted adds nothing.
int Box(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "text method 73");
  const auto* mode = reinterpret_cast<const int32_t*>(msg->arg5);
  const R r = *Rec(h);
  if ((!mode || *mode != kBoxModeAll) && r.at.blank < 0) return 0;
  if (r.disp < 1 || r.at.fontNum1 < 0 || OmBinObjClassIdx(Bin(), r.disp) != kCdCop2Class) return 0;
  double own[6];
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodLimits);
  m.arg1 = reinterpret_cast<uintptr_t>(own);
  if (OmDocObjMsgIdx(JgOm, Bin(), r.disp, &m) != 0) return 1;
  return JkBndBoxMrg2(3, box, own);
}

// Method 1: the class line, the string, display, matrix and associated
// object indices, the label, then the inherited dump.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec(h);
  CdPrtClass(msg, PM::DumpLabel(kMsgClass), h->idx);
  CdPrtIdx(msg, PM::DumpLabel(kMsgString), r.str);
  CdPrtIdx(msg, PM::DumpLabel(kMsgDisplay), r.disp);
  CdPrtIdx(msg, PM::DumpLabel(kMsgMatrix), r.mat);
  CdPrtIdx(msg, PM::DumpLabel(kMsgOwner), r.assoc);
  if (const int* lbl = OmLblPtr(h)) CdPrtLbl(lbl, msg);
  CdPrtNewLine(msg);
  return PM::DumpInherited(h, msg);
}

// Method 27: 187 reads the text; 371 writes it and reads as 1; any other
// number is not the text's (the number cleared).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  const auto number = static_cast<intptr_t>(msg->arg1);
  if (number == -kVarString) {
    auto* out = reinterpret_cast<char**>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "text variable 187");
    return CdTextGetStr(h, out);
  }
  if (number == -kVarStrMod) {
    auto* out = reinterpret_cast<int32_t*>(msg->arg2);
    if (!out) return DbErrLog(kDbErrNullArg, "text variable 371");
    *out = 1;
    return 0;
  }
  if (number == kVarStrMod) {
    const auto* text = reinterpret_cast<const char*>(msg->arg2);
    if (!text) return DbErrLog(kDbErrNullArg, "text variable 371");
    return CdTextStrMod(h, text);
  }
  msg->arg1 = 0;
  return 0;
}

// Method 30: the critical point of word 1's index into word 2 (x, y, 0); an
// index out of range becomes -1.
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* index = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!index || !point) return DbErrLog(kDbErrNullArg, "text method 30");
  double pts[4][2];
  const int n = CdTextDefPoints(Rec(h), pts);
  if (*index < 0 || *index >= n) {
    *index = -1;
    return 0;
  }
  point[0] = pts[*index][0];
  point[1] = pts[*index][1];
  point[2] = 0.0;
  return 0;
}

// Method 35: the colour byte (the wire attribute's colour), the layer
// (228) and the byte after it (229), read with their valid bytes set, or
// written (touched) where they are set.
int GenAt(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "text method 35");
  if (g->dir == kJsObjGenAtRead) {
    const R& r = *Rec(h);
    g->wire.color = r.at.color;
    g->layer = r.layer;
    g->layer2 = r.bytes[0];
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  const JsObjGenAt in = *g;
  if (Touch(h) != 0) return 1;
  R& r = *Rec(h);
  if (in.validWire) r.at.color = in.wire.color;
  if (in.validLayer) r.layer = in.layer;
  if (in.validLayer2) r.bytes[0] = in.layer2;
  return 0;
}

// Method 54: 2 without a matrix object, 3 with one.
int Dim(JsObjHandle* h, JsObjMsg* msg) { return Rec(h)->mat >= 1 ? CdObjDimAnswer3(h, msg) : CdObjDimAnswer2(h, msg); }

// Method 63: the associated object into word 2's int.
int Assoc(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "text method 63");
  *out = Rec(h)->assoc;
  return 0;
}

// Method 68: the associated object becomes word 1.
int SetAssoc(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  Rec(h)->assoc = static_cast<int32_t>(static_cast<intptr_t>(msg->arg1));
  return 0;
}

// Method 77: the record transformed by word 1's matrix, after the linked
// object; the display cleared.
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "text method 77");
  if (Touch(h) != 0) return 1;
  const int linked = h->obj->linkIdx;
  if (linked >= 1 && linked != h->idx) {
    if (const int st = OmDocObjMsgIdx(JgOm, Bin(), linked, msg); st != 0) return st;
    if (OmUpdHandle(h) != 0) return 1;
  }
  if (CdTextXform(Rec(h), mat) != 0) return 1;
  return CdObjZeroDisp(h);
}

// The moves of one stored revision: where each field of the new record
// came from (-1: not stored).
struct Layout {
  int bytes67;   // bytes 67 to 69
  int font1;     // u16 first font number
  int font2;     // u16 second font number
  int shorts;    // the two i16 of 154 and 156
  int floats8;   // the eight floats of 160
  int floats3;   // the three floats of 192
  int attr;      // the four attribute bytes of 204
  int str;       // string, then display and matrix
  int assoc;     // associated object, then the reserved word
  int bytes228;  // bytes 228, 229
  int bytes230;  // bytes 230, 231
};
constexpr Layout kLayouts[4] = {
    {-1, 68, -1, -1, 72, -1, 116, 104, -1, 120, -1},
    {67, 70, 72, 74, 80, -1, 136, 124, -1, 140, -1},
    {67, 70, 72, 74, 80, 112, 144, 124, 136, 148, 150},
    {67, 70, 72, 74, 80, 112, 124, 128, 140, 148, 150},
};

void Move(uint8_t* out, int to, const uint8_t* old, int from, int n) {
  if (from >= 0) std::memcpy(out + to, old + from, static_cast<size_t>(n));
}

// The record of a stored revision below 4 laid out at its new places.
void Relocate(const uint8_t* old, int rev, uint8_t* out) {
  const Layout& l = kLayouts[rev];
  std::memcpy(out, old, 67);
  Move(out, 67, old, l.bytes67, 3);
  uint16_t f1 = 0, f2 = 0;
  if (l.font1 >= 0) std::memcpy(&f1, old + l.font1, 2);
  if (l.font2 >= 0) std::memcpy(&f2, old + l.font2, 2);
  const int32_t n1 = f1, n2 = f2;
  std::memcpy(out + 72, &n1, 4);
  std::memcpy(out + 76, &n2, 4);
  Move(out, 154, old, l.shorts, 4);
  Move(out, 160, old, l.floats8, 32);
  Move(out, 192, old, l.floats3, 12);
  Move(out, 204, old, l.attr, 4);
  Move(out, 208, old, l.str, 12);
  Move(out, 220, old, l.assoc, 8);
  Move(out, 228, old, l.bytes228, 2);
  Move(out, 230, old, l.bytes230, 2);
}

// The defaults of the fields a revision did not have.
void Defaults(R* r, int rev) {
  auto* b = reinterpret_cast<uint8_t*>(r);
  if (rev < 1) {
    b[69] = 0;
    r->at.styleId = 0;
    r->at.word96 = -1;
    b[158] = 0;
    std::memset(b + 192, 0, 12);
  }
  if (rev < 2) {
    r->assoc = -1;
    r->reserved = 0;
    b[230] = 0;
  }
  if (rev < 4) {
    b[67] = 0;
    fnNum2Name(r->at.fontNum1, r->at.fontName, static_cast<int>(sizeof r->at.fontName));
    fnNum2Name(r->at.fontNum2, r->at.fontName2, static_cast<int>(sizeof r->at.fontName));
    // Negative: the first display converts the string's font numbers. Set,
    // not toggled, so that defaults applied twice keep the mark.
    r->at.fontNum1 = -std::abs(r->at.fontNum1);
  }
  if (rev < 5 && JkLangVerify("DoubleByte")) std::memcpy(r->at.fontName, r->at.fontName2, sizeof r->at.fontName);
  if (rev < 6) r->at.word96 = -1;
}

}  // namespace

int CdTextRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTextRevise");
  const int rev = head->revision;
  if (rev >= kCdTextRevision) return 0;
  const int oldSize = SizeOf(rev);
  try {
    void* rec = nullptr;
    if (DbReviseBegin(head, oldSize, kSize, &rec) != 0) return 1;
    if (rev < 4) {
      // Every field the old form did not hold starts at 0.
      std::memset(rec, 0, static_cast<size_t>(kSize));
      Relocate(static_cast<const uint8_t*>(head->record), rev, static_cast<uint8_t*>(rec));
    }
    Defaults(static_cast<R*>(rec), rev);
    DbReviseEnd(head, oldSize, rec, kSize, kCdTextRevision);
    R* now = static_cast<R*>(head->record);
    if (now->disp >= 1) CdDispIdxRevise(head, kKindDisp, &now->disp);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTextRevise");
  }
}

int CdTextIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdTextIo");
  try {
    uint8_t version = 1;
    JsOmEncoder* e = nullptr;
    const int size = SizeOf(head->revision);
    void* rec = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, size, &e, &rec) != 0) return 1;
    if (size == kSize) {
      R* r = static_cast<R*>(rec);
      JsIoCharFloat14 loc{};
      JsIoRec148 at{};
      std::memcpy(&loc, &r->loc, sizeof loc);
      std::memcpy(&at, &r->at, sizeof at);
      CdIoCharFloat14(e, &loc);
      CdIoRec148(e, &at);
      std::memcpy(&r->loc, &loc, sizeof loc);
      std::memcpy(&r->at, &at, sizeof at);
      for (int32_t* f : {&r->str, &r->disp, &r->mat, &r->assoc, &r->reserved}) OmIoInt(e, f);
      OmIoChar(e, &r->layer);
      for (uint8_t& c : r->bytes) OmIoChar(e, &c);
    } else {
      // An older record moves as stored, word by word; its upgrade lays it out.
      auto* words = static_cast<uint8_t*>(rec);
      for (int k = 0; k < size; k += 4) OmIoFixed4(e, words + k);
    }
    return OmEncodeEnd(ctx, e, size, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdTextIo");
  }
}

void CdTextClassSetup() {
  constexpr int c = kCdTextClass;
  OmReviseSet(c, CdTextRevise, kCdTextRevision, kSize);
  OmIoSet(c, CdTextIo);
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodRemap, Guarded<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<Net>);
  OmMethodSet(c, kOmMethodClassName, ClassName);
  OmMethodSet(c, kOmMethodIdxCheck, Guarded<IdxCheck>);
  OmMethodSet(c, kOmMethodGetMat, Guarded<GetMat>);
  OmMethodSet(c, kOmMethodVar, Guarded<Var>);
  OmMethodSet(c, kOmMethodCritPnt, Guarded<CritPnt>);
  OmMethodSet(c, kOmMethodLblMatch, CdObjLblMatchLog);
  OmMethodSet(c, kOmMethodDim, Guarded<Dim>);
  OmMethodSet(c, kOmMethodGenAt, Guarded<GenAt>);
  OmMethodSet(c, kOmMethodFeature, Guarded<Assoc>);
  OmMethodSet(c, kOmMethodSetFeature, Guarded<SetAssoc>);
  OmMethodSet(c, kOmMethodSetMat, Guarded<SetMat>);
  OmMethodSet(c, kOmMethodXform, Guarded<Xform>);
  OmMethodSet(c, kOmMethodSetMode, CdObjModeSet);
  OmMethodSet(c, kOmMethodZeroDisp, Guarded<ZeroDisp>);
  OmMethodSet(c, kOmMethodDump, Guarded<Dump>);
  OmMethodSet(c, kOmMethodCop, Guarded<DispOf>);
  OmMethodSet(c, kOmMethodSnap, Guarded<SnapReset>);
  OmMethodSet(c, kOmMethodSnapMid, Guarded<SnapReset>);
  OmMethodSet(c, kOmMethodSnapEnd2, Guarded<Snap>);
  OmMethodSet(c, kOmMethodBox, Guarded<Box>);
  OmMethodSet(c, kOmMethodUpdPath, Guarded<PushMat>);
  for (int m : {kOmMethodDisp, kOmMethodDispPass3, kOmMethodDispEdges}) OmMethodSet(c, m, Guarded<CdTextDispMsg>);
  OmMethodSet(c, kOmMethodVboAdd, Guarded<CdTextVboMsg>);
  OmMethodSet(c, kMethodPassMat, Guarded<CdTextPassMatMsg>);
  OmMethodSet(c, kOmMethodPick, Guarded<CdTextPickMsg>);
}
