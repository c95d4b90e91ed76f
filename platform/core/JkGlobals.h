#pragma once
// Process-wide settings of the core library.
#include <cstdint>

#include "core/CoreApi.h"

// Feature version of the document being worked on: behaviour that changed
// between releases tests it against thresholds (1500, 1801, 2100, 2300 ...).
// The document layer sets it per document; a new document gets
// kJkFtrVersionCurrent, the version this build writes.
constexpr int kJkFtrVersionCurrent = 2300;
extern TARVO_CORE_API int JgFtrVersion;

// Label method in force, and the one new sketches and views record.
// 8 is the newest method (every threshold the code tests is at or below it).
extern TARVO_CORE_API uint8_t JgLblMethod;
extern TARVO_CORE_API uint8_t JgDefaultLblMethod;

// Company and product names written into exported file headers and used in
// file-name translation.
extern TARVO_CORE_API char JgCompanyName[64];
extern TARVO_CORE_API char JgCompanyProduct[64];

// Non-zero to let the shading buffers run their vertex loops in parallel.
extern TARVO_CORE_API int YgMultiThreadEnabled;

// Non-zero while an importer builds faces with tolerant vertex sharing: the
// vertices of added loops are shared by the importer's vertex identifiers
// rather than by position. 0 at load.
extern TARVO_CORE_API int JgTolerantImport;

// Non-zero while the host's quality-assurance run wants topology-table faults
// reported to it; 0 at load.
extern TARVO_CORE_API int JgQaReportTtErr;

// Folder for temporary files: $TMPDIR at load, else "/tmp".
extern TARVO_CORE_API char JgPathTemp[1024];
