// Groups of the active bin, and the filter codes the group searches use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "OmTestAdd.h"
#include "access/CdAccessState.h"
#include "access/JsObjGenAt.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "pick/PickHooks.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "pick/CdGroup.h"
#include "pick/CdTargSupp.h"
#include "access/CdPathAct.h"
#include "access/CdTarg.h"
#include "om/OmBin.h"
#include "om/OmFile.h"
#include "om/OmMsg.h"

namespace {
constexpr int kMemberCls = 471;  // a member class answering names, features, variables
// The Tpl hook answers for objects of this class alone, so a member of kMemberCls has no template
// even if its name looks like one.
constexpr int kFtrCls = 48;

// Add passes one of these as the object's whole record, and the handlers below read and write it
// in place. Counters and last-seen values let a test check which messages arrived.
struct MemberRec {
  char name[64];
  char tpl[32];
  int32_t ftr;
  double order;    // variable 192
  int32_t regens;  // messages 39 received
  int32_t lastRegenFlag;
  int32_t disps;  // messages 6 received
  int32_t lastDepth;
  int32_t var7;   // variable 7, written by CdGrpVarSet
  uint8_t attr3;  // third further attribute byte (0xff: not given)
};

// Needs a handle already brought up to date by OmUpdHandle, since a handle built as {idx, nullptr,
// 0} has no obj to read through.
MemberRec* Rec(JsObjHandle* h) { return static_cast<MemberRec*>(h->obj->record); }

int Name(JsObjHandle* h, JsObjMsg* m) { return OmNameSet(reinterpret_cast<JsOmName*>(m->arg2), Rec(h)->name); }
int Ftr(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<int32_t*>(m->arg2) = Rec(h)->ftr;
  return 0;
}
// The new value comes in through arg1, whereas Ftr hands its answer out through arg2.
int SetFtr(JsObjHandle* h, JsObjMsg* m) {
  Rec(h)->ftr = *reinterpret_cast<const int32_t*>(m->arg1);
  return 0;
}
// A negative code asks for a variable and a positive one sets it: -192 hands out order, 7 stores
// into var7. Any other code is zeroed while the status stays 0, so the return value alone does not
// tell an unknown variable.
int Var(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code == -192) {
    *reinterpret_cast<double*>(m->arg2) = Rec(h)->order;
    return 0;
  }
  if (*code == 7) {
    Rec(h)->var7 = *reinterpret_cast<const int32_t*>(m->arg2);
    return 0;
  }
  *code = 0;
  return 0;
}
// Notes the global flag at the moment of the message, because CdGrpRegenIdx has put it back by the
// time a test can look.
int Regen(JsObjHandle* h, JsObjMsg*) {
  ++Rec(h)->regens;
  Rec(h)->lastRegenFlag = JgCdRegenIsActive;
  return 0;
}
int Disp(JsObjHandle* h, JsObjMsg* m) {
  ++Rec(h)->disps;
  Rec(h)->lastDepth = m->depth;
  return 0;
}
// Writes the byte and its valid mark together. With attr3 at 0xff neither is touched, which is how
// a test makes an object without this attribute.
int Attr(JsObjHandle* h, JsObjMsg* m) {
  auto* at = reinterpret_cast<JsObjGenAt*>(m->arg1);
  if (Rec(h)->attr3 != 0xff) {
    at->attr[2] = Rec(h)->attr3;
    at->validAttr[2] = 1;
  }
  return 0;
}

// The template hook as the feature subsystem would give it.
int Tpl(JsObjHandle* h, char* name) {
  // The refresh must come first, as classId is read through h->obj; a handle that cannot be
  // refreshed ends the test before that read.
  if (OmUpdHandle(h) != 0 || h->obj->classId != kFtrCls) return 1;
  // Copies the full 32 bytes, so the caller's buffer must be at least that large. Add leaves the
  // last byte zero, so the copy is terminated.
  std::memcpy(name, Rec(h)->tpl, sizeof(Rec(h)->tpl));
  return 0;
}

// Both classes get the same handlers, so members of the two differ only by class number and by
// what Tpl answers.
void Install(int cls) {
  OmMethodSet(cls, 32, Name);
  OmMethodSet(cls, 63, Ftr);
  OmMethodSet(cls, 68, SetFtr);
  OmMethodSet(cls, 27, Var);
  OmMethodSet(cls, 39, Regen);
  OmMethodSet(cls, 6, Disp);
  OmMethodSet(cls, 35, Attr);
}
// The list must match the numbers in Install, or a handler stays set for the class after the test.
// OmMethodSet takes a class and no document, so freeing the document is not relied on for this.
void Remove(int cls) {
  for (int m : {32, 63, 68, 27, 39, 6, 35}) OmMethodSet(cls, m, static_cast<JfOmMethodFn>(nullptr));
}

// Gives each test an empty document reached through JgOm, with handlers for two classes. Objects
// are made by Add, linked by Group and read back by Names or At, all in whichever bin is active at
// the time.
class CdGroup : public ::testing::Test {
 protected:
  // JgOm has to be set before a test starts, because OmUpdHandle and the group calls under test
  // are given no document. Clearing the error log last makes DbLoggedCount count this test's
  // errors only.
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    Install(kMemberCls);
    Install(kFtrCls);
    JkDbFtrInqTpl = Tpl;
    JkErrTestClear();
  }
  // The globals are cleared before the document is freed, so JgOm does not point at released
  // memory.
  void TearDown() override {
    JkDbFtrInqTpl = nullptr;
    Remove(kMemberCls);
    Remove(kFtrCls);
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  // Returns the new object's index; the object belongs to no group yet. Names are cut to 63
  // characters and templates to 31, and the zeroed record supplies the terminator.
  int Add(const char* name, int cls = kMemberCls, int ftr = -1, double order = 0, const char* tpl = "") {
    MemberRec r{};
    std::strncpy(r.name, name, sizeof(r.name) - 1);
    std::strncpy(r.tpl, tpl, sizeof(r.tpl) - 1);
    r.ftr = ftr;
    r.order = order;
    // Must be set by hand: the zero from the initializer would count as a given attribute byte of
    // value 0.
    r.attr3 = 0xff;
    JsOmAddHead h = TestAddHead(&r, sizeof(r), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &h, &idx), 0);
    return idx;
  }
  // A group of the given members in that order; its first member.
  int Group(const std::vector<int>& members) {
    // -1 means no group yet. The first add writes the new group's first member here and later adds
    // use it to find the group; an empty list returns -1.
    int first = -1;
    for (int m : members) {
      JsObjHandle h{m, nullptr, 0};
      EXPECT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &h, &first), 0);
    }
    return first;
  }
  // Lists the group from first onwards. EXPECT is used because the ASSERT macros return without a
  // value and so cannot stand in a function that returns one.
  std::vector<std::string> Names(int first) {
    int n = 0;
    int* list = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, doc->activeBin, first, &n, &list), 0);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      JsObjHandle h{list[i], nullptr, 0};
      EXPECT_EQ(OmUpdHandle(&h), 0);
      // A head (class 15) carries no MemberRec, so its record must not be read as one.
      out.push_back(h.obj->classId == 15 ? "<head>" : Rec(&h)->name);
    }
    JkMemFree(&list);
    return out;
  }
  // A target bin "model" in slot 4 made the active bin; the bin it replaced.
  JsObjBin* UseModelBin() {
    // Call this before adding objects: Add and Group work in doc->activeBin, so whatever was added
    // earlier stays in the replaced bin.
    EXPECT_EQ(OmBinSetTarget("model", 4, 0), 0);
    JsObjBin* saved = doc->activeBin;
    doc->activeBin = doc->bins[4];
    return saved;
  }
  // The slot is emptied and the old bin made active before the close, so the document no longer
  // refers to the bin being closed or meets it again in OmDocFree.
  void DropModelBin(JsObjBin* saved) {
    JsObjBin* model = doc->bins[4];
    doc->bins[4] = nullptr;
    doc->activeBin = saved;
    OmBinClose(&model);
  }
  MemberRec* At(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return Rec(&h);
  }
  JsObjDoc* doc = nullptr;
};

using V = std::vector<std::string>;

// Covers a place in the middle, at the end and before the first member. The starting groups are
// already in order, so only the added object has to find its place.
TEST_F(CdGroup, SortedInsertionByName) {
  const struct {
    std::vector<const char*> group;
    const char* added;
    V expect;
  } cases[] = {
      {{"A", "C"}, "B", {"A", "B", "C"}},
      {{"A", "C"}, "D", {"A", "C", "D"}},
      // Below every member: the new object becomes the first member.
      {{"B", "C"}, "A", {"A", "B", "C"}},
      // Byte order: upper case before lower case.
      {{"B", "a"}, "Z", {"B", "Z", "a"}},
  };
  // All cases share one document, so names such as "A" occur in several groups. The insertions
  // still succeed: a name has to be unique only within its group.
  for (const auto& c : cases) {
    std::vector<int> members;
    for (const char* n : c.group) members.push_back(Add(n));
    int first = Group(members);
    JsObjHandle h{Add(c.added), nullptr, 0};
    ASSERT_EQ(CdGrpAddTo_Sort(nullptr, &h, &first), 0) << c.added;
    EXPECT_EQ(Names(first), c.expect) << c.added;
  }
}

// The group is known by its first member's index, so the caller's variable is both input and
// output. After "A" goes before "M" the old index no longer names the start.
TEST_F(CdGroup, ANewFirstMemberMovesTheGroupToIt) {
  int first = Group({Add("M"), Add("N")});
  JsObjHandle h{Add("A"), nullptr, 0};
  ASSERT_EQ(CdGrpAddTo_Sort(nullptr, &h, &first), 0);
  EXPECT_EQ(first, h.idx);
  // A second insertion works on the moved group.
  JsObjHandle g{Add("B"), nullptr, 0};
  ASSERT_EQ(CdGrpAddTo_Sort(nullptr, &g, &first), 0);
  EXPECT_EQ(Names(first), (V{"A", "B", "M", "N"}));
}

TEST_F(CdGroup, ADuplicateNameIsRefusedWithError84) {
  int first = Group({Add("A"), Add("C")});
  JsObjHandle h{Add("A"), nullptr, 0};
  // The refused object is not linked in and first keeps its value; the object itself still exists
  // in the bin.
  EXPECT_EQ(CdGrpAddTo_Sort(nullptr, &h, &first), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameInUse), 1);
  EXPECT_EQ(Names(first), (V{"A", "C"}));
}

TEST_F(CdGroup, AnEmptyGroupStartsWithTheObject) {
  int first = -1;
  JsObjHandle h{Add("X"), nullptr, 0};
  ASSERT_EQ(CdGrpAddTo_Sort(nullptr, &h, &first), 0);
  EXPECT_EQ(first, h.idx);
}

// A head stays first whatever is inserted. "A" sorts before "B" but lands behind the head, and
// first keeps the head's index.
TEST_F(CdGroup, AHeadMemberIsNeverCompared) {
  int head = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
  int first = head;
  JsObjHandle b{Add("B"), nullptr, 0};
  ASSERT_EQ(CdGrpAddTo_Sort(nullptr, &b, &first), 0);
  JsObjHandle a{Add("A"), nullptr, 0};
  ASSERT_EQ(CdGrpAddTo_Sort(nullptr, &a, &first), 0);
  EXPECT_EQ(first, head);
  EXPECT_EQ(Names(first), (V{"<head>", "A", "B"}));
}

// The key is variable 192, not the name: 2.0 goes between 1.0 and 3.0, giving p, r, q. 0.5 becomes
// the new first member, and a second 3.0 is refused like a duplicate name.
TEST_F(CdGroup, SortedInsertionByValue) {
  int first = Group({Add("p", kMemberCls, -1, 1.0), Add("q", kMemberCls, -1, 3.0)});
  JsObjHandle h{Add("r", kMemberCls, -1, 2.0), nullptr, 0};
  ASSERT_EQ(CdDocGrpAddVar(nullptr, &h, &first), 0);
  EXPECT_EQ(Names(first), (V{"p", "r", "q"}));
  JsObjHandle low{Add("s", kMemberCls, -1, 0.5), nullptr, 0};
  ASSERT_EQ(CdDocGrpAddVar(nullptr, &low, &first), 0);
  EXPECT_EQ(first, low.idx);
  JsObjHandle same{Add("t", kMemberCls, -1, 3.0), nullptr, 0};
  EXPECT_EQ(CdDocGrpAddVar(nullptr, &same, &first), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNameInUse), 1);
  EXPECT_EQ(Names(first), (V{"s", "p", "r", "q"}));
}

// A miss is not an error: the status is 0 and the handle comes back with idx -1 and a null obj, so
// callers must look at idx.
TEST_F(CdGroup, FindByNameExactlyOrIgnoringCase) {
  const int a = Add("Alpha"), b = Add("Beta");
  const int first = Group({a, b});
  JsObjHandle h{};
  ASSERT_EQ(CdGrpFindName(first, "Beta", &h), 0);
  EXPECT_EQ(h.idx, b);
  ASSERT_EQ(CdGrpFindName(first, "beta", &h), 0);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(h.obj, nullptr);
  ASSERT_EQ(CdGrpFindNameUtil(first, "beta", 1, &h), 0);
  EXPECT_EQ(h.idx, b);
  ASSERT_EQ(CdGrpFindName(first, "Gamma", &h), 0);
  EXPECT_EQ(h.idx, -1);
}

// Matches come in group order in an array the caller frees. With no match the count is 0 and the
// pointer null, leaving nothing to free.
TEST_F(CdGroup, AllMatchesOfAName) {
  const int a = Add("X"), b = Add("Y"), c = Add("X");
  const int first = Group({a, b, c});
  int n = -1;
  int* list = nullptr;
  ASSERT_EQ(CdGrpAllMtchName(first, "X", &n, &list), 0);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(list[0], a);
  EXPECT_EQ(list[1], c);
  JkMemFree(&list);
  ASSERT_EQ(CdGrpAllMtchName(first, "Z", &n, &list), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list, nullptr);
}

// The first feature in group order whose template starts with the text wins: "Ft" fits both
// features and gives boss. A miss is 0 here, not the -1 of the name searches.
TEST_F(CdGroup, FindByTemplatePrefix) {
  const int plain = Add("FtHole");  // not a feature: never found by template
  const int boss = Add("f1", kFtrCls, -1, 0, "FtBoss");
  const int hole = Add("f2", kFtrCls, -1, 0, "FtHoleCbore");
  const int first = Group({plain, boss, hole});
  EXPECT_EQ(CdGrpFindTpl(first, "FtHole"), hole);
  EXPECT_EQ(CdGrpFindTpl(first, "Ft"), boss);
  EXPECT_EQ(CdGrpFindTpl(first, "ftboss"), 0);  // case counts
  EXPECT_EQ(CdGrpFindTpl(first, "FtCut"), 0);
  // Without the template hook no template can be read.
  JkDbFtrInqTpl = nullptr;
  EXPECT_EQ(CdGrpFindTpl(first, "Ft"), 0);
}

// Class and feature must both match: b has feature 7 but the wrong class, so the search goes on to
// c. The return value is 1 for found and 0 for not found.
TEST_F(CdGroup, FindByFeatureAlongTheRing) {
  const int a = Add("a", kMemberCls, 5), b = Add("b", kFtrCls, 7), c = Add("c", kMemberCls, 7);
  Group({a, b, c});
  JsObjHandle start{a, nullptr, 0};
  JsObjHandle h{};
  // Without flag 0x40 on the start object nothing is walked.
  EXPECT_EQ(CdGrpFindFtr(&start, kMemberCls, 7, &h), 0);
  EXPECT_EQ(h.idx, -1);
  // The flag sits in the object, not in the handle, so the handle has to be refreshed before it
  // can be set.
  ASSERT_EQ(OmUpdHandle(&start), 0);
  start.obj->flags |= 0x40;
  EXPECT_EQ(CdGrpFindFtr(&start, kMemberCls, 7, &h), 1);
  EXPECT_EQ(h.idx, c);
  EXPECT_EQ(CdGrpFindFtr(&start, kMemberCls, 9, &h), 0);
  EXPECT_EQ(h.idx, -1);
}

// The second argument selects members by their present feature: 5 changes a alone. 0 selects all
// of them, even c, whose feature is -1.
TEST_F(CdGroup, UpdateFeatureOfMatchingOrAllMembers) {
  const int a = Add("a", kMemberCls, 5), b = Add("b", kMemberCls, 6), c = Add("c", kMemberCls, -1);
  const int first = Group({a, b, c});
  ASSERT_EQ(CdGrpUpdateFtr(first, 5, 9), 0);
  EXPECT_EQ(At(a)->ftr, 9);
  EXPECT_EQ(At(b)->ftr, 6);
  EXPECT_EQ(At(c)->ftr, -1);
  ASSERT_EQ(CdGrpUpdateFtr(first, 0, 4), 0);
  EXPECT_EQ(At(a)->ftr, 4);
  EXPECT_EQ(At(b)->ftr, 4);
  EXPECT_EQ(At(c)->ftr, 4);
}

TEST_F(CdGroup, RegenerateDisplayAndSetVariables) {
  const int a = Add("a"), b = Add("b");
  const int first = Group({a, b});
  // Starts from a known value, so that the 1 seen by the members and the 0 afterwards both come
  // from the call.
  JgCdRegenIsActive = 0;
  ASSERT_EQ(CdGrpRegenIdx(first), 0);
  EXPECT_EQ(At(a)->regens, 1);
  EXPECT_EQ(At(b)->lastRegenFlag, 1);
  EXPECT_EQ(JgCdRegenIsActive, 0);
  // The level travels as the message's depth. 0 and 300 arrive as 255, while 17 and 255 arrive
  // unchanged.
  for (const auto& [level, depth] : std::vector<std::pair<int, int>>{{0, 255}, {300, 255}, {17, 17}, {255, 255}}) {
    ASSERT_EQ(CdGrpDisp(first, level), 0);
    EXPECT_EQ(At(b)->lastDepth, depth) << level;
  }
  const int32_t v = 42;
  ASSERT_EQ(CdGrpVarSet(first, 7, &v), 0);
  EXPECT_EQ(At(a)->var7, 42);
  EXPECT_EQ(At(b)->var7, 42);
  // An index of -1 is an empty group: nothing is sent and the call succeeds.
  EXPECT_EQ(CdGrpVarSet(-1, 7, &v), 0);
}

// The delete callback receives just an index, so the one to delete is passed through this global.
int gDelete = 0;
int DeleteOne(int index) { return index == gDelete ? 1 : 0; }
int DeleteAll(int) { return 1; }

// The first call deletes b, so first still names a surviving member afterwards.
TEST_F(CdGroup, DeleteMembersThenAnEmptyHead) {
  const int a = Add("a"), b = Add("b");
  const int first = Group({a, b});
  gDelete = b;
  ASSERT_EQ(CdGrpDelObjsIf(first, DeleteOne), 0);
  EXPECT_EQ(Names(first), (V{"a"}));
  // A group under a head: when only the head is left it goes too.
  int head = -1;
  ASSERT_EQ(OmDocHeadCreate(doc, doc->activeBin, 0, 0, &head), 0);
  int field = head;
  JsObjHandle c{Add("c"), nullptr, 0};
  ASSERT_EQ(OmDocGrpAddTo(doc, doc->activeBin, nullptr, &c, &field), 0);
  gDelete = c.idx;
  // Deleting c leaves the head alone in its group, so the head is removed as well and its handle
  // can no longer be refreshed.
  ASSERT_EQ(CdGrpDelObjsIf(head, DeleteOne), 0);
  JsObjHandle h{head, nullptr, 0};
  EXPECT_EQ(OmUpdHandle(&h), 1);
  EXPECT_EQ(CdGrpDelObjsIf(-1, DeleteAll), 0);
}

// The third argument limits the list: 0 gives none, -1 gives all. Order is by byte value, so "B"
// (66) comes before "a" (97) and "c" (99).
TEST_F(CdGroup, NameListSortedAndSearched) {
  const int c = Add("c"), a = Add("a"), b = Add("B");
  const int first = Group({c, a, b});
  JsGrpNameElem* list = nullptr;
  int n = -1;
  ASSERT_EQ(CdGrpNameList(first, 0, 0, &list, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list, nullptr);
  ASSERT_EQ(CdGrpNameList(first, 0, -1, &list, &n), 0);
  ASSERT_EQ(n, 3);
  EXPECT_STREQ(list[0].name, "B");
  EXPECT_STREQ(list[1].name, "a");
  EXPECT_STREQ(list[2].name, "c");
  int idx = 0;
  // The answer has three outcomes: 1 for found, 0 for not found and kCdGrpNameIdxFailed for a bad
  // call. In the first failure idx goes from 5 to -1, so no old index is left behind.
  EXPECT_EQ(CdGrpNameIdx(list, n, "a", &idx), 1);
  EXPECT_EQ(idx, a);
  EXPECT_EQ(CdGrpNameIdx(list, n, "A", &idx), 0);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdGrpNameIdx(nullptr, 0, "a", &idx), 0);
  // A missing name or output is a failure, logged, never "not found".
  JkErrTestClear();
  idx = 5;
  EXPECT_EQ(CdGrpNameIdx(list, n, nullptr, &idx), kCdGrpNameIdxFailed);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(CdGrpNameIdx(list, n, "a", nullptr), kCdGrpNameIdxFailed);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 2);
  JkMemFree(&list);
  // A count fills at most that many; a method nobody answers leaves none.
  ASSERT_EQ(CdGrpNameList(first, 0, 2, &list, &n), 0);
  EXPECT_EQ(n, 2);
  JkMemFree(&list);
  // 200 is not among the numbers set by Install, so no member yields a name. That still counts as
  // success, with an empty list.
  ASSERT_EQ(CdGrpNameList(first, 200, -1, &list, &n), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list, nullptr);
}

// CdFiltObj answers 0 for an object that passes and 1 for one that is rejected. In the third row
// plain passes by its class, while the feature has neither that class nor a template starting with
// "Cut".
TEST_F(CdGroup, TheTemplateCodeCountsForOtherObjectsButDecidesNothing) {
  JsObjHandle plain{Add("a"), nullptr, 0};
  JsObjHandle ftr{Add("f", kFtrCls, -1, 0, "FtBoss"), nullptr, 0};
  const struct {
    uint8_t all;
    int16_t cls;  // code 3 after code 27; 0: code 27 alone
    const char* tpl;
    int plainAnswer, ftrAnswer;
  } cases[] = {
      {0, 0, "Ft", 1, 0},  // alone: counted, so an object that is no feature is rejected
      {0, 0, "Cut", 1, 1},
      {0, kMemberCls, "Cut", 0, 1},  // any holding code decides
      {1, kMemberCls, "Ft", 0, 1},   // every code must hold: code 27 stops nobody that is no feature
  };
  for (const auto& c : cases) {
    // Starts zeroed, so the codes after the last one set are 0 and ask for nothing.
    JsObjFilt f{};
    f.all = c.all;
    f.codes[0] = 27;
    if (c.cls) {
      f.codes[1] = 3;
      f.cls = c.cls;
    }
    std::strncpy(f.tplName, c.tpl, sizeof(f.tplName) - 1);
    EXPECT_EQ(CdFiltObj(&plain, &f), c.plainAnswer) << c.tpl << c.cls;
    EXPECT_EQ(CdFiltObj(&ftr, &f), c.ftrAnswer) << c.tpl << c.cls;
  }
}

// An answer of 0 means the object passes. The byte is not merely tested for nonzero: 1 passes and
// 2 is rejected.
TEST_F(CdGroup, TheThirdFurtherAttributeCode) {
  JsObjFilt f{};
  f.codes[0] = 15;
  JsObjHandle h{Add("a"), nullptr, 0};
  EXPECT_EQ(CdFiltObj(&h, &f), 0);  // no such byte: not judged by it
  At(h.idx)->attr3 = 1;
  EXPECT_EQ(CdFiltObj(&h, &f), 0);
  At(h.idx)->attr3 = 2;
  EXPECT_EQ(CdFiltObj(&h, &f), 1);
}

// The traversal hook has no parameter for the group to walk, so the test leaves it here for
// PartHist.
int gHistGroup = -1;
// A part's history traversal: the message to every member of its history.
int PartHist(JsObjHandle*, JsObjMsg* msg) { return OmDocGrpMsgIdx(JgOm, JgOm->activeBin, gHistGroup, msg); }
// The update-path message the path activation sends to each level.
int Entered(JsObjHandle*, JsObjMsg*) { return 0; }

// a carries the value 1 and passes, b carries 0 and is dropped, and c keeps 0xff from Add. The
// list of a and c comes back in group order.
TEST_F(CdGroup, TheMarkedObjectsOfTheTargetHistory) {
  JsObjBin* saved = UseModelBin();
  const int a = Add("a"), b = Add("b"), c = Add("c");
  At(a)->attr3 = 1;
  At(b)->attr3 = 0;
  gHistGroup = Group({a, b, c});
  const int part = Add("part", 89);
  JsTargObj targ{};
  targ.cls = 89;
  targ.handle = {part, nullptr, 0};
  targ.path[0] = -2;
  targ.path[1] = part;
  targ.pathCount = 2;
  JgTargObj = &targ;
  // The target's path is entered for real: the part takes the update-path
  // message.
  const JsObjMsg savedUpd = JgCdUpdPathMsg;
  // The number put into the message and the number Entered is installed under must agree, or the
  // part does not answer when its path is entered.
  JsObjMsgInit(&JgCdUpdPathMsg, 24);
  OmMethodSet(89, 24, Entered);
  int n = -1;
  int* list = nullptr;
  // The part's history traversal is not installed: 1, nothing kept.
  EXPECT_EQ(CdTargGetSupp(&n, &list), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(list, nullptr);
  JgDbTargCalls.trav[kDbTargPart][kDbTravHist] = PartHist;
  ASSERT_EQ(CdTargGetSupp(&n, &list), 0);
  // The object without the byte is not judged by it and passes.
  ASSERT_EQ(n, 2);
  EXPECT_EQ(list[0], a);
  EXPECT_EQ(list[1], c);
  JkMemFree(&list);
  // These globals outlive the test and must be put back. JgTargObj above all, since it points at
  // targ on this function's stack.
  JgDbTargCalls = JsDbTargCalls{};
  JgCdUpdPathMsg = savedUpd;
  OmMethodSet(89, 24, static_cast<JfOmMethodFn>(nullptr));
  JgTargObj = nullptr;
  DropModelBin(saved);
}

// The part's method 27: variable 85, its history group.
int gHist = -1;
// The code is negative because the variable is being read, as with -192 in Var. Other variables
// are refused by zeroing the code.
int HistOf(JsObjHandle*, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code != -85) {
    *code = 0;
    return 0;
  }
  *reinterpret_cast<int32_t*>(m->arg2) = gHist;
  return 0;
}

// A target record for object idx of class cls, placed at the origin.
JsTargObj TargetAt(int cls, int idx) {
  // The identity is its own inverse, so mat and inv agree. pathCount stays 0, which leaves the
  // target without a path.
  JsTargObj targ{};
  targ.cls = static_cast<uint16_t>(cls);
  targ.handle = {idx, nullptr, 0};
  targ.mat = JgIdentMat3;
  targ.inv = JgIdentMat3;
  return targ;
}

// The search has no group argument: it asks the target part for variable 85 and looks among that
// group's names. An unknown name gives 0 with idx -1.
TEST_F(CdGroup, TheTargetsFeatureByNameIsFoundInItsHistoryGroup) {
  JsObjBin* saved = UseModelBin();
  const int a = Add("Alpha"), b = Add("Beta");
  gHist = Group({a, b});
  JsTargObj targ = TargetAt(89, Add("part", 89));
  JgTargObj = &targ;
  OmMethodSet(89, 27, HistOf);
  JsObjHandle h{};
  ASSERT_EQ(CdTargFindFtr("Beta", &h), 0);
  EXPECT_EQ(h.idx, b);
  ASSERT_EQ(CdTargFindFtr("Gamma", &h), 0);
  EXPECT_EQ(h.idx, -1);
  OmMethodSet(89, 27, static_cast<JfOmMethodFn>(nullptr));
  JgDbObjCalls = JsDbObjCalls{};
  JgTargObj = nullptr;
  DropModelBin(saved);
}

TEST_F(CdGroup, TheTargetsFeatureByNameNeedsAPartTarget) {
  JsObjBin* saved = UseModelBin();
  JsTargObj targ = TargetAt(70, Add("sketch", 70));
  JgTargObj = &targ;
  // Starts at 5 to show that the failed call also resets the handle.
  JsObjHandle h{5, nullptr, 0};
  EXPECT_EQ(CdTargFindFtr("Extrude1", &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrTargetWrongClass), 1);
  JgTargObj = nullptr;
  DropModelBin(saved);
}

}  // namespace
