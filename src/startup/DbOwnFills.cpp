// The hooks start-up fills with adapters of its own: the geometry index of
// a table item, the shell callbacks, the fillet mark and model hooks, and
// the adapters between folders that cannot reach each other (the hole
// feature of a face attribute, the face echo of the part, a point's face
// marks, the ray cast of taking a pick).
#include "startup/DbCallbacks.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

#include "access/ActiveSlotScope.h"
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
#include "assembly/CdComp.h"
#include "assembly/CdRayPickSearch.h"
#include "base/ApBase.h"
#include "common/DbHookFill.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "part/CdTtToBrep.h"
#include "entity/CdAttribute.h"
#include "entity/CdHoleFace.h"
#include "feature/CdHole.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdPnt3.h"
#include "curvelist/CdPlist.h"
#include "pickget/CdFaceEcho.h"
#include "pickget/CdPickGet.h"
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
#include "access/AccessHooks.h"
#include "curve/CurveHooks.h"
#include "edit/EditHooks.h"
#include "entity/EntityHooks.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "pickget/PickGetHooks.h"
#include "query/QueryHooks.h"
#include "settings/SettingsHooks.h"
#include "split/SplitHooks.h"
#include "dispdata/DispDataHooks.h"
#include "table/TableHooks.h"
#include "tess/TessHooks.h"
#include "common/DbClasses.h"
#include "common/DbLocks.h"
#include "common/DbMsg.h"
#include "core/JkList.h"
#include "display/CdDraw.h"
#include "display/CdVuDispObj.h"
#include "feature/CdLblEval.h"
#include "feature/CdLblOps.h"
#include "feature/CdLblPrint.h"
#include "geom/GeomTol.h"
#include "input/JkInpEnt.h"
#include "om/OmBin.h"
#include "part/CdBrepOps.h"
#include "part/CdFaceOps.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoop.h"
#include "part/CdPedge.h"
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
#include "part/CdPartSvcSlots.h"
#include "part/CdPartUpdSlots.h"
#include "part/CdPartTrav.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "part/TtChkReport.h"
#include "startup/DbSettings.h"
#include "table/TopTabLife.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr int kVarShellBase = 380;
constexpr int kVarSectionTag = 166;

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

// The most hits a ray cast that collects every alternative asks for: the
// alternatives 0 to 254 and one more.
constexpr int kRayCastAllHits = 256;

// The ray cast of taking a pick (JkDbRayPick): the faces of the document's
// pick data met by the line, nearest first, as many as the alternative
// asked needs (every one up to kRayCastAllHits when all is set), within the
// point tolerance; a hit's depth is its distance along the line. Taking a
// pick and the assembly's ray pick cannot include each other.
int RayPickCast(const double wld[3], const double dir[3], JsDbPickData* data, int start, int alt, int, int, int,
                int all, int, std::vector<JsRayHit>* hits) {
  if (!data || !hits) return DbErrLog(kDbErrNullArg, "CdRayPick");
  const int count = all ? kRayCastAllHits : std::max(alt, 0) + 1;
  std::vector<JsRayPickHit> found(static_cast<size_t>(count));
  int n = 0;
  if (int st = CdRayPick(wld, dir, data->faceTree, data->edgeTree, data->paths, start, JgTolPoint, 0, count,
                         found.data(), &n))
    return st;
  for (int i = 0; i < n; ++i) {
    const JsRayPickHit& f = found[static_cast<size_t>(i)];
    JsRayHit h{};
    h.path = f.path;
    std::copy(f.pnt, f.pnt + 3, h.pnt);
    h.depth = f.dist;
    hits->push_back(h);
  }
  return 0;
}

}  // namespace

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

void DbOwnFill() {
  DbHookFill(JkDbGetGeomIdx, GetGeomIdx);
  DbHookFill(JkDbSetFlltFlg, NoFlltMark);
  DbHookFill(JkDbMdlInqName, NoMdlName);
  DbHookFill(JkDbMdlPrompt, NoPrompt);
  DbHookFill(JkDbInqShellVis, InqShellVis);
  DbHookFill(JgDbHoleCalls.faceHoleFtrGet, FaceHoleFtrGet);
  // The features' hole test for the kernel's hole lookup: feature and edit
  // cannot include each other.
  DbHookFill(JgDbHoleCalls.objIsHole2, CdObjIsHole2);
  DbHookFill(JgDbFaceEchoCalls.loopInqCrvs, LoopInqCrvsNode);
  DbHookFill(JgDbFaceEchoCalls.faceInqLoop, FaceInqLoop);
  DbHookFill(JgDbPnt3LinkCalls.faceDispCrvsMk, CdFaceDispCrvsMk);
  DbHookFill(JkDbRayPick, RayPickCast);
}
