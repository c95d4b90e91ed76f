// The default font of the current language.
#include "font/FontLang.h"

#include "core/JkFnDef.h"
#include "core/JkStr.h"
#include "font/FontTable.h"

namespace {
struct LangFont {
  const char* lang;
  const char* name;
  int number;  // the font whose name in the table wins, 0 none
};
// In the order they are tested; the first language that holds wins. The
// Chinese names are the faces' names in code page 936.
constexpr LangFont kLangFonts[] = {
    {"Korean", "Tarvo Korean Dansun", 25},
    {"Japanese", "Tarvo Reserved 26", 26},
    {"Chinese", "\xCB\xCE\xCC\xE5", 0},
    {"Chinese-simplified", "\xCB\xCE\xCC\xE5", 0},
    {"Chinese-traditional", "\xD0\xC2\xBC\x9A\xC3\xF7\xF3\x77", 0},
    {"Thai", "Tarvo Thaiprop Regular", 30},
};
}  // namespace

void fnLangVerify() {
  const char* name = "Tarvo Simplex Roman";
  int number = 2;
  for (const LangFont& f : kLangFonts) {
    if (JkLangVerify(f.lang)) {
      name = f.name;
      number = f.number;
      break;
    }
  }
  // The table's own name of the numbered font wins when the table has it
  // (a record whose entry check failed has none: the built-in name stays).
  if (number > 0 && JgFnTable.count >= number && JgFnTable.ents[number - 1].name[0])
    name = JgFnTable.ents[number - 1].name;
  JkStrCpy(JgFnDefName, name, kJgFnDefNameSize);
}
