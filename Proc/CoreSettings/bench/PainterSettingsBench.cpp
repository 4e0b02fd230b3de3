// Saves and loads a painter of every registered class through its class id, one benchmark
// per class, so that the report gives the time of a save-and-load per painter.

#include "Interfaces/ISettingsPainter.h"
#include "PropertyTree.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using PhotoCore::ISettingsPainter;

void SaveAndLoad(benchmark::State& state, const std::string& classId)
{
    const std::shared_ptr<const ISettingsPainter> painter = ISettingsPainter::CreatePainterSettings(classId);
    for (auto _ : state) {
        PropertyTree tree;
        ISettingsPainter::SerializePtr(tree, painter);
        std::shared_ptr<ISettingsPainter> loaded;
        ISettingsPainter::DeserializePtr(tree, loaded);
        benchmark::DoNotOptimize(loaded);
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const std::string& classId : PhotoCore::RegisteredPainterClassIds())
        benchmark::RegisterBenchmark(("SaveAndLoad/" + classId).c_str(), SaveAndLoad, classId);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
