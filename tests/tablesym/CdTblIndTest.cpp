// The indicator frame of a table being edited: the strips, row numbers
// and column letters, hidden rows and columns, the move arrow, the line
// under the heading rows, the outlines of the typed kinds, its failures.
#include <string>
#include <tuple>
#include <vector>

#include "TableFixture.h"
#include "core/JkMem.h"
#include "tablesym/CdTblInd.h"
#include "tablesym/CdTblQuery.h"

namespace {

using Label = std::tuple<std::string, double, double>;  // text, centre
using Rect = std::tuple<double, double, double, double>;

class TblIndTest : public TableTest {
 protected:
  void TearDown() override {
    CdTblIndDataFree(&ind);
    TableTest::TearDown();
  }
  std::vector<Label> Labels() {
    std::vector<Label> v;
    if (!ind.labels) return v;
    const auto* c = static_cast<const JsCdCell*>(ind.labels->data);
    for (int i = 0; i < ind.labels->count; ++i) v.emplace_back(c[i].text, c[i].textX, c[i].textY);
    return v;
  }
  static std::vector<Rect> Segs(const JsListObj* l) {
    std::vector<Rect> v;
    if (!l) return v;
    const auto* s = static_cast<const JsCdTblIndSeg*>(l->data);
    for (int i = 0; i < l->count; ++i) v.emplace_back(s[i].x1, s[i].y1, s[i].x2, s[i].y2);
    return v;
  }
  JsCdTblInd ind{};
};

TEST_F(TblIndTest, TheWholeTableWithTitleRowAndColumnZeroShown) {
  Grid(kCdTableUser, 4, 3, 3);
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  EXPECT_EQ(ind.orientation, 0);
  const std::vector<Rect> segs = Segs(ind.segs);
  ASSERT_EQ(segs.size(), 35u);
  const std::vector<Rect> frame = {
      {-6, 6, 60, 6}, {-6, 6, -6, -40},  {0, -40, -6, -40}, {60, 0, 60, 6},     // the strip frames
      {-6, 0, 0, 0},  {-6, -10, 0, -10}, {-6, -20, 0, -20}, {-6, -30, 0, -30},  // row separators
      {0, 0, 0, 6},   {20, 0, 20, 6},    {40, 0, 40, 6}};                       // column separators
  EXPECT_EQ(std::vector<Rect>(segs.begin(), segs.begin() + 11), frame);
  const std::vector<Label> labels = {{"1", -3, -5}, {"2", -3, -15}, {"3", -3, -25}, {"4", -3, -35},
                                     {"A", 10, 3},  {"B", 30, 3},   {"C", 50, 3}};
  EXPECT_EQ(Labels(), labels);
  // The label style: centred both ways, colour 16, the indicator's font.
  const JsCdCell& first = static_cast<const JsCdCell*>(ind.labels->data)[0];
  EXPECT_EQ(std::string(first.textAt.fontName), "Tarvo Simplex Roman");
  EXPECT_EQ(std::string(first.textAt.fontName2), "Tarvo Simplex Roman");
  EXPECT_EQ(first.textAt.color, 16);
  EXPECT_EQ(first.textAt.hAlign, 2);
  EXPECT_EQ(first.textAt.vAlign, 3);
  EXPECT_FLOAT_EQ(first.textAt.charAspect, 0.6f);
  EXPECT_FLOAT_EQ(first.textAt.charSpace, 0.1f);
  size_t bytes = 0;
  ASSERT_EQ(JkMemSize(first.text, &bytes), 0);
  EXPECT_EQ(bytes, 17u);
  // The move arrow: 24 joined segments from (-3, 6), 6 below it after 12, back at the end.
  for (size_t i = 12; i < 35; ++i) {
    EXPECT_EQ(std::get<0>(segs[i]), std::get<2>(segs[i - 1]));
    EXPECT_EQ(std::get<1>(segs[i]), std::get<3>(segs[i - 1]));
  }
  EXPECT_EQ(std::get<0>(segs[11]), -3.0);
  EXPECT_EQ(std::get<1>(segs[11]), 6.0);
  EXPECT_EQ(std::get<2>(segs[22]), -3.0);
  EXPECT_EQ(std::get<3>(segs[22]), 0.0);
  EXPECT_EQ(std::get<2>(segs[34]), -3.0);
  EXPECT_EQ(std::get<3>(segs[34]), 6.0);
  // No heading rows: no heading line; a user table: no outlines.
  for (double v : ind.line) EXPECT_EQ(v, 0.0);
  EXPECT_EQ(ind.outlines, nullptr);
}

TEST_F(TblIndTest, HiddenRowsAndColumnsKeepTheirNumbers) {
  Grid(kCdTableUser, 4, 4, 1);  // the title row hidden: data row i is numbered i
  C(2, 0).flags |= kCdCellHidden;
  C(0, 2).flags |= kCdCellHidden;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  const std::vector<Label> labels = {{"1", -3, -5}, {"3", -3, -15}, {"A", 10, 3}, {"B", 30, 3}, {"D", 50, 3}};
  EXPECT_EQ(Labels(), labels);
  // Frame 4, rows 2, columns 3 (column 0 and two shown), the arrow.
  EXPECT_EQ(Segs(ind.segs).size(), 4u + 2u + 3u + 24u);
}

TEST_F(TblIndTest, ColumnLettersRunToZZ) {
  Grid(kCdTableUser, 2, 28, 1);  // K 26 is column 26: "AA"
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  const std::vector<Label> labels = Labels();
  ASSERT_EQ(labels.size(), 1u + 28u);
  EXPECT_EQ(std::get<0>(labels[26]), "Z");
  EXPECT_EQ(std::get<0>(labels[27]), "AA");
  EXPECT_EQ(std::get<0>(labels[28]), "AB");
  CdTblIndDataFree(&ind);
  Grid(kCdTableUser, 2, 702, 1);
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  EXPECT_EQ(std::get<0>(Labels().back()), "ZZ");
  CdTblIndDataFree(&ind);
  Grid(kCdTableUser, 2, 703, 1);
  EXPECT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 1);
  CdTblIndDataFree(&ind);
  EXPECT_EQ(ind.labels, nullptr);
}

TEST_F(TblIndTest, NothingOutsideSizeStateZeroAndABackwardPieceFails) {
  Grid(kCdTableUser, 4, 3, 3);
  tbl.sizeState = 1;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  EXPECT_EQ(ind.segs, nullptr);
  EXPECT_EQ(ind.labels, nullptr);
  EXPECT_EQ(ind.outlines, nullptr);
  tbl.sizeState = 0;
  const JsCdBrkDesc back{1, 3, 2, 0.0, 0.0};
  EXPECT_EQ(CdTblIndicatorGet(&tbl, &back, &ind), 1);
  // A piece: its corner, numbers from its first row (after the title's 1).
  const JsCdBrkDesc piece{1, 2, 3, 100.0, 50.0};
  ASSERT_EQ(CdTblIndicatorGet(&tbl, &piece, &ind), 0);
  const std::vector<Label> rows = {{"3", 97, 35}, {"4", 97, 25}};
  const std::vector<Label> labels = Labels();
  EXPECT_EQ(std::vector<Label>(labels.begin(), labels.begin() + 2), rows);
}

TEST_F(TblIndTest, RowsGrowingUpwardPutTheStripsBelow) {
  Grid(kCdTableUser, 2, 2, 0);
  tbl.at.orientation = 1;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  EXPECT_EQ(ind.orientation, 1);
  double corner[2];
  CdTblTopLeftGet(&tbl, corner);
  const std::vector<Rect> segs = Segs(ind.segs);
  ASSERT_EQ(segs.size(), 4u + 1u + 1u + 24u);
  EXPECT_EQ(segs[0], Rect(corner[0] - 6, corner[1] - 6, corner[0] + 20, corner[1] - 6));
  // The arrow starts on the corner's line and ends the first half 6 below.
  EXPECT_EQ(segs[6], Rect(corner[0] - 3, corner[1], corner[0] - 4, corner[1] - 1.5));
  EXPECT_EQ(std::get<3>(segs[17]), corner[1] - 6);
}

TEST_F(TblIndTest, TheTypedKindsOutlineTheirTypeOneCells) {
  Grid(kCdTableBom, 4, 3, 0);
  tbl.headRows = 1;
  C(2, 1).type = 1;
  C(2, 1).colSpan = 2;  // one rectangle over two columns
  C(2, 2).type = 1;
  C(2, 2).covered = 1;
  C(3, 1).type = 1;
  C(3, 2).type = 0;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  EXPECT_EQ(Segs(ind.outlines), (std::vector<Rect>{{0, -20, 40, 10}, {0, -30, 20, 10}}));
  EXPECT_EQ(ind.line[0], 0.0);
  EXPECT_EQ(ind.line[1], -10.0);
  EXPECT_EQ(ind.line[2], 40.0);
  EXPECT_EQ(ind.line[3], -10.0);
  CdTblIndDataFree(&ind);
  tbl.kind = kCdTableHidden;
  ASSERT_EQ(CdTblIndicatorGet(&tbl, nullptr, &ind), 0);
  EXPECT_EQ(ind.outlines, nullptr);
}

TEST_F(TblIndTest, AFailedAllocationLeavesWhatWasMadeForTheRelease) {
  Grid(kCdTableBom, 4, 3, 3);
  tbl.headRows = 1;
  C(2, 1).type = 1;
  const long live = JkMemTestLiveBlocks();
  int failures = 0;
  for (long n = 1; n < 400; ++n) {
    JkMemTestFailAt(n);
    const int st = CdTblIndicatorGet(&tbl, nullptr, &ind);
    JkMemTestFailAt(0);
    CdTblIndDataFree(&ind);
    EXPECT_EQ(JkMemTestLiveBlocks(), live) << "allocation " << n;
    if (st == 0) break;
    ++failures;
  }
  EXPECT_GT(failures, 3);
}

}  // namespace
