// The part traversals that walk a whole assembly tree, and the operations
// built on the traversals: views by name, holes and threads, explicit
// features, edge tolerances and the facet update.

#include "OmTestAdd.h"
#include "annot/JsCdDim.h"
#include "core/JkMem.h"
#include "FtrClassScope.h"
#include "PartTravFixture.h"
#include "feature/CdFtr.h"
#include "access/AccessHooks.h"
#include "assembly/CdAlign.h"
#include "assembly/CdAlignClass.h"
#include "om/OmInh.h"
#include "om/OmArray.h"

namespace {

using namespace part_state_test;
using namespace part_trav_test;

// ---- recursive assembly walks ---------------------------------------------------

struct Seen {
  std::vector<int> objects;
  std::vector<std::vector<int>> paths;
};
int Visitor(JsObjHandle* h, JsCdPartTravCtx* ctx) {
  auto* s = static_cast<Seen*>(ctx->user);
  s->objects.push_back(h->idx);
  s->paths.emplace_back(ctx->path->entries, ctx->path->entries + ctx->path->count);
  return 7;  // ignored: the walk visits the whole tree
}

class PartTravAllTest : public PartTravTest {
 protected:
  void SetUp() override { PartTravTest::SetUp(); }
  // A component of owner referencing part.
  int Comp(int owner, int part) {
    const int c = LinkedComp(part, "");
    AddTo(owner, &JsCdPart::idxAssy, c);
    return c;
  }
};

TEST_F(PartTravAllTest, BlocksOfTheWholeTreeWithTheirPaths) {
  const int top = MakePart(), sub = MakePart();
  const int b1 = Member(top, &JsCdPart::idxGeom, kCdClsBlock);
  Member(top, &JsCdPart::idxGeom, kCdClsFeature);
  const int c = Comp(top, sub);
  const int b2 = Member(sub, &JsCdPart::idxGeom, kCdClsBlock);
  // A component back to the top part is a cycle and is skipped.
  Comp(sub, top);
  Seen seen;
  JsCdPartTravCtx ctx{&seen, Visitor, nullptr};
  EXPECT_EQ(CdPartTravAllBlock(top, &ctx), 0);
  EXPECT_EQ(seen.objects, (std::vector<int>{b1, b2}));
  EXPECT_EQ(seen.paths, (std::vector<std::vector<int>>{{b1}, {c, b2}}));
  EXPECT_EQ(ctx.path, nullptr);
}

TEST_F(PartTravAllTest, ExtrasOfTheWholeTree) {
  const int top = MakePart(), sub = MakePart(), plain = MakePart();
  const int x1 = Plain(kCdClsPartExtra), x2 = Plain(kCdClsPartExtra);
  Rec(top)->idxExtra = x1;
  Rec(sub)->idxExtra = x2;
  const int c1 = Comp(top, sub);
  Comp(top, plain);
  Seen seen;
  JsCdPartTravCtx ctx{&seen, Visitor, nullptr};
  EXPECT_EQ(CdPartTravAllDispPart(top, &ctx), 0);
  EXPECT_EQ(seen.objects, (std::vector<int>{x1, x2}));
  EXPECT_EQ(seen.paths, (std::vector<std::vector<int>>{{x1}, {c1, x2}}));
}

TEST_F(PartTravAllTest, APathBeyondTwoHundredEntriesIsRefused) {
  struct Case {
    int depth;    // components in the chain
    int result;   // the walk's answer
    size_t seen;  // blocks visited
  };
  const Case cases[] = {{199, 0, 1}, {200, 1, 0}};
  for (const Case& c : cases) {
    std::vector<int> parts{MakePart()};
    for (int k = 0; k < c.depth; ++k) {
      parts.push_back(MakePart());
      Comp(parts[parts.size() - 2], parts.back());
    }
    Member(parts.back(), &JsCdPart::idxGeom, kCdClsBlock);
    Seen seen;
    JsCdPartTravCtx ctx{&seen, Visitor, nullptr};
    JkErrTestClear();
    EXPECT_EQ(CdPartTravAllBlock(parts[0], &ctx), c.result) << c.depth;
    ASSERT_EQ(seen.objects.size(), c.seen) << c.depth;
    if (c.seen) {
      EXPECT_EQ(seen.paths[0].size(), 200u) << c.depth;
    }
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), c.result) << c.depth;
  }
}

// ---- operations built on the traversals ------------------------------------------

TEST_F(PartTravTest, ViewByNameAndTheNameBound) {
  OmMethodSet(kVarPmiClass, kOmMethodName, [](JsObjHandle* h, JsObjMsg* msg) {
    if (auto* out = reinterpret_cast<JsOmName*>(msg->arg2)) OmNameSet(out, static_cast<const char*>(h->obj->record));
    return 0;
  });
  const Full f = MakeFull();
  auto named = [&](const std::string& name) {
    std::vector<int32_t> w(80, 0);
    std::memcpy(w.data(), name.c_str(), name.size() + 1);
    const int v = Plain(kVarPmiClass, w);
    AddTo(f.part, &JsCdPart::idxViews, v);
    return v;
  };
  named("Front");
  const int top = named("Top");
  JsObjHandle p{f.part, nullptr, 0};
  JsObjHandle out{5, nullptr, 0};
  EXPECT_EQ(CdPartGetView(&p, "Top", &out), 0);
  EXPECT_EQ(out.idx, top);
  EXPECT_EQ(CdPartGetView(&p, "Side", &out), 0);
  EXPECT_EQ(out.idx, -1);
  const std::string fits(255, 'v'), tooLong(256, 'v');
  const int longView = named(fits);
  EXPECT_EQ(CdPartGetView(&p, fits.c_str(), &out), 0);
  EXPECT_EQ(out.idx, longView);
  JkErrTestClear();
  EXPECT_EQ(CdPartGetView(&p, tooLong.c_str(), &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartGetView(&face, "Top", &out), 1);
}

TEST_F(PartTravTest, HoleOrThreadStopsAtTheFirstWalkThatFinds) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartHasHoleOrThread(&p), 0);
  Member(f.state0, &JsCdPart::idxHoles, kCdClsHole);
  EXPECT_EQ(CdPartHasHoleOrThread(&p), 1);
  // A threaded face of the brep is found by the face walk.
  const Full g = MakeFull();
  JsObjHandle face{g.box.faces[3], nullptr, 0};
  JsObjHandle thread{Plain(kCdClsThread), nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&face), 0);
  ASSERT_EQ(OmDocObjInherit(doc, bin, &face, &thread), 0);
  JsObjHandle q{g.part, nullptr, 0};
  EXPECT_EQ(CdPartHasHoleOrThread(&q), 1);
  JsObjHandle other{Plain(kCdClsFace), nullptr, 0};
  JkErrTestClear();
  EXPECT_EQ(CdPartHasHoleOrThread(&other), 0);
  EXPECT_EQ(JkErrTestCount(), 0);
}

TEST_F(PartTravTest, ExplicitFeaturesAndDimensionLookUp) {
  const Full f = MakeFull();
  FtrClassScope ftrClasses;
  const int f1 = TestFtr("F1", "FtExtrude"), f2 = TestFtr("F2", "FtExtrude", kCdFtrKindPlain, 1);
  ASSERT_GE(f1, 1);
  ASSERT_GE(f2, 1);
  AddTo(f.part, &JsCdPart::idxHist, f1);
  AddTo(f.part, &JsCdPart::idxHist, f2);
  JsObjHandle p{f.part, nullptr, 0};
  JsOmList list{};
  EXPECT_EQ(CdPartExplicitFeatures(&p, &list), 0);
  ASSERT_EQ(list.count, 1);
  EXPECT_EQ(list.array[0], f2);
  JkMemFree(reinterpret_cast<void**>(&list.array));
  // A dimension (class 77) of the part that shows parameter 9 of feature 4.
  JsCdDim d{};
  d.ftr = 4;
  d.dimNum = 9;
  JsOmAddHead head = TestAddHead(&d, sizeof d, OmClassWord(kCdClsDim, kCdDimRevision));
  int dim = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &dim), 0);
  AddTo(f.part, &JsCdPart::idxAnno, dim);
  int found = 0;
  EXPECT_EQ(CdPartFtrDimGet(&p, 4, 9, &found), dim);
  EXPECT_EQ(found, dim);
  found = 0;
  EXPECT_EQ(CdPartFtrDimGet(&p, 4, 8, &found), -1);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(CdPartFtrDimGet(&p, 3, 9, nullptr), -1);
  (void)f1;
}

TEST_F(PartTravTest, AssemblyObjectsUpdateThroughTheComponentWalk) {
  const Full f = MakeFull();
  Rec(f.part)->compGrpMode = 1;
  const int comp = Member(f.part, &JsCdPart::idxAssy, kCdClsComp);
  // An alignment whose value expression turns it off, and one without an
  // expression, which keeps its state.
  CdAlignClassSetup();
  const JsCdAlignDef def{};
  JsObjHandle off{-1, nullptr, 0}, kept{-1, nullptr, 0};
  ASSERT_EQ(CdAlignCreate(&def, -1, &off), 0);
  ASSERT_EQ(CdAlignCreate(&def, -1, &kept), 0);
  static_cast<JsCdAlign*>(Head(off.idx)->record)->enabled = 1;
  static_cast<JsCdAlign*>(Head(kept.idx)->record)->enabled = 1;
  // The expression is the string (sub-kind 120) the alignment inherits.
  JsObjHandle expr{-1, nullptr, 0};
  ASSERT_EQ(OmDocStringCreate(doc, bin, "0.2", 120, &expr.idx), 0);
  ASSERT_EQ(OmDocObjInherit(doc, bin, &off, &expr), 0);
  AddTo(f.part, &JsCdPart::idxAssy, off.idx);
  AddTo(f.part, &JsCdPart::idxAssy, kept.idx);
  Member(f.part, &JsCdPart::idxAssy, kCdClsFeature);
  static std::vector<int> comps;
  comps.clear();
  JgCdPartSvcCalls.compSuppUpd = [](JsObjHandle* h) {
    comps.push_back(h->idx);
    return 0;
  };
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartAsmObjSuppUpd(&p), 0);
  EXPECT_EQ(comps, std::vector<int>{comp});
  EXPECT_EQ(static_cast<JsCdAlign*>(Head(off.idx)->record)->enabled, 0);
  EXPECT_EQ(static_cast<JsCdAlign*>(Head(kept.idx)->record)->enabled, 1);
}

TEST_F(PartTravTest, EdgeToleranceResetOncePerPart) {
  const Full f = MakeFull();
  // The net of the part reaches the brep's edges through the brep's group
  // forwarding when the part forwards to its brep.
  OmMethodSet(kCdClsPart, kOmMethodNetMsg, [](JsObjHandle* h, JsObjMsg* msg) {
    const int brep = static_cast<const JsCdPart*>(h->obj->record)->idxBrep;
    return brep >= 1 ? OmNetMsgIdx(brep, msg) : 0;
  });
  JsCdEdge edgeRec{};
  edgeRec.tol = 0.25;
  edgeRec.cont = 2;
  const int edge = Plain(kCdClsEdge, std::vector<int32_t>(sizeof(JsCdEdge) / 4, 0));
  std::memcpy(Head(edge)->record, &edgeRec, sizeof(edgeRec));
  JsObjHandle b{Rec(f.state0)->idxBrep, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&b), 0);
  JsObjHandle e{edge, nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, bin, &b, &e, &static_cast<JsCdBrep*>(b.obj->record)->edgeGrp), 0);
  // The default state's record is walked through the part's own brep field.
  Rec(f.part)->idxBrep = Rec(f.state0)->idxBrep;
  JsObjHandle p{f.part, nullptr, 0};
  EXPECT_EQ(CdPartEdgeTolReset(&p), 0);
  const auto* er = static_cast<const JsCdEdge*>(Head(edge)->record);
  EXPECT_EQ(er->tol, -1.0);
  EXPECT_EQ(er->cont, -1);
  EXPECT_EQ(Rec(f.part)->byte1101, 2);
  EXPECT_EQ(JgIgnoreAssemblyOwnData, 0);
  // Once done it is not done again.
  static_cast<JsCdEdge*>(Head(edge)->record)->tol = 0.5;
  EXPECT_EQ(CdPartEdgeTolReset(&p), 0);
  EXPECT_EQ(static_cast<const JsCdEdge*>(Head(edge)->record)->tol, 0.5);
  CdPartClassSetup();
}

// The application base's busy query and progress report of the facet
// update.
int gBusy = 0;
std::vector<int> gReports;
int Busy() { return gBusy; }
void Report(int result, const char*) { gReports.push_back(result); }

class PartFctTest : public PartTravTest {
 protected:
  void SetUp() override { PartTravTest::SetUp(); }
  void TearDown() override {
    JkMemTestFailAt(0);
    PartTravTest::TearDown();
  }
  // A face record without vertex data or a triangle placeholder, joined to
  // the shell's faces.
  int RealFace(int shell) {
    JsCdFace f{};
    f.idx_geom = f.idx_facets = f.idx_vtx = f.idx_tri = -1;
    JsOmAddHead head = TestAddHead(&f, sizeof f, OmClassWord(kCdFaceClass, kCdFaceRevision));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    JsObjHandle s{shell, nullptr, 0}, m{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&s), 0);
    EXPECT_EQ(OmDocGrpAddTo(doc, bin, &s, &m, &static_cast<part_state_test::Shell*>(s.obj->record)->faceGrp), 0);
    return idx;
  }
  const JsCdFace* FaceRec(int idx) {
    JsOmObj* o = Head(idx);
    return o ? static_cast<const JsCdFace*>(o->record) : nullptr;
  }
};

TEST_F(PartFctTest, FacetUpdateWalksTheFacesUnlessBusy) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  const int face = RealFace(f.box.shell);
  auto* base = Halvern::Tarvo::Ap::Base::instance();
  ASSERT_EQ(base->setFunction(47, Busy), 0);
  ASSERT_EQ(base->setFunction(48, Report), 0);
  gReports.clear();
  gBusy = 1;
  EXPECT_EQ(CdPartFctUpdate(&p), 0);
  EXPECT_EQ(FaceRec(face)->idx_vtx, -1);
  EXPECT_EQ(gReports, std::vector<int>{});
  gBusy = 0;
  EXPECT_EQ(CdPartFctUpdate(&p), 0);
  // The box's stand-in faces hold no face record and are left; the real
  // face gets an empty per-vertex record and a triangle placeholder.
  const int vtx = FaceRec(face)->idx_vtx;
  ASSERT_GE(vtx, 1);
  EXPECT_EQ(OmBinObjClassIdx(bin, vtx), kCdClsTriVtx2);
  const int tri = FaceRec(face)->idx_tri;
  ASSERT_GE(tri, 1);
  EXPECT_EQ(OmBinObjClassIdx(bin, tri), kOmClassNull);
  EXPECT_EQ(gReports, std::vector<int>{0});
  // Once on the strip model a face asks for nothing more.
  EXPECT_EQ(CdPartFctUpdate(&p), 0);
  EXPECT_EQ(FaceRec(face)->idx_vtx, vtx);
  EXPECT_EQ(FaceRec(face)->idx_tri, tri);
  // A face whose record cannot be made stops the walk: its answer is
  // reported and returned, the face left without one.
  const int second = RealFace(f.box.shell);
  JkMemTestFailAt(1);
  EXPECT_EQ(CdPartFctUpdate(&p), 1);
  JkMemTestFailAt(0);
  EXPECT_EQ(FaceRec(second)->idx_vtx, -1);
  EXPECT_EQ(gReports, (std::vector<int>{0, 0, 1}));
  base->setFunction(47, static_cast<ApBaseFunc>(nullptr));
  base->setFunction(48, static_cast<ApBaseFunc>(nullptr));
}

}  // namespace
