// The text object's operations: creation, the accessors of its location,
// attributes, method and string, the stretch and the transform of its record,
// and the drawing of its defining points.
#include "sheet/CdText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <numbers>

#include "access/CdErr.h"
#include "access/CdObjMat.h"
#include "access/CdTargPred.h"
#include "access/CdXform.h"
#include "common/DbFtrVersion.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispGlobals.h"
#include "disp/DispMatrix.h"
#include "disp/DispPubVars.h"
#include "disp/DispTypes.h"
#include "display/CdObjDisp.h"
#include "entity/CdMat.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "pick/CdLyrFind.h"

namespace {

constexpr int kErrTextMethod = 116;  // "a text placement method that does not exist" (method)
constexpr int kFtrMatrixObject = 1480;
constexpr uint8_t kNetRgb[3] = {64, 180, 210};  // the net colour beyond the palette
constexpr int kCdTextNetPaletteMax = 31;

// Null while there is no object manager; Check, Touch and CdTextCreate test for that before they
// use the bin.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }
// Reads h->obj without a test, so call it only after Check or Touch has succeeded on the handle.
JsCdText* Rec(JsObjHandle* h) { return static_cast<JsCdText*>(h->obj->record); }

// The methods whose geometry is loc.frame. CdTextCreate stops at 4, so a 5 comes in through
// CdTextSetMethod, CdTextSetAt or a stored record.
bool IsFrame(int method) { return method == 2 || method == 4 || method == 5; }
bool IsTwoPoints(int method) { return method == 1 || method == 3; }

// The text checked against the class (reported), 0; else 1.
int Check(JsObjHandle* h) {
  if (!h || !Bin()) return DbErrLog(kDbErrNullArg, "text");
  return OmBinObjClassErr(Bin(), h, kCdTextClass) != 0 ? 1 : 0;
}

// The text checked and touched: its record, or null.
JsCdText* Touch(JsObjHandle* h) {
  if (!h || !Bin()) {
    DbErrLog(kDbErrNullArg, "text");
    return nullptr;
  }
  // The class check and the change mark come before the record is handed out, so a caller that
  // gets null has written nothing.
  if (OmDocObjChkAndTouch(JgOm, Bin(), h, kCdTextClass) != 0) return nullptr;
  return Rec(h);
}

int Layer(int layer) {
  if (layer < 0) return CdLayerActiveGet();
  JsObjHandle found{-1, nullptr, 0};
  // An index below 1 counts as not found even when the lookup itself reports success.
  if (CdLyrGetById(layer, &found) != 0 || found.idx < 1) return CdLayerActiveGet();
  return layer;
}

// The record holds floats; the transform runs in double and is rounded once, on the way back.
void XformPointF(const JsMat3* mat, float p[2]) {
  double d[2] = {p[0], p[1]};
  CdXformPnt2(mat, d);
  p[0] = static_cast<float>(d[0]);
  p[1] = static_cast<float>(d[1]);
}

// fmod keeps the sign of its argument, hence the correction: -90 gives 270, and 450 gives 90.
double Wrap360(double deg) {
  double a = std::fmod(deg, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}

}  // namespace

int CdTextXform(JsCdText* r, const JsMat3* mat) {
  if (!r || !mat) return DbErrLog(kDbErrNullArg, "CdTextXform");
  // Only the flag is tested, not the elements, so whoever changes a matrix must keep its flag true
  // to its contents.
  if (mat->ident) return 0;
  // With a matrix object the location and attributes stay as they are and only the matrix changes.
  // mat is the left factor, so it acts after the text's own matrix.
  if (r->mat >= 1) {
    JsMat3 own{};
    if (CdObjGetMat(r->mat, &own) != 0) return 1;
    JsMat3 out{};
    diMultMat(mat, &own, &out);
    return CdObjSetMat3(r->mat, &out) != 0 ? 1 : 0;
  }
  JsCdTextLoc& loc = r->loc;
  const int method = r->at.placement;
  XformPointF(mat, loc.ins);
  XformPointF(mat, loc.second);
  if (IsFrame(method)) {
    // The size is taken before the first corner is overwritten, then laid off from the moved
    // corner. A move by (5, 5) turns {0, 0, 40, 10} into {5, 5, 45, 15}; the frame stays parallel
    // to the axes.
    const float w = loc.frame[2] - loc.frame[0], h = loc.frame[3] - loc.frame[1];
    XformPointF(mat, loc.frame);
    loc.frame[2] = loc.frame[0] + w;
    loc.frame[3] = loc.frame[1] + h;
  }
  // Must run before the flag is flipped below: reference points made there start from the
  // insertion point already moved, and would otherwise be transformed twice.
  if (loc.mirror) {
    XformPointF(mat, &loc.mirrorRef[0]);
    XformPointF(mat, &loc.mirrorRef[2]);
  }
  if (method == kCdTextAtPoint) {
    // The angle is stored in degrees. It is carried as a direction rather than added to, so turns
    // and reflections take the same path: 30 degrees reflected in the y axis becomes 150.
    const double rad = r->at.txtAngle * std::numbers::pi / 180.0;
    double dir[2] = {std::cos(rad), std::sin(rad)};
    CdXformDir2(mat, dir);
    const double deg = Wrap360(std::atan2(dir[1], dir[0]) * 180.0 / std::numbers::pi);
    r->at.txtAngle = static_cast<float>(deg);
    if (CdIntvlIsNeg(mat)) {
      // The flag toggles, so a second reflection clears it. When it becomes set, the mirror line
      // runs from the insertion point one unit along the new text direction: with the point at
      // (10, 20) and 90 degrees, to (10, 21).
      loc.mirror = loc.mirror ? 0 : 1;
      if (loc.mirror) {
        const double a = deg * std::numbers::pi / 180.0;
        loc.mirrorRef[0] = loc.ins[0];
        loc.mirrorRef[1] = loc.ins[1];
        loc.mirrorRef[2] = static_cast<float>(loc.ins[0] + std::cos(a));
        loc.mirrorRef[3] = static_cast<float>(loc.ins[1] + std::sin(a));
      }
    }
  }
  // The length of the matrix's second column is its scale along y. A turn leaves it at 1 and the
  // height unchanged; a scale of 2 takes a height of 3.5 to 7. This applies to every method.
  const double yLen = std::hypot(mat->m[0][1], mat->m[1][1], mat->m[2][1]);
  r->at.charHeight = static_cast<float>(r->at.charHeight * yLen);
  return 0;
}

int CdTextCreate(int method, const char* text, const JsCdTextLoc* loc, const JsCdTextAt* at, int layer,
                 const JsMat3* mat, JsObjHandle* handle) {
  constexpr const char* kOp = "CdTextCreate";
  if (method > kCdTextMethodCreateMax) {
    CdErrInt(kErrTextMethod, method);
    return 1;
  }
  if (!loc || !handle || !Bin()) return DbErrLog(kDbErrNullArg, kOp);
  // A negative method gets the general argument error; only one above the maximum gets the error
  // that names the method.
  if (method < 0) return DbErrLog(kDbErrBadArg, kOp);
  try {
    JsCdText r{};
    r.loc = *loc;
    r.at = at ? *at : JgCdTextAt;
    // The method argument overrides the placement in the attributes. It must be in place before
    // CdTextXform below, which chooses the fields to move by it.
    r.at.placement = static_cast<uint8_t>(method);
    r.layer = static_cast<uint8_t>(Layer(layer));
    // -1 stands for no object, so undo deletes just the indices that were filled in by then.
    r.str = r.disp = r.mat = r.assoc = -1;
    // What was made is deleted again on a failure.
    auto undo = [&r]() {
      for (int32_t* f : {&r.str, &r.disp, &r.mat})
        if (*f >= 1) OmDocObjDelIdx(JgOm, Bin(), *f);
      return 1;
    };
    if (OmStringCreate(text ? text : "", 0, &r.str) != 0 || OmNullCreateForDisplay(&r.disp) != 0) return undo();
    bool makeMat = false;
    // A null matrix counts as the identity; the 3D case needs one, as it makes a matrix object
    // even when no matrix was given.
    JsMat3 m = mat ? *mat : JgIdentMat3;
    if (FtrFrom(kFtrMatrixObject)) {
      if (CdTargDim() == 3)
        makeMat = true;
      else if (mat && !mat->ident && CdTextXform(&r, mat) != 0)
        return undo();
    } else {
      makeMat = mat && !mat->ident;
    }
    // The matrix object is made before the text is added, because the added record must already
    // carry its index.
    if (makeMat) {
      JsObjHandle mh{-1, nullptr, 0};
      if (CdMatCreate(&m, 0, &mh) != 0) return undo();
      r.mat = mh.idx;
    }
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(sizeof r);
    head.classWord = OmClassWord(kCdTextClass, kCdTextRevision);
    if (OmDocObjAdd(JgOm, Bin(), &head, handle) != 0) return undo();
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTextGetLoc(JsObjHandle* text, JsCdTextLoc* loc) {
  if (!loc) return DbErrLog(kDbErrNullArg, "CdTextGetLoc");
  if (Check(text) != 0) return 1;
  *loc = Rec(text)->loc;
  return 0;
}

int CdTextSetLoc(JsObjHandle* text, const JsCdTextLoc* loc) {
  // Arguments are tested before Touch, so a bad call does not mark the text as changed.
  if (!loc) return DbErrLog(kDbErrNullArg, "CdTextSetLoc");
  JsCdText* r = Touch(text);
  if (!r) return 1;
  r->loc = *loc;
  CdObjZeroDisp(text);
  return 0;
}

int CdTextGetAt(JsObjHandle* text, JsCdTextAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdTextGetAt");
  if (Check(text) != 0) return 1;
  *at = Rec(text)->at;
  return 0;
}

int CdTextSetAt(JsObjHandle* text, const JsCdTextAt* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdTextSetAt");
  JsCdText* r = Touch(text);
  if (!r) return 1;
  r->at = *at;
  // Tests the placement just stored, not the former one. With the frame {0, 0, 40, 10} the
  // insertion x becomes 0 for left, 20 for centre and 40 for right.
  if (IsFrame(r->at.placement)) {
    const float* f = r->loc.frame;
    const int h = static_cast<uint8_t>(r->at.hAlign);
    r->loc.ins[0] = h == kCdTextCentre ? (f[0] + f[2]) / 2 : h == kCdTextRight ? f[2] : f[0];
    const int v = static_cast<uint8_t>(r->at.vAlign);
    // The frame's y values may be stored in either order, so top and bottom are sorted out here.
    const float top = std::fmax(f[1], f[3]), bottom = std::fmin(f[1], f[3]);
    // The vertical value is folded to one of three: with y from 0 to 10, a 2 gives y 10 and is
    // stored as 1, a 4 gives y 0 and is stored as 5. Others take the middle, y 5, and a value
    // above 5 is kept as it is.
    if (v == 1 || v == 2) {
      r->loc.ins[1] = top;
      r->at.vAlign = kCdTextTop;
    } else if (v == 4 || v == 5) {
      r->loc.ins[1] = bottom;
      r->at.vAlign = kCdTextBottom;
    } else {
      r->loc.ins[1] = (f[1] + f[3]) / 2;
      if (v == 0 || v == 3) r->at.vAlign = kCdTextMiddle;
    }
    r->at.vAlignType = 1;  // the position is valid
  }
  CdObjZeroDisp(text);
  return 0;
}

int CdTextGetMethod(JsObjHandle* text, int* method) {
  if (!method) return DbErrLog(kDbErrNullArg, "CdTextGetMethod");
  if (Check(text) != 0) return 1;
  *method = Rec(text)->at.placement;
  return 0;
}

int CdTextSetMethod(JsObjHandle* text, int method) {
  // The limits are those of the stored byte, wider than the range CdTextCreate accepts.
  if (method < 0 || method > 255) return DbErrLog(kDbErrBadArg, "CdTextSetMethod");
  JsCdText* r = Touch(text);
  if (!r) return 1;
  r->at.placement = static_cast<uint8_t>(method);
  return 0;
}

int CdTextGetStr(JsObjHandle* text, char** string) {
  // The result is nulled before the class check, so the caller finds null there when the handle is
  // refused.
  if (!string) return DbErrLog(kDbErrNullArg, "CdTextGetStr");
  *string = nullptr;
  if (Check(text) != 0) return 1;
  return OmBinStringInqStringMem(Bin(), Rec(text)->str, string) != 0 ? 1 : 0;
}

int CdTextStrMod(JsObjHandle* text, const char* string) {
  if (!string) return DbErrLog(kDbErrNullArg, "CdTextStrMod");
  if (Check(text) != 0) return 1;
  // The new text goes into the existing string object; the text's record keeps the same index.
  if (OmDocStringMod(JgOm, Bin(), Rec(text)->str, string) != 0) return 1;
  CdObjZeroDisp(text);
  return 0;
}

int CdTextStrch(JsObjHandle* text, const JsCdTextStretch* stretch) {
  if (!stretch) return DbErrLog(kDbErrNullArg, "CdTextStrch");
  // Without the flag the call still reports a wrong class, but does not mark the text as changed.
  if (!stretch->flag) return Check(text);
  JsCdText* r = Touch(text);
  if (!r) return 1;
  if (r->mat >= 1) {
    JsMat3 m{};
    if (CdObjGetMat(r->mat, &m) != 0) return 1;
    // Column 3 holds the translation, so the move is made along the outer axes, unaffected by the
    // matrix's own turn or scale.
    for (int k = 0; k < 3; ++k) m.m[k][3] += stretch->delta[k];
    // Left set, the flag would make code that tests it, as CdTextXform does, take the moved matrix
    // for the identity.
    m.ident = 0;
    if (CdObjSetMat3(r->mat, &m) != 0) return 1;
  } else {
    // A text in the plane has no z, so delta[2] is not used here.
    r->loc.ins[0] = static_cast<float>(r->loc.ins[0] + stretch->delta[0]);
    r->loc.ins[1] = static_cast<float>(r->loc.ins[1] + stretch->delta[1]);
  }
  CdObjZeroDisp(text);
  return 0;
}

int CdTextDefPoints(const JsCdText* r, double pts[4][2]) {
  if (!r || !pts) return 0;
  const JsCdTextLoc& l = r->loc;
  const int method = r->at.placement;
  if (IsFrame(method)) {
    // The corners run round the frame, so neighbours in the array share an edge; the closed
    // outline in CdTextDrawNetNoUse depends on this order.
    const double corners[4][2] = {
        {l.frame[0], l.frame[1]}, {l.frame[2], l.frame[1]}, {l.frame[2], l.frame[3]}, {l.frame[0], l.frame[3]}};
    std::memcpy(pts, corners, sizeof corners);
    return 4;
  }
  pts[0][0] = l.ins[0];
  pts[0][1] = l.ins[1];
  // Any method that is neither a frame nor a two-point one, including numbers above 5, yields the
  // insertion point alone.
  if (!IsTwoPoints(method)) return 1;
  pts[1][0] = l.second[0];
  pts[1][1] = l.second[1];
  return 2;
}

int CdTextDrawNetNoUse(JsObjHandle* text, int colour, int width, int colour2, int width2, int flags) {
  if (Check(text) != 0) return 1;
  double pts[4][2];
  const int n = CdTextDefPoints(Rec(text), pts);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return 0;
  auto rgbOf = [](int c, uint8_t rgb[3]) {
    if (c < 0 || c > kCdTextNetPaletteMax) {
      std::memcpy(rgb, kNetRgb, 3);
      return;
    }
    const DiColor& e = JgColorEnv.color[c];
    rgb[0] = e.r, rgb[1] = e.g, rgb[2] = e.b;
  };
  if (flags & kCdTextNetPoints) {
    DiMarkerRec m{};
    rgbOf(colour, m.rgb);
    // The width is stored in a byte, so it is clamped first: 300 becomes 255 and -1 becomes 0.
    m.width = static_cast<uint8_t>(std::clamp(width, 0, 255));
    for (int k = 0; k < n; ++k) {
      m.x = static_cast<float>(pts[k][0]), m.y = static_cast<float>(pts[k][1]), m.z = 0.0f;
      if (pv->fn.marker) pv->fn.marker(&m);
    }
  }
  // The segment of a two-point text, the closed frame of a frame text.
  const int segments = n == 2 ? 1 : n == 4 ? 4 : 0;
  if ((flags & kCdTextNetLines) && segments > 0) {
    DiWireAttr at{};
    rgbOf(colour2, at.rgb);
    at.width = static_cast<uint8_t>(std::clamp(width2, 0, 255));
    if (pv->fn.wireAt) pv->fn.wireAt(&at);
    for (int k = 0; k < segments; ++k) {
      // The modulo closes the frame: with n = 4, segment 3 runs from corner 3 back to corner 0.
      const int j = (k + 1) % n;
      DiLineRec r{};
      r.flag = 1;
      r.p0[0] = static_cast<float>(pts[k][0]), r.p0[1] = static_cast<float>(pts[k][1]);
      r.p1[0] = static_cast<float>(pts[j][0]), r.p1[1] = static_cast<float>(pts[j][1]);
      if (pv->fn.line) pv->fn.line(0, &r);
    }
  }
  return 0;
}

int CdTextFnAttr(const JsCdText* rec, JsFnTextAttr* fn) {
  if (!rec || !fn) return DbErrLog(kDbErrNullArg, "CdTextFnAttr");
  const JsCdTextAt& a = rec->at;
  const JsCdTextLoc& l = rec->loc;
  *fn = JsFnTextAttr{};
  fn->horMode = a.hAlignType;
  fn->horAlign = static_cast<uint8_t>(a.hAlign);
  fn->verMode = a.vAlignType;
  fn->verAlign = static_cast<uint8_t>(a.vAlign);
  fn->boxKind = a.placement;
  fn->pitchMode = a.fontType;
  fn->bold = a.bold;
  fn->lineFlags = a.underline;
  fn->italic = a.italic;
  std::memcpy(fn->font, a.fontName, sizeof fn->font);
  std::memcpy(fn->font2, a.fontName2, sizeof fn->font2);
  // The names are copied at full field width and may fill it, so the last byte is forced to end
  // the string.
  fn->font[sizeof fn->font - 1] = fn->font2[sizeof fn->font2 - 1] = '\0';
  fn->fitMode = a.wordWrap;
  fn->angle = a.txtAngle;
  fn->charAngle = a.txtPath;
  // Both width factors go into one value: 0.8 and 1.5 give 1.2.
  fn->aspect = a.charAspect * a.txtExpansion;
  fn->spacing = a.charSpace;
  fn->height = a.charHeight;
  fn->lineSpacing = a.lineSpace;
  fn->slant = a.slantAngle;
  fn->taper = 1.0f;
  fn->firstIndent = a.firstIndent;
  fn->hangIndent = a.hangIndent;
  fn->rightIndent = a.rightIndent;
  fn->scale = 1.0f;
  fn->mapPoints = l.mirror ? 1 : 0;
  std::memcpy(fn->point1, l.ins, sizeof fn->point1);
  std::memcpy(fn->point2, l.second, sizeof fn->point2);
  if (l.mirror) {
    std::memcpy(fn->mirrorFrom, l.mirrorRef, sizeof fn->mirrorFrom);
    std::memcpy(fn->mirrorTo, l.mirrorRef + 2, sizeof fn->mirrorTo);
  }
  std::memcpy(fn->frame, l.frame, sizeof fn->frame);
  // The corners may be stored right to left, hence the absolute value: x from 40 to 0 still gives
  // a width of 40.
  if (IsFrame(a.placement)) fn->boxWidth = std::fabs(l.frame[2] - l.frame[0]);
  return 0;
}

int CdTextFnLocBack(const JsFnTextAttr* fn, JsCdTextLoc* loc) {
  if (!fn || !loc) return DbErrLog(kDbErrNullArg, "CdTextFnLocBack");
  loc->mirror = fn->mapPoints ? 1 : 0;
  std::memcpy(loc->ins, fn->point1, sizeof loc->ins);
  std::memcpy(loc->second, fn->point2, sizeof loc->second);
  // The mirror points are copied even when the flag is clear, unlike in CdTextFnAttr; they count
  // only while it is set. The reserved values of the location keep what the caller had in them.
  std::memcpy(loc->mirrorRef, fn->mirrorFrom, sizeof fn->mirrorFrom);
  std::memcpy(loc->mirrorRef + 2, fn->mirrorTo, sizeof fn->mirrorTo);
  std::memcpy(loc->frame, fn->frame, sizeof loc->frame);
  return 0;
}
