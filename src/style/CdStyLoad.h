#pragma once
// Loading style files: a style file read into a style manager, the
// standard style library found and loaded, the library's styles and
// standards added to the working set, and default point and line styles
// ensured.
#include <cstdint>

#include "DbApi.h"
#include "style/CdStyMgr.h"

// The root element of a style file and its version attributes.
constexpr const char* kStyFileRoot = "Tarvo_Standard_Style";
constexpr const char* kStyLibraryFile = "YeDefStdSty.yestd";

// Reads the style file at path (its root's "app_version" and "version",
// then the configuration by name, numbered afresh; the active standard
// JgCdDwgStd) into manager. YgStyMgr, which the read works in, is restored
// on every path (loading into YgStyMgr itself leaves it as it was). 0; 1
// when no memory is left for the backup, the file cannot be read, has no
// root element or its configuration fails: manager unchanged.
TARVO_DB_API int CdStyLoad(const char* path, YsStdStyMgr* manager);

// Finds the standard style library ("supp/YeDefStdSty.yestd") and loads it
// into manager, every style and standard with the state flags given. 0; 1
// when it is not found or not loaded. YgStyLoadInLocalFlg is restored.
TARVO_DB_API int CdStyLoadDefFile(YsStdStyMgr* manager, uint8_t state);

// Adds the library's styles (YgDefStdSty) to the working set, slot by
// slot: a style whose name the working set uses marks that style from the
// library (bit 1), any other is added under its own id when free, else the
// lowest free one; then the library's standards likewise, their references
// taken to the ids their styles got (0 when a style was not added).
// Finally the styles the active standard references get their used marks
// by the set's application version: below 1800 the tables (but the weld
// ones) and the views, below 2000 the weld tables, below 2300 texts and
// hatches. 0; 1 when a style or standard cannot be added (what was added
// stays).
TARVO_DB_API int CdStyAddLocalStyles();

// Ensures default point and line styles: a default that names a used style
// stands; else the first used style of the type becomes the default; else
// one is made from the current attributes (JgCdPntAt, JgCdWireAt) under
// the name of message 1646, replacing a style of that name. The current
// point (wire) attributes and layer then take the default's. 0; 1 when no
// id is free for a new style (the point's default made stays).
TARVO_DB_API int CdStyLoadSetDefault();
