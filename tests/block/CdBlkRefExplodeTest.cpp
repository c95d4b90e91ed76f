// Exploding block references into their sketch, the arc ends a mirroring
// exchanges, the ids of curves met through a path, the flexible blocks
// objects place, and the external paths rewritten when geometry moves into
// or out of a block.
#include <cmath>
#include <string>
#include <vector>

#include "BlockFixture.h"
#include "block/BlockHooks.h"
#include "om/OmClass.h"
#include "om/OmIdxList.h"
#include "om/OmLbl.h"
#include "access/CdTarg.h"
#include "block/CdBlank.h"
#include "block/CdBlock2dFlex.h"
#include "core/JkMem.h"
#include "curve/CdArc2.h"
#include "om/OmBin.h"
#include "om/OmName.h"
#include "pick/CdFilt.h"
#include "pick/CdPpath.h"
#include "sketch/CdCns2.h"

namespace {

class Explode : public BlockTest {
 protected:
  void SetUp() override {
    BlockTest::SetUp();
    CdArc2ClassSetup();
    CdCns2ClassSetup();
    CdPpathClassSetup();
    std::strcpy(bin->name, "edited.prt");
    doc->bins[4] = bin;
    ASSERT_EQ(CdProfCreate("Host", -1, 0, &host), 0);
    targ.cls = kCdClsSketch;
    targ.handle = JsObjHandle{host, nullptr, 0};
    targ.mat = targ.inv = JgIdentMat3;
    JgTargObj = &targ;
  }
  void TearDown() override {
    JgTargObj = nullptr;
    doc->bins[4] = nullptr;
    BlockTest::TearDown();
  }
  // Adds idx to the group the sketch's field holds (headed, so its net
  // reaches every member).
  void AddTo(int sk, int32_t JsCdProf::*field, int idx) {
    int g = Sketch(sk)->*field;
    SketchGroupAdd(doc, doc->activeBin, sk, idx, true, &g);
    Sketch(sk)->*field = g;
  }
  std::vector<int> Members(int sk, int32_t JsCdProf::*field, int cls) {
    const int g = Sketch(sk)->*field;
    std::vector<int> out;
    if (g < 1) return out;
    int n = 0;
    int* all = nullptr;
    EXPECT_EQ(OmDocGrpList(doc, doc->activeBin, g, &n, &all), 0);
    for (int i = 0; i < n; ++i)
      if (OmBinObjClassIdx(doc->activeBin, all[i]) == cls) out.push_back(all[i]);
    JkMemFree(&all);
    return out;
  }
  const JsCdLine2* Line(int idx) { return static_cast<const JsCdLine2*>(Head(idx)->record); }
  int Cns(int kind, std::vector<int> ents, std::vector<int> ids) {
    JsCns2Data d{};
    for (int k = 0; k < 4; ++k) {
      d.ents[k] = k < static_cast<int>(ents.size()) ? ents[k] : -1;
      d.ids[k] = k < static_cast<int>(ids.size()) ? ids[k] : 0;
    }
    d.kind = static_cast<uint8_t>(kind);
    int idx = -1;
    EXPECT_EQ(CdCns2Create(&d, nullptr, &idx), 0);
    return idx;
  }
  int Arc() {
    const double a[5] = {1.0, 0.0, 1.5, 0.0, 0.0};
    int idx = -1;
    EXPECT_EQ(CdArc2Create(a, nullptr, 1, 0, nullptr, &idx), 0);
    return idx;
  }
  const JsCdCns2* C(int idx) { return static_cast<const JsCdCns2*>(Head(idx)->record); }
  static JsMat3 Placement(double angle, double x, double y) {
    JsMat3 m = JgIdentMat3;
    m.ident = 0;
    m.m[0][0] = std::cos(angle);
    m.m[0][1] = -std::sin(angle);
    m.m[1][0] = std::sin(angle);
    m.m[1][1] = std::cos(angle);
    m.m[0][3] = x;
    m.m[1][3] = y;
    return m;
  }
  // A path of the host's external references through r, b and its sketch
  // bs to entity.
  int ExternalPath(JsObjHandle r, JsObjHandle b, int bs, int entity) {
    const int words[] = {r.idx, b.idx, bs, entity};
    JsObjHandle p{-1, nullptr, 0};
    EXPECT_EQ(CdPpathCreate(0, 4, words, &p), 0);
    AddTo(host, &JsCdProf::blkGrp2, p.idx);
    return p.idx;
  }
  int Blow(JsObjHandle ref) { return Send(ref.idx, kCdBlkRefMethodExplode, nullptr, nullptr); }

  int host = -1;
  JsTargObj targ{};
};

TEST_F(Explode, TheBlocksCurvesBecomeTheSketchsOwnWherePlaced) {
  JsObjHandle b = Block("B");
  const int line = LineIn(B(b)->sketch, 0, 0, 2, 0);
  const JsMat3 m = Placement(0.0, 5, 1);
  JsObjHandle r = RefIn(host, b, &m);
  ASSERT_EQ(Blow(r), 0);
  const std::vector<int> lines = Members(host, &JsCdProf::geomGrp, kCdClsLine2);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0], line);
  EXPECT_DOUBLE_EQ(Line(lines[0])->p0[0], 5.0);
  EXPECT_DOUBLE_EQ(Line(lines[0])->p0[1], 1.0);
  EXPECT_DOUBLE_EQ(Line(lines[0])->p1[0], 7.0);
  EXPECT_DOUBLE_EQ(Line(lines[0])->p1[1], 1.0);
  // The block keeps its own line; the reference no longer places it.
  EXPECT_DOUBLE_EQ(Line(line)->p1[0], 2.0);
  EXPECT_EQ(Instances(b).size(), 0u);
}

TEST_F(Explode, InAnotherBinThanTheEditedOneNothingChanges) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 2, 0);
  JsObjHandle r = RefIn(host, b);
  ASSERT_EQ(OmBinSetTarget("other.prt", 3, 0), 0);
  JsObjBin* other = doc->bins[3];
  ASSERT_EQ(OmBinSetActive(0), 0);
  doc->bins[4] = other;
  JkErrTestClear();
  EXPECT_EQ(Blow(r), 1);
  JkErrLogEntry e{};
  ASSERT_EQ(JkErrLast(&e), 0);
  EXPECT_EQ(e.number, 382);  // a reference exploded outside the edited bin
  doc->bins[4] = bin;
  doc->bins[3] = nullptr;
  OmBinClose(&other);
  EXPECT_EQ(Members(host, &JsCdProf::geomGrp, kCdClsLine2).size(), 0u);
  EXPECT_EQ(Instances(b), (std::vector<int>{r.idx}));
}

TEST_F(Explode, AHorizontalOrVerticalThatNoLongerHoldsIsDropped) {
  const struct {
    int kind;
    double x1, y1;  // the line runs from the origin to here
    double angle;
    size_t kept;
  } cases[] = {
      {3, 2, 0, 0.0, 1},       // moved only: still horizontal
      {3, 2, 0, M_PI / 2, 0},  // turned upright: the horizontal goes
      {3, 2, 0, M_PI, 1},      // turned over: horizontal again
      {4, 0, 2, 0.0, 1},       // a vertical moved
      {4, 0, 2, M_PI / 2, 0},  // a vertical laid down
  };
  for (const auto& c : cases) {
    JsObjHandle b = Block("B");
    const int sk = B(b)->sketch;
    const int line = LineIn(sk, 0, 0, c.x1, c.y1);
    AddTo(sk, &JsCdProf::cnsGrp, Cns(c.kind, {line}, {}));
    const JsMat3 m = Placement(c.angle, 1, 1);
    JsObjHandle r = RefIn(host, b, &m);
    const size_t before = Members(host, &JsCdProf::cnsGrp, kCdClsCns2).size();
    ASSERT_EQ(Blow(r), 0);
    EXPECT_EQ(Members(host, &JsCdProf::cnsGrp, kCdClsCns2).size() - before, c.kept) << c.kind << " " << c.angle;
  }
}

TEST_F(Explode, AFailedExplodeLeavesTheReferenceListed) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 2, 0);
  JsObjHandle r = RefIn(host, b);
  JsObjHandle bh{b.idx, nullptr, 0};
  int32_t none = -1;
  ASSERT_EQ(Var(b.idx, kCdBlock2dVarSketch, &none), 0);  // the block lost its sketch
  EXPECT_EQ(Blow(r), 1);
  EXPECT_EQ(Instances(bh), (std::vector<int>{r.idx}));
}

TEST_F(Explode, AnExplodeThatRunsOutOfMemoryLeavesTheSketchAndTheListing) {
  JsObjHandle b = Block("B");
  const int bs = B(b)->sketch;
  LineIn(bs, 0, 0, 2, 0);
  LineIn(bs, 0, 0, 0, 2);
  const JsMat3 m = Placement(0.0, 5, 1);
  JsObjHandle r = RefIn(host, b, &m);
  int failures = 0;
  for (long k = 1; k < 400; ++k) {
    JkMemTestFailAt(k);
    const int st = Blow(r);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_EQ(Members(host, &JsCdProf::geomGrp, kCdClsLine2).size(), 2u);
      EXPECT_EQ(Instances(b).size(), 0u);
      break;
    }
    ++failures;
    EXPECT_EQ(st, 1) << k;
    EXPECT_EQ(Members(host, &JsCdProf::geomGrp, kCdClsLine2).size(), 0u) << k;
    EXPECT_EQ(Instances(b), (std::vector<int>{r.idx})) << k;
    EXPECT_EQ(Members(bs, &JsCdProf::geomGrp, kCdClsLine2).size(), 2u) << k;
  }
  EXPECT_GT(failures, 0);
}

// What the dimension class's blank handler was asked: the object, the
// request's filter; its answer.
constexpr int kDimClass = 77;
struct DimBlankSeen {
  std::vector<int> objects;
  JsObjFilt filt{};
  int answer = 0;
};
DimBlankSeen gDimBlank;
int DimBlank(JsObjHandle* h, JsObjMsg* msg) {
  gDimBlank.objects.push_back(h->idx);
  gDimBlank.filt = *reinterpret_cast<const JsObjFilt*>(msg->arg1);
  return gDimBlank.answer;
}

TEST_F(Explode, AnExplodedDimensionIsAskedToShowAgain) {
  int32_t rec = 0;
  ASSERT_EQ(OmReviseSet(kDimClass, nullptr, 0, sizeof rec), 0);
  const struct {
    const char* what;
    bool handler;  // the dimension class answers the blank message
    int answer;    // and answers this
    int status;    // the explode's
  } cases[] = {{"shown", true, 0, 0}, {"handler fails", true, 1, 1}, {"no handler", false, 0, 0}};
  for (const auto& c : cases) {
    // Each case explodes into a sketch of its own.
    ASSERT_EQ(CdProfCreate((std::string("Host ") + c.what).c_str(), -1, 0, &host), 0);
    targ.handle = JsObjHandle{host, nullptr, 0};
    JsObjHandle b = Block(c.what);
    const int bs = B(b)->sketch;
    LineIn(bs, 0, 0, 2, 0);
    JsOmAddHead head{};
    head.record = &rec;
    head.reqIdx = -1;
    head.size = sizeof rec;
    head.classWord = OmClassWord(kDimClass, 0);
    JsObjHandle dim{-1, nullptr, 0};
    ASSERT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &dim), 0);
    AddTo(bs, &JsCdProf::dimGrp, dim.idx);
    JsObjHandle r = RefIn(host, b);
    gDimBlank = DimBlankSeen{};
    gDimBlank.answer = c.answer;
    OmMethodSet(kDimClass, kOmMethodBlank, c.handler ? DimBlank : static_cast<JfOmMethodFn>(nullptr));
    EXPECT_EQ(Blow(r), c.status) << c.what;
    OmMethodSet(kDimClass, kOmMethodBlank, static_cast<JfOmMethodFn>(nullptr));
    const std::vector<int> shown = Members(host, &JsCdProf::dimGrp, kDimClass);
    EXPECT_EQ(Members(bs, &JsCdProf::dimGrp, kDimClass), (std::vector<int>{dim.idx})) << c.what;
    if (!c.handler) {
      EXPECT_TRUE(gDimBlank.objects.empty()) << c.what;
      EXPECT_EQ(shown.size(), 1u) << c.what;
      continue;
    }
    // The copy, not the block's own dimension, gets the request: every
    // test must hold, the class and variable 304 reading 0, to show it.
    ASSERT_EQ(gDimBlank.objects.size(), 1u) << c.what;
    const int copy = gDimBlank.objects[0];
    EXPECT_NE(copy, dim.idx);
    EXPECT_EQ(gDimBlank.filt.all, 1);
    EXPECT_EQ(gDimBlank.filt.codes[0], kCdBlankFiltClass);
    EXPECT_EQ(gDimBlank.filt.codes[1], kCdBlankFiltVar304);
    EXPECT_EQ(gDimBlank.filt.codes[2], 0);
    EXPECT_EQ(gDimBlank.filt.cls, kDimClass);
    EXPECT_EQ(gDimBlank.filt.nameNoCase, kCdBlankReqShow);
    if (c.status == 0) {
      EXPECT_EQ(shown, (std::vector<int>{copy})) << c.what;
      EXPECT_EQ(Instances(b).size(), 0u) << c.what;
    } else {
      // A failing handler fails the explode: the copies go, the sketch
      // keeps none of them, the reference places its block again.
      EXPECT_TRUE(shown.empty()) << c.what;
      EXPECT_EQ(Members(host, &JsCdProf::geomGrp, kCdClsLine2).size(), 0u) << c.what;
      EXPECT_EQ(OmBinObjClassIdx(doc->activeBin, copy), kOmNoClass) << c.what;
      EXPECT_EQ(Instances(b), (std::vector<int>{r.idx})) << c.what;
    }
  }
}

TEST_F(Explode, AMirrorExchangesTheArcEndsItsTypeBinds) {
  const int a = Arc();
  const int l = LineIn(host, 0, 0, 1, 0);
  const struct {
    int kind;
    std::vector<int> ents;
    std::vector<int> ids, want;
  } cases[] = {
      {1, {a}, {1}, {2}},
      {2, {l}, {1}, {1}},  // a line keeps its ends
      {5, {a, a}, {1, 2}, {2, 1}},
      {9, {l, a}, {2, 0}, {1, 0}},  // entity 1's end is selector 0
      {12, {l, a, a}, {1, 2}, {2, 1}},
      {16, {l, l, a}, {1}, {2}},
      {20, {a, a, a, a}, {1, 2, 1, 2}, {2, 1, 2, 1}},
      {22, {a, l, a}, {2, 2, 1}, {1, 2, 2}},
      {30, {a}, {0, 1}, {0, 2}},  // entity 0's end is selector 1
      {7, {a}, {1}, {1}},         // no pairs
      {1, {a}, {3}, {3}},         // the centre stays
  };
  for (const auto& c : cases) {
    const int cns = Cns(c.kind, c.ents, c.ids);
    ASSERT_EQ(CdBlock2dMirrorFix(cns), 0);
    for (size_t k = 0; k < c.want.size(); ++k) EXPECT_EQ(C(cns)->ids[k], c.want[k]) << c.kind << " " << k;
  }
  EXPECT_EQ(CdBlock2dMirrorFix(l), 0);  // another class: nothing
}

// Every type of the pair table, with an arc in each entity slot and end 1
// in each selector: the selectors its pairs name turn to end 2, the others
// stay; a type outside the table changes none.
TEST_F(Explode, EachTypeOfThePairTableExchangesItsSelectors) {
  const int a = Arc();
  const struct {
    std::vector<int> types;
    std::vector<int> want;  // the four selectors after the fix
  } rows[] = {
      {{1, 2, 14}, {2, 1, 1, 1}},        // (0, 0)
      {{5, 6, 25}, {2, 2, 1, 1}},        // (0, 0), (1, 1)
      {{9, 11, 13, 15}, {2, 1, 1, 1}},   // (1, 0)
      {{12, 17, 19, 32}, {2, 2, 1, 1}},  // (1, 0), (2, 1)
      {{16}, {2, 1, 1, 1}},              // (2, 0)
      {{20, 21}, {2, 2, 2, 2}},          // (0, 0) ... (3, 3)
      {{22, 23, 24}, {2, 2, 2, 1}},      // (0, 0), (1, 1), (2, 2)
      {{30}, {1, 2, 1, 1}},              // (0, 1)
      {{3, 4, 7, 10, 18, 26, 29, 31}, {1, 1, 1, 1}},
  };
  for (const auto& row : rows)
    for (int type : row.types) {
      const int cns = Cns(type, {a, a, a, a}, {1, 1, 1, 1});
      ASSERT_EQ(CdBlock2dMirrorFix(cns), 0) << type;
      EXPECT_EQ(std::vector<int>(C(cns)->ids, C(cns)->ids + 4), row.want) << type;
    }
}

TEST_F(Explode, ExplodingUnderAMirrorFixesTheSketchsConstraints) {
  JsObjHandle b = Block("B");
  LineIn(B(b)->sketch, 0, 0, 2, 0);
  const int a = Arc();
  const int cns = Cns(1, {a}, {1});
  AddTo(host, &JsCdProf::cnsGrp, cns);
  JsMat3 m = Placement(0.0, 0, 0);
  m.m[0][0] = -1.0;  // mirrored in x
  JsObjHandle r = RefIn(host, b, &m);
  ASSERT_EQ(Blow(r), 0);
  EXPECT_EQ(C(cns)->ids[0], 2);
}

TEST_F(Explode, ACurveMetThroughAReferenceTakesTheReferencesId) {
  JsObjHandle b = Block("B");
  const int bs = B(b)->sketch;
  const int line = LineIn(bs, 0, 0, 2, 0);
  JsObjHandle r = RefIn(host, b);
  GiveUid(r.idx, 3);
  GiveUid(line, 4);
  int n = 0;
  JsCdCrvRec* curves = nullptr;
  ASSERT_EQ(CdBlkRefGetCrvs(&r, 0, 0, 0, 1, &n, &curves), 0);
  ASSERT_EQ(n, 1);
  const int gathered = curves[0].object;
  CdProfCrvsFree(&n, &curves);
  JsObjHandle lh{line, nullptr, 0};
  ASSERT_EQ(OmUpdHandle(&lh), 0);
  const struct {
    std::vector<int> path;
    int object;
    int want;
  } cases[] = {
      {{host, r.idx, b.idx, bs, line}, line, gathered},  // the same id as the gathered curve
      {{host, r.idx, line}, line, line},                 // too short
      {{host, b.idx, bs, line}, line, line},             // no reference on the way
      {{host, r.idx, b.idx, bs, line}, 99, 99},          // the entry is another entity's
  };
  for (const auto& c : cases) {
    JsPickPath p{};
    p.count = static_cast<int32_t>(c.path.size());
    for (size_t k = 0; k < c.path.size(); ++k) p.ent[k] = c.path[k];
    JsCdCrvRec rec{};
    rec.object = c.object;
    EXPECT_EQ(CdBlkRefCrvEncodeUid(&lh, &p, &rec), 0);
    EXPECT_EQ(rec.object, c.want) << c.path.size();
  }
  EXPECT_LE(gathered, -10001);
}

TEST_F(Explode, TheFlexibleBlocksPlacedAreFoundOnce) {
  JsObjHandle flex = Block("F");
  JsObjHandle plain = Block("P");
  uint8_t on = 1;
  ASSERT_EQ(Var(flex.idx, kCdBlock2dVarFlexible, &on), 0);
  JsObjHandle r1 = RefIn(host, flex);
  RefIn(host, flex);
  JsObjHandle r3 = RefIn(host, plain);
  const struct {
    std::vector<int> objects;
    std::vector<int> want;
  } cases[] = {
      {{host}, {flex.idx}},
      {{r1.idx, host}, {flex.idx}},
      {{r3.idx}, {}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    int n = -1;
    int* blocks = nullptr;
    ASSERT_EQ(CdObjGetFlexBlock2D(static_cast<int>(c.objects.size()), c.objects.data(), &n, &blocks), 0);
    EXPECT_EQ(std::vector<int>(blocks, blocks + n), c.want);
    JkMemFree(&blocks);
  }
}

TEST_F(Explode, PathsIntoTheEditedBlockGainAndLoseTheTriple) {
  // The edited block B is placed by r in the host; the host's external
  // paths run through r, B and its sketch to an entity.
  JsObjHandle b = Block("B");
  const int bs = B(b)->sketch;
  const int src = LineIn(bs, 0, 0, 1, 0);
  const int copy = LineIn(bs, 0, 1, 1, 1);
  JsObjHandle r = RefIn(host, b);
  JsObjHandle p{ExternalPath(r, b, bs, src), nullptr, 0};
  targ.handle = JsObjHandle{bs, nullptr, 0};
  // The entity moves into an inner block placed by (7, 8, 9).
  ASSERT_EQ(CdBlock2dUpdExtCns(0, 1, &src, &copy, 7, 8, 9), 0);
  JsPickPath got{};
  ASSERT_EQ(CdPpathInqPpath(p.idx, &got), 0);
  EXPECT_EQ(std::vector<int>(got.ent, got.ent + got.count), (std::vector<int>{r.idx, b.idx, bs, 7, 8, 9, copy}));
  // And out again.
  ASSERT_EQ(CdBlock2dUpdExtCns(1, 1, &copy, &src, 7, 8, 9), 0);
  ASSERT_EQ(CdPpathInqPpath(p.idx, &got), 0);
  EXPECT_EQ(std::vector<int>(got.ent, got.ent + got.count), (std::vector<int>{r.idx, b.idx, bs, src}));
  // Not a sketch target: nothing.
  targ.cls = kCdClsPart;
  EXPECT_EQ(CdBlock2dUpdExtCns(0, 1, &src, &copy, 7, 8, 9), 0);
  ASSERT_EQ(CdPpathInqPpath(p.idx, &got), 0);
  EXPECT_EQ(got.count, 4);
}

TEST_F(Explode, APathIntoTheExplodedBlockNamesTheCopy) {
  JsObjHandle b = Block("B");
  const int bs = B(b)->sketch;
  const int line = LineIn(bs, 0, 0, 2, 0);
  JsObjHandle r = RefIn(host, b);
  JsObjHandle p{ExternalPath(r, b, bs, line), nullptr, 0};
  const int cns = Cns(1, {p.idx}, {1});
  AddTo(host, &JsCdProf::cnsGrp, cns);
  ASSERT_EQ(Blow(r), 0);
  const std::vector<int> lines = Members(host, &JsCdProf::geomGrp, kCdClsLine2);
  ASSERT_EQ(lines.size(), 1u);
  // The path named one entity: the constraint names the copy, the path is gone.
  EXPECT_EQ(C(cns)->ents[0], lines[0]);
  EXPECT_EQ(OmBinObjClassIdx(bin, p.idx), -1);  // no object there any more
}

// A part's labels: a member of an ordinary sketch whose input data names a
// labelled object, the part's sketches reached through the replay walk.
constexpr int kFakePart = 89;     // the part class, registered bare here
constexpr int kInputClass = 451;  // a member whose method 38 names its input data
struct InputRec {
  int32_t data;  // the index list of its input data
};
int InputData(JsObjHandle* h, JsObjMsg* msg) {
  auto* out = reinterpret_cast<JsObjHandle*>(msg->arg2);
  *out = JsObjHandle{static_cast<const InputRec*>(h->obj->record)->data, nullptr, 0};
  return 0;
}
int gPartSketch = -1;
int ReplayOne(JsObjHandle*, JsObjMsg* msg) {
  JsObjHandle sk{gPartSketch, nullptr, 0};
  if (OmUpdHandle(&sk) != 0) return 1;
  return reinterpret_cast<JfOmTravCb>(msg->arg2)(&sk, msg);
}

class PartLabels : public Explode {
 protected:
  void SetUp() override {
    Explode::SetUp();
    OmReviseSet(kFakePart, nullptr, 0, sizeof(InputRec));
    OmReviseSet(kInputClass, nullptr, 0, sizeof(InputRec));
    OmMethodSet(kInputClass, kOmMethodData, InputData);
    saved_ = JgCdBlockPartCalls;
    JgCdBlockPartCalls.partTravReplay = ReplayOne;
    part_ = Raw(kFakePart, -1);
    ASSERT_EQ(CdProfCreate("Sketch1", -1, 0, &gPartSketch), 0);
    JsObjHandle sk{gPartSketch, nullptr, 0};
    ASSERT_EQ(CdObjSetParIdx(&sk, part_), 0);
    targ.handle = sk;
    for (int k = 0; k < 5; ++k) {
      objs_[k] = LineIn(gPartSketch, k, 0, k, 1);
      GiveUid(objs_[k], 40 + k);
    }
    // The labelled object, named through an input's data list.
    labelled_ = Raw(kInputClass, -1);
    int list = -1;
    ASSERT_EQ(OmIdxListCreate(253, 0, &list), 0);
    ASSERT_EQ(OmIdxListAdd(list, labelled_, 1), 0);
    AddTo(gPartSketch, &JsCdProf::refGrp, Raw(kInputClass, list));
  }
  void TearDown() override {
    JgCdBlockPartCalls = saved_;
    OmMethodSet(kInputClass, kOmMethodData, static_cast<JfOmMethodFn>(nullptr));
    gPartSketch = -1;
    Explode::TearDown();
  }
  int Raw(int cls, int data) {
    InputRec r{data};
    JsOmAddHead head{};
    head.record = &r;
    head.reqIdx = -1;
    head.size = sizeof r;
    head.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
    JsObjHandle h{-1, nullptr, 0};
    EXPECT_EQ(OmDocObjAdd(doc, doc->activeBin, &head, &h), 0);
    return h.idx;
  }
  // The uid entry of object k of objs_.
  std::vector<int> Entry(int k) {
    JsUid u{};
    EXPECT_EQ(CdObjUidIdx(objs_[k], &u), 0);
    return {kCdBlkUidEntry, u.id0, u.id1, u.seq};
  }
  void SetLabel(std::vector<int> words) {
    words.push_back(0);
    JsObjHandle h{labelled_, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&h), 0);
    ASSERT_EQ(OmLblSet(&h, words.data()), 0);
  }
  std::vector<int> Label() {
    JsObjHandle h{labelled_, nullptr, 0};
    EXPECT_EQ(OmUpdHandle(&h), 0);
    const int* w = OmLblPtr(&h);
    std::vector<int> out;
    for (; w && *w != 0; ++w) out.push_back(*w);
    return out;
  }
  static std::vector<int> Cat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // objs_: 0 the source, 1 its copy, 2 the reference, 3 the block, 4 its sketch.
  int Move(int mode, int from, int to) {
    return CdBlock2dUpdExtCns(mode, 1, &objs_[from], &objs_[to], objs_[2], objs_[3], objs_[4]);
  }
  JsCdBlockPartCalls saved_{};
  int part_ = -1, labelled_ = -1;
  int objs_[5] = {};
};

TEST_F(PartLabels, MovingIntoABlockPutsThePathBeforeTheEntity) {
  SetLabel(Cat({{5}, Entry(0), {6}}));
  ASSERT_EQ(Move(0, 0, 1), 0);
  EXPECT_EQ(Label(), Cat({{5}, Entry(2), Entry(3), Entry(4), Entry(1), {6}}));
  // Exploding takes the three entries out again and names the copy.
  ASSERT_EQ(Move(1, 1, 0), 0);
  EXPECT_EQ(Label(), Cat({{5}, Entry(0), {6}}));
}

TEST_F(PartLabels, LabelsTheRewriteCannotTakeAreLeftAlone) {
  const struct {
    int mode;
    std::vector<int> label;
  } cases[] = {
      {0, Cat({std::vector<int>(184, 7), Entry(0)})},  // 188 words: no room for three entries
      {1, Cat({{5}, Entry(0)})},                       // no entry of the reference
      {1, Cat({{5}, Entry(2), Entry(3), {9}})},        // the reference's entry not followed by two
      {1, Cat({std::vector<int>(196, 7), Entry(2)})},  // 200 words: more than the rewrite holds
  };
  for (const auto& c : cases) {
    SetLabel(c.label);
    const int mods = Mods(labelled_);
    EXPECT_EQ(Move(c.mode, 0, 1), 0);
    EXPECT_EQ(Label(), c.label) << c.mode << " " << c.label.size();
    EXPECT_EQ(Mods(labelled_), mods);
  }
}

// A flexible block reference among the sources: once its entry names the
// copy, the entries after it follow into the copy's block: its block (only
// when the entry names the source's block), that block's sketch, and the
// entity found in the source block's sketch by its copy target; each only
// while the one before moved.
TEST_F(PartLabels, ExplodingCarriesAFlexibleReferencesEntriesToItsCopy) {
  struct Case {
    const char* what;
    bool flexible, otherBlock, unknownEntity;
    int moved;  // entries after the reference's that follow the copy
  };
  const Case cases[] = {
      {"all three follow", true, false, false, 3},
      {"an entity the source sketch lacks stays", true, false, true, 2},
      {"a block entry of another block stops the carry", true, true, false, 0},
      {"a block that is not flexible carries nothing", false, false, false, 0},
  };
  int seq = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JsObjHandle sb = Block("Flex"), cb = Block("FlexCopy"), other = Block("Other");
    B(sb)->flexible = B(cb)->flexible = c.flexible ? 1 : 0;
    const int sbSketch = B(sb)->sketch, cbSketch = B(cb)->sketch;
    const int e = LineIn(sbSketch, 0, 0, 1, 0), eCopy = LineIn(cbSketch, 0, 0, 1, 0),
              stray = LineIn(B(other)->sketch, 0, 0, 1, 0);
    JsObjHandle src = RefIn(0, sb), cpy = RefIn(0, cb);
    for (int idx : {src.idx, cpy.idx, sb.idx, cb.idx, other.idx, sbSketch, cbSketch, e, eCopy, stray})
      GiveUid(idx, seq++);
    JsObjHandle eh{e, nullptr, 0};
    ASSERT_EQ(OmUpdHandle(&eh), 0);
    eh.obj->procIdx = eCopy;
    auto U = [](int idx) {
      JsUid u{};
      EXPECT_EQ(CdObjUidIdx(idx, &u), 0);
      return std::vector<int>{kCdBlkUidEntry, u.id0, u.id1, u.seq};
    };
    const int blockEntry = c.otherBlock ? other.idx : sb.idx;
    const int entity = c.unknownEntity ? stray : e;
    SetLabel(Cat({{5}, Entry(2), Entry(3), Entry(4), U(src.idx), U(blockEntry), U(sbSketch), U(entity), {6}}));
    ASSERT_EQ(CdBlock2dUpdExtCns(1, 1, &src.idx, &cpy.idx, objs_[2], objs_[3], objs_[4]), 0);
    const std::vector<int> after[3] = {c.moved >= 1 ? U(cb.idx) : U(blockEntry),
                                       c.moved >= 2 ? U(cbSketch) : U(sbSketch), c.moved >= 3 ? U(eCopy) : U(entity)};
    EXPECT_EQ(Label(), Cat({{5}, U(cpy.idx), after[0], after[1], after[2], {6}}));
  }
}

TEST_F(PartLabels, WithoutThePartsWalkTheLabelsCannotBeReached) {
  SetLabel(Cat({{5}, Entry(0)}));
  JgCdBlockPartCalls.partTravReplay = nullptr;
  EXPECT_EQ(Move(0, 0, 1), 1);
  EXPECT_EQ(Label(), Cat({{5}, Entry(0)}));
}

}  // namespace
