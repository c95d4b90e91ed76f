#pragma once
// Documents: finding, counting, creating and activating them, and deciding
// whether one may be closed. The current document is the object manager's
// JgOm; activating a document makes it current with its display
// environment, gives a new one its target data and target view, loads its
// environment and points the target at its target data.
#include <cstdint>

#include "DbApi.h"
#include "om/OmTypes.h"

// Application functions the documents consult (each may be absent): 62
// answers non-zero when no new document may be made now, 71 shows a text,
// 113 asks a question (text, answer style) and answers 0 for no.
constexpr int kCdDocFnNoNewDoc = 62;
constexpr int kCdDocFnShow = 71;
constexpr int kCdDocFnAsk = 113;
// Messages: the question before a new document, before a bin is deleted,
// and the refusal of a new document.
constexpr int kCdDocMsgAskNew = 155;
constexpr int kCdDocMsgAskDelBin = 156;
constexpr int kCdDocMsgNoNewDoc = 708;

// The object-manager document of the document of that name / at that place
// of the document list, or null. Probes: no document of that name or at that
// place is an expected answer and logs nothing; a null name is logged.
TARVO_DB_API JsObjDoc* YsCdDocGet(const char* name);
TARVO_DB_API JsObjDoc* YsCdDocAt(int index);
TARVO_DB_API int YsCdDocCount();
// Creates the document unless one of that name exists (0); 1 when it cannot
// be made. The current document stays current.
TARVO_DB_API int YsCdDocCreate(const char* name);
// Makes the document current, creating it when needed (created: -1, then 0
// for an existing document, else bit 0 of the new document's flag word).
// 1 when the application forbids a new document (its text shown), when it
// cannot be made or its target cannot be set; 0 also when the question
// asked before creating was answered no (nothing made).
TARVO_DB_API int YsCdDocActivate(const char* name, int ask, int ignored, int* created);
// The same as YsCdDocActivate(name, ask, 0, created).
TARVO_DB_API int CdBinActivateQA(const char* name, int ask, int ignored, int* created);
// 1 when the document may be closed; 0 when another open, editable bin's
// target path runs through it (that bin's name copied to outName, 256
// bytes). Unless it answers at once (fewer than two open bins, no bin of
// the document's name, a bin whose close check is blocked), the document
// asked about is made current again.
TARVO_DB_API int YsCdDocOkayToClose(const char* docName, char* outName);
// Non-zero when the target path stored in the target data of the document
// named binName runs through a file of the document docName. Neither
// document's target data is changed; the current document and target stay.
TARVO_DB_API int YsCdDocCheckTargPath(const char* binName, const char* docName);
// YsCdDocSaveFile: the bin may not be saved over its own file.
constexpr int kCdDocSaveRefused = 2;
// Saves the target's bin (slot 4) to path (empty: its own file), under the
// new name only with keepName set; version above 0 is stamped into the file.
// kCdDocSaveRefused when the bin may not be saved over its own file (the
// write error is shown).
TARVO_DB_API int YsCdDocSaveFile(int ignored, const char* path, int keepName, int version);
