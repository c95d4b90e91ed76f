// The stored record of the alignment objects: making it, the sizes of the
// revisions, the upgrades of the earlier revisions and the writer.
#include "AlignFixture.h"

namespace align_test {
namespace {

// ---- the record -----------------------------------------------------------

TEST_F(Align, CreateFillsTheRecordFromTheDefinition) {
  // The type and the input data index are the arguments given here; the other fields come from the
  // fixture's definition or from defaults such as the identity matrices and the -1 of the two
  // object indices.
  const int idx = Make(2, 17);
  const JsCdAlign* r = A(idx);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Head(idx)->classId, kCdAlignClass);
  EXPECT_EQ(Head(idx)->revision, 10);
  EXPECT_EQ(Head(idx)->size, 640);
  EXPECT_EQ(r->matA.ident, 1);
  EXPECT_EQ(r->matB.m[2][2], 1.0);
  EXPECT_EQ(r->type, 2);
  EXPECT_EQ(r->geom1, kCdAlnGeomPlane);
  EXPECT_EQ(r->geom2, kCdAlnGeomLine);
  EXPECT_EQ(r->help2.z, 6.0);
  EXPECT_EQ(r->helpUv1.v, 0.5);
  EXPECT_EQ(r->value, 12.5);
  EXPECT_EQ(r->rangeMin, -1.0);
  EXPECT_EQ(r->rangeMax, 30.0);
  EXPECT_EQ(r->rangeOn, 1);
  EXPECT_EQ(r->flip, 1);
  EXPECT_EQ(r->extraKept, 1);
  EXPECT_EQ(r->extra[3][5], 7.0);
  EXPECT_EQ(r->pathType, 4);
  EXPECT_EQ(r->inpData, 17);
  EXPECT_EQ(r->suppState, -1);
  EXPECT_EQ(r->dispObj, -1);
  EXPECT_EQ(std::memcmp(&r->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
}

TEST_F(Align, AFailedCreateLeavesNothing) {
  const long live = JkMemTestLiveBlocks();
  const JsCdAlignDef d = Def();
  int failures = 0;
  // The n-th allocation is made to fail, with n rising until a create succeeds, so each allocation
  // the create makes is the failing one in turn.
  for (long n = 1; n < 64; ++n) {
    JkMemTestFailAt(n);
    // The index starts at 5 so that the -1 checked after a failure can only have been written by
    // the create.
    JsObjHandle h{5, nullptr, 0};
    const int st = CdAlignCreate(&d, 0, &h);
    // The injected failure is switched off before the checks, so that it cannot strike an
    // allocation made outside the create.
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GE(h.idx, 1);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1);
    EXPECT_EQ(h.idx, -1);
    EXPECT_EQ(OmBinObjClassIdx(bin, 1), kOmNoClass);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
  }
  // At least one failure must have happened, otherwise the checks inside the loop proved nothing.
  EXPECT_GE(failures, 1);
}

TEST_F(Align, MethodZeroAnswersTheSizeOfTheRevision) {
  const int cases[][2] = {{0, 280}, {1, 336}, {3, 336}, {4, 344}, {5, 424},
                          {6, 424}, {7, 616}, {8, 624}, {9, 624}, {10, 640}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CdAlignSizeOfRevision(c[0]), c[1]);
    const int idx = Stored(c[0], std::vector<uint8_t>(static_cast<size_t>(c[1])));
    JsObjMsg m;
    JsObjMsgInit(&m, 0);
    ASSERT_EQ(OmDocObjMsgIdx(doc, bin, idx, &m), 0);
    // The answer replaces the method number in the message itself: 0 goes in and the size, such as
    // 280 for revision 0, comes out.
    EXPECT_EQ(static_cast<int>(m.method), c[1]);
  }
}

TEST_F(Align, RevisionZeroTakesItsValueBySubType) {
  struct Case {
    uint8_t sub;
    double want;
  } cases[] = {{6, 2.5}, {5, 1.5}, {0, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sub);
    std::vector<uint8_t> b(280);
    // Revision 0 holds two candidate values side by side. Sub-type 6 takes the second, at 216, and
    // the other sub-types tried take the first, at 208.
    Put(b, 208, 1.5);
    Put(b, 216, 2.5);
    Put<int32_t>(b, 256, 33);
    b[272] = c.sub;
    b[273] = 1;
    const int idx = Stored(0, b);
    ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
    // The record is looked up after the upgrade because it grows from 280 to 640 bytes, and a
    // pointer taken earlier could be stale.
    const JsCdAlign* r = A(idx);
    EXPECT_EQ(r->value, c.want);
    EXPECT_EQ(r->inpData, 33);
    EXPECT_EQ(r->oldSub, c.sub);
    EXPECT_EQ(r->flip, 1);
    EXPECT_EQ(Head(idx)->revision, 10);
    EXPECT_EQ(Head(idx)->size, 640);
    // The defaults of everything revision 0 lacked.
    EXPECT_EQ(std::memcmp(&r->wire, &JgCdWireAt, sizeof(JsWireAt)), 0);
    EXPECT_EQ(r->cls1, 2);
    EXPECT_EQ(r->cls2, 1);
    EXPECT_EQ(r->type, 2);
    EXPECT_EQ(r->geom1, -1);
    EXPECT_EQ(r->geom2, -1);
    EXPECT_EQ(r->gear, 1.0);
    // Component 5 of a block is the z of its direction, so a block that was not stored starts out
    // pointing along +z.
    EXPECT_EQ(r->extra[2][5], 1.0);
    EXPECT_EQ(r->extra[2][4], 0.0);
    EXPECT_EQ(r->dispObj, -1);
    EXPECT_EQ(r->suppState, -1);
  }
}

TEST_F(Align, RevisionOneLiesFortyEightBytesOn) {
  std::vector<uint8_t> b(336);
  // The fields sit 48 bytes after their places in revision 0: 208 becomes 256, 216 becomes 264,
  // 256 becomes 304 and the sub-type at 272 becomes 320. Sub-type 6 again selects the second
  // value.
  Put(b, 256, 1.5);
  Put(b, 264, 2.5);
  Put<int32_t>(b, 304, 44);
  b[320] = 6;
  Put(b, 328, JsWireAt{9, 8, 7, 6});
  const int idx = Stored(1, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->value, 2.5);
  EXPECT_EQ(r->inpData, 44);
  EXPECT_EQ(r->wire.color, 9);
  EXPECT_EQ(r->wire.last, 6);
}

TEST_F(Align, HelpPointsAreUnsetBelowRevisionFive) {
  const int cases[][2] = {{0, 280}, {1, 336}, {2, 336}, {3, 336}, {4, 344}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    // The stored bytes are all zero, so the 1e20 found later must come from the upgrade and not
    // from the record.
    std::vector<uint8_t> b(static_cast<size_t>(c[1]), 0);
    const int idx = Stored(c[0], b);
    ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
    const JsCdAlign* r = A(idx);
    // 1e20 is the mark of an unset coordinate and is compared exactly; zero would not do, as it is
    // a valid position.
    for (double v : {r->help1.x, r->help1.y, r->help1.z, r->help2.x, r->help2.y, r->help2.z, r->helpUv1.u, r->helpUv1.v,
                     r->helpUv2.u, r->helpUv2.v})
      EXPECT_EQ(v, 1e20);
  }
  // Revision 5 keeps its own.
  std::vector<uint8_t> b(424);
  Put(b, 344, 3.0);
  // The last help coordinate fills the final eight bytes of the record: 416 + 8 = 424.
  Put(b, 416, 4.0);
  const int idx = Stored(5, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  EXPECT_EQ(A(idx)->help1.x, 3.0);
  EXPECT_EQ(A(idx)->helpUv2.v, 4.0);
  EXPECT_EQ(A(idx)->rangeOn, 0);
}

TEST_F(Align, RevisionsTwoToFourTakeTheSignedTypeByte) {
  std::vector<uint8_t> b(344);
  Put<int32_t>(b, 296, 46);
  Put<int32_t>(b, 300, 43);
  // Read as a signed byte, 0xF0 is 240 - 256 = -16; read unsigned it would give 240.
  b[323] = 0xF0;  // sign-extended
  b[324] = 2;
  b[325] = 3;
  // The identifier closes the record, 332 + 12 = 344, so a wrong size for revision 4 would lose
  // part of it.
  Put(b, 332, JsUid{5, 6, 7});
  const int idx = Stored(4, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->type, -16);
  EXPECT_EQ(r->cls1, 46);
  EXPECT_EQ(r->cls2, 43);
  EXPECT_EQ(r->geom1, 2);
  EXPECT_EQ(r->geom2, 3);
  EXPECT_EQ(r->uid.id0, 5);
  EXPECT_EQ(r->uid.seq, 7);
}

TEST_F(Align, RevisionSevenMovesItsBytesAndType) {
  std::vector<uint8_t> b(616);
  Put<int32_t>(b, 588, 256);
  b[592] = 3;
  b[597] = 1;
  Put(b, 280, 2.5);
  // Blocks are six doubles long, so block 4 begins 18 doubles, or 144 bytes, into the array;
  // offset 440 therefore puts the array's start at 296.
  Put(b, 440, 9.0);
  Put(b, 604, JsUid{1, 2, 3});
  const int idx = Stored(7, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->type, 256);
  EXPECT_EQ(r->oldSub, 3);
  EXPECT_EQ(r->enabled, 1);
  EXPECT_EQ(r->gear, 2.5);
  EXPECT_EQ(r->extra[3][0], 9.0);
  EXPECT_EQ(r->uid.seq, 3);
  // Neither index has a place in revision 7, so both must come out as -1, meaning no object, and
  // not as zero.
  EXPECT_EQ(r->dispObj, -1);
  EXPECT_EQ(r->suppState, -1);
}

TEST_F(Align, RevisionNineMovesTheCommonPart) {
  std::vector<uint8_t> b(624);
  Put<int32_t>(b, 288, 5);
  b[295] = 4;
  Put<int32_t>(b, 596, 1024);
  b[600] = 8;  // old sub-type
  b[607] = 1;  // show
  // The last fields are packed without gaps: the four bytes of the wire attribute end at 612,
  // where the twelve of the identifier begin, ending at 624.
  Put(b, 608, JsWireAt{1, 2, 3, 4});
  Put(b, 612, JsUid{7, 8, 9});
  const int idx = Stored(9, b);
  ASSERT_EQ(CdAlignRevise(0, Head(idx)), 0);
  const JsCdAlign* r = A(idx);
  EXPECT_EQ(r->pathType, 5);
  EXPECT_EQ(r->b295, 0);  // cleared below revision 10 with the configuration bytes
  EXPECT_EQ(r->type, 1024);
  EXPECT_EQ(r->oldSub, 8);
  EXPECT_EQ(r->show, 1);
  EXPECT_EQ(r->wire.width, 3);
  EXPECT_EQ(r->uid.id1, 8);
  EXPECT_EQ(r->suppState, -1);
}

TEST_F(Align, ARecordOfTheWrongSizeIsRefused) {
  // Revision 4 needs 344 bytes, and 336 is the size of revisions 1 to 3. The refusal must come
  // before anything is changed, so the header keeps its old revision and size.
  const int idx = Stored(4, std::vector<uint8_t>(336, 1));
  EXPECT_EQ(CdAlignRevise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 4);
  EXPECT_EQ(Head(idx)->size, 336);
  JsOmObj head{};
  // Revision 11 is above the current 10. The header has no record behind it, so it has to be
  // refused on the revision alone.
  head.revision = 11;
  EXPECT_EQ(CdAlignRevise(0, &head), 1);
}

TEST_F(Align, ZeroMatricesAreWrittenAsIdentity) {
  const int idx = Make();
  JsCdAlign* r = A(idx);
  // The whole first matrix is zeroed, flag included, which is the case the writer replaces. The
  // second has its flag at 0 too but holds a shift of 5, so it must be written as it is.
  std::memset(&r->matA, 0, sizeof(r->matA));
  r->matB.ident = 0;
  r->matB.m[0][3] = 5.0;
  // The values set from here on differ from what a new record holds, so reading them back shows
  // that they were stored and not merely defaulted.
  r->value = 0.75;
  r->cfgFlags = 3;
  r->suppState = 21;
  r->i608 = 99;
  r->show = 1;
  r->uid = JsUid{3, 4, 5};
  void* saved = nullptr;
  size_t size = 0;
  ASSERT_EQ(OmBinSaveMem(bin, &saved, &size), 0);
  // The live record keeps its zero matrix.
  EXPECT_EQ(A(idx)->matA.ident, 0);
  JsObjBin* loaded = nullptr;
  ASSERT_EQ(OmBinLoadMem(saved, size, "aligns", &loaded), 0);
  JkMemFree(&saved);
  JsObjHandle h{idx, nullptr, 0};
  // The handle is resolved in the loaded bin, not the active one, under the same index; otherwise
  // the checks would read the live record.
  ASSERT_EQ(OmUpdHandle_Bin(loaded, &h), 0);
  const auto* back = static_cast<const JsCdAlign*>(h.obj->record);
  EXPECT_EQ(back->matA.ident, 1);
  EXPECT_EQ(back->matA.m[1][1], 1.0);
  EXPECT_EQ(back->matB.m[0][3], 5.0);
  EXPECT_EQ(back->value, 0.75);
  EXPECT_EQ(back->cfgFlags, 3);
  EXPECT_EQ(back->suppState, 21);
  EXPECT_EQ(back->i608, 99);
  EXPECT_EQ(back->show, 1);
  EXPECT_EQ(back->help1.y, 2.0);
  EXPECT_EQ(back->extra[3][5], 7.0);
  EXPECT_EQ(back->uid.id1, 4);
  EXPECT_EQ(back->geom2, kCdAlnGeomLine);
  // The record checked above belongs to the loaded bin, so the bin is closed only after the last
  // read.
  OmBinClose(&loaded);
}

}  // namespace
}  // namespace align_test
