// The debug command "DumpAsmCtx" over the trees of a bin.
#include "assembly/CdAsmCtxDump.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "assembly/CdAssyOwnAt.h"
#include "core/JkId.h"
#include "om/OmBin.h"
#include "om/OmGlobals.h"

namespace JK::AssyCtx {

namespace {
constexpr char kRule[] = "<<<<<>>>>>\n";
constexpr size_t kBinNameMax = 255;

void Lines(const CtxNode* n, int depth, int key, std::FILE* out) {
  for (int i = 0; i < depth; ++i) std::fputc('\t', out);
  if (depth == 0) std::fprintf(out, "Object=%d ", key);
  if (!JkIdNull(&n->uid)) std::fprintf(out, "UID:<%d, %d, %d> ", n->uid.id0, n->uid.id1, n->uid.seq);
  if (n->at) {
    if (const char* b = n->at->BinName(kCdAssyOwnAtBin)) std::fprintf(out, "RefBin:(%s) ", b);
    if (n->at->PartIdx() > 0) std::fprintf(out, "RefPart:(%d) ", n->at->PartIdx());
  }
  // %p writes the 0x itself.
  std::fprintf(out, "  Ptr=%p\n", static_cast<const void*>(n));
  if (n->children)
    for (const CtxNode* c : *n->children) Lines(c, depth + 1, key, out);
}

// A decimal index, below 1 when the text is not one.
int Index(const char* t) {
  char* end = nullptr;
  long v = std::strtol(t, &end, 10);
  if (end == t || v < 1 || v > 0x7fffffffL) return 0;
  return static_cast<int>(v);
}
}  // namespace

void AsmCtxDumpTree(const CtxNode* root, int key, std::FILE* out) {
  if (root && out) Lines(root, 0, key, out);
}

int AsmCtxDumpTo(const char* text, std::FILE* out) {
  if (!text || !*text || !out) return 1;
  JsObjBin* bin = JgOm ? JgOm->activeBin : nullptr;
  const char* number = text;
  if (const char* comma = std::strchr(text, ',')) {
    std::string name(text, std::min(static_cast<size_t>(comma - text), kBinNameMax));
    bin = OmBinPtr(name.c_str());
    number = comma + 1;
  }
  const int idx = Index(number);
  if (!bin || idx < 1) return 1;
  const BinAttachedAssemOwnAtData* data = BinAttachedAssemOwnAtData::Of(bin);
  const CtxNode* root = data ? data->assemOwnData(idx) : nullptr;
  if (!root) {
    std::fputs("Nothing to output", out);
    return 0;
  }
  std::fputs(kRule, out);
  AsmCtxDumpTree(root, idx, out);
  std::fputs(kRule, out);
  return 0;
}

int DumpAsmCtx(const char* text) { return AsmCtxDumpTo(text, stderr); }

}  // namespace JK::AssyCtx
