// The section dumps of a topology table: a section or a range of it, the
// whole table, and the interactive menu that picks a section range.
#include "table/TopTabPrint.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/JkStr.h"
#include "table/TopoErr.h"

namespace {

// What a section prints: its list, its empty text, its header and the
// failure line of its record printer.
struct Section {
  JsListObj* list;
  const char* empty;
  const char* header;
  const char* failed;
};

bool SectionOf(JsApplTopTable* tt, int key, Section* s) {
  switch (key) {
    case JK_TTPRT_SHAPE:
      *s = {tt->tbl_shape, "\n\n SHAPE TABLE is Empty \n", "\n\nSHAPE TABLE : %d shape(s) \n",
            "ERR: return error ShapeTablePrint.\n"};
      return true;
    case JK_TTPRT_SHELL:
      *s = {tt->tbl_shell, "\n\n SHELL TABLE is Empty \n", "\n\nSHELL TABLE : %d shell(s) \n",
            "ERR: return error ShellTablePrint.\n"};
      return true;
    case JK_TTPRT_LOOP:
      *s = {tt->tbl_loop, "\n\n LOOP TABLE is Empty \n", "\n\nLOOP TABLE : %d loop(s) \n",
            "ERR: return error LoopTablePrint.\n"};
      return true;
    case JK_TTPRT_EDGE:
      *s = {tt->tbl_edge, "\n\n EDGE TABLE is Empty \n", "\n\nEDGE TABLE : %d edge(s) \n",
            "ERR: return error EdgeTablePrint.\n"};
      return true;
    case JK_TTPRT_VERTEX:
      *s = {tt->tbl_vrtx, "\n\n VERTEX TABLE is Empty \n", "\n\nVERTEX TABLE : %d vertices(s) \n",
            "ERR: return error VertexTablePrint.\n"};
      return true;
    case JK_TTPRT_GEOM:
      *s = {tt->list_geom, "\n\n GEOMETRY TABLE is Empty \n", "\n\nGEOMETRY TABLE : %d indices \n",
            "ERR: return error LocalTablePrint.\n"};
      return true;
    case JK_TTPRT_DBIDX:
      *s = {tt->list_idxs, "\n\n DATABASE INDEX TABLE is Empty \n", "\n\nDATABASE INDEX TABLE : %d indices \n",
            "ERR: in DbTablePrint.\n"};
      return true;
    default: return false;
  }
}

int PrintRecord(FILE* out, JsApplTopTable* tt, int key, JsListObj* list, int pos) {
  switch (key) {
    case JK_TTPRT_SHAPE: return ShapeTablePrint(out, list, pos);
    case JK_TTPRT_SHELL: return ShellTablePrint(out, list, pos, 1);
    case JK_TTPRT_LOOP: return LoopTablePrint(out, tt, pos);
    case JK_TTPRT_EDGE: return EdgeTablePrint(out, list, pos);
    case JK_TTPRT_VERTEX: return VertexTablePrint(out, list, pos);
    case JK_TTPRT_GEOM: return LocalTablePrint(out, list, pos);
    default: return DbTablePrint(out, list, pos);
  }
}

// The positions [*lo, *hi] of count records from first, clamped to the
// list (a negative count runs to its end); false for a missing or empty list.
// Computed wide, so that a count near the integer limit cannot wrap.
bool JkTopTabPrintRange(const JsListObj* list, int first, int count, int* lo, int* hi) {
  const int size = JkTtCount(list);
  if (size < 1) return false;
  const int64_t n = count < 0 ? size : count;
  const int64_t from = std::min<int64_t>(first, size - 1);
  *lo = static_cast<int>(from);
  *hi = static_cast<int>(std::min<int64_t>(from + n - 1, size - 1));
  return true;
}

int JkTopTabPrintSect(FILE* out, JsApplTopTable* tt, int key, int first, int count) {
  if (key == JK_TTPRT_TITLE) {
    std::fputs("\n\n * * * * Topology Table * * * *  \n", out);
    return 0;
  }
  Section sec{};
  if (!SectionOf(tt, key, &sec)) {
    std::fprintf(out, "\n\nUNKNOWN type = %d \n", key);
    std::fputs("\nKEY: 0=title, 1=shape,  2=shell, 3=loop  \n", out);
    std::fputs("       4=edge,  5=vertex, 6=geom,  7=db_idx\n", out);
    return 0;
  }
  int lo = 0, hi = -1;
  if (!JkTopTabPrintRange(sec.list, std::max(first, 0), count, &lo, &hi)) {
    std::fputs(sec.empty, out);
    return 0;
  }
  std::fprintf(out, sec.header, JkTtCount(sec.list));
  for (int pos = lo; pos <= hi; ++pos) {
    if (PrintRecord(out, tt, key, sec.list, pos) != 0) {
      std::fputs(sec.failed, out);
      return 1;
    }
  }
  return 0;
}

// One answer: the next whitespace-separated word of in as a decimal integer.
// The word is consumed whole; a word that is not a number (or lies outside
// the integer range) and the end of the input read as 0.
int ReadAnswer(FILE* in) {
  int c = std::fgetc(in);
  while (c != EOF && std::isspace(c)) c = std::fgetc(in);
  std::string word;
  while (c != EOF && !std::isspace(c)) {
    if (word.size() < 32) word.push_back(static_cast<char>(c));
    c = std::fgetc(in);
  }
  if (word.empty() || word.size() >= 32) return 0;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return 0;
  return static_cast<int>(v);
}

// The range prompt for a list whose highest position is m.
void JkTopTabAskRange(FILE* in, int m, int* first, int* count) {
  *first = 0;
  *count = m + 1;
  JkPrintf(" \n Specify first index. \n");
  const int a = ReadAnswer(in);
  JkPrintf(" \n Specify last index. \n");
  const int b = ReadAnswer(in);
  JkPrintf("\n");
  if (a >= 0 && a <= m) *first = a;
  if (a < b && b <= m) *count = b - a + 1;
}

int PrintDyn(JsApplTopTable* tt, FILE* in, FILE* out) {
  static const char* const kPrompt[6] = {
      " Enter Shell index [0 - %d] (-1 for range): \n",    " Enter Loop index [0 - %d] (-1 for range): \n",
      " Enter Edge index [0 - %d] (-1 for range): \n",     " Enter Vertex index [0 - %d] (-1 for range): \n",
      " Enter Geometry index [0 - %d] (-1 for range): \n", " Enter Database Index index [0 - %d] (-1 for range): \n",
  };
  for (;;) {
    JkPrintf("\n\n");
    JkPrintf(" \n\n Select Topology Table data to print: 0] to Exit. \n");
    JkPrintf("\n");
    JkPrintf(" 1] SHELL      2] LOOP     3] EDGE     4] VERTEX  \n");
    JkPrintf("\n");
    JkPrintf(" 5] LOCAL GEOMETRY      6] DATABASE INDEX     \n");
    const int choice = ReadAnswer(in);
    if (choice == 0) return 0;
    if (choice < 1 || choice > 6) continue;
    const int key = choice + 1;
    Section sec{};
    SectionOf(tt, key, &sec);
    const int m = JkTtCount(sec.list) - 1;
    JkPrintf(kPrompt[choice - 1], m);
    int first = ReadAnswer(in);
    int count = 1;
    if (first < 0) JkTopTabAskRange(in, m, &first, &count);
    if (first < 0) first = 0;
    if (int st = JkTopTabPrintSect(out, tt, key, first, count)) return st;
  }
}

template <class Fn>
int Guarded(const char* op, JsApplTopTable* tt, Fn fn) {
  try {
    if (!tt) return TopoErrLog(TOPO_ERR_BAD_ARG, op);
    return fn();
  } catch (...) {
    return TopoErrCaught(op);
  }
}

}  // namespace

int JkTopTabPrint2(FILE* out, JsApplTopTable* tt, int key, int first, int count) {
  return Guarded("JkTopTabPrint2", tt, [&] { return JkTopTabPrintSect(out ? out : stdout, tt, key, first, count); });
}

int JkTopTabPrint1(JsApplTopTable* tt, int key) {
  return Guarded("JkTopTabPrint1", tt, [&] { return JkTopTabPrintSect(stdout, tt, key, 0, -1); });
}

int JkTopTabPrint3(JsApplTopTable* tt, int key, int first, int count) {
  return Guarded("JkTopTabPrint3", tt, [&] { return JkTopTabPrintSect(stdout, tt, key, first, count); });
}

int JkTopTabDebug(FILE* out, int loopFlag, JsApplTopTable* tt) {
  return Guarded("JkTopTabDebug", tt, [&] {
    out = out ? out : stdout;
    JkTopTabPrintSect(out, tt, JK_TTPRT_TITLE, 0, -1);
    if (int st = JkTopTabPrintSect(out, tt, JK_TTPRT_SHAPE, 0, -1)) return st;
    if (int st = JkTopTabPrintSect(out, tt, JK_TTPRT_SHELL, 0, -1)) return st;
    if (loopFlag < 1) {
      if (int st = JkTopTabPrintSect(out, tt, JK_TTPRT_LOOP, 0, -1)) return st;
    }
    if (int st = JkTopTabPrintSect(out, tt, JK_TTPRT_EDGE, 0, -1)) return st;
    return JkTopTabPrintSect(out, tt, JK_TTPRT_VERTEX, 0, -1);
  });
}

int JkTopTabPrint(JsApplTopTable* tt) { return JkTopTabDebug(stdout, 0, tt); }

int JkTopTabPrintDyn(JsApplTopTable* tt) {
  return Guarded("JkTopTabPrintDyn", tt, [&] { return PrintDyn(tt, stdin, stdout); });
}

#ifdef TARVO_TEST_HOOKS
int JkTopTabPrintDynTest(JsApplTopTable* tt, FILE* in, FILE* out) {
  return Guarded("JkTopTabPrintDynTest", tt, [&] { return PrintDyn(tt, in ? in : stdin, out ? out : stdout); });
}
#endif  // TARVO_TEST_HOOKS
