// Reading the main configuration as the game does at start-up (the file and
// its ".MOD" overlays over the override layer) and resolving every key it
// defines, against the floor of the plainest way to do the same work: read
// the same files line by line, keep each key's trimmed value in a hash map and
// answer every key by name. The growth row reads a file of 10 copies of it
// (each copy's keys renamed alike) against the one copy: no worse than linear
// is 1.25 times the copies. 100 copies (about 3 MB of text, lines and
// entries) no longer fit in the core's own caches, where one copy does: any
// reader, the plain one too, then grows by more than the work, by as much as
// the rest of the machine leaves it of the shared cache. So that row holds our
// reader at 100 copies against the floor at 100 copies, as the first row does
// at one: a cost growing worse than linear would show there as well.

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CFG.h"
#include "support/BenchPairs.h"
#include "support/TempFolder.h"

namespace {

const char* const MAIN_CONFIG = "KWEP.cfg";
// Repetitions of each side of a growth row.
const int GROWTH_REPETITIONS = 15;

// The names of every key the file defines, as the configuration lists them.
std::vector<std::string> keyNames(const char* file)
{
    CFG::setConfig(file);
    std::vector<std::string> keys;
    CFG::s_GlobalConfig.keys(keys);
    return keys;
}

// Reads the file and answers every key it defines by name, as the game asks
// for its keys: the sorted listing of all names is a tool for tests, not part
// of the game's work, and is made once outside the timing. The number of keys.
size_t resolveAll(const char* file, const std::vector<std::string>& keys)
{
    CFG::setConfig(file);
    size_t bytes = 0;
    for (const std::string& key : keys)
        bytes += CFG::get(key).size();
    benchmark::DoNotOptimize(bytes);
    return keys.size();
}

const char* const BLANKS = " \t\r";

std::string trimmed(const std::string& text, std::string::size_type from, std::string::size_type to)
{
    const std::string::size_type first = text.find_first_not_of(BLANKS, from);
    if (first == std::string::npos || first >= to)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(BLANKS, to - 1);
    return text.substr(first, last + 1 - first);
}

// The key lines of the file and its overlays, each key's value kept by name,
// a later line overriding an earlier one.
void readKeys(std::unordered_map<std::string, std::string>& values, const std::string& file)
{
    for (std::string name = file;; name += ".MOD") {
        std::ifstream in(name);
        if (!in)
            break;
        std::string line;
        while (std::getline(in, line)) {
            const std::string::size_type at = line.find("==");
            if (at != std::string::npos && line[0] != '#')
                values[trimmed(line, 0, at)] = trimmed(line, at + 2, line.size());
        }
    }
}

// The floor's read and answers, as resolveAll: the number of keys it holds.
size_t readAndAnswer(const std::vector<std::string>& keys, const std::string& file)
{
    std::unordered_map<std::string, std::string> values;
    readKeys(values, file);
    size_t bytes = 0;
    for (const std::string& key : keys) {
        const auto found = values.find(key);
        bytes += found != values.end() ? std::string(found->second).size() : 0;
    }
    benchmark::DoNotOptimize(bytes);
    return values.size();
}

void resolveConfig(benchmark::State& state)
{
    static const std::vector<std::string> l_keys = keyNames(MAIN_CONFIG);
    for (auto _ : state)
        benchmark::DoNotOptimize(resolveAll(MAIN_CONFIG, l_keys));
}

// "_" and the copy's number in three digits.
std::string suffix(int copy)
{
    char text[8];
    std::snprintf(text, sizeof text, "_%03d", copy % 1000);
    return text;
}

// Where the scaled copies go: a folder of this run's own, removed at exit.
const Bench::TempFolder& copiesFolder()
{
    static const Bench::TempFolder l_folder("frelmory_bench_config_");
    return l_folder;
}

// The main configuration copied that many times into one file in this run's
// folder, the keys of every copy renamed by a suffix of the same length
// ("_000", "_001", ...), so that each copy is the same work: a longer name
// may no longer fit in the string itself and cost an allocation. Its name.
std::string scaledCopy(int copies)
{
    const std::string name = copiesFolder().path() + "/x" + std::to_string(copies) + ".cfg";
    std::ifstream in(MAIN_CONFIG);
    std::stringstream original;
    original << in.rdbuf();
    std::ofstream out(name);
    for (int copy = 0; copy < copies; ++copy) {
        std::istringstream lines(original.str());
        for (std::string line; std::getline(lines, line);) {
            const std::string::size_type at = line.find(" ==");
            if (at != std::string::npos && line[0] != '#')
                line.insert(at, suffix(copy));
            out << line << '\n';
        }
    }
    return name;
}

// The file of that many copies, made once.
template <int Copies>
const std::string& scaledFile()
{
    static const std::string l_file = scaledCopy(Copies);
    return l_file;
}

template <int Copies>
void resolveScaled(benchmark::State& state)
{
    const std::string& file = scaledFile<Copies>();
    static const std::vector<std::string> l_keys = keyNames(file.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(resolveAll(file.c_str(), l_keys));
}

template <int Copies>
void readScaled(benchmark::State& state)
{
    const std::string& file = scaledFile<Copies>();
    static const std::vector<std::string> l_keys = keyNames(file.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndAnswer(l_keys, file));
}

void readConfig(benchmark::State& state)
{
    static const std::vector<std::string> l_keys = keyNames(MAIN_CONFIG);
    for (auto _ : state)
        benchmark::DoNotOptimize(readAndAnswer(l_keys, MAIN_CONFIG));
}

bool sameWork()
{
    const size_t resolved = keyNames(MAIN_CONFIG).size(), kept = readAndAnswer(keyNames(MAIN_CONFIG), MAIN_CONFIG);
    std::fprintf(stderr, "configuration: %zu keys resolved, %zu keys kept by the floor\n", resolved, kept);
    if (resolved == 0 || resolved != kept) {
        std::fprintf(stderr, "configuration: %s gave %zu keys but the floor kept %zu\n", MAIN_CONFIG, resolved,
                     kept);
        return false;
    }
    if (!copiesFolder().ok()) {
        std::fprintf(stderr, "configuration: no folder could be made for the scaled copies (%s)\n",
                     copiesFolder().path().c_str());
        return false;
    }
    const std::string& scaled = scaledFile<100>();
    const size_t scaledResolved = keyNames(scaled.c_str()).size();
    const size_t scaledKept = readAndAnswer(keyNames(scaled.c_str()), scaled);
    if (scaledResolved != 100 * resolved || scaledKept != scaledResolved) {
        std::fprintf(stderr, "configuration: 100 copies gave %zu keys and the floor kept %zu, not %zu\n",
                     scaledResolved, scaledKept, 100 * resolved);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The reader does more than the floor (blocks, quoted values over lines,
    // the override layer, key references, its checks): twice the floor at most.
    Bench::addPair("configuration", resolveConfig, readConfig, 2.0);
    // The growth row runs our own reader on both sides, so only the machine's
    // noise tells repetitions apart: the fastest of many stands for each.
    const Bench::Kind atOne = Bench::TableReporter::OWN_AT_1X;
    Bench::fastestOf(Bench::addPair("config-10x", resolveScaled<10>, resolveScaled<1>, 12.5, false, atOne),
                     GROWTH_REPETITIONS);
    Bench::addPair("config-100x", resolveScaled<100>, readScaled<100>, 2.0);
    return Bench::runPairs(argc, argv, sameWork);
}
