// Component message passing: the descent into the referenced root (found,
// missing, suppressed for the configuration, a sub-part), the boxes, the
// re-entry guard and recursion report, the locate throttle, the network
// message, the transform, the attributes, the visitor and the dump.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "CompMsgFixture.h"
#include "DumpText.h"
#include "TestOut.h"
#include "access/CdAccessState.h"
#include "access/CdObjMat.h"
#include "access/CdObjVar.h"
#include "access/JsObjGenAt.h"
#include "assembly/CdCompAlt.h"
#include "assembly/CdCompCfg.h"
#include "assembly/CdCompMsg.h"
#include "base/ApBase.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkTime.h"
#include "om/OmBin.h"
#include "om/OmClass.h"
#include "om/OmGlobals.h"
#include "om/OmGrp.h"
#include "om/OmMsg.h"
#include "om/OmName.h"
#include "part/CdPartMsg.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace Ap = Halvern::Tarvo::Ap;

namespace {

using assy_test::CompMsgTest;

constexpr int kRootCls = 482;  // the stand-in root object
// The messages the root received, by method.
int gRootMsgs[128];
// The box the root answers to message 73 (empty: left as sent).
double gRootBox[6];
bool gRootBoxSet = false;
// The reports handed to the application.
std::vector<std::string> gReports;

// Counts by method number and ignores numbers beyond the array. The handlers are plain functions
// without a context argument, which is why their results go into globals that SetUp clears.
int RootCount(JsObjHandle*, JsObjMsg* msg) {
  if (msg->method < 128) ++gRootMsgs[msg->method];
  return 0;
}
// Overwrites the six doubles of the caller's box when a test has set one; otherwise the box goes
// back exactly as it came.
int RootBox(JsObjHandle* h, JsObjMsg* msg) {
  RootCount(h, msg);
  if (gRootBoxSet) std::memcpy(reinterpret_cast<double*>(msg->arg1), gRootBox, sizeof(gRootBox));
  return 0;
}
// Calls the walk's callback on the root itself, so a test sees the root in the visited list just
// when the component passed the message on.
int RootVisit(JsObjHandle* h, JsObjMsg* msg) {
  RootCount(h, msg);
  auto* walk = reinterpret_cast<JsCdPartPickTrav*>(msg->arg1);
  if (walk->pre) walk->pre(walk, h);
  return 0;
}
// Answers code -315 with 777 and sets the code to 0 for anything else. It does not count, so
// gRootMsgs says nothing about these messages.
int RootVar(JsObjHandle*, JsObjMsg* msg) {
  auto* code = reinterpret_cast<int32_t*>(msg->arg1);
  if (*code == -315)
    *reinterpret_cast<int32_t*>(msg->arg2) = 777;
  else
    *code = 0;
  return 0;
}

// Sends messages to a component and watches what arrives at BOLT, a root object in the open bin
// bolt.prt whose handlers count by method. Tests alter one field of the component, such as its
// guard, suppression or file name, and read the counts, the component's fields and the active bin
// afterwards. The handler results, application reports and several switches are globals, so SetUp
// clears or saves them and TearDown puts the saved ones back.
class CompMsg : public CompMsgTest {
 protected:
  void SetUp() override {
    CompMsgTest::SetUp();
    // Saved before the current folder is redirected, for TearDown to restore.
    std::memcpy(savedDir, OM.curDir, sizeof savedDir);
    // An empty folder: no bin comes from a file.
    const std::string dir = TarvoTestOutDir() + "/asm-compmsg-" + std::to_string(::getpid());
    // The process id in the folder's name keeps test processes that run at the same time apart.
    std::filesystem::create_directories(dir);
    std::snprintf(OM.curDir, sizeof(OM.curDir), "%s", dir.c_str());
    std::memset(gRootMsgs, 0, sizeof gRootMsgs);
    gRootBoxSet = false;
    gReports.clear();
    // These methods need no answer from the root, so they share the counting handler. Box, visit
    // and variable messages get handlers of their own below.
    for (int m : {6, 25, 30, 48, 62, 77, 78, 109}) OmMethodSet(kRootCls, m, RootCount);
    OmMethodSet(kRootCls, kOmMethodBox, RootBox);
    OmMethodSet(kRootCls, kOmMethodVisit, RootVisit);
    OmMethodSet(kRootCls, kOmMethodVar, RootVar);
    // The referenced file "bolt.prt" with its root "BOLT".
    ASSERT_EQ(OmBinSetTarget("bolt.prt", 2, 0), 0);
    partBin = doc->activeBin;
    // The fixture's bin is pointed at the part's file just while the root is added, then set back
    // to the assembly's. Components made by the tests would otherwise land in bolt.prt.
    bin = partBin;  // where OfClass adds
    root = OfClass(kRootCls);
    ASSERT_EQ(OmRootAdd("BOLT", root), 0);
    ASSERT_EQ(OmBinSetActive(0), 0);
    bin = doc->activeBin;
    // Reports are collected as texts instead of reaching an application, so a test can count them
    // and compare the wording.
    Ap::Base::instance()->setFunction<int(const char*, int)>(kCdAppReport, [](const char* t, int) {
      gReports.push_back(t);
      return 0;
    });
    savedAlt[0] = JgCdCompSkipAlt;
    savedAlt[1] = JgCdCompAddingAlt;
    savedAlt[2] = JgCdCompDelAllAlt;
    JkErrTestClear();
  }
  void TearDown() override {
    // Restored here and not in the tests, so a test may change these switches and leave at a
    // failed ASSERT without affecting the next one.
    JgCdCompSkipAlt = savedAlt[0];
    JgCdCompAddingAlt = savedAlt[1];
    JgCdCompDelAllAlt = savedAlt[2];
    Ap::Base::instance()->setFunction(kCdAppReport, static_cast<ApBaseFunc>(nullptr));
    // Looked up by name because the bin need not be open any more when a test ends.
    for (const char* name : {"bolt.prt"})
      if (JsObjBin* b = OmBinPtr(name)) OmBinFileClose(b, 1);
    std::memcpy(OM.curDir, savedDir, sizeof savedDir);
    CompMsgTest::TearDown();
  }
  // Sends one message to an object of the assembly's bin. The configuration travels in the
  // message's end field and a1 in arg1, usually as the address of a record the handler reads or
  // fills.
  int SendTo(int idx, uint32_t method, int cfg = -1, uintptr_t a1 = 0) {
    JsObjMsg m;
    JsObjMsgInit(&m, method);
    m.arg1 = a1;
    m.end = cfg;
    return OmDocObjMsgIdx(doc, bin, idx, &m);
  }
  // Changes just the name stored in the component. The open bin keeps its own name, so a name such
  // as nowhere.prt makes the component's file missing.
  void Rename(int comp, const char* file) { ASSERT_EQ(OmNameModify(doc, bin, &C(comp)->file, file), 0); }
  char savedDir[sizeof(OM.curDir)] = {};
  JsObjBin* partBin = nullptr;
  int root = -1;
  int savedAlt[3] = {};
};

TEST_F(CompMsg, AMessageReachesTheRootInItsFile) {
  const int comp = Comp();
  // Set beforehand so that the 0 seen afterwards is the work of the successful descent.
  C(comp)->unresolved = 1;
  ASSERT_EQ(SendTo(comp, kOmMethodCritPnt), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 1);
  EXPECT_EQ(C(comp)->unresolved, 0);
  EXPECT_EQ(C(comp)->reentry, 0);
  EXPECT_EQ(doc->activeBin, bin);  // the assembly's bin is active again
}

TEST_F(CompMsg, AMissingFileSuppressesTheComponentUnlessAViewHoldsIt) {
  struct Case {
    bool inView;
    int suppressed;
  };
  // A fresh component is made for each case, so the suppression set in the first cannot carry over
  // to the second.
  for (const Case& k : {Case{false, 1}, Case{true, 0}}) {
    const int comp = Comp();
    Rename(comp, "nowhere.prt");
    if (k.inView) C(comp)->owner = OfClass(kCdClsView);
    const int before = JkTime();
    // The status is 0 although the root was not reached: a missing file does not stop the message
    // for the sender.
    ASSERT_EQ(SendTo(comp, kOmMethodCritPnt), 0);
    EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 0);
    EXPECT_EQ(C(comp)->unresolved, 1);
    EXPECT_EQ(C(comp)->suppressed, k.suppressed) << k.inView;
    // Compared with the time taken before the call, since the clock may move on while the locate
    // is tried.
    EXPECT_GE(C(comp)->failTime, before);
    EXPECT_EQ(doc->activeBin, bin);
  }
}

TEST_F(CompMsg, ASuppressedConfigurationNeverReachesThePart) {
  const int owner = OwnerPart(2);
  const int comp = Comp();
  C(comp)->owner = owner;
  JsObjHandle h{comp, nullptr, 0};
  // Configuration 5 is suppressed by data kept for that configuration; the component's own
  // suppressed field stays 0. A message for 5 therefore ends early with status 0, while one for 2
  // still reaches the root.
  ASSERT_EQ(CdCompCfgSuppDataSet(&h, 5, 1, nullptr), 0);
  ASSERT_EQ(SendTo(comp, kOmMethodCritPnt, 5), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 0);
  EXPECT_EQ(C(comp)->suppressed, 0);  // only that configuration
  ASSERT_EQ(SendTo(comp, kOmMethodCritPnt, 2), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 1);
}

TEST_F(CompMsg, ASubPartTakesTheCurrentFilesName) {
  const int comp = Comp();
  C(comp)->subPart = 1;
  Rename(comp, "old.prt");
  // The root SUB is placed in the assembly's own bin, so the message can reach it even though the
  // stored file name old.prt is stale.
  const int sub = OfClass(kRootCls);
  ASSERT_EQ(OmNameModify(doc, bin, &C(comp)->root, "SUB"), 0);
  ASSERT_EQ(OmRootAdd("SUB", sub), 0);
  bin->modified = 0;
  // Starts with neither of the bits in 0x6 set, and modified starts at 0, so both marks seen
  // afterwards come from rewriting the file name.
  Head(comp)->flags = 1;
  ASSERT_EQ(SendTo(comp, kOmMethodCritPnt), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 1);
  EXPECT_STREQ(OmNameGet(&C(comp)->file), bin->name);
  EXPECT_EQ(Head(comp)->flags & 0x6, 0x6);
  EXPECT_EQ(bin->modified, 1);
}

TEST_F(CompMsg, TheRegenerationTimeIsTakenWhileRegenerating) {
  const int comp = Comp();
  // The 5 must give way to 777, the root's answer to code -315, which shows that the time is asked
  // of the part and not read from the clock.
  C(comp)->stamp = 5;
  const int saved = JgCdRegenIsActive;
  JgCdRegenIsActive = 1;
  ASSERT_EQ(SendTo(comp, kOmMethodCritPnt), 0);
  JgCdRegenIsActive = saved;
  EXPECT_EQ(C(comp)->stamp, 777);
}

TEST_F(CompMsg, AnEmptyPartBoxLeavesTheCallersBox) {
  const int comp = Comp();
  // The placement shifts by 10 along the first axis. The part's range 0 to 1 becomes 10 to 11
  // there, and merging it with -1 to 1 gives -1 to 11. The other two ranges already contain 0 to 1
  // and stay unchanged.
  M(C(comp)->mat)->m = TestTranslation(10, 0, 0);
  double box[6] = {-1, 1, -2, 2, -3, 3};
  ASSERT_EQ(SendTo(comp, kOmMethodBox, -1, reinterpret_cast<uintptr_t>(box)), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodBox], 1);
  const double same[6] = {-1, 1, -2, 2, -3, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], same[k]) << k;
  // A box back is placed and merged.
  gRootBoxSet = true;
  const double part[6] = {0, 1, 0, 1, 0, 1};
  std::memcpy(gRootBox, part, sizeof part);
  ASSERT_EQ(SendTo(comp, kOmMethodBox, -1, reinterpret_cast<uintptr_t>(box)), 0);
  const double merged[6] = {-1, 11, -2, 2, -3, 3};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(box[k], merged[k]) << k;
  // Merged and blanked components give nothing.
  C(comp)->merged = 1;
  ASSERT_EQ(SendTo(comp, kOmMethodBox, -1, reinterpret_cast<uintptr_t>(box)), 0);
  // Cleared before the component is blanked, so each of the two conditions is tested alone. The
  // root's count stays at 2 through both.
  C(comp)->merged = 0;
  C(comp)->wire.last = 255;
  ASSERT_EQ(SendTo(comp, kOmMethodBox, -1, reinterpret_cast<uintptr_t>(box)), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodBox], 2);
}

TEST_F(CompMsg, TheReentryGuardStopsASecondDescent) {
  const int comp = Comp();
  // Setting the guard by hand stands for a descent already under way. The refused message must
  // leave it at 1, since the outer descent still owns it.
  C(comp)->reentry = 1;
  EXPECT_EQ(SendTo(comp, kOmMethodCritPnt), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 0);
  EXPECT_EQ(C(comp)->reentry, 1);
  // The filtered pass reports, once within the report interval.
  EXPECT_EQ(SendTo(comp, kOmMethodCompFilt), 1);
  EXPECT_EQ(SendTo(comp, kOmMethodCompFilt), 1);
  ASSERT_EQ(gReports.size(), 1u);
  char expected[512];
  // The expected text is built from the same message table, so the test does not depend on the
  // wording. The file name appears in it without its extension.
  std::snprintf(expected, sizeof(expected), JkMsg(JkDbMsgID(), kCdCompMsgRecurse), "bolt", "");
  EXPECT_EQ(gReports[0], expected);
  EXPECT_EQ(gRootMsgs[kOmMethodCompFilt], 0);
  C(comp)->reentry = 0;
  EXPECT_EQ(SendTo(comp, kOmMethodCompFilt), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCompFilt], 1);
}

TEST_F(CompMsg, DatumTraversalsRetryOnlyAfterTheInterval) {
  const int comp = Comp();
  Rename(comp, "nowhere.prt");
  JsObjHandle h{comp, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodVisit);
  const int now = JkTime();
  // The failure time doubles as evidence: 10 units ago is within the retry interval, so it stays
  // untouched, while one unit past the interval leads to a new attempt that stamps it again.
  C(comp)->failTime = now - 10;
  EXPECT_EQ(CdCompTravRefDtm(&h, &m), 0);
  EXPECT_EQ(C(comp)->failTime, now - 10);  // no attempt
  C(comp)->failTime = now - kCdCompLocateRetry - 1;
  EXPECT_EQ(CdCompTravRefDtm(&h, &m), 0);
  EXPECT_GE(C(comp)->failTime, now);  // tried and failed again
  // A failure time of 0 lies far enough back for the chain pick to make its own attempt, which
  // fails and stamps the time.
  C(comp)->failTime = 0;
  EXPECT_EQ(CdCompChnPick(&h, &m), 0);
  EXPECT_GE(C(comp)->failTime, now);
  EXPECT_EQ(doc->activeBin, bin);
}

std::vector<JsObjHandle> gVisited;
// The path must hold at least one entry at each visit, which means the component is pushed before
// the callback is called for it.
int Collect(JsCdPartPickTrav* walk, JsObjHandle* h) {
  gVisited.push_back(*h);
  EXPECT_GE(walk->path.count, 1);
  return 0;
}

TEST_F(CompMsg, TheVisitorGoesThroughTheComponentToItsRoot) {
  const int comp = Comp();
  JsCdPartPickTrav walk{};
  walk.descend = 1;
  walk.pre = Collect;
  gVisited.clear();
  ASSERT_EQ(SendTo(comp, kOmMethodVisit, -1, reinterpret_cast<uintptr_t>(&walk)), 0);
  // The first visit comes from the component's own handling and the second from RootVisit, so the
  // order shows the component before its root.
  ASSERT_EQ(gVisited.size(), 2u);
  EXPECT_EQ(gVisited[0].idx, comp);
  EXPECT_EQ(gVisited[1].idx, root);
  EXPECT_EQ(walk.path.count, 0);  // put back
  // One level only: the root is not entered.
  walk.levels = 1;
  gVisited.clear();
  ASSERT_EQ(SendTo(comp, kOmMethodVisit, -1, reinterpret_cast<uintptr_t>(&walk)), 0);
  EXPECT_EQ(gVisited.size(), 1u);
  // A suppressed component is skipped when asked.
  walk.levels = 0;
  walk.skipSuppressed = 1;
  C(comp)->suppressed = 1;
  gVisited.clear();
  ASSERT_EQ(SendTo(comp, kOmMethodVisit, -1, reinterpret_cast<uintptr_t>(&walk)), 0);
  EXPECT_TRUE(gVisited.empty());
  // Entered again inside itself: reported, the walk's error set.
  C(comp)->suppressed = 0;
  C(comp)->reentry = 2;
  EXPECT_EQ(SendTo(comp, kOmMethodVisit, -1, reinterpret_cast<uintptr_t>(&walk)), 1);
  EXPECT_EQ(walk.error, 1);
}

// The objects a net traversal reaches from the component.
std::vector<int> gNet;
int NetCb(JsObjHandle* h, JsObjMsg*) {
  gNet.push_back(h->idx);
  return 0;
}

TEST_F(CompMsg, TheNetworkHoldsTheMatricesAndGroups) {
  const int comp = Comp();
  const int place = C(comp)->mat;
  C(comp)->expMat = Mat();
  const int expMat = C(comp)->expMat;
  const int alt = Plain();
  C(comp)->altGrp = alt;
  // Collects the objects a net message reaches. The result is returned as a copy, so the second
  // run can clear gNet without changing the first list.
  auto reached = [&]() {
    gNet.clear();
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodTrav);
    m.arg2 = reinterpret_cast<uintptr_t>(NetCb);
    EXPECT_EQ(OmNetMsgIdx(comp, &m), 0);
    return gNet;
  };
  auto has = [](const std::vector<int>& v, int idx) { return std::find(v.begin(), v.end(), idx) != v.end(); };
  std::vector<int> all = reached();
  EXPECT_TRUE(has(all, place));
  EXPECT_TRUE(has(all, expMat));
  EXPECT_TRUE(has(all, alt));
  // TearDown resets this switch. With it on, expMat is still reached, which shows that the
  // traversal leaves out certain links and does not stop altogether.
  JgCdCompSkipAlt = 1;  // skipped alternates: neither the group nor the placement
  std::vector<int> skipped = reached();
  EXPECT_FALSE(has(skipped, place));
  EXPECT_FALSE(has(skipped, alt));
  EXPECT_TRUE(has(skipped, expMat));
}

TEST_F(CompMsg, ATransformGoesToThePlacementAndMakesOneWhenMissing) {
  const int comp = Comp();
  const int place = C(comp)->mat;
  const JsMat3 m = TestTranslation(1, 0, 0);
  JsObjHandle h{comp, nullptr, 0};
  ASSERT_EQ(CdObjXform(&h, &m), 0);
  EXPECT_EQ(M(place)->xforms, 1);
  // Without a placement the transform has to create one first and then apply to it: the new matrix
  // counts one transform, and made is 1 because the first call, which had a matrix, created none.
  C(comp)->mat = -1;
  ASSERT_EQ(CdObjXform(&h, &m), 0);
  ASSERT_GE(C(comp)->mat, 1);
  EXPECT_EQ(M(C(comp)->mat)->xforms, 1);
  EXPECT_EQ(made, 1);
}

TEST_F(CompMsg, AttributesAreReadAndWritten) {
  const int comp = Comp();
  C(comp)->wire = JsWireAt{3, 1, 2, 0};
  C(comp)->layer = 4;
  C(comp)->b199 = 5;
  C(comp)->b200 = 6;
  // On reading, the two byte fields come back as the first two attributes, and validWire tells the
  // caller that the wire part was filled in.
  JsObjGenAt at{};
  at.dir = kJsObjGenAtRead;
  ASSERT_EQ(SendTo(comp, kOmMethodGenAt, -1, reinterpret_cast<uintptr_t>(&at)), 0);
  EXPECT_EQ(at.wire.color, 3);
  EXPECT_EQ(at.layer, 4);
  EXPECT_EQ(at.attr[0], 5);
  EXPECT_EQ(at.attr[1], 6);
  EXPECT_EQ(at.validWire, 1);
  JsObjGenAt in{};
  in.dir = kJsObjGenAtWrite;
  in.wire = JsWireAt{9, 8, 7, 255};
  in.validWire = 1;
  // The third attribute is the suppressed state. Its valid mark goes with the value, and writing 1
  // here suppresses the component.
  in.attr[2] = 1;
  in.validAttr[2] = 1;
  // With the switch on, color and width are taken over as 9 and 7 while last keeps 0 instead of
  // taking 255, so a change of line style cannot blank the component.
  JgCdSetLnAt = 1;  // only the line part of the wire attribute
  ASSERT_EQ(SendTo(comp, kOmMethodGenAt, -1, reinterpret_cast<uintptr_t>(&in)), 0);
  JgCdSetLnAt = 0;
  EXPECT_EQ(C(comp)->wire.color, 9);
  EXPECT_EQ(C(comp)->wire.width, 7);
  EXPECT_EQ(C(comp)->wire.last, 0);
  EXPECT_EQ(C(comp)->suppressed, 1);
  EXPECT_EQ(C(comp)->layer, 4);
}

TEST_F(CompMsg, TheDumpNamesTheComponentAndItsFile) {
  const int comp = Comp("washer");
  // The message is sent from inside the callback so that what the dump prints is gathered into the
  // text searched below.
  const std::string text = Printed([&](JsObjMsg* m) { OmDocObjMsgIdx(doc, bin, comp, m); });
  EXPECT_NE(text.find("washer"), std::string::npos) << text;
  EXPECT_NE(text.find("bolt.prt"), std::string::npos) << text;
  EXPECT_NE(text.find("BOLT"), std::string::npos) << text;
}

TEST_F(CompMsg, TheNetworkDescentForOthers) {
  const int comp = Comp();
  JsObjHandle h{comp, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodCritPnt);
  // Called directly, without going through the document's message dispatch, and the message still
  // arrives at the root once.
  EXPECT_EQ(CdCompMsgNet(&h, &m), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 1);
  JsObjHandle other{Plain(), nullptr, 0};
  // An object of another class is refused with 1, since its record cannot be read as a component.
  EXPECT_EQ(CdCompMsg(&other, &m), 1);
}

}  // namespace

namespace {

TEST_F(CompMsg, PicksReachTheRootUnlessBlankedOrDone) {
  const int comp = Comp();
  auto rec = std::make_unique<JsPickRec>();
  const uintptr_t a1 = reinterpret_cast<uintptr_t>(rec.get());
  ASSERT_EQ(SendTo(comp, kOmMethodPick, -1, a1), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodPick], 1);
  // The path is empty again once the pick returns, so the same record can be used for the next
  // one.
  EXPECT_EQ(rec->path.count, 0);
  // Blanked: only while blanked objects may be picked.
  C(comp)->wire.last = 255;
  ASSERT_EQ(SendTo(comp, kOmMethodPick, -1, a1), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodPick], 1);
  const int saved = JgPickBlanked;
  JgPickBlanked = 1;
  ASSERT_EQ(SendTo(comp, kOmMethodPick, -1, a1), 0);
  JgPickBlanked = saved;
  EXPECT_EQ(gRootMsgs[kOmMethodPick], 2);
  // A pick that has its hits goes no further.
  C(comp)->wire.last = 0;
  // One hit is wanted and one is there already, so the root's count stays at 2.
  rec->wantCount = 1;
  rec->hitCount = 1;
  ASSERT_EQ(SendTo(comp, kOmMethodPick, -1, a1), 0);
  EXPECT_EQ(gRootMsgs[kOmMethodPick], 2);
}

}  // namespace

namespace {

TEST_F(CompMsg, AlignmentMessagesGoToTheAlignmentGroup) {
  const int comp = Comp();
  JsObjHandle owner{comp, nullptr, 0};
  for (int k = 0; k < 2; ++k) {
    // The members are of the counting root class, so each one that gets the message adds to the
    // same counter.
    JsObjHandle member{OfClass(kRootCls), nullptr, 0};
    ASSERT_EQ(OmDocGrpAddTo(doc, bin, &owner, &member, &C(comp)->alignGrp), 0);
  }
  C(comp)->alignRoute = 0;
  JsObjHandle h{comp, nullptr, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodCritPnt);
  ASSERT_EQ(CdCompAlignMsg(&h, &m), 0);
  // Two members give exactly 2. A descent into BOLT as well would make it 3, so the message went
  // to the group instead of the referenced part.
  EXPECT_EQ(gRootMsgs[kOmMethodCritPnt], 2);
  JsObjHandle other{Plain(), nullptr, 0};
  EXPECT_EQ(CdCompAlignMsg(&other, &m), 1);
}

}  // namespace
