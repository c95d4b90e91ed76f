// Carrying a rename through texts. Class handlers of the rename message
// call these to rewrite their texts and to count what would change.
#include "access/CdRename.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "access/CdObjVar.h"
#include "common/DbMsg.h"
#include "core/JkExpr.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmObj.h"
#include "om/OmStringSub.h"

namespace {

constexpr int kWork = 1024;
constexpr int kPattern = 256;
constexpr int kAccStep = 1024;
constexpr int kVersionTrunc = 1370;

// name + suffix, at most 255 bytes.
void Pattern(const char* name, const char* suffix, char* out) {
  JkStrCpy(out, name, kPattern);
  if (suffix) JkStrCat(out, suffix, kPattern);
}

// In mode 0 touches the object and replaces oldName + suffix by newName + suffix in text; in other
// modes it only counts. A text that holds the pattern counts once, however often it occurs there.
int SubTouch(JsObjHandle* h, char* text, int size, int mode, const char* oldName, const char* newName, int32_t* count,
             const char* suffix, const char* op) {
  if (!text || !oldName || !newName || !count) return DbErrLog(kDbErrNullArg, op);
  // With an empty old name the pattern would be the suffix alone and match texts that have nothing
  // to do with the rename.
  if (!oldName[0]) return 0;
  char from[kPattern];
  Pattern(oldName, suffix, from);
  if (!JkStrIsSub(text, from)) return 0;
  if (mode == 0) {
    if (size < 1 || size > kWork) return DbErrLog(kDbErrBadArg, op);
    // Touched before text changes; when that fails, text and count stay as they were.
    if (OmDocObjTouch(JgOm, nullptr, h) != 0) return 1;
    char to[kPattern];
    Pattern(newName, suffix, to);
    char work[kWork];
    JkStrSub(from, to, text, work, kWork);
    JkStrTrunc(work, size);
    JkStrCpy(text, work, size);
  }
  ++*count;
  return 0;
}

// The lines of a text, empty ones left out.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> out;
  const char* p = text;
  while (*p) {
    const char* lf = std::strchr(p, '\n');
    const size_t n = lf ? static_cast<size_t>(lf - p) : std::strlen(p);
    if (n > 0) out.emplace_back(p, n);
    p += n + (lf ? 1 : 0);
  }
  return out;
}

// Applies one pair to a name line; true when it changed the line.
bool SubName(std::string* line, const char* oldName, const char* newName) {
  if (!oldName[0] || std::strcmp(oldName, newName) == 0) return false;
  char buf[kPattern];
  JkStrCpy(buf, line->c_str(), sizeof(buf));
  int n = 0;
  if (OmStringSub(buf, sizeof(buf), oldName, newName, &n) != 0 || n == 0) return false;
  *line = buf;
  return true;
}

// Frees the collected text on every way out of CdLinkModNames, early returns and exceptions
// included.
struct AccFree {
  CdTextAcc acc{kAccStep, 0, 0, nullptr};
  ~AccFree() { JkMemFree(&acc.text); }
};

}  // namespace

// Splits the string object that variable kCdVarLinkNames points to into lines, applies both rename
// pairs to the name lines and puts a new string object in its place. A part without such a string,
// or a text with fewer lines than its own counts call for, gives 0 and stays as it is.
int CdLinkModNames(JsObjHandle* part, CdRenameRec* rec) {
  if (!part || !rec) return DbErrLog(kDbErrNullArg, "CdLinkModNames");
  try {
    int32_t index = -1;
    CdObjVarGet(part, kCdVarLinkNames, &index);
    if (index < 1) return 0;
    char* old = nullptr;
    int st = OmBinStringInqStringMem(nullptr, index, &old);
    if (st != 0 || !old) return st;
    std::string text(old);
    JkMemFree(&old);
    if (text.empty()) return 0;
    const std::vector<std::string> lines = Lines(text.c_str());
    // first line, N, N names, M, M lines
    if (lines.size() < 2) return 0;
    // Lines H, 2, A, B, 1, X give n = 2, so the names are at 2 and 3 and M at n + 2 = 4; with m =
    // 1 at least 2 + 1 + 3 = 6 lines are needed. A count that is negative or no number is taken as
    // 0.
    const long n = std::max(0L, std::strtol(lines[1].c_str(), nullptr, 10));
    if (lines.size() < static_cast<size_t>(n) + 3) return 0;
    const long m = std::max(0L, std::strtol(lines[static_cast<size_t>(n) + 2].c_str(), nullptr, 10));
    if (lines.size() < static_cast<size_t>(n + m) + 3) return 0;
    AccFree out;
    bool changed = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string line = lines[i];
      if (i >= 2 && i < static_cast<size_t>(n) + 2) {
        if (SubName(&line, rec->old1, rec->new1)) {
          ++rec->count1;
          changed = true;
        }
        // Works on the result of the first pair: with A to B and B to C, a line A ends as C and
        // both counts go up.
        if (SubName(&line, rec->old2, rec->new2)) {
          ++rec->count2;
          changed = true;
        }
      }
      line += '\n';
      if (CdTextAccAppend(&out.acc, line.c_str()) != 0) return 1;
    }
    if (!changed) return 0;
    int made = -1;
    // The variable is moved to the new string before the old one is deleted, so it does not point
    // at a deleted object in between; a failed creation leaves the old string in use.
    if ((st = OmStringCreate(out.acc.text, 0, &made)) != 0) return st;
    if ((st = CdObjVarSet(part, kCdVarLinkNames, &made)) != 0) return st;
    return OmDocNetDelIdx(JgOm, nullptr, &index, 0);
  } catch (...) {
    return DbErrCaught("CdLinkModNames");
  }
}

// The digits do not match the record's: this one works on old2, new2 and count2, CdStrSubTouch2 on
// old1, new1 and count1.
int CdStrSubTouch1(JsObjHandle* h, char* text, int size, CdRenameRec* rec, const char* suffix) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdStrSubTouch1");
  return SubTouch(h, text, size, rec->mode, rec->old2, rec->new2, &rec->count2, suffix, "CdStrSubTouch1");
}

int CdStrSubTouch2(JsObjHandle* h, char* text, int size, CdRenameRec* rec, const char* suffix) {
  if (!rec) return DbErrLog(kDbErrNullArg, "CdStrSubTouch2");
  return SubTouch(h, text, size, rec->mode, rec->old1, rec->new1, &rec->count1, suffix, "CdStrSubTouch2");
}

int CdParseVarReplaceObj(JsObjHandle* h, char* text, int size, CdRenameRec* rec, const char* suffix) {
  if (!text || !rec || !suffix || !suffix[0] || size < 1) return DbErrLog(kDbErrNullArg, "CdParseVarReplaceObj");
  if (!rec->old2[0]) return 0;
  try {
    char from[kPattern];
    char to[kPattern];
    Pattern(rec->old2, suffix, from);
    Pattern(rec->new2, suffix, to);
    for (const std::string& name : JkParseVarInquire(text)) {
      if (name.find(':') != std::string::npos) continue;
      // All before the last suffix must be the old name. With old2 P1, new2 P2 and suffix ".",
      // P1.len has at = 2 and starts with the 3 characters "P1.", so it becomes P2.len; P1.a.b has
      // at = 4 and is left alone.
      const size_t at = name.rfind(suffix);
      if (at == std::string::npos) continue;
      if (name.compare(0, at + 1, from) != 0 || std::strlen(from) != at + 1) continue;
      if (rec->mode == 0) {
        if (OmDocObjTouch(JgOm, nullptr, h) != 0) return 1;
        const std::string renamed = std::string(to) + name.substr(at + 1);
        char work[kWork];
        JkParseVarReplace(name.c_str(), renamed.c_str(), text, work);
        JkStrCpy(text, work, size);
      }
      ++rec->count2;
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdParseVarReplaceObj");
  }
}

int CdStrSubTrunc(const char* oldText, const char* newText, char* text, int size) {
  // The work text is size x size bytes: room for every character replaced by
  // a text as long as the whole.
  constexpr int kMaxSize = 4096;
  if (!oldText || !newText || !text || size < 1 || size > kMaxSize) return DbErrLog(kDbErrBadArg, "CdStrSubTrunc");
  char* work = nullptr;
  // At the limit of 4096 this is 16777216, which still fits the int passed to JkStrSub.
  const size_t cap = static_cast<size_t>(size) * static_cast<size_t>(size);
  if (JkMemAlloc(cap, &work) != 0) return 1;
  JkStrSub(oldText, newText, text, work, static_cast<int>(cap));
  if (JgFtrVersion >= kVersionTrunc)
    JkStrTrunc(work, size);
  else
    work[size - 1] = '\0';
  JkStrCpy(text, work, size);
  JkMemFree(&work);
  return 0;
}

// acc->len includes the ending zero: "ab" gives len 3, and appending "c" writes at offset 2, over
// that zero, and gives len 4.
int CdTextAccAppend(CdTextAcc* acc, const char* text) {
  if (!acc || !text) return DbErrLog(kDbErrNullArg, "CdTextAccAppend");
  const int32_t n = static_cast<int32_t>(std::strlen(text));
  const int32_t step = std::max(acc->step, 1);
  if (!acc->text) {
    const int32_t cap = std::max(n + 1, step);
    char* p = nullptr;
    if (JkMemAlloc(static_cast<size_t>(cap), &p) != 0) return 1;
    std::memcpy(p, text, static_cast<size_t>(n) + 1);
    acc->text = p;
    acc->cap = cap;
    acc->len = n + 1;
    return 0;
  }
  const int32_t len = acc->len + n;
  if (len >= acc->cap) {
    // Resized through a copy of the pointer; the fields of acc change only once the resize has
    // succeeded.
    char* p = acc->text;
    if (JkMemResize(static_cast<size_t>(len + step), &p) != 0) return 1;
    acc->text = p;
    acc->cap = len + step;
  }
  std::memcpy(acc->text + acc->len - 1, text, static_cast<size_t>(n) + 1);
  acc->len = len;
  return 0;
}
