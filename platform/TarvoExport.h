#pragma once
// Symbol visibility for the platform layers and the library. Everything is
// built with -fvisibility=hidden; each library's API macro expands to this.
#define TARVO_EXPORT __attribute__((visibility("default")))
