/*
 * Measures live memory anew on every call, so limits kept from an earlier call may be stale.
 */
#include "ShowingCost.h"

#include "platform/system/MemoryBudget.h"

PngDecoder::Limits ShowingLimits() {
    PngDecoder::Limits limits;
    limits.budget = MemoryBudget::Budget(MemoryBudget::LiveMemory());
    limits.cost = MemoryBudget::ShownBytes;
    limits.keptBytesCount = true;
    return limits;
}
