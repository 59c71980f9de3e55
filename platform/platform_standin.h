// Stand-ins for the Android property service and log on machines that have
// neither. The tuning library imports __system_property_get and
// __android_log_print from this library exactly as it imports them from
// libc.so and liblog.so on a phone; tests and tools use the functions below
// to set properties and to see what was logged.
#pragma once

extern "C" {

/* The property service: an in-memory store, safe to use from any thread. */
int __system_property_get(const char* name, char* value);
/* The log: lines go to stderr in logcat's brief format, or to the sink. */
int __android_log_print(int priority, const char* tag, const char* format, ...);

/* Largest property value the service hands out, without its zero. */
#define PLATFORM_PROPERTY_VALUE_MAX_LENGTH 91

/* Sets a property; a longer value is cut to the service's maximum length. */
void platform_set_property(const char* name, const char* value);
/* Sets a property from "name=value"; returns 0, or -1 without '=' or name. */
int platform_set_property_assignment(const char* assignment);
void platform_unset_property(const char* name);
/* How often __system_property_get has been asked for the property. */
unsigned long platform_property_reads(const char* name);

/* Receives every log line: priority, tag and the formatted text. */
typedef void (*platform_log_sink)(void* context, int priority, const char* tag, const char* text);
/* Sends log lines to the sink instead of stderr; a null sink restores stderr. */
void platform_set_log_sink(platform_log_sink sink, void* context);
/* logcat's letter of a priority: 'V' for 2 up to 'S' for 8, else '?'. */
char platform_log_priority_letter(int priority);
/* Drops lines below the priority before they are formatted, as the log's
   filter does on a phone; 0 (the start) keeps every line. */
void platform_set_log_min_priority(int priority);
}
