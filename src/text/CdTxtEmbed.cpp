// Image items of text display lists turned into temporary image files.
#include "text/CdTxtEmbed.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "access/ActiveSlotScope.h"
#include "access/CdErr.h"
#include "access/CdNameText.h"
#include "access/CdTargSet.h"
#include "common/DbCallbacks.h"
#include "access/AccessHooks.h"
#include "common/DbClasses.h"
#include "common/DbMsg.h"
#include "core/JkGlobals.h"
#include "core/JkMem.h"
#include "core/JkPath.h"
#include "disp/DispText.h"
#include "font/FontTextBuf.h"
#include "feature/CdEmbed.h"
#include "font/FontText.h"
#include "om/OmGlobals.h"
#include "om/OmHandle.h"

using Halvern::Tarvo::Db::ActiveSlotScope;

namespace {

constexpr int kErrImageOpen = 708;
constexpr int kErrImageShort = 42;
constexpr int kPathMax = 512;
constexpr int kEmbedNameMax = 256;
constexpr int kEmbedNameShort = 32;

// The path of an embedded file "*name" (through the embedded-object store).
int EmbedPath(const std::string& text, char* path) {
  std::string name = text.substr(1, kEmbedNameMax);
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  if (name.size() > kEmbedNameShort && CdNameShorten(buf.data(), kEmbedNameShort + 1) != 0) return 1;
  return CdEmbedTemp2(buf.data(), path, kPathMax) != 0 ? 1 : 0;
}

// The path of image object "|index" of the active bin, its file written
// unless the display already holds it. kNotImage: not an image object (the
// item stays).
constexpr int kNotImage = 2;
int ImagePath(const std::string& text, char* path) {
  errno = 0;
  char* end = nullptr;
  const long idx = std::strtol(text.c_str() + 1, &end, 10);
  if (end == text.c_str() + 1 || *end != '\0' || errno != 0 || idx < 1 || idx > 0x7FFFFFFF) return kNotImage;
  JsObjHandle h{static_cast<int>(idx), nullptr, 0};
  if (OmUpdHandle(&h) != 0 || !h.obj || h.obj->classId != kCdClsImage) return kNotImage;
  char name[300];
  std::snprintf(name, sizeof name, "thm%s-%ld.bmp", JgOm && JgOm->activeBin ? JgOm->activeBin->name : "", idx);
  const size_t folder = std::strlen(JgPathTemp);
  if (folder >= static_cast<size_t>(kPathMax)) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: temporary folder");
  std::memcpy(path, JgPathTemp, folder + 1);
  if (JkPathCompose(path, kPathMax, name, 0) != 0) return 1;
  if (diImageFileExists(path)) {
    std::remove(path);
    return 0;
  }
  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    CdErrStr(kErrImageOpen, path);
    return 1;
  }
  const size_t want = h.obj->size > 1 ? static_cast<size_t>(h.obj->size - 1) : 0;
  const size_t wrote = want ? std::fwrite(h.obj->record, 1, want, f) : 0;
  if (std::fclose(f) != 0 || wrote < want) CdErrStr(kErrImageShort, path);
  return 0;
}

// The buffer with the path bytes of the image item at pos (n of them)
// replaced by path and its 0; *list and *total follow.
int Replace(float** list, int* total, long pos, long n, const char* path) {
  const long m = static_cast<long>(std::strlen(path)) + 1;
  const long newTotal = *total - n + m;
  float* out = nullptr;
  if (JkMemAlloc(static_cast<size_t>(newTotal) * sizeof(float), &out) != 0 || !out) return 1;
  const float* in = *list;
  std::memcpy(out, in, static_cast<size_t>(pos + 1) * sizeof(float));
  out[pos + 1] = static_cast<float>(m);
  for (long k = 0; k < m; ++k) out[pos + 2 + k] = static_cast<float>(static_cast<signed char>(path[k]));
  std::memcpy(out + pos + 2 + m, in + pos + 2 + n, static_cast<size_t>(*total - (pos + 2 + n)) * sizeof(float));
  JkMemFree(list);
  *list = out;
  *total = static_cast<int>(newTotal);
  return 0;
}

int EmbedAll(float** list) {
  // The items are walked within the words they take; the block, room
  // beyond them included, is what a replacement copies.
  int used = 0;
  if (fnTextBufWords(*list, &used) != 0) return 1;  // logged by the walk
  size_t bytes = 0;
  if (JkMemSize(*list, &bytes) != 0) return 1;
  int total = static_cast<int>(bytes / sizeof(float));
  const long items = static_cast<long>((*list)[0]);
  int pos = 1;
  for (long it = 0; it < items; ++it) {
    int type = 0, next = 0;
    if (fnTextBufNext(*list, used, pos, &type, &next) != 0) return 1;
    if (type == kCdTxtOpImage) {
      const long len = static_cast<long>((*list)[pos + 1]);
      if (len > kCdTxtImageTextMax + 1) return DbErrLog(kDbErrBadArg, "CdTxtEmbedImage: image text too long");
      std::string text;
      for (long k = 0; k < len; ++k) {
        const float c = (*list)[pos + 2 + k];
        if (c == 0.0f) break;
        text.push_back(static_cast<char>(static_cast<int>(c) & 0xFF));
      }
      if (!text.empty() && (text[0] == '*' || text[0] == '|')) {
        char path[kPathMax] = "";
        const int st = text[0] == '*' ? EmbedPath(text, path) : ImagePath(text, path);
        if (st == 1) return 1;
        if (st == 0) {
          if (Replace(list, &total, pos, len, path) != 0) return 1;
          const int grew = static_cast<int>(std::strlen(path)) + 1 - static_cast<int>(len);
          used += grew;
          next += grew;
        }
      }
    }
    pos = next;
  }
  return 0;
}

}  // namespace

int CdTxtEmbedImage(float** list) {
  try {
    if (!list) return DbErrLog(kDbErrNullArg, "CdTxtEmbedImage");
    if (!*list) return 0;
    if (!JgOm) return DbErrLog(kDbErrNullArg, "CdTxtEmbedImage: no document");
    ActiveSlotScope slot(JgOm->activeSlot);
    if (CdTargBin() != 0) return 1;
    return EmbedAll(list);
  } catch (...) {
    return DbErrCaught("CdTxtEmbedImage");
  }
}
