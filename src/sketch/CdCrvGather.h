#pragma once
// Internal to the folder: the room a sketch gathers its curves into (one
// 40-byte entry per curve, the curves owned until handed on) and the taking
// of one member's curve into it.
#include "access/CdNrb.h"
#include "access/CdObjAttr.h"
#include "access/JsObjGenAt.h"
#include "curve/CdCrvRec.h"
#include "sketch/CdProfGetCrvs.h"
#include "common/DbMsg.h"

namespace Halvern::Tarvo::Db::CrvGather {

// The gathered entries: room for cap, count used; the curves are owned.
struct Gather {
  JsCdCrvRec* arr = nullptr;  // the entries (CdProfCrvsFree releases them)
  int count = 0;              // entries in use
  int cap = 0;                // entries arr has room for
  ~Gather() { CdProfCrvsFree(&count, &arr); }
  JsCdCrvRec* Release() {
    JsCdCrvRec* a = arr;
    arr = nullptr;
    count = 0;
    return a;
  }
};

constexpr uint8_t kModeUnread = 0xFF;  // the display mode of a blanked (or unreadable) member

// The curve of object idx appended when it comes back with a kind accept
// takes; with skipBlanked a member whose display mode reads 255 (blanked, or
// not read at all) is left out. A curve not taken is released at once. 1
// when the curve cannot be had, or (logged with full) when the room is full.
inline int TakeCurve(int idx, bool skipBlanked, bool (*accept)(int kind), Gather* g, const char* full) {
  JsObjHandle h{idx, nullptr, 0};
  if (skipBlanked) {
    JsObjGenAt at{};
    at.wire.last = kModeUnread;
    CdObjGenAt(&h, 0, &at);
    if (at.wire.last == kModeUnread) return 0;
  }
  JsGeomEnt ent{};
  if (CdNrbGet(&h, 0, 0, 0, &ent) != 0) return 1;
  if (!ent.crv || !accept(ent.kind)) {
    CdNrbFree(&h, &ent);
    return 0;
  }
  if (g->count >= g->cap) {
    CdNrbFree(&h, &ent);
    return DbErrLog(kDbErrBadArg, full);
  }
  JsCdCrvRec rec{};
  rec.curve = ent.crv;
  rec.object = idx;
  g->arr[g->count++] = rec;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::CrvGather
