// The dimension record's reader and writer and the upgrade of the records
// of older revisions: the layout of revisions 0 to 9 moved into the current
// one, then the field fix-ups of every revision below the current.
#include <cstring>

#include "access/CdDispIdx.h"
#include "access/DbRevise.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimClass.h"
#include "common/DbMsg.h"
#include "font/FontNames.h"
#include "om/OmEncode.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "om/OmMem.h"
#include "om/OmUid.h"
#include "style/CdStyMgr.h"

namespace {

using R = JsCdDim;
constexpr int kSize = kCdDimRecSize;
constexpr uint8_t kHeadNoRevise = 0x10;  // a head flag: the record is never upgraded
constexpr int kDispKind = 1;             // the display kind of the display-index transfer

// One moved run of bytes: to in the current record, from in the old one.
struct Move {
  int to, from, n;
};

void Apply(const Move* moves, size_t count, const uint8_t* old, uint8_t* out) {
  for (size_t k = 0; k < count; ++k) std::memcpy(out + moves[k].to, old + moves[k].from, moves[k].n);
}

// Revisions 7 to 9.
constexpr Move kRev7[] = {
    {0, 0, 60},      // words 0 to 56
    {100, 100, 82},  // bytes 100 to 181
    {196, 192, 2},   // the type
    {200, 196, 80},  // floats 200 to 276
    {280, 276, 24},  // floats 280 to 300
    {324, 320, 4},   // the text style word
    {328, 324, 74},  // the two font names
    {404, 400, 12},  // the identifier
    {416, 412, 32},  // the name
    {448, 448, 72},  // the value and its eight numbers
    {520, 520, 4},   // the wire attributes
};
constexpr Move kRev8[] = {{60, 60, 4}, {182, 182, 6}};  // word 60, bytes 182 to 187
constexpr Move kRev9[] = {{64, 64, 8}, {188, 188, 3}};  // words 64, 68, bytes 188 to 190
constexpr Move kRev6[] = {
    {0, 0, 56},     {100, 72, 49},  {196, 124, 2},  {200, 128, 80}, {324, 228, 4},
    {328, 232, 74}, {404, 308, 12}, {416, 320, 32}, {448, 352, 72}, {520, 424, 4},
};
constexpr Move kRev5[] = {
    {0, 0, 56},     {100, 72, 14},  {114, 87, 33},  {196, 124, 2}, {200, 128, 80},
    {404, 228, 12}, {416, 240, 32}, {448, 272, 72}, {520, 344, 4},
};
constexpr Move kRev4[] = {
    {0, 104, 28},  {32, 136, 4},   {28, 284, 4},   {40, 152, 4},  {44, 132, 4},  {100, 146, 5},
    {105, 156, 9}, {114, 166, 8},  {123, 176, 20}, {144, 196, 2}, {196, 144, 2}, {200, 204, 76},
    {276, 280, 4}, {404, 300, 12}, {416, 0, 32},   {448, 32, 72}, {520, 140, 4},
};
constexpr Move kRev4Only[] = {{36, 312, 4}, {48, 316, 4}};  // words 36 and 48

constexpr int kClsGroupHead = 15;   // a group head
constexpr int kClsDoubleArr = 8;    // a point array
constexpr int kOldPointBytes = 48;  // the point array of the old one-datum types: three points

// The types of revisions 0 and 1 whose point array holds three points.
bool ThreePointType(int type) {
  switch (type) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 8:
    case 10:
    case 11:
    case 12:
    case 14:
    case 15:
    case 16:
    case 88: return true;
    default: return false;
  }
}

// Revisions 0 and 1 kept at most one datum and the point array on the
// dimension: the datum moves into a group of its own (made from the
// record's values when there was none) and takes the point array and the
// display object. 1 when a step of the object manager fails.
int OneDatumToGroup(JsOmObj* head, int rev) {
  JsObjBin* bin = head->bin;
  auto* r = static_cast<JsCdDim*>(head->record);
  if (CdDimIsTextType(r->type)) return 0;
  if (r->datGrp >= 1 && OmBinObjClassIdx(bin, r->datGrp) == kClsGroupHead) return 0;
  const int old = r->datGrp;
  int group = -1;
  if (OmDocHeadCreate(JgOm, bin, 0, 0, &group) != 0 || group < 1) return 1;
  r = static_cast<JsCdDim*>(head->record);
  r->datGrp = group;
  if (old == -1) {
    JsPerDmAttr member{};
    member.byte0 = 1;
    member.value = r->value;
    member.radius = r->nums[0];
    member.startAngle = r->nums[1];
    member.endAngle = r->nums[2];
    const int hidden = static_cast<int8_t>(r->wire.last) == -1 ? 1 : 0;
    if (CdDatCreateBin(JgOm, bin, head->index, group, 0, hidden, 0, &member) != 0) return 1;
  } else if (OmDocGrpIns(JgOm, bin, group, old, -1) != 0) {
    return 1;
  }
  r = static_cast<JsCdDim*>(head->record);
  if (ThreePointType(r->type)) {
    int points = r->pnts;
    if (rev == 1 && CdDatGet1stPtsBin(bin, group, &points) != 0) return 1;
    JsObjHandle p{points, nullptr, 0};
    if (points >= 1 && OmBinObjClassErr(bin, &p, kClsDoubleArr) == 0) {
      if (OmDocObjTouch(JgOm, bin, &p) != 0 || OmUpdHandle(&p) != 0) return 1;
      if (OmMemResize(kOldPointBytes, &p.obj->record) != 0) return 1;
      p.obj->size = kOldPointBytes;
    }
  }
  r = static_cast<JsCdDim*>(head->record);
  if (CdDatSetIdxBin(bin, group, head->index, r->pnts, r->disp) != 0) return 1;
  r = static_cast<JsCdDim*>(head->record);
  r->disp = r->pnts = -1;
  return 0;
}

// The types whose fix-up below revision 12 resets their text and stack words.
bool LinearKind(int type) { return (type >= 1 && type <= 25) || type == 90; }

}  // namespace

int CdDimRecSizeOf(int revision) {
  if (revision <= 2) return 304;
  if (revision == 3) return 312;
  if (revision == 4) return 320;
  if (revision == 5) return 352;
  if (revision == 6) return 432;
  return kSize;
}

void CdDimReviseLayout(int revision, const uint8_t* old, JsCdDim* rec) {
  auto* out = reinterpret_cast<uint8_t*>(rec);
  if (revision >= 7) {
    Apply(kRev7, std::size(kRev7), old, out);
    if (revision >= 8) Apply(kRev8, std::size(kRev8), old, out);
    if (revision >= 9) Apply(kRev9, std::size(kRev9), old, out);
    return;
  }
  if (revision == 6) {
    Apply(kRev6, std::size(kRev6), old, out);
    return;
  }
  if (revision == 5) {
    Apply(kRev5, std::size(kRev5), old, out);
    rec->textStyle = old[86];
    return;
  }
  Apply(kRev4, std::size(kRev4), old, out);
  if (revision == 4) Apply(kRev4Only, std::size(kRev4Only), old, out);
  rec->dwgStd = static_cast<uint8_t>(JgCdDwgStd);
  rec->textStyle = old[165];
}

int CdDimReviseFields(int revision, JsCdDim* r) {
  if (!r) return DbErrLog(kDbErrNullArg, "CdDimReviseFields");
  auto* b = reinterpret_cast<uint8_t*>(r);
  const int type = r->type;
  if (revision < 3) OmUid(&r->uid);
  if (revision < 4) {
    r->link95 = -1;
    r->cache = 0;
  }
  if (revision < 5) {
    r->info52 = -1;
    r->endFlags = r->reserved96 = 0;
    b[143] = b[146] = 0;
    std::memset(b + 186, 0, 5);
    for (float& f : r->reserved308) f = 0.0f;
  }
  if (revision < 6) {
    b[147] = b[148] = 0;
    fnNum2Name(r->textStyle, r->font, sizeof r->font);
    fnNum2Name(r->textStyle, r->font2, sizeof r->font2);
    r->textStyle = -r->textStyle;
  }
  if (revision < 7) {
    r->styleId = -1;
    const uint8_t set149[] = {0, 0, 0, 1};
    std::memcpy(b + 149, set149, 4);
    b[153] = type == 64 || type == 67 || type == 68 ? 0 : 2;
    b[154] = 0;
    b[155] = b[110];
    b[156] = b[111];
    b[157] = b[160] = b[163] = b[109];
    b[158] = revision == 6 ? 4 : 1;
    b[159] = 1;
    b[161] = b[162] = b[112];
    b[147] = 1;
    const uint8_t set164[] = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0};  // bytes 164 to 176
    std::memcpy(b + 164, set164, sizeof set164);
    b[177] = b[106];
    const uint8_t set178[] = {0, 0, 1, 0};
    std::memcpy(b + 178, set178, 4);
    r->state = 0;
    r->termWidth[0] = r->reals[14];
    r->termWidth[1] = r->reals[15];
    r->sizes2[0] = r->reals[5];
    r->sizes2[1] = 0.0f;
    r->sizes2[2] = 2.5f;
    r->sizes2[3] = 45.0f;
    if (type == 70 || type == 71 || type == 77 || type == 78 || type == 81 || type == 82) b[135] = 0;
    if (type == 72 || type == 73) {
      b[132] = 1;
      b[135] = 0;
    }
  }
  if (revision < 8) {
    const uint8_t set182[] = {0, 0, 1, 1};
    std::memcpy(b + 182, set182, 4);
  }
  if (revision < 9) {
    r->infoGrp = r->link251 = -1;
    std::memset(b + 188, 0, 3);
  }
  if (revision < 10) {
    for (int k : {0, 1}) {
      uint8_t& flag = b[132 + k];
      uint8_t& value = b[116 + k];
      if (flag) value = flag = 0;
      if (value == 19) value = 0;
    }
  }
  if (revision < 12) {
    if (LinearKind(type)) {
      b[140] = b[141] = 0;
      r->extAngle = 0.0f;
      r->leader = 0;
      r->stack = r->assocDim = -1;
      if (b[108] == 4) r->reals[kCdDimRealTolScale] = 1.0f;
    } else if (revision < kCdDimIoOldest) {
      // The older layouts hold no stack: its words came through as 0.
      r->stack = r->assocDim = -1;
    }
  }
  if (revision < 13) r->fontType = 1;
  return 0;
}

int CdDimIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdDimIo");
  const bool reading = ctx == nullptr;
  if (!reading && (!head->record || head->size < kSize)) return DbErrLog(kDbErrBadArg, "CdDimIo: short record");
  if (reading && head->revision < kCdDimIoOldest) return DbErrLog(kDbErrBadArg, "CdDimIo: an old layout");
  try {
    uint8_t level = kCdDimFormatLevel;
    JsOmEncoder* e = nullptr;
    R* r = nullptr;
    if (OmEncodeInit(ctx, head, &level, 0, kSize, &e, &r) != 0 || !e || !r) return 1;
    for (int32_t* w : {&r->host, &r->objIdx, &r->mat}) OmIoInt(e, w);
    CdIoDispIdx(e, head, kDispKind, &r->disp);
    for (int32_t* w = &r->pnts; w <= &r->reserved96; ++w) OmIoInt(e, w);
    for (uint8_t* c = &r->useText; c <= &r->objFlags2; ++c) OmIoChar(e, c);
    if (level >= 2)
      for (uint8_t* c = &r->weak; c <= &r->qtyPlace; ++c) OmIoChar(e, c);
    OmIoShort(e, &r->type);
    for (float* f = &r->reals[0]; f <= &r->reserved308[3]; ++f) OmIoFloat(e, f);
    OmIoInt(e, &r->textStyle);
    OmIoString(e, r->font, sizeof r->font);
    OmIoString(e, r->font2, sizeof r->font2);
    OmIoString(e, r->name, sizeof r->name);
    OmIoUid(e, &r->uid);
    OmIoDouble(e, &r->value);
    for (double& d : r->nums) OmIoDouble(e, &d);
    OmIoChar(e, &r->wire.color);
    OmIoChar(e, &r->wire.lineType);
    OmIoChar(e, &r->wire.width);
    OmIoChar(e, &r->wire.last);
    OmIoLabel(e, head);
    if (reading && e->status == 0 && head->revision < kCdDimRevision) CdDimReviseFields(head->revision, r);
    return OmEncodeEnd(ctx, e, kSize, outRec, outSize, outEnc) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdDimIo");
  }
}

int CdDimRevise(intptr_t, JsOmObj* head) {
  if (!head) return DbErrLog(kDbErrNullArg, "CdDimRevise");
  if ((head->flags & kHeadNoRevise) != 0) return 0;
  const int rev = head->revision;
  if (rev >= kCdDimRevision) return 0;
  const int oldSize = CdDimRecSizeOf(rev);
  if (!head->record || head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdDimRevise: short record");
  try {
    if (rev < kCdDimIoOldest) {
      // The old bytes in a zeroed buffer: the layout of revisions 0 to 2
      // reads past their 304 bytes (to 320).
      uint8_t old[kSize] = {};
      std::memcpy(old, head->record, static_cast<size_t>(oldSize));
      int size = 0;
      void* rec = nullptr;
      if (OmLblRevise(head, oldSize, kSize, &size, &rec) != 0 || !rec) return 1;
      std::memset(rec, 0, static_cast<size_t>(kSize));
      CdDimReviseLayout(rev, old, static_cast<R*>(rec));
      if (DbReviseEnd(head, oldSize, rec, kSize, rev) != 0) return 1;
    }
    if ((rev == 0 || rev == 1) && OneDatumToGroup(head, rev) != 0) return 1;
    if (CdDimReviseFields(rev, static_cast<R*>(head->record)) != 0) return 1;
    return DbReviseMark(head, kCdDimRevision);
  } catch (...) {
    return DbErrCaught("CdDimRevise");
  }
}
