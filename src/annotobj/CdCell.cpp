// The table cell object (class 145): creation, reading and writing through
// the cell record, its text, the push of its format into a linked hole
// callout, and the handlers of its messages.
#include "annotobj/CdCell.h"

#include <cstring>

#include "access/CdObjHelp.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/AnnotObjMsg.h"
#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "dimeval/JsDimAttr.h"
#include "entity/CdPointMsg.h"
#include "feature/CdObjGeneric.h"
#include "om/OmCopy.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PointMsg;
using namespace Halvern::Tarvo::Db::AnnotObj;

namespace {

using R = JsCdCellRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kCls = kCdClsCell;
constexpr int kMsgClassName = 915;
constexpr int kMsgText = 916;
constexpr int kMsgWord4 = 193;
constexpr int kMsgObjRef = 322;
constexpr int kMsgColFmt = 574;
constexpr int kMsgTblRef = 1050;
constexpr int kMsgTblRef2 = 1439;
constexpr int kMsgHMargin = 903;
constexpr int kMsgVMargin = 912;
constexpr int kMsgFixed = 2181;
constexpr int kMsgLink = 2182;

// Stored sizes of the older revisions.
constexpr int kSizeRev1 = 80;
constexpr int kSizeRev2 = 100;
constexpr int kSizeRev4 = 180;
constexpr int kSizeRev5 = 188;

// Rec<R> reads a full kSize bytes, so a record still in a shorter, older layout counts as not live
// here, just as a missing one does.
bool Live(JsObjHandle* h) { return h->obj && h->obj->record && h->obj->size >= kSize; }
bool IsCell(JsObjHandle* h) { return OmBinObjClassErr(ActiveBin(), h, kCls) == 0 && Live(h); }

// The size comes from the revision kept with the object, not from sizeof(R), because older objects
// hold shorter records. Revision 3, for example, fails the tests for up to 1 and for 2, passes the
// one for up to 4 and gives 180.
int StoredSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "CdCell method 0");
  const int rev = h->obj->revision;
  *size = rev <= 1 ? kSizeRev1 : rev == 2 ? kSizeRev2 : rev <= 4 ? kSizeRev4 : rev == 5 ? kSizeRev5 : kSize;
  return 0;
}

int ClassNameC(JsObjHandle*, JsObjMsg* msg) { return ClassName(msg, kMsgClassName); }

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  CdPrtClass(msg, DumpLabel(kMsgClassName), h->idx);
  CdPrtIdx(msg, DumpLabel(kMsgText), r.text);
  CdPrtIdx(msg, DumpLabel(kMsgWord4), r.word4);
  CdPrtIdx(msg, DumpLabel(kMsgObjRef), r.objRef);
  CdPrtIdx(msg, DumpLabel(kMsgColFmt), r.colFmt);
  CdPrtIdx2(msg, DumpLabel(kMsgTblRef), DumpLabel(kMsgTblRef2), r.tblRef);
  CdPrtInt(msg, DumpLabel(kMsgClassName), r.content);
  CdPrtValUnit(msg, DumpLabel(kMsgHMargin), r.hMargin);
  CdPrtValUnit(msg, DumpLabel(kMsgVMargin), r.vMargin);
  CdPrtInt(msg, DumpLabel(kMsgFixed), r.flags & kCdCellOwnFormat);
  CdPrtIdx(msg, DumpLabel(kMsgLink), r.link);
  return DumpInherited(h, msg);
}

// Seven references are mapped in place and the first failure ends the loop, so the fields before
// it are already changed when 1 comes back. A new index field in the record must join this list,
// or a copied cell would keep the old index.
int Remap(JsObjHandle* h, JsObjMsg* msg) {
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  for (int32_t* f : {&r->text, &r->word4, &r->objRef, &r->dimRef, &r->colFmt, &r->tblRef, &r->link}) {
    if (OmIdxMap(f) != 0) return 1;
  }
  return CdLblMap(h, msg) != 0 ? 1 : 0;
}

// Only the text and the link get the message, the same two objects that Delete removes. The other
// indices are plain references and are not followed.
int Net(JsObjHandle* h, JsObjMsg* msg) {
  const R r = *Rec<R>(h);
  return Halvern::Tarvo::Db::AnnotMsg::AnnotNetLinks(msg, {r.text, r.link});
}

// 51 (a word, get and set), 105 (a word, get), 212, 282, 283 (bytes).
int Var(JsObjHandle* h, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "CdCell method 27");
  const int n = *code < 0 ? -*code : *code;
  // The sign of the code gives the direction: -51 copies the column format out to the caller, 51
  // stores the caller's value.
  const bool read = *code < 0;
  const bool known = n == kCdCellVarColFmt || (n == kCdCellVarTblRef && read) || n == kCdCellVarContent ||
                     n == kCdCellVarFlags || n == kCdCellVarFormat;
  // An unsupported code is no error: it is cleared to 0 and the answer is 0. Code 105 in the set
  // direction ends here, because tblRef can only be read.
  if (!known) {
    *code = 0;
    return 0;
  }
  void* value = reinterpret_cast<void*>(msg->arg2);
  if (!value) return DbErrLog(kDbErrNullArg, "CdCell method 27");
  if (!read && Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  void* field = n == kCdCellVarColFmt    ? static_cast<void*>(&r->colFmt)
                : n == kCdCellVarTblRef  ? static_cast<void*>(&r->tblRef)
                : n == kCdCellVarContent ? static_cast<void*>(&r->content)
                : n == kCdCellVarFlags   ? static_cast<void*>(&r->flags)
                                         : static_cast<void*>(&r->numFormat);
  // The caller's buffer must match the variable: four bytes for the two references, one byte for
  // the others.
  const size_t width = n == kCdCellVarColFmt || n == kCdCellVarTblRef ? 4 : 1;
  if (read) {
    std::memcpy(value, field, width);
  } else {
    std::memcpy(field, value, width);
  }
  return 0;
}

int Delete(JsObjHandle* h, JsObjMsg*) {
  const R r = *Rec<R>(h);
  return DeleteOwned(h, {r.text, r.link});
}

// Skipping indices below 1 lets the undo steps of CdCellCreate call this for a link that was never
// made, whose index is still -1.
void Drop(int index) {
  if (index > 0) OmDocNetDelIdx(JgOm, ActiveBin(), index);
}

// The attribute subset, from the record into the cell and back.
void AtToCell(const R& r, JsCdCell* c) {
  // This must stay the mirror of AtToRec: a field added to one alone would be lost between
  // CdCellAtGet and CdCellAtSet. Each copy of the sides is sized by its destination, so both
  // arrays need the same length.
  c->border = r.border;
  std::memcpy(c->sides, r.sides, sizeof(c->sides));
  c->textAt = r.textAt;
  c->precision = r.precision;
  c->zeroSupp = r.zeroSupp;
  c->byte261 = r.byte261;
  c->byte262 = r.byte262;
  c->hMargin = r.hMargin;
  c->vMargin = r.vMargin;
}
void AtToRec(const JsCdCell& c, R* r) {
  r->border = c.border;
  std::memcpy(r->sides, c.sides, sizeof(r->sides));
  r->textAt = c.textAt;
  r->precision = c.precision;
  r->zeroSupp = c.zeroSupp;
  r->byte261 = c.byte261;
  r->byte262 = c.byte262;
  r->hMargin = c.hMargin;
  r->vMargin = c.vMargin;
}

// Every field of the cell record the object stores but the text, the
// references and the link.
void FieldsToRec(const JsCdCell& c, R* r) {
  AtToRec(c, r);
  r->colSpan = c.colSpan;
  r->rowSpan = c.rowSpan;
  r->numFormat = c.numFormat;
  r->covered = c.covered;
  r->flags = c.flags;
  // Only the flag is stored here; the link's index is written separately, so the flag can be set
  // while no link object exists.
  r->hasLink = c.hasLink;
  r->byte264 = c.byte264;
  r->content = c.type;
}

// The cell's link after a write: made, set or removed as hasLink and the
// link block say. *link is the record's link field.
int PutLink(const JsCdCell& c, int* link) {
  if (!c.hasLink) return *link > 0 ? OmDocNetDelIdx(JgOm, ActiveBin(), link, 0) : 0;
  if (*link > 0) {
    JsObjHandle lh{*link, nullptr, 0};
    return CdCellLinkSet(&lh, &c.link);
  }
  // A link block without a first text makes no link and still succeeds. The record then has
  // hasLink set and no link index, which is why CdCellGet tests both.
  if (!c.link.text1 || !*c.link.text1) return 0;
  return CdCellLinkCreate(&c.link, link);
}

}  // namespace

int CdCellCreate(const JsCdCell* cell, int* index) {
  if (!cell || !index) return DbErrLog(kDbErrNullArg, "CdCellCreate");
  R r{};
  FieldsToRec(*cell, &r);
  r.word4 = -1;
  // Any objRef or dimRef below 1 is stored as -1, whereas colFmt and tblRef are taken as they
  // come.
  r.objRef = cell->objRef > 0 ? cell->objRef : -1;
  r.dimRef = cell->dimRef > 0 ? cell->dimRef : -1;
  r.colFmt = cell->colFmt;
  r.tblRef = cell->tblRef;
  r.link = -1;
  // The text and the link are made before the record that refers to them, so each later failure
  // has to drop what already exists.
  if (TextMake(cell->text, &r.text) != 0) return 1;
  if (cell->hasLink && CdCellLinkCreate(&cell->link, &r.link) != 0) {
    Drop(r.text);
    return 1;
  }
  int made = -1;
  if (AddRecord(kCls, kCdCellRevision, &r, kSize, &made) != 0) {
    Drop(r.link);
    Drop(r.text);
    return 1;
  }
  *index = made;
  return 0;
}

// The cell is overwritten without releasing what it pointed to, so free its old contents first. If
// reading the link fails, the text already copied stays in the cell.
int CdCellGet(JsObjHandle* h, JsCdCell* cell) {
  if (!h || !cell) return DbErrLog(kDbErrNullArg, "CdCellGet");
  *cell = JsCdCell{};
  if (!IsCell(h)) return 1;
  const R r = *Rec<R>(h);
  if (TextCopy(r.text, &cell->text) != 0) return 1;
  AtToCell(r, cell);
  cell->type = r.content;
  cell->numFormat = r.numFormat;
  cell->covered = r.covered;
  cell->flags = r.flags;
  cell->hasLink = r.hasLink;
  cell->byte264 = r.byte264;
  cell->objRef = r.objRef;
  cell->dimRef = r.dimRef;
  cell->colFmt = r.colFmt;
  cell->tblRef = r.tblRef;
  cell->colSpan = r.colSpan;
  cell->rowSpan = r.rowSpan;
  if (!r.hasLink || r.link < 1) return 0;
  JsObjHandle lh{r.link, nullptr, 0};
  return CdCellLinkGet(&lh, &cell->link);
}

int CdCellSet(JsObjHandle* h, const JsCdCell* cell) {
  if (!h || !cell) return DbErrLog(kDbErrNullArg, "CdCellSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !Live(h)) return 1;
  // Text and link are worked on as local copies, since the calls that change them act on other
  // objects; the handle is renewed before each index goes back into the record.
  int text = Rec<R>(h)->text;
  int link = Rec<R>(h)->link;
  const int st = TextPut(&text, cell->text);
  if (OmUpdHandle(h) != 0 || !Live(h)) return 1;
  // The index is stored before the status is tested, so the record follows the text object even
  // when the write failed.
  Rec<R>(h)->text = text;
  if (st != 0) return 1;
  R* r = Rec<R>(h);
  FieldsToRec(*cell, r);
  for (auto [field, value] : {std::pair{&r->objRef, cell->objRef}, std::pair{&r->dimRef, cell->dimRef},
                              std::pair{&r->colFmt, cell->colFmt}, std::pair{&r->tblRef, cell->tblRef}}) {
    // Zero means keep the stored reference: with 12 stored, a value of 0 leaves 12, while -1
    // replaces it.
    if (value != 0) *field = value;
  }
  const int lst = PutLink(*cell, &link);
  if (OmUpdHandle(h) != 0 || !Live(h)) return 1;
  Rec<R>(h)->link = link;
  if (lst != 0) return 1;
  return CdCellDimSync(h);
}

// Only the attribute fields are filled; unlike CdCellGet, the rest of the caller's cell keeps its
// values.
int CdCellAtGet(JsObjHandle* h, JsCdCell* cell) {
  if (!h || !cell) return DbErrLog(kDbErrNullArg, "CdCellAtGet");
  if (!IsCell(h)) return 1;
  AtToCell(*Rec<R>(h), cell);
  return 0;
}

int CdCellAtSet(JsObjHandle* h, const JsCdCell* cell) {
  if (!h || !cell) return DbErrLog(kDbErrNullArg, "CdCellAtSet");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !Live(h)) return 1;
  AtToRec(*cell, Rec<R>(h));
  return CdCellDimSync(h);
}

int CdCellSetText(JsObjHandle* h, const char* text) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdCellSetText");
  if (OmDocObjChkAndTouch(JgOm, ActiveBin(), h, kCls) != 0 || !Live(h)) return 1;
  R* r = Rec<R>(h);
  if (r->content == 0) r->content = 1;
  // Both refusals answer 0. A text is ignored while the cell has its own format, and a null text
  // is ignored while a dimension is referenced. Without a dimension, passing null clears the text
  // and the flag, after which a new text is accepted.
  if (text ? (r->flags & kCdCellOwnFormat) != 0 : r->dimRef > 0) return 0;
  int field = r->text;
  const int st = TextPut(&field, text);
  if (OmUpdHandle(h) != 0 || !Live(h)) return 1;
  r = Rec<R>(h);
  r->text = field;
  if (!text) r->flags = static_cast<uint8_t>(r->flags & ~kCdCellOwnFormat);
  return st;
}

int CdCellGetText(JsObjHandle* h, char** text) {
  if (!h || !text) return DbErrLog(kDbErrNullArg, "CdCellGetText");
  *text = nullptr;
  if (!IsCell(h)) return 1;
  return TextCopy(Rec<R>(h)->text, text);
}

int CdCellDimSync(JsObjHandle* h) {
  constexpr const char* kOp = "CdCellDimSync";
  if (!h) return DbErrLog(kDbErrNullArg, kOp);
  if (!IsCell(h)) return 1;
  const R r = *Rec<R>(h);
  if (r.dimRef < 1) return 0;
  JsObjHandle dim{r.dimRef, nullptr, 0};
  // A reference to anything but a hole callout dimension counts as nothing to do, not as a
  // failure.
  if (!CdHoleCallIsDim(&dim)) return 0;
  JsDimAttr at{};
  // The current attributes are read first so that those not assigned below go back unchanged.
  if (CdDimGetAt(&dim, &at) != 0) return 1;
  const JsCdTextAt& t = r.textAt;
  at.precision = at.tolPrecision = r.precision;
  at.zeroSupp = at.tolZeroSupp = r.zeroSupp;
  at.styleId = -1;
  std::memcpy(at.fontName, t.fontName, sizeof(at.fontName));
  std::memcpy(at.fontName2, t.fontName2, sizeof(at.fontName2));
  at.txtColor = t.color;
  at.bold = t.bold;
  at.underline = t.underline;
  at.horAlign = t.hAlign;
  at.charHgt = t.charHeight;
  at.charAspect = t.charAspect;
  at.charSpace = t.charSpace;
  at.lineSpace = t.lineSpace;
  at.slantAng = t.slantAngle;
  return CdDimSetAt(&dim, &at) != 0 ? 1 : 0;
}

void CdClass145Setup() {
  OmReviseSet(kCls, CdCellRevise, kCdCellRevision, kSize);
  // StoredSize is installed without the Guarded wrapper and so makes its own null checks;
  // ClassNameC never looks at the object.
  OmMethodSet(kCls, kOmMethodSize, StoredSize);
  OmMethodSet(kCls, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(kCls, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(kCls, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(kCls, kOmMethodDelete, Guarded<R, Delete>);
  OmMethodSet(kCls, kOmMethodClassName, ClassNameC);
  OmMethodSet(kCls, kOmMethodVar, Guarded<R, Var>);
}
