// The groups of a brep and what moves between breps: members, shapes,
// moved shells, appended breps, a part's new shells and merged shapes.
#include <cstring>
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"

namespace {

using BrepMerge = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

TEST_F(BrepMerge, EachClassJoinsItsGroup) {
  const int e = Brep();
  struct Case {
    int cls;
    int32_t JsCdBrep::*group;
  };
  for (const Case c : {Case{41, &JsCdBrep::shapeGrp}, Case{42, &JsCdBrep::shellGrp}, Case{44, &JsCdBrep::loopGrp},
                       Case{46, &JsCdBrep::edgeGrp}, Case{47, &JsCdBrep::vertexGrp}, Case{54, &JsCdBrep::otherGrp},
                       Case{64, &JsCdBrep::otherGrp}}) {
    const int o = Obj(c.cls);
    const int mods = Mods(e);
    const int before = Rec(e)->*c.group;
    std::vector<int> want = Members(before);
    want.push_back(o);
    Put(e, o);
    EXPECT_EQ(Members(Rec(e)->*c.group), want) << c.cls;
    // The brep is marked only when its group word changes (a group's first
    // member).
    EXPECT_EQ(Mods(e), before < 1 ? mods + 1 : mods) << c.cls;
  }
  // A shell gets the brep first.
  EXPECT_EQ(W(Rec(e)->shellGrp)[2], e);
}

TEST_F(BrepMerge, FacesCoedgesAndDataAreRefused) {
  const int e = Brep();
  const JsCdBrep before = *Rec(e);
  for (int cls : {43, 45, kOmClassDouble}) {
    const int o = Obj(cls);
    JsObjHandle h = H(e);
    JsObjHandle oh = H(o);
    JkErrTestClear();
    EXPECT_EQ(CdBrepAddObj(&h, &oh), 1) << cls;
    EXPECT_EQ(DbLoggedCount(kDbErrBrepMemberClass), 1) << cls;
    EXPECT_EQ(Head(o)->grpHead, -1) << cls;
  }
  const JsCdBrep after = *Rec(e);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(JsCdBrep)), 0);
}

TEST_F(BrepMerge, AShapeIsMadeOnlyForShellsWithoutOne) {
  const int e = Brep();
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepAddShape(&h), 0);
  EXPECT_EQ(world.newShapes, 0);
  const int s = Obj(42, {-1});
  Put(e, s);
  ASSERT_EQ(CdBrepAddShape(&h), 0);
  EXPECT_EQ(world.newShapes, 1);
  ASSERT_GE(Rec(e)->shapeGrp, 1);
  EXPECT_EQ(W(Rec(e)->shapeGrp)[0], s);
  ASSERT_EQ(CdBrepAddShape(&h), 0);
  EXPECT_EQ(world.newShapes, 1);
}

TEST_F(BrepMerge, MergingThreeShapesKeepsEveryShellInShapeOrder) {
  Build();
  // The second shape's chain holds two shells: both must follow.
  W(s_[2])[0] = s_[3];
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepMergeShapes(&h), 0);
  EXPECT_EQ(Members(Rec(b)->shapeGrp), std::vector<int>{shape_[0]});
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1], s_[2], s_[3], s_[4]}));
  EXPECT_EQ(Head(shape_[1]), nullptr);
  EXPECT_EQ(Head(shape_[2]), nullptr);
  for (int v : vtx_) EXPECT_EQ(W(v)[4], shape_[0]);
}

TEST_F(BrepMerge, MergingOneShapeDoesNothing) {
  const int e = Brep();
  const int sh = Obj(41, {-1});
  Put(e, sh);
  const int v = Obj(47);
  Put(e, v);
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepMergeShapes(&h), 0);
  EXPECT_EQ(W(v)[4], 0);
  EXPECT_EQ(Members(Rec(e)->shapeGrp), std::vector<int>{sh});
}

TEST_F(BrepMerge, MergingOntoAShapeWithoutShells) {
  Build();
  W(shape_[0])[0] = -1;
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepMergeShapes(&h), 0);
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[2], s_[4]}));
}

TEST_F(BrepMerge, MergingACyclingChainFails) {
  Build();
  W(s_[1])[0] = s_[0];
  JsObjHandle h = H(b);
  EXPECT_EQ(CdBrepMergeShapes(&h), 1);
  EXPECT_EQ(Members(Rec(b)->shapeGrp), (std::vector<int>{shape_[0], shape_[1], shape_[2]}));
}

TEST_F(BrepMerge, OneShapeKeepsTheOneAsked) {
  struct Case {
    int keptAt;  // -1: the first
    int kept;
  };
  for (const Case c : {Case{-1, 0}, Case{2, 2}}) {
    Build();
    JsObjHandle h = H(b);
    ASSERT_EQ(CdBrepOneShape(&h, c.keptAt < 0 ? -1 : shape_[c.keptAt]), 0);
    EXPECT_EQ(Members(Rec(b)->shapeGrp), std::vector<int>{shape_[c.kept]}) << c.keptAt;
    EXPECT_EQ(Rec(b)->shapeGrp, shape_[c.kept]) << c.keptAt;
  }
}

TEST_F(BrepMerge, AppendingABrep) {
  Build();
  // The source: one shape, shells t1 -> t2, a loop, an edge, a vertex and a
  // curve.
  const int src = Brep();
  const int t1 = Obj(42, {-1}), t2 = Obj(42, {-1});
  W(t1)[0] = t2;
  const int tshape = Obj(41, {t1});
  Put(src, tshape);
  Put(src, t1);
  Put(src, t2);
  const int tl = Obj(44), te = Obj(46), tv = Obj(47), tc = Obj(54);
  for (int o : {tl, te, tv, tc}) Put(src, o);
  const int tf = Obj(43);
  world.faces[t1] = {tf};
  world.marks = {{s_[3], 1}, {t2, 1}};
  JsObjHandle target = H(b);
  JsObjHandle source = H(src);
  ASSERT_EQ(CdBrepAppendBrep(&target, &source), 0);
  // The target's last shell s2 now leads on to the source's outer shell.
  EXPECT_EQ(W(s_[1])[0], t1);
  for (int o : {t1, t2, te, tf}) EXPECT_EQ(W(o)[2], b) << o;
  EXPECT_EQ(Members(Rec(b)->shellGrp), (std::vector<int>{s_[0], s_[1], s_[2], s_[3], s_[4], t1, t2}));
  EXPECT_EQ(Members(Rec(b)->loopGrp), (std::vector<int>{loop_[0], loop_[1], tl}));
  EXPECT_EQ(Members(Rec(b)->edgeGrp), (std::vector<int>{edge_[0], edge_[1], edge_[2], te}));
  EXPECT_EQ(Members(Rec(b)->vertexGrp), (std::vector<int>{vtx_[0], vtx_[1], vtx_[2], vtx_[3], tv}));
  EXPECT_EQ(Members(Rec(b)->otherGrp), std::vector<int>{tc});
  // The shape group stays with the source; its other groups are empty.
  EXPECT_EQ(Rec(src)->shapeGrp, tshape);
  for (int32_t JsCdBrep::*g : {&JsCdBrep::shellGrp, &JsCdBrep::loopGrp, &JsCdBrep::edgeGrp, &JsCdBrep::vertexGrp,
                               &JsCdBrep::otherGrp})
    EXPECT_EQ(Rec(src)->*g, -1);
}

TEST_F(BrepMerge, AppendingWhatCannotBeAppendedChangesNothing) {
  Build();
  const int src = Brep();
  const int t1 = Obj(42, {-1});
  Put(src, t1);
  JsObjHandle target = H(b);
  JsObjHandle source = H(src);
  // The source has no outer shell: 0, nothing done.
  world.marks = {{t1, 1}, {s_[3], 1}};
  ASSERT_EQ(CdBrepAppendBrep(&target, &source), 0);
  EXPECT_EQ(Rec(src)->shellGrp, t1);
  EXPECT_EQ(W(s_[1])[0], -1);
  // The target has no last shell: 1, nothing done.
  world.marks = {};
  const int empty = Brep();
  JsObjHandle et = H(empty);
  EXPECT_EQ(CdBrepAppendBrep(&et, &source), 1);
  EXPECT_EQ(Rec(src)->shellGrp, t1);
  EXPECT_EQ(Rec(empty)->shellGrp, -1);
  // A brep appended to itself: 0, nothing done.
  const JsCdBrep before = *Rec(b);
  ASSERT_EQ(CdBrepAppendBrep(&target, &target), 0);
  const JsCdBrep after = *Rec(b);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(JsCdBrep)), 0);
  EXPECT_EQ(W(s_[1])[0], -1);
  EXPECT_EQ(W(s_[4])[0], -1);
}

TEST_F(BrepMerge, MovingAShell) {
  Build();
  const int dst = Brep();
  const int dshell = Obj(42, {-1});
  Put(dst, dshell);
  const int dshape = Obj(41, {dshell});
  Put(dst, dshape);
  // s1 leaves with its edge e1 and loop l1; s1 is the first member of the
  // source's shell group and e1 of its edge group.
  world.entities[s_[0]] = {s_[0], edge_[0], loop_[0]};
  JsObjHandle target = H(dst);
  ASSERT_EQ(CdBrepMoveShell(s_[0], &target), 0);
  EXPECT_EQ(Chain(shape_[0]), std::vector<int>{s_[1]});
  EXPECT_EQ(Chain(dshape), (std::vector<int>{dshell, s_[0]}));
  EXPECT_EQ(Members(Rec(dst)->shellGrp), (std::vector<int>{dshell, s_[0]}));
  EXPECT_EQ(Members(Rec(dst)->edgeGrp), std::vector<int>{edge_[0]});
  EXPECT_EQ(Members(Rec(dst)->loopGrp), std::vector<int>{loop_[0]});
  // The source's group words moved on to the members left.
  EXPECT_EQ(Rec(b)->shellGrp, s_[1]);
  EXPECT_EQ(Members(Rec(b)->shellGrp), (std::vector<int>{s_[1], s_[2], s_[3], s_[4]}));
  EXPECT_EQ(Rec(b)->edgeGrp, edge_[1]);
  EXPECT_EQ(Rec(b)->loopGrp, loop_[1]);
  EXPECT_EQ(world.setBrep, (std::vector<std::pair<int, int>>{{s_[0], dst}}));
  EXPECT_EQ(W(s_[0])[2], dst);
}

TEST_F(BrepMerge, MovingAShellToABrepWithoutShape) {
  Build();
  const int dst = Brep();
  world.entities[s_[4]] = {s_[4]};
  JsObjHandle target = H(dst);
  ASSERT_EQ(CdBrepMoveShell(s_[4], &target), 0);
  EXPECT_EQ(world.newShapes, 1);
  ASSERT_GE(Rec(dst)->shapeGrp, 1);
  EXPECT_EQ(W(Rec(dst)->shapeGrp)[0], s_[4]);
  EXPECT_EQ(Members(Rec(dst)->shellGrp), std::vector<int>{s_[4]});
}

TEST_F(BrepMerge, SettingTheBrepOfShellsEdgesAndFaces) {
  Build();
  const int f = Obj(43);
  world.faces[s_[2]] = {f};
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepSetBrep(&h, 99), 0);
  for (int s : s_) EXPECT_EQ(W(s)[2], 99);
  for (int e : edge_) EXPECT_EQ(W(e)[2], 99);
  EXPECT_EQ(W(f)[2], 99);
  for (int l : loop_) EXPECT_EQ(W(l)[2], 0);
}

TEST_F(BrepMerge, APartWithShellsGetsTheSourceAppended) {
  Build();
  const int part = Plain(89);
  const int src = Brep();
  const int t1 = Obj(42, {-1});
  Put(src, t1);
  JsObjHandle p = H(part);
  JsObjHandle source = H(src);
  int brep = b;
  int first = 0;
  ASSERT_EQ(CdBrepAddShell(&p, &brep, &source, &first), 0);
  EXPECT_EQ(brep, b);
  EXPECT_EQ(first, t1);
  EXPECT_EQ(W(s_[1])[0], t1);
  EXPECT_EQ(Head(src)->backupFlags, kOmBackupDone);
  EXPECT_EQ(Head(b)->backupFlags, kOmBackupTakesPart | kOmBackupDone);
}

TEST_F(BrepMerge, APartWithoutShellsTakesTheSourceAsItsBrep) {
  const int part = Obj(89);
  OmMethodSet(89, kOmMethodVar, brep_doubles::Var);
  const int src = Brep();
  const int t1 = Obj(42, {-1});
  Put(src, t1);
  JsObjHandle p = H(part);
  JsObjHandle source = H(src);
  int brep = -1;
  int first = 0;
  ASSERT_EQ(CdBrepAddShell(&p, &brep, &source, &first), 0);
  EXPECT_EQ(brep, src);
  EXPECT_EQ(first, t1);
  EXPECT_EQ(W(part)[2], src);
  EXPECT_EQ(Rec(src)->parent, part);
  EXPECT_EQ(world.newShapes, 1);
  EXPECT_EQ(W(t1)[2], src);
  EXPECT_EQ(Head(src)->backupFlags, 0);
}

TEST_F(BrepMerge, RepairMendsTheGroupsAfterTheShapes) {
  Build();
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, loop_[0]), 0);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, shape_[0]), 0);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepRepair(&h), 0);
  EXPECT_EQ(Rec(b)->loopGrp, -1);
  EXPECT_EQ(Rec(b)->shapeGrp, shape_[0]);  // the shape group is not its to mend
  EXPECT_EQ(Rec(b)->shellGrp, s_[0]);
  ASSERT_EQ(CdBrepSwapOut(&h), 0);
}

}  // namespace
