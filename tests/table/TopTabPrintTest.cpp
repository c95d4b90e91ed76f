// The table dumps: the exact lines of every record printer, the section
// ranges, the whole-table dump and the interactive menu.
#include <cstdio>
#include <functional>
#include <string>

#include "TtBuild.h"
#include "core/JkStr.h"
#include "geom/GeomNames.h"
#include "table/TopTabPrint.h"
#include "table/TtRecFlags.h"

using namespace tttest;

namespace {

// What fn writes to a temporary stream, and its status.
template <class Fn>
std::pair<std::string, int> Out(Fn fn) {
  // A status of -1 comes from neither printer outcome the tests expect (0 or 1), so a missing
  // temporary file shows up as a failed comparison and not as an empty dump.
  FILE* f = std::tmpfile();
  if (!f) return {"no file", -1};
  const int st = fn(f);
  // The stream was last written to, and C asks for a flush or a repositioning before the same
  // stream is read; the rewind also puts the reading position at the first byte.
  std::fflush(f);
  std::rewind(f);
  std::string s;
  // c stays an int until it has been compared with EOF: narrowed to char first, a byte 0xFF could
  // be taken for the end of the text.
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) s.push_back(static_cast<char>(c));
  std::fclose(f);
  return {s, st};
}

// A stream holding text, for the menu's answers.
struct Input {
  // Stays null when no temporary file can be had; the constructor and the destructor both check
  // for that. Otherwise this object owns the stream and closes it, so the menu under test must
  // not.
  FILE* f = std::tmpfile();
  explicit Input(const std::string& text) {
    if (!f) return;
    std::fputs(text.c_str(), f);
    // Puts the menu's first read at the start of the text; without it the menu would meet the end
    // of the input at once.
    std::rewind(f);
  }
  ~Input() {
    if (f) std::fclose(f);
  }
};

// The menu's own text, captured while it runs.
struct MenuCapture {
  // Capture is on for the object's lifetime, so it is switched off even when an ASSERT leaves the
  // test early. Tests that loop over cases make a new one per case and compare the whole text,
  // which relies on a new capture starting empty.
  MenuCapture() { JkPrintTestCapture(1); }
  ~MenuCapture() { JkPrintTestCapture(0); }
  std::string Text() const { return JkPrintTestOutput(); }
};

// One showing of the menu. The tests join as many copies as there should be showings, so the text
// of menu.Text() also tells how often the menu came round. The numbers here are not the section
// keys: choice 6 prints the section that JkTopTabPrint2 knows as key 7.
const std::string kMenu =
    "\n\n \n\n Select Topology Table data to print: 0] to Exit. \n\n"
    " 1] SHELL      2] LOOP     3] EDGE     4] VERTEX  \n\n"
    " 5] LOCAL GEOMETRY      6] DATABASE INDEX     \n";

// An edge record with n pre-images {10 + i, i} and no vertices.
int EdgeWithImages(JsApplTopTable* tt, int n) {
  // Zeroing alone is not enough: the -1 entries in kEdgeHead are not set here by hand but come
  // with the initialised record. The state is set after JkTopTabObjInit because its argument 3
  // leaves a record that prints as ADDED.
  JsEdge e{};
  JkTopTabObjInit(6, 3, &e);
  e.mod = JK_TT_UN_MODIFIED;
  e.interval[0] = 0.0;
  e.interval[1] = 1.0;
  const int idx = Append<JsEdge>(tt->tbl_edge, 6, &e);
  // The two numbers differ in every pair, so a printer that swapped them or shifted the index
  // would be seen: i = 2 gives <12, 2>.
  for (int i = 0; i < n; ++i) AppendRef(At<JsEdge>(tt->tbl_edge, idx)->list_img, {10 + i, i});
  return idx;
}

// The unit square face of TtBuild's SquareFace, every record UN_MODIFIED.
struct Square {
  // Positions as Builder reports them, -1 until then. The face position counts within the shell's
  // own face list, not within a list of the table.
  int shell = -1, face = -1, loop = -1;
};

// On an empty table this gives shell, face and loop 0, with four pre-edges and four vertices;
// other tests use index 4 as the first one past the end. The common state is set last so that the
// expected lines do not depend on the state Builder gives its records.
Square MakeSquare(JsApplTopTable* tt) {
  Builder b(tt);
  Square sq;
  sq.shell = b.SquareFace(1.0, &sq.face, &sq.loop);
  SetAllMod(tt, JK_TT_UN_MODIFIED);
  return sq;
}

// A list of 4-byte entries holding one value: no record list has that
// element size, so every record read from it fails.
struct OtherSizeList {
  // The one value matters: index 0 exists and the count is 1, so a read of record 0 is refused for
  // its element size and not for its position. EXPECT is used because the ASSERT macros return
  // from the function, which a constructor does not allow.
  JsListObj* list = nullptr;
  OtherSizeList() {
    EXPECT_EQ(JkListMk(2, 4, 2, 2, 0, &list), 0);
    EXPECT_EQ(AppendInt(list, 3), 0);
  }
  ~OtherSizeList() { JkListDel(&list); }
};

// A shell whose face list reads as another element size for one scope.
struct BrokenFaceList {
  // Member order carries the logic: saved takes the real list before the constructor's body puts
  // the other one in its place. On the way out the destructor's body restores the real list first,
  // and the member other is destroyed after it, so the shell does not point to a deleted list when
  // the table is torn down.
  JsShell* shl;
  JsListObj* saved;
  OtherSizeList other;
  explicit BrokenFaceList(JsShell* s) : shl(s), saved(s->list_face) { shl->list_face = other.list; }
  ~BrokenFaceList() { shl->list_face = saved; }
};

// The three lines of the edge made by EdgeWithImages, whatever its number of pre-images. They hold
// for a record at index 0 only, since the bracket shows the index.
const std::string kEdgeHead =
    "[0] db_idx1=-1  db_idx2=-1  type=EDG_STD  , mod=UN_MODIFIED, ext=1\n"
    "    Domain: [0.000000, 1.000000], vertices=<-1,-1>, geom_idx=-1\n"
    "    cont=-1\n";

}  // namespace

using TopTabPrintTest = TableTest;

// 8 is the first number after the legend's last key. An unknown key is answered with text and
// status 0, so callers cannot tell it from a printed section by the status.
TEST_F(TopTabPrintTest, UnknownKeyNamesItAndTheLegend) {
  auto [text, st] = Out([&](FILE* f) { return JkTopTabPrint2(f, t.get(), 8, 0, -1); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text,
            "\n\nUNKNOWN type = 8 \n"
            "\nKEY: 0=title, 1=shape,  2=shell, 3=loop  \n"
            "       4=edge,  5=vertex, 6=geom,  7=db_idx\n");
}

// Runs on the fixture's table before anything is appended. Key 0 has no list behind it and prints
// its title in either case; the others print one line in place of a heading and still answer 0.
// The count -1 asks for everything from the first record on.
TEST_F(TopTabPrintTest, EmptySectionsPrintTheirEmptyText) {
  const struct {
    int key;
    const char* text;
  } cases[] = {
      {0, "\n\n * * * * Topology Table * * * *  \n"},
      {1, "\n\n SHAPE TABLE is Empty \n"},
      {2, "\n\n SHELL TABLE is Empty \n"},
      {3, "\n\n LOOP TABLE is Empty \n"},
      {4, "\n\n EDGE TABLE is Empty \n"},
      {5, "\n\n VERTEX TABLE is Empty \n"},
      {6, "\n\n GEOMETRY TABLE is Empty \n"},
      {7, "\n\n DATABASE INDEX TABLE is Empty \n"},
  };
  for (const auto& c : cases) {
    auto [text, st] = Out([&](FILE* f) { return JkTopTabPrint2(f, t.get(), c.key, 0, -1); });
    EXPECT_EQ(st, 0) << c.key;
    EXPECT_EQ(text, c.text) << c.key;
  }
  // A list that exists but holds nothing is empty too.
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsShell)), 2, 2, 0, &t->tbl_shell), 0);
  auto [text, st] = Out([&](FILE* f) { return JkTopTabPrint2(f, t.get(), 2, 0, -1); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text, "\n\n SHELL TABLE is Empty \n");
}

// Seven is chosen to cross the line length of five: records 0 to 4 fill the line marked [0], and 5
// and 6 go to a second line marked [5]. The mark is the index of the line's first pre-image, not a
// line number.
TEST_F(TopTabPrintTest, SevenPreImagesMakeOneLineOfFiveAndOneOfTwo) {
  EdgeWithImages(t.get(), 7);
  auto [text, st] = Out([&](FILE* f) { return EdgeTablePrint(f, t->tbl_edge, 0); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text, kEdgeHead + "\n . PRE-IMAGE TABLE : 7 pre-image(s) <loop_indx, pre_img_indx>" +
                      "\n . [0]  <10, 0>  <11, 1>  <12, 2>  <13, 3>  <14, 4>  \n . [5]  <15, 5>  <16, 6>  \n\n");
}

// Types -1 to 2 and states 0, 1 and 3 have names; 5 and 9 lie outside and must print <Invalid>
// without failing the call. A type of -1 is a named value, EDG_UNKNOWN, and not an invalid one.
TEST_F(TopTabPrintTest, EdgeLineTellsTypeStateAndFlags) {
  const int e = EdgeWithImages(t.get(), 0);
  JsEdge* edg = At<JsEdge>(t->tbl_edge, e);
  edg->db_idx = 4;
  edg->db_idx2 = 9;
  edg->interval[0] = 0.25;
  edg->interval[1] = 1.5;
  edg->vertices[0] = 2;
  edg->vertices[1] = 3;
  edg->geom_idx = 7;
  JkEdgSetExact2(edg, 1);
  const struct {
    int type, mod;
    const char* typeText;
    const char* modText;
  } cases[] = {
      {-1, 0, "EDG_UNKNOWN  ", "UN_MODIFIED"}, {0, 1, "EDG_STD  ", "MODIFIED"},    {1, 3, "EDG_SEAM  ", "ADDED"},
      {2, 3, "EDG_DEGEN  ", "ADDED"},          {5, 9, "<Invalid>  ", "<Invalid>"},
  };
  for (const auto& c : cases) {
    // Type and state are written straight into the record on each turn, after JkEdgSetExact2 has
    // run, so a state change made by that setter cannot reach the expected text.
    edg->type = c.type;
    edg->mod = c.mod;
    auto [text, st] = Out([&](FILE* f) { return EdgeTablePrint(f, t->tbl_edge, e); });
    EXPECT_EQ(st, 0);
    EXPECT_EQ(text, std::string("[0] db_idx1=4  db_idx2=9  type=") + c.typeText + ", mod=" + c.modText +
                        ", ext=1\n    Domain: [0.250000, 1.500000], vertices=<2,3>, geom_idx=7\n    cont=" +
                        std::to_string(JkEdgGetCont2(edg)) +
                        "\n\n . PRE-IMAGE TABLE : 0 pre-image(s) <loop_indx, pre_img_indx>\n\n");
  }
}

// A deleted record is no error: its one line replaces the normal ones and the status stays 0.
// Several cases use an index other than 0 (pre-edge 2, edge 1, vertex 3) to show that the bracket
// holds the index asked for. The lists stay readable after the deletion, which is how
// lp->list_uvcv is still reached.
TEST_F(TopTabPrintTest, DeletedRecordsPrintOnlyTheirDeletedLine) {
  const Square sq = MakeSquare(t.get());
  const int shell = sq.shell, face = sq.face, loop = sq.loop;
  AppendDbIdx(t.get(), 1, 5);
  SetAllMod(t.get(), JK_TT_DELETED);
  JsShell* shl = At<JsShell>(t->tbl_shell, shell);
  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  // std::function lets lambdas of different types share one array. They capture shl, lp and the
  // indices by reference, so these locals must outlive the loop below.
  const struct {
    const char* what;
    std::function<int(FILE*)> print;
    const char* text;
  } cases[] = {
      {"shape", [&](FILE* f) { return ShapeTablePrint(f, t->tbl_shape, 0); },
       "[0]..........SHAPE DELETED..........\n\n"},
      {"shell", [&](FILE* f) { return ShellTablePrint(f, t->tbl_shell, shell, 1); },
       "[0]..........SHELL DELETED..........\n\n"},
      {"face", [&](FILE* f) { return FaceTablePrint(f, shl->list_face, face); },
       " . [0]..........FACE DELETED..........\n\n"},
      {"loop", [&](FILE* f) { return LoopTablePrint(f, t.get(), loop); }, "[0]..........LOOP DELETED..........\n\n"},
      {"pre-edge", [&](FILE* f) { return ImageTablePrint(f, lp->list_uvcv, 2, t.get()); },
       " . [2]..........PRE-EDGE DELETED..........\n\n"},
      {"edge", [&](FILE* f) { return EdgeTablePrint(f, t->tbl_edge, 1); }, "[1]..........EDGE DELETED..........\n\n"},
      {"vertex", [&](FILE* f) { return VertexTablePrint(f, t->tbl_vrtx, 3); },
       "[3]..........VERTEX DELETED..........\n\n"},
      {"geometry", [&](FILE* f) { return LocalTablePrint(f, t->list_geom, 0); },
       "[0] ..........GEOM DELETED..........\n\n"},
  };
  for (const auto& c : cases) {
    auto [text, st] = Out(c.print);
    EXPECT_EQ(st, 0) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

// Four ways for a read to fail: an index equal to the count, a negative index, a null list and a
// list of another element size. The text is the same for each, so the status and the single line
// are what a caller gets; no part of a record may be written before the read succeeds.
TEST_F(TopTabPrintTest, FailedReadsAreReportedAndAnswerOne) {
  const int loop = MakeSquare(t.get()).loop;
  AppendDbIdx(t.get(), 1, 5);
  // Must live until the loop below has run, since the cases hold only the bare pointer taken from
  // it.
  OtherSizeList bad;
  JsListObj* other = bad.list;
  const struct {
    const char* what;
    std::function<int(FILE*)> print;
  } cases[] = {
      {"shape past the end", [&](FILE* f) { return ShapeTablePrint(f, t->tbl_shape, 1); }},
      {"shell of a null list", [&](FILE* f) { return ShellTablePrint(f, nullptr, 0, 1); }},
      {"face of another size", [&](FILE* f) { return FaceTablePrint(f, other, 0); }},
      {"negative loop", [&](FILE* f) { return LoopTablePrint(f, t.get(), -1); }},
      {"pre-edge past the end",
       [&](FILE* f) { return ImageTablePrint(f, At<JsLoop>(t->tbl_loop, loop)->list_uvcv, 4, t.get()); }},
      {"edge of another size", [&](FILE* f) { return EdgeTablePrint(f, other, 0); }},
      {"vertex past the end", [&](FILE* f) { return VertexTablePrint(f, t->tbl_vrtx, 4); }},
      {"geometry of another size", [&](FILE* f) { return LocalTablePrint(f, other, 0); }},
      {"database index past the end", [&](FILE* f) { return DbTablePrint(f, t->list_idxs, 1); }},
  };
  for (const auto& c : cases) {
    auto [text, st] = Out(c.print);
    EXPECT_EQ(st, 1) << c.what;
    EXPECT_EQ(text, "ERR: return error JkListGet.\n") << c.what;
  }
}

// The replaced list still counts one entry, so the shell's lines and "1 face(s)" are printed
// before the read of face 0 fails. The failure then adds a line per level as it climbs from the
// face through the shell to the section.
TEST_F(TopTabPrintTest, AFailedRecordEndsItsSectionAndTheDump) {
  BrokenFaceList broken(At<JsShell>(t->tbl_shell, MakeSquare(t.get()).shell));
  auto [sect, st] = Out([&](FILE* f) { return JkTopTabPrint2(f, t.get(), 2, 0, -1); });
  EXPECT_EQ(st, 1);
  const std::string shellText =
      "\n\nSHELL TABLE : 1 shell(s) \n"
      "[0] db_idx=-1\tshl_nxt=-1\tshl_in=-1  open=OPEN\t mod=UN_MODIFIED\n"
      "\t MIN: <   0.0000,    0.0000,    0.0000> \n"
      "\t MAX: <   1.0000,    1.0000,    0.0000> \n"
      "\n . FACE BOUNDARY : 1 face(s) \n"
      "ERR: return error JkListGet.\n"
      "ERR: return error FaceTablePrint.\n"
      "ERR: return error ShellTablePrint.\n";
  EXPECT_EQ(sect, shellText);
  // The dump prints title and shapes, then stops inside the shells. The loops, edges and vertices
  // exist in this table, so their absence from the text shows that the status 1 ended the dump.
  auto [dump, dst] = Out([&](FILE* f) { return JkTopTabDebug(f, 0, t.get()); });
  EXPECT_EQ(dst, 1);
  EXPECT_EQ(dump,
            "\n\n * * * * Topology Table * * * *  \n"
            "\n\nSHAPE TABLE : 1 shape(s) \n[0] db_idx = -1, shl_indx = 0\n\n" +
                shellText);
}

// Fixes the full line layout of four nested printers on one square. The order of the steps
// matters: the shell is compared before the loop's pre-edge is changed, and the loop without
// pre-edges is appended last, so it gets index 1.
TEST_F(TopTabPrintTest, ShellFaceLoopAndPreEdgeLines) {
  const Square sq = MakeSquare(t.get());
  const int shell = sq.shell, face = sq.face, loop = sq.loop;
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), shell, face, nullptr, &fc), 0);
  fc->label = MakeLabel(3, 8, 2);
  fc->tol = 0.5;
  fc->ft_indx = 6;
  const std::string faceText =
      " . [0] db_idx=-1  lp_indx=0  ft_indx=6  sf=0  mod=UN_MODIFIED\n"
      "       face_dir=1  shell_indx=0  tol=0.500000\n"
      "\t MIN: <   0.0000,    0.0000,    0.0000> \n"
      "\t MAX: <   1.0000,    1.0000,    0.0000> \n"
      "       label: feat=3, ent=8, position=2.\n\n";
  const std::string shellHead =
      "[0] db_idx=-1\tshl_nxt=-1\tshl_in=-1  open=OPEN\t mod=UN_MODIFIED\n"
      "\t MIN: <   0.0000,    0.0000,    0.0000> \n"
      "\t MAX: <   1.0000,    1.0000,    0.0000> \n"
      "\n . FACE BOUNDARY : 1 face(s) \n";
  // The last argument decides whether the faces follow. With 1 the face block supplies the closing
  // empty line itself; with 0 the face count is still printed and an empty line closes the shell.
  EXPECT_EQ(Out([&](FILE* f) { return ShellTablePrint(f, t->tbl_shell, shell, 1); }),
            std::make_pair(shellHead + faceText, 0));
  EXPECT_EQ(Out([&](FILE* f) { return ShellTablePrint(f, t->tbl_shell, shell, 0); }),
            std::make_pair(shellHead + "\n", 0));

  JsLoop* lp = At<JsLoop>(t->tbl_loop, loop);
  JsPreEdge* pe = At<JsPreEdge>(lp->list_uvcv, 1);  // (1, 0) to (1, 1)
  // The interval is narrowed to show that the printed ends are points of the curve at the
  // interval's limits: on the side from (1, 0) to (1, 1), 0.25 and 0.75 give s(1, 0.25) and e(1,
  // 0.75), not the curve's own ends.
  pe->interval[0] = 0.25;
  pe->interval[1] = 0.75;
  JkPEdgSetExact2(pe, 1);  // the setter moves the pre-edge to MODIFIED
  auto [image, st] = Out([&](FILE* f) { return ImageTablePrint(f, lp->list_uvcv, 1, t.get()); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(image,
            " . [1] db_idx=-1 edg_indx=1 uvcv=4 exact=1 mod=MODIFIED\n"
            "       loop_index=0  next=2  edge_dir=1  loop_dir=1\n"
            "       Domain: [0.2500, 0.7500] s(1.0000, 0.2500) e(1.0000, 0.7500)\n\n");
  // A curve index of -1 means there is no curve. The two points are left out, the space after the
  // domain stays, and the status is 0, unlike an index that names a curve which cannot be fetched.
  pe->uvcv = -1;
  auto [bare, bst] = Out([&](FILE* f) { return ImageTablePrint(f, lp->list_uvcv, 1, t.get()); });
  EXPECT_EQ(bst, 0);
  EXPECT_EQ(bare,
            " . [1] db_idx=-1 edg_indx=1 uvcv=-1 exact=1 mod=MODIFIED\n"
            "       loop_index=0  next=2  edge_dir=1  loop_dir=1\n"
            "       Domain: [0.2500, 0.7500] \n\n");

  // Cut before the first pre-edge, whose layout is checked above. The status still covers the
  // whole loop, including pre-edge 1, which by now has no curve.
  auto [loopText, lst] = Out([&](FILE* f) { return LoopTablePrint(f, t.get(), loop); });
  EXPECT_EQ(lst, 0);
  EXPECT_EQ(loopText.substr(0, loopText.find(" . [0]")),
            "[0] db_idx=-1  lp_nxt=-1  lp_in=-1  face_indx=<0, 0> mod=UN_MODIFIED\n"
            "    MIN: <   0.0000,    0.0000>  MAX: <   1.0000,    1.0000>\n"
            "\n . PRE-IMAGE BOUNDARY : 4 image(s) \n");

  // A loop without pre-edges closes its block with an empty line.
  JsLoop bare2{};
  JkTopTabObjInit(4, 3, &bare2);
  // The box is stored as a minimum and maximum per axis, so entries 0 and 2 are the lower corner.
  // Here the lower corner lies above the upper one, and the printer shows it as it stands. 1e20
  // has an exact double value, so its digits are a 1 and twenty zeros.
  bare2.box[0] = bare2.box[2] = 1e20;
  bare2.box[1] = bare2.box[3] = -1e20;
  const int empty = Append<JsLoop>(t->tbl_loop, 4, &bare2);
  EXPECT_EQ(Out([&](FILE* f) { return LoopTablePrint(f, t.get(), empty); }),
            std::make_pair(std::string("[1] db_idx=-1  lp_nxt=-1  lp_in=-1  face_indx=<-1, -1> mod=ADDED\n"
                                       "    MIN: <100000000000000000000.0000, 100000000000000000000.0000>  "
                                       "MAX: <-100000000000000000000.0000, -100000000000000000000.0000>\n"
                                       "\n . PRE-IMAGE BOUNDARY : 0 image(s) \n\n"),
                           0));
}

// A pre-edge whose curve cannot be fetched ends its block with the fetch's
// status, and its loop with the failure line.
TEST_F(TopTabPrintTest, APreEdgeCurveThatCannotBeFetchedFailsItsLoop) {
  const Square sq = MakeSquare(t.get());
  JsLoop* lp = At<JsLoop>(t->tbl_loop, sq.loop);
  // 99 is not negative, so the printer takes it for a real index and tries to fetch the curve,
  // which this table does not have.
  At<JsPreEdge>(lp->list_uvcv, 0)->uvcv = 99;
  auto [image, st] = Out([&](FILE* f) { return ImageTablePrint(f, lp->list_uvcv, 0, t.get()); });
  EXPECT_EQ(st, 1);
  // The domain is already written when the fetch fails, and ImageTablePrint adds neither a line
  // end nor a message. That is why the loop's failure line below continues on the same line.
  // Searching from the back also shows that no later pre-edge was printed after the failing one.
  EXPECT_EQ(image.substr(image.rfind("       Domain:")), "       Domain: [0.0000, 1.0000] ");
  auto [loopText, lst] = Out([&](FILE* f) { return LoopTablePrint(f, t.get(), sq.loop); });
  EXPECT_EQ(lst, 1);
  EXPECT_EQ(loopText.substr(loopText.rfind("       Domain:")),
            "       Domain: [0.0000, 1.0000] ERR: return error ImageTablePrint.\n");
}

// A label shorter than four words is read no further than its terminator.
TEST_F(TopTabPrintTest, ShortLabelIsNotReadPastItsEnd) {
  // The label's first word is not printed; feat, ent and position are words 1, 2 and 3. In {7, 9,
  // 0} feat is 9, the 0 at word 2 ends the label, and position must print as 0 without word 3
  // being read.
  const Square sq = MakeSquare(t.get());
  JsFace* fc = nullptr;
  ASSERT_EQ(JkFaceGet(t.get(), sq.shell, sq.face, nullptr, &fc), 0);
  const struct {
    std::vector<int32_t> words;
    const char* line;
  } cases[] = {
      {{7, 0}, "       label: feat=0, ent=0, position=0.\n"},
      {{7, 9, 0}, "       label: feat=9, ent=0, position=0.\n"},
      {{7, 9, 4, 0}, "       label: feat=9, ent=4, position=0.\n"},
  };
  for (const auto& c : cases) {
    int32_t* lbl = nullptr;
    // The block has exactly as many words as the case, so a read beyond the terminator would leave
    // it. It comes from JkMemAlloc because the face takes it over: the next turn releases it with
    // JkMemFree.
    ASSERT_EQ(JkMemAlloc(c.words.size() * sizeof(int32_t), &lbl), 0);
    std::copy(c.words.begin(), c.words.end(), lbl);
    JkMemFree(&fc->label);
    fc->label = lbl;
    JsListObj* faces = At<JsShell>(t->tbl_shell, sq.shell)->list_face;
    auto [text, st] = Out([&](FILE* f) { return FaceTablePrint(f, faces, sq.face); });
    EXPECT_EQ(st, 0);
    const size_t at = text.find("       label:");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(text.substr(at), std::string(c.line) + "\n");
  }
}

// The flag and the state are independent: each falls back to its own text when out of range, open
// to UNKNOWN and mod to <Invalid>, and the call still answers 0. CLOSED is followed by a bare tab,
// the other texts by a tab and a space. The shell has no faces, so asking for them adds just the
// empty line.
TEST_F(TopTabPrintTest, StateAndOpenTextsOfTheShellLine) {
  Builder b(t.get());
  const double box[6] = {0, 0, 0, 0, 0, 0};
  const int shell = b.Shell(0, box);
  JsShell* shl = At<JsShell>(t->tbl_shell, shell);
  const struct {
    int open, mod;
    const char* text;
  } cases[] = {
      {0, 0, "open=CLOSED\tmod=UN_MODIFIED\n"},
      {1, 1, "open=OPEN\t mod=MODIFIED\n"},
      {2, 3, "open=UNKNOWN\t mod=ADDED\n"},
      {-1, 4, "open=UNKNOWN\t mod=<Invalid>\n"},
  };
  for (const auto& c : cases) {
    shl->open_flag = c.open;
    shl->mod = c.mod;
    auto [text, st] = Out([&](FILE* f) { return ShellTablePrint(f, t->tbl_shell, shell, 1); });
    EXPECT_EQ(st, 0);
    EXPECT_EQ(text, std::string("[0] db_idx=-1\tshl_nxt=-1\tshl_in=-1  ") + c.text +
                        "\t MIN: <   0.0000,    0.0000,    0.0000> \n"
                        "\t MAX: <   0.0000,    0.0000,    0.0000> \n"
                        "\n . FACE BOUNDARY : 0 face(s) \n\n");
  }
}

// Negative entries in the edge list are skipped when printing: {4, -1, 7} shows as < 4 7 >. An
// unknown state reads <Invalid state> here, not the <Invalid> of edges and shells.
TEST_F(TopTabPrintTest, VertexLineSkipsNegativeEdgesAndNamesItsState) {
  JsVertex v{};
  JkTopTabObjInit(7, 3, &v);
  v.pnt = {1, 2.5, -3};
  v.shape_indx = 0;
  v.db_idx = 6;
  const int idx = Append<JsVertex>(t->tbl_vrtx, 7, &v);
  JsVertex* rec = At<JsVertex>(t->tbl_vrtx, idx);
  for (int e : {4, -1, 7}) AppendInt(rec->edges, e);
  const struct {
    int mod;
    const char* text;
  } cases[] = {{0, "UN_MODIFIED"}, {1, "MODIFIED"}, {3, "ADDED"}, {5, "<Invalid state>"}};
  for (const auto& c : cases) {
    rec->mod = c.mod;
    // The tolerance is not set by this test, so the expected text takes it from the getter in the
    // printer's format and does not fix a number.
    char head[128];
    std::snprintf(head, sizeof head, "[0] db_idx=6, tol=%.3f, shape_indx=0, <1.000, 2.500, -3.000>\n",
                  JkVtxGetTol2(rec));
    auto [text, st] = Out([&](FILE* f) { return VertexTablePrint(f, t->tbl_vrtx, idx); });
    EXPECT_EQ(st, 0);
    EXPECT_EQ(text, std::string(head) + "   Edges at vertex < 4 7 >   mod=" + c.text + "\n\n");
  }
}

// The records sit in a list of the test's own, because LocalTablePrint takes a list and no table.
// The curve and the surface live on the stack and must outlast the prints, which read their kind
// and box through the stored pointers.
TEST_F(TopTabPrintTest, GeometryLinesNameKindMethodAndBox) {
  JsNurbCurv crv{};
  crv.kind = 1;
  // Boxes run minimum, maximum per axis, so 0 to 5 must come out as MIN 0, 2, 4 and MAX 1, 3, 5; a
  // printer that took the first three as the minimum would give 0, 1, 2.
  const double cbox[6] = {0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 6; ++i) crv.box[i] = cbox[i];
  JsNurbSurf srf{};
  srf.kind = 0;
  const double sbox[6] = {-1, 1, -2, 2, -3, 3};
  for (int i = 0; i < 6; ++i) srf.box[i] = sbox[i];
  JsListObj* list = nullptr;
  ASSERT_EQ(JkListMk(2, static_cast<int>(sizeof(JsLocGeomDat)), 4, 4, 0, &list), 0);
  JsLocGeomDat g{};
  g.db_idx = 2;
  g.mod = 1;
  g.cnt = 3;
  g.geom_ent.kind = JK_TTGEOM_CURVE;
  g.geom_ent.crv = &crv;
  ASSERT_EQ(JkTtSet(list, 0, &g), 0);
  // g is reused for all three records. Record 0 is still expected with cnt=3 after this change, so
  // the test depends on JkTtSet having stored a copy.
  g.mod = 7;
  g.cnt = 1;
  g.geom_ent.kind = JK_TTGEOM_SURF;
  g.geom_ent.blk = &srf;
  ASSERT_EQ(JkTtSet(list, 1, &g), 0);
  g.mod = 0;
  g.geom_ent.kind = JK_TTGEOM_SQ00TO10;
  g.geom_ent.blk = nullptr;
  ASSERT_EQ(JkTtSet(list, 2, &g), 0);
  char name[32];
  char line[256];

  JkGeomTypeStr(JK_TTGEOM_CURVE, name);
  std::string want = std::string("[0] db_idx=2, ent_typ=") + name + ":1, mod_typ=MODIFIED, cnt=3\n";
  // The form of %p differs between platforms, so the expected line is made with the same
  // conversion. The number after the method name is the curve's own kind, while the one after
  // ent_typ is the kind of the record. The curve line has a space before each closing bracket that
  // the surface line lacks.
  std::snprintf(line, sizeof line, "   ptr=%p: %s:1 MIN: <0.000, 2.000, 4.000 > MAX: <1.000, 3.000, 5.000 > \n",
                static_cast<void*>(&crv), JkCurvMethodStr(1));
  EXPECT_EQ(Out([&](FILE* f) { return LocalTablePrint(f, list, 0); }), std::make_pair(want + line + "\n", 0));

  JkGeomTypeStr(JK_TTGEOM_SURF, name);
  want = std::string("[1] db_idx=2, ent_typ=") + name + ":2, mod_typ=<Invalid state>, cnt=1\n";
  std::snprintf(line, sizeof line, "   ptr=%p: %s:0 MIN: <-1.000, -2.000, -3.000> MAX: <1.000, 2.000, 3.000>\n",
                static_cast<void*>(&srf), JkSurfMethodStr(0));
  EXPECT_EQ(Out([&](FILE* f) { return LocalTablePrint(f, list, 1); }), std::make_pair(want + line + "\n", 0));

  // An instance curve has no record of its own to show.
  JkGeomTypeStr(JK_TTGEOM_SQ00TO10, name);
  want = std::string("[2] db_idx=2, ent_typ=") + name + ":11, mod_typ=UN_MODIFIED, cnt=1\n\n";
  EXPECT_EQ(Out([&](FILE* f) { return LocalTablePrint(f, list, 2); }), std::make_pair(want, 0));
  JkListDel(&list);
}

// Record i holds <i + 1, 100 + i>. A line mark appears where the index is a multiple of 5 and a
// line end after every fifth index, both counted from the list's start and not from the range:
// first 3, count 2 prints records 3 and 4 with no mark but with the line end after 4. The heading
// gives the full count of 7 whatever the range. The largest int as a count must not overflow when
// it is added to first 1.
TEST_F(TopTabPrintTest, SectionRangesAreClampedToTheList) {
  for (int i = 0; i < 7; ++i) AppendDbIdx(t.get(), i + 1, 100 + i);
  const std::string head = "\n\nDATABASE INDEX TABLE : 7 indices \n";
  const struct {
    int first, count;
    const char* records;
  } cases[] = {
      {0, -1, "[0]:  <1, 100>    <2, 101>    <3, 102>    <4, 103>    <5, 104>\n[5]:  <6, 105>    <7, 106>    "},
      {5, 10, "[5]:  <6, 105>    <7, 106>    "},  // a count past the end stops at the last
      {9, 2, "<7, 106>    "},                     // a first past the end starts at the last
      {-4, 2, "[0]:  <1, 100>    <2, 101>    "},  // a negative first counts as 0
      {3, 2, "<4, 103>    <5, 104>\n"},
      {2, 0, ""},
      {1, 2147483647, "<2, 101>    <3, 102>    <4, 103>    <5, 104>\n[5]:  <6, 105>    <7, 106>    "},
  };
  for (const auto& c : cases) {
    auto [text, st] = Out([&](FILE* f) { return JkTopTabPrint2(f, t.get(), 7, c.first, c.count); });
    EXPECT_EQ(st, 0) << c.first << " " << c.count;
    EXPECT_EQ(text, head + c.records) << c.first << " " << c.count;
  }
}

// The sections are first printed one by one, then the dump must equal them joined in order, so
// this test checks choice and order but not layout. The table also has geometry and a database
// index, yet neither belongs to the dump. Of the flags tried, 1 leaves the loops out, while 0 and
// -3 keep them.
TEST_F(TopTabPrintTest, WholeTableDumpLeavesLoopsOutOnRequest) {
  MakeSquare(t.get());
  AppendDbIdx(t.get(), 1, 5);
  auto expect = [&](int key) { return Out([&](FILE* f) { return JkTopTabPrint2(f, t.get(), key, 0, -1); }).first; };
  const std::string title = expect(0), shapes = expect(1), shells = expect(2), loops = expect(3), edges = expect(4),
                    vertices = expect(5);
  // rfind with position 0 can match only at the start, so this is a test for a prefix. It makes
  // sure the loop section is not empty, since otherwise the dump without loops would prove little.
  EXPECT_EQ(loops.rfind("\n\nLOOP TABLE : 1 loop(s) \n[0] ", 0), 0u);
  EXPECT_EQ(Out([&](FILE* f) { return JkTopTabDebug(f, 0, t.get()); }),
            std::make_pair(title + shapes + shells + loops + edges + vertices, 0));
  EXPECT_EQ(Out([&](FILE* f) { return JkTopTabDebug(f, 1, t.get()); }),
            std::make_pair(title + shapes + shells + edges + vertices, 0));
  EXPECT_EQ(Out([&](FILE* f) { return JkTopTabDebug(f, -3, t.get()); }),
            std::make_pair(title + shapes + shells + loops + edges + vertices, 0));
}

TEST_F(TopTabPrintTest, NullTableAnswersOne) {
  auto [text, st] = Out([&](FILE* f) { return JkTopTabPrint2(f, nullptr, 1, 0, -1); });
  EXPECT_EQ(st, 1);
  EXPECT_EQ(text, "");
  // Stream and table are both null here, so the table has to be checked before anything is
  // written.
  EXPECT_EQ(JkTopTabDebug(nullptr, 0, nullptr), 1);
  EXPECT_EQ(JkTopTabPrintDyn(nullptr), 1);
}

// The menu uses two outputs: prompts go through the captured print function, records to the stream
// passed in. The answers read as choice 6, position 2, then 0 to leave. A position of 0 or more
// prints that one record, and the menu comes back after it.
TEST_F(TopTabPrintTest, MenuPrintsTheChosenRecordAndEndsAtZero) {
  for (int i = 0; i < 3; ++i) AppendDbIdx(t.get(), i + 1, 100 + i);
  Input in("6 2\n0\n");
  MenuCapture menu;
  auto [text, st] = Out([&](FILE* f) { return JkTopTabPrintDynTest(t.get(), in.f, f); });
  EXPECT_EQ(st, 0);
  EXPECT_EQ(text, "\n\nDATABASE INDEX TABLE : 3 indices \n<3, 102>    ");
  EXPECT_EQ(menu.Text(), kMenu + " Enter Database Index index [0 - 2] (-1 for range): \n" + kMenu);
}

// With four records the last index m is 3. "1 2" prints records 1 to 2, both ends included. "9 2"
// has a first past the end, so the last given is dropped too and 0 to 3 is printed. For "-5 -2"
// the first becomes 0 and the last, lying before it, becomes 3.
TEST_F(TopTabPrintTest, MenuAsksForARangeAtANegativePosition) {
  for (int i = 0; i < 4; ++i) AppendDbIdx(t.get(), i + 1, 100 + i);
  const struct {
    const char* answers;
    const char* records;
  } cases[] = {
      {"6 -1 1 2 0", "<2, 101>    <3, 102>    "},
      {"6 -1 9 2 0", "[0]:  <1, 100>    <2, 101>    <3, 102>    <4, 103>    "},  // a bad first keeps 0 to m
      {"6 -1 2 1 0", "<3, 102>    <4, 103>    "},                                // a last before the first runs to m
      {"6 -1 -5 -2 0", "[0]:  <1, 100>    <2, 101>    <3, 102>    <4, 103>    "},
  };
  for (const auto& c : cases) {
    Input in(c.answers);
    MenuCapture menu;
    auto [text, st] = Out([&](FILE* f) { return JkTopTabPrintDynTest(t.get(), in.f, f); });
    EXPECT_EQ(st, 0) << c.answers;
    EXPECT_EQ(text, std::string("\n\nDATABASE INDEX TABLE : 4 indices \n") + c.records) << c.answers;
    EXPECT_EQ(menu.Text(), kMenu + " Enter Database Index index [0 - 3] (-1 for range): \n" +
                               " \n Specify first index. \n \n Specify last index. \n\n" + kMenu)
        << c.answers;
  }
}

// The end of the input or a word that is not a number reads as 0 and ends
// the menu, where it used to show the menu again without end.
TEST_F(TopTabPrintTest, MenuEndsAtEndOfInputOrANonNumber) {
  const struct {
    const char* answers;
    // How often the menu is shown. An unknown choice such as 7, -2 or 12 just shows it again, so
    // "-2\n12" gives three: one per choice and one that meets the end of the input. A number too
    // long for an int ends the menu at once, and the 4 after it has no effect.
    int menus;
  } cases[] = {{"", 1}, {"abc 1", 1}, {"7 x", 2}, {"-2\n12", 3}, {"3 ", 1}, {"99999999999999999999 4", 1}};
  for (const auto& c : cases) {
    Input in(c.answers);
    MenuCapture menu;
    auto [text, st] = Out([&](FILE* f) { return JkTopTabPrintDynTest(t.get(), in.f, f); });
    EXPECT_EQ(st, 0) << c.answers;
    std::string want;
    for (int i = 0; i < c.menus; ++i) want += kMenu;
    // This case is picked out by its text, so the string must be kept equal to the one in the
    // table above. An empty list has the last index -1, hence the prompt [0 - -1].
    if (std::string(c.answers) == "3 ") {
      // Edge choice, then the end of the input as position 0 of an empty list.
      want += " Enter Edge index [0 - -1] (-1 for range): \n" + kMenu;
      EXPECT_EQ(text, "\n\n EDGE TABLE is Empty \n");
    } else {
      EXPECT_EQ(text, "") << c.answers;
    }
    EXPECT_EQ(menu.Text(), want) << c.answers;
  }
}

// The answers after "1 0" would print the vertices and then leave. They must stay unused: the
// failed shell ends the menu with status 1, and the captured text has one menu and one prompt.
TEST_F(TopTabPrintTest, MenuStopsAtAFailedSection) {
  BrokenFaceList broken(At<JsShell>(t->tbl_shell, MakeSquare(t.get()).shell));
  Input in("1 0 4 0 0");
  MenuCapture menu;
  auto [text, st] = Out([&](FILE* f) { return JkTopTabPrintDynTest(t.get(), in.f, f); });
  EXPECT_EQ(st, 1);
  const std::string tail = "ERR: return error FaceTablePrint.\nERR: return error ShellTablePrint.\n";
  // Stops the test when the text is shorter than the tail; the unsigned subtraction below would
  // wrap round and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(menu.Text(), kMenu + " Enter Shell index [0 - 0] (-1 for range): \n");
}
