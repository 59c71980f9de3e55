/* A shared library with nothing in it: what dlopen and dlclose cost by themselves. */
int velsora_bench_empty_marker;
