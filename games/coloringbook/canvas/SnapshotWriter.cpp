/*
 * Hands snapshots to one worker thread through a single slot guarded by mutex_. Write fills the
 * slot, replacing a snapshot not yet taken; Run moves it out and writes the files with the lock
 * released, so Write does not wait for the disk. One condition variable wakes both the worker and
 * WaitIdle.
 */
#include "games/coloringbook/canvas/SnapshotWriter.h"

#include <exception>

#include "platform/util/AtomicFile.h"
#include "platform/util/EngineLog.h"

namespace games::coloringbook {

// worker_ is declared last, so the mutex and the flags exist before Run starts to use them.
SnapshotWriter::SnapshotWriter() : worker_([this] { Run(); }) {}

SnapshotWriter::~SnapshotWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void SnapshotWriter::Write(PageSnapshot snapshot) {
    {
        std::lock_guard lock(mutex_);
        waiting_ = std::move(snapshot);
    }
    changed_.notify_all();
}

void SnapshotWriter::WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !waiting_ && !writing_; });
}

bool SnapshotWriter::Busy() const {
    std::lock_guard lock(mutex_);
    return waiting_ || writing_;
}

void SnapshotWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        if (!waiting_) return;  // stopping with nothing left to write
        const PageSnapshot snapshot = std::move(*waiting_);
        waiting_.reset();
        writing_ = true;
        lock.unlock();
        WriteFiles(snapshot);
        lock.lock();
        writing_ = false;
        changed_.notify_all();
    }
}

void SnapshotWriter::WriteFiles(const PageSnapshot& snapshot) {
    // An exception leaving the worker thread would end the process.
    try {
        // When the JPEG fails, the old thumbnail stays too, so the pair still matches.
        if (!platform::WriteFileAtomically(snapshot.jpegPath, snapshot.EncodeJpeg())) return;
        platform::WriteFileAtomically(snapshot.thumbnailPath, snapshot.EncodeThumbnail());
    } catch (const std::exception& error) {
        platform::EngineLog::Error("SnapshotWriter: the snapshot of '" + snapshot.jpegPath.string() + "' was not written: " + error.what());
    }
}

}  // namespace games::coloringbook
