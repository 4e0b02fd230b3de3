#include "PropertyTree.h"
#include "PropertyTreeBlocks_p.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t kCacheLine = 64;

[[noreturn]] void ThrowMissingKey()
{
    throw std::out_of_range("invalid map<K, T> key");
}

// Freed blocks of map entries, kept for the same thread's next maps. A saved tree is thousands
// of small blocks freed together after the save; handed back to malloc they merge into the top
// of its heap, which glibc gives back to the system once more than 128 KiB lies free there, and
// the next save faults every page in again: at 10,000 shapes 2,500 faults a save and several
// times the time per shape of 1,000 (ShapeSaveMemoryBench). Kept here, the blocks come back as
// they were, and the allocator's own free memory stays between them, out of the top.
//
// A block is kept under its exact size (16-byte steps: blocks are made of 16-byte pieces), so
// no room is lost and a map of a given shape finds what the last one of that shape left; a
// record's map, as a shape saves one, is a few hundred bytes to a kilobyte or two. Each thread
// keeps its own, so no lock is needed; a tree freed on another thread than it was made on is
// kept there. The bound keeps a 10,000-shape save's blocks (about 17 MB) with room to spare;
// past it, and for larger blocks (rare maps of more than about forty keys), blocks go back to
// the allocator. What a thread keeps is freed when it ends.
//
// Under AddressSanitizer a kept block is poisoned, so reading a freed map is reported as before
// (as "use-after-poison") until the block is used again.
namespace BlockCache {

constexpr std::size_t kStep = 16;
constexpr std::size_t kSizes = PropertyTreeBlocks::kLargestKept / kStep;

// The blocks of one size, in address order. A tree made from fresh memory lies in it in the
// order it was written, and walking it in that order (saving, freeing) runs through memory
// that the processor fetches ahead; a tree's blocks come back in another order (entries go in
// key order, a map after its entries), and reused as they came, a tree made again would be
// scattered more with each save. The addresses are kept apart from the blocks, so that taking
// one reads nothing from a block that is out of cache.
struct Queue
{
    // [first, end) is kept: the run before split is in order, and blocks that came back since
    // it was last taken from are after it, in order unless unsorted.
    void** blocks;
    std::uint32_t first;
    std::uint32_t split;
    std::uint32_t end;
    std::uint32_t capacity;
    bool unsorted;

    bool push(void* block) noexcept
    {
        if (end == capacity) {
            if (first > 0) {
                std::memmove(blocks, blocks + first, (end - first) * sizeof(void*));
                end -= first;
                split -= first;
                first = 0;
            } else {
                const std::uint32_t grown = capacity == 0 ? 64 : capacity * 2;
                void* moved = std::realloc(blocks, grown * sizeof(void*));
                if (moved == nullptr)
                    return false;
                blocks = static_cast<void**>(moved);
                capacity = grown;
            }
        }
        blocks[end++] = block;
        // A tree's blocks come back nearly in order (a map after its entries); a few steps
        // place one, and a later take sorts what they did not.
        constexpr int kSteps = 16;
        std::uint32_t at = end - 1;
        for (int step = 0; step < kSteps && at > split && std::less<>()(block, blocks[at - 1]); ++step, --at)
            std::swap(blocks[at], blocks[at - 1]);
        if (at > split && std::less<>()(block, blocks[at - 1]))
            unsorted = true;
        return true;
    }

    void* pop() noexcept
    {
        if (first == end)
            return nullptr;
        // A block or two that just came back (a small tree made and freed again and again) is
        // still in cache: it goes out first.
        constexpr std::uint32_t kRecent = 4;
        if (end > split && end - split <= kRecent) {
            void* block = blocks[--end];
            if (end == split)
                unsorted = false;
            if (first == end)
                first = split = end = 0;
            return block;
        }
        if (split < end) {
            if (unsorted)
                std::sort(blocks + first, blocks + end, std::less<>());
            else if (split > first && std::less<>()(blocks[split], blocks[split - 1]))
                std::inplace_merge(blocks + first, blocks + split, blocks + end, std::less<>());
            split = end;
            unsorted = false;
        }
        void* block = blocks[first++];
        if (first == end)
            first = split = end = 0;
        else
            __builtin_prefetch(blocks[first], 1); // the next map of this size comes soon
        return block;
    }
};

// The state of a thread's blocks, made when it first keeps one.
struct Kept
{
    Queue bySize[kSizes + 1]; // in steps
    std::size_t bytes;
    std::size_t blocks;
};

// Plain pointers in the thread's static storage: each take and give reads them without a call
// (a map of a small record takes and gives only a block or two), and they stay readable through
// the thread's end, after the closer below has run.
thread_local Kept* t_kept __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local bool t_closed __attribute__((tls_model("initial-exec"))) = false;

// Frees what the thread keeps when it ends; trees freed after that free their blocks at once.
struct Closer
{
    bool armed = false;
    ~Closer();
};

thread_local Closer t_closer;

std::size_t RoundedSize(std::size_t bytes) noexcept
{
    return (bytes + kStep - 1) / kStep * kStep;
}

void* Take(std::size_t bytes)
{
    const std::size_t size = RoundedSize(bytes);
    if (Kept* kept = t_kept; kept != nullptr && size <= PropertyTreeBlocks::kLargestKept) {
        if (void* block = kept->bySize[size / kStep].pop()) {
            ASAN_UNPOISON_MEMORY_REGION(block, size);
            kept->bytes -= size;
            --kept->blocks;
            return block;
        }
    }
    return ::operator new(size);
}

Kept* StartKeeping() noexcept
{
    if (t_closed)
        return nullptr;
    auto* kept = static_cast<Kept*>(std::calloc(1, sizeof(Kept)));
    if (kept != nullptr) {
        t_closer.armed = true; // the first use registers its destructor with the thread
        t_kept = kept;
    }
    return kept;
}

void Give(void* block, std::size_t bytes) noexcept
{
    const std::size_t size = RoundedSize(bytes);
    Kept* kept = t_kept;
    if (kept == nullptr && size <= PropertyTreeBlocks::kLargestKept)
        kept = StartKeeping();
    if (kept == nullptr || size > PropertyTreeBlocks::kLargestKept
        || kept->bytes + size > PropertyTreeBlocks::kKeptBytesLimit || !kept->bySize[size / kStep].push(block)) {
        ::operator delete(block);
        return;
    }
    kept->bytes += size;
    ++kept->blocks;
    ASAN_POISON_MEMORY_REGION(block, size);
}

Closer::~Closer()
{
    t_closed = true;
    Kept* kept = std::exchange(t_kept, nullptr);
    if (kept == nullptr)
        return;
    for (Queue& queue : kept->bySize) {
        for (std::uint32_t i = queue.first; i < queue.end; ++i)
            ::operator delete(queue.blocks[i]);
        std::free(queue.blocks);
    }
    std::free(kept);
}

} // namespace BlockCache

} // namespace

PropertyTreeBlocks::Kept PropertyTreeBlocks::KeptByThisThread() noexcept
{
    const BlockCache::Kept* kept = BlockCache::t_kept;
    return kept == nullptr ? Kept{} : Kept{kept->bytes, kept->blocks};
}

// ---------------------------------------------------------------------------------------
// Map

PropertyTree::Map::Block* PropertyTree::Map::Block::Make(std::uint32_t capacity, std::uint32_t slots, Block* older)
{
    static_assert(sizeof(Block) % alignof(Entry) == 0 && sizeof(Entry) % alignof(Slot) == 0);
    const std::size_t bytes = BytesOf(capacity, slots);
    void* raw = BlockCache::Take(bytes);
    // Memory handed back by the allocator is mostly out of cache once a saved tree outgrows
    // it; asking for all of it now lets its lines arrive together instead of key by key.
    for (std::size_t line = 0; line < bytes; line += kCacheLine)
        __builtin_prefetch(static_cast<char*>(raw) + line, 1);
    return new (raw) Block{older, nullptr, nullptr, capacity, 0};
}

PropertyTree::Map::Map(const Map& other)
{
    if (other.m_size == 0)
        return;
    // One block, its entries in key order.
    grow(other.m_size);
    try {
        for (std::uint32_t rank = 0; rank < other.m_size; ++rank) {
            Entry* entry = new (&m_newest->entries()[rank]) Entry(*other.m_slots[rank].entry);
            m_slots[rank] = Slot{other.m_slots[rank].prefix, entry};
            ++m_size;
        }
    } catch (...) {
        release();
        throw;
    }
    m_newest->used = m_size;
}

PropertyTree::Map::Map(Map&& other) noexcept
    : m_slots(std::exchange(other.m_slots, nullptr))
    , m_newest(std::exchange(other.m_newest, nullptr))
    , m_free(std::exchange(other.m_free, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_capacity(std::exchange(other.m_capacity, 0))
{
    if (m_newest != nullptr)
        m_newest->owner = this;
}

PropertyTree::Map& PropertyTree::Map::operator=(const Map& other)
{
    if (this != &other)
        *this = Map(other);
    return *this;
}

PropertyTree::Map& PropertyTree::Map::operator=(Map&& other) noexcept
{
    if (this != &other) {
        release();
        new (this) Map(std::move(other));
    }
    return *this;
}

PropertyTree::Map::~Map()
{
    release();
}

void PropertyTree::Map::release() noexcept
{
    for (std::uint32_t rank = 0; rank < m_size; ++rank)
        m_slots[rank].entry->~Entry();
    // Each block holds the slots of the map as it was when the block came: of every place up
    // to its own.
    std::uint32_t slots = m_capacity;
    for (Block* block = m_newest; block != nullptr;) {
        Block* older = block->older;
        const std::uint32_t capacity = block->capacity;
        BlockCache::Give(block, Block::BytesOf(capacity, slots));
        slots -= capacity;
        block = older;
    }
    m_slots = nullptr;
    m_newest = nullptr;
    m_free = nullptr;
    m_size = 0;
    m_capacity = 0;
}

void PropertyTree::Map::clear() noexcept
{
    release();
}

void PropertyTree::Map::reserve(size_type count)
{
    if (count > m_capacity)
        grow(count - m_capacity);
}

void PropertyTree::Map::grow(size_type added)
{
    const size_type capacity = m_capacity + added;
    if (capacity > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("PropertyTree: map too large");
    Block* block = Block::Make(static_cast<std::uint32_t>(added), static_cast<std::uint32_t>(capacity), m_newest);
    if (m_newest != nullptr) {
        // Places the newest block has left would be out of reach once it is no longer newest.
        for (std::uint32_t place = m_newest->used; place < m_newest->capacity; ++place)
            m_free = new (static_cast<void*>(&m_newest->entries()[place])) void*(m_free);
        m_newest->used = m_newest->capacity;
        m_newest->newer = block;
        std::memcpy(block->slotArray(), m_slots, m_size * sizeof(Slot));
    }
    block->owner = this;
    m_newest = block;
    m_slots = block->slotArray();
    m_capacity = static_cast<std::uint32_t>(capacity);
}

void PropertyTree::Map::prefetch() const noexcept
{
    const auto fetch = [](const void* begin, const void* end) {
        for (auto* line = static_cast<const char*>(begin); line < end; line += kCacheLine)
            __builtin_prefetch(line);
    };
    if (m_newest == nullptr)
        return;
    fetch(m_newest, m_slots + m_size);
    for (Block* block = m_newest->older; block != nullptr; block = block->older)
        fetch(block, block->entries() + block->used);
}

PropertyTree& PropertyTree::Map::at(std::string_view key)
{
    PropertyTree* value = lookup(key);
    if (value == nullptr)
        ThrowMissingKey();
    return *value;
}

const PropertyTree& PropertyTree::Map::at(std::string_view key) const
{
    const PropertyTree* value = lookup(key);
    if (value == nullptr)
        ThrowMissingKey();
    return *value;
}

PropertyTree::Entry& PropertyTree::Map::insertAt(std::uint32_t rank, std::string_view key, std::uint32_t prefix,
                                                 PropertyTree value)
{
    // Most maps are records of a few to a dozen keys: the first block holds four, and each
    // later one half of what the map holds, so that a record map wastes little room.
    if (m_size == m_capacity)
        grow(m_capacity < 8 ? 4 : m_capacity / 2);
    void* place;
    if (m_free != nullptr) {
        place = m_free;
        m_free = *std::launder(static_cast<void**>(place));
    } else {
        place = &m_newest->entries()[m_newest->used++];
    }
    Entry* entry;
    try {
        entry = new (place)
            Entry(std::piecewise_construct, std::forward_as_tuple(key.data(), key.size()),
                  std::forward_as_tuple(std::move(value)));
    } catch (...) {
        m_free = new (place) void*(m_free);
        throw;
    }
    std::memmove(m_slots + rank + 1, m_slots + rank, (m_size - rank) * sizeof(Slot));
    m_slots[rank] = Slot{prefix, entry};
    ++m_size;
    return *entry;
}

std::pair<PropertyTree::Map::iterator, bool> PropertyTree::Map::emplace(std::string_view key, PropertyTree value)
{
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = lowerRank(key, prefix);
    if (holds(rank, key, prefix))
        return {iteratorAt(rank), false};
    insertAt(rank, key, prefix, std::move(value));
    return {iteratorAt(rank), true};
}

PropertyTree::Map::iterator PropertyTree::Map::emplace_hint(const_iterator hint, std::string_view key,
                                                            PropertyTree value)
{
    const std::uint32_t at = hint.m_entry == nullptr ? m_size : rankOf(hint.m_entry, hint.m_rank);
    const bool afterPrevious = at == 0 || KeyLess()(m_slots[at - 1].entry->first, key);
    const bool notAfterHint = at == m_size || !KeyLess()(m_slots[at].entry->first, key);
    const std::uint32_t prefix = PrefixOf(key);
    const std::uint32_t rank = afterPrevious && notAfterHint ? at : lowerRank(key, prefix);
    if (!holds(rank, key, prefix))
        insertAt(rank, key, prefix, std::move(value));
    return iteratorAt(rank);
}

PropertyTree::Map::iterator PropertyTree::Map::erase(const_iterator position)
{
    const std::uint32_t rank = rankOf(position.m_entry, position.m_rank);
    Entry* entry = m_slots[rank].entry;
    entry->~Entry();
    m_free = new (static_cast<void*>(entry)) void*(m_free);
    std::memmove(m_slots + rank, m_slots + rank + 1, (m_size - rank - 1) * sizeof(Slot));
    --m_size;
    return iteratorAt(rank);
}

PropertyTree::Map::size_type PropertyTree::Map::erase(std::string_view key)
{
    const std::uint32_t rank = findRank(key);
    if (rank == m_size)
        return 0;
    erase(iteratorAt(rank));
    return 1;
}

bool PropertyTree::Map::operator==(const Map& other) const
{
    if (m_size != other.m_size)
        return false;
    for (std::uint32_t rank = 0; rank < m_size; ++rank) {
        const Entry& a = *m_slots[rank].entry;
        const Entry& b = *other.m_slots[rank].entry;
        if (m_slots[rank].prefix != other.m_slots[rank].prefix || a.first != b.first || a.second != b.second)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// PropertyTree

PropertyTree::PropertyTree(const PropertyTree& other)
    : m_type(other.m_type)
{
    switch (m_type) {
    case Type::Null:
        break;
    case Type::Scalar:
        new (&m_scalar) PropertyTreeScalar(other.m_scalar);
        break;
    case Type::List:
        new (&m_list) List(other.m_list);
        break;
    case Type::Map:
        new (&m_map) Map(other.m_map);
        break;
    }
}

PropertyTree& PropertyTree::operator=(const PropertyTree& other)
{
    // Copied first, so that assigning a tree its own descendant works.
    if (this != &other)
        *this = PropertyTree(other);
    return *this;
}

void PropertyTree::destroy() noexcept
{
    switch (m_type) {
    case Type::Null:
        break;
    case Type::Scalar:
        m_scalar.~PropertyTreeScalar();
        break;
    case Type::List:
        // A long list of maps out of cache would be waited for map by map, as when reading it.
        for (std::size_t i = 0; i < m_list.size(); ++i) {
            PrefetchAhead(m_list, i);
            m_list[i].destroy();
        }
        m_list.~List();
        break;
    case Type::Map:
        m_map.~Map();
        break;
    }
    m_type = Type::Null;
}

void PropertyTree::throwNotA(const char* what)
{
    throw std::runtime_error(std::string("PropertyTree: not a ") + what);
}

PropertyTree::Map& PropertyTree::convertToMap()
{
    if (m_type != Type::Map) {
        destroy();
        new (&m_map) Map();
        m_type = Type::Map;
    }
    return m_map;
}

PropertyTree::List& PropertyTree::convertToList()
{
    if (m_type != Type::List) {
        destroy();
        new (&m_list) List();
        m_type = Type::List;
    }
    return m_list;
}

bool PropertyTree::contains(std::string_view key) const
{
    return m_type == Type::Map && m_map.contains(key);
}

PropertyTree& PropertyTree::operator[](std::string_view key)
{
    return convertToMap()[key];
}

const PropertyTree& PropertyTree::operator[](std::string_view key) const
{
    return getMap().at(key);
}

void PropertyTree::append(PropertyTree tree)
{
    convertToList().push_back(std::move(tree));
}

bool PropertyTree::operator==(const PropertyTree& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Type::Null:
        return true;
    case Type::Scalar:
        return m_scalar == other.m_scalar;
    case Type::List:
        return m_list == other.m_list;
    case Type::Map:
        return m_map == other.m_map;
    }
    return false;
}

std::ostream& operator<<(std::ostream& os, const PropertyTree& tree)
{
    if (tree.isNull())
        return os << "null";
    if (tree.isScalar())
        return os << tree.getScalar();
    if (tree.isList()) {
        os << '[';
        const char* separator = "";
        for (const PropertyTree& element : tree.getList()) {
            os << separator << element;
            separator = ", ";
        }
        return os << ']';
    }
    os << '{';
    const char* separator = "";
    for (const auto& [key, value] : tree.getMap()) {
        os << separator << '"' << key << "\": " << value;
        separator = ", ";
    }
    return os << '}';
}

