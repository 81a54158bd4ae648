// What a running program has taken so far, read from /proc (Linux).
#pragma once

#include <QtGlobal>

#include <cstdint>

// What all threads of a process have run so far.
struct TaskActivity {
    std::uint64_t cpuNanoseconds = 0; // time on a CPU, from each thread's schedstat
    // Voluntary and involuntary: a sleeping thread woke at least this often.
    std::uint64_t contextSwitches = 0;
};

TaskActivity taskActivity(qint64 pid);

// The most resident memory the process has held so far, in KiB (its high-water mark).
long peakResidentKibibytes(qint64 pid);
