// Costs of the library against their physical limits: the block copy against
// a plain memcpy of the same bytes, the cached queries, the first
// identification, and a whole load/copy/unload cycle against an empty library.
#include <android/log.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/platform_standin.h"
#include "velsora/velsora.h"

namespace {

struct library {
    void* handle;
    get_current_product_fn get_current_product;
    get_current_product_name_fn get_current_product_name;
    get_lens_type_fn get_lens_type;
    load_velsora_fn load_velsora;

    library() : handle(dlopen(VELSORA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL))
    {
        if (handle == nullptr) {
            std::fprintf(stderr, "cannot load %s: %s\n", VELSORA_LIBRARY_PATH, dlerror());
            std::exit(2);
        }
        get_current_product = reinterpret_cast<get_current_product_fn>(dlsym(handle, "get_current_product"));
        get_current_product_name =
            reinterpret_cast<get_current_product_name_fn>(dlsym(handle, "get_current_product_name"));
        get_lens_type = reinterpret_cast<get_lens_type_fn>(dlsym(handle, "get_lens_type"));
        load_velsora = reinterpret_cast<load_velsora_fn>(dlsym(handle, "load_velsora"));
    }
    ~library() { dlclose(handle); }
};

struct alignas(8) host_record_storage {
    unsigned char bytes[HOST_TUNING_PARAMS_MIN_SIZE];
};

/* The one host record both copies write, so they meet the same caches and addresses. */
host_record_storage shared_record;

host_tuning_params* record_params() { return reinterpret_cast<host_tuning_params*>(&shared_record); }

/*
 * Where the library keeps the block it copied: found by its bytes in the
 * library's loaded segments, so the plain memcpy reads the very same source.
 */
const void* library_block(const library& lib, const void* copy)
{
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(lib.load_velsora), &info);
    struct search {
        const void* base;
        const void* copy;
        const void* found;
    } wanted{info.dli_fbase, copy, nullptr};
    dl_iterate_phdr(
        [](dl_phdr_info* object, std::size_t, void* data) {
            auto* s = static_cast<search*>(data);
            if (reinterpret_cast<const void*>(object->dlpi_addr) != s->base) return 0;
            for (int i = 0; i < object->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = object->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || s->found != nullptr) continue;
                const auto* start = reinterpret_cast<const char*>(object->dlpi_addr + segment.p_vaddr);
                s->found = memmem(start, segment.p_filesz, s->copy, ZSL_BLOCK_SIZE);
            }
            return 1;
        },
        &wanted);
    if (wanted.found == nullptr) {
        std::fprintf(stderr, "cannot find the block in the library's segments\n");
        std::exit(2);
    }
    return wanted.found;
}

void load_velsora_copy(benchmark::State& state)
{
    library lib;
    for (auto _ : state) {
        benchmark::DoNotOptimize(lib.load_velsora(record_params()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ZSL_BLOCK_SIZE);
}

void plain_memcpy(benchmark::State& state)
{
    library lib;
    const void* source = library_block(lib, lib.load_velsora(record_params()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::memcpy(shared_record.bytes + ZSL_BLOCK_OFFSET, source, ZSL_BLOCK_SIZE));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * ZSL_BLOCK_SIZE);
}

void cached_get_current_product(benchmark::State& state)
{
    library lib;
    lib.get_current_product();
    for (auto _ : state) benchmark::DoNotOptimize(lib.get_current_product());
}

void cached_get_lens_type(benchmark::State& state)
{
    library lib;
    lib.get_lens_type();
    for (auto _ : state) benchmark::DoNotOptimize(lib.get_lens_type());
}

// The first identification's work (property read and table scan) is what
// get_current_product_name does on every call; an unlisted device makes
// get_current_product scan the whole table on every call.
void identification_scan(benchmark::State& state)
{
    library lib;
    char name[PRODUCT_NAME_SIZE];
    for (auto _ : state) benchmark::DoNotOptimize(lib.get_current_product_name(name));
}

void unidentified_full_scan(benchmark::State& state)
{
    platform_set_property("ro.product.device", "pixel");
    library lib;
    for (auto _ : state) benchmark::DoNotOptimize(lib.get_current_product());
    platform_set_property("ro.product.device", "fenwo");
}

// The floor of a cached query: a call through a resolved pointer into a
// library function that only returns a constant.
void empty_library_call(benchmark::State& state)
{
    void* handle = dlopen(VELSORA_EMPTY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    auto call = reinterpret_cast<std::int32_t (*)()>(dlsym(handle, "velsora_bench_empty_call"));
    for (auto _ : state) benchmark::DoNotOptimize(call());
    dlclose(handle);
}

void load_copy_unload_cycle(benchmark::State& state)
{
    for (auto _ : state) {
        library lib;
        benchmark::DoNotOptimize(lib.load_velsora(record_params()));
    }
}

void empty_library_cycle(benchmark::State& state)
{
    for (auto _ : state) {
        void* handle = dlopen(VELSORA_EMPTY_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        benchmark::DoNotOptimize(handle);
        dlclose(handle);
    }
}

BENCHMARK(load_velsora_copy);
BENCHMARK(plain_memcpy);
BENCHMARK(cached_get_current_product);
BENCHMARK(cached_get_lens_type);
BENCHMARK(empty_library_call);
BENCHMARK(identification_scan);
BENCHMARK(unidentified_full_scan);
BENCHMARK(load_copy_unload_cycle);
BENCHMARK(empty_library_cycle);

/* Prints the usual table, then the ratios and targets. */
class ratio_reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The median of repeated runs where there are repetitions, else the one run.
        for (const Run& run : runs) {
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (single || median) {
                nanoseconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        auto ns = [&](const char* name) { return nanoseconds_[name]; };
        std::printf("\nload_velsora / memcpy of %zu bytes:       %.3f x (target <= 1.05)\n", ZSL_BLOCK_SIZE,
                    ns("load_velsora_copy") / ns("plain_memcpy"));
        std::printf("cached get_current_product:                %.2f ns (target <= 2 ns)\n",
                    ns("cached_get_current_product"));
        std::printf("cached get_lens_type:                      %.2f ns (target <= 2 ns)\n",
                    ns("cached_get_lens_type"));
        std::printf("call of an empty library function:         %.2f ns (the floor of both)\n",
                    ns("empty_library_call"));
        std::printf("identification (property read, scan):      %.1f ns\n", ns("identification_scan"));
        std::printf("dlopen+load_velsora+dlclose / empty cycle: %.2f x (%.0f ns against %.0f ns)\n",
                    ns("load_copy_unload_cycle") / ns("empty_library_cycle"), ns("load_copy_unload_cycle"),
                    ns("empty_library_cycle"));
    }

private:
    std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv)
{
    platform_set_property("ro.product.device", "fenwo");
    // Log lines are dropped unformatted.
    __android_log_set_minimum_priority(ANDROID_LOG_SILENT);
    benchmark::Initialize(&argc, argv);
    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
