// SPDX-License-Identifier: Apache-2.0
// Threads load and unload the library in a loop while others load it, make
// the first call of every function and check the answers; bounded in rounds and time.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/lens_file.h"
#include "tests/support/guards.h"
#include "tests/support/velsora_library.h"

namespace velsora_test {
namespace lens_file = velsora::lens_file;
namespace {

constexpr int LOADERS = 2;
constexpr int CALLERS = 4;
constexpr int ROUNDS = 400;
constexpr auto TIME_LIMIT = std::chrono::seconds(10);

struct answers {
    std::int32_t product;
    std::string name;
    std::int32_t lens_type;
    std::int32_t factory;
    std::vector<std::uint8_t> block;
    bool operator==(const answers&) const = default;
};

answers ask(loaded_library& library) {
    answers got;
    got.product = library.get_current_product();
    char name[PRODUCT_NAME_SIZE] = {};
    library.get_current_product_name(name);
    got.name = name;
    got.lens_type = library.get_lens_type();
    got.factory = library.get_mfg_bootmode();
    host_record record;
    library.load_velsora(record.params());
    got.block = record.block_bytes();
    return got;
}

TEST(stress, loads_unloads_and_first_calls_agree) {
    const property_guard device(DEVICE_PROPERTY, "fenwo");
    const property_guard bootmode(BOOTMODE_PROPERTY, "factory2");
    const lens_file_guard lens("9535\n");
    log_capture log;
    answers expected;
    {
        loaded_library library;
        expected = ask(library);
    }
    lens_file::reset_counts();
    ASSERT_EQ(expected.product, PRODUCT_FENWO);
    ASSERT_EQ(expected.lens_type, 1);
    ASSERT_EQ(expected.factory, 1);

    const auto deadline = std::chrono::steady_clock::now() + TIME_LIMIT;
    std::atomic<bool> callers_done{false};
    std::atomic<int> rounds{0};
    std::mutex mismatch_mutex;
    std::vector<std::string> mismatches;

    std::vector<std::thread> threads;
    for (int t = 0; t < LOADERS; ++t) {
        threads.emplace_back([&] {
            while (!callers_done.load()) {
                loaded_library library;
            }
        });
    }
    // The callers start each round together, so the first of them to load
    // the library (when no loader holds it) gets a fresh copy and all of them
    // make first calls at once; between rounds every caller has let go.
    std::atomic<bool> out_of_time{false};
    std::barrier round_start(CALLERS, [&]() noexcept {
        if (std::chrono::steady_clock::now() > deadline) out_of_time.store(true);
    });
    for (int t = 0; t < CALLERS; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < ROUNDS; ++round) {
                round_start.arrive_and_wait();
                if (out_of_time.load()) break;
                loaded_library library;
                if (!(ask(library) == expected)) {
                    std::lock_guard lock(mismatch_mutex);
                    mismatches.push_back("caller " + std::to_string(t) + " round " + std::to_string(round));
                }
                rounds.fetch_add(1);
            }
        });
    }
    for (int t = LOADERS; t < LOADERS + CALLERS; ++t) threads[t].join();
    callers_done.store(true);
    for (int t = 0; t < LOADERS; ++t) threads[t].join();

    EXPECT_TRUE(mismatches.empty()) << mismatches.size()
                                    << " rounds disagreed, first: " << mismatches.front();
    EXPECT_GT(rounds.load(), 0);
    // Each fresh load reads the lens-info file once more: the loop must really
    // have unloaded the library now and then.
    EXPECT_GT(lens_file::opens(), 1) << "the library was never loaded afresh";
    RecordProperty("rounds", rounds.load());
    RecordProperty("fresh_loads", lens_file::opens());
    EXPECT_EQ(lens_file::open_now(), 0);
}

}  // namespace
}  // namespace velsora_test
