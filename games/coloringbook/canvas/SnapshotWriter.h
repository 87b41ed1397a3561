#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "games/coloringbook/canvas/PageSnapshot.h"

namespace games::coloringbook {

// Encodes and writes page snapshots on a worker thread of its own, each file to a temporary file
// renamed over the old one, so a failed write leaves the previous snapshot whole. While one is
// written, a newer request waits and replaces any older waiting one: the files always end as the
// latest snapshot. Requests and waits come from the main loop.
class SnapshotWriter {
public:
    SnapshotWriter();
    // Finishes what is asked for first, so no stroke is lost when the canvas goes.
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    void Write(PageSnapshot snapshot);
    // Blocks until every requested snapshot is on disk (or has failed with a log line).
    void WaitIdle();
    bool Busy() const;

private:
    void Run();
    static void WriteFiles(const PageSnapshot& snapshot);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<PageSnapshot> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace games::coloringbook
