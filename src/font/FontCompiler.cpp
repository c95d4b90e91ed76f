// The font compiler tool: the command line and the compile, extract,
// optimise and verify operations over the stroke font forms.
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "core/JkFile.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "font/FontFiles.h"
#include "font/FontStroke.h"
#include "font/FontTool.h"

int JgFnDbgFlg = 0;

namespace {

// JkStrcasecmp answers non-zero for equal strings, the reverse of the C library's strcasecmp, so
// != 0 here means a match.
bool SameNoCase(const std::string& a, const char* b) { return JkStrcasecmp(a.c_str(), b) != 0; }

// A text font read into memory (a private copy: nothing is written back).
struct Text {
  // The destructor releases the block, so a Text must not be copied: two owners would unmap it
  // twice. Each operation declares it before the token reader or font built from it, so it is
  // destroyed after them.
  char* data = nullptr;
  long size = 0;
  ~Text() {
    if (data) JkUnMap(data);
  }
  // Reads the file; false (the error detail printed with the name) when it
  // cannot be read.
  bool map(const char* name, const char* error) {
    data = static_cast<char*>(JkMap(name, &size));
    if (!data) FnDbg(error, name);
    return data != nullptr;
  }
};

// Reads the header and ranges of a text font; false when the text ends in
// them.
bool Header(FnAscTokens& t, JsFnStrokeFont* f) {
  f->name = t.name();
  // For a name of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // name is erased.
  f->name.erase(f->name.find_last_not_of(' ') + 1);
  uint16_t ranges = 0;
  // The order of this list is the order of the numbers in the text. Reading stops at the first one
  // missing, and the fields after it keep their initial values.
  for (uint16_t* v :
       {&f->byteKind, &f->fontType, &f->heightUp, &f->heightDown, &f->widthScale, &f->symbolCount, &ranges})
    if (!t.number(v)) return false;
  f->ranges.resize(ranges);
  for (auto& g : f->ranges)
    if (!t.number(&g[0]) || !t.number(&g[1])) return false;
  return true;
}

long CodeTotal(const JsFnStrokeFont& f) {
  long total = 0;
  // Both ends of a range count: 32 to 126 and 160 to 160 give 95 + 1 = 96. A reversed pair lowers
  // the total (10 to 5 adds -4), and Defined matches no code against it.
  for (const auto& g : f.ranges) total += static_cast<long>(g[1]) - g[0] + 1;
  return total;
}

bool Defined(const JsFnStrokeFont& f, int code) {
  for (const auto& g : f.ranges)
    if (code >= g[0] && code <= g[1]) return true;
  return false;
}

// Indexed by the kind that fnAscRecordsRead reports, so the order must follow its numbering. Slot
// 0 is empty because kind starts at 0.
const char* const kTooMany[] = {"", "lines", "plines", "arcs", "arc2s", "pgons", "curves"};

bool WriteFile(const std::string& path, const void* data, size_t n) {
  FILE* f = nullptr;
  if (JkFileOpen(&f, path.c_str(), "wb") != 0 || !f) {
    FnDbg("\nError: Unable to open file %s.\n\n", path.c_str());
    return false;
  }
  const bool ok = (n == 0 || std::fwrite(data, 1, n, f) == n);
  // fclose comes first in the test so that the file is closed even after a failed write. Its
  // result matters too, since buffered data may fail to reach the disk only at that point.
  if (std::fclose(f) != 0 || !ok) {
    FnDbg("\nError: Writing file %s.\n\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

// Reads the whole text into a JsFnStrokeFont, builds the binary image in memory and only then
// opens the .fnt file, so an error in the text leaves an existing .fnt untouched. Answers 1 for a
// null or inaccessible name and 2 for any later failure.
int fnFontCompile(const char* name) {
  if (!name) return 1;
  FnDbg("\nCompiling font file %s ...\n\n", name);
  struct stat st {};
  if (jkstat(name, &st) != 0) {
    FnDbg("\nError: Unable to access file %s.\n\n", name);
    return 1;
  }
  try {
    Text text;
    if (!text.map(name, "\nError: Reading file %s.\n\n")) return 2;
    FnAscTokens t(text.data, static_cast<size_t>(text.size));
    JsFnStrokeFont f;
    if (!Header(t, &f)) {
      FnDbg("\nError: Reading file %s.\n\n", name);
      return 2;
    }
    FnDbg("\nNumber of symbols = %d.\n", f.symbolCount);
    // Checked before the first symbol is read, because symbolCount drives the loop below.
    if (CodeTotal(f) != f.symbolCount) {
      FnDbg("\nError: The num of symbols does not match ranges.\n\n");
      return 2;
    }
    std::set<int> seen;
    for (long n = 0; n < f.symbolCount; ++n) {
      JsFnStrokeSymbol s;
      // Running out of text ends the loop without an error: the symbols read whole so far still go
      // into the image.
      if (!t.number(&s.code)) break;
      if (!Defined(f, s.code)) {
        FnDbg("\nError: ASCII value %d is not defined in this font.\n\n", s.code);
        return 2;
      }
      if (!t.number(&s.advance)) break;
      int kind = 0;
      const int rd = fnAscRecordsRead(t, &s, &kind);
      if (rd == kFnAscTooMany) {
        FnDbg("\nError: Too many %s for symbol with ASCII value %d.\n\n", kTooMany[kind], s.code);
        return 2;
      }
      if (rd != 0) break;  // cut off by the end of the text: not written
      // A code given twice: the later symbol is the one its entry names.
      if (!seen.insert(s.code).second)
        JkPrintf("\nWarning: ASCII value %d is given twice; the later symbol is kept.\n\n", s.code);
      f.symbols.push_back(std::move(s));
    }
    std::vector<uint8_t> image;
    if (fnStrokeFontToFnt(f, &image) != 0) {
      FnDbg("\nError: Binary swap failed.\n\n");
      return 2;
    }
    return WriteFile(FnWithExt(name, ".fnt"), image.data(), image.size()) ? 0 : 2;
  } catch (...) {
    FnDbg("\nError: Unable to allocate memory.\n\n");
    return 2;
  }
}

// The reverse of fnFontCompile. Answers 1 when the name is null, the input cannot be opened or the
// output cannot be written, 2 when the text cannot be made, 3 for a binary that cannot be read as
// a font and 4 for lack of memory.
int fnFontExtract(const char* name) {
  if (!name) return 1;
  FnDbg("\nExtracting font file %s ...\n\n", name);
  try {
    Text bin;
    if (!bin.map(name, "\nError: Unable to open file %s.\n\n")) return 1;
    JsFnStrokeFont f;
    const int st = fnStrokeFontFromFnt(reinterpret_cast<const uint8_t*>(bin.data), static_cast<size_t>(bin.size), &f);
    if (st == kFnStrokeNoMemory) {
      FnDbg("\nError: Unable to allocate memory.\n\n");
      return 4;
    }
    if (st != 0) {
      FnDbg("\nError: Reading file %s.\n\n", name);
      return 3;
    }
    std::string text;
    if (fnStrokeFontToAsc(f, kFnAscExtract, &text) != 0) return 2;
    return WriteFile(FnWithExt(name, ".asc"), text.data(), text.size()) ? 0 : 1;
  } catch (...) {
    FnDbg("\nError: Unable to allocate memory.\n\n");
    return 4;
  }
}

// Reads the text as the compile does but tests neither the symbol total nor the codes against the
// ranges. The result goes to a .asc2 file, which leaves the .asc source as it was. Answers 1 for
// trouble with the input or the conversion and 2 for trouble with the output file.
int fnFontOptimize(const char* name) {
  if (!name) return 1;
  FnDbg("\nOptimizing font file %s ...\n\n", name);
  try {
    Text text;
    if (!text.map(name, "\nError: Reading file %s.\n\n")) return 1;
    FnAscTokens t(text.data, static_cast<size_t>(text.size));
    JsFnStrokeFont f;
    if (!Header(t, &f)) return 1;
    for (long n = 0; n < f.symbolCount; ++n) {
      JsFnStrokeSymbol s;
      if (!t.number(&s.code)) break;
      // The result is not tested, so a text that ends right after a code can still reach the
      // cut-off branch below, which keeps that code.
      t.number(&s.advance);
      const int rd = fnAscRecordsRead(t, &s, nullptr);
      if (rd == kFnAscTooMany) return 1;
      if (rd != 0) {
        // Cut off by the end of the text: its code and distance alone.
        f.symbols.push_back(JsFnStrokeSymbol{s.code, s.advance, {}, {}, {}, {}, {}, {}});
        break;
      }
      f.symbols.push_back(std::move(s));
    }
    std::string out;
    if (fnStrokeFontToAsc(f, kFnAscOptimize, &out) != 0) return 1;
    FILE* file = nullptr;
    const std::string path = FnWithExt(name, ".asc2");
    if (JkFileOpen(&file, path.c_str(), "wb") != 0 || !file) return 2;
    const bool ok = out.empty() || std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose stands before ok in the condition so that it runs whether or not the write succeeded.
    return std::fclose(file) == 0 && ok ? 0 : 2;
  } catch (...) {
    return 1;
  }
}

namespace {

// The box of a symbol: 65536 and 0 until a primitive widens it.
struct Box {
  // 65536 is one more than the largest 16-bit coordinate, so the first point always lowers both
  // minimums. A single point (10, 20) gives the box 10, 20, 10, 20.
  long x0 = 65536, y0 = 65536, x1 = 0, y1 = 0;
  bool any = false;
  void add(long x, long y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    any = true;
  }
  void points(const std::vector<uint16_t>& p) {
    // Points are x, y pairs in one flat list. Testing k + 1 against the size ignores an odd last
    // value and also holds for an empty list, where size() - 1 would wrap.
    for (size_t k = 0; k + 1 < p.size(); k += 2) add(p[k], p[k + 1]);
  }
};

}  // namespace

// Prints a report and writes no file. Misfits, undefined codes and a wrong symbol total are only
// reported, and the answer is still 0; 1 means a null name, an unreadable file, too many
// primitives in a symbol or an exception.
int fnFontVerify(const char* name) {
  if (!name) return 1;
  FnDbg("\nVerifying font file %s ...\n\n", name);
  try {
    Text text;
    if (!text.map(name, "\nError: Reading file %s.\n\n")) return 1;
    FnAscTokens t(text.data, static_cast<size_t>(text.size));
    JsFnStrokeFont f;
    // A header cut short still has its fields printed as far as they were read; the total check
    // and the symbol loop are then left out.
    const bool whole = Header(t, &f);
    std::string padded = t.name();
    // resize both pads and cuts, so the name always prints 36 characters wide.
    padded.resize(36, ' ');
    JkPrintf("\nFont Name: %s\n", padded.c_str());
    JkPrintf("Single/Double Byte: %d\n", f.byteKind);
    JkPrintf("Font Type: %d\n", f.fontType);
    JkPrintf("Height Scale Up: %d\n", f.heightUp);
    JkPrintf("Height Scale Down: %d\n", f.heightDown);
    JkPrintf("Width Scale: %d\n", f.widthScale);
    JkPrintf("Number Of Symbols: %d\n", f.symbolCount);
    JkPrintf("Number Of Ranges: %d\n", static_cast<int>(f.ranges.size()));
    if (whole && CodeTotal(f) != f.symbolCount)
      JkPrintf("\nError: The number of symbols does not match the specified ranges.\n\n");
    long cx0 = 65536, cy0 = 65536, cx1 = 0, cy1 = 0;
    int misfits = 0;
    for (long n = 0; whole && n < f.symbolCount; ++n) {
      JsFnStrokeSymbol s;
      if (!t.number(&s.code)) break;
      if (!Defined(f, s.code)) {
        JkPrintf("\nError: ASCII value %d is not defined in this font.\n\n", s.code);
        continue;  // the next token is the next symbol's code
      }
      if (!t.number(&s.advance)) break;
      int kind = 0;
      const int rd = fnAscRecordsRead(t, &s, &kind);
      if (rd == kFnAscTooMany) {
        JkPrintf("\nError: Too many %s for symbol with ASCII value %d.\n\n", kTooMany[kind], s.code);
        return 1;
      }
      if (rd != 0) break;  // cut off: no report
      // Only the low byte can be shown as a character: the double-byte code 0x3041 prints as 'A'
      // (0x41).
      JkPrintf("\n\nASCII value: %d, Char: '%c'\n", s.code, static_cast<char>(s.code & 0xFF));
      JkPrintf("Next Symbol Distance: %d\n", s.advance);
      JkPrintf("Number Of Lines: %d\n", static_cast<int>(s.lines.size()));
      JkPrintf("Number Of Plines: %d\n", static_cast<int>(s.plines.size()));
      JkPrintf("Number Of Arcs: %d\n", static_cast<int>(s.arcs.size()));
      JkPrintf("Number Of Arc2s: %d\n", static_cast<int>(s.arc2s.size()));
      JkPrintf("Number Of Polygons: %d\n", static_cast<int>(s.pgons.size()));
      JkPrintf("Number Of Curves: %d\n", static_cast<int>(s.curves.size()));
      Box b;
      for (const auto& l : s.lines) b.add(l[0], l[1]), b.add(l[2], l[3]);
      for (const auto& p : s.plines) b.points(p);
      // An arc counts as its full circle, whatever part of it is drawn. A centre x of 5 with
      // radius 8 gives x0 = -3, which the fit test below turns down.
      for (const auto& a : s.arcs)
        b.add(long{a.cx} - a.radius, long{a.cy} - a.radius), b.add(long{a.cx} + a.radius, long{a.cy} + a.radius);
      for (const auto& a : s.arc2s) b.add(a[0], a[1]), b.add(a[2], a[3]), b.add(a[4], a[5]);
      for (const auto& g : s.pgons) b.points(g.points);
      for (const auto& c : s.curves) b.points(c);
      // A symbol with no primitives, such as a blank, would otherwise keep a minimum of 65536. As
      // 0, 0, 0, 0 it passes the fit test, but it also pulls the lower corner of the common box to
      // 0.
      if (!b.any) b = Box{0, 0, 0, 0, false};
      JkPrintf("Symbol Bounding Box: %ld, %ld, %ld, %ld", b.x0, b.y0, b.x1, b.y1);
      // The full height is the up and down parts together: heightUp 21, heightDown 7 and
      // widthScale 30 allow y from 0 to 28 and x from 0 to 30, limits included.
      const bool fits = b.x1 <= f.widthScale && b.y1 <= long{f.heightDown} + f.heightUp && b.x0 >= 0 && b.y0 >= 0;
      if (fits) {
        JkPrintf("\n");
      } else {
        ++misfits;
        JkPrintf(" , ERROR: Symbol does not fit.\n");
      }
      // Symbols that do not fit widen the common box as well.
      cx0 = std::min(cx0, b.x0), cy0 = std::min(cy0, b.y0), cx1 = std::max(cx1, b.x1), cy1 = std::max(cy1, b.y1);
    }
    // When no symbol was measured this prints the starting values 65536, 65536, 0, 0.
    JkPrintf("\nCommon Symbol Bounding Box: %ld, %ld, %ld, %ld\n", cx0, cy0, cx1, cy1);
    JkPrintf("\nNumber of symbols that do not fit: %d\n\n", misfits);
    return 0;
  } catch (...) {
    FnDbg("\nError: Unable to allocate memory.\n\n");
    return 1;
  }
}

namespace {

// One command-line operation: the text printed when it starts, the extensions its input file may
// have, and the messages for a wrong extension and for a failed run.
struct Option {
  const char* name;  // without its '-' or '/'
  const char* start;
  std::vector<const char*> exts;
  const char* extError;
  const char* failure;
};

// A row's position is the operation number that Run switches on, and fnMain loops over exactly
// five rows. Adding or moving a row means changing both.
const Option kOptions[] = {
    {"cf",
     "Begin convert ascii ==> binary.\n",
     {".asc", ".asc2"},
     "\nError: Invalid file name (needs to be .asc or .asc2)\n\n",
     "\nError during font compile\n\n"},
    {"ef",
     "Begin convert binary ==> ascii.\n",
     {".fnt"},
     "\nError: Invalid file name (needs to be .fnt)\n\n",
     "\nError during font extract\n\n"},
    {"of",
     "Begin font optimize.\n",
     {".asc"},
     "\nError: Invalid file name (needs to be .asc)\n\n",
     "\nError during font optimize\n\n"},
    {"vf",
     "Begin font verify.\n",
     {".asc", ".asc2"},
     "\nError: Invalid file name (needs to be .asc or .asc2)\n\n",
     "\nError during font verify\n\n"},
    {"xf",
     "Begin convert non-native ==> native.\n",
     {".fnt", ".fon", ".ttf", ".ttc", ".cid", ".cff", ".pcf"},
     "\nError: Invalid source file name (needs to be .fnt, .fon, .ttf, .ttc, .cid, .cff, .pcf)\n\n",
     "\nError during font conversion\n\n"},
};

bool IsOption(const char* arg, const char* name) {
  // An empty argument fails the test of its first character, so arg + 1 is read only when there is
  // something after the prefix.
  return arg && (arg[0] == '-' || arg[0] == '/') && JkStrcasecmp(arg + 1, name) != 0;
}

// The convert option's destination: with an extension, ".fnt" and a file
// name beginning with "jk".
bool GoodDestination(const char* dst) {
  // "out/jkfont.fnt" passes and "out/font.fnt" does not. "font" passes as well, because without an
  // extension the "jk" rule is not applied. A missing destination is refused.
  if (!dst) return false;
  const std::string ext = FnExt(dst);
  if (ext.empty()) return true;
  const std::string d = dst;
  const size_t slash = d.find_last_of("/\\");
  const std::string file = slash == std::string::npos ? d : d.substr(slash + 1);
  return SameNoCase(ext, ".fnt") && file.size() >= 2 && (file[0] == 'j' || file[0] == 'J') &&
         (file[1] == 'k' || file[1] == 'K');
}

// Runs operation op for the option found at argv[i]; its file is the next argument. The convert
// operation also takes a destination at i + 2 and up to two keywords at i + 3 and i + 4. Answers
// -1 when it has already printed its own error, so that fnMain does not add the general one.
int Run(int op, char** argv, int argc, int i) {
  const char* file = i + 1 < argc ? argv[i + 1] : nullptr;
  switch (op) {
    case 0: return fnFontCompile(file);
    case 1: return fnFontExtract(file);
    case 2: return fnFontOptimize(file);
    case 3: return fnFontVerify(file);
    default: {
      const char* dst = i + 2 < argc ? argv[i + 2] : nullptr;
      if (!GoodDestination(dst)) {
        JkPrintf("\nError: Invalid destination file name (needs to be jk*.fnt)\n\n");
        return -1;
      }
      int flags = 0;
      for (int k = 3; k <= 4; ++k)
        if (i + k < argc && argv[i + k]) fnFontKeyword(argv[i + k], nullptr, &flags);
      // The converter is handed this local copy and its size, so the string in argv is not the one
      // it works on.
      char buf[256] = {};
      JkStrCpy(buf, dst, sizeof buf);
      return fnFontConvert(file, buf, sizeof buf, flags);
    }
  }
}

}  // namespace

// Carries out the options from left to right and stops at the first that fails. Answers 0 when
// none failed, also when no option was given, and 2 otherwise.
int fnMain(int argc, char** argv) {
  JgFnDbgFlg = 0;
  // A negative count or a null array is treated as an empty command line, which ends with "Done,
  // no errors."
  if (argc < 0 || (argc > 0 && !argv)) argc = 0;
  // A separate pass, so the debug option takes effect for the operations before it on the command
  // line too.
  for (int i = 0; i < argc; ++i)
    if (IsOption(argv[i], "fdbg")) JgFnDbgFlg = 1;
  bool failed = false;
  for (int i = 0; i < argc && !failed; ++i) {
    for (int op = 0; op < 5 && !failed; ++op) {
      const Option& o = kOptions[op];
      if (!IsOption(argv[i], o.name)) continue;
      JkPrintf("%s", o.start);
      // The file name is looked at but not consumed: i still advances by one, and the name is then
      // tested as an option itself.
      const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
      const std::string ext = FnExt(next);
      // A name without an extension is accepted as it stands: "-cf font" and "-cf font.ASC" run,
      // while "-cf font.ttf" prints the extension error and ends the run.
      const bool accepted = next && (ext.empty() || std::any_of(o.exts.begin(), o.exts.end(),
                                                                [&ext](const char* e) { return SameNoCase(ext, e); }));
      if (!accepted) {
        JkPrintf("%s", o.extError);
        failed = true;
        break;
      }
      const int st = Run(op, argv, argc, i);
      if (st != 0) {
        if (st != -1) JkPrintf("%s", o.failure);
        failed = true;
      }
    }
  }
  JkPrintf(failed ? "Done, with errors.\n" : "Done, no errors.\n");
  return failed ? 2 : 0;
}
