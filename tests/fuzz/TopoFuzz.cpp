// Random sequences of the topology table's life-cycle calls
// (tests/table/TtLifeCycle.h), with one allocation made to fail at a point
// the input chooses: after every call each shape's shell chain ends and no
// shell sits in two chains, and once JkTopTabDel has run the live-block
// count is back where it started. Seeds: the sequences the shell-chain test
// writes to $TARVO_TEST_OUT/topo-seeds/.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TtLifeCycle.h"
#include "core/JkMem.h"
#include "core/JkMsg.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& calls) {
  std::fprintf(stderr, "topo_fuzz: %s\nafter%s\n", what.c_str(), calls.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  JkErrDisable();  // refusals are expected; the log would only grow
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ttlife::Bytes in(data, size);
  // The first two bytes: which allocation from the start fails (0: none).
  const long failAt = static_cast<long>(in.next()) | static_cast<long>(in.next()) << 8;
  const long live = JkMemTestLiveBlocks();
  std::string calls;
  {
    JsApplTopTable tt{};
    if (failAt != 0) JkMemTestFailAt(failAt);
    while (!in.done()) {
      ttlife::Step(&tt, in, &calls);
      const std::string fault = ttlife::ChainFault(&tt);
      if (!fault.empty()) Fail(fault, calls);
    }
    JkMemTestFailAt(0);
    if (JkTopTabDel(&tt) != 0) Fail("JkTopTabDel failed", calls);
  }
  if (JkMemTestLiveBlocks() != live) {
    Fail("live blocks " + std::to_string(JkMemTestLiveBlocks()) + ", were " + std::to_string(live), calls);
  }
  return 0;
}
