// An LD_PRELOAD library for measuring a real run of the game: it counts the frames presented
// (SDL_GL_SwapWindow), the heap allocations of the main thread (the malloc family and, among
// them, the C++ operator new: the game's own; the rest are mostly the drivers'), and the longest
// stretch of work between two sleeps of the frame loop (SDL_Delay, SDL_WaitEventTimeout), which
// is the longest frame. On SIGUSR1 it appends "frames allocations longest_work_us
// longest_interval_us operator_news" as one line to the file named by VELDRANO_COUNTER_FILE and
// starts the two longest figures again. bench/idle/cpu_by_state.sh uses it.
// NOLINTBEGIN(bugprone-reserved-identifier): the C library's and the C++ runtime's own names, wrapped on purpose
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* p, size_t size);
extern void* __libc_memalign(size_t align, size_t size);

static atomic_ullong frames, allocations, news, longestWorkNs, longestIntervalNs;
static uint64_t wokeAt, lastSwap; // main thread only
static pid_t mainThread;
static __thread int threadKind __attribute__((tls_model("initial-exec"))); // 0 unknown, 1 main, 2 other

static int OnMainThread(void) {
    if (threadKind == 0)
        threadKind = (pid_t)syscall(SYS_gettid) == (mainThread ? mainThread : getpid()) ? 1 : 2;
    return threadKind == 1;
}

// While SIGUSR2 has armed it (VELDRANO_COUNTER_WHERE names a file), every allocation of the main
// thread appends its call stack there: where the game's allocations come from.
static atomic_int whereFd = -1;
static __thread int inWhere __attribute__((tls_model("initial-exec")));

static void Where(void) {
    const int fd = atomic_load_explicit(&whereFd, memory_order_relaxed);
    if (fd < 0 || inWhere) return;
    inWhere = 1;
    void* frames[24];
    const int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, fd);
    ssize_t written = write(fd, "--\n", 3);
    (void)written;
    inWhere = 0;
}

static void Counted(void) {
    if (!OnMainThread()) return;
    atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
    Where();
}

// The C++ operator new of the program (counted among the allocations, and on its own).
static void* New(size_t size, size_t align) {
    if (OnMainThread()) {
        atomic_fetch_add_explicit(&allocations, 1, memory_order_relaxed);
        atomic_fetch_add_explicit(&news, 1, memory_order_relaxed);
        Where();
    }
    void* p = align ? __libc_memalign(align, size ? size : 1) : __libc_malloc(size ? size : 1);
    if (!p) abort();
    return p;
}
void* _Znwm(size_t size) {
    return New(size, 0);
}
void* _Znam(size_t size) {
    return New(size, 0);
}
void* _ZnwmRKSt9nothrow_t(size_t size, const void* tag) {
    (void)tag;
    return New(size, 0);
}
void* _ZnamRKSt9nothrow_t(size_t size, const void* tag) {
    (void)tag;
    return New(size, 0);
}
void* _ZnwmSt11align_val_t(size_t size, size_t align) {
    return New(size, align);
}
void* _ZnamSt11align_val_t(size_t size, size_t align) {
    return New(size, align);
}

void* malloc(size_t size) {
    Counted();
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    Counted();
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
    Counted();
    return __libc_realloc(p, size);
}
void* memalign(size_t align, size_t size) {
    Counted();
    return __libc_memalign(align, size);
}
void* aligned_alloc(size_t align, size_t size) {
    Counted();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, size_t align, size_t size) {
    Counted();
    void* p = __libc_memalign(align, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}

static uint64_t NowNs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint64_t)t.tv_sec * 1000000000ull + (uint64_t)t.tv_nsec;
}

static void Longest(atomic_ullong* slot, uint64_t ns) {
    unsigned long long seen = atomic_load_explicit(slot, memory_order_relaxed);
    while (ns > seen && !atomic_compare_exchange_weak(slot, &seen, ns)) {
    }
}

// The frame loop is about to sleep: the work since it last woke ends here.
static void Sleeping(void) {
    if (wokeAt) Longest(&longestWorkNs, NowNs() - wokeAt);
}

// The next definitions (SDL's) are taken through a void** cast, the POSIX way to a function pointer.
typedef void (*SwapFn)(void*);
void SDL_GL_SwapWindow(void* window) {
    static SwapFn next;
    if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    next(window);
    const uint64_t now = NowNs();
    if (lastSwap) Longest(&longestIntervalNs, now - lastSwap);
    lastSwap = now;
    atomic_fetch_add_explicit(&frames, 1, memory_order_relaxed);
}

typedef void (*DelayFn)(uint32_t);
void SDL_Delay(uint32_t ms) {
    static DelayFn next;
    if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_Delay");
    Sleeping();
    next(ms);
    wokeAt = NowNs();
}

typedef int (*WaitFn)(void*, int);
int SDL_WaitEventTimeout(void* event, int ms) {
    static WaitFn next;
    if (!next) *(void**)&next = dlsym(RTLD_NEXT, "SDL_WaitEventTimeout");
    Sleeping();
    const int r = next(event, ms);
    wokeAt = NowNs();
    return r;
}

static char* Number(char* out, unsigned long long v) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = (char)('0' + v % 10);
        v /= 10;
    } while (v);
    while (n)
        *out++ = digits[--n];
    return out;
}

static void Report(int signal) {
    (void)signal;
    const char* file = getenv("VELDRANO_COUNTER_FILE");
    if (!file) return;
    char line[128], *p = line;
    p = Number(p, atomic_load(&frames));
    *p++ = ' ';
    p = Number(p, atomic_load(&allocations));
    *p++ = ' ';
    p = Number(p, atomic_exchange(&longestWorkNs, 0) / 1000);
    *p++ = ' ';
    p = Number(p, atomic_exchange(&longestIntervalNs, 0) / 1000);
    *p++ = ' ';
    p = Number(p, atomic_load(&news));
    *p++ = '\n';
    const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    ssize_t written = write(fd, line, (size_t)(p - line));
    (void)written;
    close(fd);
}

static void ArmWhere(int signal) {
    (void)signal;
    const char* file = getenv("VELDRANO_COUNTER_WHERE");
    if (!file || atomic_load(&whereFd) >= 0) return;
    atomic_store(&whereFd, open(file, O_WRONLY | O_CREAT | O_APPEND, 0644));
}

__attribute__((constructor)) static void Start(void) {
    mainThread = getpid();
    // backtrace loads its unwinder on first use, which allocates: not inside an allocation.
    void* warm[2];
    backtrace(warm, 2);
    struct sigaction w;
    memset(&w, 0, sizeof w);
    w.sa_handler = ArmWhere;
    w.sa_flags = SA_RESTART;
    sigaction(SIGUSR2, &w, NULL);
    struct sigaction a;
    memset(&a, 0, sizeof a);
    a.sa_handler = Report;
    a.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &a, NULL);
}

// NOLINTEND(bugprone-reserved-identifier)
