#pragma once
// Fresh memory costs a page fault where it is first touched, for every few kilobytes, and on a
// virtual machine a great deal each: tens of megabytes took half a second. Backed by huge pages
// where the system offers them, it takes a few dozen.
#include <QtGlobal>

// Asks for huge pages behind the whole ones of [data, data + size), before it is first touched.
void preferHugePages(char* data, qsizetype size);
