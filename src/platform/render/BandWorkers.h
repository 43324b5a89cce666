#pragma once
// A few threads kept for the whole run that draw the bands of a frame, so that a frame does not
// pay for starting and joining threads.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {

class BandWorkers {
 public:
  // One thread fewer than the cores (at most seven), started on first use.
  static BandWorkers& shared();

  // Most bands run() takes at once: the helpers and the calling thread.
  int capacity() const { return int(threads_.size()) + 1; }
  // Runs job(0) .. job(count - 1) at once, band 0 on the calling thread; returns when all are done.
  // `count` is clamped to the capacity.
  void run(int count, const std::function<void(int)>& job);

  ~BandWorkers();

 private:
  explicit BandWorkers(int helpers);
  void work(int band);

  std::mutex callers_;  // one run at a time
  std::mutex lock_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  int pending_ = 0;
  uint64_t round_ = 0;
  bool stopping_ = false;
};

}  // namespace pf
