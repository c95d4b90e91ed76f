// The per-vertex facet record (class 159): its lists made, read, refilled
// and emptied, its revise handler and its message handlers.
#include "tess/CdTriVtx2.h"

#include <cstring>
#include <initializer_list>
#include <optional>

#include "access/DbRevise.h"
#include "access/UndoOffScope.h"
#include "feature/CdFixIdx.h"
#include "feature/CdObjGeneric.h"
#include "geom/GeomBox.h"
#include "om/OmClass.h"
#include "om/OmCopy.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "settings/CdPrt.h"
#include "tess/FctObjMsg.h"

using namespace Halvern::Tarvo::Db::FctObj;
using Halvern::Tarvo::Db::UndoOffScope;
using R = JsCdTriVtx2Rec;

namespace {

// A bare cast: h must have passed CheckRec or Rec80, and the pointer has to be taken again after a
// call that may move the record.
R* Rec(JsObjHandle* h) { return static_cast<R*>(h->obj->record); }

// A record of this class with its whole 80 bytes.
int CheckRec(JsObjHandle* h) {
  if (Check(h, kCdTriVtx2Class) != 0) return 1;
  return h->obj->size < static_cast<int>(sizeof(R)) ? 1 : 0;
}

// The floats of list idx in bin when it is a float list of at least count
// values; else null.
const float* ListFloats(JsObjBin* bin, int idx, long long count) {
  if (idx < 1 || count < 1) return nullptr;
  JsObjHandle l{idx, nullptr, 0};
  // The class test makes a null object, which stands for an empty list, answer null. Length is
  // compared in values: 4 points need 12, so a list of 40 bytes, 10 values, is refused, while a
  // longer list passes.
  if (OmBinObjGet(bin, &l) != 0 || !l.obj || l.obj->classId != kOmClassFloat || !l.obj->record) return nullptr;
  if (l.obj->size / static_cast<long long>(sizeof(float)) < count) return nullptr;
  return static_cast<const float*>(l.obj->record);
}

void BoxOf(int nVtx, const float* pts, double box[6]) {
  JkBndBoxInit(3, box);
  for (int i = 0; pts && i < nVtx; ++i) {
    const JsPoint p{pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]};
    JkBndBoxMrg2(3, box, &p);
  }
}

// A new float list of n values, or a null object for no values; *idx.
int MakeList(const float* values, long long n, int* idx) {
  *idx = -1;
  // An empty list still gets an object, so the field holds an index that IdxCheck accepts.
  if (!values || n < 1) return OmNullCreateForDisplay(idx);
  // The byte length must fit an int: 536870911 values make 2147483644 bytes, and one more would
  // overflow.
  if (n > 0x7fffffff / 4) return DbErrLog(kDbErrBadArg, "per-vertex list");
  if (OmAllocFloat(kOmClassFloat, static_cast<int>(n), values, idx) != 0) return 1;
  return 0;
}

// The list *field filled with n values while drawing; no values empties it
// (undo off).
int FillList(int* field, const float* values, long long n) {
  // Emptying keeps the index in *field for the next fill; a field without an object counts as
  // empty already.
  if (!values || n < 1) {
    if (*field < 1) return 0;
    UndoOffScope off;
    return OmDocObjZero(JgOm, ActiveBin(), *field) != 0 ? 1 : 0;
  }
  if (n > 0x7fffffff / 4) return DbErrLog(kDbErrBadArg, "per-vertex list");
  return OmObjCreateDuringDisplay(field, kOmClassFloat, 1, static_cast<int>(n * 4), values) != 0 ? 1 : 0;
}

int ZeroList(int idx) {
  if (idx < 1) return 0;
  return OmDocObjZero(JgOm, ActiveBin(), idx) != 0 ? 1 : 0;
}

// The record refreshed after a change that may have moved it.
R* Fresh(JsObjHandle* h) { return OmUpdHandle(h) == 0 ? Rec(h) : nullptr; }

// The label table in Dump and the list numbers used by the functions below rely on this order: 0
// points, 1 normals, 2 texture, 3 colour, 4 tmap, 5 analysis. k must be 0 to 5.
int* ListField(R* r, int k) {
  int32_t* f[6] = {&r->pts, &r->nrm, &r->tex, &r->colour, &r->tmap, &r->analysis};
  return f[k];
}

int Dump(JsObjHandle* h, JsObjMsg* msg) {
  CdPrtClass(msg, Label(kMsgTriVtx2Class), h->idx);
  const R* r = Rec(h);
  CdPrtLim3(msg, r->box);
  CdPrtInt(msg, Label(kMsgVertices), r->nVtx);
  const int labels[6] = {kMsgPointsList, kMsgNormalsList, kMsgTexList, kMsgColourList, kMsgTMapList, kMsgAnalysisList};
  R copy = *r;
  for (int k = 0; k < 6; ++k) CdPrtIdx(msg, Label(labels[k]), *ListField(&copy, k));
  CdPrtInt(msg, Label(kMsgAnalysisMode), r->mode);
  return 0;
}

int ClassName(JsObjHandle*, JsObjMsg* msg) { return ClassNameAnswer(msg, kMsgTriVtx2Class); }

// Method 14: each list must be a float list or a null object.
int IdxCheck(JsObjHandle* h, JsObjMsg*) {
  for (int k = 0; k < 6; ++k) {
    R* r = Fresh(h);
    if (!r) return 1;
    // The index is checked in a local copy, and the record is fetched again before it is stored
    // back, in case the call moved the record.
    int v = *ListField(r, k);
    if (CdFixIdx2(h, &v, kOmClassFloat, kOmClassNull, 0) != 0) return 1;
    if ((r = Fresh(h)) == nullptr) return 1;
    *ListField(r, k) = v;
  }
  return 0;
}

int Remap(JsObjHandle* h, JsObjMsg*) {
  if (Touch(h) != 0) return 1;
  R* r = Fresh(h);
  if (!r) return 1;
  for (int k = 0; k < 6; ++k)
    if (OmIdxMap(ListField(r, k)) != 0) return 1;
  return 0;
}

int Vertex(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec(h);
  return VertexAnswer(msg, ListFloats(ActiveBin(), r->pts, 3LL * r->nVtx), r->nVtx);
}

int Pick(JsObjHandle* h, JsObjMsg* msg) {
  const R* r = Rec(h);
  return VertexPick(msg, ListFloats(ActiveBin(), r->pts, 3LL * r->nVtx), r->nVtx);
}

// Answers by the stored revision, since a record not yet revised still has its old length. It is
// registered without Rec80, which would refuse such a short record.
int Size(JsObjHandle* h, int* size) {
  if (!h || !h->obj || !size) return DbErrLog(kDbErrNullArg, "per-vertex method 0");
  const int rev = h->obj->revision;
  *size = rev == 1 ? kCdTriVtx2SizeRev1 : (rev == 2 ? kCdTriVtx2SizeRev2 : static_cast<int>(sizeof(R)));
  return 0;
}

int NetMsg(JsObjHandle* h, JsObjMsg* msg) {
  R copy = *Rec(h);
  for (int k = 0; k < 6; ++k)
    if (const int st = OmNetMsgIdx(*ListField(&copy, k), msg); st != 0) return st;
  return 0;
}

int Xform(JsObjHandle* h, JsObjMsg* msg) {
  auto* mat = reinterpret_cast<const JsMat3*>(msg->arg1);
  if (!mat) return DbErrLog(kDbErrNullArg, "per-vertex method 77");
  // The coordinates lie in separate list objects that are changed in place below, so the lists are
  // backed up as well as the record touched, and both before the first write.
  if (CdTriVtx2XnBackup(h) != 0 || TouchForXform(h) != 0) return 1;
  R* r = Rec(h);
  const int n = r->nVtx;
  auto* pts = const_cast<float*>(ListFloats(ActiveBin(), r->pts, 3LL * n));
  auto* nrm = const_cast<float*>(ListFloats(ActiveBin(), r->nrm, 3LL * n));
  XformVertices(mat, pts ? n : 0, pts, nullptr);
  XformVertices(mat, nrm ? n : 0, nullptr, nrm);
  CdXformBox(mat, r->box);
  return 0;
}

int BndBox(JsObjHandle* h, JsObjMsg* msg) {
  auto* box = reinterpret_cast<double*>(msg->arg1);
  if (!box) return DbErrLog(kDbErrNullArg, "per-vertex method 73");
  // Merges the stored box without reading any points, so code that changes the points must bring
  // the box along, as CdTriVtx2UpdCoordNorm and Xform do.
  JkBndBoxMrg(3, box, Rec(h)->box, box);
  return 0;
}

int Limits(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<double*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "per-vertex method 62");
  std::memcpy(out, Rec(h)->box, sizeof(Rec(h)->box));
  return 0;
}

// Checks the record's length before the handler runs, because the handlers call Rec without a test
// of their own. The handler is a template argument, so each instance is a plain function that
// OmMethodSet can store.
template <int (*F)(JsObjHandle*, JsObjMsg*)>
int Rec80(JsObjHandle* h, JsObjMsg* msg) {
  if (!h || !h->obj || !h->obj->record || h->obj->size < static_cast<int>(sizeof(R)))
    return DbErrLog(kDbErrBadArg, "per-vertex record handler");
  return Guarded<F>(h, msg);
}

}  // namespace

// Makes the six lists first and the record last, since the record holds their indices. A null
// array gives a null object in its field while nVtx is kept, and the tmap list starts as a null
// object whatever is passed. id[0] gets an index only when every step has succeeded.
int CdTriVtx2Create(int dispFlag, int nVtx, const float* pts, const float* nrm, const float* tex, const float* analysis,
                    const float* colour, int32_t id[3]) {
  if (id) {
    id[0] = -1;
    id[1] = id[2] = 0;
  }
  if (!id || nVtx < 0 || nVtx > (1 << 24)) return DbErrLog(kDbErrNullArg, "CdTriVtx2Create");
  R r{};
  int* made[6] = {&r.pts, &r.nrm, &r.tex, &r.colour, &r.tmap, &r.analysis};
  // -1 marks a list not made yet, so undo deletes just those that exist; the chain of tests below
  // stops at the first failure and leaves the later ones at -1.
  for (int* m : made) *m = -1;
  auto undo = [&] {
    for (int* m : made)
      if (*m >= 1) OmDocObjDelIdx(JgOm, ActiveBin(), *m);
    id[0] = -1;
    return 1;
  };
  try {
    std::optional<UndoOffScope> off;
    if (dispFlag) off.emplace();
    const long long v = nVtx;
    BoxOf(nVtx, pts, r.box);
    r.nVtx = nVtx;
    if (MakeList(pts, 3 * v, &r.pts) != 0 || MakeList(nrm, 3 * v, &r.nrm) != 0 || MakeList(tex, 2 * v, &r.tex) != 0 ||
        MakeList(colour, 3 * v, &r.colour) != 0 || MakeList(nullptr, 0, &r.tmap) != 0 ||
        MakeList(analysis, 2 * v, &r.analysis) != 0)
      return undo();
    int idx = -1;
    if (AddRecord(kCdTriVtx2Class, kCdTriVtx2Revision, &r, static_cast<int>(sizeof r), &idx) != 0) return undo();
    id[0] = idx;
    return 0;
  } catch (...) {
    undo();
    return DbErrCaught("CdTriVtx2Create");
  }
}

int CdTriVtx2CreateDuringDisplay(JsObjHandle* h, int nVtx, const float* pts, const float* nrm, const float* tex,
                                 int mode, const float* analysis) {
  if (CheckRec(h) != 0 || nVtx < 0 || nVtx > (1 << 24) || mode < 0 || mode > 255) return 1;
  try {
    if (Touch(h) != 0) return 1;
    R* r = Fresh(h);
    if (!r) return 1;
    r->nVtx = nVtx;
    r->mode = static_cast<uint8_t>(mode);
    BoxOf(nVtx, pts, r->box);
    const long long v = nVtx;
    // k is the ListField number. Colour and tmap get no values and so are emptied, as their old
    // data would not match the new vertices.
    struct Fill {
      int k;
      const float* values;
      long long n;
    } fills[6] = {{0, pts, 3 * v},      {1, nrm, 3 * v}, {2, tex, 2 * v},
                  {5, analysis, 2 * v}, {3, nullptr, 0}, {4, nullptr, 0}};
    // Each list is filled through a local index between two refreshes, as a fill may both replace
    // the index and move the record.
    for (const Fill& f : fills) {
      if ((r = Fresh(h)) == nullptr) return 1;
      int field = *ListField(r, f.k);
      if (FillList(&field, f.values, f.n) != 0) return 1;
      if ((r = Fresh(h)) == nullptr) return 1;
      *ListField(r, f.k) = field;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTriVtx2CreateDuringDisplay");
  }
}

// Answers 0 even when a list is empty or too short; that output is then null, so a caller must
// test each pointer, *pts included, before reading nVtx entries.
int CdTriVtx2Inq(JsObjHandle* h, int* mode, int* nVtx, const float** pts, const float** nrm, const float** tex,
                 const float** analysis, const float** tmap, const float** colour) {
  for (const float** o : {pts, nrm, tex, analysis, tmap, colour})
    if (o) *o = nullptr;
  if (mode) *mode = 0;
  if (nVtx) *nVtx = 0;
  if (!nVtx || !pts) return DbErrLog(kDbErrNullArg, "CdTriVtx2Inq");
  if (CheckRec(h) != 0) return 1;
  const R* r = Rec(h);
  JsObjBin* bin = ActiveBin();
  const long long v = r->nVtx < 0 ? 0 : r->nVtx;
  *nVtx = static_cast<int>(v);
  if (mode) *mode = r->mode;
  *pts = ListFloats(bin, r->pts, 3 * v);
  if (nrm) *nrm = ListFloats(bin, r->nrm, 3 * v);
  if (tex) *tex = ListFloats(bin, r->tex, 2 * v);
  // Analysis values are handed out only in this mode; in another the output stays null even if the
  // list is filled.
  if (analysis && r->mode == kCdTriVtx2AnalysisCurv) *analysis = ListFloats(bin, r->analysis, 2 * v);
  if (tmap) *tmap = ListFloats(bin, r->tmap, 2 * v);
  if (colour) *colour = ListFloats(bin, r->colour, 3 * v);
  return 0;
}

int CdTriVtx2TouchCoord(JsObjHandle* h) {
  if (CheckRec(h) != 0) return 1;
  // Touches the points list alone; the record with its count and box is left.
  return OmDocObjTouchIdx(JgOm, ActiveBin(), Rec(h)->pts) != 0 ? 1 : 0;
}

int CdTriVtx2UpdTMap(JsObjHandle* h, const float* tmap) {
  if (CheckRec(h) != 0) return 1;
  if (!tmap) return 0;
  try {
    int field = Rec(h)->tmap;
    // The list is refilled first, and the record is touched only when the fill gave another index,
    // so an update within the same list object leaves the record alone. A null tmap has returned
    // above without emptying anything.
    if (FillList(&field, tmap, 2LL * Rec(h)->nVtx) != 0) return 1;
    if (Fresh(h) == nullptr) return 1;
    if (Rec(h)->tmap != field) {
      if (Touch(h) != 0 || Fresh(h) == nullptr) return 1;
      Rec(h)->tmap = field;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdTriVtx2UpdTMap");
  }
}

int CdTriVtx2ZeroFct(JsObjHandle* h, int flag) {
  // Another class counts as nothing to do and answers 0, where the functions around this one
  // answer 1.
  if (CheckRec(h) != 0) return 0;
  for (int k = 0; k < 6; ++k) {
    R* r = Fresh(h);
    if (!r) return 1;
    int v = *ListField(r, k);
    if (CdFixIdx(h, kCdFixAnyClass, &v) != 0) return 1;
    if ((r = Fresh(h)) == nullptr) return 1;
    *ListField(r, k) = v;
  }
  const R r = *Rec(h);
  for (int idx : {r.pts, r.nrm, r.tex, r.colour})
    if (ZeroList(idx) != 0) return 1;
  // The flag turns undo off for just the analysis and tmap lists; the four above are emptied with
  // undo as the caller has it.
  if (flag) {
    UndoOffScope off;
    return ZeroList(r.analysis) != 0 || ZeroList(r.tmap) != 0 ? 1 : 0;
  }
  return ZeroList(r.analysis) != 0 || ZeroList(r.tmap) != 0 ? 1 : 0;
}

int CdTriVtx2ZeroData(JsObjHandle* h) {
  if (CheckRec(h) != 0) return 1;
  const R r = *Rec(h);
  UndoOffScope off;
  return ZeroList(r.analysis) != 0 || ZeroList(r.colour) != 0 ? 1 : 0;
}

// nVtx and the box keep their values, so CdTriVtx2Inq can still report vertices while *pts is
// null.
int CdTriVtx2ZeroArrays(JsObjHandle* h) {
  if (CheckRec(h) != 0) return 1;
  const R r = *Rec(h);
  UndoOffScope off;
  return ZeroList(r.pts) != 0 || ZeroList(r.nrm) != 0 ? 1 : 0;
}

int CdTriVtx2SetAnalz(JsObjHandle* h, int mode, const float* values) {
  if (CheckRec(h) != 0 || mode < 0 || mode > 255) return 1;
  try {
    if (Touch(h) != 0) return 1;
    R* r = Fresh(h);
    if (!r) return 1;
    r->mode = static_cast<uint8_t>(mode);
    // With null values just the mode changes and the stored list stays as it was.
    if (!values) return 0;
    int field = r->analysis;
    if (FillList(&field, values, 2LL * r->nVtx) != 0) return 1;
    if ((r = Fresh(h)) == nullptr) return 1;
    r->analysis = field;
    return 0;
  } catch (...) {
    return DbErrCaught("CdTriVtx2SetAnalz");
  }
}

int CdTriVtx2UpdCoordNorm(JsObjHandle* h, const float* pts, const float* nrm) {
  if (CheckRec(h) != 0) return 1;
  try {
    if (Touch(h) != 0) return 1;
    R* r = Fresh(h);
    if (!r) return 1;
    // The count is not changed here, so each array given must hold 3 x nVtx values; a null one
    // leaves its list alone.
    const long long v = r->nVtx;
    for (auto [k, values] : {std::pair<int, const float*>{0, pts}, {1, nrm}}) {
      if (!values) continue;
      if ((r = Fresh(h)) == nullptr) return 1;
      int field = *ListField(r, k);
      if (FillList(&field, values, 3 * v) != 0) return 1;
      if ((r = Fresh(h)) == nullptr) return 1;
      *ListField(r, k) = field;
    }
    if ((r = Fresh(h)) == nullptr) return 1;
    // The points are read back from the stored list, so the box does not depend on pts, which may
    // be null.
    BoxOf(r->nVtx, ListFloats(ActiveBin(), r->pts, 3 * v), r->box);
    return 0;
  } catch (...) {
    return DbErrCaught("CdTriVtx2UpdCoordNorm");
  }
}

int CdTriVtx2XnBackup(JsObjHandle* h) {
  if (CheckRec(h) != 0) return 1;
  R r = *Rec(h);
  for (int k = 0; k < 6; ++k) {
    const int idx = *ListField(&r, k);
    if (idx >= 1 && OmHQRBackupIdx(idx) != 0) return 1;
  }
  return 0;
}

// Builds the whole new record in r before DbReviseBegin, so a failure up to there leaves the old
// record's bytes as they were. Revision 1 supplies the count and the points, normals, texture and
// colour lists; revision 2 adds tmap, analysis and mode. A revision below the current one other
// than 2 is read as revision 1.
int CdTriVtx2Revise(intptr_t, JsOmObj* head) {
  if (!head || !head->record) return DbErrLog(kDbErrNullArg, "CdTriVtx2Revise");
  const int rev = head->revision;
  if (rev >= kCdTriVtx2Revision) return 0;
  const int oldSize = rev == 2 ? kCdTriVtx2SizeRev2 : kCdTriVtx2SizeRev1;
  if (head->size < oldSize) return DbErrLog(kDbErrBadArg, "CdTriVtx2Revise: short record");
  int32_t old[8] = {};
  std::memcpy(old, head->record, static_cast<size_t>(oldSize));
  R r{};
  r.nVtx = old[0];
  r.pts = old[1];
  r.nrm = old[2];
  r.tex = old[3];
  r.colour = old[4];
  if (rev == 2) {
    r.tmap = old[5];
    r.analysis = old[6];
    std::memcpy(&r.mode, &old[7], 4);
  } else {
    // Fields a revision-1 record never had: null objects, mode 0.
    if (OmNullCreateReviseIdx(0, &r.tmap, nullptr) != 0 || OmNullCreateReviseIdx(0, &r.analysis, nullptr) != 0)
      return 1;
  }
  JsObjBin* bin = head->bin ? head->bin : ActiveBin();
  // The old words read above hold no box, so it is computed from the points list, looked up in the
  // record's own bin when it has one. A negative count is taken as 0.
  BoxOf(r.nVtx, ListFloats(bin, r.pts, 3LL * (r.nVtx < 0 ? 0 : r.nVtx)), r.box);
  void* rec = nullptr;
  if (DbReviseBegin(head, oldSize, static_cast<int>(sizeof r), &rec) != 0) return 1;
  std::memcpy(rec, &r, sizeof r);
  return DbReviseEnd(head, oldSize, rec, static_cast<int>(sizeof r), kCdTriVtx2Revision);
}

void CdTriVtx2ClassSetup() {
  constexpr int c = kCdTriVtx2Class;
  OmReviseSet(c, CdTriVtx2Revise, kCdTriVtx2Revision, static_cast<int>(sizeof(R)));
  // Size and ClassName go without Rec80: the first must answer for records of old revisions, and
  // the second reads no record.
  OmMethodSet(c, kOmMethodSize, Size);
  OmMethodSet(c, kOmMethodDump, Rec80<Dump>);
  OmMethodSet(c, kOmMethodRemap, Rec80<Remap>);
  OmMethodSet(c, kOmMethodNetMsg, Rec80<NetMsg>);
  OmMethodSet(c, kOmMethodClassName, Guarded<ClassName>);
  OmMethodSet(c, kOmMethodIdxCheck, Rec80<IdxCheck>);
  OmMethodSet(c, kOmMethodCritPnt, Rec80<Vertex>);
  OmMethodSet(c, kOmMethodSnap, Rec80<Pick>);
  OmMethodSet(c, kOmMethodDim, CdObjDimIs3);
  OmMethodSet(c, kOmMethodLimits, Rec80<Limits>);
  OmMethodSet(c, kOmMethodBox, Rec80<BndBox>);
  OmMethodSet(c, kOmMethodXform, Rec80<Xform>);
}
