// SPDX-License-Identifier: Apache-2.0
/*
 * A host in C99 that loads the library as the camera stack does: it links the
 * platform, dlopens the library by path, resolves the exports by name and
 * writes the block load_velsora copied into a record of its own to a file.
 * With --constants it prints the interface's constants instead, a
 * "NAME VALUE" line each.
 * Usage: velsora-host-in-c LIBRARY DEVICE BLOCK_FILE | --constants
 */
#include <dlfcn.h>
#include <inttypes.h>
#include <stdio.h>
#include <string.h>

#include "platform/platform_standin.h"
#include "velsora/exports.h"

#define CONSTANT(name) printf("%s %ld\n", #name, (long)(name))

static int print_constants(void) {
    CONSTANT(HOST_TUNING_PARAMS_MIN_SIZE);
    CONSTANT(LENS_TYPE_1);
    CONSTANT(LENS_TYPE_2);
    CONSTANT(PRODUCT_COUNT);
    CONSTANT(PRODUCT_DASK);
    CONSTANT(PRODUCT_FENWO);
    CONSTANT(PRODUCT_KESTRIMOND);
    CONSTANT(PRODUCT_NAME_SIZE);
    CONSTANT(PRODUCT_NONE);
    CONSTANT(PRODUCT_PELTA);
    CONSTANT(PRODUCT_WENDORA);
    CONSTANT(ZSL_BLOCK_OFFSET);
    CONSTANT(ZSL_BLOCK_SIZE);
    return 0;
}

static void* resolved(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (address == NULL) fprintf(stderr, "velsora-host-in-c: no export %s\n", name);
    return address;
}

int main(int argc, char** argv) {
    static uint64_t record[HOST_TUNING_PARAMS_MIN_SIZE / 8 + 1];
    int32_t (*get_product)(void);
    int32_t (*get_name)(char*);
    velsora_tuning_block* (*load)(struct host_tuning_params*);
    char name[PRODUCT_NAME_SIZE + 1] = {0};
    const unsigned char* block;
    void* library;
    FILE* out;

    if (argc == 2 && strcmp(argv[1], "--constants") == 0) return print_constants();
    if (argc != 4) {
        fprintf(stderr, "usage: velsora-host-in-c LIBRARY DEVICE BLOCK_FILE | --constants\n");
        return 2;
    }
    platform_set_property("ro.product.device", argv[2]);
    library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == NULL) {
        fprintf(stderr, "velsora-host-in-c: %s\n", dlerror());
        return 1;
    }
    *(void**)&get_product = resolved(library, "get_current_product");
    *(void**)&get_name = resolved(library, "get_current_product_name");
    *(void**)&load = resolved(library, "load_velsora");
    if (get_product == NULL || get_name == NULL || load == NULL) return 1;
    block = (const unsigned char*)load((struct host_tuning_params*)record);
    if (block != (const unsigned char*)record + ZSL_BLOCK_OFFSET) {
        fprintf(stderr, "velsora-host-in-c: the block is not at offset %d of the record\n", ZSL_BLOCK_OFFSET);
        return 1;
    }
    get_name(name);
    printf("product %" PRId32 " %s\n", get_product(), name);
    out = fopen(argv[3], "wb");
    if (out == NULL || fwrite(block, 1, ZSL_BLOCK_SIZE, out) != ZSL_BLOCK_SIZE || fclose(out) != 0) {
        fprintf(stderr, "velsora-host-in-c: cannot write %s\n", argv[3]);
        return 1;
    }
    return dlclose(library);
}
