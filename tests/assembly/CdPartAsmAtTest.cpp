// The assembly-owned attributes of a part: component paths resolved from
// pick paths, the attribute of a path found by its label, evaluated, put,
// deleted with the group it empties, render modes and feature messages.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "DbLogged.h"
#include "FtrClassScope.h"
#include "part/PartStateFixture.h"
#include "access/CdPathAct.h"
#include "assembly/CdAssyOwnAt.h"
#include "assembly/CdAssyOwnAtClass.h"
#include "assembly/CdComp.h"
#include "assembly/CdCompClass.h"
#include "common/DbCallbacks.h"
#include "feature/CdFtr.h"
#include "access/AccessHooks.h"
#include "om/OmLbl.h"
#include "om/OmName.h"
#include "om/OmUndo.h"
#include "assembly/CdPartAsmAt.h"
#include "pick/JsPickPath.h"
#include "assembly/CdAsmTree.h"
#include "assembly/CdAsmTreeBuild.h"
#include "assembly/DbPartAsmCalls.h"
#include "om/OmBin.h"

namespace {

using namespace part_state_test;

class PartAsmAtTest : public PartStateTest {
 protected:
  void SetUp() override {
    PartStateTest::SetUp();
    CdAssyOwnAtClassSetup();
    CdCompClassSetup();
    savedAsmPart = JgDbAsmPartCalls;
    savedObj = JgDbObjCalls;
    savedUpd = JgCdUpdPathMsg;
    DbPartAsmCallsInit();
    JgCdUpdPathMsg = JsObjMsg{};
    JgCdUpdPathMsg.method = kOmMethodUpdPath;
    // A component enters its level of a path without a word.
    OmMethodSet(kCdClsComp, kOmMethodUpdPath, [](JsObjHandle*, JsObjMsg*) { return 0; });
    // The rebuild's walk (message 86 with the rebuild's record) visits the
    // part or state alone: the parts here place no components.
    OmMethodSet(kCdClsPart, kOmMethodVisit, [](JsObjHandle* h, JsObjMsg* m) {
      auto* rec = reinterpret_cast<JsAsmTravRec*>(m->arg1);
      auto cb = reinterpret_cast<JfAsmTravCb>(m->arg2);
      rec->visited = JsObjHandle{h->idx, nullptr, 0};
      rec->preVisit = 1;
      if (cb(rec) != 0) return 1;
      rec->preVisit = 0;
      return cb(rec);
    });
    // The components link to roots of this bin, found by its name.
    std::snprintf(bin->name, sizeof(bin->name), "top.asm");
    spare = -1;
  }
  void TearDown() override {
    JK::AssyCtx::BinAttachedAssemOwnAtData::BinClosing(bin);
    JgDbAsmPartCalls = savedAsmPart;
    JgDbObjCalls = savedObj;
    JgCdUpdPathMsg = savedUpd;
    PartStateTest::TearDown();
  }
  // A part named name.
  int Named(const char* name) {
    const int p = MakePart();
    EXPECT_EQ(OmNameCreate(doc, bin, &Rec(p)->name, name), 0);
    return p;
  }
  // A component (class 88) with a uid of its own, linked to the root of
  // part in this bin (without one, to a spare part that no path names).
  int Comp(int linked) {
    if (linked < 1) {
      if (spare < 1) spare = Named("spare");
      linked = spare;
    }
    return LinkedComp(linked, bin->name);
  }
  static JsPickPath Path(std::vector<int> entries) {
    JsPickPath p{};
    p.count = static_cast<int32_t>(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) p.ent[k] = entries[k];
    return p;
  }
  // A component path of the given uids (none zero).
  static JsAssemOwnCompPath CompPath(std::vector<int> ids) {
    JsAssemOwnCompPath p{};
    p.count = static_cast<int32_t>(ids.size());
    for (size_t k = 0; k < ids.size(); ++k) {
      p.ent[k] = ids[k];
      p.uid[k] = JsUid{ids[k], 11, 5};
    }
    return p;
  }
  std::vector<int> AttrsOf(int state) { return Members(Rec(state)->idxAssyOwnAt); }

  // The stored tree of key, null none.
  const JK::AssyCtx::CtxNode* Tree(int key) const {
    const auto* data = JK::AssyCtx::BinAttachedAssemOwnAtData::Of(bin);
    return data ? data->assemOwnData(key) : nullptr;
  }

  int spare = -1;  // the part the unlinked components link to
  JsDbAsmPartCalls savedAsmPart{};
  JsDbObjCalls savedObj{};
  JsObjMsg savedUpd{};
};

// ---- resolving paths --------------------------------------------------------------

TEST_F(PartAsmAtTest, ResolvingPaths) {
  const int top = Named("top");
  const int other = Named("other");
  const int sub = Named("sub");
  const int elsewhere = Named("elsewhere");
  const int c1 = Comp(sub);
  const int c2 = Comp(-1);
  const int c3 = Comp(-1);
  const int c4 = Comp(elsewhere);
  struct Case {
    const char* what;
    std::vector<int> from, to;
    int st;
    std::vector<int> comps;  // the components of the answer
  };
  const Case cases[] = {
      {"met through a component's linked part: the later components",
       {-2, top, c1, sub},
       {-2, top, c1, c2, c3},
       0,
       {c2, c3}},
      {"met at the last entry of to: no components", {-2, top, sub}, {-2, top, c4, sub}, 1, {}},
      {"not met", {-2, top, c1, sub}, {-2, top, c4, c2}, kCdPartAsmPathNotMet, {}},
      {"met, but from is no prefix", {-2, other, c1, sub}, {-2, top, c1, c2}, kCdPartAsmPathNoPrefix, {c2}},
      {"from does not start with -2", {-1, top, c1, sub}, {-2, top, c1, c2}, 1, {}},
      {"to does not start with -2", {-2, top, c1, sub}, {-3, top, c1, c2}, 1, {}},
      {"from ends in no part", {-2, top, c1}, {-2, top, c1, c2}, 1, {}},
  };
  for (const Case& c : cases) {
    JsPickPath from = Path(c.from), to = Path(c.to);
    JsAssemOwnCompPath out{};
    out.count = 9;
    out.reserved = 9;
    EXPECT_EQ(RelativeAssemblyOwnPathResolve(bin, &from, &to, &out), c.st) << c.what;
    ASSERT_EQ(out.count, static_cast<int>(c.comps.size())) << c.what;
    EXPECT_EQ(out.reserved, 0) << c.what;
    for (size_t k = 0; k < c.comps.size(); ++k) {
      EXPECT_EQ(out.ent[k], c.comps[k]) << c.what;
      EXPECT_EQ(out.uid[k].id0, c.comps[k]) << c.what;
      EXPECT_EQ(out.uid[k].id1, 77) << c.what;
    }
    EXPECT_EQ(doc->activeBin, bin) << c.what;
  }
}

TEST_F(PartAsmAtTest, ResolvingRefusesAPathPastItsBound) {
  const int top = Named("top");
  const int sub = Named("sub");
  const int c1 = Comp(sub);
  const int c2 = Comp(-1);
  std::vector<int> to{-2, top, c1};
  for (int k = 0; k < kJsAssemOwnCompPathMax; ++k) to.push_back(c2);
  JsPickPath from = Path({-2, top, c1, sub});
  JsPickPath full = Path(to);
  JsAssemOwnCompPath out{};
  EXPECT_EQ(RelativeAssemblyOwnPathResolve(bin, &from, &full, &out), 0);
  EXPECT_EQ(out.count, kJsAssemOwnCompPathMax);
  to.push_back(c2);
  JsPickPath over = Path(to);
  EXPECT_EQ(RelativeAssemblyOwnPathResolve(bin, &from, &over, &out), 1);
  EXPECT_EQ(out.count, 0);
  EXPECT_EQ(RelativeAssemblyOwnPathResolve(bin, &from, &full, nullptr), 1);
}

// ---- attributes of a path ---------------------------------------------------------

TEST_F(PartAsmAtTest, PutTwiceUpdatesTheOneAttribute) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsAssemOwnCompPath path = CompPath({21, 22});
  JsAssemOwnCompAt at;
  at.SetMode(255);
  at.AddOverFlag(kCdAssyOwnAtMode);
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &path, &at, 0), 0);
  const std::vector<int> first = AttrsOf(f.state0);
  ASSERT_EQ(first.size(), 2u);  // the group's head and the attribute
  const int attr = first[1];
  EXPECT_EQ(Head(first[0])->classId, kCdClsGroup);
  EXPECT_EQ(Head(attr)->classId, kCdClsAssyOwnAt);
  EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &p, &path), attr);
  // The part itself holds no group: the state it shows does.
  EXPECT_EQ(Rec(f.part)->idxAssyOwnAt, -1);

  at.SetMode(0);
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &path, &at, 0), 0);
  EXPECT_EQ(AttrsOf(f.state0), first);
  EXPECT_EQ(CountClass(kCdClsAssyOwnAt), 1);
  JsAssemOwnCompAt got;
  got.SetMode(9);
  int index = 0;
  ASSERT_EQ(CdPartEvalAssemOwnComp(bin, &p, &path, &got, &index), 0);
  EXPECT_EQ(index, attr);
  EXPECT_EQ(got.GetMode(), 0);
  EXPECT_EQ(got.GetOverFlag(), kCdAssyOwnAtMode);

  // Another path gets an attribute of its own in the same group.
  JsAssemOwnCompPath shorter = CompPath({21});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &shorter, &at, 0), 0);
  EXPECT_EQ(AttrsOf(f.state0).size(), 3u);
  EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &p, &path), attr);
  EXPECT_NE(CdInqAssemblyOwnAtObj(bin, &p, &shorter), attr);
}

TEST_F(PartAsmAtTest, LabelsMatchOnlyTheirWholePath) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsAssemOwnCompAt at;
  JsAssemOwnCompPath one = CompPath({31});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &one, &at, 0), 0);
  struct Case {
    const char* what;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"a longer path than the label", {31, 32}},
      {"another first component", {30}},
      {"a path of no components", {}},
  };
  for (const Case& c : cases) {
    JsAssemOwnCompPath path = CompPath(c.ids);
    EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &p, &path), -1) << c.what;
    JsAssemOwnCompAt got;
    int index = 5;
    EXPECT_EQ(CdPartEvalAssemOwnComp(bin, &p, &path, &got, &index), 0) << c.what;
    EXPECT_EQ(index, -1) << c.what;
  }
  JsAssemOwnCompPath over = CompPath({31});
  over.count = kJsAssemOwnCompPathMax + 1;
  EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &p, &over), -1);
  EXPECT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &over, &at, 0), 1);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &face, &one), -1);
  JsAssemOwnCompAt got;
  EXPECT_EQ(CdPartEvalAssemOwnComp(bin, &face, &one, &got, nullptr), 1);
}

TEST_F(PartAsmAtTest, TheRingEndsWhereItMissesItsStart) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsAssemOwnCompAt at;
  JsAssemOwnCompPath a = CompPath({41}), b = CompPath({42});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &a, &at, 0), 0);
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &b, &at, 0), 0);
  const std::vector<int> ring = AttrsOf(f.state0);
  ASSERT_EQ(ring.size(), 3u);
  // The second attribute leads back to the first, never to the head.
  Head(ring[2])->grpNext = ring[1];
  JsAssemOwnCompPath none = CompPath({43});
  EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &p, &none), -1);
  EXPECT_EQ(CdInqAssemblyOwnAtObj(bin, &p, &b), ring[2]);
  Head(ring[2])->grpNext = -1;
}

TEST_F(PartAsmAtTest, DeletingTheLastAttributeRemovesTheGroup) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsAssemOwnCompAt at;
  JsAssemOwnCompPath a = CompPath({51}), b = CompPath({52});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &a, &at, 0), 0);
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &b, &at, 0), 0);
  const int group = Rec(f.state0)->idxAssyOwnAt;
  EXPECT_EQ(CdPartAssemOwnCompAtDelete(doc, bin, &p, &a), 0);
  EXPECT_EQ(Rec(f.state0)->idxAssyOwnAt, group);
  EXPECT_EQ(CountClass(kCdClsAssyOwnAt), 1);
  const int mods = Mods(f.state0);
  EXPECT_EQ(CdPartAssemOwnCompAtDelete(doc, bin, &p, &b), 0);
  EXPECT_EQ(Rec(f.state0)->idxAssyOwnAt, -1);
  EXPECT_FALSE(Alive(group));
  EXPECT_EQ(CountClass(kCdClsAssyOwnAt), 0);
  EXPECT_EQ(Mods(f.state0), mods + 1);
  EXPECT_EQ(CdPartAssemOwnCompAtDelete(doc, bin, &p, &b), 0);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartAssemOwnCompAtDelete(doc, bin, &face, &b), 1);
}

TEST_F(PartAsmAtTest, PutFailuresAndTheRebuild) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsAssemOwnCompAt at;
  at.SetRenderMode(4);
  at.AddOverFlag(kCdAssyOwnAtRender);
  JsAssemOwnCompPath a = CompPath({61});
  // A put with the rebuild stores the tree of the current state: one node
  // for the path's component, with the put's overrides.
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &a, &at, 1), 0);
  const JK::AssyCtx::CtxNode* tree = Tree(f.state0);
  ASSERT_NE(tree, nullptr);
  const JK::AssyCtx::CtxNode* kid = JK::AssyCtx::CtxNodeFindChild(tree, &a.uid[0]);
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->at->GetRenderMode(), 4);
  // Without the rebuild the stored tree stays as it was.
  JsAssemOwnCompPath b = CompPath({62});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &b, &at, 0), 0);
  EXPECT_EQ(JK::AssyCtx::CtxNodeFindChild(Tree(f.state0), &b.uid[0]), nullptr);
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &face, &a, &at, 0), 1);
  EXPECT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &a, nullptr, 0), 1);
  EXPECT_EQ(CountClass(kCdClsAssyOwnAt), 2);
  // The rebuild of a part goes to its current state; a shell and any other
  // object rebuild nothing.
  JsObjHandle shell{f.box.shell, nullptr, 0};
  EXPECT_EQ(CdAssemblyCtxNetRebuildAssOwnAt(bin, &shell), 0);
  EXPECT_EQ(CdAssemblyCtxNetRebuildAssOwnAt(bin, &face), 0);
  EXPECT_EQ(Tree(f.box.shell), nullptr);
  EXPECT_EQ(Tree(face.idx), nullptr);
  EXPECT_EQ(CdAssemblyCtxNetRebuildAssOwnAt(bin, &p), 0);
  EXPECT_NE(JK::AssyCtx::CtxNodeFindChild(Tree(f.state0), &b.uid[0]), nullptr);
}

TEST_F(PartAsmAtTest, PutAllocationFailuresLeaveTheStateWhole) {
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  int n = 1;
  for (; n < 500; ++n) {
    const int part = MakePart();
    JsObjHandle p{part, nullptr, 0};
    JsAssemOwnCompAt at;
    JsAssemOwnCompPath a = CompPath({71, 72});
    JkMemTestFailAt(n);
    const int st = CdPartAssemOwnCompAtPut(doc, bin, &p, &a, &at, 0);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GE(CdInqAssemblyOwnAtObj(bin, &p, &a), 1);
      break;
    }
    ASSERT_EQ(st, 1) << n;
    // The fresh part had no attribute group, and a failed put leaves none.
    EXPECT_EQ(Rec(part)->idxAssyOwnAt, -1) << n;
  }
  EXPECT_GT(n, 1);
  EXPECT_LT(n, 500);
}

TEST_F(PartAsmAtTest, RenderModeOfEveryAttribute) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  JsAssemOwnCompAt at;
  at.SetRenderMode(2);
  at.AddOverFlag(kCdAssyOwnAtRender);
  JsAssemOwnCompPath a = CompPath({81}), b = CompPath({82});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &a, &at, 0), 0);
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &b, &at, 0), 0);
  EXPECT_EQ(CdAsCtxModeAllSet(bin, &p, 5), 0);
  for (JsAssemOwnCompPath* path : {&a, &b}) {
    JsObjHandle h{CdInqAssemblyOwnAtObj(bin, &p, path), nullptr, 0};
    int mode = 0;
    ASSERT_EQ(CdAssyOwnAtGetRendMode(bin, &h, &mode), 0);
    EXPECT_EQ(mode, 5);
  }
  // The context is rebuilt with the new modes.
  for (JsAssemOwnCompPath* path : {&a, &b}) {
    const JK::AssyCtx::CtxNode* kid = JK::AssyCtx::CtxNodeFindChild(Tree(f.state0), &path->uid[0]);
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(kid->at->GetRenderMode(), 5);
  }
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdAsCtxModeAllSet(bin, &face, 5), 0);
}

TEST_F(PartAsmAtTest, FeatureMessagesThroughTheAttributes) {
  const Full f = MakeFull();
  JsObjHandle p{f.part, nullptr, 0};
  const JsUid uid{91, 92, 93};
  // The features count what reaches them through a message no class uses.
  constexpr int kProbe = 127;
  static int sent = 0;
  sent = 0;
  FtrClassScope ftrClasses;
  OmMethodSet(kCdFtrClass, kProbe, [](JsObjHandle*, JsObjMsg*) {
    ++sent;
    return 0;
  });
  // No attributes: nothing to do.
  EXPECT_EQ(CdPartOwnAtFtrMsg(&p, &uid, kProbe, 0, 0, 0, 0), 0);
  // An attribute whose referred part has no feature of the uid.
  const int ref = MakePart();
  const JsCdFtrDef def{"Ext", "FtExtrude", 3, kCdFtrKindPlain, 0, 0, 0, kCdFtrRoleNone};
  int ftr = -1;
  ASSERT_EQ(CdFtrCreate(&def, &ftr), 0);
  AddTo(ref, &JsCdPart::idxHistFtrs, ftr);
  JsAssemOwnCompAt at;
  at.UpdatePartIdx(ref);
  JsAssemOwnCompPath a = CompPath({95});
  ASSERT_EQ(CdPartAssemOwnCompAtPut(doc, bin, &p, &a, &at, 0), 0);
  const int attr = CdInqAssemblyOwnAtObj(bin, &p, &a);
  JsObjHandle h{attr, nullptr, 0};
  ASSERT_EQ(CdAssyOwnAtInqRefPartIdx(bin, &h), ref);
  EXPECT_EQ(CdPartOwnAtFtrMsg(&p, &uid, kProbe, 0, 0, 0, 0), 0);
  EXPECT_EQ(sent, 0);
  Head(ftr)->uid = uid;
  JsObjHandle face{Plain(kCdClsFace), nullptr, 0};
  EXPECT_EQ(CdPartOwnAtFtrMsg(&face, &uid, 5, 0, 0, 0, 0), 1);
  EXPECT_EQ(CdPartOwnAtFtrMsg(&p, nullptr, 5, 0, 0, 0, 0), 1);
  OmMethodSet(kCdFtrClass, kProbe, static_cast<JfOmMethodFn>(nullptr));
}

}  // namespace
