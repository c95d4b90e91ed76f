// Text runs: plain lines, framed and positioned runs with their value and
// position codes, the second-tolerance marker and the composite first cell
// of frame rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "DmFailAt.h"
#include "DmTxtFragments.h"
#include "core/JkMem.h"
#include "dimcalc/DmTxtItem.h"
#include "dimcalc/DmTxtRun.h"
#include "dimeval/DimenInit.h"

namespace {

using Row = std::tuple<int, std::string, int>;  // kind, text, line mode

// Each test sends one run through a request into a block and compares the items that come out as
// rows of kind, text and line mode. Request builds both structures anew, Lines and Split call the
// plain or the framed function on them, and Rows reads the items back. The attributes in a are not
// rebuilt between calls, so a flag set for one case holds for the cases after it in the same test.
class TxtRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(JkDimenInit(0, 0), 0);
    ASSERT_EQ(dmAttrSet(6, &a), 0);
    a.diaPre = 0;
    a.precision = 2;
  }
  void TearDown() override {
    dmTextBndlFree(&block);
    dmVLFree(&req.text);
    JkDimenExit();
  }
  // Frees the last block and text before assigning new structures, which would otherwise lose the
  // pointers to their storage. The list gets one byte more than the run, so an empty run still
  // allocates, and count is the length without that byte.
  void Request(const std::string& run, int lineMode) {
    dmTextBndlFree(&block);
    block = JsDimTextBndl{};
    dmVLFree(&req.text);
    req = JsDmTextReq{1, lineMode, 0, 20.0, 0.0, {}};
    ASSERT_EQ(dmVLAlloc(kDmVLByte, static_cast<int>(run.size()) + 1, &req.text), 0);
    std::memcpy(req.text.data, run.data(), run.size());
    req.text.count = static_cast<int>(run.size());
  }
  std::vector<Row> Rows() const {
    std::vector<Row> out;
    for (int i = 0; i < block.lines.count; ++i)
      out.emplace_back(ItemOf(block, i).kind, TextOf(ItemOf(block, i)), ItemOf(block, i).lineMode);
    return out;
  }
  std::vector<Row> Lines(const std::string& run, int lineMode = 0) {
    Request(run, lineMode);
    EXPECT_EQ(dmTxtLinesAdd(&req, &block), 0);
    return Rows();
  }
  // The result is a copy of the rows, so it outlives the next Request. Every item must carry the
  // framed flag, including the composite cell and rows that continue on the same line.
  std::vector<Row> Split(const std::string& run, int lineMode = 0) {
    Request(run, lineMode);
    EXPECT_EQ(dmTxtRunSplit(&req, &a, &block), 0);
    for (int i = 0; i < block.lines.count; ++i) EXPECT_EQ(ItemOf(block, i).flags & kDmItemFramed, kDmItemFramed);
    return Rows();
  }
  JsDimAttr a{};
  JsDimTextBndl block{};
  JsDmTextReq req{};
};

TEST_F(TxtRun, PlainRunsAreOneItemALine) {
  // "\r\n" is one break, not two. The first item takes the request's line mode and the line after
  // the break takes mode 1.
  EXPECT_EQ(Lines("A\r\nB"), (std::vector<Row>{{2, "A", 0}, {2, "B", 1}}));
  EXPECT_EQ(Lines("A\r\nB", 2), (std::vector<Row>{{2, "A", 2}, {2, "B", 1}}));
  // Empty lines write no item, but a leading feed still counts: "A" gets mode 1 although the
  // request said 0.
  EXPECT_EQ(Lines("\nA\n"), (std::vector<Row>{{2, "A", 1}}));
  EXPECT_EQ(Lines("\n"), std::vector<Row>{});
  EXPECT_EQ(Lines("\n\n\r"), std::vector<Row>{});
  // A leading "[\n]" gives the text after it mode 2, while in the next case the same code after
  // "A" gives "B" mode 1.
  EXPECT_EQ(Lines("[\n]A"), (std::vector<Row>{{2, "A", 2}}));
  EXPECT_EQ(Lines("A[\n]B\n\n\rC"), (std::vector<Row>{{2, "A", 0}, {2, "B", 1}, {2, "C", 1}}));
  EXPECT_EQ(Lines("A[x]B"), (std::vector<Row>{{2, "A[x]B", 0}}));
  EXPECT_EQ(Lines("\xc3\xa9\nB"), (std::vector<Row>{{2, "\xc3\xa9", 0}, {2, "B", 1}}));
  Request("", 0);
  EXPECT_EQ(dmTxtLinesAdd(&req, &block), 0);
  EXPECT_EQ(block.lines.count, 0);
}

TEST_F(TxtRun, ValueAndPositionCodesInFramedRuns) {
  // [Val] is the value's own text, not the text after it.
  std::snprintf(a.prefix, sizeof a.prefix, "%s", "P");
  std::snprintf(a.suffix, sizeof a.suffix, "%s", "S");
  // Prefix, suffix, alternate units and a tolerance are all switched on, yet [Val] below gives the
  // bare 20.00, the request's value at precision 2.
  a.altFlag = 1;
  a.altPos = 2;
  a.tolType = 3;
  EXPECT_EQ(Split("a[Val]b"), (std::vector<Row>{{3, "a20.00b", 0}}));
  EXPECT_EQ(Split("[Val]x[Val]"), (std::vector<Row>{{3, "20.00x20.00", 0}}));
  // At the start of the run the position code becomes an item of its own, with mode 4 for the
  // request's mode 1 and mode 3 for 0. Further along the row it is replaced within the text.
  EXPECT_EQ(Split("[CPos]AB", 1), (std::vector<Row>{{3, "[JkX]q", 4}, {3, "AB", 0}}));
  EXPECT_EQ(Split("[CPos]AB", 0), (std::vector<Row>{{3, "[JkX]q", 3}, {3, "AB", 0}}));
  EXPECT_EQ(Split("A[CPos]B"), (std::vector<Row>{{3, "A[JkX]qB", 0}}));
  // In a framed run both the plain feed and "[\n]" give mode 2, where plain lines take mode 1.
  EXPECT_EQ(Split("A\nB[\n]C", 1), (std::vector<Row>{{3, "A", 1}, {3, "B", 2}, {3, "C", 2}}));
  EXPECT_EQ(Split("A\n\nB"), (std::vector<Row>{{3, "A", 0}, {3, "B", 2}}));  // an empty row: nothing
  Request("A", 0);
  req.text.count = -1;
  EXPECT_EQ(dmTxtRunSplit(&req, &a, &block), 0);
  EXPECT_EQ(block.lines.count, 0);
  // The count returns to the text's real length before TearDown frees the list.
  req.text.count = 1;
}

TEST_F(TxtRun, TheSecondToleranceCellStaysOnlyWithItsFlag) {
  const std::string text = "A[JkX]x<Tol2>0.1[JkX]xB";
  a.enableTol2 = 0;
  // The cut runs from the separator before the marker up to the next separator, so
  // "A[JkX]x<Tol2>0.1[JkX]xB" keeps one separator. With the flag on, only the marker itself goes.
  EXPECT_EQ(Split(text), (std::vector<Row>{{3, "A[JkX]xB", 0}}));
  EXPECT_EQ(Split("A[JkX]x<Tol2>0.1"), (std::vector<Row>{{3, "A", 0}}));  // to the row's end
  EXPECT_EQ(Split("A[JkX]x<Tol2>0.1\nC"), (std::vector<Row>{{3, "A", 0}, {3, "C", 2}}));
  a.enableTol2 = 1;
  EXPECT_EQ(Split(text), (std::vector<Row>{{3, "A[JkX]x0.1[JkX]xB", 0}}));
}

TEST_F(TxtRun, CompositeRowsShareTheirFirstCell) {
  // A row that shares its first cell loses that cell and the separator after it:
  // "[JkX]p[JkX]x0.2[JkX]xB" becomes "0.2[JkX]xB".
  a.compSymbol = 1;
  const std::string br = "[\n]";
  // All three rows begin with the same symbol cell: it stands once.
  EXPECT_EQ(Split("[JkX]p[JkX]x0.1[JkX]xA" + br + "[JkX]p[JkX]x0.2[JkX]xB" + br + "[JkX]p[JkX]x0.3"),
            (std::vector<Row>{{3, "[JkX]p", 3}, {3, "0.1[JkX]xA", 0}, {3, "0.2[JkX]xB", 2}, {3, "0.3", 2}}));
  // Rows 1 and 2 share it; the third row has its own.
  EXPECT_EQ(Split("[JkX]p[JkX]x0.1" + br + "[JkX]p[JkX]x0.2" + br + "[JkX]r[JkX]x0.3", 1),
            (std::vector<Row>{{3, "[JkX]p", 4}, {3, "0.1", 0}, {3, "0.2", 2}, {3, "[JkX]r[JkX]x0.3", 5}}));
  // Rows 2 and 3 share it: row 2 writes it as its own item.
  EXPECT_EQ(Split("[JkX]a[JkX]x1" + br + "[JkX]b[JkX]x2" + br + "[JkX]b[JkX]x3"),
            (std::vector<Row>{{3, "[JkX]a[JkX]x1", 0}, {3, "[JkX]b", 4}, {3, "2", 0}, {3, "3", 2}}));
  // Four rows are never composite.
  EXPECT_EQ(Split("[JkX]p[JkX]x1" + br + "[JkX]p[JkX]x2" + br + "[JkX]p[JkX]x3" + br + "[JkX]p[JkX]x4"),
            (std::vector<Row>{
                {3, "[JkX]p[JkX]x1", 0}, {3, "[JkX]p[JkX]x2", 2}, {3, "[JkX]p[JkX]x3", 2}, {3, "[JkX]p[JkX]x4", 2}}));
  // A row shorter than the cell it drops keeps nothing: a space stands for it.
  EXPECT_EQ(Split("[JkX]p" + br + "[JkX]p[JkX]x" + br + "[JkX]p"),
            (std::vector<Row>{{3, "[JkX]p", 3}, {3, " ", 0}, {3, " ", 2}, {3, " ", 2}}));
}

TEST_F(TxtRun, FrameRowClasses) {
  // The class tells which rows begin with the same cell: 4 for all three, 2 for the first two, 3
  // for the last two, 1 for no sharing. Four rows or a single one give 1.
  struct Case {
    const char* text;
    int cls;
  };
  const Case cases[] = {
      {"A[JkX]x1[\n]A[JkX]x2[\n]A[JkX]x3", 4},
      {"A[JkX]x1[\n]A[JkX]x2[\n]B[JkX]x3", 2},
      {"A[JkX]x1[\n]A[JkX]x2", 2},
      {"A[JkX]x1[\n]B[JkX]x2[\n]B[JkX]x3", 3},
      {"A[JkX]x1[\n]B[JkX]x2[\n]C[JkX]x3", 1},
      {"A[JkX]x1", 1},
      {"A[\n]A[\n]A[\n]A", 1},
      {"0123456789X[JkX]x1[\n]0123456789Y[JkX]x2[\n]0123456789Z", 4},  // ten characters compared
      {"A\nB", 1},                                                     // a plain line feed does not split frame rows
  };
  for (const Case& c : cases) {
    int cls = 0;
    ASSERT_EQ(dmTxtTolMarkScan(c.text, &cls), 0);
    EXPECT_EQ(cls, c.cls) << c.text;
  }
  int cls = 0;
  EXPECT_EQ(dmTxtTolMarkScan(nullptr, &cls), 1);
}

TEST_F(TxtRun, AFailedAllocationReturnsOne) {
  a.compSymbol = 1;
  const std::string text = "[JkX]p[JkX]x[Val][\n][JkX]p[JkX]x2[\n][JkX]p[JkX]x3";
  const long live = JkMemTestLiveBlocks();
  // Fails the first allocation, then the second and so on, until the call gets through without
  // meeting the failure.
  for (int fail = 1;; ++fail) {
    Request(text, 0);
    // Taken after Request, because the request's text is alive during the call. Once the block is
    // freed, any difference is storage the split left behind.
    const long before = JkMemTestLiveBlocks();
    bool reached = false;
    const int st = DmFailAt(fail, &reached, [&] { return dmTxtRunSplit(&req, &a, &block); });
    dmTextBndlFree(&block);
    EXPECT_EQ(JkMemTestLiveBlocks(), before) << "allocation " << fail;
    // An error without an injected failure stops at the assertion, so the loop cannot run on
    // forever.
    if (st == 0 || !reached) {
      ASSERT_EQ(st, 0) << "allocation " << fail << " was not reached";
      break;
    }
    EXPECT_EQ(st, 1);
  }
  dmVLFree(&req.text);
  EXPECT_EQ(JkMemTestLiveBlocks(), live);
}

}  // namespace
