// What the processor can do, asked only when a search or a count first needs it: asking costs
// instructions that are slow under a hypervisor, and a start that never searches should not pay.
#pragma once

// AVX2 instructions, with the system saving their registers.
bool HasAvx2();
