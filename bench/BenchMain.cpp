// The one main() of prank_bench: every other bench/*.cpp only registers benchmarks. With
// --cold-load SCENE it is instead the fresh process a cold-load benchmark times.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench/ColdLoad.h"

int main(int argc, char** argv) {
    if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--cold-load")
        return bench::ColdLoadMain(argv[2], argc == 4 ? argv[3] : nullptr);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
