// Shading display data (class 151): the record's layouts, its making from a
// face's words, the level chosen for the display tolerance and the hand-over
// of the shaded edges to the display's vertex buffers.
#include "part/CdShdData.h"

#include <cstring>
#include <vector>

#include "access/CdUid.h"
#include "common/DbMsg.h"
#include "core/JkId.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkScope.h"
#include "disp/DispVbo.h"
#include "display/CdBrepVboKey.h"
#include "display/CdShdEchoSkip.h"
#include "drawtable/CdDispTol.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMem.h"
#include "om/OmObj.h"
#include "part/CdFaceFacet.h"
#include "part/CdShdDataInt.h"

using Halvern::Tarvo::Db::BrepVboKey;
using Halvern::Tarvo::Db::kBrepVboKeyBytes;

namespace Halvern::Tarvo::Db::ShdData {

constexpr int kInactive = 0x10;      // the object manager's inactive flag
constexpr int kFirstUnnumbered = 3;  // a first word from here on is a face index
constexpr int kLayout0Len = 5;       // layout 0: the level's length word
constexpr int kLayout1Len = 6;       // layout 1: the level's length word
constexpr int kUnnumberedLen = 1;    // the layout without a number: its length word
constexpr int kCountWord = 6;        // layout 2: the number of levels
constexpr int kFlagWord = 5;         // layouts 1 and 2: value A, the edge flag in its low byte
constexpr int kKindShEdge = 1;       // byte 6 of the record handed over

const int32_t* Words(const JsObjHandle& h, int* n) {
  *n = h.obj && h.obj->record ? h.obj->size / static_cast<int>(sizeof(int32_t)) : 0;
  return *n > 0 ? static_cast<const int32_t*>(h.obj->record) : nullptr;
}

bool Live(JsObjHandle* h, int cls) {
  return h->idx >= 1 && OmUpdHandle(h) == 0 && h->obj && h->obj->classId == cls && !(h->obj->flags & kInactive) &&
         h->obj->record;
}

int View(const int32_t* w, int n, JsCdShdDataView* v) {
  *v = JsCdShdDataView{};
  JkIdMinusOne(&v->uid);
  if (!w || n < 2) return 1;
  auto uid = [&](int at) { v->uid = JsUid{w[at], w[at + 1], w[at + 2]}; };
  switch (w[0]) {
    case 0:
      if (n <= kLayout0Len) return 1;
      v->layout = 0;
      v->face = w[1];
      uid(2);
      v->first = kLayout0Len;
      v->levels = 1;
      return 0;
    case 1:
    case kCdShdDataLayout:
      if (n < kCdShdDataHead) return 1;
      v->layout = w[0];
      v->face = w[1];
      uid(2);
      v->edgeFlag = w[kFlagWord] & 0xff;
      v->first = w[0] == 1 ? kLayout1Len : kCdShdDataHead;
      v->levels = w[0] == 1 ? 1 : (w[kCountWord] < 1 ? 1 : w[kCountWord]);
      return 0;
    default:
      if (w[0] < kFirstUnnumbered) return 1;
      v->layout = kFirstUnnumbered;
      v->face = w[0];
      v->first = kUnnumberedLen;
      v->levels = 1;
      return 0;
  }
}

// One level of a view: its tolerance (0 for the one-level layouts), its
// data words and their count, both within the record.
struct Level {
  double tol;
  const int32_t* data;
  int32_t count;
};

// The levels that lie within the record. In layout 2 a level is its
// tolerance word, its length word and length - 1 data words (the length
// counts the words after the tolerance word); the others hold their length
// word and that many data words.
std::vector<Level> Levels(const int32_t* w, int n, const JsCdShdDataView& v) {
  std::vector<Level> out;
  auto bounded = [&](int at, int len) { return len < 0 ? 0 : (len > n - at ? n - at : len); };
  if (v.layout != kCdShdDataLayout) {
    const int at = v.first + 1;
    out.push_back({0.0, w + (at < n ? at : n), bounded(at, w[v.first])});
    return out;
  }
  int p = v.first;
  for (int k = 0; k < v.levels && p + 1 < n; ++k) {
    const int len = w[p + 1];
    const int at = p + 2;
    out.push_back({w[p] / kCdShdDataTolScale, w + (at < n ? at : n), bounded(at, len - 1)});
    if (len < 1) break;
    p += len + 1;
  }
  return out;
}

int Choose(const std::vector<Level>& ls) {
  const double tol = CdTolFctDsp();
  for (size_t k = 0; k < ls.size(); ++k)
    if (ls[k].tol > tol) return static_cast<int>(k);
  return static_cast<int>(ls.size()) - 1;
}

// The face's unique id: its object's own. 1 when index names no live face.
int FaceUid(int face, JsUid* uid) {
  JsObjHandle f{face, nullptr, 0};
  if (!Live(&f, kCdClsFace)) return 1;
  *uid = f.obj->uid;
  return 0;
}

// The record of layout 2 for face: 0 and words in *out.
int Record(int face, int valueA, int valueB, int count, const int32_t* words, std::vector<int32_t>* out) {
  JsUid uid{};
  if (FaceUid(face, &uid) != 0) return DbErrLog(kDbErrBadArg, "shading data: no face");
  out->assign(static_cast<size_t>(kCdShdDataHead + count), 0);
  int32_t* r = out->data();
  r[0] = kCdShdDataLayout;
  r[1] = face;
  r[2] = uid.id0;
  r[3] = uid.id1;
  r[4] = uid.seq;
  r[kFlagWord] = valueA;
  r[kCountWord] = valueB;
  if (words && count > 0) std::memcpy(r + kCdShdDataHead, words, sizeof(int32_t) * static_cast<size_t>(count));
  return 0;
}

void Key(int index, char key[kBrepVboKeyBytes]) { BrepVboKey(index, key); }

int EnsureVtxData(int face) {
  JsObjHandle h{face, nullptr, 0};
  int counts[3], words[3], words2[3], count2 = 0;
  uint8_t at[49];
  uint8_t colour = 0;
  auto present = [&] { return CdFaceInqShadeInfo(&h, counts, words, words2, &count2, at, &colour) == 0 && words[1]; };
  if (present()) return 0;
  if (counts[1] < 1) return 1;
  float* coords = nullptr;
  float* normals = nullptr;
  float* tex = nullptr;
  if (CdFaceInqVtxData(&h, counts[1], count2, &coords, &normals, &tex) == 0) CdFaceUpdVtxData(&h, coords, normals, tex);
  JkMemFree(&coords);
  JkMemFree(&normals);
  JkMemFree(&tex);
  return present() ? 0 : 1;
}

int LevelOf(int index, const uint8_t attr[6], DiShEdgeRec* rec) {
  JsObjHandle h{index, nullptr, 0};
  if (!Live(&h, kCdShdDataClass)) return 1;
  int n = 0;
  const int32_t* w = Words(h, &n);
  JsCdShdDataView v{};
  if (View(w, n, &v) != 0) return 1;
  const std::vector<Level> ls = Levels(w, n, v);
  if (ls.empty()) return 1;
  const Level& l = ls[static_cast<size_t>(Choose(ls))];
  *rec = DiShEdgeRec{};
  if (attr) std::memcpy(rec->attr, attr, sizeof rec->attr);
  rec->kind = kKindShEdge;
  rec->edgeFlag = static_cast<uint8_t>(v.edgeFlag);
  rec->count = l.count;
  rec->data = l.data;
  return 0;
}

}  // namespace Halvern::Tarvo::Db::ShdData

using namespace Halvern::Tarvo::Db::ShdData;

int CdShdDataInq(int index, JsCdShdDataView* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdShdDataInq");
  JsObjHandle h{index, nullptr, 0};
  if (!Live(&h, kCdShdDataClass)) return 1;
  int n = 0;
  const int32_t* w = Words(h, &n);
  return View(w, n, out);
}

int CdShdDataValidFace(int index) {
  const JkErrOffScope quiet;
  int face = -1;
  try {
    JsCdShdDataView v{};
    if (index != -1 && CdShdDataInq(index, &v) == 0) {
      JsUid now{};
      if (FaceUid(v.face, &now) == 0 && CdUidCmp(&now, &v.uid) == 0) face = v.face;
    }
  } catch (...) {
    face = -1;
  }
  return face;
}

int CdShdDataCreate(int* shd, int face, int valueA, int valueB, int count, const int32_t* words) {
  if (!shd) return DbErrLog(kDbErrNullArg, "CdShdDataCreate");
  if (count < 0) return DbErrLog(kDbErrBadArg, "CdShdDataCreate");
  try {
    std::vector<int32_t> rec;
    if (const int st = Record(face, valueA, valueB, count, words, &rec); st != 0) return st;
    char key[kBrepVboKeyBytes];
    Key(*shd, key);
    diVBOEdge_Delete(key);
    diVBOShEdge_Delete(key);
    const int bytes = static_cast<int>(rec.size() * sizeof(int32_t));
    void* block = nullptr;
    if (OmMemAlloc(bytes, &block) != 0 || !block) return DbErrLog(kDbErrNoMemory, "CdShdDataCreate");
    std::memcpy(block, rec.data(), static_cast<size_t>(bytes));
    const int st = OmObjCreateDuringDisplay(shd, kCdShdDataClass, 0, bytes, block);
    OmMemFree(bytes, &block);
    return st;
  } catch (...) {
    return DbErrCaught("CdShdDataCreate");
  }
}

int CdShdDataAdd(int face, int valueA, int valueB, int count, const int32_t* words, int* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdShdDataAdd");
  *out = -1;
  if (count < 0) return DbErrLog(kDbErrBadArg, "CdShdDataAdd");
  try {
    std::vector<int32_t> rec;
    if (const int st = Record(face, valueA, valueB, count, words, &rec); st != 0) return st;
    JsOmAddHead head{};
    head.record = rec.data();
    head.reqIdx = -1;
    head.size = static_cast<int32_t>(rec.size() * sizeof(int32_t));
    head.classWord = OmClassWord(kCdShdDataClass, 0);
    int idx = -1;
    if (const int st = OmDocObjAdd(JgOm, JgOm ? JgOm->activeBin : nullptr, &head, &idx); st != 0) return st;
    *out = idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdShdDataAdd");
  }
}

int CdShdDataLevel(int index, const uint8_t attr[6], DiShEdgeRec* rec) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdShdDataLevel");
  try {
    return LevelOf(index, attr, rec);
  } catch (...) {
    return DbErrCaught("CdShdDataLevel");
  }
}

int CdShdDataAddShEdges(int shd, int faceKey, const uint8_t attr[6], int brep, int set) {
  if (!attr) return DbErrLog(kDbErrNullArg, "CdShdDataAddShEdges");
  try {
    const int face = CdShdDataValidFace(shd);
    if (face < 1 || CdShdEchoSkipDisp(face)) return 0;
    if (EnsureVtxData(face) != 0) return 0;
    DiShEdgeRec rec{};
    if (LevelOf(shd, attr, &rec) != 0) return 0;
    if (brep >= 1) {
      char key[kBrepVboKeyBytes];
      BrepVboKey(brep, key);
      if (const int st = diVBOBrepShEdge_Add(key, faceKey, &rec); st != 0) return st;
    }
    if (set >= 1) return diVBOSet_AddShEdge(set, faceKey, &rec);
    return 0;
  } catch (...) {
    return DbErrCaught("CdShdDataAddShEdges");
  }
}
