#pragma once
// One config table: the bytes of its file, verified once when they arrive, and the root view over them.
// Copying a table shares the bytes. Rows handed out point into those bytes and live as long as any copy.
//
//   Items(j) / ItemsLength()   rows in file order; Items(j) is null past the end
//   ItemsByKey(key)            keyed tables only: binary search on the row's key field, compared as a
//                              signed integer of the field's own width; null when no row has the key
//   begin() / end()            the rows in file order, as references
//
// A table whose Items vector is absent reads as empty. A keyed file whose rows are not in strictly
// ascending key order is still loaded (the error names the file) and then searched row by row, first
// match winning, so a bad sort in the design data costs speed, not rows.

#include "engine/Log.h"

#include <algorithm>
#include <cstdint>
#include <flatbuffers/flatbuffers.h>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace config_table_detail
{
template <typename R, typename K> K KeyArgOf(int (R::*)(K) const);

template <typename Row> struct RowKey
{
    static constexpr bool KEYED = false;
};
template <typename Row>
requires requires
{
    &Row::KeyCompareWithValue;
}
struct RowKey<Row>
{
    static constexpr bool KEYED = true;
    using Type = decltype(KeyArgOf(&Row::KeyCompareWithValue));
};
} // namespace config_table_detail

template <typename TRoot> class ConfigTable
{
public:
    using Root = TRoot;
    using Row =
        std::remove_cv_t<std::remove_pointer_t<decltype(std::declval<const TRoot&>().Items()->Get(0))>>;
    static constexpr bool KEYED = config_table_detail::RowKey<Row>::KEYED;

    ConfigTable() = default;
    explicit ConfigTable(std::string fileName) : m_fileName(std::move(fileName)) {}

    // Verifies the bytes as this table's root and, when they pass, takes them. A buffer that fails is
    // never read: the table keeps what it had, `fault` says what is wrong and false comes back.
    // Bytes 4 to 7 may hold a file identifier or not; it is not checked.
    bool Load(std::vector<std::uint8_t> bytes, std::string& fault)
    {
        if (bytes.size() < sizeof(flatbuffers::uoffset_t) * 2)
        {
            fault = "file is too short (" + std::to_string(bytes.size()) + " bytes)";
            return false;
        }
        flatbuffers::Verifier verifier(bytes.data(), bytes.size());
        if (!verifier.VerifyBuffer<TRoot>(nullptr))
        {
            fault = "not a valid table (" + std::to_string(bytes.size()) + " bytes fail verification)";
            return false;
        }
        m_bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        m_root = flatbuffers::GetRoot<TRoot>(m_bytes->data());
        m_items = m_root->Items();
        m_sorted = true;
        if constexpr (KEYED)
            CheckSorted();
        return true;
    }

    bool IsLoaded() const { return m_root != nullptr; }
    const std::string& FileName() const { return m_fileName; }
    const TRoot* RootView() const { return m_root; }

    std::uint32_t ItemsLength() const { return m_items ? m_items->size() : 0; }
    const Row* Items(std::uint32_t j) const { return j < ItemsLength() ? m_items->Get(j) : nullptr; }

    // A key outside the range of the key field's type cannot be stored, so it finds nothing.
    const Row* ItemsByKey(std::int64_t key) const requires KEYED
    {
        using Key = typename config_table_detail::RowKey<Row>::Type;
        if (key < std::numeric_limits<Key>::min() || key > std::numeric_limits<Key>::max())
            return nullptr;
        const auto k = static_cast<Key>(key);
        const std::uint32_t n = ItemsLength();
        if (!m_sorted)
        {
            for (std::uint32_t j = 0; j < n; ++j)
                if (m_items->Get(j)->KeyCompareWithValue(k) == 0)
                    return m_items->Get(j);
            return nullptr;
        }
        const std::uint32_t j = LowerBound(k);
        return j < n && m_items->Get(j)->KeyCompareWithValue(k) == 0 ? m_items->Get(j) : nullptr;
    }

    // The row with the greatest key not above `key`, or null. Lets a caller fall back on the nearest
    // lower row when the exact one is missing.
    const Row* ItemsAtOrBelowKey(std::int64_t key) const requires KEYED
    {
        using Key = typename config_table_detail::RowKey<Row>::Type;
        if (!m_sorted || ItemsLength() == 0 || key < std::numeric_limits<Key>::min())
            return nullptr;
        const auto k = static_cast<Key>(std::min<std::int64_t>(key, std::numeric_limits<Key>::max()));
        std::uint32_t j = LowerBound(k);
        if (j < ItemsLength() && m_items->Get(j)->KeyCompareWithValue(k) == 0)
            return m_items->Get(j);
        return j == 0 ? nullptr : m_items->Get(j - 1);
    }

    class Iterator
    {
    public:
        Iterator(const ConfigTable* table, std::uint32_t j) : m_table(table), m_j(j) {}
        const Row& operator*() const { return *m_table->Items(m_j); }
        Iterator& operator++()
        {
            ++m_j;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_j == other.m_j; }

    private:
        const ConfigTable* m_table;
        std::uint32_t m_j;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, ItemsLength()); }

private:
    template <typename Key> std::uint32_t LowerBound(Key k) const
    {
        std::uint32_t lo = 0;
        std::uint32_t hi = ItemsLength();
        while (lo < hi)
        {
            const std::uint32_t mid = lo + (hi - lo) / 2;
            if (m_items->Get(mid)->KeyCompareWithValue(k) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    }

    void CheckSorted()
    {
        for (std::uint32_t j = 1; j < ItemsLength(); ++j)
        {
            if (!m_items->Get(j - 1)->KeyCompareLessThan(m_items->Get(j)))
            {
                m_sorted = false;
                engine::Log::Error("{}: row {} does not have a key above row {}; keys must be unique and "
                                   "ascending, so this table is searched row by row",
                                   m_fileName, j, j - 1);
                return;
            }
        }
    }

    std::string m_fileName;
    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes;
    const TRoot* m_root = nullptr;
    const flatbuffers::Vector<flatbuffers::Offset<Row>>* m_items = nullptr;
    bool m_sorted = true;
};
