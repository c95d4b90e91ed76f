// The upgrade of drawing-table records stored at revisions 0 to 11: the
// stored size of each revision, the runs each layout moves into the current
// record, the defaults of every later revision step, and the highlight
// anchor the sheet upgrade adds to tables of older sheets.
#include <cstring>
#include <iterator>

#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "sheet/CdObj137.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTableInt.h"

using namespace Halvern::Tarvo::Db::TableSym;

namespace {

using R = JsCdTableRec;

constexpr int kNullObjClass = 14;  // the object manager's null object
constexpr int kRecBytes = static_cast<int>(sizeof(R));

// One run of an old layout: its offset, length and place in the record.
struct Move {
  int from;
  int bytes;
  int to;
};

// Each run copies `bytes` bytes from offset `from` of the old record to offset `to` of the current
// one. {42, 2, 80} puts old bytes 42 and 43 at 80 and 81. Runs must end within CdTableRevSize for
// their revision and within kRecBytes, as the copy loop checks neither.
constexpr Move kRev0[] = {{0, 32, 0},   {32, 5, 48},  {42, 2, 80},   {44, 2, 82},
                          {56, 16, 96}, {92, 4, 112}, {96, 16, 136}, {112, 40, 152}};
constexpr Move kRev1[] = {{0, 32, 0},   {32, 5, 48},  {37, 4, 53},    {42, 1, 58},    {43, 1, 59},
                          {44, 1, 60},  {45, 2, 61},  {48, 2, 80},    {50, 2, 82},    {64, 16, 96},
                          {80, 4, 112}, {84, 4, 116}, {104, 16, 136}, {120, 40, 152}, {160, 32, 192}};
constexpr Move kRev5[] = {{0, 32, 0}, {32, 19, 48}, {52, 6, 80}, {68, 28, 96}, {112, 16, 136}, {128, 88, 152}};
constexpr Move kRev7[] = {{0, 32, 0},   {32, 16, 32},   {48, 22, 48},  {72, 8, 80},
                          {88, 28, 96}, {128, 16, 136}, {144, 96, 152}};
constexpr Move kRev10[] = {{0, 32, 0},   {32, 16, 32},   {48, 28, 48},   {76, 10, 80},
                           {92, 28, 96}, {136, 16, 136}, {152, 108, 152}};

struct Layout {
  const Move* moves;
  int count;
};

// The limits 0, 4, 6 and 9 must match those in CdTableRevSize, or runs would be read from a record
// of another size.
Layout LayoutOf(int rev) {
  if (rev <= 0) return {kRev0, static_cast<int>(std::size(kRev0))};
  if (rev <= 4) return {kRev1, static_cast<int>(std::size(kRev1))};
  if (rev <= 6) return {kRev5, static_cast<int>(std::size(kRev5))};
  if (rev <= 9) return {kRev7, static_cast<int>(std::size(kRev7))};
  return {kRev10, static_cast<int>(std::size(kRev10))};
}

void SetWord(uint8_t* n, int at, int32_t v) { std::memcpy(n + at, &v, sizeof v); }

// The defaults of every revision step above rev, in order.
void Defaults(R* r, int rev) {
  // The offsets below belong to the current layout, so the runs must have been moved first.
  auto* n = reinterpret_cast<uint8_t*>(r);
  if (rev < 1) {
    // Byte 57 is left out because the step for revisions below 6 sets it, and that step runs for
    // revision 0 too.
    for (int at : {53, 54, 55, 56, 58}) n[at] = 0;
    r->real1 = 0.0f;
    for (int at : {192, 196, 200, 204}) SetWord(n, at, -1);
    for (int at : {208, 212}) SetWord(n, at, 0);
  }
  if (rev < 2) {
    r->layer = 0;
    // A stored 1 becomes -1 and any other value 0. The next line reads the converted value, so the
    // order matters: a stored 1 gives inserted 0, a stored 0 gives inserted 1.
    r->dispState = r->dispState == 1 ? -1 : 0;
    r->inserted = r->dispState == 0 ? 1 : 0;
  }
  if (rev < 3) {
    n[61] = 1;
    n[62] = 0;
    SetWord(n, 216, 0);
  }
  if (rev < 4) SetWord(n, 220, -1);
  if (rev < 5)
    for (int at : {224, 228, 232}) SetWord(n, at, -1);
  if (rev < 6) {
    // Revisions sharing a layout differ in which bytes count. For revision 5 the run {32, 19, 48}
    // fills bytes 48 to 66, and this step then replaces 57 and 63 to 66.
    n[63] = n[64] = 1;
    n[65] = n[66] = 0;
    n[57] = 0;
    r->real2 = 10.0f;
    SetWord(n, 236, -1);
  }
  if (rev < 7) {
    n[67] = n[68] = 0;
    std::memset(r->prefix, 0, sizeof r->prefix);
    r->prefix[0] = 'A';
  }
  if (rev < 8) SetWord(n, 240, -1);
  if (rev < 9) {
    n[69] = 0;
    r->fmt22 = 0;
    SetWord(n, 244, -1);
  }
  if (rev < 10) {
    n[70] = 0;
    n[71] = 1;
    n[72] = 0;
    n[73] = 1;
    r->headRows = CdTableKindTyped(r->kind) ? 1 : 0;
    for (int at : {248, 252, 256}) SetWord(n, at, -1);
  }
  // CdTableUpgBom takes its shells argument from this flag, so it passes 0 for such a table unless
  // the flag is set again.
  if (rev < 11) r->flags = static_cast<uint8_t>(r->flags & ~kCdTableShowShell);
  // This needs no test, because CdTableRevise calls Defaults only for records below the current
  // revision.
  SetWord(n, 260, -1);
}

}  // namespace

int CdTableRevSize(int rev) {
  if (rev <= 0) return 168;
  if (rev <= 4) return 200;
  if (rev <= 6) return 232;
  if (rev <= 9) return 248;
  return kRecBytes;
}

int CdTableRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdTableRevise");
  const int rev = head->revision;
  if (rev >= kCdTableRevision) return 0;
  const int oldSize = CdTableRevSize(rev);
  // The copy below reads oldSize bytes, so a shorter record is refused; a longer one passes and
  // its tail is not read.
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdTableRevise: short record");
  try {
    R* r = nullptr;
    if (rev <= 10) {
      uint8_t old[kRecBytes] = {};
      // The runs are read from this copy, so they do not depend on what head->record holds once
      // DbReviseBegin has run.
      std::memcpy(old, head->record, static_cast<size_t>(oldSize));
      void* rec = nullptr;
      if (DbReviseBegin(head, oldSize, kRecBytes, &rec) != 0) return 1;
      auto* n = static_cast<uint8_t*>(rec);
      // Bytes that no run and no default reaches stay zero, such as 76 to 79 for a revision 10
      // record.
      std::memset(n, 0, static_cast<size_t>(kRecBytes));
      const Layout l = LayoutOf(rev);
      for (int i = 0; i < l.count; ++i) std::memcpy(n + l.moves[i].to, old + l.moves[i].from, l.moves[i].bytes);
      r = static_cast<R*>(rec);
      // Below revision 5, a sizeState of 0 with an anchor on a real object becomes 2. An anchor on
      // a null object leaves it at 0. The test reads moved fields, so it must follow the copy
      // loop.
      if (rev < 5 && r->sizeState == 0 && r->anchor > 0 && head->bin &&
          OmBinObjClassIdx(head->bin, r->anchor) != kNullObjClass) {
        r->sizeState = 2;
      }
      Defaults(r, rev);
      return DbReviseEnd(head, oldSize, rec, kRecBytes, kCdTableRevision);
    }
    // Above revision 10 the size and offsets are already current, so the record is changed in
    // place and only marked.
    r = static_cast<R*>(head->record);
    Defaults(r, rev);
    return DbReviseMark(head, kCdTableRevision);
  } catch (...) {
    return DbErrCaught("CdTableRevise");
  }
}

int CdTableUpgHilite(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTableUpgHilite");
  if (!IsTable(h, false) || TableRec(h)->hilite > 0) return 0;
  int made = -1;
  if (OmDocNullCreate(JgOm, ActiveBin(), 0, 0, &made) != 0) return 1;
  // The null object is made before the table is touched, so a failed touch must delete it again or
  // no table would refer to it.
  if (!TouchTable(h)) {
    OmDocObjDelIdx(JgOm, ActiveBin(), made);
    return 1;
  }
  TableRec(h)->hilite = made;
  return 0;
}

int CdTableUpgOldAttr(JsObjHandle* h) {
  if (!h) return DbErrLog(kDbErrNullArg, "CdTableUpgOldAttr");
  if (!IsTable(h, false)) return 0;
  const int old = TableRec(h)->oldAttr;
  if (old <= 0) return 0;
  JsCdTblFmt f{};
  int text1 = -1;
  int group = -1;
  const int st = CdObj137DataGet(old, &f, &text1, &group);
  // The format data is freed on failure too, since the call may have filled part of it.
  if (st != 0) {
    CdTableFmtFree(&f);
    return 1;
  }
  if (!TouchTable(h)) {
    CdTableFmtFree(&f);
    return 1;
  }
  R* r = TableRec(h);
  // The old object hands its texts over once: a rerun after a failed
  // delete reads them as none and keeps what the first run stored.
  if (text1 > 0) r->text1 = text1;
  if (group > 0) r->colFmts = group;
  r->orientation = static_cast<uint8_t>(f.orientation);
  r->fmt2 = static_cast<uint8_t>(f.set2);
  r->fmt3 = static_cast<uint8_t>(f.set3);
  r->fmtCount = f.fmtCount;
  r->fmt12 = static_cast<uint8_t>(f.set12);
  r->source = f.source;
  r->fmtIdx14 = f.fmtIdx14;
  r->version = f.version;
  r->real1 = static_cast<float>(f.real1);
  CdTableFmtFree(&f);
  if (OmDocObjDelIdx(JgOm, ActiveBin(), old) != 0) return 1;
  if (OmUpdHandle(h) != 0) return 1;
  // Cleared last: if the delete fails, oldAttr still names the old object and a later call can try
  // again.
  TableRec(h)->oldAttr = -1;
  return 0;
}
