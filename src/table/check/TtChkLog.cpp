// The default collector of check error records and the healable codes of the
// fatal-error check.
#include "table/check/TtChkLog.h"

#include <cstring>

#include "core/JkList.h"
#include "table/check/PuErr.h"
#include "table/check/PuErrOut.h"

namespace {

// Filters check error records, keeps one copy of each distinct record in the shared PuErrors and
// counts it by type. JkTopTabCkLogErr passes a record through the level mask, the healable filter
// and a duplicate search before it appends. The two switch functions only set gLogHealable, which
// holds for all later calls until it is switched again.
int gLogHealable = 1;

struct CodeRange {
  int lo;
  int hi;
};

// Both ends belong to a range: 107 lies in {106, 109} and is healable, 110 lies in no range and is
// not.
constexpr CodeRange kHealable[] = {
    {6, 7},     {24, 25},   {106, 109}, {112, 112}, {114, 114}, {116, 116}, {118, 119}, {205, 205}, {208, 208},
    {212, 214}, {218, 218}, {220, 221}, {223, 229}, {305, 306}, {312, 313}, {320, 320}, {323, 327}, {405, 409},
    {506, 506}, {510, 513}, {515, 524}, {605, 608}, {610, 617}, {705, 705}, {707, 707}, {713, 714}, {716, 717},
};

int LevelBit(int type) {
  switch (type) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 4;
    case 4: return 8;
    // Without a bit no level can mask the type, so such a record goes on to the later steps.
    default: return 0;
  }
}

// Equal in every field (padding bytes are not compared).
bool SameRecord(const PuErrRec& a, const PuErrRec& b) {
  auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  return a.errnum == b.errnum && a.type == b.type && a.toptbl == b.toptbl && same(a.vtx, b.vtx) && same(a.edg, b.edg) &&
         same(a.pedg, b.pedg) && same(a.loop, b.loop) && same(a.face, b.face) && same(a.shell, b.shell) &&
         same(a.shape, b.shape) && same(a.ival, b.ival) && same(a.dval, b.dval);
}

}  // namespace

int JkIsHealableFatalErr(int code) {
  for (const CodeRange& r : kHealable) {
    if (code >= r.lo && code <= r.hi) return 1;
  }
  return 0;
}

int JkTopTabCkLogErr(PuErrRec* rec) {
  if (!rec) return 1;
  const int bit = LevelBit(rec->type);
  if (bit != 0 && (JgCheckLevel & bit) == 0) return 1;
  if (rec->type == 3 && gLogHealable == 0 && JkIsHealableFatalErr(rec->errnum)) return 0;
  // The list is made when the first record passes the filters. A failure here also answers 0, so 0
  // does not tell that the record was kept.
  if (!PuErrors.list && JkListMk(2, static_cast<int>(sizeof(PuErrRec)), 1, 1, 0, &PuErrors.list) != 0) return 0;
  for (int i = 0; i < PuErrors.list->count; ++i) {
    PuErrRec* kept = nullptr;
    if (JkListGetPtr(PuErrors.list, i, &kept) == 0 && SameRecord(*kept, *rec)) return 0;
  }
  // Setting at index count appends. The counters move only after this succeeds, so a refused
  // record is not counted.
  if (JkListSet(PuErrors.list, PuErrors.list->count, rec) != 0) return 0;
  switch (rec->type) {
    case 1: ++PuErrors.warnings; break;
    case 2:
    case 3: ++PuErrors.errors; break;
    case 4: break;
    default: GuiPrintf("PuErrSet: Invalid error.type(%d)", rec->type); break;
  }
  return 0;
}

void JkTopTabSkipHealableFatalErr() { gLogHealable = 0; }

void JkTopTabLogHealableFatalErr() { gLogHealable = 1; }
