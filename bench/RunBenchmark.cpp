// A whole run on a generated site costs about what a durable copy of the same
// site costs: both are measured here, each from nothing to all on the disk.
#include "bench/EveryEffect.h"
#include "bench/ScratchFolder.h"
#include "bench/SiteGenerator.h"
#include "engine/page/BuiltInScripts.h"
#include "engine/run/ConversionRun.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/FileSystemSync.h"
#include "platform/files/ShellCopy.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>

#include <filesystem>

namespace quillory::bench {
namespace {

namespace fs = std::filesystem;

// Generated sites, one per size, kept for every benchmark of the run.
class Sites {
public:
    const fs::path& Site(std::size_t pages)
    {
        return folder_.Made("site-" + std::to_string(pages),
            [pages](const std::string& path) { GenerateSite(path, {.Pages = pages}); });
    }

    // An empty destination, with nothing of the last one left to write out.
    std::string FreshDestination()
    {
        const fs::path dest = folder_.Path() / "dest";
        fs::remove_all(dest);
        SyncFileSystem(TFileDescriptor(::open(folder_.Path().c_str(), O_RDONLY | O_DIRECTORY)).get());
        return dest.string();
    }

private:
    TScratchFolder folder_;
};

Sites& TheSites()
{
    static Sites sites;
    return sites;
}

std::int64_t SiteBytes(const fs::path& site)
{
    std::int64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(site))
        bytes += entry.is_regular_file() ? static_cast<std::int64_t>(entry.file_size()) : 0;
    return bytes;
}

void RunOnGeneratedSite(benchmark::State& state)
{
    const fs::path& site = TheSites().Site(static_cast<std::size_t>(state.range(0)));
    const TScriptTexts scripts = BuiltInScriptTexts();
    for (auto _ : state) {
        state.PauseTiming();
        TEffectSettings settings;
        ChooseEveryEffect(settings);
        const std::string dest = TheSites().FreshDestination();
        state.ResumeTiming();
        if (RunConversion(settings, site.string(), dest, scripts).Stop != TRunStop::None)
            state.SkipWithError("the run stopped");
    }
    state.SetBytesProcessed(state.iterations() * SiteBytes(site));
}

// What the run is held against: the same site copied and synced, as
// "cp -r SRC DEST && sync" would.
void CopyAndSyncGeneratedSite(benchmark::State& state)
{
    const fs::path& site = TheSites().Site(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        const std::string dest = TheSites().FreshDestination();
        state.ResumeTiming();
        fs::create_directory(dest);
        const TFileDescriptor from(::open(site.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const TFileDescriptor to(::open(dest.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (CopyBetween({from.get(), site.string(), to.get(), dest}, "*.*").Errors != 0)
            state.SkipWithError("the copy failed");
        SyncFileSystem(to.get());
    }
    state.SetBytesProcessed(state.iterations() * SiteBytes(site));
}

void SiteSizes(benchmark::internal::Benchmark* benchmark)
{
    // Each run writes the site out to the disk: few, whole runs, medians.
    benchmark->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

BENCHMARK(CopyAndSyncGeneratedSite)->Apply(SiteSizes);
BENCHMARK(RunOnGeneratedSite)->Apply(SiteSizes);

} // namespace
} // namespace quillory::bench
