// The conversion of a dimension's text string of the old form: fields
// separated by '|' and the old control characters become the sections of
// today's string and the bracketed codes.
#include <cctype>
#include <string>
#include <vector>

#include "access/CdErr.h"
#include "annotobj/CdDimAt.h"
#include "annotobj/CdDimText.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "om/OmArray.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using namespace Halvern::Tarvo::Db;

namespace {

constexpr char kOldSep = '|';
constexpr char kOldCode = 0x0F;   // a code: three digits, '#', 'B' or a line feed
constexpr char kOldFont = 0x12;   // a font change: three digits
constexpr char kOldCross = 0x18;  // the cross mark
constexpr int kOldFields = 11;    // the separators of the value text and the ten attribute fields

bool Digits3(const std::string& s, size_t i) {
  if (i + 3 >= s.size()) return false;
  for (size_t k = 1; k <= 3; ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[i + k]))) return false;
  return true;
}

// Rewrites the old control characters of s; false when a rewrite would not
// fit in limit characters.
bool RewriteCodes(std::string* s, size_t limit) {
  for (size_t i = 0; i < s->size();) {
    const char c = (*s)[i];
    std::string with;
    size_t len = 1;
    if (c == kOldCode || c == kOldFont) {
      const char next = i + 1 < s->size() ? (*s)[i + 1] : '\0';
      if (Digits3(*s, i)) {
        with = std::string(c == kOldCode ? "[JkC" : "[JkF") + s->substr(i + 1, 3) + "]";
        len = 4;
      } else if (c == kOldCode && next == '#') {
        with = "[Val]";
        len = 2;
      } else if (c == kOldCode && next == 'B') {
        with = "[Box]";
        len = 2;
      } else if (c == kOldCode && next == '\n') {
        with = "[\n]";
        len = 2;
      } else {
        with = "*";
      }
    } else if (c == kOldCross) {
      with = "[JkX]";
    } else {
      ++i;
      continue;
    }
    if (s->size() - len + with.size() > limit) return false;
    s->replace(i, len, with);
    i += with.size();
  }
  return true;
}

}  // namespace

int CdDimStrConvert(JsObjHandle* dim, int) {
  if (!dim || OmBinObjClassErr(JgOm ? JgOm->activeBin : nullptr, dim, kCdClsDim) != 0 || !dim->obj->record ||
      dim->obj->size < static_cast<int>(sizeof(JsCdDim)))
    return 1;
  const JsCdDim* rec = static_cast<const JsCdDim*>(dim->obj->record);
  const int index = rec->text;
  if (index < 1) return 0;
  const std::optional<std::string> read = DimText::Read(index);
  if (!read) return DbErrLog(kDbErrBadArg, "CdDimStrConvert: the text string cannot be read");
  const std::string& old = *read;
  std::vector<size_t> seps;
  for (size_t i = 0; i < old.size(); ++i)
    if (old[i] == kOldSep) seps.push_back(i);
  if (seps.size() < static_cast<size_t>(kOldFields)) return 0;
  // The buffer the conversion has: five times the string and three bytes,
  // one of them the terminator.
  const size_t limit = 5 * old.size() + 2;
  std::string out = old.substr(0, seps[kOldFields - 1]);
  out[seps[0]] = DimText::kDimTextSecEnd;
  for (int k = 1; k < kOldFields - 1; ++k) out[seps[static_cast<size_t>(k)]] = DimText::kDimTextFldEnd;
  out += DimText::kDimTextSecEnd;
  if (rec->datGrp >= 1) {
    std::string rest = old.substr(seps[kOldFields - 1] + 1);
    for (char& c : rest)
      if (c == kOldSep) c = DimText::kDimTextFldEnd;
    out += rest;
  }
  out += DimText::kDimTextSecEnd;
  if (!RewriteCodes(&out, limit)) return DbErrLog(kDbErrBadArg, "CdDimStrConvert: a code does not fit");
  if (OmDocStringMod(JgOm, JgOm->activeBin, index, out.c_str()) != 0) {
    CdErrInt(kCdDimErrStrMod, index);
    return 1;
  }
  return 0;
}
