#include "PropertyTree.h"
#include "PropertyTreeBlocks_p.h"

#include <sanitizer/asan_interface.h>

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

// glibc gives the top of its heap back to the system once more than 128 KiB lies free there. A
// saved tree is thousands of small blocks freed together after the save: freed, they merge into
// that top, go back to the system, and the next save faults every page in again (at 10,000
// shapes 2,500 faults a save and several times the time per shape of 1,000; see
// ShapeSaveMemoryBench). A thread therefore keeps the highest block its trees freed: the
// memory below it cannot merge into the top, stays with the allocator as free memory, and the
// next save (or anything else) is carved from it in order, as from fresh memory. One block a
// thread is all that is kept; it is freed when a higher one comes or the thread ends. Other
// allocators lose nothing by it. Keeping the freed blocks themselves for the next maps keeps
// the memory too, but the next trees then lie where the last ones' blocks were, among other
// memory and out of order: saving or loading 10,000 shapes ran 15-25 % slower than from the
// allocator's free memory, and memory the loaded shapes needed was given back instead.
//
// Under AddressSanitizer the kept block is poisoned, so reading it is reported as before
// (as "use-after-poison").
namespace HighestBlock {

thread_local void* t_kept __attribute__((tls_model("initial-exec"))) = nullptr;
thread_local std::size_t t_keptBytes __attribute__((tls_model("initial-exec"))) = 0;
thread_local bool t_closed __attribute__((tls_model("initial-exec"))) = false;

// Frees the kept block when the thread ends; blocks freed after that are not kept.
struct Closer
{
    bool armed = false;
    ~Closer();
};

thread_local Closer t_closer;

void Free(void* block, std::size_t bytes) noexcept
{
    void* kept = t_kept;
    if (t_closed || (kept != nullptr && !std::less<>()(kept, block))) {
        ::operator delete(block);
        return;
    }
    if (kept == nullptr) {
        t_closer.armed = true; // the first use registers its destructor with the thread
    } else {
        ASAN_UNPOISON_MEMORY_REGION(kept, t_keptBytes);
        ::operator delete(kept);
    }
    ASAN_POISON_MEMORY_REGION(block, bytes);
    t_kept = block;
    t_keptBytes = bytes;
}

Closer::~Closer()
{
    t_closed = true;
    if (void* kept = std::exchange(t_kept, nullptr)) {
        ASAN_UNPOISON_MEMORY_REGION(kept, t_keptBytes);
        ::operator delete(kept);
    }
}

} // namespace HighestBlock

} // namespace

PropertyTreeBlocks::Kept PropertyTreeBlocks::KeptByThisThread() noexcept
{
    return HighestBlock::t_kept == nullptr ? Kept{} : Kept{HighestBlock::t_kept, HighestBlock::t_keptBytes};
}

// ---------------------------------------------------------------------------------------
// Map

PropertyTree::Map::Block* PropertyTree::Map::Block::Make(std::uint32_t capacity, std::uint32_t slots, Block* older)
{
    static_assert(sizeof(Block) % alignof(Entry) == 0 && sizeof(Entry) % alignof(Slot) == 0);
    const std::size_t bytes = BytesOf(capacity, slots);
    void* raw = ::operator new(bytes);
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
        HighestBlock::Free(block, Block::BytesOf(capacity, slots));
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
