// What the display-data classes share: marking, the add descriptor, the
// numbered properties and attribute exchange, the pick-level protocol and
// the strip conversion with the triangle-strip descriptor of a face.
#include <algorithm>
#include <cstring>

#include "access/JsObjGenAt.h"
#include "common/DbClasses.h"
#include "core/JkMsg.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/DispDataInt.h"
#include "display/CdDispState.h"
#include "om/OmArray.h"
#include "om/OmLbl.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"

namespace Halvern::Tarvo::Db::DispData {

// The steps run in order and stop at the first failure. The refresh after marking matters because
// marking can move the record, so callers must fetch record pointers again through the handle
// afterwards.
bool Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, Bin(), h) == 0 && OmUpdHandle(h) == 0 && h->obj; }

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

int NoRevise(intptr_t, JsOmObj*) { return 0; }

int DumpTail(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtLbl(OmLblPtr(h), msg);
  CdPrtNewLine(msg);
  return OmDocObjMsgInh2(JgOm, Bin(), h, msg);
}

int AddRecord(const void* rec, int size, int cls, int* index) {
  *index = -1;
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  return OmDocObjAdd(JgOm, Bin(), &head, index);
}

namespace {
constexpr int32_t kPropDisplayData = 78;  // every display-data class answers yes
}  // namespace

// The answer to the display-data query is a single byte, while VarField stores a 32-bit value
// through the same argument. Unknown negative codes are overwritten in the message itself, so a
// handler that also uses VarField has to try it first, or its -var code would already be 0.
int Property(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (!code) return DbErrLog(kDbErrNullArg, "display data method 27");
  if (*code == -kPropDisplayData) {
    auto* answer = reinterpret_cast<uint8_t*>(msg->arg2);
    if (!answer) return DbErrLog(kDbErrNullArg, "display data method 27");
    *answer = 1;
  } else if (*code < 0) {
    *code = 0;
  }
  return 0;
}

// The three pointers must lie inside the object's own record, because a write turns them into
// offsets from its start.
int GenAtWire(JsObjHandle* h, JsObjMsg* msg, JsWireAt* wire, uint8_t* layer, uint8_t* attr) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "display data method 35");
  if (g->dir == kJsObjGenAtRead) {
    g->wire = *wire;
    g->layer = *layer;
    g->layer2 = *attr;
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  // A write with nothing valid returns here, so the object is not marked changed.
  if (!g->validWire && !g->validLayer && !g->validLayer2) return 0;
  // The fields are offsets into the record, which a touch may move.
  auto* base = static_cast<uint8_t*>(h->obj->record);
  const auto off = [&](const void* p) { return static_cast<const uint8_t*>(p) - base; };
  const auto ow = off(wire), ol = off(layer), oa = off(attr);
  if (!Touch(h)) return 1;
  base = static_cast<uint8_t*>(h->obj->record);
  if (g->validWire) std::memcpy(base + ow, &g->wire, sizeof(JsWireAt));
  if (g->validLayer) base[ol] = g->layer;
  if (g->validLayer2) base[oa] = g->layer2;
  return 0;
}

bool PickSkips(uint8_t vis) {
  if (vis < kVisBlanked) return false;
  // With external references off, 254 is never skipped, while 128 or 255 is skipped unless
  // JgPickBlanked is set.
  return JgCdErefDisp || (vis != kVisPickable && !JgPickBlanked);
}

bool TableHas(const JsPickRec* rec, int table, int cls) {
  const uint8_t* t = rec && rec->classTables ? rec->classTables[table] : nullptr;
  return t && t[cls];
}

// A full path clears rec_, which makes ok() false and keeps the destructor from popping an entry
// that was never pushed.
PickPush::PickPush(JsPickRec* rec, int idx, int cls) : rec_(rec) {
  if (rec->path.count < 0 || rec->path.count >= kJsPickPathMax) {
    DbErrLog(kDbErrBadArg, "display data pick: the pick path is full");
    rec_ = nullptr;
    return;
  }
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  c0_ = pv ? pv->pickCount[0] : 0;
  c1_ = pv ? pv->pickCount[1] : 0;
  const int depth = rec->path.count;
  rec->path.ent[rec->path.count++] = idx;
  rec->depthCnt[0][depth] = c0_;
  rec->depthCnt[1][depth] = c1_;
  // The depth is taken after the push, so it counts this object: pushed as the third entry, it
  // sets 3. Pickable objects nested below find it set and leave it alone.
  if (TableHas(rec, kPickTable, cls) && rec->ftrDepth == -1) rec->ftrDepth = rec->path.count;
}

PickPush::~PickPush() {
  if (!rec_) return;
  --rec_->path.count;
  // Only leaving the object that set the depth clears it. With a depth of 3, popping a fourth
  // entry leaves 3 on the path and keeps it; popping the third leaves 2 and resets it.
  if (rec_->path.count < rec_->ftrDepth) rec_->ftrDepth = -1;
}

bool PickPush::CountersMoved() const {
  const YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  if (!pv) return false;
  const int d0 = pv->pickCount[0] - c0_, d1 = pv->pickCount[1] - c1_;
  // Counters going from 3 and 3 to 5 and 5 count as moved; 5 and 4, or no change, do not.
  return d0 > 0 && d0 == d1;
}

int PickCall(JsObjHandle* h, JsObjMsg* msg, JsPickRec* rec) {
  if (!rec->test || OmUpdHandle(h) != 0) return 0;
  return rec->test(h, msg);
}

namespace {

// Appends one strip of the indices that name a vertex; false when fewer
// than three are left (nothing appended).
bool Strip(const int32_t* idx, int n, int nVtx, bool fan, std::vector<int32_t>* out) {
  const size_t at = out->size();
  // This slot is held for the count, which is known only after the indices have been filtered.
  out->push_back(0);
  for (int k = 0; k < n; ++k)
    if (idx[k] >= 0 && idx[k] < nVtx) out->push_back(idx[k]);
  const int kept = static_cast<int>(out->size() - at - 1);
  if (kept < 3) {
    out->resize(at);
    return false;
  }
  (*out)[at] = fan ? -kept : kept;
  return true;
}

}  // namespace

// For example, the words 1, kCdDispStripStrip, 4, 0, 1, 2, 3 give 4, 0, 1, 2, 3 and the answer 1;
// as a fan the count is stored as -4.
int StripConvert(const int32_t* w, int n, int nVtx, std::vector<int32_t>* out) {
  out->clear();
  if (!w || n < 1) return 0;
  const int groups = w[0];
  int count = 0;
  int at = 1;
  for (int g = 0; g < groups; ++g) {
    if (at + 2 > n) break;
    const int kind = w[at], len = w[at + 1];
    at += 2;
    if (len < 0) break;
    if (kind != kCdDispStripTris && kind != kCdDispStripStrip && kind != kCdDispStripFan) continue;
    // Comparing with the words left avoids adding an unchecked length to the position, which could
    // overflow.
    if (len > n - at) break;
    const int32_t* idx = w + at;
    if (kind == kCdDispStripTris) {
      // Each separate triangle becomes a strip of three, so six indices give two strips; one or
      // two left over are ignored.
      for (int t = 0; t + 3 <= len; t += 3)
        if (Strip(idx + t, 3, nVtx, false, out)) ++count;
    } else if (Strip(idx, len, nVtx, kind == kCdDispStripFan, out)) {
      ++count;
    }
    at += len;
  }
  return count;
}

// The result points into the list's record rather than to a copy, so it is good only while that
// record stays in place.
const float* FloatsOf(int list, int n) {
  JsObjHandle l{list, nullptr, 0};
  if (list < 1 || OmUpdHandle(&l) != 0 || !l.obj || !l.obj->record) return nullptr;
  if (l.obj->size < n * static_cast<int>(sizeof(float))) return nullptr;
  return static_cast<const float*>(l.obj->record);
}

int TripBuild(JsObjHandle* h, DiTripRec* trip, std::vector<int32_t>* strips) {
  *trip = DiTripRec{};
  strips->clear();
  const JsCdDispFace* p = Of<JsCdDispFace>(h, kCdClsDispFace);
  if (!p) return 1;
  // Working from a copy keeps the fields readable whatever the handle refreshes below do to the
  // record pointer.
  const JsCdDispFace r = *p;
  trip->head = 0x10000;
  trip->flag = 1;
  std::memcpy(trip->light, r.surf.prop + 2, sizeof(trip->light));
  std::memcpy(trip->matl, r.surf.prop, sizeof(trip->matl));
  std::memcpy(trip->colors, r.surf.front, 3);
  std::memcpy(trip->colors + 3, r.surf.back, 3);
  std::memcpy(trip->colors + 6, r.surf.third, 3);
  trip->one = 1;
  for (int k = 0; k < 3; ++k) {
    // The stored box holds two values per axis side by side; the descriptor wants the three first
    // values, then the three second ones, so stored positions 0 to 5 are read as 0, 2, 4, 1, 3, 5.
    trip->box[k] = static_cast<float>(r.box[2 * k]);
    trip->box[3 + k] = static_cast<float>(r.box[2 * k + 1]);
  }
  if (r.vtxList >= 1 && !(trip->vtx = FloatsOf(r.vtxList, 3 * std::max(r.nVtx, 0)))) return 1;
  // Without a vertex list the face has no vertices to name.
  const int nVtx = trip->vtx ? std::max(r.nVtx, 0) : 0;
  trip->nVtx = nVtx;
  if (r.nrmList >= 1 && !(trip->nrm = FloatsOf(r.nrmList, 3 * std::max(r.nNrm, 0)))) return 1;
  if (r.stripList >= 1) {
    JsObjHandle l{r.stripList, nullptr, 0};
    if (OmUpdHandle(&l) != 0 || !l.obj) return 1;
    // The stored count is held to what the record can contain: a count of 10 on a 32-byte record
    // reads 8 words.
    const int words = std::min(std::max(r.nStrip, 0), l.obj->size / static_cast<int>(sizeof(int32_t)));
    trip->nStrips = StripConvert(static_cast<const int32_t*>(l.obj->record), words, nVtx, strips);
    // The descriptor borrows the vector's storage, so changing the vector afterwards can leave
    // this pointer dangling.
    trip->strips = strips->data();
  }
  if (r.texture > 0 && r.texList >= 1) {
    if (!(trip->tex = FloatsOf(r.texList, 2 * std::max(r.nTex, 0)))) return 1;
    trip->texFlag = 2;
  }
  return 0;
}

}  // namespace Halvern::Tarvo::Db::DispData
