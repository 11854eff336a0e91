#pragma once

// Registers the pictures of the resource library (":/images/...", ":/bitmaps/..."). Call once at
// start, before any of them is loaded; calling it again does no harm.
void vlInitResources();
