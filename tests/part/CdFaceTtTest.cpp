// Face objects and topology-table faces: writing a face into a table,
// updating it from its table face, its transform and box, its shell
// reference, and the edge representations of a table face.
#include <set>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "FaceOpsFixture.h"
#include "access/CdVersion.h"
#include "access/JsObjGenAt.h"
#include "base/ApBase.h"
#include "feature/CdEntAt.h"
#include "feature/CdId.h"
#include "feature/CdLblWords.h"
#include "settings/CdColor.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "curve/CdObjTtAddGeom.h"
#include "entity/CdVertexEdge.h"
#include "common/DbCallbacks.h"
#include "common/DbTtShared.h"
#include "ReportedLines.h"
#include "core/JkMem.h"
#include "gl/GlRec.h"
#include "disp/DispTest.h"
#include "disp/DispVbo.h"
#include "om/OmLbl.h"
#include "tess/CdTriVtx2.h"
#include "display/CdBrepVboKey.h"
#include "part/CdFaceFacet.h"
#include "part/CdFaceSlots.h"
#include "part/CdShell.h"
#include "om/OmInh.h"
#include "table/TtAttr.h"
#include "table/TtBuild.h"

namespace {

// What the doubles of the face's call table saw.
struct Seen {
  std::vector<int> calls;
  std::vector<int> edges;
  int fail = 0;  // the answer of every double
};
Seen* gSeen = nullptr;
int EdgePline(JsApplTopTable*, int edge, int, int) {
  gSeen->edges.push_back(edge);
  return gSeen->fail;
}

class FaceTt : public FaceOpsTest {
 protected:
  void SetUp() override {
    FaceOpsTest::SetUp();
    gSeen = &seen;
    JgCdFaceTtCalls = JsCdFaceTtCalls{EdgePline, nullptr};
    ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsTtBrepEnt)), 4, 4, 0, &ents), 0);
  }
  void TearDown() override {
    JkListDel(&ents);
    JgCdFaceTtCalls = JsCdFaceTtCalls{};
    gSeen = nullptr;
    JgMacQaIsRunning = 0;
    FaceOpsTest::TearDown();
  }
  // A table with one shell (and its shape).
  int Shell() {
    int shape = -1, shell = -1;
    EXPECT_EQ(JkShapeMk(Table(), &shape), 0);
    EXPECT_EQ(JkShlMk(Table(), JK_TT_ADDED, 2, shape, &shell), 0);
    return shell;
  }
  JsTtBrepCtx Ctx(int modified = 0, int dbEntry = 0) { return JsTtBrepCtx{Table(), ents, modified, dbEntry, 0}; }
  int Write(int f, JsTtBrepCtx* ctx, JsCdFaceTtReq* req) { return Send(f, kOmMethodTtAdd, ctx, req); }
  JsFace* TtFace(int shell, int idx) {
    JsFace* tf = nullptr;
    EXPECT_EQ(JkFaceGet(Table(), shell, idx, nullptr, &tf), 0);
    return tf;
  }
  void Entry(int cls, int pos, int obj) {
    const JsTtBrepEnt e{cls, pos, -1, obj};
    ASSERT_EQ(JkListSet(ents, ents->count, &e), 0);
  }
  Seen seen;
  JsListObj* ents = nullptr;
};

TEST_F(FaceTt, AFaceWrittenIntoItsShell) {
  const int shell = Shell();
  const int s = PlaneSurface();
  Head(s)->tabEntry = 3;
  const int f = Face(21, 31, s);
  F(f)->idx_ftr = 6;
  F(f)->face_dir = -1;
  F(f)->surf_at.front[1] = 77;
  F(f)->tmp_232 = 5;
  const double box[6] = {1, 2, 3, 4, 5, 6};
  std::memcpy(F(f)->box, box, sizeof(box));
  JsObjHandle h{f, nullptr, 0};
  const int lbl[] = {4, 5, 0};
  ASSERT_EQ(OmLblSet(&h, lbl), 0);
  JsTtBrepCtx ctx = Ctx();
  JsCdFaceTtReq req{0, shell};
  ASSERT_EQ(Write(f, &ctx, &req), 0);
  const JsFace* tf = TtFace(shell, 0);
  ASSERT_NE(tf, nullptr);
  EXPECT_EQ(std::vector<double>(tf->box, tf->box + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
  EXPECT_EQ(tf->surf, 3);
  EXPECT_EQ(tf->lp_indx, 21);
  EXPECT_EQ(tf->shell_indx, 31);
  EXPECT_EQ(tf->face_dir, -1);
  EXPECT_EQ(tf->idx_ftr, 6);
  EXPECT_EQ(tf->attr_flag, 1);
  EXPECT_EQ(tf->attr_bytes[9], 77);  // surf_at byte 41: the front colour's green
  EXPECT_EQ(tf->comp_indx_in, -1);
  EXPECT_EQ(tf->repl_lbl, 0);
  ASSERT_NE(tf->label, nullptr);
  EXPECT_EQ(tf->label[0], 4);
  EXPECT_EQ(tf->mod, 0);
  ASSERT_EQ(tf->db_idx, 0);
  JsDbIdx rec{};
  ASSERT_EQ(JkListGet(Table()->list_idxs, 0, &rec), 0);
  EXPECT_EQ(rec.cnt, 1);
  EXPECT_EQ(rec.idx, -1);
  EXPECT_EQ(rec.db, f);
  EXPECT_EQ(F(f)->tt_face_idx, 0);
  EXPECT_EQ(F(f)->tmp_232, 0);
  EXPECT_EQ(Head(f)->tabEntry, 0);
}

TEST_F(FaceTt, WithoutADatabaseIndexTheFaceIsModified) {
  const int shell = Shell();
  const int f = Face(-1, -1, PlaneSurface());
  JsTtBrepCtx ctx = Ctx(1);
  JsCdFaceTtReq req{0, shell};
  ASSERT_EQ(Write(f, &ctx, &req), 0);
  const JsFace* tf = TtFace(shell, 0);
  EXPECT_EQ(tf->db_idx, -1);
  EXPECT_EQ(tf->mod, JK_TT_MODIFIED);
  EXPECT_EQ(tf->geom_mod, 1);
  EXPECT_EQ(Table()->list_idxs ? Table()->list_idxs->count : 0, 0);
}

TEST_F(FaceTt, AMissingShellOrTransformIsError63AndLeavesTheTable) {
  const int shell = Shell();
  const int f = Face(-1, -1, PlaneSurface());
  struct Case {
    int shell;
    int dbEntry;
  };
  for (const Case c : {Case{5, 0}, Case{shell, 40}}) {
    JkErrTestClear();
    JsTtBrepCtx ctx = Ctx(0, c.dbEntry);
    JsCdFaceTtReq req{0, c.shell};
    EXPECT_EQ(Write(f, &ctx, &req), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrFaceListEntry), 1) << c.shell << " " << c.dbEntry;
    const JsShell* shl = tttest::At<JsShell>(Table()->tbl_shell, shell);
    EXPECT_EQ(shl->list_face ? shl->list_face->count : 0, 0);
    EXPECT_EQ(Table()->list_idxs ? Table()->list_idxs->count : 0, 0);
  }
}

TEST_F(FaceTt, GenericAttributesComeFromTheFacesOwnAnswer) {
  const int shell = Shell();
  const int f = Face(-1, -1, PlaneSurface());
  F(f)->surf_at.front[1] = 91;
  JsTtBrepCtx ctx = Ctx();
  JsCdFaceTtReq req{1, shell};
  ASSERT_EQ(Write(f, &ctx, &req), 0);
  const JsFace* tf = TtFace(shell, 0);
  ASSERT_NE(tf, nullptr);
  EXPECT_EQ(tf->attr_flag, 1);
  EXPECT_EQ(tf->attr_bytes[9], 91);  // surf_at byte 41: the front colour's green
}

TEST_F(FaceTt, AGenericAttributeSetsTheTableFacesBytesOnlyWithASurfaceBlock) {
  JsFace face{};
  JsObjGenAt at{};
  for (int i = 0; i < 48; ++i) at.surf[i] = static_cast<uint8_t>(i);
  at.surfByte = 99;
  // No valid surface block: nothing changes.
  EXPECT_EQ(TtFaceSetAttrib(&face, &at), 0);
  EXPECT_EQ(face.attr_flag, 0);
  EXPECT_EQ(face.attr_bytes[0], 0);
  at.validSurf = 1;
  EXPECT_EQ(TtFaceSetAttrib(&face, &at), 0);
  EXPECT_EQ(face.attr_flag, 1);
  EXPECT_EQ(std::vector<int>(face.attr_bytes, face.attr_bytes + 17),
            (std::vector<int>{32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 99}));
  JkErrTestClear();
  EXPECT_EQ(TtFaceSetAttrib(nullptr, &at), 1);
  EXPECT_EQ(TtFaceSetAttrib(&face, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
}

TEST_F(FaceTt, TheShellsEntityAttributeTravelsAsANumberOfOwner31) {
  CdEntAtClassSetup();
  CdShellClassSetup();
  const int shell = Shell();
  int shellObj = -1;
  ASSERT_EQ(CdShellCreate(-1, &shellObj), 0);
  const int f = Face(-1, shellObj, PlaneSurface());
  JsTtBrepCtx ctx = Ctx();
  JsCdFaceTtReq req{0, shell};
  // Without an entity attribute no number is written.
  ASSERT_EQ(Write(f, &ctx, &req), 0);
  EXPECT_EQ(TtBaseGetAttr(TtFace(shell, 0), 31, 0), nullptr);
  // With one attached to the shell, its index.
  JsCdEntAt rec{};
  rec.partAttr = rec.mtat = -1;
  const int entAt = Plain(kCdClsEntAt, rec);
  JsObjHandle s{shellObj, nullptr, 0}, e{entAt, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, bin, &s, &e), 0);
  ASSERT_EQ(Write(f, &ctx, &req), 0);
  const JsTtAttr* a = TtBaseGetAttr(TtFace(shell, 1), 31, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->cls, &JgTtAttrClassNum);
  EXPECT_EQ(static_cast<const JsTtAttrNum*>(a)->value, entAt);
}

TEST_F(FaceTt, AFailedAllocationLeavesNothingInTheTable) {
  const int shell = Shell();
  const int f = Face(-1, -1, PlaneSurface());
  JsObjHandle h{f, nullptr, 0};
  const int lbl[] = {4, 5, 0};
  ASSERT_EQ(OmLblSet(&h, lbl), 0);
  JsTtBrepCtx ctx = Ctx();
  JsCdFaceTtReq req{0, shell};
  // Each allocation fails in turn until the write goes through.
  int st = 1;
  long n = 1;
  for (; st != 0 && n < 50; ++n) {
    JkMemTestFailAt(n);
    st = Write(f, &ctx, &req);
    JkMemTestFailAt(0);
    if (st == 0) break;
    const JsShell* shl = tttest::At<JsShell>(Table()->tbl_shell, shell);
    EXPECT_EQ(shl->list_face ? shl->list_face->count : 0, 0) << n;
    EXPECT_EQ(Table()->list_idxs ? Table()->list_idxs->count : 0, 0) << n;
  }
  EXPECT_EQ(st, 0);
  EXPECT_GT(n, 1);
}

class FaceFromTt : public FaceTt {
 protected:
  // A face object, a table face naming surface 0, loop 0 and shell 0 and
  // the entries that map them to objects.
  void SetUp() override {
    FaceTt::SetUp();
    Table();
    surf = PlaneSurface();
    loop = SquareLoop(-1);
    // A shell of layer 9 shown.
    CdShellClassSetup();
    ASSERT_EQ(CdShellCreate(-1, &shellObj), 0);
    static_cast<JsCdShell*>(Head(shellObj)->record)->layer = 9;
    JsCdBrep b{};
    b.nextFaceNum = 5;
    brep = Plain(kCdClsBrep, b, 2);
    face = Face();
    Entry(kCdTtEntGeom, 0, surf);
    Entry(kCdClsLoop, 0, loop);
    Entry(kCdClsShell, 0, shellObj);
    JkTopTabObjInit(JK_TT_FACE, JK_TT_ADDED, &tf);
    tf.surf = 0;
    tf.lp_indx = 0;
    tf.shell_indx = 0;
    tf.face_dir = -1;
    tf.tol = 0.001;
    const double box[6] = {0, 2, 0, 3, 1, 1};
    std::memcpy(tf.box, box, sizeof(box));
  }
  int Update() {
    JsObjHandle h{face, nullptr, 0};
    JsTtBrepCtx ctx = Ctx();
    return CdFaceFromTtFace(&h, &ctx, &tf, 4, brep);
  }
  int surf = -1, loop = -1, shellObj = -1, brep = -1, face = -1;
  JsFace tf{};
};

TEST_F(FaceFromTt, TheFaceTakesTheTableFace) {
  ASSERT_EQ(Update(), 0);
  const JsCdFace r = *F(face);
  EXPECT_EQ(std::vector<double>(r.box, r.box + 6), (std::vector<double>{0, 0, 1, 2, 3, 1}));
  EXPECT_EQ(r.idx_geom, surf);
  EXPECT_EQ(r.idx_first_loop, loop);
  EXPECT_EQ(r.idx_shell, shellObj);
  EXPECT_EQ(r.idx_brep, brep);
  EXPECT_EQ(r.face_id, 5);  // new to the brep: the brep's next number
  EXPECT_EQ(r.face_dir, -1);
  EXPECT_EQ(r.tol, 0.001);
  EXPECT_EQ(r.tt_face_idx, 4);
  EXPECT_EQ(r.layer, 9);
  EXPECT_EQ(r.geom_mod, 0);
  EXPECT_EQ(tf.attr_flag, 1);  // the face's own bytes went into the table face
  // A face without per-vertex data is given a new, empty record of the
  // strip model.
  JsObjHandle vtx{r.idx_vtx, nullptr, 0};
  int mode = -1, nVtx = -1;
  const float* pts = nullptr;
  ASSERT_EQ(CdTriVtx2Inq(&vtx, &mode, &nVtx, &pts, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(nVtx, 0);
  EXPECT_EQ(mode, 0);
}

TEST_F(FaceFromTt, AChangedGeometryZeroesTheDisplayData) {
  tf.geom_mod = 1;
  F(face)->idx_disp = 40;
  // The brep's buffer sets in the display go too.
  char key[Halvern::Tarvo::Db::kBrepVboKeyBytes];
  Halvern::Tarvo::Db::BrepVboKey(brep, key);
  ASSERT_EQ(diVBOBrepEdge_Create(key), 0);
  ASSERT_EQ(diVBOBrepShEdge_Create(key), 0);
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(F(face)->geom_mod, 1);
  EXPECT_EQ(F(face)->idx_disp, 0);
  DiVboInfo edges{}, shaded{};
  ASSERT_EQ(DiTestVboInfo("BrepEdge", key, 0, &edges), 0);
  ASSERT_EQ(DiTestVboInfo("BrepShEdge", key, 0, &shaded), 0);
  EXPECT_EQ(edges.exists, 0);
  EXPECT_EQ(shaded.exists, 0);
}

TEST_F(FaceFromTt, TheFeatureWord) {
  struct Case {
    int word;
    int ftrBefore;
    int ftr, ref224, ttFtr;
  };
  // -7: the feature 7 and ref_224 7; 0: the table face takes the feature;
  // 9: ref_224 9, the feature kept.
  for (const Case c : {Case{-7, 3, 7, 7, 0}, Case{0, 3, 3, 0, 3}, Case{9, 3, 3, 9, 0}}) {
    F(face)->idx_ftr = c.ftrBefore;
    F(face)->ref_224 = 0;
    tf.ftr_word = c.word;
    tf.idx_ftr = 0;
    ASSERT_EQ(Update(), 0) << c.word;
    EXPECT_EQ(F(face)->idx_ftr, c.ftr) << c.word;
    EXPECT_EQ(F(face)->ref_224, c.ref224) << c.word;
    EXPECT_EQ(tf.ftr_word, 0) << c.word;
    EXPECT_EQ(tf.idx_ftr, c.ttFtr) << c.word;
  }
}

TEST_F(FaceFromTt, AFaceWithoutAFeatureAsksTheLabel) {
  // The label's generation names a live object (the brep stands in for
  // the feature that made the face).
  int32_t lbl[] = {kLblFace, brep, 4, kLblNone, 0};
  tf.label = lbl;
  F(face)->idx_ftr = 0;
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(F(face)->idx_ftr, brep);
  JsObjHandle h{face, nullptr, 0};
  ASSERT_NE(OmLblPtr(&h), nullptr);
  EXPECT_EQ(OmLblPtr(&h)[2], 4);
  tf.label = nullptr;
}

TEST_F(FaceFromTt, NoLabelUnderTheQaHarnessIs690AndChangesNothing) {
  JgMacQaIsRunning = 1;
  const JsCdFace before = *F(face);
  JkErrTestClear();
  EXPECT_EQ(Update(), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrFaceNoLabel), 1);
  EXPECT_EQ(std::memcmp(F(face), &before, sizeof(before)), 0);
  // Outside it the face's own label goes into the table face.
  JgMacQaIsRunning = 0;
  JsObjHandle h{face, nullptr, 0};
  const int lbl[] = {6, 0};
  ASSERT_EQ(OmLblSet(&h, lbl), 0);
  ASSERT_EQ(Update(), 0);
  ASSERT_NE(tf.label, nullptr);
  EXPECT_EQ(tf.label[0], 6);
  JkMemFree(reinterpret_cast<void**>(&tf.label));
}

TEST_F(FaceFromTt, ANumberOfOwner31GivesAShellWithoutAnEntityAttributeAnId) {
  CdEntAtClassSetup();
  CdObjClass73Setup();
  JsTtAttr* n = JkTtAttrNum(0, 42, 31, 0);
  ASSERT_NE(n, nullptr);
  ASSERT_EQ(TtBaseAddAttr(&tf, n), 0);
  ASSERT_EQ(Update(), 0);
  int id = -1;
  EXPECT_EQ(CdIdGet(shellObj, kCdIdKindEntAt, &id), 0);
  EXPECT_EQ(id, 42);
  // A shell that has one keeps it and gets no id.
  JsCdEntAt rec{};
  rec.partAttr = rec.mtat = -1;
  const int entAt = Plain(kCdClsEntAt, rec);
  int other = -1;
  ASSERT_EQ(CdShellCreate(-1, &other), 0);
  JsObjHandle s{other, nullptr, 0}, e{entAt, nullptr, 0};
  ASSERT_EQ(OmDocObjInherit(doc, bin, &s, &e), 0);
  const JsTtBrepEnt ent{kCdClsShell, 0, -1, other};
  ASSERT_EQ(JkListSet(ents, 2, &ent), 0);
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(CdIdGet(other, kCdIdKindEntAt, &id), kCdIdNone);
  EXPECT_EQ(CdObjEntAtInq(&s), entAt);
  TtBaseKillAttrAll(&tf);
}

TEST_F(FaceFromTt, AShellEntryThatIsNoShellLeavesTheRecord) {
  const JsCdFace before = *F(face);
  // The table's shell maps to an object of the shell class whose record is
  // cut short: its display bytes cannot be read.
  const int cut = Plain(kCdClsShell, int32_t{0});
  const JsTtBrepEnt e{kCdClsShell, 0, -1, cut};
  ASSERT_EQ(JkListSet(ents, 2, &e), 0);
  EXPECT_EQ(Update(), 1);
  EXPECT_EQ(std::memcmp(F(face), &before, sizeof(before)), 0);
}

TEST_F(FaceTt, ShellReference) {
  const int f = Face(-1, 31);
  struct Case {
    int shell, faceIdx;
    bool marks;
  };
  for (const Case c : {Case{31, 2, false}, Case{32, 3, true}}) {
    const int mods = Mods(f);
    EXPECT_EQ(CdFaceSetShellRef(f, c.shell, c.faceIdx), 0);
    EXPECT_EQ(F(f)->idx_shell, c.shell);
    EXPECT_EQ(F(f)->tt_face_idx, c.faceIdx);
    EXPECT_EQ(Mods(f) != mods, c.marks) << c.shell;
  }
  EXPECT_EQ(CdFaceSetShellRef(Line(0, 0, 1, 1), 1, 1), 0);
}

TEST_F(FaceTt, TheBoxOfTheSurfaceOverTheFirstLoop) {
  const int f = Face(-1, -1, PlaneSurface());
  struct Case {
    double x0, y0, s;
    std::vector<double> box;
  };
  // The whole range keeps the whole surface; a part of it cuts the surface.
  const std::vector<Case> cases = {
      {0, 0, 1, {0, 0, 1, 2, 3, 1}},
      {0, 0, 0.5, {0, 0, 1, 1, 1.5, 1}},
      {-1, -1, 3, {0, 0, 1, 2, 3, 1}},
  };
  for (const Case& c : cases) {
    F(f)->idx_first_loop = SquareLoop(f, c.x0, c.y0, c.s);
    double merged[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    JsObjHandle h{f, nullptr, 0};
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg1 = reinterpret_cast<uintptr_t>(merged);
    ASSERT_EQ(CdFaceBoxCb(&h, &m), 0);
    EXPECT_EQ(std::vector<double>(F(f)->box, F(f)->box + 6), c.box) << c.s;
    EXPECT_EQ(merged[1], c.box[3]);
  }
}

TEST_F(FaceTt, ATransformMovesTheSurfaceOncePerPass) {
  const int s = PlaneSurface();
  const int f1 = Face(-1, -1, s), f2 = Face(-1, -1, s);
  for (int f : {f1, f2}) F(f)->idx_first_loop = SquareLoop(f);
  F(f1)->cone_axis[0] = 1.0;
  JsMat3 mat = JgIdentMat3;
  mat.ident = 0;
  mat.m[0][3] = 10.0;
  for (int f : {f1, f2}) {
    double merged[6] = {1e20, -1e20, 1e20, -1e20, 1e20, -1e20};
    ASSERT_EQ(Send(f, kOmMethodXform, &mat, merged), 0);
    EXPECT_EQ(std::vector<double>(F(f)->box, F(f)->box + 6), (std::vector<double>{10, 0, 1, 12, 3, 1})) << f;
    EXPECT_EQ(merged[0], 10.0);
  }
  EXPECT_EQ(F(f1)->cone_axis[0], 1.0);  // a direction: the move leaves it
  // The pass over, the surface moves again with the next.
  JsObjHandle h{f1, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  ASSERT_EQ(CdFaceXformDoneCb(&h, &m), 0);
  ASSERT_EQ(Send(f1, kOmMethodXform, &mat, nullptr), 0);
  EXPECT_EQ(F(f1)->box[0], 20.0);
  // Each transform removes the face's vertex buffer from the display.
  GlRecClear();
  ASSERT_EQ(Send(f1, kOmMethodXform, &mat, nullptr), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOFaceDB_Delete", 0), &e), 0);
  EXPECT_EQ(e.ints[0], f1);
  EXPECT_EQ(GlRecCountOf("diVBOFaceDB_Delete"), 1);
}

TEST_F(FaceTt, EdgeRepresentationsOfAFaceAndItsHoles) {
  const tttest::HoledFace hf = tttest::MakeHoledFace(Table());
  const JsXRef2 ref{hf.shell, hf.face};
  ASSERT_EQ(CdFaceAddEdgRep(Table(), &ref, 0, 0), 0);
  std::vector<int> want;
  for (int l : {hf.outer, hf.hole}) {
    const JsLoop* lp = tttest::At<JsLoop>(Table()->tbl_loop, l);
    for (int k = 0; k < lp->list_uvcv->count; ++k) want.push_back(tttest::At<JsPreEdge>(lp->list_uvcv, k)->edg_indx);
  }
  EXPECT_EQ(seen.edges, want);
  EXPECT_EQ(want.size(), 8u);
  // The first failure stops.
  seen.edges.clear();
  seen.fail = 1;
  EXPECT_EQ(CdFaceAddEdgRep(Table(), &ref, 0, 0), 1);
  EXPECT_EQ(seen.edges.size(), 1u);
}

TEST_F(FaceTt, EdgePairsOfAFace) {
  const int f = Face(), g = Face();
  const int a = Loop({Coedge(Line(0, 0, 1, 0), 0, 1, 1, 1, 101), Coedge(Line(1, 0, 0, 0), 0, 1, 1, 1, 102),
                      Coedge(Line(1, 0, 0, 0), 0, 1, 1, 1, 101)},
                     f);
  const int b = Loop({Coedge(Line(0, 0, 1, 0), 0, 1, 1, 1, 102), Coedge(Line(1, 0, 0, 0), 0, 1, 1, 1, 103)}, g);
  F(f)->idx_first_loop = a;
  F(g)->idx_first_loop = b;
  // One shared edge: one pair and the label maker named; with it unset the
  // pairs are listed and the call fails.
  JsOmList list{};
  JkErrTestClear();
  EXPECT_EQ(CdFaceEdgesBetween(f, &list, g), 1);
  EXPECT_EQ(std::vector<int>(list.array, list.array + list.count), (std::vector<int>{a, 102}));
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JkMemFree(reinterpret_cast<void**>(&list.array));
  // The seam: both uses of edge 101.
  list = JsOmList{};
  CdFaceEdgesBetween(f, &list, f);
  EXPECT_EQ(std::vector<int>(list.array, list.array + list.count), (std::vector<int>{a, 101, a, 101}));
  JkMemFree(reinterpret_cast<void**>(&list.array));
}

}  // namespace

namespace {

TEST_F(FaceFromTt, TheConvertersCheckNamesEachDifference) {
  JsTtBrepCtx ctx = Ctx();
  JsObjHandle h{face, nullptr, 0};
  ASSERT_EQ(CdFaceFromTtFace(&h, &ctx, &tf, 4, brep), 0);
  JsTtChkReport rep{};
  EXPECT_EQ(CdFaceTtCompare(&rep, &ctx, 4, &tf, &h), 0);
  EXPECT_EQ(rep.lines, 0);
  EXPECT_EQ(rep.text, nullptr);
  F(face)->idx_shell = 77;
  F(face)->idx_geom = 78;
  EXPECT_EQ(CdFaceTtCompare(&rep, &ctx, 5, &tf, &h), 0);
  EXPECT_EQ(ReportedLines(&h, &rep),
            (std::vector<std::string>{" has invalid TT index (4 --> 5).", " has invalid parent-shell reference.",
                                      " has invalid idx_geom reference."}));
  EXPECT_EQ(rep.text, nullptr);
  // Without a report the check still answers; nothing is kept.
  EXPECT_EQ(CdFaceTtCompare(nullptr, &ctx, 5, &tf, &h), 0);
}

}  // namespace

namespace {

TEST_F(FaceFromTt, AFailedAllocationLeavesTheRecord) {
  int32_t lbl[] = {3, 4, 0};
  tf.label = lbl;
  F(face)->idx_ftr = 2;
  const JsCdFace before = *F(face);
  int st = 1;
  long n = 1;
  for (; n < 80; ++n) {
    JkMemTestFailAt(n);
    st = Update();
    JkMemTestFailAt(0);
    if (st == 0) break;
    // The display-data steps stay done (the strip model's record); every
    // other field is as it was.
    JsCdFace now = *F(face);
    now.idx_vtx = before.idx_vtx;
    now.idx_tri = before.idx_tri;
    EXPECT_EQ(std::memcmp(&now, &before, sizeof(before)), 0) << n;
  }
  EXPECT_EQ(st, 0);
  EXPECT_GT(n, 1);
  EXPECT_EQ(F(face)->idx_geom, surf);
  tf.label = nullptr;
}

}  // namespace

namespace {

// A shell whose variable 29 (its texture map) is 5; the application's
// texture colour gives pure red for map 5.
int ShellVar(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -29) {
    *reinterpret_cast<int32_t*>(msg->arg2) = 5;
  } else {
    *code = 0;
  }
  return 0;
}
int TmapColour(int map, JsSurfAt* at) {
  if (map != 5) return 1;
  at->front[0] = 255;
  at->front[1] = at->front[2] = 0;
  return 0;
}

TEST_F(FaceFromTt, AShellsTextureMapGivesTheColour) {
  OmMethodSet(kCdClsShell, kOmMethodVar, ShellVar);
  Halvern::Tarvo::Ap::Base::instance()->setFunction(227, &TmapColour);
  tf.tmap = -1;
  tf.attr_flag = 1;
  tf.attr_bytes[8] = 10;  // surf_at byte 40: the front red
  ASSERT_EQ(Update(), 0);
  uint8_t red = 0;
  CdColorRgbToIdx(255, 0, 0, &red);
  EXPECT_EQ(F(face)->colour, red);
  EXPECT_EQ(F(face)->surf_at.front[0], 0);  // the table face's bytes are not taken
  // Without the application's function the table face's bytes are taken.
  Halvern::Tarvo::Ap::Base::instance()->setFunction(227, static_cast<ApBaseFunc>(nullptr));
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(F(face)->surf_at.front[0], 10);
}

}  // namespace

namespace {

// A shell that hands its attribute to new faces (variable 309 bit 0) and
// whose attribute's front colour is green.
int HandingShellVar(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -309) {
    *reinterpret_cast<int32_t*>(msg->arg2) = 1;
  } else {
    *code = 0;
  }
  return 0;
}
int GreenShellAt(JsObjHandle*, JsObjMsg* msg) {
  auto* g = reinterpret_cast<JsObjGenAt*>(msg->arg1);
  g->surf[41] = 255;
  g->validSurf = 1;
  return 0;
}

TEST_F(FaceFromTt, ANewFaceTakesItsShellsAttribute) {
  OmMethodSet(kCdClsShell, kOmMethodVar, HandingShellVar);
  OmMethodSet(kCdClsShell, kOmMethodGenAt, GreenShellAt);
  struct Case {
    int brepBefore;  // a face already in a brep is not new
    uint8_t lock;    // a face that keeps its own attribute
    uint8_t green;
  };
  for (const Case c : {Case{-1, 0, 255}, Case{brep, 0, 0}, Case{-1, 1, 0}}) {
    F(face)->idx_brep = c.brepBefore;
    F(face)->lock_flags = c.lock;
    F(face)->surf_at.front[1] = 0;
    tf.attr_flag = 0;
    ASSERT_EQ(Update(), 0);
    EXPECT_EQ(F(face)->surf_at.front[1], c.green) << c.brepBefore << int(c.lock);
    EXPECT_EQ(tf.attr_flag, 1);
    EXPECT_EQ(tf.attr_bytes[9], c.green);
  }
  uint8_t green = 0;
  CdColorRgbToIdx(0, 255, 0, &green);
  F(face)->idx_brep = -1;
  F(face)->lock_flags = 0;
  tf.attr_flag = 0;
  ASSERT_EQ(Update(), 0);
  EXPECT_EQ(F(face)->colour, green);
}

}  // namespace
