// A dimension's attributes: the record's compact copy of the attribute
// record, the attributes of its datums and the colour traversal.
#include "annotobj/CdDimAt.h"

#include <cstring>
#include <vector>

#include "annotobj/CdDat.h"
#include "annotobj/CdDatInt.h"
#include "annotobj/CdDimText.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "feature/CdDmat.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"

using namespace Halvern::Tarvo::Db;

namespace {

// The active bin is looked up at each call, so nothing here keeps a bin across a switch; without
// an object manager the result is null.
JsObjBin* Bin() { return JgOm ? JgOm->activeBin : nullptr; }

// The record of a dimension after the class check; null on a wrong class or
// a short record (reported when report is set).
JsCdDim* Open(JsObjHandle* dim, bool report = true) {
  // The null test comes first because the class checks below take the handle and the record is
  // then reached through dim->obj.
  if (!dim) {
    if (report) DbErrLog(kDbErrNullArg, "dimension attributes");
    return nullptr;
  }
  // The reporting check serves calls that expect a dimension. CdDimSetColor asks for the silent
  // one, since a traversal also hands it objects of other classes.
  const int st = report ? OmBinObjClassErr(Bin(), dim, kCdClsDim) : OmBinObjCheck(Bin(), dim, kCdClsDim);
  if (st != 0) return nullptr;
  // A record of an older revision is shorter than JsCdDim (432 bytes at revision 6, for instance),
  // and the fields past its end must not be read, so it is refused here.
  if (!dim->obj->record || dim->obj->size < static_cast<int>(sizeof(JsCdDim))) {
    if (report) DbErrLog(kDbErrBadArg, "dimension attributes: short record");
    return nullptr;
  }
  return static_cast<JsCdDim*>(dim->obj->record);
}

// Touches and locks the dimension (the record may move: opened again); the
// lock is released when the scope ends.
class TouchLock {
 public:
  // Rec() stays null when the class check, the touch or the second opening fails, so a caller
  // needs only that one test. locked_ is set before the second opening so that a failure there
  // still releases the lock.
  explicit TouchLock(JsObjHandle* dim) : dim_(dim) {
    if (!Open(dim)) return;
    if (OmObjTouchAndLock(dim) != 0) return;
    locked_ = true;
    rec_ = Open(dim);
  }
  ~TouchLock() {
    if (locked_) OmBinObjUnLock(Bin(), dim_, nullptr);
  }
  // A copy would release the same lock a second time in its destructor.
  TouchLock(const TouchLock&) = delete;
  TouchLock& operator=(const TouchLock&) = delete;
  JsCdDim* Rec() const { return rec_; }

 private:
  JsObjHandle* dim_;
  bool locked_ = false;
  JsCdDim* rec_ = nullptr;
};

// Only the low byte survives: 300 is stored as 44 and -1 as 255. BytesToInts widens without a
// sign, so a stored -1 comes back as 255.
template <class T>
void IntsToBytes(const int32_t* from, T* to, int n) {
  for (int i = 0; i < n; ++i) to[i] = static_cast<T>(static_cast<uint8_t>(from[i]));
}
template <class T>
void BytesToInts(const T* from, int32_t* to, int n) {
  for (int i = 0; i < n; ++i) to[i] = static_cast<uint8_t>(from[i]);
}
// Reals lose precision on the way through the record: 0.1 comes back as about 0.1000000015, so a
// value read back should not be compared for equality with the one set.
void RealsToFloats(const double* from, float* to, int n) {
  for (int i = 0; i < n; ++i) to[i] = static_cast<float>(from[i]);
}
void FloatsToReals(const float* from, double* to, int n) {
  for (int i = 0; i < n; ++i) to[i] = from[i];
}

// The runs of contiguous fields of the attribute record and their counts.
constexpr int kColPrec = 9;    // extension line colour to angular alternate precision
// The copies start at the address of the first field and walk on by these counts, so the fields of
// each run must stay adjacent and in the same order in the attribute record. A field added inside
// a run changes its count and shifts the stored bytes behind it.
constexpr int kUnitInts = 8;   // alternate unit to angular type
constexpr int kTextInts = 21;  // text offset to dimension line flipped
constexpr int kTermInts = 30;  // same terminators to size not fitted
constexpr int kReals = 13;     // alternate factor to baseline spacing
// The slots of reals follow one another: 0 to 12 hold the run from altFac, 13 this one, 14 and 15
// the two terminator sizes. CdDimAtToObj leaves slot 13 alone, while ObjToAt reads it.
constexpr int kRealsReal106 = 13;
constexpr int kRealsTrmSize = 14;
constexpr uint8_t kValueLabelOff = 0x1;  // bit 0 of byte 192

// The datums of the record's group; false when it cannot be listed.
bool Datums(const JsCdDim* rec, std::vector<int>* out) { return DatInt::DatGroupMembers(Bin(), rec->datGrp, out); }

// The own attributes of datum idx set, the attribute object made when it
// has none.
int DatAtSet(int idx, const JsDimAttr* at) {
  JsObjHandle h{idx, nullptr, 0};
  if (OmBinObjClassErr(Bin(), &h, kCdClsDimDat) != 0) return 1;
  // An existing attribute object is rewritten in place; a new one is created only for a datum
  // whose link is below 1.
  if (static_cast<const JsCdDat*>(h.obj->record)->ownAt >= 1) return CdDatSetOwnAt(&h, at);
  int made = -1;
  if (CdDmatCreate("", "", at, &made) != 0) return 1;
  // The new object is not linked yet, so when the datum cannot be touched it is deleted again
  // rather than left without an owner.
  if (DatInt::DatTouch(&h) != 0 || OmUpdHandle(&h) != 0) {
    OmDocObjDelIdx(JgOm, Bin(), made);
    return 1;
  }
  // The record is reached through the handle again because the touch may have moved it.
  static_cast<JsCdDat*>(h.obj->record)->ownAt = made;
  return 0;
}

}  // namespace

void CdDimAtToObj(const JsDimAttr* at, JsCdDim* rec) {
  if (!at || !rec) return;
  IntsToBytes(&at->extLnColor, rec->colPrec, kColPrec);
  rec->wire.color = static_cast<uint8_t>(at->dimLnColor);
  rec->textStyle = at->txtAux;
  std::memcpy(rec->font, at->fontName, sizeof rec->font);
  std::memcpy(rec->font2, at->fontName2, sizeof rec->font2);
  // The copies take the full arrays, so a name that fills its array has no terminator; the last
  // character is given up for one.
  rec->font[sizeof rec->font - 1] = rec->font2[sizeof rec->font2 - 1] = '\0';
  IntsToBytes(&at->altUnit, rec->unitInts, kUnitInts);
  IntsToBytes(&at->txtOffset, rec->textInts, kTextInts);
  rec->nameMode = static_cast<uint8_t>(at->stdSet);
  rec->balloonSize = static_cast<uint8_t>(at->blnSizeType);
  rec->styleId = at->styleId;
  IntsToBytes(&at->sameTrm, rec->termInts, kTermInts);
  rec->wire.lineType = static_cast<uint8_t>(at->dimLnType);
  rec->wire.width = static_cast<uint8_t>(at->dimLnSize);
  // Only bit 0 changes, because bits 1 and 2 carry information flags that CdDimCreate.cpp stores
  // in the same byte: 6 with the label off becomes 7.
  rec->flags192 = static_cast<uint8_t>((rec->flags192 & ~kValueLabelOff) | (at->valueLabelOff ? kValueLabelOff : 0));
  rec->tolFromPart = static_cast<uint8_t>(at->tolFromPart);
  rec->tolFormat[0] = static_cast<uint8_t>(at->tolZoneFmt);
  rec->tolFormat[1] = static_cast<uint8_t>(at->tolFitFmt);
  rec->objFlags1 = static_cast<uint8_t>(at->objFlags);
  rec->objFlags2 = static_cast<uint8_t>(at->clFlags);
  rec->qtyPlace = static_cast<uint8_t>(at->qtyPlace);
  rec->leader = at->leaderType;
  rec->fontType = at->fontType;
  RealsToFloats(&at->altFac, rec->reals, kReals);
  rec->reals[kRealsTrmSize] = static_cast<float>(at->trmSize1);
  rec->reals[kRealsTrmSize + 1] = static_cast<float>(at->trmSize2);
  rec->termWidth[0] = static_cast<float>(at->trmAux1);
  rec->termWidth[1] = static_cast<float>(at->trmAux2);
  RealsToFloats(&at->cenMarkSize, rec->sizes, 4);
  RealsToFloats(&at->dtmPntSize, rec->sizes2, 4);
  rec->extAngle = static_cast<float>(at->extLnAngle);
  // objFlags1 was filled from the new attributes above, so the new setting decides whether the
  // overrun is passed on, not the one the dimension had before.
  if (rec->datGrp >= 1 && (rec->objFlags1 & 0x1) == 0) CdDatUpdOverrun(rec->datGrp, at->overrun);
}

// The record's copy into the attribute record (no texts).
static void ObjToAt(const JsCdDim* rec, JsDimAttr* at) {
  BytesToInts(rec->colPrec, &at->extLnColor, kColPrec);
  at->txtAux = rec->textStyle;
  std::memcpy(at->fontName, rec->font, sizeof at->fontName);
  std::memcpy(at->fontName2, rec->font2, sizeof at->fontName2);
  at->fontName[sizeof at->fontName - 1] = at->fontName2[sizeof at->fontName2 - 1] = '\0';
  BytesToInts(rec->unitInts, &at->altUnit, kUnitInts);
  BytesToInts(rec->textInts, &at->txtOffset, kTextInts);
  // The record has no copy of the drawing standard, so the current one is given whatever was in
  // force when the dimension was made.
  at->dwgStd = JgCdDimAttr.dwgStd;
  at->stdSet = rec->nameMode;
  at->blnSizeType = rec->balloonSize;
  at->styleId = rec->styleId;
  BytesToInts(rec->termInts, &at->sameTrm, kTermInts);
  at->valueLabelOff = rec->flags192 & kValueLabelOff;
  at->tolFromPart = rec->tolFromPart;
  at->tolZoneFmt = rec->tolFormat[0];
  at->tolFitFmt = rec->tolFormat[1];
  at->objFlags = rec->objFlags1;
  at->clFlags = rec->objFlags2;
  at->qtyPlace = rec->qtyPlace;
  at->leaderType = rec->leader;
  at->fontType = rec->fontType;
  FloatsToReals(rec->reals, &at->altFac, kReals);
  at->real106 = rec->reals[kRealsReal106];
  at->trmSize1 = rec->reals[kRealsTrmSize];
  at->trmSize2 = rec->reals[kRealsTrmSize + 1];
  at->trmAux1 = rec->termWidth[0];
  at->trmAux2 = rec->termWidth[1];
  FloatsToReals(rec->sizes, &at->cenMarkSize, 4);
  FloatsToReals(rec->sizes2, &at->dtmPntSize, 4);
  at->extLnAngle = rec->extAngle;
}

int CdDimGetAt(JsObjHandle* dim, JsDimAttr* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdDimGetAt");
  std::memset(at, 0, sizeof *at);
  const JsCdDim* rec = Open(dim);
  if (!rec) return 1;
  ObjToAt(rec, at);
  const std::optional<std::string> text = DimText::Read(rec->text);
  const std::string s = text.value_or("");
  DimText::Sec1Read(DimText::SecExtract(s, 1).value_or(""), at);
  DimText::Sec3Read(DimText::SecExtract(s, 3).value_or(""), at);
  return 0;
}

int CdDimSetAt(JsObjHandle* dim, const JsDimAttr* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdDimSetAt");
  TouchLock lock(dim);
  JsCdDim* rec = lock.Rec();
  if (!rec) return 1;
  CdDimAtToObj(at, rec);
  // The string index is worked on in a local copy, because the record may move while the string is
  // rewritten. The sections read as 1 and 3 are addressed here as -1 and -3.
  int text = rec->text;
  int st = DimText::SecReplace(&text, -1, DimText::Sec1Of(*at).c_str());
  if (st == 0) st = DimText::SecReplace(&text, -3, DimText::Sec3Of(*at).c_str());
  // This runs after a failed section too: the record already holds the new attributes, so the
  // displays must be cleared in any case.
  if ((rec = Open(dim)) != nullptr) {
    rec->text = text;
    CdDatZeroDsp(rec->datGrp);
  }
  return st;
}

int CdDimGetDatAt(JsObjHandle* dim, int index, JsDimAttr* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdDimGetDatAt");
  const JsCdDim* rec = Open(dim);
  if (!rec) return 1;
  if (rec->datGrp < 1) return 1;
  std::vector<int> dats;
  // The index is tested only for types whose members have their own attributes: with 3 datums, 0
  // to 2 pass. For other types it is ignored and the list stays empty.
  if (DatInt::DatMemberAttrType(rec->type)) {
    if (!Datums(rec, &dats) || index < 0 || index >= static_cast<int>(dats.size())) return 1;
  }
  // CdDimGetAt zeroes and fills the whole record, so it must come before the datum's own
  // attributes are laid over it.
  if (CdDimGetAt(dim, at) != 0) return 1;
  if (dats.empty()) return 0;
  JsObjHandle d{dats[static_cast<size_t>(index)], nullptr, 0};
  return CdDatGetOwnAt(&d, at) != 0 ? 1 : 0;
}

int CdDimDatAtToObj(const JsCdDim* rec, const JsDimAttr* at, int index) {
  if (!rec || !at) return DbErrLog(kDbErrNullArg, "CdDimDatAtToObj");
  std::vector<int> dats;
  if (!Datums(rec, &dats)) return 1;
  if (index >= 0) {
    if (index >= static_cast<int>(dats.size())) return 1;
    return DatAtSet(dats[static_cast<size_t>(index)], at);
  }
  for (int d : dats)
    if (DatAtSet(d, at) != 0) return 1;
  return 0;
}

int CdDimSetDatAt(JsObjHandle* dim, int index, const JsDimAttr* at) {
  if (!at) return DbErrLog(kDbErrNullArg, "CdDimSetDatAt");
  int st = 0;
  {
    // The inner scope ends the lock before CdDimSetAt below takes its own on the same dimension.
    TouchLock lock(dim);
    const JsCdDim* rec = lock.Rec();
    if (!rec || rec->datGrp < 1) return 1;
    if (DatInt::DatMemberAttrType(rec->type)) {
      // Making attribute objects may move the dimension's record, so the datums are set from a
      // copy. The displays are cleared even after a failure, as datums before the failing one may
      // have changed.
      const JsCdDim copy = *rec;
      st = CdDimDatAtToObj(&copy, at, index);
      CdDatZeroDsp(copy.datGrp);
      return st;
    }
  }
  return CdDimSetAt(dim, at);
}

int CdDimSetColor(JsObjHandle* h, JsObjMsg* blk) {
  if (!Open(h, false)) return 0;
  if (!blk || !blk->arg1) return DbErrLog(kDbErrNullArg, "CdDimSetColor");
  const uint8_t colour = *reinterpret_cast<const uint8_t*>(blk->arg1);
  if (OmDocObjTouch(JgOm, Bin(), h) != 0) return 1;
  JsCdDim* rec = Open(h);
  if (!rec) return 1;
  if (rec->weak) return 0;
  // The first three bytes of the run starting at extLnColor are colours. The dimension line's
  // colour lives in the wire, where CdDimAtToObj puts it, so both places are set.
  rec->colPrec[0] = rec->colPrec[1] = rec->colPrec[2] = colour;
  rec->wire.color = colour;
  CdDatZeroDsp(rec->datGrp);
  return 0;
}
