// SPDX-License-Identifier: Apache-2.0
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/platform_standin.h"

namespace {

// Keeps property values and per-name read counts in two maps behind one mutex. Setters change the
// values; each get copies a value out and raises that name's count, which lives in its own map so
// that unsetting a property leaves it intact.
struct property_store {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> values;
    std::map<std::string, unsigned long, std::less<>> reads;
};

property_store& store() {
    static property_store instance;
    return instance;
}

}  // namespace

extern "C" int __system_property_get(const char* name, char* value) {
    property_store& properties = store();
    std::lock_guard lock(properties.mutex);
    // Counted before the lookup, so reads of an unset property count too.
    ++properties.reads[name];
    const auto found = properties.values.find(name);
    const std::string& text = found == properties.values.end() ? std::string() : found->second;
    // Copies the terminating zero as well, so the caller's buffer needs 92 bytes for the longest
    // value; an unset property gives an empty string and length 0.
    std::memcpy(value, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

extern "C" void platform_set_property(const char* name, const char* value) {
    property_store& properties = store();
    std::lock_guard lock(properties.mutex);
    properties.values[name] = std::string(value, strnlen(value, PLATFORM_PROPERTY_VALUE_MAX_LENGTH));
}

extern "C" int platform_set_property_assignment(const char* assignment) {
    const char* equals = std::strchr(assignment, '=');
    // Splits at the first '=': "a=b=c" sets a to "b=c", "a=" sets it to an empty value, and "=b"
    // is refused.
    if (equals == nullptr || equals == assignment) {
        return -1;
    }
    platform_set_property(std::string(assignment, equals).c_str(), equals + 1);
    return 0;
}

extern "C" void platform_unset_property(const char* name) {
    property_store& properties = store();
    std::lock_guard lock(properties.mutex);
    properties.values.erase(name);
}

extern "C" unsigned long platform_property_reads(const char* name) {
    property_store& properties = store();
    std::lock_guard lock(properties.mutex);
    // Looks up with find, since operator[] would add an entry for a name never read.
    const auto found = properties.reads.find(name);
    return found == properties.reads.end() ? 0 : found->second;
}
