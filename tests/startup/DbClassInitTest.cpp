// The master class registration and the handlers every class shares.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "core/JkMem.h"
#include "disp/DispPubVars.h"
#include "feature/CdObjCommon.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmMsg.h"
#include "om/OmObj.h"
#include "pick/CdFilt.h"
#include "startup/DbClassInit.h"
#include "curve/CdObjTtAddGeom.h"
#include "om/OmMethods.h"
#include "access/DbRevise.h"
#include "OmTestAdd.h"

namespace {
const DbClassReg* Row(int cls) {
  int n = 0;
  const DbClassReg* rows = DbClassTable(&n);
  for (int i = 0; i < n; ++i)
    if (rows[i].cls == cls) return &rows[i];
  return nullptr;
}

std::vector<int>* gRunLog = nullptr;
void RegA() { gRunLog->push_back(107); }
void RegB() { gRunLog->push_back(306); }
void RegC() { gRunLog->push_back(309); }

// A class of its own critical point: answers (1, 2, 3) for point 0.
int OwnCrit(JsObjHandle*, JsObjMsg* m) {
  double* p = reinterpret_cast<double*>(m->arg2);
  p[0] = 1;
  p[1] = 2;
  p[2] = 3;
  return 0;
}
void RegOwnCrit() { OmMethodSet(107, 30, OwnCrit); }

// The critical-point message (method 30) with its counter and point.
JsObjMsg CritPntMsg(int* counter, double* point) {
  JsObjMsg m;
  JsObjMsgInit(&m, 30);
  m.arg1 = reinterpret_cast<uintptr_t>(counter);
  m.arg2 = reinterpret_cast<uintptr_t>(point);
  return m;
}

int gCarriedSeen = 0;
int Carried(JsObjHandle*, JsObjMsg*) {
  ++gCarriedSeen;
  return 7;
}

class DbClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OmInit(), 0);
    ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
    JgOm = doc;
    bin = doc->activeBin;
  }
  void TearDown() override {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  int Add(int cls, int revision, int size) {
    std::vector<char> rec(static_cast<size_t>(size), 0);
    for (int i = 0; i < size; ++i) rec[static_cast<size_t>(i)] = static_cast<char>(i + 1);
    JsOmAddHead h =
        TestAddHead(rec.data(), size, OmClassWord(static_cast<uint16_t>(cls), static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, bin, &h, &idx), 0);
    return idx;
  }
  JsObjDoc* doc = nullptr;
  JsObjBin* bin = nullptr;
};
}  // namespace

TEST(DbClassTable, Holds160RegistrarsInTheirOrderEachClassOnce) {
  int n = 0;
  const DbClassReg* rows = DbClassTable(&n);
  ASSERT_EQ(n, 160);
  EXPECT_EQ(rows[0].cls, 156);
  EXPECT_STREQ(rows[0].name, "CdThreadClassSetup");
  EXPECT_EQ(rows[1].cls, 146);
  EXPECT_EQ(rows[158].cls, 308);
  EXPECT_EQ(rows[159].cls, 309);
  EXPECT_STREQ(rows[159].name, "CdHQRBackupClassSetup");
  std::set<int> seen;
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(seen.insert(rows[i].cls).second) << rows[i].cls;
    EXPECT_GE(rows[i].cls, 24);
    EXPECT_LE(rows[i].cls, 460);
  }
}

TEST(DbClassTable, CarriesTheRevisionsReadersAndSearchHandlersOfTheRows) {
  for (int cls : {73, 103, 117}) EXPECT_TRUE(Row(cls)->flags & kDbClsRev255) << cls;
  for (int cls : {66, 74, 154}) EXPECT_EQ(Row(cls)->io, kDbIoFloat) << cls;
  for (int cls : {82, 151, 155}) EXPECT_EQ(Row(cls)->io, kDbIoInteger) << cls;
  EXPECT_EQ(Row(75)->io, kDbIoOwn);
  for (int cls : {66, 74, 75, 82, 151, 154, 155}) EXPECT_TRUE(Row(cls)->flags & kDbClsNoRevision) << cls;
  for (int cls : {131, 184}) EXPECT_TRUE(Row(cls)->flags & kDbClsMethodsOnly) << cls;
  for (int cls : {70, 89, 90, 192}) EXPECT_TRUE(Row(cls)->flags & kDbClsSearch) << cls;
  int n = 0;
  const DbClassReg* rows = DbClassTable(&n);
  int rev255 = 0, search = 0;
  for (int i = 0; i < n; ++i) {
    rev255 += (rows[i].flags & kDbClsRev255) != 0;
    search += (rows[i].flags & kDbClsSearch) != 0;
  }
  EXPECT_EQ(rev255, 3);
  EXPECT_EQ(search, 4);
}

// The classes whose rows have a registrar of their own, in table order
// (they may install their own critical point).
// A row of the table whose class has no registrar yet: the test seam's.
constexpr int kUnbuilt = 107;

std::vector<int> BuiltInOrder() {
  std::vector<int> out;
  int n = 0;
  const DbClassReg* rows = DbClassTable(&n);
  for (int i = 0; i < n; ++i)
    if (rows[i].setup) out.push_back(rows[i].cls);
  return out;
}

TEST_F(DbClasses, InstallsTheCommonMethodsOnEveryClass) {
  ASSERT_EQ(DbClassInit(), 0);
  const std::vector<int> order = BuiltInOrder();
  const std::set<int> built(order.begin(), order.end());
  for (int cls = 0; cls < OmClassInqMax(); ++cls) {
    JfOmMethodFn fn = nullptr;
    ASSERT_EQ(OmMethodGet(cls, 74, &fn), 0);
    EXPECT_EQ(fn, &CdObjFiltFwdMsg) << cls;
    ASSERT_EQ(OmMethodGet(cls, 30, &fn), 0);
    if (!built.count(cls)) {
      EXPECT_EQ(fn, &CdObjCritPntDefault) << cls;
    }
  }
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(OmMethodGet(14, 25, &fn), 0);
  EXPECT_EQ(fn, &CdClass14PickAnswer);
}

TEST_F(DbClasses, RunsBuiltRegistrarsOnceEachInTableOrderAndSkipsTheRest) {
  std::vector<int> log;
  gRunLog = &log;
  // Registrars put in place of three unbuilt rows, given out of order.
  ASSERT_EQ(DbClassTestSetup(309, RegC), 0);
  ASSERT_EQ(DbClassTestSetup(306, RegB), 0);
  ASSERT_EQ(DbClassTestSetup(kUnbuilt, RegA), 0);
  EXPECT_EQ(DbClassTestSetup(1, RegA), 1);    // no such row
  EXPECT_EQ(DbClassTestSetup(156, RegA), 1);  // a row with its own registrar
  ASSERT_EQ(DbClassInit(), 0);
  EXPECT_EQ(log, (std::vector<int>{kUnbuilt, 306, 309}));
  // The three test rows run in their places among the built rows (one
  // among them, then rows near the end of the table).
  std::vector<int> expected;
  int rows = 0;
  const DbClassReg* table = DbClassTable(&rows);
  for (int i = 0; i < rows; ++i)
    if (table[i].setup || table[i].cls == kUnbuilt) expected.push_back(table[i].cls);
  expected.push_back(306);
  expected.push_back(309);
  std::vector<int> ran(expected.size() + 4);
  ASSERT_EQ(DbClassTestRan(ran.data(), static_cast<int>(ran.size())), static_cast<int>(expected.size()));
  ran.resize(expected.size());
  EXPECT_EQ(ran, expected);
  for (int cls : {309, 306, kUnbuilt}) DbClassTestSetup(cls, nullptr);
  gRunLog = nullptr;
  ASSERT_EQ(DbClassInit(), 0);
  // Only the rows with a registrar of their own run.
  EXPECT_EQ(DbClassTestRan(nullptr, 0), static_cast<int>(BuiltInOrder().size()));
}

TEST_F(DbClasses, TheDefaultCriticalPointIsTheOriginThenNoMorePoints) {
  ASSERT_EQ(DbClassInit(), 0);
  const int obj = Add(kUnbuilt, 0, 16);  // a class without a registrar
  int counter = 0;
  double p[3] = {9, 9, 9};
  JsObjMsg m = CritPntMsg(&counter, p);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
  EXPECT_EQ(counter, 0);
  EXPECT_EQ(p[0], 0.0);
  EXPECT_EQ(p[1], 0.0);
  EXPECT_EQ(p[2], 0.0);
  counter = 1;
  p[0] = 9;
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
  EXPECT_EQ(counter, -1);
  EXPECT_EQ(p[0], 9.0);
  m.arg2 = 0;
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, obj, &m), 0);  // no point to write to
}

TEST_F(DbClasses, AClassOfItsOwnCriticalPointReplacesTheDefault) {
  ASSERT_EQ(DbClassTestSetup(kUnbuilt, RegOwnCrit), 0);
  ASSERT_EQ(DbClassInit(), 0);
  DbClassTestSetup(kUnbuilt, nullptr);
  const int obj = Add(kUnbuilt, 0, 16);
  int counter = 0;
  double p[3] = {0, 0, 0};
  JsObjMsg m = CritPntMsg(&counter, p);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
  EXPECT_EQ(p[0], 1.0);
  EXPECT_EQ(p[2], 3.0);
  ASSERT_EQ(DbClassInit(), 0);  // the default comes back when the class installs none
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
  EXPECT_EQ(p[0], 0.0);
}

TEST_F(DbClasses, TheFilteredForwardSendsTheCarriedMessageOnlyToObjectsThatPass) {
  ASSERT_EQ(DbClassInit(), 0);
  OmMethodSet(420, 7, Carried);
  const int obj = Add(420, 0, 16);
  JsObjMsg carried;
  JsObjMsgInit(&carried, 7);
  JsObjFilt filt{};
  filt.codes[0] = 3;  // class
  filt.cls = 421;
  filt.user = reinterpret_cast<uintptr_t>(&carried);
  JsObjMsg m;
  JsObjMsgInit(&m, 74);
  m.arg1 = reinterpret_cast<uintptr_t>(&filt);
  gCarriedSeen = 0;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
  EXPECT_EQ(gCarriedSeen, 0);
  filt.cls = 420;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 7);
  EXPECT_EQ(gCarriedSeen, 1);
  filt.user = 0;
  EXPECT_NE(OmDocObjMsgIdx(doc, bin, obj, &m), 0);  // nothing to forward
  EXPECT_EQ(gCarriedSeen, 1);
  OmMethodSet(420, 7, static_cast<JfOmMethodFn>(nullptr));
}

TEST_F(DbClasses, Class14LeavesThePickToTheTraversalInTheObjectPickPass) {
  ASSERT_EQ(DbClassInit(), 0);
  const int obj = Add(14, 0, 16);
  JsObjMsg m;
  JsObjMsgInit(&m, 25);
  YeDispPubVars* d = YeDispPubVars::get(nullptr);
  ASSERT_NE(d, nullptr);
  const int saved = d->drawKind;
  d->drawKind = 8;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), kCdPickLeftToTraversal);
  d->drawKind = 5;
  EXPECT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0);
  d->drawKind = saved;
}

// The revise pattern, shown on a point-like record: revision 0 stored 32
// bytes, revision 2 is 56 bytes with a linked-feature index at 32 (-1 by
// default) and a unique id at 36.
namespace {
int RevisePoint(intptr_t, JsOmObj* head) {
  if (head->revision >= 2) return 0;
  const int oldSize = head->revision == 0 ? 32 : 40;
  void* rec = nullptr;
  if (DbReviseBegin(head, oldSize, 56, &rec) != 0) return 1;
  char* r = static_cast<char*>(rec);
  if (head->revision == 0) {
    const int32_t none = -1;
    std::memcpy(r + 32, &none, 4);
  }
  return DbReviseEnd(head, oldSize, rec, 56, 2);
}
}  // namespace

TEST_F(DbClasses, AReviseHandlerUpgradesWithAZeroedTailAndKeepsTheOldRecordOnFailure) {
  const int obj = Add(64, 0, 32);
  JsObjHandle h{obj, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&h), 0);
  void* old = h.obj->record;
  h.obj->cache0 = 5;
  JkMemTestFailAt(1);
  EXPECT_EQ(RevisePoint(0, h.obj), 1);
  EXPECT_EQ(h.obj->record, old);
  EXPECT_EQ(h.obj->size, 32);
  EXPECT_EQ(h.obj->revision, 0);
  EXPECT_EQ(h.obj->cache0, 5);

  ASSERT_EQ(RevisePoint(0, h.obj), 0);
  ASSERT_EQ(OmUpdHandle(&h), 0);
  EXPECT_EQ(h.obj->size, 56);
  EXPECT_EQ(h.obj->revision, 2);
  EXPECT_EQ(h.obj->flags & 3, 3);
  EXPECT_EQ(h.obj->cache0, 0);
  const char* r = static_cast<const char*>(h.obj->record);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(r[i], static_cast<char>(i + 1));
  int32_t link = 0;
  std::memcpy(&link, r + 32, 4);
  EXPECT_EQ(link, -1);
  for (int i = 36; i < 56; ++i) EXPECT_EQ(r[i], 0) << i;
  void* now = h.obj->record;
  EXPECT_EQ(RevisePoint(0, h.obj), 0);  // already current: untouched
  EXPECT_EQ(h.obj->record, now);
}

// The reference row registers class 99: a record of either revision
// answers its stored size, and its drawing handler is in place.
TEST_F(DbClasses, TheReferenceRowRegistersItsClass) {
  ASSERT_EQ(DbClassInit(), 0);
  const struct { int revision, size, stored; } cases[] = {{0, 104, 104}, {1, 184, 184}};
  for (const auto& c : cases) {
    const int obj = Add(99, c.revision, c.size);
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, obj, &m), 0) << c.revision;
    EXPECT_EQ(static_cast<int>(m.method), c.stored) << c.revision;
  }
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(OmMethodGet(99, 6, &fn), 0);
  EXPECT_NE(fn, nullptr);
}

// The facet, strip, per-vertex and texture classes register with the rest;
// the texture location writes itself into a table as geometry objects do.
TEST_F(DbClasses, TheTriangulationsClassesAndTheTextureLocationsTableWrite) {
  ASSERT_EQ(DbClassInit(), 0);
  for (int cls : {66, 154, 155, 159, 161, 117, 180}) {
    JfOmMethodFn fn = nullptr;
    ASSERT_EQ(OmMethodGet(cls, kOmMethodClassName, &fn), 0) << cls;
    EXPECT_NE(fn, nullptr) << cls;
  }
  JfOmMethodFn fn = nullptr;
  ASSERT_EQ(OmMethodGet(117, kOmMethodTtAdd, &fn), 0);
  EXPECT_EQ(fn, &CdObjTtAddGeom);
}
