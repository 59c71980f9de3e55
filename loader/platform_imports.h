// SPDX-License-Identifier: Apache-2.0
// What the library takes from the platform. On a phone these come from
// libc.so and liblog.so; elsewhere from a stand-in library with the same names.
#pragma once

extern "C" {
int __system_property_get(const char* name, char* value);
int __android_log_print(int priority, const char* tag, const char* format, ...);
}

/* Largest property value including its terminating zero. */
inline constexpr int PROPERTY_VALUE_SIZE = 92;

/* Android log priorities. */
inline constexpr int LOG_PRIORITY_DEBUG = 3;
inline constexpr int LOG_PRIORITY_INFO = 4;
