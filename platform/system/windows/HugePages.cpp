// Windows gives large pages only to a process holding the "lock pages in memory" privilege,
// which ordinary users lack, and commits pages as they are first touched: nothing to do here.
#include "platform/system/HugePages.h"

void AdviseHugePages(void*, std::size_t) {}

void PopulateSmallBlock(void*, std::size_t) {}

void PrefaultForWriting(const void*, std::size_t) {}

void GiveBackPages(const void*, std::size_t) {}

MappingAhead::MappingAhead(const void*, std::size_t) {}
