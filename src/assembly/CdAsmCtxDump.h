#pragma once
// The debug command "DumpAsmCtx": prints the assembly-owned attribute tree
// stored for an object of a bin, one line per node.
#include <cstdio>

#include "DbApi.h"
#include "access/CdAsmCtxNode.h"

namespace JK::AssyCtx {

// The text is an object index of the current document's active bin, or a
// bin name (at most 255 characters), a comma and an object index (decimal).
// With a tree stored for the index: "<<<<<>>>>>\n", the tree, "<<<<<>>>>>\n"
// to out; otherwise "Nothing to output"; both 0. 1 for an empty or missing
// text, no such bin or an index below 1.
TARVO_DB_API int AsmCtxDumpTo(const char* text, std::FILE* out);
// AsmCtxDumpTo on the standard error stream: the registered command.
TARVO_DB_API int DumpAsmCtx(const char* text);
// The lines of a tree: depth tabs, "Object=<key> " for the root,
// "UID:<a, b, c> " for a UID that is not null, "RefBin:(name) " when the
// bin name is set, "RefPart:(n) " for a part index above 0, then
// "  Ptr=<address>\n"; children follow one level deeper.
TARVO_DB_API void AsmCtxDumpTree(const CtxNode* root, int key, std::FILE* out);

}  // namespace JK::AssyCtx
