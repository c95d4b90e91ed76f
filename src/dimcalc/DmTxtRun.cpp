// Text runs, lines and frame rows.
#include "dimcalc/DmTxtRun.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dimcalc/DmCodeText.h"
#include "dimcalc/DmTxtItem.h"
#include "dimeval/DimenErr.h"

namespace {

// Turns coded user text into items appended to a block. Plain text becomes one item per non-empty
// line in dmTxtLinesAdd. Framed text enters through dmTxtRunSplit, which puts the formatted value
// in place of its code and hands the text to Rows. With the composite flag Rows classifies the
// rows through dmTxtTolMarkScan and may write the shared first cell; it then cuts out one row
// after another, and Emit picks the text and line mode. Row number and first-row flag carry over
// between rows, so rows must be emitted in order.
constexpr const char* kBreak = "[\n]";  // the three-character line break
constexpr const char* kCPos = "[CPos]";
constexpr const char* kPosCode = "[JkX]q";
constexpr const char* kSep = "[JkX]x";         // the cell separator
constexpr const char* kTol2 = "[JkX]x<Tol2>";  // the separator that opens a second tolerance cell
// The position codes, the separator and the "<Tol2>" mark are six characters long as well, so this
// one length also steps over or removes them.
constexpr size_t kCell = 6;                    // the shared first cell and a separator
constexpr size_t kMarkMax = 10;                // the characters of a first cell compared

std::string RunOf(const JsDmTextReq& req) {
  if (req.text.count <= 0 || !req.text.data) return std::string();
  return std::string(static_cast<const char*>(req.text.data), static_cast<size_t>(req.text.count));
}

// Plain items carry no attributes of their own.
const JsDimAttr kNoAttr{};

int Plain(int type, int mode, const std::string& text, JsDimTextBndl* block) {
  return dmTxtItemAdd(type, 1, kDmItemPlain, mode, kDmComposeLiteral, 0, 0, 0.0, text.c_str(), &kNoAttr, block);
}

// The text of the primary value item of a value formatted without
// tolerance: the first value item outside an alternate-unit block.
int ValueText(const JsDmTextReq& req, const JsDimAttr& attr, std::string* out) {
  // Formats a copy of the style with the tolerance switched off, into a scratch block; the
  // caller's attributes and block stay untouched. If no value item is found, out is left empty and
  // the status is still 0.
  JsDimAttr a = attr;
  a.tolType = kDmTolNone;
  JsDimTextBndl items{};
  JsDmTextReq v{req.type, 0, 0, req.value, req.value2, {}};
  const int st = dmTxtValueFmt(&v, &a, &items);
  out->clear();
  bool inBlock = false;
  for (int i = 0; st == 0 && i < items.lines.count; ++i) {
    const JsDmTextLine& it = static_cast<const JsDmTextLine*>(items.lines.data)[i];
    if (it.kind == kDmItemAltOpen3 || it.kind == kDmItemAltOpen4 || it.kind == kDmItemAltOpen) inBlock = true;
    if (it.kind == kDmItemAltClose) inBlock = false;
    if (!inBlock && it.kind == kDmItemValue) {
      if (it.chars.data) out->assign(static_cast<const char*>(it.chars.data), static_cast<size_t>(it.chars.count));
      break;
    }
  }
  dmTextBndlFree(&items);
  return st;
}

// The rows of a framed or positioned run, item by item.
class Rows {
 public:
  // Keeps references to the request and attributes, so both must outlive the object.
  Rows(const JsDmTextReq& req, const JsDimAttr& a, JsDimTextBndl* block) : req_(req), a_(a), block_(block) {}

  int Run(DmCodeText& s) {
    size_t p = 0;
    cls_ = kDmRowsOwn;
    const int cellMode = req_.lineMode == kDmLineNew ? kDmLineCellNew : kDmLineCell;
    if (s.At(0, kCPos)) {
      cls_ = kDmRowsPosition;
      if (Item(kPosCode, cellMode) != 0) return 1;
      // The position code is now an item of its own, so the rows start behind it.
      p = kCell;
    } else if (a_.compSymbol) {
      // The class must be known before the first row is cut, because a shared first cell is
      // written ahead of it. In "[JkX]j[JkX]xA[\n][JkX]j[JkX]xB" rows 1 and 2 share "[JkX]j": that
      // becomes one item, then Emit drops the separator from row 1 and cell and separator from row
      // 2, leaving "A" and "B".
      dmTxtTolMarkScan(s.str().c_str(), &cls_);
      if (Shared()) {
        if (Item(s.str().substr(0, kCell), cellMode) != 0) return 1;
        p = kCell;
      }
    }
    while (p < s.size()) {
      // n is the length of the row so far and brk that of the break that ends it, which is skipped
      // but not emitted.
      size_t n = 0, brk = 0;
      size_t kept = std::string::npos;  // where a second tolerance cell begins
      while (p + n < s.size()) {
        const size_t i = p + n;
        if (s.At(i, "\n")) {
          brk = 1;
          break;
        }
        if (s.At(i, kBreak)) {
          brk = 3;
          break;
        }
        if (s.At(i, kCPos)) {
          // Both codes have the same length, so the positions behind them stay valid.
          s.Replace(i, kCell, kPosCode);
          n += kCell;
        } else if (s.At(i, kTol2)) {
          // The marker begins with the plain separator, so it has to be tested before kSep. With
          // the flag set only "<Tol2>" is removed and the separator stays.
          if (a_.enableTol2) {
            s.Replace(i + kCell, kCell, "");
          } else {
            kept = i;
          }
          n += kCell;
        } else if (s.At(i, kSep) && kept != std::string::npos) {
          // Drops the cell up to this separator, which moves to where the cell began. In
          // "[JkX]x<Tol2>0.2[JkX]xA" 15 characters go, "[JkX]xA" remains, and n = 6 stands just
          // behind the separator.
          s.Replace(kept, i - kept, "");
          n = kept - p + kCell;
          kept = std::string::npos;
        } else {
          ++n;
        }
      }
      // No separator followed, so the cell ran to the end of the row and is cut there.
      if (kept != std::string::npos) {
        s.Replace(kept, p + n - kept, "");
        n = kept - p;
      }
      if (Emit(s.str().substr(p, n)) != 0) return 1;
      p += n + brk;
    }
    return 0;
  }

 private:
  bool Shared() const { return cls_ == kDmRowsFirstTwo || cls_ == kDmRowsAllThree; }
  // Relies on the three sharing classes having consecutive values.
  bool Composite() const { return cls_ >= kDmRowsFirstTwo && cls_ <= kDmRowsAllThree; }
  int Item(const std::string& text, int mode) {
    if (dmTxtItemAdd(req_.type, 1, kDmItemRun, mode, kDmComposeLiteral, 0, 0, 0.0, text.c_str(), &a_, block_) != 0)
      return 1;
    // Marks the item just appended, which is the last in the block.
    static_cast<JsDmTextLine*>(block_->lines.data)[block_->lines.count - 1].flags |= kDmItemFramed;
    return 0;
  }
  int Emit(const std::string& rowText) {
    if (rowText.empty()) {
      // A blank stands in for an empty first row beside the shared cell. Outside a composite frame
      // an empty row adds nothing and leaves first_ set, so the request's line mode passes to the
      // next row with text.
      if (Shared() && row_ == 1 && Item(" ", kDmLineCont) != 0) return 1;
      if (Composite()) Next();
      return 0;
    }
    size_t drop = 0;
    if (row_ == 1 && Shared()) {
      drop = kCell;
    } else if (row_ == 2 && Composite()) {
      // Rows 2 and 3 share a cell, so it is written once, here, on a new line; the rest of row 2
      // then continues that line.
      if (cls_ == kDmRowsLastTwo && Item(rowText.substr(0, kCell), kDmLineCellNew) != 0) return 1;
      drop = 2 * kCell;
    } else if (row_ == 3 && (cls_ == kDmRowsLastTwo || cls_ == kDmRowsAllThree)) {
      drop = 2 * kCell;
    }
    // The limit keeps substr from throwing when a row is shorter than the part to drop.
    const std::string rest = rowText.substr(std::min(drop, rowText.size()));
    if (!rest.empty()) {
      // Row 1 continues the line when an item was already written before it (the position code or
      // a shared cell); otherwise it takes the request's line mode.
      int mode = kDmLineCont;
      if (row_ == 3 && cls_ == kDmRowsFirstTwo)
        mode = kDmLineThirdRow;
      else if (row_ == 2 && cls_ == kDmRowsLastTwo)
        mode = kDmLineCont;
      else if (!first_)
        mode = kDmLineBreak;
      else if (cls_ == kDmRowsOwn || cls_ == kDmRowsLastTwo)
        mode = req_.lineMode;
      if (Item(rest, mode) != 0) return 1;
    } else if (Composite()) {
      const int mode = row_ == 2 && cls_ == kDmRowsLastTwo ? kDmLineCont : first_ ? kDmLineCont : kDmLineBreak;
      // A row with nothing left after its first cell still gets a blank item, so the frame keeps
      // that row.
      const bool add = (row_ == 1 && cls_ != kDmRowsLastTwo) || row_ == 2 || (row_ == 3 && cls_ != kDmRowsFirstTwo);
      if (add && Item(" ", mode) != 0) return 1;
    }
    Next();
    return 0;
  }
  void Next() {
    ++row_;
    first_ = false;
  }

  const JsDmTextReq& req_;
  const JsDimAttr& a_;
  JsDimTextBndl* block_;
  int cls_ = kDmRowsOwn;
  int row_ = 1;
  bool first_ = true;
};

}  // namespace

int dmTxtLinesAdd(const JsDmTextReq* req, JsDimTextBndl* block) {
  try {
    if (!req || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtLinesAdd");
    DmCodeText s(RunOf(*req));
    if (s.size() < 1) return 0;
    int mode = req->lineMode;
    if (s.At(0, "\n"))
      mode = kDmLineNew;
    else if (s.At(0, kBreak))
      mode = kDmLineBreak;
    // Done after the leading break was tested, since afterwards both kinds of break look alike.
    for (size_t i = s.Find(0, kBreak); i != std::string::npos; i = s.Find(i + 1, kBreak)) s.Replace(i, 3, "\n");
    // Split at every run of line feeds and carriage returns (those at the
    // ends add nothing).
    const std::string& t = s.str();
    size_t start = 0;
    bool firstLine = true;
    auto breakAt = [&](size_t i) { return s.At(i, "\n") || s.At(i, "\r"); };
    while (start < t.size()) {
      while (start < t.size() && breakAt(start)) ++start;
      size_t end = start;
      while (end < t.size() && !breakAt(end)) ++end;
      if (end > start) {
        // Only the first item takes the chosen mode: "[\n]A\n\nB" gives "A" with kDmLineBreak and
        // "B" with kDmLineNew.
        if (Plain(req->type, firstLine ? mode : kDmLineNew, t.substr(start, end - start), block) != 0) return 1;
        firstLine = false;
      }
      start = end;
    }
    return 0;
  } catch (...) {
    return DimenErrCaught("dmTxtLinesAdd");
  }
}

int dmTxtRunSplit(const JsDmTextReq* req, const JsDimAttr* attr, JsDimTextBndl* block) {
  try {
    if (!req || !attr || !block) return DimenErrLog(kDimenErrNullArg, "dmTxtRunSplit");
    if (req->text.count < 0) return 0;
    DmCodeText s(RunOf(*req));
    if (s.Find(0, "[Val]") != std::string::npos) {
      std::string value;
      if (ValueText(*req, *attr, &value) != 0) return 1;
      // The search resumes behind the inserted value, so the value's own text is not searched for
      // the code again.
      for (size_t i = s.Find(0, "[Val]"); i != std::string::npos; i = s.Find(i + value.size(), "[Val]"))
        s.Replace(i, 5, value);
    }
    return Rows(*req, *attr, block).Run(s);
  } catch (...) {
    return DimenErrCaught("dmTxtRunSplit");
  }
}

int dmTxtTolMarkScan(const char* text, int* cls) {
  if (!text || !cls) return DimenErrLog(kDimenErrNullArg, "dmTxtTolMarkScan");
  const DmCodeText s(text);
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(s.Find(start, kBreak), s.size());
    // Limited to the end of the row, so a separator in a later row does not count for this one.
    const size_t sep = std::min(s.Find(start, kSep), end);
    cells.push_back(s.str().substr(start, std::min(sep - start, kMarkMax)));
    if (end >= s.size()) break;
    start = end + 3;
  }
  *cls = kDmRowsOwn;
  if (cells.size() >= 4) return 0;
  // Missing rows compare as empty cells: two equal rows alone give kDmRowsFirstTwo, and a single
  // non-empty cell stays kDmRowsOwn.
  cells.resize(3);
  if (cells[0] == cells[1] && cells[1] == cells[2])
    *cls = kDmRowsAllThree;
  else if (cells[0] == cells[1])
    *cls = kDmRowsFirstTwo;
  else if (!cells[1].empty() && cells[1] == cells[2])
    *cls = kDmRowsLastTwo;
  return 0;
}
