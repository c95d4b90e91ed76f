// The font table: its file, its records and their numbering, the entry
// check, names to numbers, the default font and the translation of names.
#include "font/FontTable.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "common/DbMsg.h"
#include "core/JkConfig.h"
#include "core/JkFile.h"
#include "core/JkFnDef.h"
#include "core/JkGlobals.h"
#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontFiles.h"
#include "font/FontLang.h"
#include "font/FontStroke.h"
#include "font/FontTT.h"
#include "font/FontTool.h"

JsFnTable JgFnTable{};

namespace {

// Set when the library is loaded; the first "load" clears it (and "free"
// sets it again, so that a start-up after a shut-down reads the file anew).
bool gLoadPending = true;

constexpr int kGrowBy = 20;

void Release() {
  JkMemFree(&JgFnTable.ents);
  JgFnTable.count = 0;
  JgFnTable.cacheSize = 0;
}

int Fail(int alert, const char* detail = "") {
  Release();
  if (alert) FnErrLog(alert, detail);
  return 1;
}

// A load that ran out of memory fails like any other but leaves the table
// to be read again by the next load: a passing shortage must not leave the
// process without fonts.
int FailNoMem(int alert, const char* detail = "") {
  gLoadPending = true;
  return Fail(alert, detail);
}

// A free record at the end of the table (zeroed), the array grown by 20
// when full; null when it cannot grow (logged).
JsFontEnt* Add(int* room) {
  if (JgFnTable.count >= *room) {
    const int want = *room + kGrowBy;
    void* block = JgFnTable.ents;
    const size_t bytes = sizeof(JsFontEnt) * static_cast<size_t>(want);
    if (block ? JkMemResize(bytes, &block) != 0 : JkMemAlloc(bytes, &block) != 0) {
      FnErrLog(*room == 0 ? kFnErrTableFirst : kFnErrTableGrow, "");
      return nullptr;
    }
    JgFnTable.ents = static_cast<JsFontEnt*>(block);
    *room = want;
  }
  JsFontEnt* e = &JgFnTable.ents[JgFnTable.count++];
  std::memset(e, 0, sizeof *e);
  return e;
}

uint16_t Number(const std::string& word) {
  uint32_t v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') break;
    v = v * 10u + static_cast<uint32_t>(c - '0');
  }
  return static_cast<uint16_t>(v);
}

// The words of one line, split at any of seps.
std::vector<std::string> Words(const std::string& line, const char* seps) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::strchr(seps, line[i])) ++i;
    if (i >= line.size()) break;
    const size_t j = line.find_first_of(seps, i);
    out.push_back(line.substr(i, j == std::string::npos ? std::string::npos : j - i));
    i = j == std::string::npos ? line.size() : j;
  }
  return out;
}

void Copy(char* to, size_t size, const std::string& from) {
  std::memset(to, 0, size);
  std::memcpy(to, from.data(), std::min(from.size(), size - 1));
}

// Parses the table file's text into records; false when the records cannot
// grow (logged).
bool Parse(const std::string& text, int* room) {
  bool header = true;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == '\r' || text[i] == '\n')) ++i;
    if (i >= text.size()) break;
    const size_t j = text.find_first_of("\r\n", i);
    const std::string line = text.substr(i, j == std::string::npos ? std::string::npos : j - i);
    i = j == std::string::npos ? text.size() : j;
    if (line[0] == '#') continue;
    if (header) {
      const auto w = Words(line, " \t\r\n");
      JgFnTable.cacheSize = w.empty() ? 0 : Number(w[0]);
      header = false;
      continue;
    }
    const auto w = Words(line, " ,\t\r\n");
    if (w.empty()) return true;  // a line without a word ends the parse
    JsFontEnt* e = Add(room);
    if (!e) return false;
    e->num = Number(w[0]);
    if (w.size() < 2) return true;  // a record of its number alone ends it too
    Copy(e->file, sizeof e->file, w[1]);
    if (w.size() > 2) Copy(e->type, sizeof e->type, w[2]);
    if (w.size() > 3) Copy(e->mode, sizeof e->mode, w[3]);
  }
  return true;
}

// Reads the header of a stroke font file into the record.
void CheckStroke(JsFontEnt& e, int number) {
  char path[512] = {};
  JkStrCpy(path, e.file, sizeof path);
  if (!JkPathFindIn(path, sizeof path, "supp", 1)) {
    JkStrCpy(path, fnNameXlate(e.file), sizeof path);
    if (!JkPathFindIn(path, sizeof path, "supp", 1)) {
      FnErrLog(kFnErrFontMissing, path);
      return;
    }
  }
  if (!FnNativeFile(e.file)) {
    char out[512];
    if (JkDirMk("supp") == 0)
      std::snprintf(out, sizeof out, "supp%c%s%d.fnt", '/', "_font", number);
    else
      std::snprintf(out, sizeof out, "%s%d.fnt", "_font", number);
    int flags = 0;
    fnFontKeyword(e.type, e.mode, &flags);
    if (fnFontConvert(path, out, sizeof out, flags) != 0) return;
    JkStrCpy(path, out, sizeof path);
  }
  FILE* f = nullptr;
  if (JkFileOpen(&f, path, "rb") != 0 || !f) {
    FnErrLog(kFnErrFontOpen, path);
    return;
  }
  uint8_t head[kFnHeaderSize];
  const size_t got = std::fread(head, 1, sizeof head, f);
  std::fclose(f);
  if (got < sizeof head) {
    FnErrLog(kFnErrFontShort, path);
    return;
  }
  if (fnSwapBytes(kFnNameSize, head) != 0) {
    FnErrLog(kFnErrFontName, path);
    return;
  }
  uint16_t kind = 0;
  std::memcpy(&kind, head + kFnNameSize, 2);
  if (fnSwapBytes(2, &kind) != 0) {
    FnErrLog(kFnErrFontKind, path);
    return;
  }
  char name[kFnNameSize + 1] = {};
  std::memcpy(name, head, kFnNameSize);
  JkStrRem(name);
  JkStrCpy(e.name, fnNameXlate(name), sizeof e.name);
  e.kind = kind;
}

}  // namespace

int fnFontTableLoad(const char* cmd) {
  if (!cmd) return FnErrLog(kFnErrNullArg, "fnFontTableLoad");
  if (std::strcmp(cmd, "free") == 0) {
    Release();
    gLoadPending = true;
    return 0;
  }
  if (std::strcmp(cmd, "load") != 0) return FnErrLog(kFnErrNullArg, "fnFontTableLoad: an unknown command");
  if (!gLoadPending) return 0;
  gLoadPending = false;
  try {
    char path[512] = "_font_table";
    if (!JkPathFindIn(path, sizeof path, "supp", 1)) {
      JkStrCpy(path, "jk_font_table", sizeof path);
      if (!JkPathFindIn(path, sizeof path, "supp", 1)) return Fail(kFnErrNoTableFile);
    }
    struct stat st {};
    if (jkstat(path, &st) != 0) return Fail(kFnErrTableSize, path);
    const size_t size = static_cast<size_t>(st.st_size);
    char* text = nullptr;
    if (JkMemAlloc(size + 2, &text) != 0 || !text) return FailNoMem(kFnErrTableText, path);
    FILE* f = nullptr;
    if (JkFileOpen(&f, path, "rb") != 0 || !f) {
      JkMemFree(&text);
      return Fail(kFnErrTableOpen, path);
    }
    const size_t got = std::fread(text, 1, size, f);
    std::fclose(f);
    if (got < size) {
      JkMemFree(&text);
      return Fail(kFnErrTableRead, path);
    }
    text[size] = 0;
    Release();
    int room = 0;
    const bool parsed = Parse(std::string(text, size), &room);
    JkMemFree(&text);
    if (!parsed) return FailNoMem(0);  // only a record that cannot grow fails it
    std::stable_sort(JgFnTable.ents, JgFnTable.ents + JgFnTable.count,
                     [](const JsFontEnt& a, const JsFontEnt& b) { return a.num < b.num; });
    JsListObj* faces = nullptr;
    fnTTFontGet(&faces);
    if (!faces) return FailNoMem(0);  // the face list cannot be made
    const int files = JgFnTable.count;
    for (int i = 0; i < faces->count; ++i) {
      JsFontEnt* e = Add(&room);
      if (!e) {
        JkListDel(&faces);
        return FailNoMem(0);
      }
      const char* face = static_cast<const char*>(faces->data) + static_cast<ptrdiff_t>(i) * faces->elemSize;
      e->num = static_cast<uint16_t>(files + i + 1);
      Copy(e->file, sizeof e->file, face);
      Copy(e->name, sizeof e->name, face);
      std::strcpy(e->type, "TTF");
    }
    JkListDel(&faces);
    if (fnFontValidate() != 0) return Fail(0);
    return 0;
  } catch (...) {
    Release();
    gLoadPending = true;
    return DbErrCaught("fnFontTableLoad");
  }
}

int fnFontValidate() {
  for (int i = 0; i < JgFnTable.count; ++i) {
    JsFontEnt& e = JgFnTable.ents[i];
    if (JkStrcasecmp(e.type, "TTF") != 0) {
      e.kind = kFnTrueType;
      continue;
    }
    CheckStroke(e, i + 1);
  }
  return fnDefFontCheck();
}

int fnName2Num(const char* name) {
  if (!name || !*name) return 0;
  for (int i = 0; i < JgFnTable.count; ++i)
    if (JkStrcasecmp(JgFnTable.ents[i].name, name) != 0) return i + 1;
  return 0;
}

int fnDefFontCheck() {
  if (fnName2Num(JgFnDefName) != 0) return 0;
  fnLangVerify();
  // A setting that holds the name already is not written again (the store
  // rewrites its file for each change).
  char now[64] = {};
  const int held = JkConfigString("Jk.Font", sizeof now, now);
  if (held == kJkConfigReadFailed) return 1;
  if (held == 0 && std::strcmp(now, JgFnDefName) == 0) return 0;
  return JkAcmMod("Jk.Font", JgFnDefName) == 0 ? 0 : 1;
}

const char* fnNameXlate(const char* text) {
  static char buf[2048];
  if (!text) return "";
  if (std::strstr(text, "JK")) {
    JkStrCpy(buf, text, sizeof buf);
    JkStrReplaceSub(buf, sizeof buf, "JK", JgCompanyProduct);
    return buf;
  }
  if (std::strstr(text, "jkfont")) {
    JkStrCpy(buf, text, sizeof buf);
    JkStrReplaceSub(buf, sizeof buf, "jkfont", "_font");
    return buf;
  }
  return text;
}
