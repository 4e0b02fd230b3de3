// The settings model against other tree libraries. An edit document (the core settings with
// 20 effects, 200 shapes with nested groups, one painter of every class) is saved and loaded
// through our model; the same keys and values are stored into and read back from
// Boost.PropertyTree, nlohmann::json, QJsonObject and QVariantMap, and from our tree alone,
// with a copy into a flat byte buffer as the limit; one small effect record is saved and
// loaded against nlohmann::json too. After the run it prints every ratio ours/peer, and the
// scaling series: the time per shape of saving and of loading 10 to 100,000 shapes, and of
// loading a chain of nested groups 1 to 256 levels deep.

#include "EffectSettings.h"
#include "IEffectSettings.h"
#include "Interfaces/ISettingsPainter.h"
#include "PropertyTree.h"
#include "SettingsCore.h"
#include "ShapeDocument.h"
#include "ShapeInfo/ShapeInfo.h"
#include "TreeRecipe.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace PhotoCore;
using SettingsBench::Recipe;

// The peers all store the tree that these two sizes produce, so changing either one changes every
// ratio that main prints.
constexpr std::size_t kEffects = 20;
constexpr std::size_t kShapes = 200;

// ---------------------------------------------------------------------------------------
// The edit document

struct EditDocument
{
    // Save writes this under "core", the shapes under "shapes" and the painters under "painters",
    // and Load reads the same three keys.
    SettingsCore core;
    std::vector<ShapeInfo> shapes;
    std::vector<std::shared_ptr<ISettingsPainter>> painters;
};

// Every fourth group of the shapes holds the one before it, so that groups nest.
std::vector<ShapeInfo> NestedShapes(std::size_t count)
{
    std::vector<ShapeInfo> shapes = SettingsBench::Document(count);
    std::size_t groups = 0;
    // The loop starts at 1 so that shapes[i - 1] always exists.
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        // Because of the short-circuit, groups is counted only for group shapes. With groups at 3,
        // 5, 9 and 12, only index 12 (the fourth group) gets a child.
        if (shapes[i].GetImpl().GetShapeType() != ShapeType::Group || ++groups % 4 != 0)
            continue;
        // ShapeInfo keeps its impl behind a pointer to const, so the group is copied into a new
        // GroupInfo before its items can grow.
        auto group = std::make_shared<GroupInfo>(shapes[i].GetImpl().ToGroupInfo());
        // The preceding shape, as it stands at that point, becomes the group's last item. That
        // shape may itself be a group changed earlier in the loop.
        group->m_rendering.m_items.push_back(shapes[i - 1]);
        shapes[i] = ShapeInfo(std::shared_ptr<const ShapeInfoBase>(group));
    }
    return shapes;
}

EditDocument MakeEditDocument()
{
    EditDocument document;
    const std::vector<std::string> effectIds = RegisteredEffectClassIds();
    // The empty check keeps the modulo below from dividing by zero; with no registered effects the
    // effect list stays empty.
    for (std::size_t i = 0; i < kEffects && !effectIds.empty(); ++i) {
        std::shared_ptr<IEffectSettings> effect =
            IEffectSettings::CreateEffectSettings(effectIds[(i * 7) % effectIds.size()]);
        SettingsBench::Perturb(*effect);
        document.core.SettingsEffects().Effects().push_back(std::move(effect));
    }
    document.shapes = NestedShapes(kShapes);
    for (const std::string& classId : RegisteredPainterClassIds())
        document.painters.push_back(ISettingsPainter::CreatePainterSettings(classId));
    return document;
}

PropertyTree Save(const EditDocument& document)
{
    PropertyTree tree;
    document.core.Serialize(tree["core"]);
    ShapeInfo::SerializeList(tree["shapes"], document.shapes);
    PropertyTree::List& painters = tree["painters"].convertToList();
    // The list is sized first so that each painter is written into its own slot by index.
    painters.resize(document.painters.size());
    for (std::size_t i = 0; i < document.painters.size(); ++i)
        ISettingsPainter::SerializePtr(painters[i], document.painters[i]);
    return tree;
}

void Load(const PropertyTree& tree, EditDocument& document)
{
    document.core.Deserialize(tree["core"]);
    document.shapes.clear();
    ShapeInfo::DeserializeList(tree["shapes"], document.shapes);
    const PropertyTree::List& painters = tree["painters"].getList();
    // Resizing gives DeserializePtr one pointer slot for each saved painter, and it fills that
    // slot in place.
    document.painters.resize(painters.size());
    for (std::size_t i = 0; i < painters.size(); ++i)
        ISettingsPainter::DeserializePtr(painters[i], document.painters[i]);
}

std::size_t NodeCount(const PropertyTree& tree)
{
    // The count includes this node. A scalar or null adds only itself, so a map holding two
    // scalars counts 3.
    std::size_t count = 1;
    if (tree.isMap())
        for (const auto& [key, child] : tree.getMap())
            count += NodeCount(child);
    else if (tree.isList())
        for (const PropertyTree& child : tree.getList())
            count += NodeCount(child);
    return count;
}

struct Fixture
{
    EditDocument document = MakeEditDocument();
    // Members are initialised in declaration order, so the document exists before it is saved
    // here. The recipe holds the keys and values that every peer stores.
    Recipe recipe = SettingsBench::ToRecipe(Save(document));
};

const Fixture& TheFixture()
{
    // A function-local static is built once, on its first call. main calls this before any
    // benchmark runs, so the build is never timed.
    static const Fixture fixture;
    return fixture;
}

// ---------------------------------------------------------------------------------------
// Our tree alone

void Store(PropertyTree& target, const Recipe& recipe)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        // A null leaves the target as it was constructed.
        break;
    case Recipe::Kind::Bool:
        target = PropertyTree(PropertyTreeScalar(recipe.boolValue));
        break;
    case Recipe::Kind::Int:
        target = PropertyTree(PropertyTreeScalar(recipe.intValue));
        break;
    case Recipe::Kind::Double:
        target = PropertyTree(PropertyTreeScalar(recipe.doubleValue));
        break;
    case Recipe::Kind::String:
        target = PropertyTree(PropertyTreeScalar(recipe.stringValue));
        break;
    case Recipe::Kind::Map: {
        // For a map, each child is stored into the entry under its own key; for a list, the list
        // is sized first and each child is stored by index.
        PropertyTree::Map& map = target.convertToMap();
        for (const Recipe& child : recipe.children)
            Store(map[child.key], child);
        break;
    }
    case Recipe::Kind::List: {
        PropertyTree::List& list = target.convertToList();
        list.resize(recipe.children.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            Store(list[i], recipe.children[i]);
        break;
    }
    }
}

void Load(const PropertyTree& source, const Recipe& recipe, double& sink)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool: {
        bool value = false;
        source.getScalar().convertTo(value);
        sink += value ? 1.0 : 0.0;
        break;
    }
    case Recipe::Kind::Int:
        sink += static_cast<double>(source.getScalar().toInt());
        break;
    case Recipe::Kind::Double:
        sink += source.getScalar().toDouble();
        break;
    case Recipe::Kind::String:
        sink += static_cast<double>(source.getScalar().toString().size());
        break;
    case Recipe::Kind::Map:
        for (const Recipe& child : recipe.children)
            Load(source.getMap().at(child.key), child, sink);
        break;
    case Recipe::Kind::List:
        for (std::size_t i = 0; i < recipe.children.size(); ++i)
            Load(source.getList()[i], recipe.children[i], sink);
        break;
    }
}

// ---------------------------------------------------------------------------------------
// nlohmann::json

void Store(nlohmann::json& target, const Recipe& recipe)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        target = recipe.boolValue;
        break;
    case Recipe::Kind::Int:
        target = recipe.intValue;
        break;
    case Recipe::Kind::Double:
        target = recipe.doubleValue;
        break;
    case Recipe::Kind::String:
        target = recipe.stringValue;
        break;
    case Recipe::Kind::Map:
        // These containers are set explicitly so that an empty map stays a JSON object and an
        // empty list a JSON array, rather than null.
        target = nlohmann::json::object();
        for (const Recipe& child : recipe.children)
            Store(target[child.key], child);
        break;
    case Recipe::Kind::List:
        target = nlohmann::json::array();
        for (const Recipe& child : recipe.children)
            Store(target.emplace_back(), child);
        break;
    }
}

void Load(const nlohmann::json& source, const Recipe& recipe, double& sink)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        sink += source.get<bool>() ? 1.0 : 0.0;
        break;
    case Recipe::Kind::Int:
        sink += static_cast<double>(source.get<std::int64_t>());
        break;
    case Recipe::Kind::Double:
        sink += source.get<double>();
        break;
    case Recipe::Kind::String:
        // get_ref reads the string in place without copying it.
        sink += static_cast<double>(source.get_ref<const std::string&>().size());
        break;
    case Recipe::Kind::Map:
        for (const Recipe& child : recipe.children)
            Load(source.at(child.key), child, sink);
        break;
    case Recipe::Kind::List:
        for (std::size_t i = 0; i < recipe.children.size(); ++i)
            Load(source[i], recipe.children[i], sink);
        break;
    }
}

// ---------------------------------------------------------------------------------------
// Qt: keys and texts as a Qt program holds them, made once outside the timing

struct QtRecipe
{
    // The pointer refers into the fixture's recipe, which is a static, so it stays valid for the
    // whole run.
    const Recipe* recipe = nullptr;
    // The key and the text are converted to QString once, here, so the timed passes leave out the
    // conversion from std::string.
    QString key;
    QString text;
    std::vector<QtRecipe> children;
};

QtRecipe ToQtRecipe(const Recipe& recipe)
{
    QtRecipe made;
    made.recipe = &recipe;
    made.key = QString::fromStdString(recipe.key);
    made.text = QString::fromStdString(recipe.stringValue);
    for (const Recipe& child : recipe.children)
        made.children.push_back(ToQtRecipe(child));
    return made;
}

QJsonValue ToJsonValue(const QtRecipe& node)
{
    switch (node.recipe->kind) {
    case Recipe::Kind::Null:
        return QJsonValue();
    case Recipe::Kind::Bool:
        return QJsonValue(node.recipe->boolValue);
    case Recipe::Kind::Int:
        // The cast to qint64 picks the 64-bit constructor, so no integer is narrowed.
        return QJsonValue(static_cast<qint64>(node.recipe->intValue));
    case Recipe::Kind::Double:
        return QJsonValue(node.recipe->doubleValue);
    case Recipe::Kind::String:
        return QJsonValue(node.text);
    case Recipe::Kind::Map: {
        QJsonObject object;
        for (const QtRecipe& child : node.children)
            object.insert(child.key, ToJsonValue(child));
        return object;
    }
    case Recipe::Kind::List: {
        QJsonArray array;
        for (const QtRecipe& child : node.children)
            array.append(ToJsonValue(child));
        return array;
    }
    }
    // Reached only for a value outside the enumeration.
    return QJsonValue();
}

QVariant ToVariant(const QtRecipe& node)
{
    switch (node.recipe->kind) {
    case Recipe::Kind::Null:
        return QVariant();
    case Recipe::Kind::Bool:
        return QVariant(node.recipe->boolValue);
    case Recipe::Kind::Int:
        return QVariant(static_cast<qlonglong>(node.recipe->intValue));
    case Recipe::Kind::Double:
        return QVariant(node.recipe->doubleValue);
    case Recipe::Kind::String:
        return QVariant(node.text);
    case Recipe::Kind::Map: {
        QVariantMap map;
        for (const QtRecipe& child : node.children)
            map.insert(child.key, ToVariant(child));
        return map;
    }
    case Recipe::Kind::List: {
        QVariantList list;
        // QVariantList takes its size as int.
        list.reserve(static_cast<int>(node.children.size()));
        for (const QtRecipe& child : node.children)
            list.append(ToVariant(child));
        return list;
    }
    }
    return QVariant();
}

// The containers of the two Qt trees; their scalars read alike.
QJsonObject MapOf(const QJsonValue& value)
{
    // The object is returned by value. At the call site it binds to a const reference, which
    // extends the temporary's life to the end of that block.
    return value.toObject();
}

const QVariantMap& MapOf(const QVariant& value)
{
    // This relies on ToVariant having stored a QVariantMap for every Map node. The map is read in
    // place rather than through a conversion.
    return *static_cast<const QVariantMap*>(value.constData());
}

QJsonArray ListOf(const QJsonValue& value)
{
    return value.toArray();
}

const QVariantList& ListOf(const QVariant& value)
{
    return *static_cast<const QVariantList*>(value.constData());
}

template <class Value>
void LoadQt(const Value& source, const QtRecipe& node, double& sink)
{
    switch (node.recipe->kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        sink += source.toBool() ? 1.0 : 0.0;
        break;
    case Recipe::Kind::Int:
    case Recipe::Kind::Double:
        sink += source.toDouble();
        break;
    case Recipe::Kind::String:
        sink += static_cast<double>(source.toString().size());
        break;
    case Recipe::Kind::Map: {
        const auto& map = MapOf(source);
        for (const QtRecipe& child : node.children)
            LoadQt(map.value(child.key), child, sink);
        break;
    }
    case Recipe::Kind::List: {
        const auto& list = ListOf(source);
        for (std::size_t i = 0; i < node.children.size(); ++i)
            LoadQt(list.at(static_cast<int>(i)), node.children[i], sink);
        break;
    }
    }
}

const QtRecipe& TheQtRecipe()
{
    // This is built once from the fixture's recipe, so every Qt pass reuses the same QString keys
    // and texts.
    static const QtRecipe recipe = ToQtRecipe(TheFixture().recipe);
    return recipe;
}

// ---------------------------------------------------------------------------------------
// The limit: the values copied into one byte buffer and back, keys and shape left out

template <class T>
void Put(std::vector<char>& buffer, const T& value)
{
    const std::size_t at = buffer.size();
    // The value's raw bytes are appended at the end. memcpy needs no alignment, so any offset
    // works.
    buffer.resize(at + sizeof value);
    std::memcpy(buffer.data() + at, &value, sizeof value);
}

void Store(std::vector<char>& buffer, const Recipe& recipe)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        Put(buffer, recipe.boolValue);
        break;
    case Recipe::Kind::Int:
        Put(buffer, recipe.intValue);
        break;
    case Recipe::Kind::Double:
        Put(buffer, recipe.doubleValue);
        break;
    case Recipe::Kind::String:
        // The length is written before the bytes so that Load knows how many characters to take.
        Put(buffer, recipe.stringValue.size());
        buffer.insert(buffer.end(), recipe.stringValue.begin(), recipe.stringValue.end());
        break;
    case Recipe::Kind::Map:
    case Recipe::Kind::List:
        // Maps and lists write only their children's values. Load walks the same recipe to know
        // the layout, so neither keys nor structure are stored.
        for (const Recipe& child : recipe.children)
            Store(buffer, child);
        break;
    }
}

template <class T>
T Take(const char*& at)
{
    T value;
    // Copying out with memcpy reads a value at any offset, aligned or not, and the cursor moves
    // past it.
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

void Load(const char*& at, const Recipe& recipe, double& sink)
{
    switch (recipe.kind) {
    case Recipe::Kind::Null:
        break;
    case Recipe::Kind::Bool:
        sink += Take<bool>(at) ? 1.0 : 0.0;
        break;
    case Recipe::Kind::Int:
        sink += static_cast<double>(Take<std::int64_t>(at));
        break;
    case Recipe::Kind::Double:
        sink += Take<double>(at);
        break;
    case Recipe::Kind::String: {
        const auto size = Take<std::size_t>(at);
        const std::string text(at, size);
        at += size;
        sink += static_cast<double>(text.size());
        break;
    }
    case Recipe::Kind::Map:
    case Recipe::Kind::List:
        for (const Recipe& child : recipe.children)
            Load(at, child, sink);
        break;
    }
}

// ---------------------------------------------------------------------------------------
// The edit document, once per library

void BM_Ours(benchmark::State& state)
{
    // The reference is taken before the loop, so building the fixture is not part of the timing.
    const EditDocument& document = TheFixture().document;
    for (auto _ : state) {
        // A fresh document in each pass means its construction and destruction are timed along
        // with the save and the load.
        EditDocument loaded;
        Load(Save(document), loaded);
        benchmark::DoNotOptimize(loaded);
    }
}
// UseRealTime reports wall-clock time rather than CPU time for every benchmark here.
BENCHMARK(BM_Ours)->UseRealTime();

void BM_OurTreeAlone(benchmark::State& state)
{
    const Recipe& recipe = TheFixture().recipe;
    for (auto _ : state) {
        PropertyTree tree;
        Store(tree, recipe);
        double sink = 0.0;
        Load(tree, recipe, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_OurTreeAlone)->UseRealTime();

void BM_BoostPropertyTree(benchmark::State& state)
{
    const Recipe& recipe = TheFixture().recipe;
    for (auto _ : state) {
        SettingsBench::BoostTree::ptree tree;
        SettingsBench::BoostTree::Store(tree, recipe);
        double sink = 0.0;
        SettingsBench::BoostTree::Load(tree, recipe, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_BoostPropertyTree)->UseRealTime();

void StoreLoadNlohmannJson(benchmark::State& state, const Recipe& recipe)
{
    // This is shared by the full document and the small record, so the two nlohmann::json times
    // come from the same code.
    for (auto _ : state) {
        nlohmann::json tree;
        Store(tree, recipe);
        double sink = 0.0;
        Load(tree, recipe, sink);
        benchmark::DoNotOptimize(sink);
    }
}

void BM_NlohmannJson(benchmark::State& state)
{
    StoreLoadNlohmannJson(state, TheFixture().recipe);
}
BENCHMARK(BM_NlohmannJson)->UseRealTime();

void BM_QJsonObject(benchmark::State& state)
{
    const QtRecipe& recipe = TheQtRecipe();
    for (auto _ : state) {
        // The tree is built from the prepared QtRecipe, so no string conversion is timed.
        const QJsonValue tree = ToJsonValue(recipe);
        double sink = 0.0;
        LoadQt(tree, recipe, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_QJsonObject)->UseRealTime();

void BM_QVariantMap(benchmark::State& state)
{
    const QtRecipe& recipe = TheQtRecipe();
    for (auto _ : state) {
        const QVariant tree = ToVariant(recipe);
        double sink = 0.0;
        LoadQt(tree, recipe, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_QVariantMap)->UseRealTime();

void BM_FlatBuffer(benchmark::State& state)
{
    const Recipe& recipe = TheFixture().recipe;
    for (auto _ : state) {
        // The buffer starts empty in each pass, so its growth allocations are part of the limit's
        // time.
        std::vector<char> buffer;
        Store(buffer, recipe);
        const char* at = buffer.data();
        double sink = 0.0;
        Load(at, recipe, sink);
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_FlatBuffer)->UseRealTime();

// ---------------------------------------------------------------------------------------
// A small record: one effect saved and loaded whole, against its keys and values in
// nlohmann::json

constexpr const char* kSmallRecordClass = "EFFECT_ACID";

struct SmallRecord
{
    std::shared_ptr<const IEffectSettings> effect;
    Recipe recipe;
};

const SmallRecord& TheSmallRecord()
{
    // The effect is saved once, and its tree becomes the recipe, so nlohmann::json stores the same
    // keys and values as the saved effect.
    static const SmallRecord record = [] {
        std::shared_ptr<IEffectSettings> effect = IEffectSettings::CreateEffectSettings(kSmallRecordClass);
        SettingsBench::Perturb(*effect);
        PropertyTree tree;
        EffectSettings::SerializePtr(tree, effect);
        return SmallRecord{effect, SettingsBench::ToRecipe(tree)};
    }();
    return record;
}

void BM_SmallRecordOurs(benchmark::State& state)
{
    const SmallRecord& record = TheSmallRecord();
    for (auto _ : state) {
        PropertyTree tree;
        EffectSettings::SerializePtr(tree, record.effect);
        std::shared_ptr<IEffectSettings> loaded;
        EffectSettings::DeserializePtr(tree, loaded);
        // Only the raw pointer is passed, which is enough to keep the load from being dropped.
        benchmark::DoNotOptimize(loaded.get());
    }
}
BENCHMARK(BM_SmallRecordOurs)->UseRealTime();

void BM_SmallRecordNlohmannJson(benchmark::State& state)
{
    StoreLoadNlohmannJson(state, TheSmallRecord().recipe);
}
BENCHMARK(BM_SmallRecordNlohmannJson)->UseRealTime();

// ---------------------------------------------------------------------------------------
// Scaling

void CountShapes(benchmark::State& state, std::size_t shapes)
{
    // The rate flag multiplies the count by the iterations and divides by the time, and kInvert
    // turns that into seconds per shape. At 1,000 shapes and 2 ms a pass, it reports 2 µs.
    state.counters["per_shape"] = benchmark::Counter(static_cast<double>(shapes),
                                                     benchmark::Counter::kIsIterationInvariantRate
                                                         | benchmark::Counter::kInvert);
}

// Every size is timed in the same state: after one untimed pass, so that the memory a pass
// needs is the process's already. A first pass also pays for the system handing out fresh
// pages (several microseconds per 4 KiB page on a virtual machine), which the many passes
// timed at 1,000 shapes never see; its time per shape is reported on its own as first_pass.
template <class Pass>
void TimePerShape(benchmark::State& state, std::size_t count, Pass pass)
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    // The first pass is timed with steady_clock outside the state loop, so it never enters the
    // benchmark's own mean.
    const std::chrono::duration<double> firstPass = std::chrono::steady_clock::now() - start;
    for (auto _ : state)
        pass();
    CountShapes(state, count);
    // This is seconds per shape. A first pass over 100,000 shapes that takes 0.5 s reports 5 µs.
    state.counters["first_pass"] = firstPass.count() / static_cast<double>(count);
}

void BM_SaveShapes(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    // The shapes are built before the timing, so each pass measures only the save.
    const std::vector<ShapeInfo> shapes = SettingsBench::Document(count);
    TimePerShape(state, count, [&shapes] {
        PropertyTree saved = SettingsBench::Saved(shapes);
        benchmark::DoNotOptimize(saved);
    });
}
BENCHMARK(BM_SaveShapes)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime();

void BM_LoadShapes(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    // The tree is saved once; each pass reads it into a new vector, so the list never carries
    // shapes over from a previous pass.
    const PropertyTree saved = SettingsBench::Saved(SettingsBench::Document(count));
    TimePerShape(state, count, [&saved] {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(saved, loaded);
        benchmark::DoNotOptimize(loaded);
    });
}
BENCHMARK(BM_LoadShapes)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000)->UseRealTime();

// Every depth loads the same number of shapes, so the times can be compared across depths.
constexpr std::size_t kChainShapes = 511;

void BM_LoadNestedChain(benchmark::State& state)
{
    const PropertyTree tree =
        SettingsBench::Saved(SettingsBench::Chain(kChainShapes, static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        std::vector<ShapeInfo> loaded;
        ShapeInfo::DeserializeList(tree, loaded);
        benchmark::DoNotOptimize(loaded);
    }
    CountShapes(state, kChainShapes);
}
BENCHMARK(BM_LoadNestedChain)->Arg(1)->Arg(8)->Arg(64)->Arg(256)->UseRealTime();

void PrintRatio(const char* label, double ours, double other)
{
    // If either mean is not positive, the line prints n/a instead of dividing.
    if (ours > 0.0 && other > 0.0)
        std::printf("  %-34s %8.2f\n", label, ours / other);
    else
        std::printf("  %-34s %8s\n", label, "n/a");
}

} // namespace

int main(int argc, char** argv)
{
#ifdef __GLIBC__
    // glibc hands the top of its heap back to the system whenever more than 128 KiB lies free
    // there, so every pass over 100,000 shapes would fault its pages in anew while the passes
    // over 1,000 reuse theirs. Keeping freed memory puts every size in the same state; the
    // first_pass column shows what fresh pages add.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // This first call builds the fixture, and the document is saved once more to count its nodes
    // before the run.
    std::printf("edit document: %zu tree nodes\n", NodeCount(Save(TheFixture().document)));

    // The reporter collects each benchmark's mean by name, and main reads the means back after the
    // run for the ratios.
    SettingsBench::MeanReporter times;
    benchmark::RunSpecifiedBenchmarks(&times);

    const double ours = times.MeanOf("BM_Ours");
    std::printf("\nedit document save+load, ours/peer (below 1: ours is faster)\n");
    PrintRatio("ours/Boost.PropertyTree", ours, times.MeanOf("BM_BoostPropertyTree"));
    PrintRatio("ours/nlohmann::json", ours, times.MeanOf("BM_NlohmannJson"));
    PrintRatio("ours/QJsonObject", ours, times.MeanOf("BM_QJsonObject"));
    PrintRatio("ours/QVariantMap", ours, times.MeanOf("BM_QVariantMap"));
    PrintRatio("ours/our tree alone", ours, times.MeanOf("BM_OurTreeAlone"));
    PrintRatio("ours/flat byte buffer (the limit)", ours, times.MeanOf("BM_FlatBuffer"));
    std::printf("\nsmall record (%s) save+load, ours/peer\n", kSmallRecordClass);
    PrintRatio("ours/nlohmann::json", times.MeanOf("BM_SmallRecordOurs"), times.MeanOf("BM_SmallRecordNlohmannJson"));

    for (const char* step : {"Save", "Load"}) {
        const std::string series = std::string("BM_") + step + "Shapes/";
        // The first letter of the step chooses the word in the heading.
        std::printf("\nshapes, %s, time per shape against 1,000 shapes\n", step[0] == 'S' ? "saved" : "loaded");
        // The baseline is the time per shape at 1,000. If 10,000 shapes take 30 ms (3 µs each) and
        // 1,000 take 2 ms (2 µs each), the 10,000 row prints 1.50.
        const double perShapeAt1k = times.MeanOf(series + "1000") / 1000.0;
        for (const int count : {10, 100, 1000, 10000, 100000}) {
            const std::string label = std::to_string(count) + " shapes";
            PrintRatio(label.c_str(), times.MeanOf(series + std::to_string(count)) / count, perShapeAt1k);
        }
    }
    std::printf("\nnested chain of %zu shapes loaded, against one level\n", kChainShapes);
    // One level is the baseline, so the first row always prints 1.00 when its mean is present.
    const double flat = times.MeanOf("BM_LoadNestedChain/1");
    for (const int depth : {1, 8, 64, 256}) {
        const std::string label = std::to_string(depth) + " levels deep";
        PrintRatio(label.c_str(), times.MeanOf("BM_LoadNestedChain/" + std::to_string(depth)), flat);
    }
    benchmark::Shutdown();
    return 0;
}
