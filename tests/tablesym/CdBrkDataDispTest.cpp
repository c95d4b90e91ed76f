// The pieces of a broken drawing table drawn and picked: their display made
// from the table's rows, the export pass's cell texts, the indicator while
// highlighted, and the pick reporting the table with the piece.
#include <string>
#include <vector>

#include "CopWords.h"
#include "DbLogged.h"
#include "TableFixture.h"
#include "access/CdErr.h"
#include "annotobj/CdBrkData.h"
#include "base/ApBase.h"
#include "curve/CdCop2.h"
#include "dimcalc/DmHostFn.h"
#include "entity/SmallClassFixture.h"
#include "disp/DispPubVars.h"
#include "om/OmMethods.h"
#include "om/OmMsg.h"
#include "pick/CdPickRec.h"
#include "pick/CdPickState.h"

namespace {

namespace Ap = Halvern::Tarvo::Ap;

std::vector<std::string> exported;  // the texts offered to the export entry
int streams = 0;                    // the streams handed to the export entry
int ExportText(const DiExportText* x) {
  exported.emplace_back(x->text);
  return 1;
}
int ExportStream(const DiWireAttr*, int, const float*) {
  ++streams;
  return 0;
}
int curObj = -1;
int CurObj() { return curObj; }
int copPick = 0;  // what a display object answers to a pick
int CopPick(JsObjHandle*, JsObjMsg*) { return copPick; }
int filterAnswer = 0;
int Filter(JsObjHandle*) { return filterAnswer; }
struct Report {
  int table = -1;
  JsCdBrkDesc piece{};
  const void* pick = nullptr;
};
Report reported;
void Picked(JsObjHandle* t, const void* piece, const void* pick) {
  reported.table = t->idx;
  if (piece) reported.piece = *static_cast<const JsCdBrkDesc*>(piece);
  reported.pick = pick;
}

class BrkDataDispTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    SheetTarget();
    CdCop2ClassSetup();
    exported.clear();
    streams = 0;
    curObj = -1;
    copPick = 0;
    filterAnswer = 0;
    reported = Report{};
    CdErrObjClassReportTestReset();
  }
  void TearDown() override {
    Ap::Base::instance()->reset();
    if (YeDispPubVars* pv = YeDispPubVars::get(nullptr)) {
      pv->drawKind = 0;
      pv->exportText = nullptr;
      pv->exportStream = nullptr;
    }
    JgCdActHighLightFlag = 0;
    TableTest::TearDown();
  }
  // A 3 x 2 table broken into rows 0..1 and row 2, the cells' texts given.
  JsObjHandle Broken(const std::vector<std::string>& cellTexts) {
    JsCdTbl t = Bare(kCdTableUser, 3, 2);
    t.cells = MeasuredCells(3, 2, &texts);
    for (size_t i = 0; i < cellTexts.size(); ++i) texts[i] = cellTexts[i];
    auto* c = static_cast<JsCdCell*>(t.cells->data);
    for (size_t i = 0; i < texts.size(); ++i) c[i].text = const_cast<char*>(texts[i].c_str());
    JkListMk(2, static_cast<int>(sizeof(JsCdBrkDesc)), 2, 5, 0, &t.subTbls);
    const JsCdBrkDesc subs[2] = {{0, 0, 1, 10.0, 20.0}, {0, 2, 2, 60.0, 20.0}};
    for (int i = 0; i < 2; ++i) JkListSet(t.subTbls, i, &subs[i]);
    JsObjHandle h = Make(t);
    JkListDel(&t.subTbls);
    T(h)->dispState = 0;  // placed
    pieces = Entries(T(h)->brkData);
    EXPECT_EQ(pieces.size(), 2u);
    return h;
  }
  int Msg(int idx, int method, void* arg1 = nullptr) {
    JsObjMsg m{};
    m.method = static_cast<uint32_t>(method);
    m.arg1 = reinterpret_cast<uintptr_t>(arg1);
    m.depth = 250;
    m.end = -1;
    JsObjHandle o{idx, nullptr, 0};
    return OmDocObjMsg(doc, Bin(), &o, &m);
  }
  const JsCdBrkData* B(int idx) { return Rec<JsCdBrkData>(idx); }
  std::vector<std::string> texts;
  std::vector<int> pieces;
};

TEST_F(BrkDataDispTest, EachPieceTakesTheDisplayOfItsOwnRowsOnce) {
  JsObjHandle h = Broken({});
  ASSERT_EQ(Msg(h.idx, kOmMethodDisp), 0);  // the table draws its pieces
  for (int p : pieces) {
    const int d = B(p)->disp1;
    ASSERT_EQ(OmBinObjClassIdx(Bin(), d), kCdCop2Class) << p;
    EXPECT_EQ(OmBinObjClassIdx(Bin(), B(p)->disp2), kCdClsNullDisp);  // no highlight, no indicator
    const JsOmObj* o = Head(d);
    const CopRecs recs = CopRecords(static_cast<const float*>(o->record), o->size / 4);
    EXPECT_EQ(CopOnly(recs, 14).size(), 1u);  // the layer, once
    // The frame starts at the piece's corner: two rows 4 high (the second
    // piece repeats the heading row above its own), two columns 8 wide.
    const CopRecs l = CopOnly(recs, 2);
    ASSERT_GE(l.size(), 4u);
    const float x = static_cast<float>(B(p)->x), y = static_cast<float>(B(p)->y);
    EXPECT_EQ(l[0], (std::vector<float>{2, x, y, x + 16, y}));
    EXPECT_EQ(l[2], (std::vector<float>{2, x + 16, y - 8, x, y - 8}));
  }
  const int first = B(pieces[0])->disp1;
  ASSERT_EQ(Msg(pieces[0], kOmMethodDispEdges), 0);  // drawn again: kept
  EXPECT_EQ(B(pieces[0])->disp1, first);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), first), kCdCop2Class);
}

TEST_F(BrkDataDispTest, WhileHighlightedThePieceShowsTheTablesIndicator) {
  Broken({});
  JgCdActHighLightFlag = -1;
  ASSERT_EQ(Msg(pieces[1], kOmMethodDisp), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(pieces[1])->disp1), kCdCop2Class);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(pieces[1])->disp2), kCdCop2Class);
  EXPECT_EQ(JgCdActHighLightFlag, -1);
}

TEST_F(BrkDataDispTest, APreHighlightOfAnotherObjectDrawsNothing) {
  Broken({});
  Ap::Base::instance()->setFunction<DmHostCurObjFn>(kDmHostCurObj, CurObj);
  JgCdActHighLightFlag = 50;
  curObj = pieces[0] + 1000;  // another object
  ASSERT_EQ(Msg(pieces[0], kOmMethodDisp), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(pieces[0])->disp1), kCdClsNullDisp);
  // The piece itself, or its table, is drawn.
  curObj = pieces[0];
  ASSERT_EQ(Msg(pieces[0], kOmMethodDisp), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(pieces[0])->disp1), kCdCop2Class);
  curObj = B(pieces[1])->parent;
  ASSERT_EQ(Msg(pieces[1], kOmMethodDisp), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(pieces[1])->disp1), kCdCop2Class);
  EXPECT_EQ(JgCdActHighLightFlag, 50);
}

TEST_F(BrkDataDispTest, APieceWithoutItsTableIsReportedAndKeepsItsPlaceholder) {
  const JsCdBrkDesc d{0, 0, 1, 0, 0};
  JsObjHandle b{};
  ASSERT_EQ(CdBrkDataCreate(&d, &b), 0);
  JkErrTestClear();
  ASSERT_EQ(Msg(b.idx, kOmMethodDisp), 0);
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(b.idx)->disp1), kCdClsNullDisp);
  EXPECT_EQ(DbLoggedCount(kDbErrObjClassReport), 1);
}

TEST_F(BrkDataDispTest, TheExportPassHandsOverTheCellTextsWithoutTheirCodes) {
  // Rows 0 and 1 are the first piece's; row 2 is the other piece's.
  Broken(
      {"abc[JkMTHBOX]def", "a[JkMTHBOX]b[JkMTHBOX]c", "[JkIMG1]x[JkIMG2]", "[JkIMG kept", "[JkMTHBOX]", "other piece"});
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  ASSERT_NE(pv, nullptr);
  pv->drawKind = kDiDrawKindExport;
  pv->exportText = ExportText;
  pv->exportStream = ExportStream;
  ASSERT_EQ(Msg(pieces[0], kOmMethodDisp), 0);
  // The heading mode leaves the corner cell (row 0, column 0) out.
  EXPECT_EQ(exported, (std::vector<std::string>{"ab[JkMTHBOX]c", "x[JkIMG2]", "[JkIMG kept"}));
  EXPECT_EQ(streams, 4);                                                    // each text taken, then the image pass
  EXPECT_EQ(OmBinObjClassIdx(Bin(), B(pieces[0])->disp1), kCdClsNullDisp);  // nothing stored
}

TEST_F(BrkDataDispTest, ATextLeftEmptyIsNotOfferedAndARefusedOneNotDrawn) {
  Broken({"", "abc[JkMTHBOX]def", "[JkMTHBOX]", "x"});
  YeDispPubVars* pv = YeDispPubVars::get(nullptr);
  pv->drawKind = kDiDrawKindExport;
  pv->exportText = [](const DiExportText* x) {
    exported.emplace_back(x->text);
    return 0;  // the entry takes the text itself: no stream for it
  };
  pv->exportStream = ExportStream;
  ASSERT_EQ(Msg(pieces[0], kOmMethodDisp), 0);
  EXPECT_EQ(exported, (std::vector<std::string>{"abcdef", "x"}));
  EXPECT_EQ(streams, 1);  // the image pass alone
}

TEST_F(BrkDataDispTest, AHitOnThePieceReportsTheTableWithThePiece) {
  JsObjHandle h = Broken({});
  ASSERT_EQ(Msg(pieces[1], kOmMethodDisp), 0);
  OmMethodSet(kCdCop2Class, kOmMethodPick, CopPick);
  OmMethodSet(kCdClsNullDisp, kOmMethodPick, CopPick);
  Ap::Base::instance()->setFunction<DmHostTblPickedFn>(kDmHostTblPicked, Picked);
  ClassPick pick(kCdClsTable);
  // No hit: nothing offered, nothing reported.
  EXPECT_EQ(Msg(pieces[1], kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, -1);
  EXPECT_EQ(reported.table, -1);
  // A hit: the table offered to the test, then reported with the piece.
  copPick = 99999;
  EXPECT_EQ(Msg(pieces[1], kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(ClassPick::picked, h.idx);
  EXPECT_EQ(reported.table, h.idx);
  EXPECT_EQ(reported.piece.index, pieces[1]);
  EXPECT_EQ(reported.piece.firstRow, 2);
  EXPECT_EQ(reported.piece.lastRow, 2);
  EXPECT_EQ(reported.piece.x, 60.0);
  EXPECT_EQ(reported.pick, &pick.rec);
}

TEST_F(BrkDataDispTest, TheFilterSendsAMissOnToTheIndicator) {
  Broken({});
  int calls = 0;
  static int* seen = nullptr;
  seen = &calls;
  OmMethodSet(kCdClsNullDisp, kOmMethodPick, [](JsObjHandle*, JsObjMsg*) {
    ++*seen;
    return 7;
  });
  ClassPick pick(kCdClsTable);
  // The piece's display misses and answers 7: it stands without the filter.
  EXPECT_EQ(Msg(pieces[0], kOmMethodPick, &pick.rec), 7);
  EXPECT_EQ(calls, 1);
  Ap::Base::instance()->setFunction<DmHostTblHiliteFn>(kDmHostTblHilite, Filter);
  filterAnswer = 1;  // the indicator is asked as well
  EXPECT_EQ(Msg(pieces[0], kOmMethodPick, &pick.rec), 7);
  EXPECT_EQ(calls, 3);
  // A piece of no table is not picked.
  const JsCdBrkDesc d{0, 0, 1, 0, 0};
  JsObjHandle b{};
  ASSERT_EQ(CdBrkDataCreate(&d, &b), 0);
  EXPECT_EQ(Msg(b.idx, kOmMethodPick, &pick.rec), 0);
  EXPECT_EQ(calls, 3);
}

}  // namespace
