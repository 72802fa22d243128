// The one main of the benchmark program (see BenchMain.h): which file registered which
// benchmark, the filter applied file by file, and each file's steps around its runs.
//
// Google Benchmark keeps one list of benchmarks in the order they were registered and
// says nothing of where they came from. Each file therefore registers a marker before its
// own benchmarks (BenchMain.h, and again before its run-time registrations); listing the
// benchmarks in order then tells each one's file. Markers never run.

#include "BenchMain.h"

#include <QString>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

const char kMarker[] = "@file ";

struct File {
    std::string name; // bench_refresh.cpp -> refresh
    Hooks hooks;
};

std::vector<File>& files()
{
    static std::vector<File> list;
    return list;
}

std::string fileName(const char* path)
{
    std::string name = path;
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
    if (name.rfind("bench_", 0) == 0)
        name.erase(0, 6);
    return name;
}

File& fileOf(const char* path)
{
    const std::string name = fileName(path);
    for (File& f : files())
        if (f.name == name)
            return f;
    files().push_back({name, {}});
    return files().back();
}

void registerMarker(const std::string& file)
{
    benchmark::RegisterBenchmark((kMarker + file).c_str(), [](benchmark::State& state) {
        for (auto _ : state) {
        }
    });
}

// The names of the benchmarks `filter` selects, in the order they were registered,
// markers included: Google Benchmark's own listing, read back.
// Google Benchmark keeps `program` as the program's name.
std::vector<std::string> listed(char* program, const std::string& filter, const std::string& listFlagAfter)
{
    const auto setListFlag = [program](std::string flag) {
        char* argv[] = {program, flag.data(), nullptr};
        int argc = 2;
        benchmark::Initialize(&argc, argv);
    };
    setListFlag("--benchmark_list_tests=true");
    std::ostringstream out, err;
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&out);
    reporter.SetErrorStream(&err);
    benchmark::RunSpecifiedBenchmarks(&reporter, filter);
    setListFlag(listFlagAfter);
    std::vector<std::string> names;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            names.push_back(line);
    return names;
}

// A filter that selects exactly `names`.
std::string exactly(const std::vector<std::string>& names)
{
    std::string pattern = "^(";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            pattern += '|';
        for (char c : names[i]) {
            if (std::strchr(".[]()*+?{}|^$\\", c))
                pattern += '\\';
            pattern += c;
        }
    }
    return pattern + ")$";
}

} // namespace

int beginFile(const char* path)
{
    const std::string name = fileOf(path).name;
    registerMarker(name);
    return 0;
}

int setHooks(const char* path, Hooks hooks)
{
    fileOf(path).hooks = std::move(hooks);
    return 0;
}

} // namespace bench

int main(int argc, char** argv)
{
    using namespace bench;
    if (const QByteArray child = qgetenv("ORVANE_BENCH_CHILD"); !child.isEmpty()) {
        for (const File& f : files())
            if (f.name == child.toStdString() && f.hooks.child)
                return f.hooks.child(argc, argv);
        std::fprintf(stderr, "No benchmark file runs the child %s\n", child.constData());
        return 1;
    }
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    ScratchFolder scratch;

    // The listing flag is taken over while the benchmarks are listed below, and given
    // back as the command line set it.
    std::string listFlag = "--benchmark_list_tests=false";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--benchmark_list_tests", 22) == 0)
            listFlag = argv[i];
    const std::string listValue = listFlag.find('=') == std::string::npos ? "true" : listFlag.substr(listFlag.find('=') + 1);
    const bool listing = listValue == "true" || listValue == "1" || listValue == "yes";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    for (const File& f : files())
        if (f.hooks.registration) {
            registerMarker(f.name);
            f.hooks.registration();
        }

    // Each benchmark's file, and the names the filter selects.
    std::map<std::string, std::vector<std::string>> byFile;
    std::map<std::string, std::string> fileOfName;
    std::string current;
    for (const std::string& name : listed(argv[0], ".", listFlag)) {
        if (name.rfind(kMarker, 0) == 0) {
            current = name.substr(std::strlen(kMarker));
            continue;
        }
        const auto [it, added] = fileOfName.emplace(name, current);
        if (!added) {
            std::fprintf(stderr, "The benchmark %s is registered by %s and by %s: give one another name.\n",
                         name.c_str(), it->second.c_str(), current.c_str());
            return 1;
        }
    }
    const std::string filter = benchmark::GetBenchmarkFilter();
    for (const std::string& name : listed(argv[0], filter, listFlag))
        if (const auto it = fileOfName.find(name); it != fileOfName.end())
            byFile[it->second].push_back(name);
    if (byFile.empty()) {
        std::fprintf(stderr, "No benchmark matches the filter %s\n", filter.c_str());
        return 1;
    }

    // The console reporter of the files without one of their own, as --benchmark_format
    // asks. It is passed on every run: given none, Google Benchmark deletes its shared
    // default reporter after the first run and uses it again in the next.
    benchmark::BenchmarkReporter* const console = benchmark::CreateDefaultDisplayReporter();
    for (const File& f : files()) {
        const auto selected = byFile.find(f.name);
        if (selected == byFile.end())
            continue;
        std::printf("\n== %s ==\n", f.name.c_str());
        std::fflush(stdout);
        // A listing runs nothing, so it needs neither set-up nor summary.
        if (f.hooks.before && !listing)
            f.hooks.before();
        benchmark::RunSpecifiedBenchmarks(f.hooks.reporter ? f.hooks.reporter : console, exactly(selected->second));
        if (f.hooks.after && !listing)
            f.hooks.after();
        std::fflush(stdout);
    }
    benchmark::Shutdown();
    return 0;
}
