// Binary stroke font files: byte order, the lookup between codes and symbol
// indexes, a file opened in memory with every read checked against its
// length, its symbols decoded on demand, and the writing of a whole font.
#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "font/FontErr.h"
#include "font/FontStroke.h"

namespace {

// Reads big-endian values from the bytes; every read is checked, and the
// first that runs past the end makes the reader fail from there on.
class Reader {
 public:
  Reader(const uint8_t* b, size_t size, size_t at) : b_(b), size_(size), at_(at) {}
  bool ok() const { return ok_; }
  size_t at() const { return at_; }
  // Whether n more bytes lie in the file.
  bool has(size_t n) const { return ok_ && at_ <= size_ && n <= size_ - at_; }
  // The high byte comes first, so the bytes 0x12 0x34 give 0x1234. A failed read returns 0 and
  // leaves at_ where it was, which lets callers read several fields and test ok() once afterwards.
  uint16_t u16() {
    if (!has(2)) return Fail();
    const uint16_t v = static_cast<uint16_t>(b_[at_] << 8 | b_[at_ + 1]);
    at_ += 2;
    return v;
  }
  uint32_t u32() {
    if (!has(4)) return Fail();
    const uint32_t v = static_cast<uint32_t>(b_[at_]) << 24 | static_cast<uint32_t>(b_[at_ + 1]) << 16 |
                       static_cast<uint32_t>(b_[at_ + 2]) << 8 | b_[at_ + 3];
    at_ += 4;
    return v;
  }
  float f32() {
    const uint32_t bits = u32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // n u16 values into out; false (nothing read) when they do not fit.
  bool u16s(size_t n, std::vector<uint16_t>* out) {
    // Dividing the remaining length instead of doubling n keeps the product from wrapping for a
    // huge n: with 7 bytes left at most 3 values fit, so 4 are refused. std::min makes the
    // remainder 0 when at_ is past the end.
    if (n > (size_ - std::min(size_, at_)) / 2 || !has(2 * n)) {
      Fail();
      return false;
    }
    out->resize(n);
    for (size_t k = 0; k < n; ++k) (*out)[k] = u16();
    return true;
  }

 private:
  // Returns 0 so that u16 and u32 can pass it straight on. Nothing sets ok_ back to true, so after
  // one failure has() is false for every later read, even one of 0 bytes.
  uint16_t Fail() {
    ok_ = false;
    return 0;
  }
  const uint8_t* b_;
  size_t size_;
  size_t at_;
  bool ok_ = true;
};

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutU32At(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v >> 24);
  out[at + 1] = static_cast<uint8_t>(v >> 16);
  out[at + 2] = static_cast<uint8_t>(v >> 8);
  out[at + 3] = static_cast<uint8_t>(v);
}

void PutF32(std::vector<uint8_t>& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  const size_t at = out.size();
  out.resize(at + 4);
  PutU32At(out, at, bits);
}

int Bad(int status, const std::string& what) {
  FnErrLog(kFnErrBadFont, what.c_str());
  return status;
}

// The code total of the ranges in 32 bits; -1 when a range ends before it
// starts.
long CodeTotal(const std::vector<std::array<uint16_t, 2>>& ranges) {
  long total = 0;
  for (const auto& r : ranges) {
    if (r[0] > r[1]) return -1;
    // Both ends belong to a range, so 65..65 is one code and 65..90 adds 26.
    total += static_cast<long>(r[1]) - r[0] + 1;
  }
  return total;
}

// The ranges' codes against the number of symbols: 0, or kFnStrokeBad
// (logged) with what disagrees.
int RangesCheck(const char* op, const std::vector<std::array<uint16_t, 2>>& ranges, long symbols) {
  const long total = CodeTotal(ranges);
  if (total < 0) return Bad(kFnStrokeBad, std::string(op) + ": a range ends before it starts");
  if (total > kFnCodesMax) return Bad(kFnStrokeBad, std::string(op) + ": more than 65535 codes");
  if (total != symbols)
    return Bad(kFnStrokeBad,
               std::string(op) + ": " + std::to_string(symbols) + " symbols for " + std::to_string(total) + " codes");
  return 0;
}

// Decodes the record at offset.
int RecordRead(const JsFnStrokeFile& f, uint32_t offset, JsFnStrokeSymbol* s) {
  // A record is the advance, six counts and then six lists in the order of the counts: lines,
  // polylines, arcs, arc2s, polygons, curves. The first seven values take 14 bytes, the least that
  // fnStrokeFileOpen demands behind an index entry.
  Reader r(f.bytes, f.size, offset);
  s->advance = r.u16();
  uint16_t n[6];
  for (uint16_t& c : n) c = r.u16();
  if (!r.ok()) return Bad(kFnStrokeShort, "fnStrokeSymbolGet: a record's counts past the file");
  // Each list is checked to fit the rest of the file before it is made.
  const auto fits = [&r](size_t items, size_t bytes) { return r.has(items * bytes); };
  // The sizes are the least one item can take: an arc is three u16 and two floats, 3 * 2 + 2 * 4 =
  // 14, while a polyline, polygon or curve is sure of its 2-byte count alone. Each list is
  // measured from the same position, so this only bounds the resizes; lists that together run past
  // the end are caught by the last ok() test.
  if (!fits(n[0], 8) || !fits(n[1], 2) || !fits(n[2], 14) || !fits(n[3], 12) || !fits(n[4], 2) || !fits(n[5], 2))
    return Bad(kFnStrokeShort, "fnStrokeSymbolGet: a record past the file");
  s->lines.resize(n[0]);
  for (auto& l : s->lines)
    for (uint16_t& v : l) v = r.u16();
  s->plines.resize(n[1]);
  // The stored count is of points, two values each. Once a list does not fit, the reader has
  // failed, so the rounds that follow read zeros and leave their lists empty until the final ok()
  // test.
  for (auto& p : s->plines) r.u16s(2 * static_cast<size_t>(r.u16()), &p);
  s->arcs.resize(n[2]);
  for (auto& a : s->arcs) {
    a.cx = r.u16();
    a.cy = r.u16();
    a.radius = r.u16();
    a.start = r.f32();
    a.end = r.f32();
  }
  s->arc2s.resize(n[3]);
  for (auto& a : s->arc2s)
    for (uint16_t& v : a) v = r.u16();
  s->pgons.resize(n[4]);
  for (auto& p : s->pgons) {
    if (!r.u16s(r.u16(), &p.counts)) break;
    size_t sum = 0;
    for (uint16_t c : p.counts) sum += c;
    r.u16s(2 * sum, &p.points);
  }
  s->curves.resize(n[5]);
  for (auto& c : s->curves) r.u16s(2 * static_cast<size_t>(r.u16()), &c);
  if (!r.ok()) return Bad(kFnStrokeShort, "fnStrokeSymbolGet: a record past the file");
  return 0;
}

}  // namespace

int fnSwapBytes(int size, void* item) {
  if (!item || size < 1 || size > 8) return 0;
  auto* b = static_cast<uint8_t*>(item);
  std::reverse(b, b + size);
  return 0;
}

// passed counts the codes of the ranges before the current one. With ranges 32..126 and 160..255,
// code 160 skips 95 codes and gets index 95. Where ranges overlap the first match wins, and
// without a match *index is left as it was.
int fnCode2Index(int code, int rangeCount, const uint16_t* first, const uint16_t* last, int* index) {
  if (!first || !last || !index) return 1;
  long passed = 0;
  for (int i = 0; i < rangeCount; ++i) {
    if (code >= first[i] && code <= last[i]) {
      *index = static_cast<int>(passed + (code - first[i]));
      return 0;
    }
    passed += static_cast<long>(last[i]) - first[i] + 1;
  }
  return 1;
}

int fnIndex2Code(int index, int rangeCount, const uint16_t* first, const uint16_t* last, int* code) {
  if (!first || !last || !code || index < 0) return 1;
  long passed = 0;
  for (int i = 0; i < rangeCount; ++i) {
    const long size = static_cast<long>(last[i]) - first[i] + 1;
    if (size > 0 && index >= passed && index < passed + size) {
      *code = static_cast<int>(first[i] + (index - passed));
      return 0;
    }
    if (size > 0) passed += size;
  }
  return 1;
}

// The file keeps the pointer to bytes and copies no records, so the buffer has to outlive every
// fnStrokeSymbolGet on it. After an error *file may be partly filled. Records are not decoded
// here, so damage inside one shows up only when its symbol is asked for.
int fnStrokeFileOpen(const uint8_t* bytes, size_t size, JsFnStrokeFile* file) {
  if (!bytes || !file) return Bad(kFnStrokeBad, "fnStrokeFileOpen: no bytes");
  try {
    *file = JsFnStrokeFile{};
    file->bytes = bytes;
    file->size = size;
    if (size < kFnHeaderSize) return Bad(kFnStrokeShort, "fnStrokeFileOpen: a header of fewer than 50 bytes");
    JsFnStrokeFont& h = file->header;
    h.name.assign(reinterpret_cast<const char*>(bytes), kFnNameSize);
    // For a name of blanks only, find_last_not_of returns npos and npos + 1 wraps to 0, so the
    // whole name is erased.
    h.name.erase(h.name.find_last_not_of(' ') + 1);
    Reader r(bytes, size, kFnNameSize);
    h.byteKind = r.u16();
    h.fontType = r.u16();
    h.heightUp = r.u16();
    h.heightDown = r.u16();
    h.widthScale = r.u16();
    h.symbolCount = r.u16();
    const uint16_t ranges = r.u16();
    if (!r.has(4 * static_cast<size_t>(ranges)))
      return Bad(kFnStrokeShort, "fnStrokeFileOpen: the ranges past the file");
    h.ranges.resize(ranges);
    for (auto& g : h.ranges) {
      g[0] = r.u16();
      g[1] = r.u16();
      file->first.push_back(g[0]);
      file->last.push_back(g[1]);
    }
    // The index has one entry for each code in the ranges, drawn or not, so symbolCount must equal
    // the code total; the size of the index below rests on that.
    if (const int st = RangesCheck("fnStrokeFileOpen", h.ranges, h.symbolCount)) return st;
    const size_t total = h.symbolCount;
    if (!r.has(4 * total)) return Bad(kFnStrokeShort, "fnStrokeFileOpen: the index past the file");
    // This is where the index ends and the first record may start: with a 50-byte header, one
    // range and 26 codes it is 50 + 4 + 104 = 158.
    const size_t tables = r.at() + 4 * total;
    file->index.resize(total);
    for (uint32_t& e : file->index) {
      // An entry of 0 marks a code without a symbol. For the others e > size is tested before size
      // - e, which would wrap for a larger e.
      e = r.u32();
      // A record starts past the tables and holds at least its counts.
      if (e != 0 && (e < tables || e > size || size - e < 14))
        return Bad(kFnStrokeShort, "fnStrokeFileOpen: an index entry past the file");
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return Bad(kFnStrokeNoMemory, "fnStrokeFileOpen: out of memory");
  }
}

int fnStrokeSymbolGet(const JsFnStrokeFile& file, int code, JsFnStrokeSymbol* sym) {
  if (!sym) return Bad(kFnStrokeBad, "fnStrokeSymbolGet: no symbol record");
  int idx = 0;
  if (fnCode2Index(code, static_cast<int>(file.first.size()), file.first.data(), file.last.data(), &idx) != 0 ||
      idx < 0 || static_cast<size_t>(idx) >= file.index.size() || file.index[idx] == 0)
    return kFnStrokeNoSymbol;
  try {
    *sym = JsFnStrokeSymbol{};
    sym->code = static_cast<uint16_t>(code);
    return RecordRead(file, file.index[idx], sym);
  } catch (const std::bad_alloc&) {
    return Bad(kFnStrokeNoMemory, "fnStrokeSymbolGet: out of memory");
  }
}

// The font is built in a local and moved to *font at the end, so an error leaves the caller's font
// as it was. Symbols come out in index order.
int fnStrokeFontFromFnt(const uint8_t* bytes, size_t size, JsFnStrokeFont* font) {
  if (!font) return Bad(kFnStrokeBad, "fnStrokeFontFromFnt: no font record");
  try {
    JsFnStrokeFile file;
    if (const int st = fnStrokeFileOpen(bytes, size, &file)) return st;
    JsFnStrokeFont out = file.header;
    for (size_t i = 0; i < file.index.size(); ++i) {
      if (file.index[i] == 0) continue;
      int code = 0;
      fnIndex2Code(static_cast<int>(i), static_cast<int>(file.first.size()), file.first.data(), file.last.data(),
                   &code);
      JsFnStrokeSymbol s;
      // Overlapping ranges can lead back to another entry: with 65..70 and 68..72, index 6 gives
      // code 68, which fnCode2Index finds at index 3. If that entry is 0 the symbol counts as
      // missing although this entry is set, and the file is reported as bad.
      if (const int st = fnStrokeSymbolGet(file, code, &s)) return st == kFnStrokeNoSymbol ? kFnStrokeBad : st;
      out.symbols.push_back(std::move(s));
    }
    *font = std::move(out);
    return 0;
  } catch (const std::bad_alloc&) {
    return Bad(kFnStrokeNoMemory, "fnStrokeFontFromFnt: out of memory");
  }
}

int fnStrokeFontToFnt(const JsFnStrokeFont& font, std::vector<uint8_t>* bytes) {
  if (!bytes) return Bad(kFnStrokeBad, "fnStrokeFontToFnt: no output");
  try {
    // symbolCount is the number of codes in the ranges, not of font.symbols. Every accepted range
    // holds at least one code, so the check also keeps the range count within the 16 bits it is
    // written in.
    if (const int st = RangesCheck("fnStrokeFontToFnt", font.ranges, font.symbolCount)) return st;
    std::vector<uint16_t> first, last;
    for (const auto& g : font.ranges) {
      first.push_back(g[0]);
      last.push_back(g[1]);
    }
    std::vector<uint8_t> out;
    std::string name = font.name.substr(0, kFnNameSize);
    name.resize(kFnNameSize, ' ');
    out.insert(out.end(), name.begin(), name.end());
    for (uint16_t v : {font.byteKind, font.fontType, font.heightUp, font.heightDown, font.widthScale, font.symbolCount,
                       static_cast<uint16_t>(font.ranges.size())})
      PutU16(out, v);
    for (const auto& g : font.ranges) {
      PutU16(out, g[0]);
      PutU16(out, g[1]);
    }
    // The index is reserved as zeros and each entry is patched when its record starts, so a code
    // without a symbol keeps 0.
    const size_t index = out.size();
    out.resize(index + 4 * static_cast<size_t>(font.symbolCount), 0);
    // A code given twice keeps its last symbol, as a read does; the earlier
    // ones are not written (their records would stay as dead bytes, so that
    // the font would not write back to the same image).
    std::map<uint16_t, size_t> lastOf;
    // For codes 65, 66, 65 lastOf[65] ends as 2, so the loop below skips the symbol at 0 and
    // writes those at 1 and 2.
    for (size_t i = 0; i < font.symbols.size(); ++i) lastOf[font.symbols[i].code] = i;
    for (size_t i = 0; i < font.symbols.size(); ++i) {
      const JsFnStrokeSymbol& s = font.symbols[i];
      if (lastOf[s.code] != i) continue;
      int idx = 0;
      if (fnCode2Index(s.code, static_cast<int>(first.size()), first.data(), last.data(), &idx) != 0)
        return Bad(kFnStrokeBad, "fnStrokeFontToFnt: code " + std::to_string(s.code) + " is in no range");
      const size_t counts[6] = {s.lines.size(), s.plines.size(), s.arcs.size(),
                                s.arc2s.size(), s.pgons.size(),  s.curves.size()};
      for (size_t c : counts)
        if (c > static_cast<size_t>(kFnKindItemsMax))
          return Bad(kFnStrokeBad,
                     "fnStrokeFontToFnt: more than 65535 items of a kind in symbol " + std::to_string(s.code));
      if (out.size() > 0xFFFFFFFFu) return Bad(kFnStrokeBad, "fnStrokeFontToFnt: an image past 4 GB");
      PutU32At(out, index + 4 * static_cast<size_t>(idx), static_cast<uint32_t>(out.size()));
      PutU16(out, s.advance);
      for (size_t c : counts) PutU16(out, static_cast<uint16_t>(c));
      const auto points = [&](const std::vector<uint16_t>& p, bool counted) {
        if (p.size() % 2 != 0 || p.size() / 2 > static_cast<size_t>(kFnKindItemsMax)) return false;
        if (counted) PutU16(out, static_cast<uint16_t>(p.size() / 2));
        for (uint16_t v : p) PutU16(out, v);
        return true;
      };
      for (const auto& l : s.lines)
        for (uint16_t v : l) PutU16(out, v);
      for (const auto& p : s.plines)
        if (!points(p, true)) return Bad(kFnStrokeBad, "fnStrokeFontToFnt: a polyline's points");
      for (const auto& a : s.arcs) {
        PutU16(out, a.cx);
        PutU16(out, a.cy);
        PutU16(out, a.radius);
        PutF32(out, a.start);
        PutF32(out, a.end);
      }
      for (const auto& a : s.arc2s)
        for (uint16_t v : a) PutU16(out, v);
      for (const auto& p : s.pgons) {
        // Only the loop counts are stored, and RecordRead derives the number of values from them;
        // a mismatch would shift everything read after it. Counts of 4 and 3 need exactly 14
        // values.
        size_t sum = 0;
        for (uint16_t c : p.counts) sum += c;
        if (p.counts.size() > static_cast<size_t>(kFnKindItemsMax) || 2 * sum != p.points.size())
          return Bad(kFnStrokeBad, "fnStrokeFontToFnt: a polygon's loops and points");
        PutU16(out, static_cast<uint16_t>(p.counts.size()));
        for (uint16_t c : p.counts) PutU16(out, c);
        for (uint16_t v : p.points) PutU16(out, v);
      }
      for (const auto& c : s.curves)
        if (!points(c, true)) return Bad(kFnStrokeBad, "fnStrokeFontToFnt: a curve's points");
    }
    // The test in the loop covers the start of each record, this one the end of the last.
    if (out.size() > 0xFFFFFFFFu) return Bad(kFnStrokeBad, "fnStrokeFontToFnt: an image past 4 GB");
    *bytes = std::move(out);
    return 0;
  } catch (const std::bad_alloc&) {
    return Bad(kFnStrokeNoMemory, "fnStrokeFontToFnt: out of memory");
  }
}
