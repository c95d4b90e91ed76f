// Object-manager throughput: objects added, touched and rolled back per
// second; save and load of 20,000 and 2,000,000 objects in MB/s and objects/s
// beside a plain write and read of the same bytes in the same run, and the
// heap a load holds at its peak.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// ---- heap high-water mark ------------------------------------------------------
// The allocator's calls are taken over here, so the bench can tell how much
// heap a load holds at its peak and once it is done, whatever part of the
// library allocates. Not in a sanitizer build (the sanitizer owns them).
#if defined(__SANITIZE_ADDRESS__)
#define OM_BENCH_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OM_BENCH_HEAP 0
#endif
#endif
#ifndef OM_BENCH_HEAP
#define OM_BENCH_HEAP 1
#endif

namespace {
std::atomic<int64_t> gHeapNow{0};
std::atomic<int64_t> gHeapPeak{0};

[[maybe_unused]] void HeapAdd(int64_t d) {
  const int64_t now = gHeapNow.fetch_add(d, std::memory_order_relaxed) + d;
  int64_t peak = gHeapPeak.load(std::memory_order_relaxed);
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}
int64_t HeapNow() { return gHeapNow.load(); }
int64_t HeapPeak() { return gHeapPeak.load(); }
void HeapPeakReset() { gHeapPeak.store(gHeapNow.load()); }
}  // namespace

#if OM_BENCH_HEAP
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

static int64_t Usable(void* p) { return p ? static_cast<int64_t>(malloc_usable_size(p)) : 0; }

void* malloc(size_t n) {
  void* p = __libc_malloc(n);
  HeapAdd(Usable(p));
  return p;
}
void* calloc(size_t k, size_t n) {
  void* p = __libc_calloc(k, n);
  HeapAdd(Usable(p));
  return p;
}
void* realloc(void* p, size_t n) {
  const int64_t old = Usable(p);
  void* q = __libc_realloc(p, n);
  if (q)
    HeapAdd(Usable(q) - old);
  else if (p && n == 0)
    HeapAdd(-old);
  return q;
}
void free(void* p) {
  HeapAdd(-Usable(p));
  __libc_free(p);
}
void* memalign(size_t a, size_t n) {
  void* p = __libc_memalign(a, n);
  HeapAdd(Usable(p));
  return p;
}
void* aligned_alloc(size_t a, size_t n) { return memalign(a, n); }
int posix_memalign(void** out, size_t a, size_t n) {
  void* p = memalign(a, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
}
#endif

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

// Files of this run: the process id in the name, so two runs at once do not
// share them.
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("om_bench_") + std::to_string(::getpid()) + "_" + name))
      .string();
}

// One bin of n objects of one class, kept between the save and the load
// benchmarks of that size (a bin of two million objects takes seconds to
// build); saved once to its own file for the loads.
struct Sample {
  int cls = 0;
  int n = 0;
  Doc* d = nullptr;
  std::string file;  // the bin saved, for the loads
  // The file goes at exit; the bin stays (the manager's own state may be
  // gone by then).
  ~Sample() {
    if (!file.empty()) std::remove(file.c_str());
  }
};

Sample& SampleOf(int cls, int n) {
  static Sample s;
  if (s.d && s.cls == cls && s.n == n) {
    JgOm = s.d->doc;
    return s;
  }
  if (s.d) {
    std::remove(s.file.c_str());
    delete s.d;
    s.d = nullptr;
  }
  s.cls = cls;
  s.n = n;
  s.d = new Doc;
  AddMany(s.d->bin(), cls, n);
  s.file = TempPath("load.bin");
  std::strcpy(s.d->bin()->tempPath, s.file.c_str());
  OmBinSave(0, s.d->bin(), 0);
  return s;
}

// MB/s and objects/s of the object file, the MB/s of the plain transfer of
// the same bytes, and their ratio; per object in nanoseconds, to compare the
// sizes.
void SetRates(benchmark::State& st, size_t bytes, int objects, double omT, double rawT) {
  const double it = static_cast<double>(st.iterations());
  const double mb = static_cast<double>(bytes) * it / 1e6;
  st.counters["om_MBps"] = mb / omT;
  st.counters["raw_MBps"] = mb / rawT;
  st.counters["om_over_raw"] = rawT / omT;
  st.counters["objs_per_s"] = static_cast<double>(objects) * it / omT;
  st.counters["ns_per_obj"] = omT * 1e9 / (static_cast<double>(objects) * it);
  st.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

// Plain write of n bytes with the same flush-to-disk the save does.
void RawWrite(const std::string& path, const std::vector<char>& buf) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(buf.data(), 1, buf.size(), f);
  std::fflush(f);
  fsync(fileno(f));
  std::fclose(f);
}

void RawRead(const std::string& path, std::vector<char>* buf) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) std::abort();
  size_t got = std::fread(buf->data(), 1, buf->size(), f);
  benchmark::DoNotOptimize(got);
  std::fclose(f);
}

// Args: {0 raw records / 1 through the reader/writer, objects}.
void BM_Save(benchmark::State& st) {
  const int n = static_cast<int>(st.range(1));
  Sample& s = SampleOf(st.range(0) ? kIoClass : kRawClass, n);
  std::string path = TempPath("save.bin");
  std::string raw = TempPath("save.raw");
  std::strcpy(s.d->bin()->tempPath, path.c_str());
  double omT = 0, rawT = 0;
  size_t bytes = 0;
  std::vector<char> buf;
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    if (OmBinSave(0, s.d->bin(), 0) != 0) std::abort();
    omT += Seconds(t0);
    bytes = static_cast<size_t>(std::filesystem::file_size(path));
    buf.assign(bytes, 'x');
    t0 = std::chrono::steady_clock::now();
    RawWrite(raw, buf);
    rawT += Seconds(t0);
  }
  SetRates(st, bytes, n, omT, rawT);
  std::strcpy(s.d->bin()->tempPath, s.file.c_str());
  std::remove(path.c_str());
  std::remove(raw.c_str());
}

// The bytes of a save without the disk (OmBinSaveMem): what the format
// costs on its own.
void BM_SaveMem(benchmark::State& st) {
  const int n = static_cast<int>(st.range(1));
  Sample& s = SampleOf(st.range(0) ? kIoClass : kRawClass, n);
  size_t bytes = 0;
  for (auto _ : st) {
    void* p = nullptr;
    if (OmBinSaveMem(s.d->bin(), &p, &bytes) != 0) std::abort();
    JkMemFree(&p);
  }
  st.counters["MBps"] = benchmark::Counter(static_cast<double>(bytes) * static_cast<double>(st.iterations()) / 1e6,
                                           benchmark::Counter::kIsRate);
  st.counters["ns_per_obj"] = benchmark::Counter(static_cast<double>(n) * static_cast<double>(st.iterations()) * 1e-9,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Minor page faults of this process so far (pages the kernel mapped, most
// of them zeroed, on first touch).
long MinorFaults() {
  struct rusage u;
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

void BM_Load(benchmark::State& st) {
  const int n = static_cast<int>(st.range(1));
  Sample& s = SampleOf(st.range(0) ? kIoClass : kRawClass, n);
  size_t bytes = static_cast<size_t>(std::filesystem::file_size(s.file));
  std::vector<char> buf(bytes);
  double omT = 0, rawT = 0;
  int64_t peak = 0, held = 0, faults = 0;
  for (auto _ : st) {
    const int64_t before = HeapNow();
    const long faultsBefore = MinorFaults();
    HeapPeakReset();
    auto t0 = std::chrono::steady_clock::now();
    JsObjBin* b = nullptr;
    if (OmBinLoad(s.file.c_str(), "bench-load", &b) != 0) std::abort();
    omT += Seconds(t0);
    faults += MinorFaults() - faultsBefore;
    peak = std::max(peak, HeapPeak() - before);
    held = HeapNow() - before;
    OmBinClose(&b);
    t0 = std::chrono::steady_clock::now();
    RawRead(s.file, &buf);
    rawT += Seconds(t0);
  }
  SetRates(st, bytes, n, omT, rawT);
  // The heap the loaded bin holds, the most the load held on its way, and
  // their ratio (the allocator's own counts; zero in a sanitizer build).
  st.counters["bin_MB"] = static_cast<double>(held) / 1e6;
  st.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
  st.counters["peak_over_bin"] = held > 0 ? static_cast<double>(peak) / static_cast<double>(held) : 0;
  // Pages the kernel had to fault in (and zero) for one load.
  st.counters["faults"] = static_cast<double>(faults) / static_cast<double>(st.iterations());
}

// What no load of fresh memory goes under: a block of the loaded bin's size
// taken from the allocator in pieces as the load's slabs are (32 MiB at most,
// large pages asked for the same way) and every byte of it written once,
// beside the plain read of the file in the same run. The pages come from the
// kernel, which zeroes each before handing it out.
void BM_LoadFloor(benchmark::State& st) {
  const int n = static_cast<int>(st.range(1));
  Sample& s = SampleOf(st.range(0) ? kIoClass : kRawClass, n);
  const size_t bytes = static_cast<size_t>(std::filesystem::file_size(s.file));
  const int64_t before = HeapNow();
  JsObjBin* b = nullptr;
  if (OmBinLoad(s.file.c_str(), "bench-floor", &b) != 0) std::abort();
  const size_t held = static_cast<size_t>(HeapNow() - before);
  OmBinClose(&b);
  constexpr size_t kPiece = size_t(32) << 20;
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  std::vector<char> buf(bytes);
  std::vector<void*> pieces;
  double floorT = 0, rawT = 0;
  int64_t faults = 0;
  for (auto _ : st) {
    const long faultsBefore = MinorFaults();
    auto t0 = std::chrono::steady_clock::now();
    for (size_t done = 0; done < held; done += kPiece) {
      const size_t k = std::min(kPiece, held - done);
      void* p = std::malloc(k);
      if (!p) std::abort();
      const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
      const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + k) & ~(kHuge - 1);
      if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
      std::memset(p, 0, k);
      benchmark::DoNotOptimize(p);
      pieces.push_back(p);
    }
    floorT += Seconds(t0);
    faults += MinorFaults() - faultsBefore;
    for (void* p : pieces) std::free(p);
    pieces.clear();
    t0 = std::chrono::steady_clock::now();
    RawRead(s.file, &buf);
    rawT += Seconds(t0);
  }
  const double it = static_cast<double>(st.iterations());
  st.counters["floor_MBps"] = static_cast<double>(bytes) * it / 1e6 / floorT;
  st.counters["raw_MBps"] = static_cast<double>(bytes) * it / 1e6 / rawT;
  st.counters["floor_over_raw"] = rawT / floorT;
  st.counters["ns_per_obj"] = floorT * 1e9 / (static_cast<double>(n) * it);
  st.counters["bin_MB"] = static_cast<double>(held) / 1e6;
  st.counters["faults"] = static_cast<double>(faults) / it;
}

// Save then load of each sample, so each bin is built once; a large bin is
// saved and loaded a few times only, each pass moving hundreds of megabytes
// to the disk.
#define OM_FILE_BENCH(io, n, it)                                                       \
  BENCHMARK(BM_Save)->Args({io, n})->Unit(benchmark::kMillisecond)->Iterations(it);    \
  BENCHMARK(BM_SaveMem)->Args({io, n})->Unit(benchmark::kMillisecond)->Iterations(it); \
  BENCHMARK(BM_Load)->Args({io, n})->Unit(benchmark::kMillisecond)->Iterations(it);    \
  BENCHMARK(BM_LoadFloor)->Args({io, n})->Unit(benchmark::kMillisecond)->Iterations(it)
OM_FILE_BENCH(0, 20000, 60);
OM_FILE_BENCH(1, 20000, 60);
OM_FILE_BENCH(0, 2000000, 3);
OM_FILE_BENCH(1, 2000000, 3);

}  // namespace

BENCHMARK_MAIN();
