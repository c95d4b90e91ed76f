#pragma once
// Internal to the folder: the message handlers the 3D and 2D point classes
// share over their records (a point, a look, a layer and its neighbour byte,
// a unique id), and what every small class here uses: adding, method 0, the
// guard, the pick path and its rules, the dump's head, the first registrations.
#include <cstdio>
#include <vector>

#include "access/CdObjMsg.h"
#include "access/DbRevise.h"
#include "access/JsObjGenAt.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "access/CdXform.h"
#include "disp/DispPubVars.h"
#include "display/CdDispState.h"
#include "om/OmClass.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"
#include "pick/CdPickPush.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "settings/CdPrt.h"
#include "settings/CdClr.h"

namespace Halvern::Tarvo::Db::PointMsg {

constexpr uint8_t kTypeFallback = 3;  // the plain marker
constexpr int kUndoMode = -27;        // the undo step of an attribute or mode change

inline JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }
inline int Touch(JsObjHandle* h) { return OmDocObjTouch(JgOm, ActiveBin(), h); }

// The members of a group in the active bin that are not its head (class
// 15), in ring order; none for a group below 1, 1 when it cannot be listed.
inline int NonHeadMembers(int group, std::vector<int>* out) {
  out->clear();
  if (group < 1) return 0;
  int n = 0;
  int* list = nullptr;
  if (OmDocGrpList(JgOm, ActiveBin(), group, &n, &list) != 0) return 1;
  for (int i = 0; i < n; ++i) {
    if (OmBinObjClassIdx(ActiveBin(), list[i]) != kOmClassHead) out->push_back(list[i]);
  }
  JkMemFree(&list);
  return 0;
}

// Adds a copy of the record to the active bin at any free index; the object
// manager's status, the new object in *out (an index or a handle).
template <class Out>
int AddRecord(int cls, int revision, const void* rec, int size, Out* out) {
  JsOmAddHead head{};
  head.record = const_cast<void*>(rec);
  head.reqIdx = -1;
  head.size = size;
  head.classWord = OmClassWord(cls, revision);
  return OmDocObjAdd(JgOm, ActiveBin(), &head, out);
}

// Method 0 of a class whose stored size never changed.
template <int Size>
int FixedSize(JsObjHandle*, int* size) {
  if (!size) return DbErrLog(kDbErrNullArg, "method 0");
  *size = Size;
  return 0;
}

using PickPathEntry = JcPickPathEntry;

// A blanked object (display mode with the top bit set) is passed over by a
// pick while external references show, and otherwise unless blanked
// objects are picked or the mode is the one drawn with external references.
constexpr uint8_t kPickModeEref = 254;
inline bool PickHidden(uint8_t mode) {
  return static_cast<int8_t>(mode) < 0 && (JgCdErefDisp || (mode != kPickModeEref && !JgPickBlanked));
}

// A counting window pick (modes 1 and 2 of a record that checks the
// counters) takes it for a hit when both pick counters moved on from c0 and
// c1 by the same amount; without the display's variables it is none.
inline bool CounterHit(const JsPickRec* rec, const YeDispPubVars* pv, int c0, int c1) {
  if (!pv || !rec->cntCheck || (pv->pickMode != 1 && pv->pickMode != 2)) return false;
  const int d0 = pv->pickCount[0] - c0, d1 = pv->pickCount[1] - c1;
  return d0 > 0 && d0 == d1;
}

template <class R>
R* Rec(JsObjHandle* h) {
  return static_cast<R*>(h->obj->record);
}

// Method 9: argument 2 becomes the class's display name, message n of the
// library's message file.
inline int ClassName(JsObjMsg* msg, int n) {
  if (!msg) return DbErrLog(kDbErrNullArg, "point method 9");
  msg->arg2 = reinterpret_cast<uintptr_t>(JkMsg(JkDbMsgID(), n));
  return 0;
}

// Label n of the library's message file, for the lines of a dump.
inline const char* DumpLabel(int n) { return JkMsg(JkDbMsgID(), n); }

// The dump line of a unique id: its two words and its counter.
inline void DumpUid(JsObjMsg* msg, const JsUid& uid) {
  const int version[3] = {uid.id0, uid.id1, uid.seq};
  CdPrtVersion(msg, version);
}

// The first lines of a dump: the class line (label classLabel) with the
// index, then the record's unique id.
template <class R>
void DumpHead(JsObjHandle* h, JsObjMsg* msg, int classLabel) {
  CdPrtClass(msg, DumpLabel(classLabel), h->idx);
  DumpUid(msg, Rec<R>(h)->uid);
}

// The stream a dump message writes to (standard output when it names none).
inline FILE* DumpFile(const JsObjMsg* msg) { return OmDumpFile(msg); }

// The end of every dump: whatever the parent class and the attached objects
// show.
inline int DumpInherited(JsObjHandle* h, JsObjMsg* msg) { return OmDocObjMsgInh2(JgOm, h->obj->bin, h, msg); }

// Method 15: with a source and no identifier yet, the point takes the
// source's (and the source's counter moves on); with an out record the
// identifier is copied out; with neither it is cleared.
template <class R>
int Uid(JsObjHandle* h, JsObjMsg* msg) {
  auto* source = reinterpret_cast<JsUid*>(msg->arg1);
  auto* out = reinterpret_cast<JsUid*>(msg->arg2);
  if (source) {
    if (Rec<R>(h)->uid.seq >= 1) return 0;
    if (Touch(h) != 0) return 1;
    Rec<R>(h)->uid = *source;
    ++source->seq;
    return 0;
  }
  if (out) {
    *out = Rec<R>(h)->uid;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->uid = JsUid{};
  return 0;
}

// Method 30: point 0 is the point itself (z 0 for a 2D point); no other.
template <class R, int Dim>
int CritPnt(JsObjHandle* h, JsObjMsg* msg) {
  auto* counter = reinterpret_cast<int*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!counter || !point) return DbErrLog(kDbErrNullArg, "point method 30");
  if (*counter != 0) {
    *counter = -1;
    return 0;
  }
  for (int k = 0; k < 3; ++k) point[k] = k < Dim ? Rec<R>(h)->p[k] : 0.0;
  return 0;
}

// Method 64: the class, the attribute, the layers and the point.
template <class R, int Dim, int Cls>
int WireSum(JsObjHandle* h, JsObjMsg* msg) {
  auto* w = reinterpret_cast<JsObjWire*>(msg->arg2);
  if (!w) return DbErrLog(kDbErrNullArg, "point method 64");
  const R* r = Rec<R>(h);
  w->cls = Cls;
  w->at = r->at;
  w->layer = r->layer;
  w->layer2 = r->layer2;
  for (int k = 0; k < Dim; ++k) w->v[k] = r->p[k];
  return 0;
}

// Method 77: mark changed, tell the display, pass the message on to the
// attached object, then place the point by the matrix of argument 1.
template <class R, int Dim>
int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "point method 77");
  if (Touch(h) != 0) return 1;
  if (OmDispUpdFn) OmDispUpdFn(h->idx);
  const int st = ObjMsgFwdLinked(h, msg);
  if (st != 0) return st;
  // The forward may have moved the record.
  if (OmUpdHandle(h) != 0) return 1;
  if (Dim == 3) {
    CdXformPnt(mat, Rec<R>(h)->p);
  } else {
    CdXformPnt2(mat, Rec<R>(h)->p);
  }
  return 0;
}

// Method 91: the display state of argument 1 (a byte), with an undo step;
// the same state changes nothing.
template <class R>
int SetMode(JsObjHandle* h, JsObjMsg* msg) {
  auto* mode = reinterpret_cast<const uint8_t*>(msg->arg1);
  if (!mode) return DbErrLog(kDbErrNullArg, "point method 91");
  const uint8_t m = *mode;
  if (m == Rec<R>(h)->at.last) return 0;
  OmDocXnAddOp(JgOm, ActiveBin(), h->idx, kUndoMode);
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->at.last = m;
  return 0;
}

// Method 35, the generic attributes, after what the classes differ in:
// a read fills the attribute (its constraint status stripped), the layer
// and the byte beside it; a write marks the point changed and takes what
// is valid, the attribute through the sketch colour rule with a point type
// above 7 becoming the plain marker.
template <class R>
int AttributesRead(JsObjHandle* h, JsObjGenAt* g) {
  const R* r = Rec<R>(h);
  CdClrStripStatus(&r->at, &g->wire);
  g->layer = r->layer;
  g->layer2 = r->layer2;
  g->validWire = g->validLayer = g->validLayer2 = 1;
  return 0;
}

template <class R>
void AttributesWrite(R* r, const JsObjGenAt* g) {
  if (g->validWire && !g->colorOnly) {
    CdClrEncodeForProf(&g->wire, &r->at);
    if (r->at.lineType > 7) r->at.lineType = kTypeFallback;
  }
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->layer2 = g->layer2;
}

// Method 35 of a record with a look `at`, a layer and the byte beside it,
// taken as they are: a read gives the four stored bytes, the layer and the
// byte (all marked present); a write marks the object changed and takes
// what is valid, the look through the sketch colour rule when profColour
// is set.
template <class R>
int LookAttributes(JsObjHandle* h, JsObjGenAt* g, bool profColour) {
  if (g->dir == kJsObjGenAtRead) {
    const R* r = Rec<R>(h);
    g->wire = r->at;
    g->layer = r->layer;
    g->layer2 = r->layer2;
    g->validWire = g->validLayer = g->validLayer2 = 1;
    return 0;
  }
  if (Touch(h) != 0) return 1;
  R* r = Rec<R>(h);
  if (g->validWire) {
    if (profColour) {
      CdClrEncodeForProf(&g->wire, &r->at);
    } else {
      r->at = g->wire;
    }
  }
  if (g->validLayer) r->layer = g->layer;
  if (g->validLayer2) r->layer2 = g->layer2;
  return 0;
}

// Method 35 of a record whose look is the four wire-attribute bytes `at`:
// a read gives them (marked present); a write stores them when they are
// present, the object marked changed first.
template <class R>
int WireAttributes(JsObjHandle* h, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  if (!g) return DbErrLog(kDbErrNullArg, "method 35");
  if (g->dir == kJsObjGenAtRead) {
    g->wire = Rec<R>(h)->at;
    g->validWire = 1;
    return 0;
  }
  if (!g->validWire) return 0;
  if (Touch(h) != 0) return 1;
  Rec<R>(h)->at = g->wire;
  return 0;
}

// A handler runs only on a live object with a whole record; nothing thrown
// leaves it.
template <class R, int (*F)(JsObjHandle*, JsObjMsg*)>
int Guarded(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || !msg) return DbErrLog(kDbErrNullArg, "point handler");
  if (h->obj->size < static_cast<int>(sizeof(R))) return DbErrLog(kDbErrBadArg, "point handler: short record");
  try {
    return F(h, msg);
  } catch (...) {
    return DbErrCaught("point handler");
  }
}

// The record swap of a revise handler from oldSize bytes to R; fill runs
// on the new record before it replaces the old one. A header whose record is
// shorter than its revision's is refused (logged).
template <class R, class Fill>
int Revise(JsOmObj* head, int oldSize, int revision, Fill fill) {
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "point revise: short record");
  constexpr int kSize = static_cast<int>(sizeof(R));
  void* rec = nullptr;
  if (DbReviseBegin(head, oldSize, kSize, &rec) != 0) return 1;
  fill(*static_cast<R*>(rec));
  return DbReviseEnd(head, oldSize, rec, kSize, revision);
}

// The first registrations of a fixed-size record class that dumps, remaps,
// walks its net, draws alike for methods 6 and 117, names its class and
// keeps a unique id (every handler but the name behind the guard).
template <class R, JfOmMethodFn Dump, JfOmMethodFn Remap, JfOmMethodFn Net, JfOmMethodFn Draw>
void SetRecordMethods(int c, JfOmReviseFn revise, int revision, JfOmMethodFn className) {
  constexpr int kSize = static_cast<int>(sizeof(R));
  OmReviseSet(c, revise, revision, kSize);
  OmMethodSet(c, kOmMethodSize, FixedSize<kSize>);
  OmMethodSet(c, kOmMethodDump, Guarded<R, Dump>);
  OmMethodSet(c, kOmMethodRemap, Guarded<R, Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Guarded<R, Net>);
  OmMethodSet(c, kOmMethodDisp, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodDispEdges, Guarded<R, Draw>);
  OmMethodSet(c, kOmMethodClassName, className);
  OmMethodSet(c, kOmMethodUid, Guarded<R, Uid<R>>);
}

}  // namespace Halvern::Tarvo::Db::PointMsg
