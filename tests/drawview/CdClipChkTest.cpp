// Clip checks of 2D points and dimensions over a clip object that keeps
// 0 <= x <= 10 (its own rectangle) less the gaps between the pieces a case
// expects (rectangles of its second list); the dimensions are real ones,
// and the copy of a point is made by the curve objects' own geometry
// creator.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "access/JsObjGenAt.h"
#include "annotobj/CdDmPrim.h"
#include "common/DbCallbacks.h"
#include "core/JkMem.h"
#include "access/CdUid.h"
#include "curve/CdLine2.h"
#include "curve/CdPoint2.h"
#include "dimeval/JsDimInfo.h"
#include "feature/CdId.h"
#include "feature/CdLblWords.h"
#include "geom/GeomMake.h"
#include "geom/GeomRecords.h"
#include "om/OmArray.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmLbl.h"
#include "om/OmObj.h"
#include "drawview/CdClipChk.h"
#include "drawview/CdViewClip.h"
#include "drawview/JsClipCtx.h"
#include "OmTestAdd.h"
#include "annotobj/CdDimCreate.h"
#include "annotobj/DimFixture.h"
#include "annotobj/CdBreakLine.h"
#include "annotobj/CdGroup2.h"
#include "annotobj/TestGroup.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "dimeval/JsDimAttr.h"

namespace {

constexpr int kPointCls = 65;
constexpr int kLblCls = 474;

struct Source {
  int type = 86;
  double value = -1.0;
  std::vector<JsPoint2> points;
  int layer = 0;
};

struct World {
  std::map<int, std::pair<double, double>> points;  // 2D point objects
  std::vector<std::pair<double, double>> pieces;    // the x ranges on y = 0 the clip keeps
};
World* gW = nullptr;

int AddObj(int cls) {
  int rec[4] = {};
  JsOmAddHead h = TestAddHead(rec, sizeof(rec), OmClassWord(static_cast<uint16_t>(cls), 0));
  int idx = -1;
  EXPECT_EQ(OmDocObjAdd(JgOm, JgOm->activeBin, &h, &idx), 0);
  return idx;
}

class ClipChk : public DimObjTest {
 protected:
  void SetUp() override {
    DimObjTest::SetUp();
    gW = &w;
    CdObjClass73Setup();
    CdLine2ClassSetup();
    savedAt = JgCdDimAttr;
    JgCdDimAttr = JsDimAttr{};
    JgCdDimAttr.scale = 1.0;
    JgCdDimAttr.layer = 42;
    Region();
    OmMethodSet(kPointCls, 64, [](JsObjHandle* h, JsObjMsg* m) {
      auto* wire = reinterpret_cast<JsObjWire*>(m->arg2);
      wire->cls = kPointCls;
      wire->at = JsWireAt{3, 2, 1, 0};
      wire->v[0] = gW->points.at(h->idx).first;
      wire->v[1] = gW->points.at(h->idx).second;
      return 0;
    });
    msg.arg1 = reinterpret_cast<uintptr_t>(&ctx);
  }
  void TearDown() override {
    OmMethodSet(kPointCls, 64, static_cast<JfOmMethodFn>(nullptr));
    CdClipPurge(&ctx);
    JgCdDimAttr = savedAt;
    gW = nullptr;
    DimObjTest::TearDown();
  }
  // The clip object of the case: the own rectangle and one second-list
  // rectangle over each gap between the expected pieces.
  void Region() {
    CdClipPurge(&ctx);
    ctx.own.kind = kCdClipRect;
    const double own[4] = {0, -100, 10, 100};
    std::copy(own, own + 4, ctx.own.shape);
    for (size_t i = 1; i < w.pieces.size(); ++i) {
      JsClipBnd hole{};
      hole.kind = kCdClipRect;
      const double sh[4] = {w.pieces[i - 1].second, -1, w.pieces[i].first, 1};
      std::copy(sh, sh + 4, hole.shape);
      ASSERT_EQ(CdClipBndAdd(&ctx, kCdClipSecond, &hole), 0);
    }
    ASSERT_EQ(CdClipBndsGet(&ctx), 0);
    msg.arg1 = reinterpret_cast<uintptr_t>(&ctx);
  }
  // An object with the region id 500 + its index and, as its model id, a
  // label object of the given words.
  int Labelled(int cls, std::vector<int> words) {
    const int idx = AddObj(cls);
    const int lbl = AddObj(kLblCls);
    words.push_back(0);
    JsObjHandle lh{lbl, nullptr, 0};
    EXPECT_EQ(OmLblSet(&lh, words.data()), 0);
    EXPECT_EQ(CdIdCreate(idx, kCdIdKindRegion, 500 + idx, nullptr), 0);
    EXPECT_EQ(CdIdCreate(idx, kCdIdKindModel, lbl, nullptr), 0);
    return idx;
  }
  // A dimension made from the source's information, with the region id
  // 500 + its index and a label of the words 7, -3, 9.
  int Dim(const Source& s) {
    JsDimInfo info{};
    info.type = s.type;
    info.numbers[0] = s.value;
    info.plane.ident = 1;
    std::strcpy(info.text, "10");
    info.pointCount = static_cast<int>(s.points.size());
    info.points = const_cast<JsPoint2*>(s.points.data());
    // One member, the datum the dimension measures.
    EXPECT_EQ(dmVLAlloc(kDmVLMember, 1, &info.members), 0);
    info.members.count = 1;
    auto* m = static_cast<JsPerDmAttr*>(info.members.data);
    m->byte0 = 1;
    m->value = s.value;
    EXPECT_EQ(dmVLAlloc(kDmVLPoint2, 2, &m->points), 0);
    m->points.count = 2;
    int idx = -1;
    EXPECT_EQ(CdDimCreate(&info, 0, &idx), 0);
    info.points = nullptr;
    info.pointCount = 0;
    dmFreeDimInfo(&info);
    Dim(idx)->layer = static_cast<uint8_t>(s.layer);
    Dim(idx)->value = s.value;  // as stored, not as evaluated
    const int lbl = AddObj(kLblCls);
    std::vector<int> words{7, -3, 9, 0};
    JsObjHandle lh{lbl, nullptr, 0};
    EXPECT_EQ(OmLblSet(&lh, words.data()), 0);
    EXPECT_EQ(CdIdCreate(idx, kCdIdKindRegion, 500 + idx, nullptr), 0);
    EXPECT_EQ(CdIdCreate(idx, kCdIdKindModel, lbl, nullptr), 0);
    return idx;
  }
  using DimObjTest::Dim;
  // The points of a dimension as it reads back.
  struct Made {
    std::vector<JsPoint2> points;
    int ends = -1;  // the end flags
  };
  Made MadeOf(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    JsDimInfo info{};
    Made m;
    EXPECT_EQ(CdDimGet(0, &h, &info), 0);
    if (info.points) m.points.assign(info.points, info.points + info.pointCount);
    m.ends = info.endFlags;
    dmFreeDimInfo(&info);
    return m;
  }
  // {copy, kind, id} as the copy carries it; empty without that id.
  static std::vector<int> IdsOf(int copy, int kind) {
    int id = 0;
    if (CdIdGet(copy, kind, &id) != 0) return {};
    return {copy, kind, id};
  }
  std::vector<int> ArrayWords(int idx) {
    JsObjHandle h{idx, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    EXPECT_EQ(OmBinObjClass(JgOm->activeBin, &h), kOmClassInteger);
    const int* p = static_cast<const int*>(h.obj->record);
    return std::vector<int>(p, p + h.obj->size / static_cast<int>(sizeof(int)));
  }
  World w;
  JsDimAttr savedAt{};
  JsClipCtx ctx{};
  JsObjMsg msg{};
};

TEST_F(ClipChk, OnePieceOfASegmentWithItsStartOutsideIsCopiedWithItsIds) {
  Source s;
  s.points = {{-5, 0}, {5, 0}};
  w.pieces = {{0, 5}};
  Region();
  const int dim = Dim(s);
  JsObjHandle h{dim, nullptr, 0};
  // The source's 3D primitive goes with the piece.
  JsDmPrim3 prim{kCdDmPrimSegment, 2, {{0, 0, 0}, {1, 2, 3}}, 2, {0.0, 1.0}};
  ASSERT_EQ(CdDmPrimAttach(&prim, &h), 0);
  ASSERT_EQ(CdClipChkGeom(&h, &msg), 0);
  ASSERT_EQ(ctx.count, 1);
  const Made c = MadeOf(ctx.array[0]);
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_DOUBLE_EQ(c.points[0].u, 0);
  EXPECT_DOUBLE_EQ(c.points[1].u, 5);
  EXPECT_EQ(Dim(ctx.array[0])->type, 86);
  EXPECT_EQ(c.ends, 2);  // its start is a cut end
  JsDmPrim3 got{};
  ASSERT_EQ(CdDmPrimGet(ctx.array[0], &got), 0);
  EXPECT_EQ(got.type, kCdDmPrimSegment);
  EXPECT_DOUBLE_EQ(got.pts[1][2], 3.0);
  EXPECT_DOUBLE_EQ(got.extras[1], 1.0);
  // Identifiers: the same kind 2, and a new tagged array of the label words.
  EXPECT_EQ(IdsOf(ctx.array[0], 2).at(2), 500 + dim);
  const int arr = IdsOf(ctx.array[0], 3).at(2);
  EXPECT_EQ(ArrayWords(arr), (std::vector<int>{7, -3, 9}));
}

TEST_F(ClipChk, EachInsidePieceOfASegmentBecomesADimension) {
  struct Case {
    double x0, x1;
    std::vector<std::pair<double, double>> pieces;
    std::vector<int> ends;  // the end flags of each piece
  };
  const Case cases[] = {
      {1, 9, {{1, 9}}, {0}},
      {1, 15, {{1, 10}}, {1}},
      {-5, 15, {{0, 10}}, {3}},
      {1, 9, {{1, 2}, {4, 5}, {7, 9}}, {1, 3, 2}},
      {-5, 15, {{0, 2}, {4, 5}, {7, 10}}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    JkMemFree(&ctx.array);
    ctx.count = 0;
    Source s;
    s.points = {{c.x0, 0}, {c.x1, 0}};
    w.pieces = c.pieces;
    Region();
    JsObjHandle h{Dim(s), nullptr, 0};
    ASSERT_EQ(CdClipChkGeom(&h, &msg), 0);
    ASSERT_EQ(ctx.count, static_cast<int>(c.pieces.size())) << c.x0 << " " << c.x1;
    for (int i = 0; i < ctx.count; ++i) {
      const Made m = MadeOf(ctx.array[i]);
      ASSERT_EQ(m.points.size(), 2u);
      EXPECT_DOUBLE_EQ(m.points[0].u, c.pieces[i].first) << c.x0 << " " << c.x1 << " piece " << i;
      EXPECT_DOUBLE_EQ(m.points[1].u, c.pieces[i].second) << c.x0 << " " << c.x1 << " piece " << i;
      EXPECT_EQ(m.ends, c.ends[static_cast<size_t>(i)]) << c.x0 << " " << c.x1 << " piece " << i;
    }
  }
}

TEST_F(ClipChk, OtherDimensionsAreCopiedByTheirFirstPointOnTheirLayer) {
  Source s;
  s.value = 2.0;  // type 86 with another value is not a segment
  s.points = {{5, 0}, {50, 0}};
  s.layer = 6;
  w.pieces = {{5, 10}};
  Region();
  JsObjHandle in{Dim(s), nullptr, 0};
  ASSERT_EQ(CdClipChkGeom(&in, &msg), 0);
  ASSERT_EQ(ctx.count, 1);
  const Made c = MadeOf(ctx.array[0]);
  ASSERT_EQ(c.points.size(), 2u);
  EXPECT_DOUBLE_EQ(c.points[1].u, 50);  // information unchanged
  EXPECT_EQ(JgCdDimAttr.layer, 42);     // the setting is restored
  s.type = 20;
  s.points = {{-1, 0}};
  JsObjHandle out{Dim(s), nullptr, 0};
  ASSERT_EQ(CdClipChkGeom(&out, &msg), 0);
  EXPECT_EQ(ctx.count, 1);
}

TEST_F(ClipChk, APointInsideIsCopiedAndOneOutsideIsNot) {
  const int in = Labelled(kPointCls, {4});
  const int out = Labelled(kPointCls, {4});
  w.points[in] = {3, 7};
  w.points[out] = {11, 7};
  JsObjHandle hOut{out, nullptr, 0}, hIn{in, nullptr, 0};
  ASSERT_EQ(CdClipChkWire(&hOut, &msg), 0);
  EXPECT_EQ(ctx.count, 0);
  ASSERT_EQ(CdClipChkWire(&hIn, &msg), 0);
  ASSERT_EQ(ctx.count, 1);
  // The copy is a 2D point object at the source's place, with its look.
  JsObjHandle copy{ctx.array[0], nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&copy), 0);
  EXPECT_EQ(OmBinObjClass(JgOm->activeBin, &copy), kCdPoint2Class);
  const auto* p = static_cast<const JsCdPoint2*>(copy.obj->record);
  EXPECT_EQ(p->p[0], 3.0);
  EXPECT_EQ(p->p[1], 7.0);
  EXPECT_EQ(p->at.color, 3);
  EXPECT_EQ(p->at.lineType, 2);
  EXPECT_EQ(ArrayWords(IdsOf(ctx.array[0], 3).at(2)), (std::vector<int>{4}));
}

TEST_F(ClipChk, ACopyWhoseSourceHasNoLabelStaysOutOfTheList) {
  // No ids at all, and a region id without a model id.
  const int p = AddObj(kPointCls);
  const int q = AddObj(kPointCls);
  ASSERT_EQ(CdIdCreate(q, kCdIdKindRegion, 77, nullptr), 0);
  for (int src : {p, q}) {
    w.points[src] = {3, 3};
    JsObjHandle h{src, nullptr, 0};
    ASSERT_EQ(CdClipChkWire(&h, &msg), 0) << src;
    EXPECT_EQ(ctx.count, 0) << src;
    EXPECT_EQ(ctx.array, nullptr) << src;
  }
}

TEST_F(ClipChk, TheFirstFailureEndsTheCheckAndKeepsEarlierCopies) {
  Source s;
  s.points = {{1, 0}, {9, 0}};
  w.pieces = {{1, 2}, {4, 5}, {7, 9}};
  Region();
  // Each allocation in turn fails, on a source of its own: the check fails
  // with 1, and the copies listed before it are whole dimensions of their
  // pieces.
  for (long n = 1; n < 4000; ++n) {
    JkMemFree(&ctx.array);
    ctx.count = 0;
    JsObjHandle h{Dim(s), nullptr, 0};
    JkMemTestFailAt(n);
    const int st = CdClipChkGeom(&h, &msg);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(ctx.count, 3);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    ASSERT_LT(ctx.count, 3) << n;
    for (int i = 0; i < ctx.count; ++i) {
      const Made m = MadeOf(ctx.array[i]);
      ASSERT_EQ(m.points.size(), 2u) << n;
      EXPECT_DOUBLE_EQ(m.points[0].u, w.pieces[static_cast<size_t>(i)].first) << n;
    }
  }
  // Something that is no dimension cannot be read: the check fails and the
  // copies already listed stay.
  ASSERT_EQ(ctx.count, 3);
  JsObjHandle other{AddObj(kPointCls), nullptr, 0};
  EXPECT_EQ(CdClipChkGeom(&other, &msg), 1);
  EXPECT_EQ(ctx.count, 3);
}

TEST_F(ClipChk, BadInputGivesOne) {
  Source s;
  s.points = {{1, 0}};  // a segment needs two points
  JsObjHandle h{Dim(s), nullptr, 0};
  EXPECT_EQ(CdClipChkGeom(&h, &msg), 1);
  EXPECT_EQ(CdClipChkGeom(&h, nullptr), 1);
  JsObjMsg empty{};
  EXPECT_EQ(CdClipChkWire(&h, &empty), 1);
  EXPECT_EQ(ctx.count, 0);
}

TEST_F(ClipChk, EachPieceOfACurveBecomesAGeometryObjectWithItsIdentity) {
  // A line across the region and, in mode 3, one inside it.
  struct Case {
    int mode;
    double x0, x1;
    std::vector<std::pair<double, double>> pieces;
  } cases[] = {
      {kCdClipIdKeepOne3, 2, 8, {{2, 8}}},
      {kCdClipIdPiece, -5, 15, {{0, 4}, {6, 10}}},
  };
  for (const Case& c : cases) {
    w.pieces = c.pieces;
    Region();
    ctx.mode = c.mode;
    ctx.bin = JgOm->activeSlot;
    const double pts[4] = {c.x0, 0, c.x1, 0};
    int src = -1;
    ASSERT_EQ(CdLine2Create(pts, nullptr, 0, &src), 0);
    const int lbl = AddObj(kLblCls);
    std::vector<int> words{kLblFace, 5, 2, kLblNone, 0};
    JsObjHandle lh{lbl, nullptr, 0};
    ASSERT_EQ(OmLblSet(&lh, words.data()), 0);
    ASSERT_EQ(CdIdCreate(src, kCdIdKindRegion, 500, nullptr), 0);
    ASSERT_EQ(CdIdCreate(src, kCdIdKindModel, lbl, nullptr), 0);
    JsObjHandle h{src, nullptr, 0};
    JsUid uid{41, 42, 43};
    ASSERT_EQ(CdObjUidSet(&h, &uid), 0);
    ASSERT_EQ(CdObjUid(&h, &uid), 0);
    ASSERT_EQ(uid.seq, 43);
    ASSERT_EQ(CdClipChkObj(&h, &msg), 0);
    ASSERT_EQ(ctx.count, static_cast<int>(c.pieces.size())) << c.mode;
    for (int i = 0; i < ctx.count; ++i) {
      JsObjHandle made{ctx.array[i], nullptr, 0};
      ASSERT_EQ(OmUpdHandle(&made), 0);
      EXPECT_EQ(OmBinObjClass(JgOm->activeBin, &made), kCdLine2Class);
      const auto* r = static_cast<const JsCdLine2*>(made.obj->record);
      EXPECT_NEAR(r->p0[0], c.pieces[static_cast<size_t>(i)].first, 1e-9) << c.mode << " " << i;
      EXPECT_NEAR(r->p1[0], c.pieces[static_cast<size_t>(i)].second, 1e-9) << c.mode << " " << i;
      EXPECT_EQ(IdsOf(ctx.array[i], 2).at(2), 500);
      const std::vector<int> label = ArrayWords(IdsOf(ctx.array[i], 3).at(2));
      JsUid got{};
      ASSERT_EQ(CdObjUid(&made, &got), 0);
      if (c.mode == kCdClipIdKeepOne3) {
        EXPECT_EQ(label, (std::vector<int>{kLblFace, 5, 2, kLblNone}));  // the only piece takes no index
        EXPECT_EQ(std::vector<int>({got.id0, got.id1, got.seq}), std::vector<int>({uid.id0, uid.id1, uid.seq}));
      } else {
        EXPECT_EQ(label, (std::vector<int>{kLblDerived, kLblFace, 5, 2, kLblNone, i + 1, kLblNone}));
        EXPECT_NE(std::vector<int>({got.id0, got.id1, got.seq}), std::vector<int>({uid.id0, uid.id1, uid.seq}));
      }
    }
    JkMemFree(&ctx.array);
    ctx.count = 0;
  }
}

TEST_F(ClipChk, TheObjectClipNeedsItsContextAndCarriesThePrimitiveWithTheViewWord) {
  JsObjMsg empty{};
  JsObjHandle h{AddObj(kPointCls), nullptr, 0};
  EXPECT_EQ(CdClipChkObj(&h, &empty), 1);
  const double pts[4] = {2, 0, 8, 0};
  ASSERT_EQ(CdLine2Create(pts, nullptr, 0, &h.idx), 0);
  ctx.mode = kCdClipIdPiece;
  ctx.bin = JgOm->activeSlot;
  ctx.viewWord = 1;
  // Without a primitive the piece has none either.
  ASSERT_EQ(CdClipChkObj(&h, &msg), 0);
  ASSERT_EQ(ctx.count, 1);
  JsDmPrim3 got{};
  EXPECT_EQ(CdDmPrimGet(ctx.array[0], &got), 1);
  // A line primitive is cut to the piece's share of the curve: the line
  // from 2 to 14 keeps 2 to 10.
  const double longer[4] = {2, 0, 14, 0};
  ASSERT_EQ(CdLine2Create(longer, nullptr, 0, &h.idx), 0);
  JsDmPrim3 prim{kCdDmPrimLine, 2, {{0, 0, 0}, {0, 0, 60}}, 0, {}};
  ASSERT_EQ(CdDmPrimAttach(&prim, &h), 0);
  JkMemFree(&ctx.array);
  ctx.count = 0;
  ASSERT_EQ(CdClipChkObj(&h, &msg), 0);
  ASSERT_EQ(ctx.count, 1);
  ASSERT_EQ(CdDmPrimGet(ctx.array[0], &got), 0);
  EXPECT_EQ(got.type, kCdDmPrimLine);
  EXPECT_NEAR(got.pts[0][2], 0.0, 1e-9);
  EXPECT_NEAR(got.pts[1][2], 40.0, 1e-9);
}

}  // namespace

namespace {

// The clip goes on into the members of a named two-block group and of a
// break line's two chains: each line there is cut to the region 0..10.
TEST_F(ClipChk, GroupsAndBreakLinesPassTheClipToTheirMembers) {
  CdGroup2ClassSetup();
  CdBreakLineClassSetup();
  Region();
  ctx.bin = JgOm->activeSlot;
  msg.method = kOmMethodTrav;
  msg.arg2 = reinterpret_cast<uintptr_t>(&CdClipChkObj);
  const auto line = [](double x0, double x1) {
    const double pts[4] = {x0, 0, x1, 0};
    int idx = -1;
    EXPECT_EQ(CdLine2Create(pts, nullptr, 0, &idx), 0);
    return idx;
  };
  JsObjHandle g{};
  ASSERT_EQ(CdGroup2Create("G", &g), 0);
  JsObjHandle member{line(-5, 15), nullptr, 0};
  JsObjMsg add{};
  JsObjMsgInit(&add, kOmMethodAddTo);
  add.arg1 = reinterpret_cast<uintptr_t>(&member);
  ASSERT_EQ(OmDocObjMsg(JgOm, JgOm->activeBin, &g, &add), 0);
  ASSERT_EQ(CdClipChkObj(&g, &msg), 0);
  ASSERT_EQ(ctx.count, 1);
  JsBreakLineInfo in{};
  in.dir[0] = 1.0;
  int brk = -1;
  ASSERT_EQ(CdBreakLineCreate(&in, &brk), 0);
  JsObjHandle bh{brk, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&bh), 0);
  auto* r = static_cast<JsCdBreakLine*>(bh.obj->record);
  r->grp1 = TestGroup(JgOm, JgOm->activeBin, {line(2, 20)});
  r->grp2 = TestGroup(JgOm, JgOm->activeBin, {line(-20, 8)});
  ASSERT_EQ(CdClipChkObj(&bh, &msg), 0);
  ASSERT_EQ(ctx.count, 3);
  const double want[3][2] = {{0, 10}, {2, 10}, {0, 8}};
  for (int i = 0; i < 3; ++i) {
    JsObjHandle made{ctx.array[i], nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&made), 0);
    const auto* l = static_cast<const JsCdLine2*>(made.obj->record);
    EXPECT_NEAR(std::min(l->p0[0], l->p1[0]), want[i][0], 1e-9) << i;
    EXPECT_NEAR(std::max(l->p0[0], l->p1[0]), want[i][1], 1e-9) << i;
  }
}

}  // namespace
