// The display stream of a table: the layer and grid lines, the cells by
// rows, heading mode and hidden columns, monochrome and the image pass,
// cells whose object is no dimension, a dimension copied into the stream;
// the indicator's stream; the length of a stream.
#include <string>
#include <vector>

#include "CopWords.h"
#include "OmTestAdd.h"
#include "TableFixture.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "curve/CdCop2.h"
#include "om/OmClass.h"
#include "tablesym/CdTblCop.h"
#include "tablesym/CdTblInd.h"

namespace {

constexpr int kDatCls = 477;  // a stand-in datum: its display data by method 110
int gCop = -1;
int gDat = -1;
int DatCop(JsObjHandle*, JsObjMsg* msg) {
  *reinterpret_cast<JsObjHandle*>(msg->arg2) = JsObjHandle{gCop, nullptr, 0};
  return 0;
}

class TblCopTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    SheetTarget();
    CdCop2ClassSetup();
  }
  void TearDown() override {
    JkListDel(&atList);
    JkMemFree(&stream);
    CdTblIndDataFree(&ind);
    TableTest::TearDown();
  }
  // Every cell given the text "r,c" (freed with the table).
  void Texts() {
    for (int r = 0; r < tbl.rows; ++r)
      for (int c = 0; c < tbl.cols; ++c) C(r, c).text = JkStrDup((std::to_string(r) + "," + std::to_string(c)).c_str());
  }
  void Line(const JsCdTblGrid& g) {
    if (!tbl.grid) JkListMk(2, static_cast<int>(sizeof(JsCdTblGrid)), 4, 4, 0, &tbl.grid);
    JkListSet(tbl.grid, tbl.grid->count, &g);
  }
  CopRecs Build(int mono, int withCells, int flags, int first = 0, int last = -1) {
    JkMemFree(&stream);
    JkListDel(&atList);
    int n = 0;
    EXPECT_EQ(CdTblCopBuild(mono, withCells, &tbl, first, last < 0 ? tbl.rows - 1 : last, flags, &n, &stream, &atList),
              0);
    int len = -1;
    EXPECT_EQ(CdTblCopLen(stream, &len), 0);
    EXPECT_EQ(len, n) << "the walk measures the stream";
    return CopRecords(stream, n);
  }
  // The pens written before the cells' texts (line type 0).
  static std::vector<float> TextPens(const CopRecs& recs) {
    std::vector<float> v;
    for (const auto& r : CopOnly(recs, 12))
      if (r[2] == 0.0f) v.push_back(r[1]);
    return v;
  }
  float* stream = nullptr;
  JsListObj* atList = nullptr;
  JsCdTblInd ind{};
};

TEST_F(TblCopTest, WithoutCellsTheLayerAndTheGridLines) {
  Grid(kCdTableUser, 2, 2, 3);
  tbl.layer = 5;
  Line({1, 2, 3, 0, 0.0, 0.0, 40.0, 0.0});
  Line({4, 5, 6, 0, 7.0, 7.0, 7.0, 7.0 + 1e-13});  // shorter than 1e-12: nothing
  Line({7, 8, 9, 0, 0.0, 0.0, 0.0, -20.0});
  const CopRecs expect = {{14, 5}, {12, 1, 2, 3}, {2, 0, 0, 40, 0}, {12, 7, 8, 9}, {2, 0, 0, 0, -20}};
  EXPECT_EQ(Build(0, 0, 0), expect);
  EXPECT_EQ(stream[0], 5.0f);
}

TEST_F(TblCopTest, TheHeadingModeChoosesRowZeroAndColumnZero) {
  Grid(kCdTableUser, 3, 3, 0);
  Texts();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) C(r, c).textAt.color = static_cast<uint8_t>(10 * r + c);
  struct Case {
    int mode;
    std::vector<float> colours;  // of the cells drawn, in index order
  };
  const Case cases[] = {{0, {11, 12, 21, 22}},
                        {1, {10, 11, 12, 20, 21, 22}},
                        {2, {1, 2, 11, 12, 21, 22}},
                        {3, {1, 2, 10, 11, 12, 20, 21, 22}}};
  for (const Case& k : cases) {
    tbl.at.caption = k.mode;
    EXPECT_EQ(TextPens(Build(0, 1, 0)), k.colours) << "mode " << k.mode;
  }
  // One text record per working cell, those of the drawn cells filled.
  ASSERT_NE(atList, nullptr);
  EXPECT_EQ(atList->count, 9);
  const auto* at = static_cast<const JsFnTextAttr*>(atList->data);
  EXPECT_EQ(at[0].height, 0.0f);
  EXPECT_GT(at[4].height, 0.0f);
  // Monochrome: every text in the table's colour.
  tbl.at.text.color = 44;
  EXPECT_EQ(TextPens(Build(1, 1, 0)), std::vector<float>(8, 44.0f));
  // Rows 2..2 only.
  EXPECT_EQ(TextPens(Build(0, 1, 0, 2, 2)), (std::vector<float>{20, 21, 22}));
}

TEST_F(TblCopTest, CoveredHiddenAndEmptyCellsAreNotDrawn) {
  Grid(kCdTableUser, 3, 3, 3);
  Texts();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) C(r, c).textAt.color = static_cast<uint8_t>(10 * r + c);
  C(0, 2).flags |= kCdCellHidden;  // column 2 hidden
  C(1, 1).covered = 1;
  JkMemFree(&C(2, 0).text);
  C(1, 0).textAt.bold = 1;  // heavy: width 2
  const CopRecs recs = Build(0, 1, 0);
  EXPECT_EQ(TextPens(recs), (std::vector<float>{1, 10, 21}));
  EXPECT_EQ(CopOnly(recs, 12)[1], (std::vector<float>{12, 10, 0, 2}));
  // A cell spanning a hidden column into a shown one is drawn.
  C(1, 1).covered = 0;
  C(1, 1).colSpan = 2;
  C(1, 2).covered = 1;
  C(2, 1).colSpan = 1;
  EXPECT_EQ(TextPens(Build(0, 1, 0)), (std::vector<float>{1, 10, 11, 21}));
}

TEST_F(TblCopTest, TheImagePassDrawsOnlyImageTexts) {
  Grid(kCdTableUser, 2, 2, 3);
  Texts();
  const CopRecs recs = Build(0, 1, kCdTblCopImages);
  EXPECT_EQ(recs, (CopRecs{{14, float(tbl.layer)}}));
  EXPECT_EQ(atList->count, 4);  // the records are kept all the same
  const auto* at = static_cast<const JsFnTextAttr*>(atList->data);
  EXPECT_GT(at[3].height, 0.0f);
}

TEST_F(TblCopTest, ACellWhoseObjectIsNoDimensionShowsItsText) {
  Grid(kCdTableUser, 2, 2, 3);
  Texts();
  C(1, 1).dimRef = TestAddPlain(doc, kViewRefCls).idx;
  C(1, 1).textAt.color = 9;
  EXPECT_EQ(TextPens(Build(0, 1, 0)).back(), 9.0f);
  JsCdSymCop buf{};
  EXPECT_EQ(CdTblCellDimCop(-1, &C(1, 1), &buf), 0);
  EXPECT_EQ(buf.data, nullptr);
}

TEST_F(TblCopTest, ADimensionIsCopiedWithItsPensRecoloured) {
  OmReviseSet(kDatCls, nullptr, 0, 8);
  OmMethodSet(kDatCls, kOmMethodCop, DatCop);
  int32_t word = 0;
  gDat = AddRaw(kDatCls, &word, sizeof word);
  const int dim = DimOf(gDat);
  float words[] = {6, 12, 1, 2, 3, 2, 0, 0, 10, 0, 6, 5, 5, 1, -1, 7, 9, 7, 3, 2, 0, 0, 1, 1, 4, 1, 1, 3, 4};
  ASSERT_EQ(CdCop2Create(0, static_cast<int>(sizeof words / sizeof words[0]), words, &gCop), 0);
  JsCdCell cell = CdTblDefaultCell();
  cell.dimRef = dim;
  JsCdSymCop buf{};
  ASSERT_EQ(CdSymCopReserve(&buf, 1), 0);
  buf.used = 1;
  ASSERT_EQ(CdTblCellDimCop(4, &cell, &buf), 1);
  EXPECT_EQ(buf.records, 5);  // the colour record is dropped
  buf.data[0] = static_cast<float>(buf.records);
  const CopRecs expect = {{12, 4, 2, 3},
                          {2, 0, 0, 10, 0},
                          {6, 5, 5, 1, float(6.283185307179586 - 1), 7 - float(6.283185307179586)},
                          {3, 2, 0, 0, 1, 1}};
  const CopRecs got = CopRecords(buf.data, buf.used);
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[4], (std::vector<float>{4, 1, 1, 3, 4}));
  EXPECT_EQ(got[0], expect[0]);
  EXPECT_EQ(got[1], expect[1]);
  EXPECT_EQ(got[3], expect[3]);
  EXPECT_NEAR(got[2][4], 6.283185307179586 - 1, 1e-5);  // angles kept in one turn
  EXPECT_NEAR(got[2][5], 7 - 6.283185307179586, 1e-5);
  JkMemFree(&buf.data);
  // A stream that runs past its record: nothing copied.
  float bad[] = {2, 12, 1, 2, 3, 3, 9, 0};
  ASSERT_EQ(CdCop2Create(0, static_cast<int>(sizeof bad / sizeof bad[0]), bad, &gCop), 0);
  JsCdSymCop none{};
  EXPECT_EQ(CdTblCellDimCop(4, &cell, &none), 0);
  EXPECT_EQ(none.data, nullptr);
}

TEST_F(TblCopTest, TheIndicatorStream) {
  Grid(kCdTableBom, 4, 3, 0);
  tbl.headRows = 1;
  C(2, 1).type = 1;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  int n = 0;
  ASSERT_EQ(CdTblIndicatorCopious(&ind, &n, &stream), 0);
  int len = -1;
  ASSERT_EQ(CdTblCopLen(stream, &len), 0);
  EXPECT_EQ(len, n);
  const CopRecs recs = CopRecords(stream, n);
  const CopRecs lead = {{9, 16}, {2, -6, 6, 40, 6},   {8, 120, 160, 234}, {4, 1, 4, -6, 6, 40, 6, 40, 0, -6, 0},
                        {9, 16}, {2, -6, 6, -6, -30}, {8, 120, 160, 234}, {4, 1, 4, -6, 6, -6, -30, 0, -30, 0, 6},
                        {9, 16}, {2, 0, -30, -6, -30}};
  ASSERT_GT(recs.size(), lead.size());
  EXPECT_EQ(CopRecs(recs.begin(), recs.begin() + 10), lead);
  // The heading line's glyph pen, then the outline's corners.
  const CopRecs tail = {{12, 3, 3, 3},       {2, 0, -10, 40, -10},  {12, 8, 0, 3},         {2, 0, -20, 2, -20},
                        {2, 0, -20, 0, -18}, {2, 20, -20, 18, -20}, {2, 20, -20, 20, -18}, {2, 0, -10, 2, -10},
                        {2, 0, -10, 0, -12}, {2, 20, -10, 18, -10}, {2, 20, -10, 20, -12}};
  EXPECT_EQ(CopRecs(recs.end() - 11, recs.end()), tail);
  EXPECT_EQ(CopOnly(recs, 8).size(), 2u);
  JkMemFree(&stream);
  // Rows growing upward: the first band above its line.
  CdTblIndDataFree(&ind);
  tbl.at.orientation = 1;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  ASSERT_EQ(CdTblIndicatorCopious(&ind, &n, &stream), 0);
  const CopRecs up = CopRecords(stream, n);
  const std::vector<float>& l = up[1];
  EXPECT_EQ(up[3], (std::vector<float>{4, 1, 4, l[1], l[2], l[3], l[4], l[3], l[4] + 6, l[1], l[2] + 6}));
  JkMemFree(&stream);
  // No lists: nothing, status 0.
  JsCdTblInd empty{};
  n = 7;
  EXPECT_EQ(CdTblIndicatorCopious(&empty, &n, &stream), 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(stream, nullptr);
}

TEST_F(TblCopTest, TheLengthOfAStream) {
  struct Case {
    std::vector<float> words;
    int status, length;
  };
  const Case cases[] = {
      {{0}, 0, 1},                                 // no records
      {{2, 12, 1, 2, 3, 14, 5}, 0, 7},             // a pen has three operands
      {{1, 28, 2, 65, 66, 0, 0, 1, 1}, 0, 9},      // an image: n codes and four words
      {{1, 4, 2, 1, 0, 0, 2, 1, 1, 2, 2}, 0, 11},  // loops and their points
      {{2, 2, 0, 0, 1}, 1, 0},                     // past the block
      {{500001}, 1, 0},                            // too many records
      {{1.5f, 9, 1}, 1, 0},                        // no whole count
  };
  for (const Case& k : cases) {
    float* s = nullptr;
    ASSERT_EQ(JkMemAlloc(k.words.size() * sizeof(float), &s), 0);
    std::copy(k.words.begin(), k.words.end(), s);
    int len = -1;
    EXPECT_EQ(CdTblCopLen(s, &len), k.status) << k.words[0];
    EXPECT_EQ(len, k.length) << k.words[0];
    JkMemFree(&s);
  }
  int len = -1;
  EXPECT_EQ(CdTblCopLen(nullptr, &len), 0);
  EXPECT_EQ(len, 0);
}

TEST_F(TblCopTest, TheStoredDisplayObjectAndItsFailures) {
  Grid(kCdTableUser, 2, 2, 3);
  Texts();
  Line({1, 2, 3, 0, 0.0, 0.0, 40.0, 0.0});
  const int before = CountOfClass(kCdCop2Class);
  int cop = 0;
  ASSERT_EQ(CdTblCopCrt(&tbl, &cop), 0);
  EXPECT_GT(cop, 0);
  EXPECT_EQ(CountOfClass(kCdCop2Class), before + 1);
  EXPECT_EQ(doc->activeBin, Bin());
  // Out of memory: nothing made, no stream left.
  const long live = JkMemTestLiveBlocks();
  int failed = 0;
  for (long n = 1; n < 2000; ++n) {
    JkMemTestFailAt(n);
    int words = 0;
    float* s = nullptr;
    const int st = CdTblCopBuild(0, 1, &tbl, 0, 1, 0, &words, &s, &atList);
    JkMemTestFailAt(0);
    if (st == 0) {
      JkMemFree(&s);
      JkListDel(&atList);
      break;
    }
    ++failed;
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(atList, nullptr);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
  }
  EXPECT_GT(failed, 2);
}

}  // namespace
