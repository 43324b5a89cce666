/*
 * Runs the bands of a job at once on threads that sleep between jobs. run() publishes the job
 * under lock_ and raises round_; the helpers whose band is below count_ take their share, and the
 * last to finish wakes the caller.
 */
#include "platform/render/BandWorkers.h"

#include <algorithm>

namespace pf {

BandWorkers& BandWorkers::shared() {
  // hardware_concurrency may return 0, which the clamp turns into 1 and so no helpers; 12 cores
  // give 8 - 1 = 7.
  static BandWorkers workers(std::clamp(int(std::thread::hardware_concurrency()), 1, 8) - 1);
  return workers;
}

BandWorkers::BandWorkers(int helpers) {
  for (int band = 1; band <= helpers; ++band) threads_.emplace_back([this, band] { work(band); });
}

BandWorkers::~BandWorkers() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Set under the lock, so a helper about to wait cannot miss it.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

void BandWorkers::run(int count, const std::function<void(int)>& job) {
  count = std::clamp(count, 1, capacity());
  if (count == 1) {
    job(0);
    return;
  }
  // Held for the whole round, as the shared fields describe just one. A job must therefore not
  // call run() for several bands itself.
  std::lock_guard<std::mutex> one(callers_);
  {
    std::lock_guard<std::mutex> hold(lock_);
    job_ = &job;
    count_ = count;
    pending_ = count - 1;
    ++round_;
  }
  wake_.notify_all();
  job(0);
  std::unique_lock<std::mutex> hold(lock_);
  done_.wait(hold, [this] { return pending_ == 0; });
  job_ = nullptr;
}

void BandWorkers::work(int band) {
  uint64_t seen = 0;
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    // Comparing with `seen` keeps a helper from taking one round twice. With count_ at 3, bands 1
    // and 2 work and the rest sleep on.
    wake_.wait(hold, [&] { return stopping_ || (round_ != seen && band < count_); });
    if (stopping_) return;
    seen = round_;
    const std::function<void(int)>* job = job_;
    // Released while drawing, or the bands would run one after another.
    hold.unlock();
    (*job)(band);
    hold.lock();
    if (--pending_ == 0) done_.notify_one();
  }
}

}  // namespace pf
