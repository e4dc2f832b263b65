// Runs every benchmark, then prints for each operation the ratio of our time
// to the reference library's. Benchmarks are named "<operation>/ours" and
// "<operation>/mpfr" (or "/mpc"), registered side by side so both run in the
// same process under the same conditions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.rfind('/');
            if (slash == std::string::npos)
                continue;
            const std::string side = name.substr(slash + 1);
            double& slot = side == "ours" ? times_[name.substr(0, slash)].ours
                                          : times_[name.substr(0, slash)].reference;
            slot = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-24s %12s %12s %8s\n", "operation", "ours (ns)", "ref (ns)", "ratio");
        for (const auto& [operation, t] : times_) {
            if (t.ours > 0 && t.reference > 0)
                std::printf("%-24s %12.1f %12.1f %8.2f\n", operation.c_str(), t.ours, t.reference,
                            t.ours / t.reference);
        }
    }

private:
    struct Times {
        double ours = 0;
        double reference = 0;
    };
    std::map<std::string, Times> times_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
