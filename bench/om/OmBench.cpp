// Object-manager throughput: objects added, touched and rolled back per
// second; save and load in MB/s beside a plain write and read of the same
// number of bytes in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/JkMem.h"
#include "om/OmClass.h"
#include "om/OmDoc.h"
#include "om/OmEncode.h"
#include "om/OmFile.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"
#include "om/OmObj.h"
#include "om/OmUndo.h"

namespace {

constexpr int kRawClass = 450;  // 64-byte record stored raw
constexpr int kIoClass = 451;   // the same record through a reader/writer

struct Rec {
  double p[4];
  int32_t idx[6];
  int32_t flags[2];
};
static_assert(sizeof(Rec) == 64);

int RecIo(void* ctx, intptr_t, JsOmObj* head, void** outRec, int* outSize, void** outEnc) {
  if (outEnc) *outEnc = nullptr;
  uint8_t v = 1;
  JsOmEncoder* e = nullptr;
  Rec* r = nullptr;
  if (OmEncodeInit(ctx, head, &v, 0, head->size, &e, &r) != 0) return 1;
  for (double& d : r->p) OmIoDouble(e, &d);
  for (int32_t& i : r->idx) OmIoInt(e, &i);
  for (int32_t& i : r->flags) OmIoInt(e, &i);
  OmIoLabel(e, head);
  return OmEncodeEnd(ctx, e, head->size, outRec, outSize, outEnc) != 0 ? 1 : 0;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  if (!std::getenv("TARVO_DATA_DIR")) setenv("TARVO_DATA_DIR", TARVO_BENCH_DATA_DIR, 0);
  OmInit();
  OmReviseSet(kRawClass, nullptr, 0, sizeof(Rec));
  OmIoSet(kIoClass, RecIo);
  OmReviseSet(kIoClass, nullptr, 0, sizeof(Rec));
}

struct Doc {
  JsObjDoc* doc = nullptr;
  Doc() {
    Setup();
    OmDocNew(nullptr, &doc);
    JgOm = doc;
  }
  ~Doc() {
    JgOm = nullptr;
    OmDocFree(&doc);
  }
  JsObjBin* bin() const { return doc->bins[0]; }
};

int AddOne(JsObjBin* bin, int cls, int i) {
  Rec r{};
  r.p[0] = i;
  r.idx[0] = i;
  JsOmAddHead h{};
  h.record = &r;
  h.reqIdx = -1;
  h.size = sizeof r;
  h.classWord = OmClassWord(static_cast<uint16_t>(cls), 0);
  int idx = -1;
  OmDocObjAdd(JgOm, bin, &h, &idx);
  return idx;
}

// Adds n objects of class cls; returns their indices.
std::vector<int> AddMany(JsObjBin* bin, int cls, int n) {
  std::vector<int> idx;
  idx.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) idx.push_back(AddOne(bin, cls, i));
  return idx;
}

void BM_ObjAdd(benchmark::State& st) {
  Doc d;
  int64_t n = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(AddOne(d.bin(), kRawClass, static_cast<int>(n)));
    ++n;
  }
  st.SetItemsProcessed(n);
}
BENCHMARK(BM_ObjAdd);

void BM_ObjTouch(benchmark::State& st) {
  Doc d;
  d.doc->undoOn = 1;
  std::vector<int> idx = AddMany(d.bin(), kRawClass, 1000);
  int64_t n = 0;
  for (auto _ : st) {
    if (n % 1000 == 0) OmXnStart(0);  // a fresh before-image per object each round
    JsObjHandle h{idx[static_cast<size_t>(n % 1000)], nullptr, 0};
    benchmark::DoNotOptimize(OmDocObjTouch(d.doc, d.bin(), &h));
    ++n;
  }
  st.SetItemsProcessed(n);
}
BENCHMARK(BM_ObjTouch);

// Touch 1000 objects with undo on, then roll all of them back.
void BM_RollBack(benchmark::State& st) {
  Doc d;
  d.doc->undoOn = 1;
  std::vector<int> idx = AddMany(d.bin(), kRawClass, 1000);
  int64_t n = 0;
  for (auto _ : st) {
    st.PauseTiming();
    OmXnStart(0);
    int pos = OmXnOpCnt();
    for (int i : idx) {
      JsObjHandle h{i, nullptr, 0};
      OmDocObjTouch(d.doc, d.bin(), &h);
      static_cast<Rec*>(h.obj->record)->flags[0]++;
    }
    st.ResumeTiming();
    OmXnUndoTo(pos);
    n += static_cast<int64_t>(idx.size());
  }
  st.SetItemsProcessed(n);
}
BENCHMARK(BM_RollBack);

double Seconds(std::chrono::steady_clock::time_point a) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("om_bench_") + name)).string();
}

// MB/s of the object file and of the plain transfer of the same bytes, and
// their ratio.
void SetRates(benchmark::State& st, size_t bytes, double omT, double rawT) {
  double mb = static_cast<double>(bytes) * static_cast<double>(st.iterations()) / 1e6;
  st.counters["om_MBps"] = mb / omT;
  st.counters["raw_MBps"] = mb / rawT;
  st.counters["om_over_raw"] = rawT / omT;
}

// Plain write of n bytes with the same flush-to-disk the save does.
void RawWrite(const std::string& path, const std::vector<char>& buf) {
  FILE* f = std::fopen(path.c_str(), "wb");
  std::fwrite(buf.data(), 1, buf.size(), f);
  std::fflush(f);
  fsync(fileno(f));
  std::fclose(f);
}

void RawRead(const std::string& path, std::vector<char>* buf) {
  FILE* f = std::fopen(path.c_str(), "rb");
  size_t got = std::fread(buf->data(), 1, buf->size(), f);
  benchmark::DoNotOptimize(got);
  std::fclose(f);
}

// arg 0: raw records, 1: through the reader/writer.
void BM_Save(benchmark::State& st) {
  Doc d;
  AddMany(d.bin(), st.range(0) ? kIoClass : kRawClass, 20000);
  std::string path = TempPath("save.bin");
  std::string raw = TempPath("save.raw");
  std::strcpy(d.bin()->tempPath, path.c_str());
  double omT = 0, rawT = 0;
  size_t bytes = 0;
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    OmBinSave(0, d.bin(), 0);
    omT += Seconds(t0);
    bytes = static_cast<size_t>(std::filesystem::file_size(path));
    std::vector<char> buf(bytes, 'x');
    t0 = std::chrono::steady_clock::now();
    RawWrite(raw, buf);
    rawT += Seconds(t0);
  }
  SetRates(st, bytes, omT, rawT);
  std::remove(path.c_str());
  std::remove(raw.c_str());
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& st) {
  Doc d;
  AddMany(d.bin(), st.range(0) ? kIoClass : kRawClass, 20000);
  std::string path = TempPath("load.bin");
  std::strcpy(d.bin()->tempPath, path.c_str());
  OmBinSave(0, d.bin(), 0);
  size_t bytes = static_cast<size_t>(std::filesystem::file_size(path));
  std::vector<char> buf(bytes);
  double omT = 0, rawT = 0;
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    JsObjBin* b = nullptr;
    OmBinLoad(path.c_str(), "bench-load", &b);
    omT += Seconds(t0);
    OmBinClose(&b);
    t0 = std::chrono::steady_clock::now();
    RawRead(path, &buf);
    rawT += Seconds(t0);
  }
  SetRates(st, bytes, omT, rawT);
  std::remove(path.c_str());
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
