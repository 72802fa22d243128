#pragma once
// A small deterministic fuzz driver for the readers that take outside text. Each
// target has a corpus of real inputs; the driver mutates them with a seeded
// generator (character edits from an alphabet that matters to the reader, splices
// of two inputs, repeated runs) and hands every input to the target's check, which
// asserts its invariants and returns a description of what went wrong, if anything.
// Any exception other than a run-time error of the platform is a finding too.
//
// The count and the seed come from FUZZ_COUNT and FUZZ_SEED when set (a longer run:
// scripts/fuzz.sh), so CI runs a fixed, short campaign and a finding is replayed by
// its seed. Further readers (saved settings text, sample files) are added as targets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

struct Target {
    std::string name;
    QStringList corpus;
    QString alphabet; // characters the mutations insert: the reader's own syntax and some noise
    // Checks one input; returns an empty string when every invariant holds.
    std::function<std::string(const QString& input, std::mt19937_64& rng)> check;
};

struct Finding {
    QString input;
    std::string what;
};

struct Campaign {
    long count = 0;
    std::uint64_t seed = 0;
};

// FUZZ_COUNT and FUZZ_SEED, or the given defaults.
Campaign campaignFromEnvironment(long defaultCount, std::uint64_t defaultSeed);

// One mutated input made from the corpus.
QString mutate(const Target& target, std::mt19937_64& rng);

// Runs `count` inputs (the corpus itself first) and returns the findings, at most
// `maxFindings` of them.
std::vector<Finding> run(const Target& target, const Campaign& campaign, std::size_t maxFindings = 10);

// A finding as one line: the input with its characters escaped, and what failed.
std::string describe(const Finding& f);

} // namespace fuzz
