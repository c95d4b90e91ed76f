// The loop object's exchange with table loops: its description for a
// table, its export with its coedges and the allocation walk of that export,
// the write back from a table loop, and the converter's reference check.
#include <array>
#include <cstring>
#include <string>

#include "DumpText.h"
#include "LoopFixture.h"
#include "access/CdObjName.h"
#include "ReportedLines.h"
#include "entity/CdVertexEdge.h"
#include "geom/GeomCopy.h"
#include "om/OmArray.h"
#include "om/OmCopy.h"
#include "pick/CdPickRec.h"
#include "display/DisplayHooks.h"

namespace {

using LoopObjTest = LoopTest;

// The face class's shell look-up, as a test gives it: shell 2 for any face
// object above 0.
int FaceShell(int face, int* shell) {
  *shell = face >= 1 ? 2 : -1;
  return face >= 1 ? 0 : 1;
}

// The look-up installed for the test's lifetime.
struct ShellLookup {
  JsDbDispPartCalls saved = JgDbDispPartCalls;
  ShellLookup() { JgDbDispPartCalls.faceInqShell = FaceShell; }
  ~ShellLookup() { JgDbDispPartCalls = saved; }
};

TEST_F(LoopObjTest, InfoDescribesTheLoopForATable) {
  ShellLookup lookup;
  const int face = Plain(kCdClsFace, std::array<int32_t, 4>{});
  const int loop = Loop(Square(), face);
  Lp(loop)->box[1] = 6.0;
  Lp(loop)->nextOuter = 41;
  Lp(loop)->firstInner = 42;
  JsObjHandle h{loop, nullptr, 0};
  JsLoop tl{};
  ASSERT_EQ(CdLoopInfoGet(&h, &tl), 0);
  EXPECT_EQ(tl.box[1], 6.0);
  EXPECT_EQ(tl.face_indx.a, 2);
  EXPECT_EQ(tl.face_indx.b, face);
  EXPECT_EQ(tl.lp_nxt, 41);
  EXPECT_EQ(tl.lp_in, 42);
  ASSERT_NE(tl.list_uvcv, nullptr);
  EXPECT_EQ(tl.list_uvcv->count, 0);
  EXPECT_EQ(tl.list_uvcv->capacity, 4);
  JkListDel(&tl.list_uvcv);
  // A loop whose face gives no shell, and a non-loop.
  JsLoop none{};
  JsObjHandle faceless{Loop({}), nullptr, 0};
  EXPECT_EQ(CdLoopInfoGet(&faceless, &none), 1);
  EXPECT_EQ(none.list_uvcv, nullptr);
  JsObjHandle line{Line(0, 0, 1, 0), nullptr, 0};
  EXPECT_EQ(CdLoopInfoGet(&line, &none), 1);
}

TEST_F(LoopObjTest, InfoWithoutTheShellLookUpFailsAndSaysSo) {
  const JsDbDispPartCalls saved = JgDbDispPartCalls;
  JgDbDispPartCalls.faceInqShell = nullptr;
  const int loop = Loop(Square(), Plain(kCdClsFace, std::array<int32_t, 4>{}));
  JsObjHandle h{loop, nullptr, 0};
  JsLoop tl{};
  EXPECT_EQ(CdLoopInfoGet(&h, &tl), 1);
  EXPECT_EQ(tl.list_uvcv, nullptr);
  EXPECT_EQ(DbLoggedCount(kDbErrNoService), 1);
  JgDbDispPartCalls = saved;
}

TEST_F(LoopObjTest, ExportThenCoedgesFillItsTableLoop) {
  ShellLookup lookup;
  const int face = Plain(kCdClsFace, std::array<int32_t, 4>{});
  const std::vector<int> sq = Square();
  const int loop = Loop(sq, face);
  JsApplTopTable* t = Table();
  JsListObj* ents = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 8, 4, 0, &ents), 0);
  JsTtBrepCtx ctx{t, ents, 0, 0, 0};
  JsObjMsg m;
  JsObjMsgInit(&m, kOmMethodTtAdd);
  m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, loop, &m), 0);
  for (int p : sq) ASSERT_EQ(OmDocObjMsgIdx(doc, bin, p, &m), 0);
  ASSERT_EQ(JkTtCount(t->tbl_loop), 1);
  JsLoop* tl = nullptr;
  ASSERT_EQ(JkTtGetPtr(t->tbl_loop, 0, &tl), 0);
  EXPECT_EQ(JkTtCount(tl->list_uvcv), 4);
  JsDbIdx rec{};
  ASSERT_EQ(JkListGet(t->list_idxs, tl->db_idx, &rec), 0);
  EXPECT_EQ(rec.cnt, 1);
  EXPECT_EQ(rec.idx, -1);
  EXPECT_EQ(rec.db, loop);
  JsTtBrepEnt e{};
  ASSERT_EQ(JkListGet(ents, 0, &e), 0);
  EXPECT_EQ(e.cls, kCdClsLoop);
  EXPECT_EQ(e.pos, 0);
  EXPECT_EQ(e.unused, -1);
  EXPECT_EQ(e.obj, loop);
  EXPECT_EQ(Lp(loop)->tableIdx, 0);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Pe(sq[static_cast<size_t>(k)])->tableIdx, k);
  // The coedge's table reference names {loop, pre-edge} now.
  int32_t ref[2] = {};
  ASSERT_EQ(Send(sq[2], kOmMethodTtRef, nullptr, ref), 0);
  EXPECT_EQ(ref[0], 0);
  EXPECT_EQ(ref[1], 2);
  // A modified conversion gives no database index record.
  ctx.modified = 1;
  const int idxs = JkTtCount(t->list_idxs);
  ASSERT_EQ(OmDocObjMsgIdx(doc, bin, loop, &m), 0);
  ASSERT_EQ(JkTtGetPtr(t->tbl_loop, 1, &tl), 0);
  EXPECT_EQ(tl->db_idx, -1);
  EXPECT_EQ(tl->mod, JK_TT_MODIFIED);
  EXPECT_EQ(JkTtCount(t->list_idxs), idxs);
  JkListDel(&ents);
}

TEST_F(LoopObjTest, WritingFromATableLoopMapsItsFaceAndLoops) {
  const int loop = Loop({});
  const int nextObj = Loop({});
  JsListObj* ents = nullptr;
  ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 4, 2, 0, &ents), 0);
  for (const JsTtBrepEnt e : {JsTtBrepEnt{kCdClsFace, 3, -1, 700}, JsTtBrepEnt{kCdClsLoop, 1, -1, nextObj}}) {
    ASSERT_EQ(JkListSet(ents, ents->count, &e), 0);
  }
  JsTtBrepCtx ctx{Table(), ents, 0, 0, 0};
  JsLoop tl{};
  tl.box[0] = -1.0;
  tl.box[1] = 1.0;
  tl.face_indx = JsXRef2{0, 3};
  tl.lp_nxt = 1;
  tl.lp_in = -1;
  JsObjHandle h{loop, nullptr, 0};
  ASSERT_EQ(CdLoopSetFromTt(&h, &ctx, &tl, 6), 0);
  EXPECT_EQ(Lp(loop)->face, 700);
  EXPECT_EQ(Lp(loop)->nextOuter, nextObj);
  EXPECT_EQ(Lp(loop)->firstInner, -1);
  EXPECT_EQ(Lp(loop)->tableIdx, 6);
  EXPECT_EQ(Lp(loop)->box[0], -1.0);
  // A table face without an object.
  tl.face_indx = JsXRef2{0, 9};
  Lp(loop)->face = 12;
  EXPECT_EQ(CdLoopSetFromTt(&h, &ctx, &tl, 7), 1);
  EXPECT_EQ(DbLoggedCount(kDbErrLoopNoFace), 1);
  EXPECT_EQ(Lp(loop)->face, 12);
  EXPECT_EQ(Lp(loop)->tableIdx, 6);
  JkListDel(&ents);
}

}  // namespace

namespace {

// Every allocation of a loop's and its coedges' export failed in turn: the
// failed step leaves the table, its index records and the entries as they
// were, and a later run succeeds.
TEST_F(LoopObjTest, AFailedExportLeavesTheTableAsItWas) {
  ShellLookup lookup;
  const int face = Plain(kCdClsFace, std::array<int32_t, 4>{});
  const std::vector<int> sq = Square();
  const int loop = Loop(sq, face);
  for (int target : {loop, sq[0]}) {
    bool succeeded = false;
    for (long n = 1; n < 64 && !succeeded; ++n) {
      JsApplTopTable t{};
      ASSERT_EQ(JkTopTabResiz(1, 1, 0, 1, 1, 1, 1, 1, &t), 0);
      JsListObj* ents = nullptr;
      ASSERT_EQ(JkListMk(2, sizeof(JsTtBrepEnt), 1, 1, 0, &ents), 0);
      JsTtBrepCtx ctx{&t, ents, 0, 0, 0};
      JsObjMsg m;
      JsObjMsgInit(&m, kOmMethodTtAdd);
      m.arg1 = reinterpret_cast<uintptr_t>(&ctx);
      // The coedge's loop is in the table first.
      JsLoop* tl = nullptr;
      if (target != loop) {
        ASSERT_EQ(OmDocObjMsgIdx(doc, bin, loop, &m), 0);
        ASSERT_EQ(JkTtGetPtr(t.tbl_loop, 0, &tl), 0);
      }
      const int loops = JkTtCount(t.tbl_loop), idxs = JkTtCount(t.list_idxs), entries = ents->count;
      const int pres = tl ? JkTtCount(tl->list_uvcv) : 0;
      JkMemTestFailAt(n);
      const int st = OmDocObjMsgIdx(doc, bin, target, &m);
      JkMemTestFailAt(0);
      if (st == 0) {
        succeeded = true;
        EXPECT_EQ(ents->count, entries + 1);
      } else {
        EXPECT_EQ(st, 1) << n;
        EXPECT_EQ(JkTtCount(t.tbl_loop), loops) << n;
        EXPECT_EQ(JkTtCount(t.list_idxs), idxs) << n;
        EXPECT_EQ(ents->count, entries) << n;
        if (tl) {
          EXPECT_EQ(JkTtCount(tl->list_uvcv), pres) << n;
        }
      }
      JkListDel(&ents);
      JkTopTabDel(&t);
    }
    EXPECT_TRUE(succeeded) << target;
  }
}

}  // namespace

namespace {

TEST_F(LoopObjTest, TheConverterCheckReportsTheIndexAndEveryReference) {
  const int loop = Loop({});
  const int next = Loop({});
  Lp(loop)->tableIdx = 4;
  Lp(loop)->nextOuter = next;
  Lp(next)->tableIdx = 1;
  Lp(loop)->firstInner = 22;
  JsLoop tl{};
  tl.lp_nxt = 1;
  tl.lp_in = -1;
  JsObjHandle lh{loop, nullptr, 0};
  // The next loop's reference names lp_nxt; object 22 is none while lp_in
  // names none too, which is still a wrong reference.
  JsTtChkReport lr{};
  ASSERT_EQ(CdLoopTtCompare(&lr, 5, &tl, &lh), 0);
  EXPECT_EQ(ReportedLines(&lh, &lr),
            (std::vector<std::string>{" has invalid TT index (4 --> 5).", " has invalid first-inner-loop reference."}));
  // Both words negative: nothing; the right index: nothing.
  Lp(loop)->firstInner = -1;
  ASSERT_EQ(CdLoopTtCompare(&lr, 4, &tl, &lh), 0);
  EXPECT_EQ(lr.lines, 0);
  EXPECT_EQ(lr.text, nullptr);

  const int p = Coedge(31, 0, 1, 1, 1, 32);
  Pe(p)->loop = loop;
  Pe(p)->next = 33;
  Pe(p)->tableIdx = 2;
  JsPreEdge pe{};
  pe.loop_index = 4;
  pe.edg_indx = 7;
  pe.next = 3;
  pe.uvcv = 9;
  JsObjHandle ph{p, nullptr, 0};
  JsTtChkReport pr{};
  ASSERT_EQ(CdPedgeTtCompare(&pr, nullptr, 2, &pe, &ph), 0);
  EXPECT_EQ(ReportedLines(&ph, &pr),
            (std::vector<std::string>{" has invalid associated-edge reference.",
                                      " has invalid next-pre-edge reference.", " has invalid geometry reference."}));
  // Another class: 1, nothing reported.
  JsTtChkReport none{};
  EXPECT_EQ(CdLoopTtCompare(&none, 0, &tl, &ph), 1);
  EXPECT_EQ(CdPedgeTtCompare(&none, nullptr, 0, &pe, &lh), 1);
  EXPECT_EQ(none.lines, 0);
  EXPECT_EQ(none.text, nullptr);
}

// The report's own lines: the wrong number, and nothing without a report.
TEST_F(LoopObjTest, TheReportKeepsEachLineInOrder) {
  const int loop = Loop({});
  JsObjHandle h{loop, nullptr, 0};
  JsTtChkReport rep{};
  CdObjCountErrPrint(&rep, &h, "edge");
  TtChkReportIdx(&rep, 3, 3, &h);
  TtChkReportIdx(&rep, 3, -1, &h);
  TtChkReportRef(&rep, -1, -1, -1, "parent", &h);
  TtChkReportRef(&rep, -1, -1, 0, "parent", &h);
  // The exact text: each line ends in its own end of line.
  char who[300] = "";
  ASSERT_EQ(CdObjClassAndName(&h, who, sizeof who), 0);
  const std::string w = who;
  ASSERT_NE(rep.text, nullptr);
  EXPECT_EQ(std::string(rep.text), w + " has the wrong number of edges\n" + w + " has invalid TT index (-1 --> 3).\n" +
                                       w + " has invalid parent reference.\n");
  EXPECT_EQ(ReportedLines(&h, &rep),
            (std::vector<std::string>{" has the wrong number of edges", " has invalid TT index (-1 --> 3).",
                                      " has invalid parent reference."}));
  EXPECT_EQ(rep.lines, 0);
  EXPECT_EQ(rep.text, nullptr);
  // A line whose text cannot be grown is lost; the earlier ones stay.
  CdObjCountErrPrint(&rep, &h, "edge");
  const std::string kept = rep.text;
  JkMemTestFailAt(1);
  CdObjCountErrPrint(&rep, &h, "face");
  JkMemTestFailAt(0);
  EXPECT_EQ(rep.lines, 1);
  EXPECT_EQ(rep.lost, 1);
  EXPECT_EQ(std::string(rep.text), kept);
  TtChkReportFree(&rep);
  CdObjCountErrPrint(nullptr, &h, "edge");
  TtChkReportIdx(nullptr, 1, 2, &h);
}

}  // namespace
