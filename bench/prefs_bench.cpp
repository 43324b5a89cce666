// One preference write and one read on a real file. Writes also report the median and the 99th
// percentile of a single write (counters median_us, p99_us), which the write budget is about.
// The file lives under $TMPDIR (or /tmp); point TMPDIR at the disk to measure.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

// A store of typical size on disk, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    store_ = std::move(pf::SqlitePrefStore::open(dir_ / "prefs.sqlite3").store);
    for (int i = 0; i < kKeys; ++i) store_->setInt(key(i), i);
    store_->setString("linkAd", "https://example.com/promo");
  }
  ~BenchStore() {
    store_.reset();
    fs::remove_all(dir_);
  }
  pf::SqlitePrefStore& operator*() { return *store_; }
  static std::string key(int i) { return "Key" + std::to_string(i); }
  static constexpr int kKeys = 100;

 private:
  fs::path dir_;
  std::unique_ptr<pf::SqlitePrefStore> store_;
};

double percentile(std::vector<double>& v, double p) {
  auto at = v.begin() + std::ptrdiff_t(p * double(v.size() - 1));
  std::nth_element(v.begin(), at, v.end());
  return *at;
}

void BM_PrefWriteInt(benchmark::State& state) {
  BenchStore store;
  std::vector<std::string> keys;
  for (int i = 0; i < BenchStore::kKeys; ++i) keys.push_back(BenchStore::key(i));
  std::vector<double> micros;
  int32_t value = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    (*store).setInt(keys[size_t(value) % keys.size()], value);
    micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    ++value;
  }
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_PrefWriteInt)->Unit(benchmark::kMicrosecond);

void BM_PrefReadInt(benchmark::State& state) {
  BenchStore store;
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize((*store).getInt(BenchStore::key(i++ % BenchStore::kKeys)));
}
BENCHMARK(BM_PrefReadInt);

void BM_PrefReadText(benchmark::State& state) {
  BenchStore store;
  for (auto _ : state) benchmark::DoNotOptimize((*store).getString("linkAd"));
}
BENCHMARK(BM_PrefReadText);

}  // namespace

BENCHMARK_MAIN();
