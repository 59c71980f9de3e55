// SPDX-License-Identifier: Apache-2.0
// First calls from many threads at once agree; the TSan build checks them for races.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

#include "platform/lens_file.h"
#include "tests/support/guards.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace lens_file = velsora::lens_file;
namespace {

constexpr int THREADS = 12;

template <class Call>
std::vector<std::int32_t> call_together(Call call) {
    std::vector<std::int32_t> results(THREADS);
    std::latch start(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            results[t] = call();
        });
    }
    for (std::thread& thread : threads) thread.join();
    return results;
}

TEST(first_calls, of_get_current_product_all_give_the_same_id) {
    property_guard device(DEVICE_PROPERTY, "wendora");
    loaded_library library;
    const auto results = call_together([&] { return library.get_current_product(); });
    EXPECT_EQ(results, std::vector<std::int32_t>(THREADS, PRODUCT_WENDORA));
    device.set("fenwo");
    EXPECT_EQ(library.get_current_product(), PRODUCT_WENDORA) << "the cache holds the id";
}

TEST(first_calls, of_get_lens_type_all_give_the_same_type) {
    const lens_file_guard lens("9535");
    lens_file::reset_counts();
    loaded_library library;
    log_capture log;
    const auto results = call_together([&] { return library.get_lens_type(); });
    EXPECT_EQ(results, std::vector<std::int32_t>(THREADS, 1));
    EXPECT_GE(lens_file::opens(), 1);
    EXPECT_EQ(lens_file::open_now(), 0);
    EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(lens_file::opens())) << "one line per read";
}

TEST(first_calls, of_load_velsora_on_separate_records_copy_the_same_block) {
    const property_guard device(DEVICE_PROPERTY, "kestrimond");
    loaded_library library;
    log_capture log;
    std::vector<host_record> records(THREADS);
    std::atomic<int> next{0};
    call_together([&] {
        library.load_velsora(records[next.fetch_add(1)].params());
        return 0;
    });
    for (const host_record& record : records) {
        EXPECT_EQ(record.block_bytes(), records[0].block_bytes());
        EXPECT_TRUE(record.changed_outside_block().empty());
    }
    EXPECT_EQ(records[0].block_bytes(), copied_block(variant::kestrimond));
}

}  // namespace
}  // namespace velsora_test
