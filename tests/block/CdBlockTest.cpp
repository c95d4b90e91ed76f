// The mesh block (class 86): a new block, the upgrade of older records, the
// vertex queries by subclass, entity numbering across vertex objects, the
// member operations, attributes, variables, explode and STL output.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DbLogged.h"
#include "MeshBlockFixture.h"
#include "dispdata/CdHierStrip.h"
#include "access/JsObjGenAt.h"
#include "block/BlockHooks.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "display/CdDispAttr.h"
#include "geom/GeomBox.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmMethods.h"
#include "om/OmName.h"

namespace {

std::vector<double> Doubles(const double* p, int n) {
  return p ? std::vector<double>(p, p + 3 * n) : std::vector<double>{};
}

TEST_F(MeshBlockTest, NewBlock) {
  JgCdSurfAt = JsSurfAt{};
  std::snprintf(JgCdSurfAt.name, sizeof JgCdSurfAt.name, "%s", "steel");
  JgCdWireAt = JsWireAt{5, 2, 1, 0};
  const int b = Block();
  EXPECT_EQ(Head(b)->classId, kCdBlockClass);
  EXPECT_EQ(Head(b)->revision, kCdBlockRev);
  EXPECT_EQ(Head(b)->size, 116);
  const JsCdBlock r = *B(b);
  EXPECT_STREQ(OmNameGet(&r.name), "mesh");
  EXPECT_EQ(r.subclass, 0);
  for (int v : {r.members, r.idxFtr, r.idxFacet, r.idxPin, r.idxVtx, r.idxSten}) EXPECT_EQ(v, -1);
  EXPECT_STREQ(r.surf.name, "steel");
  EXPECT_EQ(r.wire.color, 5);
  JsObjHandle h = H(b);
  int n = 7;
  double* pts = reinterpret_cast<double*>(&n);
  EXPECT_EQ(CdBlockInqVtx(&h, 0.0, &n, &pts), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pts, nullptr);
  // The record size by stored revision.
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodSize);
  ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), b, &m), 0);
  EXPECT_EQ(static_cast<int>(m.method), 116);
  int idx = 5;
  EXPECT_EQ(CdBlockCreate(nullptr, &idx), 1);
  EXPECT_EQ(idx, -1);
}

// Records of revisions 0 to 3 grow to revision 4: each field at its place,
// the fields a revision lacked -1 (a zero facet index of revision 1: -1).
TEST_F(MeshBlockTest, UpgradeOfOlderRevisions) {
  struct Case {
    int rev, size;
    int32_t facet;  // stored idx_facet
    int wantFtr, wantFacet, wantVtx, wantSten;
  };
  const Case cases[] = {
      {0, 36, 0, -1, -1, -1, -1},
      {1, 108, 0, 21, -1, -1, -1},
      {2, 108, 22, 21, 22, 23, -1},
      {3, 112, 22, 21, 22, 23, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rev);
    std::vector<uint8_t> rec(static_cast<size_t>(c.size), 0);
    auto put = [&](int at, int32_t v) { std::memcpy(rec.data() + at, &v, 4); };
    put(32, 17);  // the member group
    const int tail = c.rev == 3 ? 52 : 48;
    if (c.rev >= 1) {
      put(36, 21);
      put(40, c.facet);
      put(44, 23);
      if (c.rev == 3) put(48, 24);
      rec[static_cast<size_t>(tail)] = 'u';                  // surface name
      rec[static_cast<size_t>(tail + 49)] = 6;               // colour
      rec[static_cast<size_t>(tail + 53)] = 9;               // layer
      rec[static_cast<size_t>(tail + 55)] = kCdBlockSubPin;  // subclass
      rec[static_cast<size_t>(tail + 56)] = 3;               // flag byte
    }
    JsOmAddHead head = TestAddHead(rec.data(), rec.size(), OmClassWord(kCdBlockClass, static_cast<uint16_t>(c.rev)));
    int idx = -1;
    ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
    JsObjMsg m;
    JsObjMsgInit(&m, kOmMethodSize);
    ASSERT_EQ(OmDocObjMsgIdx(doc, Bin(), idx, &m), 0);
    EXPECT_EQ(static_cast<int>(m.method), c.size);
    ASSERT_EQ(CdBlockRevise(0, Head(idx)), 0);
    EXPECT_EQ(Head(idx)->revision, 4);
    EXPECT_EQ(Head(idx)->size, 116);
    const JsCdBlock r = *B(idx);
    EXPECT_EQ(r.members, 17);
    EXPECT_EQ(r.idxFtr, c.wantFtr);
    EXPECT_EQ(r.idxFacet, c.wantFacet);
    EXPECT_EQ(r.idxVtx, c.wantVtx);
    EXPECT_EQ(r.idxSten, c.wantSten);
    EXPECT_EQ(r.idxPin, -1);
    EXPECT_EQ(r.surf.name[0], c.rev >= 1 ? 'u' : '\0');
    EXPECT_EQ(r.wire.color, c.rev >= 1 ? 6 : 0);
    EXPECT_EQ(r.layer, c.rev >= 1 ? 9 : 0);
    EXPECT_EQ(r.subclass, c.rev >= 1 ? kCdBlockSubPin : 0);
    EXPECT_EQ(r.flags, c.rev >= 1 ? 3 : 0);
  }
  // A record shorter than its revision's size is refused and left.
  std::vector<uint8_t> shortRec(100, 0);
  JsOmAddHead head = TestAddHead(shortRec.data(), shortRec.size(), OmClassWord(kCdBlockClass, 2));
  int idx = -1;
  ASSERT_EQ(OmDocObjAdd(doc, Bin(), &head, &idx), 0);
  EXPECT_EQ(CdBlockRevise(0, Head(idx)), 1);
  EXPECT_EQ(Head(idx)->revision, 2);
}

// Subclass 5: the vertex objects' points in group order; one float array a
// vertex object; the group's members as the vertex objects.
TEST_F(MeshBlockTest, PinBlockVerticesFromEveryVertexObject) {
  const int b = Block(kCdBlockSubPin);
  const int v1 = Vtx({0, 0, 0, 1, 0, 0});
  const int v2 = Vtx({2, 0, 0, 3, 0, 0, 4, 0, 0});
  AddTo(b, &JsCdBlock::idxVtx, v1);
  AddTo(b, &JsCdBlock::idxVtx, v2);
  JsObjHandle h = H(b);
  int n = 0;
  double* pts = nullptr;
  ASSERT_EQ(CdBlockInqVtx(&h, 0.0, &n, &pts), 0);
  EXPECT_EQ(Doubles(pts, n), (std::vector<double>{0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0, 4, 0, 0}));
  JkMemFree(&pts);
  ASSERT_EQ(CdBlockInqVtxCnt(&h, 0.0, &n), 0);
  EXPECT_EQ(n, 5);
  int arrays = 0;
  int* counts = nullptr;
  float** f = nullptr;
  ASSERT_EQ(CdBlockInqVtxFloat(&h, 0.0, &arrays, &counts, &f), 0);
  ASSERT_EQ(arrays, 2);
  EXPECT_EQ(counts[0], 2);
  EXPECT_EQ(counts[1], 3);
  EXPECT_EQ(f[1][0], 2.0f);
  JkMemFree(&counts);
  JkMemFree(&f);
  int* idx = nullptr;
  ASSERT_EQ(CdBlockInqVtxIdx(&h, &n, &idx), 0);
  EXPECT_EQ(std::vector<int>(idx, idx + n), (std::vector<int>{v1, v2}));
  JkMemFree(&idx);
}

// The fifth point of the second vertex object is entity 10,000,004 (method
// 30); an ordinal past the vertex objects gives -1.
TEST_F(MeshBlockTest, EntitiesAcrossVertexObjects) {
  const int b = Block(kCdBlockSubPin);
  AddTo(b, &JsCdBlock::idxVtx, Vtx({0, 0, 0, 1, 0, 0}));
  AddTo(b, &JsCdBlock::idxVtx, Vtx({2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0, 0, 6, 7, 8}));
  int index = 10000004;
  double p[3] = {0, 0, 0};
  ASSERT_EQ(Send(b, kOmMethodCritPnt, &index, p), 0);
  EXPECT_EQ(index, 10000004);
  EXPECT_EQ(std::vector<double>(p, p + 3), (std::vector<double>{6, 7, 8}));
  for (int bad : {20000000, 10000005, -3}) {
    SCOPED_TRACE(bad);
    index = bad;
    ASSERT_EQ(Send(b, kOmMethodCritPnt, &index, p), 0);
    EXPECT_EQ(index, -1);
  }
}

// Subclass 1: the stream's points; one float array pointing into the
// stream; the first member is the stream.
TEST_F(MeshBlockTest, PointCloudVertices) {
  const int s = Stream(kCop3PntSet, {1, 2, 3, 4, 5, 6});
  const int b = BlockOf(kCdBlockSubPtCld, s);
  JsObjHandle h = H(b);
  EXPECT_EQ(CdBlockIsPtCld(&h), 1);
  int n = 0;
  double* pts = nullptr;
  ASSERT_EQ(CdBlockInqVtx(&h, 0.0, &n, &pts), 0);
  EXPECT_EQ(Doubles(pts, n), (std::vector<double>{1, 2, 3, 4, 5, 6}));
  JkMemFree(&pts);
  JsObjHandle out{-5, nullptr, 0};
  ASSERT_EQ(CdBlockGetCop3(&h, &out), 0);
  EXPECT_EQ(out.idx, s);
}

// Subclass 8: the points of every polyline; no float arrays (1).
TEST_F(MeshBlockTest, PolylineBlockHasPointsButNoFloatArrays) {
  std::vector<float> v = {1, kCop3Pline, 2, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1};
  int s = -1;
  ASSERT_EQ(CdCop3Create(static_cast<int>(v.size()), v.data(), &s), 0);
  const int b = BlockOf(kCdBlockSubPline, s);
  JsObjHandle h = H(b);
  int n = 0;
  double* pts = nullptr;
  ASSERT_EQ(CdBlockInqVtx(&h, 0.01, &n, &pts), 0);
  EXPECT_EQ(Doubles(pts, n), (std::vector<double>{0, 0, 0, 1, 1, 1}));
  JkMemFree(&pts);
  int arrays = 3;
  int* counts = nullptr;
  float** f = nullptr;
  EXPECT_EQ(CdBlockInqVtxFloat(&h, 0.0, &arrays, &counts, &f), 1);
  EXPECT_EQ(arrays, 0);
  EXPECT_EQ(counts, nullptr);
}

// Subclasses 2, 3, 4, 6 with a strip member: the strip's points, its
// vertex object; a triangle-object member answers no vertex object.
TEST_F(MeshBlockTest, StripBlockVertices) {
  const int st = Strip();
  const int b = BlockOf(kCdBlockSubTri4, st);
  JsObjHandle h = H(b);
  int n = 0;
  double* pts = nullptr;
  ASSERT_EQ(CdBlockInqVtx(&h, 0.0, &n, &pts), 0);
  EXPECT_EQ(n, 4);
  JkMemFree(&pts);
  int* idx = nullptr;
  ASSERT_EQ(CdBlockInqVtxIdx(&h, &n, &idx), 0);
  ASSERT_EQ(n, 1);
  JsObjHandle sh = H(st);
  EXPECT_EQ(idx[0], CdTriStripInqVtx(&sh));
  JkMemFree(&idx);
  // No member where one is needed: 1.
  const int empty = Block(kCdBlockSubTri);
  JsObjHandle e = H(empty);
  EXPECT_EQ(CdBlockInqVtx(&e, 0.0, &n, &pts), 1);
  EXPECT_EQ(CdBlockInqVtxCnt(&e, 0.0, &n), 1);
}

TEST_F(MeshBlockTest, WrongClassAnswers) {
  const int s = Stream(kCop3PntSet, {1, 2, 3});
  JsObjHandle h = H(s);
  EXPECT_EQ(CdBlockIsPtCld(&h), 0);
  EXPECT_EQ(CdBlockNumFace(&h), -1);
  int n = 9;
  EXPECT_EQ(CdBlockCntIdx(&h, &n), 1);
  double* pts = nullptr;
  EXPECT_EQ(CdBlockInqVtx(&h, 0.0, &n, &pts), 1);
  EXPECT_EQ(pts, nullptr);
  EXPECT_EQ(CdBlockSetSubClass(&h, 1), 1);
  // CdBlockGetCop3 of another subclass: 0 and out untouched.
  const int b = BlockOf(kCdBlockSubPin, s);
  JsObjHandle bh = H(b);
  JsObjHandle out{-5, nullptr, 0};
  EXPECT_EQ(CdBlockGetCop3(&bh, &out), 0);
  EXPECT_EQ(out.idx, -5);
  EXPECT_EQ(CdBlockIsPtCld(nullptr), 0);
}

// The subclass marks the block changed only when it differs.
TEST_F(MeshBlockTest, SubclassMarksOnlyAChange) {
  const int b = Block(kCdBlockSubTri);
  JsObjHandle h = H(b);
  const int mods = Mods(b);
  EXPECT_EQ(CdBlockSetSubClass(&h, kCdBlockSubTri), 0);
  EXPECT_EQ(Mods(b), mods);
  EXPECT_EQ(CdBlockSetSubClass(&h, kCdBlockSubPtCld), 0);
  EXPECT_EQ(Mods(b), mods + 1);
  EXPECT_EQ(B(b)->subclass, kCdBlockSubPtCld);
  EXPECT_EQ(CdBlockSetSubClass(&h, 256), 1);
  EXPECT_EQ(B(b)->subclass, kCdBlockSubPtCld);
}

// Members: counted, listed, taken out alive or deleted, the group field
// kept on the first member; replaced; the block cleaned.
TEST_F(MeshBlockTest, MemberOperations) {
  const int b = Block(kCdBlockSubPtCld);
  const int s1 = Stream(kCop3PntSet, {1, 2, 3});
  const int s2 = Stream(kCop3PntSet, {4, 5, 6});
  const int s3 = Stream(kCop3PntSet, {7, 8, 9});
  for (int s : {s1, s2, s3}) AddTo(b, &JsCdBlock::members, s);
  JsObjHandle h = H(b);
  int n = 0;
  ASSERT_EQ(CdBlockCntIdx(&h, &n), 0);
  EXPECT_EQ(n, 3);
  ASSERT_EQ(CdBlockRmFrom(&h, s1), 0);
  EXPECT_EQ(B(b)->members, s2);
  EXPECT_NE(Head(s1), nullptr);
  ASSERT_EQ(CdBlockDelFrom(&h, s2), 0);
  EXPECT_EQ(Head(s2), nullptr);
  int* list = nullptr;
  ASSERT_EQ(CdBlockGetList(&h, &n, &list), 0);
  EXPECT_EQ(std::vector<int>(list, list + n), (std::vector<int>{s3}));
  JkMemFree(&list);
  // Replaced: the old group deleted, the new index stored.
  ASSERT_EQ(CdBlockRepObj(&h, s1), 0);
  EXPECT_EQ(Head(s3), nullptr);
  EXPECT_EQ(B(b)->members, s1);
  // Cleaned: members, facet, vertex group and texture map deleted and -1;
  // the pin and the feature stay.
  const int v = Vtx({0, 0, 0});
  AddTo(b, &JsCdBlock::idxVtx, v);
  B(b)->idxPin = 77;
  B(b)->idxFtr = 78;
  ASSERT_EQ(CdBlockClean(&h), 0);
  EXPECT_EQ(Head(s1), nullptr);
  EXPECT_EQ(Head(v), nullptr);
  const JsCdBlock r = *B(b);
  EXPECT_EQ(r.members, -1);
  EXPECT_EQ(r.idxVtx, -1);
  EXPECT_EQ(r.idxFacet, -1);
  EXPECT_EQ(r.idxSten, -1);
  EXPECT_EQ(r.idxPin, 77);
  EXPECT_EQ(r.idxFtr, 78);
}

// Point attributes of a point cloud: kind 25 stores colour, a and b; kind
// 24 its two values and every point's colour; and they read back.
TEST_F(MeshBlockTest, PointAttributes) {
  const int s25 = Stream(kCop3MrkPntSet, {1, 2, 3});
  const int b25 = BlockOf(kCdBlockSubPtCld, s25);
  JsObjHandle h = H(b25);
  ASSERT_EQ(CdBlockSetPtAt(&h, 4, 7.0, 0.5), 0);
  int colour = 0;
  double a = 0, b = 0;
  ASSERT_EQ(CdBlockGetPtAt(&h, &colour, &a, &b), 0);
  EXPECT_EQ(colour, 4);
  EXPECT_EQ(a, 7.0);
  EXPECT_EQ(b, 0.5);
  const int s24 = Stream(kCop3ClrPntSet, {1, 2, 3, 4, 5, 6});
  const int b24 = BlockOf(kCdBlockSubPtCld, s24);
  JsObjHandle g = H(b24);
  ASSERT_EQ(CdBlockSetPtAt(&g, 2, 3.0, 4.0), 0);
  ASSERT_EQ(CdBlockGetPtAt(&g, &colour, &a, &b), 0);
  EXPECT_EQ(colour, 2);
  EXPECT_EQ(a, 3.0);
  EXPECT_EQ(b, 4.0);
  // A member that is no point stream: nothing happens.
  const int other = BlockOf(kCdBlockSubPtCld, Vtx({0, 0, 0}));
  JsObjHandle o = H(other);
  const int mods = Mods(other);
  EXPECT_EQ(CdBlockSetPtAt(&o, 2, 3.0, 4.0), 0);
  EXPECT_EQ(Mods(other), mods);
  EXPECT_EQ(CdBlockGetPtAt(&o, &colour, &a, &b), 1);
}

// Method 27: key 29 the texture map, 78 the flag byte, 89 the flag byte
// read only; other keys answer key 0.
TEST_F(MeshBlockTest, Variables) {
  const int b = Block();
  int32_t key = kCdBlockVarSten, v = 41;
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &v), 0);
  EXPECT_EQ(B(b)->idxSten, 41);
  key = -kCdBlockVarSten;
  v = 0;
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &v), 0);
  EXPECT_EQ(v, 41);
  uint8_t flag = 6;
  key = kCdBlockVarFlag;
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &flag), 0);
  EXPECT_EQ(B(b)->flags, 6);
  const int mods = Mods(b);
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &flag), 0);
  EXPECT_EQ(Mods(b), mods);
  flag = 0;
  key = -kCdBlockVarFlagRead;
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &flag), 0);
  EXPECT_EQ(flag, 6);
  flag = 9;
  key = kCdBlockVarFlagRead;
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &flag), 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(B(b)->flags, 6);
  key = 30;
  ASSERT_EQ(Send(b, kOmMethodVar, &key, &v), 0);
  EXPECT_EQ(key, 0);
}

// Method 35: attributes read back; surface attributes given with an empty
// name are named "use".
TEST_F(MeshBlockTest, AttributesNameAnEmptySurface) {
  const int b = Block();
  JsObjGenAt g{};
  g.dir = kJsObjGenAtWrite;
  g.validSurf = 1;
  g.surf[32] = 9;  // a property byte
  g.validLayer = 1;
  g.layer = 12;
  ASSERT_EQ(Send(b, kOmMethodGenAt, &g, nullptr), 0);
  EXPECT_STREQ(B(b)->surf.name, "use");
  EXPECT_EQ(B(b)->surf.prop[0], 9);
  EXPECT_EQ(B(b)->layer, 12);
  JsObjGenAt r{};
  r.dir = kJsObjGenAtRead;
  ASSERT_EQ(Send(b, kOmMethodGenAt, &r, nullptr), 0);
  EXPECT_EQ(r.layer, 12);
  EXPECT_EQ(r.validLayer, 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.surf)), "use");
}

// Method 104 outside the document that owns the block: alert 382, 1,
// nothing taken out.
TEST_F(MeshBlockTest, ExplodeOnlyInItsOwnDocument) {
  const int s = Stream(kCop3PntSet, {1, 2, 3});
  const int b = BlockOf(kCdBlockSubPtCld, s);
  JsObjDoc* other = nullptr;
  ASSERT_EQ(OmDocNew(nullptr, &other), 0);
  JgOm = other;
  JsOmList list{};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodReleaseGrp);
  m.arg2 = reinterpret_cast<uintptr_t>(&list);
  JkErrTestClear();
  EXPECT_EQ(OmDocObjMsgIdx(doc, Bin(), b, &m), 1);
  EXPECT_EQ(DbLoggedCount(382), 1);
  JgOm = doc;
  OmDocFree(&other);
  EXPECT_EQ(list.count, 0);
  EXPECT_EQ(B(b)->members, s);
}

// STL: a strip block gives its strip's triangles; a pin block without
// levels of detail its pin's; a pin block without either nothing; an
// object of another class 1.
TEST_F(MeshBlockTest, StlOutput) {
  const int sb = BlockOf(kCdBlockSubTri, Strip());
  JsObjHandle h = H(sb);
  JsStlFacetSet set{};
  ASSERT_EQ(CdBlockToStl(&h, &set), 0);
  EXPECT_EQ(set.count, 2);
  JkMemFree(&set.facets);
  const int pb = PinBlock();
  JsObjHandle p = H(pb);
  ASSERT_EQ(CdBlockToStl(&p, &set), 0);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.facets[1].v[2][0], 1.0);
  EXPECT_EQ(set.facets[1].v[2][1], 1.0);
  EXPECT_EQ(set.facets[0].n[2], 1.0);
  JkMemFree(&set.facets);
  const int nothing = Block(kCdBlockSubPin);
  JsObjHandle e = H(nothing);
  ASSERT_EQ(CdBlockToStl(&e, &set), 0);
  EXPECT_EQ(set.count, 0);
  EXPECT_EQ(CmGetTri2Stl(Vtx({0, 0, 0}), &set), 1);
  EXPECT_EQ(set.count, 0);
  // A level of detail without strip trees writes no facet.
  JsObjHandle lod{};
  ASSERT_EQ(CdLodCreate(&lod), 0);
  EXPECT_EQ(CmGetTri2Stl(lod.idx, &set), 0);
  EXPECT_EQ(set.count, 0);
  JkMemFree(&set.facets);
  // One with the square's tree: its two triangles.
  ASSERT_EQ(CmGetTri2Stl(Level(SquareTree(Vtx({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0}))), &set), 0);
  ASSERT_EQ(set.count, 2);
  EXPECT_EQ(set.facets[1].v[2][0], 1.0);
  EXPECT_EQ(set.facets[1].v[2][1], 1.0);
  JkMemFree(&set.facets);
}

// A mirror turns the stored pin's triangles round (the levels of detail
// are then rebuilt by their builder; while it is missing 1, logged).
TEST_F(MeshBlockTest, MirrorTurnsThePinRound) {
  const int b = PinBlock();
  JsMat3 mirror{};
  mirror.m[0][0] = -1;
  mirror.m[1][1] = 1;
  mirror.m[2][2] = 1;
  JkErrTestClear();
  CdHierStrip161ClassSetup();
  CdHierStripClassSetup();
  EXPECT_EQ(Send(b, kOmMethodXform, &mirror, nullptr), 0);
  JsObjHandle h = H(b);
  // The levels of detail are built anew from the reversed mesh.
  int levels = 0;
  EXPECT_EQ(CdBlockCntIdx(&h, &levels), 0);
  EXPECT_EQ(levels, 1);
  EXPECT_EQ(CdPinFaceVtxIdxs(&h, 0), std::make_tuple(1, 0, 2));
  const auto c = CdPinFaceVtxs(&h, 0);
  EXPECT_EQ(std::get<0>(c).x, -1.0);
}

}  // namespace

namespace {

// Each allocation failing in turn: creation leaves no block, the vertex
// query hands nothing out (the sanitizer sees no leak).
TEST_F(MeshBlockTest, AllocationFailuresLeaveNothing) {
  int n = 1;
  for (; n < 100; ++n) {
    int idx = 5;
    JkMemTestFailAt(n);
    const int st = CdBlockCreate("walk", &idx);
    JkMemTestFailAt(0);
    if (st == 0) break;
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(idx, -1) << n;
    EXPECT_EQ(CountOfClass(kCdBlockClass), 0) << n;
  }
  EXPECT_LT(n, 100);
  const int b = Block(kCdBlockSubPin);
  AddTo(b, &JsCdBlock::idxVtx, Vtx({0, 0, 0, 1, 0, 0}));
  AddTo(b, &JsCdBlock::idxVtx, Vtx({2, 0, 0}));
  JsObjHandle h = H(b);
  for (n = 1; n < 100; ++n) {
    int count = 9;
    double* pts = nullptr;
    JkMemTestFailAt(n);
    const int st = CdBlockInqVtx(&h, 0.0, &count, &pts);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(count, 3);
      JkMemFree(&pts);
      break;
    }
    ASSERT_EQ(st, 1) << n;
    EXPECT_EQ(count, 0) << n;
    EXPECT_EQ(pts, nullptr) << n;
  }
  EXPECT_LT(n, 100);
}

}  // namespace

namespace {

// Method 14 clears stored indices that name nothing; 62 gives the members'
// box (a blanked block's only to filter kind 4); 63 and 68 the feature;
// 32 renames.
TEST_F(MeshBlockTest, IndexCheckBoxFeatureAndName) {
  const int b = Block(kCdBlockSubPin);
  AddTo(b, &JsCdBlock::idxVtx, Vtx({1, 2, 3, 4, 5, 6}));
  B(b)->idxSten = 9999;
  B(b)->idxFacet = 9998;
  ASSERT_EQ(Send(b, kOmMethodIdxCheck, nullptr, nullptr), 0);
  EXPECT_EQ(B(b)->idxSten, -1);
  EXPECT_EQ(B(b)->idxFacet, -1);
  EXPECT_GE(B(b)->idxVtx, 1);
  double box[6] = {};
  ASSERT_EQ(Send(b, kOmMethodLimits, nullptr, box), 0);
  EXPECT_EQ(std::vector<double>(box, box + 6), (std::vector<double>{1, 4, 2, 5, 3, 6}));
  B(b)->wire.last = 0xff;
  double empty[6];
  JkBndBoxInit(3, empty);
  ASSERT_EQ(Send(b, kOmMethodBox, empty, nullptr), 0);
  EXPECT_GT(empty[0], empty[1]);
  const int32_t all = 4;
  ASSERT_EQ(Send(b, kOmMethodBox, empty, nullptr, &all), 0);
  EXPECT_EQ(empty[0], 1.0);
  const int ftr = 12;
  ASSERT_EQ(Send(b, kOmMethodSetFeature, &ftr, nullptr), 0);
  int got = 0;
  ASSERT_EQ(Send(b, kOmMethodFeature, nullptr, &got), 0);
  EXPECT_EQ(got, 12);
  ASSERT_EQ(Send(b, kOmMethodName, "renamed", nullptr), 0);
  EXPECT_STREQ(OmNameGet(&B(b)->name), "renamed");
}

}  // namespace
