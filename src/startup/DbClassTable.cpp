// The registrar table: every object class registered at start-up, in the
// order the registrars run. A row whose registrar is null keeps its place, so
// the order never shifts when a row gets its registrar.
#include "startup/DbClassInit.h"

#include "om/OmClass.h"
#include "om/OmMethods.h"

#include "annot/CdNum.h"
#include "annotobj/CdCell.h"
#include "annotobj/CdCellLink.h"
#include "annotobj/CdColfmt.h"
#include "annotobj/CdMeasure.h"
#include "annotobj/CdDat.h"
#include "annotobj/CdDimClass.h"
#include "annotobj/CdDtm.h"
#include "annotobj/CdNumObj.h"
#include "annotobj/CdHatch.h"
#include "annotobj/CdGroup2.h"
#include "annotobj/CdPtText.h"
#include "assembly/CdAlignClass.h"
#include "assembly/CdAnim.h"
#include "assembly/CdAnimParam.h"
#include "assembly/CdAssyOwnAtClass.h"
#include "assembly/CdAtItem.h"
#include "assembly/CdBackup.h"
#include "assembly/CdBOMRef.h"
#include "assembly/CdCfgClass.h"
#include "assembly/CdCfgEntry.h"
#include "assembly/CdCfgKey.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompClass.h"
#include "assembly/CdCompExp.h"
#include "block/CdBlkRef.h"
#include "block/CdBlock.h"
#include "block/CdBlock2d.h"
#include "block/CdPin.h"
#include "block/CdPj.h"
#include "display/CdDire.h"
#include "display/CdLite.h"
#include "entity/CdMat.h"
#include "dispdata/CdDispDim.h"
#include "dispdata/CdDispEdge.h"
#include "dispdata/CdDispFace.h"
#include "dispdata/CdDispShape.h"
#include "dispdata/CdDispTexture.h"
#include "dispdata/CdHierStrip.h"
#include "curve/CdArc2.h"
#include "curve/CdArc3.h"
#include "entity/CdAttribute.h"
#include "display/CdLod.h"
#include "annotobj/CdAnno.h"
#include "annotobj/CdArrow.h"
#include "annotobj/CdBalloon.h"
#include "annotobj/CdMarkup.h"
#include "annotobj/CdMarkupCmmt.h"
#include "annotobj/CdBreakLine.h"
#include "annotobj/CdBrkData.h"
#include "part/CdShdData.h"
#include "curve/CdChain.h"
#include "curve/CdCircle.h"
#include "curve/CdClip.h"
#include "sketch/CdCns2.h"
#include "sketch/CdCns3.h"
#include "curve/CdCont.h"
#include "curve/CdCop2.h"
#include "curve/CdCop3.h"
#include "curve/CdIcurv.h"
#include "curve/CdLine2.h"
#include "curve/CdPline.h"
#include "curvelist/CdPlist.h"
#include "part/CdLyr.h"
#include "sketch/CdPat.h"
#include "curvelist/CdPMIEnt.h"
#include "curvelist/CdPMIMgr.h"
#include "view/CdView.h"
#include "drawview/CdV3at.h"
#include "drawview/CdV3ref.h"
#include "drawview/JsView3.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingExtra.h"
#include "sheet/CdDrawingFmt.h"
#include "sheet/CdSheet.h"
#include "sheet/CdSymbol.h"
#include "sheet/CdTat.h"
#include "sheet/CdText.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "curve/CdNsurf.h"
#include "curve/CdObjTtAddGeom.h"
#include "curve/CdPoint2.h"
#include "curve/CdPnt3.h"
#include "entity/CdPoint3.h"
#include "sketch/CdProf.h"
#include "sketch/CdProf3.h"
#include "sketch/CdRdTxt.h"
#include "sheet/CdDwgDoc.h"
#include "sheet/CdObj137.h"
#include "sketch/CdSmrtcns.h"
#include "sketch/CdSmrtpnt.h"
#include "entity/CdThread.h"
#include "sketch/CdTrace.h"
#include "sketch/CdTrcedg.h"
#include "sketch/CdTrcvtx.h"
#include "entity/CdTmat.h"
#include "entity/CdVector.h"
#include "entity/CdVertex.h"
#include "entity/CdWindow.h"
#include "document/CdTag.h"
#include "tablesym/CdTable.h"
#include "tablesym/CdTref.h"
#include "document/CdTargData.h"
#include "feature/CdDmat.h"
#include "feature/CdEmbed.h"
#include "feature/CdEntAt.h"
#include "feature/CdEntDispAt.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "feature/CdMtat.h"
#include "feature/CdNat.h"
#include "feature/CdEq.h"
#include "feature/CdEqCfg.h"
#include "feature/CdId.h"
#include "input/InData.h"
#include "part/CdBrep.h"
#include "part/CdCalcAttr.h"
#include "part/CdCgat.h"
#include "part/CdEdge.h"
#include "part/CdEref.h"
#include "part/CdFace.h"
#include "part/CdFcurv.h"
#include "part/CdLoop.h"
#include "part/CdPart.h"
#include "part/CdPartAt.h"
#include "part/CdPent.h"
#include "part/CdShape.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx.h"
#include "tess/CdTriVtx2.h"
#include "tess/CdTxture.h"
#include "part/CdShell.h"
#include "part/CdPartExtra.h"
#include "part/CdPedge.h"
#include "pick/CdPpath.h"

namespace {
// The texture location's registrar with the table write that geometry
// objects share (CdObjTtAddGeom of curve, which lies above tess).
void TxtureLocSetup() {
  CdTxtureLocClassSetup();
  OmMethodSet(kCdTxtureLocClass, kOmMethodTtAdd, CdObjTtAddGeom);
}

constexpr uint8_t M = kDbClsMethodsOnly;
constexpr uint8_t N = kDbClsNoRevision;
constexpr uint8_t R = kDbClsRev255;
constexpr uint8_t S = kDbClsSearch;

const DbClassReg kRows[] = {
    {156, "CdThreadClassSetup", CdThreadClassSetup, kDbIoRaw, 0},
    {146, "CdClass146Setup", CdClass146Setup, kDbIoRaw, 0},
    {65, "CdPoint2ClassSetup", CdPoint2ClassSetup, kDbIoRaw, 0},
    {64, "CdPoint3ClassSetup", CdPoint3ClassSetup, kDbIoRaw, 0},
    {58, "CdLine2ClassSetup", CdLine2ClassSetup, kDbIoRaw, 0},
    {40, "CdBrepClassSetup", CdBrepClassSetup, kDbIoRaw, 0},
    {41, "CdClass41Setup", CdClass41Setup, kDbIoRaw, 0},
    {42, "CdShellClassSetup", CdShellClassSetup, kDbIoRaw, 0},
    {43, "CdFaceClassSetup", CdFaceClassSetup, kDbIoOwn, 0},
    {44, "CdLoopClassSetup", CdLoopClassSetup, kDbIoOwn, 0},
    {45, "CdPedgeClassSetup", CdPedgeClassSetup, kDbIoOwn, 0},
    {46, "CdEdgeClassSetup", CdEdgeClassSetup, kDbIoOwn, 0},
    {47, "CdVertexClassSetup", CdVertexClassSetup, kDbIoOwn, 0},
    {49, "CdNsurfClassSetup", CdNsurfClassSetup, kDbIoOwn, 0},
    {54, "CdNcurvClassSetup", CdNcurvClassSetup, kDbIoOwn, 0},
    {56, "CdLine3ClassSetup", CdLine3ClassSetup, kDbIoRaw, 0},
    {57, "CdObjClass57Setup", CdObjClass57Setup, kDbIoRaw, 0},
    {63, "CdArc2ClassSetup", CdArc2ClassSetup, kDbIoRaw, 0},
    {62, "CdArc3ClassSetup", CdArc3ClassSetup, kDbIoRaw, 0},
    {61, "CdCircle2ClassSetup", CdCircle2ClassSetup, kDbIoRaw, 0},
    {60, "CdCircle3ClassSetup", CdCircle3ClassSetup, kDbIoRaw, 0},
    {59, "CdPlineClassSetup", CdPlineClassSetup, kDbIoRaw, 0},
    {66, "CdClass66Setup", CdClass66Setup, kDbIoFloat, N},
    {154, "CdTriVtxClassSetup", CdTriVtxClassSetup, kDbIoFloat, N},
    {155, "CdClass155Setup", CdClass155Setup, kDbIoInteger, N},
    {74, "CdCop2ClassSetup", CdCop2ClassSetup, kDbIoFloat, N},
    {75, "CdCop3ClassSetup", CdCop3ClassSetup, kDbIoOwn, N},
    {70, "CdProfClassSetup", CdProfClassSetup, kDbIoOwn, S},
    {78, "CdPnt3ClassSetup", CdPnt3ClassSetup, kDbIoOwn, 0},
    {81, "CdNumClassSetup", CdNumObjClassSetup, kDbIoRaw, 0},
    {77, "CdDimClassSetup", CdDimClassSetup, kDbIoOwn, 0},
    {97, "CdTargDataClassSetup", CdTargDataClassSetup, kDbIoOwn, 0},
    {86, "CdBlockClassSetup", CdBlockClassSetup, kDbIoRaw, 0},
    {94, "CdMatClassSetup", CdMatClassSetup, kDbIoOwn, 0},
    {48, "CdFtrClassSetup", CdFtrClassSetup, kDbIoOwn, 0},
    {95, "CdDtmClassSetup", CdDtmClassSetup, kDbIoRaw, 0},
    {89, "CdPartClassSetup", CdPartClassSetup, kDbIoOwn, S},
    {454, "CdPartExtraClassSetup", CdPartExtraClassSetup, kDbIoRaw, 0},
    {455, "CdDrawingExtraClassSetup", CdDrawingExtraClassSetup, kDbIoRaw, 0},
    {196, "CdAssyOwnAtClassSetup", CdAssyOwnAtClassSetup, kDbIoRaw, 0},
    {98, "CdCns2ClassSetup", CdCns2ClassSetup, kDbIoOwn, 0},
    {82, "CdPpathClassSetup", CdPpathClassSetup, kDbIoInteger, N},
    {99, "CdErefClassSetup", CdErefClassSetup, kDbIoRaw, 0},
    {83, "CdAnnoClassSetup", CdAnnoClassSetup, kDbIoOwn, 0},
    {168, "CdBalloonClassSetup", CdBalloonClassSetup, kDbIoRaw, 0},
    {451, "CdMeasureClassSetup", CdMeasureClassSetup, kDbIoRaw, 0},
    {68, "CdClass68Setup", CdClass68Setup, kDbIoRaw, 0},
    {100, "CdClass100Setup", CdClass100Setup, kDbIoRaw, 0},
    {101, "CdTagClassSetup", CdTagClassSetup, kDbIoRaw, 0},
    {112, "CdContClassSetup", CdContClassSetup, kDbIoRaw, 0},
    {88, "CdCompClassSetup", CdCompClassSetup, kDbIoOwn, 0},
    {303, "CdObjClass303Setup", CdObjClass303Setup, kDbIoRaw, 0},
    {188, "CdCompExpClassSetup", CdCompExpClassSetup, kDbIoRaw, 0},
    {187, "CdExpViewClassSetup", nullptr, kDbIoRaw, 0},
    {102, "CdPlistClassSetup", CdPlistClassSetup, kDbIoRaw, 0},
    {103, "CdSatClassSetup", CdSatClassSetup, kDbIoRaw, R},
    {84, "CdDatClassSetup", CdDatClassSetup, kDbIoOwn, 0},
    {104, "CdDireClassSetup", CdDireClassSetup, kDbIoRaw, 0},
    {105, "CdArrowClassSetup", CdArrowClassSetup, kDbIoRaw, 0},
    {67, "CdLyrClassSetup", [] { CdLyrClassSetup(); }, kDbIoRaw, 0},
    {71, "CdVecClassSetup", CdVecClassSetup, kDbIoRaw, 0},
    {72, "CdPentClassSetup", CdPentClassSetup, kDbIoRaw, 0},
    {73, "CdObjClass73Setup", CdObjClass73Setup, kDbIoRaw, R},
    {106, "CdFcurvClassSetup", CdFcurvClassSetup, kDbIoRaw, 0},
    {107, "CdObjClass107Setup", nullptr, kDbIoRaw, 0},
    {149, "CdPatClassSetup", CdPatClassSetup, kDbIoRaw, 0},
    {108, "CdSfatClassSetup", CdSfatClassSetup, kDbIoRaw, 0},
    {109, "CdDmatClassSetup", CdDmatClassSetup, kDbIoRaw, 0},
    {110, "CdClass110Setup", CdClass110Setup, kDbIoRaw, 0},
    {122, "CdHtatClassSetup", CdHtatClassSetup, kDbIoRaw, 0},
    {143, "CdV3atClassSetup", CdV3atClassSetup, kDbIoRaw, 0},
    {76, "CdTextClassSetup", CdTextClassSetup, kDbIoOwn, 0},
    {111, "CdHatchClassSetup", CdHatchClassSetup, kDbIoOwn, 0},
    {91, "CdDwgClassSetup", CdDwgClassSetup, kDbIoRaw, 0},
    {90, "CdClass90Setup", CdClass90Setup, kDbIoRaw, S},
    {169, "CdDrawingClassSetup", CdDrawingClassSetup, kDbIoRaw, 0},
    {170, "CdObjClass170Setup", CdObjClass170Setup, kDbIoRaw, 0},
    {171, "CdObjClass171Setup", CdObjClass171Setup, kDbIoRaw, 0},
    {172, "CdFolderClassSetup", nullptr, kDbIoRaw, 0},
    {87, "CdView3ClassSetup", CdView3ClassSetup, kDbIoRaw, 0},
    {182, "CdBreakLineClassSetup", CdBreakLineClassSetup, kDbIoOwn, 0},
    {114, "CdAlignClassSetup", CdAlignClassSetup, kDbIoOwn, 0},
    {163, "CdAnimClassSetup", CdAnimClassSetup, kDbIoRaw, 0},
    {166, "CdAnimKeyClassSetup", CdAnimKeyClassSetup, kDbIoRaw, 0},
    {164, "CdAnimParamClassSetup", CdAnimParamClassSetup, kDbIoRaw, 0},
    {165, "CdAnimValueClassSetup", CdAnimValueClassSetup, kDbIoRaw, 0},
    {115, "CdWinClassSetup", CdWinClassSetup, kDbIoRaw, 0},
    {125, "CdViewClassSetup", CdViewClassSetup, kDbIoRaw, 0},
    {117, "CdTxtureLocClassSetup", TxtureLocSetup, kDbIoRaw, R},
    {118, "CdLiteClassSetup", CdLiteClassSetup, kDbIoRaw, 0},
    {119, "CdIcurvClassSetup", CdIcurvClassSetup, kDbIoRaw, 0},
    {121, "CdEqnsClassSetup", CdEqnsClassSetup, kDbIoOwn, 0},
    {120, "CdEqClassSetup", CdEqClassSetup, kDbIoOwn, 0},
    {194, "CdEqCfgClassSetup", CdEqCfgClassSetup, kDbIoOwn, 0},
    {124, "CdCgatClassSetup", CdCgatClassSetup, kDbIoRaw, 0},
    {123, "CdClass123Setup", CdClass123Setup, kDbIoRaw, 0},
    {126, "CdGroup2ClassSetup", CdGroup2ClassSetup, kDbIoRaw, 0},
    {127, "CdNatClassSetup", CdNatClassSetup, kDbIoOwn, 0},
    {116, "CdMtatClassSetup", CdMtatClassSetup, kDbIoOwn, 0},
    {136, "CdClass136Setup", CdClass136Setup, kDbIoRaw, 0},
    {128, "CdClass128Setup", CdClass128Setup, kDbIoRaw, 0},
    {131, "CdObjClass131Methods", nullptr, kDbIoRaw, M},
    {132, "CdPjClassSetup", CdPjClassSetup, kDbIoRaw, 0},
    {133, "CdClass133Setup", CdClass133Setup, kDbIoRaw, 0},
    {135, "CdTrcedgClassSetup", CdTrcedgClassSetup, kDbIoRaw, 0},
    {134, "CdTrcvtxClassSetup", CdTrcvtxClassSetup, kDbIoRaw, 0},
    {137, "CdObjClass137Setup", CdObjClass137Setup, kDbIoRaw, 0},
    {138, "CdColfmtClassSetup", CdColfmtClassSetup, kDbIoRaw, 0},
    {139, "CdV3refClassSetup", CdV3refClassSetup, kDbIoRaw, 0},
    {141, "CdClass141Setup", CdClass141Setup, kDbIoRaw, 0},
    {142, "CdClass142Setup", CdClass142Setup, kDbIoRaw, 0},
    {52, "CdTmatClassSetup", CdTmatClassSetup, kDbIoOwn, 0},
    {53, "CdHfatClassSetup", nullptr, kDbIoRaw, 0},
    {144, "CdClass144Setup", CdClass144Setup, kDbIoRaw, 0},
    {145, "CdClass145Setup", CdClass145Setup, kDbIoRaw, 0},
    {147, "CdHoleClassSetup", CdHoleClassSetup, kDbIoOwn, 0},
    {150, "CdClass150Setup", CdClass150Setup, kDbIoRaw, 0},
    {151, "CdShadeDataClassSetup", CdShadeDataClassSetup, kDbIoInteger, N},
    {152, "CdFldClassSetup", nullptr, kDbIoRaw, 0},
    {153, "CdEmbedClassSetup", CdEmbedClassSetup, kDbIoOwn, 0},
    {158, "CdLodClassSetup", CdLodClassSetup, kDbIoRaw, 0},
    {160, "CdHierStripClassSetup", CdHierStripClassSetup, kDbIoRaw, 0},
    {159, "CdTriVtx2ClassSetup", CdTriVtx2ClassSetup, kDbIoRaw, 0},
    {161, "CdHierStrip161ClassSetup", CdHierStrip161ClassSetup, kDbIoRaw, 0},
    {162, "CdGmatClassSetup", nullptr, kDbIoRaw, 0},
    {174, "CdCfgClassSetup", CdCfgClassSetup, kDbIoRaw, 0},
    {199, "CdCalcAttrClassSetup", CdCalcAttrClassSetup, kDbIoRaw, 0},
    {175, "CdCfgEntryClassSetup", CdCfgEntryClassSetup, kDbIoRaw, 0},
    {304, "CdCfgKeyClassSetup", CdCfgKeyClassSetup, kDbIoRaw, 0},
    {176, "CdClass176Setup", CdClass176Setup, kDbIoRaw, 0},
    {177, "CdCellLinkClassSetup", CdCellLinkClassSetup, kDbIoRaw, 0},
    {178, "CdEntAtClassSetup", CdEntAtClassSetup, kDbIoOwn, 0},
    {179, "CdEntDispAtClassSetup", CdEntDispAtClassSetup, kDbIoOwn, 0},
    {180, "CdTxtureClassSetup", CdTxtureClassSetup, kDbIoRaw, 0},
    {167, "CdClass167Setup", CdClass167Setup, kDbIoRaw, 0},
    {185, "CdClass185Setup", CdClass185Setup, kDbIoRaw, 0},
    {184, "CdPinClassSetup", CdPinClassSetup, kDbIoRaw, M},
    {186, "CdObjClass186Setup", nullptr, kDbIoRaw, 0},
    {189, "CdClass189Setup", CdClass189Setup, kDbIoRaw, 0},
    {190, "CdClass190Setup", CdClass190Setup, kDbIoRaw, 0},
    {191, "CdClass191Setup", CdClass191Setup, kDbIoOwn, 0},
    {192, "CdProf3ClassSetup", CdProf3ClassSetup, kDbIoRaw, S},
    {193, "CdCns3ClassSetup", CdCns3ClassSetup, kDbIoRaw, 0},
    {195, "CdBOMRefClassSetup", CdBOMRefClassSetup, kDbIoRaw, 0},
    {198, "CdBlkRefClassSetup", CdBlkRefClassSetup, kDbIoRaw, 0},
    {197, "CdBlock2dClassSetup", CdBlock2dClassSetup, kDbIoRaw, 0},
    {301, "CdPartAtClassSetup", CdPartAtClassSetup, kDbIoRaw, 0},
    {302, "CdAtItemClassSetup", CdAtItemClassSetup, kDbIoRaw, 0},
    {452, "CdMarkupClassSetup", CdMarkupClassSetup, kDbIoRaw, 0},
    {453, "CdMarkupCmmtClassSetup", CdMarkupCmmtClassSetup, kDbIoRaw, 0},
    {456, "CdDispShapeClassSetup", CdDispShapeClassSetup, kDbIoRaw, 0},
    {457, "CdDispFaceClassSetup", CdDispFaceClassSetup, kDbIoRaw, 0},
    {458, "CdDispEdgeClassSetup", CdDispEdgeClassSetup, kDbIoRaw, 0},
    {459, "CdDispDimClassSetup", CdDispDimClassSetup, kDbIoRaw, 0},
    {460, "CdDispTextureClassSetup", CdDispTextureClassSetup, kDbIoRaw, 0},
    {24, "CdInDataClassSetup", CdInDataClassSetup, kDbIoRaw, 0},
    {306, "CdFtrCusDataClassSetup", nullptr, kDbIoRaw, 0},
    {307, "CdFtrCusFldClassSetup", nullptr, kDbIoRaw, 0},
    {308, "CdFtrCusManualMapClassSetup", nullptr, kDbIoRaw, 0},
    {309, "CdHQRBackupClassSetup", nullptr, kDbIoRaw, 0},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == 160, "160 registrars");
}  // namespace

const DbClassReg* DbClassTable(int* count) {
  if (count) *count = static_cast<int>(sizeof(kRows) / sizeof(kRows[0]));
  return kRows;
}
