// The part record's reader and writer: every stored field in record order
// through the object manager's typed stream calls, with the fields that
// older stream versions lack or hold differently.
#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "common/DbMsg.h"
#include "om/OmEncode.h"
#include "om/OmName.h"
#include "part/CdPart.h"

namespace {

constexpr uint8_t kVersionSplit1156 = 3;  // below: one double stands for 1156 to 1167
constexpr uint8_t kVersion2364 = 2;       // from: the words 2364 to 2376
constexpr uint8_t kVersion2380 = 4;       // from: the words 2380 to 2392

// n fields of one kind stored one by one from offset off of the record.
void Ints(JsOmEncoder* e, JsCdPart* r, size_t off, int n) {
  auto* p = reinterpret_cast<uint8_t*>(r) + off;
  for (int k = 0; k < n; ++k) OmIoInt(e, reinterpret_cast<int32_t*>(p + 4 * k));
}
void Bytes(JsOmEncoder* e, JsCdPart* r, size_t off, int n) {
  auto* p = reinterpret_cast<uint8_t*>(r) + off;
  for (int k = 0; k < n; ++k) OmIoChar(e, p + k);
}
void Doubles(JsOmEncoder* e, double* first, int n) {
  for (int k = 0; k < n; ++k) OmIoDouble(e, first + k);
}

void Fields(JsOmEncoder* e, JsCdPart* r, uint8_t version) {
  OmIoName(e, &r->name);
  OmIoName(e, &r->nameAlt);
  OmIoString(e, r->nameText, sizeof(r->nameText));
  OmIoName(e, &r->nameThird);
  OmIoUid(e, &r->uid);
  Ints(e, r, offsetof(JsCdPart, idxExpViews), 5);  // 140 to 156
  Doubles(e, r->box, 6);
  Doubles(e, r->refPoint, 3);
  Doubles(e, r->refAxis, 6);
  CdIoDistMm(e, &r->tolPoint);
  Doubles(e, &r->dftValues[0][0], 12);
  Ints(e, r, offsetof(JsCdPart, timeMark1), 17);  // 384 to 448
  Ints(e, r, offsetof(JsCdPart, nameCounters0), 120);
  Ints(e, r, offsetof(JsCdPart, rsv932), 17);  // 932 to 996
  OmIoString(e, r->surfAttr.name, sizeof(r->surfAttr.name));
  Bytes(e, r, offsetof(JsCdPart, surfAttr) + sizeof(r->surfAttr.name), 17);
  Bytes(e, r, offsetof(JsCdPart, dispFlags), 8);  // 1049 to 1056
  OmIoString(e, r->activeLayerName, sizeof(r->activeLayerName));
  Bytes(e, r, offsetof(JsCdPart, unitLinear), 30);  // 1090 to 1119
  Ints(e, r, offsetof(JsCdPart, idxHistFtrs), 6);   // 1120 to 1140
  Bytes(e, r, offsetof(JsCdPart, byte1144), 8);     // 1144 to 1151
  OmIoInt(e, &r->setting340);
  if (version < kVersionSplit1156) {
    double dropped = 0.0;
    OmIoDouble(e, &dropped);
    r->idx1156 = -1;
    r->idxAuxFtrs = -1;
    std::memset(r->bytes1164, 0, sizeof(r->bytes1164));
  } else {
    OmIoInt(e, &r->idx1156);
    OmIoInt(e, &r->idxAuxFtrs);
    Bytes(e, r, offsetof(JsCdPart, bytes1164), 4);
  }
  OmIoDouble(e, &r->value1168);
  Ints(e, r, offsetof(JsCdPart, nameCounters1), 80);
  CdIoRec288(e, &r->dispBg);
  OmIoString(e, r->longText, sizeof(r->longText));
  Ints(e, r, offsetof(JsCdPart, idx1880), 10);  // 1880 to 1916
  Ints(e, r, offsetof(JsCdPart, nameCounters2), 100);
  Bytes(e, r, offsetof(JsCdPart, setting349), 4);  // 2320 to 2323
  Ints(e, r, offsetof(JsCdPart, idxPmiMgr), 10);   // 2324 to 2360
  if (version >= kVersion2364) Ints(e, r, offsetof(JsCdPart, idxIopPname), 4);
  if (version >= kVersion2380) Ints(e, r, offsetof(JsCdPart, idx2380), 4);
}

}  // namespace

int CdPartIoAt(uint8_t version, void* ctx, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  if (!head) return DbErrLog(kDbErrNullArg, "CdPartIo");
  // A record is written whole: one shorter than the current layout (never
  // upgraded) is not read past its end.
  if (ctx && (!head->record || head->size < kCdPartSize)) return DbErrLog(kDbErrBadArg, "CdPartIo: short record");
  try {
    JsOmEncoder* e = nullptr;
    JsCdPart* r = nullptr;
    if (OmEncodeInit(ctx, head, &version, 0, kCdPartSize, &e, &r) != 0 || !e || !r) return 1;
    const bool reading = e->direction == 0;
    Fields(e, r, version);
    if (reading) CdPartRevDefaults(r, head->revision);
    void* rec = nullptr;
    int size = 0;
    if (OmEncodeEnd(ctx, e, kCdPartSize, &rec, &size, outEnc) != 0) return 1;
    if (outRec) *outRec = rec;
    if (outSize) *outSize = size;
    if (reading && rec && head->bin) {
      auto* back = static_cast<JsCdPart*>(rec);
      for (JsOmName* n : {&back->name, &back->nameAlt, &back->nameThird})
        if (!OmNameEmpty(n)) OmNameUpdate(head->bin, n);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdPartIo");
  }
}

int CdPartIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  return CdPartIoAt(kCdPartStreamVersion, ctx, head, outRec, outSize, outEnc);
}
