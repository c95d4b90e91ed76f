// Component paths: the listing of part files under the target and the
// re-resolution of component paths, over a test visit (message 86).
#include <cstring>
#include <string>
#include <vector>

#include "AccessFixture.h"
#include "access/CdAsmCtx.h"
#include "access/CdCompPath.h"
#include "access/CdTarg.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "core/JkMem.h"

using namespace access_test;

namespace {

constexpr int kAsmCls = 89;   // visits the objects listed in gVisits
constexpr int kCompCls = 88;  // variable 140: its stored path
constexpr int kOtherCls = 495;

// Each visit: the object and the name its bin has while it is visited.
struct Visit {
  int index;
  const char* binName;
};
std::vector<Visit> gVisits;
// Starts at 0 so that the -1 expected after a listing can only come from the visit.
int gVisitOption = 0;
// The assembly context current while the visit runs, and its part state for part 7.
const JK::AssyCtx::JkAssemContext* gVisitCtx = nullptr;
// Starts at -2, a value apart from the -1 that is read when the context holds no state for the
// part.
int gVisitPartState = -2;

// Stands in for the assembly's visit: it hands each entry of gVisits to the callback in order. The
// context and the part state are noted here because they can be observed only while the visit is
// running.
int Visit86(JsObjHandle*, JsObjMsg* m) {
  auto* rec = reinterpret_cast<JsCompVisitRec*>(m->arg1);
  gVisitCtx = JK::AssyCtx::JkAssemCtxManager().current();
  gVisitPartState = JK::AssyCtx::AssemPartState(7);
  auto cb = reinterpret_cast<JfCompVisitCb>(m->arg2);
  gVisitOption = rec->option;
  for (const Visit& v : gVisits) {
    // Renames the active bin before the callback runs, so that the callback finds the visited
    // object's file name there. The last name stays in place after the loop.
    std::strcpy(JgOm->activeBin->name, v.binName);
    rec->visited = JsObjHandle{v.index, nullptr, 0};
    rec->visitedValid = 1;
    // A non-zero answer from the callback ends the visit at once and is reported as 1.
    if (cb(rec, &rec->visited) != 0) return 1;
  }
  return 0;
}

int Path140(JsObjHandle* h, JsObjMsg* m) {
  auto* code = reinterpret_cast<int32_t*>(m->arg1);
  if (*code != -140) {
    *code = 0;
    return 0;
  }
  std::snprintf(reinterpret_cast<char*>(m->arg2), 256, "C:\\parts\\p%d.prt", h->idx);
  return 0;
}

struct PathCall {
  int comp;
  std::string stored;
  std::string text;
  int flag;
};
std::vector<PathCall> gPathCalls;
// Records the call instead of changing a path. The texts are copied into strings, so they can be
// checked after the caller's buffers are gone; neither may be null, since a string is built from
// each.
int PathSet(JsObjHandle* comp, const char* stored, const char* text, int flag) {
  gPathCalls.push_back({comp->idx, stored, text, flag});
  return 0;
}
int gDispObj = -1;
int DispObj(JsObjHandle* out) {
  // An index below 1 plays the case without a displayed object, and the output handle is then left
  // unwritten.
  if (gDispObj < 1) return 1;
  *out = JsObjHandle{gDispObj, nullptr, 0};
  return 0;
}
int gIsAsm = 0;
int IsAsm(JsObjHandle*) { return gIsAsm; }

// Sets up an assembly file without a real one: the test bin sits in the target slot, the test
// methods answer the visit and the path variable, and the object hooks record or answer from the
// globals above. SetUp clears those the tests fill.
class CdCompPathTest : public AccessTest {
 protected:
  void SetUp() override {
    AccessTest::SetUp();
    OmMethodSet(kAsmCls, 86, Visit86);
    OmMethodSet(kCompCls, 27, Path140);
    saved = JgDbObjCalls;
    JgDbObjCalls.compPathSet = PathSet;
    JgDbObjCalls.vuGetDispObj = DispObj;
    JgDbObjCalls.partIsAsm = IsAsm;
    gVisits.clear();
    gPathCalls.clear();
    gDispObj = -1;
    gIsAsm = 0;
    doc->bins[kCdTargSlot] = bin;
    std::strcpy(bin->name, "asm");
    savedTarg = JgTargObj;
  }
  void TearDown() override {
    JgTargObj = savedTarg;
    // The slot only borrows the fixture's bin, so it is emptied before the base class takes the
    // fixture down.
    doc->bins[kCdTargSlot] = nullptr;
    JgDbObjCalls = saved;
    OmMethodSet(kAsmCls, 86, static_cast<JfOmMethodFn>(nullptr));
    OmMethodSet(kCompCls, 27, static_cast<JfOmMethodFn>(nullptr));
    AccessTest::TearDown();
  }
  // Fills a member rather than a local, because JgTargObj keeps pointing at it for the rest of the
  // test. Clearing it first drops what an earlier target left behind.
  void Target(uint16_t cls, int idx) {
    targ = JsTargObj{};
    targ.cls = cls;
    targ.handle = {idx, nullptr, 0};
    std::strcpy(targ.fileName, "asm");
    JgTargObj = &targ;
  }
  // Returns the names found by CdInqComps2, which come as one block of 256-byte entries: the third
  // name starts at byte 512. The block belongs to the caller and is freed after copying. If the
  // count stays at -1, the loop does not run.
  std::vector<std::string> Listed() {
    int count = -1;
    char* names = nullptr;
    EXPECT_EQ(CdInqComps2(&count, &names), 0);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) out.emplace_back(names + i * 256);
    JkMemFree(&names);
    return out;
  }
  JsDbObjCalls saved{};
  JsTargObj targ{};
  JsTargObj* savedTarg = nullptr;
};

TEST_F(CdCompPathTest, PartFilesAreListedOnceInOrder) {
  const int top = Add(kAsmCls);
  const int p1 = Add(kAsmCls);
  const int p2 = Add(kAsmCls);
  const int other = Add(kOtherCls);
  // Covers three rules at once: "gear" is visited twice but listed once, the object of another
  // class is left out, and "axle" comes first although it is visited after "gear".
  gVisits = {{p1, "gear"}, {other, "skipped"}, {p2, "axle"}, {p1, "gear"}};
  Target(kAsmCls, top);
  EXPECT_EQ(Listed(), (std::vector<std::string>{"axle", "gear"}));
  EXPECT_EQ(gVisitOption, -1);
}

TEST_F(CdCompPathTest, ASketchTargetListsUnderItsParentPart) {
  const int part = Add(kAsmCls);
  const int p1 = Add(kAsmCls);
  VarRec sketch;
  sketch.parent = part;
  const int s = Add(kVarCls, sketch);
  gVisits = {{p1, "bolt"}};
  // Class 70 is set in the target only; the object itself is a variable object whose parent is the
  // part. The listing finds "bolt" only if it goes from the sketch to that part, since the visit
  // is registered for the part's class.
  Target(70, s);
  EXPECT_EQ(Listed(), std::vector<std::string>{"bolt"});
}

TEST_F(CdCompPathTest, NoTargetListsNothing) {
  JgTargObj = nullptr;
  EXPECT_TRUE(Listed().empty());
}

TEST_F(CdCompPathTest, CurrentFileComponentsOfAnAssemblyAreReResolved) {
  const int top = Add(kAsmCls);
  const int c1 = Add(kCompCls);
  const int c2 = Add(kCompCls);
  // The assembly itself is among the visited objects. It is no component, so two path calls are
  // expected from three visits, in visit order.
  gVisits = {{c1, "asm"}, {top, "asm"}, {c2, "asm"}};
  Target(kAsmCls, top);
  gDispObj = top;
  // Not an assembly: nothing changes.
  EXPECT_EQ(CdSetCurFileCompsPath(), 0);
  EXPECT_TRUE(gPathCalls.empty());
  gIsAsm = 1;
  EXPECT_EQ(CdSetCurFileCompsPath(), 0);
  ASSERT_EQ(gPathCalls.size(), 2u);
  EXPECT_EQ(gPathCalls[0].comp, c1);
  EXPECT_EQ(gPathCalls[0].stored, "C:\\parts\\p" + std::to_string(c1) + ".prt");
  EXPECT_EQ(gPathCalls[0].text, "");
  EXPECT_EQ(gPathCalls[0].flag, 0);
  EXPECT_EQ(gPathCalls[1].comp, c2);
  // Without a displayed object: 1.
  gDispObj = -1;
  EXPECT_EQ(CdSetCurFileCompsPath(), 1);
}

TEST_F(CdCompPathTest, AFileWhoseRootsCannotBeListedRestoresTheSlot) {
  std::strcpy(bin->path, "/nonexistent/dir/asm.bin");
  // The slot and the bin are noted first, since both the failed listing and the empty file name
  // must leave them as they were and make no path call.
  const int slot = doc->activeSlot;
  JsObjBin* active = doc->activeBin;
  EXPECT_EQ(CdSetCompsPath("asm", "x", nullptr), 1);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_EQ(CdSetCompsPath("", "x", nullptr), 1);
  EXPECT_EQ(doc->activeSlot, slot);
  EXPECT_EQ(doc->activeBin, active);
  EXPECT_TRUE(gPathCalls.empty());
}

TEST_F(CdCompPathTest, TheVisitRunsInAnEmptyContextOfItsOwn) {
  Target(kAsmCls, Add(kAsmCls));
  // The outer context is current for as long as this object lives, with state 3 for part 7. The
  // visit must see neither, and both must be back once the listing returns.
  JK::AssyCtx::JkAssemCtxFork outer;
  outer.setPartState(7, 3);
  // Reset to null so that the check for a context also proves that the visit ran.
  gVisitCtx = nullptr;
  Listed();
  EXPECT_NE(gVisitCtx, nullptr);
  EXPECT_NE(gVisitCtx, &outer);
  EXPECT_EQ(gVisitPartState, -1);  // nothing of the outer context shows inside
  EXPECT_EQ(JK::AssyCtx::JkAssemCtxManager().current(), &outer);
  EXPECT_EQ(JK::AssyCtx::AssemPartState(7), 3);
}

}  // namespace
