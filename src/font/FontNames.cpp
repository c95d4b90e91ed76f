// Font names and numbers over the font table.
#include "font/FontNames.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkFnDef.h"
#include "core/JkMem.h"
#include "core/JkMemArr.h"
#include "core/JkStr.h"
#include "font/FontErr.h"
#include "font/FontStroke.h"
#include "font/FontTable.h"

// Maps between the font table's record numbers, counted from 1, and its names, and answers
// questions about the records by scanning the table in order. The functions read the table as it
// stands and do not load it, so an empty table yields defaults or empty answers. fnStringNum2Name
// builds on fnNum2Name to replace numbers inside text.
int fnNum2Name(int num, char* name, int size) {
  if (!name || size < 1) return 1;
  JkStrCpy(name, JgFnDefName, size);
  if (num < 1 || num > JgFnTable.count) return 1;
  JkStrCpy(name, JgFnTable.ents[num - 1].name, size);
  return 0;
}

int fnIsTTFont(const char* name) {
  if (!name) return 0;
  for (int i = 0; i < JgFnTable.count; ++i)
    if (JgFnTable.ents[i].kind == kFnTrueType && std::strcmp(JgFnTable.ents[i].name, name) == 0) return 1;
  return 0;
}

int fnNameList(int kind, int* count, char*** names) {
  if (!count || !names) return FnErrLog(kFnErrNullArg, "fnNameList");
  *count = 0;
  *names = nullptr;
  char** rows = nullptr;
  if (JkMemAllocA2(static_cast<size_t>(JgFnTable.count), 37, &rows) != 0 || !rows) return FnErrLog(kFnErrNameList, "");
  int n = 0;
  for (int i = 0; i < JgFnTable.count; ++i) {
    const int k = JgFnTable.ents[i].kind;
    // Kinds 3 and 4 pass whatever was asked: kind 1 lists records of kinds 1, 3 and 4.
    if (kind == -1 || k == kind || (kind == 0 && k == kFnSingleByte) || k == kFnUnicode || k == kFnTrueType)
      JkStrCpy(rows[n++], JgFnTable.ents[i].name, 37);
  }
  *count = n;
  *names = rows;
  return 0;
}

int fnPreview(const char* name, char* buf, int size) {
  const int num = fnName2Num(name);
  if (num == 0) return 0;
  if (std::strcmp(JgFnTable.ents[num - 1].type, "TTF") == 0) {
    if (buf && size > 0) JkStrCpy(buf, name, size);
    return -2;
  }
  // Font 7 gives "font07.png", font 35 gives "font00.png".
  if (buf && size > 0) std::snprintf(buf, static_cast<size_t>(size), "font%02d.png", num > 34 ? 0 : num);
  return 1;
}

char* fnStringNum2Name(const char* text) {
  if (!text) return nullptr;
  try {
    std::string s = text;
    bool rewritten = false;
    size_t at = 0;
    while (true) {
      const size_t c = s.find("[JkC", at), f = s.find("[JkF", at);
      const size_t code = std::min(c, f);
      if (code == std::string::npos) break;
      size_t d = code + 4, e = d;
      while (e < s.size() && e - d < 4 && s[e] >= '0' && s[e] <= '9') ++e;
      // The scan above takes up to four digits so that a fourth can be refused here; stoi thus
      // gets at most 999. In "[JkF12]" only "12" is replaced.
      if (e > d && e - d <= 3 && e < s.size() && s[e] == ']') {
        char name[37];
        // A number outside the table yields the default font name.
        fnNum2Name(std::stoi(s.substr(d, e - d)), name, sizeof name);
        if (name[0]) {
          s.replace(d, e - d, name);
          e = d + std::strlen(name);
          rewritten = true;
        }
      }
      // Resuming after the inserted name keeps its own text from being scanned as a code.
      at = e;
    }
    if (!rewritten) return nullptr;
    char* out = nullptr;
    if (JkMemAlloc(s.size() + 1, &out) != 0 || !out) return nullptr;
    std::memcpy(out, s.c_str(), s.size() + 1);
    return out;
  } catch (...) {
    DbErrCaught("fnStringNum2Name");
    return nullptr;
  }
}
