// The symbol record's upgrade: the stored size of each revision, the moves
// of each older layout into the 296-byte record, and the defaults of the
// fields each revision lacked.
#include <cstring>

#include "access/DbRevise.h"
#include "common/DbMsg.h"
#include "font/FontNames.h"
#include "om/OmArray.h"
#include "sheet/CdSymbol.h"

namespace {

constexpr uint8_t kFlagKeep = 0x10;  // the revise descriptor's "leave as it is" bit

// A move of n bytes from the old record's offset to the new one's.
struct Move {
  int to, from, n;
};

// The moves of revision 1, which revisions 2 to 4 repeat but for the
// points and wire attribute.
constexpr Move kRev1[] = {{0, 0, 4},     {4, 4, 4},     {12, 8, 4},     {16, 12, 4},    {20, 16, 4},  {88, 40, 10},
                          {108, 56, 24}, {168, 100, 2}, {256, 112, 16}, {272, 128, 16}, {288, 144, 4}};
// Shared by revisions 2, 3 and 4. It also brings across words that the defaults then reset for the
// older of them, so the moves must run before CdSymbolReviseDefaults.
constexpr Move kRev2[] = {{0, 0, 4},    {4, 4, 4},      {12, 8, 4},     {16, 12, 4},  {20, 16, 4},
                          {88, 40, 10}, {108, 56, 24},  {168, 100, 2},  {32, 20, 4},  {36, 24, 4},
                          {132, 80, 4}, {256, 192, 16}, {272, 208, 16}, {288, 224, 4}};
constexpr Move kRev5[] = {{0, 0, 4},      {4, 4, 4},      {12, 8, 4},     {16, 12, 4},   {20, 16, 4},   {32, 20, 32},
                          {88, 52, 13},   {102, 66, 2},   {108, 72, 40},  {168, 116, 2}, {170, 118, 2}, {172, 120, 37},
                          {209, 157, 37}, {256, 208, 16}, {272, 224, 16}, {288, 240, 4}};
// From this revision on the first 72 bytes keep their places. Bytes 72 to 87 are new: neither this
// table nor the next writes them, so they stay 0 after the moves.
constexpr Move kRev7[] = {{0, 0, 72},     {88, 72, 17},   {108, 92, 40},  {168, 136, 2},  {170, 138, 2},
                          {172, 140, 37}, {209, 177, 37}, {256, 224, 16}, {272, 240, 16}, {288, 256, 4}};
// The moves to 209 and 246 join up (209 + 37 = 246), and so do their sources (193 + 37 = 230).
constexpr Move kRev8[] = {{0, 0, 72},     {88, 72, 18},   {108, 92, 60},  {168, 152, 2},  {170, 154, 2}, {172, 156, 37},
                          {209, 193, 37}, {246, 230, 10}, {256, 240, 16}, {272, 256, 16}, {288, 272, 4}};

// Nothing is checked here: old must hold the full size that CdSymbolRecSize gives for its
// revision. The last move of kRev8, for instance, reads up to byte 276 of 280. The two buffers
// must not overlap.
template <size_t N>
void Apply(const Move (&moves)[N], const uint8_t* old, uint8_t* out) {
  for (const Move& m : moves) std::memcpy(out + m.to, old + m.from, static_cast<size_t>(m.n));
}

// Revision 0 kept its sizes and angle as doubles; the record now holds floats. The copy makes no
// demand on the alignment of old.
float FloatOf(const uint8_t* old, int at) {
  double v = 0.0;
  std::memcpy(&v, old + at, sizeof v);
  return static_cast<float>(v);
}

// The record of a stored revision below 9 laid out at its new places; every
// byte no move writes is 0.
void Relocate(const uint8_t* old, int rev, JsCdSymbolRec* r) {
  std::memset(static_cast<void*>(r), 0, sizeof(*r));
  auto* out = reinterpret_cast<uint8_t*>(r);
  switch (rev) {
    case 0:
      // Laid out field by field because a table of byte moves cannot turn doubles into floats.
      std::memcpy(&r->blockObj, old + 0, 4);
      std::memcpy(&r->text, old + 4, 4);
      r->layer = old[72];
      r->attr3 = old[73];
      r->size108 = FloatOf(old, 40);
      r->size112 = FloatOf(old, 48);
      r->angle = FloatOf(old, 56);
      std::memcpy(r->p1, old + 24, sizeof(r->p1));
      std::memcpy(&r->wire, old + 64, sizeof(r->wire));
      // Set by hand because the 0 left by the clearing is not the -1 that marks no object.
      r->dispObj = r->members = -1;
      r->anchorCount = 1;
      r->kind = kCdSymBlock;
      return;
    case 1: Apply(kRev1, old, out); return;
    case 2:
    case 3:
    case 4: Apply(kRev2, old, out); return;
    case 5:
    case 6: Apply(kRev5, old, out); return;
    case 7: Apply(kRev7, old, out); return;
    // Reached for revision 8, the highest that CdSymbolRevise sends here.
    default: Apply(kRev8, old, out); return;
  }
}

}  // namespace

// Goes by the revision in the header, so an object not yet upgraded answers its old size. Revision
// 9 already has the full size.
int CdSymbolRecSize(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "symbol method 0");
  switch (h->obj->revision) {
    case 0: *size = 80; break;
    case 1: *size = 152; break;
    case 2:
    case 3:
    case 4: *size = 232; break;
    case 5:
    case 6: *size = 248; break;
    case 7: *size = 264; break;
    case 8: *size = 280; break;
    default: *size = kCdSymbolRecBytes; break;
  }
  return 0;
}

// The steps add up: a record of revision 7 takes the last three, one of revision 0 takes them all.
// They read fields such as kind, fontNum, p1 and wire, so the record must already be in its new
// layout.
int CdSymbolReviseDefaults(int rev, JsCdSymbolRec* r) {
  if (!r) return DbErrLog(kDbErrNullArg, "CdSymbolReviseDefaults");
  int st = 0;
  if (rev < 1) r->dispObj = r->members = -1;
  if (rev < 2) {
    fnNum2Name(r->fontNum, r->fontName, static_cast<int>(sizeof(r->fontName)));
    std::memcpy(r->fontName2, r->fontName, sizeof(r->fontName2));
  }
  if (rev < 3) {
    const float one = 1.0f;
    // Stores the bit pattern of 1.0f (0x3F800000), not the integer 1.
    std::memcpy(&r->bits132, &one, sizeof(r->bits132));
  }
  if (rev < 4) {
    r->value32 = r->value36 = 0;
    // The second corner is derived from the first and the size: (10, 20) with a size of 5 by 3
    // gives (15, 23).
    if (r->kind == kCdSymImage) {
      r->p2[0] = r->p1[0] + r->size108;
      r->p2[1] = r->p1[1] + r->size112;
    }
  }
  if (rev < 5) {
    r->bold = r->underline = 0;
    r->values1 = r->values2 = r->extraList = -1;
    r->solid = 1;
  }
  if (rev < 6) {
    r->matObj = r->parent = r->assoc = -1;
    r->scale = 1.0f;
  }
  if (rev < 7) {
    r->list1 = r->list2 = -1;
    // A placeholder that cannot be made leaves none (-1): the grips of a
    // weld symbol are then not cached, nothing else depends on it.
    int made = -1;
    // A failure is kept in st and the later steps still run, so the record is complete whatever is
    // returned.
    st = OmNullCreateReviseIdx(0, &made, r) != 0 ? 1 : 0;
    r->gripObj = st == 0 ? made : -1;
  }
  if (rev < 8) {
    // The defaults differ by kind; symbols of other kinds keep what the moves left.
    if (r->kind == kCdSymSurF) {
      r->charAspect = 1.0f;
      r->charSpace = 0.5f;
    } else if (r->kind == kCdSymWeld) {
      r->charAspect = 0.6f;
      r->charSpace = 0.5f;
    }
  }
  if (rev < 9) {
    r->styleId = -1;
    r->colour = r->wire.color;
  }
  if (rev < 10) r->fontType = 1;
  return st;
}

int CdSymbolRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdSymbolRevise");
  if (head->flags & kFlagKeep) return 0;
  const int rev = head->revision;
  if (rev >= kCdSymbolRevision) return 0;
  try {
    JsObjHandle probe{head->index, head, 0};
    int oldSize = kCdSymbolRecBytes;
    // The result can be ignored, since this fails just on null arguments and none is null here.
    CdSymbolRecSize(&probe, &oldSize);
    JsCdSymbolRec* r = nullptr;
    // Up to revision 8 the layout differs and a new record is built. Above that the layout is
    // already current, so the record is marked and completed in place.
    if (rev <= 8) {
      void* rec = nullptr;
      if (DbReviseBegin(head, oldSize, kCdSymbolRecBytes, &rec) != 0) return 1;
      r = static_cast<JsCdSymbolRec*>(rec);
      // Must come before DbReviseEnd, while head->record is still the old record.
      Relocate(static_cast<const uint8_t*>(head->record), rev, r);
      if (DbReviseEnd(head, oldSize, rec, kCdSymbolRecBytes, kCdSymbolRevision) != 0) return 1;
    } else {
      if (!head->record || head->size < kCdSymbolRecBytes)
        return DbErrLog(kDbErrBadArg, "CdSymbolRevise: a record shorter than its revision");
      r = static_cast<JsCdSymbolRec*>(head->record);
      DbReviseMark(head, kCdSymbolRevision);
    }
    // Runs after the object has been given the new revision, so a missing placeholder is logged
    // and the upgrade still answers 0.
    if (CdSymbolReviseDefaults(rev, r) != 0) DbErrLog(kDbErrBadArg, "CdSymbolRevise: no grip placeholder");
    return 0;
  } catch (...) {
    return DbErrCaught("CdSymbolRevise");
  }
}
