#pragma once

// How the program's heap treats large blocks. A contest keeps the long lists and the contacts for hours,
// and every logged contact makes and drops texts of half a megabyte (the EDI text, a list's pieces): left
// to itself, the C library raises its threshold for mapping a block of its own after the first such block
// is freed, and then keeps up to twice that much freed memory in the heap for good. With the threshold
// fixed, a large block is mapped for itself and handed back to the system the moment it is freed.
// Call once at the start, before any thread starts.
void KeepLargeBlocksOutOfHeap();
