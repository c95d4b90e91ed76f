// The display data of drafting symbols: the stream of a symbol's
// elements, its texts and pens, the rotation bracket, the stream of its
// terminators, the growth of the buffer and the walk that measures a
// stream.
#include <initializer_list>

#include "SymFixture.h"
#include "common/DbMsg.h"
#include "curve/CdCop2.h"
#include "display/CdDispAttr.h"
#include "font/FontTable.h"
#include "tablesym/CdSymCop.h"
#include "tablesym/CdSymSurF.h"
#include "text/CdTxt.h"

namespace {

using V = std::vector<float>;

// The layer and pen records every stream starts with, for layer 7 and
// the fixture's line 3, 1, 2.
const V kLead = {14, 7, 12, 3, 1, 2};

class SymCopTest : public SymTest {
 protected:
  void SetUp() override {
    SymTest::SetUp();
    SurF();
    sym.layer = 7;
  }
  void TearDown() override {
    JgDangDimColor = savedDang;
    SymTest::TearDown();
  }
  // The stream of the record, word 0 apart; the record count in *recs.
  V Stream(uint8_t flags = 0, int* recs = nullptr) {
    int n = 0;
    float* s = nullptr;
    EXPECT_EQ(CdSymCopious(&sym, flags, &n, &s), 0);
    if (!s) return {};
    int len = -1;
    EXPECT_EQ(CdSymCopLen(s, &len), 0);
    EXPECT_EQ(len, n) << "the walk measures the stream";
    V w = Words(&s, n);
    if (recs) *recs = static_cast<int>(w[0]);
    return V(w.begin() + 1, w.end());
  }
  // The font layer's stream of a text element as the symbol lays it out,
  // word 0 apart, and its record count.
  static V TextWords(const JsCdSymEnt& e, int* recs) {
    JsFnTextAttr at;
    CdSymTextBndl(&e.u.text, &at);
    at.point1[0] = static_cast<float>(e.u.text.x);
    at.point1[1] = static_cast<float>(e.u.text.y);
    float* t = nullptr;
    EXPECT_EQ(CdTxtCreateCopData(&at, e.u.text.text, 0, &t), 0);
    int n = 0;
    EXPECT_EQ(fnTextBufWords(t, &n), 0);
    *recs = static_cast<int>(t[0]);
    V w = Words(&t, n);
    return V(w.begin() + 1, w.end());
  }
  static V Cat(std::initializer_list<V> parts) {
    V v;
    for (const V& p : parts) v.insert(v.end(), p.begin(), p.end());
    return v;
  }
  static JsCdSymEnt Term(int type, double size, double x, double y) {
    JsCdSymEnt e;
    const double at[2] = {x, y};
    CdSymTermEntMk(type, 0.0, size, at, &e);
    return e;
  }
  static JsCdSymEnt Poly(int fill, int closed, std::vector<std::pair<double, double>> pts) {
    JsCdSymEnt e{};
    e.type = kCdSymEntPoly;
    e.u.poly.fill = fill;
    e.u.poly.closed = closed;
    e.u.poly.count = static_cast<int>(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      e.u.poly.pts[i][0] = pts[i].first;
      e.u.poly.pts[i][1] = pts[i].second;
    }
    return e;
  }
  int savedDang = JgDangDimColor;
};

TEST_F(SymCopTest, ElementsBecomeTheirRecordsAfterTheLayerAndPen) {
  JsCdSymEnt point{}, arc{}, circle{}, hidden = Line(1, 1, 2, 2, -kCdSymEntLine), none{};
  point.type = kCdSymEntPoint;
  point.u.point = {1, 2};
  arc.type = kCdSymEntArc;
  arc.u.arc = {2, 0.5, 1.5, 5, 6};
  circle.type = kCdSymEntCircle;
  circle.u.circle = {7, 8, 9};
  Put({point, Line(0, 0, 3, 4), arc, circle, hidden, none});
  int recs = 0;
  EXPECT_EQ(Stream(0, &recs), Cat({kLead, {15, 1, 2, 2, 0, 0, 3, 4, 6, 5, 6, 2, 0.5f, 1.5f, 5, 7, 8, 9}}));
  EXPECT_EQ(recs, 6);
}

TEST_F(SymCopTest, ALineShorterThanTheToleranceIsNeitherWrittenNorCounted) {
  Put({Line(0, 0, 1e-13, 0)});
  int recs = 0;
  EXPECT_EQ(Stream(0, &recs), kLead);
  EXPECT_EQ(recs, 2);
}

TEST_F(SymCopTest, PolylinesRepeatTheFirstPointWhenClosedAndPolygonsAreOneLoop) {
  const std::vector<std::pair<double, double>> tri = {{0, 0}, {4, 0}, {4, 3}};
  const struct {
    int fill, closed;
    V words;
  } cases[] = {
      {0, 1, {3, 4, 0, 0, 4, 0, 4, 3, 0, 0}},  // ten words
      {0, 0, {3, 3, 0, 0, 4, 0, 4, 3}},
      {1, 1, {4, 1, 3, 0, 0, 4, 0, 4, 3}},
  };
  for (const auto& c : cases) {
    Put({Poly(c.fill, c.closed, tri)});
    EXPECT_EQ(Stream(), Cat({kLead, c.words})) << c.fill << c.closed;
  }
}

TEST_F(SymCopTest, TerminatorsAreDrawnByTheirType) {
  const float t = 0.1316524976f * 2;
  const struct {
    int type;
    V words;
  } cases[] = {
      {1, {3, 3, 2, t, 0, 0, 2, -t}},
      {4, {3, 4, 2, t, 0, 0, 2, -t, 2, t}},
      {7, {4, 1, 3, 2, t, 0, 0, 2, -t}},
      {10, {2, 1, 1, -1, -1}},
      {11, {5, 0, 0, 1}},
      {12, {20, 0, 0, 1}},
      {13, {}},
  };
  for (const auto& c : cases) {
    Put({Term(c.type, 2, 0, 0)});
    EXPECT_EQ(Stream(), Cat({kLead, c.words})) << c.type;
  }
  JsCdSymEnt zero{};
  zero.type = kCdSymEntTerm;
  Put({zero});
  EXPECT_EQ(Stream(), kLead);
}

TEST_F(SymCopTest, TextsTakeTheTextPenOnlyWhereItDiffersAndCountTheirRecords) {
  const JsCdSymEnt text = Text("AB", 10, 20), line = Line(0, 0, 1, 0);
  int trecs = 0;
  const V tw = TextWords(text, &trecs);
  ASSERT_EQ(trecs, 2);
  const V lw = {2, 0, 0, 1, 0};
  Put({text, line});
  int recs = 0;
  // The symbol's own pen: no pen records around the text.
  EXPECT_EQ(Stream(0, &recs), Cat({kLead, tw, lw}));
  EXPECT_EQ(recs, 2 + 2 + 1);
  // Another text colour: the colour alone, then the symbol's pen again.
  sym.u.surF.textColor = 5;
  EXPECT_EQ(Stream(0, &recs), Cat({kLead, {9, 5}, tw, {12, 3, 1, 2}, lw}));
  EXPECT_EQ(recs, 2 + 1 + 2 + 1 + 1);
  // A TrueType font of the font table draws at width 1.
  const JsFnTable saved = JgFnTable;
  JsFontEnt face{};
  std::strcpy(face.name, "Face TT");
  face.kind = 4;
  JgFnTable = JsFnTable{0, 1, &face};
  std::strcpy(sym.u.surF.fontName, "Face TT");
  const V ttWords = Stream();
  JgFnTable = saved;
  EXPECT_EQ(ttWords, Cat({kLead, {12, 5, 1, 1}, tw, {12, 3, 1, 2}, lw}));
  // Bit 0 leaves the texts out.
  EXPECT_EQ(Stream(1), Cat({kLead, lw}));
  // A text whose layout holds nothing switches no pen.
  Put({Text(" ", 0, 0), line});
  EXPECT_EQ(Stream(), Cat({kLead, lw}));
}

TEST_F(SymCopTest, ADanglingSymbolDrawsItsLinesAndTextsInTheDanglingColour) {
  JgDangDimColor = 0x1234;
  sym.dangling = 1;
  sym.u.surF.textColor = 5;
  const JsCdSymEnt text = Text("A", 0, 0);
  int trecs = 0;
  const V tw = TextWords(text, &trecs);
  Put({text});
  EXPECT_EQ(Stream(), Cat({{14, 7, 12, 0x34, 1, 2}, tw}));
}

TEST_F(SymCopTest, LinesInLineTypeTwoSwitchThePenAndPutItBack) {
  Put({Line(0, 0, 1, 0, kCdSymEntLine2), Line(0, 0, 2, 0), Line(0, 0, 3, 0, kCdSymEntLine2)});
  EXPECT_EQ(Stream(),
            Cat({kLead, {12, 3, 2, 2, 2, 0, 0, 1, 0, 12, 3, 1, 2, 2, 0, 0, 2, 0, 12, 3, 2, 2, 2, 0, 0, 3, 0}}));
}

TEST_F(SymCopTest, TheRotationBracketClosesAtTheMarkerAndAFurtherMarkerOpensAnother) {
  const V line1 = {2, 0, 0, 1, 0}, line2 = {2, 0, 0, 2, 0};
  sym.u.surF.bracket = 1;
  Put({Line(0, 0, 1, 0), Marker(0.5, 1, 2), Line(0, 0, 2, 0)});
  V w = Stream();
  // Word 7 of the stream (6 here, word 0 apart) opens the bracket.
  EXPECT_EQ(w, Cat({kLead, {16, 0, 0.5f, 1, 2}, line1, {17}, line2}));
  Put({Marker(0.5, 1, 2), Line(0, 0, 1, 0), Marker(0.75, 3, 4)});
  EXPECT_EQ(Stream(), Cat({kLead, {16, 0, 0.5f, 1, 2, 17}, line1, {16, 0, 0, 0, 0}}));
  // Without the flag a marker opens a bracket of zeros that stays open.
  sym.u.surF.bracket = 0;
  Put({Line(0, 0, 1, 0), Marker(0.5, 1, 2), Line(0, 0, 2, 0)});
  EXPECT_EQ(Stream(), Cat({kLead, line1, {16, 0, 0, 0, 0}, line2}));
  // Only a surface finish turns its mark: the marker of a weld's
  // terminator of type 0 draws nothing.
  CdSymFree(&sym);
  Weld();
  sym.layer = 7;
  Put({Line(0, 0, 1, 0), Marker(0.5, 1, 2), Line(0, 0, 2, 0)});
  EXPECT_EQ(Stream(), Cat({kLead, line1, line2}));
}

TEST_F(SymCopTest, AStreamThatCannotBeMadeLeavesNoOutputAndNothingAllocated) {
  int n = 5;
  float* s = reinterpret_cast<float*>(&n);
  EXPECT_EQ(CdSymCopious(&sym, 0, &n, &s), 1);  // no element list: not evaluated
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s, nullptr);
  for (int kind : {int{kCdSymImage}, int{kCdSymBlock}, 9}) {
    JsCdSym other{};
    other.kind = kind;
    EXPECT_EQ(CdSymCopious(&other, 0, &n, &s), 1) << kind;
    EXPECT_EQ(s, nullptr);
  }
  // A list of another element size is refused.
  JkListDel(&sym.u.surF.elements);
  ASSERT_EQ(JkListMk(2, 8, 4, 4, 0, &sym.u.surF.elements), 0);
  const double word = 1.0;
  JkListSet(sym.u.surF.elements, 0, &word);
  EXPECT_EQ(CdSymCopious(&sym, 0, &n, &s), 1);
  EXPECT_EQ(s, nullptr);
  JsCdSymEnt bad = Poly(0, 0, {{0, 0}});
  bad.u.poly.count = 25;
  Put({Line(0, 0, 1, 0), bad});
  EXPECT_EQ(CdSymCopious(&sym, 0, &n, &s), 1);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s, nullptr);
  // Every allocation on the way failed in turn, the text's among them.
  std::vector<JsCdSymEnt> many = {Text("AB", 0, 0)};
  for (int i = 0; i < 70; ++i) many.push_back(Line(0, 0, 1 + i, 0));
  Put(many);
  const long held = JkMemTestLiveBlocks();  // the list
  for (int k = 1;; ++k) {
    JkMemTestFailAt(k);
    const int st = CdSymCopious(&sym, 0, &n, &s);
    JkMemTestFailAt(0);
    if (st == 0) {
      EXPECT_GT(k, 3);
      JkMemFree(&s);
      break;
    }
    EXPECT_EQ(st, 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), held) << k;
  }
}

TEST_F(SymCopTest, TheBufferGrowsByWholeStepsOfTwoHundredWords) {
  JsCdSymCop buf{};
  ASSERT_EQ(CdSymCopReserve(&buf, 1), 0);
  EXPECT_EQ(buf.capacity, 200);
  buf.used = 190;
  ASSERT_EQ(CdSymCopReserve(&buf, 9), 0);
  EXPECT_EQ(buf.capacity, 200);
  ASSERT_EQ(CdSymCopReserve(&buf, 10), 0);
  EXPECT_EQ(buf.capacity, 400);
  ASSERT_EQ(CdSymCopReserve(&buf, 450), 0);
  EXPECT_EQ(buf.capacity, 1000);
  EXPECT_EQ(CdSymCopReserve(&buf, -1), 1);
  EXPECT_EQ(buf.capacity, 1000);
  JkMemFree(&buf.data);
  // A symbol of many elements fills more than one step.
  std::vector<JsCdSymEnt> lines;
  for (int i = 0; i < 60; ++i) lines.push_back(Line(0, 0, 1 + i, 0));
  Put(lines);
  EXPECT_EQ(Stream().size(), 6u + 60 * 5);
}

TEST_F(SymCopTest, TheTerminatorStreamRecordsWhereEachTerminatorEnds) {
  CdSymFree(&sym);
  Weld();
  sym.layer = 7;
  sym.dangling = 1;  // not applied to the terminators
  Put({Term(1, 2, 0, 0), Line(0, 0, 5, 0), Term(10, 2, 1, 1), Text("A", 0, 0)});
  int n = 0, count = 0;
  float* s = nullptr;
  int32_t* ends = nullptr;
  ASSERT_EQ(CdSymTermCopious(&sym, &n, &s, &count, &ends), 0);
  const float t = 0.1316524976f * 2;
  EXPECT_EQ(Words(&s, n), Cat({{4}, kLead, {3, 3, 2, t, 0, 0, 2, -t}, {2, 2, 2, 0, 0}}));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(ends[0], 15);
  EXPECT_EQ(ends[1], 20);
  JkMemFree(&ends);
  // A weld bead has no terminators: the leading records alone.
  JsCdSym bead{};
  bead.kind = kCdSymBead;
  bead.layer = 7;
  bead.u.bead.line = JsWireAt{3, 1, 2, 0};
  ASSERT_EQ(CdSymEntListMk(&bead), 0);
  const JsCdSymEnt term = Term(1, 2, 0, 0);
  JkListSet(bead.u.bead.elements, 0, &term);
  ASSERT_EQ(CdSymTermCopious(&bead, &n, &s, &count, &ends), 0);
  EXPECT_EQ(Words(&s, n), Cat({{2}, kLead}));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(ends, nullptr);
  CdSymFree(&bead);
  // Out of memory: every output cleared.
  for (int k = 1;; ++k) {
    JkMemTestFailAt(k);
    const int st = CdSymTermCopious(&sym, &n, &s, &count, &ends);
    JkMemTestFailAt(0);
    if (st == 0) {
      JkMemFree(&s);
      JkMemFree(&ends);
      break;
    }
    EXPECT_EQ(st, 1);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(ends, nullptr);
  }
}

TEST_F(SymCopTest, AnEvaluatedSymbolsStreamIsOneTheCopiousObjectsTakeWithItsBox) {
  JsCdSymSurF& f = sym.u.surF;
  f.leaderCount = 2;
  f.leader[1][0] = 30;
  f.leader[1][1] = 40;
  f.trmType = 7;
  f.trmSize = 2;
  f.bracket = 1;
  f.symType = 2;
  std::strcpy(f.texts[0], "Ra");
  f.textColor = 5;
  ASSERT_EQ(CdSymEval(&sym), 0);
  int n = 0, recs = 0;
  float* s = nullptr;
  ASSERT_EQ(CdSymCopious(&sym, 0, &n, &s), 0);
  recs = static_cast<int>(s[0]);
  int boxN = 0;
  float* boxed = nullptr;
  EXPECT_EQ(CdCop2AddBox(n, s, &boxN, &boxed), 1);
  EXPECT_EQ(boxN, n + 6);
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed[0], recs + 1);
  EXPECT_EQ(boxed[1], 13.0f);
  JkMemFree(&boxed);
  JkMemFree(&s);
}

// A stream in a block of its own.
float* Block(const V& words) {
  float* b = nullptr;
  JkMemAlloc(words.size() * sizeof(float), &b);
  std::memcpy(b, words.data(), words.size() * sizeof(float));
  return b;
}

TEST_F(SymCopTest, TheWalkKnowsTheOperandsOfEveryRecordAndStaysInTheBlock) {
  const struct {
    V words;
    int len;
  } cases[] = {
      {{0}, 1},
      {{1, 1, 5, 6}, 4},
      {{1, 10, 5, 6}, 4},
      {{1, 15, 5, 6}, 4},
      {{1, 2, 1, 2, 3, 4}, 6},
      {{1, 16, 0, 1, 2, 3}, 6},
      {{1, 3, 2, 1, 2, 3, 4}, 7},
      {{1, 7, 1, 1, 2}, 5},
      {{1, 4, 2, 1, 2, 0, 0, 1, 1, 2, 2}, 11},
      {{1, 5, 1, 2, 3}, 5},
      {{1, 8, 1, 2, 3}, 5},
      {{1, 12, 1, 2, 3}, 5},
      {{1, 20, 1, 2, 3}, 5},
      {{1, 6, 1, 2, 3, 4, 5}, 7},
      {{1, 9, 1}, 3},
      {{1, 11, 1}, 3},
      {{1, 14, 1}, 3},
      {{1, 21, 4, 2, 1, 2, 3, 4}, 8},
      {{1, 17}, 2},
      {{1, 13}, 2},
      {{1, 22}, 2},
      {{2, 17, 17, 99, 99}, 3},
  };
  for (const auto& c : cases) {
    float* b = Block(c.words);
    int len = -1;
    EXPECT_EQ(CdSymCopLen(b, &len), 0) << c.words[1];
    EXPECT_EQ(len, c.len) << c.words[1];
    JkMemFree(&b);
  }
  // 500,000 records walk; one more is refused.
  V big(500001, 17.0f);
  big[0] = 500000;
  float* b = Block(big);
  int len = 0;
  EXPECT_EQ(CdSymCopLen(b, &len), 0);
  EXPECT_EQ(len, 500001);
  b[0] = 500001;
  EXPECT_EQ(CdSymCopLen(b, &len), 1);
  EXPECT_EQ(len, 0);
  JkMemFree(&b);
}

TEST_F(SymCopTest, AStreamThatDoesNotHoldItsRecordsHasNoLength) {
  const V bad[] = {
      {2, 14, 7},       // announces two records, holds one
      {-1},             // a negative count
      {1.5f},           // no whole count
      {1, 3, -1},       // a negative point count
      {1, 3, 1.5f, 0},  // no whole point count
      {1, 3, 5, 1, 2},  // points past the block
      {1, 4, 2, 1},     // loop counts past the block
      {1, 6, 1, 2},     // operands past the block
  };
  for (const V& words : bad) {
    float* b = Block(words);
    int len = 9;
    EXPECT_EQ(CdSymCopLen(b, &len), 1) << words.size();
    EXPECT_EQ(len, 0);
    JkMemFree(&b);
  }
  int len = 9;
  EXPECT_EQ(CdSymCopLen(nullptr, &len), 1);
  EXPECT_EQ(len, 0);
}

}  // namespace
