// Shading display data of a face: the layouts told apart by the first
// word, stale data of a changed face, the level chosen for the display
// tolerance, the draw with its depth writes, the hand-over to the vertex
// buffers and what a failure leaves.
#include <cstring>
#include <string>
#include <vector>

#include "EdgeDispFixture.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "disp/DispSetup.h"
#include "disp/DispVbo.h"
#include "display/CdBrepVboKey.h"
#include "drawtable/CdDispTol.h"
#include "gl/GlRec.h"
#include "om/OmCopy.h"
#include "om/OmMsg.h"

namespace {

using Halvern::Tarvo::Db::BrepVboKey;
using Halvern::Tarvo::Db::kBrepVboKeyBytes;

class ShdData : public EdgeDispTest {
 protected:
  void SetUp() override {
    EdgeDispTest::SetUp();
    body = Make();
    face = body.f[0];
  }
  // A class-151 object holding words as they stand.
  int Raw(const std::vector<int32_t>& words) {
    return Add(kCdClsShadeData, 0, words.data(), static_cast<int>(words.size() * sizeof(int32_t)));
  }
  // Layout-2 words of face with the given levels {tolerance word, data...}.
  std::vector<int32_t> Levels(const std::vector<std::vector<int32_t>>& levels, int count = -1) {
    std::vector<int32_t> w = {2, face, 0, 0, 0, 0x105, count < 0 ? static_cast<int32_t>(levels.size()) : count};
    for (const auto& l : levels) {
      w.push_back(l[0]);
      w.push_back(static_cast<int32_t>(l.size()));  // the length word and the data words
      w.insert(w.end(), l.begin() + 1, l.end());
    }
    return w;
  }
  // The chosen level's count and first data word, -1 each when none.
  std::pair<int, int> Chosen(int shd) {
    DiShEdgeRec rec{};
    if (CdShdDataLevel(shd, nullptr, &rec) != 0) return {-1, -1};
    return {rec.count, rec.count > 0 ? rec.data[0] : -1};
  }
  std::string Key(int idx) {
    char key[kBrepVboKeyBytes];
    BrepVboKey(idx, key);
    return key;
  }
  EdgeBody body{};
  int face = -1;
};

TEST_F(ShdData, TheFirstWordTellsTheLayout) {
  // First word, the words after it, and what is read: layout, face, edge
  // flag, the one level's count and first data word.
  struct Case {
    std::vector<int32_t> words;
    int layout, face, flag, count, first;
  };
  const Case cases[] = {
      {{57, 2, 11, 12}, 3, 57, 0, 2, 11},                      // no number: face 57, one level of word 1 words
      {{0, 9, 1, 2, 3, 3, 21, 22, 23}, 0, 9, 0, 3, 21},        // layout 0: length at word 5
      {{1, 9, 1, 2, 3, 0x1ff, 2, 31, 32}, 1, 9, 0xff, 2, 31},  // layout 1: value A's low byte, length at word 6
      {{57, 9, 11}, 3, 57, 0, 1, 11},                          // a length past the record is cut to it
  };
  for (const Case& c : cases) {
    const int shd = Raw(c.words);
    JsCdShdDataView v{};
    ASSERT_EQ(CdShdDataInq(shd, &v), 0) << c.words[0];
    EXPECT_EQ(v.layout, c.layout) << c.words[0];
    EXPECT_EQ(v.face, c.face) << c.words[0];
    EXPECT_EQ(v.edgeFlag, c.flag) << c.words[0];
    EXPECT_EQ(v.levels, 1) << c.words[0];
    EXPECT_EQ(Chosen(shd), std::make_pair(c.count, c.first)) << c.words[0];
  }
  // The unnumbered layout stores no id: -1, -1, -1.
  JsCdShdDataView v{};
  ASSERT_EQ(CdShdDataInq(Raw({57, 1, 5}), &v), 0);
  EXPECT_EQ(std::vector<int>({v.uid.id0, v.uid.id1, v.uid.seq}), std::vector<int>({-1, -1, -1}));
  // Records too short for their layout, and another class.
  for (const std::vector<int32_t>& w : {std::vector<int32_t>{2, 9, 0, 0, 0, 0}, {0, 9, 0, 0, 0}, {1, 9}}) {
    EXPECT_EQ(CdShdDataInq(Raw(w), &v), 1) << w.size();
  }
  EXPECT_EQ(CdShdDataInq(face, &v), 1);
}

TEST_F(ShdData, TheLevelIsTheFirstCoarserThanTheDisplayTolerance) {
  const int shd = Raw(Levels({{50000, 501, 502}, {10000, 101}, {1000, 11, 12, 13}}));
  struct Case {
    double setting;  // JgTolFctDsp
    double tol;      // the facet display tolerance it gives
    int count, first;
  };
  for (const Case c : {Case{1.2, 0.2, 2, 501}, Case{3.6, 0.6, 3, 11}, Case{0.3, 0.05, 2, 501}}) {
    JgTolFctDsp = c.setting;
    ASSERT_DOUBLE_EQ(CdTolFctDsp(), c.tol);
    EXPECT_EQ(Chosen(shd), std::make_pair(c.count, c.first)) << c.tol;
  }
  // The first coarser level in the stored order, not the finest one.
  JgTolFctDsp = 0.3;
  EXPECT_EQ(Chosen(Raw(Levels({{1000, 11}, {10000, 101}, {50000, 501}}))), std::make_pair(1, 101));
  // A level count below 1 reads as one level; a count beyond the levels
  // present stops at the record's end.
  JgTolFctDsp = 3.6;
  EXPECT_EQ(Chosen(Raw(Levels({{50000, 501}, {10000, 101}}, 0))), std::make_pair(1, 501));
  EXPECT_EQ(Chosen(Raw(Levels({{50000, 501}, {10000, 101}}, 9))), std::make_pair(1, 101));
  // The edge flag is value A's low byte.
  DiShEdgeRec rec{};
  const uint8_t attr[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(CdShdDataLevel(shd, attr, &rec), 0);
  EXPECT_EQ(rec.edgeFlag, 5);
  EXPECT_EQ(rec.kind, 1);
  EXPECT_EQ(std::vector<int>(rec.attr, rec.attr + 6), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(ShdData, DataOfAChangedFaceAreInvalidAndDrawNothing) {
  WithFacets(body);
  const int32_t words[] = {0, 2, 7};
  int shd = -1;
  ASSERT_EQ(CdShdDataAdd(face, 0, 1, 3, words, &shd), 0);
  EXPECT_EQ(CdShdDataValidFace(shd), face);
  Head(face)->uid = JsUid{1, 2, 3};
  EXPECT_EQ(CdShdDataValidFace(shd), -1);
  YeDispPubVars::get(nullptr)->outputMode = 5;
  GlRecClear();
  ASSERT_EQ(Send(shd, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("entry.shEdge"), 0);
  EXPECT_EQ(GlRecCountOf("diVBOShEdge_Create"), 0);
  // Neither -1 nor an object of another class nor a deleted face is valid.
  EXPECT_EQ(CdShdDataValidFace(-1), -1);
  EXPECT_EQ(CdShdDataValidFace(face), -1);
  const JsUid u = Head(body.f[1])->uid;
  const int other = Raw({2, body.f[1], u.id0, u.id1, u.seq, 0, 1});
  EXPECT_EQ(CdShdDataValidFace(other), body.f[1]);
  JsObjHandle f1 = H(body.f[1]);
  ASSERT_EQ(OmDocObjDel(JgOm, JgOm->activeBin, &f1), 0);
  EXPECT_EQ(CdShdDataValidFace(other), -1);
}

// A copy of the data with its face names the face's copy and its new id.
TEST_F(ShdData, ACopyNamesTheCopiedFaceAndItsId) {
  const int32_t words[] = {50000, 2, 9};
  int shd = -1;
  ASSERT_EQ(CdShdDataAdd(face, 0x105, 1, 3, words, &shd), 0);
  const int both[] = {face, shd};
  int copies[2] = {-1, -1};
  ASSERT_EQ(OmCopyListData(2, 0, both, 0, copies), 0);
  ASSERT_NE(copies[0], face);
  const JsUid u = Head(copies[0])->uid;
  EXPECT_EQ(ShdWords(copies[1]), (std::vector<int32_t>{2, copies[0], u.id0, u.id1, u.seq, 0x105, 1, 50000, 2, 9}));
  EXPECT_EQ(CdShdDataValidFace(copies[1]), copies[0]);
  EXPECT_EQ(CdShdDataValidFace(shd), face) << "the source is left as it was";
}

TEST_F(ShdData, TheDrawTurnsDepthWritesOffOnlyWhileNoEdgesAreAskedFor) {
  WithFacets(body);
  const int32_t words[] = {50000, 3, 41, 42};
  int shd = -1;
  ASSERT_EQ(CdShdDataAdd(face, 0x102, 1, 4, words, &shd), 0);
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->outputMode = 5;  // no vertex buffers: the display's edge entry draws
  struct Case {
    int shadeEdges;
    std::vector<int> depth;  // the depth-mask calls of the draw
  };
  for (const Case& c : {Case{0, {0, 1}}, Case{1, {}}}) {
    JgShadeEdgeDisp = c.shadeEdges;
    GlRecClear();
    ASSERT_EQ(Send(shd, kOmMethodDispEdges), 0);
    std::vector<int> depth;
    for (int i = GlRecFind("diDepthMask", 0); i != kGlRecNone; i = GlRecFind("diDepthMask", i + 1)) {
      GlRecEntry e{};
      ASSERT_EQ(GlRecGet(i, &e), 0);
      depth.push_back(e.ints[0]);
    }
    EXPECT_EQ(depth, c.depth) << c.shadeEdges;
    EXPECT_EQ(diInqDepthMask(), 1);
    GlRecEntry e{};
    ASSERT_EQ(GlRecGet(GlRecFind("entry.shEdge", 0), &e), 0);
    // id, byte 0 (9 for a draw), kind 1, the edge flag, the count, the first word
    EXPECT_EQ(std::vector<int>(e.ints, e.ints + 6), (std::vector<int>{shd, 9, 1, 2, 2, 41}));
  }
  // Depth writes that were off stay off.
  JgShadeEdgeDisp = 0;
  diDepthMask(0);
  GlRecClear();
  ASSERT_EQ(Send(shd, kOmMethodDisp), 0);
  EXPECT_EQ(GlRecCountOf("diDepthMask"), 0);
  diDepthMask(1);
  // With vertex buffers the record becomes the object's buffer, drawn from
  // it the next time.
  pv->outputMode = 0;
  JgVBODisp = 1;
  ASSERT_EQ(Send(shd, kOmMethodDisp), 0);
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("ShEdge", Key(shd).c_str(), 0, &info), 0);
  EXPECT_EQ(info.created, 1);
  GlRecClear();
  ASSERT_EQ(Send(shd, kOmMethodDisp), 0);
  ASSERT_EQ(DiTestVboInfo("ShEdge", Key(shd).c_str(), 0, &info), 0);
  EXPECT_EQ(info.created, 1);
  EXPECT_EQ(info.drawn, 2);  // made and drawn, then drawn from the buffer
}

TEST_F(ShdData, MakingTheDataDropsTheObjectsBuffersAndStampsTheFace) {
  int shd = Raw({57, 1, 5});
  ASSERT_EQ(diVBOShEdge_Create(Key(shd).c_str(), "x"), 0);
  const int32_t words[] = {50000, 2, 9};
  const int made = shd;
  Head(face)->uid = JsUid{7, 8, 9};
  ASSERT_EQ(CdShdDataCreate(&shd, face, 3, 1, 3, words), 0);
  EXPECT_EQ(shd, made);
  EXPECT_EQ(ShdWords(shd), (std::vector<int32_t>{2, face, 7, 8, 9, 3, 1, 50000, 2, 9}));
  DiVboInfo info{};
  ASSERT_EQ(DiTestVboInfo("ShEdge", Key(shd).c_str(), 0, &info), 0);
  EXPECT_EQ(info.exists, 0);
  // A field below 1 gets a new object; a null word list gives zero words.
  int fresh = -1;
  ASSERT_EQ(CdShdDataCreate(&fresh, face, 0, 1, 2, nullptr), 0);
  EXPECT_GE(fresh, 1);
  EXPECT_EQ(ShdWords(fresh), (std::vector<int32_t>{2, face, 7, 8, 9, 0, 1, 0, 0}));
  // Added as an object of its own: (7 + count) words.
  int added = -1;
  ASSERT_EQ(CdShdDataAdd(face, 0, 1, 3, words, &added), 0);
  EXPECT_EQ(Head(added)->size, 40);
  EXPECT_EQ(CdShdDataValidFace(added), face);
}

TEST_F(ShdData, AFailedMakingLeavesTheFieldAndItsObject) {
  const std::vector<int32_t> before = {57, 1, 5};
  int shd = Raw(before);
  const int32_t words[] = {50000, 2, 9};
  // Not a face, a null field, a negative count: nothing changed.
  JkErrTestClear();
  EXPECT_EQ(CdShdDataCreate(&shd, body.e, 0, 1, 3, words), 1);
  EXPECT_EQ(CdShdDataCreate(nullptr, face, 0, 1, 3, words), 1);
  EXPECT_EQ(CdShdDataCreate(&shd, face, 0, 1, -1, words), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrBadArg), 2);
  EXPECT_EQ(DbLoggedCount(kDbErrNullArg), 1);
  EXPECT_EQ(ShdWords(shd), before);
  int out = 5;
  EXPECT_EQ(CdShdDataAdd(body.e, 0, 1, 3, words, &out), 1);
  EXPECT_EQ(out, -1);
  // Every failing allocation: the field and its object as they were.
  bool done = false;
  for (long n = 1; n <= 50 && !done; ++n) {
    int field = shd;
    JkMemTestFailAt(n);
    const int st = CdShdDataCreate(&field, face, 0, 1, 3, words);
    JkMemTestFailAt(0);
    if (st == 0) {
      done = true;
      EXPECT_EQ(ShdWords(shd).size(), 10u);
      break;
    }
    EXPECT_EQ(st, 1) << n;
    EXPECT_EQ(field, shd) << n;
    EXPECT_EQ(ShdWords(shd), before) << n;
  }
  EXPECT_TRUE(done);
}

TEST_F(ShdData, TheShadedEdgesGoToTheBrepAndTheSetAskedFor) {
  WithFacets(body);
  const int32_t words[] = {50000, 2, 9};
  int shd = -1;
  ASSERT_EQ(CdShdDataAdd(face, 1, 1, 3, words, &shd), 0);
  const std::string brepKey = Key(body.e);
  ASSERT_EQ(diVBOBrepShEdge_Create(brepKey.c_str()), 0);
  const int set = diVBOSet_New();
  const uint8_t attr[6] = {0, 10, 20, 30, 2, 3};
  GlRecClear();
  ASSERT_EQ(CdShdDataAddShEdges(shd, 77, attr, body.e, set), 0);
  GlRecEntry e{};
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOBrepShEdge_Add", 0), &e), 0);
  EXPECT_EQ(std::string(e.text), brepKey);
  // face key, colour, style, width, edge flag, count
  EXPECT_EQ(std::vector<int>(e.ints, e.ints + 6), (std::vector<int>{77, 0x0a141e, 2, 3, 1, 1}));
  ASSERT_EQ(GlRecGet(GlRecFind("diVBOSet_AddShEdge", 0), &e), 0);
  EXPECT_EQ(std::vector<int>(e.ints, e.ints + 3), (std::vector<int>{set, 77, 0x0a141e}));
  // No brep and no set, another class, a face the echo skips, a null attr.
  GlRecClear();
  EXPECT_EQ(CdShdDataAddShEdges(shd, 77, attr, -1, 0), 0);
  EXPECT_EQ(CdShdDataAddShEdges(face, 77, attr, body.e, set), 0);
  EchoSkips(face);
  EXPECT_EQ(CdShdDataAddShEdges(shd, 77, attr, body.e, set), 0);
  EXPECT_EQ(GlRecCountOf("diVBOBrepShEdge_Add") + GlRecCountOf("diVBOSet_AddShEdge"), 0);
  EXPECT_EQ(CdShdDataAddShEdges(shd, 77, nullptr, body.e, set), 1);
  // A brep set that was never made refuses the add: its status.
  ASSERT_EQ(CdShdEchoSkipReplace(nullptr, 0), 0);
  EXPECT_EQ(CdShdDataAddShEdges(shd, 77, attr, body.f[1], 0), 1);
}

}  // namespace
