#pragma once

#include "db/Bookmark.h"
#include "db/Cursor.h"
#include "db/DataSetObserver.h"
#include "db/Field.h"
#include "db/Param.h"
#include "db/ResultSet.h"
#include "db/StatementText.h"

#include <QHash>
#include <QString>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;

/// The query component: an Oracle statement run on the Database named DatabaseName (found in
/// its session without regard to case; opened on first use if not connected). Open fetches
/// every row at once (see FetchOnDemand); the rows are then browsed, read and edited locally
/// (edits never reach the database). Errors are EDatabaseError, prefixed with Name when it is
/// set, as the original prefixed its component's name ("Q_Romaneio: Field 'X' not found").
class Query {
public:
    enum class State { Inactive, Browse, Edit };
    using Event = std::function<void(Query&)>;

    explicit Query(const QString& databaseName = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    /// The component's name, for messages only.
    QString Name;

    /// False (the default): Open reads every row, a snapshot that later statements cannot
    /// change. True: Open reads the first kPacketRows rows and the rest arrive as they are
    /// needed: moving past them, SetRecNo, a bookmark, AsStringAt, FetchMore; RecordCount and
    /// Last read them all. Eof, Bof, bookmarks and values are those of a query that read every
    /// row. Any other statement on the connection first reads the rest, so the rows stay those
    /// of the moment of Open. The database's failure on a later row is raised by the move (or
    /// count) that needs that row, with the text Open would have given; the rows before it
    /// stay, and none follow. Takes effect at the next Open.
    bool FetchOnDemand = false;
    /// The rows that Open, and each later read, take at a time with FetchOnDemand.
    static constexpr int kPacketRows = 100;

    const QString& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);  ///< closes the query
    const QString& SessionName() const { return sessionName_; }
    void SetSessionName(const QString& name);   ///< closes the query
    /// The Database the query runs on; throws "Unknown database: X" when none has that name.
    Database& database() const;

    /// The statement text. Every change closes the query and reads the parameters again; a
    /// parameter whose name survives the change keeps its value.
    StatementText& SQL() { return sql_; }
    const StatementText& SQL() const { return sql_; }

    /// Parameters in order of first appearance; ":name" gives "name" as written, ":1" gives "1".
    int ParamCount() const { return int(params_.size()); }
    Param& Params(int index) { return *params_.at(size_t(index)); }  ///< 0-based
    /// Without regard to case; throws "Parameter 'X' not found".
    Param& ParamByName(const QString& name);
    Param* FindParam(const QString& name);  ///< null when there is no such parameter

    /// Runs a statement that returns rows and fetches them all (see FetchOnDemand); the cursor is
    /// on the first row. Fires AfterOpen, then AfterScroll when there is a row. Throws "No SQL
    /// statement available" for an empty text, "Error creating cursor handle" when it returns no
    /// rows (DML, blocks: use ExecSQL), "No value for parameter 'X'" for a parameter never set.
    void Open();
    /// Runs a statement that returns no rows (DML, anonymous blocks, SET ROLE); RowsAffected
    /// gives the rows changed (summed over a block's statements). Closes the query first.
    void ExecSQL();
    /// Drops the rows (and an unposted edit, and the rows not read yet) and fires AfterClose.
    /// No-op when closed.
    void Close();
    bool Active() const { return state_ != State::Inactive; }
    void SetActive(bool active) { active ? Open() : Close(); }  ///< Open() or Close()
    State state() const { return state_; }  ///< Edit between Edit() and Post() / Cancel()
    int RowsAffected() const { return rowsAffected_; }  ///< of the last ExecSQL

    /// Moving posts an edit in progress first. Next on the last row and Prior on the first do
    /// not move; they set Eof / Bof. Last sets Eof, First sets Bof, as the original did.
    /// All throw "Cannot perform this operation on a closed dataset" when closed.
    void First();
    void Next()
    {
        // The common step of a read loop, kept out of MoveBy's general path.
        if (state_ == State::Browse && row_ + 1 < rowCount() && observers_.empty()) {
            ++row_;
            bof_ = false;
            if (AfterScroll)
                AfterScroll(*this);
            return;
        }
        MoveBy(1);
    }
    void Prior();
    void Last();
    /// Moves by distance rows (negative backwards), stopping at the ends; returns rows moved.
    int MoveBy(int distance);
    bool Eof() const { return eof_; }  ///< true when closed
    bool Bof() const { return bof_; }  ///< true when closed
    bool IsEmpty() const { return rowCount() == 0; }
    /// Every row; with FetchOnDemand it reads the rows not read yet.
    int RecordCount() const
    {
        fetchAll();
        return rowCount();
    }
    /// The rows read so far: all of them, unless FetchOnDemand left some unread.
    int RowsFetched() const { return rowCount(); }
    /// Whether rows may remain unread (FetchOnDemand only). It may be true when none remain:
    /// the next FetchMore finds out.
    bool CanFetchMore() const { return cursor_ != nullptr; }
    /// Reads up to kPacketRows more rows; nothing when none remain. Moves nothing.
    void FetchMore();
    /// 1-based number of the current row; 0 when closed or empty.
    int RecNo() const { return IsEmpty() ? 0 : row_ + 1; }
    void SetRecNo(int recNo);

    /// The current row; an invalid bookmark when closed or empty.
    Bookmark GetBookmark() const;
    /// Throws "Record not found" for a bookmark of an earlier opening or out of range.
    void GotoBookmark(const Bookmark& bookmark);
    /// True for a bookmark of this opening that names an existing row.
    bool BookmarkValid(const Bookmark& bookmark) const;

    /// Fields exist while the query is open, in the statement's column order (0-based).
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index) { return *fields_.at(size_t(index)); }
    /// Without regard to case; throws "Field 'X' not found" (also when the query is closed).
    Field& FieldByName(const QString& name);
    Field* FindField(const QString& name);  ///< null when there is no such field
    QStringList FieldNames() const;  ///< as FieldName() gives them

    /// Starts a local edit of the current row ("Cannot modify an empty dataset" when empty).
    void Edit();
    /// Keeps the edited values in the query's rows; the database is not touched.
    void Post();
    /// Drops the edit; the row keeps its values from before Edit().
    void Cancel();

    /// Silence observers (nesting counts) until the matching EnableControls, which sends one
    /// DataSetChanged when something happened meanwhile. Events (AfterScroll...) still fire.
    void DisableControls() { ++disabled_; }
    void EnableControls();

    /// Observers are not owned; one that goes away first must remove itself.
    void addObserver(DataSetObserver* observer);
    void removeObserver(DataSetObserver* observer);

    Event AfterOpen;    ///< after Open fetched the rows
    Event AfterScroll;  ///< after the current row moved (also after Open, when there is a row)
    Event AfterClose;   ///< after Close (not when the query is destroyed)

private:
    friend class Field;
    int rowCount() const { return result_.rowCount; }
    // Inline: every field read of a report goes through here.
    const Cell& value(int column) const
    {
        static const Cell null;
        if (state_ == State::Edit)
            return editBuffer_[size_t(column)];
        return IsEmpty() ? null : result_.at(row_, column);
    }
    // Reading rows the statement already holds changes nothing the query shows: const members
    // may read them.
    bool fetchTo(int row) const;  // false when there is no such row
    void fetchAll() const
    {
        while (cursor_)
            fetchPacket(INT_MAX);
    }
    void fetchPacket(int rows) const;
    const Cell& valueAt(int row, int column) const
    {
        static const Cell null;
        if (row == row_ && state_ == State::Edit)
            return editBuffer_[size_t(column)];
        return row >= 0 && row < rowCount() ? result_.at(row, column) : null;
    }
    void setValue(int column, const rtl::Variant& value);
    void sqlChanged();
    void makeFields();
    void readParams();
    // ranOn: the database it ran on, found by name once per run.
    std::unique_ptr<Cursor> run(ResultSet& result, bool query, Database*& ranOn);
    void checkActive() const;
    void checkBrowse();
    void moveTo(int row, bool scrolled);
    void notify(DataEvent event, const Field* field = nullptr);
    [[noreturn]] void error(const QString& message) const;

    QString databaseName_;
    QString sessionName_ = QStringLiteral("Default");
    StatementText sql_;
    std::vector<std::unique_ptr<Param>> params_;
    State state_ = State::Inactive;
    ResultSet result_;
    mutable std::unique_ptr<Cursor> cursor_;  // FetchOnDemand: the rows not read yet
    std::vector<std::unique_ptr<Field>> fields_;
    QHash<QString, int> fieldIndex_;  // upper-case name -> position
    // The fields of the last opening while the query is closed, and the columns they were
    // made for: an opening with the same columns takes them back.
    std::vector<std::unique_ptr<Field>> keptFields_;
    QHash<QString, int> keptFieldIndex_;
    std::vector<FieldDef> keptFieldDefs_;
    // Fields found by a name written as a literal, by the place of the literal's characters
    // (see FindField); they stay valid as long as the fields do.
    static constexpr size_t kLiteralFields = 64;
    std::vector<std::pair<const QChar*, Field*>> literalFields_;
    std::vector<Cell> editBuffer_;
    int row_ = 0;
    bool bof_ = true;
    bool eof_ = true;
    int rowsAffected_ = 0;
    quint64 generation_ = 0;
    Database* openOn_ = nullptr;  // the Database that lists this query while it is open
    int disabled_ = 0;
    bool missedEvents_ = false;
    std::vector<DataSetObserver*> observers_;
};

inline const Cell& Field::cell() const
{
    return query_.value(index_);
}

inline QString Field::text(const Cell& cell) const
{
    return query_.result_.text(cell);
}

}  // namespace db
