#include "db/ResultSet.h"

#include <cstring>
#include <utility>

namespace db {

namespace {

// At most 32 MB of blocks are kept per thread for the next query.
constexpr size_t kPoolLimit = 512;

struct BlockPool {
    std::vector<void*> blocks;
    ~BlockPool()
    {
        for (void* block : blocks)
            ::operator delete(block);
    }
};

std::vector<void*>& blockPool()
{
    thread_local BlockPool pool;
    return pool.blocks;
}

}  // namespace

rtl::Variant ResultSet::variant(const Cell& cell, FieldType type) const
{
    switch (cell.kind) {
    case Cell::Kind::Null:
        return rtl::Variant::null();
    case Cell::Kind::Integer:
        if (type == FieldType::Date)
            return rtl::Variant::fromDate(double(cell.integer));
        if (type == FieldType::Float)
            return rtl::Variant(double(cell.integer));
        return cell.integer >= INT32_MIN && cell.integer <= INT32_MAX ? rtl::Variant(int(cell.integer))
                                                                      : rtl::Variant(cell.integer);
    case Cell::Kind::Float:
        return type == FieldType::Date ? rtl::Variant::fromDate(cell.number) : rtl::Variant(cell.number);
    case Cell::Kind::Text:
        return rtl::Variant(text(cell));
    case Cell::Kind::Blob:
        return rtl::Variant::fromAnsiString(text(cell));
    }
    return rtl::Variant::null();
}

Cell ResultSet::cell(const rtl::Variant& value)
{
    Cell c;
    switch (value.type()) {
    case rtl::VarType::Null: case rtl::VarType::Empty:
        return c;
    case rtl::VarType::Single: case rtl::VarType::Double: case rtl::VarType::Date: case rtl::VarType::Currency:
        c.kind = Cell::Kind::Float;
        c.number = value.toDouble();
        return c;
    case rtl::VarType::String: {
        const QByteArray raw = value.toString().toLatin1();
        store(c, Cell::Kind::Blob, raw.constData(), int(raw.size()));
        return c;
    }
    case rtl::VarType::OleStr: case rtl::VarType::UString: {
        const QByteArray utf8 = value.toString().toUtf8();
        store(c, Cell::Kind::Text, utf8.constData(), int(utf8.size()));
        return c;
    }
    default:
        c.kind = Cell::Kind::Integer;
        c.integer = value.toInt64();
        return c;
    }
}

void* ResultSet::takeBlock()
{
    std::vector<void*>& pool = blockPool();
    if (pool.empty())
        return ::operator new(kBlockSize);
    void* block = pool.back();
    pool.pop_back();
    return block;
}

void ResultSet::release() noexcept
{
    std::vector<void*>& pool = blockPool();
    auto give = [&](void* block) {
        if (pool.size() < kPoolLimit)
            pool.push_back(block);
        else
            ::operator delete(block);
    };
    for (Cell* block : cellBlocks_)
        give(block);
    for (char* block : byteBlocks_)
        give(block);
    cellBlocks_.clear();
    byteBlocks_.clear();
    largeBlocks_.clear();
    cellCount_ = 0;
    byteUsed_ = kBlockSize;
}

ResultSet::~ResultSet()
{
    release();
}

ResultSet::ResultSet(ResultSet&& other) noexcept
{
    *this = std::move(other);
}

ResultSet& ResultSet::operator=(ResultSet&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    returnsRows = other.returnsRows;
    fields = std::move(other.fields);
    rowCount = other.rowCount;
    rowsAffected = other.rowsAffected;
    cellBlocks_ = std::exchange(other.cellBlocks_, {});
    cellCount_ = std::exchange(other.cellCount_, 0);
    byteBlocks_ = std::exchange(other.byteBlocks_, {});
    largeBlocks_ = std::exchange(other.largeBlocks_, {});
    byteUsed_ = std::exchange(other.byteUsed_, kBlockSize);
    return *this;
}

void ResultSet::store(Cell& cell, Cell::Kind kind, const char* data, int size)
{
    const quint32 length = quint32(size);
    const size_t needed = sizeof length + size_t(size);
    char* at;
    cell.kind = kind;
    if (needed > kBlockSize) {
        largeBlocks_.push_back(std::make_unique_for_overwrite<char[]>(needed));
        at = largeBlocks_.back().get();
        cell.span = {kLargeBlock | quint32(largeBlocks_.size() - 1), 0};
    } else {
        if (byteUsed_ + needed > kBlockSize) {
            byteBlocks_.push_back(static_cast<char*>(takeBlock()));
            byteUsed_ = 0;
        }
        at = byteBlocks_.back() + byteUsed_;
        cell.span = {quint32(byteBlocks_.size() - 1), quint32(byteUsed_)};
        byteUsed_ += needed;
    }
    std::memcpy(at, &length, sizeof length);
    std::memcpy(at + sizeof length, data, size_t(size));
}

}  // namespace db
