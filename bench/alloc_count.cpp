// A benchmark-only preload library that counts heap allocations: all of them,
// and those made directly by the program's own code (calls whose return
// address lies in the main executable, where the frame and the scene are
// linked). The frame hook reads the counts through gldemos_alloc_counts.
#include <link.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}

namespace {

uintptr_t program_start = 0;
uintptr_t program_end = 0;
unsigned long long all_allocations = 0;
unsigned long long own_allocations = 0;

int find_program(dl_phdr_info* info, size_t /*size*/, void* /*data*/) {
    // The first object is the main program.
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
            program_start = info->dlpi_addr + segment.p_vaddr;
            program_end = program_start + segment.p_memsz;
        }
    }
    return 1;
}

__attribute__((constructor)) void locate_program() {
    dl_iterate_phdr(find_program, nullptr);
}

void count(void* caller) {
    ++all_allocations;
    const uintptr_t address = reinterpret_cast<uintptr_t>(caller);
    if (address >= program_start && address < program_end) {
        ++own_allocations;
    }
}

}  // namespace

extern "C" void gldemos_alloc_counts(unsigned long long* all, unsigned long long* own) {
    *all = all_allocations;
    *own = own_allocations;
}

extern "C" void* malloc(size_t size) {
    count(__builtin_return_address(0));
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t n, size_t size) {
    count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}

extern "C" void* realloc(void* pointer, size_t size) {
    count(__builtin_return_address(0));
    return __libc_realloc(pointer, size);
}

void* operator new(size_t size) {
    count(__builtin_return_address(0));
    void* p = __libc_malloc(size);
    if (p == nullptr) {
        std::abort();
    }
    return p;
}

void* operator new[](size_t size) {
    count(__builtin_return_address(0));
    void* p = __libc_malloc(size);
    if (p == nullptr) {
        std::abort();
    }
    return p;
}
