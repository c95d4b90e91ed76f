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
  // The order of the cases matters for the last two, which share otherGrp. Class 54 opens the
  // group and raises the modification count by one; class 64 joins a group that already has a
  // member, so the count stays.
  for (const Case c : {Case{41, &JsCdBrep::shapeGrp}, Case{42, &JsCdBrep::shellGrp}, Case{44, &JsCdBrep::loopGrp},
                       Case{46, &JsCdBrep::edgeGrp}, Case{47, &JsCdBrep::vertexGrp}, Case{54, &JsCdBrep::otherGrp},
                       Case{64, &JsCdBrep::otherGrp}}) {
    int o = -1;
    if (c.cls == 41) {
      // Made on a brep of its own, because a new shape joins the group of the brep it is made for,
      // and e must not have it before Put.
      ASSERT_EQ(CdShapeNewForBrep(Brep(), -1, &o), 0);
    } else {
      o = c.cls == 42 ? Shell() : Obj(c.cls);
    }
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
  EXPECT_EQ(Sh(Rec(e)->shellGrp)->brep, e);
}

TEST_F(BrepMerge, FacesCoedgesAndDataAreRefused) {
  const int e = Brep();
  // A copy of the whole record, compared byte by byte after all three refusals, catches a change
  // to any field and not just to the groups.
  const JsCdBrep before = *Rec(e);
  for (int cls : {43, 45, kOmClassDouble}) {
    const int o = Obj(cls);
    JsObjHandle h = H(e);
    JsObjHandle oh = H(o);
    JkErrTestClear();
    EXPECT_EQ(CdBrepAddObj(&h, &oh), 1) << cls;
    EXPECT_EQ(DbLoggedCount(kDbErrBrepMemberClass), 1) << cls;
    // -1 means that the refused object was not entered in a group either.
    EXPECT_EQ(Head(o)->grpHead, -1) << cls;
  }
  const JsCdBrep after = *Rec(e);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(JsCdBrep)), 0);
}

TEST_F(BrepMerge, AShapeIsMadeOnlyForShellsWithoutOne) {
  const int e = Brep();
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepAddShape(&h), 0);
  EXPECT_EQ(Rec(e)->shapeGrp, -1);
  const int s = Shell(e);
  ASSERT_EQ(CdBrepAddShape(&h), 0);
  ASSERT_GE(Rec(e)->shapeGrp, 1);
  EXPECT_EQ(Members(Rec(e)->shapeGrp).size(), 1u);
  EXPECT_EQ(Sp(Rec(e)->shapeGrp)->firstShell, s);
  // The call can be repeated: it finds the shape made before and adds no second one.
  ASSERT_EQ(CdBrepAddShape(&h), 0);
  EXPECT_EQ(Members(Rec(e)->shapeGrp).size(), 1u);
}

TEST_F(BrepMerge, MergingThreeShapesKeepsEveryShellInShapeOrder) {
  Build();
  // The second shape's chain holds two shells: both must follow.
  Sh(s_[2])->nextShell = s_[3];
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepMergeShapes(&h), 0);
  EXPECT_EQ(Members(Rec(b)->shapeGrp), std::vector<int>{shape_[0]});
  // The chains are joined in the order of the shape group: s1 and s2 from the first shape, s3 and
  // s4 from the second, s5 from the third.
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[0], s_[1], s_[2], s_[3], s_[4]}));
  EXPECT_EQ(Head(shape_[1]), nullptr);
  EXPECT_EQ(Head(shape_[2]), nullptr);
  // Word 4 of a vertex names its shape, so vertices of the deleted shapes must be pointed at the
  // one that is kept.
  for (int v : vtx_) EXPECT_EQ(W(v)[4], shape_[0]);
}

TEST_F(BrepMerge, MergingOneShapeDoesNothing) {
  const int e = Brep();
  int sh = -1;
  ASSERT_EQ(CdShapeNewForBrep(e, -1, &sh), 0);
  const int v = Obj(47);
  Put(e, v);
  JsObjHandle h = H(e);
  ASSERT_EQ(CdBrepMergeShapes(&h), 0);
  // With a single shape the call ends before it reaches the vertices, which is why word 4 above is
  // still 0 and not the index of sh.
  EXPECT_EQ(W(v)[4], 0);
  EXPECT_EQ(Members(Rec(e)->shapeGrp), std::vector<int>{sh});
}

TEST_F(BrepMerge, MergingOntoAShapeWithoutShells) {
  Build();
  Sp(shape_[0])->firstShell = -1;
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepMergeShapes(&h), 0);
  // With its first shell cleared, the kept shape has no end to append to, so the next shape's
  // first shell becomes its head. s1 and s2 are missing because nothing links to them any more.
  EXPECT_EQ(Chain(shape_[0]), (std::vector<int>{s_[2], s_[4]}));
}

TEST_F(BrepMerge, MergingACyclingChainFails) {
  Build();
  Sh(s_[1])->nextShell = s_[0];
  JsObjHandle h = H(b);
  EXPECT_EQ(CdBrepMergeShapes(&h), 1);
  // The cycle s1 -> s2 -> s1 has no last shell to append to. The call fails before it removes a
  // shape, so all three are still listed.
  EXPECT_EQ(Members(Rec(b)->shapeGrp), (std::vector<int>{shape_[0], shape_[1], shape_[2]}));
}

TEST_F(BrepMerge, OneShapeKeepsTheOneAsked) {
  struct Case {
    int keptAt;  // -1: the first
    int kept;
  };
  for (const Case c : {Case{-1, 0}, Case{2, 2}}) {
    // Built anew for each case, since the call leaves the brep with one shape.
    Build();
    JsObjHandle h = H(b);
    ASSERT_EQ(CdBrepOneShape(&h, c.keptAt < 0 ? -1 : shape_[c.keptAt]), 0);
    EXPECT_EQ(Members(Rec(b)->shapeGrp), std::vector<int>{shape_[c.kept]}) << c.keptAt;
    // The group word is the index of the first member. Keeping the third shape therefore means
    // that the word has to move from the first shape to that one.
    EXPECT_EQ(Rec(b)->shapeGrp, shape_[c.kept]) << c.keptAt;
  }
}

TEST_F(BrepMerge, AppendingABrep) {
  Build();
  // The source: one shape, shells t1 -> t2, a loop, an edge, a vertex and a
  // curve.
  const int src = Brep();
  const int t1 = Shell(src), t2 = Shell(src);
  int tshape = -1;
  ASSERT_EQ(CdShapeNewForBrep(src, t1, &tshape), 0);
  ASSERT_EQ(CdShapeAddShell(tshape, t2), 0);
  const int tl = Obj(44), te = Obj(46), tv = Obj(47), tc = Obj(54);
  for (int o : {tl, te, tv, tc}) Put(src, o);
  const int tf = Face();
  ASSERT_EQ(CdShellAddFace(t1, tf), 0);
  Sh(t2)->outer = t1;  // t2 is enclosed: t1 is the outer shell
  JsObjHandle target = H(b);
  JsObjHandle source = H(src);
  ASSERT_EQ(CdBrepAppendBrep(&target, &source), 0);
  // The target's last shell s2 now leads on to the source's outer shell.
  EXPECT_EQ(Sh(s_[1])->nextShell, t1);
  // Both shells must change their brep, although only t1 is linked to directly; t2 follows it in
  // the source's chain. The edge and the face hold a brep index of their own, which has to change
  // with them.
  for (int o : {t1, t2}) EXPECT_EQ(Sh(o)->brep, b) << o;
  EXPECT_EQ(W(te)[2], b);
  EXPECT_EQ(static_cast<JsCdFace*>(Head(tf)->record)->idx_brep, b);
  // Moved members go behind the target's own and keep their order.
  EXPECT_EQ(Members(Rec(b)->shellGrp), (std::vector<int>{s_[0], s_[1], s_[2], s_[3], s_[4], t1, t2}));
  EXPECT_EQ(Members(Rec(b)->loopGrp), (std::vector<int>{loop_[0], loop_[1], tl}));
  EXPECT_EQ(Members(Rec(b)->edgeGrp), (std::vector<int>{edge_[0], edge_[1], edge_[2], te}));
  EXPECT_EQ(Members(Rec(b)->vertexGrp), (std::vector<int>{vtx_[0], vtx_[1], vtx_[2], vtx_[3], tv}));
  EXPECT_EQ(Members(Rec(b)->otherGrp), std::vector<int>{tc});
  // The shape group stays with the source; its other groups are empty.
  EXPECT_EQ(Rec(src)->shapeGrp, tshape);
  for (int32_t JsCdBrep::*g :
       {&JsCdBrep::shellGrp, &JsCdBrep::loopGrp, &JsCdBrep::edgeGrp, &JsCdBrep::vertexGrp, &JsCdBrep::otherGrp})
    EXPECT_EQ(Rec(src)->*g, -1);
}

TEST_F(BrepMerge, AppendingWhatCannotBeAppendedChangesNothing) {
  Build();
  const int src = Brep();
  const int t1 = Shell(src);
  JsObjHandle target = H(b);
  JsObjHandle source = H(src);
  // The source has no outer shell (t1 is enclosed): 0, nothing done.
  Sh(t1)->outer = s_[3];
  ASSERT_EQ(CdBrepAppendBrep(&target, &source), 0);
  EXPECT_EQ(Rec(src)->shellGrp, t1);
  EXPECT_EQ(Sh(s_[1])->nextShell, -1);
  // The target has no last shell: 1, nothing done.
  Sh(t1)->outer = -1;
  const int empty = Brep();
  JsObjHandle et = H(empty);
  // The status differs by side: a source without an outer shell gives 0, as there is nothing to
  // append, while a target without a shell to append to gives 1.
  EXPECT_EQ(CdBrepAppendBrep(&et, &source), 1);
  EXPECT_EQ(Rec(src)->shellGrp, t1);
  EXPECT_EQ(Rec(empty)->shellGrp, -1);
  // A brep appended to itself: 0, nothing done.
  const JsCdBrep before = *Rec(b);
  ASSERT_EQ(CdBrepAppendBrep(&target, &target), 0);
  const JsCdBrep after = *Rec(b);
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(JsCdBrep)), 0);
  // Linking the brep's last shell to its own outer shell would close the chain into a cycle, so
  // both chain ends must still be -1.
  EXPECT_EQ(Sh(s_[1])->nextShell, -1);
  EXPECT_EQ(Sh(s_[4])->nextShell, -1);
}

TEST_F(BrepMerge, MovingAShell) {
  Build();
  const int dst = Brep();
  const int dshell = Shell(dst);
  int dshape = -1;
  ASSERT_EQ(CdShapeNewForBrep(dst, dshell, &dshape), 0);
  // s1 leaves with its edge e1 and loop l1 (its entities through its
  // faces); s1 is the first member of the source's shell group and e1 of
  // its edge group.
  FaceWith(s_[0], edge_[0]);
  FaceWith(s_[0], loop_[0]);
  JsObjHandle target = H(dst);
  // Only the shell is named in the call. The edge and loop go along because they are reached
  // through the faces added above.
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
  EXPECT_EQ(Sh(s_[0])->brep, dst);
}

TEST_F(BrepMerge, MovingAShellToABrepWithoutShape) {
  Build();
  const int dst = Brep();
  JsObjHandle target = H(dst);
  ASSERT_EQ(CdBrepMoveShell(s_[4], &target), 0);
  ASSERT_GE(Rec(dst)->shapeGrp, 1);
  EXPECT_EQ(Members(Rec(dst)->shapeGrp).size(), 1u);
  // The target had no shape to take the shell, so one is made with s5 as its first shell.
  EXPECT_EQ(Sp(Rec(dst)->shapeGrp)->firstShell, s_[4]);
  EXPECT_EQ(Sh(s_[4])->brep, dst);
  EXPECT_EQ(Members(Rec(dst)->shellGrp), std::vector<int>{s_[4]});
}

TEST_F(BrepMerge, SettingTheBrepOfShellsEdgesAndFaces) {
  Build();
  const int f = Face();
  ASSERT_EQ(CdShellAddFace(s_[2], f), 0);
  JsObjHandle h = H(b);
  // 99 serves as a mark that is easy to recognise in every record the call writes to.
  ASSERT_EQ(CdBrepSetBrep(&h, 99), 0);
  for (int s : s_) EXPECT_EQ(Sh(s)->brep, 99);
  for (int e : edge_) EXPECT_EQ(W(e)[2], 99);
  EXPECT_EQ(static_cast<JsCdFace*>(Head(f)->record)->idx_brep, 99);
  // Loops are left out: their word 2 keeps its 0 while the same word of the edges changes.
  for (int l : loop_) EXPECT_EQ(W(l)[2], 0);
}

TEST_F(BrepMerge, APartWithShellsGetsTheSourceAppended) {
  Build();
  const int part = Plain(89);
  const int src = Brep();
  const int t1 = Shell(src);
  JsObjHandle p = H(part);
  JsObjHandle source = H(src);
  // Both input and output: a part that has a brep gets the same index back, and in the next test
  // -1 comes back as the source's index.
  int brep = b;
  int first = 0;
  ASSERT_EQ(CdBrepAddShell(&p, &brep, &source, &first), 0);
  EXPECT_EQ(brep, b);
  EXPECT_EQ(first, t1);
  EXPECT_EQ(Sh(s_[1])->nextShell, t1);
  // Appending sets backup flags on both breps. When the source itself becomes the part's brep, as
  // in the next test, its flags stay 0.
  EXPECT_EQ(Head(src)->backupFlags, kOmBackupDone);
  EXPECT_EQ(Head(b)->backupFlags, kOmBackupTakesPart | kOmBackupDone);
}

TEST_F(BrepMerge, APartWithoutShellsTakesTheSourceAsItsBrep) {
  const int part = Obj(89);
  OmMethodSet(89, kOmMethodVar, brep_doubles::Var);
  const int src = Brep();
  const int t1 = Shell(src);
  JsObjHandle p = H(part);
  JsObjHandle source = H(src);
  int brep = -1;
  int first = 0;
  ASSERT_EQ(CdBrepAddShell(&p, &brep, &source, &first), 0);
  EXPECT_EQ(brep, src);
  EXPECT_EQ(first, t1);
  EXPECT_EQ(W(part)[2], src);
  EXPECT_EQ(Rec(src)->parent, part);
  // The source came without a shape, so taking it over also gives it one.
  EXPECT_EQ(Members(Rec(src)->shapeGrp).size(), 1u);
  EXPECT_EQ(Sh(t1)->brep, src);
  EXPECT_EQ(Head(src)->backupFlags, 0);
}

TEST_F(BrepMerge, RepairMendsTheGroupsAfterTheShapes) {
  Build();
  // Both objects are deleted directly in the document and not through the brep, so its group words
  // still hold their indexes when the repair starts.
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, loop_[0]), 0);
  ASSERT_EQ(OmDocObjDelIdx(doc, bin, shape_[0]), 0);
  JsObjHandle h = H(b);
  ASSERT_EQ(CdBrepRepair(&h), 0);
  // The word is reset to -1 and does not move on to the second loop. The shell group, whose first
  // member still exists, keeps its word.
  EXPECT_EQ(Rec(b)->loopGrp, -1);
  EXPECT_EQ(Rec(b)->shapeGrp, shape_[0]);  // the shape group is not its to mend
  EXPECT_EQ(Rec(b)->shellGrp, s_[0]);
  ASSERT_EQ(CdBrepSwapOut(&h), 0);
}

}  // namespace
