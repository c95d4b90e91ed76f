// The hooks the topology queries and the face labels call (QueryHooks.h).
#include "query/QueryHooks.h"

namespace {

// No blend method is known for any surface until the host says otherwise.
int NoBlendMethod(int, int* answer) {
  if (answer) *answer = 0;
  return 0;
}

}  // namespace

int (*JkDbInqSrfFllt)(int word, int* answer) = NoBlendMethod;

int (*JkDbLblFaceNew)(JsApplTopTable* tt, int shell, int face, const int* label, int* number) = nullptr;
int (*JkDbLblFaceIncr)(JsApplTopTable* tt, int shell, int face, int step) = nullptr;
int (*JkDbLblCompound)(void* a, void* b, void* c, void* d) = nullptr;
int (*JkDbLblFaceSplit)(JsApplTopTable* tt, int shell, int face, int count, const int* faces) = nullptr;
int (*JkDbLblFaceSplit2)(JsApplTopTable* tt, int shell, int face, int count, const JsXRef2* pieces) = nullptr;
int (*JkDbLblFaceMrg)(JsApplTopTable* tt, int shell, int count, const int* faces, int** label) = nullptr;
int (*JkDbLblFaceMrg2)(int kind, JsApplTopTable* tt, int shell, int count, const JsXRef2* sources, int** label,
                       int* flag) = nullptr;
int (*JkDbLblMod)(JsApplTopTable* tt, int shell, int face, const int* label) = nullptr;
int (*JkDbLblGet)(int index, int** label) = nullptr;
int (*JkDbLblOkay)(int ftrVersion, int lblVersion) = nullptr;
int (*JkDbLblUidCache)(int on) = nullptr;
