// The default font of the current language.
#include "font/FontLang.h"

#include "core/JkFnDef.h"
#include "core/JkStr.h"

namespace {
struct LangFont {
  const char* lang;
  const char* name;
};
// In the order they are tested; the first language that holds wins. The
// Chinese names are the faces' names in code page 936.
constexpr LangFont kLangFonts[] = {
    {"Korean", "Tarvo Korean Dansun"},
    {"Japanese", "Tarvo Reserved 26"},
    {"Chinese", "\xCB\xCE\xCC\xE5"},
    {"Chinese-simplified", "\xCB\xCE\xCC\xE5"},
    {"Chinese-traditional", "\xD0\xC2\xBC\x9A\xC3\xF7\xF3\x77"},
    {"Thai", "Tarvo Thaiprop Regular"},
};
}  // namespace

void fnLangVerify() {
  const char* name = "Tarvo Simplex Roman";
  for (const LangFont& f : kLangFonts) {
    if (JkLangVerify(f.lang)) {
      name = f.name;
      break;
    }
  }
  // The font table's own names of the numbered fonts take over once the
  // module keeps a table (see this folder's README).
  JkStrCpy(JgFnDefName, name, kJgFnDefNameSize);
}
