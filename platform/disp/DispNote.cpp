// The screen-note entries: balloons drawn, picked and collected, and the
// screen polyline of a highlight frame (DispNote.h).
#include "disp/DispNote.h"

#include <cstring>

#include "disp/DispInt.h"

DiNoteSettings JgDiNoteSettings = {};

namespace {

DiNoteLog& Log() {
  static DiNoteLog log{};
  return log;
}

int Note(int entry, const DiBalloonRec* rec, int pick) {
  if (!rec) return 0;
  DiNoteLog& l = Log();
  ++l.calls[entry];
  l.last = *rec;
  std::memset(l.lastText, 0, sizeof l.lastText);
  std::memset(l.lastFont, 0, sizeof l.lastFont);
  if (rec->text) std::strncpy(l.lastText, rec->text, sizeof l.lastText - 1);
  if (rec->font) std::strncpy(l.lastFont, rec->font, sizeof l.lastFont - 1);
  l.last.text = nullptr;  // the caller's memory is gone after the call
  l.last.font = nullptr;
  return pick ? l.pickAnswer : 0;
}

}  // namespace

void DiNoteResetAll() {
  Log() = DiNoteLog{};
  JgDiNoteSettings = DiNoteSettings{};
}

int diDrawBalloon(const DiBalloonRec* rec, int pick) { return Note(0, rec, pick); }
int diDrawImageBalloon(const DiBalloonRec* rec, int pick) { return Note(1, rec, pick); }
int diNoteCollect(const DiBalloonRec* rec, int) { return Note(2, rec, 0); }

int diDrawMeasureLabel(const DiMeasureLabel* rec, int pick) {
  if (!rec) return 0;
  DiNoteLog& l = Log();
  ++l.measureCalls;
  l.lastMeasure = *rec;
  l.lastMeasure.path = nullptr;  // the caller's memory is gone after the call
  std::memset(l.lastMeasurePath, 0, sizeof l.lastMeasurePath);
  if (rec->path) std::strncpy(l.lastMeasurePath, rec->path, sizeof l.lastMeasurePath - 1);
  return pick ? l.pickAnswer : 0;
}

int diDrawScreenPolyline(int n, const float* xy, int, const DiColor*) {
  DiNoteLog& l = Log();
  ++l.calls[3];
  l.polyPoints = n;
  if (xy && n > 0) std::memcpy(l.polyXy, xy, sizeof(float) * 2 * static_cast<size_t>(n < 8 ? n : 8));
  return 0;
}

#ifdef TARVO_TEST_HOOKS
DiNoteLog* DiTestNoteLog() { return &Log(); }
#endif  // TARVO_TEST_HOOKS
