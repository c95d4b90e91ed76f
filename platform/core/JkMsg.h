#pragma once
// Message and alert files and the error log: every layer's alert texts are
// loaded and its faults logged here, and tests read the log back.

// Files are "number<TAB>text" lines, UTF-8, '#' comments, found in
// $TARVO_DATA_DIR/msg/ and then in the installed share/tarvo/msg/. The k-th
// file loaded gets base k*65536, so JkMsg(base, n) and JkMsg(base + n) name
// the same text. A number the file lacks reads as "".
//
// An entry's number may carry a level after a colon ("12:3<TAB>text");
// without one an alert file's entries have level 2 (error) and a message
// file's level 0. Loading a name again returns its first base. A malformed
// line (and a number given twice) is logged with file and line and skipped;
// a missing file gives 1 and a log entry.
#include <type_traits>

#include "core/CoreApi.h"

TARVO_CORE_API int JkErrLoadFile(const char* name, int* base);
TARVO_CORE_API int JkMsgLoadFile(const char* name, int* base);
// The base of a module's alert file for its error reports: loaded on first
// use; a file that cannot be loaded is tried once and gives 0 (its errors
// are then logged by number alone).
TARVO_CORE_API int JkErrFileBase(const char* name);
TARVO_CORE_API const char* JkMsg(int base, int number);
TARVO_CORE_API const char* JkMsg(int number);
// The base of Fennick.MSG, the message table of the markup classes (their
// class names and dump labels): loaded on first use; 0 while it cannot be
// loaded, each use trying again.
TARVO_CORE_API int JkFennickMsgID();

// Log a numbered error (text is extra detail, may be null or "").
TARVO_CORE_API int JkErrLogNum(int base, int number, const char* text, int flag);
TARVO_CORE_API int JkErrLogNum(int number, const char* text = "", int flag = 0);
// The alert text with the detail text: an alert text whose only conversion is
// one %s takes the detail as that argument; otherwise a non-empty detail is
// appended after ": ". An alert number the file lacks shows as "Error <n>".
//
// Log a numbered error whose alert text is a printf format for the arguments
// (in the order of the text). Alert files are data, so the text is checked
// against the arguments the call site passes, by count and kind: a text that
// asks for more arguments than passed, or for another kind (an integer where
// a text is passed, a long where an int is), or that holds %n, %ls, %lc or a
// conversion the core does not know, is shown unformatted under its number.
// The formatted text is cut at 4095 bytes. A non-empty text argument is
// appended after ": ".
template <class... A>
int JkErrLogFmt(int base, int number, const char* text, int flag, A... args);
template <class... A>
int JkErrLogFmt(int number, const char* text, int flag, A... args);
// What JkErrLogFmt calls: kinds holds one letter per argument (JkErrLogKind).
TARVO_CORE_API int JkErrLogArgs(int base, int number, const char* text, const char* kinds, ...);
// Log a free-text message of a level with a title.
TARVO_CORE_API int JkErrLogMsg(int unused, int level, const char* title, int unused2, const char* text);

// While the log is disabled (nesting: each Disable needs an Enable) or
// JerrLogInactive is non-zero, errors are not recorded or counted, but
// JgErrOccurred is still set.
TARVO_CORE_API int JkErrDisable();
TARVO_CORE_API int JkErrEnable();
// Errors recorded in the current command (since the last JkErrCntReset).
TARVO_CORE_API int JkErrCnt();
TARVO_CORE_API void JkErrCntReset();
// Entries the log could not take for lack of memory since the library was
// loaded: an operation that reported a fault it then carried on past can
// tell whether the report was kept.
TARVO_CORE_API long JkErrLostCnt();
// 0 with the level and the text (bounded) of an alert entry; non-zero when
// the entry does not exist (buf becomes "").
TARVO_CORE_API int JkErrGet(int base, int number, int* level, char* buf, int size);
// The text of an alert entry ("" when none).
TARVO_CORE_API const char* JkErrStr(int base, int number);
// Logs alert (base, number) with one text argument for its %s.
TARVO_CORE_API int JkErrStr(int base, int number, const char* arg);
// Non-zero when (base, number) was recorded in the current command.
TARVO_CORE_API int JkErrIsLogged(int base, int number);
// Logs the core's write-error alert for path.
TARVO_CORE_API int JkFileWriteError(const char* path);
// Inside a catch (...): 1 when the exception in flight is std::bad_alloc, 0
// for any other, so that each layer logs it as out of memory or as its
// internal error.
TARVO_CORE_API int JkErrCaughtNoMemory();

extern TARVO_CORE_API int JerrLogInactive;
extern TARVO_CORE_API int JgErrOccurred;

// One entry of the error log.
struct JkErrLogEntry {
  int base;         // module base (0 for free-text messages)
  int number;       // number within the module
  int level;        // level from the alert file, or the JkErrLogMsg level
  char text[1024];  // the formatted text as it would be shown
};
// The newest entry of the error log, so that a program can say why a call
// failed: 0 and a copy of it; 1 when the log is empty or out is null.
TARVO_CORE_API int JkErrLast(JkErrLogEntry* out);
#ifdef TARVO_TEST_HOOKS
TARVO_CORE_API int JkErrTestCount();
// 0 and a copy of entry i (0 oldest); non-zero when i is out of range.
TARVO_CORE_API int JkErrTestEntry(int i, JkErrLogEntry* out);
TARVO_CORE_API void JkErrTestClear();
// Forget every loaded file and every JkErrFileBase answer (so a test can
// load a fresh data directory).
// Texts returned before stay valid until the process ends.
TARVO_CORE_API void JkMsgTestReset();
// Frees the files JkMsgTestReset forgot, for a caller that loads many (a
// fuzzer) and holds no text of them: those texts are gone after it.
TARVO_CORE_API void JkMsgTestPurge();
#endif  // TARVO_TEST_HOOKS

// The letter of an argument's kind in a formatted alert: 'i' an integer
// passed as int (bool, char, short, int, unsigned, a small enum), 'l' a
// 64-bit integer (long, long long, size_t), 'f' double or float, 'F' long
// double, 's' a char text, 'w' a wide text, 'p' any other pointer.
template <class T>
constexpr char JkErrLogKind() {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_enum_v<U>) {
    return sizeof(U) <= sizeof(int) ? 'i' : 'l';
  } else if constexpr (std::is_integral_v<U>) {
    static_assert(sizeof(U) <= 8, "no conversion takes a wider integer");
    return sizeof(U) <= sizeof(int) ? 'i' : 'l';
  } else if constexpr (std::is_same_v<U, long double>) {
    return 'F';
  } else if constexpr (std::is_floating_point_v<U>) {
    return 'f';
  } else if constexpr (std::is_pointer_v<U> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, char>) {
    return 's';
  } else if constexpr (std::is_pointer_v<U> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, wchar_t>) {
    return 'w';
  } else {
    static_assert(std::is_pointer_v<U> || std::is_null_pointer_v<U>, "not an argument a conversion can take");
    return 'p';
  }
}

template <class... A>
inline int JkErrLogFmt(int base, int number, const char* text, int, A... args) {
  static constexpr char kinds[] = {JkErrLogKind<A>()..., '\0'};
  return JkErrLogArgs(base, number, text, kinds, args...);
}

template <class... A>
inline int JkErrLogFmt(int number, const char* text, int, A... args) {
  static constexpr char kinds[] = {JkErrLogKind<A>()..., '\0'};
  return JkErrLogArgs(0, number, text, kinds, args...);
}
