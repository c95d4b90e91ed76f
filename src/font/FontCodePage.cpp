// The code-page tables, filled from the system's converter at start-up.
#include "font/FontCodePage.h"

#include <iconv.h>

#include <cstring>

#include "font/FontTable.h"

namespace {

constexpr size_t kCodes = 65536;
uint32_t gToCode[kFnCodePages][kCodes];
uint32_t gToUni[kFnCodePages][kCodes];

// One converter from a code page to UTF-16 units; closed at the end.
struct Conv {
  iconv_t cd;
  explicit Conv(const char* from) : cd(iconv_open("UTF-16LE", from)) {}
  ~Conv() {
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  }
  bool ok() const { return cd != reinterpret_cast<iconv_t>(-1); }
  // The single UTF-16 unit n bytes convert to whole; 0 when they are no
  // one character of the page (or one beyond the basic plane).
  uint32_t unit(const unsigned char* bytes, size_t n) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2];
    std::memcpy(in, bytes, n);
    char out[8];
    char* ip = in;
    char* op = out;
    size_t il = n, ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0) return 0;
    if (iconv(cd, nullptr, nullptr, &op, &ol) == static_cast<size_t>(-1)) return 0;
    if (op - out != 2) return 0;
    return static_cast<uint32_t>(static_cast<unsigned char>(out[0]) | static_cast<unsigned char>(out[1]) << 8);
  }
};

void Put(int page, uint32_t code, uint32_t u, bool overrideCode) {
  if (u == 0 || code >= kCodes) return;
  gToUni[page - 1][code] = u;
  if (overrideCode || gToCode[page - 1][u] == 0) gToCode[page - 1][u] = code;
}

// Fills a page from a converter: its single bytes (unless singles is
// false), and, for a double-byte page, the codes of lead bytes 0x81 to 0xFE
// and trail bytes 0x40 to 0xFE; a row and cell form (shift 0x8080, taken
// off each code) has the EUC codes alone.
void Fill(int page, const char* from, bool dbcs, uint32_t shift = 0, bool overrideCode = false, bool singles = true) {
  Conv c(from);
  if (!c.ok()) return;
  for (unsigned b = 1; b < 256 && singles && !shift; ++b) {
    const unsigned char one = static_cast<unsigned char>(b);
    Put(page, b, c.unit(&one, 1), overrideCode);
  }
  if (!dbcs) return;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      const unsigned char two[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      const uint32_t code = (lead << 8 | trail) - shift;
      if (shift && (lead < 0xA1 || trail < 0xA1)) continue;
      Put(page, code, c.unit(two, 2), overrideCode);
    }
  }
}

void Clear(int page) {
  std::memset(gToCode[page - 1], 0, sizeof gToCode[page - 1]);
  std::memset(gToUni[page - 1], 0, sizeof gToUni[page - 1]);
}

}  // namespace

void fnCpKsc5601Fill() {
  // KS X 1001 by row and cell from its EUC form, then code page 949, whose
  // codes win where both give one for a Unicode value.
  Fill(kFnCpKsc5601, "EUC-KR", true, 0x8080);
  // The published table of this mapping places the 2,350 Hangul syllables
  // (rows 0x30 to 0x48) at U+3400 onwards, in code order, and gives 0x2124
  // the katakana middle dot.
  for (uint32_t row = 0x30; row <= 0x48; ++row) {
    for (uint32_t cell = 0x21; cell <= 0x7E; ++cell) {
      const uint32_t code = row << 8 | cell;
      const uint32_t old = gToUni[kFnCpKsc5601 - 1][code];
      if (old && gToCode[kFnCpKsc5601 - 1][old] == code) gToCode[kFnCpKsc5601 - 1][old] = 0;
      gToUni[kFnCpKsc5601 - 1][code] = 0;
      Put(kFnCpKsc5601, code, 0x3400 + (row - 0x30) * 94 + (cell - 0x21), true);
    }
  }
  const uint32_t dot = gToUni[kFnCpKsc5601 - 1][0x2124];
  if (dot && gToCode[kFnCpKsc5601 - 1][dot] == 0x2124) gToCode[kFnCpKsc5601 - 1][dot] = 0;
  Put(kFnCpKsc5601, 0x2124, 0x30FB, true);
  Fill(kFnCpKsc5601, "CP949", true, 0, true, false);
}
void fnCpSjisFill() { Fill(kFnCpSjis, "SHIFT_JIS", true); }
void fnCpGb2312Fill() { Fill(kFnCpGb2312, "EUC-CN", true, 0x8080); }
void fnCpGb2312EucFill() { Fill(kFnCpGb2312Euc, "EUC-CN", true); }
void fnCpBig5Fill() { Fill(kFnCpBig5, "BIG5", true); }
void fnCp874Fill() { Fill(kFnCp874, "CP874", false); }
void fnCp874Fill2() { Fill(kFnCp874b, "CP874", false); }
void fnCp932Fill() { Fill(kFnCp932, "CP932", true); }
void fnCp936Fill() { Fill(kFnCp936, "CP936", true); }
void fnCp949Fill() { Fill(kFnCp949, "CP949", true); }
void fnCp950Fill() { Fill(kFnCp950, "CP950", true); }
void fnCp1253Fill() { Fill(kFnCp1253, "CP1253", false); }

void fnCodePageTablesInit() {
  // A table loaded before stays: clearing its header would lose it.
  if (!JgFnTable.ents) JgFnTable = JsFnTable{};
  // The mappings never change in a process: once filled, a later start-up
  // finds them as clearing and filling again would leave them.
  static bool filled = false;
  if (filled) return;
  filled = true;
  for (int p = 1; p <= kFnCodePages; ++p) Clear(p);
  fnCpKsc5601Fill();
  fnCpSjisFill();
  fnCpGb2312Fill();
  fnCpGb2312EucFill();
  fnCpBig5Fill();
  fnCp874Fill();
  fnCp874Fill2();
  fnCp932Fill();
  fnCp936Fill();
  fnCp949Fill();
  fnCp950Fill();
  fnCp1253Fill();
}

const uint32_t* fnCodePageToCode(int page) { return page >= 1 && page <= kFnCodePages ? gToCode[page - 1] : nullptr; }
const uint32_t* fnCodePageToUnicode(int page) { return page >= 1 && page <= kFnCodePages ? gToUni[page - 1] : nullptr; }
