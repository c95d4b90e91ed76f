// The STL readers on arbitrary bytes, as a binary file and as an ASCII file:
// every answer is 0 with a list or a failure status with none; a binary file
// whose count names more facets than it holds (84 + 50 count > its length) is
// refused; what reads is written as a binary file that reads back to the same
// facets (ASCII values narrowed to 32-bit floats first); nothing is left
// allocated.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/JkList.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"
#include "tess/StlFile.h"

namespace {

std::string gIn, gOut;  // the input and the rewritten file, in a folder of this process

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "stl_fuzz: %s\n", what);
  std::abort();
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(data, 1, size, f) != size) Fail("the input file cannot be written");
  std::fclose(f);
}

std::vector<JsStlFacet> Facets(JsListObj* l) {
  std::vector<JsStlFacet> out(l->count);
  for (size_t i = 0; i < out.size(); ++i)
    if (JkListGet(l, static_cast<int>(i), &out[i]) != 0) Fail("a facet of a list read cannot be fetched");
  return out;
}

double Narrow(double v) { return static_cast<double>(static_cast<float>(v)); }

// Writes the list as a binary file, reads it back and compares with want.
void RoundTrip(JsListObj* list, const std::vector<JsStlFacet>& want) {
  std::FILE* f = std::fopen(gOut.c_str(), "wb");
  if (!f) Fail("the output file cannot be made");
  if (STLprint(f, list) != 0) Fail("a list read does not write");
  std::fclose(f);
  JsListObj* back = nullptr;
  if (STLReadFromFile(kStlBinary, gOut.c_str(), &back) != 0 || !back) Fail("a written file does not read");
  const std::vector<JsStlFacet> got = Facets(back);
  JkListDel(&back);
  if (got.size() != want.size()) Fail("a written file reads back another count");
  if (!got.empty() && std::memcmp(got.data(), want.data(), got.size() * sizeof(JsStlFacet)) != 0)
    Fail("a written file reads back other facets");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char shm[] = "/dev/shm/stl-fuzz-XXXXXX";
  char tmp[] = "/tmp/stl-fuzz-XXXXXX";
  const char* dir = ::mkdtemp(shm);
  if (!dir) dir = ::mkdtemp(tmp);
  if (!dir) Fail("no folder for the files");
  gIn = std::string(dir) + "/in.stl";
  gOut = std::string(dir) + "/out.stl";
  JkErrDisable();  // refusals are expected; the log would only grow
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const long live = JkMemTestLiveBlocks();
  WriteFile(gIn, data, size);
  // Binary.
  {
    JsListObj* list = reinterpret_cast<JsListObj*>(0x1);
    const int st = STLReadFromFile(kStlBinary, gIn.c_str(), &list);
    if (st != 0 && list) Fail("a failed binary read handed over a list");
    if (st == 0 && !list) Fail("a binary read answered 0 without a list");
    uint32_t count = 0;
    if (size >= 84) std::memcpy(&count, data + 80, 4);
    const bool fits = size >= 84 && 84 + 50 * uint64_t(count) <= size;
    if (!fits && st == 0) Fail("a binary file shorter than its count was read");
    if (fits && st != 0) Fail("a whole binary file was refused");
    if (list) {
      if (list->count != static_cast<int>(count)) Fail("a binary read gave another count than the file's");
      RoundTrip(list, Facets(list));
      JkListDel(&list);
    }
  }
  // ASCII.
  {
    JsListObj* list = reinterpret_cast<JsListObj*>(0x1);
    const int st = STLReadFromFile(kStlAscii, gIn.c_str(), &list);
    if (st != 0 && list) Fail("a failed ASCII read handed over a list");
    if (st == 0 && !list) Fail("an ASCII read answered 0 without a list");
    if (st != 0 && st != 1) Fail("an ASCII read answered an unknown status");
    if (list) {
      std::vector<JsStlFacet> want = Facets(list);
      for (JsStlFacet& f : want) {
        for (auto& v : f.v)
          for (double& c : v) c = Narrow(c);
        for (double& c : f.n) c = Narrow(c);
      }
      RoundTrip(list, want);
      JkListDel(&list);
    }
  }
  if (JkMemTestLiveBlocks() != live) Fail("blocks left behind");
  JkErrTestClear();
  return 0;
}
