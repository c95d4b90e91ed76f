// Keeping, stripping and decoding the constraint status of colour codes.
#include "settings/CdClr.h"

#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "disp/DispGlobals.h"

// Packs a constraint status and a base colour into one byte and takes them apart again. A status
// leads to its group through gGroupOf, the group to its drawn colour through DecodeClrTable, and
// EncodeClrTable leads from a colour back to a group. CdC2SetStatusColor changes both colour
// tables together, and the encoding functions rely on them agreeing. The status maps must be built
// before use, which a static object does at load.
int JgC2ColorCode = 0;

namespace {

constexpr int kStatusFirst = 20;
constexpr int kStatusLast = 252;

bool HasStatus(uint8_t code) { return code >= kStatusFirst && code <= kStatusLast; }

}  // namespace

void CdClrDecode(uint8_t* colour, uint8_t* base, uint8_t code) {
  if (colour) *colour = DecodeClrTable[code / 32];
  if (base) *base = static_cast<uint8_t>(code % 32);
}

void CdClrStripStatus(const JsWireAt* from, JsWireAt* to) {
  if (!from || !to) {
    DbErrLog(kDbErrNullArg, "CdClrStripStatus");
    return;
  }
  // The copy lets from and to be the same record. A colour of 201 is group 6 with base 9 and
  // becomes 9; codes 20 to 31 pass the test but stay unchanged.
  const JsWireAt at = *from;
  *to = at;
  if (HasStatus(at.color)) to->color = static_cast<uint8_t>(at.color % 32);
}

void CdClrEncodeForProf(const JsWireAt* from, JsWireAt* to) {
  if (!from || !to) {
    DbErrLog(kDbErrNullArg, "CdClrEncodeForProf");
    return;
  }
  // Read before the copy below overwrites it, as the status to keep is in the old colour.
  const uint8_t present = to->color;
  *to = *from;
  if (HasStatus(present) && (CdTargIsProf() || CdTargIsProf3())) {
    // The group goes through its drawn colour and back, so of statuses sharing a colour the last
    // installed wins. With group 6 and a new colour of 73, the base is 9 and the result 6 * 32 + 9
    // = 201.
    const int group = EncodeClrTable[DecodeClrTable[present / 32]];
    to->color = static_cast<uint8_t>(group * 32 + from->color % 32);
  }
}

// ---- The status set: groups, colours and show flags.

namespace {

// Statuses 0 to 6 by their groups, and the other way round (-1: none).
int gGroupOf[kCdC2StatusCnt - 1];
// Indexed by code / 32, hence eight entries; entry 0 stays -1 because no status has group 0.
int gStatusOf[8];
// Show flags of statuses 0 to 7.
int gShowFlag[kCdC2StatusCnt];

constexpr int kGroupByStatus[kCdC2StatusCnt - 1] = {6, 1, 7, 3, 4, 2, 5};
constexpr uint8_t kDefColorByGroup[8] = {0, 2, 17, 16, 16, 8, 18, 6};
constexpr uint8_t kWeakDimDefColor = 18;
constexpr int kEncodeResetLast = 18;  // entries 0 to 18 are reset before installing
constexpr uint8_t kEncodeNone = 7;

uint8_t gWeakDimColor = kWeakDimDefColor;

// Builds both maps when the library is loaded.
struct TablesAtLoad {
  TablesAtLoad() {
    CdSkTableInit();
    CdSkTableInit2();
  }
} gTablesAtLoad;

// The parameter is unsigned, so a negative status arrives as a large value and gives -1, as status
// 7 does.
int GroupOf(unsigned status) { return status < kCdC2StatusCnt - 1 ? gGroupOf[status] : -1; }

}  // namespace

void CdSkTableInit() {
  for (int& s : gStatusOf) s = -1;
  for (int s = 0; s < kCdC2StatusCnt - 1; ++s) {
    gGroupOf[s] = kGroupByStatus[s];
    gStatusOf[kGroupByStatus[s]] = s;
  }
}

void CdSkTableInit2() {
  for (int& f : gShowFlag) f = 1;
}

int CdC2GetStatusShowFlag(int status) { return status >= 0 && status < kCdC2StatusCnt ? gShowFlag[status] : 0; }

int CdC2SetStatusShowFlags(const int flags[8]) {
  if (!flags) {
    DbErrLog(kDbErrNullArg, "CdC2SetStatusShowFlags");
    return kCdC2FlagsNotSet;
  }
  for (int s = 0; s < kCdC2StatusCnt; ++s) gShowFlag[s] = flags[s];
  return gShowFlag[kCdC2StatusCnt - 1];
}

uint8_t CdC2GetStatusColor(unsigned status) {
  if (status == kCdC2WeakDim) return gWeakDimColor;
  const int g = GroupOf(status);
  return DecodeClrTable[g >= 0 ? g : gGroupOf[0]];
}

uint8_t CdC2GetStatusDefColor(unsigned status) {
  if (status == kCdC2WeakDim) return kWeakDimDefColor;
  const int g = GroupOf(status);
  return kDefColorByGroup[g >= 0 ? g : gGroupOf[0]];
}

int CdC2SetStatusColor(const int colours[8]) {
  if (!colours) return DbErrLog(kDbErrNullArg, "CdC2SetStatusColor");
  for (int c = 0; c <= kEncodeResetLast; ++c) EncodeClrTable[c] = kEncodeNone;
  int st = 0;
  for (int s = 0; s < kCdC2StatusCnt; ++s) {
    const int c = colours[s];
    if (c < 0 || c > 255) {
      // Such a colour names no entry of the colour tables.
      st = DbErrLog(kDbErrBadArg, "CdC2SetStatusColor: a colour outside 0 to 255");
      continue;
    }
    if (s == kCdC2WeakDim) {
      gWeakDimColor = static_cast<uint8_t>(c);
      continue;
    }
    // If statuses 3 and 4 both get colour 16, groups 3 and 4 both decode to 16, but 16 encodes to
    // 4.
    const int g = gGroupOf[s];
    DecodeClrTable[g] = static_cast<uint8_t>(c);
    EncodeClrTable[c] = static_cast<uint8_t>(g);
  }
  return st;
}

uint8_t CdC2EncodeAltColor(uint8_t base, uint8_t colour) {
  // With colour 0, 9 stays 9 and 70 becomes 6. With a colour of group 6, 70 becomes 6 * 32 + 6 =
  // 198.
  if (colour == 0) return base < kStatusFirst ? base : static_cast<uint8_t>(base % 32);
  return static_cast<uint8_t>((EncodeClrTable[colour] * 32 + base % 32) & 0xFF);
}

int CdClrStatusLookup(uint8_t code) {
  const int g = code / 32;
  if (g == 0) return 1;
  const int s = gStatusOf[g];
  return s >= 0 ? gShowFlag[s] : 0;
}
