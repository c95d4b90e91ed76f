// The mesh block (class 86): creation, the member operations, the subclass,
// texture and point attributes, and the buffers a change makes stale.
#include "block/CdBlock.h"
#include "block/CdBlockInt.h"

#include <cmath>

#include "common/DbMsg.h"
#include "curve/CdCop3.h"
#include "disp/DispVbo.h"
#include "display/CdDispAttr.h"
#include "display/CdGroupVbo.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdLayer.h"
#include "settings/CdColor.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

namespace Halvern::Tarvo::Db::MeshBlock {

// Picks the buffers by the block's subclass; subclasses other than these two have nothing dropped
// here. CdBlockRepObj and CdBlockClean call it before they delete the members.
void DropBuffers(JsObjHandle* block) {
  const R* r = Rec(block);
  if (r->subclass == kCdBlockSubPin) {
    diVBOSTL_Delete(JgOmActiveVBOFile, block->idx);
    diVBOPinList_Delete(JgOmActiveVBOFile);
  } else if (r->subclass == kCdBlockSubPline) {
    CdGroupVboDelete(block->idx);
  }
}

}  // namespace Halvern::Tarvo::Db::MeshBlock

namespace {

using namespace Halvern::Tarvo::Db::MeshBlock;

// The point stream a point cloud's attributes live on: the single member,
// or the first object of a member group object; null handle otherwise.
bool PointStream(JsObjHandle* block, JsObjHandle* out) {
  // The members field holds either one object's index or that of a group head, so the class
  // decides how it is read. Of a group, only the first object is considered. Use out only when the
  // result is true.
  int m = Rec(block)->members;
  if (ClassOf(m) == kOmClassHead) {
    IntList l;
    if (GroupList(m, &l) != 0 || l.n < 1) return false;
    m = l.p[0];
  }
  if (ClassOf(m) != kCdClsPntStream3) return false;
  *out = JsObjHandle{m, nullptr, 0};
  return OmUpdHandle(out) == 0 && out->obj && out->obj->record;
}

// The values of a single point-set item of kind 24 or 25 (after its kind),
// and its kind; null when the stream holds no such item alone.
float* PointItem(JsObjHandle* s, int* kind) {
  int n = 0;
  float* pts = nullptr;
  if (CdCop3InqVtxData(s, 0.0, &n, &pts) != 0 || !pts) return nullptr;
  auto* rec = static_cast<float*>(s->obj->record);
  const int k = static_cast<int>(rec[1]);
  float* v = rec + 2;
  // The kind sits in rec[1] and its values start at rec[2]. The points must begin exactly 9 or 10
  // values later, depending on the kind; any other distance means a different layout, and null is
  // returned. The pointer leads straight into the record, so it must be fetched again after a
  // touch.
  if ((k == kCop3ClrPntSet && v + 9 == pts) || (k == kCop3MrkPntSet && v + 10 == pts)) {
    *kind = k;
    return v;
  }
  return nullptr;
}

}  // namespace

int JgCdBlockXform = 0;

int CdBlockCreate(const char* name, int* idx) { return CdBlockCreate2(kCdBlockSubNone, name, idx); }

int CdBlockCreate2(int subclass, const char* name, int* idx) {
  // Set before the other tests so that a failed creation leaves -1 whenever idx was given.
  if (idx) *idx = -1;
  if (!name || !idx) return DbErrLog(kDbErrNullArg, "CdBlockCreate2");
  // The subclass is stored in one byte, hence the range 0 to 255.
  if (subclass < 0 || subclass > 255) return DbErrLog(kDbErrBadArg, "CdBlockCreate2: subclass");
  try {
    R r{};
    if (OmNameCreate(JgOm, ActiveBin(), &r.name, name) != 0) return 1;
    // -1 stands for no object; the methods below treat an index under 1 as absent.
    r.members = r.idxFtr = r.idxFacet = r.idxPin = r.idxVtx = r.idxSten = -1;
    // A new block takes the surface and wire attributes and the layer that are current at this
    // moment.
    r.surf = JgCdSurfAt;
    r.wire = JgCdWireAt;
    r.layer = static_cast<uint8_t>(CdLayerActiveGet());
    r.subclass = static_cast<uint8_t>(subclass);
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = kCdBlockBytes;
    head.classWord = OmClassWord(kCdBlockClass, kCdBlockRev);
    int made = -1;
    if (OmDocObjAdd(JgOm, ActiveBin(), &head, &made) != 0) {
      // The name was created before the object, so when adding fails no object holds it and it has
      // to be deleted here.
      OmNameDel(&r.name);
      return 1;
    }
    *idx = made;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockCreate2");
  }
}

int CdBlockCntIdx(JsObjHandle* block, int* n) {
  if (!n) return DbErrLog(kDbErrNullArg, "CdBlockCntIdx");
  *n = 0;
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    // A block without members is not an error: the count stays 0 and the result is 0.
    if (r->members < 1) return 0;
    return OmGrpCntIdx(r->members, n) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBlockCntIdx");
  }
}

// On success the list belongs to the caller, who releases it with JkMemFree. A block without
// members gives a null list, 0 entries and result 0.
int CdBlockGetList(JsObjHandle* block, int* n, int** list) {
  if (n) *n = 0;
  if (list) *list = nullptr;
  if (!n || !list) return DbErrLog(kDbErrNullArg, "CdBlockGetList");
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    if (r->members < 1) return 0;
    if (OmDocGrpList(JgOm, ActiveBin(), r->members, n, list) != 0) {
      JkMemFree(list);
      *n = 0;
      return 1;
    }
    return 0;
  } catch (...) {
    JkMemFree(list);
    *n = 0;
    return DbErrCaught("CdBlockGetList");
  }
}

// Hands out the raw field: it may be a single object, a group head or -1 for no members.
int CdBlockGetIdxObj(JsObjHandle* block, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdBlockGetIdxObj");
  const R* r = Checked(block);
  if (!r) return 1;
  *idx = r->members;
  return 0;
}

int CdBlockGetFctIdx(JsObjHandle* block, int* idx) {
  if (!idx) return DbErrLog(kDbErrNullArg, "CdBlockGetFctIdx");
  const R* r = Checked(block);
  if (!r) return 1;
  *idx = r->idxFacet;
  return 0;
}

// Sends the message to the members in list order and stops at the first nonzero status, which is
// returned as it came, so the result is not limited to 0 and 1.
int CdBlockTravObj(JsObjHandle* block, JsObjMsg* msg) {
  if (!msg) return DbErrLog(kDbErrNullArg, "CdBlockTravObj");
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    // The loop runs on this list and does not read r again, since a message may change objects and
    // leave the record pointer stale.
    IntList l;
    if (GroupList(r->members, &l) != 0) return 1;
    for (int i = 0; i < l.n; ++i)
      if (const int st = OmDocObjMsgIdx(JgOm, ActiveBin(), l.p[i], msg); st != 0) return st;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockTravObj");
  }
}

namespace {

// Takes member idx out of the block's group, deleting it when del is set.
int TakeOut(JsObjHandle* block, int idx, bool del, const char* what) {
  try {
    if (!Checked(block) || Touch(block) != 0) return 1;
    // The group call gets a local copy of the field, because it may change the index and the
    // block's record may move meanwhile. The handle is then refreshed and the field written back,
    // even when the call failed, so that the block follows whatever the group became.
    int field = Rec(block)->members;
    JsObjHandle m{idx, nullptr, 0};
    if (OmUpdHandle(&m) != 0) return 1;
    const int st = del ? OmGrpDelFrom(block, &m, &field) : OmGrpRmFrom(block, &m, &field);
    if (OmUpdHandle(block) != 0) return 1;
    Rec(block)->members = field;
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught(what);
  }
}

// Deletes the net of *field (a field below 1: nothing) and sets it to -1.
int DelField(JsObjHandle* block, int32_t R::*field) {
  // The member pointer lets one routine serve the different index fields. A refused deletion
  // leaves the field as it was. On success the handle has been refreshed, so the caller can use
  // Rec(block) directly.
  int v = Rec(block)->*field;
  if (v >= 1 && OmDocNetDelIdx(JgOm, ActiveBin(), v) != 0) return 1;
  if (OmUpdHandle(block) != 0) return 1;
  Rec(block)->*field = -1;
  return 0;
}

}  // namespace

int CdBlockDelFrom(JsObjHandle* block, int idx) { return TakeOut(block, idx, true, "CdBlockDelFrom"); }
int CdBlockRmFrom(JsObjHandle* block, int idx) { return TakeOut(block, idx, false, "CdBlockRmFrom"); }

// The old net is deleted before idx is stored, so idx must name an object outside that net. The
// index itself is not tested here.
int CdBlockRepObj(JsObjHandle* block, int idx) {
  try {
    if (!Checked(block) || Touch(block) != 0) return 1;
    DropBuffers(block);
    if (DelField(block, &R::members) != 0) return 1;
    Rec(block)->members = idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockRepObj");
  }
}

int CdBlockClean(JsObjHandle* block) {
  try {
    if (!Checked(block) || Touch(block) != 0) return 1;
    DropBuffers(block);
    // The first failure ends the loop; fields handled before it are already -1 and their nets
    // gone. The idxFtr and idxPin fields are not part of this list and keep their values.
    for (int32_t R::*f : {&R::members, &R::idxFacet, &R::idxVtx, &R::idxSten})
      if (DelField(block, f) != 0) return 1;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockClean");
  }
}

int CdBlockSetSubClass(JsObjHandle* block, int code) {
  if (code < 0 || code > 255) return DbErrLog(kDbErrBadArg, "CdBlockSetSubClass");
  const R* r = Checked(block);
  if (!r) return 1;
  // An unchanged code returns before the touch, so the block is not marked as changed for nothing.
  if (r->subclass == code) return 0;
  if (Touch(block) != 0) return 1;
  Rec(block)->subclass = static_cast<uint8_t>(code);
  return 0;
}

int CdBlockIsPtCld(JsObjHandle* block) {
  // Asked through Quiet rather than Checked, as this is a yes-or-no question: a null record
  // answers 0, just like another subclass.
  const R* r = Quiet(block);
  return r && r->subclass == kCdBlockSubPtCld ? 1 : 0;
}

// Only the index is exchanged; the object it named before is not deleted, unlike in CdBlockRepObj.
int CdBlockSetTMapIdx(JsObjHandle* block, int idx) {
  const R* r = Checked(block);
  if (!r) return 1;
  if (r->idxSten == idx) return 0;
  if (Touch(block) != 0) return 1;
  Rec(block)->idxSten = idx;
  return 0;
}

int CdBlockSetTMap(JsObjHandle* block, const float* tmap) {
  if (!tmap) return DbErrLog(kDbErrNullArg, "CdBlockSetTMap");
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    int n = 0;
    // The map goes to one vertex object, so the block must have exactly one member; none or
    // several give 1. The way leads from that member, read as a strip, to the vertex object it
    // names.
    if (r->members < 1 || OmGrpCntIdx(r->members, &n) != 0 || n != 1) return 1;
    IntList l;
    if (GroupList(r->members, &l) != 0 || l.n != 1) return 1;
    JsObjHandle strip{l.p[0], nullptr, 0};
    if (OmUpdHandle(&strip) != 0) return 1;
    JsObjHandle vtx{CdTriStripInqVtx(&strip), nullptr, 0};
    if (vtx.idx < 1 || OmUpdHandle(&vtx) != 0) return 1;
    return CdTriVtx2UpdTMap(&vtx, tmap) != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdBlockSetTMap");
  }
}

int CdBlockSetPtAt(JsObjHandle* block, int colour, double a, double b) {
  try {
    if (!Checked(block)) return 1;
    JsObjHandle s{};
    // A block without a suitable point stream is left alone with result 0, whereas CdBlockGetPtAt
    // answers 1 for it.
    if (!PointStream(block, &s)) return 0;
    int kind = 0;
    // This first lookup is only a test, made before the touch so that an unsuitable stream is not
    // touched.
    if (!PointItem(&s, &kind)) return 0;
    if (OmDocObjTouch(JgOm, ActiveBin(), &s) != 0 || OmUpdHandle(&s) != 0) return 1;
    // Looked up again because the touch may have moved the record, which would leave the earlier
    // pointer stale.
    float* v = PointItem(&s, &kind);
    if (!v) return 1;
    // This kind keeps the colour index itself in v[1], followed by the two values. The other kind
    // has no index: its two values start at v[1] and its colour is written per point.
    if (kind == kCop3MrkPntSet) {
      v[1] = static_cast<float>(colour);
      v[2] = static_cast<float>(a);
      v[3] = static_cast<float>(b);
      return 0;
    }
    v[1] = static_cast<float>(a);
    v[2] = static_cast<float>(b);
    int rgb[3] = {0, 0, 0};
    CdColorIdxToRgb(static_cast<unsigned>(colour), &rgb[0], &rgb[1], &rgb[2]);
    const int n = static_cast<int>(v[0]);
    // Behind the 9 leading values come 3 coordinates per point, then 3 colour values per point.
    // With n = 4 the colours start at v + 21 and end at v + 32.
    float* colours = v + 9 + 3 * n;
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) colours[3 * i + k] = static_cast<float>(rgb[k]);
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockSetPtAt");
  }
}

// The outputs are written only once a suitable item has been found, so result 1 leaves them as
// they were.
int CdBlockGetPtAt(JsObjHandle* block, int* colour, double* a, double* b) {
  if (!colour || !a || !b) return DbErrLog(kDbErrNullArg, "CdBlockGetPtAt");
  try {
    if (!Checked(block)) return 1;
    JsObjHandle s{};
    int kind = 0;
    const float* v = PointStream(block, &s) ? PointItem(&s, &kind) : nullptr;
    if (!v) return 1;
    if (kind == kCop3MrkPntSet) {
      *colour = static_cast<int>(v[1]);
      *a = v[2];
      *b = v[3];
      return 0;
    }
    *a = v[1];
    *b = v[2];
    unsigned char idx = 0;
    const int n = static_cast<int>(v[0]);
    const float* c = v + 9 + 3 * n;
    // Only the first point's colour is read, as CdBlockSetPtAt gives the same one to the whole
    // set. Without points there is no colour to read, and the index stays 0.
    if (n > 0) CdColorRgbToIdx(static_cast<int>(c[0]), static_cast<int>(c[1]), static_cast<int>(c[2]), &idx);
    *colour = idx;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockGetPtAt");
  }
}

int CdBlockGetCop3(JsObjHandle* block, JsObjHandle* out) {
  if (!out) return DbErrLog(kDbErrNullArg, "CdBlockGetCop3");
  try {
    const R* r = Checked(block);
    if (!r) return 1;
    // Other subclasses return 0 with out unchanged, so a caller should preset out to tell this
    // case from a found object.
    if (r->subclass != kCdBlockSubPtCld && r->subclass != kCdBlockSubPline) return 0;
    IntList l;
    if (GroupList(r->members, &l) != 0 || l.n < 1) return 1;
    // Filled locally first, so a failed update does not disturb the caller's handle.
    JsObjHandle h{l.p[0], nullptr, 0};
    if (OmUpdHandle(&h) != 0) return 1;
    *out = h;
    return 0;
  } catch (...) {
    return DbErrCaught("CdBlockGetCop3");
  }
}
