#pragma once
// Internal to the folder: the mesh block's display and pick handlers
// (messages 6, 114 to 117, 25, 28 and 40), registered with its class.

// Sets the handlers of class 86 that draw and pick.
void CdBlockDispSetup();
