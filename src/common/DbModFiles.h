#pragma once
// Loading a module's alert and message files at its start-up.

// Loads the alert file alert into *errBase, then the message file msg into
// *msgBase; a null name skips that file. A base is written only when its file
// loaded, so after a failure the module keeps answering its before-start
// value for that file and the ones after it. 0, or 1 at the first file that
// does not load (a later file is not tried).
int DbModFilesLoad(const char* alert, int* errBase, const char* msg, int* msgBase);
