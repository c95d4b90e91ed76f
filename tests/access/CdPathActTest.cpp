// Activating a path that starts at the active target.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "OmTestAdd.h"
#include "common/DbDisplaySwitch.h"
#include "access/CdMatrix.h"
#include "core/JkTime.h"
#include "disp/DispMatrix.h"
#include "geom/GeomTol.h"
#include "om/OmClass.h"
#include "om/OmObj.h"

#include "DbLogged.h"
#include "access/AccessHooks.h"
#include "access/CdPathAct.h"
#include "access/CdPathName.h"
#include "access/CdTarg.h"
#include "core/JkMsg.h"
#include "om/OmBin.h"
#include "om/OmDoc.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmName.h"

namespace {

// Runs arrays of path words, whose first word is a negative kind, through activation, update,
// lookup and query calls. It checks the resulting slot and bin, the objects entered and the errors
// logged. The base fixture makes a fresh document and publishes it in JgOm; PathWalk adds a target
// bin, three objects and a handler that records each update-path message in gEntered. Document,
// target, message, clock and log are globals, so each test sets slot 0, the target and the log
// before the call it judges, and the teardowns put the globals back.
class TargetPath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    JkErrTestClear();
  }
  // The global pointers are dropped before the document is freed. JgTargObj in particular points
  // at a record that lives in the test body or the fixture and would otherwise outlive it.
  void TearDown() override {
    JgTargObj = nullptr;
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjDoc* doc = nullptr;
};

TEST_F(TargetPath, TheTargetsBinBecomesTheBinOfSlotOne) {
  ASSERT_EQ(OmBinSetTarget("tpath", kCdTargSlot, 1), 0);
  JsObjBin* targBin = doc->bins[kCdTargSlot];
  // Slot 0 is made active first, so the slot 1 checked below can only come from the path
  // activation.
  ASSERT_EQ(OmBinSetActive(0), 0);
  JsTargObj rec{};
  // Index 1 is enough although the test adds no object: the path holds only its kind word, so
  // there is nothing to enter.
  rec.handle = {1, nullptr, 0};
  JgTargObj = &rec;
  const int words[1] = {-1};
  ASSERT_EQ(CdPickPathAct(1, words), 0);
  EXPECT_EQ(doc->bins[1], targBin);
  EXPECT_EQ(doc->activeSlot, 1);
  EXPECT_EQ(doc->activeBin, targBin);
  OmBinClose(&targBin);
}

TEST_F(TargetPath, NeedsATargetObject) {
  const int words[1] = {-1};
  EXPECT_EQ(CdPickPathAct(1, words), 1);
  JsTargObj rec{};
  // A target record whose handle has index -1 counts as no target, just like the null pointer
  // above. Each of the two calls logs once, which gives the count of 2; SetUp cleared the log.
  rec.handle = {-1, nullptr, 0};
  JgTargObj = &rec;
  EXPECT_EQ(CdPickPathAct(1, words), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 2);
}

}  // namespace

// The display form answers as the plain one and leaves its switch off
// again; a failing path does not leave it on either.
TEST_F(TargetPath, ForDisplayAnswersAsThePlainFormAndPutsTheSwitchBack) {
  // After the kind -2 and the marker -12 comes a name block of length 0, so there is no name to
  // look up.
  const int named[3] = {-2, -12, 0};  // a named path fails
  struct Case {
    int count;
    const int* words;
  } cases[] = {{0, nullptr}, {3, named}};
  for (const Case& c : cases) {
    // The plain form's own answer is the expected value, so this pins that the two forms agree and
    // not a particular status.
    const int plain = CdPickPathAct(c.count, c.words);
    EXPECT_EQ(CdPickPathActForDisplay(c.count, c.words), plain) << c.count;
    EXPECT_EQ(CdPickPathActIsForDisplay(), 0) << c.count;
  }
}

namespace {

// CdPickPathHasComp answers 1 for a path with an object of this class and 0 for one made of kPlain
// objects only.
constexpr int kComp = 88;
constexpr int kPlain = 479;

// The levels entered: each word the update-path message reached, with the
// argument it carried (-1 none).
struct Entered {
  int idx;
  int arg;
};
std::vector<Entered> gEntered;
int gRefuse = -1;  // an object that refuses to be entered
// The message carries its argument as a pointer stored in an integer, and 0 means none. The entry
// is recorded before a refusal is answered, so a refused object still shows in gEntered. The
// refusal is 3 and not 1, which lets a test tell a status passed through from one the path code
// made itself.
int Enter(JsObjHandle* h, JsObjMsg* m) {
  const int* arg = reinterpret_cast<const int*>(m->arg1);
  gEntered.push_back({h->idx, arg ? *arg : -1});
  return h->idx == gRefuse ? 3 : 0;
}

// Adds to the document a bin in the target slot with one component and two plain objects, the
// first plain one being the target. Tests start with the global bin active and an empty gEntered.
class PathWalk : public TargetPath {
 protected:
  void SetUp() override {
    TargetPath::SetUp();
    ASSERT_EQ(OmBinSetTarget("walk_targ", kCdTargSlot, 1), 0);
    targBin = doc->bins[kCdTargSlot];
    for (int cls : {kComp, kPlain}) OmMethodSet(cls, 24, Enter);
    // The shared message is saved before it is set up for method 24, the number Enter is
    // registered under, so that TearDown can put it back.
    savedUpd = JgCdUpdPathMsg;
    JsObjMsgInit(&JgCdUpdPathMsg, 24);
    comp = Obj(kComp);
    plain = Obj(kPlain);
    other = Obj(kPlain);
    rec = JsTargObj{};
    rec.handle = {plain, nullptr, 0};
    rec.mat = JgIdentMat3;
    JgTargObj = &rec;
    // Binding the target bin made it active, and the objects were added to it; the tests start
    // from the global bin instead.
    ASSERT_EQ(OmBinSetActive(0), 0);
    gEntered.clear();
    gRefuse = -1;
    JgDisplayIsActive = 0;
  }
  // Handlers, message, display flag and test clock outlive the document, so they are reset here.
  // The slots let go of the target bin and the global bin becomes active before the bin is closed;
  // only then does the base class free the document.
  void TearDown() override {
    for (int cls : {kComp, kPlain}) OmMethodSet(cls, 24, static_cast<JfOmMethodFn>(nullptr));
    JgCdUpdPathMsg = savedUpd;
    JgDisplayIsActive = 0;
    JkTimeTestSet(0);
    doc->bins[1] = nullptr;
    doc->bins[kCdTargSlot] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(&targBin);
    TargetPath::TearDown();
  }
  int Obj(int cls) { return ObjIn(targBin, cls); }
  // Adds an object whose record is a single zero word and returns its index, or -1 if the add
  // failed. It uses EXPECT because a gtest ASSERT cannot be used in a function that returns a
  // value.
  int ObjIn(JsObjBin* bin, int cls) {
    int32_t r = 0;
    JsOmAddHead head = TestAddHead(&r, sizeof r, OmClassWord(static_cast<uint16_t>(cls), 0));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    return idx;
  }
  // A bin of slot 2 closed, the slots back on the global bin.
  void CloseSlot2(JsObjBin** bin) {
    // Slot 1 is emptied too, because activating a named path puts the same bin there and the slot
    // would keep a pointer to a closed bin.
    doc->bins[1] = nullptr;
    doc->bins[2] = nullptr;
    doc->activeBin = doc->bins[0];
    doc->activeSlot = 0;
    OmBinClose(bin);
  }
  JsObjBin* targBin = nullptr;
  JsObjMsg savedUpd{};
  JsTargObj rec{};
  int comp = 0, plain = 0, other = 0;
};

TEST_F(PathWalk, TheKindDecidesTheStartAndWhatAFailureReports) {
  const struct {
    int kind;
    bool target;
    // Expected return value, number of logged path errors and active slot afterwards. For example
    // {-7, true, 1, 1, 0} fails with one report and stays on slot 0, while -6 fails without a
    // report, with or without a target. Kind -3 is the one that leaves the target slot active.
    int status, reports, slot;
  } cases[] = {
      {-1, true, 0, 0, 1},  {-4, true, 0, 0, 1},  {-3, true, 0, 0, kCdTargSlot}, {-5, true, 0, 0, 1},
      {-6, true, 1, 0, 0},  {-7, true, 1, 1, 0},  {-1, false, 1, 1, 0},          {-3, false, 1, 1, 0},
      {-4, false, 1, 1, 0}, {-6, false, 1, 0, 0},
  };
  for (const auto& c : cases) {
    JgTargObj = c.target ? &rec : nullptr;
    // A successful row moves the active slot, so each row starts again from slot 0; failing rows
    // must still be there afterwards.
    ASSERT_EQ(OmBinSetActive(0), 0);
    JkErrTestClear();
    const int words[1] = {c.kind};
    // -9 is a value no row expects on success, so finding it again shows that a failed call leaves
    // the output alone. On success the start is 1, the word after the kind.
    int start = -9;
    EXPECT_EQ(CdPickPathInit(c.kind, words, &start), c.status) << c.kind << " " << c.target;
    EXPECT_EQ(start, c.status == 0 ? 1 : -9) << c.kind;
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), c.reports) << c.kind << " " << c.target;
    EXPECT_EQ(doc->activeSlot, c.slot) << c.kind << " " << c.target;
  }
  // The global path binds the global bin as level 1.
  JgTargObj = &rec;
  int start = 0;
  const int global[1] = {-5};
  ASSERT_EQ(CdPickPathInit(-5, global, &start), 0);
  EXPECT_EQ(doc->bins[1], doc->bins[0]);
}

TEST_F(PathWalk, ActivationEntersEveryWordAndReportsARefusal) {
  // Three words give two entries: the kind word selects the start and is not itself entered.
  const int words[3] = {-1, comp, plain};
  ASSERT_EQ(CdPickPathAct(3, words), 0);
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].idx, comp);
  EXPECT_EQ(gEntered[1].idx, plain);
  EXPECT_EQ(gEntered[1].arg, -1);
  EXPECT_EQ(doc->activeBin, targBin);
  // The first object now refuses with 3. Activation turns that into its own status 1 and logs one
  // error, unlike the update in the next test.
  gRefuse = comp;
  JkErrTestClear();
  EXPECT_EQ(CdPickPathAct(3, words), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 1);
}

TEST_F(PathWalk, TheUpdateSendsTheLastWordOnceWithItsIndex) {
  const int words[3] = {-1, comp, plain};
  ASSERT_EQ(CdPickPathUpdate(3, words), 0);
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].arg, -1);
  EXPECT_EQ(gEntered[1].idx, plain);
  // The last word's message points at its position in the path, here 2 for the third word; the
  // words before it carry no argument.
  EXPECT_EQ(gEntered[1].arg, 2);
  // The message is shared, so its argument must be cleared after the send. Otherwise a later plain
  // activation would hand the old pointer to its handlers.
  EXPECT_EQ(JgCdUpdPathMsg.arg1, 0u);
  // The last word's refusal is answered, not reported.
  gRefuse = plain;
  JkErrTestClear();
  // The 3 from Enter comes back unchanged, where CdPickPathAct answers 1.
  EXPECT_EQ(CdPickPathUpdate(3, words), 3);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 0);
}

TEST_F(PathWalk, TwoErrorsWhileDisplayingGiveOneReport) {
  const struct {
    int display;
    // Clock values of the two errors. While displaying, a gap of 10 gives one report and a gap of
    // 31 gives two; with display off even a gap of 1 gives two, and display 99 gives none. The
    // values rise by about 1000 from row to row, so an earlier row's report cannot silence the
    // next row's first error.
    int t1, t2;
    int reports;
  } cases[] = {
      {0, 1000, 1001, 2},
      {1, 2000, 2010, 1},
      {1, 3000, 3031, 2},
      {99, 4000, 4100, 0},
  };
  for (const auto& c : cases) {
    JgDisplayIsActive = c.display;
    JkErrTestClear();
    JkTimeTestSet(c.t1);
    // The answer is 1 whether or not the error was logged, so callers can return it directly.
    EXPECT_EQ(CdPickError(), 1);
    JkTimeTestSet(c.t2);
    EXPECT_EQ(CdPickError(), 1);
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), c.reports) << c.display << " " << c.t1;
  }
}

TEST_F(PathWalk, TheWalksPutTheEnvironmentBack) {
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int words[3] = {-1, comp, plain};
  // The class asked for is that of the last word's object. A path with the kind alone, or with the
  // invalid kind -6, answers -1.
  EXPECT_EQ(CdPickPathClass(3, words), kPlain);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(CdPickPathClass(1, words), -1);
  const int none[3] = {-6, comp, plain};
  EXPECT_EQ(CdPickPathClass(3, none), -1);
  EXPECT_EQ(CdPickPathHasComp(3, words), 1);
  // Neither object is a component. The target itself is plain as well, so the answer is 0.
  const int plainOnly[3] = {-1, plain, other};
  EXPECT_EQ(CdPickPathHasComp(3, plainOnly), 0);
  EXPECT_EQ(CdPickPathCheckFile(3, words, "walk_targ"), 1);
  EXPECT_EQ(CdPickPathCheckFile(3, words, "elsewhere"), 0);
  // The same words and file name as before, but with kind -4 the answer is 0: the kind takes part
  // in the decision.
  const int global[3] = {-4, comp, plain};
  EXPECT_EQ(CdPickPathCheckFile(3, global, "walk_targ"), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  // After these walks the active file is back at -1, as well as the slot being back at 0.
  EXPECT_EQ(JgOmActiveVBOFile, -1);
}

// Null words and a count no path can have are logged bad arguments that
// read as no; a path of one word has no object, a plain no.
TEST_F(PathWalk, HasCompLogsABadArgumentAndAnswersNo) {
  const int words[3] = {-1, comp, plain};
  const struct {
    const char* what;
    int count;
    const int* words;
    // How many null-argument and bad-argument errors the case adds; the two are logged under
    // separate codes.
    int nullArgs, badArgs;
  } cases[] = {{"null words", 3, nullptr, 1, 0},
               {"negative count", -1, words, 0, 1},
               {"count above 200", 201, words, 0, 1},
               {"kind only", 1, words, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The log is not cleared between cases, so each case compares against the counts taken just
    // before its call.
    const int nullBefore = DbLoggedCount(kDbErrNullArg), badBefore = DbLoggedCount(kDbErrBadArg);
    EXPECT_EQ(CdPickPathHasComp(c.count, c.words), 0);
    EXPECT_EQ(DbLoggedCount(kDbErrNullArg), nullBefore + c.nullArgs);
    EXPECT_EQ(DbLoggedCount(kDbErrBadArg), badBefore + c.badArgs);
  }
  // The logged text has to name the function that was given the bad argument.
  EXPECT_NE(DbLoggedText(kDbErrBadArg).find("CdPickPathHasComp"), std::string::npos);
}

TEST_F(PathWalk, TheEnvironmentComesBackWhole) {
  const double saved = JgTolPoint;
  JsPathEnv env{};
  // Binds the name of the target bin in slot 1 as well. The saved environment holds that name in
  // bin1, and restoring it must lead back to the same targBin.
  ASSERT_EQ(OmBinSetTarget("walk_targ", 1, 0), 0);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JgTolPoint = 1e-5;
  JgCdWireAt = JsWireAt{3, 2, 1, 0};
  JsMat3 m = JgIdentMat3;
  // The matrix starts as a copy of the identity, so its flag has to be cleared along with setting
  // the offset of 5.0.
  m.ident = 0;
  m.m[0][3] = 5.0;
  diMatSetAct(&m);
  ASSERT_EQ(CdPathEnvGet(&env), 0);
  EXPECT_STREQ(env.bin1, "walk_targ");
  EXPECT_EQ(env.level, 0);
  const int words[2] = {-1, comp};
  // From here on everything that was saved is disturbed: slot by the activation, then tolerance,
  // wire attributes and matrix. A value the restore skipped would show in the checks below.
  ASSERT_EQ(CdPickPathAct(2, words), 0);
  JgTolPoint = 2e-3;
  JgCdWireAt = JsWireAt{};
  diMatZero();
  // Read after diMatZero, so the increase of exactly 1 checked below belongs to the restore alone.
  const int mod = JgCdModActMat;
  ASSERT_EQ(CdPathEnvSet(&env), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->bins[1], targBin);
  EXPECT_EQ(JgTolPoint, 1e-5);
  EXPECT_EQ(JgCdWireAt.color, 3);
  EXPECT_EQ(JgCdModActMat, mod + 1);
  JsMat3 now{};
  diMatGetAct(&now);
  EXPECT_EQ(now.m[0][3], 5.0);
  EXPECT_EQ(CdPathEnvGet(nullptr), 1);
  EXPECT_EQ(CdPathEnvSet(nullptr), 1);
  JgTolPoint = saved;
}

// A path named by a file or an object: [-2, -12, N, the name's words, the
// object words].
std::vector<int> Named(const char* name, std::initializer_list<int> objects) {
  // Zeroed room for the name block, whose length is known only after CdPathAddName has run. That
  // call starts at position 2 and moves count past the block; the object words follow and the
  // vector is then cut to the words in use.
  std::vector<int> w(220, 0);
  w[0] = -2;
  w[1] = -12;
  int count = 2;
  EXPECT_EQ(CdPathAddName(&count, w.data(), name), 0);
  for (int o : objects) w[count++] = o;
  w.resize(count);
  return w;
}

TEST_F(PathWalk, ANamedFileStartsInItsBinOffTheTargetsPath) {
  ASSERT_EQ(OmBinSetTarget("named.jk", 2, 1), 0);
  JsObjBin* named = doc->bins[2];
  const int c = ObjIn(named, kComp), p = ObjIn(named, kPlain);
  ASSERT_EQ(OmBinSetActive(0), 0);
  // Without a target the path cannot be reached along the target's own path, so activation has to
  // switch to the named file.
  JgTargObj = nullptr;
  const std::vector<int> w = Named("named.jk", {c, p});
  const int mod = JgCdModActMat;
  ASSERT_EQ(CdPickPathAct(static_cast<int>(w.size()), w.data()), 0);
  EXPECT_EQ(doc->bins[1], named);
  EXPECT_EQ(doc->activeSlot, 1);
  EXPECT_EQ(JgCdModActMat, mod + 1);
  // The words after the block are entered in the named bin.
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].idx, c);
  EXPECT_EQ(gEntered[1].idx, p);
  // A drawing does not switch files: refused without a report.
  JkErrTestClear();
  gEntered.clear();
  EXPECT_EQ(CdPickPathActForDisplay(static_cast<int>(w.size()), w.data()), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 0);
  EXPECT_EQ(gEntered.size(), 0u);
  CloseSlot2(&named);
}

TEST_F(PathWalk, ANamedPathOnTheTargetsOwnPathStartsWhereItLeads) {
  // The target stands in walk_targ.jk, its path [-2, comp]; the named path
  // names that file and comp.
  JsObjBin* named = nullptr;
  ASSERT_EQ(OmBinSetTarget("walk_targ.jk", 2, 1), 0);
  named = doc->bins[2];
  ASSERT_EQ(OmBinSetActive(0), 0);
  const int c = ObjIn(named, kComp), p = ObjIn(named, kPlain);
  std::strcpy(rec.fileName, "walk_targ.jk");
  // The target's path names its own file and then c. Together with the matching file name, this is
  // what lets the named path be reached without switching files.
  rec.pathCount = 2;
  rec.path[0] = -2;
  rec.path[1] = c;
  const std::vector<int> w = Named("walk_targ.jk", {c, p});
  // Reached on the target's path: a drawing may start there too.
  ASSERT_EQ(CdPickPathActForDisplay(static_cast<int>(w.size()), w.data()), 0);
  EXPECT_EQ(doc->activeBin, named);
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].idx, c);
  EXPECT_EQ(gEntered[1].idx, p);
  // Through the target's path to another object: the walk enters c first.
  gEntered.clear();
  // The words name only p, yet two entries are expected, because c is contributed by the target's
  // path.
  const std::vector<int> w2 = Named("walk_targ.jk", {p});
  ASSERT_EQ(CdPickPathAct(static_cast<int>(w2.size()), w2.data()), 0);
  ASSERT_EQ(gEntered.size(), 2u);
  EXPECT_EQ(gEntered[0].idx, c) << "the walk along the target's path";
  EXPECT_EQ(gEntered[1].idx, p);
  CloseSlot2(&named);
}

TEST_F(PathWalk, ANamedObjectIsLocatedAndABadNameReported) {
  // The target bin is active while the name is registered, so "Gear" becomes a root name of that
  // bin and leads to it later.
  ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
  ASSERT_EQ(OmRootAdd("Gear", plain), 0);
  JgTargObj = nullptr;
  const std::vector<int> w = Named("Gear", {plain});
  ASSERT_EQ(CdPickPathAct(static_cast<int>(w.size()), w.data()), 0);
  EXPECT_EQ(doc->bins[1], targBin) << "the file of the located object";
  ASSERT_EQ(gEntered.size(), 1u);
  EXPECT_EQ(gEntered[0].idx, plain);
  const struct {
    const char* what;
    std::vector<int> words;
    // -1 stands for the full length of the words. The 4 cuts the path after the first word that
    // follows the block length, so the name block no longer fits in the count.
    int count;
  } cases[] = {
      {"no object of that name", Named("Nothing", {plain}), -1},
      {"a block past the count", Named("named.jk", {plain}), 4},
  };
  for (const auto& c : cases) {
    // Starts each case in the bin that does hold a root name, so the first case fails for the name
    // and not for the bin.
    ASSERT_EQ(OmBinSetActive(kCdTargSlot), 0);
    JkErrTestClear();
    const int n = c.count < 0 ? static_cast<int>(c.words.size()) : c.count;
    EXPECT_EQ(CdPickPathAct(n, c.words.data()), 1) << c.what;
    EXPECT_EQ(DbLoggedCount(kDbErrPickPath), 1) << c.what;
  }
}

// The assemblies' link of a component stands in: it leads into linkBin.
JsObjBin* gLinkBin = nullptr;
// Gives the same bin for whatever component it is asked about and fails with 1 while gLinkBin is
// null.
int LinkBin(JsObjBin*, JsObjHandle*, JsObjBin** linked, int*) {
  *linked = gLinkBin;
  return gLinkBin ? 0 : 1;
}
int PartState(JsObjBin*, JsObjHandle*, int) { return -1; }

TEST_F(PathWalk, TheBinOfAPathsLastObjectWithoutActivating) {
  ASSERT_EQ(OmBinSetTarget("walk_part.jk", 2, 1), 0);
  gLinkBin = doc->bins[2];
  const int inPart = ObjIn(gLinkBin, kPlain);
  ASSERT_EQ(OmBinSetActive(0), 0);
  JgDbPathBinCalls = JsDbPathBinCalls{LinkBin, PartState, nullptr};
  std::strcpy(rec.fileName, "walk_targ");
  const std::vector<int> namedPart = Named("walk_part.jk", {inPart});
  const std::vector<int> namedObj = Named("Gear", {plain});
  const struct {
    const char* what;
    std::vector<int> words;
    int status;
    // A component's link is followed only if another word comes after it: {-1, comp, inPart} ends
    // in gLinkBin, but {-1, plain, comp} stays in targBin. The 999 is skipped as the second word
    // of kind -4, while the same number under kind -1 fails.
    JsObjBin* bin;
  } cases[] = {
      {"the target's object", {-1, plain}, 0, targBin},
      {"through a component", {-1, comp, inPart}, 0, gLinkBin},
      {"a component last: its own bin", {-1, plain, comp}, 0, targBin},
      {"the target's parent", {-3, plain}, 0, targBin},
      {"the -4 matrix object is skipped", {-4, 999, plain}, 0, targBin},
      {"the target's file", {-2, plain}, 0, targBin},
      {"a named file", namedPart, 0, gLinkBin},
      {"a name without an extension", namedObj, 1, nullptr},
      {"a word that does not resolve", {-1, 999}, 1, nullptr},
      {"another kind", {-7, plain}, 1, nullptr},
      {"invalid", {-6, plain}, 1, nullptr},
  };
  for (const auto& c : cases) {
    // Starts as a non-null address that is no bin, so a null result shows that a failing call
    // clears the output.
    JsObjBin* bin = reinterpret_cast<JsObjBin*>(&rec);
    EXPECT_EQ(CdPickPathGetBin(doc, static_cast<int>(c.words.size()), c.words.data(), &bin), c.status) << c.what;
    EXPECT_EQ(bin, c.bin) << c.what;
    EXPECT_EQ(doc->activeSlot, 0) << c.what;
    EXPECT_EQ(gEntered.size(), 0u) << c.what << ": nothing entered";
  }
  JsObjBin* bin = targBin;
  // An empty path is no error, even with null words: the status is 0 and the bin is null.
  EXPECT_EQ(CdPickPathGetBin(doc, 0, nullptr, &bin), 0);
  EXPECT_EQ(bin, nullptr);
  // The global path resolves in the global bin.
  const int g = ObjIn(doc->bins[0], kPlain);
  const int gw[2] = {-5, g};
  EXPECT_EQ(CdPickPathGetBin(doc, 2, gw, &bin), 0);
  EXPECT_EQ(bin, doc->bins[0]);
  // Without the assemblies' link a component cannot be passed.
  JgDbPathBinCalls = JsDbPathBinCalls{};
  JkErrTestClear();
  // The path that resolved through LinkBin above now fails at comp, logs one missing service and
  // gives a null bin.
  const int through[3] = {-1, comp, inPart};
  EXPECT_EQ(CdPickPathGetBin(doc, 3, through, &bin), 1);
  EXPECT_EQ(bin, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  EXPECT_EQ(CdPickPathGetBin(doc, 2, gw, nullptr), 1);
  CloseSlot2(&gLinkBin);
}

// The objects of a path whose class carries assembly-context data (parts,
// sheets, animations) are loaded into the assembly context as the walk
// meets them, the target first for the kinds that start at it.
TEST_F(PathWalk, AssemblyContextDataIsLoadedAsThePathIsWalked) {
  // The lambda below captures nothing, so the list must be static for it to be reachable. Being
  // static it also keeps its contents, hence the clear.
  static std::vector<std::pair<JsObjBin*, int>> loads;
  loads.clear();
  const auto saved = JkDbAsmCtxLoad;
  JkDbAsmCtxLoad = [](JsObjBin* b, int idx) { loads.emplace_back(b, idx); };
  const int part = Obj(kCdClsPart);
  const int anim = Obj(kCdClsAnim);
  // The target's class is taken from this record and not from the object: plain is of class
  // kPlain, yet it is loaded first as the target.
  rec.cls = kCdClsPart;
  JsObjBin* bin = nullptr;
  const int target[4] = {-1, part, plain, anim};
  ASSERT_EQ(CdPickPathGetBin(doc, 4, target, &bin), 0);
  // The target comes first, then part and anim in path order. The word plain in between adds no
  // second load, since its own class carries no such data.
  EXPECT_EQ(loads, (std::vector<std::pair<JsObjBin*, int>>{{targBin, plain}, {targBin, part}, {targBin, anim}}));
  // The target's parent does not load the target.
  loads.clear();
  const int parent[2] = {-3, plain};
  ASSERT_EQ(CdPickPathGetBin(doc, 2, parent, &bin), 0);
  EXPECT_TRUE(loads.empty());
  // A target of a class without such data is not loaded.
  rec.cls = kPlain;
  // Only the first two words of target are used, so part is the one load left once the target's
  // class no longer qualifies.
  ASSERT_EQ(CdPickPathGetBin(doc, 2, target, &bin), 0);
  EXPECT_EQ(loads, (std::vector<std::pair<JsObjBin*, int>>{{targBin, part}}));
  // Without the assemblies nothing is loaded, and the walk goes on.
  JkDbAsmCtxLoad = nullptr;
  ASSERT_EQ(CdPickPathGetBin(doc, 4, target, &bin), 0);
  EXPECT_EQ(bin, targBin);
  JkDbAsmCtxLoad = saved;
}

}  // namespace
