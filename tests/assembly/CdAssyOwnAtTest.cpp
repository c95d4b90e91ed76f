// The assembly-owned attribute object (class 196): creating, reading,
// writing and removing its kinds, its render mode, face lists and
// replacement part.
#include <vector>

#include "AssyFixture.h"
#include "DbLogged.h"
#include "om/OmGrp.h"
#include "om/OmLbl.h"

namespace {

using assy_test::AssyTest;

// Builds a surface that carries the tag in three fields, so a test can tell whose surface it reads
// back. Surf(5) has the name "f", prop[3] 5 and front[0] 5, and the rest is zero. A tag of 0 could
// not be told from a cleared surface.
JsSurfAt Surf(uint8_t tag) {
  JsSurfAt s{};
  s.name[0] = static_cast<char>('a' + tag);
  s.prop[3] = tag;
  s.front[0] = tag;
  return s;
}

// Creation stores the values it is given whether or not their kind is flagged: render mode 3 lands
// in the record although kind 4 is not among the flags 1, 2 and 32. With 3 as the second argument
// the label holds nine numbers, three runs of three.
TEST_F(AssyTest, CreateFillsTheRecordAndLabelsThePath) {
  JsAssemOwnCompAt at;
  at.UpdatePartIdx(0);
  at.SetMatIdx(-1);
  at.SetOverFlag(kCdAssyOwnAtMode | kCdAssyOwnAtSurf | kCdAssyOwnAtDatum);
  at.SetRenderMode(3);
  // As a little-endian 32-bit int, -2 is FE FF FF FF, which is why all four datum bytes are
  // compared below.
  at.SetDtmMode(-2);
  // The mode is kept in one byte, so -1 is stored as 255.
  at.SetMode(-1);
  at.SetSurfAt(Surf(5));
  const int idx = Create(at, 3);
  const JsCdAssyOwnAtRec* r = At(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->refPart, -1);  // a part index below 1 is stored as none
  EXPECT_EQ(r->xform, -1);
  EXPECT_EQ(r->kinds, 1 | 2 | 32);
  EXPECT_EQ(r->render, 3);
  // The datum mode is written as a whole int at 28.
  const uint8_t datum[4] = {0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(std::memcmp(r->datum, datum, 4), 0);
  EXPECT_EQ(r->wire.last, 255);
  EXPECT_EQ(r->surf.prop[3], 5);
  // A new object has no face lists. List heads count from 1, so 0 stands for none.
  for (int list : r->faceAt) EXPECT_EQ(list, 0);
  EXPECT_EQ(Head(idx)->revision, kCdAssyOwnAtRevision);
  const std::vector<int> label(Head(idx)->lbl, Head(idx)->lbl + Head(idx)->lblLen);
  EXPECT_EQ(label, (std::vector<int>{1, 2, 3, 11, 12, 13, 21, 22, 23}));
}

// Each case breaks one argument: the null path comes with a valid count of 0, and 51 is the first
// count above the limit. The last check looks at index 1, so no object may be created earlier in
// this test.
TEST_F(AssyTest, CreateRefusesBadArguments) {
  JsAssemOwnCompAt at;
  JsAssemOwnCompPath path{};
  JsObjHandle h{7, nullptr, 0};
  struct Case {
    const char* name;
    int count;
    bool nullPath;
  } cases[] = {{"null path", 0, true}, {"negative count", -1, false}, {"count above 50", 51, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    path.count = c.count;
    EXPECT_EQ(CdAssyOwnAtCreate(doc, bin, c.nullPath ? nullptr : &path, &at, &h), 1);
  }
  EXPECT_EQ(OmBinObjClassIdx(bin, 1), kOmNoClass);  // nothing was added
}

// The flags held by the receiving object on entry select what is read. No flags means every value
// and the part index; with flags, just those kinds are written.
TEST_F(AssyTest, InqAtReadsAllOrOnlyTheKindsAsked) {
  JsAssemOwnCompAt src;
  src.UpdatePartIdx(Plain());
  src.SetOverFlag(kCdAssyOwnAtMode | kCdAssyOwnAtRender);
  src.SetMode(255);
  src.SetRenderMode(4);
  // Neither the datum mode nor the surface is flagged, yet the unfiltered read below must return
  // both.
  src.SetDtmMode(-3);
  src.SetSurfAt(Surf(2));
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};

  JsAssemOwnCompAt all;
  ASSERT_EQ(CdAssyOwnAtInqAt(bin, &h, &all), 0);
  EXPECT_EQ(all.GetMode(), -1);  // the blank byte 255 reads as a signed byte
  EXPECT_EQ(all.GetRenderMode(), 4);
  EXPECT_EQ(all.GetDtmMode(), -3);
  EXPECT_EQ(all.GetSurfAt().prop[3], 2);
  EXPECT_EQ(all.PartIdx(), src.PartIdx());
  EXPECT_EQ(all.GetFaceAtIdx(), 0);
  // The flags come back as those of the object, here 5. An attribute object reused for another
  // read would therefore ask for kinds 1 and 4 alone, unless its flags are reset first.
  EXPECT_EQ(all.GetOverFlag(), 1 | 4);

  JsAssemOwnCompAt some;
  // 77 is a marker: if the filtered read touched the part index, it would change.
  some.UpdatePartIdx(77);
  some.SetOverFlag(kCdAssyOwnAtRender);
  ASSERT_EQ(CdAssyOwnAtInqAt(bin, &h, &some), 0);
  EXPECT_EQ(some.GetRenderMode(), 4);
  EXPECT_EQ(some.GetMode(), 0);  // not asked: left
  EXPECT_EQ(some.GetDtmMode(), 0);
  EXPECT_EQ(some.PartIdx(), 77);  // the part index is left alone
  EXPECT_EQ(some.GetOverFlag(), 1 | 4);

  // A live object of another class is refused with 1.
  JsObjHandle wrong{Plain(), nullptr, 0};
  EXPECT_EQ(CdAssyOwnAtInqAt(bin, &wrong, &some), 1);
}

// The last argument of the update is 1 to remove and 0 to set. A removal without kinds is aimed at
// the replacement part, and as this object holds no kinds either, nothing remains to keep it.
TEST_F(AssyTest, RemovingTheOnlyReplacementPartDeletesItsNetAndTheObject) {
  JsAssemOwnCompAt src;
  const int part = Plain();
  src.UpdatePartIdx(part);
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  JsAssemOwnCompAt none;  // no kinds: the replacement part
  ASSERT_EQ(CdAssyOwnAtUpdate(doc, bin, &h, &none, 1), 0);
  EXPECT_FALSE(Live(part));
  EXPECT_FALSE(Live(idx));
}

// Each row creates an object, removes some kinds and checks that just their values are cleared. In
// "several", kinds 39 less 37 leaves 2. The replacement part keeps the object alive even where no
// kind is left, as in "render" and "face lists".
TEST_F(AssyTest, RemovingKindsClearsTheirValues) {
  struct Case {
    const char* name;
    int kinds;   // held at creation, with a replacement part
    int remove;  // removed
    int left;    // kinds left
  } cases[] = {
      {"blank", 1 | 4, 1, 4},
      {"surface", 2 | 32, 2, 32},
      {"render", 4, 4, 0},
      {"datum", 32 | 1, 32, 1},
      {"transform", 8 | 2, 8, 2},
      {"face lists", 16, 16, 0},
      {"several", 1 | 2 | 4 | 32, 1 | 4 | 32, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsAssemOwnCompAt src;
    const int part = Plain();
    // The transform object is made for all rows, so the rows that do not remove kind 8 also show
    // that it survives.
    const int mat = Plain();
    src.UpdatePartIdx(part);
    src.SetMatIdx(mat);
    src.SetOverFlag(c.kinds);
    // The values are nonzero, so that a cleared field, which reads 0, can be told from one left
    // alone.
    src.SetMode(255);
    src.SetRenderMode(6);
    src.SetDtmMode(5);
    src.SetSurfAt(Surf(4));
    const int idx = Create(src);
    JsObjHandle h{idx, nullptr, 0};
    std::vector<int> entries;
    // The lists are filled in every row, also where kind 16 is not held. Adding an entry neither
    // needs that kind nor sets it: in "blank" the kinds still end up as 4.
    for (char list = 1; list <= 3; ++list) {
      JsObjHandle e{Plain(), nullptr, 0};
      entries.push_back(e.idx);
      ASSERT_EQ(CdAssyOwnAtAddFaceAt(bin, &h, &e, list), 0);
    }
    // A second entry on list 1: the whole list goes with the kind.
    JsObjHandle second{Plain(), nullptr, 0};
    ASSERT_EQ(CdAssyOwnAtAddFaceAt(bin, &h, &second, 1), 0);
    // For a removal the flags alone matter; the values in this object stay at their defaults.
    JsAssemOwnCompAt rm;
    rm.SetOverFlag(c.remove);
    ASSERT_EQ(CdAssyOwnAtUpdate(doc, bin, &h, &rm, 1), 0);
    const JsCdAssyOwnAtRec* r = At(idx);
    ASSERT_NE(r, nullptr);  // the replacement part keeps the object
    EXPECT_EQ(r->kinds, c.left);
    EXPECT_EQ(r->refPart, part);
    EXPECT_EQ(r->wire.last, (c.remove & 1) ? 0 : 255);
    EXPECT_EQ(r->surf.prop[3], (c.remove & 2) ? 0 : 4);
    EXPECT_EQ(r->render, (c.remove & 4) ? 0 : 6);
    EXPECT_EQ(r->datum[0], (c.remove & 32) ? 0 : 5);
    // An absent transform is -1, unlike the other fields, which are cleared to 0. Removing the
    // kind also deletes the object the index led to.
    EXPECT_EQ(r->xform, (c.remove & 8) ? -1 : mat);
    EXPECT_EQ(Live(mat), (c.remove & 8) == 0);
    for (int list = 0; list < 3; ++list) {
      // A head below 1 means no list, so the check does not depend on which such value is stored.
      EXPECT_EQ(r->faceAt[list] < 1, (c.remove & 16) != 0);
      EXPECT_EQ(Live(entries[list]), (c.remove & 16) == 0);
    }
    EXPECT_EQ(Live(second.idx), (c.remove & 16) == 0);
  }
}

// The counterpart of the rows above: without a replacement part, the object goes together with its
// last kind.
TEST_F(AssyTest, RemovingTheLastKindWithoutAPartDeletesTheObject) {
  JsAssemOwnCompAt src;
  src.SetOverFlag(kCdAssyOwnAtRender);
  src.SetRenderMode(2);
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  JsAssemOwnCompAt rm;
  rm.SetOverFlag(kCdAssyOwnAtRender);
  ASSERT_EQ(CdAssyOwnAtUpdate(doc, bin, &h, &rm, 1), 0);
  EXPECT_FALSE(Live(idx));
}

// Setting adds the flagged kinds to those held: 8 becomes 63. Kind 16 is set too, although no face
// entry was added. The transform is the exception among the values, since one that is already
// stored wins over the new one.
TEST_F(AssyTest, SettingKindsWritesTheirValuesAndKeepsAStoredTransform) {
  JsAssemOwnCompAt src;
  const int oldMat = Plain();
  src.SetMatIdx(oldMat);
  src.SetOverFlag(kCdAssyOwnAtXform);
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  JsAssemOwnCompAt set;
  set.SetOverFlag(kCdAssyOwnAtXform | kCdAssyOwnAtMode | kCdAssyOwnAtSurf | kCdAssyOwnAtRender | kCdAssyOwnAtDatum |
                  kCdAssyOwnAtFaceAt);
  set.SetMatIdx(Plain());
  set.SetMode(0x1FF);  // the low byte is taken
  set.SetSurfAt(Surf(9));
  set.SetRenderMode(7);
  set.SetDtmMode(-4);
  ASSERT_EQ(CdAssyOwnAtUpdate(doc, bin, &h, &set, 0), 0);
  const JsCdAssyOwnAtRec* r = At(idx);
  EXPECT_EQ(r->xform, oldMat);
  EXPECT_EQ(r->wire.last, 0xFF);
  EXPECT_EQ(r->surf.prop[3], 9);
  EXPECT_EQ(r->render, 7);
  // The low byte of -4 is 0xFC, so the cast to a signed byte brings the value back.
  EXPECT_EQ(static_cast<int8_t>(r->datum[0]), -4);
  EXPECT_EQ(r->kinds, 1 | 2 | 4 | 8 | 16 | 32);
}

// Setting without kinds is aimed at the replacement part, as removing is. A different part deletes
// the old one, so the old index must not be used afterwards.
TEST_F(AssyTest, SettingTheReplacementPartReplacesTheOldNet) {
  JsAssemOwnCompAt src;
  const int oldPart = Plain();
  src.UpdatePartIdx(oldPart);
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  JsAssemOwnCompAt same;
  same.UpdatePartIdx(oldPart);
  // The change counter is read first, because the stored part alone could not show whether the
  // same index had been written again.
  const int before = Head(idx)->modCount;
  ASSERT_EQ(CdAssyOwnAtUpdate(doc, bin, &h, &same, 0), 0);
  EXPECT_EQ(Head(idx)->modCount, before);  // the same part: untouched
  JsAssemOwnCompAt other;
  const int newPart = Plain();
  other.UpdatePartIdx(newPart);
  ASSERT_EQ(CdAssyOwnAtUpdate(doc, bin, &h, &other, 0), 0);
  EXPECT_EQ(At(idx)->refPart, newPart);
  EXPECT_FALSE(Live(oldPart));
}

// Without kind 4 the setter returns 0 and changes nothing, so its status does not tell whether the
// mode was taken. Setting 0 also drops the kind.
TEST_F(AssyTest, RenderModeIsSetOnlyWhileItsKindIsHeld) {
  JsAssemOwnCompAt src;
  src.SetRenderMode(3);
  src.UpdatePartIdx(Plain());
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  ASSERT_EQ(CdAssyOwnAtSetRendMode(doc, bin, &h, 9), 0);
  EXPECT_EQ(At(idx)->render, 3);
  int mode = 0;
  ASSERT_EQ(CdAssyOwnAtGetRendMode(bin, &h, &mode), 0);
  EXPECT_EQ(mode, 3);  // whatever the flags

  JsAssemOwnCompAt on;
  on.SetOverFlag(kCdAssyOwnAtRender);
  on.SetRenderMode(3);
  const int idx2 = Create(on);
  JsObjHandle h2{idx2, nullptr, 0};
  ASSERT_EQ(CdAssyOwnAtSetRendMode(doc, bin, &h2, 8), 0);
  EXPECT_EQ(At(idx2)->render, 8);
  EXPECT_EQ(At(idx2)->kinds, 4);
  ASSERT_EQ(CdAssyOwnAtSetRendMode(doc, bin, &h2, 0), 0);
  EXPECT_EQ(At(idx2)->render, 0);
  // The object outlives the loss of its last kind here, whereas removing that kind through the
  // update deletes it.
  EXPECT_EQ(At(idx2)->kinds, 0);
}

// List numbers run from 1 to 3 and map to faceAt[0] to faceAt[2]. A number outside that range is
// no error: both calls return 0, no entry is added and the caller's head is left as it was.
TEST_F(AssyTest, FaceListsTakeListsOneToThreeOnly) {
  JsAssemOwnCompAt src;
  src.UpdatePartIdx(Plain());
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  struct Case {
    char list;
    bool added;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.list));
    JsObjHandle e{Plain(), nullptr, 0};
    ASSERT_EQ(CdAssyOwnAtAddFaceAt(bin, &h, &e, c.list), 0);
    // -5 is no possible head, so it shows whether the query wrote anything.
    int head = -5;
    ASSERT_EQ(CdAssyOwnAtGetFaceAtList(bin, &h, &head, c.list), 0);
    if (c.added) {
      EXPECT_EQ(head, At(idx)->faceAt[c.list - 1]);
      EXPECT_GE(head, 1);
      int count = 0;
      int* members = nullptr;
      ASSERT_EQ(OmDocGrpList(doc, bin, head, &count, &members), 0);
      ASSERT_EQ(count, 1);
      EXPECT_EQ(members[0], e.idx);
      // The member array is allocated by the listing call and has to be freed by the caller.
      JkMemFree(&members);
    } else {
      EXPECT_EQ(head, -5);
    }
  }
}

// The query returns the index itself, so failure has to be -1 and not the usual 1. The setter
// follows the same rule: 0 on success, -1 on a wrong handle.
TEST_F(AssyTest, ReplacementPartQueriesAnswerMinusOneOnAWrongHandle) {
  JsAssemOwnCompAt src;
  const int part = Plain();
  src.UpdatePartIdx(part);
  const int idx = Create(src);
  JsObjHandle h{idx, nullptr, 0};
  EXPECT_EQ(CdAssyOwnAtInqRefPartIdx(bin, &h), part);
  ASSERT_EQ(CdAssyOwnAtSetRefPartIdx(doc, bin, &h, 42), 0);
  EXPECT_EQ(CdAssyOwnAtInqRefPartIdx(bin, &h), 42);
  JsObjHandle wrong{part, nullptr, 0};
  EXPECT_EQ(CdAssyOwnAtInqRefPartIdx(bin, &wrong), -1);
  EXPECT_EQ(CdAssyOwnAtSetRefPartIdx(doc, bin, &wrong, 3), -1);
  JsObjHandle dead{999, nullptr, 0};
  EXPECT_EQ(CdAssyOwnAtInqRefPartIdx(bin, &dead), -1);
}

// The handle leads to a live object, so it is the class check that refuses it in each of these
// calls.
TEST_F(AssyTest, WrongHandlesFailWithOne) {
  JsObjHandle wrong{Plain(), nullptr, 0};
  JsAssemOwnCompAt at;
  int mode = 0;
  int head = 0;
  EXPECT_EQ(CdAssyOwnAtUpdate(doc, bin, &wrong, &at, 0), 1);
  EXPECT_EQ(CdAssyOwnAtSetRendMode(doc, bin, &wrong, 1), 1);
  EXPECT_EQ(CdAssyOwnAtGetRendMode(bin, &wrong, &mode), 1);
  EXPECT_EQ(CdAssyOwnAtAddFaceAt(bin, &wrong, &wrong, 1), 1);
  EXPECT_EQ(CdAssyOwnAtGetFaceAtList(bin, &wrong, &head, 1), 1);
}

// Names are kept for the bin, transform and face list kinds. For the render and blank kinds the
// call still returns 0 but stores nothing, so the name reads back as null.
TEST_F(AssyTest, BinNamesByKind) {
  JsAssemOwnCompAt at;
  struct Case {
    JeCdAssyOwnAt kind;
    const char* name;
    const char* back;
  } cases[] = {
      {kCdAssyOwnAtBin, "top", "top"},        {kCdAssyOwnAtXform, "mats", "mats"},
      {kCdAssyOwnAtFaceAt, "faces", "faces"}, {kCdAssyOwnAtRender, "render", nullptr},
      {kCdAssyOwnAtMode, "mode", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(at.UpdateBinName(c.name, c.kind), 0);
    if (c.back) {
      EXPECT_STREQ(at.BinName(c.kind), c.back);
    } else {
      EXPECT_EQ(at.BinName(c.kind), nullptr);
    }
  }
  // An empty name clears the stored one, and the names of the other kinds stay: "mats" is still
  // there in the copy below.
  ASSERT_EQ(at.UpdateBinName("", kCdAssyOwnAtBin), 0);
  EXPECT_EQ(at.BinName(kCdAssyOwnAtBin), nullptr);
  ASSERT_EQ(at.UpdateRefPrtBinName("parts"), 0);
  const JsAssemOwnCompAt copy = at;
  EXPECT_STREQ(copy.RefPrtBinName(), "parts");
  EXPECT_STREQ(copy.BinName(kCdAssyOwnAtXform), "mats");
  EXPECT_NE(copy.RefPrtBinName(), at.RefPrtBinName());  // a deep copy
}

// With 1 as the second argument everything is copied. With 0 the kinds of the source decide, here
// 4 and 32, and the part index is taken just when the source has no kinds. The flags become those
// of the source in both modes.
TEST_F(AssyTest, UpdateAllAttrCopiesAllOrTheKindsOfTheSource) {
  JsAssemOwnCompAt src;
  ASSERT_EQ(src.UpdateBinName("src", kCdAssyOwnAtBin), 0);
  src.UpdatePartIdx(5);
  src.SetMode(-1);
  src.SetRenderMode(2);
  src.SetMatIdx(9);
  src.SetFaceAtIdx(11);
  src.SetDtmMode(3);
  src.SetSurfAt(Surf(7));
  src.SetOverFlag(kCdAssyOwnAtRender | kCdAssyOwnAtDatum);

  JsAssemOwnCompAt all;
  ASSERT_EQ(all.UpdateAllAttr(&src, 1), 0);
  EXPECT_STREQ(all.BinName(kCdAssyOwnAtBin), "src");
  EXPECT_EQ(all.PartIdx(), 5);
  EXPECT_EQ(all.GetMode(), -1);
  EXPECT_EQ(all.GetMatIdx(), 9);
  EXPECT_EQ(all.GetFaceAtIdx(), 11);
  EXPECT_EQ(all.GetSurfAt().prop[3], 7);
  EXPECT_EQ(all.GetOverFlag(), 4 | 32);

  JsAssemOwnCompAt kinds;
  ASSERT_EQ(kinds.UpdateBinName("own", kCdAssyOwnAtBin), 0);
  ASSERT_EQ(kinds.UpdateAllAttr(&src, 0), 0);
  EXPECT_STREQ(kinds.BinName(kCdAssyOwnAtBin), "own");  // kept: the source has one
  EXPECT_EQ(kinds.GetRenderMode(), 2);
  EXPECT_EQ(kinds.GetDtmMode(), 3);
  EXPECT_EQ(kinds.GetMode(), 0);     // kind 1 not in the source
  EXPECT_EQ(kinds.GetMatIdx(), -1);  // kind 8 not in the source
  EXPECT_EQ(kinds.PartIdx(), -1);    // the source has kinds: the part is not taken
  EXPECT_EQ(kinds.GetOverFlag(), 4 | 32);

  JsAssemOwnCompAt partOnly;
  partOnly.UpdatePartIdx(12);
  JsAssemOwnCompAt dst;
  ASSERT_EQ(dst.UpdateBinName("own", kCdAssyOwnAtBin), 0);
  dst.SetRenderMode(8);
  dst.SetOverFlag(kCdAssyOwnAtRender);
  ASSERT_EQ(dst.UpdateAllAttr(&partOnly, 0), 0);
  EXPECT_EQ(dst.BinName(kCdAssyOwnAtBin), nullptr);  // the source has none
  EXPECT_EQ(dst.PartIdx(), 12);
  // The flags are replaced by 0, but the render value itself is not cleared.
  EXPECT_EQ(dst.GetRenderMode(), 8);
  EXPECT_EQ(dst.GetOverFlag(), 0);
}

// The mode flag set beforehand would limit a plain read to kind 1, so render mode 5 would not
// arrive. The bin name comes from the bin the object lives in, and an empty one is given as null.
TEST_F(AssyTest, UpdateByAsyObjReadsEveryFieldAndTheBinName) {
  JsAssemOwnCompAt src;
  src.UpdatePartIdx(Plain());
  src.SetOverFlag(kCdAssyOwnAtRender);
  src.SetRenderMode(5);
  const int idx = Create(src);
  JsAssemOwnCompAt at;
  at.SetOverFlag(kCdAssyOwnAtMode);  // cleared first: every field is read
  ASSERT_EQ(at.UpdateByAsyObj(bin, idx), 0);
  EXPECT_EQ(at.GetRenderMode(), 5);
  EXPECT_EQ(at.PartIdx(), src.PartIdx());
  EXPECT_STREQ(at.BinName(kCdAssyOwnAtBin), bin->name[0] ? bin->name : nullptr);
  EXPECT_EQ(at.UpdateByAsyObj(bin, Plain()), 1);
}

}  // namespace
