// The benchmark program's entry: the usual report, then each yardstick beside what it
// measures. A benchmark named ".../reference" is the plain way of doing what its
// siblings (the same name up to the last part) do fast; after the run every sibling is
// listed with how many times faster than its reference it was, on the same inputs in the
// same run. With repetitions the medians are compared.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.str();
      Timing& t = timings_[name];
      // A median, once there is one, wins over the single runs it summarises.
      if (median || !t.median) t = {run.GetAdjustedCPUTime(), median, run.time_unit};
      if (!seen_.count(name)) {
        seen_[name] = true;
        order_.push_back(name);
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    bool header = false;
    for (const std::string& name : order_) {
      const auto slash = name.rfind('/');
      if (slash == std::string::npos || name.substr(slash + 1) == "reference") continue;
      const auto ref = timings_.find(name.substr(0, slash) + "/reference");
      if (ref == timings_.end()) continue;
      const Timing& fast = timings_[name];
      if (fast.cpu <= 0 || ref->second.unit != fast.unit) continue;
      if (!header) {
        std::printf("\n%-60s %14s %14s %8s\n", "against its reference (CPU time)", "reference",
                    "this", "ratio");
        header = true;
      }
      const char* unit = benchmark::GetTimeUnitString(fast.unit);
      std::printf("%-60s %11.3f %-2s %11.3f %-2s %7.2fx%s\n", name.c_str(), ref->second.cpu, unit,
                  fast.cpu, unit, ref->second.cpu / fast.cpu, fast.median ? " (medians)" : "");
    }
    std::fflush(stdout);
  }

 private:
  struct Timing {
    double cpu = 0;
    bool median = false;
    benchmark::TimeUnit unit = benchmark::kNanosecond;
  };
  std::map<std::string, Timing> timings_;
  std::map<std::string, bool> seen_;
  std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
