#include "db/Query.h"

#include "db/Connection.h"
#include "db/Database.h"
#include "db/DatabaseError.h"
#include "db/Engine.h"
#include "db/Session.h"
#include "db/SqlTrace.h"
#include "db/oracle/OracleLexer.h"

#include <QElapsedTimer>
#include <algorithm>

namespace db {

// ---------------------------------------------------------------------------------- Query

Query::Query(const QString& databaseName) : databaseName_(databaseName), sql_([this] { sqlChanged(); }) {}

Query::~Query()
{
    // No events from a dying query: handlers may belong to objects already gone.
    AfterClose = nullptr;
    Close();
    for (DataSetObserver* observer : std::vector<DataSetObserver*>(observers_))
        observer->dataSetDestroyed(*this);
}

void Query::error(const QString& message) const
{
    throw EDatabaseError(Name.isEmpty() ? message : Name + QStringLiteral(": ") + message);
}

void Query::SetDatabaseName(const QString& name)
{
    Close();
    databaseName_ = name;
}

void Query::SetSessionName(const QString& name)
{
    Close();
    sessionName_ = name;
}

Database& Query::database() const
{
    Database* database = Engine::instance().session(sessionName_).FindDatabase(databaseName_);
    if (!database)
        error(QStringLiteral("Unknown database: %1").arg(databaseName_));
    return *database;
}

void Query::sqlChanged()
{
    Close();
    readParams();
}

void Query::readParams()
{
    std::vector<std::unique_ptr<Param>> params;
    // Read here rather than by the driver: the text is often half built (lines added one by
    // one) when it changes, and the driver's translator only takes whole statements.
    for (const QString& name : oracle::OracleLexer::bindNames(sql_.Text())) {
        auto kept = std::find_if(params_.begin(), params_.end(),
                                 [&](const auto& p) { return p && p->Name().compare(name, Qt::CaseInsensitive) == 0; });
        params.push_back(kept != params_.end() ? std::move(*kept) : std::make_unique<Param>(name));
    }
    params_ = std::move(params);
}

Param* Query::FindParam(const QString& name)
{
    for (const auto& p : params_)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param& Query::ParamByName(const QString& name)
{
    Param* p = FindParam(name);
    if (!p)
        error(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

std::unique_ptr<Cursor> Query::run(ResultSet& result, bool query, Database*& ranOn)
{
    if (sql_.Count() == 0 || QStringView(sql_.Text()).trimmed().isEmpty())
        error(QStringLiteral("No SQL statement available"));
    std::vector<const Param*> params;
    for (const auto& p : params_) {
        if (!p->Bound())
            error(QStringLiteral("No value for parameter '%1'").arg(p->Name()));
        params.push_back(p.get());
    }
    Database& db = database();
    ranOn = &db;
    Connection& connection = db.connection();
    const QString text = sql_.Text();
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<Cursor> cursor;
    try {
        // Refused before it runs: a DML statement opened by mistake must not change data on
        // its way to the error.
        if (query && !connection.returnsRows(text))
            error(QStringLiteral("Error creating cursor handle: the statement returns no rows (run it with ExecSQL)"));
        if (query && FetchOnDemand)
            cursor = connection.open(text, params, result, kPacketRows);
        else
            connection.run(text, params, result);
    } catch (const rtl::Exception& e) {
        SqlTrace::statement(sessionName_, db.DatabaseName(), text, params, query, 0, timer.nsecsElapsed() / 1e6,
                            e.message(), connection.sentTexts());
        throw;
    }
    SqlTrace::statement(sessionName_, db.DatabaseName(), text, params, result.returnsRows,
                        result.returnsRows ? result.rowCount : result.rowsAffected, timer.nsecsElapsed() / 1e6, {},
                        connection.sentTexts());
    return cursor;
}

void Query::Open()
{
    if (Active())
        return;
    Database* db = nullptr;
    // Into result_ itself: the cursor appends the later rows where the first ones are.
    try {
        cursor_ = run(result_, true, db);
    } catch (...) {
        result_ = ResultSet{};
        throw;
    }
    ++generation_;
    makeFields();
    row_ = 0;
    bof_ = true;
    eof_ = result_.rowCount == 0;
    state_ = State::Browse;
    openOn_ = db;
    openOn_->addDataSet(this);
    notify(DataEvent::Opened);
    if (AfterOpen)
        AfterOpen(*this);
    if (!IsEmpty() && AfterScroll)
        AfterScroll(*this);
}

void Query::makeFields()
{
    // The same statement opened again (a report's summary at every group) gives the same
    // columns: the fields of the last opening serve again.
    if (!keptFields_.empty() && keptFieldDefs_ == result_.fields) {
        fields_ = std::move(keptFields_);
        fieldIndex_ = std::move(keptFieldIndex_);
        return;
    }
    fields_.clear();
    fieldIndex_.clear();
    literalFields_.clear();
    for (size_t i = 0; i < result_.fields.size(); ++i) {
        QString name = result_.fields[i].name;
        // Two columns of one name: the second becomes NAME_1, as the original engine named them.
        for (int suffix = 1; fieldIndex_.contains(name.toUpper()); ++suffix)
            name = result_.fields[i].name + QStringLiteral("_%1").arg(suffix);
        fieldIndex_.insert(name.toUpper(), int(i));
        fields_.push_back(std::make_unique<Field>(*this, int(i), name, result_.fields[i].type));
    }
    keptFieldDefs_ = result_.fields;
}

void Query::ExecSQL()
{
    Close();
    ResultSet result;
    Database* db = nullptr;
    run(result, false, db);
    rowsAffected_ = result.rowsAffected;
}

void Query::Close()
{
    if (!Active())
        return;
    state_ = State::Inactive;
    cursor_.reset();
    result_ = ResultSet{};
    keptFields_ = std::move(fields_);
    keptFieldIndex_ = std::move(fieldIndex_);
    fields_.clear();
    fieldIndex_.clear();
    editBuffer_.clear();
    row_ = 0;
    bof_ = eof_ = true;
    if (openOn_)
        openOn_->removeDataSet(this);
    openOn_ = nullptr;
    notify(DataEvent::Closed);
    if (AfterClose)
        AfterClose(*this);
}

void Query::checkActive() const
{
    if (!Active())
        error(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::checkBrowse()
{
    checkActive();
    if (state_ == State::Edit)
        Post();
}

void Query::moveTo(int row, bool scrolled)
{
    row_ = row;
    if (scrolled) {
        notify(DataEvent::Scrolled);
        if (AfterScroll)
            AfterScroll(*this);
    }
}

void Query::First()
{
    checkBrowse();
    bof_ = true;
    eof_ = IsEmpty();
    moveTo(0, true);
}

void Query::Last()
{
    checkBrowse();
    fetchAll();
    bof_ = IsEmpty();
    eof_ = true;
    moveTo(std::max(0, rowCount() - 1), true);
}

void Query::Prior()
{
    MoveBy(-1);
}

int Query::MoveBy(int distance)
{
    checkBrowse();
    if (distance == 0 || IsEmpty()) {
        if (distance > 0)
            eof_ = true;
        if (distance < 0)
            bof_ = true;
        return 0;
    }
    if (distance > 0)
        fetchTo(row_ + std::min(distance, INT_MAX - 1 - row_));
    const int target = std::clamp(row_ + distance, 0, rowCount() - 1);
    const int moved = target - row_;
    if (moved != distance) {  // ran into an end
        if (distance > 0)
            eof_ = true;
        else
            bof_ = true;
    }
    if (moved > 0)
        bof_ = false;
    if (moved < 0)
        eof_ = false;
    if (moved != 0)
        moveTo(target, true);
    return moved;
}

void Query::SetRecNo(int recNo)
{
    checkBrowse();
    if (recNo < 1 || !fetchTo(recNo - 1))
        return;
    bof_ = eof_ = false;
    moveTo(recNo - 1, recNo - 1 != row_);
}

Bookmark Query::GetBookmark() const
{
    if (!Active() || IsEmpty())
        return {};
    return Bookmark{row_, generation_};
}

bool Query::BookmarkValid(const Bookmark& bookmark) const
{
    return Active() && bookmark.generation == generation_ && bookmark.row >= 0 && fetchTo(bookmark.row);
}

void Query::GotoBookmark(const Bookmark& bookmark)
{
    checkBrowse();
    if (!BookmarkValid(bookmark))
        error(QStringLiteral("Record not found"));
    bof_ = eof_ = false;
    moveTo(bookmark.row, true);
}

void Query::FetchMore()
{
    checkActive();
    if (cursor_)
        fetchPacket(kPacketRows);
}

bool Query::fetchTo(int row) const
{
    while (row >= rowCount() && cursor_)
        fetchPacket(std::max(kPacketRows, row - rowCount() + 1));
    return row < rowCount();
}

void Query::fetchPacket(int rows) const
{
    try {
        if (!cursor_->fetch(rows))
            cursor_.reset();
    } catch (...) {
        cursor_.reset();  // the database said why; no row follows a failed read
        throw;
    }
}

Field* Query::FindField(const QString& name)
{
    // A report reads every value of every row by name, the name mostly a literal of the code:
    // a literal's characters stay where they are for the whole run, so the place of its text
    // names the field without hashing it again.
    const bool literal = !name.data_ptr().isMutable() && !fields_.empty();  // no heap block: a literal
    if (literal) {
        for (const auto& [text, field] : literalFields_)
            if (text == name.constData())
                return field;
    }
    // The names are mostly written in capitals, as the columns come: found without a copy.
    auto it = fieldIndex_.constFind(name);
    if (it == fieldIndex_.constEnd())
        it = fieldIndex_.constFind(name.toUpper());
    if (it == fieldIndex_.constEnd())
        return nullptr;
    Field* field = fields_[size_t(*it)].get();
    if (literal && literalFields_.size() < kLiteralFields)
        literalFields_.emplace_back(name.constData(), field);
    return field;
}

Field& Query::FieldByName(const QString& name)
{
    Field* field = FindField(name);
    if (!field)
        error(QStringLiteral("Field '%1' not found").arg(name));
    return *field;
}

QStringList Query::FieldNames() const
{
    QStringList names;
    for (const auto& field : fields_)
        names.append(field->FieldName());
    return names;
}

void Query::setValue(int column, const rtl::Variant& v)
{
    if (state_ != State::Edit)
        error(QStringLiteral("Dataset not in edit or insert mode"));
    // A replaced text stays in the buffer until the query closes; edits are few.
    editBuffer_[size_t(column)] = result_.cell(v);
    notify(DataEvent::FieldChanged, fields_[size_t(column)].get());
}

void Query::Edit()
{
    checkActive();
    if (state_ == State::Edit)
        return;
    if (IsEmpty())
        error(QStringLiteral("Cannot modify an empty dataset"));
    editBuffer_.clear();
    for (int column = 0; column < FieldCount(); ++column)
        editBuffer_.push_back(result_.at(row_, column));
    state_ = State::Edit;
    notify(DataEvent::StateChanged);
}

void Query::Post()
{
    if (state_ != State::Edit)
        return;
    const size_t first = size_t(row_) * result_.fields.size();
    for (size_t column = 0; column < editBuffer_.size(); ++column)
        result_.cellAt(first + column) = editBuffer_[column];
    editBuffer_.clear();
    state_ = State::Browse;
    notify(DataEvent::RecordChanged);
    notify(DataEvent::StateChanged);
}

void Query::Cancel()
{
    if (state_ != State::Edit)
        return;
    editBuffer_.clear();
    state_ = State::Browse;
    notify(DataEvent::RecordChanged);
    notify(DataEvent::StateChanged);
}

void Query::EnableControls()
{
    if (disabled_ == 0 || --disabled_ > 0)
        return;
    if (missedEvents_) {
        missedEvents_ = false;
        notify(DataEvent::DataSetChanged);
    }
}

void Query::addObserver(DataSetObserver* observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void Query::removeObserver(DataSetObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Query::notify(DataEvent event, const Field* field)
{
    if (observers_.empty())
        return;
    if (disabled_ > 0) {
        missedEvents_ = true;
        return;
    }
    // An observer may unsubscribe itself (or another) while being told.
    for (DataSetObserver* observer : std::vector<DataSetObserver*>(observers_))
        if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
            observer->dataEvent(*this, event, field);
}

}  // namespace db
