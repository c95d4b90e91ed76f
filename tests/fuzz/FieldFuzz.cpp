// The readers of comma-ended field texts, on arbitrary text: the input-record
// readers (each kind of field in turn, as the input bytes choose), the
// library's field cursor, the view-entry decoder with its writer, the legacy
// dimension-attribute reader and the colour-code decoder. Each reader must
// move its cursor exactly past the field it read (to the comma's next byte,
// or to the text's end for the readers that take the rest as the last
// field), never outside the text, and leave its texts terminated inside
// their buffers; a decoded view entry written out reads back the same, and
// one refused (a malformed number) is left cleared; a named record with an
// index list keeps its count inside its room or is refused and cleared.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "block/CdStrPairRec.h"
#include "common/DbTextCursor.h"
#include "core/JkMsg.h"
#include "dimeval/DmAttrLegacy.h"
#include "input/JkInpText.h"
#include "settings/YeDbVars.h"
#include "settings/CdClr.h"

namespace {

namespace tdb = Halvern::Tarvo::Db;

[[noreturn]] void Fail(const std::string& what, const std::string& text) {
  std::fprintf(stderr, "field_fuzz: %s\ntext: \"%s\"\n", what.c_str(), text.c_str());
  std::abort();
}

// Where a field starting at c ends: its comma, or null when there is none.
const char* Comma(const char* c) { return std::strchr(c, ','); }

// out holds a terminated text of at most size - 1 bytes that begins the
// field [from, end).
void CheckCopy(const char* out, int size, const char* from, const char* end, const std::string& text,
               const char* what) {
  const void* nul = std::memchr(out, '\0', static_cast<size_t>(size));
  if (!nul) Fail(std::string(what) + ": the copy is not terminated inside its buffer", text);
  const size_t n = static_cast<size_t>(static_cast<const char*>(nul) - out);
  const size_t field = static_cast<size_t>(end - from);
  if (n > field || std::memcmp(out, from, n) != 0)
    Fail(std::string(what) + ": the copy is not the field's start", text);
  // A cut keeps all but the bytes of one character that did not fit.
  if (n < field && n + 4 < static_cast<size_t>(size)) Fail(std::string(what) + ": the copy was cut short", text);
}

// The input-record readers, the kind of each read chosen by the selector
// bytes in turn.
void InputReaders(std::string& text, const uint8_t* pick, size_t picks) {
  char* base = text.data();
  char* end = base + text.size();
  char* c = base;
  for (size_t i = 0; i < picks && c < end; ++i) {
    char* const before = c;
    const char* comma = Comma(c);
    char* r = nullptr;
    bool restIsField = false;  // a reader that takes the rest without a comma
    bool returns = true;
    switch (pick[i] % 8) {
      case 0: {
        int32_t v = 7;
        r = InDecInt(&c, &v);
        if (!comma && v != 0) Fail("InDecInt: a value without a comma", text);
        break;
      }
      case 1: {
        uint8_t v = 7;
        r = InDecUchar(&c, &v);
        if (!comma && v != 0) Fail("InDecUchar: a value without a comma", text);
        break;
      }
      case 2: {
        int16_t v = 7;
        CdStrGetCommaShort(&c, &v);
        returns = false;
        if (!comma && v != 0) Fail("CdStrGetCommaShort: a value without a comma", text);
        break;
      }
      case 3: {
        double v = 0;
        r = CdStrNextDbl(&c, &v);
        restIsField = true;
        break;
      }
      case 4: {
        float v = 0;
        r = CdStrNextFlt(&c, &v);
        restIsField = true;
        break;
      }
      case 5: {
        const int size = 1 + pick[i] / 8;
        std::vector<char> out(static_cast<size_t>(size), '#');
        r = InDecStr(&c, out.data(), size);
        restIsField = true;
        CheckCopy(out.data(), size, before, comma ? comma : end, text, "InDecStr");
        break;
      }
      case 6: {
        uint8_t flags = 0xA5;
        char* const start = c;
        CdStrGetFlags8(&c, &flags);
        returns = false;
        // Eight integer fields at most, each one past its comma.
        const char* expect = start;
        for (int f = 0; f < 8; ++f) {
          const char* k = Comma(expect);
          if (!k) break;
          expect = k + 1;
        }
        if (c != expect) Fail("CdStrGetFlags8: the cursor is not past the fields it read", text);
        continue;
      }
      default: {
        // A null cursor reads as a text without a comma.
        char* none = nullptr;
        int32_t v = 7;
        if (InDecInt(&none, &v) != nullptr || v != 0 || none != nullptr) Fail("InDecInt: a null cursor", text);
        double d = 1;
        CdStrNextDbl(&none, &d);
        if (d != 0 || none != nullptr) Fail("CdStrNextDbl: a null cursor", text);
        continue;
      }
    }
    char* const expect = comma ? const_cast<char*>(comma) + 1 : restIsField ? end : before;
    if (c != expect) Fail("reader " + std::to_string(pick[i] % 8) + ": the cursor is not past the field", text);
    if (returns && r != (comma || restIsField ? c : nullptr))
      Fail("reader " + std::to_string(pick[i] % 8) + ": the answer is not the new cursor", text);
    if (c == before) break;  // an integer reader without a comma stays: nothing further is read
  }
}

// The field cursor over the whole text: every read ends past its field.
void Cursor(const std::string& text) {
  const char* c = text.c_str();
  const char* end = c + text.size();
  int reads = 0;
  while (tdb::TextCursorMore(c)) {
    const char* before = c;
    const char* comma = Comma(c);
    const char* fieldEnd = comma ? comma : end;
    switch (reads++ % 3) {
      case 0: tdb::TextCursorInt(&c); break;
      case 1: tdb::TextCursorDbl(&c); break;
      default: {
        char out[9];
        std::memset(out, '#', sizeof out);
        tdb::TextCursorStr(&c, out, sizeof out);
        CheckCopy(out, sizeof out, before, fieldEnd, text, "TextCursorStr");
      }
    }
    if (c != (comma ? comma + 1 : end)) Fail("the field cursor is not past the field", text);
  }
  if (c != end) Fail("the field cursor stopped before the text's end", text);
  // Past the end every read is 0 or empty and the cursor stays.
  char out[4] = "abc";
  if (tdb::TextCursorInt(&c) != 0 || tdb::TextCursorDbl(&c) != 0.0) Fail("a field past the end is not 0", text);
  tdb::TextCursorStr(&c, out, sizeof out);
  if (out[0] != '\0' || c != end) Fail("a field past the end is not empty", text);
}

bool SameEntry(const JsCdVuRec& a, const JsCdVuRec& b) {
  return a.pathLevel == b.pathLevel && a.pathIdx == b.pathIdx && a.firstObj == b.firstObj &&
         std::strcmp(a.binName, b.binName) == 0 && std::strcmp(a.rootName, b.rootName) == 0;
}

// A view entry decoded from the text, written out and decoded again.
void ViewEntry(const std::string& text) {
  const char* c = text.c_str();
  JsCdVuRec rec{};
  const int st = CdStrPairRecDecode(&c, &rec);
  if (c < text.c_str() || c > text.c_str() + text.size()) Fail("CdStrPairRecDecode: the cursor left the text", text);
  if (st != 0) {
    const JsCdVuRec zero{};
    if (std::memcmp(&rec, &zero, sizeof rec) != 0) Fail("CdStrPairRecDecode: a refused entry is not cleared", text);
    return;
  }
  if (!std::memchr(rec.binName, '\0', sizeof rec.binName) || !std::memchr(rec.rootName, '\0', sizeof rec.rootName))
    Fail("CdStrPairRecDecode: a name is not terminated", text);
  if (rec.caption[0] != '\0' || rec.rootIdx != 0) Fail("CdStrPairRecDecode: the entry was not cleared", text);
  char out[1024] = "";
  if (CdStrPairRecFormat(out, sizeof out, &rec) != 0) Fail("a decoded view entry does not write", text);
  const char* again = out;
  JsCdVuRec back{};
  if (CdStrPairRecDecode(&again, &back) != 0 || !SameEntry(rec, back))
    Fail("a written view entry reads back otherwise: \"" + std::string(out) + "\"", text);
  if (*again != '\0') Fail("a written view entry leaves text unread", text);
}

// A named record with an index list decoded from the text.
void NamePairList(const std::string& text) {
  const char* c = text.c_str();
  JsCdNamePairList rec;
  std::memset(&rec, '#', sizeof rec);
  const int st = CdNamePairListDecode(&c, &rec);
  if (c < text.c_str() || c > text.c_str() + text.size()) Fail("CdNamePairListDecode: the cursor left the text", text);
  if (st != 0) {
    const JsCdNamePairList zero{};
    if (std::memcmp(&rec, &zero, sizeof rec) != 0) Fail("CdNamePairListDecode: a refused record is not cleared", text);
    return;
  }
  if (!std::memchr(rec.name, '\0', kCdNamePairNameBytes + 1) || !std::memchr(rec.name2, '\0', kCdNamePairNameBytes + 1))
    Fail("CdNamePairListDecode: a name is not terminated inside its length", text);
  if (rec.count < 0 || rec.count > kCdNamePairListMax)
    Fail("CdNamePairListDecode: the count is outside the room", text);
  for (int i = rec.count; i < kCdNamePairListMax; ++i)
    if (rec.list[i] != 0) Fail("CdNamePairListDecode: the list past the count is not cleared", text);
}

void LegacyAttr(const std::string& text) {
  const char* c = text.c_str();
  JsDmAttrLegacy a;
  std::memset(&a, '#', sizeof a);
  if (dmAttrDecode1(&c, &a) != 0) Fail("dmAttrDecode1 refused a text", text);
  if (c < text.c_str() || c > text.c_str() + text.size()) Fail("dmAttrDecode1: the cursor left the text", text);
  if (!std::memchr(a.text1, '\0', sizeof a.text1) || !std::memchr(a.text2, '\0', sizeof a.text2))
    Fail("dmAttrDecode1: a text is not terminated", text);
  for (const auto& s : a.shortTexts)
    if (!std::memchr(s, '\0', sizeof s)) Fail("dmAttrDecode1: a short text is not terminated", text);
}

void Colours(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    uint8_t colour = 0, base = 0xFF;
    CdClrDecode(&colour, &base, data[i]);
    if (base != data[i] % 32) Fail("CdClrDecode: the base is not the code's low five bits", std::to_string(data[i]));
    uint8_t again = 0;
    CdClrDecode(&again, nullptr, static_cast<uint8_t>((data[i] / 32) * 32));
    if (again != colour) Fail("CdClrDecode: the colour is not the group's", std::to_string(data[i]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JkErrDisable();  // refusals are expected; the log would only grow
  return 0;
}

// The first byte: how many selector bytes follow; the rest is the text (up to
// its first zero byte).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t picks = data[0] < size - 1 ? data[0] : size - 1;
  const uint8_t* pick = data + 1;
  const char* raw = reinterpret_cast<const char*>(data + 1 + picks);
  const size_t rawSize = size - 1 - picks;
  std::string text(raw, strnlen(raw, rawSize));
  std::string copy = text;
  InputReaders(copy, pick, picks);
  if (copy != text) Fail("an input-record reader changed the text", text);
  Cursor(text);
  ViewEntry(text);
  NamePairList(text);
  LegacyAttr(text);
  Colours(data, size);
  return 0;
}
