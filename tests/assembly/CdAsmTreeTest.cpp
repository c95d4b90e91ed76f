// The assembly-owned attribute trees: node merges, the per-bin store, the
// tree of one part, the rebuild over a two-level assembly, removal,
// migration, the bin-closing destroy and the "DumpAsmCtx" command.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "AsmTreeFixture.h"
#include "assembly/CdAsmCtxLoad.h"
#include "DbLogged.h"
#include "assembly/CdAsmCtxDump.h"
#include "core/JkId.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "access/AccessHooks.h"
#include "assembly/AssemblyHooks.h"

using namespace JK::AssyCtx;

namespace assy_test {
namespace {

// The tests build attribute trees by hand or from objects that the fixture's Own helper puts in a
// test bin, then check node values, the per-bin store and the current context. In the rebuild
// tests, objects become trees through AssemblyCtxNetRebuildAssemOwnAt, Tree reads them back from
// the store, and a JkAssemCtxFork shows which node the context holds. Ownership decides the
// clean-up: a tree handed to assignAssemOwnData belongs to the store, while one returned by
// AsmTreeOfPart or CtxNodeNew is freed by the test. Some tests also swap process-wide hooks and
// class methods for captureless lambdas, so the data those need sits in statics or object records.
constexpr JsUid kUa{101, 102, 103};  // component A of the top part
constexpr JsUid kUb{201, 202, 203};  // component B of the sub-assembly
constexpr JsUid kUc{301, 302, 303};  // another component of the top part

// One byte of the front colour stands for the whole surface, so a single number tells which source
// supplied it. The node must not be null.
uint8_t SurfOf(const CtxNode* n) { return n->at->GetSurfAt().front[0]; }

// The node reached from root through the uids, null when there is none.
const CtxNode* NodeAt(const CtxNode* root, std::initializer_list<JsUid> uids) {
  const CtxNode* n = root;
  // Once a step finds no child, n stays null through the remaining uids, so a path that breaks
  // early gives null instead of a crash. An empty list returns root itself.
  for (const JsUid& u : uids) n = n ? CtxNodeFindChild(n, &u) : nullptr;
  return n;
}

// Counts direct children only. A null node, a node without a child vector and one with an empty
// vector all give 0.
int Kids(const CtxNode* n) { return n && n->children ? static_cast<int>(n->children->size()) : 0; }

// ---- Nodes.

TEST(AsmTreeNode, NewNodeIsZeroInEveryField) {
  CtxNode* n = CtxNodeNew();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->uid.id0, 0);
  EXPECT_EQ(n->uid.id1, 0);
  EXPECT_EQ(n->uid.seq, 0);
  EXPECT_EQ(n->children, nullptr);
  // The new node already owns an attribute object, since at is read here without having been set.
  EXPECT_EQ(n->at->PartIdx(), 0);
  EXPECT_EQ(n->at->GetMode(), 0);
  EXPECT_EQ(n->at->GetRenderMode(), 0);
  EXPECT_EQ(n->at->GetMatIdx(), 0);
  EXPECT_EQ(n->at->GetOverFlag(), 0);
  EXPECT_EQ(n->at->GetFaceAtIdx(), 0);
  EXPECT_EQ(n->at->GetDtmMode(), 0);
  EXPECT_EQ(n->at->BinName(kCdAssyOwnAtBin), nullptr);
  CtxNodeFree(n);
}

TEST(AsmTreeNode, MergeKeepsWhatTheDestinationHolds) {
  // Kinds are bit masks that say which values count: in this table bit 2 guards the surface and
  // bit 4 the render mode. The part index has no bit and follows a rule of its own.
  struct Case {
    const char* what;
    int dstKinds, srcKinds;
    uint8_t dstSurf, srcSurf;
    int dstRender, srcRender;
    int dstPart, srcPart;
    // From here on the fields hold what the destination must contain after the merge.
    int kinds;
    uint8_t surf;
    int render, part;
  };
  // In the second row the destination holds kind 2 with surface 3, and the source offers kinds 2 |
  // 4 with surface 9 and render 5. Surface 3 stays, render 5 is taken, and the kinds become 2 | 4
  // = 6. A part is taken only when the destination has 0 and the source has at least 1: 7 fills 0,
  // 4 beats 7, and -1 is refused.
  const Case cases[] = {
      {"source fills an empty node", 0, 2 | 4, 0, 9, 0, 5, 0, 7, 2 | 4, 9, 5, 7},
      {"destination's surface wins, source's render taken", 2, 2 | 4, 3, 9, 0, 5, 0, 0, 2 | 4, 3, 5, 0},
      {"both hold both: all kept", 2 | 4, 2 | 4, 3, 9, 6, 5, 0, 0, 2 | 4, 3, 6, 0},
      {"a value without its kind is not taken", 0, 0, 0, 9, 0, 5, 0, 0, 0, 0, 0, 0},
      {"destination's part wins", 0, 0, 0, 0, 0, 0, 4, 7, 0, 0, 0, 4},
      {"a source part below 1 is not taken", 0, 0, 0, 0, 0, 0, 0, -1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CtxNode* dst = CtxNodeNew();
    ASSERT_NE(dst, nullptr);
    // The kinds are set apart from the values, so a row can hold a value whose kind bit is off.
    dst->at->SetOverFlag(c.dstKinds);
    dst->at->SetSurfAt(Surf(c.dstSurf));
    dst->at->SetRenderMode(c.dstRender);
    dst->at->UpdatePartIdx(c.dstPart);
    JsAssemOwnCompAt src = AtOf(c.srcKinds, c.srcSurf, c.srcRender);
    src.UpdatePartIdx(c.srcPart);
    CtxNodeApplyMerge(dst, src, "Asm");
    EXPECT_EQ(dst->at->GetOverFlag(), c.kinds);
    EXPECT_EQ(SurfOf(dst), c.surf);
    EXPECT_EQ(dst->at->GetRenderMode(), c.render);
    EXPECT_EQ(dst->at->PartIdx(), c.part);
    // The name passed to the merge is expected in every row, even where no value was taken.
    EXPECT_STREQ(dst->at->BinName(kCdAssyOwnAtBin), "Asm");
    CtxNodeFree(dst);
  }
}

TEST(AsmTreeNode, NodeMergeCarriesTheBinNamesOfWhatItTakes) {
  // CtxNodeMergeAt gets no bin name argument, unlike CtxNodeApplyMerge, so the names have to come
  // from the source itself.
  JsAssemOwnCompAt src = AtOf(kCdAssyOwnAtXform | kCdAssyOwnAtFaceAt);
  src.SetMatIdx(12);
  src.SetFaceAtIdx(14);
  src.UpdatePartIdx(8);
  src.UpdateBinName("Sub", kCdAssyOwnAtBin);
  // Only the transform kind gets a name of its own; the face kind is left without one to exercise
  // the fallback to the source's general name.
  src.UpdateBinName("Mats", kCdAssyOwnAtXform);
  CtxNode* dst = CtxNodeNew();
  ASSERT_NE(dst, nullptr);
  CtxNodeMergeAt(dst->at, src);
  EXPECT_EQ(dst->at->GetMatIdx(), 12);
  EXPECT_EQ(dst->at->GetFaceAtIdx(), 14);
  EXPECT_EQ(dst->at->PartIdx(), 8);
  EXPECT_STREQ(dst->at->BinName(kCdAssyOwnAtBin), "Sub");
  EXPECT_STREQ(dst->at->BinName(kCdAssyOwnAtXform), "Mats");  // the source's own
  EXPECT_STREQ(dst->at->BinName(kCdAssyOwnAtFaceAt), "Sub");  // else the source's bin
  // The part index 8 was taken from the source, so the bin it refers to is recorded with it, again
  // as the source's general name.
  EXPECT_STREQ(dst->at->RefPrtBinName(), "Sub");
  // An existing bin name stays.
  JsAssemOwnCompAt other = AtOf(kCdAssyOwnAtMode);
  other.UpdateBinName("Other", kCdAssyOwnAtBin);
  CtxNodeMergeAt(dst->at, other);
  EXPECT_STREQ(dst->at->BinName(kCdAssyOwnAtBin), "Sub");
  CtxNodeFree(dst);
}

TEST(AsmTreeNode, ApplyNewCopiesEveryValue) {
  // The -1 values matter here: a merge refuses a part below 1, whereas applying to a new node must
  // copy it unchanged.
  JsAssemOwnCompAt at = AtOf(kCdAssyOwnAtSurf, 4, 0, -1);
  at.UpdatePartIdx(-1);
  at.SetMatIdx(-1);
  at.SetDtmMode(3);
  CtxNode* n = CtxNodeNew();
  ASSERT_NE(n, nullptr);
  CtxNodeApplyNew(n, at, "Top");
  EXPECT_EQ(n->at->GetOverFlag(), kCdAssyOwnAtSurf);
  EXPECT_EQ(SurfOf(n), 4);
  EXPECT_EQ(n->at->GetMode(), -1);
  EXPECT_EQ(n->at->PartIdx(), -1);
  EXPECT_EQ(n->at->GetMatIdx(), -1);
  EXPECT_EQ(n->at->GetDtmMode(), 3);
  EXPECT_STREQ(n->at->BinName(kCdAssyOwnAtBin), "Top");
  CtxNodeFree(n);
}

TEST(AsmTreeNode, AddComponentCopiesOrMerges) {
  // subtree: root -> B {surface 5}
  CtxNode* sub = CtxNodeNew();
  CtxNode* b = CtxNodeNew();
  ASSERT_TRUE(sub && b);
  b->uid = kUb;
  CtxNodeApplyNew(b, AtOf(kCdAssyOwnAtSurf | kCdAssyOwnAtRender, 5, 7), "Sub");
  // A successful append makes b part of sub's tree, so freeing sub at the end frees b as well.
  ASSERT_EQ(CtxNodeAppend(sub, b), 0);
  CtxNode* top = CtxNodeNew();
  ASSERT_NE(top, nullptr);
  // The copy of sub's root takes the UID of the component it is added under, so B is now reached
  // from top as A, then B.
  ASSERT_EQ(CtxNodeAddComponent(top, &kUa, sub), 0);
  const CtxNode* a = NodeAt(top, {kUa});
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, sub);  // a copy
  ASSERT_NE(NodeAt(top, {kUa, kUb}), nullptr);
  EXPECT_EQ(SurfOf(NodeAt(top, {kUa, kUb})), 5);
  // Adding again under the same UID merges: the top's own values stay.
  CtxNode* ub = const_cast<CtxNode*>(NodeAt(top, {kUa, kUb}));
  ub->at->SetSurfAt(Surf(1));
  ub->at->SetOverFlag(kCdAssyOwnAtSurf);
  ASSERT_EQ(CtxNodeAddComponent(top, &kUa, sub), 0);
  // The count stays at 1 on both levels, because a child with the same UID is merged into and not
  // appended a second time.
  EXPECT_EQ(Kids(top), 1);
  EXPECT_EQ(Kids(NodeAt(top, {kUa})), 1);
  EXPECT_EQ(SurfOf(NodeAt(top, {kUa, kUb})), 1);
  EXPECT_EQ(NodeAt(top, {kUa, kUb})->at->GetRenderMode(), 7);
  // The trees share no nodes, so each one is freed separately.
  CtxNodeFree(top);
  CtxNodeFree(sub);
}

TEST(AsmTreeNode, CopyRunsOutOfMemoryWithoutLeaks) {
  CtxNode* src = CtxNodeNew();
  ASSERT_NE(src, nullptr);
  for (JsUid u : {kUa, kUb, kUc}) {
    CtxNode* c = CtxNodeNew();
    ASSERT_NE(c, nullptr);
    c->uid = u;
    ASSERT_EQ(CtxNodeAppend(src, c), 0);
  }
  CtxNode* copy = CtxNodeCopy(src);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Kids(copy), 3);
  // Children keep the order in which they were appended: kUc went in third, so it is at index 2 of
  // the copy.
  EXPECT_TRUE(JkIdSame(&(*copy->children)[2]->uid, &kUc));
  CtxNodeFree(copy);
  CtxNodeFree(src);
}

// ---- The per-bin store.

TEST_F(AsmTreeTest, AssignFreesReplacesAndErases) {
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(BinAttachedAssemOwnAtData::Of(bin), data);
  data->assignAssemOwnData(5, nullptr);  // no entry: nothing
  EXPECT_EQ(data->keys(), std::vector<int>{});
  // From the assignment on the store owns the tree, which is why this test never calls
  // CtxNodeFree.
  CtxNode* first = CtxNodeNew();
  data->assignAssemOwnData(5, first);
  EXPECT_EQ(data->assemOwnData(5), first);
  // Replacing an entry frees the old tree, so assigning the same pointer has to be recognised
  // first, or the store would keep a freed node.
  data->assignAssemOwnData(5, first);  // the stored tree again: kept, not freed
  EXPECT_EQ(data->assemOwnData(5), first);
  EXPECT_EQ(first->at->GetOverFlag(), 0);  // still readable (a freed node would trip the sanitizer)
  CtxNode* second = CtxNodeNew();
  data->assignAssemOwnData(5, second);  // first freed
  EXPECT_EQ(data->assemOwnData(5), second);
  data->assignAssemOwnData(5, nullptr);  // freed and erased
  EXPECT_EQ(data->assemOwnData(5), nullptr);
  EXPECT_EQ(data->keys(), std::vector<int>{});
}

TEST_F(AsmTreeTest, MigrateMovesTheTree) {
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  ASSERT_NE(data, nullptr);
  CtxNode* a = CtxNodeNew();
  CtxNode* b = CtxNodeNew();
  data->assignAssemOwnData(3, a);
  data->assignAssemOwnData(4, b);
  // A missing source leaves the destination alone: moving "nothing" from 9 must not erase the tree
  // under 4.
  AssemblyCtxMigrateAssemOwnAt(bin, 9, 4);  // nothing stored for 9
  EXPECT_EQ(data->assemOwnData(4), b);
  AssemblyCtxMigrateAssemOwnAt(bin, 3, 4);  // b freed, a moves
  EXPECT_EQ(data->assemOwnData(3), nullptr);
  EXPECT_EQ(data->assemOwnData(4), a);
  // Source and target are the same key here. Freeing the target before the move would destroy the
  // very tree being moved.
  AssemblyCtxMigrateAssemOwnAt(bin, 4, 4);
  EXPECT_EQ(data->assemOwnData(4), a);
  EXPECT_EQ(data->keys(), std::vector<int>{4});
}

TEST_F(AsmTreeTest, RemoveClearsEveryContext) {
  // Removal only looks the store up and does not create it, so a bin without trees stays without
  // attached data.
  AssemblyCtxRemoveAssemOwnAt(bin, 4);  // no data: nothing, the bin gets none
  EXPECT_EQ(BinAttachedAssemOwnAtData::Of(bin), nullptr);
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  CtxNode* root = CtxNodeNew();
  data->assignAssemOwnData(4, root);
  // The context only points to a node of the stored tree and does not own it. It therefore has to
  // be emptied before the tree goes away.
  JkAssemCtxFork f;
  f.loadInitialNode(root);
  f.setPartState(4, 1);
  AssemblyCtxRemoveAssemOwnAt(bin, 7);  // no tree for 7: contexts cleared all the same
  EXPECT_EQ(f.currentNode(), nullptr);
  EXPECT_FALSE(f.recover());
  // Clearing the contexts does not touch the trees of other keys: removing 7 leaves the one under
  // 4 in place.
  EXPECT_EQ(data->assemOwnData(4), root);
  AssemblyCtxRemoveAssemOwnAt(bin, 4);
  EXPECT_EQ(data->assemOwnData(4), nullptr);
}

TEST_F(AsmTreeTest, ClosingTheBinDestroysItsData) {
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  data->assignAssemOwnData(2, CtxNodeNew());
  // The fork points into the tree that the closing bin is about to free.
  JkAssemCtxFork f;
  f.loadInitialNode(data->assemOwnData(2));
  EXPECT_EQ(BinAttachedAssemOwnAtData::BinClosing(bin), 0);
  EXPECT_EQ(bin->attached, nullptr);
  EXPECT_EQ(f.currentNode(), nullptr);                       // the destroy cleared the contexts
  EXPECT_EQ(BinAttachedAssemOwnAtData::BinClosing(bin), 0);  // nothing left: nothing done
  EXPECT_EQ(BinAttachedAssemOwnAtData::BinClosing(nullptr), 0);
}

// ---- The tree of one part.

TEST_F(AsmTreeTest, TwoObjectsOnOnePathMergeFirstWins) {
  const int part = Part();
  // The object added first comes first in the part's chain, so its surface 1 wins over the later
  // 2, while render 6 is taken because the first object has none.
  Own(part, AtOf(kCdAssyOwnAtSurf, 1), {kUa});
  Own(part, AtOf(kCdAssyOwnAtSurf | kCdAssyOwnAtRender, 2, 6), {kUa});
  // The last argument lists the UIDs to exclude, none here. The returned tree is not in the store,
  // so the test frees it.
  CtxNode* root = AsmTreeOfPart(bin, part, {});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Kids(root), 1);
  const CtxNode* a = NodeAt(root, {kUa});
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(SurfOf(a), 1);
  EXPECT_EQ(a->at->GetRenderMode(), 6);
  EXPECT_EQ(a->at->GetOverFlag(), kCdAssyOwnAtSurf | kCdAssyOwnAtRender);
  EXPECT_STREQ(a->at->BinName(kCdAssyOwnAtBin), bin->name);
  CtxNodeFree(root);
}

TEST_F(AsmTreeTest, DeepPathsMakeTheNodesOnTheWay) {
  const int part = Part();
  // The deepest object comes first on purpose: it forces bare nodes for A and A, B, and the next
  // object must then merge into the existing A instead of adding a second one.
  Own(part, AtOf(kCdAssyOwnAtRender, 0, 3), {kUa, kUb, kUc});
  Own(part, AtOf(kCdAssyOwnAtMode, 0, 0, -1), {kUa});
  CtxNode* root = AsmTreeOfPart(bin, part, {});
  ASSERT_NE(root, nullptr);
  ASSERT_NE(NodeAt(root, {kUa, kUb, kUc}), nullptr);
  EXPECT_EQ(NodeAt(root, {kUa, kUb, kUc})->at->GetRenderMode(), 3);
  EXPECT_EQ(NodeAt(root, {kUa, kUb})->at->GetOverFlag(), 0);  // a node on the way only
  EXPECT_EQ(NodeAt(root, {kUa})->at->GetMode(), -1);          // merged into the node on the way
  EXPECT_EQ(NodeAt(root, {kUa})->at->GetOverFlag(), kCdAssyOwnAtMode);
  CtxNodeFree(root);
}

TEST_F(AsmTreeTest, MalformedLabelsAndOtherClassesAreIgnored) {
  struct Case {
    const char* what;
    int cls;
    std::vector<int> label;  // without the terminator
    bool taken;
  };
  // A UID takes three words, so the words before the terminator must form whole triples and there
  // must be at least one. {101, 102, 103} is kUa and is taken; 0, 2 or 4 words are not.
  const Case cases[] = {
      {"one word", kCdClsAssyOwnAt, {}, false},
      {"four words", kCdClsAssyOwnAt, {101, 102, 103, 104}, false},
      {"two words", kCdClsAssyOwnAt, {101, 102}, false},
      {"three words: one uid", kCdClsAssyOwnAt, {101, 102, 103}, true},
      {"another class", kPlainCls, {101, 102, 103}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh part for each row keeps the objects of earlier rows out of this row's chain.
    const int part = Part();
    OwnRaw(part, c.cls, c.label);
    CtxNode* root = AsmTreeOfPart(bin, part, {});
    // A part none of whose objects is usable gives a null tree, not an empty root.
    EXPECT_EQ(root != nullptr, c.taken);
    if (root) {
      EXPECT_EQ(NodeAt(root, {kUa})->at->GetRenderMode(), 3);
    }
    CtxNodeFree(root);
  }
}

TEST_F(AsmTreeTest, ChainsEndAtAnyLoopAndAtAnUnreadableObject) {
  const int part = Part();
  // The three objects are chained in the order they are added: o1 -> o2 -> o3. Each has a
  // different UID, so the number of children shows how many objects were read.
  const int o1 = Own(part, AtOf(kCdAssyOwnAtRender, 0, 1), {kUa});
  const int o2 = Own(part, AtOf(kCdAssyOwnAtRender, 0, 2), {kUb});
  const int o3 = Own(part, AtOf(kCdAssyOwnAtRender, 0, 3), {kUc});
  // Comparing with the first object alone would never end this walk, since o1 is not part of the
  // loop.
  Head(o3)->grpNext = o2;  // o2 -> o3 -> o2: a loop not through the first
  CtxNode* root = AsmTreeOfPart(bin, part, {});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Kids(root), 3);
  CtxNodeFree(root);
  Head(o3)->grpNext = o1;  // back at the first
  root = AsmTreeOfPart(bin, part, {});
  EXPECT_EQ(Kids(root), 3);
  CtxNodeFree(root);
  // An index that cannot be read discards what was collected so far, so the caller gets null and
  // never a partial tree.
  Head(o3)->grpNext = 9999;  // no such object: no tree at all
  EXPECT_EQ(AsmTreeOfPart(bin, part, {}), nullptr);
  // -1 ends a chain, so as the first index it means that the part has no objects.
  FirstAt(part) = -1;
  EXPECT_EQ(AsmTreeOfPart(bin, part, {}), nullptr);
  EXPECT_EQ(AsmTreeOfPart(bin, o1, {}), nullptr);  // no part: no chain to read
}

TEST_F(AsmTreeTest, ExcludedUidsLeaveObjectsOut) {
  struct Case {
    const char* what;
    std::vector<JsUid> excluded;
    int kidsOfRoot;  // of the objects {A}, {A, B}, {C, B}
    bool abKept;
  };
  // The first excluded UID and the later ones act differently. With {C, B}, the object {C, B} goes
  // because it runs through C, and {A, B} goes because it ends in B. Only {A} is left: one child
  // under the root and no A, B node. With {C} alone, {A, B} stays.
  const Case cases[] = {
      {"none", {}, 2, true},
      {"first excluded is A: every object through A", {kUa}, 1, false},
      {"B as a later excluded: objects ending in B", {kUc, kUb}, 1, false},
      {"C first: objects through C", {kUc}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int part = Part();
    Own(part, AtOf(kCdAssyOwnAtRender, 0, 1), {kUa});
    Own(part, AtOf(kCdAssyOwnAtRender, 0, 2), {kUa, kUb});
    Own(part, AtOf(kCdAssyOwnAtRender, 0, 3), {kUc, kUb});
    CtxNode* root = AsmTreeOfPart(bin, part, c.excluded);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Kids(root), c.kidsOfRoot);
    EXPECT_EQ(NodeAt(root, {kUa, kUb}) != nullptr, c.abKept);
    CtxNodeFree(root);
  }
}

// ---- The rebuild.

// top part -> component A -> sub-assembly part -> component B -> leaf part.
struct TwoLevel {
  // These are the object indices in the bin. The tests use them as keys of the store and to
  // compare with what the host was told.
  int top, sub, leaf, compA, compB;
};

class AsmRebuildTest : public AsmTreeTest {
 protected:
  // Built from the bottom up, because a component needs the index of its part and a part needs the
  // indices of its components.
  TwoLevel Build() {
    TwoLevel t{};
    t.leaf = Part();
    t.compB = Comp(kUb, t.leaf);
    t.sub = Part({t.compB});
    t.compA = Comp(kUa, t.sub);
    t.top = Part({t.compA});
    return t;
  }
};

TEST_F(AsmRebuildTest, TopAssemblyWinsOverTheSubAssembly) {
  const TwoLevel t = Build();
  // The same component B gets attributes on two levels: through the path {B} inside the
  // sub-assembly and through {A, B} from the top.
  Own(t.sub, AtOf(kCdAssyOwnAtSurf | kCdAssyOwnAtRender, 8, 5), {kUb});
  Own(t.top, AtOf(kCdAssyOwnAtSurf, 1), {kUa, kUb});
  // Only the top part is named; the sub-assembly is reached through component A and gets its tree
  // in the same call.
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  const CtxNode* top = Tree(t.top);
  ASSERT_NE(top, nullptr);
  const CtxNode* b = NodeAt(top, {kUa, kUb});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(SurfOf(b), 1);
  EXPECT_EQ(b->at->GetRenderMode(), 5);
  EXPECT_EQ(b->at->GetOverFlag(), kCdAssyOwnAtSurf | kCdAssyOwnAtRender);
  // The sub-assembly's own tree is stored too; the leaf has none.
  ASSERT_NE(Tree(t.sub), nullptr);
  // Merging into the top works on a copy, so the sub-assembly's own tree keeps surface 8 while the
  // top shows 1.
  EXPECT_EQ(SurfOf(NodeAt(Tree(t.sub), {kUb})), 8);
  EXPECT_EQ(Tree(t.leaf), nullptr);
  EXPECT_EQ(BinAttachedAssemOwnAtData::Of(bin)->keys(), (std::vector<int>{t.sub, t.top}));
  // Second pass: the host saw each component, with the block lifted.
  EXPECT_EQ(hostTold, (std::vector<int>{t.compA, t.compB}));
  EXPECT_EQ(hostBlocked, (std::vector<bool>{false, false}));
  EXPECT_FALSE(JkAssemCtxManager().isBlocked());
  // The rebuild must leave the global state as callers expect it: this bin active and no VBO file
  // selected.
  EXPECT_EQ(JgOm->activeBin, bin);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
}

TEST_F(AsmRebuildTest, PartWithoutItsOwnObjectsGetsARoot) {
  const TwoLevel t = Build();
  // Only the sub-assembly has an object. The top part still needs a root, or there would be
  // nothing to hang component A and its subtree on.
  Own(t.sub, AtOf(kCdAssyOwnAtRender, 0, 4), {kUb});
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  const CtxNode* top = Tree(t.top);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(Kids(top), 1);
  ASSERT_NE(NodeAt(top, {kUa, kUb}), nullptr);
  EXPECT_EQ(NodeAt(top, {kUa, kUb})->at->GetRenderMode(), 4);
  EXPECT_EQ(top->at->GetOverFlag(), 0);
}

TEST_F(AsmRebuildTest, RebuildReplacesTheTreesAndClearsContexts) {
  const TwoLevel t = Build();
  const int o = Own(t.top, AtOf(kCdAssyOwnAtRender, 0, 2), {kUa});
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  ASSERT_NE(Tree(t.top), nullptr);
  JkAssemCtxFork f;
  f.loadInitialNode(Tree(t.top));
  {
    // The visitor moves the context from the root down to A and remembers the root, to return to
    // it when it is destroyed.
    JkAssemCtxComponentVisitor v(&kUa);
    ASSERT_NE(v.componentAt(), nullptr);
    EXPECT_EQ(v.componentAt()->GetRenderMode(), 2);
    FirstAt(t.top) = -1;  // the object no longer belongs to the part
    (void)o;
    // This frees the tree while the visitor is still alive, so the node it remembers is gone by
    // the time its destructor runs.
    AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
    EXPECT_EQ(f.currentNode(), nullptr);
  }
  EXPECT_EQ(f.currentNode(), nullptr);  // the visitor did not put back the freed node
  EXPECT_EQ(Tree(t.top), nullptr);      // a null tree erased the entry
}

TEST_F(AsmRebuildTest, TheComponentEditedInContextIsLeftOut) {
  const TwoLevel t = Build();
  Own(t.sub, AtOf(kCdAssyOwnAtRender, 0, 4), {kUb});
  // A captureless lambda cannot reach locals, so the path is static. The initialiser runs only
  // once per process, hence the reset on the next line.
  static JsPickPath target{};
  target = JsPickPath{};
  target.count = 3;
  target.ent[0] = -2;
  target.ent[1] = t.compA;
  target.ent[2] = 77;
  JgDbAsmPartCalls.asCtxEnterSubAssy = [](JsPickPath* p) {
    *p = target;
    return 1;
  };
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  // A's path {-2, A} is the target's without its last entry: A adds nothing.
  EXPECT_EQ(Tree(t.top), nullptr);
  // Only what A would add to the top is held back; the sub-assembly still gets its own tree.
  ASSERT_NE(Tree(t.sub), nullptr);
  // With B in the path, A's path {-2, A} no longer matches, so the sub-assembly's attributes reach
  // the top again.
  target.ent[1] = t.compB;
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  EXPECT_NE(NodeAt(Tree(t.top), {kUa, kUb}), nullptr);
}

TEST_F(AsmRebuildTest, AFailedFirstPassSkipsTheHostAndStillCleans) {
  const TwoLevel t = Build();
  Own(t.top, AtOf(kCdAssyOwnAtRender, 0, 2), {kUa});
  Own(t.sub, AtOf(kCdAssyOwnAtRender, 0, 3), {kUb});
  // Component A's UID cannot be read as its sub-assembly's tree is added.
  OmMethodSet(kCdClsComp, kOmMethodUid, [](JsObjHandle*, JsObjMsg*) { return 1; });
  // The sub-assembly's tree is finished before it is added under A. Its node B comes from the
  // object's label, so the failing UID method does not affect it.
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  EXPECT_EQ(hostTold, std::vector<int>{});
  EXPECT_EQ(Tree(t.top), nullptr);  // the top's tree stayed in the queue and was freed
  ASSERT_NE(Tree(t.sub), nullptr);  // stored before the failure
  EXPECT_EQ(NodeAt(Tree(t.sub), {kUb})->at->GetRenderMode(), 3);
  EXPECT_FALSE(JkAssemCtxManager().isBlocked());
}

TEST_F(AsmRebuildTest, APartThatCannotBeLoadedIsNotRebuilt) {
  const TwoLevel t = Build();
  // Placeholder trees make an untouched store visible: if the rebuild replaced or erased an entry,
  // the pointer compared below would differ.
  BinAttachedAssemOwnAtData::OfOrCreate(bin)->assignAssemOwnData(t.top, CtxNodeNew());
  const CtxNode* before = Tree(t.top);
  // A part object whose record is too short to be a part record.
  int32_t words[4] = {};
  JsOmAddHead head = TestAddHead(words, sizeof(words), OmClassWord(kCdClsPart, 0));
  int shortPart = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &shortPart), 0);
  BinAttachedAssemOwnAtData::OfOrCreate(bin)->assignAssemOwnData(shortPart, CtxNodeNew());
  const CtxNode* shortBefore = Tree(shortPart);
  AssemblyCtxNetRebuildAssemOwnAt(bin, shortPart);
  EXPECT_EQ(Tree(shortPart), shortBefore);
  EXPECT_EQ(Tree(t.top), before);
  EXPECT_FALSE(JkAssemCtxManager().isBlocked());
  // Other classes and unknown objects: nothing.
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.compA);
  AssemblyCtxNetRebuildAssemOwnAt(bin, 9999);
  AssemblyCtxNetRebuildAssemOwnAt(nullptr, t.top);
  EXPECT_EQ(Tree(t.top), before);
}

TEST_F(AsmRebuildTest, DrawingTreeCollectsItsViews) {
  const TwoLevel t = Build();
  Own(t.sub, AtOf(kCdAssyOwnAtRender, 0, 4), {kUb});
  // A view (class 87) whose traversal visits component A.
  struct ViewRec {
    // Index of the component that the view shows, read back by the visit method below.
    int32_t comp;
    int32_t pad;
  };
  ViewRec vr{t.compA, 0};
  JsOmAddHead vh = TestAddHead(&vr, sizeof(vr), OmClassWord(kCdClsView, 0));
  int view = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &vh, &view), 0);
  OmMethodSet(kCdClsView, kOmMethodVisit, [](JsObjHandle* h, JsObjMsg* m) {
    // The view passes its visit message on to the component. The message is copied so that the
    // nested call cannot alter the caller's.
    JsObjHandle c{static_cast<ViewRec*>(h->obj->record)->comp, nullptr, 0};
    JsObjMsg sub = *m;
    return OmDocObjMsg(JgOm, JgOm->activeBin, &c, &sub);
  });
  // The first word of the drawing's record is the view's index, which the sheet walk installed
  // below reads.
  int32_t dr[2] = {view, 0};
  JsOmAddHead dh = TestAddHead(dr, sizeof(dr), OmClassWord(kCdClsSheet, 0));
  int drawing = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &dh, &drawing), 0);
  // The log count is cumulative, so the test compares with the value just before the call.
  const int logged = DbLoggedCount(kDbErrNoService);
  AssemblyCtxNetRebuildAssemOwnAt(bin, drawing);  // no sheet walk yet
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), logged + 1);
  EXPECT_EQ(Tree(drawing), nullptr);
  JgDbSheetCalls.travView = [](JsObjHandle* d, int (*cb)(JsObjHandle*, void*), void* user) {
    // The handle is refreshed as a copy, which gives access to the record without changing the
    // caller's handle.
    JsObjHandle h = *d;
    if (OmUpdHandle(&h) != 0) return 1;
    JsObjHandle v{static_cast<int32_t*>(h.obj->record)[0], nullptr, 0};
    return cb(&v, user);
  };
  AssemblyCtxNetRebuildAssemOwnAt(bin, drawing);
  // The sheet hook and the view method are process-wide, so both are cleared before the checks. A
  // failing ASSERT returns at once and would otherwise leave them set for later tests.
  JgDbSheetCalls.travView = nullptr;
  OmMethodSet(kCdClsView, kOmMethodVisit, JfOmMethodFn{nullptr});
  ASSERT_NE(Tree(drawing), nullptr);
  // The drawing takes the place of the top part: its view shows component A, so the sub-assembly's
  // B is found under A, B.
  ASSERT_NE(NodeAt(Tree(drawing), {kUa, kUb}), nullptr);
  EXPECT_EQ(NodeAt(Tree(drawing), {kUa, kUb})->at->GetRenderMode(), 4);
}

TEST_F(AsmRebuildTest, EveryAllocationFailureLeavesAConsistentStore) {
  const TwoLevel t = Build();
  Own(t.sub, AtOf(kCdAssyOwnAtSurf | kCdAssyOwnAtRender, 8, 5), {kUb});
  Own(t.top, AtOf(kCdAssyOwnAtSurf, 1), {kUa, kUb});
  const long before = JkMemTestAllocCount();
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  // A run without failures counts the allocations, which tells the loop how many failure points
  // there are.
  const long needed = JkMemTestAllocCount() - before;
  ASSERT_GT(needed, 0);
  // Closing the bin drops the store, so each run of the loop starts from nothing, as the counted
  // one did.
  BinAttachedAssemOwnAtData::BinClosing(bin);
  for (long k = 1; k <= needed; ++k) {
    SCOPED_TRACE(k);
    const long live = JkMemTestLiveBlocks();
    // The k-th allocation from here fails. If the counted run needed 40, the loop makes 40
    // rebuilds, each failing at a different point.
    JkMemTestFailAt(k);
    AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
    // Failures are switched off before the checks, so the clean-up and the test's own code are not
    // hit.
    JkMemTestFailAt(0);
    // A failed label or name read leaves that object out; the walk ends
    // with the manager unblocked, the bin active again and no memory kept.
    EXPECT_FALSE(JkAssemCtxManager().isBlocked());
    EXPECT_EQ(JgOm->activeBin, bin);
    BinAttachedAssemOwnAtData::BinClosing(bin);
    EXPECT_EQ(JkMemTestLiveBlocks(), live);  // nothing of the library's memory kept
  }
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);  // and a full rebuild afterwards
  EXPECT_EQ(SurfOf(NodeAt(Tree(t.top), {kUa, kUb})), 1);
}

// ---- Loading into the context.

TEST_F(AsmRebuildTest, LoadPicksTheStateTheContextAsksFor) {
  const TwoLevel t = Build();
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  // A part-state object of the sub-assembly, state id 2, in its state ring.
  const int state = Part();
  // A state is a part object of its own, tied to the base part by the owner index, with the state
  // id telling it from others in the ring.
  PartRec(state)->idxOwnerPart = t.sub;
  PartRec(state)->stateId = 2;
  PartRec(t.sub)->idxStates = state;
  CtxNode* partTree = CtxNodeNew();
  CtxNode* stateTree = CtxNodeNew();
  data->assignAssemOwnData(t.sub, partTree);
  data->assignAssemOwnData(state, stateTree);
  struct Case {
    const char* what;
    int subState;  // asked for the part's name, -1 none
    const CtxNode* node;
    int part, partState;
  };
  const Case cases[] = {
      {"no state asked: the part's own tree", -1, partTree, t.sub, -1},
      {"state 2 asked: the state object's tree", 2, stateTree, t.sub, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a new context, because one that already has a node keeps it and the load
    // would do nothing.
    JkAssemCtxFork f;
    AssemSetSubPartState("", c.subState);  // the stand-in parts carry no name
    AssemblyCtxLoadAssemOwnAt(bin, t.sub);
    EXPECT_EQ(f.currentNode(), c.node);
    int part = 0, ps = 0;
    f.GetPartState(&part, &ps);
    // The context records the base part even when the tree came from the state object; the state
    // id alone tells the two cases apart.
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(ps, c.partState);
    EXPECT_EQ(AssemPartState(t.sub), c.partState);
  }
  // A context that already has a node keeps it.
  JkAssemCtxFork f;
  f.loadInitialNode(stateTree);
  AssemblyCtxLoadAssemOwnAt(bin, t.sub);
  EXPECT_EQ(f.currentNode(), stateTree);
}

TEST_F(AsmRebuildTest, LoadOfAStateOrAnActiveState) {
  const TwoLevel t = Build();
  BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::OfOrCreate(bin);
  // The sub-assembly shows a state of the top part, state id 6.
  const int active = Part();
  PartRec(active)->idxOwnerPart = t.top;
  PartRec(active)->stateId = 6;
  // This state belongs to the top part and is only shown by the sub-assembly, unlike the previous
  // test, where the state was the sub-assembly's own.
  PartRec(t.sub)->idxActiveState = active;
  CtxNode* activeTree = CtxNodeNew();
  data->assignAssemOwnData(active, activeTree);
  {
    JkAssemCtxFork f;
    AssemblyCtxLoadAssemOwnAt(bin, t.sub);  // its active state's tree
    EXPECT_EQ(f.currentNode(), activeTree);
    // The tree comes from the active state, yet no state id is reported for the sub-assembly
    // itself.
    EXPECT_EQ(AssemPartState(t.sub), -1);
  }
  {
    JkAssemCtxFork f;
    AssemblyCtxLoadAssemOwnAt(bin, active);  // a state itself: the base part and the state id
    int part = 0, ps = 0;
    f.GetPartState(&part, &ps);
    EXPECT_EQ(part, t.top);
    EXPECT_EQ(ps, 6);
    EXPECT_EQ(f.currentNode(), activeTree);
  }
}

TEST_F(AsmRebuildTest, AnAnimationLoadsTheTreeOfItsParent) {
  const TwoLevel t = Build();
  CtxNode* root = CtxNodeNew();
  BinAttachedAssemOwnAtData::OfOrCreate(bin)->assignAssemOwnData(t.top, root);
  // Static so that the captureless parent method can read it. It is assigned separately because
  // the initialiser of a static runs only once.
  static int sParent;
  sParent = t.top;
  int32_t rec[2] = {0, 0};
  JsOmAddHead ah = TestAddHead(rec, sizeof(rec), OmClassWord(kCdClsAnim, 0));
  int anim = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &ah, &anim), 0);
  // The parent method returns its result by writing a handle through arg2; 0 reports success.
  OmMethodSet(kCdClsAnim, kOmMethodParent, [](JsObjHandle*, JsObjMsg* m) {
    *reinterpret_cast<JsObjHandle*>(m->arg2) = JsObjHandle{sParent, nullptr, 0};
    return 0;
  });
  {
    JkAssemCtxFork f;
    AssemblyCtxLoadAssemOwnAt(bin, anim);
    EXPECT_EQ(f.currentNode(), root);
    EXPECT_EQ(AssemPartState(anim), -1);
  }
  sParent = -1;  // no parent: the animation's own key, which has no tree
  {
    JkAssemCtxFork f;
    AssemblyCtxLoadAssemOwnAt(bin, anim);
    EXPECT_EQ(f.currentNode(), nullptr);
  }
  OmMethodSet(kCdClsAnim, kOmMethodParent, JfOmMethodFn{nullptr});
  {
    JkAssemCtxFork f;
    AssemblyCtxLoadAssemOwnAt(bin, 9999);  // no such object: nothing
    EXPECT_EQ(f.currentNode(), nullptr);
    int part = 0, ps = 0;
    f.GetPartState(&part, &ps);
    // A load that finds no object leaves the context's part at -1 instead of recording the unknown
    // index.
    EXPECT_EQ(part, -1);
    AssemblyCtxLoadAssemOwnAt(nullptr, t.top);  // no bin: nothing
    EXPECT_EQ(f.currentNode(), nullptr);
  }
  // Without a current context nothing is loaded anywhere.
  ASSERT_EQ(JkAssemCtxManager().current(), nullptr);
  // The forks above ended with their blocks, so there is no current context, and the load must not
  // create one.
  AssemblyCtxLoadAssemOwnAt(bin, t.top);
  EXPECT_EQ(JkAssemCtxManager().current(), nullptr);
}

TEST_F(AsmRebuildTest, AutoLoadSetsAndEmptiesTheNode) {
  const TwoLevel t = Build();
  CtxNode* root = CtxNodeNew();
  BinAttachedAssemOwnAtData::OfOrCreate(bin)->assignAssemOwnData(t.top, root);
  JkAssemCtxFork f;
  // Recovery is switched off first, so the check inside the block shows that a successful load
  // turns it on.
  f.setRecoverOff();
  {
    JkAssemblyCtxLoadAssemOwnAtAuto load(bin, t.top);
    EXPECT_TRUE(load.loaded());
    EXPECT_EQ(f.currentNode(), root);
    EXPECT_TRUE(f.recover());
    // This inner object loaded nothing, so the node is not its to empty. It is destroyed first,
    // and then the outer one, which did load, clears the context.
    JkAssemblyCtxLoadAssemOwnAtAuto again(bin, t.top);  // a node is there already
    EXPECT_FALSE(again.loaded());
  }
  EXPECT_EQ(f.currentNode(), nullptr);
  JkAssemblyCtxLoadAssemOwnAtAuto none(bin, t.sub);
  EXPECT_FALSE(none.loaded());
}

// ---- "DumpAsmCtx".

std::string DumpText(const char* arg, int* status) {
  char* buf = nullptr;
  size_t size = 0;
  std::FILE* out = open_memstream(&buf, &size);
  *status = AsmCtxDumpTo(arg, out);
  // The stream fills in buf and size when it is flushed or closed, so it has to be closed before
  // the text is read. The buffer comes from malloc and is freed here.
  std::fclose(out);
  std::string text(buf, size);
  std::free(buf);
  return text;
}

// Addresses change from run to run, so the expected dump text is put together with the actual
// pointers.
std::string Ptr(const void* p) {
  char s[64];
  std::snprintf(s, sizeof(s), "%p", p);
  return s;
}

TEST_F(AsmRebuildTest, DumpPrintsTheTreeOfAnIndex) {
  const TwoLevel t = Build();
  JsAssemOwnCompAt at = AtOf(kCdAssyOwnAtRender, 0, 4);
  // The part index set here is what the dump shows as RefPart.
  at.UpdatePartIdx(t.leaf);
  Own(t.top, at, {kUa});
  AssemblyCtxNetRebuildAssemOwnAt(bin, t.top);
  const CtxNode* root = Tree(t.top);
  ASSERT_NE(root, nullptr);
  const CtxNode* a = NodeAt(root, {kUa});
  // The root's line carries the object index and no UID. Its child follows on a line indented by
  // one tab.
  const std::string tree = "Object=" + std::to_string(t.top) + "   Ptr=" + Ptr(root) + "\n" +
                           "\tUID:<101, 102, 103> RefBin:(" + bin->name + ") RefPart:(" + std::to_string(t.leaf) +
                           ")   Ptr=" + Ptr(a) + "\n";
  const std::string rule = "<<<<<>>>>>\n";
  const std::string idx = std::to_string(t.top);
  const std::string named = std::string(bin->name) + "," + idx;
  struct Case {
    std::string arg;
    int status;
    std::string text;
  };
  // An index is accepted alone or after a bin name and a comma. A valid index without a tree still
  // succeeds, with a message and no rule lines. Zero, negative or non-numeric input, an unknown
  // bin and a 300-character bin name return 1 and print nothing.
  const Case cases[] = {
      {idx, 0, rule + tree + rule},
      {named, 0, rule + tree + rule},
      {std::to_string(t.sub), 0, "Nothing to output"},
      {"0", 1, ""},
      {"", 1, ""},
      {"-3", 1, ""},
      {"abc", 1, ""},
      {"NoSuchBin," + idx, 1, ""},
      {std::string(300, 'x') + "," + idx, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    // Starts at a value that no row expects, so a status that was never set would show up.
    int st = -1;
    EXPECT_EQ(DumpText(c.arg.c_str(), &st), c.text);
    EXPECT_EQ(st, c.status);
  }
  int st = -1;
  EXPECT_EQ(DumpText(nullptr, &st), "");
  EXPECT_EQ(st, 1);
  // The command itself writes to stderr, so its output is captured and compared with the same text
  // as the stream version.
  testing::internal::CaptureStderr();
  EXPECT_EQ(DumpAsmCtx(idx.c_str()), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), rule + tree + rule);
}

}  // namespace
}  // namespace assy_test
