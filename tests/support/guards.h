// SPDX-License-Identifier: Apache-2.0
// State a test sets up in the stand-ins and must leave as it found it: a
// property of the property service and the lens-info file, each put back at
// the end of the guard's scope, however the test leaves it (an ASSERT returns
// early).  Every test starts with no property set and no lens-info file.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace velsora_test {

inline constexpr char DEVICE_PROPERTY[] = "ro.product.device";
inline constexpr char BOOTMODE_PROPERTY[] = "ro.bootmode";

/* The property holds a value, or is unset for null, while the guard lives; unset again after. */
class property_guard {
public:
    property_guard(const char* name, const char* value);
    ~property_guard();
    property_guard(const property_guard&) = delete;
    property_guard& operator=(const property_guard&) = delete;

    void set(const char* value);

private:
    std::string name_;
};

/* A property's value as a case shows it: quoted and escaped, or "unset" for null. */
inline std::string property_text(const char* value) {
    return value ? testing::PrintToString(std::string(value)) : "unset";
}

/* The lens-info file holds the bytes, or there is none for nullopt, while the guard lives; none after. */
class lens_file_guard {
public:
    explicit lens_file_guard(const std::optional<std::string>& contents);
    ~lens_file_guard();
    lens_file_guard(const lens_file_guard&) = delete;
    lens_file_guard& operator=(const lens_file_guard&) = delete;

    void set(const std::optional<std::string>& contents);
};

/* A test of cases that each name a device (null: the property is not set), which it holds during the test. */
template <class Case>
class device_test : public testing::TestWithParam<Case> {
protected:
    property_guard device_{DEVICE_PROPERTY, this->GetParam().device};
};

}  // namespace velsora_test
