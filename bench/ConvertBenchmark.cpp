// Converting a page costs time in proportion to its size, and not much more
// than reading and writing it: both are measured here on the same pages.
#include "bench/EveryEffect.h"
#include "bench/PageGenerator.h"
#include "bench/PageOnDisk.h"
#include "bench/ScratchFolder.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/pipeline/PagePipeline.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace quillory::bench {
namespace {

namespace fs = std::filesystem;

// One folder of generated pages for the whole run, removed at exit.
class PageFolder {
public:
    // The page of @p bytes, written once and kept for every benchmark.
    std::string Page(std::size_t bytes)
    {
        return folder_
            .Made("page-" + std::to_string(bytes) + ".htm",
                [bytes](const std::string& path) { WriteWholeFile(path, GeneratePage({.Bytes = bytes})); })
            .string();
    }

    std::string Output() const { return (folder_.Path() / "out.htm").string(); }

private:
    TScratchFolder folder_;
};

PageFolder& Folder()
{
    static PageFolder folder;
    return folder;
}

void ReadAndWriteUnchanged(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::string page = Folder().Page(bytes);
    const std::string out = Folder().Output();
    for (auto _ : state)
        CopyPageAsLines(page, out);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void ConvertWithEveryEffect(benchmark::State& state, TOutputTarget target)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::string page = Folder().Page(bytes);
    const std::string out = Folder().Output();
    const TScriptTexts scripts = BuiltInScriptTexts();
    TEffectSettings settings;
    ChooseEveryEffect(settings);
    settings.Target = target;
    for (auto _ : state) {
        if (!ConvertPageFile(settings, scripts, page, out))
            state.SkipWithError("the generated page is no web page");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The conversion alone, on bytes already in memory: no disk in the figure.
void ConvertBytesInMemory(benchmark::State& state)
{
    const auto bytes = static_cast<std::size_t>(state.range(0));
    const std::string page = GeneratePage({.Bytes = bytes});
    const TScriptTexts scripts = BuiltInScriptTexts();
    TEffectSettings settings;
    ChooseEveryEffect(settings);
    for (auto _ : state) {
        state.PauseTiming();
        std::string input = page;
        TPageInHand inHand;
        TConvertedPage converted;
        state.ResumeTiming();
        benchmark::DoNotOptimize(ConvertPageBytes(settings, inHand, input, converted, scripts));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void PageSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(1 << 20)->Arg(4 << 20)->Arg(16 << 20)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
}

BENCHMARK(ReadAndWriteUnchanged)->Apply(PageSizes);
BENCHMARK_CAPTURE(ConvertWithEveryEffect, ie4, TOutputTarget::otIe4)->Apply(PageSizes);
BENCHMARK_CAPTURE(ConvertWithEveryEffect, current, TOutputTarget::otCurrent)->Apply(PageSizes);
// A page four times larger again shows the rate holding once the page has
// outgrown the caches.
BENCHMARK(ConvertBytesInMemory)->Apply(PageSizes)->Arg(64 << 20);

} // namespace
} // namespace quillory::bench

BENCHMARK_MAIN();
