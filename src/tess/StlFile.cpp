// The binary STL writer and the binary and ASCII STL readers.
#include "tess/StlFile.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkEsc.h"
#include "core/JkFile.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "tess/TessErr.h"
#include "tess/TessInit.h"

namespace {

void PutU32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint32_t GetU32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void PutF32(unsigned char* p, double v) { PutU32(p, std::bit_cast<uint32_t>(static_cast<float>(v))); }

// One facet in its 50 bytes.
void Encode(const JsStlFacet& f, unsigned char* rec) {
  for (int k = 0; k < 3; ++k) PutF32(rec + 4 * k, f.n[k]);
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) PutF32(rec + 12 + 12 * i + 4 * k, f.v[i][k]);
  rec[48] = rec[49] = 0;
}
void Decode(const unsigned char* rec, JsStlFacet* f) {
  float x[12];
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(x, rec, sizeof x);
  } else {
    for (int k = 0; k < 12; ++k) x[k] = std::bit_cast<float>(GetU32(rec + 4 * k));
  }
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) f->v[i][k] = x[3 + 3 * i + k];
  for (int k = 0; k < 3; ++k) f->n[k] = x[k];
}

// Closes the file, ends the progress and deletes a list not handed over, on
// every way out of the reader.
struct ReadScope {
  FILE* f = nullptr;
  JsListObj* list = nullptr;
  ~ReadScope() {
    JkProgress(-1);
    if (list) JkListDel(&list);
    if (f) std::fclose(f);
  }
};

// The reading of a binary file of `length` bytes (-1: not known). 0, 1, a
// list status, or kEscaped. The facets are decoded straight into the list's
// storage, made once for the count when the length is known (a stream of
// unknown length grows it as facets come), a chunk of the file at a time.
constexpr int kEscaped = -1;
constexpr int kChunk = 4096;  // facets read or written at a time

// Room for n more facets in the list, not cleared (every one is written
// before the count takes it in).
int Room(JsListObj* list, int n) {
  const int64_t want = int64_t(list->count) + n;
  if (want <= list->capacity) return 0;
  int64_t cap = list->capacity + list->capacity / 2;
  if (cap < want) cap = want;
  void* data = list->data;
  if (JkMemResize(size_t(cap) * sizeof(JsStlFacet), &data) != 0) return 1;
  list->data = data;
  list->capacity = static_cast<int32_t>(cap);
  return 0;
}

int ReadBinary(FILE* f, long length, JsListObj** list) {
  unsigned char head[kStlFacetsOffset];
  if (std::fread(head, 1, sizeof head, f) != sizeof head)
    return TessErrLog(TESS_ERR_STL_SHORT, "STLReadFromFile: the header");
  const uint32_t count = GetU32(head + kStlHeaderBytes);
  // The count is trusted only as far as the file holds its facets.
  const uint64_t need = kStlFacetsOffset + uint64_t(kStlFacetBytes) * count;
  if ((length >= 0 && need > uint64_t(length)) || count > uint32_t(INT32_MAX - 1))
    return TessErrLog(TESS_ERR_STL_SHORT, "STLReadFromFile: the facets its count names");
  const int n = static_cast<int>(count);
  if (const int st = JkListMk(2, sizeof(JsStlFacet), 0, 0, 0, list)) return st;
  // A stream of unknown length takes room a chunk at a time.
  if (length >= 0 && Room(*list, n + 1) != 0) return 1;
  const bool progress = JgApplIndicateVerifyOn == 1;
  int threshold = 10;
  std::vector<unsigned char> buf(size_t(kChunk) * kStlFacetBytes);
  for (int i = 0; i < n;) {
    const int take = n - i < kChunk ? n - i : kChunk;
    if (std::fread(buf.data(), kStlFacetBytes, size_t(take), f) != size_t(take))
      return TessErrLog(TESS_ERR_STL_SHORT, "STLReadFromFile: a facet");
    if (Room(*list, take) != 0) return 1;
    JsStlFacet* out = static_cast<JsStlFacet*>((*list)->data) + i;
    for (int k = 0; k < take; ++k) Decode(buf.data() + size_t(k) * kStlFacetBytes, &out[k]);
    (*list)->count = i + take;
    if (!progress) {
      i += take;
      continue;
    }
    // Progress and escape as each tenth of the facets is passed.
    for (int k = 0; k < take; ++k, ++i) {
      const int pct = 10 + static_cast<int>(90.0 * (i + 1) / n);
      if (pct < threshold) continue;
      JkProgress(pct);
      threshold += 10;
      if ((++JgEscNumChk > JgEscMaxChk && JkEscCheck() != 0) || (JgEscapeFlag && !JgEscapeDisable)) return kEscaped;
    }
  }
  return 0;
}

// The three numbers after a keyword of `skip` characters; false when one is
// missing or is not a number whole.
bool Numbers(const std::string& line, size_t skip, double out[3]) {
  const char* p = line.c_str() + skip;
  for (int k = 0; k < 3; ++k) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    char* end = nullptr;
    out[k] = std::strtod(p, &end);
    if (end == p || (*end && *end != ' ' && *end != '\t')) return false;
    p = end;
  }
  return true;
}

bool StartsWith(const std::string& line, const char* key) { return line.compare(0, std::strlen(key), key) == 0; }

// One line without its end (a carriage return before it dropped); false at
// the end of the file with nothing read.
bool ReadLine(FILE* f, std::string* line) {
  line->clear();
  int c;
  while ((c = std::getc(f)) != EOF && c != '\n') line->push_back(static_cast<char>(c));
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return c != EOF || !line->empty();
}

int ReadAscii(FILE* f, JsListObj** list) {
  if (const int st = JkListMk(2, sizeof(JsStlFacet), 100, 0, 0, list)) return st;
  static const char kNormal[] = "   facet normal";
  static const char kVertex[] = "       vertex";
  static const char kEnd[] = "   endfacet";
  JsStlFacet rec{};
  int vertex = 0;
  std::string line;
  while (ReadLine(f, &line)) {
    if (line == " endsolid") break;
    if (StartsWith(line, kNormal)) {
      rec = JsStlFacet{};
      vertex = 0;
      if (!Numbers(line, sizeof kNormal - 1, rec.n))
        return TessErrLog(TESS_ERR_STL_SYNTAX, "STLReadFromFile: a facet normal");
    } else if (StartsWith(line, kVertex)) {
      double p[3];
      if (!Numbers(line, sizeof kVertex - 1, p)) return TessErrLog(TESS_ERR_STL_SYNTAX, "STLReadFromFile: a vertex");
      if (vertex < 3) std::memcpy(rec.v[vertex++], p, sizeof p);
    } else if (StartsWith(line, kEnd)) {
      if (const int st = JkListSet(*list, (*list)->count, &rec)) return st;
      vertex = 0;
    }
  }
  return 0;
}

}  // namespace

int STLprintHdr(FILE* f, int count) try {
  if (!f || count < 0) return TessErrLog(TESS_ERR_BAD_ARG, "STLprintHdr");
  // Cut to the field: the count follows at offset 80 whatever the name.
  const std::string text =
      "Stereolithography File (" + std::string(JgCompanyName, strnlen(JgCompanyName, sizeof JgCompanyName)) + ")";
  unsigned char head[kStlHeaderBytes] = {};
  std::memcpy(head, text.data(), text.size() < sizeof head ? text.size() : sizeof head);
  unsigned char num[4];
  PutU32(num, static_cast<uint32_t>(count));
  if (std::fwrite(head, 1, kStlHeaderBytes, f) != size_t(kStlHeaderBytes) ||
      std::fseek(f, kStlHeaderBytes, SEEK_SET) != 0 || std::fwrite(num, 1, 4, f) != 4)
    return TessErrLog(TESS_ERR_STL_WRITE, "STLprintHdr");
  return 0;
} catch (...) {
  return TessErrCaught("STLprintHdr");
}

int STLprintFacets(FILE* f, JsListObj* list, double* box) {
  if (!f || !list || list->elemSize != static_cast<int>(sizeof(JsStlFacet)))
    return TessErrLog(TESS_ERR_BAD_ARG, "STLprintFacets");
  // A chunk of facets encoded at a time, written in one call.
  std::vector<unsigned char> buf(size_t(kChunk) * kStlFacetBytes);
  for (int i = 0; i < list->count;) {
    const int take = list->count - i < kChunk ? list->count - i : kChunk;
    for (int k = 0; k < take; ++k) {
      JsStlFacet* fc = nullptr;
      if (JkListGetPtr(list, i + k, &fc) != 0) return 1;
      Encode(*fc, buf.data() + size_t(k) * kStlFacetBytes);
      if (!box) continue;
      for (int v = 0; v < 3; ++v)
        for (int d = 0; d < 3; ++d) {
          box[2 * d] = std::fmin(box[2 * d], fc->v[v][d]);
          box[2 * d + 1] = std::fmax(box[2 * d + 1], fc->v[v][d]);
        }
    }
    if (std::fwrite(buf.data(), kStlFacetBytes, size_t(take), f) != size_t(take))
      return TessErrLog(TESS_ERR_STL_WRITE, "STLprintFacets");
    i += take;
  }
  return 0;
}

int STLprint(FILE* f, JsListObj* list) {
  if (!f || !list) return TessErrLog(TESS_ERR_BAD_ARG, "STLprint");
  if (const int st = STLprintHdr(f, list->count)) return st;
  return STLprintFacets(f, list, nullptr);
}

int STLprintNumFacet(FILE* f) {
  if (!f) return TessErrLog(TESS_ERR_BAD_ARG, "STLprintNumFacet");
  if (std::fseek(f, 0, SEEK_END) != 0) return TessErrLog(TESS_ERR_STL_WRITE, "STLprintNumFacet");
  const long length = std::ftell(f);
  if (length < kStlFacetsOffset) return TessErrLog(TESS_ERR_STL_SHORT, "STLprintNumFacet");
  unsigned char num[4];
  PutU32(num, static_cast<uint32_t>((length - kStlFacetsOffset) / kStlFacetBytes));
  if (std::fseek(f, kStlHeaderBytes, SEEK_SET) != 0 || std::fwrite(num, 1, 4, f) != 4 || std::fflush(f) != 0)
    return TessErrLog(TESS_ERR_STL_WRITE, "STLprintNumFacet");
  return 0;
}

int STLReadFromFile(int form, const char* path, JsListObj** out) try {
  if (!out || !path) return TessErrLog(TESS_ERR_BAD_ARG, "STLReadFromFile");
  *out = nullptr;
  if (form != kStlBinary && form != kStlAscii) {
    TessErrLog(TESS_ERR_BAD_ARG, "STLReadFromFile: the form");
    return 0;
  }
  ReadScope scope;
  if (JkFileOpen(&scope.f, path, "r") != 0) return TessErrLog(TESS_ERR_STL_OPEN, path);
  int st = 0;
  if (form == kStlBinary) {
    long length = -1;
    if (std::fseek(scope.f, 0, SEEK_END) == 0) length = std::ftell(scope.f);
    if (length < 0 || std::fseek(scope.f, 0, SEEK_SET) != 0) {
      // Not a seekable file: read it from where it is, the count checked
      // against the facets as they come.
      length = -1;
    }
    st = ReadBinary(scope.f, length, &scope.list);
  } else {
    st = ReadAscii(scope.f, &scope.list);
  }
  if (st == kEscaped) return 0;
  if (st != 0) return st;
  *out = scope.list;
  scope.list = nullptr;
  return 0;
} catch (...) {
  return TessErrCaught("STLReadFromFile");
}
