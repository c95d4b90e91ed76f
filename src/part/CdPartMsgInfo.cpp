// The part's names and small answers: the dump (message 1), the class name
// (9), the name (32), the linked object (33, 36), the brep (37), the
// history tests (66, 67) and the byte of message 88.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "common/DbMsg.h"
#include "access/CdTarg.h"
#include "common/DbFieldText.h"
#include "core/JkMsg.h"
#include "disp/DispMatrix.h"
#include "core/JkStr.h"
#include "om/OmGrp.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "part/CdBrepOps.h"
#include "part/CdShape.h"
#include "part/CdShellOps.h"
#include "part/CdFace.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "part/CdPartMsg.h"
#include "assembly/CdAsmCtxLoad.h"
#include "part/CdPartMsgInt.h"
#include "part/CdPartTrav.h"
#include "settings/CdPrt.h"

using namespace Halvern::Tarvo::Db::PartMsg;

namespace {

constexpr int kMsgClassName = 2600;
constexpr int kMsgClassNameAlt = 2601;
constexpr int kMsgText = 2602;
constexpr int kMsgStateId = 2603;
constexpr int kMsgOwner = 2604;
constexpr int kMsgCfg = 2605;
constexpr int kMsgUid = 2606;
constexpr int kMsgCreated = 2607;
constexpr int kMsgVersion = 2608;
constexpr int kMsgName = 148;
// Shares its number with kMsgClassName, so the dump's class line for a part and the plain answer
// to message 9 show the same text.
constexpr int kMsgClassLine = 2600;
constexpr int kVersionScale = 100;  // version is dumped in hundreds

const char* Label(int n) { return JkMsg(JkDbMsgID(), n); }

// The index fields the dump shows, each with its label.
struct DumpIdx {
  // Must be the offset of a 32-bit index field, since Dump reads four bytes there whatever the
  // member's type.
  size_t offset;  // record offset
  int label;      // message number of its label
};
// The dump prints the rows in this order, so moving a row moves its line in the output. A new
// index field shows up in the dump once it has a row here.
constexpr DumpIdx kDumpIdx[] = {
    {offsetof(JsCdPart, idxRefs), 2610},         {offsetof(JsCdPart, idxGeom), 2611},
    {offsetof(JsCdPart, idxNetLink), 2612},      {offsetof(JsCdPart, idxAnno), 2613},
    {offsetof(JsCdPart, idxHist), 2614},         {offsetof(JsCdPart, idxHistDims), 2615},
    {offsetof(JsCdPart, idxHistObjs), 2616},     {offsetof(JsCdPart, idxBrep), 2617},
    {offsetof(JsCdPart, idxLayers), 2618},       {offsetof(JsCdPart, idxNotes), 2619},
    {offsetof(JsCdPart, idxLights), 2620},       {offsetof(JsCdPart, idxReplay), 2621},
    {offsetof(JsCdPart, idxViews), 2622},        {offsetof(JsCdPart, idxAttrib), 2623},
    {offsetof(JsCdPart, idxAssy), 2624},         {offsetof(JsCdPart, idxCfgs), 2625},
    {offsetof(JsCdPart, idxAnims), 2626},        {offsetof(JsCdPart, idxAuxFtrs), 2627},
    {offsetof(JsCdPart, idxEqns), 2628},         {offsetof(JsCdPart, idxStates), 2629},
    {offsetof(JsCdPart, idxDefaultState), 2630}, {offsetof(JsCdPart, idxActiveState), 2631},
    {offsetof(JsCdPart, idxPmiMgr), 2632},       {offsetof(JsCdPart, idxExplicitBrep), 2633},
    {offsetof(JsCdPart, idxAssy2), 2634},        {offsetof(JsCdPart, idxExtra), 2635},
};

// Dumps the record of h itself, without Load: for a state the indexes shown are the state's own,
// not those of its part.
int Dump(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdPart r = *RecOf(h);
  // An owner index of 1 or more marks the record as a state. It selects the other class label and
  // adds the state id and owner lines.
  const bool state = r.idxOwnerPart >= 1;
  CdPrtClass(msg, Label(state ? kMsgClassNameAlt : kMsgClassLine), h->idx);
  CdPrtName(msg, Label(kMsgName), OmNameGet(&r.name));
  CdPrtText(msg, Label(kMsgText), DbFieldText(r.longText).c_str());
  if (state) {
    CdPrtInt(msg, Label(kMsgStateId), r.stateId);
    CdPrtIdx(msg, Label(kMsgOwner), r.idxOwnerPart);
  }
  CdPrtIdx(msg, Label(kMsgCfg), r.idxCfg);
  CdPrtInt3(msg, reinterpret_cast<const uint8_t*>(&r.uid), Label(kMsgUid));
  CdPrtInt(msg, Label(kMsgCreated), r.timeCreated);
  // A stored version of 1200 is shown as 12.
  CdPrtInt(msg, Label(kMsgVersion), r.version / kVersionScale);
  for (const DumpIdx& d : kDumpIdx) {
    int32_t v = 0;
    // Copies the bytes out at the offset, which avoids reading the record through a pointer of
    // another type.
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&r) + d.offset, sizeof v);
    CdPrtIdx(msg, Label(d.label), v);
  }
  return 0;
}

// Answers by replacing arg2 with the address of the text; arg2 is not a buffer to fill here,
// unlike in the other queries.
int ClassName(JsObjHandle* h, JsObjMsg* msg) {
  const JsCdPart* r = RecOf(h);
  msg->arg2 = reinterpret_cast<uintptr_t>(Label(r && r->setting186 ? kMsgClassNameAlt : kMsgClassName));
  return 0;
}

// One message both sets and gets: a non-null arg1 is the new name and arg2 is then ignored; a null
// arg1 asks for the current name in arg2.
int NameMsg(JsObjHandle* h, JsObjMsg* msg) {
  const auto* name = reinterpret_cast<const char*>(msg->arg1);
  if (name) {
    // The entry to rename is taken from the record Touch returns, so the part is marked changed
    // before its name is altered.
    JsCdPart* r = Touch(h);
    if (!r) return 1;
    return OmNameModify(JgOm, h->obj->bin, &r->name, name) != 0 ? 1 : 0;
  }
  // The asker's name record (a proxy of its buffer, as CdObjInqName gives).
  auto* out = reinterpret_cast<JsOmName*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 32");
  return OmNameSet(out, OmNameGet(&RecOf(h)->name)) != 0 ? 1 : 0;
}

// Only the index is filled in; the object pointer stays null, so the asker has to refresh the
// handle before reaching the record.
int Idx1156Get(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 33");
  *out = JsObjHandle{RecOf(h)->idx1156, nullptr, 0};
  return 0;
}

int Idx1156Set(JsObjHandle* h, JsObjMsg* msg) {
  const auto* given = reinterpret_cast<const JsObjHandle*>(msg->arg1);
  if (!given) return DbErrLog(kDbErrNullArg, "part message 36");
  const int v = given->idx;
  // Setting the index already stored returns before Touch, so the part is not marked changed for
  // nothing.
  if (RecOf(h)->idx1156 == v) return 0;
  JsCdPart* r = Touch(h);
  if (!r) return 1;
  r->idx1156 = v;
  return 0;
}

// Gives the brep of the current state, which is the part's own only when the part has no states.
// The handle is set to -1 before Load, so a failed load leaves "none" rather than old contents.
int BrepGet(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 37");
  *out = JsObjHandle{-1, nullptr, 0};
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  *out = JsObjHandle{l.s()->idxBrep, nullptr, 0};
  return 0;
}

// A missing group and a failed count both give 0, so callers cannot tell an error from an empty
// group.
int CountOf(int group) {
  int n = 0;
  if (group < 1 || OmGrpCntIdx(group, &n) != 0) return 0;
  return n;
}

// Smallest group count that answers yes: a count of 1 gives 0, a count of 2 gives 1.
constexpr int kHistDimsMin = 2;

int HasHistDims(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 66");
  *out = 0;
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  *out = CountOf(l.s()->idxHistDims) >= kHistDimsMin ? 1 : 0;
  return 0;
}

// One history object is enough for a yes; the brep is asked only when that group counts none.
int HasEdges(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<int32_t*>(msg->arg1);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 67");
  *out = 0;
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  const JsCdPart s = *l.s();
  if (CountOf(s.idxHistObjs) >= 1) {
    *out = 1;
    return 0;
  }
  if (s.idxBrep < 1) return 0;
  // Just an answer of 1 counts as having edges; any other result of the call, an error code
  // included, is reported as 0.
  JsObjHandle brep{s.idxBrep, nullptr, 0};
  *out = CdBrepHasEdges(&brep) == 1 ? 1 : 0;
  return 0;
}

// The byte at arg1 is both input and output. With 3 stored and 5 given, a set flag stores 5 and
// returns 5; a clear flag leaves the record alone and returns 3.
int Byte1096(JsObjHandle* h, JsObjMsg* msg) {
  auto* value = reinterpret_cast<uint8_t*>(msg->arg1);
  if (!value) return DbErrLog(kDbErrNullArg, "part message 88");
  if (msg->flag && RecOf(h)->settingM88 != *value) {
    JsCdPart* r = Touch(h);
    if (!r) return 1;
    r->settingM88 = *value;
  }
  *value = RecOf(h)->settingM88;
  return 0;
}

// Positions in the request's has array, which tells which of the three values are meant.
enum SurfPart { kHasFlag = 0, kHasAttr = 1, kHasByte = 2 };

int SurfAttr(JsObjHandle* h, JsObjMsg* msg) {
  auto* req = reinterpret_cast<JsCdPartSurfMsg*>(msg->arg1);
  if (!req) return DbErrLog(kDbErrNullArg, "part message 35");
  // A read fills all three values and marks them all present; toShells plays no part in it.
  if (!msg->flag) {
    const JsCdPart* r = RecOf(h);
    req->dispFlag = r->dispFlags[0];
    req->surfAttr = r->surfAttr;
    req->surfByte = r->surfByte;
    req->has[kHasFlag] = req->has[kHasAttr] = req->has[kHasByte] = 1;
    return 0;
  }
  // Touched before the has marks are looked at, so a request with none set still marks the part
  // changed.
  JsCdPart* r = Touch(h);
  if (!r) return 1;
  if (req->has[kHasFlag]) r->dispFlags[0] = req->dispFlag;
  if (req->has[kHasAttr]) r->surfAttr = req->surfAttr;
  if (req->has[kHasByte]) r->surfByte = req->surfByte;
  // The part's own fields are written first, then the same message goes on to the shells, whose
  // answer becomes the result. A failure there does not take back the part's new values.
  return req->toShells ? CdPartTravShells(h, msg) : 0;
}

int AsmOwnAtLoad(JsObjHandle* h, JsObjMsg*) {
  JK::AssyCtx::AssemblyCtxLoadAssemOwnAt(Bin(), h->idx);
  return 0;
}

int Matrix(JsObjHandle*, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsMat3*>(msg->arg2);
  if (!out) return DbErrLog(kDbErrNullArg, "part message 72");
  const auto kind = static_cast<int>(msg->arg1);
  // The identity is answered before the active matrix is fetched, so this kind works even when
  // that fetch would fail.
  if (kind == kCdPartMatIdent) {
    *out = JgIdentMat3;
    return 0;
  }
  if (kind != kCdPartMatDisp && kind != kCdPartMatTarget) return DbErrLog(kDbErrBadArg, "part message 72: kind");
  JsMat3 cur{};
  if (diMatGetAct(&cur) != 0) return 1;
  if (kind == kCdPartMatDisp) {
    *out = cur;
    return 0;
  }
  if (!JgTargObj) return DbErrLog(kDbErrBadArg, "part message 72: no target");
  // The active display matrix is the first operand and the target's matrix the second; swapping
  // them would generally give another transform.
  return diMultMat(&cur, &JgTargObj->mat, out) != 0 ? 1 : 0;
}

// The faces of one shell: their count and the first one.
struct FaceCount {
  int count;  // faces met
  int first;  // the first face, -1 none
};
// Traversal callback: arg1 carries the FaceCount. Faces 12 and 15 met in turn leave count 2 and
// first 12.
int CountFace(JsObjHandle* face, JsObjMsg* msg) {
  auto* fc = reinterpret_cast<FaceCount*>(msg->arg1);
  if (fc->count++ == 0) fc->first = face->idx;
  return 0;
}

// The edge of the first coedge of the face's first loop, -1 none.
int FirstEdgeOfFace(int face) {
  JsObjHandle f{face, nullptr, 0};
  // Class and size are checked before the record is read as a face, so a stale or foreign index
  // gives -1.
  if (OmUpdHandle(&f) != 0 || !f.obj || f.obj->classId != kCdClsFace ||
      f.obj->size < static_cast<int>(sizeof(JsCdFace)))
    return -1;
  const int loop = static_cast<const JsCdFace*>(f.obj->record)->idx_first_loop;
  int coedge = -1, edge = -1;
  if (loop < 1 || CdLoopInqPedge(loop, &coedge) != 0 || coedge < 1) return -1;
  if (CdPedgeInqEdge(coedge, &edge) != 0) return -1;
  return edge;
}

// Only a first shell of exactly one face leads on to an edge. With no brep, no shell or another
// face count the answer is success with the point at the origin.
int RefPoint(JsObjHandle* h, JsObjMsg* msg) {
  auto* counter = reinterpret_cast<int32_t*>(msg->arg1);
  auto* point = reinterpret_cast<double*>(msg->arg2);
  if (!point) return DbErrLog(kDbErrNullArg, "part message 30");
  point[0] = point[1] = point[2] = 0.0;
  // A counter that is not 0 on entry is set to -1 and the point stays at the origin, before
  // anything is loaded.
  if (counter && *counter != 0) {
    *counter = -1;
    return 0;
  }
  Loaded l;
  if (Load(h, &l) != 0) return 1;
  JsObjHandle brep{l.s()->idxBrep, nullptr, 0};
  int shell = -1;
  if (brep.idx < 1 || CdBrepFirstShell(&brep, &shell) != 0 || shell < 1) return 0;
  FaceCount fc{0, -1};
  JsObjMsg walk;
  // The walk uses a message of its own, so the asker's arg1 and arg2 are still intact when msg is
  // passed to the edge.
  JsObjMsgInit(&walk, kOmMethodTrav);
  walk.arg1 = reinterpret_cast<uintptr_t>(&fc);
  walk.arg2 = reinterpret_cast<uintptr_t>(&CountFace);
  if (CdShellTravFaces(shell, &walk) != 0) return 1;
  if (fc.count != 1) return 0;
  const int edge = FirstEdgeOfFace(fc.first);
  if (edge < 1) return 0;
  // The edge receives the asker's message with the point already zeroed, and its answer is
  // returned unchanged.
  return OmDocObjMsgIdx(JgOm, Bin(), edge, msg);
}

}  // namespace

// Guard has checked h, msg and the record before a handler starts, which is why the handlers above
// use RecOf(h) at their start without a null test. A handler called without Guard would lose that.
int CdPartRefPoint(JsObjHandle* h, JsObjMsg* msg) { return Guard<RefPoint>(h, msg, "part message 30"); }
int CdPartMatrix(JsObjHandle* h, JsObjMsg* msg) { return Guard<Matrix>(h, msg, "part message 72"); }
int CdPartSurfAttr(JsObjHandle* h, JsObjMsg* msg) { return Guard<SurfAttr>(h, msg, "part message 35"); }
int CdPartAsmOwnAtLoad(JsObjHandle* h, JsObjMsg* msg) { return Guard<AsmOwnAtLoad>(h, msg, "part message 24"); }
int CdPartDump(JsObjHandle* h, JsObjMsg* msg) { return Guard<Dump>(h, msg, "part message 1"); }
int CdPartClassName(JsObjHandle* h, JsObjMsg* msg) { return Guard<ClassName>(h, msg, "part message 9"); }
int CdPartNameMsg(JsObjHandle* h, JsObjMsg* msg) { return Guard<NameMsg>(h, msg, "part message 32"); }
int CdPartIdx1156Get(JsObjHandle* h, JsObjMsg* msg) { return Guard<Idx1156Get>(h, msg, "part message 33"); }
int CdPartIdx1156Set(JsObjHandle* h, JsObjMsg* msg) { return Guard<Idx1156Set>(h, msg, "part message 36"); }
int CdPartBrepGet(JsObjHandle* h, JsObjMsg* msg) { return Guard<BrepGet>(h, msg, "part message 37"); }
int CdPartHasHistDims(JsObjHandle* h, JsObjMsg* msg) { return Guard<HasHistDims>(h, msg, "part message 66"); }
int CdPartHasEdges(JsObjHandle* h, JsObjMsg* msg) { return Guard<HasEdges>(h, msg, "part message 67"); }
int CdPartByte1096(JsObjHandle* h, JsObjMsg* msg) { return Guard<Byte1096>(h, msg, "part message 88"); }
