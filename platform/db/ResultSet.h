#pragma once

#include "db/FieldType.h"
#include "rtl/Variant.h"

#include <QByteArray>
#include <QString>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace db {

/// A result column: its name as the statement gave it (a quoted alias keeps its case).
struct FieldDef {
    QString name;
    FieldType type = FieldType::Unknown;
    bool operator==(const FieldDef&) const = default;
};

/// One stored value, kept small because a query holds all of its rows: numbers inline, texts
/// (UTF-8) and blobs as a place in the result's byte blocks. A Date field's values are Float
/// cells (day counts); the field's type says they are dates.
struct Cell {
    enum class Kind : quint8 { Null, Integer, Float, Text, Blob };
    struct Span {
        quint32 block;
        quint32 offset;  ///< of the 4-byte length that precedes the bytes
    };
    Kind kind = Kind::Null;
    union {
        qint64 integer = 0;
        double number;
        Span span;
    };
};

/// Everything a statement returned, fetched at once. Cells are row-major (column c of row r is
/// cell r * fields.size() + c). Cells and bytes live in large fixed blocks that are never moved
/// or copied as rows arrive: a query of many rows costs a few allocations, not one per value,
/// and texts become QString only when read.
struct ResultSet {
    bool returnsRows = false;  ///< false for DML, blocks and SET ROLE
    std::vector<FieldDef> fields;
    int rowCount = 0;
    int rowsAffected = 0;  ///< DML only; summed over the statements of a block

    ResultSet() = default;
    ~ResultSet();
    ResultSet(ResultSet&& other) noexcept;
    ResultSet& operator=(ResultSet&& other) noexcept;

    size_t cellCount() const { return cellCount_; }
    Cell& cellAt(size_t index) { return cellBlocks_[index >> kCellShift][index & kCellMask]; }  ///< index < cellCount()
    const Cell& cellAt(size_t index) const { return cellBlocks_[index >> kCellShift][index & kCellMask]; }
    const Cell& at(int row, int column) const { return cellAt(size_t(row) * fields.size() + size_t(column)); }
    /// A new cell at the end, uninitialised: the caller sets its kind (and value) at once.
    Cell& appendCell()
    {
        if ((cellCount_ & kCellMask) == 0)
            cellBlocks_.push_back(static_cast<Cell*>(takeBlock()));
        return cellAt(cellCount_++);
    }

    /// Sets cell to a text (Kind::Text, UTF-8 bytes) or a blob (Kind::Blob), copying the bytes.
    void store(Cell& cell, Cell::Kind kind, const char* data, int size);
    /// The bytes of a Text or Blob cell.
    QByteArrayView view(const Cell& cell) const
    {
        const char* at = (cell.span.block & kLargeBlock) ? largeBlocks_[cell.span.block & ~kLargeBlock].get()
                                                         : byteBlocks_[cell.span.block] + cell.span.offset;
        quint32 length;
        std::memcpy(&length, at, sizeof length);
        return {at + sizeof length, qsizetype(length)};
    }
    /// The text of a Text cell; a Blob's bytes one Latin-1 character each.
    QString text(const Cell& cell) const
    {
        const QByteArrayView bytes = view(cell);
        return cell.kind == Cell::Kind::Blob ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    }
    /// A cell as the runtime's variant of a field of the given type: Null, Integer (Int64 when
    /// it does not fit), Double, Date, UnicodeString, or a blob as the single-byte string type.
    rtl::Variant variant(const Cell& cell, FieldType type) const;
    /// Stores a variant as a cell (its text into the byte blocks).
    Cell cell(const rtl::Variant& value);

private:
    // Blocks come from a per-thread pool and go back to it: the rows of one report query
    // reuse the memory of the previous one instead of faulting fresh pages in.
    static constexpr size_t kBlockSize = 64 * 1024;
    static constexpr size_t kCellShift = 12;  // 4096 cells of 16 bytes: one block
    static constexpr size_t kCellMask = (size_t(1) << kCellShift) - 1;
    static constexpr quint32 kLargeBlock = 0x80000000u;  // Span::block of a text bigger than a block
    static void* takeBlock();
    void release() noexcept;

    std::vector<Cell*> cellBlocks_;
    size_t cellCount_ = 0;
    std::vector<char*> byteBlocks_;
    std::vector<std::unique_ptr<char[]>> largeBlocks_;
    size_t byteUsed_ = kBlockSize;  // the last byte block is full until one is made
};

}  // namespace db
