// Application values: the information record by type, the dimension made
// and added to the target, reads with their refusals, the list callbacks
// and the update.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "DimFixture.h"
#include "access/CdTarg.h"
#include "access/CdTargMsg.h"
#include "annotobj/CdDimAppVal.h"
#include "annotobj/CdDimAt.h"
#include "common/DbMsg.h"
#include "core/JkMsg.h"
#include "core/JkMem.h"
#include "dimeval/JsDimAttr.h"
#include "om/OmMethods.h"

namespace {

// Takes application values through their whole life: conversion to an information record, creation
// on a target, reading back, collection into lists and update. Entities and the target are
// dimension records whose class id is overwritten, with small message handlers installed for that
// class. Handlers, the target pointer and the hide switch are global, so TearDown resets them for
// the next test. What reaches the target is collected in gAdded, which SetUp empties.
constexpr int kTargCls = 250;  // a stand-in target class that takes what is added
std::vector<int> gAdded;
// Stands in for the target's add method: it notes the index of the object handed over in arg1 and
// reports success.
int AddTo(JsObjHandle*, JsObjMsg* m) {
  gAdded.push_back(reinterpret_cast<JsObjHandle*>(m->arg1)->idx);
  return 0;
}

// Answers with the receiver's own index in the second field, so a test can tell which entity was
// asked.
int TtRef(JsObjHandle* h, JsObjMsg* m) {
  *reinterpret_cast<JsTtRef*>(m->arg2) = JsTtRef{3, h->idx};
  return 0;
}

class AppVal : public DimModuleTest {
 protected:
  void SetUp() override {
    DimModuleTest::SetUp();
    // A marker: later checks see from it whether the suffix was kept or replaced.
    std::strcpy(JgCdDimAttr.suffix, "mm");
    gAdded.clear();
  }
  void TearDown() override {
    JgTargObj = nullptr;
    // Only after Target() does savedSlot hold the real entry; without the flag a null would
    // overwrite the slot.
    if (slotSet) doc->bins[kCdTargSlot] = savedSlot;
    OmMethodSet(kTargCls, kOmMethodAddTo, static_cast<JfOmMethodFn>(nullptr));
    for (int c : {kCdClsEdge, kCdClsFace}) OmMethodSet(c, kOmMethodTtRef, static_cast<JfOmMethodFn>(nullptr));
    JgCdDimHideOnUpd = 1;
    DimModuleTest::TearDown();
  }
  void Target() {
    OmMethodSet(kTargCls, kOmMethodAddTo, AddTo);
    JsCdDim stand = NewDim(1);
    const int idx = AddDim(stand);
    Head(idx)->classId = kTargCls;
    targ = JsTargObj{};
    targ.cls = kTargCls;
    targ.handle = {idx, nullptr, 0};
    targ.path[0] = -2;
    targ.path[1] = idx;
    targ.pathCount = 2;
    // The file name and the document slot both refer to the fixture's own bin, so the target
    // agrees with the bin that holds its object.
    std::snprintf(targ.fileName, sizeof targ.fileName, "%s", Bin()->name);
    savedSlot = doc->bins[kCdTargSlot];
    doc->bins[kCdTargSlot] = Bin();
    slotSet = true;
    JgTargObj = &targ;
  }
  // A stand-in object of the class; with ref, it answers its topology
  // reference {3, index}.
  int Entity(int cls, bool ref = true) {
    // The method belongs to the class, not to the object. A later call with ref false also
    // silences entities of that class made earlier.
    OmMethodSet(cls, kOmMethodTtRef, ref ? TtRef : static_cast<JfOmMethodFn>(nullptr));
    const int idx = AddDim(NewDim(1));
    Head(idx)->classId = static_cast<uint16_t>(cls);
    return idx;
  }
  // An application-value dimension record of the type on the entity.
  int AppDim(int type, int entity) {
    JsCdDim r = NewDim(type);
    r.appEnt = entity;
    r.ftr = 11;
    r.ftr2 = 12;
    r.appFlags = 5;
    r.value = 2.5;
    // The first three numbers come back as the location p0 of text types; numbers 6 and 7 come
    // back as num8 and num9.
    r.nums[0] = 1;
    r.nums[1] = 2;
    r.nums[2] = 3;
    r.nums[6] = 8;
    r.nums[7] = 9;
    return AddDim(r);
  }
  // A right angle at the origin with one arm along x and the other along y. The dimension index
  // starts at -1, so a test can see whether one was made.
  static JsDimAppVal Corner(int type, double value) {
    JsDimAppVal av{};
    av.type = type;
    av.value = value;
    av.dim = -1;
    av.p1[0] = 1.0;
    av.p2[1] = 1.0;
    return av;
  }
  const JsPerDmAttr& Member(const JsDimInfo& info) { return static_cast<const JsPerDmAttr*>(info.members.data)[0]; }
  const JsPoint2* Pts(const JsDimInfo& info) { return static_cast<const JsPoint2*>(Member(info).points.data); }
  JsTargObj targ{};
  JsObjBin* savedSlot = nullptr;
  bool slotSet = false;
};

TEST_F(AppVal, ARadiusAtRightAnglesEndsAtAQuarterTurn) {
  JsDimAppVal av = Corner(-4, 5.0);
  av.ftr = 7;
  av.ftr2 = 8;
  av.entity = 9;
  av.flags = 2;
  av.num8 = 1.5;
  av.num9 = 2.5;
  JsDimInfo info{};
  ASSERT_EQ(CdDimAppValInfo(&av, &info), 0);
  EXPECT_EQ(info.evalMode, 3);
  EXPECT_EQ(info.type, -4);
  EXPECT_EQ(info.ftrLink, 7);
  EXPECT_EQ(info.ftrLink2, 8);
  EXPECT_EQ(info.appEntity, 9);
  EXPECT_EQ(info.flags[kDmInfoBlnHost], 2);
  EXPECT_EQ(info.flags[kDmInfoNumVals], 1);
  EXPECT_EQ(info.dimNumber, 2);
  // The axes equal the identity here, yet the flag stays 0 because the plane was computed from the
  // points.
  EXPECT_EQ(info.plane.ident, 0);
  const double want[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(info.plane.m[i][j], want[i][j]) << i << j;
  ASSERT_EQ(info.members.count, 1);
  EXPECT_EQ(Member(info).radius, 5.0);
  EXPECT_EQ(Member(info).startAngle, 0.0);
  EXPECT_NEAR(Member(info).endAngle, M_PI / 2, 1e-12);
  ASSERT_EQ(Member(info).points.count, 2);
  EXPECT_EQ(Pts(info)[0].u, 0.0);
  EXPECT_EQ(Pts(info)[0].v, 0.0);
  // The second point lies on the arc at half the end angle: 5 cos 45° = 5 / sqrt 2, about 3.54.
  EXPECT_NEAR(Pts(info)[1].u, 5 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(Pts(info)[1].v, 5 / std::sqrt(2.0), 1e-12);
  // For a radius the numbers repeat the member: the radius twice, then the start and end angles.
  EXPECT_EQ(info.numbers[0], 5.0);
  EXPECT_EQ(info.numbers[1], 5.0);
  EXPECT_EQ(info.numbers[2], 0.0);
  EXPECT_NEAR(info.numbers[3], M_PI / 2, 1e-12);
  EXPECT_EQ(info.numbers[7], 1.5);
  EXPECT_EQ(info.numbers[8], 2.5);
  dmFreeDimInfo(&info);
  // Three coincident points: no unit vectors, the angle atan2(0, 0) = 0.
  JsDimAppVal same{};
  same.type = -4;
  same.value = 3.0;
  ASSERT_EQ(CdDimAppValInfo(&same, &info), 0);
  EXPECT_EQ(Member(info).endAngle, 0.0);
  // Half of a zero angle is zero, so the arc point falls on the u axis at the radius, (3, 0).
  EXPECT_EQ(Pts(info)[1].u, 3.0);
  EXPECT_EQ(Pts(info)[1].v, 0.0);
  dmFreeDimInfo(&info);
  // Not an application type.
  for (int bad : {-8, 0, -14, 1}) {
    // The values 0 and -14 lie just outside the accepted types, while -8 is a gap between -7 and
    // -9, so a plain range check would not be enough.
    same.type = bad;
    EXPECT_EQ(CdDimAppValInfo(&same, &info), 1) << bad;
    EXPECT_EQ(info.members.count, 0);
  }
}

TEST_F(AppVal, AChamferAndAFacePointOffset) {
  JsDimAppVal av = Corner(-11, 2.0);
  JsDimInfo info{};
  ASSERT_EQ(CdDimAppValInfo(&av, &info), 0);
  const double r = std::sqrt(2.0);
  // The plane's u axis bisects the corner, so a leg of length 2 ends at (sqrt 2, ±sqrt 2). The
  // first point is on the p2 arm, the second on the p1 arm, then come their midpoint and the
  // corner itself.
  const double want[4][2] = {{r, r}, {r, -r}, {r, 0}, {0, 0}};
  ASSERT_EQ(Member(info).points.count, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Pts(info)[i].u, want[i][0], 1e-12) << i;
    EXPECT_NEAR(Pts(info)[i].v, want[i][1], 1e-12) << i;
  }
  EXPECT_EQ(info.numbers[1], 2.0);
  // The axes m = (1, 1, 0) / sqrt 2, z x m, z.
  EXPECT_NEAR(info.plane.m[0][0], 1 / r, 1e-12);
  // The axes are stored as columns: m fills column 0 and z x m column 1.
  EXPECT_NEAR(info.plane.m[1][0], 1 / r, 1e-12);
  EXPECT_NEAR(info.plane.m[0][1], -1 / r, 1e-12);
  EXPECT_NEAR(info.plane.m[1][1], 1 / r, 1e-12);
  EXPECT_EQ(info.plane.m[2][2], 1.0);
  dmFreeDimInfo(&info);
  JsDimAppVal off{};
  off.type = -13;
  off.p0[0] = 4.0;
  off.p1[0] = 3.0;  // directions, made unit length
  off.p2[2] = 2.0;
  ASSERT_EQ(CdDimAppValInfo(&off, &info), 0);
  EXPECT_EQ(info.members.count, 0);
  // Column 0 is p1 scaled from 3 to 1, column 1 is p2 scaled from 2 to 1, column 2 their cross
  // product and column 3 the origin p0.
  EXPECT_EQ(info.plane.m[0][0], 1.0);
  EXPECT_EQ(info.plane.m[2][1], 1.0);
  EXPECT_EQ(info.plane.m[1][2], -1.0);  // (1, 0, 0) x (0, 0, 1)
  EXPECT_EQ(info.plane.m[0][3], 4.0);
  EXPECT_EQ(info.numbers[1], 0.0);
  EXPECT_EQ(info.numbers[3], 0.0);
  dmFreeDimInfo(&info);
}

TEST_F(AppVal, TextTypesTakeTheLocationAndTheirOffsets) {
  // For type -7 the flags choose the offsets: 1 clears the second, 2 clears the first, and 3
  // negates the first. Type -1 with flags 3 keeps both positive, so the flags do not act on it
  // that way.
  struct Case {
    int type, flags;
    double n6, n7;
  } cases[] = {
      {-6, 0, 0.03, 0.03},  {-7, 0, 0.03, 0.03},   {-7, 1, 0.03, 0.0},  {-7, 2, 0.0, 0.03},
      {-7, 3, -0.03, 0.03}, {-9, 0, -0.03, -0.03}, {-1, 3, 0.03, 0.03},
  };
  for (const Case& c : cases) {
    JsDimAppVal av{};
    av.type = c.type;
    av.flags = c.flags;
    av.p0[0] = 1;
    av.p0[1] = 2;
    av.p0[2] = 3;
    JsDimInfo info{};
    ASSERT_EQ(CdDimAppValInfo(&av, &info), 0);
    EXPECT_EQ(info.plane.ident, 1) << c.type;
    EXPECT_EQ(info.members.count, 0);
    // Text types keep their location in numbers 1 to 3, where a radius has its value and angles.
    EXPECT_EQ(info.numbers[1], 1.0);
    EXPECT_EQ(info.numbers[2], 2.0);
    EXPECT_EQ(info.numbers[3], 3.0);
    EXPECT_EQ(info.numbers[4], 0.0125);
    EXPECT_EQ(info.numbers[5], c.n6) << c.type << " " << c.flags;
    EXPECT_EQ(info.numbers[6], c.n7) << c.type << " " << c.flags;
    dmFreeDimInfo(&info);
  }
}

TEST_F(AppVal, AddedToTheTargetWithTheFlatSuffixOnlyForItsTypes) {
  // No target: the dimension is not added and offset 12 is kept.
  JsDimAppVal av = Corner(-4, 5.0);
  av.flags = 2;
  // Has to run before Target(), while no target is set.
  CdDimAddAppVal(&av);
  EXPECT_EQ(av.dim, -1);
  EXPECT_STREQ(JgCdDimAttr.suffix, "mm");
  Target();
  CdDimAddAppVal(&av);
  ASSERT_GE(av.dim, 1);
  EXPECT_EQ(gAdded, std::vector<int>{av.dim});
  // The flat suffix goes into the new dimension only; the global attributes are back at their old
  // text after the call.
  EXPECT_STREQ(JgCdDimAttr.suffix, "mm");
  const JsCdDim* r = Dim(av.dim);
  EXPECT_EQ(r->type, -4);
  EXPECT_EQ(r->value, 5.0);
  EXPECT_EQ(r->infoFlag, 1);
  EXPECT_EQ(r->appFlags, 2);
  JsObjHandle h{av.dim, nullptr, 0};
  JsDimAttr at{};
  ASSERT_EQ(CdDimGetAt(&h, &at), 0);
  const char* flat = JkMsg(JkDbMsgID(), 729);
  ASSERT_NE(flat, nullptr);
  // The expected text is read from the message catalogue and cut to 31 characters, so the check
  // follows whatever the catalogue holds.
  EXPECT_EQ(std::string(at.suffix), std::string(flat).substr(0, 31));
  // Bit 1 on a text type keeps the suffix; so does a radius without it.
  for (JsDimAppVal other : {Corner(-6, 1.0), Corner(-4, 1.0)}) {
    other.flags = other.type == -6 ? 2 : 0;
    CdDimAddAppVal(&other);
    ASSERT_GE(other.dim, 1);
    JsObjHandle o{other.dim, nullptr, 0};
    ASSERT_EQ(CdDimGetAt(&o, &at), 0);
    EXPECT_STREQ(at.suffix, "mm") << other.type;
  }
  // A type that is not an application value makes nothing.
  JsDimAppVal bad = Corner(-8, 1.0);
  CdDimAddAppVal(&bad);
  EXPECT_EQ(bad.dim, -1);
  // One from the flat radius and two from the loop; neither the call without a target nor the bad
  // type added anything.
  EXPECT_EQ(gAdded.size(), 3u);
}

TEST_F(AppVal, ReadsAndTheirRefusals) {
  const int edge = Entity(kCdClsEdge), face = Entity(kCdClsFace);
  const int radius = AppDim(-4, edge), onFace = AppDim(-11, face), offset = AppDim(-5, face);
  JsDimAppVal av{};
  // Type and entity are inputs as well as results: the type must match the record, and the entity
  // is a filter in which -1 accepts any. On success the entity found replaces the filter.
  av.type = -4;
  av.entity = -1;
  JsObjHandle h{radius, nullptr, 0};
  ASSERT_EQ(CdDimAppValGet(&h, &av), 0);
  EXPECT_EQ(av.type, -4);
  EXPECT_EQ(av.ftr, 11);
  EXPECT_EQ(av.ftr2, 12);
  EXPECT_EQ(av.entity, edge);
  EXPECT_EQ(av.dim, radius);
  EXPECT_EQ(av.ttRef.a, 3);
  EXPECT_EQ(av.ttRef.b, edge);
  EXPECT_EQ(av.flags, 5);
  EXPECT_EQ(av.value, 2.5);
  EXPECT_EQ(av.num8, 8.0);
  EXPECT_EQ(av.num9, 9.0);
  EXPECT_EQ(av.p0[0], 0.0);  // not a text type
  // A text type takes its location.
  av = JsDimAppVal{};
  av.type = -5;
  av.entity = face;
  JsObjHandle o{offset, nullptr, 0};
  ASSERT_EQ(CdDimAppValGet(&o, &av), 0);
  EXPECT_EQ(av.p0[0], 1.0);
  EXPECT_EQ(av.p0[2], 3.0);
  // The table is built after the successful reads on purpose: its last row takes the topology
  // method away from the whole edge class, which would make the radius above unreadable too.
  struct Case {
    int dim, type, filter;
  } misses[] = {
      {radius, -5, -1},                                 // another type
      {radius, -4, face},                               // another entity than the filter
      {onFace, -11, -1},                                // a chamfer on a face
      {Entity(77 + 1), -4, -1},                         // not a dimension
      {AppDim(-4, -1), -4, -1},                         // no entity
      {AppDim(-2, edge), -2, -1},                       // a type outside -13..-4
      {AppDim(-4, Entity(kCdClsEdge, false)), -4, -1},  // no topology reference
  };
  for (const Case& c : misses) {
    av = JsDimAppVal{};
    av.type = c.type;
    av.entity = c.filter;
    // A leftover value that must be gone after a miss, while the requested type stays.
    av.value = 7.0;
    JsObjHandle m{c.dim, nullptr, 0};
    EXPECT_EQ(CdDimAppValGet(&m, &av), -1) << c.dim;
    EXPECT_EQ(av.value, 0.0);
    EXPECT_EQ(av.type, c.type);
  }
  JsObjHandle gone{9999, nullptr, 0};
  // An index that does not resolve gives 1, unlike the -1 of a record that merely does not match.
  EXPECT_EQ(CdDimAppValGet(&gone, &av), 1);
}

TEST_F(AppVal, ListsGrowByTheirStepAndSkipWhatDoesNotMatch) {
  const int edge = Entity(kCdClsEdge);
  const int a = AppDim(-4, edge), b = AppDim(-4, edge), loose = AppDim(-4, -1), other = AppDim(-5, edge);
  JsDimAppValList list{};
  list.type = -4;
  list.filter = -1;
  list.step = 0;  // grows by one all the same
  JsObjMsg blk;
  JsObjMsgInit(&blk, 0);
  // The message holds the address of the list, so assigning new contents to the list below needs
  // no new message.
  blk.arg2 = reinterpret_cast<uintptr_t>(&list);
  // The two that do not match stand between the two that do. They also answer 0, so a skip does
  // not look like a failure.
  for (int d : {a, loose, other, b}) {
    JsObjHandle h{d, nullptr, 0};
    ASSERT_EQ(CdDimAppValToList(&h, &blk), 0) << d;
  }
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list.capacity, 2);
  EXPECT_EQ(list.recs[0].dim, a);
  EXPECT_EQ(list.recs[1].dim, b);
  // Free the records before the list is assigned anew, or the only pointer to them is lost.
  JkMemFree(&list.recs);
  // The lighter read takes the one without an entity too.
  list = JsDimAppValList{-4, 7, 4, 0, 0, 0, nullptr};
  for (int d : {a, loose, other}) {
    JsObjHandle h{d, nullptr, 0};
    ASSERT_EQ(CdDimAppValAllList(&h, &blk), 0) << d;
  }
  ASSERT_EQ(list.count, 2);
  // One growth by the step of 4 had room for both records.
  EXPECT_EQ(list.capacity, 4);
  EXPECT_EQ(list.recs[1].dim, loose);
  // Without an entity nobody is asked for a reference; the handler would have given 3.
  EXPECT_EQ(list.recs[1].ttRef.a, 0);
  JkMemFree(&list.recs);
  // A handle that does not resolve fails; a bad list is refused whole.
  JsObjHandle gone{9999, nullptr, 0};
  EXPECT_EQ(CdDimAppValToList(&gone, &blk), 1);
  list.count = 0;
  list.capacity = 3;  // with no buffer
  JsObjHandle h{a, nullptr, 0};
  EXPECT_EQ(CdDimAppValToList(&h, &blk), 1);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(CdDimAppValToList(&h, nullptr), 1);
  // A buffer that cannot grow: 1, the old buffer and count kept.
  JsDimAppVal* one = nullptr;
  ASSERT_EQ(JkMemAlloc(sizeof(JsDimAppVal), &one), 0);
  // The buffer is full with one record, so taking another forces it to grow.
  list = JsDimAppValList{-4, -1, 1, 1, 1, 0, one};
  JkMemTestFailAt(1);
  EXPECT_EQ(CdDimAppValToList(&h, &blk), 1);
  // Switch the forced failure off before anything else allocates.
  JkMemTestFailAt(0);
  EXPECT_EQ(list.recs, one);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.capacity, 1);
  // After a failed growth the buffer still belongs to the caller.
  JkMemFree(&list.recs);
}

TEST_F(AppVal, AnUpdateHidesWhileTheSwitchIsOn) {
  const int edge = Entity(kCdClsEdge);
  JsCdDim r = NewDim(-6);
  r.appEnt = edge;
  const int dim = AddDim(r);
  const std::vector<int> dats = MakeDatums(dim, 2, 2);
  // Ties the datums to the dimension, so that the update can reach them.
  Dim(dim)->datGrp = group;
  JsDimAppVal av{};
  av.dim = dim;
  av.ftr2 = 44;
  av.p0[0] = 5;
  av.p0[1] = 6;
  ASSERT_EQ(CdDimAppValUpdate(&av), 0);
  const JsCdDim* d = Dim(dim);
  // The link to the edge is dropped by the update.
  EXPECT_EQ(d->appEnt, -1);
  EXPECT_EQ(d->ftr2, 44);
  // Type -6 is a text type, so p0 becomes its new location.
  EXPECT_EQ(d->nums[0], 5.0);
  EXPECT_EQ(d->nums[1], 6.0);
  EXPECT_EQ(d->wire.last, 0xFF);
  for (int dat : dats) EXPECT_EQ(Dat(dat)->at.last, 0xFF) << dat;
  // Switched off: the visibility is kept and given to the datums.
  JgCdDimHideOnUpd = 0;
  // Cleared by hand, because the first update left 0xFF here and with the switch off that would
  // simply be kept.
  Dim(dim)->wire.last = 0;
  ASSERT_EQ(CdDimAppValUpdate(&av), 0);
  EXPECT_EQ(Dim(dim)->wire.last, 0);
  for (int dat : dats) EXPECT_EQ(Dat(dat)->at.last, 0) << dat;
  // Another class is refused before anything changes.
  av.dim = edge;
  EXPECT_EQ(CdDimAppValUpdate(&av), 1);
  EXPECT_EQ(CdDimAppValUpdate(nullptr), 1);
}

}  // namespace
