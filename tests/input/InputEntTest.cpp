// Inputs resolved to entities, their pick paths, the last input path and
// the walks over a field's entities.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "InputFixture.h"
#include "access/CdVersion.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "input/JkInp.h"
#include "input/JkInpEnt.h"
#include "om/OmArray.h"
#include "om/OmLbl.h"
#include "pick/CdPickRec.h"
#include "input/InputHooks.h"

using namespace input_test;

namespace {

// Cases resolve inputs against the fixture's fresh document and input record. An entity here is an
// object of class 490 whose method 24 answers 0, so a path of kind -2 ending in one can be
// activated.
class InputEntTest : public InputFixture {
 protected:
  // The last path is kept for the process: each case starts before any store.
  void SetUp() override {
    InputFixture::SetUp();
    JkInpLastPathTestReset();
  }
};

TEST_F(InputEntTest, LastPathBeforeAnyStoreIsZeros) {
  int count = 7, serial = 7;
  // The outputs start non-zero, so the zeros checked below must have been written by the call.
  int entries[4] = {9, 9, 9, 9};
  ASSERT_EQ(JkInpLastPath(0, &count, entries, sizeof entries, &serial), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(entries[0], 0);
  EXPECT_EQ(serial, 0);
}

TEST_F(InputEntTest, PickPathObjectResolvesToItsLastEntry) {
  const int e = Ent();
  const int p = Ppath(e);
  // Both globals start at values other than the -1 and 0 expected below, which shows that
  // resolving a path resets them.
  JgParentOfPick = 5;
  JgChildOfTarg = 3;
  JsObjHandle h{};
  ASSERT_EQ(JkInpOh(p, &h), 0);
  EXPECT_EQ(h.idx, e);
  EXPECT_EQ(JgParentOfPick, -1);
  EXPECT_EQ(JgChildOfTarg, 0);
  // The bin the path selects stays active (here slot 0's).
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(doc->activeBin, doc->bins[0]);
  int count = 0, serial = 0;
  int entries[kJsPickPathMax] = {};
  ASSERT_EQ(JkInpLastPath(0, &count, entries, sizeof entries, &serial), 0);
  // The stored body is {-2, e, 0}, and the closing 0 is not counted.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(entries[0], -2);
  EXPECT_EQ(entries[1], e);
  EXPECT_GE(serial, 1);
  // Resolving the same path again counts as a new store, so the serial rises by one although the
  // entries are equal.
  ASSERT_EQ(JkInpOh(p, &h), 0);
  int serial2 = 0;
  JkInpLastPath(0, nullptr, nullptr, 0, &serial2);
  EXPECT_EQ(serial2, serial + 1);
}

// The status tells two misses apart: -1 when the input yields no path at all, 1 when there is
// something but it is refused. The handle ends at -1 in both.
TEST_F(InputEntTest, StoredBodySizesAndLabels) {
  const int e = Ent();
  std::vector<int32_t> big(201, 0);  // 804 bytes: one word over the cap
  big[0] = -2;
  big[199] = e;
  const int32_t empty[1] = {0};
  struct Case {
    int input;
    int want;
  };
  const int bigObj = AddObj(kPpathCls, big.data(), big.size() * 4);
  const int emptyObj = AddObj(kPpathCls, empty, sizeof empty);
  // A label of one word and its closing 0: a one-entry path whose kind the
  // activation refuses.
  int oneWord = -1;
  ASSERT_EQ(OmStringCreate("a", 0, &oneWord), 0);
  JsObjHandle ow{oneWord, nullptr, 0};
  const int32_t lbl1[2] = {7, 0};
  ASSERT_EQ(OmLblSet(&ow, lbl1), 0);
  int noLabel = -1;
  ASSERT_EQ(OmStringCreate("b", 0, &noLabel), 0);
  // A label holding a path resolves like a stored path.
  int labelled = -1;
  ASSERT_EQ(OmStringCreate("c", 0, &labelled), 0);
  JsObjHandle lh{labelled, nullptr, 0};
  const int32_t lbl[3] = {-2, e, 0};
  ASSERT_EQ(OmLblSet(&lh, lbl), 0);
  // A label longer than a path can hold is refused.
  int longLbl = -1;
  ASSERT_EQ(OmStringCreate("d", 0, &longLbl), 0);
  // 203 words with the closing 0 at index 202 make a path of 202 entries, over the 200 a path can
  // hold.
  std::vector<int32_t> lw(203, 5);
  lw[0] = -2;
  lw[202] = 0;
  JsObjHandle llh{longLbl, nullptr, 0};
  ASSERT_EQ(OmLblSet(&llh, lw.data()), 0);
  for (const Case& c : {Case{bigObj, 1}, Case{emptyObj, -1}, Case{oneWord, 1}, Case{noLabel, -1}, Case{labelled, 0},
                        Case{longLbl, 1}, Case{-3, -1}}) {
    // The handle starts at 5, so a -1 afterwards proves that it was cleared.
    JsObjHandle h{5, nullptr, 0};
    EXPECT_EQ(JkInpOh(c.input, &h), c.want) << c.input;
    EXPECT_EQ(h.idx, c.want == 0 ? e : -1) << c.input;
  }
}

TEST_F(InputEntTest, UnresolvableReportedOnceInFiveSeconds) {
  JkTimeTestSet(2000000000);
  JsObjHandle h{};
  // An object that is gone cannot be refreshed.
  EXPECT_EQ(JkInpOh(9999, &h), 1);
  EXPECT_EQ(JkInpOh(9999, &h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInpUnresolved), 1);
  // Exactly five seconds after the report the limit still holds; at six seconds the next failure
  // is logged again.
  JkTimeTestSet(2000000005);
  EXPECT_EQ(JkInpOh(9999, &h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInpUnresolved), 1);
  JkTimeTestSet(2000000006);
  EXPECT_EQ(JkInpOh(9999, &h), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrInpUnresolved), 2);
}

TEST_F(InputEntTest, UnresolvableReportedEveryTimeUnderTestMacro) {
  JkTimeTestSet(2000000100);
  // With this flag set the time limit does not apply: two failures at the same clock value give
  // two log entries.
  JgMacQaIsRunning = 1;
  JsObjHandle h{};
  EXPECT_EQ(JkInpOh(9999, &h), 1);
  EXPECT_EQ(JkInpOh(9999, &h), 1);
  // The fixture does not reset this global. The checks before this line are EXPECTs, which do not
  // leave the test early, so the reset is reached.
  JgMacQaIsRunning = 0;
  EXPECT_EQ(DbLoggedCount(kDbErrInpUnresolved), 2);
}

TEST_F(InputEntTest, InactiveEntityRefused) {
  // The clock starts well over five seconds past the earlier cases' times, so a limit carried over
  // from them cannot swallow the report counted here.
  JkTimeTestSet(2000000200);
  const int e = Ent();
  const int p = Ppath(e);
  // The flag goes on the entity while the path object stays as it was, so the refusal comes from
  // what the path leads to.
  Head(e)->flags |= 0x10;
  JsObjHandle h{};
  EXPECT_EQ(JkInpOh(p, &h), 1);
  EXPECT_EQ(h.idx, -1);
  EXPECT_EQ(DbLoggedCount(kDbErrInpUnresolved), 1);
}

TEST_F(InputEntTest, DirectPath) {
  const int e = Ent();
  // A path passed directly carries its length as a count and needs no closing 0.
  const int path[2] = {-2, e};
  JsObjHandle h{};
  EXPECT_EQ(JkInpOh2(2, path, &h), 0);
  EXPECT_EQ(h.idx, e);
  // A count of 0 means no path, hence -1, and the handle loses the entity found by the call
  // before.
  EXPECT_EQ(JkInpOh2(0, path, &h), -1);
  EXPECT_EQ(h.idx, -1);
  std::vector<int> tooLong(201, e);
  EXPECT_EQ(JkInpOh2(201, tooLong.data(), &h), 1);
  // A path kind the activation refuses: 1.
  const int bad[2] = {-9, e};
  EXPECT_EQ(JkInpOh2(2, bad, &h), 1);
}

TEST_F(InputEntTest, LastPathRefusesMoreThan200) {
  std::vector<int> w(201, 1);
  int count = 201;
  // A first argument of 1 stores and 0 reads. The refused store uses up no serial, so the accepted
  // one below gets 1.
  EXPECT_EQ(JkInpLastPath(1, &count, w.data(), 0, nullptr), 1);
  count = 200;
  int serial = 0;
  EXPECT_EQ(JkInpLastPath(1, &count, w.data(), 0, &serial), 0);
  EXPECT_EQ(serial, 1);
  // The read stops at the caller's size.
  int small[2] = {0, 0};
  int got = 0;
  // The size is in bytes: 4 lets one entry through. The count still reports the full 200, so it
  // must not be taken as the number of entries copied.
  ASSERT_EQ(JkInpLastPath(0, &got, small, 4, nullptr), 0);
  EXPECT_EQ(got, 200);
  EXPECT_EQ(small[0], 1);
  EXPECT_EQ(small[1], 0);
}

TEST_F(InputEntTest, EntWalkKeepsItsPlaceAndFlagsTheLast) {
  const int e1 = Ent(), e2 = Ent(), e3 = Ent();
  // The record holds path objects, while the walk and the lists below hand out the entities behind
  // them.
  for (int e : {e1, e2, e3}) ASSERT_EQ(JkLogIdx_Append(data, 1, Ppath(e)), 0);
  int restart = 1;
  JsObjHandle h{};
  // A restart of 1 begins at the first member and is set to 0 by the call, so repeating the call
  // with the same variable moves on.
  ASSERT_EQ(JkInpEnt(data, 1, &restart, &h), 0);
  EXPECT_EQ(restart, 0);
  EXPECT_EQ(h.idx, e1);
  EXPECT_EQ(CdWiEntIsLastEnt(), 0);
  ASSERT_EQ(JkInpEnt(data, 1, &restart, &h), 0);
  EXPECT_EQ(h.idx, e2);
  ASSERT_EQ(JkInpEnt(data, 1, &restart, &h), 0);
  EXPECT_EQ(h.idx, e3);
  EXPECT_EQ(CdWiEntIsLastEnt(), 1);
  // The end of the walk is -1, distinct from the 1 of a failure.
  EXPECT_EQ(JkInpEnt(data, 1, &restart, &h), -1);
  EXPECT_EQ(h.idx, -1);
  int count = 0;
  int* arr = nullptr;
  ASSERT_EQ(JkInpEntList(data, 1, &count, &arr), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(arr[0], e1);
  EXPECT_EQ(arr[2], e3);
  // The caller owns the array and releases it with JkMemFree.
  JkMemFree(&arr);
  EXPECT_EQ(JkInpEntList(data, 2, &count, &arr), -1);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(JkInpEntInList(data, 1, e2), 1);
  EXPECT_EQ(JkInpEntInList(data, 1, 9999), 0);
  EXPECT_EQ(JkInpEntInData(data, e3), 1);
  EXPECT_EQ(JkInpEntInData(data, 9999), 0);
  ASSERT_EQ(JkInpListIdx(data, 1, &count, &arr), 0);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(arr[1], e2);
  JkMemFree(&arr);
}

TEST_F(InputEntTest, FailedMemberIsReportedToTheApplication) {
  const int e1 = Ent();
  const int bad = Ppath(9999);
  ASSERT_EQ(JkLogIdx_Append(data, 3, Ppath(e1)), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 3, bad), 0);
  const int path[2] = {-9, e1};
  JsObjHandle hb{bad, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hb), 0);
  // Two words are copied over the stored {-2, 9999, 0}, giving {-9, e1, 0}. The closing 0
  // survives, so what gets refused is the kind -9.
  std::memcpy(hb.obj->record, path, sizeof path);
  int count = 0;
  int* arr = nullptr;
  // One bad member fails the whole list: e1 resolved, yet there is no partial array.
  EXPECT_EQ(JkInpEntList(data, 3, &count, &arr), 1);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(arr, nullptr);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].data, data);
  EXPECT_EQ(reports[0].field, 3);
  EXPECT_EQ(JkInpListIdx(data, 3, &count, &arr), 1);
  EXPECT_EQ(count, 0);
}

TEST_F(InputEntTest, IteratorSkipsOrStopsOnFailure) {
  const int e1 = Ent(), e3 = Ent();
  const int p2 = Ppath(e1);
  const int bad[2] = {-9, e1};
  JsObjHandle hp{p2, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&hp), 0);
  std::memcpy(hp.obj->record, bad, sizeof bad);
  // The bad path sits between two good ones, so skipping it and stopping at it give different
  // results.
  for (int p : {Ppath(e1), p2, Ppath(e3)}) ASSERT_EQ(JkLogIdx_Append(data, 2, p), 0);
  JsInpItr itr{};
  ASSERT_EQ(JkInpItrInit(data, 2, &itr), 0);
  JsObjHandle h{};
  int input = -1;
  ASSERT_EQ(JkInpItrOh(&itr, -1, &input, &h), 0);
  EXPECT_EQ(h.idx, e1);
  // With -1 the iterator passes over the bad second member and answers with the third.
  ASSERT_EQ(JkInpItrOh(&itr, -1, &input, &h), 0);
  EXPECT_EQ(h.idx, e3);
  EXPECT_EQ(JkInpItrOh(&itr, -1, &input, &h), -1);
  EXPECT_EQ(h.idx, -1);
  ASSERT_EQ(JkInpItrInit(data, 2, &itr), 0);
  ASSERT_EQ(JkInpItrOh(&itr, 1, &input, &h), 0);
  // With 1 it stops at the bad member instead, and the input output names that member.
  EXPECT_EQ(JkInpItrOh(&itr, 1, &input, &h), 1);
  EXPECT_EQ(input, p2);
}

TEST_F(InputEntTest, PathsOfInputsAndSearch) {
  const int e1 = Ent(), e2 = Ent();
  // The second path object has sub-class 255, the first 0; both are read and found alike.
  const int p1 = Ppath(e1), p2 = Ppath(e2, 255);
  ASSERT_EQ(JkLogIdx_Append(data, 4, p1), 0);
  ASSERT_EQ(JkLogIdx_Append(data, 4, p2), 0);
  JsPickPath path{};
  ASSERT_EQ(JkInpPathOnly(p2, &path), 0);
  EXPECT_EQ(path.count, 2);
  EXPECT_EQ(path.ent[1], e2);
  EXPECT_EQ(JkInpPathOnly(-1, &path), 1);
  const int inputs[2] = {p1, p2};
  EXPECT_EQ(JkInpListIdxOf(2, inputs, &path), 1);
  int pos = -1;
  // The input's object index is the result, and its position in the field, counted from 0, comes
  // back through the pointer.
  EXPECT_EQ(JkInpFindPath(data, 4, &path, &pos), p2);
  EXPECT_EQ(pos, 1);
  JsPickPath other{};
  other.count = 2;
  other.ent[0] = -2;
  other.ent[1] = 9999;
  EXPECT_EQ(JkInpListIdxOf(2, inputs, &other), -1);
  EXPECT_EQ(JkInpFindPath(data, 4, &other, &pos), -1);
  EXPECT_EQ(pos, -1);
  // The path walk over the field.
  int first = -1, next = -1, restart = 1;
  JsPickPath w{};
  // The walk looks one member ahead: next is already p2 while the path is still that of p1, and it
  // becomes -1 on the last member.
  ASSERT_EQ(JkInpPathUtil(&first, &next, data, 4, &restart, &w, nullptr), 0);
  EXPECT_EQ(first, p1);
  EXPECT_EQ(next, p2);
  EXPECT_EQ(w.ent[1], e1);
  ASSERT_EQ(JkInpPathUtil(&first, &next, data, 4, &restart, &w, nullptr), 0);
  EXPECT_EQ(w.ent[1], e2);
  EXPECT_EQ(next, -1);
  EXPECT_EQ(JkInpPathUtil(&first, &next, data, 4, &restart, &w, nullptr), -1);
  ASSERT_EQ(JkInpPathS(data, 4, &w, nullptr), 0);
  EXPECT_EQ(w.ent[1], e1);
}

TEST_F(InputEntTest, ItemActivationAndGoneInputs) {
  const int e = Ent();
  const int p = Ppath(e);
  EXPECT_EQ(JkInpItemAct(p), 0);
  EXPECT_EQ(doc->activeSlot, 0);
  EXPECT_EQ(JkInpItemAct(9999), 1);
  int noLabel = -1;
  ASSERT_EQ(OmStringCreate("n", 0, &noLabel), 0);
  // An object without a label gives 1 here, whereas JkInpOh answers -1 for such an input.
  EXPECT_EQ(JkInpItemAct(noLabel), 1);
  JsPickPath path{};
  EXPECT_EQ(JkInpPathOnly(noLabel, &path), 1);
  EXPECT_EQ(JkInpPathOnly(9999, &path), 1);
}

TEST_F(InputEntTest, OwnerOfAPickedEntity) {
  // Slot 4 borrows slot 0's bin, so that an entity added to slot 0 can also be found as part of
  // the target.
  doc->bins[4] = doc->bins[0];
  const int32_t body[2] = {0, 0};
  const int edge = AddObj(46, body, sizeof body);
  const int other = Ent();
  JsPickPath p{};
  p.count = 3;
  p.ent[0] = -2;
  p.ent[1] = 1;
  int owner = 77;
  // Not a face or an edge: the target's own object (0: there is none).
  p.ent[2] = other;
  EXPECT_EQ(CdInpPathOwner(&p, &owner), 0);
  EXPECT_EQ(owner, 0);
  // An edge needs its face's shell, which this build cannot give.
  p.ent[2] = edge;
  EXPECT_EQ(CdInpPathOwner(&p, &owner), 1);
  EXPECT_EQ(doc->activeSlot, 0);
  // The borrowed slot is emptied before TearDown, so the document is not freed with one bin in two
  // slots.
  doc->bins[4] = nullptr;
}

TEST_F(InputEntTest, AnEdgesOwnerIsTheShellOfItsFirstFace) {
  doc->bins[4] = doc->bins[0];
  const int32_t body[2] = {0, 0};
  const int edge = AddObj(46, body, sizeof body);
  const JsDbInpPartCalls saved = JgDbInpPartCalls;
  JgDbInpPartCalls.edgeGetFace = [](JsObjHandle*, int face[2]) {
    face[0] = 8;
    face[1] = 9;
    return 0;
  };
  // The shell number is derived from the face: faces 8 and 9 would give 108 and 109, so 108 shows
  // that the first face was used.
  JgDbInpPartCalls.faceInqShell = [](int face, int* shell) {
    *shell = 100 + face;
    return 0;
  };
  JsPickPath p{};
  p.count = 3;
  p.ent[0] = -2;
  p.ent[1] = 1;
  p.ent[2] = edge;
  int owner = 77;
  const int st = CdInpPathOwner(&p, &owner);
  // The call table is global, so it is put back before the checks.
  JgDbInpPartCalls = saved;
  EXPECT_EQ(st, 0);
  EXPECT_EQ(owner, 108);
  doc->bins[4] = nullptr;
}

TEST_F(InputEntTest, GeomByPathNeedsAPath) {
  JsObjHandle h{};
  EXPECT_EQ(CdGetGeomByPath(0, nullptr, 1, 0, 0, &h, nullptr), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrNoGeomPath), 1);
  const int e = Ent();
  const int path[2] = {-2, e};
  // With a null geometry output the call just resolves the path to its entity.
  ASSERT_EQ(CdGetGeomByPath(2, path, 1, 0, 0, &h, nullptr), 0);
  EXPECT_EQ(h.idx, e);
}

TEST_F(InputEntTest, GenericRecordOfAnEntityInput) {
  const int e = Ent();
  const int p = Ppath(e);
  JsInpGen g{};
  g.value = 3;
  ASSERT_EQ(JkInpGen(p, &g), 0);
  EXPECT_EQ(g.object, e);
  EXPECT_EQ(g.hasEnt, 1);
  EXPECT_EQ(g.value, 0.0);
  EXPECT_EQ(g.path.count, 2);
  EXPECT_EQ(g.path.ent[1], e);
  // The record is reused after a success, so hasEnt must fall from 1 to 0 for the old entity not
  // to look valid.
  EXPECT_EQ(JkInpGen(9999, &g), 1);
  EXPECT_EQ(g.hasEnt, 0);
}

}  // namespace
