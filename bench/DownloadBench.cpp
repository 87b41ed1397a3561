// The threaded downloader: a 64 MB file over loopback HTTP into a file, with the default 256 KiB
// buffer (and the download request's 4096 bytes for comparison). Reports throughput and the process
// CPU time per MB, which includes the in-process server's sending.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "bundles/HTTPDownloader.h"
#include "logger/TbLogger.h"
#include "tests/platform/support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;
constexpr size_t kBodyBytes = 64u << 20;

// This clock adds up the CPU time of all threads in the process, so only the difference between
// two readings is of use.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void DownloadOverLoopback(benchmark::State& state) {
    const auto bufferSize = static_cast<int32_t>(state.range(0));
    std::string body(kBodyBytes, '\0');
    // A varying pattern instead of zeros: the first bytes are 0, 16, 32 and 49, and the sequence
    // repeats every 2048 bytes.
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>((i * 131) >> 3);
    platform::testing::LoopbackHttpServer server;
    server.SetBody("/blob", std::move(body));
    const fs::path folder = fs::temp_directory_path() / ("minigames-bench-download-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const logger::TbLogger logger;  // no destinations: logging costs nothing here

    double cpuSeconds = 0.0;
    for (auto _ : state) {
        bundles::HTTPDownloader downloader(server.Url("/blob"), logger, (folder / "blob.bin").string(), bufferSize);
        // Read after the downloader is constructed, so its construction counts toward the wall
        // time but not toward the CPU figure.
        const double cpuBefore = ProcessCpuSeconds();
        downloader.Download();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Ready is taken to mean still under way. A download that passes the 60-second deadline is
        // left in that state and so ends up in the error branch below.
        while (downloader.DownloadState() == bundles::AssetRequest::State::Ready && std::chrono::steady_clock::now() < deadline) {
            // Sleeping keeps the waiting thread's own CPU use out of the figure; the price is that
            // the end is noticed a fraction of a millisecond late.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        cpuSeconds += ProcessCpuSeconds() - cpuBefore;
        if (downloader.DownloadState() != bundles::AssetRequest::State::Successful) {
            // The benchmark library expects the loop to be left after an error is reported, hence
            // the break.
            state.SkipWithError("the download did not succeed");
            break;
        }
    }
    // Five iterations of 64 MB give 320 here, the divisor for the CPU time.
    const double megabytes = static_cast<double>(state.iterations()) * static_cast<double>(kBodyBytes) / (1 << 20);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBodyBytes));
    state.counters["cpu_ms_per_MB"] = megabytes > 0 ? cpuSeconds * 1000.0 / megabytes : 0.0;
    fs::remove_all(folder);
}
// Real time is used because the transfer runs on other threads while this one mostly sleeps.
BENCHMARK(DownloadOverLoopback)
    ->Arg(bundles::HTTPDownloader::BufferMaxSize)
    ->Arg(4096)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

}  // namespace
