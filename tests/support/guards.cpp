// SPDX-License-Identifier: Apache-2.0
#include "tests/support/guards.h"

#include "platform/lens_file.h"
#include "platform/platform_standin.h"

namespace velsora_test {

// Sets a property or the lens-info file for the scope of a guard. The destructors clear the state
// and do not restore an earlier value, so an inner guard on the same property leaves it unset for
// the outer one.
property_guard::property_guard(const char* name, const char* value) : name_(name) {
    set(value);
}

property_guard::~property_guard() {
    platform_unset_property(name_.c_str());
}

// Only null unsets the property; an empty string is passed on as a value.
void property_guard::set(const char* value) {
    if (value == nullptr) {
        platform_unset_property(name_.c_str());
    } else {
        platform_set_property(name_.c_str(), value);
    }
}

lens_file_guard::lens_file_guard(const std::optional<std::string>& contents) {
    set(contents);
}

lens_file_guard::~lens_file_guard() {
    velsora::lens_file::remove();
}

void lens_file_guard::set(const std::optional<std::string>& contents) {
    if (contents) {
        velsora::lens_file::set_contents(*contents);
    } else {
        velsora::lens_file::remove();
    }
}

}  // namespace velsora_test
