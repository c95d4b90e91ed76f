// STL files: the binary writer, the count fix-up, and the binary and ASCII
// readers on good and bad files. The files written here seed the STL fuzz
// target (test-out/stl-seeds).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "StlFacets.h"
#include "TestOut.h"
#include "core/JkEsc.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"

using namespace tesstest;

namespace {

// Sends facets through real files and checks both the raw bytes and the lists read back. ListOf
// packs facets into a list, STLprint or the smaller writers put it on a stream, Bytes fetches the
// file unparsed, and STLReadFromFile turns it into a list again, which Facets copies out. A binary
// file is 80 header bytes, a four-byte little-endian count and 50 bytes per facet, and most
// expected sizes and offsets follow from that. The fixture compares live blocks around each test,
// so a list must be deleted before its test ends.
std::string SeedPath(const std::string& name) {
  const std::string dir = TarvoTestOutDir() + "/stl-seeds";
  std::filesystem::create_directories(dir);
  return dir + "/" + name;
}

// The caller owns the list and frees it with JkListDel. The checks are EXPECT because ASSERT
// cannot be used in a function that returns a value.
JsListObj* ListOf(const std::vector<JsStlFacet>& f) {
  JsListObj* l = nullptr;
  EXPECT_EQ(JkListMk(2, sizeof(JsStlFacet), 10, 0, 0, &l), 0);
  for (size_t i = 0; i < f.size(); ++i) EXPECT_EQ(JkListSet(l, static_cast<int>(i), &f[i]), 0);
  return l;
}

// Copies the facets out and leaves the list to the caller; a null list gives an empty vector.
std::vector<JsStlFacet> Facets(JsListObj* l) {
  std::vector<JsStlFacet> out(l ? l->count : 0);
  for (size_t i = 0; i < out.size(); ++i) EXPECT_EQ(JkListGet(l, static_cast<int>(i), &out[i]), 0);
  return out;
}

// A file that cannot be opened gives an empty string, so callers notice it by the size check.
std::string Bytes(const std::string& path) {
  std::string s;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return s;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
  std::fclose(f);
  return s;
}

// Binary mode keeps "\n" and "\r\n" exactly as given on every platform. A failed ASSERT leaves
// only this helper, not the calling test.
void Write(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
}

// Writes the facets as a binary file at path.
void WriteStl(const std::string& path, const std::vector<JsStlFacet>& f) {
  JsListObj* l = ListOf(f);
  std::FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(STLprint(out, l), 0);
  std::fclose(out);
  JkListDel(&l);
}

// Built byte by byte, so the result does not depend on the host's byte order. The cast to unsigned
// char matters for bytes from 0x80 up, which could otherwise be sign-extended into the higher
// bits. Needs at least 84 bytes.
uint32_t CountAt80(const std::string& bytes) {
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= uint32_t(static_cast<unsigned char>(bytes[80 + i])) << (8 * i);
  return n;
}

class StlFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // TessLogged counts over the whole log, so entries from an earlier test would spoil the exact
    // counts expected below.
    JkErrTestClear();
    live_ = JkMemTestLiveBlocks();
  }
  void TearDown() override { EXPECT_EQ(JkMemTestLiveBlocks(), live_); }
  long live_ = 0;
};

}  // namespace

TEST_F(StlFile, WritesBinaryAndReadsItBack) {
  // 0.1 has no exact float value, so the round trip also shows that coordinates are narrowed to
  // float in the file.
  std::vector<JsStlFacet> cube = BoxFacets(1, 2, 0.1);
  const std::string path = SeedPath("cube.stl");
  WriteStl(path, cube);
  const std::string bytes = Bytes(path);
  ASSERT_EQ(bytes.size(), 84u + 50u * 12u);
  EXPECT_EQ(CountAt80(bytes), 12u);
  const std::string head = "Stereolithography File (" + std::string(JgCompanyName) + ")";
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  // The rest of the 80 bytes is zero padding; this holds for a company name of at most 55 bytes,
  // since the text around it takes 25.
  EXPECT_EQ(bytes.substr(head.size(), 80 - head.size()), std::string(80 - head.size(), '\0'));
  // The first facet: normal (0, 0, -1), then the vertices; the attribute 0.
  float first[12];
  // Twelve floats, 48 bytes: the normal in 0 to 2, then the vertices from 3, 6 and 9. The two
  // attribute bytes follow at 84 + 48.
  std::memcpy(first, bytes.data() + 84, sizeof first);
  EXPECT_EQ(first[2], -1.0f);
  EXPECT_EQ(first[3 + 3], 0.0f);  // vertex 2 is (0, 2, 0)
  EXPECT_EQ(first[3 + 4], 2.0f);
  EXPECT_EQ(bytes.substr(84 + 48, 2), std::string(2, '\0'));

  JsListObj* back = reinterpret_cast<JsListObj*>(0x1);
  ASSERT_EQ(STLReadFromFile(kStlBinary, path.c_str(), &back), 0);
  const std::vector<JsStlFacet> got = Facets(back);
  ASSERT_EQ(got.size(), 12u);
  for (size_t i = 0; i < got.size(); ++i)
    for (int v = 0; v < 3; ++v)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(got[i].v[v][k], static_cast<double>(static_cast<float>(cube[i].v[v][k])));
  EXPECT_EQ(got[0].n[2], -1.0);
  JkListDel(&back);
}

TEST_F(StlFile, EmptyListAndBox) {
  const std::string path = SeedPath("empty.stl");
  WriteStl(path, {});
  const std::string bytes = Bytes(path);
  ASSERT_EQ(bytes.size(), 84u);
  EXPECT_EQ(CountAt80(bytes), 0u);
  JsListObj* back = nullptr;
  ASSERT_EQ(STLReadFromFile(kStlBinary, path.c_str(), &back), 0);
  ASSERT_NE(back, nullptr);
  // A count of 0 yields an empty list, not a null one; null is kept for reads that deliver
  // nothing.
  EXPECT_EQ(back->count, 0);
  JkListDel(&back);
  // The box grows by every vertex written.
  JsListObj* l = ListOf(BoxFacets(1, 2, 3));
  std::FILE* f = std::tmpfile();
  // The box is min, max per axis. x grows from a point to 0..1, y from an inverted, empty range to
  // 0..2, and z keeps its lower minimum -1 while its maximum rises to 3.
  double box[6] = {0.5, 0.5, 1e20, -1e20, -1, -1};
  EXPECT_EQ(STLprintFacets(f, l, box), 0);
  EXPECT_EQ(std::ftell(f), 12 * 50);
  const double want[6] = {0, 1, 0, 2, -1, 3};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(box[k], want[k]);
  std::fclose(f);
  JkListDel(&l);
}

TEST_F(StlFile, NumFacetCountsWhatWasAppended) {
  // A header with count 0, then facets appended in two calls and the count
  // fixed afterwards; a stray byte at the end is no facet.
  JsListObj* l = ListOf(BoxFacets());
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(STLprintHdr(f, 0), 0);
  ASSERT_EQ(STLprintFacets(f, l), 0);
  ASSERT_EQ(STLprintFacets(f, l), 0);
  std::fputc('x', f);
  // The count comes from the file size: 84 + 24 * 50 + 1 = 1285 bytes, and (1285 - 84) / 50 is 24
  // with the stray byte left over.
  ASSERT_EQ(STLprintNumFacet(f), 0);
  // A stream needs repositioning between writing and reading, and the count sits right behind the
  // 80 header bytes.
  std::fseek(f, 80, SEEK_SET);
  unsigned char num[4];
  ASSERT_EQ(std::fread(num, 1, 4, f), 4u);
  EXPECT_EQ(num[0], 24);
  EXPECT_EQ(num[1] | num[2] | num[3], 0);
  std::fclose(f);
  // A file shorter than its header has no count.
  std::FILE* g = std::tmpfile();
  std::fputs("short", g);
  EXPECT_EQ(STLprintNumFacet(g), 1);
  std::fclose(g);
  JkListDel(&l);
}

TEST_F(StlFile, LongCompanyNameIsCutAt80Bytes) {
  // JgCompanyName is an array, so sizeof covers all of it and the copy restores it completely.
  char saved[sizeof JgCompanyName];
  std::memcpy(saved, JgCompanyName, sizeof saved);
  std::memset(JgCompanyName, 'C', sizeof JgCompanyName - 1);
  JgCompanyName[sizeof JgCompanyName - 1] = '\0';
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(STLprintHdr(f, 7), 0);
  EXPECT_EQ(std::ftell(f), 84);
  // Put back as soon as the header is written, because other tests build their expected header
  // from this global.
  std::memcpy(JgCompanyName, saved, sizeof saved);
  std::rewind(f);
  char bytes[84];
  ASSERT_EQ(std::fread(bytes, 1, 84, f), 84u);
  EXPECT_EQ(std::string(bytes, 24), "Stereolithography File (");
  // The opening text takes 24 bytes, leaving 56 for the name; the closing parenthesis is cut off
  // as well.
  EXPECT_EQ(std::string(bytes + 24, 56), std::string(56, 'C'));
  EXPECT_EQ(bytes[80], 7);
  std::fclose(f);
}

TEST_F(StlFile, ReadsAscii) {
  // Fixed layout; other lines ignored; 1.5e-3 read whole; a fourth vertex
  // ignored; no " endsolid": read to the end.
  const std::string text =
      "solid part\n"
      "   facet normal 0 0 1\n"
      "     outer loop\n"
      "       vertex 0 0 0\n"
      "       vertex 1.5e-3 0 0\n"
      "       vertex 0 1 -2\n"
      "       vertex 9 9 9\n"
      "     endloop\n"
      "   endfacet\n"
      "   facet normal 1 0 0\r\n"
      "       vertex 1 2 3\r\n"
      "   endfacet\r\n";
  const std::string path = SeedPath("ascii.stl");
  Write(path, text);
  JsListObj* l = nullptr;
  ASSERT_EQ(STLReadFromFile(kStlAscii, path.c_str(), &l), 0);
  const std::vector<JsStlFacet> got = Facets(l);
  JkListDel(&l);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].n[2], 1.0);
  EXPECT_EQ(got[0].v[1][0], 0.0015);
  // Still -2, so the extra vertex 9 9 9 did not replace the third one.
  EXPECT_EQ(got[0].v[2][2], -2.0);
  // The second facet starts cleared: one vertex, the others zero.
  EXPECT_EQ(got[1].n[0], 1.0);
  // The number is followed by "\r", which must not make the line malformed.
  EXPECT_EQ(got[1].v[0][2], 3.0);
  EXPECT_EQ(got[1].v[1][0], 0.0);
  EXPECT_EQ(got[1].v[2][1], 0.0);

  // " endsolid" alone on its line ends the reading.
  Write(path, text.substr(0, text.find("   facet normal 1")) + " endsolid\n   facet normal 0 0 1\n   endfacet\n");
  ASSERT_EQ(STLReadFromFile(kStlAscii, path.c_str(), &l), 0);
  // The text holds one facet before " endsolid" and one after it; only the first may count.
  EXPECT_EQ(l->count, 1);
  JkListDel(&l);
}

TEST_F(StlFile, MalformedAsciiIsRefused) {
  // In turn: a normal with two numbers, a coordinate that is no number, an exponent without
  // digits, and a short vertex line after its facet has ended, which is refused even there.
  const char* bad[] = {
      "   facet normal 0 0\n   endfacet\n",
      "   facet normal 0 0 1\n       vertex 0 x 0\n   endfacet\n",
      "   facet normal 0 0 1\n       vertex 0 1.0e 0\n   endfacet\n",
      "   facet normal 0 0 1\n   endfacet\n       vertex 1 2\n",
  };
  const std::string path = SeedPath("ascii-bad.stl");
  for (const char* t : bad) {
    SCOPED_TRACE(t);
    Write(path, t);
    // A non-null marker, so the null check below proves that the reader itself cleared the
    // address.
    JsListObj* l = reinterpret_cast<JsListObj*>(0x1);
    EXPECT_EQ(STLReadFromFile(kStlAscii, path.c_str(), &l), 1);
    EXPECT_EQ(l, nullptr);
  }
  // One alert for each of the four texts.
  EXPECT_EQ(TessLogged(TESS_ERR_STL_SYNTAX), 4);
}

TEST_F(StlFile, BadBinaryFilesAreRefused) {
  const std::string good = SeedPath("good.stl");
  WriteStl(good, BoxFacets());
  const std::string bytes = Bytes(good);
  std::string huge = bytes;
  // Byte 83 is the highest byte of the count, which becomes 0x7f00000c: still positive as a signed
  // 32-bit number, but its size in bytes no longer fits in 32 bits.
  huge[83] = '\x7f';  // a count far past the file
  std::string oneMore = bytes;
  // 13 facets need 734 bytes, but the file has 684.
  oneMore[80] = 13;  // one facet more than the file holds
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"nothing.stl", ""},
      {"header.stl", bytes.substr(0, 83)},
      {"cut.stl", bytes.substr(0, bytes.size() - 1)},
      {"huge.stl", huge},
      {"onemore.stl", oneMore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = SeedPath(c.name);
    Write(path, c.bytes);
    JsListObj* l = reinterpret_cast<JsListObj*>(0x1);
    EXPECT_EQ(STLReadFromFile(kStlBinary, path.c_str(), &l), 1);
    EXPECT_EQ(l, nullptr);
  }
  // One alert per case, including the empty file and the header that ends one byte before its
  // count is complete.
  EXPECT_EQ(TessLogged(TESS_ERR_STL_SHORT), 5);
  // A file that cannot be opened, a null path or address: 1.
  JsListObj* l = reinterpret_cast<JsListObj*>(0x1);
  EXPECT_EQ(STLReadFromFile(kStlBinary, (TarvoTestOutDir() + "/no-such.stl").c_str(), &l), 1);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(TessLogged(TESS_ERR_STL_OPEN), 1);
  EXPECT_EQ(STLReadFromFile(kStlBinary, nullptr, &l), 1);
  EXPECT_EQ(STLReadFromFile(kStlBinary, good.c_str(), nullptr), 1);
  // Another form reads nothing: 0 and no list.
  l = reinterpret_cast<JsListObj*>(0x1);
  // Status 0 alone does not promise a list; a caller has to look at the pointer too.
  EXPECT_EQ(STLReadFromFile(2, good.c_str(), &l), 0);
  EXPECT_EQ(l, nullptr);
  // Writers refuse a null stream or list.
  JsListObj* list = ListOf(BoxFacets());
  EXPECT_EQ(STLprint(nullptr, list), 1);
  std::FILE* f = std::tmpfile();
  EXPECT_EQ(STLprint(f, nullptr), 1);
  EXPECT_EQ(STLprintFacets(f, nullptr), 1);
  EXPECT_EQ(STLprintHdr(nullptr, 1), 1);
  EXPECT_EQ(STLprintNumFacet(nullptr), 1);
  std::fclose(f);
  JkListDel(&list);
}

TEST_F(StlFile, EscapeStopsABinaryRead) {
  const std::string path = SeedPath("escape.stl");
  std::vector<JsStlFacet> many;
  // The 12 box facets repeated in turn until there are 40.
  for (int i = 0; i < 40; ++i) many.push_back(BoxFacets()[i % 12]);
  WriteStl(path, many);
  const int verify = JgApplIndicateVerifyOn, maxChk = JgEscMaxChk;
  JgApplIndicateVerifyOn = 1;
  JgEscMaxChk = 0;
  ASSERT_EQ(JkEscStart(0), 0);
  // Set again after JkEscStart, so the read runs with 0 whatever the start did to the value.
  JgEscMaxChk = 0;
  JkEscTestTrigger(3);
  JsListObj* l = reinterpret_cast<JsListObj*>(0x1);
  // An escape is no error: the status is 0, and only the null list tells it from a complete read.
  EXPECT_EQ(STLReadFromFile(kStlBinary, path.c_str(), &l), 0);
  EXPECT_EQ(l, nullptr);
  EXPECT_EQ(JkProgressTestLast(), -1);
  // Disarmed, so that the second read of the same file can run to its end.
  JkEscTestTrigger(0);
  EXPECT_EQ(JkEscEnd(), 0);
  // Without an escape the whole file is read, progress reported to 100.
  ASSERT_EQ(JkEscStart(0), 0);
  JgEscMaxChk = 0;
  EXPECT_EQ(STLReadFromFile(kStlBinary, path.c_str(), &l), 0);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->count, 40);
  JkListDel(&l);
  EXPECT_EQ(JkEscEnd(), 0);
  JgApplIndicateVerifyOn = verify;
  JgEscMaxChk = maxChk;
}

TEST_F(StlFile, AllocationFailuresHandOverNoList) {
  // Every allocation of a binary and an ASCII read made to fail in turn: 1,
  // no list, nothing left allocated.
  const std::string bin = SeedPath("alloc.stl");
  WriteStl(bin, BoxFacets());
  const std::string ascii = SeedPath("alloc-ascii.stl");
  std::string text;
  for (int k = 0; k < 150; ++k) text += "   facet normal 0 0 1\n       vertex 1 2 3\n   endfacet\n";
  Write(ascii, text);
  for (const auto& [form, path] : {std::pair{kStlBinary, bin}, std::pair{kStlAscii, ascii}}) {
    // A clean read first counts its allocations; the loop below then fails each of them once, from
    // 1 to that count.
    const long before = JkMemTestAllocCount();
    JsListObj* l = nullptr;
    ASSERT_EQ(STLReadFromFile(form, path.c_str(), &l), 0);
    JkListDel(&l);
    const long made = JkMemTestAllocCount() - before;
    ASSERT_GT(made, 0);
    for (long n = 1; n <= made; ++n) {
      SCOPED_TRACE(n);
      JkMemTestFailAt(n);
      l = reinterpret_cast<JsListObj*>(0x1);
      const int st = STLReadFromFile(form, path.c_str(), &l);
      // Switched off before the checks; a block left behind by any failed read shows up in
      // TearDown.
      JkMemTestFailAt(0);
      EXPECT_EQ(st, 1);
      EXPECT_EQ(l, nullptr);
    }
  }
}
