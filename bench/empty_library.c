/* A shared library with almost nothing in it: what dlopen and dlclose cost by
   themselves, and what a call into a library costs when it does no work. */
int velsora_bench_empty_call(void) {
    return 17;
}
