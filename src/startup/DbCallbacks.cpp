// The database callbacks: what start-up installs in the hooks of the
// geometry layer, the object manager and the library, and the label switch.
// The hooks whose operations do not exist yet stay null (see README.md).
#include "startup/DbCallbacks.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdAccessState.h"
#include "access/CdFtrLbl.h"
#include "access/CdObjBackup.h"
#include "access/CdObjClass.h"
#include "access/CdObjMsg.h"
#include "access/CdObjVar.h"
#include "access/CdTargMsg.h"
#include "access/CdTargName.h"
#include "access/CdTargPred.h"
#include "access/CdTargSet.h"
#include "access/CdVersion.h"
#include "access/JsObjGenAt.h"
#include "access/TargetBinScope.h"
#include "access/UndoOffScope.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAsmTree.h"
#include "assembly/CdComp.h"
#include "base/ApBase.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "part/CdTtToBrep.h"
#include "entity/CdAttribute.h"
#include "curve/CdGeom.h"
#include "entity/CdHoleFace.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdPnt3.h"
#include "curvelist/CdPlist.h"
#include "pickget/CdFaceEcho.h"
#include "curve/CdPntList.h"
#include "curve/CdPoint2.h"
#include "entity/CdPoint3.h"
#include "annot/CdDim.h"
#include "sketch/CdProf.h"
#include "sketch/CdProfName.h"
#include "sketch/CdProfTrav.h"
#include "sketch/CdProf3Name.h"
#include "sketch/CdProf3Trav.h"
#include "common/DbCallbacks.h"
#include "drawtable/CdDispTol.h"
#include "common/DbClasses.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "display/CdDispTrav.h"
#include "display/CdDraw.h"
#include "display/CdTargDisp.h"
#include "display/CdVuDispObj.h"
#include "drawtable/CdTrcGeom.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblOps.h"
#include "feature/CdLblPath.h"
#include "feature/CdLblPrint.h"
#include "geom/GeomTol.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "part/CdBrepOps.h"
#include "part/CdFaceOps.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
#include "settings/CdPickListDoc.h"
#include "assembly/CdAsmTreeBuild.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "part/CdPartAcc.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartHist.h"
#include "part/CdPartName.h"
#include "part/CdPartShell.h"
#include "part/CdPartSlots.h"
#include "part/CdPartState.h"
#include "sketch/CdBinAttachData.h"
#include "startup/DbCfgCalls.h"
#include "startup/DbEqCalls.h"
#include "startup/DbAsmItemCalls.h"
#include "startup/DbPMICalls.h"
#include "startup/DbPartAsmCalls.h"
#include "part/CdPartSvcSlots.h"
#include "part/CdPartUpdSlots.h"
#include "part/CdPartTrav.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "part/TtChkReport.h"
#include "startup/DbSettings.h"
#include "table/TopTabLife.h"
#include "table/TtGeomFree.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kAppFnFlush = 229;
constexpr int kVarShellBase = 380;
constexpr int kVarSectionTag = 166;
constexpr int kModelModeDebug = 3;
constexpr double kLineTol = 1e-12;
constexpr int kDbgActive = 0, kDbgPoint = 1, kDbgLine = 4, kDbgCurve = 10, kDbgSurf = 13;

// The debugging tool's slot, when the tool is installed and active.
JfDbgSlot DebugSlot(int slot) {
  if (!JgRemoteDebugger || !JgRemoteDebugger[kDbgActive] || JgRemoteDebugger[kDbgActive](nullptr, 0) == 0) {
    return nullptr;
  }
  return JgRemoteDebugger[slot];
}

// The application's function 229 with 1, when the host gives it; 0 otherwise.
int AppFlush() {
  ApBaseFunc fn = ApBaseGetFunction(ApBase(kAppFnFlush));
  return fn ? ApBaseCast<int(int)>(fn)(1) : 0;
}

// The switches a debug display or model add changes for its call: the model
// mode, undo recording and (curves and points) the display update switch.
class DebugSwitches {
 public:
  explicit DebugSwitches(bool dispUpd) : mode_(JgModelMode), dispUpd_(JgDispUpdOff), setDisp_(dispUpd) {
    JgModelMode = kModelModeDebug;
    if (setDisp_) JgDispUpdOff = 0;
  }
  ~DebugSwitches() {
    JgModelMode = mode_;
    if (setDisp_) JgDispUpdOff = dispUpd_;
  }
  DebugSwitches(const DebugSwitches&) = delete;
  DebugSwitches& operator=(const DebugSwitches&) = delete;

 private:
  int mode_;
  int dispUpd_;
  bool setDisp_;
  UndoOffScope undo_;
};

// The object joins the target and is drawn; one the target does not take
// is taken away again, so a failed display leaves nothing behind.
int AddToTargetAndDraw(int index) {
  JsObjHandle h{index, nullptr, 0};
  if (const int st = CdTargAddTo(&h, -1); st != 0) {
    // The class's own delete, so that what the object owns goes with it (a
    // curve's data and display objects).
    JsObjHandle gone{index, nullptr, 0};
    JsObjMsg del;
    Halvern::Tarvo::Db::ObjMsgMake(&del, kOmMethodDelete, nullptr, nullptr);
    if (Halvern::Tarvo::Db::ObjMsgSend(&gone, &del) != 0) OmDocObjDel(JgOm, JgOm ? JgOm->activeBin : nullptr, &gone);
    return st;
  }
  return CdDraw(&h);
}

// A point object of the current point attribute: a 2D point in a
// two-dimensional target, else a point; then added and drawn.
int AddPoint(const double* p) {
  int idx = -1;
  if (CdTargDim() == 2) {
    if (int st = CdPoint2Create(p, &JgCdPntAt, &idx); st != 0) return st;
  } else {
    JsObjHandle h{-1, nullptr, 0};
    if (int st = CdPoint3Create(p, &JgCdPntAt, &h); st != 0) return st;
    idx = h.idx;
  }
  return AddToTargetAndDraw(idx);
}

int PntDisp(const double* pnt, int ncoord) {
  if (!pnt || ncoord <= 1) return 0;
  const double p[3] = {pnt[0], pnt[1], ncoord >= 3 ? pnt[2] : 0.0};
  if (JfDbgSlot dbg = DebugSlot(kDbgPoint); dbg && dbg(p, ncoord) == 0) return 0;
  if (CdTargActivate() != 0) return 1;
  int st = 0;
  {
    DebugSwitches sw(true);
    st = AddPoint(p);
    AppFlush();
  }
  return st;
}

int LineDisp(const double* line) {
  if (!line) return DbErrLog(kDbErrNullArg, "JkDbLineDisp");
  if (JfDbgSlot dbg = DebugSlot(kDbgLine); dbg && dbg(line, 0) == 0) return 0;
  if (CdTargActivate() != 0) return 1;
  const double tol = JgTolPoint;
  JgTolPoint = kLineTol;
  int st = 0;
  {
    DebugSwitches sw(false);
    int idx = -1;
    st = CdLine3Create(line, &JgCdWireAt, &idx);
    if (st == 0) st = AddToTargetAndDraw(idx);
  }
  JgTolPoint = tol;
  return st;
}

int CrvAdd(const JsNurbCurv*, int*) {
  std::fputs("DbMdlAddCrv() not implemented for active DB.\n", stdout);
  return 1;
}

int SrfAdd(const JsNurbSurf*, int*) {
  std::fputs("DbMdlAddSrf() not implemented.\n", stdout);
  return 1;
}

int SetLineCol(unsigned char c) {
  JgCdWireAt.color = c;
  return 0;
}
int SetLineType(unsigned char t) {
  JgCdWireAt.lineType = t;
  return 0;
}
// The width is rounded to the nearest whole value a byte holds; a width
// outside 0 to 255 (or not a number) is held at the nearer end.
int SetLineWdth(double w) {
  const double r = w + 0.5;
  JgCdWireAt.width = r >= 255.0 ? 255 : (r >= 0.0 ? static_cast<uint8_t>(r) : 0);
  return 0;
}
int GetLineCol() { return JgCdWireAt.color; }
int GetLineType() { return JgCdWireAt.lineType; }
double GetLineWdth() { return JgCdWireAt.width; }
int SetPntCol(unsigned char c) {
  JgCdPntAt.color = c;
  return 0;
}
int SetPntType(unsigned char t) {
  JgCdPntAt.lineType = t;
  return 0;
}
int GetPntCol() { return JgCdPntAt.color; }
int GetPntType() { return JgCdPntAt.lineType; }

// The library keeps no model names: an empty name, so that a caller's
// buffer never keeps what it held.
int NoMdlName(int, char* name) {
  if (name) name[0] = '\0';
  return 0;
}
// Without a host there is no one to show a prompt to.
int NoPrompt(int, const char*) { return 0; }
// The fillet mark of a database surface: the library keeps no such mark.
int NoFlltMark(int*, int) { return 0; }

// The entry of JgTtDb, read under the database lock.
int ReadEntry(int entry, JsTtDbEnt* out) {
  std::lock_guard<std::mutex> lock(DbDataLock());
  return JkListGet(JgTtDb, entry, out);
}

// The geometry index of a table item. Entries of JgTtDb count from 0; an
// entry below 0 is the current document's own bin.
int GetGeomIdx(int entry, int object, int* geomIdx, int* entryOut) {
  if (!geomIdx || !entryOut) return DbErrLog(kDbErrNullArg, "JkDbGetGeomIdx");
  *entryOut = entry;
  *geomIdx = -1;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodGeomIdx, nullptr, geomIdx);
  JsObjHandle h{object, nullptr, 0};
  std::lock_guard<std::recursive_mutex> targ(DbTargLock());
  if (entry < 0) return ObjMsgSend(&h, &m);
  JsTtDbEnt e{};
  if (int st = ReadEntry(entry, &e); st != 0) return st;
  TargetBinScope keep;
  if (int st = OmBinSetTarget(e.binName, 1, 1); st != 0) return st;
  return ObjMsgSend(&h, &m);
}

// Makes slot 4, the target's bin, the active slot; 1 when it holds no bin.
int SelectTargetSlot() {
  if (!JgOm || !JgOm->bins[kCdTargSlot]) return 1;
  JgOm->activeBin = JgOm->bins[kCdTargSlot];
  JgOm->activeSlot = kCdTargSlot;
  JgOmActiveVBOFile = -1;
  return 0;
}

// The shell's database index record, read under the table lock.
int ReadShellDbIdx(JsApplTopTable* tt, int shell, JsDbIdx* out) {
  if (!tt) return 1;
  JsShell s{};
  if (JkListGet(tt->tbl_shell, shell, &s) != 0 || s.db_idx < 0) return 1;
  std::lock_guard<std::mutex> lock(DbTableLock());
  return JkListGet(tt->list_idxs, s.db_idx, out);
}

int InqShellVis(JsApplTopTable* tt, int shell, int* visible) {
  if (!visible) return DbErrLog(kDbErrNullArg, "JkDbInqShellVis");
  *visible = 1;
  std::lock_guard<std::recursive_mutex> targ(DbTargLock());
  TargetBinScope keep;
  JsDbIdx rec{};
  if (ReadShellDbIdx(tt, shell, &rec) != 0 || rec.db < 1) return 0;
  if (rec.idx >= 0) {
    std::lock_guard<std::mutex> lock(DbDataLock());
    JsTtDbEnt e{};
    if (JkListGet(JgTtDb, rec.idx, &e) != 0 || OmBinSetTarget(e.binName, 1, 1) != 0) return 1;
  } else if (SelectTargetSlot() != 0) {
    return 1;
  }
  JsObjHandle h{rec.db, nullptr, 0};
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  JsObjMsg m;
  ObjMsgMake(&m, kOmMethodGenAt, &g, nullptr);
  if (ObjMsgSend(&h, &m) == 0 && static_cast<int8_t>(g.wire.last) < 0) *visible = 0;
  if (*visible && JgCheckSectionTag) {
    int32_t tag = 0;
    if (CdObjVarGet(&h, kVarSectionTag, &tag) == 0 && tag != 0) *visible = 0;
  }
  return 0;
}

// ---- label hooks ----------------------------------------------------------

std::vector<JsXRef2> Pairs(int shell, int count, const int* faces) {
  std::vector<JsXRef2> p(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) p[static_cast<size_t>(i)] = JsXRef2{shell, faces[i]};
  return p;
}

int LblCompound(void* a, void* b, void* c, void* d) { return CdLblCompound(a, b, c, nullptr, d, nullptr); }

int LblFaceSplit(JsApplTopTable* tt, int shell, int face, int count, const int* faces) {
  if (count > 0 && !faces) return DbErrLog(kDbErrNullArg, "JkDbLblFaceSplit");
  try {
    const std::vector<JsXRef2> p = Pairs(shell, count, faces);
    return CdLblFaceSplit(tt, shell, face, count, p.data());
  } catch (...) {
    return DbErrCaught("JkDbLblFaceSplit");
  }
}

int LblFaceMrg(JsApplTopTable* tt, int shell, int count, const int* faces, int** label) {
  if (count > 0 && !faces) return DbErrLog(kDbErrNullArg, "JkDbLblFaceMrg");
  try {
    const std::vector<JsXRef2> p = Pairs(shell, count, faces);
    return CdLblFaceListMatch(tt, 0, 0, shell, count, p.data(), label, nullptr);
  } catch (...) {
    return DbErrCaught("JkDbLblFaceMrg");
  }
}

int LblFaceMrg2(int kind, JsApplTopTable* tt, int shell, int count, const JsXRef2* src, int** label, int* flag) {
  return CdLblFaceListMatch(tt, 1, kind, shell, count, src, label, flag);
}

int LblGet(int index, int** label) {
  ActiveSlotScope target(kCdTargSlot);
  return CdLblGetUtil(0, index, label);
}

// Labels are made only under a feature, and only when the document is as
// new as the feature version asks and labels are at least the version asked.
int LblOkay(int ftrVersion, int lblVersion) {
  if (JgFtrIndex < 1) return 0;
  if (ftrVersion >= 0 && CdVersionLessThan(ftrVersion)) return 0;
  if (lblVersion < 0) return 1;
  return CdFtrLblVersion(kCdFtrLblAsk, nullptr) >= lblVersion ? 1 : 0;
}

int OffFaceNew(JsApplTopTable*, int, int, const int*, int*) { return 0; }
int OffFaceIncr(JsApplTopTable*, int, int, int) { return 0; }
int OffFaceSplit(JsApplTopTable*, int, int, int, const int*) { return 0; }
int OffFaceSplit2(JsApplTopTable*, int, int, int, const JsXRef2*) { return 0; }
int OffFaceMrg(JsApplTopTable*, int, int, const int*, int** label) {
  if (label) *label = nullptr;
  return 0;
}
int OffFaceMrg2(int, JsApplTopTable*, int, int, const JsXRef2*, int** label, int* flag) {
  if (label) *label = nullptr;
  if (flag) *flag = 0;
  return 0;
}
int OffMod(JsApplTopTable*, int, int, const int*) { return 0; }
int OffGet(int, int** label) {
  if (label) *label = nullptr;
  return 0;
}
int OffOkay(int, int) { return 0; }

// Turning a label into a path with the pick flags overridden leaves the
// inexact-match switch as it was.
int LblToPathKeepSwitches(int override, int reserved, const int* label, int* count, int* path) {
  const int inexact = JgInexactLastFtr;
  const int st = CdLblToPathUtil(override, reserved, label, count, path);
  JgInexactLastFtr = inexact;
  return st;
}

// The hole feature a face's hole attribute names (the topology face test's
// hook): the attribute is a "sat" table attribute whose fifth item holds
// the linked object, which the attribute record's lookup reads as its
// integer. Another kind of attribute, or an item that is no object index,
// names no hole: 1 with the outputs at -1.
int FaceHoleFtrGet(void* attrData, int* feature, int* pattern, int* instance) {
  for (int* out : {feature, pattern, instance})
    if (out) *out = -1;
  const auto* attr = static_cast<const JsTtAttr*>(attrData);
  if (!attr || attr->cls != &JgTtAttrClassSat) return 1;
  const int64_t obj = static_cast<const JsTtAttrSat*>(attr)->extra;
  if (obj < 1 || obj > std::numeric_limits<int32_t>::max()) return 1;
  JsCdSat record{};
  record.integer = static_cast<int32_t>(obj);
  return CdFaceHoleFtrGet(&record, feature, pattern, instance);
}

// The curve of an input record (a JsNurbCurv) as a NURBS curve object.
int NcurvCreateAny(const void* curve, int* index) {
  return CdNcurvCreate(static_cast<const JsNurbCurv*>(curve), nullptr, index);
}

// An input's pick path without activating it, as the count and entries the
// accessors' sketch path reads (at most a pick path's 200).

int InpPathOnly(int input, int32_t* count, int32_t* entries) {
  if (!count || !entries) return DbErrLog(kDbErrNullArg, "JkInpPathOnly");
  *count = 0;
  JsPickPath path{};
  if (int st = JkInpPathOnly(input, &path); st != 0) return st;
  if (path.count < 0 || path.count > kJsPickPathMax) return DbErrLog(kDbErrBadArg, "JkInpPathOnly");
  *count = path.count;
  std::memcpy(entries, path.ent, sizeof(int32_t) * static_cast<size_t>(path.count));
  return 0;
}

// The assembly-owned attributes of a part moved to its new default state
// (JgCdPartSvcCalls.assemOwnAtMigrate), in the active bin.
int MigrateAssemOwnAt(int part, int state) {
  if (!JgOm || !JgOm->activeBin) return DbErrLog(kDbErrNullArg, "AssemblyCtxMigrateAssemOwnAt");
  JK::AssyCtx::AssemblyCtxMigrateAssemOwnAt(JgOm->activeBin, part, state);
  return 0;
}

// The alignment updates the part's data-level update sends over its
// history (JgCdPartUpdCalls.alignUpd2, alignUpd3).
int AlignUpd2(JsObjHandle* h, JsObjMsg* msg) { return CdAlignUpdAlign2(h, msg); }
int AlignUpd3(JsObjHandle* h, JsObjMsg* msg) { return CdAlignUpdAlign3(h, msg); }

// The face echo's loop curves (JgDbFaceEchoCalls.loopInqCrvs): the loop's
// (u, v) curves into the trimming node the echo gives its surface, count
// and curves; the node's links are the echo's.
int LoopInqCrvsNode(int loop, JsTrmBndNode* node) {
  if (!node) return DbErrLog(kDbErrNullArg, "CdLoopInqCrvs");
  return CdLoopInqCrvs(loop, &node->ncrv, &node->crvs);
}

// The face echo's loop (JgDbFaceEchoCalls.faceInqLoop): the first loop of
// the face the handle names.
int FaceInqLoop(JsObjHandle* face, int* loop) {
  if (!face) return DbErrLog(kDbErrNullArg, "CdFaceInqLoop");
  return CdFaceInqLoop(face->idx, loop);
}

// The edges of a face for the pick lists' boundary edges: the manager's
// list handed over as a count and its JkMemAlloc array.
int PlistFaceEdges(int face, int* count, int** edges) {
  if (!count || !edges) return DbErrLog(kDbErrNullArg, "CdFaceEdges");
  JsOmList list{};
  const int st = CdFaceEdges(face, &list);
  *count = list.count;
  *edges = list.array;
  return st;
}

// The pick list's redisplay as a traversal callback: its status is left to
// the list (0, so the traversal goes on to the next list).
int PlistRedispCb(JsObjHandle* h, JsObjMsg*) {
  CdPlistRedisp(h);
  return 0;
}

// The loop order's edge tests (JgCdLoopOrderCalls): 1 when the edge has a
// single coedge, 1 when it borders the face.
int EdgeHasOnePedge(int edge) {
  int pedge = -1;
  return CdEdgeOnePedge(edge, &pedge) == 0 && pedge >= 1 ? 1 : 0;
}
int EdgeBordersFace(int edge, int face) {
  int pedge = -1;
  CdEdgeChkFace(edge, face, &pedge);
  return pedge >= 1 ? 1 : 0;
}

}  // namespace

void DbLblOn() {
  JkDbLblFaceNew = CdLblFaceNew;
  JkDbLblFaceIncr = CdLblFaceIncr;
  JkDbLblCompound = LblCompound;
  JkDbLblFaceSplit = LblFaceSplit;
  JkDbLblFaceSplit2 = CdLblFaceSplit;
  JkDbLblFaceMrg = LblFaceMrg;
  JkDbLblFaceMrg2 = LblFaceMrg2;
  JkDbLblMod = CdLblFaceModLbl;
  JkDbLblGet = LblGet;
  JkDbLblOkay = LblOkay;
  JkDbLblUidCache = CdLblUidCache;
}

void DbLblOff() {
  JkDbLblFaceNew = OffFaceNew;
  JkDbLblFaceIncr = OffFaceIncr;
  JkDbLblFaceSplit = OffFaceSplit;
  JkDbLblFaceSplit2 = OffFaceSplit2;
  JkDbLblFaceMrg = OffFaceMrg;
  JkDbLblFaceMrg2 = OffFaceMrg2;
  JkDbLblMod = OffMod;
  JkDbLblGet = OffGet;
  JkDbLblOkay = OffOkay;
}

int DbMdlAddPnt(const double* point, int* index) {
  if (!point || !index) return DbErrLog(kDbErrNullArg, "DbMdlAddPnt");
  *index = -1;
  try {
    if (CdTargActivate() != 0) return 1;
    DebugSwitches sw(false);
    JsObjHandle h{-1, nullptr, 0};
    if (int st = CdPoint3Create(point, &JgCdPntAt, &h); st != 0) return st;
    return AddToTargetAndDraw(h.idx);
  } catch (...) {
    return DbErrCaught("DbMdlAddPnt");
  }
}

int DbDisplayCurve(const JsNurbCurv* crv) {
  if (!crv) return DbErrLog(kDbErrNullArg, "DbDisplayCurve");
  if (JfDbgSlot dbg = DebugSlot(kDbgCurve); dbg && dbg(crv, 0) == 0) return 0;
  if (CdTargActivate() != 0) return 1;
  DebugSwitches sw(true);
  int idx = -1;
  int st = CdNcurvCreate(crv, &JgCdWireAt, &idx);
  if (st == 0) st = AddToTargetAndDraw(idx);
  AppFlush();
  return st;
}

int DbDisplaySurf(const JsNurbSurf* srf) {
  if (!srf) return DbErrLog(kDbErrNullArg, "DbDisplaySurf");
  if (JfDbgSlot dbg = DebugSlot(kDbgSurf); dbg && dbg(srf, 0) == 0) return 0;
  try {
    if (!JgTt) {
      JsApplTopTable* tt = nullptr;
      if (JkMemAlloc(sizeof(JsApplTopTable), &tt) != 0) return 1;
      *tt = JsApplTopTable{};
      if (int st = JkTopTabResiz(1, 10, 0, 100, 100, 100, 100, 100, tt); st != 0) {
        JkMemFree(&tt);
        return st;
      }
      JgTt = tt;
    }
    int shape = -1;
    if (int st = JkFirstShp(JgTt, &shape); st != 0) return st;
    // A trimmed face from a whole surface comes with the face makers; no
    // shell is made for a face that cannot be.
    return DbErrLog(kDbErrNoService, "DbDisplaySurf: face");
  } catch (...) {
    return DbErrCaught("DbDisplaySurf");
  }
}

int DbInqShellIdx(JsApplTopTable* tt, int shell) {
  JsDbIdx rec{};
  if (ReadShellDbIdx(tt, shell, &rec) != 0 || rec.db < 1 || !JgOm) return 0;
  JsTtDbEnt e{};
  if (rec.idx > -1 && JkListGet(JgTtDb, rec.idx, &e) == 0 && e.binName[0] != '\0' && e.binName[0] != ' ') {
    if (OmBinSetTarget(e.binName, 1, 1) != 0) return 0;
  } else if (SelectTargetSlot() != 0) {
    return 0;
  }
  JsObjHandle h{rec.db, nullptr, 0};
  return OmBinObjCheck(JgOm->activeBin, &h, kCdClsShell) == 0 ? rec.db : 0;
}

void DbSetShellBase(JsApplTopTable* tt, int shell, int value) {
  try {
    TargetBinScope keep;
    const int idx = DbInqShellIdx(tt, shell);
    if (idx > 0) CdObjVarSetIdx(idx, kVarShellBase, &value);
  } catch (...) {
    DbErrCaught("DbSetShellBase");
  }
}

void DbInitCb() {
  JkDbGetGeomIdx = GetGeomIdx;
  JkDbCrvAdd = CrvAdd;
  JkDbSrfAdd = SrfAdd;
  JkDbPntAdd = DbMdlAddPnt;
  JkDbPntDisp = PntDisp;
  JkDbCrvDisp = DbDisplayCurve;
  JkDbLineDisp = LineDisp;
  JkDbSrfDisp = DbDisplaySurf;
  JkDbSetLineCol = SetLineCol;
  JkDbSetLineType = SetLineType;
  JkDbSetLineWdth = SetLineWdth;
  JkDbGetLineCol = GetLineCol;
  JkDbGetLineType = GetLineType;
  JkDbGetLineWdth = GetLineWdth;
  JkDbSetPntCol = SetPntCol;
  JkDbSetPntType = SetPntType;
  JkDbGetPntCol = GetPntCol;
  JkDbGetPntType = GetPntType;
  JkDbFlushDisp = AppFlush;
  JkDbDelTemp = CdTargDelTemp;

  // The library's freer, for other libraries that release a geometry record
  // through the hook; a freer the host installed first is kept, and the
  // host may replace this one later.
  if (!JkDbFreeGeom) JkDbFreeGeom = JkTtGeomFreeByType;
  JkDbSetFlltFlg = NoFlltMark;
  JkDbMdlInqName = NoMdlName;
  JkDbMdlPrompt = NoPrompt;
  JkDbInqShellVis = InqShellVis;
  DbLblOn();

  OmObjAutoBackup = CdObjAutoBackup;
  OmObjBelongsToBrep = CdObjBelongsToBrep;
  OmBinClosingFn = CdBinAttachDataDestroyCb;

  JgDbLblCalls = JsDbLblCalls{IsValidLbl, CdLblFromPath, CdLblToPath, LblToPathKeepSwitches};
  JgDbHoleCalls.faceHoleFtrGet = FaceHoleFtrGet;
  JgDbFaceEchoCalls.loopInqCrvs = LoopInqCrvsNode;
  JgDbFaceEchoCalls.faceInqLoop = FaceInqLoop;
  JgDbPartCalls.faceIsPermaBlanked = CdFaceIsPermaBlanked;
  JgDbPartCalls.faceInqShell = CdFaceInqShell;
  JgCdLoopOrderCalls.getPedges = CdLoopGetPedges;
  JgCdLoopOrderCalls.pedgeInqStart = CdPedgeInqStart;
  JgCdLoopOrderCalls.cmpEntPnt2 = CdLoopCmpEntPnt2;
  JgCdLoopOrderCalls.edgeOnePedge = EdgeHasOnePedge;
  JgCdLoopOrderCalls.edgeChkFace = EdgeBordersFace;
  JgDbPartCalls.edgeGetFace = CdEdgeGetFace;
  JgDbObjCalls.inpPathOnly = InpPathOnly;
  JgDbObjCalls.dimInqFtr = CdDimInqFtr;
  JgDbObjCalls.brepFirstShellIdx = CdBrepFirstShellIdx;
  JgDbObjCalls.partObjName = CdPartObjName;
  JgDbObjCalls.profObjName = CdProfObjName;
  JgDbObjCalls.prof3ObjName = CdProf3ObjName;
  JgDbObjCalls.vuGetDispObj = CdVuGetDispObjCur;
  JkDbNcurvCreate = NcurvCreateAny;
  JgDbPnt3Calls = JsDbPnt3Calls{CdPnt3InqXyz, CdPnt3InqDx, CdPnt3IsLinkLost, CdPnt3IsExternal};
  JgDbDrawTableCalls = JsDbDrawTableCalls{CdGrpHasGeom, CdTrcGetVldEdgs, CdTrcEdgCrvMk, CdTrcVtxIsectPnt, CdTolCrvDsp,
                                          CdDispSizeExceeds};
  JgDbObjCalls.pnt3InqProm = CdPnt3InqProm;
  JgDbTargCalls.plistRedisp = PlistRedispCb;
  JgCdPlistCalls.faceEdges = PlistFaceEdges;
  JgDbPnt3LinkCalls.faceDispCrvsMk = CdFaceDispCrvsMk;
  JgDbClipCalls.geomAddWire = CdGeomAddWire;
  JgDbPrtCalls.lblPrintNice = CdLblNiceText;
  JkDbObjPntList = CdObjPntListByClass;
  JgDbPickListCalls = JsDbPickListCalls{CdPickListDocActive, CdPickListDocHas};

  JfDbTargTrav* part = JgDbTargCalls.trav[kDbTargPart];
  part[kDbTravGeom] = CdPartTravGeom;
  part[kDbTravHist] = CdPartTravHist;
  part[kDbTravViews] = CdPartTravViews;
  part[kDbTravComp] = CdPartTravComp;
  part[kDbTravDtm] = CdPartTravDtm;
  part[kDbTravDim] = CdPartTravDim;
  part[kDbTravFaces] = CdPartTravFaces;
  part[kDbTravShells] = CdPartTravShells;
  part[kDbTravProf] = CdPartTravProf;
  part[kDbTravLyr] = CdPartTravLyr;
  part[kDbTravEq] = CdPartTravEq;
  part[kDbTravHistObj] = CdPartTravHistObj;
  part[kDbTravAssy] = CdPartTravAssy;
  JgDbTargCalls.actLyr[kDbTargPart] = CdPartActLyr;
  JgDbTargCalls.refCnt[kDbTargPart] = CdPartRefCnt;
  JgDbTargCalls.liteAct[kDbTargPart] = CdPartLiteAct;
  JfDbTargTrav* sketch = JgDbTargCalls.trav[kDbTargSketch];
  sketch[kDbTravGeom] = CdProfTravGeom;
  sketch[kDbTravCns] = CdProfTravCons;
  sketch[kDbTravDtm] = CdProfTravDtm;
  sketch[kDbTravDim] = CdProfTravDim;
  sketch[kDbTravText] = CdProfTravText;
  sketch[kDbTravRdText] = CdProfTravRdTxt;
  sketch[kDbTravRef] = CdProfTravRef;
  sketch[kDbTravBlk] = CdProfTravBlk;
  sketch[kDbTravEq] = CdProfTravEq;
  JgDbTargCalls.refCnt[kDbTargSketch] = CdProfRefCnt;
  JfDbTargTrav* sketch3 = JgDbTargCalls.trav[kDbTargSketch3];
  sketch3[kDbTravGeom] = CdProf3TravGeom;
  sketch3[kDbTravCns] = CdProf3TravCons;
  sketch3[kDbTravDtm] = CdProf3TravDtm;
  sketch3[kDbTravDim] = CdProf3TravDim;
  sketch3[kDbTravRef] = CdProf3TravRef;
  JgDbShellScanCalls.partTravShells = CdPartTravShells;
  JgDbShellScanCalls.shellInqOpen = CdShellInqOpen;
  JgDbPartCalls.shellSetGlob = CdShellSetGlob;
  JgDbObjCalls.pentIsBackupIdx = CdPentIsBackupIdx;
  JgDbObjCalls.pentTravFtr = CdPentTravFtr;
  JgDbObjCalls.pentInvisibleData = CdPentInvisibleData;
  JgCdCnsDrawCalls.pentIsRefDtm = CdPentIsRefDtm;
  JgCdCns2PentCalls.isExtPent = CdIsPrfExtPent;
  JgTtChkCalls = JsTtChkCalls{TtChkReportIdx, TtChkReportRef, CdObjCountErrPrint};
  JgDbShellScanCalls.partTravComp = CdPartTravComp;
  JgDbCfgCalls.partActiveCfgGet = CdPartActiveCfgGet;
  JgCdPartSvcCalls.assemOwnAtMigrate = MigrateAssemOwnAt;
  JgDbObjCalls.partHistIdx = CdPartHistIdx;
  JgDbObjCalls.partGetAuxFtrIdx = CdPartGetAuxFtrIdx;
  JgDbObjCalls.partIsAsm = CdPartIsAsm;
  JgDbObjCalls.partHasFrozenBar = CdPartHasFrozenBar;
  JgDbObjCalls.partReplayIdx = CdPartReplayIdx;
  JgDbObjCalls.partHistObjIdx = CdPartHistObjIdx;
  JgDbTargCalls.partKernelBrep = CdPartGetKernelBrep;
  JgDbTargCalls.partKernelVisu = CdPartGetKernelVisu;
  DbPartAsmCallsInit();
  DbCfgCallsInit();
  DbEqCallsInit();
  DbAsmItemCallsInit();
  DbPMICallsInit();
  JgCdPartHistCalls.compIsSuppressed = CdCompIsSuppressed;
  JgCdPartSvcCalls.alnValUpd = CdAlignEvalValue;
  JgCdPartUpdCalls.alignUpd2 = AlignUpd2;
  JgCdPartUpdCalls.alignUpd3 = AlignUpd3;
}
