/*
 * Copies the bytes of a fixed list of library globals when an object is made and writes them back
 * when it is destroyed. The constructor passes the address and size of each listed variable to one
 * template, which decides from the variable's type whether to store a copy, and the destructor
 * replays the stored copies. The object has to exist before JkDbInit runs, since what it saves is
 * whatever the globals hold at that moment. A global that is not in the list keeps the value the
 * start gave it.
 */
#pragma once
// For a case that starts the whole library (JkDbInit): the global settings
// and state values the start sets (its configuration and global-state
// steps; not the pointers) are put back as they were when the scope ends,
// so that the cases after it in one process see the defaults they were
// written against.
#include <cstring>
#include <type_traits>
#include <vector>

#include "access/CdAccessState.h"
#include "access/CdErr.h"
#include "access/CdMatrix.h"
#include "access/CdNameValid.h"
#include "access/CdObjHelp.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "block/CdBlank.h"
#include "common/DbCallbacks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "common/DbVarBlock.h"
#include "core/JkConfig.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "curve/CdCurveState.h"
#include "dimeval/JsDimAttr.h"
#include "disp/DispGlobals.h"
#include "disp/DispPubVars.h"
#include "display/CdDispAttr.h"
#include "display/CdDispState.h"
#include "display/CdDispTrav.h"
#include "display/CdTargLimits.h"
#include "drawtable/CdDispTol.h"
#include "ds/DsDocument.h"
#include "ds/DsSystem.h"
#include "feature/CdFtrList.h"
#include "feature/CdLblEval.h"
#include "feature/CdMtat.h"
#include "geom/GeomTol.h"
#include "om/OmGlobals.h"
#include "om/OmMethods.h"
#include "om/OmName.h"
#include "pick/CdLayer.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"
#include "pick/CdWiInput.h"
#include "settings/CdUnit.h"
#include "settings/DbPartSettings.h"
#include "settings/YeDbVars.h"
#include "sketch/CnsState.h"
#include "startup/DbCfgInit.h"
#include "startup/DbGblAttr.h"
#include "startup/DbGlobalInit.h"
#include "startup/DbSettings.h"
#include "style/CdDftSty.h"
#include "style/CdStyMgr.h"
#include "style/JsStyAttr.h"
#include "table/TopTabLife.h"
#include "table/TopoInit.h"
#include "view/CdViewState.h"
#include "view/JsV3Attr.h"

// Meant to be a local variable of the test case, declared ahead of the library start. Locals are
// destroyed in reverse order, so a guard declared after this one finishes before the settings go
// back. An early return from a failed ASSERT still runs the destructor, so the cases that follow
// get their values back on that path too.
class DbSettingsScope {
 public:
  // Nothing is reset here: the current values are taken as they stand, defaults or not. In a case
  // built on DbTargetBinFixture, SetUp has already run JkDbInit before the test body begins, so a
  // scope declared in that body would save the started values and bring those back. To keep the
  // values from before the start, the scope must be constructed before SetUp makes that call.
  DbSettingsScope() {
    // The calls are sorted by name in byte order, so digits come before capitals and capitals
    // before small letters, which makes a missing or doubled entry easy to spot. The order has no
    // effect on the result, because every copy is taken before the constructor returns. A new
    // setting needs a line here and the header that declares it. The size has to be that of the
    // same variable: a larger one would read, and later overwrite, bytes of its neighbours.
    Keep(&Jg3DRotationCenterDisp, sizeof Jg3DRotationCenterDisp);
    Keep(&Jg3DRotationCenterDispMode, sizeof Jg3DRotationCenterDispMode);
    Keep(&Jg3DRotationCenterType, sizeof Jg3DRotationCenterType);
    Keep(&JgActMtat, sizeof JgActMtat);
    Keep(&JgActiveAnim, sizeof JgActiveAnim);
    Keep(&JgActiveStateTravOnly, sizeof JgActiveStateTravOnly);
    Keep(&JgActiveWireAt, sizeof JgActiveWireAt);
    Keep(&JgAddComp, sizeof JgAddComp);
    Keep(&JgAnimateView, sizeof JgAnimateView);
    Keep(&JgAsAlnColorCode, sizeof JgAsAlnColorCode);
    Keep(&JgAsAlnDisp, sizeof JgAsAlnDisp);
    Keep(&JgAsAlnDispForPick, sizeof JgAsAlnDispForPick);
    Keep(&JgAutoFeatureset, sizeof JgAutoFeatureset);
    Keep(&JgAutoRefacet, sizeof JgAutoRefacet);
    Keep(&JgAuxColor, sizeof JgAuxColor);
    Keep(&JgBrkLnGapSiz, sizeof JgBrkLnGapSiz);
    Keep(&JgBrkLnStyle, sizeof JgBrkLnStyle);
    Keep(&JgC2ColorCode, sizeof JgC2ColorCode);
    Keep(&JgC2SolveEnabled, sizeof JgC2SolveEnabled);
    Keep(&JgCadDbgGroup, sizeof JgCadDbgGroup);
    Keep(&JgCadDbgLevel, sizeof JgCadDbgLevel);
    Keep(&JgCdActOpenShellFlag, sizeof JgCdActOpenShellFlag);
    Keep(&JgCdActSurfAt, sizeof JgCdActSurfAt);
    Keep(&JgCdActWireAt, sizeof JgCdActWireAt);
    Keep(&JgCdAlignState, sizeof JgCdAlignState);
    Keep(&JgCdAnnoDimClr, sizeof JgCdAnnoDimClr);
    Keep(&JgCdAtFlat, sizeof JgCdAtFlat);
    Keep(&JgCdAutoCacheInterval, sizeof JgCdAutoCacheInterval);
    Keep(&JgCdAutoCacheMax, sizeof JgCdAutoCacheMax);
    Keep(&JgCdAutoCrvRefine, sizeof JgCdAutoCrvRefine);
    Keep(&JgCdAutoExtPnt, sizeof JgCdAutoExtPnt);
    Keep(&JgCdAutoMerge, sizeof JgCdAutoMerge);
    Keep(&JgCdAutoMergeInit, sizeof JgCdAutoMergeInit);
    Keep(&JgCdAutoRegen, sizeof JgCdAutoRegen);
    Keep(&JgCdAutoScaleDim, sizeof JgCdAutoScaleDim);
    Keep(&JgCdAutoSew, sizeof JgCdAutoSew);
    Keep(&JgCdAutoShape, sizeof JgCdAutoShape);
    Keep(&JgCdBrepDispShlXShl, sizeof JgCdBrepDispShlXShl);
    Keep(&JgCdCgAt, sizeof JgCdCgAt);
    Keep(&JgCdCompRender, sizeof JgCdCompRender);
    Keep(&JgCdCompRenderPpath, sizeof JgCdCompRenderPpath);
    Keep(&JgCdConAt, sizeof JgCdConAt);
    Keep(&JgCdConstruct, sizeof JgCdConstruct);
    Keep(&JgCdCont, sizeof JgCdCont);
    // For a variable that is a struct or an array, the address and sizeof cover the whole object,
    // so its members or elements are saved together in one record. A member added to such a type
    // later is covered without a change here, as long as the type can still be copied bytewise.
    Keep(&JgCdDimAttr, sizeof JgCdDimAttr);
    Keep(&JgCdDisableNameInc, sizeof JgCdDisableNameInc);
    Keep(&JgCdDisableSetView, sizeof JgCdDisableSetView);
    Keep(&JgCdDispExplode, sizeof JgCdDispExplode);
    Keep(&JgCdDisplay, sizeof JgCdDisplay);
    Keep(&JgCdDragDimArrowClr, sizeof JgCdDragDimArrowClr);
    Keep(&JgCdDragDimExtLineClr, sizeof JgCdDragDimExtLineClr);
    Keep(&JgCdDragDimPyramidClr, sizeof JgCdDragDimPyramidClr);
    Keep(&JgCdDragDimTextClr, sizeof JgCdDragDimTextClr);
    Keep(&JgCdDrawBorder, sizeof JgCdDrawBorder);
    Keep(&JgCdDtmAt, sizeof JgCdDtmAt);
    Keep(&JgCdDtmScale, sizeof JgCdDtmScale);
    Keep(&JgCdDwgAt, sizeof JgCdDwgAt);
    Keep(&JgCdDwgStd, sizeof JgCdDwgStd);
    Keep(&JgCdEchoAt, sizeof JgCdEchoAt);
    Keep(&JgCdEchoFaceAt, sizeof JgCdEchoFaceAt);
    Keep(&JgCdEntity, sizeof JgCdEntity);
    Keep(&JgCdErefDisp, sizeof JgCdErefDisp);
    Keep(&JgCdErefDispPath, sizeof JgCdErefDispPath);
    Keep(&JgCdErefTransEcho, sizeof JgCdErefTransEcho);
    Keep(&JgCdExplodeLevel, sizeof JgCdExplodeLevel);
    Keep(&JgCdFacePick, sizeof JgCdFacePick);
    Keep(&JgCdFlltAtFlat, sizeof JgCdFlltAtFlat);
    Keep(&JgCdFrameAt, sizeof JgCdFrameAt);
    Keep(&JgCdFrameScale, sizeof JgCdFrameScale);
    Keep(&JgCdFreezeColor, sizeof JgCdFreezeColor);
    Keep(&JgCdFreezeSurfAt, sizeof JgCdFreezeSurfAt);
    Keep(&JgCdFtrMirror, sizeof JgCdFtrMirror);
    Keep(&JgCdGhosting, sizeof JgCdGhosting);
    Keep(&JgCdGrid, sizeof JgCdGrid);
    Keep(&JgCdGridSpc, sizeof JgCdGridSpc);
    Keep(&JgCdGridStyle, sizeof JgCdGridStyle);
    Keep(&JgCdHatAttr, sizeof JgCdHatAttr);
    Keep(&JgCdHatLayer, sizeof JgCdHatLayer);
    Keep(&JgCdHiAt, sizeof JgCdHiAt);
    Keep(&JgCdHidShow, sizeof JgCdHidShow);
    Keep(&JgCdInitMassUnits, sizeof JgCdInitMassUnits);
    Keep(&JgCdInitTol, sizeof JgCdInitTol);
    Keep(&JgCdInitUnits, sizeof JgCdInitUnits);
    Keep(&JgCdLayer0, sizeof JgCdLayer0);
    Keep(&JgCdLimAt, sizeof JgCdLimAt);
    Keep(&JgCdLimWireAt, sizeof JgCdLimWireAt);
    Keep(&JgCdLite, sizeof JgCdLite);
    Keep(&JgCdLnUseLim, sizeof JgCdLnUseLim);
    Keep(&JgCdLogDispOp, sizeof JgCdLogDispOp);
    Keep(&JgCdMatEchoIdx, sizeof JgCdMatEchoIdx);
    Keep(&JgCdModActMat, sizeof JgCdModActMat);
    Keep(&JgCdNum_NoRegen, sizeof JgCdNum_NoRegen);
    Keep(&JgCdObjName, sizeof JgCdObjName);
    Keep(&JgCdOpenColor, sizeof JgCdOpenColor);
    Keep(&JgCdOpenEdgeDisp, sizeof JgCdOpenEdgeDisp);
    Keep(&JgCdOpenSize, sizeof JgCdOpenSize);
    Keep(&JgCdOpenType, sizeof JgCdOpenType);
    Keep(&JgCdOutOfTargetScopeTrans, sizeof JgCdOutOfTargetScopeTrans);
    Keep(&JgCdPMIDimAttr, sizeof JgCdPMIDimAttr);
    Keep(&JgCdPartAt, sizeof JgCdPartAt);
    Keep(&JgCdPlCkFaceAssoc, sizeof JgCdPlCkFaceAssoc);
    Keep(&JgCdPlayAuto, sizeof JgCdPlayAuto);
    Keep(&JgCdPlistAt, sizeof JgCdPlistAt);
    Keep(&JgCdPnt3Ref, sizeof JgCdPnt3Ref);
    Keep(&JgCdPnt3_NoRegen, sizeof JgCdPnt3_NoRegen);
    Keep(&JgCdPntAt, sizeof JgCdPntAt);
    Keep(&JgCdPntLayer, sizeof JgCdPntLayer);
    Keep(&JgCdPrevStop, sizeof JgCdPrevStop);
    Keep(&JgCdPrintAlt, sizeof JgCdPrintAlt);
    Keep(&JgCdProfAt, sizeof JgCdProfAt);
    Keep(&JgCdPtnCode, sizeof JgCdPtnCode);
    Keep(&JgCdPtnIndex, sizeof JgCdPtnIndex);
    Keep(&JgCdPtnMatCnt, sizeof JgCdPtnMatCnt);
    Keep(&JgCdPtnPtnCode, sizeof JgCdPtnPtnCode);
    Keep(&JgCdPtnPtnMat, sizeof JgCdPtnPtnMat);
    Keep(&JgCdRedraw, sizeof JgCdRedraw);
    Keep(&JgCdRefConAt, sizeof JgCdRefConAt);
    Keep(&JgCdRefPntAt, sizeof JgCdRefPntAt);
    Keep(&JgCdRefShpAt, sizeof JgCdRefShpAt);
    Keep(&JgCdRefineAll, sizeof JgCdRefineAll);
    Keep(&JgCdRegenIsActive, sizeof JgCdRegenIsActive);
    Keep(&JgCdRollbackIsActive, sizeof JgCdRollbackIsActive);
    Keep(&JgCdScaleAxis, sizeof JgCdScaleAxis);
    Keep(&JgCdStdDispPpath, sizeof JgCdStdDispPpath);
    Keep(&JgCdSuppressDim, sizeof JgCdSuppressDim);
    Keep(&JgCdSurfAt, sizeof JgCdSurfAt);
    Keep(&JgCdTblAt, sizeof JgCdTblAt);
    Keep(&JgCdTblRegen, sizeof JgCdTblRegen);
    Keep(&JgCdTemplates, sizeof JgCdTemplates);
    Keep(&JgCdTextAt, sizeof JgCdTextAt);
    Keep(&JgCdTextLayer, sizeof JgCdTextLayer);
    Keep(&JgCdTmpMatIgnore, sizeof JgCdTmpMatIgnore);
    Keep(&JgCdTmpPntAt, sizeof JgCdTmpPntAt);
    Keep(&JgCdToolsDimAttr, sizeof JgCdToolsDimAttr);
    Keep(&JgCdTraceAt, sizeof JgCdTraceAt);
    Keep(&JgCdTraceInvAt, sizeof JgCdTraceInvAt);
    Keep(&JgCdTransShell, sizeof JgCdTransShell);
    Keep(&JgCdUndoIsActive, sizeof JgCdUndoIsActive);
    Keep(&JgCdUpdPathMsg, sizeof JgCdUpdPathMsg);
    Keep(&JgCdV3Attr, sizeof JgCdV3Attr);
    Keep(&JgCdV3RegenAtFlag, sizeof JgCdV3RegenAtFlag);
    Keep(&JgCdV3RegenAtVal, sizeof JgCdV3RegenAtVal);
    Keep(&JgCdVarAssy, sizeof JgCdVarAssy);
    Keep(&JgCdViewExtent, sizeof JgCdViewExtent);
    Keep(&JgCdWeakDim, sizeof JgCdWeakDim);
    Keep(&JgCdWiEnt, sizeof JgCdWiEnt);
    Keep(&JgCdWiNumDyn, sizeof JgCdWiNumDyn);
    Keep(&JgCdWiPnt, sizeof JgCdWiPnt);
    Keep(&JgCdWiPntExtended, sizeof JgCdWiPntExtended);
    Keep(&JgCdWireAt, sizeof JgCdWireAt);
    Keep(&JgCdWireLayer, sizeof JgCdWireLayer);
    Keep(&JgCfLin, sizeof JgCfLin);
    Keep(&JgCfMass, sizeof JgCfMass);
    Keep(&JgCheckSectionTag, sizeof JgCheckSectionTag);
    Keep(&JgChildOfTarg, sizeof JgChildOfTarg);
    Keep(&JgCnsDelaySolve, sizeof JgCnsDelaySolve);
    Keep(&JgCnsDelaySolveRec, sizeof JgCnsDelaySolveRec);
    Keep(&JgCnsDispData, sizeof JgCnsDispData);
    Keep(&JgCnsDispDataLen, sizeof JgCnsDispDataLen);
    Keep(&JgCnsOnFly, sizeof JgCnsOnFly);
    Keep(&JgColorEnv, sizeof JgColorEnv);
    Keep(&JgCompIndex, sizeof JgCompIndex);
    Keep(&JgCreateSubPart, sizeof JgCreateSubPart);
    Keep(&JgDangDimColor, sizeof JgDangDimColor);
    Keep(&JgDataHasDim, sizeof JgDataHasDim);
    Keep(&JgDataModified, sizeof JgDataModified);
    Keep(&JgDcm2Tol, sizeof JgDcm2Tol);
    Keep(&JgDimOnFly, sizeof JgDimOnFly);
    Keep(&JgDispOpenEnds, sizeof JgDispOpenEnds);
    Keep(&JgDispUpdOff, sizeof JgDispUpdOff);
    Keep(&JgDisplayingThisIdx, sizeof JgDisplayingThisIdx);
    Keep(&JgDtmThickness, sizeof JgDtmThickness);
    Keep(&JgDwgAutoType, sizeof JgDwgAutoType);
    Keep(&JgDwgCloseOpenProf, sizeof JgDwgCloseOpenProf);
    Keep(&JgDwgGridSpc, sizeof JgDwgGridSpc);
    Keep(&JgDwgHighModDim, sizeof JgDwgHighModDim);
    Keep(&JgDwgV3SectionLabel, sizeof JgDwgV3SectionLabel);
    Keep(&JgEchoTt, sizeof JgEchoTt);
    Keep(&JgEdgeThickness, sizeof JgEdgeThickness);
    Keep(&JgEnableFeatureset, sizeof JgEnableFeatureset);
    Keep(&JgEvalPartialInputEn, sizeof JgEvalPartialInputEn);
    Keep(&JgExactMatch, sizeof JgExactMatch);
    Keep(&JgExactMatchAll, sizeof JgExactMatchAll);
    Keep(&JgFixRegenError, sizeof JgFixRegenError);
    Keep(&JgFlexPath, sizeof JgFlexPath);
    Keep(&JgFtMrDupGeom, sizeof JgFtMrDupGeom);
    Keep(&JgFtrMsgOff, sizeof JgFtrMsgOff);
    Keep(&JgFtrUidMapDisable, sizeof JgFtrUidMapDisable);
    Keep(&JgGeomPurpose, sizeof JgGeomPurpose);
    Keep(&JgGridColor, sizeof JgGridColor);
    Keep(&JgGroup2AddToBlk2, sizeof JgGroup2AddToBlk2);
    Keep(&JgIdentMat, sizeof JgIdentMat);
    // GivePlane in NrbTestSurface.h starts its plane's frame from this matrix, so a changed value
    // left behind would carry over into the surfaces built there. If the variable is declared
    // const, the call still compiles but stores nothing.
    Keep(&JgIdentMat3, sizeof JgIdentMat3);
    Keep(&JgIgnoreAssemblyOwnData, sizeof JgIgnoreAssemblyOwnData);
    Keep(&JgIgnoreTimeStamp, sizeof JgIgnoreTimeStamp);
    Keep(&JgInLinConv, sizeof JgInLinConv);
    Keep(&JgInRegenProc, sizeof JgInRegenProc);
    Keep(&JgInqRetTol, sizeof JgInqRetTol);
    Keep(&JgJkTmpFrmNam, sizeof JgJkTmpFrmNam);
    Keep(&JgJkTmpFrmSetup, sizeof JgJkTmpFrmSetup);
    Keep(&JgLineColor, sizeof JgLineColor);
    Keep(&JgLineGridColor, sizeof JgLineGridColor);
    Keep(&JgLineThickness, sizeof JgLineThickness);
    Keep(&JgLiteDefaultType, sizeof JgLiteDefaultType);
    Keep(&JgLiteDir, sizeof JgLiteDir);
    Keep(&JgLiteEchoOn, sizeof JgLiteEchoOn);
    Keep(&JgLitePos, sizeof JgLitePos);
    Keep(&JgLiteTarg, sizeof JgLiteTarg);
    Keep(&JgLocalCoordIdx, sizeof JgLocalCoordIdx);
    Keep(&JgLocalCoordMat, sizeof JgLocalCoordMat);
    Keep(&JgMacAutoCoin, sizeof JgMacAutoCoin);
    Keep(&JgMacQaIsAborting, sizeof JgMacQaIsAborting);
    Keep(&JgMaxEntListFold, sizeof JgMaxEntListFold);
    Keep(&JgMergeDimen, sizeof JgMergeDimen);
    Keep(&JgMergeWire, sizeof JgMergeWire);
    Keep(&JgModDimColor, sizeof JgModDimColor);
    Keep(&JgNoDetailBound, sizeof JgNoDetailBound);
    Keep(&JgNoPreHiOnAsmTree, sizeof JgNoPreHiOnAsmTree);
    Keep(&JgNsurfUseLim, sizeof JgNsurfUseLim);
    Keep(&JgParentOfPick, sizeof JgParentOfPick);
    Keep(&JgPartingLineColor, sizeof JgPartingLineColor);
    Keep(&JgPickBlanked, sizeof JgPickBlanked);
    Keep(&JgPickFlagOverride, sizeof JgPickFlagOverride);
    Keep(&JgPickIsActive, sizeof JgPickIsActive);
    Keep(&JgPickRay, sizeof JgPickRay);
    Keep(&JgPointColor, sizeof JgPointColor);
    Keep(&JgPointThinKeep, sizeof JgPointThinKeep);
    Keep(&JgPreHiColor, sizeof JgPreHiColor);
    Keep(&JgQuickPickIdx, sizeof JgQuickPickIdx);
    Keep(&JgRedrawAttempted, sizeof JgRedrawAttempted);
    Keep(&JgReuseZero, sizeof JgReuseZero);
    Keep(&JgSewExplodeDuringRedefine, sizeof JgSewExplodeDuringRedefine);
    Keep(&JgShEdgColor, sizeof JgShEdgColor);
    Keep(&JgSkipConstructGeom, sizeof JgSkipConstructGeom);
    Keep(&JgSmtEchoAt, sizeof JgSmtEchoAt);
    Keep(&JgTMapAng, sizeof JgTMapAng);
    Keep(&JgTMapHgt, sizeof JgTMapHgt);
    Keep(&JgTMapLocTyp, sizeof JgTMapLocTyp);
    Keep(&JgTMapRepeat, sizeof JgTMapRepeat);
    Keep(&JgTMapTrans, sizeof JgTMapTrans);
    Keep(&JgTMapTyp, sizeof JgTMapTyp);
    Keep(&JgTMapWid, sizeof JgTMapWid);
    Keep(&JgTangentColor, sizeof JgTangentColor);
    Keep(&JgTargObj, sizeof JgTargObj);
    Keep(&JgTextColor, sizeof JgTextColor);
    Keep(&JgThrdFcAt, sizeof JgThrdFcAt);
    Keep(&JgThreadColor, sizeof JgThreadColor);
    Keep(&JgTolCmpEntPnt2, sizeof JgTolCmpEntPnt2);
    Keep(&JgTolCrvDsp, sizeof JgTolCrvDsp);
    Keep(&JgTolCrvDspMax, sizeof JgTolCrvDspMax);
    Keep(&JgTolFctDsp, sizeof JgTolFctDsp);
    Keep(&JgTolFctDspMax, sizeof JgTolFctDspMax);
    Keep(&JgTolPoint, sizeof JgTolPoint);
    Keep(&JgToolsDimBGDColor, sizeof JgToolsDimBGDColor);
    Keep(&JgTravFaceIsoOnly, sizeof JgTravFaceIsoOnly);
    Keep(&JgTt, sizeof JgTt);
    Keep(&JgTtBin, sizeof JgTtBin);
    Keep(&JgTtDb, sizeof JgTtDb);
    Keep(&JgTtIdx, sizeof JgTtIdx);
    Keep(&JgTtToBrep, sizeof JgTtToBrep);
    Keep(&JgV3RgnTbl, sizeof JgV3RgnTbl);
    Keep(&JgVBOPartEdgeTolFac, sizeof JgVBOPartEdgeTolFac);
    Keep(&JgVBackColor, sizeof JgVBackColor);
    Keep(&JgVUseFrontColor, sizeof JgVUseFrontColor);
    Keep(&JgVarSolveReq, sizeof JgVarSolveReq);
    Keep(&JgView3ForceRegen, sizeof JgView3ForceRegen);
    Keep(&JgViewCurvPPath, sizeof JgViewCurvPPath);
    Keep(&JgWireColor, sizeof JgWireColor);
    Keep(&JgWireHiColor, sizeof JgWireHiColor);
    Keep(&JgWireThickness, sizeof JgWireThickness);
  }
  // Runs after the rest of the scope's work, so it also overwrites what a JkDbExit called inside
  // the scope left in these variables. Only the values go back: documents, bins and registered
  // classes made in the meantime are not undone, and the case has to release them itself.
  ~DbSettingsScope() {
    // The bytes go straight into the variables and no library setter is called, so anything worked
    // out from a setting and held elsewhere is not recomputed. For example, an int that held 7 at
    // construction and was set to 1 by the start gets its four bytes of 7 back, whatever was
    // written to it in between.
    for (const Saved& s : saved_) std::memcpy(s.at, s.bytes.data(), s.bytes.size());
  }
  // A copy would hold the same addresses and the same old bytes and would write them a second time
  // when it died, possibly over settings that a later case had made by then. Deleting the copy
  // also leaves the class without a move, so one object does the restore exactly once.
  DbSettingsScope(const DbSettingsScope&) = delete;
  DbSettingsScope& operator=(const DbSettingsScope&) = delete;

 private:
  // One kept variable. The type is gone by this point, so address and bytes are all the destructor
  // has to work with, and variables of different types can share one list.
  struct Saved {
    // Points at the live global, not at a copy. It must stay valid until the destructor writes
    // through it, which holds for variables of static storage but would not for a local of an
    // inner block or for heap memory freed during the scope.
    void* at;
    // The length of this vector is also the count the destructor copies, so it must equal the size
    // of the variable.
    std::vector<char> bytes;
  };
  // T is deduced from the address, so it is the variable's own type, const included. The test is
  // made at compile time and the branch not taken is never instantiated; without that, a const
  // variable would fail to compile, as its address does not convert to the plain void* of Saved.
  // Only the outermost type is examined: a pointer variable is skipped, but a struct with a
  // pointer member is saved whole, the address in it included and the object it points to not.
  template <class T>
  void Keep(T* at, size_t size) {
    // Pointers are left: what the start made stays the library's to reuse
    // or free.
    if constexpr (!std::is_const_v<T> && !std::is_function_v<T> && !std::is_pointer_v<T>) {
      // Being inside the branch, the check applies just to types that are really stored. A setting
      // turned into a std::string, say, stops the build here, where a bytewise restore would bring
      // back a stale internal pointer.
      static_assert(std::is_trivially_copyable_v<T>, "a setting is restored byte by byte");
      // The language allows any object to be read through a char pointer, so this works for every
      // type that reaches it, and padding bytes are taken along with the rest.
      const char* p = reinterpret_cast<const char*>(at);
      // The pair of pointers makes the vector copy size bytes at once, so later writes to the
      // variable do not reach the saved value. A 4-byte int gives a vector of 4 chars, an array of
      // three such ints one of 12.
      saved_.push_back({at, std::vector<char>(p, p + size)});
    }
  }
  // Filled by Keep during construction and only read afterwards. Growth may move the records,
  // which does no harm because their addresses lead to the globals and not into this vector.
  // Members are destroyed after the destructor's body, so the bytes are still there while it
  // restores.
  std::vector<Saved> saved_;
};
