#pragma once
// The browser's Recast and Detour: the part of their interface the navigation code uses,
// each call carried out by the prebuilt module (platform/web/Recast.js). Status codes
// as Detour's.
typedef unsigned int dtStatus;
static const unsigned int DT_FAILURE = 1u << 31;
static const unsigned int DT_SUCCESS = 1u << 30;
static const unsigned int DT_BUFFER_TOO_SMALL = 1 << 4;
inline bool dtStatusFailed(dtStatus status) { return (status & DT_FAILURE) != 0; }

// A handle to an object of the module: an index into its table there; 0 is none.
typedef int dtModuleObject;
