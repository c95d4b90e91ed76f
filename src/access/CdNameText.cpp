// Name text operations: building, splitting, shortening, expanding, parsing
// and cleaning names.
#include "access/CdNameText.h"

#include <cstdio>
#include <cstring>

#include "access/ActiveSlotScope.h"
#include "access/CdNameInt.h"
#include "access/CdNameNum.h"
#include "access/CdNameValid.h"
#include "access/CdObjMsg.h"
#include "access/CdObjName.h"
#include "access/CdObjVar.h"
#include "access/CdTarg.h"
#include "access/CdVersion.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkStr.h"
#include "om/OmFileExt.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmName.h"

using namespace Halvern::Tarvo::Db;

namespace {
// Builds, cuts, splits and parses name texts, mostly in work buffers that are copied out at the
// end. Feature version decides some rules: CdNameConcat changes at 1375 and CdNameShorten at 1370.
// Both parsing functions share Parse, which relies on the validity check to repair each part in
// place. CdNameExpand and CdObjNameForList also read the model, through the active bin; the first
// may switch to the target's slot for a second look. CdNameClean takes off the marks that
// CdObjNameForList puts on.
constexpr int kOldName = 32;      // the name field of older documents, terminator included
constexpr int kRefPart = 256;     // file and root parts of a reference
constexpr int kListName = 272;    // a name shown in an object list
constexpr int kVarFullName = 55;  // a root object's full name
constexpr int kVarCompOpen = 46;  // a component shown expanded

char Sep(char sep) { return sep == '\0' ? CdNameSepChar() : sep; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The target's bin (slot 4) name, "" when there is none.
const char* TargBinName() {
  if (!JgOm || !JgOm->bins[kCdTargSlot]) return "";
  return OmNameGet(JgOm->bins[kCdTargSlot]);
}

// The full name of the root named name of the active bin into full (256
// bytes); false when there is no such root or it has no full name.
bool RootFullName(const char* name, char* full) {
  // The search depends on which slot is active, so a caller that wants another bin has to switch
  // slots first.
  JsObjBin* bin = ObjActiveBin();
  if (!bin || OmNameGet(bin)[0] == '\0') return false;
  JsObjHandle h;
  if (OmBinRootGet(bin, name, &h) != 0) return false;
  full[0] = '\0';
  return CdObjVarGet(&h, kVarFullName, full) == 0 && !JkStrIsBlank(full);
}

int Parse(const char* text, char* file, char* root, int* local) {
  file[0] = root[0] = '\0';
  if (local) *local = 1;
  const char* comma = std::strchr(text, ',');
  if (comma) {
    const int n = static_cast<int>(comma - text);
    // The size counts the terminator, hence n + 1: in "bolt,body" the comma is at 4, and size 5
    // copies "bolt".
    JkStrCpy(file, text, n + 1 < kRefPart ? n + 1 : kRefPart);
    // The extension is added before the check, so that the check sees the file name in its final
    // form.
    if (OmNameAppendJk3(file, kRefPart) != 0) return 1;
    if (CdNameIsOkUtil(file, kRefPart, -1) == 0) return 1;
    JkStrCpy(root, comma + 1, kRefPart);
  } else {
    JkStrCpy(file, TargBinName(), kRefPart);
    JkStrCpy(root, text, kRefPart);
  }
  if (CdNameIsOkUtil(root, kRefPart, -1) == 0) return 1;
  // Cleared only after both parts have passed, so a reference with a comma that fails still leaves
  // local at 1.
  if (comma && local) *local = 0;
  return 0;
}
}  // namespace

int CdNamePrefix(const char* prefix, char sep, const char* name, char* out, int size) {
  if (!prefix || !name || !out || size < 1) return DbErrLog(kDbErrNullArg, "CdNamePrefix");
  // The join is finished here before out is written, so out may be the same buffer as prefix or
  // name.
  char work[256];
  JkSprintf(work, sizeof(work), "%s%c%s", prefix, Sep(sep), name);
  JkStrTrunc(work, kOldName);
  JkStrCpy(out, work, size);
  return 0;
}

int CdNameSuffix(const char* source, char* text, int size, char sep, int number) {
  if (!text || size < 1) return DbErrLog(kDbErrNullArg, "CdNameSuffix");
  char suffix[16];
  std::snprintf(suffix, sizeof(suffix), "%c%d", Sep(sep), number);
  // The room left for the text, terminator included. With size 32 and suffix "_12" it is 29: 28
  // bytes of text, 3 of suffix and the terminator. Size 4 leaves room 1, just the suffix; size 3
  // leaves 0 and is refused.
  const int room = size - static_cast<int>(std::strlen(suffix));
  if (room < 1) return DbErrLog(kDbErrBadArg, "CdNameSuffix");
  // Without a source, the text already in the buffer is the one that gets the suffix, so it must
  // be terminated.
  if (source) JkStrCpy(text, source, size);
  JkStrTrunc(text, room);
  JkStrCat(text, suffix, size);
  return 0;
}

int CdNameConcat(const char* first, const char* second, char* out, int size) {
  if (!first || !second || !out || size < 1) return DbErrLog(kDbErrNullArg, "CdNameConcat");
  if (!CdVersionLessThan(1375)) {
    char work[512];
    JkStrCpy(work, first, sizeof(work));
    JkStrCat(work, second, sizeof(work));
    JkStrTrunc(work, size);
    JkStrCpy(out, work, size);
    return 0;
  }
  // The old rule makes room in a 31-byte name by dropping the front of the
  // first text, never more of it than it has.
  const size_t len1 = std::strlen(first), len2 = std::strlen(second);
  // Lengths 20 and 15 make 35, so 4 bytes go from the front. With 10 and 40 the excess of 19 is
  // held to 10: the first text vanishes and the copies below cut the second to 31 bytes.
  size_t drop = len1 + len2 > kOldName - 1 ? len1 + len2 - (kOldName - 1) : 0;
  if (drop > len1) drop = len1;
  // The mask test recognises UTF-8 continuation bytes (binary 10xxxxxx). When the drop ends inside
  // a character, its remaining bytes go too, and the result can be shorter than 31 bytes.
  const char* rest = first + drop;
  while ((static_cast<unsigned char>(*rest) & 0xC0) == 0x80) ++rest;  // never half a character
  char work[kOldName];
  JkStrCpy(work, rest, sizeof(work));
  JkStrCat(work, second, sizeof(work));
  JkStrCpy(out, work, size);
  return 0;
}

int CdNameShorten(char* text, int size) {
  if (!text || size < 1) return DbErrLog(kDbErrNullArg, "CdNameShorten");
  if (!CdVersionLessThan(1370)) {
    JkStrTrunc(text, size);
    return 0;
  }
  if (static_cast<int>(std::strlen(text)) >= size) text[size - 1] = '\0';
  return 0;
}

int CdNameExpand(const char* name, char* out, int size) {
  try {
    if (!name || !out || size < 1) return DbErrLog(kDbErrNullArg, "CdNameExpand");
    // The plain name is stored first, so a failed look-up further down still returns a usable
    // result with status 0.
    JkStrCpy(out, name, size);
    const char* tilde = std::strchr(name, '~');
    if (!tilde) return 0;
    char full[256] = {};
    bool found = RootFullName(name, full);
    // The second look is taken only when another slot is active; otherwise it would repeat the
    // search just made.
    if (!found && JgOm && JgOm->activeSlot != kCdTargSlot && JgOm->bins[kCdTargSlot]) {
      ActiveSlotScope slot(kCdTargSlot);
      found = slot.status() == 0 && RootFullName(name, full);
    }
    const size_t lead = static_cast<size_t>(tilde - name);
    // Comparing the part before the "~" keeps out a full name that does not belong: "Lo~1" accepts
    // "Long plate" (two bytes compared) but not "Plate".
    if (found && std::strncmp(full, name, lead) == 0) JkStrCpy(out, full, size);
    return 0;
  } catch (...) {
    return DbErrCaught("CdNameExpand");
  }
}

int CdNameParse(const char* text, char* file, char* root, int* local) {
  try {
    if (!text || !file || !root) return DbErrLog(kDbErrNullArg, "CdNameParse");
    return Parse(text, file, root, local);
  } catch (...) {
    return DbErrCaught("CdNameParse");
  }
}

int CdNameParseOm(const char* text, JsOmName* file, JsOmName* root, int* local) {
  if (!text || !file || !root || !local) return DbErrLog(kDbErrNullArg, "CdNameParseOm");
  char f[kRefPart], r[kRefPart];
  const int status = Parse(text, f, r, local);
  // Both names are set even when parsing failed, because Parse empties its buffers before anything
  // else; the parse status is returned afterwards.
  if (OmNameSet(file, static_cast<const char*>(f)) != 0 || OmNameSet(root, static_cast<const char*>(r)) != 0) return 1;
  return status;
}

int CdNameClean(char* text) {
  if (!text) return DbErrLog(kDbErrNullArg, "CdNameClean");
  size_t len = std::strlen(text);
  // The length test keeps a lone "(" from matching, and "()" becomes an empty text. Parentheses go
  // first so that "(Arm -->)" shows its closing ">" to the next step and ends as "Arm".
  if (len >= 2 && text[0] == '(' && text[len - 1] == ')') {
    // The ranges overlap, which memmove allows and memcpy does not. The terminator is not moved
    // but written below.
    std::memmove(text, text + 1, len - 2);
    len -= 2;
    text[len] = '\0';
  }
  if (len > 0 && text[len - 1] == '>') {
    // The longer mark is tried first, so "a -> b -->" becomes "a -> b" and not "a".
    char* cut = std::strstr(text, " -->");
    if (!cut) cut = std::strstr(text, " ->");
    if (cut) *cut = '\0';
  }
  return 0;
}

int CdObjNameForList(JsObjHandle* h, char* out) {
  try {
    if (!h || !out) return DbErrLog(kDbErrNullArg, "CdObjNameForList");
    out[0] = '\0';
    char text[kOmNameCap] = {};
    JsOmName name{};
    OmNameProxy(&name, text, sizeof(text));
    CdObjInqName(h, &name);
    JkStrCat(out, OmNameGet(&name), kListName);
    // A second handle takes the look-up, so the caller's handle is not filled in by it.
    JsObjHandle o{h->idx, nullptr, 0};
    JsObjBin* bin = ObjActiveBin();
    if (bin && OmUpdHandle_Bin(bin, &o) == 0 && o.obj && o.obj->classId == kCdClsComp) {
      // Preset to closed, so a variable that cannot be read shows as " ->".
      uint8_t open = 0;
      CdObjVarGet(&o, kVarCompOpen, &open);
      JkStrCat(out, open ? " -->" : " ->", kListName);
    }
    return 0;
  } catch (...) {
    return DbErrCaught("CdObjNameForList");
  }
}

int CdNameDivide(const char* name, char sep, char* base, int* number) {
  if (!name || !base || !number) return DbErrLog(kDbErrNullArg, "CdNameDivide");
  const int len = static_cast<int>(std::strlen(name));
  int split = -1;
  for (int i = len - 1; i >= 0 && split < 0; --i)
    if (sep == '\0' ? !IsDigit(name[i]) : name[i] == sep) split = i;
  const int digits = len - split - 1;
  // A split at 0 is refused along with no split, so "A5" with sep 0 stays whole and gives number
  // 1. Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  bool whole = split <= 0 || split == len - 1 || digits > 9;
  for (int i = split + 1; !whole && i < len; ++i) whole = !IsDigit(name[i]);
  if (whole) {
    JkStrCpy(base, name, kOldName);
    *number = 1;
    return 0;
  }
  // "Hole12" with sep 0 splits at index 3 and keeps 4 bytes; "Hole_12" with sep "_" splits at
  // index 4 and also keeps 4. Both give "Hole" and 12.
  const int keep = sep == '\0' ? split + 1 : split;
  JkStrCpy(base, name, keep + 1 < kOldName ? keep + 1 : kOldName);
  int n = 0;
  for (int i = split + 1; i < len; ++i) n = n * 10 + (name[i] - '0');
  *number = n;
  return 0;
}
