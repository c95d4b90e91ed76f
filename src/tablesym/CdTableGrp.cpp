// The bill-of-materials grouping text of a table: written from and read
// into the table's format.
#include "tablesym/CdTableGrp.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "input/JkInpText.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"

namespace {

constexpr const char* kStdParts = "standard parts";
constexpr const char* kPurParts = "purchased parts";
constexpr int kGrpVersion = 1;
constexpr int kGrowBy = 5;

JsObjBin* ActiveBin() { return JgOm ? JgOm->activeBin : nullptr; }

bool Appends(std::string* text, const char* piece) {
  if (std::strlen(piece) > static_cast<size_t>(kCdTableGrpPieceMax)) return false;
  text->append(piece);
  return text->size() < static_cast<size_t>(kCdTableGrpTextMax);
}

}  // namespace

int CdTableGrpTextWrite(const JsCdTblFmt* fmt, int* field) {
  constexpr const char* kOp = "CdTableGrpTextWrite";
  if (!fmt || !field) return DbErrLog(kDbErrNullArg, kOp);
  try {
    const JsListObj* list = fmt->groups;
    const bool entries = list && list->count > 0;
    if (fmt->stdGroup < 0 && fmt->purGroup < 0 && !entries) {
      *field = -1;
      return 0;
    }
    if (entries && list->elemSize != static_cast<int>(sizeof(JsCdBomGrp))) return JkListSizeError();
    std::string text;
    char piece[kCdTableGrpPieceMax * 2];
    std::snprintf(piece, sizeof piece, "%d,", kGrpVersion);
    text = piece;
    if (fmt->stdGroup >= 0) {
      std::snprintf(piece, sizeof piece, "%s,%d,", kStdParts, fmt->stdGroup);
      text.append(piece);
    }
    if (fmt->purGroup >= 0) {
      std::snprintf(piece, sizeof piece, "%s,%d,", kPurParts, fmt->purGroup);
      text.append(piece);
    }
    for (int i = 0; entries && i < list->count; ++i) {
      const auto& e = static_cast<const JsCdBomGrp*>(list->data)[i];
      const std::string name(e.name, strnlen(e.name, sizeof e.name));
      const std::string t(e.text, strnlen(e.text, sizeof e.text));
      if (name.find(',') != std::string::npos || t.find(',') != std::string::npos)
        return DbErrLog(kDbErrBadArg, "CdTableGrpTextWrite: a comma in a grouping name or text");
      const int n = std::snprintf(piece, sizeof piece, "%s,%d,%d,%s,", name.c_str(), e.first, e.second, t.c_str());
      if (n < 0 || n > kCdTableGrpPieceMax || !Appends(&text, piece))
        return DbErrLog(kDbErrBadArg, "CdTableGrpTextWrite: the grouping text is too long");
    }
    int made = -1;
    if (OmStringCreate(text.c_str(), 144, &made) != 0) return 1;
    *field = made;
    return 0;
  } catch (...) {
    return DbErrCaught(kOp);
  }
}

int CdTableGrpTextRead(int index, JsCdTblFmt* fmt) {
  constexpr const char* kOp = "CdTableGrpTextRead";
  if (!fmt) return DbErrLog(kDbErrNullArg, kOp);
  fmt->stdGroup = -1;
  fmt->purGroup = -1;
  if (index < 1) return 0;
  char* text = nullptr;
  if (OmBinStringInqStringMem(ActiveBin(), index, &text) != 0) return 1;
  if (!text) return 0;
  char* cursor = text;
  int32_t version = 0;
  char item[kCdTableGrpPieceMax + 1];
  InDecInt(&cursor, &version);
  InDecStr(&cursor, item, sizeof item);
  int st = 0;
  if (std::strcmp(item, kStdParts) == 0) {
    InDecInt(&cursor, &fmt->stdGroup);
    InDecStr(&cursor, item, sizeof item);
  }
  if (std::strcmp(item, kPurParts) == 0) {
    InDecInt(&cursor, &fmt->purGroup);
    InDecStr(&cursor, item, sizeof item);
  }
  while (item[0] != '\0') {
    JsCdBomGrp e{};
    JkStrCpy(e.name, item, sizeof e.name);
    InDecInt(&cursor, &e.first);
    InDecInt(&cursor, &e.second);
    if (*cursor == '\0') break;
    InDecStr(&cursor, e.text, sizeof e.text);
    if (!fmt->groups && JkListMk(2, static_cast<int>(sizeof e), 1, kGrowBy, 0, &fmt->groups) != 0) {
      st = 1;
      break;
    }
    if (fmt->groups->elemSize != static_cast<int>(sizeof e)) {
      st = JkListSizeError();
      break;
    }
    if (JkListSet(fmt->groups, fmt->groups->count, &e) != 0) {
      st = 1;
      break;
    }
    InDecStr(&cursor, item, sizeof item);
  }
  JkMemFree(&text);
  return st;
}
