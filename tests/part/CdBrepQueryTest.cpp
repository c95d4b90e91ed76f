// Queries and traversals of a brep container over the shape and shell
// doubles.
#include <vector>

#include "BrepDoubles.h"
#include "DbLogged.h"
#include "access/CdTarg.h"
#include "common/DbMsg.h"
#include "core/JkEsc.h"
#include "om/OmMethods.h"

namespace {

using BrepQuery = BrepWorldTest;

JsObjHandle H(int idx) { return JsObjHandle{idx, nullptr, 0}; }

// The brep made by Build gives the first member of each group. The empty one shows that having no
// member is no error: the status stays 0 and the index is -1.
TEST_F(BrepQuery, TheFirstMembersAndHasQueries) {
  Build();
  JsObjHandle h = H(b);
  int out = 0;
  ASSERT_EQ(CdBrepFirstShape(&h, &out), 0);
  EXPECT_EQ(out, shape_[0]);
  ASSERT_EQ(CdBrepFirstShell(&h, &out), 0);
  EXPECT_EQ(out, s_[0]);
  ASSERT_EQ(CdBrepFirstShellIdx(b, &out), 0);
  EXPECT_EQ(out, s_[0]);
  ASSERT_EQ(CdBrepShells(&h, &out), 0);
  EXPECT_EQ(out, s_[0]);
  EXPECT_EQ(CdBrepHasShape(&h), 1);
  EXPECT_EQ(CdBrepHasEdges(&h), 1);
  EXPECT_EQ(CdBrepHasShell(&h), 1);
  EXPECT_EQ(CdBrepHasShell2(b), 1);
  EXPECT_EQ(CdBrepHasObj(&h), 1);
  // An empty brep.
  const int e = Brep();
  JsObjHandle eh = H(e);
  ASSERT_EQ(CdBrepFirstShape(&eh, &out), 0);
  EXPECT_EQ(out, -1);
  ASSERT_EQ(CdBrepFirstShell(&eh, &out), 0);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CdBrepHasShape(&eh), 0);
  EXPECT_EQ(CdBrepHasEdges(&eh), 0);
  EXPECT_EQ(CdBrepHasShell(&eh), 0);
  EXPECT_EQ(CdBrepHasShell2(e), 0);
  EXPECT_EQ(CdBrepHasObj(&eh), 0);
}

// A wrong class differs from an empty brep by its status: the index is -1 in both, but here the
// call answers 1. Calls that return their result directly have no status and answer 0.
TEST_F(BrepQuery, ANonBrepIsAClassError) {
  const int shell = Shell();
  JsObjHandle h = H(shell);
  int out = 5;
  JkErrTestClear();
  EXPECT_EQ(CdBrepFirstShape(&h, &out), 1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CdBrepFirstShell(&h, &out), 1);
  EXPECT_EQ(CdBrepShells(&h, &out), 1);
  EXPECT_EQ(out, -1);
  EXPECT_EQ(CdBrepHasShape(&h), 0);
  EXPECT_EQ(CdBrepHasEdges(&h), 0);
  EXPECT_EQ(CdBrepHasShell(&h), 0);
  EXPECT_EQ(CdBrepHasObj(&h), 0);
  EXPECT_EQ(CdBrepLastShell(&h), 0);
  EXPECT_EQ(CdBrepShellById(&h, 1), 0);
  EXPECT_EQ(CdBrepNextEdgeNum(&h, &out), 1);
  EXPECT_EQ(CdBrepOuterShellCnt(&h), 0);
  EXPECT_EQ(CdBrepDanglingShells(&h), 0);
  // This count is the base for the quiet calls below, which must not raise it. The last call must,
  // which shows that logging still works at that point.
  const int logged = JkErrTestCount();
  // The quiet ones log nothing.
  EXPECT_EQ(CdBrepHasShell2(shell), 0);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  // Both shell walks refuse the object with 1; this one does so without a log entry, the next one
  // with one.
  EXPECT_EQ(CdBrepMsgShells(&h, &m), 1);
  EXPECT_EQ(JkErrTestCount(), logged);
  EXPECT_EQ(CdBrepTravShells(&h, &m), 1);
  EXPECT_GT(JkErrTestCount(), logged);
}

TEST_F(BrepQuery, ThePartIsTheParentOrTheActivePartTarget) {
  const int part = Plain(89);
  const int owned = Brep(part);
  JsObjHandle h = H(owned);
  int out = 0;
  ASSERT_EQ(CdBrepGetPart(&h, &out), 0);
  EXPECT_EQ(out, part);
  // A parent of another class, and no part target: -1.
  const int byFeature = Brep(Plain(48));
  JsObjHandle f = H(byFeature);
  ASSERT_EQ(CdBrepGetPart(&f, &out), 0);
  EXPECT_EQ(out, -1);
  // A handle that cannot be refreshed: 1.
  JsObjHandle gone = H(9999);
  EXPECT_EQ(CdBrepGetPart(&gone, &out), 1);
  EXPECT_EQ(out, -1);
  // A brep with no part has a modification count of 0, not an error.
  EXPECT_EQ(CdBrepModCount(&f), 0);
}

// Word 1 points to the request number and word 2 to the value. A negative number asks for a read;
// it is left as it is when answered and set to 0 when the variable is not known here.
int PartVar(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -231) {
    *reinterpret_cast<int32_t*>(msg->arg2) = 41;
    return 0;
  }
  *code = 0;
  return 0;
}

TEST_F(BrepQuery, TheModificationCountIsTheOwningParts) {
  // The double is set for the class of the parent, so 41 can only arrive if the brep finds its
  // part and asks it for variable 231.
  OmMethodSet(89, kOmMethodVar, PartVar);
  const int owned = Brep(Plain(89));
  JsObjHandle h = H(owned);
  EXPECT_EQ(CdBrepModCount(&h), 41);
}

TEST_F(BrepQuery, LastShellAndShellById) {
  Build();
  JsObjHandle h = H(b);
  // The last shell is found by the next-shell links and not by group order, in which s_[4] comes
  // last.
  EXPECT_EQ(CdBrepLastShell(&h), s_[1]);
  Sh(s_[2])->id = 7;
  Sh(s_[4])->id = 9;
  struct Case {
    int id;
    int shell;
  };
  // Id 8 lies between two ids in use and belongs to no shell. Not found is 0 here, where other
  // queries use -1.
  for (const Case c : {Case{7, s_[2]}, Case{9, s_[4]}, Case{8, 0}})
    EXPECT_EQ(CdBrepShellById(&h, c.id), c.shell) << c.id;
  // Every shell has a next shell (the chain comes back): no last shell.
  for (int k = 0; k < 5; ++k) Sh(s_[k])->nextShell = s_[(k + 1) % 5];
  EXPECT_EQ(CdBrepLastShell(&h), 0);
}

// The record holds the next number to hand out. Two edge numbers, 1 and 2, leave 3 stored, and one
// face number leaves 2. Each number given marks the brep once, hence three more modifications.
TEST_F(BrepQuery, RunningNumbersCountUpAndMarkTheBrep) {
  const int e = Brep();
  JsObjHandle h = H(e);
  const int mods = Mods(e);
  int n = 0;
  for (int want : {1, 2}) {
    ASSERT_EQ(CdBrepNextEdgeNum(&h, &n), 0);
    EXPECT_EQ(n, want);
  }
  ASSERT_EQ(CdBrepNextFaceNum(&h, &n), 0);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(Rec(e)->nextEdgeNum, 3);
  EXPECT_EQ(Rec(e)->nextFaceNum, 2);
  EXPECT_EQ(Mods(e), mods + 3);
}

// Traversal callback: records each object reached; stops at the object of
// word 1 with -1 when one is given.
std::vector<int> gSeen;
// The stop answer is 5, so a walk that passes the callback's answer on can be told from one that
// reports its own failure as 1. With a null word 1 the callback never stops.
int Seen(JsObjHandle* h, JsObjMsg* msg) {
  gSeen.push_back(h->idx);
  const int* stopAt = reinterpret_cast<const int*>(msg->arg1);
  return stopAt && *stopAt == h->idx ? 5 : 0;
}

TEST_F(BrepQuery, EachTraversalReachesItsGroup) {
  Build();
  JsObjHandle h = H(b);
  using Trav = int (*)(JsObjHandle*, JsObjMsg*);
  struct Case {
    Trav trav;
    std::vector<int> want;
  };
  // Each walk must reach its own group alone and in group order. The two shell walks share a
  // group, and CdBrepMsgGrp is the one that covers the edges.
  const std::vector<Case> cases = {
      {CdBrepTravShells, {s_[0], s_[1], s_[2], s_[3], s_[4]}},
      {CdBrepMsgShells, {s_[0], s_[1], s_[2], s_[3], s_[4]}},
      {CdBrepTravLoops, {loop_[0], loop_[1]}},
      {CdBrepTravVrtxs, {vtx_[0], vtx_[1], vtx_[2], vtx_[3]}},
      {CdBrepMsgGrp, {edge_[0], edge_[1], edge_[2]}},
      {CdBrepTravShapes, {shape_[0], shape_[1], shape_[2]}},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    gSeen.clear();
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    // The callback travels as an integer in word 2, so its signature must match what the walk
    // calls: a handle and the message.
    m.arg2 = reinterpret_cast<uintptr_t>(&Seen);
    ASSERT_EQ(cases[k].trav(&h, &m), 0) << k;
    EXPECT_EQ(gSeen, cases[k].want) << k;
  }
  // The first non-zero answer stops the walk and is the answer.
  gSeen.clear();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  const int stopAt = loop_[0];
  // Word 1 holds the address of the index and not the index itself, so stopAt has to outlive the
  // walk.
  m.arg1 = reinterpret_cast<uintptr_t>(&stopAt);
  m.arg2 = reinterpret_cast<uintptr_t>(&Seen);
  EXPECT_EQ(CdBrepTravLoops(&h, &m), 5);
  EXPECT_EQ(gSeen, std::vector<int>{loop_[0]});
}

TEST_F(BrepQuery, FacesAreReachedShellByShellAndAnEscapeStops) {
  Build();
  const int f1 = Face(), f2 = Face(), f3 = Face();
  for (int f : {f1, f2}) ASSERT_EQ(CdShellAddFace(s_[0], f), 0);
  ASSERT_EQ(CdShellAddFace(s_[2], f3), 0);
  JsObjHandle h = H(b);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&Seen);
  gSeen.clear();
  ASSERT_EQ(CdBrepTravFaces(&h, &m), 0);
  // The shells without faces, such as s_[1], are passed over without ending the walk.
  EXPECT_EQ(gSeen, (std::vector<int>{f1, f2, f3}));
  // A raised escape flag stops before the first shell.
  gSeen.clear();
  JgEscapeFlag = 1;
  EXPECT_EQ(CdBrepTravFaces(&h, &m), 1);
  // The flag is global and would stop the later walks as well, so it is lowered before anything
  // else is checked.
  JgEscapeFlag = 0;
  EXPECT_TRUE(gSeen.empty());
  // An escape the check reports stops the walk too: polled every shell, the
  // check runs once the count passes the interval, before the second shell.
  ASSERT_EQ(JkEscStart(1), 0);
  JkEscTestTrigger(1);
  gSeen.clear();
  EXPECT_EQ(CdBrepTravFaces(&h, &m), 1);
  // Both faces belong to s_[0]: the escape is noticed between shells, never between the faces of
  // one shell.
  EXPECT_EQ(gSeen, (std::vector<int>{f1, f2}));
  JkEscTestTrigger(0);
  ASSERT_EQ(JkEscEnd(), 0);
  // A member of the shell group that is no shell: 1 when it is reached.
  ASSERT_EQ(OmGrpAdd2(&Rec(b)->shellGrp, Obj(54)), 0);
  gSeen.clear();
  EXPECT_EQ(CdBrepTravFaces(&h, &m), 1);
  EXPECT_EQ(gSeen, (std::vector<int>{f1, f2, f3}));
}

TEST_F(BrepQuery, TheNetworkMessageGoesToAllGroupsOrToTheEdgesOnly) {
  Build();
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTrav);
  m.arg2 = reinterpret_cast<uintptr_t>(&Seen);
  gSeen.clear();
  ASSERT_EQ(OmNetMsgIdx(b, &m), 0);
  const size_t all = gSeen.size();
  // The brep, 3 shapes, 5 shells, 2 loops, 3 edges, 4 vertices.
  EXPECT_EQ(all, 18u);
  // The choice is global state and holds for every later message until CdBrepTravReset. The brep
  // itself is still reached.
  CdBrepTravOnlyEdges();
  gSeen.clear();
  ASSERT_EQ(OmNetMsgIdx(b, &m), 0);
  EXPECT_EQ(gSeen, (std::vector<int>{b, edge_[0], edge_[1], edge_[2]}));
  CdBrepTravReset();
  gSeen.clear();
  ASSERT_EQ(OmNetMsgIdx(b, &m), 0);
  EXPECT_EQ(gSeen.size(), all);
}

}  // namespace

namespace {

TEST_F(BrepQuery, ThePartTargetWhoseBrepThisIsIsThePart) {
  OmMethodSet(89, kOmMethodVar, brep_doubles::Var);
  const int part = Obj(89);
  // The parent is no part, so only the target can supply the answer.
  const int e = Brep(Plain(48));
  JsTargObj targ{};
  targ.cls = 89;
  targ.handle = JsObjHandle{part, nullptr, 0};
  JsTargObj* saved = JgTargObj;
  // The global now points to a local object, so it must be put back before the test returns, as
  // must the slot of the bin table.
  JgTargObj = &targ;
  JsObjBin* savedBin = doc->bins[kCdTargSlot];
  doc->bins[kCdTargSlot] = bin;
  JsObjHandle h = H(e);
  struct Case {
    int partBrep;  // the part's variable 59
    int want;
  };
  // The target is taken only if its variable 59 names this very brep: e gives the part, e + 100
  // gives -1.
  for (const Case c : {Case{e, part}, Case{e + 100, -1}}) {
    W(part)[2] = c.partBrep;
    int out = 0;
    ASSERT_EQ(CdBrepGetPart(&h, &out), 0);
    EXPECT_EQ(out, c.want) << c.partBrep;
  }
  // The target's bin is not the active one: no part.
  W(part)[2] = e;
  doc->bins[kCdTargSlot] = nullptr;
  int out = 0;
  ASSERT_EQ(CdBrepGetPart(&h, &out), 0);
  EXPECT_EQ(out, -1);
  doc->bins[kCdTargSlot] = savedBin;
  JgTargObj = saved;
}

}  // namespace
