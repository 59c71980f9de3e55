// SPDX-License-Identifier: Apache-2.0
// Two operations timed in one loop: a short batch of each in turn, the order
// swapped every round, so that both meet the machine in the same state at
// nearly the same moment. On a shared machine the load of the moment changes
// both batches of a round alike, and their ratio keeps still where either
// time alone wanders; the figure is the median of the per-round ratios, with
// the quartiles as its spread.
//
// The CPUs of a shared machine also differ from one another while others
// work: on one whose core is shared with a busy neighbour the copy runs some
// 30 % slower and the library's few extra instructions no longer hide behind
// it, so a run that stays on one CPU measures that CPU's moment (0.997 on
// one, 1.045 on another, measured one after the other). The rounds therefore
// go round every CPU the process may use, a few rounds on each, so that every
// run meets the same mix.
#pragma once

#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace velsora_bench {

/* The value below which the given share of the values lie. */
inline double quantile(std::vector<double> values, double share) {
    const auto at =
        values.begin() + static_cast<std::ptrdiff_t>(share * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

inline long page_faults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

/* Moves the calling thread from CPU to CPU of those it may use; back to all of them at the end. */
class cpu_tour {
public:
    cpu_tour() {
        sched_getaffinity(0, sizeof allowed_, &allowed_);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &allowed_)) cpus_.push_back(cpu);
        }
    }
    ~cpu_tour() { sched_setaffinity(0, sizeof allowed_, &allowed_); }
    cpu_tour(const cpu_tour&) = delete;
    cpu_tour& operator=(const cpu_tour&) = delete;

    void move_on() {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpus_[next_++ % cpus_.size()], &one);
        sched_setaffinity(0, sizeof one, &one);
    }

private:
    cpu_set_t allowed_{};
    std::vector<int> cpus_;
    std::size_t next_ = 0;
};

/* Rounds on one CPU before the next; each stay begins with one untimed operation of each kind. */
inline constexpr int ROUNDS_PER_CPU = 8;

/* Nanoseconds and page faults of one operation, over a batch of them. */
struct batch_cost {
    double nanoseconds;
    double faults;
};

template <class Operation>
batch_cost run_batch(Operation& operation, int batch) {
    const long faults_before = page_faults();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batch; ++i) operation();
    const auto stop = std::chrono::steady_clock::now();
    const long faults = page_faults() - faults_before;
    return {std::chrono::duration<double, std::nano>(stop - start).count() / batch,
            static_cast<double>(faults) / batch};
}

/*
 * One round per benchmark iteration; on_stay() runs untimed whenever the
 * rounds move to the next CPU. Counters: "ratio" (median of the rounds'
 * measured / reference), "ratio_q1" and "ratio_q3", "ns" and "reference_ns"
 * (medians of one operation), "faults" and "reference_faults" (page faults of
 * one operation, on average).
 */
template <class Measured, class Reference, class Stay>
void measure_interleaved(benchmark::State& state, int batch, Measured measured, Reference reference,
                         Stay on_stay) {
    std::vector<double> ratios;
    std::vector<double> measured_ns;
    std::vector<double> reference_ns;
    double measured_faults = 0;
    double reference_faults = 0;
    bool measured_first = true;
    cpu_tour tour;
    for (auto _ : state) {
        if (ratios.size() % ROUNDS_PER_CPU == 0) {
            tour.move_on();
            on_stay();
            measured();
            reference();
        }
        batch_cost first{};
        batch_cost second{};
        if (measured_first) {
            first = run_batch(measured, batch);
            second = run_batch(reference, batch);
        } else {
            second = run_batch(reference, batch);
            first = run_batch(measured, batch);
        }
        measured_first = !measured_first;
        ratios.push_back(first.nanoseconds / second.nanoseconds);
        measured_ns.push_back(first.nanoseconds);
        reference_ns.push_back(second.nanoseconds);
        measured_faults += first.faults;
        reference_faults += second.faults;
    }
    const double rounds = static_cast<double>(ratios.size());
    state.counters["ratio"] = quantile(ratios, 0.5);
    state.counters["ratio_q1"] = quantile(ratios, 0.25);
    state.counters["ratio_q3"] = quantile(ratios, 0.75);
    state.counters["ns"] = quantile(measured_ns, 0.5);
    state.counters["reference_ns"] = quantile(reference_ns, 0.5);
    state.counters["faults"] = measured_faults / rounds;
    state.counters["reference_faults"] = reference_faults / rounds;
}

template <class Measured, class Reference>
void measure_interleaved(benchmark::State& state, int batch, Measured measured, Reference reference) {
    measure_interleaved(state, batch, measured, reference, [] {});
}

}  // namespace velsora_bench
