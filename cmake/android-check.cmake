# SPDX-License-Identifier: Apache-2.0
# Android link check without an NDK: clang for armv7a-linux-androideabi21
# (Thumb-2, softfp) with the ARM cross compiler's C and C++ headers, linked by
# lld against stub libc.so and liblog.so that the build generates.
# A real NDK build uses the NDK's own toolchain file instead (ANDROID set).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7-a)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET armv7a-linux-androideabi21)
set(CMAKE_CXX_COMPILER_TARGET armv7a-linux-androideabi21)
set(cross /usr/arm-linux-gnueabi/include)
set(CMAKE_C_FLAGS_INIT "-mthumb -mfloat-abi=softfp -isystem ${cross}")
set(CMAKE_CXX_FLAGS_INIT
    "-mthumb -mfloat-abi=softfp -nostdinc++ -isystem ${cross}/c++/12 -isystem ${cross}/c++/12/arm-linux-gnueabi -isystem ${cross}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -nostdlib")
# No C runtime to link test programs against: check the compilers without linking.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
