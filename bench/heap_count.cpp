// Counts every heap allocation of the benchmark program, for the allocations
// of FormatValue. Kept apart so that the compiler never sees a new-expression
// and this operator delete together, which it would take for a mismatch.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::size_t allocations = 0;
}

std::size_t HeapAllocations() { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
