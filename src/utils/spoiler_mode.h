#pragma once
// The unreleased-content mode: false at start, switched on (never off) by the hidden swipe
// sequence or the access code; lists then also show entries flagged as unreleased. Not saved.
inline bool spoilermode = false;
