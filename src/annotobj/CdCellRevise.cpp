// The table cell's upgrade: a record stored at revisions 0 to 6 brought to
// the current layout (its fields moved from their old places, then the
// defaults each later revision added).
#include <cstring>

#include "access/DbRevise.h"
#include "annotobj/CdCell.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "font/FontNames.h"
#include "om/OmMem.h"

namespace {

using R = JsCdCellRec;
constexpr int kSize = static_cast<int>(sizeof(R));
constexpr int kNameBytes = 37;  // a font name with its end

// Where the fields of one older layout lie (-1: not stored).
struct OldForm {
  int size;       // stored record bytes
  int objRef;     // word 8
  int border;     // the border word
  int wire;       // the wire quadruple of the text attributes
  int atHead;     // the text attributes' leading bytes
  int atHeadLen;  // how many of them
  int fontNum16;  // the two 16-bit font numbers (2 bytes apart), -1 when stored as words
  int fontWords;  // the two 32-bit font numbers (4 bytes apart)
  int names;      // the two font names (37 bytes apart)
  int reals;      // text attribute bytes 100 to 131
  int refs;       // words 20 and 24
  int content;    // the content state
};

constexpr OldForm kForms[] = {
    {80, -1, 8, 12, 16, 7, 26, -1, -1, 36, -1, -1},      // 0
    {80, -1, 8, 76, 12, 7, 22, -1, -1, 32, -1, -1},      // 1
    {100, 8, 28, 96, 32, 7, 42, -1, -1, 52, -1, -1},     // 2
    {180, 8, 28, 176, 32, 9, -1, 44, 52, 132, -1, -1},   // 3
    {180, 8, 28, 176, 32, 9, -1, 44, 52, 132, -1, -1},   // 4
    {188, 8, 28, 176, 32, 9, -1, 44, 52, 132, 20, 187},  // 5
    {kSize, 8, 40, -1, -1, 0, -1, -1, -1, -1, -1, -1},   // 6: as it stands
};
constexpr int kAtReals = 100;  // text attribute bytes 100 to 131: the eight reals
constexpr int kAtRealsLen = 32;
constexpr int kAtWire = 144;  // the text attributes' wire quadruple

template <class T>
T At(const uint8_t* p, int off) {
  T v{};
  std::memcpy(&v, p + off, sizeof v);
  return v;
}

// The fields of an older layout into the zeroed record r.
void Move(const OldForm& f, const uint8_t* old, R* r) {
  auto* at = reinterpret_cast<uint8_t*>(&r->textAt);
  r->text = At<int32_t>(old, 0);
  r->word4 = At<int32_t>(old, 4);
  if (f.objRef >= 0) r->objRef = At<int32_t>(old, f.objRef);
  r->border = At<int32_t>(old, f.border);
  std::memcpy(at + kAtWire, old + f.wire, 4);
  std::memcpy(at, old + f.atHead, static_cast<size_t>(f.atHeadLen));
  if (f.fontNum16 >= 0) {
    r->textAt.fontNum1 = At<int16_t>(old, f.fontNum16);
    r->textAt.fontNum2 = At<int16_t>(old, f.fontNum16 + 2);
  } else {
    r->textAt.fontNum1 = At<int32_t>(old, f.fontWords);
    r->textAt.fontNum2 = At<int32_t>(old, f.fontWords + 4);
  }
  if (f.names >= 0) {
    // Stored names end at their last byte whatever was stored there.
    std::memcpy(r->textAt.fontName, old + f.names, kNameBytes - 1);
    std::memcpy(r->textAt.fontName2, old + f.names + kNameBytes, kNameBytes - 1);
  }
  std::memcpy(at + kAtReals, old + f.reals, kAtRealsLen);
  if (f.refs >= 0) {
    r->colFmt = At<int32_t>(old, f.refs);
    r->tblRef = At<int32_t>(old, f.refs + 4);
  }
  if (f.content >= 0) r->content = old[f.content];
}

// The defaults the revisions after rev added.
void FixUp(int rev, R* r) {
  if (rev < 2) r->objRef = -1;
  if (rev < 3) {
    r->textAt.bold = 0;
    r->textAt.underline = 0;
    fnNum2Name(r->textAt.fontNum1, r->textAt.fontName, kNameBytes);
    fnNum2Name(r->textAt.fontNum2, r->textAt.fontName2, kNameBytes);
  }
  if (rev < 4 && JkLangVerify("DoubleByte")) std::memcpy(r->textAt.fontName, r->textAt.fontName2, kNameBytes);
  if (rev < 5) {
    r->colFmt = -1;
    r->tblRef = -1;
    r->content = 0;
  }
  if (rev < 6) {
    r->numFormat = 0;
    r->zeroSupp = 0;
    r->covered = 0;
    r->flags = 0;
    r->byte261 = 0;
    r->byte262 = 0;
    r->hasLink = 0;
    r->precision = 2;
    r->hMargin = -1.0;
    r->vMargin = -1.0;
    r->colSpan = 1;
    r->rowSpan = 1;
    r->link = -1;
    for (int32_t& s : r->sides) s = r->border;
  }
  if (rev < 7) r->dimRef = -1;
}

}  // namespace

int CdCellRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdCellRevise");
  const int rev = head->revision;
  if (rev >= kCdCellRevision) return 0;
  const OldForm& f = kForms[rev];
  if (!head->record || head->size < f.size) return DbErrLog(kDbErrBadArg, "CdCellRevise: short record");
  try {
    R r{};
    const auto* old = static_cast<const uint8_t*>(head->record);
    if (f.size == kSize)
      std::memcpy(&r, old, sizeof r);
    else
      Move(f, old, &r);
    FixUp(rev, &r);
    if (f.size == kSize) {
      std::memcpy(head->record, &r, sizeof r);
      return DbReviseMark(head, kCdCellRevision) != 0 ? 1 : 0;
    }
    int size = 0;
    void* mem = nullptr;
    if (OmLblRevise(head, f.size, kSize, &size, &mem) != 0 || !mem) return 1;
    std::memcpy(mem, &r, sizeof r);
    return DbReviseEnd(head, f.size, mem, kSize, kCdCellRevision) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdCellRevise");
  }
}
