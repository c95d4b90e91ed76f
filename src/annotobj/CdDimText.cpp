// The dimension's text string: building it, reading and replacing its
// sections, and the attribute texts of sections 1 and 3.
#include "annotobj/CdDimText.h"

#include <array>
#include <cstring>

#include "annotobj/AnnotText.h"
#include "common/DbMsg.h"
#include "core/JkMem.h"

namespace Halvern::Tarvo::Db::DimText {

namespace {

// A text of a fixed field: at most size - 1 characters, terminated.
void Put(char* field, size_t size, const std::string& text) {
  // size must be at least 1: the subtraction is unsigned, and one byte is kept for the terminator.
  // A text of 40 characters put into a field of 32 keeps its first 31. Bytes after the terminator
  // keep their old content.
  const size_t n = std::min(text.size(), size - 1);
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}
void Put(uint8_t* field, size_t size, const std::string& text) { Put(reinterpret_cast<char*>(field), size, text); }

// A fixed field as a text (it may fill its field unterminated).
std::string Get(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
std::string Get(const uint8_t* field, size_t size) { return Get(reinterpret_cast<const char*>(field), size); }

// The first n fields of sec, each ended; false when one end is missing.
template <size_t N>
bool Split(const std::string& sec, std::array<std::string, N>* out) {
  // Fields found before a missing end are already in out when this returns false, so the caller
  // has to clear the array itself. Anything after the N-th end is ignored.
  size_t from = 0;
  for (size_t i = 0; i < N; ++i) {
    const size_t end = sec.find(kDimTextFldEnd, from);
    if (end == std::string::npos) return false;
    (*out)[i] = sec.substr(from, end - from);
    from = end + 1;
  }
  return true;
}

// reserved3 carries the first two texts of section 3, one in each half; Sec3Of and Sec3Read must
// split it at the same place.
constexpr size_t kHalf = sizeof(JsDimAttr::reserved3) / 2;

}  // namespace

std::string Sec1Of(const JsDimAttr& at) {
  std::string s;
  for (const std::string& t :
       {Get(at.prefix, sizeof at.prefix), Get(at.suffix, sizeof at.suffix), Get(at.altSuffix, sizeof at.altSuffix),
        Get(at.tolPlus, sizeof at.tolPlus), Get(at.tolMinus, sizeof at.tolMinus),
        Get(at.angTolPlus, sizeof at.angTolPlus), Get(at.angTolMinus, sizeof at.angTolMinus)}) {
    s += t;
    s += kDimTextFldEnd;
  }
  // Two empty fields follow the seven texts, so the section holds nine field ends even when no
  // attribute is set. Sec1Read takes the first seven and passes over these.
  s += kDimTextFldEnd;
  s += kDimTextFldEnd;
  return s;
}

std::string Sec3Of(const JsDimAttr& at) {
  std::string s;
  for (const std::string& t :
       {Get(at.reserved3, kHalf), Get(at.reserved3 + kHalf, kHalf), Get(at.qtySymbol, sizeof at.qtySymbol)}) {
    s += t;
    s += kDimTextFldEnd;
  }
  return s;
}

std::string Build(const char* value, const JsDimAttr& at, const std::string& members) {
  std::string s = value ? value : "";
  s += kDimTextSecEnd;
  s += Sec1Of(at);
  // The member section gets its end even when members is empty. Without it the texts of Sec3Of
  // would be found as section 2 instead of 3.
  s += kDimTextSecEnd;
  s += members;
  s += kDimTextSecEnd;
  s += Sec3Of(at);
  s += kDimTextSecEnd;
  return s;
}

std::optional<std::string> SecExtract(const std::string& text, int n) {
  if (n == 4) return text;
  if (n < 0 || n > 4) return std::nullopt;
  // With | for the section end, "12|A||B|" and n = 1 skip one end, so from is 3 and the result is
  // "A". For n = 2 the result is an empty string, which differs from nullopt: the section is there
  // but holds nothing.
  size_t from = 0;
  for (int i = 0; i < n; ++i) {
    const size_t end = text.find(kDimTextSecEnd, from);
    if (end == std::string::npos) return std::nullopt;
    from = end + 1;
  }
  const size_t end = text.find(kDimTextSecEnd, from);
  if (end == std::string::npos) return std::nullopt;
  return text.substr(from, end - from);
}

int SecCount(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == kDimTextSecEnd ? 1 : 0;
  return n;
}

void Sec1Read(const std::string& sec, JsDimAttr* at) {
  std::array<std::string, 7> f;
  // Split may have filled some fields before it failed; clearing them all keeps a damaged section
  // from setting only part of the attributes.
  if (!Split(sec, &f)) f = {};
  Put(at->prefix, sizeof at->prefix, f[0]);
  Put(at->suffix, sizeof at->suffix, f[1]);
  Put(at->altSuffix, sizeof at->altSuffix, f[2]);
  Put(at->tolPlus, sizeof at->tolPlus, f[3]);
  Put(at->tolMinus, sizeof at->tolMinus, f[4]);
  Put(at->angTolPlus, sizeof at->angTolPlus, f[5]);
  Put(at->angTolMinus, sizeof at->angTolMinus, f[6]);
}

void Sec3Read(const std::string& sec, JsDimAttr* at) {
  std::array<std::string, 3> f;
  if (!Split(sec, &f)) f = {};
  Put(at->reserved3, kHalf, f[0]);
  Put(at->reserved3 + kHalf, kHalf, f[1]);
  Put(at->qtySymbol, sizeof at->qtySymbol, f[2]);
}

std::string MembersJoin(const JsDimInfo& info) {
  std::string s;
  bool any = false;
  const auto* m = static_cast<const JsPerDmAttr*>(info.members.data);
  for (int i = 0; m && i < info.members.count; ++i) {
    const JsDimVList& t = m[i].text;
    // The list need not be terminated, so the length is bounded by its count as well as by the
    // first zero byte.
    if (t.data && t.count > 0) {
      s.append(static_cast<const char*>(t.data),
               strnlen(static_cast<const char*>(t.data), static_cast<size_t>(t.count)));
      any = true;
    }
    // A member without text still gets its end, which keeps position and member in step: three
    // members with only the second set to "A" give end, "A", end, end.
    s += kDimTextFldEnd;
  }
  return any ? s : std::string();
}

int MembersSplit(const std::string& sec, JsDimInfo* info) {
  auto* m = static_cast<JsPerDmAttr*>(info->members.data);
  size_t from = 0;
  for (int i = 0; m && i < info->members.count && from < sec.size(); ++i) {
    size_t end = sec.find(kDimTextFldEnd, from);
    // A last field without its end runs to the end of the section; from then lies past the size
    // and the loop stops.
    if (end == std::string::npos) end = sec.size();
    const std::string text = sec.substr(from, end - from);
    from = end + 1;
    // An empty field leaves the member's present text as it is, and so does a section that ends
    // before the last member.
    if (text.empty()) continue;
    JsDimVList& l = m[i].text;
    dmVLFree(&l);
    if (dmVLAlloc(kDmVLByte, static_cast<int>(text.size()) + 1, &l) != 0) {
      for (int k = 0; k < info->members.count; ++k) dmVLFree(&m[k].text);
      return DbErrLog(kDbErrNoMemory, "dimension member texts");
    }
    std::memcpy(l.data, text.data(), text.size());
    // All bytes are copied, but the count stops before the marker: "ab", marker, "cd" copies five
    // bytes and sets the count to 2, so MembersJoin later reads only "ab".
    const size_t counted = text.find(kDimTextCntEnd);
    l.count = static_cast<int32_t>(counted == std::string::npos ? text.size() : counted);
  }
  return 0;
}

std::optional<std::string> Read(int index) {
  char* copy = nullptr;
  if (index < 1 || AnnotObj::TextCopy(index, &copy) != 0) return std::nullopt;
  std::string s = copy ? copy : "";
  // The copy belongs to this function and is released once its characters are in s.
  JkMemFree(&copy);
  return s;
}

int SecReplace(int* index, int sel, const char* text) {
  if (sel != 0 && sel != -1 && sel != -2 && sel != -3 && sel != kDimTextWhole)
    return DbErrLog(kDbErrBadArg, "dimension text: section selector");
  const std::string next = text ? text : "";
  std::string old;
  if (*index >= 1) {
    std::optional<std::string> s = Read(*index);
    if (!s) return DbErrLog(kDbErrBadArg, "dimension text: the string cannot be read");
    old = *s;
  }
  std::string out;
  if (sel == kDimTextWhole) {
    // The whole string is stored as given, without being put into four sections, so the caller
    // supplies the separators.
    if (*index >= 1 && old == next) return 0;
    out = next;
  } else {
    const int n = -sel;
    const std::optional<std::string> cur = SecExtract(old, n);
    // A section that is missing from old never counts as equal, so even an empty text then leads
    // to a rewrite that adds the missing ends.
    if (*index >= 1 && cur && *cur == next) return 0;
    // With | for the section end, sel -2 and the text "M" turn "12|A||B|" into "12|A|M|B|".
    // Missing sections come out empty, and whatever followed the fourth end is dropped. The new
    // text should hold no section end, or the later sections would shift.
    for (int i = 0; i < 4; ++i) {
      out += i == n ? next : SecExtract(old, i).value_or("");
      out += kDimTextSecEnd;
    }
  }
  if (AnnotObj::TextPut(index, out.c_str()) != 0) return DbErrLog(kDbErrBadArg, "dimension text: rewrite");
  return 0;
}

}  // namespace Halvern::Tarvo::Db::DimText
