#pragma once
// Console output as usual, plus the time of each run kept by benchmark name, so that
// a program can print its runs as multiples of a baseline after they have run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Clock { Processor, Wall };
    explicit RatioReporter(Clock clock = Clock::Processor) : clock_(clock) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times[r.benchmark_name()] = clock_ == Clock::Processor ? r.GetAdjustedCPUTime() : r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;

private:
    Clock clock_;
};
