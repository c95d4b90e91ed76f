// The dimension datum class: its head at creation, the stored size by
// revision, the upgrade of every older revision, the load-time fix-up, the
// record stream, variables, the display-index upkeep and the dump.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "DatFixture.h"
#include "DumpText.h"
#include "common/DbMsg.h"
#include "access/JsObjGenAt.h"
#include "common/DbDisplaySwitch.h"
#include "feature/CdDmat.h"
#include "core/JkMsg.h"
#include "dimeval/JsDimAttr.h"
#include "om/OmFile.h"
#include "om/OmMethods.h"
#include "om/OmArray.h"
#include "om/OmClass.h"

namespace {

// Follows the datum record from creation through storage, upgrade and repair, and then through the
// messages a datum answers. Most cases create datums in the fixture's group and read the records
// through Dat; the upgrade cases add raw bytes at an old revision and run CdDatRevise on them.
// CdDatRevise brings the layout up to date, while CdDatFixup completes the points and the own
// attributes. Message 0, named here, asks for the stored size.
constexpr int kMethodSize = 0;

TEST_F(DatTest, CreationGivesTheCurrentHeadAndTheMemberFields) {
  const int dim = AddDim(1);
  JsPerDmAttr m = Member(4, 2.5, 7.0);
  m.locKept = 1;
  m.fixed = 2;
  m.extLines1 = 1;
  m.value3 = 3.25;
  m.radius = 4.0;
  m.reals[3] = 0.5;
  ASSERT_EQ(CdDatCreate(dim, group, 0, 1, 0, &m), 0);
  FreeMember(&m);
  const std::vector<int> dats = Datums();
  ASSERT_EQ(dats.size(), 1u);
  const JsOmObj* h = Head(dats[0]);
  EXPECT_EQ(h->classId, kCdClsDimDat);
  EXPECT_EQ(h->revision, 6);
  EXPECT_EQ(h->size, 176);
  const JsCdDat& r = *Dat(dats[0]);
  EXPECT_EQ(r.at.color, static_cast<uint8_t>(JgCdDimAttr.txtColor & 0xFF));
  EXPECT_EQ(r.at.width, 1);
  EXPECT_EQ(r.at.last, 255);  // hidden
  EXPECT_EQ(r.dim, dim);
  EXPECT_EQ(r.flags[0], 1);
  EXPECT_EQ(r.flags[1], 1);
  // fixed ends up in flags[2], the slot that the upgrades of older revisions clear.
  EXPECT_EQ(r.flags[2], 2);
  EXPECT_EQ(r.extLines1, 1);
  EXPECT_EQ(r.value[0], 2.5);
  EXPECT_EQ(r.value[1], 7.0);
  EXPECT_EQ(r.extra, 3.25);
  EXPECT_EQ(r.param[0], 4.0);
  EXPECT_EQ(r.overrun[3], 0.5);
  EXPECT_EQ(r.ownAt, -1);
  EXPECT_EQ(Points(r.points), (std::vector<double>{0, 0, 1, 10, 2, 20, 3, 30}));
  // Both displays start as objects of the null class: valid indices with nothing drawn yet, unlike
  // the -1 that an upgraded record gets.
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.disp), kOmClassNull);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), r.critDisp), kOmClassNull);
}

TEST_F(DatTest, StoredSizeFollowsTheRevision) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  // The position is the revision: 64 bytes for 0 and 1, 80 for 2 and 3, 112 for 4, and 176 for 5
  // and 6.
  const int sizes[] = {64, 64, 80, 80, 112, 176, 176};
  for (int rev = 0; rev <= 6; ++rev) {
    // Only the revision in the head is changed. The record stays as it is, which is enough because
    // the answer follows the revision.
    Head(dat)->revision = static_cast<uint8_t>(rev);
    int size = -1;
    JsObjMsg m;
    JsObjMsgInit(&m, kMethodSize);
    m.arg1 = reinterpret_cast<uintptr_t>(&size);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), dat, &m), 0) << rev;
    // The size comes back in the method field of the message, not in the variable that arg1 points
    // at.
    EXPECT_EQ(static_cast<int>(m.method), sizes[rev]) << rev;
  }
}

// An old record added raw at its revision, then upgraded.
class DatReviseTest : public DatTest {
 protected:
  // Adds the bytes as a record of the given revision and upgrades it. The head is looked up again
  // by index for the result, because the upgrade gives the object a record of another size.
  JsOmObj* Upgrade(int revision, std::vector<uint8_t> old) {
    JsOmAddHead head = TestAddHead(old.data(), old.size(), OmClassWord(kCdClsDimDat, static_cast<uint8_t>(revision)));
    int idx = -1;
    EXPECT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    JsOmObj* h = Head(idx);
    EXPECT_EQ(CdDatRevise(0, h), 0);
    return Head(idx);
  }
  // Writes a value at a byte offset; memcpy makes it work at any alignment. The vector must
  // already be long enough, since it does not grow here.
  template <class T>
  static void Put(std::vector<uint8_t>* v, int at, T value) {
    std::memcpy(v->data() + at, &value, sizeof(T));
  }
};

TEST_F(DatReviseTest, RevisionsZeroAndOneKeepTheirRealsAndOnlyOneKeepsItsPoints) {
  for (int rev : {0, 1}) {
    std::vector<uint8_t> old(64, 0);
    // The reals are 1.5, 2.5, 3.5 and 4.5. The first and third are found again in param[0] and
    // param[2], the fourth in value[0].
    for (int k = 0; k < 4; ++k) Put(&old, 8 * k, 1.5 + k);
    Put<int32_t>(&old, 40, 2);
    Put<int32_t>(&old, 44, 3);
    Put<int32_t>(&old, 48, 77);
    old[56] = 1;
    old[57] = 9;
    const JsOmObj* h = Upgrade(rev, old);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->revision, 6);
    EXPECT_EQ(h->size, 176);
    // The upgrade touches the head too: the two low flag bits are set and cache0 is zero.
    EXPECT_EQ(h->flags & 3, 3);
    EXPECT_EQ(h->cache0, 0);
    const JsCdDat& r = *static_cast<const JsCdDat*>(h->record);
    EXPECT_EQ(r.param[0], 1.5);
    EXPECT_EQ(r.param[2], 3.5);
    EXPECT_EQ(r.value[0], 4.5);
    EXPECT_EQ(r.extLines1, 2);
    EXPECT_EQ(r.extLines2, 3);
    EXPECT_EQ(r.dim, -1);
    // Both records carry 77 at byte 48, but only revision 1 keeps it as its points; for revision 0
    // it is dropped.
    EXPECT_EQ(r.points, rev == 1 ? 77 : -1);
    EXPECT_EQ(r.disp, -1);
    EXPECT_EQ(r.critDisp, -1);
    EXPECT_EQ(r.altPoints, -1);
    EXPECT_EQ(r.flags[0], 1);
    EXPECT_EQ(r.flags[1], 9);
    EXPECT_EQ(r.at.width, 1);
    // The old record has no wire attributes, so the upgrade supplies them; 0 here leaves the datum
    // visible, where 255 would hide it.
    EXPECT_EQ(r.at.last, 0);
  }
}

TEST_F(DatReviseTest, RevisionFourKeepsAlternatePointsAndRealsAndClearsFlagThree) {
  std::vector<uint8_t> old(112, 0);
  old[0] = 5;  // colour
  // The real at byte 8 + 8k is 10 + k. So value[1] is the fifth one, 14 at byte 40, and altReal
  // takes 15 to 17 from bytes 48 to 64.
  for (int k = 0; k < 8; ++k) Put(&old, 8 + 8 * k, 10.0 + k);
  // The indices run from 20 at byte 72 to 26 at byte 96; critDisp is the sixth, 25, and altPoints
  // the last.
  for (int k = 0; k < 7; ++k) Put<int32_t>(&old, 72 + 4 * k, 20 + k);
  old[104] = 1;
  old[105] = 2;
  old[106] = 3;
  const JsCdDat& r = *static_cast<const JsCdDat*>(Upgrade(4, old)->record);
  EXPECT_EQ(r.at.color, 5);
  EXPECT_EQ(r.value[1], 14.0);
  EXPECT_EQ(r.altReal[0], 15.0);
  EXPECT_EQ(r.altReal[2], 17.0);
  EXPECT_EQ(r.extLines1, 20);
  EXPECT_EQ(r.critDisp, 25);
  EXPECT_EQ(r.altPoints, 26);
  EXPECT_EQ(r.flags[1], 2);
  // The third flag byte of revision 4 is kept apart in oldFlag, so that its 3 is not taken for a
  // value of the present flags[2].
  EXPECT_EQ(r.oldFlag, 3);
  EXPECT_EQ(r.flags[2], 0);
  EXPECT_EQ(r.extra, 0.0);
  for (double o : r.overrun) EXPECT_EQ(o, 0.0);
}

// A revision-5 record has the current layout: it is kept whole.
TEST_F(DatReviseTest, RevisionFiveIsCopiedWhole) {
  JsCdDat old{};
  old.value[0] = 8.0;
  old.overrun[2] = 0.25;
  old.extra = 6.0;
  old.flags[2] = 4;
  old.points = -1;
  old.ownAt = -1;
  std::vector<uint8_t> bytes(176);
  std::memcpy(bytes.data(), &old, sizeof(old));
  const JsCdDat& r = *static_cast<const JsCdDat*>(Upgrade(5, bytes)->record);
  EXPECT_EQ(r.value[0], 8.0);
  EXPECT_EQ(r.overrun[2], 0.25);
  EXPECT_EQ(r.ownAt, -1);
  EXPECT_EQ(r.extra, 0.0);  // the fix-up of the older revisions
  // The 4 put into flags[2] is gone, as is the 6.0 in extra: these two fields are cleared even
  // though the rest of the record is kept.
  EXPECT_EQ(r.flags[2], 0);
}

TEST_F(DatTest, ReviseOfTheCurrentRevisionDoesNothing) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  const JsCdDat before = *Dat(dat);
  EXPECT_EQ(CdDatRevise(0, Head(dat)), 0);
  EXPECT_EQ(std::memcmp(&before, Dat(dat), sizeof(before)), 0);
}

// Fix-up: a type that expects 4 points gets the missing one, the point at
// count - e1 - e2 stored twice; bend points are not counted as missing.
TEST_F(DatTest, FixupGrowsOnlyAShortPointList) {
  struct Case {
    int points, e1, e2;
    std::vector<double> after;
  };
  const Case cases[] = {
      {3, 0, 0, {0, 0, 1, 10, 2, 20, 2, 20}},
      {4, 0, 0, {0, 0, 1, 10, 2, 20, 3, 30}},
      {4, 1, 0, {0, 0, 1, 10, 2, 20, 3, 30, 3, 30}},
      {5, 1, 0, {0, 0, 1, 10, 2, 20, 3, 30, 4, 40}},
  };
  const int dim = AddDim(1);
  for (const Case& c : cases) {
    JsPerDmAttr m = Member(c.points);
    m.extLines1 = c.e1;
    m.extLines2 = c.e2;
    // Every case gets a group of its own, so the first member found in it is the datum of that
    // case.
    int g = -1;
    ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &g), 0);
    ASSERT_EQ(CdDatCreate(dim, g, 0, 0, 0, &m), 0);
    FreeMember(&m);
    int first = -1;
    ASSERT_EQ(OmGrpNext(g, &first), 0);
    ASSERT_EQ(CdDatFixup(6, Dat(first)), 0);
    // Four points with one bend point leave three that count, so the list grows to five. Five with
    // one bend point leave four, and nothing is added.
    EXPECT_EQ(Points(Dat(first)->points), c.after) << c.points << " " << c.e1;
  }
}

TEST_F(DatTest, PointCountRules) {
  struct Case {
    int type, count, bad;
  };
  const Case cases[] = {{1, 4, 0},  {1, 3, 1},  {17, 6, 0}, {21, 5, 1}, {90, 5, 0}, {48, 8, 0},
                        {48, 7, 1}, {60, 3, 0}, {87, 4, 1}, {4, 1, 0},  {33, 9, 0}};
  // The result is 1 for a bad count: type 1 passes with 4 points and fails with 3, type 48 passes
  // with 8 and fails with 7.
  for (const Case& c : cases) EXPECT_EQ(CdDatPntCntBad(c.type, c.count), c.bad) << c.type << " " << c.count;
}

TEST_F(DatTest, VariablesAnswerOnlyTheDisplayKey) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  const JsCdDat r = *Dat(dat);
  int32_t key = -kCdDatVarDisp;
  int32_t block[3] = {};
  ASSERT_EQ(Send(dat, kOmMethodVar, &key, block), 0);
  // Word 0 comes back as 2, and the two display indices follow it. On writing, both indices are
  // taken even though word 0 is 1.
  EXPECT_EQ(block[0], 2);
  EXPECT_EQ(block[1], r.disp);
  EXPECT_EQ(block[2], r.critDisp);
  key = kCdDatVarDisp;
  int32_t set[3] = {1, 41, 42};
  ASSERT_EQ(Send(dat, kOmMethodVar, &key, set), 0);
  EXPECT_EQ(Dat(dat)->disp, 41);
  EXPECT_EQ(Dat(dat)->critDisp, 42);
  key = 52;
  ASSERT_EQ(Send(dat, kOmMethodVar, &key, block), 0);
  // A key that the datum does not know is set to 0, while the message still returns 0.
  EXPECT_EQ(key, 0);
}

// Messages 5 and 101 pass over a critical display of -1.
TEST_F(DatTest, NetworkAndZeroDisplaySkipMissingDisplays) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  Dat(dat)->critDisp = -1;
  int disp = -1;
  const float cmds[4] = {1, 2, 3, 4};
  ASSERT_EQ(OmObjCreateDuringDisplay(&disp, 74, 0, sizeof(cmds), cmds), 0);
  Dat(dat)->disp = disp;
  JsObjMsg net;
  JsObjMsgInit(&net, 999);
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodNetMsg);
  // The inner message is passed by address, so it has to live until the outer one has been
  // handled.
  m.arg1 = reinterpret_cast<uintptr_t>(&net);
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), dat, &m), 0);
  EXPECT_EQ(Send(dat, kOmMethodZeroDisp, nullptr, nullptr), 0);
  EXPECT_EQ(Head(disp)->size, 0);  // emptied, rebuilt on the next drawing
  EXPECT_EQ(Dat(dat)->critDisp, -1);
}

TEST_F(DatTest, ParentAndDisplayObject) {
  const int dim = AddDim(1);
  const int dat = MakeDatums(dim, 1, 4)[0];
  JsObjHandle out{};
  ASSERT_EQ(Send(dat, kOmMethodParent, nullptr, &out), 0);
  EXPECT_EQ(out.idx, dim);
  JsObjHandle par{dim + 100, nullptr, 0};
  ASSERT_EQ(Send(dat, kOmMethodSetParent, &par, nullptr), 0);
  // The index of the new parent is stored as given.
  EXPECT_EQ(Dat(dat)->dim, dim + 100);
  ASSERT_EQ(Send(dat, kOmMethodCop, nullptr, &out), 0);
  EXPECT_EQ(out.idx, Dat(dat)->disp);
}

TEST_F(DatTest, DumpShowsBothValuesOnlyForTheCoordinateType) {
  size_t lines[2] = {};
  int k = 0;
  for (int16_t type : {88, 1}) {
    int g = -1;
    ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &g), 0);
    // The two values are chosen so that the search for 2.5 cannot succeed inside 1.25.
    JsPerDmAttr m = Member(2, 1.25, 2.5);
    const int dim = AddDim(type);
    static_cast<uint8_t*>(Head(dim)->record)[107] = 21;  // the dimension's text colour
    ASSERT_EQ(CdDatCreate(dim, g, 0, 0, 0, &m), 0);
    FreeMember(&m);
    int dat = -1;
    ASSERT_EQ(OmGrpNext(g, &dat), 0);
    const std::string dump = DumpOf(doc, dat);
    EXPECT_NE(dump.find("1.25"), std::string::npos) << dump;
    EXPECT_EQ(dump.find("2.5") != std::string::npos, type == 88) << dump;
    lines[k++] = DumpLines(dump).size();
  }
  // The second value takes a line of its own, so the dump of type 88 is exactly one line longer.
  EXPECT_EQ(lines[0], lines[1] + 1);
}

// Saved and loaded: every field comes back; the loaded datum of a type-1
// dimension whose points fall short gains its point.
TEST_F(DatTest, RecordStreamTripKeepsEveryFieldAndFixesThePoints) {
  const int dim = AddDim(1);
  JsPerDmAttr m = Member(3, 2.0, 3.0);
  m.radius = 0.5;
  m.reals[1] = 0.75;
  m.extLines2 = 0;
  ASSERT_EQ(CdDatCreate(dim, group, 0, 0, 0, &m), 0);
  FreeMember(&m);
  const int dat = Datums()[0];
  Dat(dat)->at = JsWireAt{3, 4, 5, 6};
  Dat(dat)->oldFlag = 7;
  const JsCdDat before = *Dat(dat);
  void* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(Bin(), &bytes, &size), 0);
  // The open bin is renamed before its saved copy is loaded, so that the two do not go by the same
  // name.
  std::strcat(Bin()->name, "~");
  JsObjBin* back = nullptr;
  ASSERT_EQ(OmBinLoadMem(bytes, size, "dat.bin", &back), 0);
  JkMemFree(&bytes);
  JsObjHandle h{};
  ASSERT_EQ(OmBinObjGet(back, dat, &h), 0);
  const JsCdDat& r = *static_cast<const JsCdDat*>(h.obj->record);
  EXPECT_EQ(r.value[0], before.value[0]);
  EXPECT_EQ(r.value[1], before.value[1]);
  EXPECT_EQ(r.param[0], 0.5);
  EXPECT_EQ(r.overrun[1], 0.75);
  EXPECT_EQ(r.dim, dim);
  EXPECT_EQ(r.points, before.points);
  EXPECT_EQ(r.disp, before.disp);
  EXPECT_EQ(r.at.color, 3);
  EXPECT_EQ(r.at.last, 6);
  EXPECT_EQ(r.oldFlag, 7);
  JsObjHandle p{};
  ASSERT_EQ(OmBinObjGet(back, r.points, &p), 0);
  // The points object keeps its index and grows from three points to four, at 16 bytes each: 64
  // bytes instead of 48.
  EXPECT_EQ(p.obj->size, 4 * 16);
  OmBinClose(&back);
}

TEST_F(DatTest, GeneralAttributesMoveTheWireAttributesOnly) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  JsObjGenAt g{};
  g.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(dat, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_EQ(g.validWire, 1);
  EXPECT_EQ(g.validLayer, 0);
  EXPECT_EQ(g.wire.width, 1);
  // A set without present fields only marks the datum changed.
  const JsCdDat before = *Dat(dat);
  const int touches = Head(dat)->modCount;
  JsObjGenAt s{};
  s.dir = kJsObjGenAtWrite;
  s.wire = JsWireAt{9, 9, 9, 9};
  ASSERT_EQ(Send(dat, kOmMethodGenAt, &s, nullptr), 0);
  EXPECT_EQ(Head(dat)->modCount, touches + 1);
  EXPECT_EQ(std::memcmp(&before, Dat(dat), sizeof(before)), 0);
  // The same block is sent again, now with its wire part marked as present. The mark decides, not
  // the contents: only this time is the 9 stored.
  s.validWire = 1;
  ASSERT_EQ(Send(dat, kOmMethodGenAt, &s, nullptr), 0);
  EXPECT_EQ(Dat(dat)->at.color, 9);
}

}  // namespace

namespace {

// Makes a display object of class 74 that belongs to no datum until a test stores its index in
// one.
int DisplayObject() {
  int idx = -1;
  const float cmds[2] = {1, 2};
  EXPECT_EQ(OmObjCreateDuringDisplay(&idx, 74, 0, sizeof(cmds), cmds), 0);
  return idx;
}

TEST_F(DatTest, ZeroDisplayCodes) {
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  struct Case {
    int code;
    int32_t datMark, netMark;  // the datum's processing mark and its displays'
    int disp;                  // 0: the display kept, else the index it takes
    bool deleted;
  };
  // Codes -1 and -5 mark the datum and its display, and -7 marks the display alone. Codes -2 and
  // -6 leave no marks but put -478 in place of the index; of the five, only -6 deletes the display
  // object.
  const Case cases[] = {
      {-1, -9456790, -9456789, 0, false},
      {-5, -9456790, -9456789, 0, false},
      {-7, 0, -9456793, 0, false},
      {-2, 0, 0, -478, false},
      {-6, 0, 0, -478, true},
  };
  for (const Case& c : cases) {
    // Each round needs a new display, because an earlier code may have detached or deleted the
    // last one. The marks are zeroed for the same reason.
    const int d = DisplayObject();
    Dat(dat)->disp = d;
    Dat(dat)->critDisp = -1;
    Head(dat)->procIdx = 0;
    Head(d)->procIdx = 0;
    int code = c.code;
    ASSERT_EQ(Send(dat, kOmMethodZeroDisp, &code, nullptr), 0) << c.code;
    EXPECT_EQ(Head(dat)->procIdx, c.datMark) << c.code;
    EXPECT_EQ(Dat(dat)->disp, c.disp == 0 ? d : c.disp) << c.code;
    EXPECT_EQ(Head(d) == nullptr, c.deleted) << c.code;
    if (!c.deleted) {
      EXPECT_EQ(Head(d)->procIdx, c.netMark) << c.code;
    }
  }
}

// Message 104 reaches the display object with the wire attributes in word
// 26, and the block comes back as it was. The display object may read what
// it is handed whole as a wire template, as the explode does: the caller's
// 30 words are not read past.
int gWord26 = 0;
// Notes word 26 and returns 3 when the block, read as a wire template, has class 0. It copies a
// whole JsObjWire from arg1, so the sender must hand over a buffer at least that long.
int PassSeen(JsObjHandle*, JsObjMsg* msg) {
  JsObjWire whole{};
  std::memcpy(&whole, reinterpret_cast<const void*>(msg->arg1), sizeof whole);
  gWord26 = reinterpret_cast<const int32_t*>(msg->arg1)[26];
  return whole.cls == 0 ? 3 : 4;
}

TEST_F(DatTest, PassToTheDisplayObjectCarriesTheWireAttributes) {
  OmMethodSet(74, 104, PassSeen);
  const int dat = MakeDatums(AddDim(1), 1, 4)[0];
  Dat(dat)->disp = DisplayObject();
  Dat(dat)->at = JsWireAt{1, 2, 3, 4};
  int32_t block[30] = {};
  block[26] = 77;
  EXPECT_EQ(Send(dat, 104, block, nullptr), 3);
  int32_t wire = 0;
  const JsWireAt at{1, 2, 3, 4};
  // The attribute bytes are compared as one 32-bit word. Copying them with memcpy gives the same
  // result whatever the byte order of the machine.
  std::memcpy(&wire, &at, sizeof(wire));
  EXPECT_EQ(gWord26, wire);
  EXPECT_EQ(block[26], 77);
}

// The fix-up gives a datum of a member-attribute type its own attributes,
// copied from the dimension's, and puts the display switch back.
TEST_F(DatTest, FixupMakesTheOwnAttributesOfMemberAttributeTypes) {
  // Set to 1 so that the check after the loop can see whether the fix-up put the switch back.
  JgDisplayIsActive = 1;
  for (int16_t type : {2, 1}) {
    int g = -1;
    ASSERT_EQ(OmDocHeadCreate(doc, Bin(), 0, 0, &g), 0);
    JsPerDmAttr m = Member(4);
    const int dim = AddDim(type);
    static_cast<uint8_t*>(Head(dim)->record)[107] = 21;  // the dimension's text colour
    ASSERT_EQ(CdDatCreate(dim, g, 0, 0, 0, &m), 0);
    FreeMember(&m);
    int dat = -1;
    ASSERT_EQ(OmGrpNext(g, &dat), 0);
    ASSERT_EQ(CdDatFixup(6, Dat(dat)), 0);
    if (type == 2) {
      ASSERT_GE(Dat(dat)->ownAt, 1);
      JsObjHandle own{Dat(dat)->ownAt, nullptr, 0};
      JsDimAttr at{};
      ASSERT_EQ(CdDmatGet(&own, &at), 0);
      // The member block was left without a colour, so 21 can only come from the byte written into
      // the dimension's record.
      EXPECT_EQ(at.txtColor, 21);
    } else {
      EXPECT_EQ(Dat(dat)->ownAt, -1);
    }
  }
  EXPECT_EQ(JgDisplayIsActive, 1);
  // The switch is a global, so it is turned off again for the tests that follow.
  JgDisplayIsActive = 0;
}

TEST_F(DatTest, CreateInAGivenBinAndSetDisplayMode) {
  const int dim = AddDim(1);
  JsPerDmAttr m = Member(2);
  ASSERT_EQ(CdDatCreateBin(doc, Bin(), dim, group, 0, 0, 0, &m), 0);
  // A neighbour: the new datum goes right after it with its parent.
  const int first = Datums()[0];
  ASSERT_EQ(CdDatCreateBin(doc, Bin(), 0, group, first, 0, 0, &m), 0);
  ASSERT_EQ(CdDatCreate(0, group, first, 0, 0, &m), 0);
  FreeMember(&m);
  const std::vector<int> dats = Datums();
  ASSERT_EQ(dats.size(), 3u);
  // Both later datums were inserted after the first one, with and without a bin named, so it is
  // still at the head of the group.
  EXPECT_EQ(dats[0], first);
  for (int d : dats) EXPECT_EQ(Dat(d)->dim, dim);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), Dat(first)->disp), kOmClassNull);
  JsObjHandle h{first, nullptr, 0};
  const uint8_t mode = 255;
  JsObjMsg msg;
  JsObjMsgInit(&msg, 11);
  // The mode is a single byte handed over by address; 255, the hidden mark, ends up in at.last.
  msg.arg1 = reinterpret_cast<uintptr_t>(&mode);
  ASSERT_EQ(CdDatSetDispMode(&h, &msg), 0);
  EXPECT_EQ(Dat(first)->at.last, 255);
}

}  // namespace
