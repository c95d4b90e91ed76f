// The open-shell scan of a part and its components over a small assembly
// whose shells, components and answers the test holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <vector>

#include "AccessFixture.h"
#include "part/CdPartShellScan.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "om/OmBin.h"
#include "om/OmFile.h"

namespace {

using access_test::AccessTest;
using JfVisit = int (*)(JsObjHandle*, JsObjMsg*);

struct Assembly {
  std::map<int, std::vector<int>> shells;      // part -> its shell objects (and others)
  std::map<int, std::vector<int>> comps;       // part -> its members walked for components
  std::map<int, std::vector<int>> compShells;  // component -> shell indices
  std::map<int, int> compPart;                 // component -> its part
  std::map<int, int> open;                     // shell -> answer
  int failShell = -1;                          // the shell whose test fails
  int failComp = -1;                           // the component whose shells cannot be read
  int shellTests = 0;
  bool moveSlot = false;   // component inquiries leave slot 2 active
  bool bindOther = false;  // component inquiries bind another bin in slot 1
};
Assembly* gAsm = nullptr;

int Walk(const std::vector<int>& members, JsObjMsg* msg) {
  for (int idx : members) {
    JsObjHandle h{idx, nullptr, 0};
    if (int st = reinterpret_cast<JfVisit>(msg->arg2)(&h, msg); st != 0) return st;
  }
  return 0;
}
int TravShells(JsObjHandle* part, JsObjMsg* msg) { return Walk(gAsm->shells[part->idx], msg); }
int TravComp(JsObjHandle* part, JsObjMsg* msg) { return Walk(gAsm->comps[part->idx], msg); }
int ShellOpen(JsObjBin*, int shell, int* open) {
  ++gAsm->shellTests;
  if (shell == gAsm->failShell) return 6;
  *open = gAsm->open.count(shell) ? gAsm->open[shell] : 0;
  return 0;
}
int CompShell(JsObjHandle* comp, int* count, int** shells, JsObjBin** bin) {
  if (gAsm->moveSlot) JgOm->activeSlot = 2;
  if (gAsm->bindOther) {
    JsObjBin* active = JgOm->activeBin;
    EXPECT_EQ(OmBinSetTarget("scan-other", 1, 0), 0);
    JgOm->activeBin = active;  // the component's objects stay reachable in the test bin
  }
  if (comp->idx == gAsm->failComp) return 4;
  const std::vector<int>& s = gAsm->compShells[comp->idx];
  *count = static_cast<int>(s.size());
  *bin = JgOm->activeBin;
  if (!s.empty()) JkMemDup(s.size() * sizeof(int), s.data(), shells);
  return 0;
}
int CompPart(JsObjHandle* comp, JsObjHandle* part) {
  auto it = gAsm->compPart.find(comp->idx);
  if (it == gAsm->compPart.end()) return 1;
  *part = {it->second, nullptr, 0};
  return 0;
}

class PartShellScan : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    gAsm = &a;
    JgDbShellScanCalls = {&TravShells, &TravComp, &ShellOpen, &CompShell, &CompPart};
    part = Add(89);
    s1 = Add(42);
    s2 = Add(42);
    other = Add(46);
    comp = Add(88);
    sub = Add(89);
    subComp = Add(88);
    a.shells[part] = {s1, other, s2};
    a.comps[part] = {other, comp};
    a.compPart[comp] = sub;
    a.comps[sub] = {subComp};
    a.compShells[comp] = {101, 102};
    a.compShells[subComp] = {201};
  }
  void TearDown() override {
    JgDbShellScanCalls = {};
    gAsm = nullptr;
    AccessTest::TearDown();
  }
  Assembly a;
  int part = 0, s1 = 0, s2 = 0, other = 0, comp = 0, sub = 0, subComp = 0;
};

TEST_F(PartShellScan, ClosedShellsWithoutComponentsGiveZero) {
  a.comps[part].clear();
  int found = 9;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(a.shellTests, 2);  // the edge member is not asked
}

TEST_F(PartShellScan, AnOpenShellOfThePartIsFoundWithoutVisitingComponents) {
  a.open[s2] = 5;
  a.open[101] = 3;
  int found = 0;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 0);
  EXPECT_EQ(found, 5);
  EXPECT_EQ(a.shellTests, 2);
}

TEST_F(PartShellScan, ComponentsAreScannedOnlyWhenAsked) {
  a.open[201] = 1;  // in the nested component
  int found = 7;
  EXPECT_EQ(CdPartShellCompScan(part, 0, &found), 0);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 0);
  EXPECT_EQ(found, 1);
  a.open.clear();
  a.open[102] = 2;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 0);
  EXPECT_EQ(found, 2);
}

TEST_F(PartShellScan, AFailingShellTestIsReturnedNotTakenAsClosed) {
  a.failShell = s1;
  int found = 7;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 6);
  EXPECT_EQ(found, 0);
  a.failShell = 201;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 6);
  a.failShell = -1;
  a.failComp = comp;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 4);
}

TEST_F(PartShellScan, TheActiveSlotIsTheSameAfterTheScan) {
  a.moveSlot = true;
  JsObjBin* before = JgOm->activeBin;
  int found = 0;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 0);
  EXPECT_EQ(JgOm->activeSlot, 0);
  EXPECT_EQ(JgOm->activeBin, before);
  EXPECT_EQ(JgOmActiveVBOFile, -1);
}

TEST_F(PartShellScan, TheTargetBinIsBoundAgainAfterEachComponent) {
  ASSERT_EQ(OmBinSetTarget("scan-target", 1, 0), 0);
  JsObjBin* target = JgOm->bins[1];
  ASSERT_EQ(OmBinSetActive(0), 0);
  std::snprintf(JgOm->targName, sizeof(JgOm->targName), "%s", "scan-target");
  a.bindOther = true;
  int found = 0;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 0);
  EXPECT_EQ(JgOm->bins[1], target);
  EXPECT_EQ(JgOm->activeSlot, 0);
  EXPECT_EQ(JgOm->activeBin, bin);
  // Both bins are not the document's own: closed here.
  for (const char* name : {"scan-target", "scan-other"}) {
    JsObjBin* b = OmBinPtr(name);
    for (JsObjBin*& slot : JgOm->bins)
      if (slot == b) slot = nullptr;
    if (b) OmBinClose(&b);
  }
}

TEST_F(PartShellScan, ACyclicAssemblyEndsAtTheDepthLimit) {
  a.compPart[subComp] = part;  // the part is placed inside itself
  int found = 0;
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 1);
  EXPECT_EQ(access_test::DbLoggedCount(kDbErrBadArg), 1);
}

TEST_F(PartShellScan, ANonPartOrMissingOutputGivesOne) {
  int found = 7;
  EXPECT_EQ(CdPartShellCompScan(s1, 1, &found), 1);
  EXPECT_EQ(found, 7);
  EXPECT_EQ(CdPartShellCompScan(part, 1, nullptr), 1);
  JgDbShellScanCalls = {};
  EXPECT_EQ(CdPartShellCompScan(part, 1, &found), 1);
  EXPECT_EQ(found, 7);
}

}  // namespace
