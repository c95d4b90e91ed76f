// The library's global state at start-up.
#include "startup/DbGlobalInit.h"

#include <cstring>

#include "access/CdAccessState.h"
#include "access/CdMatrix.h"
#include "access/CdObjHelp.h"
#include "access/CdPathAct.h"
#include "access/CdTargName.h"
#include "common/DbHookFill.h"
#include "om/OmMethods.h"
#include "pick/CdWiInput.h"
#include "block/CdAnimFlag.h"
#include "block/CdBlank.h"
#include "common/DbCallbacks.h"
#include "settings/SettingsHooks.h"
#include "common/DbMsg.h"
#include "common/DbVarBlock.h"
#include "core/JkConfig.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "curve/CdCurveState.h"
#include "disp/DispGlobals.h"
#include "display/CdDispAttr.h"
#include "drawtable/CdDispTol.h"
#include "display/CdDispState.h"
#include "display/CdDispTrav.h"
#include "display/CdTargLimits.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "feature/CdMtat.h"
#include "geom/GeomTol.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pickget/CdSfNet.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "settings/YeDbVars.h"
#include "sketch/CnsState.h"
#include "startup/DbCfgInit.h"
#include "startup/DbGblAttr.h"
#include "startup/DbSettings.h"
#include "style/CdDftSty.h"
#include "style/JsStyAttr.h"
#include "table/TopTabLife.h"
#include "tablesym/CdTblCol.h"
#include "table/TopoInit.h"
#include "view/CdViewState.h"

namespace Ds = Halvern::Tarvo::Ds;
using Halvern::Tarvo::Db::DocBlockStore;

// Both cache values are zero only until ResetSwitches runs. It sets each to 10, so code that reads
// them before start-up sees 0.
int JgCdAutoCacheInterval = 0;
int JgCdAutoCacheMax = 0;

namespace {
// A pick path of one entry.
JsPickPath OneEntry(int32_t kind) {
  // The value-initialised record leaves the entries after the first at their defaults.
  // OneEntry(-2), for example, gives count 1 with ent[0] equal to -2, which is not the same as the
  // empty JsPickPath{} used for JgCdEntity.
  JsPickPath p{};
  p.count = 1;
  p.ent[0] = kind;
  return p;
}

// Puts the switches and scalar settings back to fixed values without reading any earlier state, so
// it can run on a repeated start as well as a first one.
void ResetSwitches() {
  // The braced list must deduce a single pointer type, so only int variables can join it. A
  // double, float or record needs its own assignment below.
  for (int* p : {&JgCadDbgGroup,
                 &JgCadDbgLevel,
                 &JgCdAutoExtPnt,
                 &JgAddComp,
                 &JgPickIsActive,
                 &JgCdDisableNameInc,
                 &JgPointThinKeep,
                 &JgNoDetailBound,
                 &JgIgnoreTimeStamp,
                 &JgView3ForceRegen[0],
                 &JgCheckSectionTag,
                 &JgChildOfTarg,
                 &JgDispUpdOff,
                 &JgCdRedraw,
                 &JgRedrawAttempted,
                 &JgCdRefineAll,
                 &JgCdWiNumDyn,
                 &JgCdWiPntExtended,
                 &JgCdHidShow,
                 &JgCdLnUseLim,
                 &JgCdConstruct,
                 &JgCdLogDispOp,
                 &JgCdModActMat,
                 &JgVarSolveReq,
                 &JgCdPtnCode,
                 &JgCdPtnMatCnt,
                 &JgCdPtnPtnCode,
                 &JgCdFtrMirror,
                 &JgFtMrDupGeom,
                 &JgCdUndoIsActive,
                 &JgCdRegenIsActive,
                 &JgCdRollbackIsActive,
                 &JgCdPnt3_NoRegen,
                 &JgCdNum_NoRegen,
                 &JgCdFlltAtFlat,
                 &JgCdAtFlat,
                 &JgNsurfUseLim,
                 &JgAutoRefacet,
                 &JgCdPlayAuto,
                 &JgTravFaceIsoOnly,
                 &JgAsAlnColorCode,
                 &JgC2ColorCode,
                 &JgCnsDelaySolve,
                 &JgCdFacePick,
                 &JgCdDisableSetView,
                 &JgCnsOnFly,
                 &JgDimOnFly,
                 &JgCdWeakDim,
                 &JgGeomPurpose,
                 &JgCreateSubPart,
                 &JgFixRegenError,
                 &JgCdDispExplode,
                 &JgFtrMsgOff,
                 &JgActiveStateTravOnly,
                 &JgIgnoreAssemblyOwnData,
                 &JgSkipConstructGeom,
                 &JgCdScaleAxis,
                 &JgCdPrintAlt,
                 &JgGroup2AddToBlk2,
                 &JgCdTblRegen,
                 &JgMergeDimen,
                 &JgMergeWire,
                 &JgFtrUidMapDisable,
                 &JgLiteEchoOn,
                 &JgTMapLocTyp,
                 &JgPickFlagOverride,
                 &JgDataModified,
                 &JgDataHasDim,
                 &JgPickBlanked,
                 &JgCdV3RegenAtFlag,
                 &JgCdVarAssy,
                 &JgCdTmpMatIgnore,
                 &JgCdErefDisp,
                 &JgCdErefDispPath,
                 &JgCdErefTransEcho,
                 &JgCdBrepDispShlXShl,
                 &JgInRegenProc,
                 &JgAsAlnDispForPick,
                 &JgSewExplodeDuringRedefine,
                 &JgTtToBrep,
                 &YgCdFaceSkipCheckBack,
                 &YgCdFaceSkipHi,
                 &JgQuickPickIdx,
                 &JgCdActOpenShellFlag,
                 &JgCdTransShell,
                 &JgCdCompRender}) {
    *p = 0;
  }
  JgBrkLnStyle = 0;
  JgTolCmpEntPnt2 = 0.0;
  JgVBOPartEdgeTolFac = 1.0;
  JgInqRetTol = 0.0;
  JgTMapAng = 0.0;
  JgAutoFeatureset = 0;
  JgEnableFeatureset = 0;
  JgCdActWireAt = JsWireAt{};
  std::memset(JgCdPnt3Ref, 0, sizeof(JgCdPnt3Ref));
  for (int* p : {&JgV3RgnTbl, &JgDwgCloseOpenProf, &JgCdAutoCrvRefine, &JgDispOpenEnds, &JgCdDisplay, &JgReuseZero,
                 &JgCdSuppressDim, &JgCdPlCkFaceAssoc, &JgCdExplodeLevel, &JgTMapRepeat, &JgTMapTyp, &JgC2SolveEnabled,
                 &JgAsAlnDisp, &JgVUseFrontColor}) {
    *p = 1;
  }
  // These start at -1 because 0 could be taken for the first item of a zero-based index.
  for (int* p : {&JgDisplayingThisIdx, &JgParentOfPick, &JgCompIndex, &JgActiveAnim, &JgCdCont, &JgCdPtnIndex,
                 &JgCdPrevStop, &JgCdMatEchoIdx, &JgLocalCoordIdx, &JgCdPntLayer, &JgCdHatLayer, &JgCdWireLayer,
                 &JgCdTextLayer, &JgJkTmpFrmNam, &JgJkTmpFrmSetup}) {
    *p = -1;
  }
  JgBrkLnGapSiz = 10.0;
  JgCdV3RegenAtVal = 5.0;
  JgCdAutoSew = 4;
  JgCdFrameScale = 0.06f;
  JgCdAutoCacheInterval = 10;
  JgCdAutoCacheMax = 10;
  JgLiteDefaultType = 2;
  JgTMapHgt = 20.0;
  JgTMapWid = 20.0;
  JgTMapTrans = 100;
  // Clearing the whole array first ends the label right after its first character, so it reads as
  // "A" whatever longer text an earlier run left there.
  std::memset(JgDwgV3SectionLabel, 0, sizeof(JgDwgV3SectionLabel));
  JgDwgV3SectionLabel[0] = 'A';
  JgDcm2Tol = 0.01;
  // Only element 1 is set here. Element 0 of the same array was zeroed in the first list above.
  JgView3ForceRegen[1] = 100;
  CdSfFree();  // no control net is active
  CdAnimSetPlaying(0);
}

// Millimetres and kilograms, both with factor 1.0, are the units in force until something later
// replaces them. JkDbInit hands the id, factor and name of JgCfLin to dmUnitSet after the global
// step, so this record has to be filled by then.
void ResetUnits() {
  JgCfLin = CdCfUnitMake(1.0, "mm", 2, 1);
  JgInLinConv = 1.0;
  JgCfMass = CdCfUnitMake(1.0, "kg", 4, 12);
  JkStrCpy(JgCdTemplates, "Templates_MM.JK", sizeof(JgCdTemplates));
}

// 0, or the first failed step's status.
int ResetAttributes() {
  // The record is emptied before its fields are set, so nothing from an earlier run survives in
  // the fields not named here. The same pattern is used for the grid and the light below.
  JgCdUpdPathMsg = JsObjMsg{};
  JgCdUpdPathMsg.method = kOmMethodUpdPath;
  JgCdUpdPathMsg.depth = 250;
  JgCdUpdPathMsg.end = -1;

  JgCdActSurfAt = JsSurfAt{};
  // This has to come before JgVBackColor is set further down, since that colour is copied from the
  // back colour built here.
  if (int st = JkCdGblSfAt(&JgCdSurfAt)) return st;
  if (int st = JkCdGblSfAt(&JgThrdFcAt)) return st;
  DbPaletteRgb(JgThrdFcAt.front, 9);
  DbPaletteRgb(JgThrdFcAt.back, 9);
  if (int st = JkCdGblSfAt(&JgCdEchoFaceAt[0])) return st;
  // The colour overwrites only the front of the surface default built just before, so the back
  // keeps the default's colour. Swapping the two steps would lose the configured colour.
  if (int st = DbConfigRgb("Jk.EchoFaceColor", JgCdEchoFaceAt[0].front, 160, 255, 160)) return st;
  JgCdEchoFaceAt[0].prop[3] = 50;
  constexpr uint8_t kEcho2[8] = {0, 15, 10, 0, 20, 90, 0, 0};
  // Only the first eight property bytes of the second echo record are written; its other fields
  // keep whatever they held.
  std::memcpy(JgCdEchoFaceAt[1].prop, kEcho2, sizeof(kEcho2));
  JgCdTmpPntAt.flag = 0;
  JgCdTmpPntAt.style = 1;
  JgCdTmpPntAt.width = 2;

  JgCdGrid = JsCdGridRec{};
  JgCdGrid.sw[0] = JgCdGrid.sw[1] = 1;
  JgCdGrid.xform = JgIdentMat;
  // The flag is cleared after the matrix copy because the copy brings the identity matrix's own
  // flag with it.
  JgCdGrid.xform.ident = 0;

  // The material name is stored in the current document, or in the global one when none is
  // current, so one of JgOm and JgOg must be set by now.
  if (int st = JkCdGblMtAt(&JgActMtat)) return st;
  // The colour is narrowed to one byte, so an index above 255 would wrap: 256 would become 0.
  JgCdPntAt = JsWireAt{static_cast<uint8_t>(JgPointColor), 3, 1, 0};

  JgCdLite = JsCdLite{};
  JgCdLite.type = 2;
  JgCdLite.factor = 1.0f;
  JgCdLite.spotAngle = 5.0f;
  JgCdLite.extra = 5.0f;
  JgCdLite.spotExponent = 0.0f;
  JgCdLite.atten[0] = 1.0f;
  DbPaletteRgb(JgCdLite.rgb, 15);
  JgCdLite.flagA = 15;
  JgCdLite.off = 1;
  std::memset(JgLiteDir, 0, sizeof(JgLiteDir));
  std::memset(JgLitePos, 0, sizeof(JgLitePos));
  std::memset(JgLiteTarg, 0, sizeof(JgLiteTarg));

  JgCdCompRenderPpath = OneEntry(-2);
  JgCdStdDispPpath = OneEntry(-1);
  JgCdAlignState.state = 99;
  JgCdAlignState.path = OneEntry(-2);
  JgViewCurvPPath = OneEntry(-2);
  JgCdEntity = JsPickPath{};
  JgFlexPath = JsPickPath{};

  if (int st = JkCdGblCgAt(&JgCdCgAt)) return st;
  JgLocalCoordMat = JgIdentMat3;
  JgCdPtnPtnMat = JgIdentMat3;
  JgCdPtnMat = JgIdentMat3;
  // Takes the three back colour bytes of the surface default as they stand now; a later change to
  // JgCdSurfAt does not reach this copy.
  JgVBackColor = DiColor{JgCdSurfAt.back[0], JgCdSurfAt.back[1], JgCdSurfAt.back[2]};
  std::memset(JgCnsDelaySolveRec, 0, sizeof(JgCnsDelaySolveRec));
  JgCnsDelaySolveRec[2] = 1.0;
  JgMacQaIsAborting = 0;
  // The drafting styles come last and their status becomes the result, so they are not set up when
  // an earlier step fails.
  return CdDftStyGlobalsInit();
}

// The window-input records. The cached pick geometry is freed before the
// record is cleared: clearing it first would lose the pointer and leak the
// copy a repeated start finds there.
// Builds the drawing tables' column catalogue; 1 (out of memory, logged)
// when a column could not be registered, so that start-up does not go on
// with a part of it.
int ResetTableColumns() {
  // The build's outcome is read from the sets themselves: a set passes only if it has records, a
  // positive count and every record marked as defined.
  CdTblColInit(0);
  // Set 0 and the last two sets are not checked. With kCdTblColSets at 10, for instance, the loop
  // would cover sets 1 to 7.
  for (int set = 1; set < kCdTblColSets - 2; ++set) {
    const JsCdTblColSet& s = JgzTbl[set];
    bool whole = s.recs && s.count > 0;
    for (int i = 0; whole && i < s.count; ++i) whole = s.recs[i].defined == 1;
    if (!whole) return DbErrLog(kDbErrNoMemory, "CdTblColInit");
  }
  return 0;
}

// The release status is kept and returned at the end, so both records are reset even when freeing
// the pick geometry reports a failure.
int ResetWindowInput() {
  const int st = CdWiPntFreeActPick();
  JgCdWiPnt = JsCdWiPnt{};
  JgCdWiPnt.mat = JgIdentMat3;
  JgCdWiPnt.scale = 10.0;
  JgCdWiPnt.set[0] = 2;
  JgCdWiPnt.set[1] = 1;
  JgCdWiPnt.set[2] = 1;
  // The handle gets index -1 explicitly, because the value 0 could name a real object.
  JgCdWiPnt.ent = JsObjHandle{-1, nullptr, 0};
  // Zeroing the bytes directly is right only while all-zero bytes are a valid state for this type.
  // A member that needs a constructor would break that.
  std::memset(static_cast<void*>(&JgCdWiEnt), 0, sizeof(JgCdWiEnt));  // 200 KB: no temporary
  JgCdWiEnt.word[2] = 1;
  return st;
}

// Order matters here: texts and lists first, then the resets, then the configuration, and last the
// blocks of the global document. Any failure returns at once and leaves the earlier steps done.
int GlobalInit(int repeat) {
  if (repeat == 0) {
    int base = 0;
    if (JkMsgLoadFile("CadFtrName.MSG", &base) != 0) return 1;
    // An existing list is kept, so a second call with repeat 0 does not make another over it.
    if (!JgTtDb && JkListMk(2, static_cast<int>(sizeof(JsTtDbEnt)), 10, 100, 0, &JgTtDb) != 0) return 1;
    for (int i = 0; i < kJgCdObjNameCnt; ++i) {
      JkStrCpy(JgCdObjName[i], JkMsg(base, i), 32);
      // Each name has 32 bytes, so at most 31 characters are kept; the last byte is forced to zero
      // to end a longer text.
      JgCdObjName[i][31] = '\0';
    }
  }
  // The shared table belongs to the library (the debug surfaces make it):
  // the reset releases it.
  if (JgTt) {
    // The table's contents are deleted while the record still exists; freeing the record first
    // would leave nothing to delete them through.
    JkTopTabDel(JgTt);
    JkMemFree(&JgTt);
  }
  JgTtIdx = -1;
  JgTtBin[0] = '\0';
  JgEchoTt = nullptr;
  // The recorded length is capped at the array's size so the loop cannot write past the end. A
  // length of zero or less clears nothing.
  const int n = JgCnsDispDataLen < kJgCnsDispDataMax ? JgCnsDispDataLen : kJgCnsDispDataMax;
  for (int i = 0; i < n; ++i) JgCnsDispData[i] = 0;
  JgCdEntity = JsPickPath{};
  // The defaults are restored before the configuration is read, so that this reset cannot
  // overwrite what the configuration sets.
  if (JkDbGlobalRepeat(repeat) != 0) return 1;
  if (CdObjLayerTableInit(nullptr) != 0) return 1;
  // An unknown unit is logged and start-up goes on; a failed read or step
  // stops it.
  if (repeat == 0 && JkDbCfgInit() == kDbCfgReadFailed) return 1;

  // The global document gets a zero-filled public block and a
  // default-constructed private block; a store that fails fails the start.
  Ds::Document* g = Ds::System::instance()->globalDocument();
  if (!g) return DbErrLog(kDbErrInternal, "JkDbGlobalInit");
  // The private block is stored only if the public one succeeded, because the test stops at the
  // first failure.
  if (DocBlockStore(*g, Ds::Variable::DbPubVars, YeDbPubVars{}) != 0 ||
      DocBlockStore(*g, Ds::Variable::DbPriVars, YeDbPriVars{}) != 0) {
    return DbErrLog(kDbErrNoMemory, "JkDbGlobalInit");
  }
  // These are references into the document, so both appInit calls below fill the stored blocks and
  // not copies.
  YeDbPubVars& pub = g->variable(Ds::Variable::DbPubVars).to<YeDbPubVars>();
  YeDbPriVars& pri = g->variable(Ds::Variable::DbPriVars).to<YeDbPriVars>();
  // The display traversal sits above the blocks; they reach it through the
  // hook.
  DbHookFill(DbDispTravHook, CdDispTravVu);
  // The traversal hook has to be filled before this call. Only the public block's result is
  // tested.
  if (pub.appInit() != 0) return 1;
  pri.appInit();
  return 0;
}

}  // namespace

// Returns the status of the first group that fails, leaving the later groups untouched.
int JkDbGlobalRepeat(int repeat) {
  try {
    // A repeated start keeps the current values of these four, unlike everything reset below.
    if (repeat == 0) {
      JgExactMatch = 0;
      JgExactMatchAll = 0;
      JgMacAutoCoin = 1;
      JgCdDtmScale = 0.048;
    }
    ResetSwitches();
    ResetUnits();
    if (int st = ResetTableColumns()) return st;
    if (int st = ResetWindowInput()) return st;
    return ResetAttributes();
  } catch (...) {
    return DbErrCaught("JkDbGlobalRepeat");
  }
}

// Exceptions are turned into a logged status here, so none crosses the library's boundary.
int JkDbGlobalInit(int repeat, int) {
  try {
    return GlobalInit(repeat);
  } catch (...) {
    return DbErrCaught("JkDbGlobalInit");
  }
}
