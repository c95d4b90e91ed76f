#pragma once
// A document with mesh blocks, pin objects, vertex objects, strips, levels
// of detail and point streams registered, and helpers that make blocks of
// each kind: two vertex objects, a pin of two triangles sharing an edge, a
// strip member, a point stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ClassObjFixture.h"
#include "block/CdBlock.h"
#include "block/CdBlockPin.h"
#include "block/PinStoredView.h"
#include "block/CdPin.h"
#include "block/YePin.h"
#include "core/JkList.h"
#include "curve/CdCop3.h"
#include "dispdata/CdHierStrip.h"
#include "disp/DispTest.h"
#include "display/CdLod.h"
#include "om/OmGrp.h"
#include "om/OmHandle.h"
#include "tess/CdTriFacet.h"
#include "tess/CdTriStrip.h"
#include "tess/CdTriVtx2.h"

class MeshBlockTest : public ClassObjTest {
 protected:
  void SetUp() override {
    ClassObjTest::SetUp();
    CdBlockClassSetup();
    CdPinClassSetup();
    CdTriVtx2ClassSetup();
    CdClass155Setup();
    CdClass66Setup();
    CdLodClassSetup();
    CdHierStripClassSetup();
    CdHierStrip161ClassSetup();
    CdCop3ClassSetup();
    DiTestReset();
    GlRecClear();
  }
  void TearDown() override {
    DiTestReset();
    GlRecClear();
    ClassObjTest::TearDown();
  }
  JsCdBlock* B(int idx) { return static_cast<JsCdBlock*>(Head(idx)->record); }
  JsObjHandle H(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    return h;
  }
  int Block(int subclass = 0, const char* name = "mesh") {
    int idx = -1;
    EXPECT_EQ(CdBlockCreate2(subclass, name, &idx), 0);
    return idx;
  }
  // Adds member to the group the block's field holds.
  void AddTo(int block, int32_t JsCdBlock::*field, int member) {
    JsObjHandle b = H(block), m = H(member);
    int g = B(block)->*field;
    ASSERT_EQ(OmDocGrpAddTo(&b, &m, &g), 0);
    B(block)->*field = g;
  }
  // A vertex object (class 159) of the points.
  int Vtx(const std::vector<float>& pts) {
    int32_t id[3] = {-1, 0, 0};
    EXPECT_EQ(CdTriVtx2Create(0, static_cast<int>(pts.size() / 3), pts.data(), nullptr, nullptr, nullptr, nullptr, id),
              0);
    return id[0];
  }
  // The mesh of two triangles (0, 1, 2) and (2, 1, 3) over the unit square.
  static JK::PIN TwoTriangles() {
    JK::PIN pin;
    pin.Nodes() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    JK::EdgesMap map;
    pin.AddFace(0, 1, 2, map, true);
    pin.AddFace(2, 1, 3, map, true);
    return pin;
  }
  // A pin block of that mesh (through CdBlockReplacePin).
  int PinBlock() {
    const int b = Block();
    JsObjHandle h = H(b);
    CdBlockReplacePin(&h, TwoTriangles());
    return b;
  }
  // A strip object (one strip of length 4: the same two triangles) over a
  // vertex object of the unit square.
  int Strip() {
    const int v = Vtx({0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0});
    const std::vector<int32_t> w = {10000, 3 + 5, 1, 4, 0, 1, 2, 3};
    int idx = -1;
    EXPECT_EQ(CdTriStripCreate(v, 1, 1, static_cast<int>(w.size()), w.data(), &idx), 0);
    return idx;
  }
  // A point stream of one item of kind (22, 24 or 25) holding the points.
  int Stream(int kind, const std::vector<float>& pts) {
    const int n = static_cast<int>(pts.size() / 3);
    std::vector<float> v = {1.0f, static_cast<float>(kind), static_cast<float>(n)};
    if (kind == kCop3ClrPntSet) v.insert(v.end(), {1.0f, 2.0f});
    if (kind == kCop3MrkPntSet) v.insert(v.end(), {3.0f, 1.0f, 2.0f});
    v.insert(v.end(), {0, 0, 0, 1, 1, 1});
    v.insert(v.end(), pts.begin(), pts.end());
    if (kind == kCop3ClrPntSet) v.insert(v.end(), pts.size(), 0.0f);
    int idx = -1;
    EXPECT_EQ(CdCop3Create(static_cast<int>(v.size()), v.data(), &idx), 0);
    return idx;
  }
  // A strip tree over the per-vertex record v of the unit square: a root
  // without strips over one leaf holding the square as a strip of four.
  int SquareTree(int v) {
    const std::vector<int32_t> w = {4, 0, 1, 2, 3};
    JsListObj* words = nullptr;
    EXPECT_EQ(JkListMk(2, 4, 8, 0, 0, &words), 0);
    for (size_t k = 0; k < w.size(); ++k) EXPECT_EQ(JkListSet(words, int(k), &w[k]), 0);
    JsCdHierStripIn leaf{nullptr, nullptr, {0, 1, 0, 1, 0, 0}, 1, int32_t(w.size()), words};
    JsCdHierStripIn root{&leaf, nullptr, {0, 1, 0, 1, 0, 0}, 1, 0, nullptr};
    int tree = -1;
    EXPECT_EQ(CdHierStripCreate(&root, v, &tree), 0);
    JkListDel(&words);
    return tree;
  }
  // A level of detail (tolerance 0.1) holding the strip tree.
  int Level(int tree) {
    JsObjHandle lod{};
    EXPECT_EQ(CdLodCreate(&lod), 0);
    JsObjHandle s{tree, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&s), 0);
    EXPECT_EQ(CdLodSet(0.1, &s, &lod), 0);
    return lod.idx;
  }
  // A block of the subclass whose single member is member.
  int BlockOf(int subclass, int member) {
    const int b = Block(subclass);
    AddTo(b, &JsCdBlock::members, member);
    return b;
  }
  int Mods(int idx) { return Head(idx)->modCount; }
};
