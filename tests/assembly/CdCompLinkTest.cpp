// Component links: locating the referenced root by file and root name in
// the three forms, relinking, entering the root, the B-rep of the
// referenced part and the rename message of referenced files.
#include <string>
#include <vector>

#include "CompFixture.h"
#include "access/CdTarg.h"
#include "assembly/CdCompLink.h"
#include "core/JkGlobals.h"
#include "core/JkTime.h"
#include "om/OmBin.h"
#include "om/OmUndo.h"
#include "assembly/DbPartAsmCalls.h"
#include "access/AccessHooks.h"

namespace {

using assy_test::CompTest;

constexpr int kPartCls = 481;  // a stand-in part answering its B-rep (37)
constexpr int kBrepCls = 482;  // a stand-in B-rep taking its parent (36)

// Drives component links against a second open bin, bolt.prt, whose root BOLT is a plain two-word
// record. The handlers set on the two class numbers let that record stand for a part: its first
// word is the index of its B-rep, and the B-rep's second word receives the parent. Tests make a
// component with Comp(), whose link already names bolt.prt and BOLT, then locate, relink or
// message it and compare with boltRoot and fileBin.
class CompLink : public CompTest {
 protected:
  // The base SetUp runs first because FileBin works on its document. The clock is pinned at 5000
  // so that a stored failure time can be compared exactly.
  void SetUp() override {
    CompTest::SetUp();
    OmMethodSet(kPartCls, kOmMethodBrep, PartBrep);
    OmMethodSet(kBrepCls, kOmMethodSetParent, BrepParent);
    boltRoot = FileBin("bolt.prt", "BOLT");
    JkTimeTestSet(5000);
  }
  // Each bin recorded by FileBin, or pushed by a test, is unmapped before the base teardown runs.
  void TearDown() override {
    JkTimeTestSet(0);
    for (JsObjBin* b : bins) OmBinUnMap(b);
    CompTest::TearDown();
  }
  // An open bin name holding a stand-in part named root (and its B-rep);
  // the fixture's bin is active again afterwards. The part's index.
  int FileBin(const char* name, const char* root) {
    // Setting the target also makes that bin the active one, which is why doc->activeBin is read
    // straight afterwards and why Add below lands in the new bin.
    EXPECT_EQ(OmBinSetTarget(name, 2, 1), 0);
    bins.push_back(doc->activeBin);
    fileBin = doc->activeBin;
    // The B-rep goes in first because its index becomes the first word of the part's record.
    const int brep = Add(kBrepCls, 0);
    const int part = Add(kPartCls, brep);
    EXPECT_EQ(OmRootAdd(root, part), 0);
    EXPECT_EQ(OmBinSetActive(0), 0);
    return part;
  }
  // Adds a two-word record to the active bin, not to the fixture's bin, so the caller picks the
  // place by activating a bin. The second word starts at -1, which in a B-rep means that no parent
  // has been set yet.
  int Add(int cls, int32_t word) {
    int32_t rec[2] = {word, -1};
    JsOmAddHead head = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &idx), 0);
    return idx;
  }
  // Answers through arg2 with a handle that carries just the index taken from the record's first
  // word. The caller has to refresh it before using the object behind it.
  static int PartBrep(JsObjHandle* h, JsObjMsg* msg) {
    if (auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2))
      *out = JsObjHandle{static_cast<int32_t*>(h->obj->record)[0], nullptr, 0};
    return 0;
  }
  // Writes the parent's index into the record's second word. A null parent gives -2, so it can be
  // told from the initial -1 of a B-rep that was never asked.
  static int BrepParent(JsObjHandle* h, JsObjMsg* msg) {
    const auto* parent = reinterpret_cast<const JsObjHandle*>(msg->arg1);
    static_cast<int32_t*>(h->obj->record)[1] = parent ? parent->idx : -2;
    return 0;
  }
  std::string Name(const JsOmName& n) { return OmNameGet(&n); }
  // The component's link set to file, root and state.
  void Relink(int comp, const char* file, const char* root, int state = 3) {
    // The default state 3 is the one a fresh component has, so a test that passes no state changes
    // the file and root names alone.
    JsObjHandle h{comp, nullptr, 0};
    JsCdCompRelink link{};
    std::snprintf(link.file, sizeof(link.file), "%s", file);
    std::snprintf(link.root, sizeof(link.root), "%s", root);
    link.partState = state;
    // A failed ASSERT leaves just this helper; the calling test carries on with the old link.
    ASSERT_EQ(CdCompRelink(doc, bin, &h, &link, nullptr), 0);
  }

  int boltRoot = -1;
  JsObjBin* fileBin = nullptr;
  std::vector<JsObjBin*> bins;
};

// Each form must find the same index. Bin 0 is made active again between the calls because the
// second form leaves bolt.prt active, and the third one must not profit from that.
TEST_F(CompLink, TheThreeFormsLocateTheRootByFileAndName) {
  const int comp = Comp();
  JsObjHandle out{};
  ASSERT_EQ(CdCompInqPart(comp, &out), 0);
  EXPECT_EQ(out.idx, boltRoot);
  EXPECT_EQ(doc->activeBin, bin);  // form 1 puts the bin back
  ASSERT_EQ(CdCompInqPart2(comp, &out), 0);
  EXPECT_EQ(out.idx, boltRoot);
  EXPECT_EQ(std::string(OmNameGet(doc->activeBin)), "bolt.prt");  // form 2 leaves it active
  ASSERT_EQ(OmBinSetActive(0), 0);
  ASSERT_EQ(CdCompInqPartStatePart3(comp, 4, &out), 0);
  EXPECT_EQ(out.idx, boltRoot);
  ASSERT_EQ(OmBinSetActive(0), 0);
}

TEST_F(CompLink, AFailedLocateStoresItsTime) {
  const int comp = Comp();
  Relink(comp, "gone.prt", "GONE");
  JsObjHandle out{};
  // The third form is asked before the first, since the first stamps the failure time and the
  // check for 0 would then prove nothing.
  EXPECT_EQ(CdCompInqPart3(comp, &out), 1);  // not mapped
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(C(comp)->failTime, 0);  // form 3 does not try
  EXPECT_EQ(CdCompInqPart(comp, &out), 1);
  EXPECT_EQ(out.idx, -1);
  EXPECT_EQ(C(comp)->failTime, 5000);
  EXPECT_EQ(doc->activeBin, bin);
  // The failed attempt may leave a bin under the missing name. It joins the list so that TearDown
  // unmaps it too.
  if (JsObjBin* made = OmBinPtr("gone.prt")) bins.push_back(made);
  const int plain = Plain();
  // An object that is no component gives the same status 1 as a failed locate.
  EXPECT_EQ(CdCompInqPart(plain, &out), 1);
}

// The stored file name elsewhere.prt is not what leads to the root here: with subPart set to 2,
// LOCAL is found among the roots of the bin the component itself lives in.
TEST_F(CompLink, ARootInTheComponentsOwnFileIsFoundThere) {
  const int root = Plain();
  ASSERT_EQ(OmRootAdd("LOCAL", root), 0);
  const int comp = Comp();
  Relink(comp, "elsewhere.prt", "LOCAL");
  C(comp)->subPart = 2;
  JsObjHandle out{};
  ASSERT_EQ(CdCompInqPart(comp, &out), 0);
  EXPECT_EQ(out.idx, root);
}

TEST_F(CompLink, RelinkGivesTheOldLinkAndSetsTheNewOne) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  JsCdCompRelink link{};
  std::snprintf(link.file, sizeof(link.file), "nut.prt");
  std::snprintf(link.root, sizeof(link.root), "NUT");
  link.partState = 8;
  JsCdCompRelink old{};
  // The old link is returned in the same record type as the new one, so it can be passed straight
  // back later to undo the relink.
  ASSERT_EQ(CdCompRelink(doc, bin, &h, &link, &old), 0);
  EXPECT_STREQ(old.file, "bolt.prt");
  EXPECT_STREQ(old.root, "BOLT");
  EXPECT_EQ(old.partState, 3);
  EXPECT_EQ(Name(C(comp)->file), "nut.prt");
  EXPECT_EQ(Name(C(comp)->root), "NUT");
  EXPECT_EQ(C(comp)->partState, 8);
  // Every failing step (a name, the undo mark) leaves the component as it
  // was.
  doc->undoOn = 1;
  ASSERT_EQ(OmXnStart(0), 0);
  // A byte copy of the whole component, taken after the undo mark starts, so that a change to any
  // field by a failed relink shows up.
  const JsCdComp before = *C(comp);
  int failed = 0;
  // The injected failure moves one step further on each round until the relink gets through. If it
  // never did within the 49 rounds, the file name would still be nut.prt and the check for
  // bolt.prt after the loop would fail.
  for (int n = 1; n < 50; ++n) {
    JkMemTestFailAt(n);
    const int st = CdCompRelink(doc, bin, &h, &old, nullptr);
    // The injection is switched off before the checks so that it cannot hit anything they do.
    JkMemTestFailAt(0);
    if (st == 0) break;
    ++failed;
    EXPECT_EQ(std::memcmp(C(comp), &before, sizeof(before)), 0) << n;
  }
  // Without this, a relink that succeeded on the first round would pass although no failure had
  // been exercised.
  EXPECT_GE(failed, 1);
  EXPECT_EQ(Name(C(comp)->file), "bolt.prt");
  doc->undoOn = 0;
  const int plain = Plain();
  JsObjHandle p{plain, nullptr, 0};
  // Both an object of another class and a missing link record are refused with 1.
  EXPECT_EQ(CdCompRelink(doc, bin, &p, &link, nullptr), 1);
  EXPECT_EQ(CdCompRelink(doc, bin, &h, nullptr, nullptr), 1);
}

TEST_F(CompLink, TheLinkBinAndItsRoot) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  JsObjBin* found = nullptr;
  int root = 0;
  // Gives both the bin and the root's index in one call and, like the first locate form, leaves
  // the assembly's bin active.
  ASSERT_EQ(CdCompInqLinkBinObj(bin, &h, &found, &root), 0);
  EXPECT_EQ(found, fileBin);
  EXPECT_EQ(root, boltRoot);
  EXPECT_EQ(doc->activeBin, bin);
}

// An ordinary object is its own target, while a component leads to the root it references. An
// unresolved component fails and the target is set to -1, replacing the index left by the call
// before.
TEST_F(CompLink, GoingToAComponentLocatesItsPart) {
  const int comp = Comp();
  int target = 0;
  ASSERT_EQ(CdCompGoTo(comp, &target), 0);
  EXPECT_EQ(target, boltRoot);
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int plain = Plain();
  ASSERT_EQ(CdCompGoTo(plain, &target), 0);
  EXPECT_EQ(target, plain);
  C(comp)->unresolved = 1;
  EXPECT_EQ(CdCompGoTo(comp, &target), 1);
  EXPECT_EQ(target, -1);
}

TEST_F(CompLink, TheBrepOfTheReferencedPartTakesTheComponentAsParent) {
  const int comp = Comp();
  JsObjHandle out{};
  // The request passes through three objects: the component locates BOLT, the part answers with
  // its B-rep's index, and the B-rep is then sent the component as its parent.
  ASSERT_EQ(Send(comp, kOmMethodBrep, 0, reinterpret_cast<uintptr_t>(&out)), 0);
  ASSERT_GE(out.idx, 1);
  EXPECT_EQ(doc->activeBin, bin);
  JsObjHandle b{out.idx, nullptr, 0};
  // The B-rep lives in bolt.prt while the assembly's bin is active, so the handle is refreshed
  // against fileBin by name; the index alone does not say which bin it belongs to.
  ASSERT_EQ(OmUpdHandle_Bin(fileBin, &b), 0);
  EXPECT_EQ(static_cast<int32_t*>(b.obj->record)[1], comp);
}

TEST_F(CompLink, RenamingAReferencedFileCountsAndChecksFirst) {
  const int comp = Comp();
  JsCdCompRename m{};
  m.oldFile = "bolt.prt";
  m.newFile = "bolt2.prt";
  m.version = "v7";
  // A check pass counts the match and the version change but writes neither the file name nor the
  // version.
  m.checkOnly = 1;
  ASSERT_EQ(Send(comp, kOmMethodUpdName, 0, reinterpret_cast<uintptr_t>(&m)), 0);
  EXPECT_EQ(m.matched, 1);
  EXPECT_EQ(m.versions, 1);
  EXPECT_EQ(Name(C(comp)->file), "bolt.prt");
  EXPECT_STREQ(C(comp)->version, "");
  m.checkOnly = 0;
  // Cleared so that the count of 1 below comes from the second pass and not from the check pass.
  m.matched = m.versions = 0;
  ASSERT_EQ(Send(comp, kOmMethodUpdName, 0, reinterpret_cast<uintptr_t>(&m)), 0);
  EXPECT_EQ(m.matched, 1);
  EXPECT_EQ(Name(C(comp)->file), "bolt2.prt");
  EXPECT_STREQ(C(comp)->version, "v7");
  // Another root name given: no match; the same version: not counted.
  m.oldFile = "bolt2.prt";
  // The file name matches here and the root is still BOLT, so the differing root name alone
  // prevents the match. The version v7 is already stored, which keeps the other count at 0 as
  // well.
  m.oldRoot = "OTHER";
  m.matched = m.versions = 0;
  ASSERT_EQ(Send(comp, kOmMethodUpdName, 0, reinterpret_cast<uintptr_t>(&m)), 0);
  EXPECT_EQ(m.matched, 0);
  EXPECT_EQ(m.versions, 0);
  EXPECT_EQ(Name(C(comp)->file), "bolt2.prt");
  // The stored-name update without a rename record changes nothing.
  ASSERT_EQ(Send(comp, kOmMethodUpdName, 0, 0), 0);
  EXPECT_EQ(Name(C(comp)->file), "bolt2.prt");
}

TEST_F(CompLink, MessageTwentyFourMakesTheFileTheTarget) {
  const int comp = Comp();
  // The message replaces entry 4 of the document's bins, so the old entry is kept for putting back
  // between the steps.
  JsObjBin* const savedTarget = doc->bins[4];
  const int mat = C(comp)->mat;
  ASSERT_EQ(Send(comp, kOmMethodUpdPath), 0);
  EXPECT_EQ(doc->bins[4], fileBin);
  EXPECT_EQ(doc->activeBin, fileBin);
  // Put back before the flagged message is sent; otherwise an unchanged entry would still be
  // fileBin and the comparison with savedTarget could not succeed.
  doc->bins[4] = savedTarget;
  ASSERT_EQ(OmBinSetActive(0), 0);
  EXPECT_EQ(C(comp)->mat, mat);  // the placement field put back
  // With the flag the target stays as it is.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUpdPath);
  m.flag = 1;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, comp, &m), 0);
  EXPECT_EQ(doc->bins[4], savedTarget);
  // A root the file does not hold.
  Relink(comp, "bolt.prt", "NONE");
  // The file bolt.prt is open, so the failure comes from the root name alone.
  EXPECT_EQ(Send(comp, kOmMethodUpdPath), 1);
  // Both the target and the active bin are reset here whatever the failing message did to them.
  doc->bins[4] = savedTarget;
  ASSERT_EQ(OmBinSetActive(0), 0);
}

TEST_F(CompLink, TheObjectLayersCallsReachTheComponents) {
  // A copy of the whole call table, since the init below writes to a global that outlives this
  // test.
  const JsDbPathBinCalls savedPath = JgDbPathBinCalls;
  DbPartAsmCallsInit();
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  JsObjHandle part{};
  ASSERT_EQ(JgDbPathBinCalls.compInqPart2(&h, &part), 0);
  EXPECT_EQ(part.idx, boltRoot);
  ASSERT_EQ(OmBinSetActive(0), 0);
  // The fallback text is the default path, preferred when the flag is set.
  const int savedVersion = JgFtrVersion;
  JgFtrVersion = 2400;
  std::snprintf(bin->path, sizeof(bin->path), "D:/A/asm.asm");
  // The assembly lies in D:/A and the component's file in D:/A/Sub, so the stored text is the
  // remaining folder Sub behind the prefix for the assembly's own folder.
  ASSERT_EQ(JgDbObjCalls.compPathSet(&h, "", "D:/A/Sub/bolt.prt", 1), 0);
  EXPECT_EQ(Text(C(comp)->relPath), ".\\Sub");
  JgFtrVersion = savedVersion;
  JgDbPathBinCalls = savedPath;
}

TEST_F(CompLink, TheQueriesFailForAnotherClass) {
  const int plain = Plain();
  JsObjHandle p{plain, nullptr, 0};
  // The outputs start with values no failing query should leave behind: the count goes from 5 to
  // 0, the texts from x and y to empty and the time from 9 to 0.
  int count = 5;
  int* list = nullptr;
  char file[256] = "x";
  char bom[256] = "y";
  uint32_t time = 9;
  EXPECT_EQ(CdCompInqShell(plain, &count, &list, file), 1);
  EXPECT_EQ(count, 0);
  EXPECT_STREQ(file, "");
  EXPECT_EQ(CdCompInqPartBom(bin, &p, file, bom), 1);
  EXPECT_STREQ(bom, "");
  EXPECT_EQ(CdCompInqPartLastMod(plain, &time), 1);
  EXPECT_EQ(time, 0u);
  JsGeomPrf prf{};
  EXPECT_EQ(CdCompInqProf(plain, &prf), 1);
  // A component whose root is no sketch has no profile.
  const int comp = Comp();
  // The query has to look into bolt.prt to see what the root is, so the active bin is checked
  // afterwards as well.
  EXPECT_EQ(CdCompInqProf(comp, &prf), 1);
  EXPECT_EQ(doc->activeBin, bin);
}

}  // namespace
