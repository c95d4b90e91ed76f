// The names of a sheet's drawings and folders and of a drawing's format.
#include "sheet/CdSheetName.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdObjName.h"
#include "access/CdObjNameSet.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "core/JkStr.h"
#include "feature/CdFolder.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"
#include "sheet/CdDrawing.h"
#include "sheet/CdDrawingAccess.h"
#include "sheet/CdSheet.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kRootSlot = 4;
constexpr size_t kNameLimit = 256;          // a made name stays below this many characters
constexpr size_t kUnderscoreBaseMax = 253;  // the longest base of the underscore form
constexpr size_t kDefaultNameMax = 32;      // default names and the base taken from the messages
constexpr int kMsgDrawing = 1798;
constexpr int kMsgFolder = 1912;
constexpr int kMsgBorder = 1808;
constexpr int kMsgBorderSketch = 1814;
constexpr int kMsgBlock = 1811;  // 1811 + kind: the title, additional-list and code-list blocks
constexpr int kMsgBlockSketch = 1815;
constexpr int kBlockKinds = 3;

std::string Text(int n, size_t max = kDefaultNameMax) {
  std::string t = JkMsg(JkDbMsgID(), n);
  if (t.size() > max) t.resize(max);
  return t;
}

// The integer value of a name's rest, as atoi reads it but kept within the
// integer range.
long long Number(const char* s) {
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 10);
  if (end == s) return 0;
  return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

bool Starts(const std::string& name, const std::string& with) { return name.compare(0, with.size(), with) == 0; }

// The names of the listed objects.
int Names(int group, int kind, std::vector<std::string>* out) {
  JsOmList list{};
  const int st = kind == kCdSheetNameKindFolder ? CdFolderList(group, &list) : CdFolderGrpList(group, &list);
  for (int k = 0; st == 0 && k < list.count; ++k) {
    JsObjHandle h{list.array[k], nullptr, 0};
    JsOmName n{};
    CdObjInqName(&h, &n);
    out->push_back(OmNameGet(&n));
  }
  JkMemFree(&list.array);
  return st;
}

std::string Candidate(const std::string& base, int underscore, const std::vector<std::string>& names) {
  bool any = false;
  long long high = -1;
  for (const std::string& n : names)
    if (Starts(n, base)) {
      any = true;
      high = std::max(high, Number(n.c_str() + base.size()));
    }
  if (!any) return base;
  if (!underscore) return base + std::to_string(high + 1);
  const std::string prefix = base + "_";
  long long after = 0;
  for (const std::string& n : names)
    if (Starts(n, prefix)) after = std::max(after, Number(n.c_str() + prefix.size()));
  return prefix + std::to_string(after + 1);
}

// A default name with its number, at most 32 characters.
std::string Numbered(int msg, int i) {
  const std::string num = std::to_string(i);
  std::string t = Text(msg);
  if (t.size() > kDefaultNameMax - num.size()) t.resize(kDefaultNameMax - num.size());
  return t + num;
}

void Name(int idx, const std::string& text) {
  if (idx < 1) return;
  JsObjHandle h{idx, nullptr, 0};
  CdObjSetName(&h, text.c_str());
}

int MakeName(JsObjHandle* sheet, int msg, int kind, char* out, int size, const char* op) {
  if (!sheet || !out) return DbErrLog(kDbErrNullArg, op);
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return 1;
    const JsSheet* r = CdSheetRec(sheet, 1);
    if (!r || r->dwgFolder < 0) return 1;
    const int32_t folder = r->dwgFolder;
    const std::string base = Text(msg);
    JkStrCpy(out, base.c_str(), static_cast<size_t>(size));
    return CdSheetUniqueNameMake(folder, kind, 0, base.c_str(), out, size);
  } catch (...) {
    return DbErrCaught(op);
  }
}

}  // namespace

int CdSheetUniqueNameMake(int folderGroup, int kind, int underscore, const char* base, char* out, int outSize) {
  if (!base || !out) return DbErrLog(kDbErrNullArg, "CdSheetUniqueNameMake");
  if (!base[0]) return 0;
  try {
    std::vector<std::string> names;
    if (const int st = Names(folderGroup, kind, &names); st != 0) return st;
    const size_t limit = std::min(kNameLimit, outSize > 0 ? static_cast<size_t>(outSize) : 0);
    std::string b = base;
    if (underscore && b.size() > kUnderscoreBaseMax) b.resize(kUnderscoreBaseMax);
    std::string name = Candidate(b, underscore, names);
    // Shortened until the whole name fits: a name cut afterwards could be
    // one that exists.
    while (name.size() >= limit) {
      if (b.size() <= 1) return DbErrLog(kDbErrBadArg, "CdSheetUniqueNameMake: no name fits");
      b.pop_back();
      name = Candidate(b, underscore, names);
    }
    JkStrCpy(out, name.c_str(), static_cast<size_t>(outSize));
    return 0;
  } catch (...) {
    return DbErrCaught("CdSheetUniqueNameMake");
  }
}

int CdSheetMakeDrawingName(JsObjHandle* sheet, char* out) {
  return MakeName(sheet, kMsgDrawing, kCdSheetNameKindDrawing, out, kCdSheetDrawingNameBytes, "CdSheetMakeDrawingName");
}

int CdSheetMakeFolderName(JsObjHandle* sheet, char* out) {
  return MakeName(sheet, kMsgFolder, kCdSheetNameKindFolder, out, kCdSheetFolderNameBytes, "CdSheetMakeFolderName");
}

int CdSheetFixDrawingName(JsObjHandle* sheet) {
  if (!sheet) return DbErrLog(kDbErrNullArg, "CdSheetFixDrawingName");
  try {
    ActiveSlotScope root(kRootSlot);
    if (root.status() != 0) return 1;
    const JsSheet* r = CdSheetRec(sheet, 0);
    if (!r) return 0;
    const int32_t folder = r->dwgFolder;
    // 1. The drawings and their formats.
    JsOmList list{};
    int st = CdFolderGrpList(folder, &list);
    for (int k = 0; st == 0 && k < list.count; ++k) {
      Name(list.array[k], Numbered(kMsgDrawing, k + 1));
      JsObjHandle d{list.array[k], nullptr, 0};
      CdDrawingFormatNames(&d);
    }
    JkMemFree(&list.array);
    if (st != 0) return 1;
    // 2. The folders.
    list = JsOmList{};
    st = CdFolderList(folder, &list);
    for (int k = 0; st == 0 && k < list.count; ++k) Name(list.array[k], Numbered(kMsgFolder, k + 1));
    JkMemFree(&list.array);
    return st != 0 ? 1 : 0;
  } catch (...) {
    return DbErrCaught("CdSheetFixDrawingName");
  }
}

int CdDrawingFormatNames(JsObjHandle* drawing) {
  if (!drawing) return 0;
  try {
    if (!CdDrawingRec(drawing, 0)) return 0;
    JsObjHandle fmt{-1, nullptr, 0}, sketch{-1, nullptr, 0};
    if (CdDrawingBorderGet(drawing, &fmt) == 0) {
      Name(fmt.idx, Text(kMsgBorder));
      if (CdDrawingFormatProfGet(fmt.idx, &sketch) == 0) Name(sketch.idx, Text(kMsgBorderSketch));
    }
    for (int kind = 0; kind < kBlockKinds; ++kind) {
      if (CdDrawingBlockGet(drawing, kind, &fmt) != 0) continue;
      Name(fmt.idx, Text(kMsgBlock + kind));
      if (CdDrawingFormatProfGet(fmt.idx, &sketch) == 0) Name(sketch.idx, Text(kMsgBlockSketch + kind));
    }
    return 0;
  } catch (...) {
    DbErrCaught("CdDrawingFormatNames");
    return 0;
  }
}
