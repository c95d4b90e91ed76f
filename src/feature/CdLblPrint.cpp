// The printed forms of a label, as errors, messages and dumps show it.
#include "feature/CdLblPrint.h"

#include <cstdio>
#include <string>

#include "common/DbMsg.h"
#include "core/JkMem.h"
#include "core/JkStr.h"
#include "feature/CdLblWords.h"
#include "om/OmClass.h"

namespace {

// Turns labels into text in two ways: Plain lists the words as numbers, while Nice follows the
// structure through Part and Gen, which move one cursor along the words. KindName supplies the
// names for Part and answers null for a word it does not list; Part builds a std::string from the
// answer, so a new kind of part needs a case here. The public calls hand back a JkStrDup copy or
// write one line to the dump file.
const char* KindName(int w) {
  switch (w) {
    case kLblShell: return "shell";
    case kLblFace: return "face";
    case kLblLoop: return "loop";
    case kLblVertex: return "vertex";
    case kLblGeom: return "geometry";
    case kLblSketchGeom: return "sketch geometry";
    case kLblPoint: return "point";
    case kLblFtrFace: return "feature face";
    case kLblBody: return "body";
    case kLblCompound: return "blend face";
    case kLblDerived: return "derived face";
    case kLblMerged: return "merged face";
    case kLblEdge: return "edge";
    default: return nullptr;
  }
}

// A position or counter: "-" for kLblNone.
std::string Num(int w) { return w == kLblNone ? "-" : std::to_string(w); }

// The generation at p, words advanced past it.
std::string Gen(const int*& p) {
  // A unique id takes four words, its marker and three numbers; other generations take one. A
  // wrong step here would shift every field after it.
  if (*p == kLblUid) {
    std::string s = "uid " + std::to_string(p[1]) + "." + std::to_string(p[2]) + "." + std::to_string(p[3]);
    p += 4;
    return s;
  }
  const int g = *p++;
  return g == kLblNone ? "no feature" : "feature " + std::to_string(g);
}

// The readable part at p (well formed), p advanced past it.
std::string Part(const int*& p) {
  const int w = *p++;
  if (w == kLblSkip) return "skip " + Part(p);
  if (w == kLblParent) return "parent " + Part(p);
  if (w == kLblLead) return "pick " + Part(p);
  std::string s = std::string(KindName(w)) + "(";
  if (w == kLblEdge) {
    for (int side = 0; side < 2; ++side) {
      if (*p == kLblNone) {
        s += "-";
        ++p;
      } else {
        s += Part(p);
      }
      s += ", ";
    }
    s += Num(p[0]) + ", " + Num(p[1]) + ")";
    p += 2;
    return s;
  }
  if (w == kLblCompound) {
    s += Gen(p) + ";";
    const int n = *p++;
    for (int i = 0; i < n; ++i) s += " " + Num(*p++);
    return s + ")";
  }
  // A face made from another holds its parent's part where others hold a generation: {-130, -43,
  // 12, 3, -1, 2, -1} reads "derived face(face(feature 12, 3, -), 2, -)".
  s += IsFaceType3(w) ? Part(p) : Gen(p);
  s += ", " + Num(p[0]) + ", " + Num(p[1]) + ")";
  p += 2;
  return s;
}

std::string Plain(const int* label) {
  std::string out;
  for (const int* w = label; *w != 0; ++w) {
    if (w != label) out += ' ';
    out += std::to_string(*w);
  }
  return out;
}

std::string Nice(const int* label) {
  if (!label || *label == 0) return "(no label)";
  const int* p = label;
  std::string s;
  if (*p == kLblLead) {
    ++p;
    s = "pick ";
  }
  if (*p >= 1) {
    s += "object " + std::to_string(*p++);
  } else if (CdLblPartEnd(p)) {
    s += Part(p);
  } else {
    return "(unreadable) " + Plain(label);
  }
  // Positive words after the entity are its components: {-181, 7, 3, 4, 0} gives "pick object 7 in
  // 3 4". Whatever follows them is listed after a plus sign.
  if (*p > 0) {
    s += " in";
    for (; *p > 0; ++p) s += " " + std::to_string(*p);
  }
  if (*p != 0) s += " +";
  for (; *p != 0; ++p) s += " " + std::to_string(*p);
  return s;
}

int Emit(JsObjMsg* ctx, const std::string& s) {
  FILE* f = OmDumpFile(ctx);
  if (ctx) OmIndent(ctx);
  std::fprintf(f, "%s\n", s.c_str());
  return 0;
}

}  // namespace

int CdLblPrintBuf2(const int* label, int* len, int, int, int, char** text) {
  try {
    if (!label || !text) return DbErrLog(kDbErrNullArg, "CdLblPrintBuf2");
    *text = nullptr;
    if (len) *len = 0;
    if (label[0] == 0) return 1;
    const std::string out = Plain(label);
    char* copy = JkStrDup(out.c_str());
    if (!copy) return 1;
    *text = copy;
    // The length leaves out the terminator of the text.
    if (len) *len = static_cast<int>(out.size());
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblPrintBuf2");
  }
}

int CdLblNiceText(const int* label, char** text) {
  if (!text) return DbErrLog(kDbErrNullArg, "CdLblNiceText");
  *text = nullptr;
  try {
    char* copy = JkStrDup(Nice(label).c_str());
    if (!copy) return 1;
    *text = copy;
    return 0;
  } catch (...) {
    return DbErrCaught("CdLblNiceText");
  }
}

int CdLblPrint(JsObjMsg* ctx, const int* label) {
  try {
    // A null or empty label still writes its line, only without words.
    return Emit(ctx, label && *label ? Plain(label) : "");
  } catch (...) {
    return DbErrCaught("CdLblPrint");
  }
}

int CdLblPrint_Nice(JsObjMsg* ctx, const int* label) {
  try {
    return Emit(ctx, Nice(label));
  } catch (...) {
    return DbErrCaught("CdLblPrint_Nice");
  }
}
