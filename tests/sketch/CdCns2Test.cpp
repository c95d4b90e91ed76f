// The 2D constraint object (class 98): creation and its nets, the readers
// and setters, the stored form and its upgrades, and its messages.
#include <cstring>
#include <string>
#include <vector>

#include "DbSettingsScope.h"
#include "OmTestAdd.h"
#include "entity/SmallClassFixture.h"
#include "sketch/CdCns2.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "access/CdIo.h"
#include "om/OmArray.h"
#include "om/OmEncode.h"
#include "om/OmMethods.h"
#include "om/OmUid.h"
#include "access/JsObjGenAt.h"
#include "pick/CdPickRec.h"
#include "pick/CdLayer.h"
#include "startup/DbInit.h"

namespace {

// Each test starts with class 98 registered on top of the base set-up. Objects are built from
// Data() through Make(), and C() looks the record up again by index at each call, so the checks
// see the stored bytes and not what a reader returns.
class Cns2Test : public SmallClassTest {
 protected:
  void SetUp() override {
    SmallClassTest::SetUp();
    CdCns2ClassSetup();
  }
  // The fields get mostly distinct values, so a swapped or shifted one shows: entities 10 to 13,
  // ids 0 to 3, side 2, group 6. Both counts stay 0 and the instance pointer null, so a test of a
  // pattern kind must fill those in itself.
  static JsCns2Data Data(uint8_t kind) {
    JsCns2Data d{};
    d.p1 = {1.5, 2.5};
    d.p0 = {-3.0, 4.0};
    d.help[0] = {7.0, 8.0};
    d.help[1] = {9.0, 10.0};
    for (int n = 0; n < 4; ++n) {
      d.ents[n] = 10 + n;
      d.ids[n] = n;
    }
    d.side = 2;
    d.grp = 6;
    d.kind = kind;
    return d;
  }
  // EXPECT is used because an ASSERT cannot stand in a function that returns a value; after a
  // failed creation the test runs on with whatever index is left. The handle carries the index
  // alone, with a null object pointer, so the functions under test have to find the object from
  // it.
  JsObjHandle Make(const JsCns2Data& d, const JsWireAt* at = nullptr) {
    int idx = -1;
    EXPECT_EQ(CdCns2Create(&d, at, &idx), 0);
    return JsObjHandle{idx, nullptr, 0};
  }
  JsCdCns2* C(JsObjHandle h) { return Rec<JsCdCns2>(h.idx); }
  // Counts the occupied slots among indices 1 to 63 only. It serves to compare before and after in
  // a small document; an object at index 64 or above would not be seen.
  int Live() {
    int n = 0;
    for (int i = 1; i < 64; ++i) n += Head(i) != nullptr ? 1 : 0;
    return n;
  }
};

TEST_F(Cns2Test, CreateFillsTheRecordFromTheData) {
  // The last three bytes differ from the expected 0, 1 and 0, so copying the attribute whole would
  // fail the checks below.
  const JsWireAt at{5, 9, 4, 7};
  const JsObjHandle h = Make(Data(kCdCns2Hor), &at);
  const JsOmObj* head = Head(h.idx);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->classId, 98);
  EXPECT_EQ(head->revision, 7);
  EXPECT_EQ(head->size, 144);
  const JsCdCns2* r = C(h);
  EXPECT_EQ(r->p0.u, -3.0);
  EXPECT_EQ(r->p1.v, 2.5);
  EXPECT_EQ(r->help[1].u, 9.0);
  EXPECT_EQ(r->ents[3], 13);
  EXPECT_EQ(r->ids[2], 2);
  EXPECT_EQ(r->side, 2);
  EXPECT_EQ(r->grp, 6);
  EXPECT_EQ(r->kind, kCdCns2Hor);
  // Only the colour comes from the attribute given.
  EXPECT_EQ(r->at.color, 5);
  EXPECT_EQ(r->at.lineType, 0);
  EXPECT_EQ(r->at.width, 1);
  EXPECT_EQ(r->at.last, 0);
  EXPECT_EQ(r->layer, CdLayerActiveGet());
  // A new constraint that is no pattern stores 0 here, while a record upgraded from an older
  // revision holds -1. Both values occur in records that have no net.
  EXPECT_EQ(r->net, 0);
  EXPECT_EQ(r->loc, 0);
  // Creation hands out no unique id; the sequence number stays 0.
  EXPECT_EQ(r->uid.seq, 0);
}

TEST_F(Cns2Test, FlipSwapsOnlyTheTwoSidesAndClearMakesZero) {
  struct Case {
    int side, flipped;
  };
  // Side 5 shows that the flip is no plain negation, which would give -5: just 2 and -2 change
  // places, and any other value tried here stays.
  const std::vector<Case> cases = {{2, -2}, {-2, 2}, {0, 0}, {5, 5}};
  for (const Case& c : cases) {
    JsCns2Data d = Data(kCdCns2Perp);
    d.side = c.side;
    JsObjHandle h = Make(d);
    ASSERT_EQ(CdCns2FlipSide(&h), 0);
    EXPECT_EQ(C(h)->side, c.flipped) << c.side;
    // A second flip has to restore the start: 2 becomes -2 and then 2 again, while 5 stays 5 both
    // times.
    ASSERT_EQ(CdCns2FlipSide(&h), 0);
    EXPECT_EQ(C(h)->side, c.side) << c.side;
    ASSERT_EQ(CdCns2ClearSide(&h), 0);
    EXPECT_EQ(C(h)->side, 0);
  }
}

TEST_F(Cns2Test, FromObjGivesBackWhatToObjStoredAndNothingElse) {
  JsObjHandle h = Make(Data(kCdCns2Tang));
  // The input differs from the stored object in kind, points, entities, ids, side and first help
  // point, so each check below tells a field that was taken from one that was kept.
  JsCns2Data in = Data(kCdCns2Perp);
  in.p1 = {11.0, 12.0};
  in.p0 = {13.0, 14.0};
  for (int n = 0; n < 4; ++n) {
    in.ents[n] = 20 + n;
    in.ids[n] = 100 + n;
  }
  in.side = -2;
  in.help[0] = {-1.0, -1.0};
  ASSERT_EQ(CdCns2ToObj(&h, &in), 0);
  // The help points and side are not taken.
  EXPECT_EQ(C(h)->side, 2);
  EXPECT_EQ(C(h)->help[0].u, 7.0);
  JsCns2Data out;
  // The output is filled with a nonzero pattern first. A field that FromObj forgot to write would
  // then hold garbage and could not pass for a zero.
  std::memset(&out, 0x5A, sizeof out);
  ASSERT_EQ(CdCns2FromObj(&h, &out), 0);
  EXPECT_EQ(out.p1.u, 11.0);
  EXPECT_EQ(out.p0.v, 14.0);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(out.ents[n], 20 + n);
    EXPECT_EQ(out.ids[n], 100 + n);
  }
  EXPECT_EQ(out.kind, kCdCns2Perp);
  // The record still holds side 2 at this point, so the 0 shows that FromObj clears this field and
  // does not read it. The counts, help points and instance pointer are cleared as well.
  EXPECT_EQ(out.side, 0);
  EXPECT_EQ(out.cnt1, 0);
  EXPECT_EQ(out.cnt2, 0);
  EXPECT_EQ(out.help[0].u, 0.0);
  EXPECT_EQ(out.help[1].v, 0.0);
  EXPECT_EQ(out.inst, nullptr);
}

TEST_F(Cns2Test, SettersAndReaders) {
  JsObjHandle h = Make(Data(kCdCns2Hor));
  // The reverse order differs from the 0 to 3 that Data() stored, so reading these back proves the
  // setter wrote them.
  const int ids[4] = {4, 3, 2, 1};
  ASSERT_EQ(CdCns2SetPntId(&h, ids), 0);
  ASSERT_EQ(CdCns2Grp(&h, 44), 0);
  int got[4] = {};
  ASSERT_EQ(CdCns2GetPntId(&h, got), 0);
  EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>({4, 3, 2, 1}));
  // The same buffer is used again. It holds 4, 3, 2, 1 from the call before, so 10 to 13 can only
  // come from this one.
  ASSERT_EQ(CdCns2GetIdx(&h, got), 0);
  EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>({10, 11, 12, 13}));
  JsPoint2 help[2] = {};
  ASSERT_EQ(CdCns2GetHelpPnt(&h, help), 0);
  EXPECT_EQ(help[0].v, 8.0);
  EXPECT_EQ(help[1].v, 10.0);
  int kind = -1;
  ASSERT_EQ(CdCns2GetType(&h, &kind), 0);
  EXPECT_EQ(kind, kCdCns2Hor);
  int grp = -1;
  // Each output but the group is null here, and the call still succeeds: a caller passes only what
  // it wants. The group can also be read from a kind that is no pattern.
  ASSERT_EQ(CdCns2GetPtnIdx(&h, &grp, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(grp, 44);
  // The location word is stored without a touch.
  const int touches = Head(h.idx)->modCount;
  ASSERT_EQ(CdCns2SetLoc(&h, 77), 0);
  EXPECT_EQ(C(h)->loc, 77);
  EXPECT_EQ(Head(h.idx)->modCount, touches);
}

TEST_F(Cns2Test, AnotherClassIsRefusedAndLeftUnchanged) {
  JsObjHandle pt = Point(1, 2, 3);
  // A full copy of the point's record. The byte comparison at the end catches a write made through
  // the wrong record type, even one that lands in a field no reader shows.
  const JsCdPoint3 before = *P3(pt);
  JsCns2Data d = Data(kCdCns2Hor);
  int v[4] = {};
  JsPoint2 help[2] = {};
  int kind = -9;
  // The count is global and may hold reports from earlier work, so it is emptied before the
  // refused calls.
  JkErrTestClear();
  EXPECT_EQ(CdCns2FlipSide(&pt), 1);
  EXPECT_EQ(CdCns2ClearSide(&pt), 1);
  EXPECT_EQ(CdCns2ToObj(&pt, &d), 1);
  EXPECT_EQ(CdCns2Grp(&pt, 1), 1);
  EXPECT_EQ(CdCns2SetPntId(&pt, v), 1);
  EXPECT_EQ(CdCns2FromObj(&pt, &d), 1);
  EXPECT_EQ(CdCns2GetIdx(&pt, v), 1);
  EXPECT_EQ(CdCns2GetPntId(&pt, v), 1);
  EXPECT_EQ(CdCns2GetHelpPnt(&pt, help), 1);
  EXPECT_EQ(CdCns2GetPtnIdx(&pt, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(CdCns2GetPtnRefs(&pt, v, v), 1);
  const int reported = JkErrTestCount();
  // Eleven refused calls stand above, each with one report. A reader or setter added to that list
  // has to raise this number too.
  EXPECT_EQ(reported, 11);
  // The quiet ones report nothing.
  EXPECT_EQ(CdCns2GetType(&pt, &kind), 1);
  EXPECT_EQ(CdCns2SetLoc(&pt, 5), 1);
  EXPECT_EQ(JkErrTestCount(), reported);
  // A refused call leaves the caller's variable as it was, here -9.
  EXPECT_EQ(kind, -9);
  EXPECT_EQ(std::memcmp(P3(pt), &before, sizeof before), 0);
}

TEST_F(Cns2Test, APatternKeepsItsInstancesInANet) {
  JsCns2Data d = Data(kCdCns2Ptn2D);
  int inst[5] = {31, 32, 33, 34, 35};
  // The instance list holds one entry less than the product of the counts: 3 * 2 - 1 = 5.
  d.cnt1 = 3;
  d.cnt2 = 2;
  d.inst = inst;
  JsObjHandle h = Make(d);
  const int net = C(h)->net;
  ASSERT_GT(net, 0);
  EXPECT_EQ(Head(net)->classId, kOmClassInteger);
  // Five indices of 4 bytes each make 20 bytes; the net is an integer object of its own, which the
  // constraint names by index.
  EXPECT_EQ(Head(net)->size, 20);
  int grp = 0, c1 = 0, c2 = 0;
  // The caller receives its own allocation and has to release it with JkMemFree, as is done below.
  int* copy = nullptr;
  ASSERT_EQ(CdCns2GetPtnIdx(&h, &grp, &c1, &c2, &copy), 0);
  ASSERT_NE(copy, nullptr);
  size_t bytes = 0;
  ASSERT_EQ(JkMemSize(copy, &bytes), 0);
  // The size is asked from the allocator, which shows that the copy holds exactly the five entries
  // and no spare room.
  EXPECT_EQ(bytes, 20u);
  EXPECT_EQ(std::vector<int>(copy, copy + 5), std::vector<int>({31, 32, 33, 34, 35}));
  EXPECT_EQ(c1, 3);
  EXPECT_EQ(c2, 2);
  JkMemFree(&copy);
  int ents[4], ids[4];
  ASSERT_EQ(CdCns2GetPtnRefs(&h, ents, ids), 0);
  // The references are the first stored entity, then inst[0] and inst[cnt1 - 1]. With cnt1 = 3 the
  // last of these is inst[2] = 33, the first instance past the first run of three. The unused
  // fourth place is -1.
  EXPECT_EQ(std::vector<int>(ents, ents + 4), std::vector<int>({10, 31, 33, -1}));
  EXPECT_EQ(std::vector<int>(ids, ids + 4), std::vector<int>({-1, -1, -1, -1}));

  // One row: no net, and the instance pointer is not written.
  JsCns2Data one = Data(kCdCns2PtnLin);
  // With cnt1 at 1 the creation accepts a null instance pointer and builds no net, although 1 * 4
  // - 1 would ask for 3 entries.
  one.cnt1 = 1;
  one.cnt2 = 4;
  JsObjHandle h1 = Make(one);
  EXPECT_EQ(C(h1)->net, 0);
  // Pointing at a local variable tells "not written" from "written as null". A caller that frees
  // the result must therefore set its pointer to null before the call.
  int sentinel = 0;
  int* untouched = &sentinel;
  ASSERT_EQ(CdCns2GetPtnIdx(&h1, nullptr, nullptr, nullptr, &untouched), 0);
  EXPECT_EQ(untouched, &sentinel);
}

TEST_F(Cns2Test, PatternReferencesByKind) {
  int inst[3] = {41, 42, 43};
  struct Case {
    uint8_t kind;
    int cnt1, cnt2;
    std::vector<int> ents, ids;
    int status;
  };
  // A linear pattern gives entity 10 and the first instance 41. A circular one gives the second
  // entity, 11, together with its point id 1, and no instance. The 2 by 2 pattern adds inst[2 - 1]
  // = 42.
  const std::vector<Case> cases = {
      {kCdCns2PtnLin, 4, 1, {10, 41, -1, -1}, {-1, -1, -1, -1}, 0},
      {kCdCns2PtnCir, 4, 1, {11, -1, -1, -1}, {1, -1, -1, -1}, 0},
      {kCdCns2Ptn2D, 2, 2, {10, 41, 42, -1}, {-1, -1, -1, -1}, 0},
      // One column: instance count 1 - 1 would be one past the net.
      {kCdCns2Ptn2D, 4, 1, {10, 41, -1, -1}, {-1, -1, -1, -1}, 0},
  };
  for (const Case& c : cases) {
    JsCns2Data d = Data(c.kind);
    d.cnt1 = c.cnt1;
    d.cnt2 = c.cnt2;
    d.inst = inst;
    JsObjHandle h = Make(d);
    // Filled with 7 so that the places a kind does not use have to be written as -1; leaving them
    // alone would fail.
    int ents[4] = {7, 7, 7, 7}, ids[4] = {7, 7, 7, 7};
    ASSERT_EQ(CdCns2GetPtnRefs(&h, ents, ids), c.status) << int(c.kind);
    EXPECT_EQ(std::vector<int>(ents, ents + 4), c.ents) << int(c.kind) << " " << c.cnt1;
    EXPECT_EQ(std::vector<int>(ids, ids + 4), c.ids) << int(c.kind);
  }
  // The class is right here but the kind is no pattern, and that alone makes the call return 1.
  JsObjHandle perp = Make(Data(kCdCns2Perp));
  int ents[4], ids[4];
  EXPECT_EQ(CdCns2GetPtnRefs(&perp, ents, ids), 1);
}

TEST_F(Cns2Test, BadPatternCountsAndAFailedAddLeaveNothing) {
  int inst[4] = {1, 2, 3, 4};
  // Counted before any creation, because a pattern adds two objects, the net and the constraint,
  // and a refused creation must leave neither of them behind.
  const int before = Live();
  JsCns2Data d = Data(kCdCns2PtnLin);
  d.cnt1 = 3;
  // A count of 0 is refused even though an instance list is present.
  d.cnt2 = 0;
  d.inst = inst;
  int idx = -1;
  EXPECT_EQ(CdCns2Create(&d, nullptr, &idx), 1);
  d.cnt2 = 1;
  // Counts of 3 and 1 need 3 * 1 - 1 = 2 instances, so a null list is refused here, unlike in the
  // case with one row.
  d.inst = nullptr;
  EXPECT_EQ(CdCns2Create(&d, nullptr, &idx), 1);
  EXPECT_EQ(Live(), before);
  // Every allocation the creation makes, failing in turn.
  d.inst = inst;
  // Each round lets a later allocation fail. If the creation makes k allocations, rounds 1 to k
  // fail and round k + 1 succeeds and ends the loop, so no count has to be kept here when the
  // creation changes.
  for (long n = 1;; ++n) {
    JkMemTestFailAt(n);
    const int st = CdCns2Create(&d, nullptr, &idx);
    // Switched off at once, so that the failure cannot strike the checks or the next round.
    JkMemTestFailAt(0);
    if (st == 0) break;
    EXPECT_EQ(Live(), before) << n;
    // Stops the loop if the creation keeps failing for a reason other than the allocation.
    ASSERT_LT(n, 50);
  }
  // The one successful creation leaves two objects: the constraint and its net.
  EXPECT_EQ(Live(), before + 2);
}

TEST_F(Cns2Test, StoredSizeByRevision) {
  // The position in this table is the revision, so sizes[7] = 144 is the present record and the
  // seven before it are the older layouts. A new revision needs a new entry and a larger buffer
  // below.
  const int sizes[8] = {48, 64, 72, 80, 112, 120, 128, 144};
  for (int rev = 0; rev < 8; ++rev) {
    uint8_t rec[144] = {};
    JsOmAddHead head = TestAddHead(rec, sizes[rev], OmClassWord(98, static_cast<uint8_t>(rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    EXPECT_EQ(StoredSize(idx), sizes[rev]) << rev;
  }
}

// A raw record of an older revision, upgraded by the revise handler.
struct OldCase {
  int rev, size;
  std::vector<std::pair<int, int32_t>> words;  // offset, value
  int wireAt, kindAt;
  bool keepsUid;
};

TEST_F(Cns2Test, EveryOlderRevisionIsUpgraded) {
  // Revisions 0 and 1 hold three entities and two ids; from 2 on there are four of each. Side (-2)
  // appears with 4, the unique id (71, 72, 73) with 5 and the location (555) with 6. The word 99
  // in revision 3 must not turn up as side or location, which are both expected as 0.
  const std::vector<OldCase> cases = {
      {0, 48, {{16, 21}, {20, 22}, {24, 23}, {28, 3}, {32, 4}}, 36, 40, false},
      {1, 64, {{32, 21}, {36, 22}, {40, 23}, {44, 3}, {48, 4}}, 52, 56, false},
      {2, 72, {{32, 21}, {36, 22}, {40, 23}, {44, 24}, {48, 3}, {52, 4}, {56, 5}, {60, 6}}, 64, 68, false},
      {3, 80, {{32, 21}, {36, 22}, {40, 23}, {44, 24}, {48, 3}, {52, 4}, {56, 5}, {60, 6}, {64, 99}}, 68, 72, false},
      {4, 112, {{64, 21}, {68, 22}, {72, 23}, {76, 24}, {80, 3}, {84, 4}, {88, 5}, {92, 6}, {96, -2}}, 100, 104, false},
      {5,
       120,
       {{64, 21},
        {68, 22},
        {72, 23},
        {76, 24},
        {80, 3},
        {84, 4},
        {88, 5},
        {92, 6},
        {96, -2},
        {100, 71},
        {104, 72},
        {108, 73}},
       112,
       116,
       true},
      {6,
       128,
       {{64, 21},
        {68, 22},
        {72, 23},
        {76, 24},
        {80, 3},
        {84, 4},
        {88, 5},
        {92, 6},
        {96, -2},
        {100, 71},
        {104, 72},
        {108, 73},
        {120, 555}},
       112,
       116,
       true},
  };
  for (const OldCase& c : cases) {
    // 128 bytes is the size of the largest older record, revision 6; a shorter one uses only the
    // front.
    uint8_t old[128] = {};
    const double pts[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Revision 0 starts with one point (16 bytes), revisions 1 to 3 with two (32 bytes) and from 4
    // on with four (64 bytes), the last two being the help points.
    std::memcpy(old, pts, c.rev == 0 ? 16 : c.rev < 4 ? 32 : 64);
    // The values are copied as bytes, since the buffer is a plain byte array and not an object of
    // any record type.
    for (auto [at, v] : c.words) std::memcpy(old + at, &v, 4);
    const uint8_t wire[4] = {6, 2, 3, 0};
    std::memcpy(old + c.wireAt, wire, 4);
    old[c.kindAt] = kCdCns2Tang;
    old[c.kindAt + 1] = 9;
    old[c.kindAt + 2] = 4;
    JsOmAddHead head = TestAddHead(old, c.size, OmClassWord(98, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    JsOmObj* h = Head(idx);
    JsUid last{};
    // This call uses up an id itself. A record without one must then get the following sequence
    // number, so nothing that draws an id may be placed between here and the upgrade.
    ASSERT_EQ(OmUid(&last), 0);
    ASSERT_EQ(CdCns2Revise(0, h), 0) << c.rev;
    // The head is looked up anew and not reused, because the upgrade changes the size of the
    // record, for example from 48 to 144 bytes.
    h = Head(idx);
    EXPECT_EQ(h->revision, 7);
    EXPECT_EQ(h->size, 144);
    const JsCdCns2& r = *static_cast<const JsCdCns2*>(h->record);
    // The single point of revision 0 becomes p1 and p0 is set to zero. Later layouts store p0
    // first, so there the values 1 and 2 go to p0, and 3 and 4 to p1.
    if (c.rev == 0) {
      EXPECT_EQ(r.p1.u, 1.0);
      EXPECT_EQ(r.p1.v, 2.0);
      EXPECT_EQ(r.p0.u, 0.0);
      EXPECT_EQ(r.p0.v, 0.0);
    } else {
      EXPECT_EQ(r.p0.u, 1.0) << c.rev;
      EXPECT_EQ(r.p1.v, 4.0) << c.rev;
    }
    // The fifth number, at byte 32, is a help point only from revision 4 on; before that the
    // upgrade has to fill in zeros.
    const double help = c.rev >= 4 ? 5.0 : 0.0;
    EXPECT_EQ(r.help[0].u, help) << c.rev;
    EXPECT_EQ(r.ents[0], 21) << c.rev;
    EXPECT_EQ(r.ents[2], 23) << c.rev;
    // An entity the old layout had no room for becomes -1, meaning none, and not 0. The two ids
    // missing from revisions 0 and 1 follow the same rule.
    EXPECT_EQ(r.ents[3], c.rev <= 1 ? -1 : 24) << c.rev;
    EXPECT_EQ(r.ids[0], 3) << c.rev;
    EXPECT_EQ(r.ids[1], 4) << c.rev;
    EXPECT_EQ(r.ids[2], c.rev <= 1 ? -1 : 5) << c.rev;
    EXPECT_EQ(r.ids[3], c.rev <= 1 ? -1 : 6) << c.rev;
    EXPECT_EQ(r.side, c.rev >= 4 ? -2 : 0) << c.rev;
    EXPECT_EQ(r.at.color, 6) << c.rev;
    EXPECT_EQ(r.at.width, 3) << c.rev;
    EXPECT_EQ(r.kind, kCdCns2Tang) << c.rev;
    EXPECT_EQ(r.layer, 9) << c.rev;
    EXPECT_EQ(r.layer2, 4) << c.rev;
    // The older layouts know no net, and the upgrade marks this with -1 where a new object has 0.
    EXPECT_EQ(r.net, -1) << c.rev;
    EXPECT_EQ(r.loc, c.rev == 6 ? 555 : 0) << c.rev;
    EXPECT_EQ(r.cnt1, 0) << c.rev;
    EXPECT_EQ(r.grp, 0) << c.rev;
    if (c.keepsUid) {
      EXPECT_EQ(r.uid.id0, 71) << c.rev;
      EXPECT_EQ(r.uid.seq, 73) << c.rev;
    } else {
      // The next id the manager gives.
      EXPECT_EQ(r.uid.id0, last.id0) << c.rev;
      EXPECT_EQ(r.uid.id1, last.id1) << c.rev;
      EXPECT_EQ(r.uid.seq, last.seq + 1) << c.rev;
    }
  }
}

TEST_F(Cns2Test, AShortOldRecordIsRefusedAndKept) {
  // A record of revision 1 takes 64 bytes. With only 40 the upgrade has to refuse before it
  // changes anything, so revision and size are checked afterwards.
  uint8_t old[40] = {};
  JsOmAddHead head = TestAddHead(old, sizeof old, OmClassWord(98, 1));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
  EXPECT_EQ(CdCns2Revise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 1);
  EXPECT_EQ(Head(idx)->size, 40);
}

TEST_F(Cns2Test, SavedAndLoadedAsStored) {
  JsCns2Data d = Data(kCdCns2Ptn2D);
  int inst[3] = {5, 6, 7};
  // Counts of 2 and 2 need 2 * 2 - 1 = 3 instances. A pattern is used so that the saved record
  // refers to a second object, its net.
  d.cnt1 = 2;
  d.cnt2 = 2;
  d.inst = inst;
  JsObjHandle h = Make(d);
  ASSERT_EQ(CdCns2SetLoc(&h, -12), 0);
  JsUid source{3, 4, 9};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodUid);
  // The message carries the address of the id as an integer, so the variable has to live until the
  // call returns.
  m.arg1 = reinterpret_cast<uintptr_t>(&source);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, h.idx, &m), 0);
  // Copied by value, since a pointer into the record could not be compared with the state before
  // the reload.
  const JsCdCns2 before = *C(h);
  JsObjBin* loaded = Reloaded("cns2");
  ASSERT_NE(loaded, nullptr);
  const JsOmObj* head = Head(h.idx);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->revision, 7);
  EXPECT_EQ(head->size, 144);
  // Comparing all bytes also covers the net index, which has to be the same after loading.
  EXPECT_EQ(std::memcmp(head->record, &before, sizeof before), 0);
  // The fixture's own bin is made active again before the loaded one is closed, so the document is
  // not left with a closed bin as its active one.
  doc->activeBin = bin;
  OmBinClose(&loaded);
}

// A writer of the second stream format (no net, counts or group), at the
// record's revision and size: what an older file holds. The fields come
// from gStage (an older record's bytes lie elsewhere).
JsCdCns2 gStage;
// A stream is read in the order it was written, so these calls must keep the order of the second
// format. Stands in for the class's own writer only while a test saves.
int WriteFormat2(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  // Cleared first, so that a failed start leaves the caller with a null encoder pointer.
  if (outEnc) *outEnc = nullptr;
  uint8_t version = 2;
  JsOmEncoder* e = nullptr;
  JsCdCns2* stored = nullptr;
  const int size = head->size;
  if (OmEncodeInit(ctx, head, &version, 0, size, &e, &stored) != 0) return 1;
  JsCdCns2* r = &gStage;
  CdIoPnt2(e, &r->p0.u);
  CdIoPnt2(e, &r->p1.u);
  CdIoPnt2(e, &r->help[0].u);
  CdIoPnt2(e, &r->help[1].u);
  for (int32_t& v : r->ents) OmIoInt(e, &v);
  for (int32_t& v : r->ids) OmIoInt(e, &v);
  OmIoInt(e, &r->side);
  OmIoInt(e, &r->loc);
  OmIoUid(e, &r->uid);
  OmIoChar(e, &r->kind);
  OmIoChar(e, &r->layer);
  OmIoChar(e, &r->layer2);
  // The attribute is passed as its four single bytes.
  CdIoChar4(e, reinterpret_cast<char*>(&r->at));
  OmIoLabel(e, head);
  return OmEncodeEnd(ctx, e, size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

TEST_F(Cns2Test, AnOlderStreamFormatLoadsWithoutTheNet) {
  struct Case {
    int rev, size;
    int loc;
    double help;
    bool newUid;
  };
  // All three streams carry the same fields, location 31 included; the revision decides what
  // survives. Revision 6 keeps the location, 5 loses it because its layout had none, and 3 also
  // loses the help points and gets a new unique id.
  const std::vector<Case> cases = {{6, 128, 31, 5.0, false}, {5, 120, 0, 5.0, false}, {3, 80, 0, 0.0, true}};
  for (const Case& c : cases) {
    JsCdCns2 rec{};
    rec.p0 = {1, 2};
    rec.p1 = {3, 4};
    rec.help[0] = {5, 6};
    rec.help[1] = {7, 8};
    for (int n = 0; n < 4; ++n) rec.ents[n] = 50 + n;
    // Net 99 and count 4 are set on purpose although the format does not carry them: they have to
    // come out as -1 and 0.
    rec.net = 99;
    rec.cnt1 = 4;
    rec.loc = 31;
    rec.uid = JsUid{8, 9, 10};
    rec.kind = kCdCns2Hor;
    rec.layer = 3;
    rec.at = JsWireAt{4, 0, 1, 0};
    // The old writer is installed for the save alone. The class's own handler has to be back
    // before the load below, since that is the one whose reading of the old format is tested.
    OmIoSet(98, WriteFormat2);
    gStage = rec;
    // The buffer is the present, larger structure, but the head announces only the old size. The
    // writer takes its values from gStage, so the meaning of the bytes added here does not matter.
    JsOmAddHead head = TestAddHead(&rec, c.size, OmClassWord(98, static_cast<uint8_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, bin, &head, &idx), 0);
    void* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(OmBinSaveMem(bin, &bytes, &size), 0);
    JsObjHandle added{idx, nullptr, 0};
    OmDocObjDel(doc, bin, &added);
    OmIoSet(98, CdCns2Io);
    JsObjBin* loaded = nullptr;
    JsUid last{};
    // Draws an id just before the load, as in the upgrade test: the revision 3 record then has to
    // get the next sequence number.
    ASSERT_EQ(OmUid(&last), 0);
    const std::string name = "old" + std::to_string(c.rev);
    ASSERT_EQ(OmBinLoadMem(bytes, size, name.c_str(), &loaded), 0) << c.rev;
    // Released before the loaded object is read, so the checks below also show that the loaded bin
    // does not lean on this buffer.
    JkMemFree(&bytes);
    JsObjHandle got{idx, nullptr, 0};
    ASSERT_EQ(OmBinObjGet(loaded, idx, &got), 0);
    EXPECT_EQ(got.obj->revision, 7) << c.rev;
    EXPECT_EQ(got.obj->size, 144) << c.rev;
    const JsCdCns2& r = *static_cast<const JsCdCns2*>(got.obj->record);
    EXPECT_EQ(r.net, -1) << c.rev;
    EXPECT_EQ(r.cnt1, 0) << c.rev;
    EXPECT_EQ(r.loc, c.loc) << c.rev;
    EXPECT_EQ(r.help[0].u, c.help) << c.rev;
    EXPECT_EQ(r.ents[3], 53) << c.rev;
    EXPECT_EQ(r.p1.v, 4.0) << c.rev;
    EXPECT_EQ(r.kind, kCdCns2Hor) << c.rev;
    EXPECT_EQ(r.layer, 3) << c.rev;
    EXPECT_EQ(r.at.color, 4) << c.rev;
    if (c.newUid) {
      EXPECT_EQ(r.uid.id0, last.id0) << c.rev;
      EXPECT_EQ(r.uid.seq, last.seq + 1) << c.rev;
    } else {
      // The 10 written to the stream comes back, so no new id was drawn for a revision that
      // already had one.
      EXPECT_EQ(r.uid.seq, 10) << c.rev;
    }
    OmBinClose(&loaded);
  }
}

}  // namespace

namespace {

TEST_F(Cns2Test, ACopyDropsAnEntityThatBecomesTheConstraintItself) {
  JsCns2Data d = Data(kCdCns2Perp);
  JsObjHandle h = Make(d);
  JsCns2Data self = Data(kCdCns2Perp);
  self.ents[0] = h.idx;  // bound to itself
  self.ents[1] = -2;     // an axis code stays
  self.ents[2] = -1;
  self.ents[3] = -1;
  // An object's index is known only after its creation, so the reference to itself has to be set
  // in this second step.
  ASSERT_EQ(CdCns2ToObj(&h, &self), 0);
  const int copy = CopyOut(h.idx);
  ASSERT_GT(copy, 0);
  const JsCdCns2* r = Rec<JsCdCns2>(copy);
  ASSERT_NE(r, nullptr);
  // The entity that would name the copy itself becomes -1. The axis code -2 is no index and passes
  // through the renumbering unchanged.
  EXPECT_EQ(std::vector<int>(r->ents, r->ents + 4), std::vector<int>({-1, -2, -1, -1}));
  EXPECT_EQ(r->kind, kCdCns2Perp);
  // The copy is given up only after the last read through r, which points into it.
  EndCopy();
}

TEST_F(Cns2Test, TransformMovesBothPointsButNotTheHelpPoints) {
  JsObjHandle h = Make(Data(kCdCns2Hor));
  JsMat3 m{};
  m.ident = 0;
  for (int k = 0; k < 3; ++k) m.m[k][k] = 1.0;
  // The last column holds the shift, (10, -1). So p1 goes from (1.5, 2.5) to (11.5, 1.5) and p0
  // from (-3, 4) to (7, 3).
  m.m[0][3] = 10.0;
  m.m[1][3] = -1.0;
  ASSERT_EQ(Send(h.idx, kOmMethodXform, &m), 0);
  EXPECT_EQ(C(h)->p1.u, 11.5);
  EXPECT_EQ(C(h)->p1.v, 1.5);
  EXPECT_EQ(C(h)->p0.u, 7.0);
  EXPECT_EQ(C(h)->p0.v, 3.0);
  // A moved help point would show 17 here; the 7 is the value it was created with.
  EXPECT_EQ(C(h)->help[0].u, 7.0);
  EXPECT_EQ(C(h)->help[1].v, 10.0);
}

TEST_F(Cns2Test, AWrittenColourResetsLineTypeAndWidth) {
  JsObjHandle h = Make(Data(kCdCns2Hor));
  // Written straight into the record, because the creation would have stored line type 0 and width
  // 1, and the reset could not be seen.
  C(h)->at = JsWireAt{3, 5, 6, 0};
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  // Line type 4 and width 4 are sent along but must not arrive: a written colour brings type 0 and
  // width 1 with it.
  g.wire = JsWireAt{9, 4, 4, 0};
  g.validWire = 1;
  g.layer = 12;
  g.validLayer = 1;
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &g), 0);
  // Only the low five bits are compared, so any higher bits of the colour byte are left open.
  EXPECT_EQ(C(h)->at.color & 0x1F, 9);
  EXPECT_EQ(C(h)->at.lineType, 0);
  EXPECT_EQ(C(h)->at.width, 1);
  EXPECT_EQ(C(h)->layer, 12);
  JsObjGenAt read{};
  read.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(h.idx, kOmMethodGenAt, &read), 0);
  EXPECT_EQ(read.wire.color, 9);
  EXPECT_EQ(read.layer, 12);
  EXPECT_EQ(read.validWire, 1);
}

TEST_F(Cns2Test, ClassAnswersOfTheSmallMessages) {
  JsObjHandle h = Make(Data(kCdCns2Hor));
  int dim = 0;
  ASSERT_EQ(Send(h.idx, kOmMethodDim, nullptr, &dim), 0);
  EXPECT_EQ(dim, 2);
  // A snap is answered by explicit coincidences only.
  JsPickRec rec{};
  // The marker -5 has to survive: a horizontal constraint answers the message with 0 but writes no
  // point.
  rec.pnt[0] = -5.0;
  ASSERT_EQ(Send(h.idx, kOmMethodSnapEnd2, &rec), 0);
  EXPECT_EQ(rec.pnt[0], -5.0);
  // The point has height 8, yet the snap is expected at (4, 6, 0), because a 2D constraint answers
  // with plane coordinates only.
  JsObjHandle pt = Point(4, 6, 8);
  JsCns2Data coin = Data(kCdCns2CoinExplicit);
  coin.ents[0] = pt.idx;
  coin.ids[0] = 0;
  JsObjHandle c = Make(coin);
  ASSERT_EQ(Send(c.idx, kOmMethodSnapEnd2, &rec), 0);
  EXPECT_EQ(rec.pnt[0], 4.0);
  EXPECT_EQ(rec.pnt[1], 6.0);
  EXPECT_EQ(rec.pnt[2], 0.0);
  EXPECT_EQ(rec.snap[0], 0.0f);
}

}  // namespace

namespace {

const char* L(int n) { return JkMsg(JkDbMsgID(), n); }

// Start-up loads the labels the dump shows.
TEST(Cns2DumpStartUp, DumpShowsKindLocationAndEntities) {
  const DbSettingsScope settings;  // the start reads the configuration
  ASSERT_EQ(JkDbInit(0, 0), 0);
  JsObjDoc* doc = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &doc), 0);
  // The document is reached through this global, so it is set before the first creation and taken
  // back before the document is freed.
  JgOm = doc;
  struct Case {
    int ent0, id2;
    std::string shown;
  };
  // Built only after JkDbInit, because the labels come from that start.
  const std::string entity1 = std::string("   ") + L(243) + " 1 = ";
  // How code -2 is shown depends on the third id: with -1 it is label 1750, with -2 label 1751,
  // and with 5 the plain number. Code -3 gives label 1751 even with id 7, and an ordinary index
  // such as 17 is printed as it stands.
  const std::vector<Case> cases = {
      {-2, -1, entity1 + L(1750)}, {-2, -2, entity1 + L(1751)}, {-3, 7, entity1 + L(1751)},
      {-2, 5, entity1 + "-2"},     {17, 5, entity1 + "17"},
  };
  for (const Case& c : cases) {
    JsCns2Data d{};
    d.ents[0] = c.ent0;
    d.ents[1] = 4;
    d.ents[2] = d.ents[3] = -1;
    d.ids[2] = c.id2;
    d.kind = kCdCns2Hor;
    int idx = -1;
    ASSERT_EQ(CdCns2Create(&d, nullptr, &idx), 0);
    JsObjHandle h{idx, nullptr, 0};
    const std::string text = Printed([&](JsObjMsg* m) { EXPECT_EQ(OmDocObjMsg(doc, doc->activeBin, &h, m), 0); });
    const std::string head = L(209) + std::string(" (") + std::to_string(idx) + ")\n\n";
    // Position 0 means that the dump begins with this heading; the other lines may stand anywhere
    // after it.
    EXPECT_EQ(text.find(head), 0u) << text;
    EXPECT_NE(text.find(std::string(L(640)) + " : " + L(1512) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(L(439)) + "\n" + c.shown + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("   ") + L(243) + " 2 = 4\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("   ") + L(243) + " 4 = -1\n"), std::string::npos) << text;
  }
  JgOm = nullptr;
  OmDocFree(&doc);
  JkDbExit();
}

}  // namespace
