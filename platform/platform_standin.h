// SPDX-License-Identifier: Apache-2.0
// The stand-in for the Android property service on machines without one. The
// tuning library imports __system_property_get from this library exactly as
// it imports it from libc.so on a phone; tests and tools use the functions
// below to set properties and to see how often they were read. C and C++
// hosts include it alike.
#ifndef VELSORA_PLATFORM_STANDIN_H
#define VELSORA_PLATFORM_STANDIN_H

#ifdef __cplusplus
extern "C" {
#endif

/* The property service: an in-memory store, safe to use from any thread. */
int __system_property_get(const char* name, char* value);

/* Largest property value the service hands out, without its zero. */
#define PLATFORM_PROPERTY_VALUE_MAX_LENGTH 91

/* Sets a property; a longer value is cut to the service's maximum length. */
void platform_set_property(const char* name, const char* value);
/* Sets a property from "name=value"; returns 0, or -1 without '=' or name. */
int platform_set_property_assignment(const char* assignment);
void platform_unset_property(const char* name);
/* How often __system_property_get has been asked for the property. */
unsigned long platform_property_reads(const char* name);

#ifdef __cplusplus
}
#endif

#endif /* VELSORA_PLATFORM_STANDIN_H */
