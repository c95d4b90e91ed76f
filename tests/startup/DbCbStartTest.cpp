// Start-up and shut-down of the database callbacks: the hooks start-up fills
// and shut-down puts back, and the filled hooks asked as other layers ask
// them (the freer, the loop order, the face echo, holes, sketch paths).
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "DbHostFree.h"
#include "DbLogged.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompLink.h"
#include "feature/CdFtr.h"
#include "feature/CdHole.h"
#include "feature/FtUnlink.h"
#include "sketch/CdCns2Icon.h"
#include "sketch/CdCnsDraw.h"
#include "part/CdTtToBrep.h"
#include "part/CdPent.h"
#include "part/CdShellOps.h"
#include "OmTestAdd.h"
#include "access/CdObjClass.h"
#include "access/CdObjHelp.h"
#include "access/CdTarg.h"
#include "access/CdTargName.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "curve/CdGeom.h"
#include "curve/CdLine2.h"
#include "curve/CdLine3.h"
#include "curve/CdNcurv.h"
#include "access/AccessHooks.h"
#include "curve/CurveHooks.h"
#include "edit/EditHooks.h"
#include "entity/EntityHooks.h"
#include "input/InputHooks.h"
#include "pick/PickHooks.h"
#include "pickget/PickGetHooks.h"
#include "query/QueryHooks.h"
#include "dispdata/DispDataHooks.h"
#include "table/TableHooks.h"
#include "tess/TessHooks.h"
#include "table/TtGeomFree.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "common/DbClasses.h"
#include "drawtable/CdTrcGeom.h"
#include "feature/CdLblOps.h"
#include "feature/CdObjCommon.h"
#include "geom/GeomCopy.h"
#include "geom/GeomMake.h"
#include "geom/GeomTol.h"
#include "handles/JkTopoHndl.h"
#include "part/CdEdge.h"
#include "part/CdEdgeQuery.h"
#include "part/CdLoop.h"
#include "part/CdPartAcc.h"
#include "part/CdPartHistSlots.h"
#include "part/CdPartAccSlots.h"
#include "part/CdPartName.h"
#include "part/CdPartSlots.h"
#include "part/CdPedge.h"
#include "om/OmArray.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmIdxList.h"
#include "om/OmMethods.h"
#include "om/OmObj.h"
#include "startup/DbCallbacks.h"
#include "curve/CdWire.h"
#include "core/JkSym.h"
#include "feature/CdVarCb.h"
#include "startup/DbInit.h"
#include "startup/DbInitTest.h"
#include "part/CdPartState.h"
#include "part/CdPartSvcSlots.h"
#include "assembly/CdAsmCtxLoad.h"
#include "part/CdPartShellScan.h"
#include "part/CdPartTrav.h"
#include "part/TtChkReport.h"
#include "table/TopTable.h"
#include "table/TtAttr.h"
#include "table/TtBuild.h"
#include "display/DisplayHooks.h"
#include "access/CdDispIdx.h"
#include "tess/CdTriVtx2.h"

namespace {

TEST(DbCbStart, StartUpFillsTheHooks) {
  JkDbSetLineWdth = nullptr;
  JkDbLblFaceNew = nullptr;
  JkDbFreeGeom = nullptr;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_NE(JkDbSetLineWdth, nullptr);
  EXPECT_EQ(JkDbLblFaceNew, &CdLblFaceNew);
  // The library's own freer, for the other libraries that call the hook.
  EXPECT_EQ(JkDbFreeGeom, &JkTtGeomFreeByType);
  EXPECT_EQ(JkDbPntAdd, &DbMdlAddPnt);
  // The built operations the object and topology layers reach upward.
  EXPECT_NE(JgDbHoleCalls.faceHoleFtrGet, nullptr);
  EXPECT_EQ(JgDbHoleCalls.objIsHole2, &CdObjIsHole2);
  EXPECT_EQ(JkDbFtrInqTpl, &CdFtrInqTpl);
  EXPECT_EQ(JgDbObjCalls.ftrIsMarker, &CdFtrIsMarker);
  EXPECT_EQ(JgDbObjCalls.ftrTravSub, &CdFtrTravSub);
  EXPECT_EQ(JgDbObjCalls.ftrTravAuxFtr, &CdFtrTravAuxFtr);
  EXPECT_EQ(JgDbObjCalls.ftrIsAsmFtr, &CdFtrIsAsmFtr);
  EXPECT_EQ(JgDbObjCalls.ftrAuxFtrIdx, &CdFtrAuxFtrIdx);
  EXPECT_EQ(JgDbInpCalls.ftUnlinkEnable, &FtUnlinkEnable);
  EXPECT_NE(JgDbObjCalls.inpPathOnly, nullptr);
  EXPECT_NE(JgDbFaceEchoCalls.loopInqCrvs, nullptr);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, &CdLoopGetPedges);
  EXPECT_EQ(JgCdLoopOrderCalls.pedgeInqStart, &CdPedgeInqStart);
  EXPECT_EQ(JgCdLoopOrderCalls.cmpEntPnt2, &CdLoopCmpEntPnt2);
  // The part's traversals and configuration for the target, the shell scan
  // and the configuration items; the migration of a part's assembly-owned
  // attributes for the part.
  const JfDbTargTrav* part = JgDbTargCalls.trav[kDbTargPart];
  EXPECT_EQ(part[kDbTravGeom], &CdPartTravGeom);
  EXPECT_EQ(part[kDbTravHist], &CdPartTravHist);
  EXPECT_EQ(part[kDbTravViews], &CdPartTravViews);
  EXPECT_EQ(part[kDbTravComp], &CdPartTravComp);
  EXPECT_EQ(part[kDbTravDtm], &CdPartTravDtm);
  EXPECT_EQ(part[kDbTravDim], &CdPartTravDim);
  EXPECT_EQ(part[kDbTravFaces], &CdPartTravFaces);
  EXPECT_EQ(part[kDbTravShells], &CdPartTravShells);
  EXPECT_EQ(part[kDbTravProf], &CdPartTravProf);
  EXPECT_EQ(part[kDbTravLyr], &CdPartTravLyr);
  EXPECT_EQ(part[kDbTravEq], &CdPartTravEq);
  EXPECT_EQ(part[kDbTravHistObj], &CdPartTravHistObj);
  EXPECT_EQ(part[kDbTravAssy], &CdPartTravAssy);
  // The shell and part-entity operations the lower folders reach.
  EXPECT_EQ(JgDbDispPartCalls.partShellCompScan, &CdPartShellCompScan);
  EXPECT_EQ(JgDbDispPartCalls.shellSetGlob, &CdShellSetGlob);
  EXPECT_EQ(JgDbObjCalls.pentIsBackupIdx, &CdPentIsBackupIdx);
  EXPECT_EQ(JgDbObjCalls.pentTravFtr, &CdPentTravFtr);
  EXPECT_EQ(JgDbObjCalls.pentInvisibleData, &CdPentInvisibleData);
  EXPECT_EQ(JgCdCnsDrawCalls.pentIsRefDtm, &CdPentIsRefDtm);
  EXPECT_EQ(JgCdCns2PentCalls.isExtPent, &CdIsPrfExtPent);
  // The reporters of the check between a table and its vertex objects.
  EXPECT_EQ(JgTtChkCalls.reportIdx, &TtChkReportIdx);
  EXPECT_EQ(JgTtChkCalls.reportRef, &TtChkReportRef);
  EXPECT_EQ(JgTtChkCalls.countErr, &CdObjCountErrPrint);
  // The assemblies' context loading and components the lower folders reach.
  EXPECT_EQ(JkDbAsmCtxLoad, &JK::AssyCtx::AssemblyCtxLoadAssemOwnAt);
  EXPECT_NE(JgDbPathBinCalls.compInqPart2, nullptr);
  EXPECT_NE(JgDbObjCalls.compPathSet, nullptr);
  // The part's naming, layer, counter and light entries of the target.
  EXPECT_EQ(JgDbObjCalls.partObjName, &CdPartObjName);
  EXPECT_EQ(JgDbTargCalls.actLyr[kDbTargPart], &CdPartActLyr);
  EXPECT_EQ(JgDbTargCalls.refCnt[kDbTargPart], &CdPartRefCnt);
  EXPECT_EQ(JgDbTargCalls.liteAct[kDbTargPart], &CdPartLiteAct);
  EXPECT_NE(JgCdLoopOrderCalls.edgeOnePedge, nullptr);
  EXPECT_NE(JgCdLoopOrderCalls.edgeChkFace, nullptr);
  EXPECT_EQ(JgDbInpPartCalls.edgeGetFace, &CdEdgeGetFace);
  JkDbExit();
}

// Shut-down keeps what start-up installed: the hooks stay filled and every
// class keeps its handlers, and a second start works on them. The tests'
// clean reset puts back what each hook held before its first fill (null, or
// the freer the host installed first) and drops the handlers.
TEST(DbCbStart, ShutDownKeepsWhatStartUpInstalledAndTheTestResetPutsItBack) {
  ASSERT_EQ(JkDbTestUnregister(), 0);  // no fill of an earlier case kept
  int (*savedFree)(void*, JsGeomEnt*) = JkDbFreeGeom;
  JkDbFreeGeom = HostFree;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(JkDbExit(), 0);

  EXPECT_EQ(JkDbFreeGeom, &HostFree);  // the host's own freer is not replaced
  EXPECT_NE(JkDbLblPrint, nullptr);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], &CdPartTravGeom);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, &CdLoopGetPedges);
  EXPECT_EQ(JkCbVarGetValFcn(), reinterpret_cast<JkSymFcn>(&CdVarGetNumVal));
  ASSERT_EQ(OmMethodGet(kCdClsPart, kOmMethodFiltFwd, &fn), 0);
  EXPECT_EQ(fn, &CdObjFiltFwdMsg);
  ASSERT_EQ(JkDbInit(1, 0), 0);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], &CdPartTravGeom);
  ASSERT_EQ(JkDbExit(), 0);

  ASSERT_EQ(JkDbTestUnregister(), 0);
  EXPECT_EQ(JkDbFreeGeom, &HostFree);
  EXPECT_EQ(JkDbSetLineWdth, nullptr);
  EXPECT_EQ(JkDbPntAdd, nullptr);
  EXPECT_EQ(JkDbLblFaceNew, nullptr);
  EXPECT_EQ(JkDbLblPrint, nullptr);
  EXPECT_EQ(JkDbWireEndPnt, nullptr);
  EXPECT_EQ(JgDbObjCalls.partObjName, nullptr);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], nullptr);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargAnim][kDbTravWire], nullptr);
  EXPECT_EQ(JgDbDrawTableCalls.tolCrvDsp, nullptr);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, nullptr);
  EXPECT_EQ(JkCbVarGetValFcn(), nullptr);
  EXPECT_EQ(OmMethodGet(kCdClsPart, kOmMethodFiltFwd, &fn), 0);
  EXPECT_EQ(fn, nullptr);

  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JgDbTargCalls.trav[kDbTargPart][kDbTravGeom], &CdPartTravGeom);
  EXPECT_EQ(JgCdLoopOrderCalls.getPedges, &CdLoopGetPedges);
  ASSERT_EQ(OmMethodGet(kCdClsPart, kOmMethodFiltFwd, &fn), 0);
  EXPECT_EQ(fn, &CdObjFiltFwdMsg);
  ASSERT_EQ(JkDbExit(), 0);
  ASSERT_EQ(JkDbTestUnregister(), 0);
  JkDbFreeGeom = savedFree;
}

// What the freer start-up installs releases, kind by kind, called through
// the hook as another library calls it: every block the geometry held is
// gone, the second geometry and refinement pointers are cleared and not
// released, and kinds without a freed geometry (a point, kind 4, none) leave
// the record's pointer as it was.
TEST(DbCbStart, TheInstalledFreerReleasesByKind) {
  JkDbFreeGeom = nullptr;
  ASSERT_EQ(JkDbInit(0, 0), 0);
  ASSERT_NE(JkDbFreeGeom, nullptr);
  const double p0[3] = {0.0, 0.0, 0.0};
  const double p1[3] = {1.0, 2.0, 3.0};
  JsPoint point{1.0, 2.0, 3.0};
  JsRefineGeom refine{};
  struct Case {
    int kind;
    bool frees;  // the first pointer is released and cleared
  };
  const Case cases[] = {{JK_ENT_CURVE, true}, {JK_ENT_CURVE10, true},  {JK_ENT_UVCURVE, true},
                        {JK_ENT_SURF, true},  {JK_ENT_SQ00TO10, true}, {JK_ENT_SQ01TO00, true},
                        {JK_ENT_BLOCK, true}, {JK_ENT_POINT, false},   {4, false},
                        {JK_ENT_NONE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const long live = JkMemTestLiveBlocks();
    JsNurbSurf* srf = nullptr;
    JsGeomEnt g{};
    g.kind = c.kind;
    if (c.kind == JK_ENT_SURF) {
      const JsPlaneDef d{4.0, 2.0, JgIdentMat3};
      ASSERT_EQ(JkNrbMkSrf(0, &d, &srf), 0);
      g.blk = srf;
    } else if (c.kind == JK_ENT_CURVE || c.kind == JK_ENT_CURVE10 || c.kind == JK_ENT_UVCURVE) {
      ASSERT_EQ(MakeLine(p0, p1, 3, &g.crv), 0);
    } else if (c.frees) {
      ASSERT_EQ(JkMemAlloc(24, &g.blk), 0);
    } else {
      g.pnt = &point;
    }
    JsNurbSurf* second = nullptr;
    const JsPlaneDef d{1.0, 1.0, JgIdentMat3};
    ASSERT_EQ(JkNrbMkSrf(0, &d, &second), 0);
    const long withSecond = JkMemTestLiveBlocks();
    g.srf = second;
    g.ref = &refine;
    EXPECT_EQ(JkDbFreeGeom(nullptr, &g), 0);
    EXPECT_EQ(g.srf, nullptr);
    EXPECT_EQ(g.ref, nullptr);
    if (c.frees) {
      EXPECT_EQ(g.blk, nullptr);
    } else {
      EXPECT_EQ(g.pnt, &point);
      EXPECT_EQ(JkMemTestLiveBlocks(), withSecond);
    }
    JkSrfFree(&second);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);
  }
  JkDbExit();
}

TEST(DbCbStart, TheWireEndRoutineIsInstalled) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  EXPECT_EQ(JkDbWireEndPnt, &CdWireEndPnt);
  JkDbExit();
}

TEST(DbCbStart, TheEdgeTestsOfTheLoopOrderAndTheInputsAskTheEdge) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  auto add = [&](int cls, void* rec, int size) {
    JsOmAddHead h =
        TestAddHead(rec, static_cast<size_t>(size), OmClassWord(static_cast<uint16_t>(cls), cls == kCdClsEdge ? 7 : 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  };
  // Face 5's loop with one coedge of an open edge.
  JsCdLoop loopRec{};
  loopRec.face = 5;
  loopRec.nextOuter = loopRec.firstInner = loopRec.pedgeGrp = -1;
  const int loop = add(kCdClsLoop, &loopRec, sizeof(loopRec));
  JsObjHandle pe{-1, nullptr, 0};
  ASSERT_EQ(CdPedgeCreate(&pe), 0);
  static_cast<JsCdPedge*>(pe.obj->record)->loop = loop;
  int list = -1;
  ASSERT_EQ(OmIdxListCreate(kCdClsIdxList, 0, &list), 0);
  JsObjHandle l{list, nullptr, 0};
  ASSERT_EQ(OmIdxListSet(&l, pe.idx, 1, 2), 0);
  JsCdEdge e{};
  e.pedgeList = list;
  e.pedgeCount = 1;
  const int edge = add(kCdClsEdge, &e, sizeof(e));
  int group = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &group), 0);
  EXPECT_EQ(JgCdLoopOrderCalls.edgeOnePedge(edge), 1);
  EXPECT_EQ(JgCdLoopOrderCalls.edgeChkFace(edge, 5), 1);
  EXPECT_EQ(JgCdLoopOrderCalls.edgeChkFace(edge, 6), 0);
  // An edge of one coedge has the same face on both sides.
  struct Case {
    int obj;
    int status;
    int face0, face1;
  };
  for (const Case c : {Case{edge, 0, 5, 5}, Case{group, 0, -1, -1}, Case{loop, 1, -1, -1}}) {
    JsObjHandle h{c.obj, nullptr, 0};
    int face[2] = {99, 99};
    EXPECT_EQ(JgDbInpPartCalls.edgeGetFace(&h, face), c.status) << c.obj;
    EXPECT_EQ(face[0], c.face0) << c.obj;
    EXPECT_EQ(face[1], c.face1) << c.obj;
  }
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

TEST(DbCbStart, TheFaceEchoReadsALoopsCurvesIntoItsNode) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  // A loop of two line coedges, the second running back along the first.
  const double p[4] = {0, 0, 3, 0};
  int line = -1;
  ASSERT_EQ(CdLine2Create(p, nullptr, 0, &line), 0);
  JsObjHandle a{-1, nullptr, 0}, b{-1, nullptr, 0};
  ASSERT_EQ(CdPedgeCreate(&a), 0);
  ASSERT_EQ(CdPedgeCreate(&b), 0);
  int head = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
  for (JsObjHandle* h : {&a, &b}) {
    ASSERT_EQ(OmGrpAdd(head, h->idx), 0);
    ASSERT_EQ(OmUpdHandle(h), 0);
    auto* r = static_cast<JsCdPedge*>(h->obj->record);
    r->geom = line;
    r->domain[1] = 1.0;
    r->edgeDir = static_cast<int8_t>(h == &a ? 1 : -1);
    r->next = h == &a ? b.idx : a.idx;
  }
  JsCdLoop rec{};
  rec.face = rec.nextOuter = rec.firstInner = -1;
  rec.pedgeGrp = head;
  JsOmAddHead add{};
  add.record = &rec;
  add.reqIdx = -1;
  add.size = sizeof(rec);
  add.classWord = OmClassWord(kCdClsLoop, 0);
  int loop = -1;
  ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &add, &loop), 0);
  JsTrmBndNode node{0, 7, 8, nullptr};
  ASSERT_EQ(JgDbFaceEchoCalls.loopInqCrvs(loop, &node), 0);
  EXPECT_EQ(node.ncrv, 2);
  EXPECT_EQ(node.next, 7);
  EXPECT_EQ(node.inner, 8);
  ASSERT_NE(node.crvs, nullptr);
  EXPECT_DOUBLE_EQ(node.crvs[1].cps[0], 3.0);
  for (int j = 0; j < node.ncrv; ++j) JkCrvPurge(&node.crvs[j]);
  JkMemFree(reinterpret_cast<void**>(&node.crvs));
  EXPECT_EQ(JgDbFaceEchoCalls.loopInqCrvs(loop, nullptr), 1);
  JsTrmBndNode none{0, -1, -1, nullptr};
  EXPECT_EQ(JgDbFaceEchoCalls.loopInqCrvs(line, &none), 1);
  EXPECT_EQ(none.ncrv, 0);
  EXPECT_EQ(none.crvs, nullptr);
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

// A face names its hole through its hole attribute (a hole feature, or a
// hole object and so its feature) and else through the feature that made
// it.
TEST(DbCbStart, AFaceNamesTheHoleFeatureItsHoleAttributeLinks) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  auto ftr = [](const char* tpl) {
    const JsCdFtrDef d{"F", tpl, 5, kCdFtrKindPlain, 0, 0, 0, kCdFtrRoleNone};
    int idx = -1;
    EXPECT_EQ(CdFtrCreate(&d, &idx), 0);
    return idx;
  };
  const int holeFtr = ftr("FtHoleMain"), plainFtr = ftr("FtExtrude");
  JsObjHandle hole{-1, nullptr, 0};
  ASSERT_EQ(CdHoleCreate(kCdHoleKindPlain, holeFtr, 2, 1, &hole), 0);
  {
    tttest::Table t;
    const tttest::Cube c = tttest::MakeCube(t.get());
    // The hole attribute is a "sat" attribute of owner 7 whose fifth item
    // holds the linked object.
    auto sat = [](int64_t object) {
      const int64_t items[5] = {0, 0, 0, 0, object};
      return JkTtAttrSat(1, items, 7, 1);
    };
    struct Case {
      JsTtAttr* attr;
      int madeBy;  // the face's feature, -1 none
      int want;
    } cases[] = {
        {sat(holeFtr), -1, holeFtr},   // a hole feature
        {sat(hole.idx), -1, holeFtr},  // a hole object: its feature
        {sat(plainFtr), -1, -1},       // a feature that makes no hole
        {sat(999), -1, -1},            // an object that is none
        {nullptr, holeFtr, holeFtr},   // no hole attribute: the feature that made the face
        {nullptr, plainFtr, 0},        // made by a feature that makes no hole
    };
    for (int i = 0; i < 6; ++i) {
      JsFace* fc = tttest::At<JsFace>(tttest::At<JsShell>(t->tbl_shell, c.shell)->list_face, c.face[i]);
      if (cases[i].attr) {
        ASSERT_EQ(TtBaseAddAttr(fc, cases[i].attr), 0);
      }
      fc->idx_ftr = cases[i].madeBy;
      EXPECT_EQ(JkFaceIsHole(t.get(), c.shell, c.face[i], 0), cases[i].want) << i;
    }
  }
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

constexpr int kEntCls = 490;  // an entity that takes the update-path message
int TakesPath(JsObjHandle*, JsObjMsg*) { return 0; }

TEST(DbCbStart, TheSketchPathOfAnInputReadsTheInputsStoredPath) {
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  JsObjDoc* savedOm = JgOm;
  JgOm = doc;
  OmMethodSet(kEntCls, kOmMethodUpdPath, TakesPath);
  auto add = [&](int cls, std::vector<int32_t> words) {
    JsOmAddHead head = TestAddHead(words.data(), 4 * words.size(), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->bins[0], &head, &idx), 0);
    return idx;
  };
  const int entity = add(kEntCls, {0, 0});
  const int input = add(kCdClsPpath, {-2, entity, 0});
  int noPath = -1;
  ASSERT_EQ(OmStringCreate("no path", 0, &noPath), 0);
  struct Case {
    int input, status, sketch;
  } cases[] = {{input, 0, entity}, {noPath, 1, -1}};
  for (const Case& k : cases) {
    int sketch = 0;
    EXPECT_EQ(JkInpPrfIdx(k.input, &sketch), k.status) << k.input;
    EXPECT_EQ(sketch, k.sketch) << k.input;
  }
  OmMethodSet(kEntCls, kOmMethodUpdPath, static_cast<JfOmMethodFn>(nullptr));
  JgOm = savedOm;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace
